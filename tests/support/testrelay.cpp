/*
 * Makes a throw-away certificate chain with openssl and runs a TLS WebSocket server with it on a
 * separate thread. A connection first gathers its upgrade head, then its bytes are cut into
 * frames, and each text or binary frame is decoded into an envelope, recorded and passed to the
 * answer function, whose result goes back as the chosen behaviour dictates. Sockets and the
 * connection list belong to the relay thread; settings and records are shared with the test
 * through one mutex. Public actions are posted to the relay thread and block until they have run
 * there, so start() has to come before a client connects.
 */
#include "support/testrelay.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMetaObject>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <mutex>
#include <utility>

namespace kestrova::test {

// ---------------------------------------------------------------------------------- certificates

namespace {

// Both output channels are merged so that the error text holds what openssl wrote to stderr. A
// tool that cannot be started, runs past 30 seconds, crashes or exits with a nonzero code counts
// as failed.
bool runOpenssl(const QString& dir, const QStringList& arguments, QString& error)
{
    QProcess process;
    process.setWorkingDirectory(dir);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("openssl"), arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        error = QStringLiteral("openssl %1: %2")
                    .arg(arguments.join(u' '), QString::fromLocal8Bit(process.readAll()));
        return false;
    }
    return true;
}

bool writeText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// Needs ca.pem and ca.key in `dir` already, since the second command signs the request with them.
// The extensions come from a file of their own because `x509 -req` does not take them over from
// the request by default.
bool makeServerCertificate(const QString& dir, const QString& name, const QByteArray& altNames,
                           QString& error)
{
    const QString ext = name + QStringLiteral(".ext");
    if (!writeText(QDir(dir).filePath(ext), "basicConstraints=CA:FALSE\n"
                                            "keyUsage=critical,digitalSignature,keyEncipherment\n"
                                            "extendedKeyUsage=serverAuth\n"
                                            "subjectAltName=" +
                                                altNames + "\n")) {
        error = QStringLiteral("cannot write ") + ext;
        return false;
    }
    return runOpenssl(dir,
                      {QStringLiteral("req"), QStringLiteral("-new"), QStringLiteral("-newkey"),
                       QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                       QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                       QStringLiteral("-keyout"), name + QStringLiteral(".key"),
                       QStringLiteral("-out"), name + QStringLiteral(".csr"),
                       QStringLiteral("-subj"), QStringLiteral("/CN=") + name},
                      error) &&
           runOpenssl(dir,
                      {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                       name + QStringLiteral(".csr"), QStringLiteral("-CA"),
                       QStringLiteral("ca.pem"), QStringLiteral("-CAkey"), QStringLiteral("ca.key"),
                       QStringLiteral("-CAcreateserial"), QStringLiteral("-days"),
                       QStringLiteral("30"), QStringLiteral("-out"), name + QStringLiteral(".pem"),
                       QStringLiteral("-extfile"), ext},
                      error);
}

TestCertificates makeCertificates()
{
    static QTemporaryDir dir; // lives as long as the process
    TestCertificates certs;
    if (!dir.isValid()) {
        certs.error = QStringLiteral("no temporary folder");
        return certs;
    }
    const QString path = dir.path();
    QString error;
    // The && chain keeps the order: the CA comes first, then the two server certificates it signs.
    // The first failure skips the rest, so `error` describes the step that failed.
    const bool ok =
        runOpenssl(path,
                   {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                    QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                    QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                    QStringLiteral("-keyout"), QStringLiteral("ca.key"), QStringLiteral("-out"),
                    QStringLiteral("ca.pem"), QStringLiteral("-days"), QStringLiteral("30"),
                    QStringLiteral("-subj"), QStringLiteral("/CN=Kestrova test CA"),
                    QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE"),
                    QStringLiteral("-addext"),
                    QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")},
                   error) &&
        makeServerCertificate(path, QStringLiteral("localhost"), "DNS:localhost,IP:127.0.0.1",
                              error) &&
        makeServerCertificate(path, QStringLiteral("other.relay.test"), "DNS:other.relay.test",
                              error);
    if (!ok) {
        certs.error = error;
        return certs;
    }
    const QDir d(path);
    certs.ok = true;
    certs.caFile = d.filePath(QStringLiteral("ca.pem"));
    certs.serverCert = d.filePath(QStringLiteral("localhost.pem"));
    certs.serverKey = d.filePath(QStringLiteral("localhost.key"));
    certs.otherCert = d.filePath(QStringLiteral("other.relay.test.pem"));
    certs.otherKey = d.filePath(QStringLiteral("other.relay.test.key"));
    return certs;
}

QByteArray readAllOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The panel's frame checksum: add, shift left by one, carry into bit 0; seven bits kept.
quint8 panelChecksum(const QByteArray& frame, qsizetype count)
{
    quint32 acc = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const quint32 sum = acc + quint8(frame.at(i));
        // The carry is taken from the sum before the shift, so this is no plain rotation. 0xC0 +
        // 0x81 = 0x141 shifts to 0x82 and the carry makes it 0x83, while a sum of 0x80 shifts out
        // to 0x00 without a carry.
        acc = ((sum << 1) & 0xFF) | (sum > 0xFF ? 1 : 0);
    }
    return quint8(acc & 0x7F);
}

// Builds a final, unmasked frame, as a server must send it. Up to 125 bytes the length fits the
// second byte; above that 126 announces two length bytes, high byte first. The Base64 text of a
// 263-byte envelope has 352 characters, giving 126, 0x01, 0x60. Payloads have to stay below 65536
// bytes, as there is no 64-bit form here.
QByteArray serverFrame(quint8 opcode, const QByteArray& payload)
{
    QByteArray frame;
    frame.append(char(0x80 | opcode));
    if (payload.size() <= 125) {
        frame.append(char(payload.size()));
    } else {
        frame.append(char(126));
        frame.append(char((payload.size() >> 8) & 0xFF));
        frame.append(char(payload.size() & 0xFF));
    }
    frame.append(payload);
    return frame;
}

} // namespace

