/*
 * Fills the command table by handing it to each group's register function in turn.
 * CommandTable::add() overwrites, so if two groups registered the same command, the later call
 * would win.
 */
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
    registerRadio433Commands(table);
    registerRadio868Commands(table);
    registerEventLogCommand(table);
}

} // namespace kestrova
