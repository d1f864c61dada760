#include "link/panelcodec.h"

#include "codec/codecframe.h"
#include "link/commandtable.h"

#include <algorithm>
#include <exception>

namespace kestrova {

bool CommandContext::isLastPart() const
{
    return part + 1 >= commandParts(command);
}

ClientDataSet& CommandContext::dataSet(const QString& name) const
{
    ClientDataSet* found = data ? data->dataSet(name) : nullptr;
    if (!found)
        throw std::runtime_error("section dataset missing: " + name.toStdString());
    return *found;
}

void CommandTable::add(int command, CommandCodec codec)
{
    m_codecs.at(static_cast<size_t>(command)) = std::move(codec);
}

void CommandTable::remove(int command)
{
    m_codecs.at(static_cast<size_t>(command)).reset();
}

const CommandCodec* CommandTable::find(int command) const
{
    if (command < 0 || command >= static_cast<int>(m_codecs.size()))
        return nullptr;
    const std::optional<CommandCodec>& codec = m_codecs.at(static_cast<size_t>(command));
    return codec ? &*codec : nullptr;
}

TError standardFailure(TError transactionResult)
{
    switch (transactionResult) {
    case SENDOK: return LOGINADMIN;
    case SENDFAULT: return LOGOUT;
    case REPLY: return REPLY;
    default: return DATACORRUPT;
    }
}

PanelCodec::PanelCodec(LinkState& state, PanelLink& link, LinkData* data, ExchangeWindow* window)
    : m_state(state), m_link(link), m_data(data), m_window(window)
{
    registerCommandCodecs(m_table);
}

TError PanelCodec::LogIn(int Command, quint8 Part, bool RW)
{
    if (m_state.Serial)
        m_state.Serial->flush();
    if (Command < CMD_LOGIN || Command > CMD_RADIO800_PARAMETERS)
        return LOGINADMIN;
    const CommandCodec* codec = m_table.find(Command);
    if (!codec)
        return LOGINADMIN;
    CommandContext context{*this, m_state, m_link, m_data, m_window, Command, Part, RW};
    TError result = DATACORRUPT;
    if (m_data)
        m_data->beginSection(codec->dataSets);
    try {
        result = runCodec(*codec, context);
    } catch (const std::exception&) {
        // A range, conversion or dataset error ends this call; what was changed stays changed.
        result = DATACORRUPT;
    }
    if (m_data) {
        try {
            m_data->endSection();
        } catch (const std::exception&) {
            result = DATACORRUPT;
        }
    }
    return result;
}

QString PanelCodec::refusedWrite(const QByteArray& commandList)
{
    for (const char entry : commandList) {
        const int command = static_cast<quint8>(entry);
        const CommandCodec* codec = m_table.find(command);
        if (!codec || !codec->encode || codec->custom || codec->readOnly || codec->alwaysRead)
            continue;
        for (int part = 0; part < commandParts(command); ++part) {
            CommandContext context{
                *this, m_state, m_link, m_data, m_window, command, static_cast<quint8>(part),
                true,  true};
            QString refused;
            if (m_data)
                m_data->beginSection(codec->dataSets);
            try {
                codec->encode(context);
            } catch (const codec::RefusedValue& e) {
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

TError PanelCodec::runCodec(const CommandCodec& codec, CommandContext& context)
{
    if (codec.custom)
        return codec.custom(context);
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
        return sent == SENDOK ? LOGINADMIN : failure(sent);
    }
    const TError received =
        m_link.ErrorSendData(context.command, context.part, QByteArray(1, '\0'), false, 64);
    if (received != SENDOK)
        return failure(received);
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
    if (context.isLastPart() && !m_state.PartsMissing && codec.decode)
        codec.decode(context, m_state.PartBuffer);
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