const TestCertificates& testCertificates()
{
    // Initialised by the first caller, with other threads waiting for it. A failure is kept as
    // well, so openssl is not tried again in the same process.
    static const TestCertificates certs = makeCertificates();
    return certs;
}

QByteArray testPanelFrame(quint8 command1, quint8 command2, const QByteArray& data)
{
    QByteArray frame;
    frame.append(char(0x02));
    frame.append(char(0x00));
    frame.append(char(data.size()));
    frame.append(char(command1));
    frame.append(char(command2));
    frame.append(data);
    // The sum covers everything appended so far, the five header bytes and the data. For command
    // bytes 01 01 without data it runs 4, 8, 16, 34, 70, so the frame is 02 00 00 01 01 46 03.
    frame.append(char(panelChecksum(frame, frame.size())));
    frame.append(char(0x03));
    return frame;
}

QByteArray testEnvelope(const QByteArray& panelFrame)
{
    QByteArray envelope(263, '\0');
    envelope[0] = char(0x02);
    envelope[2] = char(0xFF);
    envelope[4] = char(0x63);
    envelope.replace(5, panelFrame.size(), panelFrame);
    // A panel frame of more than 258 bytes makes replace() grow the array; this brings it back to
    // the fixed size. Only frames of up to 255 bytes come through whole, because the last three
    // bytes are overwritten below.
    envelope.truncate(263);
    quint32 sum = 0;
    for (int i = 0; i < 260; ++i)
        sum += quint8(envelope.at(i));
    // The low 16 bits of the sum over the first 260 bytes, high byte first. With an empty panel
    // frame the sum is 0x02 + 0xFF + 0x63 = 0x164, stored as 01 64.
    envelope[260] = char((sum >> 8) & 0xFF);
    envelope[261] = char(sum & 0xFF);
    envelope[262] = char(0x03);
    return envelope;
}

