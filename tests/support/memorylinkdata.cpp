/*
 * Serves model names from a fixed table and logs section calls as text, so a test can check both
 * their nesting and their order.
 */
#include "support/memorylinkdata.h"

namespace kestrova::test {

QString MemoryLinkData::modelName(int index)
{
    static const QStringList names{QString(),
                                   QStringLiteral("MODEL TA1"),
                                   QStringLiteral("MODEL TA2"),
                                   QStringLiteral("MODEL TA2E"),
                                   QStringLiteral("MODEL VM-1"),
                                   QStringLiteral("MODEL VM-2"),
                                   QStringLiteral("MODEL VM-3"),
                                   QStringLiteral("MODEL VM-G")};
    // Out-of-range indexes give the same empty string as index 0; index 2 gives "MODEL TA2".
    return index >= 0 && index < names.size() ? names.at(index) : QString();
}

void MemoryLinkData::beginSection(const QStringList& dataSets)
{
    ++openSections;
    // Data sets "A" and "B" are logged as "begin A,B".
    sectionLog.append(QStringLiteral("begin ") + dataSets.join(u','));
}

void MemoryLinkData::endSection()
{
    --openSections;
    sectionLog.append(QStringLiteral("end"));
}

} // namespace kestrova::test
