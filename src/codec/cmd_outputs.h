#pragma once

#include <QString>

namespace kestrova::codec {

// Output pulse times travel as seconds: a 16-bit number, low byte first.
//
// Seconds of an "hh:mm:ss" text (any separator at characters 3 and 6). `shortIsZero`: a piece
// that is empty or shorter than two characters counts as 0 (the pulse delay). A piece that is
// not a number, or a time past 17:59:59, is refused (RefusedValue) naming `record` and
// `field`.
int pulseSeconds(const QString& text, bool shortIsZero, const QString& record,
                 const QString& field);
// The text of received seconds: hours, minutes and seconds of two digits or more, joined by
// `separator`.
QString pulseText(int seconds, const QString& separator);

} // namespace kestrova::codec
