#pragma once

#include "link/exchangeviews.h"
#include "link/linkstate.h"

#include <QByteArray>
#include <functional>

namespace kestrova {

// One request/reply transaction with the panel over whichever link the connection text names.
// Never retries and never shows a message: it returns a TError and leaves the reply's block in
// ReplyData.
class PanelLink {
public:
    explicit PanelLink(LinkState& state) : m_state(state) {}

    LinkState& state() { return m_state; }
    void setProgressView(ProgressView* view) { m_progress = view; }
    void setFrameMonitor(FrameMonitorView* monitor) { m_monitor = monitor; }
    // What a request does when no serial port object exists yet: the link dialog's OK action.
    void setConnectHandler(std::function<void()> handler) { m_connect = std::move(handler); }
    // What a request does when the port would not open again: the link dialog tells the user.
    void setPortFailureHandler(std::function<void(const QString&)> handler)
    {
        m_portFailed = std::move(handler);
    }

    // Builds the frame and sends it on the serial link; bytes sent, 0 when nothing was sent.
    qint64 CompactTX(const QByteArray& data, int command, quint8 part, bool write);
    // Builds the frame and hands it to the relay client, which wraps it in its envelope;
    // 1 when written, 0 otherwise.
    qint64 CompactTXTCP(const QByteArray& data, int command, quint8 part, bool write);

    TError ErrorSendData(int Command, quint8 Part, const QByteArray& DataBuffer, bool RW,
                         int PacketRecvLen);

    // Dumps bytes into the frame monitor (requests with StampTx, replies with StampRx).
    void stamp(const QByteArray& bytes, int colore);
    bool monitorVisible() const { return m_monitor && m_monitor->isMonitorVisible(); }

private:
    TError serialTransaction(int command, quint8 part, const QByteArray& data, bool write);
    TError cloudTransaction(int command, quint8 part, const QByteArray& data, bool write);
    TError statusResult(int command, quint8 status);
    void acceptReply(const QByteArray& frame);
    void storeRx(const QByteArray& frame);

    LinkState& m_state;
    ProgressView* m_progress = nullptr;
    FrameMonitorView* m_monitor = nullptr;
    std::function<void()> m_connect;
    std::function<void(const QString&)> m_portFailed;
};

// Result of a status reply (8 bytes, COMMAND2 0) with status code `status` to `command`.
TError statusReplyResult(int command, quint8 status);

} // namespace kestrova
