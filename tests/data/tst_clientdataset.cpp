/*
 * Checks the dataset cursor against a real database file: value conversion, navigation, index
 * order, nested cursors, edit states, event handlers, view signals, filters, ranges, bookmarks and
 * clones. Each test builds its own Fixture, so no rows pass from one test to another. Rows mostly
 * go in through append, a full Append, set and Post cycle, and their order is read back with
 * column, which moves the cursor. A nested row lands in the row its parent cursor stands on, so a
 * master row, posted or still being inserted, has to exist before a nested append.
 */
#include "data/clientdataset.h"
#include "data/database.h"
#include "testschema.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace kestrova;
using namespace Qt::StringLiterals;

namespace {

using Values = QList<QPair<QString, QVariant>>;

// Lets an expected column be written as plain literals, to compare with the result of column.
QStringList L(std::initializer_list<const char*> texts)
{
    QStringList out;
    for (const char* t : texts)
        out << QString::fromUtf8(t);
    return out;
}

// Adds one record and leaves the cursor on it, wherever its key places it. An empty list of values
// posts a record that holds just the schema defaults. Fields are set in the order given, so change
// handlers run in that order too.
void append(ClientDataSet& ds, const Values& values)
{
    ds.Append();
    for (const auto& [name, value] : values)
        ds.FieldByName(name).SetValue(value);
    ds.Post();
}

// The values of one field over all rows, in cursor order.
QStringList column(ClientDataSet& ds, const QString& field)
{
    // The loop leaves the cursor on the last row with Eof set, so checks of the position have to
    // come before a call of this helper. An empty dataset is at Eof at once and gives an empty
    // list.
    QStringList out;
    ds.First();
    while (!ds.Eof()) {
        out << ds.FieldByName(field).AsString();
        ds.Next();
    }
    return out;
}

// An open database with one master cursor and its nested cursors.
struct Fixture {
    // Members are destroyed in reverse order: nested cursors before their parents, the cursors
    // before the database, and the database before the folder that holds its file.
    QTemporaryDir dir;
    Database db{test::smallSchema()};
    std::unique_ptr<ClientDataSet> master, zones, days, timers, outs, log;

    Fixture()
    {
        QVERIFY(db.create(dir.filePath(u"t.cds"_s)));
        const auto& s = test::smallSchema();
        // The positions are those of smallSchema. A nested cursor is built on the cursor one level
        // up, not on the database: timers hang on days and outs on timers, which gives the three
        // nested levels.
        master = std::make_unique<ClientDataSet>(db, s[0]);
        zones = std::make_unique<ClientDataSet>(*master, s[1]);
        days = std::make_unique<ClientDataSet>(*master, s[2]);
        timers = std::make_unique<ClientDataSet>(*days, s[3]);
        outs = std::make_unique<ClientDataSet>(*timers, s[4]);
        log = std::make_unique<ClientDataSet>(*master, s[5]);
        // Opening the master is enough: the tests use the nested cursors without opening them.
        master->Open();
    }
};

} // namespace