// ---------------------------------------------------------------------------------- relay

struct Connection {
    QSslSocket* socket = nullptr;
    // Received bytes not yet consumed: part of the upgrade head at first, later the start of an
    // incomplete frame.
    QByteArray buffer;
    bool upgraded = false;
    // Set once a close frame has gone out, so that the client's answer to it is not answered
    // again.
    bool closeSent = false;
};

// The mutex guards the fields from `behaviour` to `open`, which the test thread reads or sets
// while the relay runs. `server` and `connections` have no lock because they are used on the relay
// thread only.
struct TestRelay::Private {
    mutable std::mutex mutex;
    RelayBehaviour behaviour;
    Answer answer;
    QByteArray upgradeRequest;
    QString credentials;
    QList<QByteArray> requests;
    QList<QByteArray> rawFrames;
    QList<QByteArray> pongPayloads;
    int unmaskedFrames = 0;
    int closeFrames = 0;
    int accepted = 0;
    int open = 0;

    QThread thread;
    QObject* context = nullptr; // lives on the relay thread
    QSslServer* server = nullptr;
    QList<Connection*> connections;
    quint16 port = 0;

    // Returns a copy, so a handler works through one consistent set of switches and holds no lock
    // while it writes to a socket.
    RelayBehaviour current() const
    {
        std::lock_guard lock(mutex);
        return behaviour;
    }

    void onConnection(QSslSocket* socket);
    void onData(Connection* c);
    void onUpgrade(Connection* c, const QByteArray& head);
    void onClientFrame(Connection* c, quint8 opcode, const QByteArray& payload);
    void reply(Connection* c, const QByteArray& envelope);
    void writeFrames(Connection* c, const QList<QByteArray>& frames, const RelayBehaviour& b);
    void closeConnection(Connection* c, quint16 code);
    void forget(Connection* c);

    // Blocks the caller until `f` has finished, which is why callers may capture locals by
    // reference. It must not be called on the relay thread itself, for instance from an answer
    // function: the call would wait for itself forever.
    template <typename F> void onRelayThread(F f)
    {
        QMetaObject::invokeMethod(context, std::move(f), Qt::BlockingQueuedConnection);
    }
};

void TestRelay::Private::onConnection(QSslSocket* socket)
{
    auto* c = new Connection;
    c->socket = socket;
    connections.append(c);
    {
        std::lock_guard lock(mutex);
        ++accepted;
        ++open;
    }
    QObject::connect(socket, &QSslSocket::readyRead, socket, [this, c] { onData(c); });
    QObject::connect(socket, &QSslSocket::disconnected, socket, [this, c] { forget(c); });
    // Data that came in before readyRead was connected would raise no signal of its own, so it is
    // handled here.
    if (socket->bytesAvailable() > 0)
        onData(c);
}

// Frees the Connection at once but the socket later, because this runs inside the socket's own
// disconnected signal. Code that may run after it has to look the pointer up in `connections`
// before using it.
void TestRelay::Private::forget(Connection* c)
{
    if (!connections.removeOne(c))
        return;
    {
        std::lock_guard lock(mutex);
        --open;
    }
    c->socket->deleteLater();
    delete c;
}

