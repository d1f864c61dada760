#include "codec/commandcodec.h"

#include "codec/commandinfo.h"

#include <stdexcept>

namespace kestrova {

bool CommandContext::isLastPart() const
{
    // part is promoted to int, so 255 + 1 does not wrap. Command 50 has 143 parts, so part 142 is
    // its last.
    return part + 1 >= commandParts(command);
}

int CommandContext::modelIndex() const
{
    return data ? data->modelIndex() : 0;
}

ClientDataSet& CommandContext::dataSet(const QString& name) const
{
    ClientDataSet* found = data ? data->dataSet(name) : nullptr;
    if (!found)
        throw std::runtime_error("section dataset missing: " + name.toStdString());
    return *found;
}

int CommandCodec::replyBlockSize() const
{
    if (replySize > 0)
        return replySize;
    if (collectBlockSize > 0)
        return collectBlockSize;
    return gather ? gatherBlockSize : 64;
}

void CommandTable::add(int command, CommandCodec codec)
{
    // Replaces an earlier registration. A negative number becomes a huge index in the cast, which
    // at() rejects.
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
    // Points into the table, so remove() on this command leaves the pointer dangling.
    return codec ? &*codec : nullptr;
}

TError standardFailure(TError transactionResult)
{
    switch (transactionResult) {
    case SENDOK: return LOGINADMIN;
    case SENDFAULT: return LOGOUT;
    case REPLY: return REPLY;
    // Any other value, LOGTIMEOUT (3) for example, ends as 6.
    default: return DATACORRUPT;
    }
}

} // namespace kestrova
