/*
 * Writes the current row's values into the selected rows: numbers are checked against the dataset,
 * applyRows narrows them, and each remaining row is edited and posted.
 */
#include "ui/grid/multiapply.h"

#include "data/clientdataset.h"
#include "data/rowaccess.h"

namespace kestrova {

QList<int> applyToSelection(ClientDataSet& dataSet, const QList<int>& selectedRows,
                            const ApplyRule& rule, const FieldValues& values)
{
    // Out-of-range rows go first, so they do not count towards minSelected.
    const int count = dataSet.RecordCount();
    QList<int> inRange;
    for (int r : selectedRows) {
        if (r >= 0 && r < count)
            inRange.append(r);
    }
    const int current = dataSet.RecNo() - 1;
    int gateIndex = -1;
    if (!rule.gateField.isEmpty())
        gateIndex = dataSet.def().fieldIndex(rule.gateField);
    // RecNo is 1-based and rows are 0-based. A gate field without a column fails the gate for
    // every row, so nothing is copied.
    const QList<int> rows = applyRows(inRange, current, rule, [&](int r) {
        return gateIndex >= 0 && dataSet.valueAt(r, gateIndex).toBool();
    });
    if (rows.isEmpty())
        return rows;

    dataSet.CheckBrowseMode();
    // One refresh at the end; the cursor goes back to the current row whatever happens.
    const CursorKept keep(dataSet, current + 1);
    for (int r : rows) {
        dataSet.SetRecNo(r + 1);
        dataSet.Edit();
        for (const auto& [field, value] : values)
            dataSet.FieldByName(field).SetValue(value);
        dataSet.Post();
    }
    return rows;
}

} // namespace kestrova
