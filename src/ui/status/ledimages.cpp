#include "ui/status/ledimages.h"

#include <QPainter>
#include <cmath>
#include <vector>

namespace kestrova {

namespace {

const QColor Black{0, 0, 0};
const QColor White{255, 255, 255};
const QColor Grey{128, 128, 128};

bool isRound(TLEDStyle style)
{
    return style == TLEDStyle::LEDSmall || style == TLEDStyle::LEDLarge;
}

} // namespace

QSize ledSize(TLEDStyle style)
{
    switch (style) {
    case TLEDStyle::LEDSmall:
    case TLEDStyle::LEDSqSmall: return {16, 16};
    case TLEDStyle::LEDLarge:
    case TLEDStyle::LEDSqLarge: return {22, 22};
    case TLEDStyle::LEDVertical: return {16, 22};
    case TLEDStyle::LEDHorizontal: return {22, 16};
    }
    return {16, 16};
}

QImage ledPicture(TLEDStyle style, bool bordered)
{
    const QSize size = ledSize(style);
    QImage image(size, QImage::Format_RGB32);
    image.fill(LedOutsideColor);
    const int w = size.width();
    const int h = size.height();
    const int inset = bordered ? 2 : 1;
    if (isRound(style)) {
        const double cx = (w - 1) / 2.0;
        const double cy = (h - 1) / 2.0;
        const double r = w / 2.0 - inset;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const double d = std::hypot(x - cx, y - cy);
                if (d <= r - 1.0)
                    image.setPixelColor(x, y, LedBodyColor);
                else if (d <= r)
                    image.setPixelColor(x, y, Black);
            }
        }
        // A glint towards the upper left, well inside the body.
        const int gx = static_cast<int>(cx - r / 2.0);
        const int gy = static_cast<int>(cy - r / 2.0);
        image.setPixelColor(gx, gy, White);
        image.setPixelColor(gx + 1, gy, White);
        image.setPixelColor(gx, gy + 1, White);
    } else {
        const QRect lens(inset, inset, w - 2 * inset, h - 2 * inset);
        for (int y = lens.top(); y <= lens.bottom(); ++y) {
            for (int x = lens.left(); x <= lens.right(); ++x) {
                const bool edge =
                    x == lens.left() || x == lens.right() || y == lens.top() || y == lens.bottom();
                image.setPixelColor(x, y, edge ? Black : LedBodyColor);
            }
        }
        image.setPixelColor(lens.left() + 2, lens.top() + 2, White);
        image.setPixelColor(lens.left() + 3, lens.top() + 2, White);
        image.setPixelColor(lens.left() + 2, lens.top() + 3, White);
    }
    if (bordered) {
        for (int x = 0; x < w; ++x) {
            image.setPixelColor(x, 0, White);
            image.setPixelColor(x, h - 1, Grey);
        }
        for (int y = 0; y < h; ++y) {
            image.setPixelColor(0, y, White);
            image.setPixelColor(w - 1, y, Grey);
        }
        image.setPixelColor(0, h - 1, Grey);
    }
    return image;
}

void floodFill(QImage& image, QPoint seed, const QColor& to)
{
    if (!image.rect().contains(seed))
        return;
    const QRgb from = image.pixel(seed);
    const QRgb target = to.rgb();
    if (from == target)
        return;
    std::vector<QPoint> stack{seed};
    while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        if (!image.rect().contains(p) || image.pixel(p) != from)
            continue;
        image.setPixel(p, target);
        stack.push_back({p.x() + 1, p.y()});
        stack.push_back({p.x() - 1, p.y()});
        stack.push_back({p.x(), p.y() + 1});
        stack.push_back({p.x(), p.y() - 1});
    }
}

LedImages buildLedImages(TLEDStyle style, bool bordered, const QColor& trueColor,
                         const QColor& falseColor, const QColor& borderColor)
{
    const QImage picture = ledPicture(style, bordered);
    const QPoint centre(picture.width() / 2, picture.height() / 2);
    LedImages images{picture, picture};
    floodFill(images.lit, centre, trueColor);
    floodFill(images.unlit, centre, falseColor);
    if (!bordered) {
        floodFill(images.lit, {0, 0}, borderColor);
        floodFill(images.unlit, {0, 0}, borderColor);
    }
    return images;
}

void drawFitted(QPainter& painter, const QRect& cell, const QImage& image)
{
    if (cell.isEmpty() || image.isNull())
        return;
    QSize size = image.size();
    if (size.width() > cell.width() || size.height() > cell.height())
        size = size.scaled(cell.size(), Qt::KeepAspectRatio);
    const QRect target(cell.left() + (cell.width() - size.width()) / 2,
                       cell.top() + (cell.height() - size.height()) / 2, size.width(),
                       size.height());
    painter.drawImage(target, image);
}

} // namespace kestrova
