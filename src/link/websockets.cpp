#include "link/websockets.h"

#include "data/messagebox.h"
#include "data/settings.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QRandomGenerator>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QStringList>
#include <QTimer>

#include <array>

namespace kestrova {

// Connect shows this for Failure::Upgrade: the relay refused the upgrade, hung up during it, or
// had not answered when connectTimeout ran out.
QString relayTextNoMatchHandshake()
{
    return QStringLiteral("no match handshake...El sistema no responde !!!\r\n"
                          "Por favor intente de nuevo ...\r\n"
                          "Si el problema persiste, Verifique que el panel de control esté "
                          "conectado a la red\r\n"
                          "Verifique si está conectado al servicio cloud");
}

QString relayTextSystemOffline()
{
    return QStringLiteral("System offline");
}

// Posted by onSocketGone when a link that was up ends without our having closed it.
QString relayTextCloudExpired()
{
    return QStringLiteral("Tiempo de conexión al cloud expiro...!!\n\r"
                          "Por favor reconectese al servicio cloud antes de actualizar los datos");
}

QString relayTextPanelData()
{
    return QStringLiteral("Ingrese el dato del panel");
}

// ---------------------------------------------------------------------------------- base64

namespace {
constexpr char kB64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int b64Value(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}
} // namespace

QByteArray B64EncodeBlock(QByteArrayView data)
{
    QByteArray out;
    out.reserve((data.size() + 2) / 3 * 4);
    for (qsizetype i = 0; i < data.size(); i += 3) {
        const qsizetype left = data.size() - i;
        const quint32 b0 = quint8(data[i]);
        const quint32 b1 = left > 1 ? quint8(data[i + 1]) : 0;
        const quint32 b2 = left > 2 ? quint8(data[i + 2]) : 0;
        const quint32 group = (b0 << 16) | (b1 << 8) | b2;
        out.append(kB64Alphabet[(group >> 18) & 0x3F]);
        out.append(kB64Alphabet[(group >> 12) & 0x3F]);
        out.append(left > 1 ? kB64Alphabet[(group >> 6) & 0x3F] : '=');
        out.append(left > 2 ? kB64Alphabet[group & 0x3F] : '=');
    }
    return out;
}

int B64DecodeBlock(QByteArrayView text, QByteArray& out)
{
    out.clear();
    out.reserve(text.size() / 4 * 3);
    for (qsizetype i = 0; i + 4 <= text.size(); i += 4) {
        const int v0 = b64Value(text[i]);
        const int v1 = b64Value(text[i + 1]);
        if (v0 < 0 || v1 < 0)
            return -1;
        out.append(char((v0 << 2) | (v1 >> 4)));
        if (text[i + 2] == '=')
            continue;
        const int v2 = b64Value(text[i + 2]);
        if (v2 < 0)
            return -1;
        out.append(char(((v1 & 0x0F) << 4) | (v2 >> 2)));
        if (text[i + 3] == '=')
            continue;
        const int v3 = b64Value(text[i + 3]);
        if (v3 < 0)
            return -1;
        out.append(char(((v2 & 0x03) << 6) | v3));
    }
    return int(out.size());
}

// ---------------------------------------------------------------------------------- frames

int WS_Encode(Twsc& ws)
{
    const qsizetype length = ws.datain.size();
    ws.len = int(length);
    ws.dataout.clear();
    if (length > 65535)
        return 0;
    std::array<char, 4> key;
    const quint32 random = QRandomGenerator::system()->generate();
    for (int i = 0; i < 4; ++i)
        key[i] = char((random >> (8 * i)) & 0xFF);

    ws.dataout.reserve(length + 8);
    ws.dataout.append(char(0x80 | (ws.OptionCode & 0x0F)));
    if (length <= 125) {
        ws.dataout.append(char(0x80 | length));
    } else {
        ws.dataout.append(char(0xFE));
        ws.dataout.append(char((length >> 8) & 0xFF));
        ws.dataout.append(char(length & 0xFF));
    }
    ws.dataout.append(key.data(), 4);
    for (qsizetype i = 0; i < length; ++i)
        ws.dataout.append(char(ws.datain[i] ^ key[i % 4]));
    return int(ws.dataout.size());
}

WsFrameParser::Result WsFrameParser::feed(QByteArrayView bytes, QList<Frame>& frames)
{
    if (m_failed != Result::Ok)
        return m_failed;
    m_buffer.append(bytes.data(), bytes.size());
    qsizetype pos = 0;
    const auto fail = [&](Result why) {
        m_failed = why;
        m_buffer.clear();
        m_message.clear();
        return why;
    };
    while (m_buffer.size() - pos >= 2) {
        const quint8 b0 = quint8(m_buffer.at(pos));
        const quint8 b1 = quint8(m_buffer.at(pos + 1));
        if (b0 & 0x70) // no extension was negotiated
            return fail(Result::ProtocolError);
        if (b1 & 0x80) // a server never masks
            return fail(Result::ProtocolError);
        const bool fin = b0 & 0x80;
        const quint8 op = b0 & 0x0F;
        qsizetype header = 2;
        qsizetype length = b1 & 0x7F;
        if (length == 127)
            return fail(Result::ProtocolError);
        if (length == 126) {
            if (m_buffer.size() - pos < 4)
                break;
            length = (qsizetype(quint8(m_buffer.at(pos + 2))) << 8) | quint8(m_buffer.at(pos + 3));
            header = 4;
        }
        if (m_buffer.size() - pos < header + length)
            break;
        const QByteArray payload = m_buffer.mid(pos + header, length);
        pos += header + length;

        switch (op) {
        case CLOSE_OP:
        case PING_OP:
        case PONG_OP:
            if (!fin || length > 125)
                return fail(Result::ProtocolError);
            frames.append(Frame{TOtp(op), payload});
            break;
        case TEXT_OP:
        case BINARY_OP:
            if (m_inMessage)
                return fail(Result::ProtocolError);
            if (fin) {
                frames.append(Frame{TOtp(op), payload});
            } else {
                m_inMessage = true;
                m_messageOp = TOtp(op);
                m_message = payload;
            }
            break;
        case CONT_OP:
            if (!m_inMessage)
                return fail(Result::ProtocolError);
            if (m_message.size() + payload.size() > kMaxWsMessage)
                return fail(Result::TooBig);
            m_message.append(payload);
            if (fin) {
                frames.append(Frame{m_messageOp, m_message});
                m_message.clear();
                m_inMessage = false;
            }
            break;
        default: return fail(Result::ProtocolError);
        }
    }
    m_buffer.remove(0, pos);
    return Result::Ok;
}

void WsFrameParser::reset()
{
    m_buffer.clear();
    m_message.clear();
    m_inMessage = false;
    m_failed = Result::Ok;
}

std::optional<QByteArray> TWSdata::addPayload(QByteArrayView payload)
{
    data = payload.toByteArray();
    QByteArray bytes;
    const int b = B64DecodeBlock(payload, bytes);
    if (b <= 0 || b > kCloudEnvelopeSize)
        return std::nullopt; // not an envelope or a part of one: dropped
    if (b == kCloudEnvelopeSize) {
        tempdata.clear();
        templen = 0;
        datahex = bytes;
        Complete = true;
        return datahex;
    }
    if (templen > 0 && templen + b == kCloudEnvelopeSize) {
        datahex = tempdata + bytes;
        tempdata.clear();
        templen = 0;
        Complete = true;
        return datahex;
    }
    // A first part, or a part that does not fit the one waiting (left over from an earlier
    // reply): it starts a new envelope.
    tempdata = bytes;
    templen = b;
    Complete = false;
    return std::nullopt;
}

void TWSdata::clear()
{
    data.clear();
    datahex.clear();
    tempdata.clear();
    templen = 0;
    Complete = false;
}

// ---------------------------------------------------------------------------------- checks

bool isValidPanelId(const QString& id)
{
    if (id.size() != 32)
        return false;
    for (const QChar c : id) {
        const char16_t u = c.unicode();
        const bool ok =
            (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9');
        if (!ok)
            return false;
    }
    return true;
}

bool isValidRelayHost(const QString& host)
{
    if (host.isEmpty() || host.size() > 253)
        return false;
    QHostAddress address;
    if (address.setAddress(host))
        return address.protocol() == QAbstractSocket::IPv4Protocol;
    const QStringList labels = host.split(u'.');
    for (const QString& label : labels) {
        if (label.isEmpty() || label.size() > 63)
            return false;
        if (label.startsWith(u'-') || label.endsWith(u'-'))
            return false;
        for (const QChar c : label) {
            const char16_t u = c.unicode();
            const bool ok = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') ||
                            (u >= u'0' && u <= u'9') || u == u'-';
            if (!ok)
                return false;
        }
    }
    // A name made only of digits and dots would be an address, and not a valid one.
    bool allNumeric = true;
    for (const QChar c : host)
        allNumeric = allNumeric && (c.isDigit() || c == u'.');
    return !allNumeric;
}

bool isValidRelayCode(const QString& code)
{
    for (const QChar c : code) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    }
    return true;
}

RelaySettings readRelaySettings()
{
    const auto settings = programSettings();
    RelaySettings relay;
    relay.host = settings->value(QStringLiteral("RelayHost")).toString().trimmed();
    const QVariant port = settings->value(QStringLiteral("RelayPort"), 443);
    bool ok = false;
    const int value = port.toString().trimmed().toInt(&ok);
    relay.port = ok && value > 0 && value <= 65535 ? value : 0;
    relay.origin = settings->value(QStringLiteral("RelayOrigin")).toString().trimmed();
    if (relay.origin.isEmpty())
        relay.origin = relay.host;
    relay.caFile = settings->value(QStringLiteral("RelayCaFile")).toString();
    return relay;
}

// ---------------------------------------------------------------------------------- client

TWebSockets::TWebSockets(QObject* parent) : QObject(parent) {}

TWebSockets::~TWebSockets()
{
    Disconnect();
}

// Both codes are checked before the cut to 62 characters, and Connect acts on the result later.
// User "a" with password "b" gives "a:b": 6 bytes of text plus 2 zero bytes, so 8 bytes and 12
// base64 characters.
void TWebSockets::ConvUserPasswor(const QString& user, const QString& psw)
{
    m_credentialsOk = isValidRelayCode(user) && isValidRelayCode(psw);
    const QString text = (user + u':' + psw).left(62);
    QByteArray bytes;
    bytes.reserve(text.size() * 2 + 2);
    for (const QChar c : text) {
        // Low byte first, whatever the byte order of the host.
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    bytes.append('\0');
    bytes.append('\0');
    UserPsw = bytes.toBase64();
}

// Leaves the request in HTTP, which onEncrypted later writes from the reading thread without a
// lock; do not call this while a link is opening.
QByteArray TWebSockets::MakeHandshake()
{
    // The WebSocket protocol wants a fresh 16-byte key for each connection; it becomes 24 base64
    // characters.
    QByteArray nonce(16, '\0');
    QRandomGenerator::system()->generate(nonce.begin(), nonce.end());
    const QString origin = OriginHost.isEmpty() ? Host : OriginHost;
    QByteArray request;
    request += "GET /ws/admin?centralID=" + ID.toLatin1() + " HTTP/1.1\r\n";
    request += "Pragma: no-cache\r\n";
    request += "Cache-Control: no-cache\r\n";
    request += "Host: " + Host.toLatin1() + "\r\n";
    request += "Upgrade: websocket\r\n";
    request += "Connection: Upgrade\r\n";
    request += "Sec-WebSocket-Key: " + nonce.toBase64() + "\r\n";
    request += "Origin: wss://" + origin.toLatin1() + "\r\n";
    request += "Sec-WebSocket-Version: 13\r\n";
    request += "Authorization: Basic " + UserPsw + "\r\n";
    request += "\r\n";
    HTTP = request;
    return request;
}

// Starts only from hsDisconnected, so a link in use must be ended with Disconnect first. Blocks
// the caller for up to connectTimeout.
TStatus TWebSockets::Connect()
{
    if (FStatus.load() != hsDisconnected)
        return hsDisconnected;
    // A link that ended by itself leaves its thread object behind; it has to be gone before the
    // state below is reused.
    joinThread();
    MakeHandshake();

    const QString origin = OriginHost.isEmpty() ? Host : OriginHost;
    // These values end up in the request line, the headers and the socket call, so they are
    // checked before a thread exists. A refusal leaves FStatus at hsDisconnected and Connect can
    // be called again.
    if (!isValidPanelId(ID) || !m_credentialsOk) {
        messageBox(relayTextPanelData());
        return hsDisconnected;
    }
    if (!isValidRelayHost(Host) || !isValidRelayHost(origin)) {
        messageBox(QStringLiteral("Invalid relay host name"));
        return hsDisconnected;
    }
    if (Port <= 0 || Port > 65535) {
        messageBox(QStringLiteral("Invalid relay port"));
        return hsDisconnected;
    }

    {
        std::lock_guard lock(m_mutex);
        m_phase = Phase::Opening;
        m_upgraded = false;
        m_failure = Failure::None;
        m_failureText.clear();
        m_closingByUs = false;
        m_endReported = false;
        m_closeSent = false;
        m_envelopes.clear();
        m_outbox.clear();
    }
    // These belong to the reading thread. Touching them without the lock works here because the
    // old thread is joined and the new one has not started.
    m_upgradeAnswer.clear();
    m_parser.reset();
    WSD.clear();
    FStatus = hsResolving;
    m_thread = std::make_unique<TReadingThread>(this);
    m_thread->start();

    std::unique_lock lock(m_mutex);
    // m_phase was set to Opening above, so an end state left by the previous connection cannot
    // satisfy this wait.
    const bool settled = m_changed.wait_for(lock, connectTimeout, [this] {
        return m_phase == Phase::Open || m_phase == Phase::Closed;
    });
    // The relay accepted the upgrade, so no failure box is due here. If "central is null" came
    // right behind the headers, the phase is already Closed and its text waits in m_messages:
    // flushing shows it, and the result is hsDisconnected.
    if (m_upgraded) {
        // Up, or already closed again by what came right behind the upgrade answer.
        const bool open = m_phase == Phase::Open;
        lock.unlock();
        flushMessages();
        return open ? hsConnected : hsDisconnected;
    }
    Failure failure = m_failure;
    QString text = m_failureText;
    // On a timeout the phase tells how far the opening got: in Upgrading the relay was reached but
    // did not answer, so the handshake text is shown; otherwise the box says that the connection
    // timed out.
    if (!settled) {
        failure = m_phase == Phase::Upgrading ? Failure::Upgrade : Failure::Transport;
        text = QStringLiteral("Connection timed out");
    }
    // Disconnect locks the same mutex, hence the copies of the failure and its text above.
    lock.unlock();
    Disconnect();
    if (failure == Failure::Upgrade)
        messageBox(relayTextNoMatchHandshake());
    else
        messageBox(text.isEmpty() ? QStringLiteral("Connection failed") : text);
    return hsDisconnected;
}

// Queues the frame and returns without waiting for the write, so 1 means accepted for sending, not
// delivered.
int TWebSockets::SendCmd(const QByteArray& cmd, bool b64)
{
    Twsc ws;
    ws.OptionCode = TEXT_OP;
    ws.datain = b64 ? B64EncodeBlock(cmd) : cmd;
    if (WS_Encode(ws) == 0)
        return 0;
    std::lock_guard lock(m_mutex);
    if (m_phase != Phase::Open || m_closingByUs || !m_socket)
        return 0;
    // Whole envelopes still waiting came before this request and answer an earlier one; left
    // here, each would be taken as the reply to the next request, and so on without end.
    m_envelopes.clear();
    m_outbox.push_back(ws.dataout);
    // A socket may be used only on its own thread, so the write is queued there. Posting under the
    // lock keeps m_socket valid, since detachSocket needs the same lock before the socket is
    // destroyed.
    QMetaObject::invokeMethod(
        m_socket, [this] { flushOutbox(); }, Qt::QueuedConnection);
    return 1;
}

int TWebSockets::ReceiveData(QByteArray& data, unsigned seconds)
{
    return receiveFrame(data, std::chrono::seconds(seconds));
}

// Wakes early when the link ends. The queue is checked before the phase matters, so an envelope
// that arrived ahead of the relay's close frame is still handed out.
int TWebSockets::receiveEnvelope(QByteArray& envelope, std::chrono::milliseconds wait)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait_for(lock, wait,
                       [this] { return !m_envelopes.empty() || m_phase != Phase::Open; });
    if (m_envelopes.empty())
        return 0;
    envelope = std::move(m_envelopes.front());
    m_envelopes.pop_front();
    return int(envelope.size());
}

// Cuts the panel frame out of the envelope. The frame starts at offset 5 and its data length is at
// offset 7; the other 7 bytes of the frame are added to it. A length of 10 gives 17 bytes, offsets
// 5 to 21.
int TWebSockets::receiveFrame(QByteArray& data, std::chrono::milliseconds wait)
{
    QByteArray envelope;
    if (receiveEnvelope(envelope, wait) != kCloudEnvelopeSize)
        return 0;
    // Read as unsigned: with a signed char, a length of 128 or more would turn negative and pass
    // the limit check.
    const int dataLength = quint8(envelope.at(7));
    if (dataLength > kMaxRelayReplyDataLength)
        return kReplyRefused;
    data = envelope.mid(5, dataLength + 7);
    return int(data.size());
}

// Must not be called on the reading thread, because it waits for that thread to end. Does nothing
// when there is no thread.
void TWebSockets::Disconnect()
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_thread)
            return;
        // Set before the socket closes, so that onSocketGone does not report our own closing as an
        // expired connection.
        m_closingByUs = true;
        if (m_socket) {
            QSslSocket* socket = m_socket;
            QMetaObject::invokeMethod(
                socket,
                [socket] {
                    // A socket that is already down changes state no more, so onSocketGone would
                    // not be triggered again to end the event loop.
                    if (socket->state() == QAbstractSocket::UnconnectedState) {
                        QThread::currentThread()->quit();
                        return;
                    }
                    socket->disconnectFromHost();
                    // Forces the end if the orderly close takes longer than a second. With the
                    // socket as context, the timer is dropped if the socket goes first.
                    QTimer::singleShot(1000, socket, [socket] { socket->abort(); });
                },
                Qt::QueuedConnection);
        }
    }
    // Outside the lock: the thread needs the mutex in onSocketGone and detachSocket before it can
    // finish.
    joinThread();
}