void TestRelay::Private::onData(Connection* c)
{
    c->buffer.append(c->socket->readAll());
    if (!c->upgraded) {
        // The head may arrive in pieces, so nothing happens before its blank line is there. Bytes
        // behind it stay in the buffer and are read as frames.
        const qsizetype end = c->buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QByteArray head = c->buffer.left(end + 4);
        c->buffer.remove(0, end + 4);
        onUpgrade(c, head);
        if (!c->upgraded)
            return;
    }
    // Client frames: always masked, 7- or 16-bit lengths.
    while (c->buffer.size() >= 2) {
        const quint8 b0 = quint8(c->buffer.at(0));
        const quint8 b1 = quint8(c->buffer.at(1));
        const bool masked = b1 & 0x80;
        qsizetype length = b1 & 0x7F;
        qsizetype header = 2;
        // A length of 126 means that the real one follows in two bytes. A masked frame of 352
        // payload bytes starts with a second byte of 0xFE, then 01 60; with 4 header and 4 key
        // bytes it is complete at 360 bytes.
        if (length == 126) {
            if (c->buffer.size() < 4)
                return;
            length = (qsizetype(quint8(c->buffer.at(2))) << 8) | quint8(c->buffer.at(3));
            header = 4;
        } else if (length == 127) {
            // 127 announces a 64-bit length, which is not read here; the client is told "message
            // too big" instead.
            closeConnection(c, 1009);
            return;
        }
        const qsizetype keyLength = masked ? 4 : 0;
        if (c->buffer.size() < header + keyLength + length)
            return;
        // Copied before unmasking, so rawFrames() shows the mask bit, the key and the masked
        // payload as received.
        const QByteArray raw = c->buffer.left(header + keyLength + length);
        QByteArray payload = c->buffer.mid(header + keyLength, length);
        if (masked) {
            for (qsizetype i = 0; i < payload.size(); ++i)
                payload[i] = char(payload.at(i) ^ c->buffer.at(header + (i % 4)));
        }
        c->buffer.remove(0, header + keyLength + length);
        {
            std::lock_guard lock(mutex);
            rawFrames.append(raw);
            if (!masked)
                ++unmaskedFrames;
        }
        onClientFrame(c, b0 & 0x0F, payload);
        // Handling a frame can end the connection and free `c` through forget(). The lookup
        // compares pointers only and so works on a freed one.
        if (!connections.contains(c))
            return;
    }
}

void TestRelay::Private::onUpgrade(Connection* c, const QByteArray& head)
{
    const RelayBehaviour b = current();
    QByteArray key;
    QString user;
    for (const QByteArray& line : head.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith("Sec-WebSocket-Key:"))
            key = trimmed.mid(18).trimmed();
        if (trimmed.startsWith("Authorization: Basic ")) {
            const QByteArray bytes = QByteArray::fromBase64(trimmed.mid(21));
            // The credentials are read as UTF-16, low byte first: 61 00 62 00 becomes "ab". A zero
            // character ends the text and an odd last byte is ignored.
            for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
                const char16_t u = char16_t(quint8(bytes.at(i)) | (quint8(bytes.at(i + 1)) << 8));
                if (u == 0)
                    break;
                user.append(QChar(u));
            }
        }
    }
    {
        // Recorded before any misbehaviour applies, so a test can inspect an upgrade that is
        // refused or left unanswered too.
        std::lock_guard lock(mutex);
        upgradeRequest = head;
        credentials = user;
    }
    if (b.silentUpgrade)
        return;
    if (b.refuseUpgrade) {
        c->socket->write("HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n");
        c->socket->disconnectFromHost();
        return;
    }
    // The WebSocket handshake proof: SHA-1 over the client's key text and the standard's fixed
    // GUID, in Base64. The key is used as sent, without decoding it.
    const QByteArray accept = QCryptographicHash::hash(key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11",
                                                       QCryptographicHash::Sha1)
                                  .toBase64();
    QByteArray answer = b.statusLine + "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n" +
                        "Sec-WebSocket-Accept: " + accept + "\r\n\r\n";
    // Joined to the handshake answer in one write, so a client may find this frame in the same
    // read as the headers and must not drop it.
    if (b.centralIsNullOnUpgrade)
        answer += serverFrame(0x1, "central is null");
    c->socket->write(answer);
    c->upgraded = true;
}

