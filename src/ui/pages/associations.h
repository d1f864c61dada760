#pragma once

// The add and remove actions of the association grids: a source grid lists rows that can be
// linked (zones, users, partitions), a link grid the rows linked to the current parent.

#include <QList>

class QTableView;

namespace kestrova {

class ClientDataSet;

// The marked rows of a grid, ascending, each once.
QList<int> markedRows(const QTableView* grid);

// Links every row marked in `source` (rows of `from`) to the current parent: a row of `links`
// with the row's `_ID` and `_Nome`. A row linked already is not linked again. The source's
// marks are cleared.
void addMarkedLinks(QTableView* source, ClientDataSet& from, ClientDataSet& links);

// Removes the link rows marked in `grid` (rows of `links`); the other links stay. The grid's
// marks and current row are cleared.
void removeMarkedLinks(QTableView* grid, ClientDataSet& links);

} // namespace kestrova