// Sends a close frame without a status code. Phase and m_closingByUs stay as they are, and the
// thread is not stopped; that is the work of Disconnect.
void TWebSockets::SendClose()
{
    std::lock_guard lock(m_mutex);
    if (m_phase != Phase::Open || !m_socket)
        return;
    QMetaObject::invokeMethod(
        m_socket, [this] { writeControl(CLOSE_OP, QByteArray()); }, Qt::QueuedConnection);
}

void TWebSockets::joinThread()
{
    if (!m_thread)
        return;
    // Five seconds leave room for the one-second abort that Disconnect sets up. After that the
    // event loop is told to quit and the wait has no limit, since a running thread object must not
    // be destroyed.
    if (!m_thread->wait(std::chrono::milliseconds(5000))) {
        m_thread->quit();
        m_thread->wait();
    }
    m_thread.reset();
    FStatus = hsDisconnected;
}

// Called on the reading thread. The text is stored rather than carried by the queued call, so
// either that call or Connect's own flush can show it; whichever comes second finds the list
// empty.
void TWebSockets::postMessage(const QString& text)
{
    {
        std::lock_guard lock(m_mutex);
        m_messages.append(text);
    }
    QMetaObject::invokeMethod(
        this, [this] { flushMessages(); }, Qt::QueuedConnection);
}

