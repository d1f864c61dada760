#include "codec/commands.h"

#include "codec/commandcodec.h"

namespace kestrova {

void registerCommandCodecs(CommandTable& table)
{
    registerZoneCommands(table);
    registerOutputCommands(table);
    registerPartitionCommands(table);
    registerUserCommands(table);
}

} // namespace kestrova
