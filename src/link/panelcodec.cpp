#include "link/panelcodec.h"

#include "codec/codecframe.h"
#include "codec/commandinfo.h"

#include <algorithm>
#include <exception>

namespace kestrova {

PanelCodec::PanelCodec(LinkState& state, PanelLink& link, LinkData* data, ExchangeWindow* window)
    : m_state(state), m_link(link), m_data(data), m_window(window)
{
    // The table and the call array are already constructed when the body runs, so the
    // registrations can work through this object.
    registerCommandCodecs(m_table);
    registerLoginCall(*this);
    registerStatusCodec(*this, m_state);
}

void PanelCodec::setLinkCall(int command, LinkCallHandler handler, QStringList dataSets)
{
    // at() throws std::out_of_range for a command outside 0 to 62; a negative one becomes a huge
    // index and throws too.
    m_linkCalls.at(static_cast<size_t>(command)) = {std::move(handler), std::move(dataSets)};
}

template <class Call> TError PanelCodec::inSection(const QStringList& dataSets, Call call)
{
    TError result = DATACORRUPT;
    if (m_data)
        m_data->beginSection(dataSets);
    try {
        result = call();
    } catch (const std::exception&) {
        // A range, conversion or dataset error ends this call; what was changed stays changed.
        result = DATACORRUPT;
    }
    if (m_data) {
        // The section is closed even when the call failed, and an error while closing it overrides
        // a result that was good.
        try {
            m_data->endSection();
        } catch (const std::exception&) {
            result = DATACORRUPT;
        }
    }
    return result;
}

TError PanelCodec::LogIn(int Command, quint8 Part, bool RW)
{
    if (m_state.Serial)
        m_state.Serial->flush();
    // A command out of range, or one without a codec further down, is skipped with LOGINADMIN, the
    // value a finished part also returns.
    if (Command < CMD_LOGIN || Command > CMD_RADIO800_PARAMETERS)
        return LOGINADMIN;
    CommandContext context{m_data, Command, Part, RW};
    if (const OwnCall& own = m_linkCalls.at(static_cast<size_t>(Command)); own.handler) {
        LinkCall call{context, m_state, m_link, m_window};
        return inSection(own.dataSets, [&] { return own.handler(call); });
    }
    const CommandCodec* codec = m_table.find(Command);
    if (!codec)
        return LOGINADMIN;
    return inSection(codec->dataSets, [&] { return runCodec(*codec, context); });
}

QString PanelCodec::refusedWrite(const QByteArray& commandList)
{
    for (const char entry : commandList) {
        // The cast keeps bytes above 0x7F positive where char is signed: 0xFF becomes 255 and the
        // range check skips it.
        const int command = static_cast<quint8>(entry);
        if (command < 0 || command >= static_cast<int>(m_linkCalls.size()) ||
            m_linkCalls.at(static_cast<size_t>(command)).handler)
            continue;
        const CommandCodec* codec = m_table.find(command);
        // Only commands that a write really encodes are tried; an alwaysRead command is read even
        // in a write pass.
        if (!codec || !codec->encode || codec->readOnly || codec->alwaysRead)
            continue;
        for (int part = 0; part < commandParts(command); ++part) {
            CommandContext context{m_data, command, static_cast<quint8>(part), true, true};
            QString refused;
            if (m_data)
                m_data->beginSection(codec->dataSets);
            try {
                if (codec->precondition)
                    codec->precondition(context);
                // The block is thrown away; only a refusal matters here.
                codec->encode(context);
            } catch (const codec::RefusedValue& e) {
                // The text is kept instead of returned at once, so that endSection still runs for
                // this part.
                refused = e.text();
            } catch (const std::exception&) {
                // Any other failure shows up when the step runs.
            }
            if (m_data) {
                try {
                    m_data->endSection();
                } catch (const std::exception&) {
                }
            }
            if (!refused.isEmpty())
                return refused;
        }
    }
    return {};
}

QString PanelCodec::refusedRead(const QByteArray& commandList)
{
    for (const char entry : commandList) {
        const int command = static_cast<quint8>(entry);
        if (command < 0 || command >= static_cast<int>(m_linkCalls.size()) ||
            m_linkCalls.at(static_cast<size_t>(command)).handler)
            continue;
        const CommandCodec* codec = m_table.find(command);
        if (!codec || !codec->precondition)
            continue;
        // Unlike refusedWrite, this tries each precondition once, for part 0, and opens no
        // section.
        CommandContext context{m_data, command, 0, false, true};
        try {
            codec->precondition(context);
        } catch (const codec::RefusedValue& e) {
            return e.text();
        } catch (const std::exception&) {
            // Any other failure shows up when the step runs.
        }
    }
    return {};
}

bool PanelCodec::replyCutShort(const CommandCodec& codec, CommandContext& context) const
{
    // A block cut short would read zeros, or an older reply's bytes, into the fields it no
    // longer reaches. A status reply brings no block at all, and a part whose reply is never
    // read may bring what it likes.
    if (!m_state.ReplyHasData || m_state.ReplyLength >= codec.replyBlockSize())
        return false;
    return !codec.replyIgnored || !codec.replyIgnored(context);
}

TError PanelCodec::runCodec(const CommandCodec& codec, CommandContext& context)
{
    if (codec.precondition)
        codec.precondition(context);
    if (codec.syncsMessages && context.part == 0)
        m_state.MessagesSynced = false;
    const auto failure = [&](TError transaction) {
        return codec.mapFailure ? codec.mapFailure(transaction) : standardFailure(transaction);
    };
    if (codec.collectBlockSize > 0)
        return runCollected(codec, context);
    const bool write = context.write && !codec.alwaysRead;
    if (write) {
        if (codec.readOnly)
            return LOGINADMIN;
        const QByteArray block = codec.encode ? codec.encode(context) : QByteArray();
        const TError sent = m_link.ErrorSendData(context.command, context.part, block, true, 1);
        if (sent != SENDOK)
            return failure(sent);
        if (codec.syncsMessages && context.isLastPart())
            m_state.MessagesSynced = true;
        return LOGINADMIN;
    }
    const QByteArray request = codec.readRequest ? codec.readRequest(context) : QByteArray(1, '\0');
    const TError received = m_link.ErrorSendData(context.command, context.part, request, false, 64);
    if (received != SENDOK)
        return failure(received);
    if (replyCutShort(codec, context))
        return DATACORRUPT;
    if (!codec.gather) {
        // A status reply answers the request but brings no block: the records keep their values.
        if (m_state.ReplyHasData && codec.decode)
            codec.decode(context, m_state.ReplyData);
        return LOGINADMIN;
    }
    if (context.part == 0)
        m_state.PartsMissing = false;
    const int size = codec.gatherBlockSize;
    const qsizetype offset = static_cast<qsizetype>(context.part) * size;
    if (offset + size > m_state.PartBuffer.size() || size > m_state.ReplyData.size())
        throw std::out_of_range("part outside the gathering buffer");
    if (m_state.ReplyHasData)
        std::copy_n(m_state.ReplyData.cbegin(), size, m_state.PartBuffer.begin() + offset);
    else
        m_state.PartsMissing = true;
    // Decode only a complete set: a part without a block would mix old bytes into the records.
    if (context.isLastPart() && !m_state.PartsMissing && codec.decode) {
        codec.decode(context, m_state.PartBuffer);
        if (codec.syncsMessages)
            m_state.MessagesSynced = true;
    }
    return LOGINADMIN;
}

TError PanelCodec::runCollected(const CommandCodec& codec, CommandContext& context)
{
    if (context.write)
        return LOGINADMIN;
    const int size = codec.collectBlockSize;
    QByteArray& buffer = m_state.EventLogBuffer;
    const qsizetype offset = static_cast<qsizetype>(context.part) * size;
    if (offset + size > buffer.size() || size > m_state.ReplyData.size())
        throw std::out_of_range("part outside the collection buffer");
    // A new download never shows records left over from an earlier one.
    if (context.part == 0)
        buffer.fill('\0');
    const TError received = m_link.ErrorSendData(
        context.command, 0, QByteArray(1, static_cast<char>(context.part)), false, size);
    if (received != SENDOK) {
        return codec.mapFailure ? codec.mapFailure(received) : standardFailure(received);
    }
    if (replyCutShort(codec, context))
        return DATACORRUPT;
    QByteArray block;
    if (m_state.ReplyHasData) {
        block = m_state.ReplyData.left(size);
        std::copy_n(block.cbegin(), size, buffer.begin() + offset);
    }
    const int lastPart = commandParts(context.command) - 1;
    const bool ends =
        context.part >= lastPart || (!block.isEmpty() && codec.endsWith && codec.endsWith(block));
    if (!ends)
        return LOGINADMIN;
    m_state.PartCounter = static_cast<quint8>(lastPart);
    if (codec.decode)
        codec.decode(context, buffer);
    return LOGINADMIN;
}

} // namespace kestrova
