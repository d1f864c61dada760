/*
 * Gives the link layer its access to the datasets of the data module: text fields of the current
 * installation record, posting of pending edits, and sections during which bound controls are
 * disabled. Sections nest as a stack, so each beginSection needs its endSection, which restores
 * the record positions and enables the controls again.
 */
#include "link/tdmlinkdata.h"

#include "data/tdm.h"

#include <exception>

namespace kestrova {

TdmLinkData::TdmLinkData(TDM& dm, std::function<int()> modelIndex,
                         std::function<QString(int)> modelName)
    : m_dm(dm), m_modelIndex(std::move(modelIndex)), m_modelName(std::move(modelName))
{
}

int TdmLinkData::modelIndex()
{
    return m_modelIndex ? m_modelIndex() : 0;
}

QString TdmLinkData::modelName(int modelIndex)
{
    return m_modelName ? m_modelName(modelIndex) : QString();
}

QString TdmLinkData::installationText(const QString& field)
{
    ClientDataSet* master = m_dm.CDSet_Kestrova;
    // A missing, closed or empty dataset reads as empty text, the same as an empty field.
    if (!master || !master->Active() || master->RecordCount() == 0)
        return {};
    return master->FieldByName(field).AsString();
}

void TdmLinkData::setInstallationText(const QString& field, const QString& value)
{
    ClientDataSet* master = m_dm.CDSet_Kestrova;
    if (!master || !master->Active() || master->RecordCount() == 0)
        return;
    master->Edit();
    master->FieldByName(field).SetAsString(value);
    master->Post();
}

void TdmLinkData::postInstallation()
{
    if (m_dm.CDSet_Kestrova)
        m_dm.CDSet_Kestrova->CheckBrowseMode();
}

void TdmLinkData::postAllDataSets()
{
    // Every dataset gets its chance even when another one refuses its pending edit.
#define KESTROVA_POST_DATASET(section)                                                             \
    if (m_dm.CDSet_##section) {                                                                    \
        try {                                                                                      \
            m_dm.CDSet_##section->CheckBrowseMode();                                               \
        } catch (const std::exception&) {                                                          \
        }                                                                                          \
    }
    // Expands to one guarded post for each dataset in the list, so a dataset added there is
    // covered here too.
    KESTROVA_DATASETS(KESTROVA_POST_DATASET)
#undef KESTROVA_POST_DATASET
}

void TdmLinkData::beginSection(const QStringList& dataSets)
{
    std::vector<Kept> kept;
    for (const QString& name : dataSets) {
        ClientDataSet* dataSet = m_dm.dataSet(name);
        if (!dataSet)
            continue;
        dataSet->CheckBrowseMode();
        // The position is noted after the pending edit has been settled, and is the one endSection
        // goes back to.
        kept.push_back({dataSet, dataSet->RecNo()});
        dataSet->DisableControls();
    }
    // Pushed even when no name matched; otherwise the matching endSection would pop an outer
    // section.
    m_sections.push_back(std::move(kept));
}

void TdmLinkData::endSection()
{
    if (m_sections.empty())
        return;
    const std::vector<Kept> kept = std::move(m_sections.back());
    // Removed before the work below, so the stack stays balanced even when this call throws.
    m_sections.pop_back();
    bool failed = false;
    // Goes backwards, so for a dataset named twice the position noted first is restored last.
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
        // The controls come back on whatever happens to the pending edit.
        try {
            it->dataSet->CheckBrowseMode();
            if (it->recNo > 0)
                it->dataSet->SetRecNo(it->recNo);
        } catch (const std::exception&) {
            failed = true;
        }
        it->dataSet->EnableControls();
    }
    // Thrown only after the loop, when the controls of the whole section are enabled again.
    if (failed)
        throw std::runtime_error("a section dataset refused its pending edit");
}

ClientDataSet* TdmLinkData::dataSet(const QString& name)
{
    return m_dm.dataSet(name);
}

} // namespace kestrova
