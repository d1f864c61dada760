#pragma once

#include "link/transport.h"
#include "support/simulatedpanel.h"

#include <QList>

namespace kestrova::test {

// The simulated panel in process, behind the transport interface, as a serial link or as the
// relay. Nothing waits: silence is an empty reply at once. The serial kind hands out replies the
// way the serial receiver does (the whole frame, at most 72 bytes; what follows stays for the
// next receive); the relay kind hands out one whole reply frame per receive.
class SimulatedTransport : public PanelTransport {
public:
    SimulatedTransport(SimulatedPanel& panel, LinkKind kind) : m_panel(panel), m_kind(kind) {}

    LinkKind kind() const override { return m_kind; }
    bool isOpen() const override { return m_open; }
    bool open(const QString& connectionName) override;
    void close() override;
    QString errorText() const override { return m_error; }
    qint64 sendFrame(const QByteArray& frame) override;
    void flush() override {}
    QByteArray receiveFrame(int timeoutMs) override;

    // The port cannot be opened any more and nothing goes through (cable pulled).
    void unplug()
    {
        m_unplugged = true;
        m_open = false;
    }
    void setOpenError(const QString& text) { m_openError = text; }

    QList<QByteArray> sentFrames() const { return m_sent; }
    QStringList openedNames() const { return m_openedNames; }
    int closeCount() const { return m_closes; }
    QList<int> receiveTimeouts() const { return m_timeouts; }

private:
    SimulatedPanel& m_panel;
    LinkKind m_kind;
    bool m_open = false;
    bool m_unplugged = false;
    QString m_error;
    QString m_openError;
    QByteArray m_pending;
    QList<QByteArray> m_relayReplies;
    QList<QByteArray> m_sent;
    QStringList m_openedNames;
    QList<int> m_timeouts;
    int m_closes = 0;
};

} // namespace kestrova::test
