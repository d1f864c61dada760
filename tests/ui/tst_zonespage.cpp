#include "data/clientdataset.h"
#include "data/datasource.h"
#include "lang/captions.h"
#include "lang/vocabulary.h"
#include "support/gridinput.h"
#include "testpagehost.h"
#include "ui/grid/colours.h"
#include "ui/grid/editors.h"
#include "ui/grid/gridmodel.h"
#include "ui/grid/gridroles.h"
#include "ui/grid/gridview.h"
#include "ui/mainwindow.h"
#include "ui/modellayout.h"
#include "ui/pages/zones/zonepictures.h"
#include "ui/pages/zones/zonespage.h"
#include "zonesfixture.h"

#include <QAbstractItemModelTester>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace kestrova;
using namespace kestrova::test;

namespace {

// The wording must be exactly that of the vocabulary: the tests store these texts in the zones and
// compare them with list items.
const QString kNone = u"No configurada"_s;
const QString kWireless = u"Inalámbrica"_s;
const QString kTwoZones = u"2Zonas-4.7K-8.2K"_s;
const QString kThreeZones = u"3Z-4.7K-2.2K-1K"_s;
const QString kSingle = u"1Resistencia-1K"_s;
const QString kArmDisarm = u"Armado/Desarmado"_s;

// Column positions of the grids (column 0 is `_ID`).
enum { W_Nome = 1, W_Msg1 = 2 };
// The numbers run on from 1, so F_Tipo is 3 and F_Siren is 4. A column inserted in the grid shifts
// those after it, also where the last test uses plain numbers.
enum { F_Nome = 1, F_Func, F_Tipo, F_Siren, F_Time, F_Pulse, F_Cycles, F_Nc, F_Test };
// The partitions stand side by side: partition n is at column n + 1, which puts partition 5 at 6
// and partition 8 at 9, just before the linked user.
enum { P_Nome = 1, P_Pz1 = 2, P_Pz5 = 6, P_LinkUser = 10 };
enum { A_Adatt = 2 };

// A shown zones page with its data. `page` is built from the fixture and the host and must stay
// declared after them. The page asks for the model through a lambda that holds `this`, so an
// object of this type must stay where it was built.
struct Page {
    ZonesFixture f;
    TestPageHost host;
    ZonesPage page;
    int model;

    // Model 0 (no known model) shows a TA1 installation as one without a model.
    explicit Page(int modelIndex = 1)
        : f(modelIndex == 0 ? 1 : modelIndex), page(*f.dm, host), model(modelIndex)
    {
        // Set here and not earlier because `model` is declared after `page` and gets its value
        // after the page is built. From now on the page sees the number given by the test, also 0,
        // for which the fixture itself holds model 1.
        page.setModelIndexSource([this] { return model; });
        page.resize(1100, 700);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
    }

    // Brings the sub-page that contains the grid to the front and waits until it is on screen.
    // Clicks, editors and cell rectangles need a visible grid.
    void showGrid(GridView* grid)
    {
        for (int i = 0; i < page.PageControl_Ingressi->count(); ++i) {
            if (page.PageControl_Ingressi->widget(i)->isAncestorOf(grid))
                page.PageControl_Ingressi->setCurrentIndex(i);
        }
        QTRY_VERIFY(grid->isVisible());
    }

