#pragma once

#include <QString>

namespace kestrova {

// What the sequencer knows of each command: its name, the progress text written for each
// completed part (followed by the part number counted from 1) and the number of parts it runs.
struct CommandInfo {
    int number;
    const char* name;
    const char16_t* progress; // empty for the login, the status command and the end mark
    int parts;
};

// Entries 0..63; nullptr outside.
const CommandInfo* commandInfo(int command);
int commandParts(int command);
QString commandProgressText(int command);

} // namespace kestrova
