#pragma once

namespace kestrova {

class DataModule;

// The data module's window step: creates the program's windows, in the data module's order,
// once the database is open. Each lives until the program ends.
void createProgramWindows(DataModule& dm);

} // namespace kestrova
