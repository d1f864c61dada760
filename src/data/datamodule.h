#pragma once

#include "data/clientdataset.h"
#include "data/database.h"
#include "data/datasets.h"
#include "data/datasource.h"
#include "data/models.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace kestrova {

// The data module: owns the database file and every dataset for the whole run.
// Datasets are members named as in the data model: DM->CDSet_Ingressi, DM->DataSource_Ingressi
// (a dataset without a data source has a null DataSource_ member).
class DataModule : public QObject {
    Q_OBJECT
public:
    explicit DataModule(QObject* parent = nullptr);
    // With another schema (tests); it must outlive the module.
    explicit DataModule(const std::vector<DataSetDef>& schema, QObject* parent = nullptr);
    ~DataModule() override; // saves, see DataModuleDestroy

#define KESTROVA_DECLARE_DATASET(section)                                                          \
    ClientDataSet* CDSet_##section = nullptr;                                                      \
    DataSource* DataSource_##section = nullptr;
    KESTROVA_DATASETS(KESTROVA_DECLARE_DATASET)
#undef KESTROVA_DECLARE_DATASET
    // The wireless datasets' sources are named after the master's fields.
    DataSource*& DataSource_RadioDevice = DataSource_DeviceRadio;
    DataSource*& DataSource_RadioDevice800 = DataSource_DeviceRadio800;

    ClientDataSet* dataSet(const QString& name) const; // "CDSet_Uscite"; null when unknown
    DataSource* dataSource(const QString& name) const; // "DataSource_Uscite"
    Database& database()
    {
        return *db_;
    }

    // Start-up steps 1 to 5 (settings path, open or create the file). Returns false after the
    // "Incompatible base de datos..." message: the caller ends the process with code 0.
    bool DataModuleCreate();
    void DataModuleDestroy();
    void RegDatabase_load();
    void RegDatabase_save();
    bool saveDatabase(QString* error = nullptr); // posts a pending edit, writes what changed

    // File actions of the installation list (dialogs are the caller's; paths come chosen).
    // "Save as": the installations go to the chosen file, which becomes the current one; the
    // current file itself is simply saved.
    bool saveAs(const QString& chosen);
    bool importDatabase(const QString& path); // "Import DB"
    // "Export DB": a copy of the installations as they are now; the current file stays current.
    bool exportDatabase(const QString& path);
    bool newConfig(const QString& path); // "New Config"
    // False, after its message, when `path` is the current file (however it is spelled):
    // "New Config" would write the installations there and then delete them all.
    bool newConfigAllowed(const QString& path) const;
    bool isCurrentFile(const QString& path) const; // also through a link or another spelling
    static QString withCdsExtension(const QString& chosen);

    QString DatabaseFileName;

    // Where the other windows are created (step 6); set by the program before DataModuleCreate.
    std::function<void(DataModule&)> createWindows;
    // Deletes the current installation ("New Config" calls it until the master is empty); the
    // field rules install the section-by-section delete. Unset: the master row is deleted.
    std::function<void(DataModule&)> deleteMasterRecord;

    ClientDataSet* master() const; // CDSet_Kestrova (or the test schema's master)

    // ---- Panel models, field rules, new installation, delete (models.cpp, rules.cpp,
    // newinstallation.cpp) ----
    ModelLimits Limits;        // counts and limits of the model last selected
    int GetSystemType() const; // ModelIndex of the current installation's _TipoCentrale
    void SelectSystem(int modelIndex);
    bool canUserInsert(const ClientDataSet& dataSet) const; // a grid's insert path asks
    bool AddDataSet(int modelIndex);                   // new installation; false after its message
    bool DeleteMasterRecord(QString* error = nullptr); // the current installation, as one step
    void DefaultOpzioniRadio800(); // into the current CDSet_DeviceRadio800 row (Edit/Insert)
    void attachFieldRules();       // hangs the field rules on the datasets; once
    int quietRules = 0;            // while above 0 the rules show no warning
    // What the rules need of the panel link, given by its owner: an exchange is running (the
    // duplicate-code warning waits), and the panel's word dictionary no longer matches.
    std::function<bool()> exchangeBusy;
    std::function<void()> dictionaryChanged;
    // ---- end of models and rules ----

private:
    void build(const std::vector<DataSetDef>& schema);
    bool reportSaveFailure(const QString& file, const QString& error) const;
    bool createTempDatabase(); // first start

    std::unique_ptr<Database> db_;
    std::vector<ClientDataSet*> dataSets_; // schema order
    std::vector<DataSource*> dataSources_;
    bool destroyed_ = false;
};

// The one data module of the program (null before it is created).
extern DataModule* DM;

} // namespace kestrova
