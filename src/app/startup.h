#pragma once

#include <functional>

namespace kestrova {

// Creates the data module after a correct access password; it opens the database and every
// other window.
void startDataModule();

// What the password dialog runs after a correct password: startDataModule() unless replaced
// (tests replace it). Returns the previous one.
using DataModuleStarter = std::function<void()>;
DataModuleStarter setDataModuleStarter(DataModuleStarter starter);
void runDataModuleStarter();

// Ends the process with an exit code: leaves the event loop, so main() returns the code.
// Tests replace it to record the code. Returns the previous one.
using ProcessEnd = std::function<void(int)>;
ProcessEnd setProcessEnd(ProcessEnd end);
void endProcess(int code);

} // namespace kestrova
