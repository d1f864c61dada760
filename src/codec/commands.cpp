#include "codec/commands.h"

#include "codec/cmd_partitions.h"
#include "link/panelcodec.h"

namespace kestrova {

void registerCommandCodecs(CommandTable& table)
{
    registerLoginCommand(table);
    registerStatusCommand(table);
    registerZoneCommands(table);
    registerPartitionCommands(table);
}

} // namespace kestrova