void TWebSockets::flushMessages()
{
    QList<QString> texts;
    {
        std::lock_guard lock(m_mutex);
        // Taking the whole list shows each text once and keeps the lock free while a box is open.
        texts.swap(m_messages);
    }
    for (const QString& text : texts)
        messageBox(text);
}

// ---------------------------------------------------------------------------------- reading thread

void TReadingThread::run()
{
    TWebSockets* ws = FWS;
    // Created inside run so that the socket belongs to this thread and its signals are handled by
    // the event loop below.
    QSslSocket socket;
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setProtocol(QSsl::TlsV1_2OrLater);
    config.setPeerVerifyMode(QSslSocket::VerifyPeer);
    // The extra certificates add to the system's roots and do not replace them.
    QList<QSslCertificate> roots = QSslConfiguration::systemCaCertificates();
    if (!ws->CaFile.isEmpty())
        roots += QSslCertificate::fromPath(ws->CaFile, QSsl::Pem);
    config.setCaCertificates(roots);
    socket.setSslConfiguration(config);
    socket.setPeerVerifyName(ws->Host);
    socket.setReadBufferSize(0);

    QObject::connect(&socket, &QSslSocket::encrypted, &socket, [ws] { ws->onEncrypted(); });
    QObject::connect(&socket, &QSslSocket::readyRead, &socket, [ws] { ws->onReadyRead(); });
    // The errors are only recorded, not ignored, so the handshake still fails. This signal comes
    // before errorOccurred, and onTransportError keeps the first text, so the user reads the
    // certificate problem itself.
    QObject::connect(&socket, &QSslSocket::sslErrors, &socket,
                     [ws](const QList<QSslError>& errors) {
                         QStringList texts;
                         for (const QSslError& error : errors)
                             texts.append(error.errorString());
                         ws->onTransportError(texts.join(u'\n'));
                     });
    QObject::connect(&socket, &QSslSocket::errorOccurred, &socket,
                     [ws, &socket] { ws->onTransportError(socket.errorString()); });
    QObject::connect(&socket, &QSslSocket::stateChanged, &socket,
                     [ws, &socket](QAbstractSocket::SocketState state) {
                         switch (state) {
                         case QAbstractSocket::HostLookupState: ws->FStatus = hsResolving; break;
                         case QAbstractSocket::ConnectingState: ws->FStatus = hsConnecting; break;
                         case QAbstractSocket::ClosingState: ws->FStatus = hsDisconnecting; break;
                         case QAbstractSocket::UnconnectedState: {
                             // The socket may report itself gone before it reports why: the
                             // reason is taken once the signals of this failure are through.
                             const auto gone = [ws, &socket] {
                                 ws->onSocketGone(socket.error() ==
                                                          QAbstractSocket::UnknownSocketError
                                                      ? QString()
                                                      : socket.errorString());
                             };
                             QMetaObject::invokeMethod(&socket, gone, Qt::QueuedConnection);
                             break;
                         }
                         // ConnectedState is left out on purpose: a TCP connection is not yet a
                         // link, and hsConnected is set once the upgrade is through.
                         default: break;
                         }
                     });

    // Before connecting, because the signal handlers reach the socket through m_socket.
    ws->attachSocket(&socket);
    socket.connectToHostEncrypted(ws->Host, quint16(ws->Port), QIODevice::ReadWrite,
                                  QAbstractSocket::IPv4Protocol);
    exec();
    // Must happen before the socket leaves scope, or another thread could post to a destroyed
    // object.
    ws->detachSocket();
}

