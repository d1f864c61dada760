/*
 * Stands in for a link to the panel without ever waiting: sending a frame asks the panel at once
 * and queues its reply, and receiving takes from that queue. Serial replies run together in one
 * byte stream, relay replies stay separate. Sending needs a successful open(); after an unplug
 * both directions yield nothing.
 */
#include "support/simulatedtransport.h"

#include "link/frame.h"

namespace kestrova::test {

bool SimulatedTransport::open(const QString& connectionName)
{
    m_openedNames.append(connectionName);
    if (m_unplugged || !m_openError.isEmpty()) {
        m_error = m_unplugged ? QStringLiteral("No such file or directory") : m_openError;
        return false;
    }
    m_open = true;
    return true;
}

void SimulatedTransport::close()
{
    if (m_open)
        ++m_closes;
    m_open = false;
    // Closing a port drops whatever was still waiting in it.
    m_pending.clear();
}

qint64 SimulatedTransport::sendFrame(const QByteArray& frame)
{
    if (!m_open || m_unplugged)
        return 0;
    m_sent.append(frame);
    const QByteArray reply = m_panel.answer(frame);
    if (m_kind == LinkKind::Relay) {
        if (!reply.isEmpty())
            m_relayReplies.append(reply);
        return 1;
    }
    m_pending.append(reply);
    return frame.size();
}

QByteArray SimulatedTransport::receiveFrame(int timeoutMs)
{
    m_timeouts.append(timeoutMs);
    if (m_unplugged)
        return {};
    if (m_kind == LinkKind::Relay)
        return m_relayReplies.isEmpty() ? QByteArray() : m_relayReplies.takeFirst();
    // The first five bytes, or fewer, let serialReplyTarget() decide how many to take; the rest
    // stays queued.
    QByteArray reply = m_pending.left(5);
    reply = m_pending.left(serialReplyTarget(reply));
    m_pending.remove(0, reply.size());
    return reply;
}

} // namespace kestrova::test
