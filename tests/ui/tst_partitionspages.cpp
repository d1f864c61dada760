// The partitions and groups pages on the main window: zone and partition links added once and
// removed one by one, marks that belong to one partition or group, and the link grids' titles.

#include "data/datamodule.h"
#include "pagesfixture.h"
#include "ui/grid/gridmodel.h"
#include "ui/pages/groups/groupspage.h"
#include "ui/pages/markedgrid.h"
#include "ui/pages/partitions/partitionspage.h"

#include <QHeaderView>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace kestrova;
using namespace kestrova::test;

namespace {

// The parent grid, the source and link grids and the link dataset of one page.
struct LinkPage {
    // The pointers belong to the window and its data module, so a LinkPage is valid only while its
    // WindowOnPage lives.
    GridView* parents;
    MarkedGrid* source;
    MarkedGrid* links;
    ClientDataSet* linkRows;
};

// Both pages have the same structure, so one test body can serve them. A page other than
// Partitions is taken as Groups, and the window must already contain the page, as the result of
// findChild is used unchecked.
LinkPage linkPage(WindowOnPage& w, MainPage page)
{
    if (page == MainPage::Partitions) {
        auto* p = w.window->findChild<PartitionsPage*>();
        return {p->DBGrid4, p->DBGrid5, p->DBGrid7, w.f.dm->CDSet_Zone};
    }
    auto* p = w.window->findChild<GroupsPage*>();
    return {p->DBGrid25, p->DBGrid22, p->DBGrid21, w.f.dm->CDSet_Partial};
}

} // namespace

Q_DECLARE_METATYPE(kestrova::MainPage)

