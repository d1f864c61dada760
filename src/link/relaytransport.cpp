#include "link/relaytransport.h"

#include "base/messagebox.h"
#include "link/frame.h"

namespace kestrova {

RelayTransport::RelayTransport(std::unique_ptr<RelayClient> client) : m_client(std::move(client)) {}

bool RelayTransport::isOpen() const
{
    return m_client->status() == hsConnected;
}

// Opens nothing: it only reports whether the client is already connected.
bool RelayTransport::open(const QString& connectionName)
{
    Q_UNUSED(connectionName);
    return isOpen();
}

void RelayTransport::close()
{
    m_client->Disconnect();
}

qint64 RelayTransport::sendFrame(const QByteArray& frame)
{
    const QByteArray envelope = buildCloudEnvelope(frame);
    if (envelope.isEmpty())
        return 0;
    return m_client->SendCmd(envelope, true);
}

QByteArray RelayTransport::receiveFrame(int timeoutMs)
{
    QByteArray envelope;
    if (m_client->receiveEnvelope(envelope, std::chrono::milliseconds(timeoutMs)) == 0)
        return {};
    // The inner frame starts at offset 5 and its length byte is the third one, hence 7. A length
    // of 121 still fits the buffer; with 122, a 263-byte envelope yields 258 bytes.
    const int dataLength = quint8(envelope.at(7));
    if (dataLength > kMaxRelayReplyDataLength)
        return envelope.mid(5);
    return envelope.mid(5, dataLength + FrameOverhead);
}

QString relayTextDisconnected()
{
    return QStringLiteral("disconnected !!!!");
}

bool connectRemote(LinkState& state, LinkData& data, const RelaySettings& relay,
                   std::chrono::milliseconds connectTimeout)
{
    if (state.CloudClient && state.CloudClient->isOpen())
        state.CloudClient->close();

    auto client = std::make_unique<RelayClient>();
    client->Host = relay.host;
    client->Port = relay.port;
    client->OriginHost = relay.origin;
    client->CaFile = relay.caFile;
    client->ID = data.installationText(QStringLiteral("_Net_IDCode"));
    client->ConvUserPasswor(data.installationText(QStringLiteral("_PswInstallatore")),
                            data.installationText(QStringLiteral("_PswTeleGestione")));
    client->POn = false;
    client->connectTimeout = connectTimeout;
    const QString id = client->ID;
    const bool codesOk =
        isValidRelayCode(data.installationText(QStringLiteral("_PswInstallatore"))) &&
        isValidRelayCode(data.installationText(QStringLiteral("_PswTeleGestione")));
    auto transport = std::make_unique<RelayTransport>(std::move(client));
    RelayClient& ws = transport->client();
    state.CloudClient = std::move(transport);

    if (!isValidPanelId(id) || !codesOk) {
        messageBox(relayTextPanelData());
        return false;
    }
    if (ws.Connect() == hsConnected)
        return true;
    messageBox(relayTextDisconnected());
    return false;
}

} // namespace kestrova
