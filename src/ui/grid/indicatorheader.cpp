/*
 * Draws a grid's row header as a textless strip of fixed width, with an arrow on the row of the
 * grid's current index, which is read afresh at each paint.
 */
#include "ui/grid/indicatorheader.h"

#include <QPainter>
#include <QPolygon>
#include <QStyleOptionHeader>
#include <QTableView>

namespace kestrova {

IndicatorHeader::IndicatorHeader(QTableView* grid, int width)
    : QHeaderView(Qt::Vertical, grid), grid_(grid), width_(width)
{
    setSectionResizeMode(QHeaderView::Fixed);
    setSectionsClickable(false);
    setFixedWidth(width_);
}

void IndicatorHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    opt.rect = rect;
    opt.section = logicalIndex;
    opt.text.clear();
    // The header control leaves an empty clip behind on a painter that had none.
    painter->save();
    style()->drawControl(QStyle::CE_Header, &opt, painter, this);
    painter->restore();
    if (grid_->currentIndex().isValid() && grid_->currentIndex().row() == logicalIndex) {
        // The arrow is at most 8 pixels high and shrinks with low rows. A 20-pixel row gives h =
        // 8, so x lies 2 left of the centre and the tip at x + 4, which centres the arrow.
        const int h = qMin(rect.height() - 4, 8);
        const int x = rect.center().x() - h / 4;
        const int y = rect.center().y();
        QPolygon arrow;
        arrow << QPoint(x, y - h / 2) << QPoint(x + h / 2, y) << QPoint(x, y + h / 2);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(Qt::black);
        painter->setBrush(Qt::black);
        painter->drawPolygon(arrow);
        painter->restore();
    }
}

QSize IndicatorHeader::sectionSizeFromContents(int logicalIndex) const
{
    QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    // Only the width is forced; the height stays as the base class computes it.
    size.setWidth(width_);
    return size;
}

} // namespace kestrova
