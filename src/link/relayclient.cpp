#include "link/relayclient.h"

#include "base/messagebox.h"
#include "base/settings.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QRandomGenerator>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QStringList>
#include <QTimer>

#include <array>

namespace kestrova {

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

QString relayTextCloudExpired()
{
    return QStringLiteral("Tiempo de conexión al cloud expiro...!!\n\r"
                          "Por favor reconectese al servicio cloud antes de actualizar los datos");
}

QString relayTextPanelData()
{
    return QStringLiteral("Ingrese el dato del panel");
}

// ---------------------------------------------------------------------------------- client

RelayClient::RelayClient(QObject* parent) : QObject(parent) {}

RelayClient::~RelayClient()
{
    Disconnect();
}

void RelayClient::ConvUserPasswor(const QString& user, const QString& psw)
{
    m_credentialsOk = isValidRelayCode(user) && isValidRelayCode(psw);
    const QString text = (user + u':' + psw).left(62);
    QByteArray bytes;
    bytes.reserve(text.size() * 2 + 2);
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    bytes.append('\0');
    bytes.append('\0');
    UserPsw = bytes.toBase64();
}

QByteArray RelayClient::MakeHandshake()
{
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

TStatus RelayClient::Connect()
{
    if (FStatus.load() != hsDisconnected)
        return hsDisconnected;
    joinThread();
    MakeHandshake();

    const QString origin = OriginHost.isEmpty() ? Host : OriginHost;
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
    m_upgradeAnswer.clear();
    m_parser.reset();
    WSD.clear();
    FStatus = hsResolving;
    m_thread = std::make_unique<RelayReader>(this);
    m_thread->start();

    std::unique_lock lock(m_mutex);
    const bool settled = m_changed.wait_for(lock, connectTimeout, [this] {
        return m_phase == Phase::Open || m_phase == Phase::Closed;
    });
    if (m_upgraded) {
        // Up, or already closed again by what came right behind the upgrade answer.
        const bool open = m_phase == Phase::Open;
        lock.unlock();
        flushMessages();
        return open ? hsConnected : hsDisconnected;
    }
    Failure failure = m_failure;
    QString text = m_failureText;
    if (!settled) {
        failure = m_phase == Phase::Upgrading ? Failure::Upgrade : Failure::Transport;
        text = QStringLiteral("Connection timed out");
    }
    lock.unlock();
    Disconnect();
    if (failure == Failure::Upgrade)
        messageBox(relayTextNoMatchHandshake());
    else
        messageBox(text.isEmpty() ? QStringLiteral("Connection failed") : text);
    return hsDisconnected;
}

int RelayClient::SendCmd(const QByteArray& cmd, bool b64)
{
    ClientFrame ws;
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
    QMetaObject::invokeMethod(
        m_socket, [this] { flushOutbox(); }, Qt::QueuedConnection);
    return 1;
}

int RelayClient::ReceiveData(QByteArray& data, unsigned seconds)
{
    return receiveFrame(data, std::chrono::seconds(seconds));
}

int RelayClient::receiveEnvelope(QByteArray& envelope, std::chrono::milliseconds wait)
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

int RelayClient::receiveFrame(QByteArray& data, std::chrono::milliseconds wait)
{
    QByteArray envelope;
    if (receiveEnvelope(envelope, wait) != kCloudEnvelopeSize)
        return 0;
    const int dataLength = quint8(envelope.at(7));
    if (dataLength > kMaxRelayReplyDataLength)
        return kReplyRefused;
    data = envelope.mid(5, dataLength + 7);
    return int(data.size());
}

void RelayClient::Disconnect()
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_thread)
            return;
        m_closingByUs = true;
        if (m_socket) {
            QSslSocket* socket = m_socket;
            QMetaObject::invokeMethod(
                socket,
                [socket] {
                    if (socket->state() == QAbstractSocket::UnconnectedState) {
                        QThread::currentThread()->quit();
                        return;
                    }
                    socket->disconnectFromHost();
                    QTimer::singleShot(1000, socket, [socket] { socket->abort(); });
                },
                Qt::QueuedConnection);
        }
    }
    joinThread();
}

void RelayClient::SendClose()
{
    std::lock_guard lock(m_mutex);
    if (m_phase != Phase::Open || !m_socket)
        return;
    QMetaObject::invokeMethod(
        m_socket, [this] { writeControl(CLOSE_OP, QByteArray()); }, Qt::QueuedConnection);
}

void RelayClient::joinThread()
{
    if (!m_thread)
        return;
    if (!m_thread->wait(std::chrono::milliseconds(5000))) {
        m_thread->quit();
        m_thread->wait();
    }
    m_thread.reset();
    FStatus = hsDisconnected;
}

