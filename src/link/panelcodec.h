#pragma once

#include "link/exchangeviews.h"
#include "link/linkdata.h"
#include "link/linkstate.h"
#include "link/panellink.h"

#include <QByteArray>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace kestrova {

class PanelCodec;

// What a command's payload sees during one codec call.
struct CommandContext {
    PanelCodec& codec;
    LinkState& state;
    PanelLink& link;
    LinkData* data;
    ExchangeWindow* window;
    int command;
    quint8 part;
    bool write;
    // Blocks built only to check what a write would send: nothing may be stored.
    bool dryRun = false;
    bool isLastPart() const;
    // A section dataset of the current installation; throws when there is none, which fails
    // the call like any other dataset error.
    ClientDataSet& dataSet(const QString& name) const;
};

// How one command travels. Most commands only give `encode` and `decode`; the codec frame does
// the rest (request, result mapping, gathering parts, the section datasets' bookkeeping).
struct CommandCodec {
    // Section datasets that the frame posts, keeps at their record and switches off around
    // the call ("CDSet_Ingressi").
    QStringList dataSets{};
    // Write: the DATA block of this part (most commands send 64 bytes).
    std::function<QByteArray(CommandContext&)> encode{};
    // Read: the reply's block (ReplyData, 128 bytes); for gathering commands the gathered
    // PartBuffer, once the last part is in.
    std::function<void(CommandContext&, const QByteArray& block)> decode{};
    // Copy each part's block to PartBuffer (at part x gatherBlockSize) and decode at the last.
    bool gather = false;
    int gatherBlockSize = 64;
    // A write call sends nothing and succeeds.
    bool readOnly = false;
    // Always sent as a read, whatever the direction of the call.
    bool alwaysRead = false;
    // Maps a transaction result other than SENDOK to the codec's result; default: send fault 2,
    // no reply 10, anything else 6.
    std::function<TError(TError)> mapFailure{};
    // Parts collected in the command's own buffer (EventLogBuffer) at part x collectBlockSize:
    // the part number travels in DATA and COMMAND1 carries part 0. Part 0 clears the buffer.
    // `endsWith` tells from a part's block whether the memory ends with it; the frame then
    // moves the part counter to the last part and decodes the whole buffer.
    int collectBlockSize = 0;
    std::function<bool(const QByteArray& partBlock)> endsWith{};
    // Full control over the call (the login, the event log): replaces everything above except
    // the dataset bookkeeping.
    std::function<TError(CommandContext&)> custom{};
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

// Registers the codecs this program has (codec/commands.cpp); each command group adds its own
// register function there.
void registerCommandCodecs(CommandTable& table);

// The request/reply result of a call mapped the way every codec call maps it.
TError standardFailure(TError transactionResult);

// `LogIn`: one part of one command, read or written. Never shows a message.
class PanelCodec {
public:
    PanelCodec(LinkState& state, PanelLink& link, LinkData* data, ExchangeWindow* window);

    CommandTable& table() { return m_table; }
    void setWindow(ExchangeWindow* window) { m_window = window; }
    void setData(LinkData* data) { m_data = data; }
    LinkData* data() const { return m_data; }
    ExchangeWindow* window() const { return m_window; }

    TError LogIn(int Command, quint8 Part, bool RW);

    // Builds, without sending anything, every block that a write of `commandList` would send,
    // and returns the text of the first value an encoder refuses (codec::RefusedValue); empty
    // when the whole list can go out.
    QString refusedWrite(const QByteArray& commandList);

private:
    TError runCodec(const CommandCodec& codec, CommandContext& context);
    TError runCollected(const CommandCodec& codec, CommandContext& context);

    LinkState& m_state;
    PanelLink& m_link;
    LinkData* m_data;
    ExchangeWindow* m_window;
    CommandTable m_table;
};

} // namespace kestrova
