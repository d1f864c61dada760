/*
 * Turns the bytes of a frame into the text lines of a dump, going by position alone and checking
 * nothing. stampLines adds a heading, then one byteLine per byte, and ends with the byte count.
 */
#include "status/framedump.h"

namespace kestrova {

namespace {

// The label ends in an open bracket that is closed here. Byte 0x0A at index 5 gives "Array[5]",
// Hex 0A, Dec 10 and then the raw Latin-1 character, control codes included.
QString byteLine(const QString& label, int index, quint8 value, bool first)
{
    return label + QString::number(index) + QStringLiteral("]   ") + QStringLiteral("Hex:  ") +
           QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper() +
           QStringLiteral("       Dec:  ") + QString::number(value) +
           (first ? QStringLiteral("         ascii: ") : QStringLiteral("         asci: ")) +
           QChar(static_cast<char16_t>(value));
}

QString positionLabel(int index)
{
    switch (index) {
    case 0: return QStringLiteral("STX:                Array[");
    case 1: return QStringLiteral("ADDRESS:       Array[");
    case 2: return QStringLiteral("DATALENGTH: Array[");
    case 3: return QStringLiteral("COMMAND1:   Array[");
    case 4: return QStringLiteral("COMMAND2:   Array[");
    default: return QStringLiteral("DATA:              Array[");
    }
}

} // namespace

QString noByteReceivedLine()
{
    return QStringLiteral("---------- No byte receive ------------");
}

QString checksumLine(quint8 checksum)
{
    return QStringLiteral("CHKSUM Calcolato: ") +
           QStringLiteral("%1").arg(checksum, 2, 16, QLatin1Char('0')).toUpper();
}

QStringList stampLines(const QByteArray& bytes, int colore)
{
    const int len = static_cast<int>(bytes.size());
    if (len <= 0)
        return {noByteReceivedLine()};
    QStringList lines;
    // Any other colour value gets no heading.
    if (colore == StampTx)
        lines.append(QStringLiteral(
            "------------------------------- TX ----------------------------------"));
    else if (colore == StampRx)
        lines.append(QStringLiteral(
            "------------------------------- RX ----------------------------------"));
    // The cast keeps bytes from 0x80 up from turning negative where char is signed.
    auto at = [&](int i) { return static_cast<quint8>(bytes.at(i)); };
    // Stops short of the last two bytes. With 7 bytes, 0 to 4 are listed here, 5 as CHKSUM and 6
    // as ENDTX; a single byte is listed as ENDTX only.
    for (int i = 0; i <= len - 3; ++i)
        lines.append(byteLine(positionLabel(i), i, at(i), i == 0));
    if (len >= 2)
        lines.append(
            byteLine(QStringLiteral("CHKSUM:         Array["), len - 2, at(len - 2), false));
    lines.append(byteLine(QStringLiteral("ENDTX:            Array["), len - 1, at(len - 1), false));
    lines.append(QStringLiteral("------  byte: ") + QString::number(len) +
                 QStringLiteral("--------"));
    return lines;
}

} // namespace kestrova
