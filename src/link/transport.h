#pragma once

#include <QByteArray>
#include <QString>

namespace kestrova {

// Which of the two links a transport is: the transaction checks replies differently on each.
enum class LinkKind { Serial, Relay };

// One link to a panel, as the transaction uses it: send one request frame, wait for one reply
// frame. The serial port and the cloud relay client both sit behind this, and so do the test
// transports, so that the same protocol tests run over either path.
class PanelTransport {
public:
    virtual ~PanelTransport() = default;

    virtual LinkKind kind() const = 0;
    virtual bool isOpen() const = 0;
    // Opens the link again under the connection name the link dialog shows now (the serial
    // port after an exchange closed it). A relay keeps its connection and ignores the name.
    virtual bool open(const QString& connectionName) = 0;
    virtual void close() = 0;
    // The link's own text for the last failure (shown as it is to the user).
    virtual QString errorText() const = 0;

    // Sends one panel frame. Serial: the number of bytes written; relay: 1 when the envelope was
    // written, 0 otherwise.
    virtual qint64 sendFrame(const QByteArray& frame) = 0;
    // Waits until what was written has left the link (serial); nothing to do on the relay.
    virtual void flush() = 0;
    // Waits for one reply frame. Serial: ends when the whole frame is in, at 72 bytes, or after
    // `timeoutMs` without a new byte. Relay: the inner frame of the next envelope, waiting at
    // most `timeoutMs`. Empty when nothing came.
    virtual QByteArray receiveFrame(int timeoutMs) = 0;
};

} // namespace kestrova
