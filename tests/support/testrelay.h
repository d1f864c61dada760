#pragma once

// A local stand-in for the cloud relay: a TLS server on the loopback address with a certificate
// made at test time. It answers (or refuses) the WebSocket upgrade, decodes the credentials, and
// hands each request envelope to an answer function whose reply envelope it sends back, with
// the misbehaviours a real relay can show. It runs on a thread of its own, so a client may block
// the test's thread while waiting for it.

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace kestrova::test {

// Throw-away CA and server certificates, made once per process with the openssl tool.
struct TestCertificates {
    bool ok = false;
    QString error;
    QString caFile;     // the CA certificate (PEM) a client must trust
    QString serverCert; // for localhost and 127.0.0.1
    QString serverKey;
    QString otherCert; // for another host name only
    QString otherKey;
};
const TestCertificates& testCertificates();

struct RelayBehaviour {
    bool refuseUpgrade = false; // "HTTP/1.1 403 Forbidden", then the connection closes
    bool silentUpgrade = false; // the upgrade is never answered
    QByteArray statusLine = QByteArrayLiteral("HTTP/1.1 101 Switching Protocols");
    bool centralIsNullOnUpgrade = false; // "central is null" right behind the upgrade answer
    bool centralIsNull = false;          // every request answered with "central is null"
    bool splitReplies = false;           // a reply as two frames of 131 and 132 envelope bytes
    bool coalesce = false;               // all frames of one reply in one write
    bool splitWrites = false;            // every frame written in two pieces, 30 ms apart
    bool pingBeforeReply = false;        // a ping goes out before each reply
    bool wrongEcho = false;              // the reply's COMMAND2 is another command (checksum fixed)
    bool closeOnRequest = false;         // a close frame instead of a reply
    bool dropOnRequest = false;          // the connection is dropped instead of a reply
    int replyDelayMs = 0;
};

class TestRelay {
public:
    // Gets a request envelope (263 bytes as decoded from the request's text), returns the reply
    // envelope; an empty result sends nothing.
    using Answer = std::function<QByteArray(const QByteArray& envelope)>;

    TestRelay();
    ~TestRelay();
    TestRelay(const TestRelay&) = delete;
    TestRelay& operator=(const TestRelay&) = delete;

    // Listens on 127.0.0.1 at a free port; the certificate names localhost, or another host.
    bool start(bool otherHostCertificate = false);
    quint16 port() const;
    static QString host() { return QStringLiteral("localhost"); }
    static QString caFile() { return testCertificates().caFile; }

    void setBehaviour(const RelayBehaviour& behaviour);
    void setAnswer(Answer answer);

    // What the relay has seen (safe to call from any thread).
    QByteArray upgradeRequest() const; // request line and headers of the last upgrade
    QString credentials() const;       // the decoded Basic credentials of the last upgrade
    QList<QByteArray> requests() const;
    QList<QByteArray> rawFrames() const; // every client frame as it came on the wire
    int unmaskedFrames() const;
    int pongs() const;
    QList<QByteArray> pongPayloads() const;
    int closeFrames() const;
    int connectionsAccepted() const;
    int connectionsOpen() const;

    // Actions on every open connection, run on the relay's thread.
    void sendText(const QByteArray& text);
    void sendRaw(const QByteArray& bytes); // written as they are, after the upgrade
    void sendPing(const QByteArray& payload);
    void sendClose();
    void dropConnections();

    struct Private;

private:
    std::unique_ptr<Private> d;
};

// A 263-byte envelope around a panel frame, built from the tables by hand for the tests.
QByteArray testEnvelope(const QByteArray& panelFrame);
// A panel frame with its checksum: STX, 00, length, COMMAND1, COMMAND2, data, CHKSUM, ETX.
QByteArray testPanelFrame(quint8 command1, quint8 command2, const QByteArray& data);

} // namespace kestrova::test
