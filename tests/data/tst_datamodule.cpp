#include "base/messagebox.h"
#include "base/settings.h"
#include "data/datamodule.h"
#include "dbtestutil.h"
#include "testschema.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace kestrova;
using namespace kestrova::test;
using namespace Qt::StringLiterals;

namespace {

const QString kIncompatible =
    u"Incompatible base de datos... eliminar or cambiar el nombre del archivo *.cds"_s;
const QString kImportFailed = u"El catalogo no correspone a las tablas"_s;

struct Messages {
    QStringList texts;
    MessageHandler previous;
    Messages()
    {
        previous = setMessageHandler([this](const MessageRequest& r) {
            texts << r.text;
            return MsgResult::Ok;
        });
    }
    ~Messages() { setMessageHandler(previous); }
};

void setDatabaseSetting(const QString& path)
{
    auto s = programSettings();
    s->setValue(u"DATABASE"_s, path);
    s->sync();
}

QString databaseSetting()
{
    return programSettings()->value(u"DATABASE"_s).toString();
}

void addInstallations(DataModule& dm, int count, int firstId = 1)
{
    ClientDataSet* m = dm.master();
    for (int i = 0; i < count; ++i) {
        m->Append();
        m->FieldByName(u"_ID"_s).SetAsInteger(firstId + i);
        m->FieldByName(u"_NomeCliente"_s).SetAsString(u"Cliente %1"_s.arg(firstId + i));
        m->Post();
        ClientDataSet* zones = dm.dataSet(u"CDSet_Ingressi"_s);
        zones->Append();
        zones->FieldByName(u"_ID"_s).SetAsInteger(1);
        zones->Post();
    }
}

// A file of the small schema with `count` installations, saved.
QString makeFile(const QString& path, int count)
{
    Database db(smallSchema());
    if (!db.create(path))
        return {};
    ClientDataSet m(db, smallSchema()[0]);
    m.Open();
    for (int i = 1; i <= count; ++i) {
        m.Append();
        m.FieldByName(u"_ID"_s).SetAsInteger(i);
        m.FieldByName(u"_NomeCliente"_s).SetAsString(u"Archivo %1"_s.arg(i));
        m.Post();
    }
    return db.save() ? path : QString();
}

// Files this test puts into the program's folder; other tests start the program there too, so
// only these are looked at and removed.
QStringList& madeFiles()
{
    static QStringList files;
    return files;
}

QString tempName(int n)
{
    return QDir(programFolder()).filePath(u"KestrovaTemp%1.cds"_s.arg(n));
}

void putFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    madeFiles() << path;
}

// The bytes of each file (what a dangling link points to, for a link).
QMap<QString, QByteArray> contents(const QStringList& paths)
{
    QMap<QString, QByteArray> files;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        QFile file(path);
        if (info.isSymLink() && !info.exists())
            files.insert(path, "link to " + info.symLinkTarget().toUtf8());
        else
            files.insert(path, file.open(QIODevice::ReadOnly) ? file.readAll() : "missing");
    }
    return files;
}

void removeMadeFiles()
{
    for (const QString& path : std::as_const(madeFiles()))
        QFile::remove(path);
    madeFiles().clear();
}

QStringList clientNames(const QString& path)
{
    QStringList names;
    withSql(path, [&](SqlConn& sql) {
        for (const QVariant& v :
             sqlColumn(sql, u"SELECT _NomeCliente FROM CDSet_Kestrova ORDER BY row_key"_s))
            names << v.toString();
    });
    return names;
}

} // namespace

