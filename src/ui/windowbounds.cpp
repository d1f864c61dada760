/*
 * Computes where a window must go so that its frame stays inside a screen's available area, then
 * applies that to a live widget. fitIntoScreen() picks the screen with screenOf(), measures the
 * frame with frameMargins() and passes both to fitWindowBounds(), which is plain arithmetic and
 * needs no window. Sizes here are client sizes while positions are the frame's corner, so the
 * margins have to be counted in both steps.
 */
#include "ui/windowbounds.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace kestrova {

QRect fitWindowBounds(const QRect& wanted, const QRect& available, const QMargins& frame,
                      const QSize& minimum)
{
    const int extraWidth = frame.left() + frame.right();
    const int extraHeight = frame.top() + frame.bottom();
    // The minimum is applied last and wins over the area. With 1040 available and margins of 30
    // and 4, a wanted height of 1020 becomes 1006, and a wanted y of 100 then becomes 0.
    const int width =
        std::max(std::min(wanted.width(), available.width() - extraWidth), minimum.width());
    const int height =
        std::max(std::min(wanted.height(), available.height() - extraHeight), minimum.height());
    // Moved in from the right and the bottom first, so a window larger than the area still
    // shows its top-left corner (the caption and the menus).
    int x = std::min(wanted.x(), available.x() + available.width() - width - extraWidth);
    int y = std::min(wanted.y(), available.y() + available.height() - height - extraHeight);
    x = std::max(x, available.x());
    y = std::max(y, available.y());
    return {x, y, width, height};
}

namespace {

QMargins frameMargins(const QWidget* window)
{
    if (window->isVisible() && window->frameGeometry() != window->geometry()) {
        const QRect outer = window->frameGeometry();
        const QRect inner = window->geometry();
        // right() and bottom() name the last pixel inside a QRect, but the offset is the same in
        // both rectangles and cancels out.
        return {inner.left() - outer.left(), inner.top() - outer.top(),
                outer.right() - inner.right(), outer.bottom() - inner.bottom()};
    }
    // Not shown yet: room for a usual caption and border.
    const int border = 4;
    return {border, window->style()->pixelMetric(QStyle::PM_TitleBarHeight) + border, border,
            border};
}

QScreen* screenOf(const QWidget* window)
{
    const QRect bounds(window->pos(), window->size());
    QScreen* best = nullptr;
    qint64 bestArea = 0;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect common = screen->availableGeometry().intersected(bounds);
        // Without overlap the intersection is empty and its area 0, so that screen is not chosen
        // and the primary screen can take over.
        const qint64 area = qint64(common.width()) * common.height();
        if (area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    return best ? best : QGuiApplication::primaryScreen();
}

} // namespace

void fitIntoScreen(QWidget* window)
{
    if (!window)
        return;
    const QScreen* screen = screenOf(window);
    if (!screen)
        return;
    const QRect fitted = fitWindowBounds(
        QRect(window->pos(), window->size()), screen->availableGeometry(), frameMargins(window),
        window->minimumSizeHint().expandedTo(window->minimumSize()));
    if (fitted.size() != window->size())
        window->resize(fitted.size());
    if (fitted.topLeft() != window->pos())
        window->move(fitted.topLeft());
}

} // namespace kestrova
