#include "ui/status/drawprogresscell.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

namespace kestrova {

QString progressCellCaption(const QString& Txt, float Progress)
{
    return Txt + u' ' + QString::number(static_cast<double>(Progress), 'f', 1);
}

void drawProgressBar(QPainter* DC, const QRect& Rect, const QFont& Font, const QString& caption,
                     float Progress)
{
    if (!DC)
        return;
    DC->save();
    // Work in left/top/right/bottom with right and bottom exclusive.
    int left = Rect.left() + 1;
    int top = Rect.top() + 1;
    int right = Rect.left() + Rect.width() - 1;
    int bottom = Rect.top() + Rect.height() - 1;
    const QRect captionRect(left, top, std::max(0, right - left), std::max(0, bottom - top));

    DC->setPen(Qt::NoPen);
    DC->setRenderHint(QPainter::Antialiasing, false);
    const auto fill = [&](int l, int r, bool rounded) {
        if (r <= l || bottom <= top)
            return;
        const QRectF area(l, top, r - l, bottom - top);
        if (rounded)
            DC->drawRoundedRect(area, 1.5, 1.5);
        else
            DC->drawRect(area);
    };
    DC->setBrush(ProgressTrackColor);
    fill(left, right, true);
    const double share = static_cast<double>(Progress) / 100.0 * (right - left);
    right = left + static_cast<int>(std::trunc(share));
    DC->setBrush(ProgressFillColor);
    fill(left, right, true);
    if (left + 3 < right)
        fill(right - 3, right, false);

    QFont font(Font);
    font.setPixelSize(std::max(1, captionRect.height()));
    DC->setFont(font);
    DC->setPen(ProgressCaptionColor);
    const QString shown =
        QFontMetrics(font).elidedText(caption, Qt::ElideRight, captionRect.width());
    DC->drawText(captionRect, Qt::AlignCenter | Qt::TextSingleLine, shown);
    DC->restore();
}

void DrawProgressCell(QPainter* DC, const QRect& Rect, const QFont& Font, const QString& Txt,
                      float Progress)
{
    drawProgressBar(DC, Rect, Font, progressCellCaption(Txt, Progress), Progress);
}

} // namespace kestrova
