/*
 * Links and unlinks records through two grids. Both actions turn the grid's marks into plain row
 * numbers with markedRows before touching any data, so changes to the dataset cannot disturb the
 * list being worked through.
 */
#include "ui/pages/associations.h"

#include "data/clientdataset.h"

#include <QItemSelectionModel>
#include <QTableView>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace kestrova {

QList<int> markedRows(const QTableView* grid)
{
    QList<int> rows;
    if (!grid || !grid->selectionModel())
        return rows;
    // selectedRows() reports only rows selected across all their columns; a few marked cells do
    // not count.
    for (const QModelIndex& index : grid->selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void addMarkedLinks(QTableView* source, ClientDataSet& from, ClientDataSet& links)
{
    const int fromId = from.def().fieldIndex(u"_ID"_s);
    const int fromName = from.def().fieldIndex(u"_Nome"_s);
    const int linkId = links.def().fieldIndex(u"_ID"_s);
    links.CheckBrowseMode();
    for (int r : markedRows(source)) {
        if (r < 0 || r >= from.RecordCount())
            continue; // the row is gone
        const QVariant id = from.valueAt(r, fromId);
        bool linked = false;
        // Ids are compared as integers. The links are scanned anew for each marked row, so one
        // added a moment ago also prevents a duplicate.
        for (int i = 0; i < links.RecordCount() && !linked; ++i)
            linked = links.valueAt(i, linkId).toInt() == id.toInt();
        if (linked)
            continue;
        links.Append();
        links.FieldByName(u"_ID"_s).SetValue(id);
        links.FieldByName(u"_Nome"_s).SetValue(from.valueAt(r, fromName));
        links.Post();
    }
    if (source)
        source->clearSelection();
}

void removeMarkedLinks(QTableView* grid, ClientDataSet& links)
{
    links.CheckBrowseMode();
    QList<int> rows = markedRows(grid);
    // From the last row up, so the rows still to go keep their positions.
    std::reverse(rows.begin(), rows.end());
    for (int r : rows) {
        if (r < 0 || r >= links.RecordCount())
            continue;
        // RecNo is 1-based, so row 0 is record 1.
        links.SetRecNo(r + 1);
        links.Delete();
    }
    if (grid && grid->selectionModel()) {
        grid->clearSelection();
        // Clearing the selection leaves the current index in place, so it has to be cleared
        // separately.
        grid->selectionModel()->clearCurrentIndex();
    }
}

} // namespace kestrova
