#include "data/clientdataset.h"
#include "data/database.h"
#include "dbtestutil.h"
#include "testschema.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <cstdio>
#include <functional>

using namespace kestrova;
using namespace kestrova::test;
using namespace Qt::StringLiterals;

namespace {

// Bundles one cursor per table of the small schema, linked as master and detail: zones, days and
// log hang on master, timers on days, outs on timers. Moving a cursor changes which rows those
// below it show. The members are destroyed in reverse order, so a detail goes before the cursor it
// was built on.
struct Cursors {
    std::unique_ptr<ClientDataSet> master, zones, days, timers, outs, log;
    explicit Cursors(Database& db)
    {
        // The cursors are bound by position, so reordering the schema's entries would make them
        // edit other tables.
        const auto& s = smallSchema();
        master = std::make_unique<ClientDataSet>(db, s[0]);
        zones = std::make_unique<ClientDataSet>(*master, s[1]);
        days = std::make_unique<ClientDataSet>(*master, s[2]);
        timers = std::make_unique<ClientDataSet>(*days, s[3]);
        outs = std::make_unique<ClientDataSet>(*timers, s[4]);
        log = std::make_unique<ClientDataSet>(*master, s[5]);
        // Only the master is opened; the details follow it and are used without an Open of their
        // own.
        master->Open();
    }
};

// Appends installations with every kind of value, some left without one.
void fill(Cursors& c, int installations, int zones, int days, int timers, int outs)
{
    // The counts are per parent: fill(c, 3, 5, 3, 2, 4) gives each of 3 installations 5 zones, 3
    // days, 6 timers, 24 outputs and 3 log rows. A parent is posted before its nested rows are
    // appended, because they go under the row its cursor stands on. Numbering starts at 1 in each
    // call, so a second fill repeats _ID values.
    for (int i = 1; i <= installations; ++i) {
        c.master->Append();
        c.master->FieldByName(u"_ID"_s).SetAsInteger(i);
        // Characters outside ASCII show whether text survives the way to the file and back.
        c.master->FieldByName(u"_NomeCliente"_s).SetAsString(u"Cliente ñ %1 \u20ac"_s.arg(i));
        // Even installations get no note, which leaves a field that was not set at all beside ones
        // with line breaks in them.
        if (i % 2)
            c.master->FieldByName(u"_Nota"_s).SetAsString(u"línea 1\r\nlínea 2 %1"_s.arg(i));
        c.master->FieldByName(u"_PSTN_Notify"_s).SetAsBoolean(i % 3 == 0);
        c.master->FieldByName(u"_PSTN_SkypSegretery"_s).SetAsInteger(i % 11);
        c.master->FieldByName(u"_Data"_s).SetAsDate(QDate(2020, 1, 1).addDays(i));
        c.master->FieldByName(u"_Ora"_s).SetAsTime(QTime(12, 30, 15, i % 1000));
        // The second installation has no value here. For the first, adding one second to
        // 23:59:59.999 crosses into the next day and month, 1 July 2021 at 00:00:00.999.
        if (i != 2)
            c.master->FieldByName(u"_Quando"_s)
                .SetAsDateTime(QDateTime(QDate(2021, 6, 30), QTime(23, 59, 59, 999)).addSecs(i));
        // Clears the field explicitly, as opposed to not touching it.
        c.master->FieldByName(u"_TipoCentrale"_s).Clear();
        c.master->Post();
        for (int z = 1; z <= zones; ++z) {
            c.zones->Append();
            // Keys run against the order of entry: with 4 zones, ZONA 1 gets key 4 and ZONA 4 gets
            // key 1.
            c.zones->FieldByName(u"_ID"_s).SetAsInteger(zones + 1 - z);
            c.zones->FieldByName(u"_Nome"_s).SetAsString(u"ZONA %1"_s.arg(z));
            c.zones->FieldByName(u"_Test"_s).SetAsBoolean(z % 2);
            c.zones->Post();
        }
        for (int d = 1; d <= days; ++d) {
            c.days->Append();
            c.days->FieldByName(u"_ID"_s).SetAsInteger(d);
            c.days->FieldByName(u"_Nome"_s).SetAsString(u"Día %1"_s.arg(d));
            c.days->Post();
            for (int t = 1; t <= timers; ++t) {
                c.timers->Append();
                c.timers->FieldByName(u"_ID"_s).SetAsInteger(t);
                // The remainder keeps the hour at two digits: timer 8 gives 08:00 and timer 10
                // gives 00:00.
                c.timers->FieldByName(u"_Ora"_s).SetAsString(u"0%1:00"_s.arg(t % 10));
                c.timers->Post();
                for (int o = 1; o <= outs; ++o) {
                    c.outs->Append();
                    c.outs->FieldByName(u"_ID"_s).SetAsInteger(o);
                    c.outs->FieldByName(u"_Nome"_s)
                        .SetAsString(u"SALIDA %1.%2.%3"_s.arg(d).arg(t).arg(o));
                    c.outs->FieldByName(u"_OnOff"_s).SetAsString(u"NO ASIGNADO"_s);
                    c.outs->Post();
                }
            }
        }
        // Log rows are also entered with descending keys, and e doubles as the day of the month.
        // Their fixed number of 3 is counted in the total of killedSaveChild.
        for (int e = 3; e >= 1; --e) {
            c.log->Append();
            c.log->FieldByName(u"_ID"_s).SetAsInteger(e);
            c.log->FieldByName(u"_DataOra1"_s)
                .SetAsDateTime(QDateTime(QDate(2024, 1, e), QTime(8, 0)));
            c.log->Post();
        }
    }
}

// Returns the path of a saved file, or an empty string when creating or saving failed. Each
// installation has 4 zones, 2 days, 4 timers, 12 outputs and 3 log rows. The Database is gone on
// return, so callers can open or damage the file freely.
QString makeFile(const QTemporaryDir& dir, const QString& name, int installations)
{
    const QString path = dir.filePath(name);
    Database db(smallSchema());
    if (!db.create(path))
        return {};
    Cursors c(db);
    fill(c, installations, 4, 2, 2, 3);
    if (!db.save())
        return {};
    return path;
}

// Damages a file made by makeFile (and may put a journal beside it); false when it could not.
using Damage = std::function<bool(const QString& path)>;

// Copies `path` and its journal to `copy` while a write transaction on `path` is still open, as
// a crash at that moment leaves them. With `spill` the transaction outgrows SQLite's page cache,
// so the journal is complete and the file itself already partly rewritten.
bool crashDuringTransaction(const QString& path, const QString& copy, bool spill)
{
    bool ok = false;
    withSql(path, [&](SqlConn& sql) {
        SqlConn& q = sql;
        ok = q.exec(u"PRAGMA cache_size=1"_s) && q.exec(u"BEGIN"_s) &&
             q.exec(u"UPDATE CDSet_Kestrova SET _NomeCliente='interrupted'"_s);
        if (ok && spill)
            ok = q.exec(u"UPDATE CDSet_Time_Uscite SET _Nome='interrupted'"_s) &&
                 q.exec(u"UPDATE CDSet_Kestrova SET _Nota=printf('%.*c', 200000, 'x')"_s);
        QFile::remove(copy);
        QFile::remove(copy + u"-journal"_s);
        ok = ok && QFile::copy(path, copy) &&
             QFile::copy(path + u"-journal"_s, copy + u"-journal"_s);
        q.exec(u"ROLLBACK"_s);
    });
    return ok;
}

// The child of killedSaveLeavesPreviousFile: rewrites every installation, adds as many again,
// and stops three quarters through the save.
int killedSaveChild(const QString& path)
{
    // The process is meant to be killed and not to return. Code 2 means the file could not be
    // opened, 3 that the save ended without reaching the stopping point.
    Database db(smallSchema());
    if (!db.open(path))
        return 2;
    Cursors c(db);
    c.master->First();
    while (!c.master->Eof()) {
        // The zones cursor stands on the first zone of the current installation. Changing that
        // single row is enough to have all nested rows of the installation written again.
        c.zones->Edit();
        c.zones->FieldByName(u"_Nome"_s).SetAsString(u"changed"_s);
        c.zones->Post();
        c.master->Edit();
        c.master->FieldByName(u"_NomeCliente"_s).SetAsString(u"changed"_s);
        c.master->Post();
        c.master->Next();
    }
    // The counts per installation must match those of the parent's file, because the total below
    // multiplies one size by 80.
    fill(c, 40, 64, 7, 8, 17);
    // Every nested row of the 40 installations is written again, then 40 new ones; stopping
    // late in the save makes sure SQLite has already written pages into the file itself.
    const qint64 total = 80 * (64 + 7 + 7 * 8 + 7 * 8 * 17 + 3);
    // One installation has 64 + 7 + 56 + 952 + 3 = 1082 nested rows, so the total is 86560 and the
    // stop comes at 64920 rows. Multiplying both sides keeps the comparison in whole numbers.
    db.saveProgress = [&](qint64 written) {
        if (written * 4 >= total * 3) {
            std::printf("midway\n");
            // Output to a pipe is buffered, and this process writes nothing more. Without the
            // flush the parent would wait in vain for the word.
            std::fflush(stdout);
            // Sleeping inside the callback holds the save, and with it the transaction, open until
            // the kill.
            for (;;)
                QThread::sleep(1);
        }
    };
    db.save();
    return 3;
}

// Generation g of the file of savesKilledAtRandomMoments: every installation and zone carries g,
// and the file holds 3 installations for even g, 4 for odd g.
int generationOf(Database& db)
{
    // Returns the generation, or -1 when the rows do not all belong to one. The first
    // installation's name sets the number and the rest must agree: "gen 7" requires 4
    // installations with that name, each with 64 zones called "g7". A file mixing two saves
    // therefore gives -1.
    Cursors c(db);
    const int count = c.master->RecordCount();
    const QString name = c.master->FieldByName(u"_NomeCliente"_s).AsString();
    // Skips the four characters of "gen "; the prefix itself is checked on the next line.
    const int g = name.mid(4).toInt();
    if (!name.startsWith(u"gen "_s) || count != 3 + g % 2)
        return -1;
    for (c.master->First(); !c.master->Eof(); c.master->Next()) {
        if (c.master->FieldByName(u"_NomeCliente"_s).AsString() != name ||
            c.zones->RecordCount() != 64)
            return -1;
        // The zones cursor follows the master, so this loop covers the zones of the current
        // installation only.
        for (c.zones->First(); !c.zones->Eof(); c.zones->Next()) {
            if (c.zones->FieldByName(u"_Nome"_s).AsString() != u"g%1"_s.arg(g))
                return -1;
        }
    }
    return g;
}

// Turns generation g - 1 into g, so callers must go up by one. An odd g adds an installation (3
// become 4), an even g removes the last one (4 become 3). Skipping a number would break the count
// that generationOf checks.
void setGeneration(Cursors& c, int g)
{
    if (g % 2) {
        // The 64 zones are what generationOf expects; the names given here are overwritten by the
        // loop below.
        fill(c, 1, 64, 1, 1, 1);
    } else {
        c.master->Last();
        c.master->Delete();
    }
    // Touching all installations and zones makes each save rewrite them, so a save that reached
    // the file only in part shows up as mixed names.
    for (c.master->First(); !c.master->Eof(); c.master->Next()) {
        c.master->Edit();
        c.master->FieldByName(u"_NomeCliente"_s).SetAsString(u"gen %1"_s.arg(g));
        c.master->Post();
        for (c.zones->First(); !c.zones->Eof(); c.zones->Next()) {
            c.zones->Edit();
            c.zones->FieldByName(u"_Nome"_s).SetAsString(u"g%1"_s.arg(g));
            c.zones->Post();
        }
    }
}

// The child of savesKilledAtRandomMoments: saves one generation after the other until killed.
int saveLoopChild(const QString& path)
{
    // Exit codes tell the failures apart: 2 for opening, 3 for content that is not one whole
    // generation, 4 for saving. There is no normal end.
    Database db(smallSchema());
    if (!db.open(path))
        return 2;
    // Continues from what the killed predecessor left in the file, which keeps odd and even
    // generations alternating across processes.
    int g = generationOf(db);
    if (g < 0)
        return 3;
    Cursors c(db);
    for (;;) {
        setGeneration(c, ++g);
        if (!db.save())
            return 4;
        // Printed only after save has returned, so each word the parent counts stands for a
        // finished save.
        std::printf("saved\n");
        std::fflush(stdout);
    }
}

} // namespace

