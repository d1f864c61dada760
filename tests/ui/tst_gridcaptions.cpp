// The grid titles of src/lang are keyed by grid and field: every row must title a column its grid
// really has, on the dataset it names, and every column of a page grid that shows a field must
// have its row, so that no title drifts from its column.

#include "lang/captions.h"
#include "pagesfixture.h"
#include "ui/grid/gridroles.h"

#include <QHeaderView>
#include <QSet>
#include <QTableView>
#include <QTest>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace kestrova;

class TestGridCaptions : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void captionsMatchTheColumns_data();
    void captionsMatchTheColumns();

private:
    std::unique_ptr<test::WindowOnPage> w_;
};

void TestGridCaptions::initTestCase()
{
    w_ = std::make_unique<test::WindowOnPage>(1, MainPage::Users);
}

void TestGridCaptions::cleanupTestCase()
{
    w_.reset();
}

void TestGridCaptions::captionsMatchTheColumns_data()
{
    QTest::addColumn<QString>("grid");
    QStringList grids = captionedGrids();
    for (QTableView* view : w_->window->findChildren<QTableView*>()) {
        if (!grids.contains(view->objectName()))
            grids.append(view->objectName());
    }
    for (const QString& grid : grids)
        QTest::newRow(qPrintable(grid)) << grid;
}

void TestGridCaptions::captionsMatchTheColumns()
{
    QFETCH(QString, grid);
    const QList<QTableView*> views = w_->window->findChildren<QTableView*>(grid);
    QVERIFY2(!views.isEmpty(), "titles for a grid the window does not have");
    const QList<FieldTitle> titles = gridFieldTitles(grid);
    for (QTableView* view : views) {
        QAbstractItemModel* model = view->model();
        QVERIFY(model);
        if (!view->horizontalHeader()->isVisibleTo(view)) {
            QVERIFY2(titles.isEmpty(), "titles for a grid that shows none");
            continue;
        }
        QVERIFY2(!titles.isEmpty(), "a grid without titles");

        // The dataset named for the grid is the one it shows, and it has every titled field.
        const QString dataSetName = gridDataSet(grid);
        ClientDataSet* dataSet = w_->f.dm->dataSet(dataSetName);
        QVERIFY2(dataSet, qPrintable(u"no dataset "_s + dataSetName));
        auto* gridView = qobject_cast<GridView*>(view);
        if (gridView)
            QCOMPARE(gridView->dataSet().name(), dataSetName);

        QStringList fields;
        for (int c = 0; c < model->columnCount(); ++c)
            fields.append(model->headerData(c, Qt::Horizontal, GridRole::Field).toString());
        for (const FieldTitle& t : titles) {
            QVERIFY2(fields.contains(t.field), qPrintable(u"no column shows "_s + t.field));
            QVERIFY2(dataSet->def().fieldIndex(t.field) >= 0,
                     qPrintable(dataSetName + u" has no "_s + t.field));
        }
        // Every column with a field is titled there; the number column may keep "ID".
        for (int c = 0; c < fields.size(); ++c) {
            const QString& field = fields.at(c);
            if (field.isEmpty())
                continue;
            const QString title = gridFieldTitle(grid, field);
            if (title.isNull()) {
                QVERIFY2(field == u"_ID"_s, qPrintable(u"no title for "_s + field));
                continue;
            }
            // What the column shows when no data decides its title.
            const QString shown = gridView ? gridView->columnDef(c).title
                                           : model->headerData(c, Qt::Horizontal).toString();
            QCOMPARE(shown, title);
        }
    }
}

QTEST_MAIN(TestGridCaptions)
#include "tst_gridcaptions.moc"
