#include "data/datamodule.h"

#include "base/messagebox.h"
#include "base/settings.h"
#include "data/rowaccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>
#include <filesystem>
#include <system_error>

namespace kestrova {

DataModule* DM = nullptr;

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

// Whether two names reach the same file: the same clean path, or the same file on disk (a
// symbolic or hard link, "./", "..").
bool sameFile(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    if (QDir::cleanPath(QFileInfo(a).absoluteFilePath()) ==
        QDir::cleanPath(QFileInfo(b).absoluteFilePath()))
        return true;
    std::error_code ec;
    return std::filesystem::equivalent(QFile::encodeName(a).toStdString(),
                                       QFile::encodeName(b).toStdString(), ec);
}

bool present(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink(); // a dangling link still holds the name
}

// Claims a new "KestrovaTemp<n>.cds" in `folder` by creating it exclusively, so that nothing
// that exists is replaced and two programs starting at once never share a file: a random free
// number 0..99, once those are all taken the next free number above. A number whose journal or
// half-written file is still there counts as taken. Returns the name; `error` is set when the
// folder refuses to create it.
QString claimTempDatabase(const QString& folder, QString* error)
{
    const QDir dir(folder);
    const auto nameOf = [&dir](int n) {
        return dir.filePath(QStringLiteral("KestrovaTemp") + QString::number(n) +
                            QStringLiteral(".cds"));
    };
    const auto taken = [](const QString& path) {
        return present(path) || present(path + QStringLiteral("-journal")) ||
               present(path + QStringLiteral(".new"));
    };
    QList<int> freeNumbers;
    for (int n = 0; n < 100; ++n) {
        if (!taken(nameOf(n)))
            freeNumbers.append(n);
    }
    int next = 100;
    for (;;) {
        int n = 0;
        if (!freeNumbers.isEmpty()) {
            n = freeNumbers.takeAt(QRandomGenerator::global()->bounded(int(freeNumbers.size())));
        } else {
            while (taken(nameOf(next)))
                ++next;
            n = next++;
        }
        const QString path = nameOf(n);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return path;
        if (!present(path)) {
            *error = file.errorString();
            return path;
        }
        // Another program took it since the look: try the next one.
    }
}

} // namespace

DataModule::DataModule(QObject* parent) : DataModule(kestrovaSchema(), parent) {}

DataModule::DataModule(const std::vector<DataSetDef>& schema, QObject* parent) : QObject(parent)
{
    build(schema);
    attachFieldRules();
    DM = this;
}

void DataModule::build(const std::vector<DataSetDef>& schema)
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
#define KESTROVA_BIND_DATASET(section)                                                             \
    if (def.name == QLatin1String("CDSet_" #section)) {                                            \
        CDSet_##section = ds;                                                                      \
        DataSource_##section = source;                                                             \
    }
        KESTROVA_DATASETS(KESTROVA_BIND_DATASET)
#undef KESTROVA_BIND_DATASET
    }
}

DataModule::~DataModule()
{
    DataModuleDestroy();
    // Children before their parents, all before the database they show.
    for (auto it = dataSets_.rbegin(); it != dataSets_.rend(); ++it)
        delete *it;
    dataSets_.clear();
    if (DM == this)
        DM = nullptr;
}

ClientDataSet* DataModule::dataSet(const QString& name) const
{
    for (ClientDataSet* ds : dataSets_) {
        if (ds->name() == name)
            return ds;
    }
    return nullptr;
}

DataSource* DataModule::dataSource(const QString& name) const
{
    for (DataSource* s : dataSources_) {
        if (s->name() == name)
            return s;
    }
    return nullptr;
}

ClientDataSet* DataModule::master() const
{
    return dataSets_.empty() || !dataSets_.front()->def().parent.isEmpty() ? nullptr
                                                                           : dataSets_.front();
}

void DataModule::RegDatabase_load()
{
    if (!programSettingsExist())
        return;
    DatabaseFileName = programSettings()->value(QStringLiteral("DATABASE")).toString();
}

void DataModule::RegDatabase_save()
{
    auto settings = programSettings();
    settings->setValue(QStringLiteral("DATABASE"), DatabaseFileName);
    settings->sync();
}

bool DataModule::DataModuleCreate()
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
        if (!createTempDatabase())
            return false;
        RegDatabase_save();
    }
    if (ClientDataSet* m = master())
        m->Open();
    if (createWindows)
        createWindows(*this);
    return true;
}

bool DataModule::createTempDatabase()
{
    QString error;
    const QString path = claimTempDatabase(programFolder(), &error);
    DatabaseFileName = path;
    if (!error.isEmpty())
        return reportSaveFailure(path, error);
    // The claimed file is empty and ours: the new database replaces it.
    if (!db_->create(path, &error)) {
        QFile::remove(path);
        return reportSaveFailure(path, error);
    }
    return true;
}

