#pragma once

#include "codec/linkdata.h"
#include "link/linkstate.h"
#include "link/relayclient.h"
#include "link/transport.h"

#include <memory>

namespace kestrova {

// The cloud relay behind the transport interface: each request frame goes out in its envelope,
// each reply is the inner frame of the next envelope that comes back.
class RelayTransport : public PanelTransport {
public:
    explicit RelayTransport(std::unique_ptr<RelayClient> client);

    RelayClient& client() { return *m_client; }

    LinkKind kind() const override { return LinkKind::Relay; }
    bool isOpen() const override;
    // The relay keeps its connection between exchanges; it is opened by the link dialog only.
    bool open(const QString& connectionName) override;
    void close() override;
    QString errorText() const override { return {}; }
    qint64 sendFrame(const QByteArray& frame) override;
    void flush() override {}
    // The inner frame of the next envelope. An envelope whose inner frame does not fit the
    // receive buffer yields what the envelope holds from the frame's start on, which the
    // transaction refuses as too long without storing it.
    QByteArray receiveFrame(int timeoutMs) override;

private:
    std::unique_ptr<RelayClient> m_client;
};

// What the remote entry of the link dialog's OK does: a new relay client for the current
// installation (identifier `_Net_IDCode`, installer code `_PswInstallatore` as user, remote
// code `_PswTeleGestione` as password) replaces the previous one, which is disconnected first.
// Returns true when the link is up (the dialog hides); otherwise the reason has been shown.
bool connectRemote(LinkState& state, LinkData& data, const RelaySettings& relay,
                   std::chrono::milliseconds connectTimeout = std::chrono::seconds(15));

// "disconnected !!!!"
QString relayTextDisconnected();

} // namespace kestrova
