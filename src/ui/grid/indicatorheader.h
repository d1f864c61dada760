#pragma once

// A grid's indicator column: a narrow vertical header of fixed width, without numbers, that
// marks the current row with an arrow.

#include <QHeaderView>

class QTableView;

namespace kestrova {

class IndicatorHeader : public QHeaderView {
    Q_OBJECT
public:
    IndicatorHeader(QTableView* grid, int width);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    QTableView* grid_;
    int width_;
};

} // namespace kestrova
