#pragma once

// Client of the cloud relay: TLS to the relay host, a WebSocket upgrade addressed by the panel's
// identifier, and request/reply envelopes carried as base64 text frames.

#include "link/relay/envelope.h"
#include "link/relay/relaysettings.h"
#include "link/relay/wsframes.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QObject>
#include <QString>
#include <QThread>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>

class QSslSocket;

namespace kestrova {

// Connection status of the relay client.
enum TStatus : int {
    hsResolving = 0,
    hsConnecting = 1,
    hsConnected = 2,
    hsDisconnecting = 3,
    hsDisconnected = 4,
};

// Bytes of the upgrade answer (status line and headers) that we are willing to buffer.
constexpr int kMaxUpgradeAnswer = 16384;

// Program texts of the relay link.
QString relayTextNoMatchHandshake();
QString relayTextSystemOffline();
QString relayTextCloudExpired();
QString relayTextPanelData();

class RelayClient;

// Owns the relay socket for one connection: every read and every write happens here.
class RelayReader : public QThread {
public:
    explicit RelayReader(RelayClient* AwbSocket) : FWS(AwbSocket) {}

protected:
    void run() override;

private:
    RelayClient* FWS;
};

// A QObject only so that the reading thread can hand message boxes to the GUI thread.
class RelayClient : public QObject {
public:
    // ReceiveData result for an envelope that does not fit the reply buffer.
    static constexpr int kReplyRefused = -1;

    explicit RelayClient(QObject* parent = nullptr);
    ~RelayClient() override;

    // Basic credentials: base64 of the UTF-16LE bytes of user ":" psw (at most 62 characters)
    // followed by two zero bytes. Codes outside printable ASCII make Connect refuse.
    void ConvUserPasswor(const QString& user, const QString& psw);

    // Builds the upgrade request and opens the link: TLS (chain and host name verified), the
    // upgrade request, and the relay's "101" status line, all within connectTimeout. Returns
    // hsConnected when the link is up, otherwise hsDisconnected (after showing why).
    TStatus Connect();

    // Sends len bytes as one text frame (base64 first when b64). 1 when handed to the open link,
    // 0 otherwise (nothing is written then). Envelopes that completed before this request and
    // were not taken are dropped; what completes after it is kept for the next wait.
    int SendCmd(const QByteArray& cmd, bool b64);

    // Waits up to the given seconds for a complete envelope and copies its inner panel frame
    // into data. Returns the frame length; 0 when nothing came or the link ended;
    // kReplyRefused for an envelope whose inner frame does not fit kRelayRxBufferSize.
    int ReceiveData(QByteArray& data, unsigned seconds);
    int receiveFrame(QByteArray& data, std::chrono::milliseconds wait);
    // The next whole envelope (kCloudEnvelopeSize bytes), or 0 when none came in time.
    int receiveEnvelope(QByteArray& envelope, std::chrono::milliseconds wait);

    // Closes the link from our side; shows nothing.
    void Disconnect();
    // Sends a close frame when the link is up.
    void SendClose();

    TStatus status() const { return FStatus.load(); }
    // The upgrade request that Connect builds (also used by tests).
    QByteArray MakeHandshake();

    QString Host;
    int Port = 443;
    QString ID;
    QString OriginHost; // empty: the relay host
    QString CaFile;     // PEM file of extra trusted certificates, may be empty
    bool POn = false;   // no keep-alive pings are sent
    QByteArray UserPsw;
    QByteArray HTTP;
    std::chrono::milliseconds connectTimeout{15000};

private:
    friend class RelayReader;
    enum class Phase { Idle, Opening, Upgrading, Open, Closed };
    enum class Failure { None, Transport, Upgrade };

    // reading-thread side
    void attachSocket(QSslSocket* socket);
    void detachSocket();
    void onEncrypted();
    void onReadyRead();
    void onTransportError(const QString& text);
    void onSocketGone(const QString& reason); // reason: the socket's error text, if any
    void handleFrame(const WsFrameParser::Frame& frame);
    void writeControl(TOtp op, const QByteArray& payload);
    void closeFromHere(quint16 code);
    void flushOutbox();
    void FrameReady(const QByteArray& envelope);
    void upgradeRefused();

    // GUI side
    void postMessage(const QString& text);
    void flushMessages();
    void joinThread();

    std::atomic<TStatus> FStatus{hsDisconnected};
    bool m_credentialsOk = true;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    Phase m_phase = Phase::Idle;
    bool m_upgraded = false;
    Failure m_failure = Failure::None;
    QString m_failureText;
    bool m_closingByUs = false;
    bool m_endReported = false;
    bool m_closeSent = false;
    std::deque<QByteArray> m_envelopes;
    std::deque<QByteArray> m_outbox;
    QList<QString> m_messages;
    QSslSocket* m_socket = nullptr;

    // reading thread only
    QByteArray m_upgradeAnswer;
    WsFrameParser m_parser;
    EnvelopeBuffer WSD;

    std::unique_ptr<RelayReader> m_thread;
};

} // namespace kestrova
