/*
 * Builds and checks the byte frames of the panel link without keeping any state. buildPanelFrame
 * lays out the frame and then lets CalchekByte fill its checksum; buildCloudEnvelope wraps such a
 * frame for the relay and signs it with CalchekWord. Input that does not fit gives an empty array,
 * which callers must test before sending.
 */
#include "link/frame.h"

#include <algorithm>

namespace kestrova {

quint8 CalchekByte(const QByteArray& buff, int len)
{
    const int covered = std::min(len, static_cast<int>(buff.size())) - 2;
    quint32 acc = 0;
    for (int i = 0; i < covered; ++i) {
        // s is at most 510, so the carry is a single bit. For 02 00 01 00 01 00, acc runs 4, 8,
        // 18, 36, 74, 148, and the final mask turns 148 (0x94) into 0x14.
        const quint32 s = acc + static_cast<quint8>(buff.at(i));
        // The low 8 bits move left by one (bit 7 drops out); the carry of the addition enters
        // at bit 0.
        acc = ((s << 1) & 0xFFu) | (s > 0xFFu ? 1u : 0u);
    }
    return static_cast<quint8>(acc & 0x7Fu);
}

std::optional<quint16> CalchekWord(const QByteArray& buff, int len)
{
    const int covered = std::min(len, static_cast<int>(buff.size())) - 3;
    quint32 sum = 0;
    for (int i = 0; i < covered; ++i)
        sum += static_cast<quint8>(buff.at(i));
    if (sum > 0xFFFFu)
        return std::nullopt;
    return static_cast<quint16>(sum);
}

QByteArray buildPanelFrame(const QByteArray& data, int command, quint8 part, bool write)
{
    const qsizetype length = data.size() + FrameOverhead;
    if (length > MaxRequestFrame)
        return {};
    QByteArray frame;
    frame.reserve(length);
    frame.append(FrameStx);
    frame.append('\0');
    frame.append(static_cast<char>(data.size()));
    // A write of command 5, part 3 gives 0x83 here; a part above 0x7F would run into the write
    // bit.
    const int command1 = ((command >> 8) | (write ? 0x80 : 0x00) | part) & 0xFF;
    frame.append(static_cast<char>(command1));
    frame.append(static_cast<char>(command & 0xFF));
    frame.append(data);
    frame.append('\0');
    frame.append(FrameEtx);
    // The checksum goes in last because it covers every byte before its own slot.
    frame[length - 2] = static_cast<char>(CalchekByte(frame, static_cast<int>(length)));
    return frame;
}

QByteArray buildCloudEnvelope(const QByteArray& panelFrame)
{
    if (panelFrame.isEmpty() || panelFrame.size() > MaxRequestFrame)
        return {};
    QByteArray envelope(CloudEnvelopeSize, '\0');
    envelope[0] = 0x02;
    envelope[1] = 0x00;
    envelope[2] = static_cast<char>(0xFF);
    envelope[3] = 0x00;
    envelope[4] = 0x63;
    std::copy(panelFrame.cbegin(), panelFrame.cend(), envelope.begin() + 5);
    // Even 255 bytes of 0xFF plus this header add up to 65381, which still fits 16 bits.
    const std::optional<quint16> sum = CalchekWord(envelope, CloudEnvelopeSize);
    if (!sum)
        return {};
    envelope[260] = static_cast<char>(*sum >> 8);
    envelope[261] = static_cast<char>(*sum & 0xFF);
    envelope[262] = FrameEtx;
    return envelope;
}

int serialReplyTarget(const QByteArray& head)
{
    // Until five bytes are in, the maximum is returned, so reception does not stop on a partial
    // header.
    if (head.size() < 5)
        return SerialReplyMax;
    return std::min(SerialReplyMax, static_cast<quint8>(head.at(2)) + FrameOverhead);
}

} // namespace kestrova