class TestClientDataSet : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a value to write and the value that must be read back after Post, which
    // differs where the field converts or cuts it.
    void typedFields_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("written");
        QTest::addColumn<QVariant>("stored");

        const QString longName(40, QLatin1Char('x'));
        QTest::newRow("String longer than its size is cut")
            << "_NomeCliente" << QVariant(longName) << QVariant(QString(30, QLatin1Char('x')));
        QTest::newRow("String of exactly its size is kept")
            << "_NomeCliente" << QVariant(QString(30, QLatin1Char('y')))
            << QVariant(QString(30, QLatin1Char('y')));
        // The 29 letters and the emoji take 31 UTF-16 units, since the emoji needs two. A plain
        // cut at 30 would keep half of the pair, so the whole character has to go and 29 units
        // remain.
        QTest::newRow("cut never splits a surrogate pair")
            << "_NomeCliente"
            << QVariant(QString(29, QLatin1Char('a')) + QString::fromUtf8("\xF0\x9F\x98\x80"))
            << QVariant(QString(29, QLatin1Char('a')));
        QTest::newRow("Memo keeps any length")
            << "_Nota" << QVariant(QString(5000, QLatin1Char('m')))
            << QVariant(QString(5000, QLatin1Char('m')));
        QTest::newRow("Integer from its text") << "_ID" << QVariant(u" 42 "_s) << QVariant(42);
        // The stored value must be an invalid QVariant, not 0. AsInteger returns 0 in both cases,
        // so the test compares Value instead.
        QTest::newRow("Integer from empty text has no value")
            << "_ID" << QVariant(QString()) << QVariant();
        // 10 is the upper bound itself and still accepted; refusedWrites tries 11 and -1.
        QTest::newRow("Integer inside its range")
            << "_PSTN_SkypSegretery" << QVariant(10) << QVariant(10);
        QTest::newRow("Boolean from text")
            << "_PSTN_Notify" << QVariant(u"True"_s) << QVariant(true);
        QTest::newRow("Boolean from a number") << "_PSTN_Notify" << QVariant(0) << QVariant(false);
        QTest::newRow("Date from ISO text")
            << "_Data" << QVariant(u"2024-02-29"_s) << QVariant(QDate(2024, 2, 29));
        QTest::newRow("Time keeps milliseconds")
            << "_Ora" << QVariant(QTime(23, 59, 58, 7)) << QVariant(QTime(23, 59, 58, 7));
        QTest::newRow("DateTime from a date")
            << "_Quando" << QVariant(QDate(2023, 1, 2))
            << QVariant(QDateTime(QDate(2023, 1, 2), QTime(0, 0)));
    }
    void typedFields()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, written);
        QFETCH(QVariant, stored);
        Fixture f;
        // A field can be written only while its record is being inserted or edited, so the value
        // goes into a new record and is read after Post.
        f.master->Append();
        f.master->FieldByName(field).SetValue(written);
        f.master->Post();
        QCOMPARE(f.master->FieldByName(field).Value(), stored);
    }

    void refusedWrites_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("written");
        QTest::newRow("Integer above its range") << "_PSTN_SkypSegretery" << QVariant(11);
        QTest::newRow("Integer below its range") << "_PSTN_SkypSegretery" << QVariant(-1);
        QTest::newRow("Integer from letters") << "_ID" << QVariant(u"12a"_s);
        // This is 8589934592, whose low 32 bits are all zero. Plain narrowing would store 0
        // without complaint, so the size has to be checked before the conversion.
        QTest::newRow("Integer beyond 32 bits") << "_ID" << QVariant(qint64(1) << 33);
        QTest::newRow("Boolean from a word") << "_PSTN_Notify" << QVariant(u"si"_s);
        QTest::newRow("Date from garbage") << "_Data" << QVariant(u"31/31/31"_s);
    }
    void refusedWrites()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, written);
        Fixture f;
        f.master->Append();
        // These fields get valid values other than zero or false first, so a refused write that
        // cleared or zeroed its field would show. _Data is left without a value and must still
        // have none afterwards.
        f.master->FieldByName(u"_PSTN_SkypSegretery"_s).SetAsInteger(5);
        f.master->FieldByName(u"_ID"_s).SetAsInteger(7);
        f.master->FieldByName(u"_PSTN_Notify"_s).SetAsBoolean(true);
        const QVariant before = f.master->FieldByName(field).Value();
        QVERIFY_THROWS_EXCEPTION(DataSetError, f.master->FieldByName(field).SetValue(written));
        QCOMPARE(f.master->FieldByName(field).Value(), before);
    }

    void noValueReadsAsZeroEmptyFalse()
    {
        Fixture f;
        f.master->Append();
        f.master->Post();
        QCOMPARE(f.master->FieldByName(u"_ID"_s).AsInteger(), 0);
        QCOMPARE(f.master->FieldByName(u"_Nota"_s).AsString(), QString());
        QCOMPARE(f.master->FieldByName(u"_PSTN_Notify"_s).AsBoolean(), false);
        // IsNull tells a missing value from a real zero, empty text or false, which the As readers
        // above cannot do.
        QVERIFY(f.master->FieldByName(u"_Data"_s).IsNull());
        // Schema defaults are applied to a new record.
        QCOMPARE(f.master->FieldByName(u"_TipoCentrale"_s).AsString(), u"MODEL VM-3"_s);
        // An empty dataset reads the same.
        QCOMPARE(f.zones->FieldByName(u"_ID"_s).AsInteger(), 0);
        QCOMPARE(f.zones->FieldByName(u"_Nome"_s).AsString(), QString());
    }

    void misuseThrows()
    {
        Fixture f;
        append(*f.master, {{u"_ID"_s, 1}});
        // append has already posted the record, so the dataset is back in Browse and a write needs
        // Edit first. The refused write must leave the 1 in place.
        QVERIFY_THROWS_EXCEPTION(DataSetError, f.master->FieldByName(u"_ID"_s).SetAsInteger(2));
        QCOMPARE(f.master->FieldByName(u"_ID"_s).AsInteger(), 1);
        // An unknown name throws from FieldByName, while FindField returns an invalid field that
        // the caller can test. The lookup ignores case: _nomecliente finds _NomeCliente.
        QVERIFY_THROWS_EXCEPTION(DataSetError, f.master->FieldByName(u"_Nope"_s));
        QVERIFY(!f.master->FindField(u"_Nope"_s).isValid());
        QVERIFY(f.master->FindField(u"_nomecliente"_s).isValid());
        f.zones->EmptyDataSet();
        QVERIFY_THROWS_EXCEPTION(DataSetError, f.zones->Delete());
    }

    void eofLoopAndNavigation()
    {
        Fixture f;
        QVERIFY(f.master->Eof() && f.master->Bof());
        // Record numbers count from 1, so 0 means that there is no current row.
        QCOMPARE(f.master->RecNo(), 0);
        for (int i = 1; i <= 3; ++i)
            append(*f.master, {{u"_ID"_s, i}});
        int visited = 0;
        f.master->First();
        QVERIFY(f.master->Bof());
        // Next goes from record 1 to 2 to 3. The third call finds no further row, so it sets Eof
        // and leaves the cursor on record 3. Eof is therefore still false while the last row is
        // visited, and the loop counts all three.
        while (!f.master->Eof()) {
            ++visited;
            QCOMPARE(f.master->RecNo(), visited);
            f.master->Next();
        }
        QCOMPARE(visited, 3);
        QCOMPARE(f.master->FieldByName(u"_ID"_s).AsInteger(), 3); // stays on last
        // The cursor never left record 3, so one step back reaches record 2 and clears Eof.
        f.master->Prior();
        QVERIFY(!f.master->Eof());
        QCOMPARE(f.master->RecNo(), 2);
        // Last sets Eof by itself, without a Next that fails.
        f.master->Last();
        QVERIFY(f.master->Eof());
        // A number beyond the end is held to the last row instead of throwing.
        f.master->SetRecNo(99);
        QCOMPARE(f.master->RecNo(), 3);
    }

    void rowsKeptInIndexOrder()
    {
        Fixture f;
        // An otherwise empty master record gives the zones a parent row to live in.
        append(*f.master, {});
        // The ids arrive as 3, 1, 2, 2, 0, and each Post places its row by key. The two rows with
        // id 2 show that equal keys keep their order of arrival.
        for (auto [id, name] : {std::pair{3, "c"}, {1, "a"}, {2, "b1"}, {2, "b2"}, {0, "z"}})
            append(*f.zones, {{u"_ID"_s, id}, {u"_Nome"_s, QString::fromLatin1(name)}});
        QCOMPARE(column(*f.zones, u"_Nome"_s), L({"z", "a", "b1", "b2", "c"}));
        // Insert places by key as Append does; equal keys stay in insertion order.
        f.zones->First();
        // The cursor is on z, so an insert by position would make the new row record 1. Key 2
        // places it behind b1 and b2 instead, at record 5.
        f.zones->Insert();
        f.zones->FieldByName(u"_ID"_s).SetAsInteger(2);
        f.zones->FieldByName(u"_Nome"_s).SetAsString(u"b3"_s);
        f.zones->Post();
        QCOMPARE(f.zones->FieldByName(u"_Nome"_s).AsString(), u"b3"_s);
        QCOMPARE(f.zones->RecNo(), 5);
        // A changed key re-sorts on Post; the cursor follows the record.
        QVERIFY(f.zones->Locate(u"_Nome"_s, u"a"_s));
        // The key of a goes from 1 to 9, which moves the row from record 2 to record 6, the last
        // one.
        f.zones->Edit();
        f.zones->FieldByName(u"_ID"_s).SetAsInteger(9);
        f.zones->Post();
        QCOMPARE(f.zones->RecNo(), 6);
        QCOMPARE(column(*f.zones, u"_Nome"_s), L({"z", "b1", "b2", "b3", "c", "a"}));
        // Cancel puts the old key back and the order stays.
        f.zones->First();
        // Posting key 50 would send z to the end. After Cancel its key is 0 again and it stays
        // first.
        f.zones->Edit();
        f.zones->FieldByName(u"_ID"_s).SetAsInteger(50);
        f.zones->Cancel();
        QCOMPARE(column(*f.zones, u"_ID"_s), L({"0", "2", "2", "2", "3", "9"}));
    }

    void deleteKeepsPosition()
    {
        Fixture f;
        append(*f.master, {});
        for (int i = 1; i <= 4; ++i)
            append(*f.zones, {{u"_ID"_s, i}});
        // With rows 1, 2, 3, 4, deleting record 2 brings row 3 up into that position. Deleting the
        // last row has no successor, so the cursor falls back to the new last row, again 3.
        f.zones->SetRecNo(2);
        f.zones->Delete();
        QCOMPARE(f.zones->RecNo(), 2);
        QCOMPARE(f.zones->FieldByName(u"_ID"_s).AsInteger(), 3);
        f.zones->Last();
        f.zones->Delete();
        QCOMPARE(f.zones->RecordCount(), 2);
        QCOMPARE(f.zones->FieldByName(u"_ID"_s).AsInteger(), 3);
        // The usual loop that deletes some rows and steps over the others.
        for (int i = 5; i <= 9; ++i)
            append(*f.zones, {{u"_ID"_s, i}});
        // The rows are now 1, 3, 5, 6, 7, 8, 9. Delete already brings the next row under the
        // cursor, so a Next after it would skip one. When 9 goes, the cursor falls back to 8, and
        // the loop still has to end from there.
        f.zones->First();
        while (!f.zones->Eof()) {
            if (f.zones->FieldByName(u"_ID"_s).AsInteger() % 2 == 1)
                f.zones->Delete();
            else
                f.zones->Next();
        }
        QCOMPARE(column(*f.zones, u"_ID"_s), L({"6", "8"}));
    }

    void nestedCursorsFollowParentThreeLevels()
    {
        Fixture f;
        // Builds 2 installations with 2 days each, 3 timers a day and as many outputs as the
        // timer's number, so 1 + 2 + 3 = 6 outputs a day and 24 in all. Each append goes into the
        // row just added one level up. The name spells out the path, so a cursor showing the wrong
        // branch is seen at once.
        for (int inst = 1; inst <= 2; ++inst) {
            append(*f.master, {{u"_ID"_s, inst}});
            for (int day = 1; day <= 2; ++day) {
                append(*f.days, {{u"_ID"_s, day}});
                for (int timer = 1; timer <= 3; ++timer) {
                    append(*f.timers, {{u"_ID"_s, timer}});
                    for (int out = 1; out <= timer; ++out)
                        append(*f.outs,
                               {{u"_ID"_s, out},
                                {u"_Nome"_s,
                                 u"%1.%2.%3.%4"_s.arg(inst).arg(day).arg(timer).arg(out)}});
                }
            }
        }
        f.master->First();
        QCOMPARE(f.days->RecNo(), 1);
        QCOMPARE(f.timers->RecNo(), 1);
        QCOMPARE(f.outs->FieldByName(u"_Nome"_s).AsString(), u"1.1.1.1"_s);
        // Timer 3 has three outputs and timer 1 has one, so the record count alone shows which
        // timer the outputs belong to.
        f.timers->Last();
        QCOMPARE(f.outs->RecordCount(), 3);
        QCOMPARE(column(*f.outs, u"_Nome"_s), L({"1.1.3.1", "1.1.3.2", "1.1.3.3"}));
        // The day moves: its timers show from the first, and so do the outputs of that timer.
        f.days->Next();
        QCOMPARE(f.timers->RecNo(), 1);
        QCOMPARE(f.outs->RecordCount(), 1);
        QCOMPARE(f.outs->FieldByName(u"_Nome"_s).AsString(), u"1.2.1.1"_s);
        // The installation moves: every level goes to its first row of the new installation.
        f.timers->Last();
        // The lower cursors are moved off their first rows on purpose: a position kept from the
        // old installation would fail the checks below.
        f.outs->Last();
        f.master->Next();
        QCOMPARE(f.days->RecNo(), 1);
        QCOMPARE(f.timers->RecNo(), 1);
        QCOMPARE(f.outs->RecNo(), 1);
        QCOMPARE(f.outs->FieldByName(u"_Nome"_s).AsString(), u"2.1.1.1"_s);
        // Back to the first installation: first rows again, not where the cursors were.
        f.master->First();
        QCOMPARE(f.timers->RecNo(), 1);
        QCOMPARE(f.outs->FieldByName(u"_Nome"_s).AsString(), u"1.1.1.1"_s);
        // Inserting adds to the current parent row only.
        f.days->Last();
        // Day 2, timer 3 of the first installation has three outputs, and the new one makes four.
        // The same place in the second installation must still have three.
        f.timers->Last();
        append(*f.outs, {{u"_ID"_s, 9}});
        QCOMPARE(f.outs->RecordCount(), 4);
        f.master->Last();
        f.days->Last();
        f.timers->Last();
        QCOMPARE(f.outs->RecordCount(), 3);
    }

    void navigationPostsPendingEdit()
    {
        Fixture f;
        append(*f.master, {{u"_ID"_s, 1}});
        append(*f.master, {{u"_ID"_s, 2}});
        // The master stands on installation 2 after its last append, so this zone belongs there.
        append(*f.zones, {{u"_ID"_s, 1}, {u"_Nome"_s, u"a"_s}});
        f.zones->Edit();
        f.zones->FieldByName(u"_Nome"_s).SetAsString(u"edited"_s);
        // The parent moving posts the child's edit first.
        f.master->First();
        QCOMPARE(f.zones->state(), ClientDataSet::State::Browse);
        // Returning to installation 2 reads the row again, so the new name must really have been
        // stored and not just kept in an edit buffer.
        f.master->Last();
        QCOMPARE(f.zones->FieldByName(u"_Nome"_s).AsString(), u"edited"_s);
        f.master->Edit();
        f.master->FieldByName(u"_NomeCliente"_s).SetAsString(u"n"_s);
        // The same rule holds within one dataset: moving off a record under edit posts the change
        // instead of dropping it.
        f.master->Prior();
        QCOMPARE(f.master->state(), ClientDataSet::State::Browse);
        f.master->Last();
        QCOMPARE(f.master->FieldByName(u"_NomeCliente"_s).AsString(), u"n"_s);
    }

    void newInstallationLivesInInsertBuffer()
    {
        Fixture f;
        append(*f.master, {{u"_ID"_s, 1}});
        f.master->Append();
        f.master->FieldByName(u"_ID"_s).SetAsInteger(2);
        // The nested cursors already look into the unposted master row. The appends below fill
        // that row, while the master still counts one record.
        QCOMPARE(f.zones->RecordCount(), 0);
        append(*f.zones, {{u"_ID"_s, 1}});
        append(*f.zones, {{u"_ID"_s, 2}});
        append(*f.days, {{u"_ID"_s, 1}});
        append(*f.timers, {{u"_ID"_s, 1}});
        append(*f.outs, {{u"_ID"_s, 1}});
        QCOMPARE(f.zones->RecordCount(), 2);
        QCOMPARE(f.zones->FieldByName(u"_TimeInIngresso"_s).AsInteger(), 30);
        QCOMPARE(f.master->RecordCount(), 1);
        // Cancel drops the buffered installation with all rows nested in it and brings the cursors
        // back to installation 1.
        f.master->Cancel();
        QCOMPARE(f.master->RecordCount(), 1);
        QCOMPARE(f.zones->RecordCount(), 0); // the first installation has none
        QCOMPARE(f.outs->RecordCount(), 0);

        f.master->Append();
        f.master->FieldByName(u"_ID"_s).SetAsInteger(2);
        append(*f.days, {{u"_ID"_s, 1}});
        append(*f.timers, {{u"_ID"_s, 1}});
        // This insert is left open, so Post on the master has to store the output in its timer
        // before the master record itself. Otherwise the output with id 5 would be lost.
        f.outs->Append();
        f.outs->FieldByName(u"_ID"_s).SetAsInteger(5);
        f.master->Post(); // posts the pending nested insert first
        QCOMPARE(f.master->RecordCount(), 2);
        QCOMPARE(f.master->FieldByName(u"_ID"_s).AsInteger(), 2);
        QCOMPARE(f.outs->RecordCount(), 1);
        QCOMPARE(f.outs->FieldByName(u"_ID"_s).AsInteger(), 5);
    }

    void beforeHandlersCancelSilently()
    {
        Fixture f;
        append(*f.master, {{u"_ID"_s, 1}});
        int asked = 0;
        // The handler runs before the record is added, so it sees 0, 1 and 2 rows on its three
        // calls and refuses just the third.
        f.zones->BeforeInsert = [&](ClientDataSet& ds) {
            ++asked;
            if (ds.RecordCount() >= 2)
                throw AbortOperation();
        };
        append(*f.zones, {{u"_ID"_s, 1}});
        append(*f.zones, {{u"_ID"_s, 2}});
        // Append is called directly because the refused insert leaves the dataset in Browse, where
        // the writes of the append helper would throw.
        f.zones->Append();
        QCOMPARE(f.zones->state(), ClientDataSet::State::Browse);
        QCOMPARE(f.zones->RecordCount(), 2);
        QCOMPARE(asked, 3);
        // This handler protects the row with id 1. The first Delete below returns quietly with
        // both rows in place, and the second, on id 2, goes through.
        f.zones->BeforeDelete = [](ClientDataSet& ds) {
            if (ds.FieldByName(u"_ID"_s).AsInteger() == 1)
                throw AbortOperation();
        };
        f.zones->First();
        f.zones->Delete();
        QCOMPARE(f.zones->RecordCount(), 2);
        f.zones->Next();
        f.zones->Delete();
        QCOMPARE(f.zones->RecordCount(), 1);
        // Other exceptions reach the caller.
        f.zones->BeforeDelete = [](ClientDataSet&) { throw std::runtime_error("rule failed"); };
        // The exception leaves Delete before the row is removed, so the count stays at 1.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, f.zones->Delete());
        QCOMPARE(f.zones->RecordCount(), 1);
    }

    void changeHandlersSeeEveryWrite()
    {
        Fixture f;
        append(*f.master, {{u"_ID"_s, 1}});
        append(*f.zones, {{u"_ID"_s, 1}, {u"_Nome"_s, u"a"_s}});
        QStringList seen;
        // Records each call as old>new. Writing the value the field already has calls the handler
        // too, which gives a>a.
        f.zones->setOnChange(u"_Nome"_s, [&](Field fld) {
            seen << fld.OldValue().toString() + u">"_s + fld.AsString();
        });
        f.zones->Edit();
        f.zones->FieldByName(u"_Nome"_s).SetAsString(u"a"_s);
        f.zones->FieldByName(u"_Nome"_s).SetAsString(u"b"_s);
        f.zones->FieldByName(u"_ID"_s).SetAsInteger(2); // no handler
        f.zones->Post();
        QCOMPARE(seen, L({"a>a", "a>b"}));
        // A handler that writes another field of the same record sees it stored.
        f.zones->setOnChange(u"_Nome"_s, [](Field fld) {
            // The handler runs inside SetAsString while the record is still in Edit, so its own
            // write to _Test is allowed and is stored by the same Post.
            fld.DataSet().FieldByName(u"_Test"_s).SetAsBoolean(fld.AsString() == u"t");
        });
        f.zones->Edit();
        f.zones->FieldByName(u"_Nome"_s).SetAsString(u"t"_s);
        f.zones->Post();
        QVERIFY(f.zones->FieldByName(u"_Test"_s).AsBoolean());
    }

    void disableControlsNests()
    {
        Fixture f;
        QSignalSpy data(f.master.get(), &ClientDataSet::dataChanged);
        // The calls are counted: after two DisableControls, the first EnableControls still leaves
        // the dataset silent, so the second append sends nothing either. The last one sends a
        // single dataChanged for both rows.
        f.master->DisableControls();
        f.master->DisableControls();
        append(*f.master, {{u"_ID"_s, 1}});
        f.master->EnableControls();
        append(*f.master, {{u"_ID"_s, 2}});
        QCOMPARE(data.count(), 0);
        f.master->EnableControls();
        QCOMPARE(data.count(), 1);
        f.master->EnableControls(); // unbalanced: ignored
        append(*f.master, {{u"_ID"_s, 3}});
        // Asks just for more signals than before, so the test does not fix how many one append
        // sends.
        QVERIFY(data.count() > 1);
    }

    // Switching the controls on again tells the views only what changed meanwhile: a section
    // that was only posted and put back at its record must not rebuild every grid.
    void enableControlsTellsOnlyChanges()
    {
        Fixture f;
        append(*f.master, {{u"_ID"_s, 1}});
        append(*f.zones, {{u"_ID"_s, 1}, {u"_Nome"_s, u"z"_s}});
        QSignalSpy data(f.zones.get(), &ClientDataSet::dataChanged);
        QSignalSpy record(f.zones.get(), &ClientDataSet::recordChanged);
        f.zones->DisableControls();
        // There is no edit to post, and record 1 is already the current one, so neither call
        // changes anything and no signal is due.
        f.zones->CheckBrowseMode();
        f.zones->SetRecNo(1);
        f.zones->EnableControls();
        QCOMPARE(data.count(), 0);
        QCOMPARE(record.count(), 0);
        f.zones->DisableControls();
        // The cancelled edit ends with the old name, yet the record was touched meanwhile, so the
        // views are told once.
        f.zones->Edit();
        f.zones->FieldByName(u"_Nome"_s).SetAsString(u"y"_s);
        f.zones->Cancel();
        f.zones->EnableControls();
        QCOMPARE(data.count(), 1);
    }

    // Rows outside a filter are out of sight for every cursor operation, and switching
    // filtering off and on again brings the same filter back.
    void filterHidesRowsUntilSwitchedOff()
    {
        Fixture f;
        append(*f.master, {{u"_ID"_s, 1}});
        for (int i = 1; i <= 8; ++i)
            append(*f.zones, {{u"_ID"_s, i}, {u"_Nome"_s, u"z%1"_s.arg(i)}});
        // The filter gets the raw row, whose values are reached by field index. The index is
        // looked up once and captured by value, so the filter holds no reference to a local.
        const int id = f.zones->def().fieldIndex(u"_ID"_s);
        // Of the ids 1 to 8 this accepts 2, 3, 7 and 8. Setting a filter does not switch it on:
        // all 8 rows stay in sight until SetFiltered.
        f.zones->SetFilter([id](const Row& row) {
            const int n = row.values[size_t(id)].toInt();
            return (n >= 2 && n <= 3) || n >= 7;
        });
        QVERIFY(!f.zones->Filtered());
        QCOMPARE(f.zones->RecordCount(), 8);
        f.zones->SetRecNo(8);
        f.zones->SetFiltered(true);
        QCOMPARE(column(*f.zones, u"_Nome"_s), L({"z2", "z3", "z7", "z8"}));
        QCOMPARE(f.zones->RecordCount(), 4);
        // Record numbers now count visible rows from 1, so 3 is z7. valueAt counts them from 0, so
        // its 3 is the fourth visible row, with id 8.
        f.zones->SetRecNo(3);
        QCOMPARE(f.zones->FieldByName(u"_Nome"_s).AsString(), u"z7"_s);
        QCOMPARE(f.zones->valueAt(3, id).toInt(), 8);
        // z5 exists but is hidden, so Locate fails, and a failed search leaves the cursor where it
        // was.
        QVERIFY(!f.zones->Locate(u"_Nome"_s, u"z5"_s));
        QCOMPARE(f.zones->FieldByName(u"_Nome"_s).AsString(), u"z7"_s);
        // A clone starts with the same filter.
        auto clone = f.zones->CloneCursor();
        QCOMPARE(clone->RecordCount(), 4);
        // Off: every row, the cursor on the same record.
        f.zones->SetFiltered(false);
        QCOMPARE(f.zones->RecordCount(), 8);
        QCOMPARE(f.zones->RecNo(), 7);
        // Record 5 is z5, which the filter hides. Switching filtering on has to work from such a
        // row too.
        f.zones->SetRecNo(5);
        f.zones->SetFiltered(true);
        QCOMPARE(f.zones->RecordCount(), 4);
        QVERIFY(f.zones->Filtered());
        // An empty function removes the filter, so all rows show again although filtering was on.
        f.zones->SetFilter({});
        QCOMPARE(f.zones->RecordCount(), 8);
    }

    void rangeLocateBookmarkClone()
    {
        Fixture f;
        append(*f.master, {{u"_ID"_s, 1}});
        // i % 3 gives z1 to z6 the ids 1, 2, 0, 1, 2, 0, so the index order is z3, z6, z1, z4, z2,
        // z5.
        for (int i = 1; i <= 6; ++i)
            append(*f.zones, {{u"_ID"_s, i % 3}, {u"_Nome"_s, u"z%1"_s.arg(i)}});
        // The range works on the index field and includes both bounds, so 1 to 1 keeps the two
        // rows with id 1.
        f.zones->SetRange(1, 1);
        QCOMPARE(column(*f.zones, u"_Nome"_s), L({"z1", "z4"}));
        // A record edited out of the range leaves the view; the cursor stays at its position.
        f.zones->First();
        f.zones->Edit();
        f.zones->FieldByName(u"_ID"_s).SetAsInteger(5);
        f.zones->Post();
        QCOMPARE(f.zones->RecordCount(), 1);
        QCOMPARE(f.zones->FieldByName(u"_Nome"_s).AsString(), u"z4"_s);
        // The row with the changed id was only out of view, so lifting the range shows six rows
        // again, with the cursor still on z4.
        f.zones->CancelRange();
        QCOMPARE(f.zones->RecordCount(), 6);
        QCOMPARE(f.zones->FieldByName(u"_Nome"_s).AsString(), u"z4"_s);

        // The bookmark marks z4 as a row, not as a position, and stays valid while the cursor goes
        // elsewhere.
        const auto mark = f.zones->GetBookmark();
        QVERIFY(f.zones->Locate(u"_Nome"_s, u"z6"_s));
        QVERIFY(!f.zones->Locate(u"_Nome"_s, u"none"_s));
        QCOMPARE(f.zones->FieldByName(u"_Nome"_s).AsString(), u"z6"_s);
        QVERIFY(f.zones->BookmarkValid(mark));
        f.zones->GotoBookmark(mark);
        QCOMPARE(f.zones->FieldByName(u"_Nome"_s).AsString(), u"z4"_s);

        // A clone has its own position over the same rows and sees their changes.
        auto clone = f.zones->CloneCursor();
        QCOMPARE(clone->FieldByName(u"_Nome"_s).AsString(), u"z4"_s);
        // First in the clone goes to z3, which has the lowest key, and must not move the original
        // cursor. The rename to c is then read through the original.
        clone->First();
        QCOMPARE(f.zones->FieldByName(u"_Nome"_s).AsString(), u"z4"_s);
        clone->Edit();
        clone->FieldByName(u"_Nome"_s).SetAsString(u"c"_s);
        clone->Post();
        f.zones->First();
        QCOMPARE(f.zones->FieldByName(u"_Nome"_s).AsString(), u"c"_s);
        // Deleting the row another cursor stands on moves that cursor to a valid row.
        f.zones->GotoBookmark(mark);
        QVERIFY(clone->Locate(u"_Nome"_s, u"z4"_s));
        clone->Delete();
        QVERIFY(!f.zones->BookmarkValid(mark));
        QCOMPARE(f.zones->RecordCount(), 5);
        // Which row the cursor moves to is left open; it must just not show the deleted one.
        QVERIFY(f.zones->FieldByName(u"_Nome"_s).AsString() != u"z4");
    }

    void otherIndexAndLogOrder()
    {
        Fixture f;
        append(*f.master, {{u"_ID"_s, 1}});
        const QDateTime t0(QDate(2024, 5, 1), QTime(10, 0));
        // The times are 60, 0 and 30 seconds after t0, so the log order is 2, 3, 1 and differs
        // from both the _ID order and the order of insertion.
        append(*f.log, {{u"_ID"_s, 1}, {u"_DataOra1"_s, t0.addSecs(60)}});
        append(*f.log, {{u"_ID"_s, 2}, {u"_DataOra1"_s, t0}});
        append(*f.log, {{u"_ID"_s, 3}, {u"_DataOra1"_s, t0.addSecs(30)}});
        QCOMPARE(column(*f.log, u"_ID"_s), L({"2", "3", "1"}));
        f.log->SetIndexFieldNames(u"_ID"_s);
        QCOMPARE(column(*f.log, u"_ID"_s), L({"1", "2", "3"}));
        // An empty name returns to the index field of the definition, here _DataOra1.
        f.log->SetIndexFieldNames(QString());
        QCOMPARE(column(*f.log, u"_ID"_s), L({"2", "3", "1"}));
        QVERIFY_THROWS_EXCEPTION(DataSetError, f.log->SetIndexFieldNames(u"_X"_s));
    }

    void editOfEmptyDataSetInserts()
    {
        Fixture f;
        append(*f.master, {{u"_ID"_s, 1}});
        // There is no record to edit, so Edit starts a new one, and Post adds it.
        f.zones->Edit();
        QCOMPARE(f.zones->state(), ClientDataSet::State::Insert);
        f.zones->FieldByName(u"_ID"_s).SetAsInteger(4);
        f.zones->Post();
        QCOMPARE(f.zones->RecordCount(), 1);
    }

    void nestedCursorWithoutParentRow()
    {
        Fixture f;
        // The master has no row, so the zones have nowhere to be stored. Reading such a cursor is
        // allowed and shows an empty dataset, but Append has to throw.
        QCOMPARE(f.zones->RecordCount(), 0);
        QVERIFY(f.zones->Eof());
        QVERIFY_THROWS_EXCEPTION(DataSetError, f.zones->Append());
    }
};

// The tests need no window, so they run without a GUI application and without a display. The
// include after this line is needed because the Q_OBJECT class is defined in a source file, not a
// header.
QTEST_GUILESS_MAIN(TestClientDataSet)
#include "tst_clientdataset.moc"