    // Marks whole rows, counted from 0, and drops earlier marks; an empty list just clears them.
    // Working on the selection model leaves the current cell where it is, so marked rows and the
    // edited row can differ.
    static void select(GridView* grid, const QList<int>& rows)
    {
        grid->clearSelection();
        for (int r : rows)
            grid->selectionModel()->select(grid->model()->index(r, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // Opens the cell's editor and picks item `text` as the installer does.
    void pick(GridView* grid, int row, int column, const QString& text)
    {
        showGrid(grid);
        pickInCell(grid, row, column, text);
    }

    QStringList offered(int zone)
    {
        const auto list = page.SelectList(nullptr, zone);
        return list ? *list : QStringList{u"<none>"_s};
    }
};

// Maps the short keys of the data rows to the vocabulary lists. A key that is not one of the
// three, such as "none", stands for no list.
QStringList named(const QString& which)
{
    if (which == u"all")
        return ZoneTypeNames();
    if (which == u"16")
        return ZoneTypeNames16();
    if (which == u"2")
        return ZoneTypeNames2();
    return {u"<none>"_s};
}

} // namespace

// QtTest finds a `_data` slot by its name, so the pairs need not be declared next to each other.
// Each test builds a new page or window, and no data passes from one to the next.
class TestZonesPage : public QObject {
    Q_OBJECT

private slots:
    void selectListByModelAndExpansion_data();
    void selectListByModelAndExpansion();
    void typeEditorOffersTheZonesList();
    void zoneTypeChoicePairsZones_data();
    void zoneTypeChoicePairsZones();
    void columnTitlesAreTheCaptions();
    void modelsStayConsistent();
    void functionSetsPartitionFlagOnEveryWrittenRow_data();
    void functionSetsPartitionFlagOnEveryWrittenRow();
    void partitionTogglesByModelAndGate_data();
    void partitionTogglesByModelAndGate();
    void linkedUserKeepsNameAndNumber();
    void openingTheUserListChangesNothing();
    void wordCellsShowTheDictionary();
    void wordChoiceStoresWordAndNumber();
    void adaptationTakesOnlyItsItems_data();
    void adaptationTakesOnlyItsItems();
    void phoneTitlesFollowThePhoneBook();
    void icons_data();
    void icons();
    void sharedInputColours_data();
    void sharedInputColours();
    void wiringPanelFollowsTheZone();
    void paintingHasNoSideEffects();
    void onTheMainWindowByModel_data();
    void wiringPanelGivesWayToTheGrid();
    void onTheMainWindowByModel();
};

// ---------------------------------------------------------------------------------------------

void TestZonesPage::selectListByModelAndExpansion_data()
{
    // Zone 3 is the one configured, and the rows ask what another zone may still become. Position
    // 4 is a single type, 16 has two zones on one input and 22 has three.
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("expansion");
    QTest::addColumn<int>("zone3Type"); // position in ZoneTypeNames
    QTest::addColumn<int>("zone");
    QTest::addColumn<QString>("list");

    QTest::newRow("TA1 board zone: all types") << 1 << false << 0 << 3 << u"all"_s;
    // On model 1 the second zone of input 3 is 3 + 4 = 7 and the third is 3 + 8 = 11. Type 16
    // therefore fixes zone 7 alone and type 22 also zone 11; a fixed zone has no list.
    QTest::newRow("TA1 zone 7 while zone 3 is single") << 1 << false << 4 << 7 << u"16"_s;
    QTest::newRow("TA1 zone 7 fixed by a two-zone zone 3") << 1 << false << 16 << 7 << u"none"_s;
    QTest::newRow("TA1 zone 11 free while zone 3 has two zones")
        << 1 << false << 16 << 11 << u"16"_s;
    QTest::newRow("TA1 zone 11 fixed by a three-zone zone 3")
        << 1 << false << 22 << 11 << u"none"_s;
    QTest::newRow("TA1 zone 16: single types") << 1 << false << 22 << 16 << u"16"_s;
    QTest::newRow("TA1 zone 20: wireless choices") << 1 << false << 0 << 20 << u"2"_s;
    // With the expansion on, inputs are no longer shared: zone 3 loses the multi-zone types and
    // zone 7 gets its own list, although zone 3 still holds type 16.
    QTest::newRow("TA1 expansion on: board zone loses multi-zone types")
        << 1 << true << 16 << 3 << u"16"_s;
    QTest::newRow("TA1 expansion on: zone 7 no longer fixed") << 1 << true << 16 << 7 << u"16"_s;
    QTest::newRow("TA1 expansion on: zone 17 wireless") << 1 << true << 0 << 17 << u"2"_s;
    // On model 2 the second zone is 8 further on, so the same type 16 in zone 3 fixes zone 11
    // here.
    QTest::newRow("TA2 zone 11 fixed by a two-zone zone 3") << 2 << false << 16 << 11 << u"none"_s;
    QTest::newRow("TA2 zone 30: single types") << 2 << false << 0 << 30 << u"16"_s;
    // The limit moves with model and expansion: 32 still takes single types while 33 has the
    // wireless choices.
    QTest::newRow("TA2 expansion on: zone 32 single") << 2 << true << 0 << 32 << u"16"_s;
    QTest::newRow("TA2 expansion on: zone 33 wireless") << 2 << true << 0 << 33 << u"2"_s;
    QTest::newRow("VM-2 board zone: all types") << 5 << false << 0 << 8 << u"all"_s;
    QTest::newRow("TA2E any zone: single types") << 3 << false << 0 << 3 << u"16"_s;
    QTest::newRow("VM-3 any zone: single types") << 6 << false << 22 << 64 << u"16"_s;
    QTest::newRow("VM-G any zone: single types") << 7 << true << 0 << 1 << u"16"_s;
    QTest::newRow("no model: no list") << 0 << false << 0 << 1 << u"none"_s;
}

void TestZonesPage::selectListByModelAndExpansion()
{
    QFETCH(int, model);
    QFETCH(bool, expansion);
    QFETCH(int, zone3Type);
    QFETCH(int, zone);
    QFETCH(QString, list);

    Page p(model);
    if (expansion)
        p.f.enableExpansion(1, true);
    p.f.setZone(3, u"_TipoIngresso"_s, ZoneTypeNames().at(zone3Type));
    QCOMPARE(p.page.ExpInActive(), expansion);
    // Parks the current record at zone 40, away from the zones involved. SelectList() has to look
    // at zone 3 and at the zone asked for without moving it, because the grids follow this record.
    p.f.zones().SetRecNo(40);
    QCOMPARE(p.offered(zone), named(list));
    QCOMPARE(p.f.zones().RecNo(), 40); // read without moving the zones
}

void TestZonesPage::typeEditorOffersTheZonesList()
{
    // Zones 3 and 7 both hold the two-zone type, the state that a choice in zone 3 leaves behind
    // on model 1.
    Page p(1);
    p.f.setZone(3, u"_TipoIngresso"_s, kTwoZones);
    p.f.setZone(7, u"_TipoIngresso"_s, kTwoZones);
    p.showGrid(p.page.DBGrid15);
    // Opens the type editor of a zone, copies its items and discards the editor, so no value is
    // written between the calls. A cell without an editor, or with one that is no combo, gives an
    // empty list.
    auto itemsAt = [&](int zone) {
        const QModelIndex index = p.page.DBGrid15->model()->index(zone - 1, F_Tipo);
        p.page.DBGrid15->setCurrentIndex(index);
        if (!p.page.DBGrid15->openEditor(index))
            return QStringList{};
        auto* combo = qobject_cast<GridComboEditor*>(p.page.DBGrid15->openEditorWidget());
        QStringList items;
        for (int i = 0; combo && i < combo->count(); ++i)
            items << combo->itemText(i);
        p.page.DBGrid15->discardEditor();
        return items;
    };
    QCOMPARE(itemsAt(3), ZoneTypeNames());
    QCOMPARE(itemsAt(7), QStringList{kTwoZones}); // fixed: only its own type
    QCOMPARE(itemsAt(20), ZoneTypeNames2());
}

void TestZonesPage::zoneTypeChoicePairsZones_data()
{
    // `zone` is the clicked one, and `after` maps zones to the type each must hold at the end,
    // including zones that must not change.
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("expansion");
    QTest::addColumn<int>("zone");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QList<int>>("selected"); // marked rows (0-based) besides the clicked one
    QTest::addColumn<QMap<int, QString>>("after");

    using Types = QMap<int, QString>;
    QTest::newRow("TA1 zone 3 two zones: 7 follows, 11 stays free")
        << 1 << false << 3 << kTwoZones << QList<int>{}
        << Types{{3, kTwoZones}, {7, kTwoZones}, {11, kNone}, {4, kNone}};
    // Rows 3 and 5 are zones 4 and 6. Other columns copy a choice to the marked rows; a type would
    // change the pairing of those zones too, so it stays with the clicked zone and its partners.
    QTest::newRow("a type is never copied to the marked rows")
        << 1 << false << 3 << kTwoZones << QList<int>{3, 5}
        << Types{{3, kTwoZones}, {4, kNone}, {6, kNone}};
    QTest::newRow("TA1 three zones occupy 7 and 11")
        << 1 << false << 3 << kThreeZones << QList<int>{}
        << Types{{3, kThreeZones}, {7, kThreeZones}, {11, kThreeZones}};
    // The marker in zone 7 must survive: with the expansion on it is no longer the second zone of
    // input 3.
    QTest::newRow("TA1 expansion on: only the zone itself")
        << 1 << true << 3 << kSingle << QList<int>{} << Types{{3, kSingle}, {7, u"WIRED"_s}};
    // Zone 17 = 9 + 8 would be the partner of zone 9 if that were a board input, so its marker
    // shows that no pairing took place.
    QTest::newRow("TA2 zone 9 is an expansion zone: only itself")
        << 2 << false << 9 << kSingle << QList<int>{}
        << Types{{9, kSingle}, {17, u"WIRED"_s}, {1, kNone}};
}

void TestZonesPage::zoneTypeChoicePairsZones()
{
    QFETCH(int, model);
    QFETCH(bool, expansion);
    QFETCH(int, zone);
    QFETCH(QString, type);
    QFETCH(QList<int>, selected);
    using Types = QMap<int, QString>;
    // The alias is needed because the comma inside QMap<int, QString> would split the arguments of
    // the macro.
    QFETCH(Types, after);

    Page p(model);
    if (expansion)
        p.f.enableExpansion(1, true);
    // Zones that a wiring change must not touch carry a marker text.
    for (int z : {7, 17})
        p.f.setZone(z, u"_TipoIngresso"_s, u"WIRED"_s);
    // Here zone 7 is the partner that the choice fills, so it starts unconfigured like the others
    // instead of carrying the marker.
    if (model == 1 && !expansion)
        p.f.setZone(7, u"_TipoIngresso"_s, kNone);
    Page::select(p.page.DBGrid15, selected);
    // The rows are marked before the pick because the marks in force at the moment of the choice
    // decide which rows could be written.
    p.pick(p.page.DBGrid15, zone - 1, F_Tipo, type);
    // The write may follow after the editor has closed, so each zone is awaited.
    for (auto it = after.begin(); it != after.end(); ++it)
        QTRY_COMPARE(p.f.zoneValue(it.key(), u"_TipoIngresso"_s).toString(), it.value());
    // Writing the partner zones must end with the clicked zone as the current record and with
    // nothing left in edit.
    QCOMPARE(p.f.zones().RecNo(), zone);
    QCOMPARE(p.f.zones().state(), ClientDataSet::State::Browse);
}

void TestZonesPage::columnTitlesAreTheCaptions()
{
    Page p;
    // Goes from the caption tables to the grids: a caption whose field has no column fails, as
    // does a column with another title. A grid without an entry under its object name fails as
    // well, so renaming a grid shows up here.
    for (GridView* grid : p.page.grids()) {
        const QList<FieldTitle> titles = gridFieldTitles(grid->objectName());
        QVERIFY2(!titles.isEmpty(), qPrintable(grid->objectName()));
        for (const FieldTitle& t : titles) {
            const int column = grid->columnOfField(t.field);
            QVERIFY2(column >= 0, qPrintable(t.field));
            QCOMPARE(grid->columnDef(column).title, t.title);
        }
    }
    // The captions are matched by position, so the order of the sub-pages matters as much as their
    // number.
    QCOMPARE(p.page.PageControl_Ingressi->count(), 5);
    const QStringList captions = subPageCaptions(u"PageControl_Ingressi");
    for (int i = 0; i < 5; ++i)
        QCOMPARE(p.page.PageControl_Ingressi->tabText(i), captions.at(i));
}

void TestZonesPage::modelsStayConsistent()
{
    Page p;
    // The testers are declared after the page and so are destroyed before the models they watch.
    // In QtTest mode a broken model signal fails the test instead of just being logged.
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
    for (GridView* grid : p.page.grids())
        testers.push_back(std::make_unique<QAbstractItemModelTester>(
            grid->model(), QAbstractItemModelTester::FailureReportingMode::QtTest));
    // A change of zone, of the words, of the expansions, and another installation.
    p.f.setZone(5, u"_Nome"_s, u"PUERTA"_s);
    p.f.enableExpansion(1, true);
    ClientDataSet* dict = p.f.dm->CDSet_Messaggi;
    dict->SetRecNo(2);
    dict->Edit();
    dict->FieldByName(u"_Messaggio"_s).SetAsString(u"OTRA"_s);
    dict->Post();
    // The row counts show that a changed word does not alter the number of zones.
    QCOMPARE(p.page.DBGrid10->model()->rowCount(), 64);
    // Switching the installation replaces the rows under the attached models, the hardest case for
    // their reset signals.
    p.f.addInstallation();
    QCOMPARE(p.page.DBGrid15->model()->rowCount(), 64);
    QCOMPARE(p.page.DBGrid44->model()->rowCount(), p.f.boardZones());
    // Back to the first installation, where zone 5 still has the name set above. The name cell of
    // this grid adds the zone's four words, and an empty word shows as a dash.
    p.f.dm->master()->First();
    QCOMPARE(p.page.DBGrid26->model()->data(p.page.DBGrid26->model()->index(4, P_Nome)),
             QVariant(u"PUERTA - - - -"_s));
}

void TestZonesPage::functionSetsPartitionFlagOnEveryWrittenRow_data()
{
    // The choice is made in row 1 each time. A single other marked row is enough for a combo to
    // write both, so marking {4} gives {1, 4}.
    QTest::addColumn<QString>("function");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QList<int>>("written"); // rows (0-based) with the new function and flag

    QTest::newRow("arm/disarm, no selection: the clicked row")
        << kArmDisarm << QList<int>{} << QList<int>{1};
    QTest::newRow("arm/disarm, one marked row: both rows with the flag")
        << kArmDisarm << QList<int>{4} << QList<int>{1, 4};
    QTest::newRow("arm/disarm, several marked rows")
        << kArmDisarm << QList<int>{0, 1, 6} << QList<int>{0, 1, 6};
    QTest::newRow("only arm") << u"Solo Armar"_s << QList<int>{2} << QList<int>{1, 2};
    // Checks the other direction: the flag is taken away on the written rows and stays on the
    // rest.
    QTest::newRow("a function without partitions clears the flag")
        << u"Robo"_s << QList<int>{3} << QList<int>{1, 3};
}

void TestZonesPage::functionSetsPartitionFlagOnEveryWrittenRow()
{
    QFETCH(QString, function);
    QFETCH(QList<int>, selected);
    QFETCH(QList<int>, written);

    Page p;
    const bool flag = function != u"Robo"_s;
    // For the clearing case the eight zones start with a partition function and the flag set; from
    // the default state a flag that is simply left alone would pass as cleared.
    if (!flag) {
        for (int z = 1; z <= 8; ++z) {
            p.f.setZone(z, u"_FuncIngresso"_s, kArmDisarm);
            p.f.setZone(z, u"_EnablePzX"_s, true);
        }
    }
    Page::select(p.page.DBGrid15, selected);
    p.pick(p.page.DBGrid15, 1, F_Func, function);
    // Rows outside `written` must keep their start state. For "Robo" that is arm/disarm with the
    // flag on; for the other functions it is the first function with the flag off.
    for (int r = 0; r < 8; ++r) {
        const bool w = written.contains(r);
        QTRY_COMPARE(p.f.zoneValue(r + 1, u"_FuncIngresso"_s).toString(),
                     w ? function : (flag ? ZoneFunctionNames().at(0) : kArmDisarm));
        QCOMPARE(p.f.zoneValue(r + 1, u"_EnablePzX"_s).toBool(), w ? flag : !flag);
    }
}

void TestZonesPage::partitionTogglesByModelAndGate_data()
{
    // Marks are rows counted from 0 and results are zones counted from 1: marks {0, 2, 4} are
    // zones 1, 3 and 5, and with zone 2 clicked the result is {1, 2, 5}, since zone 3 may not
    // switch.
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("column");
    QTest::addColumn<QList<int>>("marked");  // rows (0-based) marked before zone 2 is clicked
    QTest::addColumn<bool>("controlClick");  // a Ctrl + click marks zone 2 too
    QTest::addColumn<QList<int>>("toggled"); // zones (1-based) whose flag turns true

    // Zones 1, 2, 4 and 5 may switch partitions (_EnablePzX), zone 3 may not.
    QTest::newRow("partition 1, no marks: the clicked zone")
        << 1 << int(P_Pz1) << QList<int>{} << false << QList<int>{2};
    QTest::newRow("a plain click drops the marks")
        << 1 << int(P_Pz1) << QList<int>{3, 4} << false << QList<int>{2};
    // A check box differs from a combo here: the plain click replaces the marks before the toggle,
    // so zone 4 is left out.
    QTest::newRow("one other marked zone is not enough for a check box")
        << 1 << int(P_Pz1) << QList<int>{3} << false << QList<int>{2};
    QTest::newRow("Ctrl + click with one other mark: both")
        << 1 << int(P_Pz1) << QList<int>{3} << true << QList<int>{2, 4};
    QTest::newRow("every marked zone that may switch")
        << 1 << int(P_Pz1) << QList<int>{0, 2, 4} << true << QList<int>{1, 2, 5};
    // Partition 5 does not exist on this model, so the click changes no zone although zones 1 and
    // 2 may switch.
    QTest::newRow("TA1 has no partition 5")
        << 1 << int(P_Pz5) << QList<int>{0} << true << QList<int>{};
    QTest::newRow("VM-3 partition 5")
        << 6 << int(P_Pz5) << QList<int>{0} << true << QList<int>{1, 2};
    QTest::newRow("no model: nothing toggles")
        << 0 << int(P_Pz1) << QList<int>{} << false << QList<int>{};
}

void TestZonesPage::partitionTogglesByModelAndGate()
{
    QFETCH(int, model);
    QFETCH(int, column);
    QFETCH(QList<int>, marked);
    QFETCH(bool, controlClick);
    QFETCH(QList<int>, toggled);

    Page p(model);
    // Opens the gate for these zones; the others keep it closed and serve as the counter-check.
    for (int z : {1, 2, 4, 5})
        p.f.setZone(z, u"_EnablePzX"_s, true);
    p.showGrid(p.page.DBGrid26);
    Page::select(p.page.DBGrid26, marked);
    // The rectangle is taken after showGrid(), as the view needs its final layout for the click to
    // land in row 1, which is zone 2.
    const QRect cell = p.page.DBGrid26->visualRect(p.page.DBGrid26->model()->index(1, column));
    // A real mouse click is sent, because the marks change through the view's own handling of
    // plain and Ctrl clicks before the toggle reads them.
    QTest::mouseClick(p.page.DBGrid26->viewport(), Qt::LeftButton,
                      controlClick ? Qt::ControlModifier : Qt::NoModifier, cell.center());
    const QString field = p.page.DBGrid26->columnDef(column).field;
    // Compares the first eight zones, so a flag set on a zone that was not meant fails too.
    for (int z = 1; z <= 8; ++z)
        QTRY_COMPARE(p.f.zoneValue(z, field).toBool(), toggled.contains(z));
}

void TestZonesPage::linkedUserKeepsNameAndNumber()
{
    Page p;
    for (int z : {1, 2, 3})
        p.f.setZone(z, u"_EnablePzX"_s, true);
    // Rows 0, 1 and 4 are zones 1, 2 and 5, and the pick goes to zone 3. Three zones take the
    // user; the mark on zone 5 does not get past its closed gate.
    Page::select(p.page.DBGrid26, {0, 1, 4}); // zone 5 may not switch: keeps its user
    p.pick(p.page.DBGrid26, 2, P_LinkUser, u"USUARIO N°7"_s);
    for (int z : {1, 2, 3}) {
        QTRY_COMPARE(p.f.zoneValue(z, u"_LinkUser"_s).toString(), u"USUARIO N°7"_s);
        // The number is stored beside the text, so the two must change together: user 7 by name
        // and 7 by number.
        QCOMPARE(p.f.zoneValue(z, u"_LinkUserID"_s).toInt(), 7);
    }
    QCOMPARE(p.f.zoneValue(5, u"_LinkUser"_s).toString(), u"USUARIO N°1"_s);
    QCOMPARE(p.f.zoneValue(5, u"_LinkUserID"_s).toInt(), 1);
    QCOMPARE(p.f.dm->CDSet_Utenti->RecNo(), 7); // the picked user is the current user
    // A zone that may not switch partitions has no user list.
    QVERIFY(!p.page.DBGrid26->openEditor(p.page.DBGrid26->model()->index(4, P_LinkUser)));
}

void TestZonesPage::openingTheUserListChangesNothing()
{
    Page p;
    p.f.setZone(2, u"_EnablePzX"_s, true);
    // Puts the user list on a record other than the linked user of zone 2, so that a lookup which
    // moves it would be noticed.
    p.f.dm->CDSet_Utenti->SetRecNo(4);
    p.showGrid(p.page.DBGrid26);
    // The spies start after the set-up writes and so count just what opening and closing the list
    // causes.
    QSignalSpy zoneFields(p.f.dm->DataSource_Ingressi, &DataSource::fieldChanged);
    QSignalSpy userMoves(p.f.dm->DataSource_Utenti, &DataSource::recordChanged);
    const QModelIndex index = p.page.DBGrid26->model()->index(1, P_LinkUser);
    p.page.DBGrid26->setCurrentIndex(index);
    QVERIFY(p.page.DBGrid26->openEditor(index));
    auto* combo = qobject_cast<GridComboEditor*>(p.page.DBGrid26->openEditorWidget());
    QVERIFY(combo);
    combo->showPopup();
    QTRY_VERIFY(combo->view()->isVisible());
    QVERIFY(combo->view()->width() >= combo->width() + 30); // 30 pixels wider than the cell
    combo->hidePopup();
    // Escape leaves the editor without a choice, which has to write nothing even though the list
    // was open.
    QTest::keyClick(combo, Qt::Key_Escape);
    QTRY_VERIFY(!p.page.DBGrid26->openEditorWidget());
    QCOMPARE(zoneFields.count(), 0);
    QCOMPARE(userMoves.count(), 0);
    QCOMPARE(p.f.dm->CDSet_Utenti->RecNo(), 4);
    QCOMPARE(p.f.zoneValue(2, u"_LinkUser"_s).toString(), u"USUARIO N°1"_s);
    QCOMPARE(p.f.zones().state(), ClientDataSet::State::Browse);
}

void TestZonesPage::wordCellsShowTheDictionary()
{
    Page p;
    // Word 61 by number; a number beyond the dictionary shows the stored text, plain.
    p.f.setZone(2, u"_IMsg1"_s, 61);
    p.f.setZone(3, u"_IMsg1"_s, 187);
    p.f.setZone(3, u"_Msg1"_s, u"VIEJA"_s);
    QAbstractItemModel* m = p.page.DBGrid10->model();
    QCOMPARE(m->data(m->index(1, W_Msg1)).toString(), VocabularyWords().at(61));
    // The kind tells the two cases apart on screen: a word found in the dictionary is framed,
    // while a stored text used in its place is plain.
    QCOMPARE(m->data(m->index(1, W_Msg1), GridRole::Kind).toInt(), int(CellKind::Framed));
    QCOMPARE(m->data(m->index(2, W_Msg1)).toString(), u"VIEJA"_s);
    QCOMPARE(m->data(m->index(2, W_Msg1), GridRole::Kind).toInt(), int(CellKind::Text));

    // A word edited in the dictionary shows at once.
    ClientDataSet* dict = p.f.dm->CDSet_Messaggi;
    // Words count from 0 and records from 1, so word 61 is record 62.
    dict->SetRecNo(62);
    dict->Edit();
    dict->FieldByName(u"_Messaggio"_s).SetAsString(u"GALERIA"_s);
    dict->Post();
    // The cell reads the word through its number, so no zone has to be written for the new text to
    // appear.
    QCOMPARE(m->data(m->index(1, W_Msg1)).toString(), u"GALERIA"_s);
}

void TestZonesPage::wordChoiceStoresWordAndNumber()
{
    Page p;
    // A pick and a typed word: both go to the zone and the marked zone, text and number.
    Page::select(p.page.DBGrid10, {5});
    // The column after W_Msg1 holds the second word. The pick in row 1 with row 5 marked writes
    // zones 2 and 6.
    p.pick(p.page.DBGrid10, 1, W_Msg1 + 1, VocabularyWords().at(40));
    for (int z : {2, 6}) {
        QTRY_COMPARE(p.f.zoneValue(z, u"_Msg2"_s).toString(), VocabularyWords().at(40));
        QCOMPARE(p.f.zoneValue(z, u"_IMsg2"_s).toInt(), 40);
    }

    // Without this the typed word below would also go to the row marked above.
    p.page.DBGrid10->clearSelection();
    const QModelIndex index = p.page.DBGrid10->model()->index(3, W_Msg1);
    p.page.DBGrid10->setCurrentIndex(index);
    QVERIFY(p.page.DBGrid10->openEditor(index));
    auto* combo = qobject_cast<GridComboEditor*>(p.page.DBGrid10->openEditorWidget());
    QVERIFY(combo && combo->isEditable());
    // Typing then replaces the present word instead of adding to it.
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), u"xyz"_s);
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    QTRY_VERIFY(!p.page.DBGrid10->openEditorWidget());
    // "xyz" is no word of the dictionary, so the zone gets word 0 with number 0: a typed text
    // cannot leave the text and the number apart.
    QCOMPARE(p.f.zoneValue(4, u"_Msg1"_s).toString(), VocabularyWords().at(0));
    QCOMPARE(p.f.zoneValue(4, u"_IMsg1"_s).toInt(), 0);
}

void TestZonesPage::adaptationTakesOnlyItsItems_data()
{
    // The box can be typed in, but just its items can be stored. Anything else, number or text,
    // becomes the first item, 200.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");

    QTest::newRow("an item") << u"-50"_s << -50;
    QTest::newRow("a number that is no item becomes the first item") << u"55"_s << 200;
    QTest::newRow("a text becomes the first item") << u"xyz"_s << 200;
}

void TestZonesPage::adaptationTakesOnlyItsItems()
{
    QFETCH(QString, typed);
    QFETCH(int, stored);

    Page p;
    // Row 3 is marked and row 1 is edited, which covers the copy to a marked row together with the
    // check of the value.
    Page::select(p.page.DBGrid44, {3});
    p.showGrid(p.page.DBGrid44);
    const QModelIndex index = p.page.DBGrid44->model()->index(1, A_Adatt);
    p.page.DBGrid44->setCurrentIndex(index);
    QVERIFY(p.page.DBGrid44->openEditor(index));
    auto* combo = qobject_cast<GridComboEditor*>(p.page.DBGrid44->openEditorWidget());
    QVERIFY(combo && combo->isEditable());
    QCOMPARE(combo->count(), 41);
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), typed);
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    ClientDataSet* a = p.f.dm->CDSet_Adattamento;
    const int f = a->def().fieldIndex(u"_Adattamento"_s);
    QTRY_COMPARE(a->valueAt(1, f).toInt(), stored);
    QCOMPARE(a->valueAt(3, f).toInt(), stored); // one marked row takes a combo's value
    // Row 0 is neither edited nor marked and keeps its 0.
    QCOMPARE(a->valueAt(0, f).toInt(), 0);
}