// Lets a test data column hold a Damage, which addColumn and QFETCH need. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(Damage)

class TestDatabase : public QObject {
    Q_OBJECT
private slots:
    void freshFileMatchesSchema()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"fresh.cds"_s);
        Database db(smallSchema());
        QVERIFY(db.create(path));
        db.close();
        withSql(path, [](SqlConn& sql) {
            QCOMPARE(sqlColumn(sql, u"PRAGMA application_id"_s).value(0).toLongLong(), 0x4B535456);
            QCOMPARE(sqlColumn(sql, u"PRAGMA user_version"_s).value(0).toInt(), 1);
            for (const DataSetDef& def : smallSchema()) {
                QCOMPARE(tableColumns(sql, def.name), expectedColumns(def));
            }
        });
    }

    void roundTripKeepsEveryValueAndOrder()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"rt.cds"_s);
        QStringList before;
        {
            Database db(smallSchema());
            QVERIFY(db.create(path));
            Cursors c(db);
            fill(c, 3, 5, 3, 2, 4);
            // Equal keys keep their order through the file.
            c.zones->Append();
            // The cursor is still in the last installation, where ZONA 4 already has key 2 (5 + 1
            // - 4). This row is the second with that key.
            c.zones->FieldByName(u"_ID"_s).SetAsInteger(2);
            c.zones->FieldByName(u"_Nome"_s).SetAsString(u"second 2"_s);
            c.zones->Post();
            QVERIFY(db.save());
            // Taken from memory after the save, to be compared with what a new Database reads from
            // the file.
            before = dump(db);
        }
        Database db(smallSchema());
        QVERIFY(db.open(path));
        QCOMPARE(dump(db), before);
        // Two empty dumps would be equal as well, so the size shows that real content was
        // compared.
        QVERIFY(before.size() > 300);
    }

    void openReadsOnlyInstallationRows()
    {
        QTemporaryDir dir;
        const QString path = makeFile(dir, u"lazy.cds"_s, 3);
        QVERIFY(!path.isEmpty());
        Database db(smallSchema());
        QVERIFY(db.open(path));
        QCOMPARE(int(db.masterTable().rows.size()), 3);
        for (auto& r : db.masterTable().rows)
            QVERIFY(!r->loaded);
        // Opening the cursors places the master on the first installation, yet that row must stay
        // unloaded, as the check on rows[0] below shows.
        Cursors c(db);
        // Record numbers start at 1, so record 2 is rows[1].
        c.master->SetRecNo(2);
        // Counting outputs needs the days and timers above them, so this request loads the
        // installation. The 3 are the outputs of the first timer of the first day.
        QCOMPARE(c.outs->RecordCount(), 3);
        QVERIFY(!db.masterTable().rows[0]->loaded);
        QVERIFY(db.masterTable().rows[1]->loaded);
        QVERIFY(!db.masterTable().rows[2]->loaded);
        // Loading nested rows must not count as a change, or merely looking at an installation
        // would cause a write.
        QVERIFY(!db.hasUnsavedChanges());
    }

    void saveWritesOnlyWhatChanged()
    {
        QTemporaryDir dir;
        const QString path = makeFile(dir, u"changes.cds"_s, 3);
        auto keysOf = [&](int masterKey) {
            QVariantList keys;
            withSql(path, [&](SqlConn& sql) {
                for (const DataSetDef& def : smallSchema()) {
                    if (!def.parent.isEmpty())
                        keys << sqlColumn(
                            sql,
                            u"SELECT row_key FROM \"%1\" WHERE master_key=%2"_s.arg(def.name).arg(
                                masterKey));
                }
            });
            return keys;
        };
        QVariantList masterKeys;
        withSql(path, [&](SqlConn& sql) {
            masterKeys = sqlColumn(sql, u"SELECT row_key FROM CDSet_Kestrova ORDER BY row_key"_s);
        });
        QCOMPARE(masterKeys.size(), 3);
        const QVariantList keys1 = keysOf(masterKeys[0].toInt());
        const QVariantList keys2 = keysOf(masterKeys[1].toInt());
        const QVariantList keys3 = keysOf(masterKeys[2].toInt());

        Database db(smallSchema());
        QVERIFY(db.open(path));
        // Nothing changed: the file is not touched.
        const QByteArray hash = fileHash(path);
        QVERIFY(db.save());
        QCOMPARE(fileHash(path), hash);

        Cursors c(db);
        // A master field only: no section row is rewritten.
        c.master->First();
        c.master->Edit();
        c.master->FieldByName(u"_NomeCliente"_s).SetAsString(u"nuevo"_s);
        c.master->Post();
        QVERIFY(db.save());
        QCOMPARE(keysOf(masterKeys[0].toInt()), keys1);
        // A timer output of the second installation: only its sections are rewritten.
        c.master->Next();
        c.timers->Last();
        c.outs->Last();
        c.outs->Edit();
        c.outs->FieldByName(u"_OnOff"_s).SetAsString(u"SI"_s);
        c.outs->Post();
        QVERIFY(db.hasUnsavedChanges());
        QVERIFY(db.save());
        QVERIFY(!db.hasUnsavedChanges());
        QCOMPARE(keysOf(masterKeys[0].toInt()), keys1);
        QCOMPARE(keysOf(masterKeys[2].toInt()), keys3);
        QCOMPARE(keysOf(masterKeys[1].toInt()).size(), keys2.size());
        QVERIFY(keysOf(masterKeys[1].toInt()) != keys2);

        Database again(smallSchema());
        QVERIFY(again.open(path));
        Cursors a(again);
        QCOMPARE(a.master->FieldByName(u"_NomeCliente"_s).AsString(), u"nuevo"_s);
        a.master->Next();
        a.timers->Last();
        a.outs->Last();
        QCOMPARE(a.outs->FieldByName(u"_OnOff"_s).AsString(), u"SI"_s);
    }

    void deletedAndNewInstallationsReachTheFile()
    {
        QTemporaryDir dir;
        const QString path = makeFile(dir, u"del.cds"_s, 3);
        {
            Database db(smallSchema());
            QVERIFY(db.open(path));
            Cursors c(db);
            c.master->SetRecNo(2); // never loaded: deleted with every nested row
            c.master->Delete();
            c.master->Append();
            c.master->FieldByName(u"_ID"_s).SetAsInteger(7);
            c.master->Post();
            c.zones->Append();
            c.zones->FieldByName(u"_Nome"_s).SetAsString(u"nueva"_s);
            c.zones->Post();
            QVERIFY(db.save());
        }
        withSql(path, [](SqlConn& sql) {
            QCOMPARE(sqlColumn(sql, u"SELECT _ID FROM CDSet_Kestrova ORDER BY row_key"_s),
                     QVariantList({1, 3, 7}));
            // No nested row is left without its installation.
            for (const DataSetDef& def : smallSchema()) {
                if (def.parent.isEmpty())
                    continue;
                QCOMPARE(sqlColumn(sql, u"SELECT count(*) FROM \"%1\" WHERE master_key NOT IN "
                                        "(SELECT row_key FROM CDSet_Kestrova)"_s.arg(def.name))
                             .value(0)
                             .toInt(),
                         0);
            }
        });
        Database db(smallSchema());
        QVERIFY(db.open(path));
        Cursors c(db);
        c.master->Last();
        QCOMPARE(c.zones->FieldByName(u"_Nome"_s).AsString(), u"nueva"_s);
    }

    void failedSaveKeepsFileAndChanges()
    {
        QTemporaryDir dir;
        const QString path = makeFile(dir, u"fail.cds"_s, 2);
        Database db(smallSchema());
        QVERIFY(db.open(path));
        // What the file holds before the edits; the failed save must leave exactly this behind.
        const QStringList stored = dump(db);
        Cursors c(db);
        c.master->Append();
        c.master->FieldByName(u"_ID"_s).SetAsInteger(3);
        c.master->Post();
        c.zones->Append();
        c.zones->FieldByName(u"_Nome"_s).SetAsString(u"typed"_s);
        c.zones->Post();
        c.master->First();
        c.master->Edit();
        c.master->FieldByName(u"_NomeCliente"_s).SetAsString(u"typed"_s);
        c.master->Post();
        // A failure in the middle of writing (a full disk, say).
        db.saveProgress = [](qint64) { throw std::runtime_error("disk full"); };
        // The exception leaves the callback in the middle of the save. save must catch it, return
        // false and hand its text to the caller.
        QString error;
        QVERIFY(!db.save(&error));
        QCOMPARE(error, u"disk full"_s);
        QVERIFY(db.hasUnsavedChanges());
        {
            // A second Database can open the file while the first is still open, so the failed
            // save left neither half a transaction nor a lock that keeps readers out.
            Database other(smallSchema());
            QVERIFY(other.open(path));
            QCOMPARE(dump(other), stored);
        }
        // The next save writes everything that was typed.
        db.saveProgress = {};
        QVERIFY(db.save());
        const QStringList typed = dump(db);
        // The dump must equal the memory of the first Database, which had 2 installations and
        // gained one.
        Database other(smallSchema());
        QVERIFY(other.open(path));
        QCOMPARE(dump(other), typed);
        QCOMPARE(other.masterTable().rows.size(), size_t(3));
    }

    void incompatibleFileIsRefusedAndUntouched_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("not a database") << "text";
        QTest::newRow("empty file") << "empty";
        QTest::newRow("truncated file") << "truncate";
        QTest::newRow("cut inside the header") << "header";
        QTest::newRow("missing table") << "drop table";
        QTest::newRow("missing column") << "drop column";
        QTest::newRow("column of another type") << "retype";
        QTest::newRow("bookkeeping column missing") << "drop master_key";
        QTest::newRow("another program's SQLite file") << "app id";
        QTest::newRow("unknown format version") << "version";
        QTest::newRow("row key 0 read as a row never saved") << "key 0";
        QTest::newRow("section row without its parent row") << "orphan";
        QTest::newRow("section row filed under another installation") << "other master";
    }
    void incompatibleFileIsRefusedAndUntouched()
    {
        QFETCH(QString, damage);
        QTemporaryDir dir;
        const QString path = makeFile(dir, u"bad.cds"_s, 2);
        QFile f(path);
        if (damage == u"text") {
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("<DATAPACKET Version=\"2.0\"><METADATA/></DATAPACKET>\n");
            f.close();
        } else if (damage == u"empty") {
            QVERIFY(f.resize(0));
        } else if (damage == u"truncate") {
            QVERIFY(f.resize(f.size() / 2));
        } else if (damage == u"header") {
            QVERIFY(f.resize(60));
        } else {
            withSql(path, [&](SqlConn& sql) {
                SqlConn& q = sql;
                if (damage == u"drop table")
                    QVERIFY(q.exec(u"DROP TABLE CDSet_Time_Uscite"_s));
                else if (damage == u"drop column")
                    QVERIFY(q.exec(u"ALTER TABLE CDSet_Ingressi DROP COLUMN _Test"_s));
                else if (damage == u"drop master_key")
                    QVERIFY(q.exec(u"DROP INDEX CDSet_Log_master_key"_s) &&
                            q.exec(u"ALTER TABLE CDSet_Log DROP COLUMN master_key"_s));
                else if (damage == u"retype")
                    QVERIFY(q.exec(u"DROP TABLE CDSet_Ingressi"_s) &&
                            q.exec(u"CREATE TABLE CDSet_Ingressi(row_key INTEGER PRIMARY KEY, "
                                   "parent_key INTEGER, master_key INTEGER, _ID TEXT, _Nome TEXT, "
                                   "_TimeInIngresso INTEGER, _Test INTEGER)"_s));
                else if (damage == u"app id")
                    QVERIFY(q.exec(u"PRAGMA application_id=0"_s));
                else if (damage == u"version")
                    QVERIFY(q.exec(u"PRAGMA user_version=2"_s));
                else if (damage == u"key 0")
                    QVERIFY(q.exec(u"INSERT INTO CDSet_Kestrova(row_key,_ID) VALUES(0,9)"_s));
                else if (damage == u"orphan")
                    QVERIFY(q.exec(u"UPDATE CDSet_Time_Uscite SET parent_key=parent_key+1000 "
                                   "WHERE row_key=(SELECT max(row_key) FROM CDSet_Time_Uscite)"_s));
                else if (damage == u"other master")
                    QVERIFY(q.exec(u"UPDATE CDSet_Time_Timers SET master_key=(SELECT max(row_key) "
                                   "FROM CDSet_Kestrova) WHERE row_key=1"_s));
            });
        }
        const QByteArray hash = fileHash(path);
        const qint64 size = QFileInfo(path).size();
        Database db(smallSchema());
        QString error;
        QVERIFY(!db.open(path, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!db.isOpen());
        QCOMPARE(db.masterTable().rows.size(), size_t(0));
        QVERIFY(db.save()); // nothing to write
        db.close();
        QCOMPARE(QFileInfo(path).size(), size);
        QCOMPARE(fileHash(path), hash);
        QVERIFY(!QFileInfo::exists(path + u"-journal"_s));
    }

    void killedSaveLeavesPreviousFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"killed.cds"_s);
        QStringList before;
        {
            Database db(smallSchema());
            QVERIFY(db.create(path));
            Cursors c(db);
            // The child rewrites a file of this shape, large enough that SQLite has to write pages
            // before the commit.
            fill(c, 40, 64, 7, 8, 17);
            QVERIFY(db.save());
            before = dump(db);
        }
        const QByteArray hash = fileHash(path);
        QProcess child;
        // Starts this same executable; main recognises the argument and runs killedSaveChild
        // instead of the tests.
        child.start(QCoreApplication::applicationFilePath(), {u"--killed-save-child"_s, path});
        QVERIFY(child.waitForStarted());
        QByteArray out;
        // The word may arrive in pieces, so the output is collected. The loop also ends when the
        // child exits early, and the check after it then fails.
        while (!out.contains("midway") && child.state() == QProcess::Running) {
            child.waitForReadyRead(1000);
            out += child.readAllStandardOutput();
        }
        QVERIFY2(out.contains("midway"), child.readAllStandardError().constData());
        // The child gets no chance to roll back or tidy up, unlike with terminate.
        child.kill();
        QVERIFY(child.waitForFinished());
        // Killed inside the transaction: the file was being rewritten in place.
        QVERIFY(QFileInfo(path + u"-journal"_s).size() > 0);
        // Together with the journal check this proves that the kill came after pages had been
        // overwritten. Otherwise the recovery below would have nothing to undo.
        QVERIFY(fileHash(path) != hash);

        Database db(smallSchema());
        // Opening is what rolls the interrupted save back, using the journal beside the file.
        QVERIFY(db.open(path));
        QCOMPARE(dump(db), before);
        // SQLite may delete a finished journal or empty it; either counts as done.
        QVERIFY(!QFileInfo::exists(path + u"-journal"_s) ||
                QFileInfo(path + u"-journal"_s).size() == 0);
    }

    void damagedPageOrJournal_data()
    {
        QTest::addColumn<Damage>("damage");
        QTest::addColumn<bool>("opens"); // with the content saved last; else refused
        // makeFile's file with one installation: the installations' root page holds one cell,
        // the zones' root page four.
        auto patchRoot = [](const char* table, int at, QByteArray bytes) {
            // Overwrites bytes at an offset from the page header of a table's root page. In a leaf
            // page of an SQLite table the cell count is at offset 3 and the two-byte cell pointers
            // start at offset 8. A header position of 0 or less means failure, and nothing is
            // patched.
            return Damage([=](const QString& path) {
                const qint64 header = rootPageHeader(path, QString::fromLatin1(table));
                return header > 0 && patchFile(path, header + at, bytes);
            });
        };
        // The count is stored high byte first, so 00 53 reads as 83. The explicit length is needed
        // because the first byte would end a C string.
        QTest::newRow("installation page claims 83 cells instead of 1")
            << patchRoot("CDSet_Kestrova", 3, QByteArray("\x00\x53", 2)) << false;
        // Offset 10 is the second cell pointer, 8 + 2; the new value is 65520.
        QTest::newRow("cell pointer beyond the page")
            << patchRoot("CDSet_Ingressi", 10, QByteArray("\xff\xf0", 2)) << false;
        QTest::newRow("cell pointer into the middle of a cell") << Damage([](const QString& path) {
            const qint64 header = rootPageHeader(path, u"CDSet_Ingressi"_s);
            const QByteArray bytes = fileBytes(path);
            // Reads the first cell pointer and moves it 3 bytes on, so it still lies within the
            // page but no longer at the start of a cell.
            const quint16 cell = qFromBigEndian<quint16>(bytes.constData() + header + 8);
            QByteArray moved(2, 0);
            qToBigEndian<quint16>(quint16(cell + 3), moved.data());
            return header > 0 && patchFile(path, header + 8, moved);
        }) << false;
        QTest::newRow("second cell pointer repeats the first") << Damage([](const QString& path) {
            const qint64 header = rootPageHeader(path, u"CDSet_Ingressi"_s);
            // Copies the pointer at offset 8 over the one at offset 10: one zone would be read
            // twice and another not at all, while each pointer by itself looks valid.
            return header > 0 && patchFile(path, header + 10, fileBytes(path).mid(header + 8, 2));
        }) << false;
        QTest::newRow("last page cut short") << Damage([](const QString& path) {
            QFile f(path);
            return f.resize(f.size() - 1000);
        }) << false;
        QTest::newRow("journal of a save killed before its header was written")
            << Damage([](const QString& path) {
                   const QString other = path + u".crash"_s;
                   // Without spilling, the changed pages are still in memory, so only the journal
                   // has been begun.
                   if (!crashDuringTransaction(path, other, false))
                       return false;
                   // SQLite fills in the start of the journal when it syncs it, so the first 12
                   // bytes are still zero although page content follows. It ignores such a
                   // journal, which is right because the file has not changed.
                   const QByteArray journal = fileBytes(other + u"-journal"_s);
                   // Beside the file as it was: nothing of the save reached the file yet.
                   return fileBytes(other) == fileBytes(path) && journal.size() > 512 &&
                          journal.left(12) == QByteArray(12, 0) &&
                          QFile::rename(other + u"-journal"_s, path + u"-journal"_s);
               })
            << true;
        QTest::newRow("hot journal of a save killed while writing the file")
            << Damage([](const QString& path) {
                   const QString other = path + u".crash"_s;
                   if (!crashDuringTransaction(path, other, true))
                       return false;
                   // Makes sure the crash is of the intended kind: the file already differs and
                   // the journal begins with SQLite's fixed marker, so it has to be rolled back.
                   if (fileBytes(other) == fileBytes(path) ||
                       fileBytes(other + u"-journal"_s).left(8) !=
                           QByteArray("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8))
                       return false;
                   // The half-written copy takes the place of the file, and the journal must carry
                   // the matching name for SQLite to find it.
                   return QFile::remove(path) && QFile::rename(other, path) &&
                          QFile::rename(other + u"-journal"_s, path + u"-journal"_s);
               })
            << true;
        QTest::newRow("hot journal of another file") << Damage([](const QString& path) {
            QTemporaryDir dir;
            // A file of 6 installations gives a journal whose pages do not belong to the one
            // beside it. Rolling it back would destroy good content, so open must refuse and leave
            // both files alone.
            const QString other = makeFile(dir, u"other.cds"_s, 6);
            return !other.isEmpty() && crashDuringTransaction(other, other + u".crash"_s, true) &&
                   QFile::copy(other + u".crash-journal"_s, path + u"-journal"_s);
        }) << false;
    }
    void damagedPageOrJournal()
    {
        QFETCH(Damage, damage);
        QFETCH(bool, opens);
        QTemporaryDir dir;
        const QString path = makeFile(dir, u"damaged.cds"_s, 1);
        // Where open succeeds, the file must end up with exactly these bytes again, after a
        // rollback as well as after an ignored journal.
        const QByteArray good = fileBytes(path);
        QStringList saved;
        {
            Database db(smallSchema());
            QVERIFY(db.open(path));
            saved = dump(db);
        }
        QVERIFY(damage(path));
        const QString journal = path + u"-journal"_s;
        const QByteArray damaged = fileBytes(path);
        const QByteArray damagedJournal = fileBytes(journal);
        // One case leaves its copy of the database behind; it goes before the listing so that the
        // listing holds only what open finds.
        QFile::remove(path + u".crash"_s);
        // Lets the refused case detect any helper file that open created and did not remove.
        const QStringList files = QDir(dir.path()).entryList(QDir::Files);

        Database db(smallSchema());
        QString error;
        QCOMPARE(db.open(path, &error), opens);
        if (opens) {
            QCOMPARE(dump(db), saved);
            // Nothing was changed, so this save must not alter the recovered file.
            QVERIFY(db.save());
            db.close();
            QVERIFY(fileBytes(path) == good);
            // A journal SQLite ignored stays as it was; one rolled back is gone.
            QVERIFY(!QFileInfo::exists(journal) || fileBytes(journal) == damagedJournal);
            // The next save goes through as usual and leaves no journal behind.
            QVERIFY(db.open(path));
            Cursors c(db);
            c.master->Edit();
            c.master->FieldByName(u"_NomeCliente"_s).SetAsString(u"after"_s);
            c.master->Post();
            QVERIFY(db.save());
            QVERIFY(!QFileInfo::exists(journal));
            Database again(smallSchema());
            QVERIFY(again.open(path));
            QCOMPARE(Cursors(again).master->FieldByName(u"_NomeCliente"_s).AsString(), u"after"_s);
        } else {
            QVERIFY(!error.isEmpty());
            QCOMPARE(db.masterTable().rows.size(), size_t(0));
            // A refused open must not have tried to repair anything: file, journal and directory
            // listing are as before.
            QVERIFY(fileBytes(path) == damaged);
            QVERIFY(fileBytes(journal) == damagedJournal);
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files), files);
        }
        // Applies to both outcomes, whether the file was opened or refused.
        QVERIFY(!QFileInfo::exists(path + u".recover"_s));
    }

    void savesKilledAtRandomMoments()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"loop.cds"_s);
        const QString probe = dir.filePath(u"probe.cds"_s);
        {
            Database db(smallSchema());
            QVERIFY(db.create(path));
            Cursors c(db);
            fill(c, 4, 64, 1, 1, 1);
            // Generation 0 is even, so this removes one of the 4 installations and leaves the 3
            // that generationOf expects.
            setGeneration(c, 0);
            QVERIFY(db.save());
            QCOMPARE(generationOf(db), 0);
        }
        // How long the child takes up to its third save: kills fall anywhere in that span.
        qint64 span = 0;
        int last = 0;
        // Run 0 measures the span and is killed too; the 50 runs after it are killed after a
        // random wait.
        for (int run = 0; run <= 50; ++run) {
            QProcess child;
            QElapsedTimer timer;
            child.start(QCoreApplication::applicationFilePath(), {u"--save-loop-child"_s, path});
            QVERIFY(child.waitForStarted());
            timer.start();
            if (run == 0) {
                QByteArray out;
                while (out.count("saved") < 3 && child.state() == QProcess::Running) {
                    child.waitForReadyRead(1000);
                    out += child.readAllStandardOutput();
                }
                span = timer.elapsed();
            } else {
                // The upper bound is exclusive, so the added 1 includes the full span and keeps
                // the bound above zero.
                QThread::msleep(QRandomGenerator::global()->bounded(span + 1));
            }
            // The child ends by itself only on an error, so it must still be running here.
            QVERIFY2(child.state() == QProcess::Running, child.readAllStandardError().constData());
            child.kill();
            QVERIFY(child.waitForFinished());
            // The file as the kill left it, opened from a copy so that the next child finds
            // whatever journal the kill left.
            QFile::remove(probe);
            // A journal left from an earlier run would otherwise be applied to the new copy.
            QFile::remove(probe + u"-journal"_s);
            QVERIFY(QFile::copy(path, probe));
            // The journal has to be copied under the probe's name, or SQLite would not connect it
            // with the probe and an interrupted save would go unnoticed.
            if (QFileInfo::exists(path + u"-journal"_s))
                QVERIFY(QFile::copy(path + u"-journal"_s, probe + u"-journal"_s));
            Database db(smallSchema());
            QString error;
            QVERIFY2(db.open(probe, &error), qPrintable(error));
            const int g = generationOf(db);
            // The generation may stay the same when the kill came before a save was complete, but
            // a finished save must not be lost. Mixed content gives -1, which fails here too
            // because last starts at 0.
            QVERIFY2(g >= last,
                     qPrintable(u"run %1: generation %2 after %3"_s.arg(run).arg(g).arg(last)));
            last = g;
        }
        // Run 0 already brings the file to generation 3, so this requires that later children made
        // progress as well.
        QVERIFY(last > 3);
    }

    void copyAndRebind()
    {
        QTemporaryDir dir;
        const QString path = makeFile(dir, u"orig.cds"_s, 2);
        const QString copy = dir.filePath(u"copy.cds"_s);
        // The target already exists with other content, which saveCopyAs has to replace.
        QFile stale(copy);
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write("old content");
        stale.close();
        Database db(smallSchema());
        QVERIFY(db.open(path));
        Cursors c(db);
        c.master->Edit();
        c.master->FieldByName(u"_NomeCliente"_s).SetAsString(u"unsaved"_s);
        c.master->Post();
        // The copy includes the unsaved edit, while the original is left as it was.
        QVERIFY(db.saveCopyAs(copy));
        // From here on saves go to the copy. The cursors built before stay usable, as the Delete
        // through them shows.
        QVERIFY(db.rebind(copy));
        QCOMPARE(db.fileName(), copy);
        c.master->Delete();
        QVERIFY(db.save());
        // Each file is read anew: the original still has both installations, and the deletion
        // reached only the copy.
        Database o(smallSchema()), k(smallSchema());
        QVERIFY(o.open(path));
        QCOMPARE(o.masterTable().rows.size(), size_t(2));
        QVERIFY(k.open(copy));
        QCOMPARE(k.masterTable().rows.size(), size_t(1));
    }
};

int main(int argc, char** argv)
{
    // The child modes are handled before any test object exists, so a child runs its one function
    // and returns that function's exit code.
    if (argc >= 3 && qstrcmp(argv[1], "--killed-save-child") == 0) {
        QCoreApplication app(argc, argv);
        return killedSaveChild(QString::fromLocal8Bit(argv[2]));
    }
    if (argc >= 3 && qstrcmp(argv[1], "--save-loop-child") == 0) {
        QCoreApplication app(argc, argv);
        return saveLoopChild(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    TestDatabase test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_database.moc"
