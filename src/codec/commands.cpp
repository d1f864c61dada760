#include "codec/commands.h"

#include "codec/commandcodec.h"

namespace kestrova {

void registerCommandCodecs(CommandTable& table)
{
    registerZoneCommands(table);
    registerOutputCommands(table);
    registerPartitionCommands(table);
    registerUserCommands(table);
    registerPeripheralCommands(table);
    registerParameterCommands(table);
    registerNetworkCommands(table);
    registerPhoneCommands(table);
    registerContactIdCommands(table);
    registerTimerCommands(table);
}

} // namespace kestrova