void TestZonesPage::phoneTitlesFollowThePhoneBook()
{
    Page p;
    QAbstractItemModel* m = p.page.DBGrid11->model();
    // Column 3 belongs to phone 2, as the phones start at column 2. Until the entry has a name of
    // its own the title is a numbered text.
    QCOMPARE(m->headerData(3, Qt::Horizontal).toString(), u"TELEFONOS 2"_s);
    ClientDataSet* phones = p.f.dm->CDSet_Phone;
    phones->SetRecNo(2);
    phones->Edit();
    phones->FieldByName(u"_Nome"_s).SetAsString(u"CASA"_s);
    phones->Post();
    // The title is worked out from the phone book when it is asked for, so posting the name is
    // enough.
    QCOMPARE(m->headerData(3, Qt::Horizontal).toString(), u"CASA"_s);
    // The captions set when the window is created do not stop the names.
    m->setHeaderData(3, Qt::Horizontal, u"TELEFONO 2"_s);
    QCOMPARE(m->headerData(3, Qt::Horizontal).toString(), u"CASA"_s);
    // An empty phone book leaves the caption.
    phones->EmptyDataSet();
    // This caption lacks the S of the first title, which shows that setHeaderData() did keep the
    // text; a name in the phone book merely goes before it.
    QCOMPARE(m->headerData(3, Qt::Horizontal).toString(), u"TELEFONO 2"_s);
}

