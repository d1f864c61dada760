#pragma once

// Geometry of the grid look: check-box cells, column fitting and drop-down widths. Pure
// functions, so the painter and the views share them and tests can pin them down.

#include <QLine>
#include <QList>
#include <QRect>
#include <QStringList>

class QFontMetrics;

namespace kestrova {

// A check-box cell: an 11 x 11 box centred in the cell (integer division toward zero), framed
// two pixels outside, and the check mark as 14 one-pixel vertical strokes.
struct CheckBoxGeometry {
    QRect frame;        // the visible black frame, inclusive corners
    QList<QLine> check; // strokes of the check mark, both ends inclusive
};
CheckBoxGeometry checkBoxGeometry(const QRect& cell);

// One column for fitting. `minWidth` is the designed width; 0 marks a column that is never
// stretched (the first column of every grid).
struct FitColumn {
    int width = 0;
    int minWidth = 0;
    bool visible = true;
    int itemWidth = 0; // a list column: what its longest item needs (0: no list)
    int textWidth = 0; // what the longest text it shows needs
};

// Spreads the free width of the grid over the stretchable visible columns; a column never gets
// narrower than its designed width. Hidden columns keep their width.
QList<int> fitColumnWidths(const QList<FitColumn>& columns, int clientWidth);

// List columns narrower than their longest item take width from the stretchable columns that
// have more than they need (their minimum, their longest item and their longest text), in
// proportion to what each can give; the total stays. Where too little is to be had it is shared by
// what each list column lacks.
QList<int> widenListColumns(const QList<FitColumn>& columns);

// The other rule: the first visible column with a minimum takes the free width and gives it back
// first, never below its minimum; what is still too wide comes off the other columns with a
// minimum in equal shares, none below its minimum. A column without a minimum keeps its width.
QList<int> fitToFirstColumn(const QList<FitColumn>& columns, int clientWidth);

// Width for the drop-down list of a combo: the longest item + 28 pixels (+ the scroll bar when
// the list scrolls), or 0 when the combo itself is at least that wide (the list keeps its
// default width).
int comboDropDownWidth(const QFontMetrics& metrics, const QStringList& items, int comboWidth,
                       int maxVisibleItems, int scrollBarWidth);

} // namespace kestrova
