#pragma once

// Windows open inside the screen: stored or designed bounds are kept where they fit, else
// shrunk to the screen's available area and then moved inside it.

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace kestrova {

// `wanted`: the frame's top-left corner (QWidget::pos()) and the client size. `frame`: what the
// window frame adds around the client area. `minimum`: the smallest client size the window
// accepts; a window that cannot get smaller than the area keeps its top-left corner visible.
QRect fitWindowBounds(const QRect& wanted, const QRect& available, const QMargins& frame = {},
                      const QSize& minimum = {});

// Fits a top-level window's present position and size into the available area of the screen
// it mostly lies on (or the primary screen).
void fitIntoScreen(QWidget* window);

} // namespace kestrova
