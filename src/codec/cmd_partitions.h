#pragma once

namespace kestrova {

class CommandTable;

void registerPartitionCommands(CommandTable& table); // commands 19 to 23

} // namespace kestrova