class TestDataModule : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    void init() { programSettings()->clear(); }
    void cleanup() { removeMadeFiles(); }

    void firstStartCreatesTempFile()
    {
        Messages msgs;
        const QString configured = QDir(programFolder()).filePath(u"Kestrova.cds"_s);
        setDatabaseSetting(configured);
        bool windowsCreated = false;
        {
            DataModule dm;
            QCOMPARE(DM, &dm);
            dm.createWindows = [&](DataModule& m) {
                windowsCreated = true;
                QVERIFY(m.CDSet_Kestrova->Active());
            };
            QVERIFY(dm.DataModuleCreate());
            QVERIFY(windowsCreated);
            const QFileInfo file(dm.DatabaseFileName);
            const auto match =
                QRegularExpression(u"^KestrovaTemp(\\d+)\\.cds$"_s).match(file.fileName());
            QVERIFY2(match.hasMatch(), qPrintable(file.fileName()));
            QVERIFY(match.captured(1).toInt() >= 0 && match.captured(1).toInt() <= 99);
            QCOMPARE(file.absolutePath(), QDir(programFolder()).absolutePath());
            QVERIFY(file.exists());
            QCOMPARE(databaseSetting(), dm.DatabaseFileName);
            QCOMPARE(dm.CDSet_Kestrova->RecordCount(), 0);
            QVERIFY(dm.DataSource_Ingressi);
            QCOMPARE(dm.dataSource(u"DataSource_Uscite"_s), dm.DataSource_Uscite);
            QCOMPARE(dm.dataSet(u"CDSet_Time_Uscite"_s), dm.CDSet_Time_Uscite);
            QFile::remove(dm.DatabaseFileName);
        }
        QCOMPARE(DM, nullptr);
        QVERIFY(!QFileInfo::exists(configured));
        QVERIFY(msgs.texts.isEmpty());
    }

    // Files of the program's folder before the first start: "n" a database file of that number,
    // "n-journal" / "n.new" only what a save left of it, "n>" a link to a missing file.
    void firstStartNeverReplacesAFile_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QList<int>>("expected"); // numbers the new file may take

        QStringList all;
        for (int n = 0; n < 100; ++n)
            all << QString::number(n);
        QList<int> anyNumber;
        for (int n = 0; n < 100; ++n)
            anyNumber << n;
        const auto allBut = [&all](const QStringList& others) {
            QStringList files;
            for (const QString& n : all) {
                if (!others.contains(n))
                    files << n;
            }
            return files;
        };

        QTest::newRow("no file: a number 0..99") << QStringList() << anyNumber;
        QTest::newRow("some numbers taken: one of the free ones, never a taken one")
            << allBut({u"3"_s, u"57"_s, u"98"_s}) << QList<int>{3, 57, 98};
        QTest::newRow("all 100 taken: 100, nothing replaced") << all << QList<int>{100};
        QTest::newRow("100 and 101 taken as well: the next free number")
            << (all + QStringList{u"100"_s, u"101"_s}) << QList<int>{102};
        QTest::newRow("a journal or half-written file left alone keeps its number")
            << (allBut({u"5"_s, u"6"_s}) + QStringList{u"5-journal"_s, u"6.new"_s})
            << QList<int>{100};
        QTest::newRow("a link to a missing file is not written through")
            << (allBut({u"7"_s}) + QStringList{u"7>"_s}) << QList<int>{100};
    }
    void firstStartNeverReplacesAFile()
    {
        QFETCH(QStringList, before);
        QFETCH(QList<int>, expected);
        const QDir folder(programFolder());
        for (const QString& entry : before) {
            if (entry.endsWith(u'>')) {
                const QString n = entry.chopped(1);
                QVERIFY(QFile::link(dir.filePath(u"gone%1.cds"_s.arg(n)), tempName(n.toInt())));
                madeFiles() << tempName(n.toInt());
            } else {
                const int n = entry.section(QRegularExpression(u"[-.]"_s), 0, 0).toInt();
                putFile(tempName(n) + entry.mid(QString::number(n).size()),
                        "held by the installer: " + entry.toUtf8());
            }
        }
        const QMap<QString, QByteArray> existing = contents(madeFiles());
        Messages msgs;
        DataModule dm(smallSchema());
        QVERIFY(dm.DataModuleCreate());

        const QFileInfo file(dm.DatabaseFileName);
        const auto match =
            QRegularExpression(u"^KestrovaTemp(\\d+)\\.cds$"_s).match(file.fileName());
        QVERIFY2(match.hasMatch(), qPrintable(file.fileName()));
        QVERIFY2(expected.contains(match.captured(1).toInt()), qPrintable(file.fileName()));
        QVERIFY(!existing.contains(dm.DatabaseFileName));
        madeFiles() << dm.DatabaseFileName;
        QCOMPARE(file.absolutePath(), folder.absolutePath());
        QCOMPARE(databaseSetting(), dm.DatabaseFileName);
        QVERIFY(dm.CDSet_Kestrova->Active());
        QCOMPARE(dm.CDSet_Kestrova->RecordCount(), 0);
        QVERIFY(msgs.texts.isEmpty());
        // Everything that was there is still there, byte for byte; only the new file was added.
        QMap<QString, QByteArray> after = contents(madeFiles());
        after.remove(dm.DatabaseFileName);
        QCOMPARE(after, existing);
        QVERIFY(!QFileInfo::exists(dir.filePath(u"gone7.cds"_s)));
    }

    // Two programs that start at once both find no path in the settings: each claims a file of
    // its own, and neither touches the other's.
    void startsThatOverlapTakeFilesOfTheirOwn()
    {
        for (int n = 0; n < 100; ++n) {
            if (n != 10 && n != 20)
                putFile(tempName(n), "held by the installer");
        }
        DataModule first(smallSchema());
        QVERIFY(first.DataModuleCreate());
        madeFiles() << first.DatabaseFileName;
        addInstallations(first, 1);
        QVERIFY(first.saveDatabase());
        const QByteArray firstBytes = fileHash(first.DatabaseFileName);
        programSettings()->clear(); // the second start read the settings before the first wrote
        DataModule second(smallSchema());
        QVERIFY(second.DataModuleCreate());
        madeFiles() << second.DatabaseFileName;
        const QStringList names{first.DatabaseFileName, second.DatabaseFileName};
        QVERIFY2(names.contains(tempName(10)) && names.contains(tempName(20)),
                 qPrintable(names.join(u", "_s)));
        QCOMPARE(fileHash(first.DatabaseFileName), firstBytes);
        QCOMPARE(clientNames(first.DatabaseFileName), QStringList{u"Cliente 1"_s});
        QCOMPARE(second.CDSet_Kestrova->RecordCount(), 0);
    }

    void missingFileIsNotRecreated()
    {
        const QString gone = dir.filePath(u"deleted.cds"_s);
        setDatabaseSetting(gone);
        DataModule dm(smallSchema());
        QVERIFY(dm.DataModuleCreate());
        QVERIFY(dm.DatabaseFileName.contains(u"KestrovaTemp"_s));
        QVERIFY(!QFileInfo::exists(gone));
        QCOMPARE(databaseSetting(), dm.DatabaseFileName);
        QFile::remove(dm.DatabaseFileName);
    }

    void existingFileOpens()
    {
        const QString path = makeFile(dir.filePath(u"ok.cds"_s), 2);
        setDatabaseSetting(path);
        DataModule dm(smallSchema());
        QVERIFY(dm.DataModuleCreate());
        QCOMPARE(dm.DatabaseFileName, path);
        QCOMPARE(dm.CDSet_Kestrova->RecordCount(), 2);
        QCOMPARE(dm.CDSet_Kestrova->FieldByName(u"_NomeCliente"_s).AsString(), u"Archivo 1"_s);
    }

    void incompatibleFileEndsStartUpUntouched_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("not a database") << "text";
        QTest::newRow("empty file") << "empty";
        QTest::newRow("missing column") << "column";
        QTest::newRow("installation page claims more cells than it holds") << "page";
    }
    void incompatibleFileEndsStartUpUntouched()
    {
        QFETCH(QString, kind);
        const QString path = makeFile(dir.filePath(u"bad-%1.cds"_s.arg(kind)), 1);
        QFile f(path);
        if (kind == u"text") {
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a database\n");
            f.close();
        } else if (kind == u"empty") {
            QVERIFY(f.resize(0));
        } else if (kind == u"page") {
            QVERIFY(patchFile(path, rootPageHeader(path, u"CDSet_Kestrova"_s) + 3,
                              QByteArray("\x00\x53", 2)));
        } else {
            withSql(path, [](SqlConn& sql) {
                sql.exec(u"ALTER TABLE CDSet_Kestrova DROP COLUMN _Nota"_s);
            });
        }
        setDatabaseSetting(path);
        const QStringList keys = programSettings()->allKeys();
        const QByteArray hash = fileHash(path);
        Messages msgs;
        bool windowsCreated = false;
        {
            DataModule dm(smallSchema());
            dm.createWindows = [&](DataModule&) { windowsCreated = true; };
            QVERIFY(!dm.DataModuleCreate());
        }
        QCOMPARE(msgs.texts, QStringList{kIncompatible});
        QVERIFY(!windowsCreated);
        QCOMPARE(fileHash(path), hash);
        QCOMPARE(databaseSetting(), path);
        QCOMPARE(programSettings()->allKeys(), keys);
    }

    void destroySavesEvenWhenPostFails()
    {
        const QString path = makeFile(dir.filePath(u"destroy.cds"_s), 1);
        setDatabaseSetting(path);
        {
            DataModule dm(smallSchema());
            QVERIFY(dm.DataModuleCreate());
            addInstallations(dm, 1, 2);
            dm.CDSet_Kestrova->BeforePost = [](ClientDataSet&) {
                throw std::runtime_error("rule failed");
            };
            dm.CDSet_Kestrova->Edit();
            dm.CDSet_Kestrova->FieldByName(u"_NomeCliente"_s).SetAsString(u"pendiente"_s);
        }
        QCOMPARE(clientNames(path), QStringList({u"Archivo 1"_s, u"pendiente"_s}));
    }

    void saveDatabasePostsAndWrites()
    {
        const QString path = makeFile(dir.filePath(u"save.cds"_s), 1);
        setDatabaseSetting(path);
        DataModule dm(smallSchema());
        QVERIFY(dm.DataModuleCreate());
        dm.CDSet_Kestrova->Edit();
        dm.CDSet_Kestrova->FieldByName(u"_NomeCliente"_s).SetAsString(u"guardado"_s);
        QVERIFY(dm.saveDatabase());
        QCOMPARE(dm.CDSet_Kestrova->state(), ClientDataSet::State::Browse);
        QCOMPARE(clientNames(path), QStringList{u"guardado"_s});
    }

    void cdsExtension_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("used");
        QTest::newRow("no extension gets .cds") << "copia"
                                                << "copia.cds";
        QTest::newRow(".cds is kept") << "copia.cds"
                                      << "copia.cds";
        QTest::newRow("upper-case .CDS gets a second extension") << "copia.CDS"
                                                                 << "copia.CDS.cds";
        QTest::newRow("another extension is kept in front") << "copia.xml"
                                                            << "copia.xml.cds";
    }
    void cdsExtension()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, used);
        QCOMPARE(DataModule::withCdsExtension(chosen), used);
    }

    void exportCopiesWhatIsShown()
    {
        const QString path = makeFile(dir.filePath(u"export.cds"_s), 2);
        setDatabaseSetting(path);
        Messages msgs;
        DataModule dm(smallSchema());
        QVERIFY(dm.DataModuleCreate());
        dm.CDSet_Kestrova->Edit();
        dm.CDSet_Kestrova->FieldByName(u"_NomeCliente"_s).SetAsString(u"sin guardar"_s);
        dm.CDSet_Kestrova->Post();
        addInstallations(dm, 1, 3);
        dm.CDSet_Kestrova->Edit();
        dm.CDSet_Kestrova->FieldByName(u"_NomeCliente"_s).SetAsString(u"pendiente"_s);
        const QString target = dir.filePath(u"copia"_s);
        QFile old(target + u".cds"_s);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older export");
        old.close();
        QVERIFY(dm.exportDatabase(target));
        const QStringList shown{u"sin guardar"_s, u"Archivo 2"_s, u"pendiente"_s};
        QCOMPARE(clientNames(target + u".cds"_s), shown);
        QCOMPARE(dm.DatabaseFileName, path);
        QCOMPARE(databaseSetting(), path);
        QVERIFY(msgs.texts.isEmpty());
        // Later saves still go to the current file only.
        const QByteArray copied = fileHash(target + u".cds"_s);
        dm.CDSet_Kestrova->Edit();
        dm.CDSet_Kestrova->FieldByName(u"_NomeCliente"_s).SetAsString(u"despues"_s);
        QVERIFY(dm.saveDatabase());
        QCOMPARE(fileHash(target + u".cds"_s), copied);
        QCOMPARE(clientNames(path), (QStringList{u"sin guardar"_s, u"Archivo 2"_s, u"despues"_s}));
        // Exporting onto the current file saves it.
        dm.CDSet_Kestrova->Edit();
        dm.CDSet_Kestrova->FieldByName(u"_NomeCliente"_s).SetAsString(u"propio"_s);
        QVERIFY(dm.exportDatabase(path));
        QCOMPARE(clientNames(path), (QStringList{u"sin guardar"_s, u"Archivo 2"_s, u"propio"_s}));
        // No file on disk: nothing happens.
        dm.DatabaseFileName = dir.filePath(u"none.cds"_s);
        QVERIFY(!dm.exportDatabase(dir.filePath(u"other"_s)));
        QVERIFY(!QFileInfo::exists(dir.filePath(u"other.cds"_s)));
        dm.DatabaseFileName = path;
        QVERIFY(msgs.texts.isEmpty());
    }

    void newConfigEmptiesTheNewFileOnly()
    {
        const QString path = makeFile(dir.filePath(u"old.cds"_s), 5);
        setDatabaseSetting(path);
        const QString chosen = dir.filePath(u"nueva"_s);
        {
            DataModule dm(smallSchema());
            QVERIFY(dm.DataModuleCreate());
            int deletes = 0;
            dm.deleteMasterRecord = [&](DataModule& m) {
                ++deletes;
                m.CDSet_Kestrova->Delete();
            };
            dm.CDSet_Kestrova->SetRecNo(3);
            dm.CDSet_Kestrova->Edit();
            dm.CDSet_Kestrova->FieldByName(u"_NomeCliente"_s).SetAsString(u"editado"_s);
            QVERIFY(dm.newConfig(chosen));
            QCOMPARE(deletes, 5);
            QCOMPARE(dm.DatabaseFileName, chosen + u".cds"_s);
            QCOMPARE(databaseSetting(), chosen + u".cds"_s);
            QCOMPARE(dm.CDSet_Kestrova->RecordCount(), 0);
            QVERIFY(!dm.CDSet_Kestrova->ControlsDisabled());
            // Until the next save the new file holds the full copy.
            QCOMPARE(clientNames(chosen + u".cds"_s).size(), 5);
        }
        QCOMPARE(clientNames(path), QStringList({u"Archivo 1"_s, u"Archivo 2"_s, u"editado"_s,
                                                 u"Archivo 4"_s, u"Archivo 5"_s}));
        QCOMPARE(clientNames(chosen + u".cds"_s), QStringList());
    }

    void importSwitchesFiles()
    {
        const QString path = makeFile(dir.filePath(u"current.cds"_s), 2);
        const QString empty = makeFile(dir.filePath(u"empty.cds"_s), 0);
        const QString bad = dir.filePath(u"bad.cds"_s);
        QFile b(bad);
        QVERIFY(b.open(QIODevice::WriteOnly));
        b.write("garbage");
        b.close();
        setDatabaseSetting(path);
        Messages msgs;
        DataModule dm(smallSchema());
        QVERIFY(dm.DataModuleCreate());
        dm.CDSet_Kestrova->Edit();
        dm.CDSet_Kestrova->FieldByName(u"_NomeCliente"_s).SetAsString(u"antes"_s);

        // A file that is not a database: the current one was written, the master is closed.
        QVERIFY(!dm.importDatabase(bad));
        QCOMPARE(msgs.texts, QStringList{kImportFailed});
        QCOMPARE(dm.DatabaseFileName, path);
        QCOMPARE(databaseSetting(), path);
        QVERIFY(!dm.CDSet_Kestrova->Active());
        QCOMPARE(clientNames(path), QStringList({u"antes"_s, u"Archivo 2"_s}));
        QCOMPARE(fileHash(bad), QCryptographicHash::hash("garbage", QCryptographicHash::Sha256));
        const QByteArray written = fileHash(path);
        // Exported while closed: the copy holds what the failed import wrote first.
        QVERIFY(dm.exportDatabase(dir.filePath(u"closed"_s)));
        QCOMPARE(clientNames(dir.filePath(u"closed.cds"_s)),
                 QStringList({u"antes"_s, u"Archivo 2"_s}));
        QCOMPARE(fileHash(path), written);
        QCOMPARE(dm.DatabaseFileName, path);

        // A later import succeeds; the previous file is not touched again.
        QVERIFY(dm.importDatabase(empty));
        QVERIFY(dm.CDSet_Kestrova->Active());
        QCOMPARE(dm.CDSet_Kestrova->RecordCount(), 0);
        QCOMPARE(dm.DatabaseFileName, empty);
        QCOMPARE(databaseSetting(), empty);
        addInstallations(dm, 1);
        QVERIFY(dm.saveDatabase());
        QCOMPARE(fileHash(path), written);
        QCOMPARE(clientNames(empty), QStringList{u"Cliente 1"_s});
    }
};

QTEST_GUILESS_MAIN(TestDataModule)
#include "tst_datamodule.moc"
