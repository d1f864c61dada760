#pragma once

#include <QString>

namespace kestrova {

// "V%d.%d.%d build %d" from the version that the build embeds; never empty.
QString FileVersionText();

// The version text of this program, computed once: ends the settings group and window captions.
const QString& ProgramVersionText();

} // namespace kestrova