void TestZonesPage::icons_data()
{
    // The icon goes by rank: wireless first, then a link to a keypad key, and last the zone's
    // place on the board or an expansion.
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("zone");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("keypadKey");
    QTest::addColumn<bool>("expansion1");
    QTest::addColumn<int>("icon");

    QTest::newRow("board zone") << 1 << 4 << kNone << false << false << int(ZoneIcon::Board);
    QTest::newRow("wireless beats keypad key")
        << 1 << 2 << kWireless << true << false << int(ZoneIcon::Wireless);
    QTest::newRow("keypad key") << 1 << 2 << kNone << true << false << int(ZoneIcon::KeypadKey);
    // Zone 5 lies beyond the board on model 1, and zone 13 stays off even with expansion 1
    // enabled. On model 6 the board reaches zone 8 and the expansion starts at 9.
    QTest::newRow("zone of a disabled expansion")
        << 1 << 5 << kNone << false << false << int(ZoneIcon::ExpansionOff);
    QTest::newRow("zone of an enabled expansion")
        << 1 << 12 << kNone << false << true << int(ZoneIcon::ExpansionOn);
    QTest::newRow("TA1 zone beyond its one expansion")
        << 1 << 13 << kNone << false << true << int(ZoneIcon::ExpansionOff);
    QTest::newRow("VM-3 zone 9 is on expansion 1")
        << 6 << 9 << kNone << false << true << int(ZoneIcon::ExpansionOn);
    QTest::newRow("VM-3 zone 8 is on the board")
        << 6 << 8 << kNone << false << true << int(ZoneIcon::Board);
}

