// The database file with the program's own schema: every dataset and every field kind.

#include "data/clientdataset.h"
#include "data/database.h"
#include "data/datasets.h"
#include "dbtestutil.h"
#include "support/allcursors.h"

#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <set>

using namespace kestrova;
using namespace kestrova::test;
using namespace Qt::StringLiterals;

namespace {

// A value for field f of row n that tests the field's limits: Strings of exactly their size
// with a non-ASCII character, ranges at their ends, some fields left without a value.
QVariant sampleValue(const FieldDef& f, int index, int n)
{
    // The gaps shift by one field per row: row 0 leaves fields 3, 7, 11 without a value, row 1
    // leaves 2, 6, 10. With two rows a plain field is therefore filled at least once. _ID is
    // exempt because records are ordered by it.
    if ((n + index) % 4 == 3 && f.name != u"_ID")
        return {};
    switch (f.kind) {
    case FieldKind::Integer:
        // Odd rows take the lower end and even rows the upper, so two rows cover both.
        if (f.hasRange)
            return n % 2 ? f.minValue : f.maxValue;
        // The lowest int is written as a difference because 2147483648 does not fit an int
        // literal.
        return n % 2 ? -2147483647 - 1 : 100000 + n;
    case FieldKind::String: {
        // Padding first and cutting afterwards gives exactly f.size characters: size 10 in row 0
        // builds 12 and leaves ñ0xxxxxxxx. qMax keeps a negative size out of the QString
        // constructor.
        QString s = u"ñ%1"_s.arg(n) + QString(qMax(0, f.size), u'x');
        return s.left(f.size);
    }
    case FieldKind::Memo: return u"memo %1\r\nsegunda línea \u20ac"_s.arg(n);
    case FieldKind::Boolean: return n % 2 == 0;
    case FieldKind::Date: return QDate(1999, 12, 31).addDays(n);
    case FieldKind::Time: return QTime(23, 59, 59, 999).addSecs(-n);
    case FieldKind::DateTime: return QDateTime(QDate(2024, 2, 29), QTime(0, 0, 1, 5)).addDays(n);
    case FieldKind::DataSet: return {};
    }
    return {};
}

// Works depth first. A row is posted before its children are filled, because child cursors work on
// the parent's current record. Rows multiply by level: two per list give 2 * 2 * 2 = 8 at the
// third level.
void fillRows(AllCursors& all, ClientDataSet& ds, int rows)
{
    for (int n = 0; n < rows; ++n) {
        ds.Append();
        for (size_t i = 0; i < ds.def().fields.size(); ++i) {
            const FieldDef& f = ds.def().fields[i];
            if (f.kind != FieldKind::DataSet)
                ds.fieldAt(int(i)).SetValue(sampleValue(f, int(i), n));
        }
        ds.Post();
        for (ClientDataSet* child : all.children[ds.name()])
            fillRows(all, *child, 2);
    }
}

} // namespace

class TestDataFile : public QObject {
    Q_OBJECT
private slots:
    void freshFileHasEveryDatasetAndField()
    {
        QCOMPARE(int(kestrovaSchema().size()), 39);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"fresh.cds"_s);
        {
            Database db;
            QVERIFY(db.create(path));
        }
        withSql(path, [](SqlConn& sql) {
            std::set<QString> tables;
            for (const QVariant& t :
                 sqlColumn(sql, u"SELECT name FROM sqlite_master WHERE type='table'"_s))
                tables.insert(t.toString());
            QCOMPARE(int(tables.size()), 39);
            for (const DataSetDef& def : kestrovaSchema()) {
                QVERIFY2(tables.count(def.name), qPrintable(def.name));
                QCOMPARE(tableColumns(sql, def.name), expectedColumns(def));
            }
        });
    }

    void everyDatasetAndKindRoundTrips()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"all.cds"_s);
        QStringList before;
        {
            Database db;
            QVERIFY(db.create(path));
            AllCursors all(db);
            fillRows(all, *all.master, 2);
            QVERIFY(db.save());
            before = dump(db);
        }
        // Every dataset holds rows and every kind of the schema is in the file.
        std::set<QString> datasets;
        for (const QString& line : before) {
            // Parsed from the right, since a nested record carries its parents in front:
            // A[0]/B[1].f gives B. For a master line no slash is found, and -1 + 1 starts the name
            // at 0.
            const qsizetype dot = line.lastIndexOf(u'.');
            const qsizetype open = line.lastIndexOf(u'[', dot);
            const qsizetype slash = line.lastIndexOf(u'/', open);
            datasets.insert(line.mid(slash + 1, open - slash - 1));
        }
        QCOMPARE(int(datasets.size()), 39);
        // The colon belongs to the pattern: without it QDate would also match QDateTime.
        for (const char* type : {"int:", "QString:", "bool:", "QDate:", "QTime:", "QDateTime:"})
            QVERIFY2(before.filter(QString::fromLatin1(type)).size() > 0, type);
        QVERIFY(before.filter(u"=null"_s).size() > 0);

        // A second Database has to take its content from the file, so nothing held in memory by
        // the first can satisfy the comparison.
        Database db;
        QVERIFY(db.open(path));
        QCOMPARE(dump(db), before);
    }
};

QTEST_GUILESS_MAIN(TestDataFile)
#include "tst_datafile.moc"
