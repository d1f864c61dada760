#pragma once

// Records of the panel's event memory, built byte by byte for the simulated panel.

#include <QByteArray>

namespace kestrova::test {

// One record: id, argument, hour, minute, day, month, year - 2000, second, category byte.
inline QByteArray eventRecord(int id, int arg, int h, int mi, int d, int mo, int y, int s, int cat)
{
    const char bytes[9] = {char(id), char(arg), char(h), char(mi), char(d),
                           char(mo), char(y),   char(s), char(cat)};
    return QByteArray(bytes, 9);
}

} // namespace kestrova::test