bool DataModule::reportSaveFailure(const QString& file, const QString& error) const
{
    messageBox(QStringLiteral("No se pudo guardar la base de datos ") + file +
                   QStringLiteral("\r\n") + error,
               MsgButtons::Ok, MsgIcon::Critical);
    return false;
}

bool DataModule::saveDatabase(QString* error)
{
    if (ClientDataSet* m = master())
        m->CheckBrowseMode();
    QString err;
    if (!db_->save(&err)) {
        if (error)
            *error = err;
        return reportSaveFailure(DatabaseFileName, err);
    }
    return true;
}

void DataModule::DataModuleDestroy()
{
    if (destroyed_)
        return;
    destroyed_ = true;
    if (!db_ || !db_->isOpen())
        return;
    // The file is written even when posting the pending edit fails.
    try {
        if (ClientDataSet* m = master())
            m->CheckBrowseMode();
    } catch (...) {
        for (ClientDataSet* ds : dataSets_) {
            try {
                ds->CheckBrowseMode();
            } catch (...) {
            }
        }
    }
    QString err;
    if (!db_->save(&err))
        reportSaveFailure(DatabaseFileName, err);
    if (ClientDataSet* m = master())
        m->Close();
    db_->close();
}

QString DataModule::withCdsExtension(const QString& chosen)
{
    if (chosen.endsWith(QLatin1String(".cds"), Qt::CaseSensitive))
        return chosen;
    return chosen + QStringLiteral(".cds");
}

bool DataModule::importDatabase(const QString& path)
{
    ClientDataSet* m = master();
    if (m)
        m->CheckBrowseMode();
    QString err;
    if (db_->isOpen() && !db_->save(&err)) {
        // Closing now would lose what was typed: keep the current file open instead.
        return reportSaveFailure(DatabaseFileName, err);
    }
    if (m)
        m->Close();
    db_->close();
    if (!db_->open(path, &err)) {
        messageBox(importFailedText(), MsgButtons::Ok, MsgIcon::Critical);
        return false;
    }
    DatabaseFileName = path;
    RegDatabase_save();
    if (m)
        m->Open();
    return true;
}

bool DataModule::isCurrentFile(const QString& path) const
{
    return sameFile(path, DatabaseFileName);
}

bool DataModule::saveAs(const QString& chosen)
{
    if (isCurrentFile(chosen))
        return saveDatabase();
    const QString target = withCdsExtension(chosen);
    if (isCurrentFile(target))
        return saveDatabase();
    if (ClientDataSet* m = master())
        m->CheckBrowseMode();
    // The current file keeps what was last saved; the changes since go to the new one.
    const QString previous = db_->fileName();
    QString err;
    if (!db_->copySavedAs(target, &err) || !db_->rebind(target, &err))
        return reportSaveFailure(target, err);
    if (!db_->save(&err)) {
        QString ignored;
        db_->rebind(previous, &ignored);
        return reportSaveFailure(target, err);
    }
    DatabaseFileName = target;
    RegDatabase_save();
    return true;
}

bool DataModule::exportDatabase(const QString& path)
{
    if (DatabaseFileName.isEmpty() || !QFileInfo::exists(DatabaseFileName))
        return false;
    const QString target = withCdsExtension(path);
    if (ClientDataSet* m = master())
        m->CheckBrowseMode();
    QString err;
    bool copied = false;
    if (isCurrentFile(target)) {
        copied = db_->save(&err); // the file is its own copy
    } else if (db_->isOpen()) {
        copied = db_->saveCopyAs(target, &err);
    } else {
        // Closed by a failed import: the file holds what was written before it.
        Database saved(db_->schema());
        copied = saved.open(DatabaseFileName, &err) && saved.copySavedAs(target, &err);
    }
    if (!copied)
        messageBox(QStringLiteral("No se pudo exportar la base de datos ") + target +
                       QStringLiteral(": ") + err,
                   MsgButtons::Ok, MsgIcon::Critical);
    return copied;
}

bool DataModule::newConfigAllowed(const QString& path) const
{
    const QString target = withCdsExtension(path);
    if (!isCurrentFile(target))
        return true;
    messageBox(QStringLiteral("El archivo ") + target +
                   QStringLiteral(" es la base de datos actual: elija otro nombre para la "
                                  "nueva configuración"),
               MsgButtons::Ok, MsgIcon::Warning);
    return false;
}

bool DataModule::newConfig(const QString& path)
{
    if (!newConfigAllowed(path))
        return false;
    const QString target = withCdsExtension(path);
    ClientDataSet* m = master();
    if (m)
        m->CheckBrowseMode();
    QString err;
    if (!db_->save(&err))
        return reportSaveFailure(DatabaseFileName, err);
    if (!db_->saveCopyAs(target, &err) || !db_->rebind(target, &err))
        return reportSaveFailure(target, err);
    DatabaseFileName = target;
    RegDatabase_save();
    if (!m)
        return true;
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