void TWebSockets::attachSocket(QSslSocket* socket)
{
    std::lock_guard lock(m_mutex);
    m_socket = socket;
}

// Also covers an event loop that was told to quit before onSocketGone ran: the phase still ends at
// Closed and waiting callers wake up. An opening cut short this way counts as a transport failure.
void TWebSockets::detachSocket()
{
    {
        std::lock_guard lock(m_mutex);
        m_socket = nullptr;
        m_outbox.clear();
        if (m_phase != Phase::Closed && m_phase != Phase::Idle) {
            if (m_failure == Failure::None && m_phase != Phase::Open)
                m_failure = Failure::Transport;
            m_phase = Phase::Closed;
        }
    }
    FStatus = hsDisconnected;
    m_changed.notify_all();
}

void TWebSockets::onEncrypted()
{
    QSslSocket* socket = m_socket;
    // Sends small frames at once instead of holding them back to be joined with later data.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    {
        std::lock_guard lock(m_mutex);
        if (m_phase != Phase::Opening)
            return;
        m_phase = Phase::Upgrading;
    }
    m_changed.notify_all();
    socket->write(HTTP);
}

void TWebSockets::onReadyRead()
{
    QSslSocket* socket = m_socket;
    QByteArray bytes = socket->readAll();
    Phase phase;
    {
        std::lock_guard lock(m_mutex);
        phase = m_phase;
    }
    const bool upgrading = phase == Phase::Upgrading;
    if (upgrading) {
        // The answer may arrive in pieces, so it is collected across reads until the line or
        // header end is found.
        m_upgradeAnswer.append(bytes);
        bytes.clear();
        const qsizetype lineEnd = m_upgradeAnswer.indexOf("\r\n");
        if (lineEnd < 0) {
            if (m_upgradeAnswer.size() > kMaxUpgradeAnswer)
                upgradeRefused();
            return;
        }
        const QByteArray statusLine = m_upgradeAnswer.left(lineEnd);
        // The whole line has to match apart from letter case: "HTTP/1.1 101 OK" is refused. It is
        // judged as soon as it is complete, without waiting for the other headers.
        if (statusLine.compare("HTTP/1.1 101 Switching Protocols", Qt::CaseInsensitive) != 0) {
            upgradeRefused();
            return;
        }
        const qsizetype headEnd = m_upgradeAnswer.indexOf("\r\n\r\n");
        if (headEnd < 0) {
            if (m_upgradeAnswer.size() > kMaxUpgradeAnswer)
                upgradeRefused();
            return;
        }
        // Frames may follow the headers in the same read.
        bytes = m_upgradeAnswer.mid(headEnd + 4);
        m_upgradeAnswer.clear();
        std::lock_guard lock(m_mutex);
        // Set before any frame is handled, so Connect can tell a refused upgrade from a link that
        // opened and closed at once.
        m_upgraded = true;
    } else if (phase != Phase::Open) {
        return;
    }

    if (!bytes.isEmpty()) {
        QList<WsFrameParser::Frame> frames;
        const WsFrameParser::Result result = m_parser.feed(bytes, frames);
        // Frames completed ahead of a bad one are still handled; once a frame closes the link, the
        // rest are dropped.
        for (const WsFrameParser::Frame& frame : frames) {
            handleFrame(frame);
            std::lock_guard lock(m_mutex);
            if (m_phase == Phase::Closed)
                return;
        }
        if (result != WsFrameParser::Result::Ok) {
            // Standard close codes: 1009 is a message too big, 1002 a protocol error.
            closeFromHere(result == WsFrameParser::Result::TooBig ? 1009 : 1002);
            return;
        }
    }
    // Open is announced only after the frames that came with the headers, so that Connect does not
    // report a link which those frames have just ended.
    if (upgrading) {
        {
            std::lock_guard lock(m_mutex);
            if (m_phase != Phase::Upgrading)
                return;
            m_phase = Phase::Open;
        }
        FStatus = hsConnected;
        m_changed.notify_all();
    }
}

