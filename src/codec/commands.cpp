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
    registerPeripheralCommands(table);
    registerParameterCommands(table);
    registerNetworkCommands(table);
}

} // namespace kestrova
