#pragma once

// The few system colours the windows use, as fixed values: screenshots and tests look the
// same on every machine and desktop theme.

#include <QColor>
#include <QtGlobal>

namespace kestrova {

enum class SysColour {
    Window,         // cell background
    WindowText,     // cell text
    InactiveBorder, // background of read-only grid columns
    ActiveBorder,   // grid titles, splitters
    ActiveCaption,  // text of the focused editable cell
    BtnFace,        // framed (combo) cells, disabled cells
    BtnShadow,      // the size-grip lines of framed cells
    BtnHighlight,
    Highlight, // rows of the multi-row selection
    HighlightText,
    Silver,         // disabled check-box cells
    GridBackground, // the area of a grid below its last row
};

QColor sysColour(SysColour colour);

// A colour written as a TColor value $BBGGRR (blue in the high byte).
constexpr QRgb rgbFromBgr(quint32 bgr)
{
    return qRgb(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}
inline QColor colourFromBgr(quint32 bgr)
{
    return QColor::fromRgb(rgbFromBgr(bgr));
}

} // namespace kestrova