void TestZonesPage::icons()
{
    QFETCH(int, model);
    QFETCH(int, zone);
    QFETCH(QString, type);
    QFETCH(bool, keypadKey);
    QFETCH(bool, expansion1);
    QFETCH(int, icon);

    Page p(model);
    p.f.setZone(zone, u"_TipoIngresso"_s, type);
    if (keypadKey) {
        ClientDataSet* pads = p.f.dm->CDSet_Tastiere;
        pads->SetRecNo(2);
        pads->Edit();
        // A keypad key is tied to a zone by its text, "ZONA " and the number, so the zone's own
        // record knows nothing of the link.
        pads->FieldByName(u"_M2"_s).SetAsString(u"ZONA %1"_s.arg(zone));
        pads->Post();
        QCOMPARE(p.page.GetM1M2Key(u"ZONA %1"_s.arg(zone)), 2);
    }
    if (expansion1)
        p.f.enableExpansion(1, true);
    QAbstractItemModel* m = p.page.DBGrid15->model();
    const auto shown = m->data(m->index(zone - 1, F_Nome), Qt::DecorationRole).value<QPixmap>();
    // Copies of a pixmap share one cache key. The comparison holds as long as the model hands out
    // the same pixmap that zoneIconPixmap() returns, not one drawn anew.
    QCOMPARE(shown.cacheKey(), zoneIconPixmap(ZoneIcon(icon)).cacheKey());
}

