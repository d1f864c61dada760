#pragma once

#include <QString>
#include <QStringList>

namespace kestrova {

class ClientDataSet;

// What the link layer needs from the data module, on the current installation record. The
// program's implementation sits on DataModule; tests use a plain one.
class LinkData {
public:
    virtual ~LinkData() = default;

    virtual int modelIndex() = 0;                  // DataModule.GetSystemType
    virtual QString modelName(int modelIndex) = 0; // ModelNames
    // A text field of the current installation record ("_PswTeleGestione", "_NomeCliente").
    virtual QString installationText(const QString& field) = 0;
    virtual void setInstallationText(const QString& field, const QString& value) = 0;
    virtual void postInstallation() = 0; // post a pending edit of CDSet_Kestrova
    virtual void postAllDataSets() = 0;  // post a pending edit of every dataset

    // Around one codec call: post pending edits of these datasets, remember their record
    // numbers and switch their controls off; endSection() undoes it in reverse, also after an
    // exception.
    virtual void beginSection(const QStringList& dataSets) = 0;
    virtual void endSection() = 0;

    // A section dataset of the current installation by its component name ("CDSet_Ingressi");
    // null when there is none.
    virtual ClientDataSet* dataSet(const QString& name)
    {
        Q_UNUSED(name);
        return nullptr;
    }
};

} // namespace kestrova
