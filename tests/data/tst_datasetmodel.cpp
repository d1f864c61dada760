/*
 * Runs a DataSetModel over a zones cursor nested in a master cursor and checks that rows, order
 * and current row follow both cursors. Edits go in through setData and are then read back from the
 * model and from the cursor's state. It is one long scenario: every step starts from the records
 * and cursor position the previous one left, so steps cannot be moved or dropped on their own.
 */
#include "data/clientdataset.h"
#include "data/database.h"
#include "data/datasetmodel.h"
#include "data/datasource.h"
#include "testschema.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace kestrova;
using namespace Qt::StringLiterals;

namespace {

void append(ClientDataSet& ds, int id, const QString& name)
{
    ds.Append();
    ds.FieldByName(u"_ID"_s).SetAsInteger(id);
    ds.FieldByName(u"_Nome"_s).SetAsString(name);
    ds.Post();
}

// Column 1 is _Nome only because of the field list given to the model in the test.
QStringList names(const QAbstractItemModel& m)
{
    QStringList out;
    for (int r = 0; r < m.rowCount(); ++r)
        out << m.index(r, 1).data().toString();
    return out;
}

} // namespace

class TestDataSetModel : public QObject {
    Q_OBJECT
private slots:
    void modelFollowsCursorAndEdits()
    {
        QTemporaryDir dir;
        Database db(test::smallSchema());
        QVERIFY(db.create(dir.filePath(u"m.cds"_s)));
        const auto& s = test::smallSchema();
        ClientDataSet master(db, s[0]);
        ClientDataSet zones(master, s[1]);
        master.Open();
        DataSource source(u"DataSource_Ingressi"_s, &zones);
        DataSetModel model(&source, {u"_ID"_s, u"_Nome"_s, u"_Test"_s});
        // Stays attached for the whole test and reports any breach of the item model contract as a
        // test failure.
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);

        // The master is open but has no record, so there are no zones; the columns come from the
        // field list and exist regardless.
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.columnCount(), 3);
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), u"_Nome"_s);

        for (int inst = 1; inst <= 2; ++inst) {
            master.Append();
            master.FieldByName(u"_ID"_s).SetAsInteger(inst);
            master.Post();
            // Added in descending order, so the ascending names below can only come from ordering
            // by _ID. The master ends on installation 2, whose zones show first.
            for (int i = 3; i >= 1; --i)
                append(zones, i, u"z%1.%2"_s.arg(inst).arg(i));
        }
        QCOMPARE(names(model), QStringList({u"z2.1"_s, u"z2.2"_s, u"z2.3"_s}));
        master.First();
        QCOMPARE(names(model), QStringList({u"z1.1"_s, u"z1.2"_s, u"z1.3"_s}));

        // An edit in place changes one row and moves the cursor there.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        // Both spies start after the navigation above, so they count signals of the edits alone.
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        QVERIFY(model.setData(model.index(1, 1), u"edited"_s));
        QCOMPARE(model.index(1, 1).data().toString(), u"edited"_s);
        QCOMPARE(zones.RecNo(), 2);
        QCOMPARE(resets.count(), 0);
        QVERIFY(changes.count() >= 1);
        QCOMPARE(zones.state(), ClientDataSet::State::Browse);
        // Editing the key re-sorts; the model shows the new order.
        QVERIFY(model.setData(model.index(0, 0), 9));
        // Key 1 became 9, so the keys now run 2, 3, 9 and z1.1 moves from row 0 to row 2, with the
        // cursor still on it.
        QCOMPARE(names(model), QStringList({u"edited"_s, u"z1.3"_s, u"z1.1"_s}));
        QCOMPARE(model.currentRow(), 2);
        // A value the field refuses is not stored.
        QVERIFY(!model.setData(model.index(0, 0), u"x1"_s));
        QCOMPARE(model.index(0, 0).data().toInt(), 2);
        // The refusal leaves the record open for editing; Cancel ends that before the next step.
        QCOMPARE(zones.state(), ClientDataSet::State::Edit);
        zones.Cancel();
        // A record being inserted shows as a row of its own, editable through the model.
        zones.First();
        zones.Append();
        QCOMPARE(model.rowCount(), 4);
        // The cursor stood on the first row, yet the pending record appears at the end, as row 3.
        QCOMPARE(model.currentRow(), 3);
        QVERIFY(model.setData(model.index(3, 1), u"new"_s));
        QCOMPARE(zones.state(), ClientDataSet::State::Insert);
        QCOMPARE(model.index(3, 1).data().toString(), u"new"_s);
        // Editing another row posts the insert first.
        QVERIFY(model.setData(model.index(1, 2), true));
        QCOMPARE(model.rowCount(), 4);
        QCOMPARE(names(model).first(), u"new"_s); // no _ID: first in order
        zones.Last();
        // Removes z1.1, which key 9 had put last.
        zones.Delete();
        QCOMPARE(model.rowCount(), 3);
        master.Close();
        QCOMPARE(model.rowCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestDataSetModel)
#include "tst_datasetmodel.moc"