void TestZonesPage::sharedInputColours_data()
{
    // Zones on one input share a colour: 3 and 7 on model 1, 8 and 16 on model 2.
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("zone");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("expansion1");
    QTest::addColumn<QString>("colour"); // empty: no colour of its own

    QTest::newRow("TA1 zone 3 two zones") << 1 << 3 << kTwoZones << false << u"#ffff80"_s;
    QTest::newRow("TA1 zone 7 shares input 3") << 1 << 7 << kTwoZones << false << u"#ffff80"_s;
    QTest::newRow("TA1 zone 1 three zones") << 1 << 1 << kThreeZones << false << u"#ceffff"_s;
    QTest::newRow("single type: none") << 1 << 3 << kSingle << false << QString();
    // The third zone of input 4 is 4 + 8 = 12, the last that can share an input on model 1, so
    // zone 13 has no colour even with a two-zone type.
    QTest::newRow("TA1 beyond zone 12: none") << 1 << 13 << kTwoZones << false << QString();
    QTest::newRow("TA1 expansion 1 enabled: none") << 1 << 3 << kTwoZones << true << QString();
    QTest::newRow("TA2 zone 16 shares input 8") << 2 << 16 << kTwoZones << false << u"#dddd00"_s;
    QTest::newRow("VM-3: none") << 6 << 3 << kTwoZones << false << QString();
}

