#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace kestrova::codec {

// `LinkDialog.StringToIP4Addr`: a dotted IPv4 text as a x 2^24 + b x 2^16 + c x 2^8 + d. The text
// splits at each "." and at runs of blanks (blanks next to a dot make no part of their own; two
// dots in a row, a leading or a trailing dot give an empty part). Of the first four parts an
// empty one or one above 255 counts as 0; the parts after them are ignored. Fewer than four
// parts, a part that is not a decimal number or a negative one give nullopt.
std::optional<quint32> StringToIP4Addr(const QString& text);

// The four bytes at `offset` as "a.b.c.d", without leading zeros.
QString ip4Text(const QByteArray& block, int offset);

} // namespace kestrova::codec
