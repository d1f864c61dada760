#pragma once

#include "link/clock.h"
#include "link/transport.h"

#include <QSerialPort>
#include <QStringList>

namespace kestrova {

// The serial link: 19200 baud, 8 data bits, no parity, one stop bit, no flow control.
class SerialTransport : public PanelTransport {
public:
    explicit SerialTransport(const Clock& clock = systemClock());
    ~SerialTransport() override;

    LinkKind kind() const override { return LinkKind::Serial; }
    bool isOpen() const override;
    // Opens the port and applies the line settings; false with errorText() on failure.
    bool open(const QString& connectionName) override;
    void close() override;
    QString errorText() const override { return m_errorText; }
    void clearError() { m_errorText.clear(); }

    qint64 sendFrame(const QByteArray& frame) override;
    void flush() override;
    QByteArray receiveFrame(int timeoutMs) override;

    QSerialPort& port() { return m_port; }

private:
    // A port that reported a read error is closed at once: the serial layer can report the same
    // error over and over once the other end has gone.
    void onError(QSerialPort::SerialPortError error);
    bool failed() const { return m_failed; }
    void closeAfterFailure();

    const Clock& m_clock;
    QSerialPort m_port;
    QString m_errorText;
    bool m_failed = false;
};

// The connection list of the link dialog after its empty entry: the system's serial ports in
// ascending order, the device paths of KESTROVA_EXTRA_PORTS (separated by ':'), then the remote
// administration entry.
QStringList serialPortNames();

// "No se puede abrir el puerto <port>: <reason>", the reason in Spanish where the serial layer
// names it, else the system's own text.
QString portOpenErrorText(const QString& port, QSerialPort::SerialPortError error,
                          const QString& systemText);
QStringList connectionEntries();

} // namespace kestrova
