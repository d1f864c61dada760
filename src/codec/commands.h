#pragma once

namespace kestrova {

class CommandTable;

// One register function per command group; each adds its commands to the table
// (table.add(CMD_..., CommandCodec{...})). A new group declares its function here and calls it
// from registerCommandCodecs() in commands.cpp.
//
// A group is one file (cmd_zones.cpp): per command an encoder and a decoder next to each other,
// written on the helpers of codec/codecframe.h (slots by _ID, bit flags per item, byte orders,
// code lists, association lists), and one table.add with designated initializers. A value the
// panel must not get is refused by throwing codec::RefusedValue from the encoder: a write list
// that would send it does not start.
void registerZoneCommands(CommandTable& table);      // commands 3 to 12
void registerOutputCommands(CommandTable& table);    // commands 13 to 18
void registerPartitionCommands(CommandTable& table); // commands 19 to 23
void registerUserCommands(CommandTable& table);      // commands 24 to 28
void registerPhoneCommands(CommandTable& table);     // commands 30, 31, 32 and 48
void registerContactIdCommands(CommandTable& table); // commands 33 to 36 and 49
void registerTimerCommands(CommandTable& table);     // commands 42 to 47

void registerPeripheralCommands(CommandTable& table); // command 2
void registerParameterCommands(CommandTable& table);  // command 29
void registerNetworkCommands(CommandTable& table);    // commands 51 to 56

void registerRadio433Commands(CommandTable& table); // commands 37 to 41
void registerRadio868Commands(CommandTable& table); // commands 57 to 62

void registerEventLogCommand(CommandTable& table); // command 50

} // namespace kestrova