class TestPartitionsPages : public QObject {
    Q_OBJECT
private slots:
    void addTwiceRemoveAndMarksOfAnotherParent_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<MainPage>("page");
        QTest::newRow("partitions, TA1") << 1 << MainPage::Partitions;
        QTest::newRow("partitions, VM-3") << 6 << MainPage::Partitions;
        QTest::newRow("groups, TA1") << 1 << MainPage::Groups;
        QTest::newRow("groups, VM-3") << 6 << MainPage::Groups;
    }
    // Goes through one long sequence in which each step starts from the links the steps before it
    // left. The expected list is kept alongside and starts from what the parent already had.
    void addTwiceRemoveAndMarksOfAnotherParent()
    {
        QFETCH(int, model);
        QFETCH(MainPage, page);
        WindowOnPage w(model, page);
        const LinkPage p = linkPage(w, page);
        QAction* add = w.action(u"Action2"_s);
        QAction* remove = w.action(u"Action3"_s);
        WindowOnPage::clickRow(p.parents, 1);
        ClientDataSet& parents = p.parents->dataSet();
        // Grid rows count from 0 and records from 1, so row 1 is record 2.
        QCOMPARE(parents.RecNo(), 2);
        const QList<int> before = idsOf(*p.linkRows);
        QVERIFY(!add->isEnabled());

        WindowOnPage::clickRow(p.source, 0);
        WindowOnPage::clickRow(p.source, 2);
        QVERIFY(add->isEnabled());
        add->trigger();
        QList<int> expected = before;
        // Rows 0 and 2 of the source have the ids 1 and 3. An id already linked keeps its place
        // and a new one goes to the end: {3} becomes {3, 1}.
        for (int id : {1, 3}) {
            if (!expected.contains(id))
                expected.append(id);
        }
        QCOMPARE(idsOf(*p.linkRows), expected);
        // Adding uses up the marks, so the action is off until another row is marked.
        QVERIFY(!add->isEnabled());
        // Row 1 again, with row 2: each linked once.
        WindowOnPage::clickRow(p.source, 0);
        WindowOnPage::clickRow(p.source, 1);
        add->trigger();
        if (!expected.contains(2))
            expected.append(2);
        QCOMPARE(idsOf(*p.linkRows), expected);

        // Removing the first link keeps the others.
        WindowOnPage::clickRow(p.links, 0);
        QVERIFY(remove->isEnabled());
        remove->trigger();
        // The order of the remaining links does not change, so the result is the old list without
        // its first entry.
        QCOMPARE(idsOf(*p.linkRows), expected.mid(1));

        // Marks stay while the same parent is clicked, and go with another.
        WindowOnPage::clickRow(p.source, 3);
        // There is still a row to mark: ids 1, 2 and 3 were all linked, and only one link has been
        // removed.
        WindowOnPage::clickRow(p.links, 0);
        WindowOnPage::clickRow(p.parents, 1, 0);
        QVERIFY(p.source->hasMarks());
        QVERIFY(add->isEnabled());
        QVERIFY(remove->isEnabled());
        WindowOnPage::clickRow(p.parents, 2, 0);
        QCOMPARE(parents.RecNo(), 3);
        // Marks of both grids go, since they were meant for the parent shown before; kept, they
        // would link or unlink rows of the wrong one.
        QVERIFY(!p.source->hasMarks());
        QVERIFY(!p.links->hasMarks());
        QVERIFY(!add->isEnabled());
        QVERIFY(!remove->isEnabled());
        // The parent that had the links still has them.
        parents.SetRecNo(2);
        // The links belong to their parent: those added are still there, and the removed one has
        // not come back.
        QCOMPARE(idsOf(*p.linkRows), expected.mid(1));

        // The actions follow the marks of the page shown.
        WindowOnPage::clickRow(p.source, 0);
        QVERIFY(add->isEnabled());
        // The window's pages share the two actions. The page left behind keeps its marks, which is
        // why the action is enabled again on return without a new click.
        w.window->setActivePage(pageIndex(MainPage::Zones));
        QVERIFY(!add->isEnabled());
        w.window->setActivePage(pageIndex(page));
        QVERIFY(add->isEnabled());
    }

    void linkTitlesNameTheParent_data()
    {
        QTest::addColumn<MainPage>("page");
        QTest::newRow("partitions") << MainPage::Partitions;
        QTest::newRow("groups") << MainPage::Groups;
    }
    void linkTitlesNameTheParent()
    {
        QFETCH(MainPage, page);
        WindowOnPage w(3, page);
        const LinkPage p = linkPage(w, page);
        ClientDataSet& parents = p.parents->dataSet();
        setRow(parents, 2, u"_Nome"_s, u"PLANTA"_s);
        setRow(parents, 2, u"_Msg1"_s, u"ALTA"_s);
        parents.SetRecNo(2);
        // The title is polled, so it may also be updated after a turn of the event loop. It
        // consists of the parent's name followed by its message in brackets.
        QTRY_COMPARE(p.links->model()->headerData(1, Qt::Horizontal).toString(),
                     u"PLANTA (ALTA)"_s);
    }

    void zoneLinksShowTheZonesCurrentTexts()
    {
        WindowOnPage w(1, MainPage::Partitions);
        const LinkPage p = linkPage(w, MainPage::Partitions);
        WindowOnPage::clickRow(p.parents, 0);
        // Row 4 is the zone with id 5, the one renamed below.
        WindowOnPage::clickRow(p.source, 4);
        w.action(u"Action2"_s)->trigger();
        // The link may stand at any row, as the partition can have others; indexOf gives -1 if it
        // was not added.
        const int row = int(idsOf(*p.linkRows).indexOf(5));
        QVERIFY(row >= 0);
        // The rename comes after the link was made, so a link that kept a copy of the name would
        // still show the old one.
        setRow(*w.f.dm->CDSet_Ingressi, 5, u"_Nome"_s, u"COCINA"_s);
        QCOMPARE(p.links->model()->index(row, 1).data().toString(), u"COCINA - - - -"_s);
    }

    void screenshots_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<MainPage>("page");
        QTest::newRow("partitions TA1") << 1 << MainPage::Partitions;
        QTest::newRow("partitions VM-3") << 6 << MainPage::Partitions;
        QTest::newRow("groups TA1") << 1 << MainPage::Groups;
        QTest::newRow("groups VM-3") << 6 << MainPage::Groups;
    }
    // Compares nothing. It brings the page into a state with a fresh link and marks in both grids,
    // then takes a picture.
    void screenshots()
    {
        QFETCH(int, model);
        QFETCH(MainPage, page);
        WindowOnPage w(model, page);
        const LinkPage p = linkPage(w, page);
        WindowOnPage::clickRow(p.parents, 1);
        WindowOnPage::clickRow(p.source, 1);
        w.action(u"Action2"_s)->trigger();
        WindowOnPage::clickRow(p.source, 2);
        WindowOnPage::clickRow(p.links, 0);
        // Gives pending repaints time to run, so the picture shows the marks just set.
        QTest::qWait(50);
        // Page and model together make the name, so the four rows do not overwrite each other's
        // picture.
        w.shot(u"%1-%2"_s.arg(page == MainPage::Partitions ? u"partitions"_s : u"groups"_s,
                              model == 1 ? u"ta1"_s : u"vm3"_s));
    }
};

QTEST_MAIN(TestPartitionsPages)
#include "tst_partitionspages.moc"
