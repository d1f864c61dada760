#pragma once

#include "codec/linkdata.h"

#include <QList>
#include <functional>
#include <vector>

namespace kestrova {

class DataModule;
class ClientDataSet;

// The link layer's view of the data module: the current installation record of CDSet_Kestrova
// and the section datasets named by each command.
class DataModuleLinkData : public LinkData {
public:
    // The model functions of the data module (DataModule.GetSystemType, ModelNames).
    DataModuleLinkData(DataModule& dm, std::function<int()> modelIndex,
                       std::function<QString(int)> modelName);

    int modelIndex() override;
    QString modelName(int modelIndex) override;
    QString installationText(const QString& field) override;
    void setInstallationText(const QString& field, const QString& value) override;
    void postInstallation() override;
    void postAllDataSets() override;
    void beginSection(const QStringList& dataSets) override;
    void endSection() override;
    ClientDataSet* dataSet(const QString& name) override;

private:
    struct Kept {
        ClientDataSet* dataSet;
        int recNo;
    };

    DataModule& m_dm;
    std::function<int()> m_modelIndex;
    std::function<QString(int)> m_modelName;
    std::vector<std::vector<Kept>> m_sections;
};

} // namespace kestrova
