#pragma once

#include <QByteArray>

namespace kestrova {
class ClientDataSet;
}

namespace kestrova::codec {

// The three 64-byte blocks of a telephone book of 8 numbers (the dialler's phones and the
// Contact ID receivers travel alike): the numbers of rows 1..4 in part 0 and 5..8 in part 1,
// 16 bytes each, then per row a land-line prefix character and three GSM prefix digits in
// part 2. Row i is the record at position i.
QByteArray encodePhoneBook(ClientDataSet& phones, int part);
// `gathered`: the three parts one after the other.
void decodePhoneBook(ClientDataSet& phones, const QByteArray& gathered);

} // namespace kestrova::codec
