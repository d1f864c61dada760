#pragma once

#include <QByteArray>
#include <optional>

namespace kestrova {

// Panel frame: STX 02, ADDRESS 00, DATALENGTH n, COMMAND1 (write bit | part), COMMAND2 (command),
// n data bytes, CHKSUM, ENDTX 03.
constexpr char FrameStx = 0x02;
constexpr char FrameEtx = 0x03;
constexpr int FrameOverhead = 7;
constexpr int MaxRequestFrame = 255; // the checksum takes the frame length as one byte
constexpr int CloudEnvelopeSize = 263;

// Checksum of a frame of `len` bytes at the start of `buff`: covers the first len - 2 bytes
// (everything before CHKSUM). Frames of 2 bytes or fewer give 0. Only bytes that exist are read.
quint8 CalchekByte(const QByteArray& buff, int len);

// Plain 16-bit sum of the first len - 3 bytes; nullopt when the sum does not fit 16 bits.
std::optional<quint16> CalchekWord(const QByteArray& buff, int len);

// The panel frame for `data`; empty when it would exceed 255 bytes.
QByteArray buildPanelFrame(const QByteArray& data, int command, quint8 part, bool write);

// The 263-byte relay envelope around one panel frame; empty when the frame does not fit.
QByteArray buildCloudEnvelope(const QByteArray& panelFrame);

// Serial receive: how many bytes the reply in `head` needs in total before the receiver may stop
// (the whole frame once the header is in, never more than 72).
constexpr int SerialReplyMax = 72;
int serialReplyTarget(const QByteArray& head);

} // namespace kestrova
