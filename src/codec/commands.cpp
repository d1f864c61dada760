#include "codec/commands.h"

#include "link/panelcodec.h"

namespace kestrova {

void registerCommandCodecs(CommandTable& table)
{
    registerLoginCommand(table);
    registerStatusCommand(table);
    registerZoneCommands(table);
    registerOutputCommands(table);
    registerPartitionCommands(table);
    registerUserCommands(table);
    registerEventLogCommand(table);
}

} // namespace kestrova
