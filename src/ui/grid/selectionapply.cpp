#include "ui/grid/multiapply.h"

#include "data/clientdataset.h"

namespace kestrova {

QList<int> applyToSelection(ClientDataSet& dataSet, const QList<int>& selectedRows,
                            const ApplyRule& rule, const FieldValues& values)
{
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
    const QList<int> rows = applyRows(inRange, current, rule, [&](int r) {
        return gateIndex >= 0 && dataSet.valueAt(r, gateIndex).toBool();
    });
    if (rows.isEmpty())
        return rows;

    dataSet.CheckBrowseMode();
    dataSet.DisableControls();
    try {
        for (int r : rows) {
            dataSet.SetRecNo(r + 1);
            dataSet.Edit();
            for (const auto& [field, value] : values)
                dataSet.FieldByName(field).SetValue(value);
            dataSet.Post();
        }
    } catch (...) {
        if (dataSet.state() != ClientDataSet::State::Browse)
            dataSet.Cancel();
        if (current >= 0)
            dataSet.SetRecNo(current + 1);
        dataSet.EnableControls();
        throw;
    }
    if (current >= 0)
        dataSet.SetRecNo(current + 1);
    dataSet.EnableControls();
    return rows;
}

} // namespace kestrova