void TestRelay::Private::onClientFrame(Connection* c, quint8 opcode, const QByteArray& payload)
{
    switch (opcode) {
    case 0x8: {
        {
            std::lock_guard lock(mutex);
            ++closeFrames;
        }
        // A close started by the client is echoed with its two-byte status code; one that answers
        // our own is not. Either way disconnectFromHost() lets pending writes go out before it
        // closes.
        if (!c->closeSent) {
            c->closeSent = true;
            c->socket->write(serverFrame(0x8, payload.left(2)));
        }
        c->socket->disconnectFromHost();
        return;
    }
    case 0xA: {
        std::lock_guard lock(mutex);
        pongPayloads.append(payload);
        return;
    }
    case 0x9: c->socket->write(serverFrame(0xA, payload)); return;
    case 0x1:
    case 0x2: break;
    default: return;
    }
    const QByteArray envelope = QByteArray::fromBase64(payload);
    Answer answerFn;
    {
        std::lock_guard lock(mutex);
        requests.append(envelope);
        // Copied under the lock but called after its release, so an answer function may use the
        // getters and setters without a deadlock. The request is recorded first, so it shows up in
        // requests() even if a behaviour below withholds the reply.
        answerFn = answer;
    }
    const RelayBehaviour b = current();
    // The first of these three switches that is set wins, and the answer function is then not
    // called.
    if (b.centralIsNull) {
        c->socket->write(serverFrame(0x1, "central is null"));
        return;
    }
    if (b.closeOnRequest) {
        closeConnection(c, 1000);
        return;
    }
    if (b.dropOnRequest) {
        c->socket->disconnectFromHost();
        return;
    }
    QByteArray replyEnvelope = answerFn ? answerFn(envelope) : QByteArray();
    if (replyEnvelope.isEmpty())
        return;
    if (b.replyDelayMs > 0) {
        QSslSocket* socket = c->socket;
        // With the socket as context the timer dies with it. The Connection is freed earlier than
        // the socket, hence the lookup before `c` is used.
        QTimer::singleShot(b.replyDelayMs, socket, [this, c, replyEnvelope] {
            if (connections.contains(c))
                reply(c, replyEnvelope);
        });
        return;
    }
    reply(c, replyEnvelope);
}

void TestRelay::Private::reply(Connection* c, const QByteArray& envelopeIn)
{
    const RelayBehaviour b = current();
    QByteArray envelope = envelopeIn;
    if (b.wrongEcho && envelope.size() == 263) {
        // The panel frame starts at byte 5, which puts its length at 7 and COMMAND2 at 9. Commands
        // from 62 up go down by one and the others up, so 61 becomes 62 and 62 becomes 61, never
        // the request's own.
        const int n = quint8(envelope.at(7));
        const quint8 command = quint8(envelope.at(9));
        envelope[9] = char(command >= 62 ? command - 1 : command + 1);
        // Only a frame that ends before the envelope's own trailer can be repaired, so n may be
        // 248 at most. With n = 64 the frame checksum covers 69 bytes and sits at byte 74;
        // testEnvelope() then renews the outer sum.
        if (5 + n + 7 <= 260) {
            const QByteArray frame = envelope.mid(5, n + 7);
            envelope[5 + n + 5] = char(panelChecksum(frame, n + 5));
            envelope = testEnvelope(envelope.mid(5, n + 7));
        }
    }
    QList<QByteArray> frames;
    if (b.pingBeforeReply)
        frames.append(serverFrame(0x9, "hb"));
    if (b.splitReplies) {
        // Each part is encoded separately and is a complete text frame. The 131 bytes end in
        // Base64 padding, so a client has to decode the parts before joining them.
        frames.append(serverFrame(0x1, envelope.left(131).toBase64()));
        frames.append(serverFrame(0x1, envelope.mid(131).toBase64()));
    } else {
        frames.append(serverFrame(0x1, envelope.toBase64()));
    }
    writeFrames(c, frames, b);
}