void TestZonesPage::sharedInputColours()
{
    QFETCH(int, model);
    QFETCH(int, zone);
    QFETCH(QString, type);
    QFETCH(bool, expansion1);
    QFETCH(QString, colour);

    Page p(model);
    // Just this one zone gets the type. Zone 7 is coloured by its own type and number, without a
    // look at zone 3.
    p.f.setZone(zone, u"_TipoIngresso"_s, type);
    if (expansion1)
        p.f.enableExpansion(1, true);
    QAbstractItemModel* m = p.page.DBGrid15->model();
    const QVariant fill = m->data(m->index(zone - 1, F_Tipo), Qt::BackgroundRole);
    // A cell without a colour returns an invalid variant, which becomes the empty string of the
    // data row. QColor::name() writes the others in small letters, as the rows do.
    QCOMPARE(fill.isValid() ? fill.value<QColor>().name() : QString(), colour);
}

void TestZonesPage::wiringPanelFollowsTheZone()
{
    Page p(1);
    p.f.setZone(3, u"_TipoIngresso"_s, kTwoZones);
    p.f.setZone(3, u"_Msg1"_s, u"ALTO"_s);
    p.showGrid(p.page.DBGrid15);
    // Reads the four labels in a fixed order and puts "-" for a hidden one. A label counts as
    // visible just while its sub-page is in front, hence showGrid() before.
    auto labels = [&] {
        QStringList texts;
        for (QLabel* l : {p.page.Label_Z, p.page.Label_Z1, p.page.Label_Z2, p.page.Label_Z3})
            texts << (l->isVisible() ? l->text() : u"-"_s);
        return texts;
    };
    // Moving the current record is what updates the panel; no cell is clicked.
    p.f.zones().SetRecNo(3);
    QCOMPARE(p.page.wiringPictureShown(), u"B16"_s);
    // The first label names the zone itself and the others the zones on the input: 3 and 3 + 4 =
    // 7. The fourth stays hidden, as this type has two zones.
    QCOMPARE(labels(), (QStringList{u"Z3"_s, u"Z3"_s, u"Z7"_s, u"-"_s}));
    // The title holds the zone's number and its four words, with a dash for each word that is
    // empty.
    QCOMPARE(p.page.GroupBox70->title(), u"ZONA 3  ALTO  -  -  -"_s);

    // With an expansion enabled every label names the zone itself.
    p.f.enableExpansion(1, true);
    p.f.setZone(7, u"_TipoIngresso"_s, kThreeZones);
    p.f.setZone(9, u"_TipoIngresso"_s, u"?"_s);
    p.f.zones().SetRecNo(7);
    QCOMPARE(p.page.wiringPictureShown(), u"B22"_s);
    QCOMPARE(labels(), (QStringList{u"Z7"_s, u"Z7"_s, u"Z7"_s, u"Z7"_s}));

    // A zone without a known type leaves the panel as it is.
    p.f.zones().SetRecNo(9);
    // Picture and title both stay with zone 7, so the panel does not mix parts of two zones.
    QCOMPARE(p.page.wiringPictureShown(), u"B22"_s);
    QCOMPARE(p.page.GroupBox70->title().left(6), u"ZONA 7"_s);

    p.f.zones().SetRecNo(2); // unconfigured: a picture without labels
    QCOMPARE(p.page.wiringPictureShown(), u"B0"_s);
    QCOMPARE(labels(), (QStringList{u"-"_s, u"-"_s, u"-"_s, u"-"_s}));
}

void TestZonesPage::paintingHasNoSideEffects()
{
    Page p(1);
    p.f.setZone(3, u"_TipoIngresso"_s, kTwoZones);
    p.f.setZone(2, u"_EnablePzX"_s, true);
    p.f.setZone(2, u"_IMsg1"_s, 12);
    ClientDataSet& zones = p.f.zones();
    ClientDataSet* dict = p.f.dm->CDSet_Messaggi;
    ClientDataSet* phones = p.f.dm->CDSet_Phone;
    // Zone 2 uses word 12 while the dictionary stands on record 5. Painting the word has to look
    // it up without moving the dictionary, which is checked at the end.
    dict->SetRecNo(5);
    // A zone in the middle of an edit, focused on the `_ID` and on a word cell.
    zones.SetRecNo(2);
    zones.Edit();
    // The name is typed but not posted. If painting moved, posted or dropped the record, the
    // state, the text or the id compared below would change.
    zones.FieldByName(u"_Nome"_s).SetAsString(u"PENDIENTE"_s);
    QSignalSpy zoneData(p.f.dm->DataSource_Ingressi, &DataSource::dataChanged);
    QSignalSpy zoneFields(p.f.dm->DataSource_Ingressi, &DataSource::fieldChanged);
    QSignalSpy dictMoves(p.f.dm->DataSource_Messaggi, &DataSource::recordChanged);
    QSignalSpy phoneMoves(p.f.dm->DataSource_Phone, &DataSource::recordChanged);
    // The titles are read before the painting and compared afterwards, as some of them are worked
    // out from other data sets.
    QList<QStringList> titles;
    for (GridView* grid : p.page.grids()) {
        QStringList t;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            t << grid->model()->headerData(c, Qt::Horizontal).toString();
        titles << t;
    }
    for (GridView* grid : p.page.grids()) {
        p.showGrid(grid);
        for (int column : {0, 2, 3, int(P_LinkUser)}) {
            // Not every grid is wide enough to have the linked user's column.
            if (column >= grid->model()->columnCount())
                continue;
            grid->setCurrentIndex(grid->model()->index(1, column));
            // Both calls paint at once, one into a pixmap and one on screen, so the delegate has
            // run before the counts are compared.
            grid->grab();
            grid->viewport()->repaint();
        }
        // Making a cell current must not open its editor; an open one could write when it closes.
        QVERIFY(!grid->openEditorWidget());
    }
    QCOMPARE(zones.state(), ClientDataSet::State::Edit);
    QCOMPARE(zones.FieldByName(u"_Nome"_s).AsString(), u"PENDIENTE"_s);
    QCOMPARE(zones.FieldByName(u"_ID"_s).AsInteger(), 2);
    QCOMPARE(zoneData.count(), 0);
    QCOMPARE(zoneFields.count(), 0);
    QCOMPARE(dictMoves.count(), 0);
    QCOMPARE(phoneMoves.count(), 0);
    QCOMPARE(dict->RecNo(), 5);
    QCOMPARE(phones->RecNo(), 1);
    for (int g = 0; g < p.page.grids().size(); ++g) {
        GridView* grid = p.page.grids().at(g);
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            QCOMPARE(grid->model()->headerData(c, Qt::Horizontal).toString(), titles.at(g).at(c));
    }
    // Gives up the pending name, so the fixture is not taken down in the middle of an edit.
    zones.Cancel();
}

