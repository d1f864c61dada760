#pragma once

// The pictures of the zones page, drawn by the program: the zone icons of the name column and
// the wiring picture of every zone type (named "B" + the type's position in ZoneTypeNames).

#include "ui/pages/zones/zonetypes.h"

#include <QPixmap>

namespace kestrova {

// A square icon (32 x 32 pixels) for the name column of the zones.
QPixmap zoneIconPixmap(ZoneIcon icon);

// The wiring picture of zone type position `t` (0..22), 712 x 240 pixels: the input and common
// terminals, the detectors with their alarm and tamper contacts and resistors. The zone labels
// go over it at fixed places (shown centred at 8, 5, the picture has them at): first zone
// (64, 99), second (160, 99), third (432, 99), fourth (312, 211) below the middle detector, so
// the common wire runs under that one.
QPixmap wiringPicture(int t);
QString wiringPictureName(int t); // "B0" .. "B22"

} // namespace kestrova
