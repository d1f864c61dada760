#pragma once

namespace kestrova {

class CommandTable;

// One register function per command group; each adds its commands to the table
// (table.add(CMD_..., CommandCodec{...})). A new group declares its function here and calls it
// from registerCommandCodecs() in commands.cpp.
void registerLoginCommand(CommandTable& table);  // command 0
void registerStatusCommand(CommandTable& table); // command 1
void registerZoneCommands(CommandTable& table);  // commands 3 to 12

} // namespace kestrova
