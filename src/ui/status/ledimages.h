#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QSize>

class QPainter;

namespace kestrova {

enum class TLEDStyle { LEDSmall, LEDLarge, LEDSqSmall, LEDSqLarge, LEDVertical, LEDHorizontal };

// Colours of the LED pictures before recolouring: the lens body is pure green, the area
// outside the lens silver.
inline const QColor LedBodyColor{0, 255, 0};
inline const QColor LedOutsideColor{192, 192, 192};
// The standard colours the LEDs are given.
inline const QColor LedLime{0, 255, 0};
inline const QColor LedSilver{192, 192, 192};
inline const QColor LedRed{255, 0, 0};
inline const QColor LedYellow{255, 255, 0};
inline const QColor LedHighlight{0, 120, 215}; // the system's selection colour
inline const QColor LedButtonFace{240, 240, 240};

QSize ledSize(TLEDStyle style);

// The picture of a style as drawn before recolouring: lens body green, outlined in black with
// white highlights, silver around it; the bordered set adds a one-pixel raised frame.
QImage ledPicture(TLEDStyle style, bool bordered);

// Replaces the 4-connected area of `from`'s colour that contains `seed` with `to`. Nothing
// happens when `to` equals the seed's colour or the seed is outside.
void floodFill(QImage& image, QPoint seed, const QColor& to);

// The lit and the unlit image of an LED.
struct LedImages {
    QImage lit;
    QImage unlit;
};

// Both images: the body recoloured with the lit and unlit colours, and, without a border, the
// area around the lens with `borderColor`.
LedImages buildLedImages(TLEDStyle style, bool bordered, const QColor& trueColor,
                         const QColor& falseColor, const QColor& borderColor);

// Draws `image` into `cell`: at its size when it fits, scaled down to fit (keeping its shape)
// otherwise, centred.
void drawFitted(QPainter& painter, const QRect& cell, const QImage& image);

} // namespace kestrova
