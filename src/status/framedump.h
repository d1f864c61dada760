#pragma once

#include <QByteArray>
#include <QStringList>

namespace kestrova {

// Colours of a frame dump: requests and replies.
constexpr int StampTx = 0;
constexpr int StampRx = 255;

// The lines the frame monitor adds for `bytes`, labelled by position (the last two bytes are
// always shown as CHKSUM and ENDTX, whatever the buffer holds).
QStringList stampLines(const QByteArray& bytes, int colore);

QString noByteReceivedLine();
// "CHKSUM Calcolato: " + two upper-case hexadecimal digits.
QString checksumLine(quint8 checksum);

} // namespace kestrova