// Control frames are dealt with here and return; other payloads are checked for the offline notice
// and then collected in WSD until an envelope is whole.
void TWebSockets::handleFrame(const WsFrameParser::Frame& frame)
{
    switch (frame.opcode) {
    case PING_OP: writeControl(PONG_OP, frame.payload); return;
    case PONG_OP: return;
    case CLOSE_OP: {
        // The relay ends the link: answer with its status code and let it close the connection.
        writeControl(CLOSE_OP, frame.payload.left(2));
        {
            std::lock_guard lock(m_mutex);
            m_phase = Phase::Closed;
        }
        FStatus = hsDisconnecting;
        m_changed.notify_all();
        QSslSocket* socket = m_socket;
        QTimer::singleShot(1000, socket, [socket] { socket->abort(); });
        return;
    }
    default: break;
    }
    if (frame.payload == "central is null") {
        // The panel is not on the relay: nothing will answer on this link.
        WSD.clear();
        {
            std::lock_guard lock(m_mutex);
            m_envelopes.clear();
        }
        // One box is enough: closeFromHere sets m_closingByUs, which keeps onSocketGone from
        // adding the expiry text.
        postMessage(relayTextSystemOffline());
        closeFromHere(1000);
        return;
    }
    if (std::optional<QByteArray> envelope = WSD.addPayload(frame.payload))
        FrameReady(*envelope);
}

