/*
 * Opens or creates the database file, builds a dataset for each schema entry that can be built,
 * and saves everything when the module goes. The constructor builds the datasets and attaches the
 * field rules; DataModuleCreate() then finds the file, opens the master and has the windows
 * created. Import and New Config switch the run to another file, and both post and save the
 * current one first. DatabaseFileName is the shared state: it is written to the settings after
 * each successful switch, so that the next start finds the same file.
 */
#include "data/tdm.h"

#include "base/messagebox.h"
#include "base/settings.h"
#include "data/rowaccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cstdio>

namespace kestrova {

TDM* DM = nullptr;

namespace {

const QString& incompatibleText()
{
    static const QString text = QStringLiteral(
        "Incompatible base de datos... eliminar or cambiar el nombre del archivo *.cds");
    return text;
}

const QString& importFailedText()
{
    static const QString text = QStringLiteral("El catalogo no correspone a las tablas");
    return text;
}

} // namespace

TDM::TDM(QObject* parent) : TDM(kestrovaSchema(), parent) {}

TDM::TDM(const std::vector<DataSetDef>& schema, QObject* parent) : QObject(parent)
{
    build(schema);
    attachFieldRules();
    DM = this;
}

// Parents must stand before their children in the schema, because dataSet() searches only what has
// been built so far.
void TDM::build(const std::vector<DataSetDef>& schema)
{
    db_ = std::make_unique<Database>(schema);
    for (const DataSetDef& def : schema) {
        ClientDataSet* ds = nullptr;
        if (def.parent.isEmpty()) {
            ds = new ClientDataSet(*db_, def, this);
        } else {
            ClientDataSet* parentDs = dataSet(def.parent);
            if (!parentDs)
                continue; // a schema error; the schema tests name it
            ds = new ClientDataSet(*parentDs, def, this);
        }
        ds->setObjectName(def.name);
        dataSets_.push_back(ds);
        DataSource* source = nullptr;
        if (!def.dataSource.isEmpty()) {
            source = new DataSource(def.dataSource, ds, this);
            source->setObjectName(def.dataSource);
            dataSources_.push_back(source);
        }
// Expands to one name comparison per section and sets the matching CDSet_ and DataSource_ members;
// a dataset without a source leaves the latter null.
#define KESTROVA_BIND_DATASET(section)                                                             \
    if (def.name == QLatin1String("CDSet_" #section)) {                                            \
        CDSet_##section = ds;                                                                      \
        DataSource_##section = source;                                                             \
    }
        KESTROVA_DATASETS(KESTROVA_BIND_DATASET)
#undef KESTROVA_BIND_DATASET
    }
}

TDM::~TDM()
{
    // Saving needs the datasets and the open file, so it comes before anything is deleted. The
    // datasets are QObject children: left to the base destructor, they would outlive db_.
    DataModuleDestroy();
    // Children before their parents, all before the database they show.
    for (auto it = dataSets_.rbegin(); it != dataSets_.rend(); ++it)
        delete *it;
    dataSets_.clear();
    if (DM == this)
        DM = nullptr;
}

ClientDataSet* TDM::dataSet(const QString& name) const
{
    for (ClientDataSet* ds : dataSets_) {
        if (ds->name() == name)
            return ds;
    }
    return nullptr;
}

DataSource* TDM::dataSource(const QString& name) const
{
    for (DataSource* s : dataSources_) {
        if (s->name() == name)
            return s;
    }
    return nullptr;
}

// The master is the first dataset that was built; null when there is none.
ClientDataSet* TDM::master() const
{
    return dataSets_.empty() || !dataSets_.front()->def().parent.isEmpty() ? nullptr
                                                                           : dataSets_.front();
}

// Without stored settings DatabaseFileName keeps the value it had.
void TDM::RegDatabase_load()
{
    if (!programSettingsExist())
        return;
    DatabaseFileName = programSettings()->value(QStringLiteral("DATABASE")).toString();
}

void TDM::RegDatabase_save()
{
    auto settings = programSettings();
    settings->setValue(QStringLiteral("DATABASE"), DatabaseFileName);
    settings->sync();
}

bool TDM::DataModuleCreate()
{
    RegDatabase_load();
    QString error;
    if (!DatabaseFileName.isEmpty() && QFileInfo::exists(DatabaseFileName)) {
        if (!db_->open(DatabaseFileName, &error)) {
            messageBox(incompatibleText(), MsgButtons::Ok, MsgIcon::Critical);
            return false;
        }
        RegDatabase_save();
    } else {
        // No usable path: a new file such as KestrovaTemp42.cds is made in the program folder, the
        // number running from 0 to 99.
        DatabaseFileName = QDir(programFolder())
                               .filePath(QStringLiteral("KestrovaTemp") +
                                         QString::number(QRandomGenerator::global()->bounded(100)) +
                                         QStringLiteral(".cds"));
        if (!db_->create(DatabaseFileName, &error)) {
            reportSaveFailure(error);
            return false;
        }
        RegDatabase_save();
    }
    // The master is opened before the windows are made, so that they find its rows when they bind.
    if (ClientDataSet* m = master())
        m->Open();
    if (createWindows)
        createWindows(*this);
    return true;
}

// Returns false in every case, so that a failing caller can return its result directly.
bool TDM::reportSaveFailure(const QString& error)
{
    messageBox(QStringLiteral("No se pudo guardar la base de datos ") + DatabaseFileName +
                   QStringLiteral("\r\n") + error,
               MsgButtons::Ok, MsgIcon::Critical);
    return false;
}

bool TDM::saveDatabase(QString* error)
{
    if (ClientDataSet* m = master())
        m->CheckBrowseMode();
    QString err;
    if (!db_->save(&err)) {
        if (error)
            *error = err;
        return reportSaveFailure(err);
    }
    return true;
}

void TDM::DataModuleDestroy()
{
    if (destroyed_)
        return;
    // Set before the work, so that the destructor does nothing after an explicit call.
    destroyed_ = true;
    if (!db_ || !db_->isOpen())
        return;
    // The file is written even when posting the pending edit fails.
    try {
        if (ClientDataSet* m = master())
            m->CheckBrowseMode();
    } catch (...) {
        // The master could not be posted as a whole: each dataset is tried by itself, and one that
        // throws does not stop the others.
        for (ClientDataSet* ds : dataSets_) {
            try {
                ds->CheckBrowseMode();
            } catch (...) {
            }
        }
    }
    QString err;
    if (!db_->save(&err))
        reportSaveFailure(err);
    if (ClientDataSet* m = master())
        m->Close();
    db_->close();
}

// Applying it twice changes nothing: "casa" becomes "casa.cds" and stays so. The case counts, so
// "casa.CDS" becomes "casa.CDS.cds".
QString TDM::withCdsExtension(const QString& chosen)
{
    if (chosen.endsWith(QLatin1String(".cds"), Qt::CaseSensitive))
        return chosen;
    return chosen + QStringLiteral(".cds");
}

bool TDM::importDatabase(const QString& path)
{
    ClientDataSet* m = master();
    if (m)
        m->CheckBrowseMode();
    QString err;
    if (db_->isOpen() && !db_->save(&err)) {
        // Closing now would lose what was typed: keep the current file open instead.
        return reportSaveFailure(err);
    }
    // The datasets are closed before the file they read from.
    if (m)
        m->Close();
    db_->close();
    if (!db_->open(path, &err)) {
        messageBox(importFailedText(), MsgButtons::Ok, MsgIcon::Critical);
        return false;
    }
    // The name and the setting change only once the new file is open.
    DatabaseFileName = path;
    RegDatabase_save();
    if (m)
        m->Open();
    return true;
}

bool TDM::exportDatabase(const QString& path)
{
    if (DatabaseFileName.isEmpty() || !QFileInfo::exists(DatabaseFileName))
        return false;
    const QString target = withCdsExtension(path);
    const QFileInfo source(DatabaseFileName), dest(target);
    // A missing file has an empty canonical path, so the target's existence is asked first.
    if (dest.exists() && source.canonicalFilePath() == dest.canonicalFilePath())
        return true; // the file is its own copy
    // The copy is made beside the target and renamed over it, so a copy that fails leaves the
    // target's own file as it was. QFile::copy() does not overwrite, hence the removal of a
    // leftover.
    const QString temp = target + QStringLiteral(".new");
    QFile::remove(temp);
    if (!QFile::copy(DatabaseFileName, temp))
        return false;
    // SQLite would take a journal left from the former target as belonging to the new file.
    QFile::remove(target + QStringLiteral("-journal"));
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) !=
        0) {
        QFile::remove(temp);
        return false;
    }
    return true;
}

bool TDM::newConfig(const QString& path)
{
    const QString target = withCdsExtension(path);
    ClientDataSet* m = master();
    if (m)
        m->CheckBrowseMode();
    QString err;
    // The current file is saved before the switch, and the master is emptied only after it.
    if (!db_->save(&err))
        return reportSaveFailure(err);
    if (!db_->saveCopyAs(target, &err) || !db_->rebind(target, &err))
        return reportSaveFailure(err);
    DatabaseFileName = target;
    RegDatabase_save();
    if (!m)
        return true;
    // Stays in force until the function returns, over all the deletes.
    const ControlsSuspended suspended(*m);
    while (!m->IsEmpty()) {
        const int before = m->RecordCount();
        if (deleteMasterRecord)
            deleteMasterRecord(*this);
        else
            m->Delete();
        if (m->RecordCount() >= before)
            break; // a delete that removes nothing would loop for ever
    }
    return true;
}

} // namespace kestrova
