#include "link/panellink.h"

#include "link/frame.h"
#include "status/framedump.h"

#include <algorithm>

namespace kestrova {

namespace {

constexpr int StatusReplySize = 8;

bool isStatusReply(const QByteArray& frame)
{
    return frame.size() == StatusReplySize && frame.at(4) == 0;
}

// The three checks both links make: checksum, end byte, start byte.
bool frameChecksOut(const QByteArray& frame)
{
    const int n = static_cast<int>(frame.size());
    // Anything shorter than an empty frame cannot be a reply, even if its bytes happen to pass.
    if (n < FrameOverhead)
        return false;
    return CalchekByte(frame, n) == static_cast<quint8>(frame.at(n - 2)) &&
           frame.at(n - 1) == FrameEtx && frame.at(0) == FrameStx;
}

// The DATA bytes of a frame masked for the monitor.
QByteArray maskedData(const QByteArray& frame)
{
    if (frame.size() <= FrameOverhead)
        return frame;
    QByteArray shown = frame;
    std::fill(shown.begin() + 5, shown.end() - 2, '*');
    return shown;
}

// The login request carries the remote-management code and the user codes command carries
// user, installer and reset codes both ways: the monitor shows their bytes masked.
QByteArray dumpedRequest(const QByteArray& frame, int command)
{
    return command == CMD_LOGIN || command == CMD_USER_CODES ? maskedData(frame) : frame;
}

QByteArray dumpedReply(const QByteArray& frame, int command)
{
    // A status reply carries only its code.
    if (command != CMD_USER_CODES || isStatusReply(frame))
        return frame;
    return maskedData(frame);
}

} // namespace

TError statusReplyResult(int command, quint8 status)
{
    switch (status) {
    case 0x00: return SENDOK;
    case 0x01:
    case 0x80: return LOGOUT;
    case 0x81: return command == CMD_STATUS ? USER_KEYBOARD : SENDOK;
    case 0x82: return TELENABLE;
    default: return DATACORRUPT;
    }
}

TError PanelLink::statusResult(int command, quint8 status)
{
    if (status == 0x00)
        m_state.RetriesLeft = 5;
    return statusReplyResult(command, status);
}

void PanelLink::stamp(const QByteArray& bytes, int colore)
{
    if (!m_monitor)
        return;
    if (!bytes.isEmpty())
        m_monitor->showMonitor();
    m_monitor->addMonitorLines(stampLines(bytes, colore));
}

qint64 PanelLink::CompactTX(const QByteArray& data, int command, quint8 part, bool write)
{
    const QByteArray frame = buildPanelFrame(data, command, part, write);
    if (frame.isEmpty())
        return 0;
    if (monitorVisible())
        stamp(dumpedRequest(frame, command), StampTx);
    if (!m_state.Serial) {
        // Opening the port is the link dialog's business; this request is lost either way.
        if (m_connect)
            m_connect();
        return 0;
    }
    PanelTransport& serial = *m_state.Serial;
    if (!serial.isOpen() && !serial.open(m_state.ConnectionText)) {
        if (m_portFailed)
            m_portFailed(serial.errorText());
        return 0;
    }
    return serial.sendFrame(frame);
}

qint64 PanelLink::CompactTXTCP(const QByteArray& data, int command, quint8 part, bool write)
{
    const QByteArray frame = buildPanelFrame(data, command, part, write);
    if (frame.isEmpty())
        return 0;
    if (monitorVisible())
        stamp(dumpedRequest(frame, command), StampTx);
    if (!m_state.CloudClient)
        return 0;
    return m_state.CloudClient->sendFrame(frame) > 0 ? 1 : 0;
}

void PanelLink::storeRx(const QByteArray& frame)
{
    m_state.RxBuffer.fill('\0');
    const qsizetype n = std::min<qsizetype>(frame.size(), LinkState::RxBufferSize);
    std::copy_n(frame.cbegin(), n, m_state.RxBuffer.begin());
}

void PanelLink::acceptReply(const QByteArray& frame)
{
    // The block of an accepted reply replaces the whole buffer on both links, so no decoder
    // reads bytes that another command's reply left behind. Only bytes that really arrived
    // between the header and the checksum are taken, whatever DATALENGTH claims.
    m_state.ReplyData.fill('\0');
    const int declared = static_cast<quint8>(frame.at(2));
    const int arrived = static_cast<int>(frame.size()) - FrameOverhead;
    const int count = std::clamp(std::min(declared, arrived), 0, LinkState::ReplyDataSize);
    std::copy_n(frame.cbegin() + 5, count, m_state.ReplyData.begin());
    m_state.ReplyLength = count;
    m_state.ReplyHasData = true;
}

TError PanelLink::ErrorSendData(int Command, quint8 Part, const QByteArray& DataBuffer, bool RW,
                                int PacketRecvLen)
{
    Q_UNUSED(PacketRecvLen);
    if (m_state.isRemote())
        return cloudTransaction(Command, Part, DataBuffer, RW);
    return serialTransaction(Command, Part, DataBuffer, RW);
}

TError PanelLink::serialTransaction(int command, quint8 part, const QByteArray& data, bool write)
{
    if (CompactTX(data, command, part, write) == 0)
        return SENDFAULT;
    PanelTransport* serial = m_state.Serial.get();
    if (!serial)
        return SENDFAULT;
    serial->flush();
    QByteArray reply = serial->receiveFrame(m_state.TimeOutMs);
    if (reply.size() > SerialReplyMax)
        reply.truncate(SerialReplyMax);
    storeRx(reply);
    const int n = static_cast<int>(reply.size());
    if (monitorVisible()) {
        stamp(dumpedReply(reply, command), StampRx);
        if (n > 0)
            m_monitor->addMonitorLines({checksumLine(CalchekByte(reply, n))});
    }
    if (n == 0)
        return REPLY;
    if (!frameChecksOut(reply))
        return DATACORRUPT;
    acceptReply(reply);
    if (isStatusReply(reply)) {
        // A status reply carries a code, not a block: only the login reads its byte.
        m_state.ReplyHasData = false;
        return statusResult(command, static_cast<quint8>(reply.at(5)));
    }
    return SENDOK;
}

TError PanelLink::cloudTransaction(int command, quint8 part, const QByteArray& data, bool write)
{
    if (CompactTXTCP(data, command, part, write) == 0)
        return SENDFAULT;
    PanelTransport* cloud = m_state.CloudClient.get();
    if (!cloud)
        return SENDFAULT;
    const QByteArray reply = cloud->receiveFrame(m_state.IntervalSec * 1000);
    const int n = static_cast<int>(reply.size());
    if (n == 0) {
        if (m_progress)
            m_progress->addProgressLine(QStringLiteral("retry to send..."));
        return REPLY;
    }
    // A frame that does not fit the receive buffer is refused without being stored.
    if (n > LinkState::RxBufferSize)
        return SENDFAULT;
    storeRx(reply);
    if (monitorVisible())
        stamp(dumpedReply(reply, command), StampRx);
    if (frameChecksOut(reply) && static_cast<quint8>(reply.at(4)) == (command & 0xFF) &&
        (static_cast<quint8>(reply.at(3)) & 0x7F) == part) {
        acceptReply(reply);
        m_state.RetriesLeft = 5;
        return SENDOK;
    }
    if (isStatusReply(reply)) {
        m_state.ReplyHasData = false;
        return statusResult(command, static_cast<quint8>(reply.at(5)));
    }
    return SENDFAULT;
}

} // namespace kestrova
