/*
 * Moves frames over one serial port with blocking waits, and builds the list of connections
 * offered to the user. A transaction runs open, sendFrame, flush and receiveFrame in that order;
 * the last three share a failure flag and close the port when they find it set. The port's error
 * signal sets that flag, either in the middle of a call or between transactions, so the error
 * handler also queues a close for the event loop. The error text outlives the closed port.
 */
#include "link/serialtransport.h"

#include "codec/linktypes.h"
#include "link/frame.h"

#include <QSerialPortInfo>
#include <algorithm>

namespace kestrova {

namespace {

// A TimeoutError, which the waits in flush and receiveFrame raise when nothing happens in time,
// falls to the default: a silent panel does not close the port.
bool isLinkFailure(QSerialPort::SerialPortError error)
{
    switch (error) {
    case QSerialPort::ReadError:
    case QSerialPort::WriteError:
    case QSerialPort::ResourceError:
    case QSerialPort::UnknownError: return true;
    default: return false;
    }
}

// Port names in ascending order with their numbers compared as numbers (COM2 before COM10).
bool portNameLess(const QString& a, const QString& b)
{
    // Walks back from the end over the digits: "COM10" gives "COM" and "10", and a name without
    // trailing digits gives an empty number.
    auto split = [](const QString& name) {
        qsizetype digits = name.size();
        while (digits > 0 && name.at(digits - 1).isDigit())
            --digits;
        return std::pair{name.left(digits), name.mid(digits)};
    };
    const auto [prefixA, numberA] = split(a);
    const auto [prefixB, numberB] = split(b);
    if (prefixA != prefixB)
        return prefixA < prefixB;
    // Under equal prefixes the shorter number is the smaller one, so "2" comes before "10" with no
    // conversion that could overflow. Equal lengths compare correctly as text.
    if (numberA.size() != numberB.size())
        return numberA.size() < numberB.size();
    return numberA < numberB;
}

} // namespace

SerialTransport::SerialTransport(const Clock& clock) : m_clock(clock)
{
    QObject::connect(&m_port, &QSerialPort::errorOccurred,
                     [this](QSerialPort::SerialPortError error) { onError(error); });
}

SerialTransport::~SerialTransport()
{
    if (m_port.isOpen())
        m_port.close();
}

bool SerialTransport::isOpen() const
{
    return m_port.isOpen();
}

bool SerialTransport::open(const QString& connectionName)
{
    // An open port is kept whatever name is passed in, so changing to another port needs close()
    // first.
    if (m_port.isOpen())
        return true;
    // A flag left by an earlier failure would make the first sendFrame close the new port.
    m_failed = false;
    m_errorText.clear();
    m_port.setPortName(connectionName);
    if (!m_port.open(QIODevice::ReadWrite)) {
        // The text is built before clearError, which resets the error code it depends on.
        m_errorText = portOpenErrorText(connectionName, m_port.error(), m_port.errorString());
        m_port.clearError();
        return false;
    }
    const bool configured =
        m_port.setBaudRate(QSerialPort::Baud19200) && m_port.setDataBits(QSerialPort::Data8) &&
        m_port.setParity(QSerialPort::NoParity) && m_port.setStopBits(QSerialPort::OneStop) &&
        m_port.setFlowControl(QSerialPort::NoFlowControl);
    if (!configured) {
        m_errorText = portOpenErrorText(connectionName, m_port.error(), m_port.errorString());
        m_port.clearError();
        m_port.close();
        return false;
    }
    // Drops buffered bytes, so stale input is not taken for the start of the first reply.
    m_port.clear();
    return true;
}

void SerialTransport::close()
{
    if (m_port.isOpen())
        m_port.close();
}

void SerialTransport::onError(QSerialPort::SerialPortError error)
{
    // Errors raised while the port is not open are left to open(), which reports them itself.
    if (!isLinkFailure(error) || !m_port.isOpen())
        return;
    m_failed = true;
    m_errorText = m_port.errorString();
    // Outside a transaction nobody else would notice: close as soon as control is back in the
    // event loop. Inside one, the transaction closes it itself right after the failing call.
    QMetaObject::invokeMethod(
        &m_port,
        [this] {
            // The flag is tested again when the queued call runs: if the port was reopened
            // meanwhile, open() has cleared it and the new connection stays.
            if (m_failed)
                closeAfterFailure();
        },
        Qt::QueuedConnection);
}

void SerialTransport::closeAfterFailure()
{
    if (m_port.isOpen())
        m_port.close();
}

qint64 SerialTransport::sendFrame(const QByteArray& frame)
{
    if (failed())
        closeAfterFailure();
    if (!m_port.isOpen())
        return 0;
    const qint64 written = m_port.write(frame);
    if (failed()) {
        closeAfterFailure();
        return 0;
    }
    // A write error gives -1, which callers get as 0 bytes accepted. Accepted bytes may still be
    // in the buffer until flush.
    return std::max<qint64>(written, 0);
}

void SerialTransport::flush()
{
    const qint64 start = m_clock.nowMs();
    while (m_port.isOpen() && m_port.bytesToWrite() > 0 && !failed()) {
        // The 2000 ms cover the whole flush, not each wait: after 1500 ms the next wait gets 500.
        const qint64 left = 2000 - (m_clock.nowMs() - start);
        if (left <= 0 || !m_port.waitForBytesWritten(static_cast<int>(left)))
            break;
    }
    if (failed())
        closeAfterFailure();
}

QByteArray SerialTransport::receiveFrame(int timeoutMs)
{
    QByteArray reply;
    // The timeout counts from the last byte, or from the call while none has come. With 300 ms, a
    // byte at 250 moves the deadline to 550, so a whole reply may take longer than timeoutMs.
    qint64 lastByte = m_clock.nowMs();
    while (m_port.isOpen() && !failed()) {
        // Worked out again each round from the bytes in hand. With 2 bytes received at most 3 more
        // are read; with 5 and a target of 12, at most 7.
        const int target = serialReplyTarget(reply);
        if (reply.size() >= target)
            break;
        // Never take more than this reply needs: what follows belongs to the next one.
        const int wanted = reply.size() < 5 ? 5 - static_cast<int>(reply.size())
                                            : target - static_cast<int>(reply.size());
        if (m_port.bytesAvailable() > 0) {
            reply.append(m_port.read(wanted));
            lastByte = m_clock.nowMs();
            continue;
        }
        const qint64 left = timeoutMs - (m_clock.nowMs() - lastByte);
        if (left <= 0)
            break;
        m_port.waitForReadyRead(static_cast<int>(left));
    }
    if (failed())
        closeAfterFailure();
    // After a timeout or failure this is whatever arrived, possibly nothing, so the caller has to
    // check the length.
    return reply;
}

QStringList serialPortNames()
{
    QStringList names;
    const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo& info : ports)
        names.append(info.portName());
    std::sort(names.begin(), names.end(), portNameLess);
    // std::unique removes only neighbouring duplicates, hence the sort before it.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    const QStringList extra =
        qEnvironmentVariable("KESTROVA_EXTRA_PORTS").split(u':', Qt::SkipEmptyParts);
    // These paths keep the order of the variable and come after the sorted ports; one already
    // listed is not repeated.
    for (const QString& path : extra) {
        if (!names.contains(path))
            names.append(path);
    }
    return names;
}

QString portOpenErrorText(const QString& port, QSerialPort::SerialPortError error,
                          const QString& systemText)
{
    QString reason;
    switch (error) {
    case QSerialPort::DeviceNotFoundError: reason = QStringLiteral("el puerto no existe"); break;
    case QSerialPort::PermissionError:
        reason = QStringLiteral("acceso denegado (otro programa lo usa o falta el permiso)");
        break;
    case QSerialPort::OpenError: reason = QStringLiteral("el puerto ya está abierto"); break;
    case QSerialPort::UnsupportedOperationError:
        reason = QStringLiteral("el puerto no admite 19200 baudios, 8 bits, sin paridad");
        break;
    default: reason = systemText; break;
    }
    return QStringLiteral("No se puede abrir el puerto ") + port + QStringLiteral(": ") + reason;
}

QStringList connectionEntries()
{
    QStringList entries = serialPortNames();
    entries.append(remoteConnectionText());
    return entries;
}

} // namespace kestrova
