#include "ui/grid/gridlook.h"

#include <QFontMetrics>
#include <algorithm>
#include <array>

namespace kestrova {

CheckBoxGeometry checkBoxGeometry(const QRect& cell)
{
    // Right and bottom edges as exclusive coordinates, like the cell rectangle of a grid.
    const int left = cell.left();
    const int top = cell.top();
    const int right = cell.left() + cell.width();
    const int bottom = cell.top() + cell.height();
    // A cell 20 wide at 0 gives x0 = 9 / 2 = 4 and x1 = 14. In a cell narrower than the box the
    // difference is negative, so the box starts left of the cell: width 8 gives -3 / 2 = -1.
    const int x0 = left + (right - left - 11) / 2;
    const int y0 = top + (bottom - top - 11) / 2;
    const int x1 = x0 + 10;
    const int y1 = y0 + 10;

    CheckBoxGeometry g;
    g.frame = QRect(QPoint(x0 - 2, y0 - 2), QPoint(x1 + 1, y1 + 1));
    struct Stroke {
        int dx, a, b;
    };
    // Each entry is a column offset with a start row and an exclusive end row. The second seven
    // repeat the first seven one pixel higher: at dx 2 rows 4 to 6 and 3 to 5 together make a line
    // four pixels thick.
    static constexpr std::array<Stroke, 14> strokes{{{2, 4, 7},
                                                     {3, 5, 8},
                                                     {4, 6, 9},
                                                     {5, 5, 8},
                                                     {6, 4, 7},
                                                     {7, 3, 6},
                                                     {8, 2, 5},
                                                     {2, 3, 6},
                                                     {3, 4, 7},
                                                     {4, 5, 8},
                                                     {5, 4, 7},
                                                     {6, 3, 6},
                                                     {7, 2, 5},
                                                     {8, 1, 4}}};
    for (const Stroke& s : strokes)
        g.check.append(QLine(x0 + s.dx, y0 + s.a, x0 + s.dx, y0 + s.b - 1));
    return g;
}

QList<int> fitColumnWidths(const QList<FitColumn>& columns, int clientWidth)
{
    int sum = 0;
    int stretchable = 0;
    for (const FitColumn& c : columns) {
        if (!c.visible)
            continue;
        sum += c.width;
        if (c.minWidth != 0)
            ++stretchable;
    }
    // Negative when the columns are too wide, which shrinks them. The division drops its
    // remainder: 101 spare pixels over two columns add 50 to each and leave one unused.
    int spare = clientWidth - sum;
    if (stretchable > 0)
        spare /= stretchable;

    QList<int> widths;
    widths.reserve(columns.size());
    for (const FitColumn& c : columns) {
        int w = c.width;
        if (c.visible && c.minWidth != 0)
            w = std::max(c.width + spare, c.minWidth);
        widths.append(w);
    }
    return widths;
}

namespace {

// Splits `total` over `shares` in proportion, the parts adding up to `total` exactly.
QList<int> proportional(const QList<int>& shares, int total)
{
    qint64 sum = 0;
    for (int s : shares)
        sum += s;
    QList<int> parts;
    qint64 before = 0;
    int given = 0;
    for (int s : shares) {
        before += s;
        const int upTo = sum > 0 ? int(qint64(total) * before / sum) : 0;
        parts.append(upTo - given);
        given = upTo;
    }
    return parts;
}

} // namespace

QList<int> widenListColumns(const QList<FitColumn>& columns)
{
    QList<int> lacks;
    QList<int> slack;
    int lacking = 0;
    int spare = 0;
    for (const FitColumn& c : columns) {
        const bool fitted = c.visible && c.minWidth != 0;
        lacks.append(fitted ? std::max(0, c.itemWidth - c.width) : 0);
        const int needs = std::max({c.minWidth, c.itemWidth, c.textWidth});
        slack.append(fitted ? std::max(0, c.width - needs) : 0);
        lacking += lacks.last();
        spare += slack.last();
    }
    QList<int> widths;
    for (const FitColumn& c : columns)
        widths.append(c.width);
    const int moved = std::min(lacking, spare);
    if (moved <= 0)
        return widths;
    const QList<int> taken = proportional(slack, moved);
    const QList<int> given = proportional(lacks, moved);
    for (int c = 0; c < widths.size(); ++c)
        widths[c] += given.at(c) - taken.at(c);
    return widths;
}

QList<int> fitToFirstColumn(const QList<FitColumn>& columns, int clientWidth)
{
    QList<int> widths;
    QList<int> fitted;
    int total = 0;
    for (int c = 0; c < columns.size(); ++c) {
        const FitColumn& col = columns.at(c);
        widths.append(col.width);
        if (!col.visible)
            continue;
        total += col.width;
        if (col.minWidth > 0)
            fitted.append(c);
    }
    int spare = clientWidth - total;
    if (fitted.isEmpty() || spare == 0)
        return widths;
    // Widths 100, 80, 80 with minimums 60, 50, 50 in 180 pixels: spare is -80, the first column
    // stops at 60 and leaves -40, so the others give 20 each and end at 60.
    const int first = fitted.takeFirst();
    const int firstWidth = std::max(widths.at(first) + spare, columns.at(first).minWidth);
    spare -= firstWidth - widths.at(first);
    widths[first] = firstWidth;
    if (spare >= 0 || fitted.isEmpty())
        return widths;
    const int share = spare / int(fitted.size());
    for (int c : fitted)
        widths[c] = std::max(widths.at(c) + share, columns.at(c).minWidth);
    return widths;
}

int comboDropDownWidth(const QFontMetrics& metrics, const QStringList& items, int comboWidth,
                       int maxVisibleItems, int scrollBarWidth)
{
    int width = 0;
    for (const QString& item : items)
        width = std::max(width, metrics.horizontalAdvance(item) + 28);
    // The scroll bar is added only after this test, so it cannot by itself make the list wider
    // than the combo.
    if (width <= comboWidth)
        return 0;
    if (items.size() > maxVisibleItems)
        width += scrollBarWidth;
    return width;
}

} // namespace kestrova
