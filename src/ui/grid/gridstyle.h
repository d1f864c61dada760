#pragma once

// The look every grid of the windows shares, whatever model it shows: the grid background
// below the last row, the selection colours, row and column lines, and bold titles on the title
// colour.

#include <QVariant>

class QTableView;

namespace kestrova {

void applyGridLook(QTableView* grid);

// What a grid's model gives a column title for `role` (Qt::FontRole, Qt::BackgroundRole);
// invalid for every other role.
QVariant gridTitleData(int role);

} // namespace kestrova
