/*
 * Builds the version text from four build numbers, 1, 2, 3 and 4 giving "V1.2.3 build 4", and
 * caches it.
 */
#include "lang/version.h"

#include "kestrova_version.h"

namespace kestrova {

QString FileVersionText()
{
    // Each arg() fills the lowest marker left, so the call order matters.
    return QStringLiteral("V%1.%2.%3 build %4")
        .arg(KESTROVA_VERSION_MAJOR)
        .arg(KESTROVA_VERSION_MINOR)
        .arg(KESTROVA_VERSION_PATCH)
        .arg(KESTROVA_VERSION_BUILD);
}

const QString& ProgramVersionText()
{
    static const QString text = FileVersionText();
    return text;
}

} // namespace kestrova
