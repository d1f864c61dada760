/*
 * Turns a SysColour into a fixed QColor through one switch, keeping no state and reading no
 * palette.
 */
#include "ui/grid/colours.h"

namespace kestrova {

QColor sysColour(SysColour colour)
{
    switch (colour) {
    case SysColour::Window: return QColor(255, 255, 255);
    case SysColour::WindowText: return QColor(0, 0, 0);
    case SysColour::InactiveBorder: return QColor(228, 232, 238);
    case SysColour::ActiveBorder: return QColor(190, 200, 214);
    // Dark enough to read as bold text on white.
    case SysColour::ActiveCaption: return QColor(0, 70, 150);
    case SysColour::BtnFace: return QColor(240, 240, 240);
    case SysColour::BtnShadow: return QColor(160, 160, 160);
    case SysColour::BtnHighlight: return QColor(255, 255, 255);
    case SysColour::Highlight: return QColor(0, 120, 215);
    case SysColour::HighlightText: return QColor(255, 255, 255);
    case SysColour::Silver: return colourFromBgr(0xC0C0C0);
    // Blue comes first: FC is blue, F2 green and ED red, which gives QColor(237, 242, 252).
    case SysColour::GridBackground: return colourFromBgr(0xFCF2ED);
    }
    // Reached only by a value outside the enumeration, since every enumerator has a case.
    return QColor(255, 255, 255);
}

} // namespace kestrova
