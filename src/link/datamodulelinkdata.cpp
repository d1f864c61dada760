#include "link/datamodulelinkdata.h"

#include "data/datamodule.h"

#include <exception>

namespace kestrova {

DataModuleLinkData::DataModuleLinkData(DataModule& dm, std::function<int()> modelIndex,
                                       std::function<QString(int)> modelName)
    : m_dm(dm), m_modelIndex(std::move(modelIndex)), m_modelName(std::move(modelName))
{
}

int DataModuleLinkData::modelIndex()
{
    return m_modelIndex ? m_modelIndex() : 0;
}

QString DataModuleLinkData::modelName(int modelIndex)
{
    return m_modelName ? m_modelName(modelIndex) : QString();
}

QString DataModuleLinkData::installationText(const QString& field)
{
    ClientDataSet* master = m_dm.CDSet_Kestrova;
    if (!master || !master->Active() || master->RecordCount() == 0)
        return {};
    return master->FieldByName(field).AsString();
}

void DataModuleLinkData::setInstallationText(const QString& field, const QString& value)
{
    ClientDataSet* master = m_dm.CDSet_Kestrova;
    if (!master || !master->Active() || master->RecordCount() == 0)
        return;
    master->Edit();
    master->FieldByName(field).SetAsString(value);
    master->Post();
}

void DataModuleLinkData::postInstallation()
{
    if (m_dm.CDSet_Kestrova)
        m_dm.CDSet_Kestrova->CheckBrowseMode();
}

void DataModuleLinkData::postAllDataSets()
{
    // Every dataset gets its chance even when another one refuses its pending edit.
#define KESTROVA_POST_DATASET(section)                                                             \
    if (m_dm.CDSet_##section) {                                                                    \
        try {                                                                                      \
            m_dm.CDSet_##section->CheckBrowseMode();                                               \
        } catch (const std::exception&) {                                                          \
        }                                                                                          \
    }
    KESTROVA_DATASETS(KESTROVA_POST_DATASET)
#undef KESTROVA_POST_DATASET
}

void DataModuleLinkData::beginSection(const QStringList& dataSets)
{
    std::vector<Kept> kept;
    for (const QString& name : dataSets) {
        ClientDataSet* dataSet = m_dm.dataSet(name);
        if (!dataSet)
            continue;
        dataSet->CheckBrowseMode();
        kept.push_back({dataSet, dataSet->RecNo()});
        dataSet->DisableControls();
    }
    m_sections.push_back(std::move(kept));
}

void DataModuleLinkData::endSection()
{
    if (m_sections.empty())
        return;
    const std::vector<Kept> kept = std::move(m_sections.back());
    m_sections.pop_back();
    bool failed = false;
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
    if (failed)
        throw std::runtime_error("a section dataset refused its pending edit");
}

ClientDataSet* DataModuleLinkData::dataSet(const QString& name)
{
    return m_dm.dataSet(name);
}

} // namespace kestrova