// Wakes the caller waiting in receiveEnvelope. At most 16 envelopes are held; a 17th pushes out
// the oldest.
void TWebSockets::FrameReady(const QByteArray& envelope)
{
    {
        std::lock_guard lock(m_mutex);
        // One request is outstanding at a time; a relay that floods us only costs old replies.
        while (m_envelopes.size() >= 16)
            m_envelopes.pop_front();
        m_envelopes.push_back(envelope);
    }
    m_changed.notify_all();
}

// Each SendCmd queues one call, but the first to run takes all waiting frames in order and later
// ones may find none. Frames are dropped if the socket is no longer connected.
void TWebSockets::flushOutbox()
{
    std::deque<QByteArray> frames;
    {
        std::lock_guard lock(m_mutex);
        frames.swap(m_outbox);
    }
    QSslSocket* socket = m_socket;
    if (!socket || socket->state() != QAbstractSocket::ConnectedState)
        return;
    for (const QByteArray& frame : frames)
        socket->write(frame);
}

void TWebSockets::writeControl(TOtp op, const QByteArray& payload)
{
    QSslSocket* socket = m_socket;
    if (!socket || socket->state() != QAbstractSocket::ConnectedState)
        return;
    // At most one close frame per connection: when we closed first, the relay's answering close
    // must not be answered again.
    if (op == CLOSE_OP) {
        if (m_closeSent)
            return;
        m_closeSent = true;
    }
    Twsc ws;
    ws.OptionCode = op;
    ws.datain = payload;
    if (WS_Encode(ws) > 0)
        socket->write(ws.dataout);
}

