#pragma once

namespace kestrova {

class TDM;

// The data module's window step: creates the program's windows, in the data module's order,
// once the database is open. Each lives until the program ends.
void createProgramWindows(TDM& dm);

} // namespace kestrova