void TestRelay::Private::writeFrames(Connection* c, const QList<QByteArray>& frames,
                                     const RelayBehaviour& b)
{
    QSslSocket* socket = c->socket;
    // Takes precedence over splitWrites when both are set.
    if (b.coalesce) {
        socket->write(frames.join());
        return;
    }
    if (!b.splitWrites) {
        for (const QByteArray& frame : frames) {
            socket->write(frame);
            socket->flush();
        }
        return;
    }
    // Each frame in two pieces with pauses between, so that the client reads them apart.
    int delay = 0;
    for (const QByteArray& frame : frames) {
        const qsizetype half = frame.size() / 2;
        const QByteArray first = frame.left(half);
        const QByteArray second = frame.mid(half);
        // Two frames give writes at 0, 30, 60 and 90 ms. The timers hold the socket and the bytes
        // but not the Connection, and they are dropped if the socket is deleted first.
        QTimer::singleShot(delay, socket, [socket, first] { socket->write(first); });
        delay += 30;
        QTimer::singleShot(delay, socket, [socket, second] { socket->write(second); });
        delay += 30;
    }
}

// Starts the closing handshake; the status code goes out high byte first, so 1000 becomes 03 E8.
// Marking the close as sent keeps onClientFrame() from echoing the client's answer.
void TestRelay::Private::closeConnection(Connection* c, quint16 code)
{
    QByteArray payload;
    payload.append(char(code >> 8));
    payload.append(char(code & 0xFF));
    c->closeSent = true;
    c->socket->write(serverFrame(0x8, payload));
    QSslSocket* socket = c->socket;
    // The client answers and we close; a client that does not answer is cut off.
    QTimer::singleShot(2000, socket, [socket] { socket->abort(); });
}

TestRelay::TestRelay() : d(std::make_unique<Private>())
{
    d->thread.start();
    d->context = new QObject;
    // Calls posted to `context` run in the thread it lives in. Left in the creating thread, the
    // blocking calls of onRelayThread() would never return.
    d->context->moveToThread(&d->thread);
}

TestRelay::~TestRelay()
{
    // Sockets and server have to be destroyed on the thread they live in. The list is emptied and
    // the signals are cut first, so that abort() cannot lead to forget() and free a Connection
    // twice.
    d->onRelayThread([this] {
        const QList<Connection*> all = std::exchange(d->connections, {});
        for (Connection* c : all) {
            QObject::disconnect(c->socket, nullptr, nullptr, nullptr);
            c->socket->abort();
            delete c->socket;
            delete c;
        }
        delete d->server;
        d->server = nullptr;
        delete d->context;
        d->context = nullptr;
    });
    d->thread.quit();
    // The thread must have ended before Private is destroyed, since destroying a running QThread
    // is fatal.
    d->thread.wait();
}

// Returns false when the certificates could not be made or the port could not be opened. With the
// other certificate the chain is still valid for a client trusting the CA, but the host name does
// not match.
bool TestRelay::start(bool otherHostCertificate)
{
    const TestCertificates& certs = testCertificates();
    if (!certs.ok)
        return false;
    bool ok = false;
    d->onRelayThread([&] {
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        const QString certPath = otherHostCertificate ? certs.otherCert : certs.serverCert;
        const QString keyPath = otherHostCertificate ? certs.otherKey : certs.serverKey;
        config.setLocalCertificate(QSslCertificate(readAllOf(certPath), QSsl::Pem));
        config.setPrivateKey(QSslKey(readAllOf(keyPath), QSsl::Ec, QSsl::Pem));
        config.setProtocol(QSsl::TlsV1_2OrLater);
        config.setPeerVerifyMode(QSslSocket::VerifyNone);
        // Created inside the posted call, so the server and its sockets live on the relay thread
        // and their signals are handled there.
        d->server = new QSslServer(d->context);
        d->server->setSslConfiguration(config);
        QObject::connect(d->server, &QTcpServer::pendingConnectionAvailable, d->context, [this] {
            while (d->server->hasPendingConnections()) {
                auto* socket = qobject_cast<QSslSocket*>(d->server->nextPendingConnection());
                if (socket)
                    d->onConnection(socket);
            }
        });
        // Port 0 lets the system pick a free one, so the number can be read only after listen().
        ok = d->server->listen(QHostAddress::LocalHost, 0);
        d->port = d->server->serverPort();
    });
    return ok;
}

