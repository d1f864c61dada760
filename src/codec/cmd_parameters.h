#pragma once

#include <QByteArray>
#include <QDateTime>
#include <functional>

namespace kestrova::codec {

// The workstation's local date and time. A write of the miscellaneous parameters reads it once
// and sets the panel's clock from that one reading.
using LocalClock = std::function<QDateTime()>;
// Replaces the clock (tests drive their own); an empty function brings back the system's.
void setLocalClock(LocalClock clock);

// The seven clock bytes of that write: weekday (0 = Sunday), day, month, year (year - 2000),
// hours, minutes, seconds.
QByteArray clockBytes(const QDateTime& now);

} // namespace kestrova::codec