void RelayClient::postMessage(const QString& text)
{
    {
        std::lock_guard lock(m_mutex);
        m_messages.append(text);
    }
    QMetaObject::invokeMethod(
        this, [this] { flushMessages(); }, Qt::QueuedConnection);
}

void RelayClient::flushMessages()
{
    QList<QString> texts;
    {
        std::lock_guard lock(m_mutex);
        texts.swap(m_messages);
    }
    for (const QString& text : texts)
        messageBox(text);
}

// ---------------------------------------------------------------------------------- reading thread

void RelayReader::run()
{
    RelayClient* ws = FWS;
    QSslSocket socket;
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setProtocol(QSsl::TlsV1_2OrLater);
    config.setPeerVerifyMode(QSslSocket::VerifyPeer);
    QList<QSslCertificate> roots = QSslConfiguration::systemCaCertificates();
    if (!ws->CaFile.isEmpty())
        roots += QSslCertificate::fromPath(ws->CaFile, QSsl::Pem);
    config.setCaCertificates(roots);
    socket.setSslConfiguration(config);
    socket.setPeerVerifyName(ws->Host);
    socket.setReadBufferSize(0);

    QObject::connect(&socket, &QSslSocket::encrypted, &socket, [ws] { ws->onEncrypted(); });
    QObject::connect(&socket, &QSslSocket::readyRead, &socket, [ws] { ws->onReadyRead(); });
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
                         default: break;
                         }
                     });

    ws->attachSocket(&socket);
    socket.connectToHostEncrypted(ws->Host, quint16(ws->Port), QIODevice::ReadWrite,
                                  QAbstractSocket::IPv4Protocol);
    exec();
    ws->detachSocket();
}

void RelayClient::attachSocket(QSslSocket* socket)
{
    std::lock_guard lock(m_mutex);
    m_socket = socket;
}

void RelayClient::detachSocket()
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

void RelayClient::onEncrypted()
{
    QSslSocket* socket = m_socket;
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

void RelayClient::onReadyRead()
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
        m_upgradeAnswer.append(bytes);
        bytes.clear();
        const qsizetype lineEnd = m_upgradeAnswer.indexOf("\r\n");
        if (lineEnd < 0) {
            if (m_upgradeAnswer.size() > kMaxUpgradeAnswer)
                upgradeRefused();
            return;
        }
        const QByteArray statusLine = m_upgradeAnswer.left(lineEnd);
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
        m_upgraded = true;
    } else if (phase != Phase::Open) {
        return;
    }

    if (!bytes.isEmpty()) {
        QList<WsFrameParser::Frame> frames;
        const WsFrameParser::Result result = m_parser.feed(bytes, frames);
        for (const WsFrameParser::Frame& frame : frames) {
            handleFrame(frame);
            std::lock_guard lock(m_mutex);
            if (m_phase == Phase::Closed)
                return;
        }
        if (result != WsFrameParser::Result::Ok) {
            closeFromHere(result == WsFrameParser::Result::TooBig ? 1009 : 1002);
            return;
        }
    }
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

void RelayClient::handleFrame(const WsFrameParser::Frame& frame)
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
        postMessage(relayTextSystemOffline());
        closeFromHere(1000);
        return;
    }
    if (std::optional<QByteArray> envelope = WSD.addPayload(frame.payload))
        FrameReady(*envelope);
}

void RelayClient::FrameReady(const QByteArray& envelope)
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

void RelayClient::flushOutbox()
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

void RelayClient::writeControl(TOtp op, const QByteArray& payload)
{
    QSslSocket* socket = m_socket;
    if (!socket || socket->state() != QAbstractSocket::ConnectedState)
        return;
    if (op == CLOSE_OP) {
        if (m_closeSent)
            return;
        m_closeSent = true;
    }
    ClientFrame ws;
    ws.OptionCode = op;
    ws.datain = payload;
    if (WS_Encode(ws) > 0)
        socket->write(ws.dataout);
}

void RelayClient::closeFromHere(quint16 code)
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
    writeControl(CLOSE_OP, payload);
    QSslSocket* socket = m_socket;
    socket->disconnectFromHost();
    QTimer::singleShot(1000, socket, [socket] { socket->abort(); });
}

void RelayClient::upgradeRefused()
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

void RelayClient::onTransportError(const QString& text)
{
    std::lock_guard lock(m_mutex);
    // Also once the failed opening has marked the link closed.
    const bool opening =
        m_phase == Phase::Opening || (m_phase == Phase::Closed && m_failure == Failure::Transport);
    if (opening && m_failureText.isEmpty())
        m_failureText = text;
}

void RelayClient::onSocketGone(const QString& reason)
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