quint16 TestRelay::port() const
{
    // Needs no lock: the value is written while start() blocks its caller. It is meaningful only
    // after start() has returned true.
    return d->port;
}

void TestRelay::setBehaviour(const RelayBehaviour& behaviour)
{
    std::lock_guard lock(d->mutex);
    d->behaviour = behaviour;
}

void TestRelay::setAnswer(Answer answer)
{
    std::lock_guard lock(d->mutex);
    // Applies from the next request on; a request that has already copied the old function still
    // uses it.
    d->answer = std::move(answer);
}

QByteArray TestRelay::upgradeRequest() const
{
    std::lock_guard lock(d->mutex);
    return d->upgradeRequest;
}

QString TestRelay::credentials() const
{
    std::lock_guard lock(d->mutex);
    return d->credentials;
}

QList<QByteArray> TestRelay::requests() const
{
    std::lock_guard lock(d->mutex);
    return d->requests;
}

QList<QByteArray> TestRelay::rawFrames() const
{
    std::lock_guard lock(d->mutex);
    return d->rawFrames;
}

int TestRelay::unmaskedFrames() const
{
    std::lock_guard lock(d->mutex);
    return d->unmaskedFrames;
}

int TestRelay::pongs() const
{
    std::lock_guard lock(d->mutex);
    return int(d->pongPayloads.size());
}

QList<QByteArray> TestRelay::pongPayloads() const
{
    std::lock_guard lock(d->mutex);
    return d->pongPayloads;
}

int TestRelay::closeFrames() const
{
    std::lock_guard lock(d->mutex);
    return d->closeFrames;
}

int TestRelay::connectionsAccepted() const
{
    std::lock_guard lock(d->mutex);
    return d->accepted;
}

int TestRelay::connectionsOpen() const
{
    std::lock_guard lock(d->mutex);
    // Falls only when the relay thread handles the disconnect, so a test may have to wait for it
    // after closing a client.
    return d->open;
}

void TestRelay::sendText(const QByteArray& text)
{
    d->onRelayThread([this, text] {
        for (Connection* c : d->connections) {
            // Before the upgrade the client still expects HTTP, so such connections are skipped.
            // On return the frame has been handed to the sockets, not necessarily received.
            if (c->upgraded)
                c->socket->write(serverFrame(0x1, text));
        }
    });
}

void TestRelay::sendRaw(const QByteArray& bytes)
{
    d->onRelayThread([this, bytes] {
        for (Connection* c : d->connections) {
            // No frame header is added, so the caller can send broken or partial frames.
            if (c->upgraded)
                c->socket->write(bytes);
        }
    });
}

void TestRelay::sendPing(const QByteArray& payload)
{
    d->onRelayThread([this, payload] {
        for (Connection* c : d->connections) {
            if (c->upgraded)
                c->socket->write(serverFrame(0x9, payload));
        }
    });
}

void TestRelay::sendClose()
{
    d->onRelayThread([this] {
        for (Connection* c : d->connections) {
            if (c->upgraded)
                d->closeConnection(c, 1001);
        }
    });
}

void TestRelay::dropConnections()
{
    d->onRelayThread([this] {
        // Iterates over a copy because a disconnect can run forget() at once, which removes the
        // entry from the list. No close frame is sent, and connections still waiting for their
        // upgrade are dropped too.
        const QList<Connection*> all = d->connections;
        for (Connection* c : all)
            c->socket->disconnectFromHost();
    });
}

} // namespace kestrova::test