// Ends the link from the reading thread. Unlike a close by the relay, this discards envelopes not
// yet taken. The code goes out high byte first: 1002 becomes 03 EA.
void TWebSockets::closeFromHere(quint16 code)
{
    QByteArray payload;
    payload.append(char(code >> 8));
    payload.append(char(code & 0xFF));
    {
        std::lock_guard lock(m_mutex);
        m_closingByUs = true;
        m_phase = Phase::Closed;
        m_envelopes.clear();
    }
    FStatus = hsDisconnecting;
    m_changed.notify_all();
    // Must precede disconnectFromHost, which still sends what is already written before it closes.
    writeControl(CLOSE_OP, payload);
    QSslSocket* socket = m_socket;
    socket->disconnectFromHost();
    QTimer::singleShot(1000, socket, [socket] { socket->abort(); });
}

// The failure is recorded before the abort, so onSocketGone finds the phase Closed and keeps
// Failure::Upgrade. No close frame is sent, as the link never became a WebSocket.
void TWebSockets::upgradeRefused()
{
    {
        std::lock_guard lock(m_mutex);
        m_closingByUs = true;
        m_failure = Failure::Upgrade;
        m_phase = Phase::Closed;
    }
    FStatus = hsDisconnected;
    m_changed.notify_all();
    m_socket->abort();
}

