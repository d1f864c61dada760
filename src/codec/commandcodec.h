#pragma once

// How a command's payload is turned into blocks and back. Codecs never send: the link calls
// them with the block of one part and sends or receives it.

#include "codec/linkdata.h"
#include "codec/linktypes.h"

#include <QByteArray>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace kestrova {

class ClientDataSet;

// What a command's payload sees during one call: one part of one command, read or written,
// on the current installation.
struct CommandContext {
    LinkData* data;
    int command;
    quint8 part;
    bool write;
    // Blocks built only to check what a write would send: nothing may be stored.
    bool dryRun = false;
    bool isLastPart() const;
    // ModelIndex of the current installation (0 without data).
    int modelIndex() const;
    // A section dataset of the current installation; throws when there is none, which fails
    // the call like any other dataset error.
    ClientDataSet& dataSet(const QString& name) const;
};

// How one command travels. Most commands only give `encode` and `decode`; the link does the
// rest (request, result mapping, gathering parts, the section datasets' bookkeeping).
struct CommandCodec {
    // Section datasets that are posted, kept at their record and switched off around the call
    // ("CDSet_Ingressi").
    QStringList dataSets{};
    // Write: the DATA block of this part (most commands send 64 bytes).
    std::function<QByteArray(CommandContext&)> encode{};
    // Read: the reply's block (ReplyData, 128 bytes); for gathering commands the gathered
    // PartBuffer, once the last part is in.
    std::function<void(CommandContext&, const QByteArray& block)> decode{};
    // Read: the DATA block of the request (default: one zero byte).
    std::function<QByteArray(CommandContext&)> readRequest{};
    // Copy each part's block to PartBuffer (at part x gatherBlockSize) and decode at the last.
    bool gather = false;
    int gatherBlockSize = 64;
    // A write call sends nothing and succeeds.
    bool readOnly = false;
    // Always sent as a read, whatever the direction of the call.
    bool alwaysRead = false;
    // Both directions: throws codec::RefusedValue when the step must not run at all; nothing is
    // sent. A list that holds the command is refused with its text before it starts.
    std::function<void(CommandContext&)> precondition{};
    // Read: the DATA bytes a reply must bring, the command's block; a shorter reply fails the
    // step before anything of it is decoded, gathered or collected (unless `replyIgnored`).
    // 0: the block the command collects or gathers, else 64 (most commands).
    int replySize = 0;
    // Read: true for a part (of a model) whose reply is never decoded; its reply may come in
    // any length. A frame that does not check out still fails the step.
    std::function<bool(CommandContext&)> replyIgnored{};
    // The transfer carries the word dictionary: MessagesSynced is cleared at part 0 and set only
    // once the last part has been written, or the gathered parts decoded.
    bool syncsMessages = false;
    // Parts collected in the command's own buffer (EventLogBuffer) at part x collectBlockSize:
    // the part number travels in DATA and COMMAND1 carries part 0. Part 0 clears the buffer.
    // `endsWith` tells from a part's block whether the memory ends with it; the link then
    // moves the part counter to the last part and decodes the whole buffer.
    int collectBlockSize = 0;
    std::function<bool(const QByteArray& partBlock)> endsWith{};
    // Maps a transaction result other than SENDOK to the codec's result; default: send fault 2,
    // no reply 10, anything else 6.
    std::function<TError(TError)> mapFailure{};

    // What replySize stands for.
    int replyBlockSize() const;
};

// The codec of every command, one registration per command. A command without a registration
// answers 0 without a request, so command lists run end to end while payloads are missing.
class CommandTable {
public:
    void add(int command, CommandCodec codec);
    void remove(int command);
    const CommandCodec* find(int command) const;

private:
    std::array<std::optional<CommandCodec>, 63> m_codecs;
};

// Registers the payload codecs of commands 2..62 (codec/commands.cpp); each command group adds
// its own register function there. The login and the live status belong to the link.
void registerCommandCodecs(CommandTable& table);

// The request/reply result of a call mapped the way every codec call maps it.
TError standardFailure(TError transactionResult);

} // namespace kestrova
