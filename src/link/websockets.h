#pragma once

// Client of the cloud relay: TLS to the relay host, a WebSocket upgrade addressed by the panel's
// identifier, and request/reply envelopes carried as base64 text frames.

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

// WebSocket opcodes.
enum TOtp : quint8 {
    CONT_OP = 0,
    TEXT_OP = 1,
    BINARY_OP = 2,
    RES1_OP = 3,
    RES2_OP = 4,
    RES3_OP = 5,
    RES4_OP = 6,
    RES5_OP = 7,
    CLOSE_OP = 8,
    PING_OP = 9,
    PONG_OP = 10,
    RES6_OP = 11,
    RES7_OP = 12,
    RES8_OP = 13,
    RES9_OP = 14,
    RES10_OP = 15,
};

// Connection status of the relay client.
enum TStatus : int {
    hsResolving = 0,
    hsConnecting = 1,
    hsConnected = 2,
    hsDisconnecting = 3,
    hsDisconnected = 4,
};

constexpr int kCloudEnvelopeSize = 263;
// The caller's reply buffer; an inner frame must fit it whole.
constexpr int kRelayRxBufferSize = 128;
constexpr int kMaxRelayReplyDataLength = kRelayRxBufferSize - 7; // 121
// A message (after joining fragments) larger than this closes the connection.
constexpr int kMaxWsMessage = 64 * 1024;
// Bytes of the upgrade answer (status line and headers) that we are willing to buffer.
constexpr int kMaxUpgradeAnswer = 16384;

// Program texts of the relay link.
QString relayTextNoMatchHandshake();
QString relayTextSystemOffline();
QString relayTextCloudExpired();
QString relayTextPanelData();

// Base64 of the standard alphabet with "=" padding and no line breaks.
QByteArray B64EncodeBlock(QByteArrayView data);
// Decodes whole groups of four characters (a shorter trailing group is ignored); "=" in the third
// place of a group ends it after one byte, in the fourth after two. Returns the number of bytes
// produced into out, or -1 when a character is outside the alphabet.
int B64DecodeBlock(QByteArrayView text, QByteArray& out);

// Work area of one client frame.
struct Twsc {
    TOtp OptionCode = TEXT_OP;
    int len = 0;        // payload length
    QByteArray datain;  // payload to send
    QByteArray dataout; // the encoded frame
};

// Encodes ws.datain as one masked client frame (FIN set, opcode ws.OptionCode) into ws.dataout,
// with a fresh random masking key. Returns the frame length, 0 when the payload is over 65535.
int WS_Encode(Twsc& ws);

// Incremental parser of the frames a server sends: any number of frames per read, frames split
// over reads, 7- and 16-bit lengths, fragmented messages. A masked frame, a 64-bit length,
// reserved bits or opcodes, or a broken fragment sequence is a protocol error; a message over
// kMaxWsMessage is too big. After an error the parser refuses everything until reset().
class WsFrameParser {
public:
    struct Frame {
        TOtp opcode = TEXT_OP; // TEXT_OP/BINARY_OP for data (whole message), or a control opcode
        QByteArray payload;
    };
    enum class Result { Ok, ProtocolError, TooBig };

    Result feed(QByteArrayView bytes, QList<Frame>& frames);
    void reset();
    qsizetype buffered() const { return m_buffer.size(); }

private:
    QByteArray m_buffer;
    QByteArray m_message;
    TOtp m_messageOp = TEXT_OP;
    bool m_inMessage = false;
    Result m_failed = Result::Ok;
};

// Received data and envelope reassembly: a reply envelope comes as the base64 text of one data
// frame, or of two frames whose decoded halves add up to the envelope.
struct TWSdata {
    QByteArray data;     // last payload as received
    QByteArray datahex;  // last complete envelope
    QByteArray tempdata; // a first part waiting for the rest
    int templen = 0;
    bool Complete = false;

    // Takes the payload of one data frame; returns the envelope it completes, if any.
    std::optional<QByteArray> addPayload(QByteArrayView payload);
    void clear();
};

// Checks on everything that goes into the upgrade request.
bool isValidPanelId(const QString& id);     // exactly 32 of A-Z, a-z, 0-9
bool isValidRelayHost(const QString& host); // a DNS host name or an IPv4 address
bool isValidRelayCode(const QString& code); // printable ASCII only

// Relay endpoint from the settings: RelayHost, RelayPort (443), RelayOrigin (defaults to the
// host), RelayCaFile (extra trusted certificates, PEM).
struct RelaySettings {
    QString host;
    int port = 443; // 0 when the stored value is not a port number
    QString origin;
    QString caFile;
};
RelaySettings readRelaySettings();

class TWebSockets;

// Owns the relay socket for one connection: every read and every write happens here.
class TReadingThread : public QThread {
public:
    explicit TReadingThread(TWebSockets* AwbSocket) : FWS(AwbSocket) {}

protected:
    void run() override;

private:
    TWebSockets* FWS;
};

// A QObject only so that the reading thread can hand message boxes to the GUI thread.
class TWebSockets : public QObject {
public:
    // ReceiveData result for an envelope that does not fit the reply buffer.
    static constexpr int kReplyRefused = -1;

    explicit TWebSockets(QObject* parent = nullptr);
    ~TWebSockets() override;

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
    friend class TReadingThread;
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
    TWSdata WSD;

    std::unique_ptr<TReadingThread> m_thread;
};

} // namespace kestrova