// Keeps the first text of a failed opening, for Connect to show. Errors during or after the
// upgrade are not recorded, because other texts cover those cases.
void TWebSockets::onTransportError(const QString& text)
{
    std::lock_guard lock(m_mutex);
    // Also once the failed opening has marked the link closed.
    const bool opening =
        m_phase == Phase::Opening || (m_phase == Phase::Closed && m_failure == Failure::Transport);
    if (opening && m_failureText.isEmpty())
        m_failureText = text;
}

// Last step of a connection: sorts the end by the phase it came in, wakes waiting callers and
// stops the event loop.
void TWebSockets::onSocketGone(const QString& reason)
{
    bool report = false;
    {
        std::lock_guard lock(m_mutex);
        if (m_phase == Phase::Opening && m_failureText.isEmpty())
            m_failureText = reason;
        const bool wasUp = m_phase == Phase::Open || m_phase == Phase::Closed;
        if (m_phase == Phase::Upgrading) {
            // The relay hung up instead of answering the upgrade.
            m_failure = Failure::Upgrade;
        } else if (m_phase == Phase::Opening) {
            m_failure = Failure::Transport;
        }
        // Closed counts as having been up because the relay's close frame sets it before the
        // socket goes; the check on m_failure leaves out openings that failed.
        report = wasUp && m_failure == Failure::None && !m_closingByUs && !m_endReported;
        if (report)
            m_endReported = true;
        m_phase = Phase::Closed;
    }
    FStatus = hsDisconnected;
    m_changed.notify_all();
    if (report)
        postMessage(relayTextCloudExpired());
    QThread::currentThread()->quit();
}

} // namespace kestrova
