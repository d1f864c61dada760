#pragma once

#include "codec/linktypes.h"
#include "link/transport.h"
#include "status/panelstatus.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace kestrova {

// Everything the link layer keeps between calls: the running command list and its position,
// the flags the other windows read, the reply buffers, the connected panel and the two links.
// The program makes one with its panel session; tests make their own.
class LinkState {
public:
    static constexpr int RxBufferSize = 128;
    static constexpr int ReplyDataSize = 128;
    static constexpr int PartBlockSize = 64;
    static constexpr int PartBlocks = 64;
    static constexpr int EventLogBufferSize = 9009;
    static constexpr int DefaultTimeOutMs = 170;
    static constexpr int DefaultIntervalSec = 5;

    LinkState();

    // Running exchange.
    QByteArray CommandList; // command numbers ending with CMD_END; an abort code replaces [0]
    quint16 CommandIndex = 0;
    quint8 PartCounter = 0;
    bool WriteMode = false;
    int RetriesLeft = 5;
    // A port that would not open was reported: the next tries of this exchange stay quiet.
    bool PortFailureShown = false;

    // Flags other subsystems read.
    bool ExchangeBusy = false;
    bool SessionOpen = false;
    bool MessagesSynced = false;

    // Reply buffers.
    QByteArray RxBuffer;       // raw reply frame as received
    QByteArray ReplyData;      // DATA block of the last accepted reply
    bool ReplyHasData = false; // false after a status reply: there is no block to decode
    int ReplyLength = 0;       // DATA bytes the last accepted reply really brought
    QByteArray PartBuffer;     // 64 blocks of 64 bytes gathered by multi-part commands
    bool PartsMissing = false; // a part of the command being gathered brought no block
    QByteArray EventLogBuffer;

    SystemType ConnectedPanel;
    PanelStatusRecord LiveStatus; // last decoded live status

    // The links: which one a request uses is decided by ConnectionText at the time of the
    // request; both can exist at once.
    std::unique_ptr<PanelTransport> Serial;
    std::unique_ptr<PanelTransport> CloudClient;
    QString ConnectionText;

    // Link dialog settings read at every request.
    int TimeOutMs = DefaultTimeOutMs;     // serial: wait for the next reply byte
    int IntervalSec = DefaultIntervalSec; // relay: wait for a reply

    bool isRemote() const { return ConnectionText == remoteConnectionText(); }
    bool hasLink() const { return Serial || CloudClient; }
};

} // namespace kestrova