void TestZonesPage::onTheMainWindowByModel_data()
{
    // The expected columns hold for the state after the last layout, whichever model was laid out
    // before it.
    QTest::addColumn<int>("before");         // the installation laid out first; -1: none
    QTest::addColumn<int>("model");          // 0: a model text the program does not know
    QTest::addColumn<bool>("siren");         // DBGrid15 "HABILITAR SIRENA"
    QTest::addColumn<bool>("autoExclusion"); // DBGrid15 "AUTO EXCLUSION"
    QTest::addColumn<bool>("partitions8");   // DBGrid26 "PARTICION 5" .. "PARTICION 8"
    QTest::addColumn<bool>("wiring");        // the wiring panel

    QTest::newRow("TA1") << -1 << 1 << false << true << false << true;
    QTest::newRow("VM-3") << -1 << 6 << true << true << true << true;
    QTest::newRow("VM-G") << -1 << 7 << false << true << true << true;
    // Here another model comes first, so a layout has to show again what the earlier one hid:
    // model 7 hides the siren column, and model 6 after it must bring it back. Setting just the
    // hidden parts would pass the first rows and fail these.
    QTest::newRow("TA1 after VM-3") << 6 << 1 << false << true << false << true;
    QTest::newRow("VM-3 after VM-G") << 7 << 6 << true << true << true << true;
    QTest::newRow("unknown model after TA1") << 1 << 0 << true << false << true << false;
}

void TestZonesPage::wiringPanelGivesWayToTheGrid()
{
    ZonesFixture f(6); // VM-3: the panel is shown
    LinkState link;
    PanelSession session(link);
    MainWindow window(*f.dm, session);
    window.resize(1280, 960);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* page = window.page(1)->findChild<ZonesPage*>();
    QVERIFY(page);
    layoutMainWindowForModel(window, 6);
    window.setActivePage(1);
    page->PageControl_Ingressi->setCurrentIndex(1);
    QTRY_VERIFY(page->GroupBox70->isVisible());
    QTRY_COMPARE(page->GroupBox70->height(), 155);
    const int rowsTall = page->DBGrid15->viewport()->height() /
                         page->DBGrid15->verticalHeader()->defaultSectionSize();
    QVERIFY2(rowsTall >= 30, qPrintable(QString::number(rowsTall)));
    window.resize(1280, 420); // 1920 x 1080 at scale 1.5 and then some
    QTRY_VERIFY(page->GroupBox70->height() < 155);
    QVERIFY(page->GroupBox70->height() >= page->GroupBox70->minimumHeight());
    QVERIFY(page->DBGrid15->height() >= page->GroupBox70->height());
    window.resize(1280, 960);
    QTRY_COMPARE(page->GroupBox70->height(), 155);
}

void TestZonesPage::onTheMainWindowByModel()
{
    QFETCH(int, before);
    QFETCH(int, model);
    QFETCH(bool, siren);
    QFETCH(bool, autoExclusion);
    QFETCH(bool, partitions8);
    QFETCH(bool, wiring);

    ZonesFixture f(model == 0 ? 1 : model);
    if (model == 0) {
        ClientDataSet* master = f.dm->master();
        master->Edit();
        master->FieldByName(u"_TipoCentrale"_s).SetAsString(u"MODELO X"_s);
        master->Post();
    }
    LinkState link;
    PanelSession session(link);
    MainWindow window(*f.dm, session);
    window.resize(1190, 800);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* page = window.page(1)->findChild<ZonesPage*>();
    QVERIFY(page);
    QCOMPARE(page->modelIndex(), model); // the installation's own model
    window.setActivePage(1);
    page->PageControl_Ingressi->setCurrentIndex(1);
    if (before >= 0)
        layoutMainWindowForModel(window, before);
    layoutMainWindowForModel(window, model);

    QCOMPARE(page->DBGrid15->isColumnHidden(4), !siren);
    QCOMPARE(page->DBGrid15->isColumnHidden(11), !autoExclusion);
    for (int c = 6; c <= 9; ++c)
        QCOMPARE(page->DBGrid26->isColumnHidden(c), !partitions8);
    // The window opens on the users page: what the zones page shows once it is picked.
    window.setActivePage(1);
    QCOMPARE(page->GroupBox70->isVisible(), wiring);
    QCOMPARE(page->Splitter2->isVisible(), wiring);
    // The captions of the window and the phone book's names.
    QCOMPARE(page->PageControl_Ingressi->tabText(4), u"adaptación de impedancia"_s);
    QCOMPARE(page->DBGrid15->model()->headerData(13, Qt::Horizontal).toString(), u"REINCLUSION"_s);
    QCOMPARE(page->DBGrid11->model()->headerData(2, Qt::Horizontal).toString(), u"TELEFONOS 1"_s);
    // No title is cut: every word of it fits its column (a title may take two lines), and the
    // function grid shows all its columns in this window.
    for (GridView* grid : page->grids()) {
        const QFontMetrics fm(
            grid->model()->headerData(1, Qt::Horizontal, Qt::FontRole).value<QFont>());
        for (int c = 1; c < grid->model()->columnCount(); ++c) {
            if (grid->isColumnHidden(c))
                continue;
            const QString title = grid->model()->headerData(c, Qt::Horizontal).toString();
            const int margins =
                2 * grid->horizontalHeader()->style()->pixelMetric(QStyle::PM_HeaderMargin);
            for (const QString& word : title.split(u' '))
                QVERIFY2(grid->columnWidth(c) >= fm.horizontalAdvance(word) + margins,
                         qPrintable(grid->objectName() + u" "_s + title));
        }
    }
    QTRY_COMPARE(page->DBGrid15->horizontalScrollBar()->maximum(), 0);
}

QTEST_MAIN(TestZonesPage)
#include "tst_zonespage.moc"
