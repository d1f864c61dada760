#include "base/messagebox.h"
#include "data/clientdataset.h"
#include "data/database.h"
#include "data/datasource.h"
#include "lang/vocabulary.h"
#include "ui/grid/binders.h"
#include "ui/grid/celldelegate.h"
#include "ui/grid/colours.h"
#include "ui/grid/editors.h"
#include "ui/grid/gridlook.h"
#include "ui/grid/gridmodel.h"
#include "ui/grid/gridroles.h"
#include "ui/grid/gridview.h"
#include "ui/grid/multiapply.h"
#include "ui/pages/zones/zonetypes.h"
#include "zonesfixture.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace kestrova;

using Writes = QList<ZoneTypeWrite>;
// Lets QTest carry the rule as a column of a data table.
Q_DECLARE_METATYPE(ApplyRule)

class TestGrid : public QObject {
    Q_OBJECT

private slots:
    void applyRowsBySelection_data();
    void applyRowsBySelection();
    void zoneTypePairing_data();
    void zoneTypePairing();
    void fitColumns_data();
    void fitColumns();
    void fitToFirstColumn_data();
    void fitToFirstColumn();
    void listColumnsReachTheirItems_data();
    void listColumnsReachTheirItems();
    void checkBoxIsCentred();
    void dropDownWidth();
    void cellLooks_data();
    void cellLooks();
    void styledCellLooks_data();
    void styledCellLooks();
    void checkCells();
    void paintingStaysInItsCell();
    void modelFollowsTheDataSet();
    void modelOutlivesItsDataSet();
    void modelInsertStopsAtTheLimit_data();
    void modelInsertStopsAtTheLimit();
    void secretColumnShowsStarsAndEditsTheClearText();
    void pendingWritesLeaveTheRowInEdit();
    void editorsApplyToTheSelection_data();
    void editorsApplyToTheSelection();
    void typedWordStoresWordAndNumber_data();
    void typedWordStoresWordAndNumber();
    void leavingATypingComboCommits();
    void typingShowsTheListAndEnterTakesTheMarkedWord();
    void openingAPickerWritesNothing();
    void editorsChangeDataOnlyOnAChoice_data();
    void editorsChangeDataOnlyOnAChoice();
    void discardedEditorWritesNothing();
    void maskedCellStoresTheMaskedText();
    void plainClickClearsMarksControlClickAdds();
    void gridsOnOneSourceShareTheCurrentRow();
    void cursorTellsEditableFromReadOnly();
    void columnsFitTheGrid();
    void userInsertsStopAtTheModelLimit_data();
    void userInsertsStopAtTheModelLimit();
    void bindersRefreshSilentlyAndWriteOnUserSignals();
    void mainWindowDropsSomeMasks_data();
    void mainWindowDropsSomeMasks();
};

// ---------------------------------------------------------------------------------------------
// A master with one nested dataset, enough for grids, editors and binders.

static std::vector<DataSetDef> testSchema()
{
    DataSetDef master;
    master.name = u"CDSet_Kestrova"_s;
    master.dataSource = u"DataSource_Kestrova"_s;
    // _Rows is the nested field that holds the child dataset. Its name must match parentField
    // below, and its second argument the child's own name.
    master.fields = {I(u"_ID"_s), S(u"_NomeCliente"_s, 30), B(u"_Option"_s), I(u"_Choice"_s),
                     N(u"_Rows"_s, u"CDSet_Rows"_s)};
    DataSetDef rows;
    rows.name = u"CDSet_Rows"_s;
    rows.dataSource = u"DataSource_Rows"_s;
    rows.parent = u"CDSet_Kestrova"_s;
    rows.parentField = u"_Rows"_s;
    // The fields serve particular columns: _Gate decides whether _Flag2 may change, _Msg1 and
    // _IMsg1 hold a word with its position in the list, and _Code has an input mask of six digits.
    rows.fields = {I(u"_ID"_s),       S(u"_Nome"_s, 30),
                   S(u"_Tipo"_s, 20), I(u"_Num"_s),
                   B(u"_Flag"_s),     B(u"_Flag2"_s),
                   B(u"_Gate"_s),     S(u"_Msg1"_s, 30),
                   I(u"_IMsg1"_s),    S(u"_Code"_s, 6).mask(u"999999;1;_"_s)};
    // Fixture relies on this order: at(0) is the master and at(1) the nested rows.
    return {master, rows};
}

// "ALARMA" stands at both 1 and 3 on purpose. The text alone cannot tell which number to store,
// which typedWordStoresWordAndNumber examines.
static const QStringList kWords{u"-"_s, u"ALARMA"_s, u"PUERTA"_s, u"ALARMA"_s};

// Owns the data in dependency order: folder, schema, database, datasets, sources. Destruction runs
// backwards, so the sources go before the datasets they refer to, and those before the database.
struct Fixture {
    QTemporaryDir dir;
    std::vector<DataSetDef> schema = testSchema();
    std::unique_ptr<Database> db;
    std::unique_ptr<ClientDataSet> master;
    std::unique_ptr<ClientDataSet> rows;
    std::unique_ptr<DataSource> masterSource;
    std::unique_ptr<DataSource> source;

    // Makes one row per entry in gates, so the list sets both the row count and which rows are
    // open; by default there are six open rows. _ID runs from 1, and the other fields start at
    // values that the tests can see change.
    explicit Fixture(const QList<bool>& gates = QList<bool>(6, true))
    {
        db = std::make_unique<Database>(schema);
        QVERIFY(db->create(dir.filePath(u"t.cds"_s)));
        master = std::make_unique<ClientDataSet>(*db, schema.at(0));
        rows = std::make_unique<ClientDataSet>(*master, schema.at(1));
        masterSource = std::make_unique<DataSource>(u"DataSource_Kestrova"_s, master.get());
        source = std::make_unique<DataSource>(u"DataSource_Rows"_s, rows.get());
        // The master record is posted before any child row is added, because the nested rows
        // belong to the master's current record.
        master->Open();
        master->Append();
        master->FieldByName(u"_ID"_s).SetAsInteger(1);
        master->Post();
        for (int i = 0; i < gates.size(); ++i) {
            rows->Append();
            rows->FieldByName(u"_ID"_s).SetAsInteger(i + 1);
            rows->FieldByName(u"_Nome"_s).SetAsString(u"ROW %1"_s.arg(i + 1));
            rows->FieldByName(u"_Tipo"_s).SetAsString(u"A"_s);
            rows->FieldByName(u"_Num"_s).SetAsInteger(0);
            rows->FieldByName(u"_Gate"_s).SetAsBoolean(gates.at(i));
            rows->FieldByName(u"_Flag"_s).SetAsBoolean(false);
            rows->FieldByName(u"_Flag2"_s).SetAsBoolean(false);
            rows->FieldByName(u"_Msg1"_s).SetAsString(u"-"_s);
            rows->FieldByName(u"_IMsg1"_s).SetAsInteger(0);
            rows->Post();
        }
        // Appending leaves the cursor on the last row, so it goes back to the first for a known
        // starting point.
        rows->First();
    }

    // Reads a stored value by zero-based row without moving the cursor; RecNo counts from 1. Tests
    // rely on this when they read every row and then check which one is current.
    QVariant at(int row, const QString& field) const
    {
        return rows->valueAt(row, rows->def().fieldIndex(field));
    }
};

// Indexes into testColumns(), so the two lists must keep the same order.
enum TestColumn { ColId, ColNome, ColTipo, ColNum, ColFlag, ColFlag2, ColWords, ColCode };

// One column of each kind the tests need. _Flag2 can be ticked only where _Gate is true, and the
// words column writes two fields together, the text and its position in kWords.
static QList<GridColumn> testColumns()
{
    return {
        GridColumn::id(),
        GridColumn::text(u"_Nome"_s, u"NOMBRE"_s, 90),
        GridColumn::combo(u"_Tipo"_s, u"TIPO"_s, 60, fixedItems({u"A"_s, u"B"_s, u"C"_s})),
        GridColumn::combo(u"_Num"_s, u"NUM"_s, 50, fixedItems(numberNames(0, 5))),
        GridColumn::check(u"_Flag"_s, u"FLAG"_s, 50),
        GridColumn::check(u"_Flag2"_s, u"GATED"_s, 50).gatedBy(u"_Gate"_s),
        GridColumn::words(u"_Msg1"_s, u"_IMsg1"_s, u"MENSAJE 1"_s, 90, fixedItems(kWords)),
        GridColumn::text(u"_Code"_s, u"CODIGO"_s, 70),
    };
}

// A shown grid over a Fixture. It keeps only a reference, so the fixture must be declared before
// it. The wait for exposure matters because clicks are aimed at cell rectangles, which need a
// laid-out window.
struct Grid {
    Fixture& f;
    GridView view;
    explicit Grid(Fixture& fixture)
        : f(fixture), view(u"DBGridTest"_s, *fixture.source, testColumns())
    {
        view.resize(700, 260);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
    }
    QModelIndex cell(int row, int column) const { return view.model()->index(row, column); }
    // Marks exactly these rows through the selection model, which leaves the current cell alone. A
    // test can therefore click one row while others are marked.
    void select(const QList<int>& rows)
    {
        view.clearSelection();
        for (int r : rows)
            view.selectionModel()->select(cell(r, 0),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Null when no editor is open or when it is of another kind, so tests verify the result before
    // using it.
    GridComboEditor* combo() const
    {
        return qobject_cast<GridComboEditor*>(view.openEditorWidget());
    }
    GridLineEditor* line() const { return qobject_cast<GridLineEditor*>(view.openEditorWidget()); }
};

// Takes the item `steps` below (above, when negative) the shown one in the combo's open list.
static void chooseInList(QComboBox* combo, int steps)
{
    combo->showPopup();
    // The keys are sent to the list's view, so the list must be open first.
    QTRY_VERIFY(combo->view()->isVisible());
    for (int i = 0; i < std::abs(steps); ++i)
        QTest::keyClick(combo->view(), steps > 0 ? Qt::Key_Down : Qt::Key_Up);
    // Return confirms the marked item as a user's choice; calling setCurrentIndex would be a
    // change made by the program, which the editors and binders must tell apart.
    QTest::keyClick(combo->view(), Qt::Key_Return);
}

// Sends one wheel notch downwards, 120 units of angle, which moves an ordinary closed QComboBox to
// its next item. The tests expect the grid's editors and bound combos to ignore it.
static void turnWheel(QWidget* widget)
{
    const QPointF at(4, 4);
    QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

// ---------------------------------------------------------------------------------------------

void TestGrid::applyRowsBySelection_data()
{
    // The "written" column lists the rows that receive a copy besides the clicked one, so an empty
    // list means the clicked row alone changes. "clicked" is row 1 throughout.
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<ApplyRule>("rule");
    QTest::addColumn<QList<bool>>("gate"); // the gate field by row
    QTest::addColumn<QList<int>>("written");

    const QList<bool> allOpen{true, true, true, true, true, true};
    const QList<bool> row2Closed{true, true, false, true, true, true};
    // A combo copies to even a single selected row. Check and lookup rules need at least two
    // selected rows, and with a gate field they also skip rows whose gate is closed.
    const ApplyRule combo = ApplyRule::combo();
    const ApplyRule check = ApplyRule::check();
    const ApplyRule gated = ApplyRule::check(u"_EnablePzX"_s);
    const ApplyRule lookup = ApplyRule::lookup(u"_EnablePzX"_s);

    QTest::newRow("combo, no selection: only the clicked row")
        << QList<int>{} << 1 << combo << allOpen << QList<int>{};
    QTest::newRow("combo, one selected row that is not the clicked one is written too")
        << QList<int>{4} << 1 << combo << allOpen << QList<int>{4};
    QTest::newRow("combo, several rows in row order")
        << QList<int>{5, 0, 3} << 1 << combo << allOpen << QList<int>{0, 3, 5};
    QTest::newRow("combo ignores the gate column of other editors")
        << QList<int>{2, 3} << 1 << combo << row2Closed << QList<int>{2, 3};
    QTest::newRow("check, one selected row: only the clicked row")
        << QList<int>{4} << 1 << check << allOpen << QList<int>{};
    QTest::newRow("check, the clicked row alone selected: nothing else")
        << QList<int>{1} << 1 << check << allOpen << QList<int>{};
    QTest::newRow("check, two selected rows copy the clicked value")
        << QList<int>{1, 4} << 1 << check << allOpen << QList<int>{4};
    // Of rows 1, 2 and 3, row 1 is the clicked one and row 2 is closed, which leaves 3. The next
    // case has the same rows but no gate, so row 2 is written as well.
    QTest::newRow("check with gate: a closed row keeps its value")
        << QList<int>{1, 2, 3} << 1 << gated << row2Closed << QList<int>{3};
    QTest::newRow("check without gate writes a closed row")
        << QList<int>{1, 2, 3} << 1 << check << row2Closed << QList<int>{2, 3};
    QTest::newRow("lookup, one selected row: only the clicked row")
        << QList<int>{3} << 1 << lookup << allOpen << QList<int>{};
    QTest::newRow("lookup, gated rows")
        << QList<int>{0, 2, 5} << 1 << lookup << row2Closed << QList<int>{0, 5};
    QTest::newRow("no rule: never copied")
        << QList<int>{0, 2, 5} << 1 << ApplyRule::none() << allOpen << QList<int>{};
    // The result is in row order whatever the order of selection, so 3, 3, 0 becomes 0, 3.
    QTest::newRow("a row selected twice is written once")
        << QList<int>{3, 3, 0} << 1 << combo << allOpen << QList<int>{0, 3};
}

void TestGrid::applyRowsBySelection()
{
    QFETCH(QList<int>, selected);
    QFETCH(int, clicked);
    QFETCH(ApplyRule, rule);
    QFETCH(QList<bool>, gate);
    QFETCH(QList<int>, written);
    // applyRows works on plain lists and asks for the gate through a callback, so no grid is
    // needed here. value(r) yields false for a row outside the list.
    QCOMPARE(applyRows(selected, clicked, rule, [&](int r) { return gate.value(r); }), written);
}

// ---------------------------------------------------------------------------------------------

static QStringList zoneTypes(const QMap<int, QString>& set)
{
    // Builds the types of 64 zones, all alike except those in the map. Map keys are zone numbers
    // from 1, so zone 7 lands at index 6.
    QStringList types(64, ZoneTypeNames().at(1)); // "No- EOL Fin de Linea" everywhere
    for (auto it = set.begin(); it != set.end(); ++it)
        types[it.key() - 1] = it.value();
    return types;
}

void TestGrid::zoneTypePairing_data()
{
    // A board zone has two partners, at one and two times the number of board zones above it. With
    // four board zones, zone 3 pairs with 7 and 11; with eight, it pairs with 11 and 19.
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("expansion");
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<int>("zone");
    QTest::addColumn<QString>("newType");
    QTest::addColumn<Writes>("writes");

    const QString none = u"No configurada"_s;
    const QString wireless = u"Inalámbrica"_s;
    const QString twoZones = u"2Zonas-4.7K-8.2K"_s;
    const QString threeZones = u"3Z-4.7K-2.2K-1K"_s;
    const QString single = u"1Resistencia-1K"_s;
    const QString eol = ZoneTypeNames().at(1);

    // A two-zone type takes the first partner, so 7 gets the same type, and releases the second,
    // so 11 becomes unconfigured.
    QTest::newRow("TA1 zone 3 two-zone type: zone 7 follows, zone 11 freed")
        << 1 << false << zoneTypes({}) << 3 << twoZones << Writes{{7, twoZones}, {11, none}};
    QTest::newRow("TA1 two-zone type keeps a wireless zone 11")
        << 1 << false << zoneTypes({{11, wireless}}) << 3 << twoZones << Writes{{7, twoZones}};
    // A single type needs neither partner, so both are released. The next case shows that a
    // partner already unconfigured or set to wireless produces no write.
    QTest::newRow("TA1 single type frees zones 7 and 11")
        << 1 << false << zoneTypes({{7, twoZones}, {11, eol}}) << 3 << single
        << Writes{{7, none}, {11, none}};
    QTest::newRow("TA1 single type keeps unconfigured and wireless zones")
        << 1 << false << zoneTypes({{7, none}, {11, wireless}}) << 3 << single << Writes{};
    // A three-zone type fills both partners with itself, so nothing is released.
    QTest::newRow("TA1 three-zone type occupies zones 7 and 11")
        << 1 << false << zoneTypes({}) << 3 << threeZones
        << Writes{{7, threeZones}, {11, threeZones}};
    QTest::newRow("VM-1 has four board zones too")
        << 4 << false << zoneTypes({}) << 4 << twoZones << Writes{{8, twoZones}, {12, none}};
    QTest::newRow("TA2 eight board zones: zone 3 pairs with 11 and 19")
        << 2 << false << zoneTypes({}) << 3 << twoZones << Writes{{11, twoZones}, {19, none}};
    // Zone 7 holds a two-zone type that would be released otherwise; with the expansion enabled it
    // belongs to a real input and stays.
    QTest::newRow("an enabled input expansion: no other zone changes")
        << 1 << true << zoneTypes({{7, twoZones}}) << 3 << single << Writes{};
    // Zone 9 lies above the eight board zones and zone 5 above the four of TA1. Pairing starts
    // from board zones, so neither touches another zone.
    QTest::newRow("expansion zone 9 of an 8-board-zone model: only itself")
        << 2 << false << zoneTypes({}) << 9 << single << Writes{};
    QTest::newRow("expansion zone 5 of TA1: only itself")
        << 1 << false << zoneTypes({}) << 5 << single << Writes{};
    QTest::newRow("VM-3 board zone frees its expansion pair like any 8-zone model")
        << 6 << false << zoneTypes({}) << 1 << single << Writes{{9, none}, {17, none}};
}

void TestGrid::zoneTypePairing()
{
    QFETCH(int, model);
    QFETCH(bool, expansion);
    QFETCH(QStringList, types);
    QFETCH(int, zone);
    QFETCH(QString, newType);
    QFETCH(Writes, writes);
    // The result holds only the changes to other zones. The new type of the zone itself is not in
    // the list.
    QCOMPARE(pairZoneType(model, expansion, zone, newType, types), writes);
}

// ---------------------------------------------------------------------------------------------

using FitColumns = QList<FitColumn>;
Q_DECLARE_METATYPE(FitColumns)

void TestGrid::fitColumns_data()
{
    // A FitColumn is its present width, its designed width and, optionally, whether it is visible.
    // The first column neither grows nor shrinks.
    QTest::addColumn<FitColumns>("columns");
    QTest::addColumn<int>("clientWidth");
    QTest::addColumn<QList<int>>("widths");

    // The columns take 240 of 440 pixels, so 200 are spare. Shared by the two stretching columns,
    // that is 100 more each: 200 and 200.
    QTest::newRow("spare width spread, first column never stretched")
        << FitColumns{{40, 0}, {100, 100}, {100, 100}} << 440 << QList<int>{40, 200, 200};
    // The result adds up to 220 in a width of 200. The designed widths win, and the columns run
    // past the edge.
    QTest::newRow("a narrow grid never goes below the designed widths")
        << FitColumns{{40, 0}, {100, 100}, {100, 80}} << 200 << QList<int>{40, 100, 80};
    // The total of 640 is 200 too wide, so each of the two columns gives up 100 and ends at 200,
    // still above its designed width.
    QTest::newRow("a narrow grid shrinks wide columns down to their designed widths")
        << FitColumns{{40, 0}, {300, 100}, {300, 100}} << 440 << QList<int>{40, 200, 200};
    QTest::newRow("hidden columns neither count nor change")
        << FitColumns{{40, 0}, {100, 100}, {77, 100, false}} << 340 << QList<int>{40, 300, 77};
    // Of 10 spare pixels each of the three columns gets 10 / 3 = 3, and one pixel stays unused.
    // columnsFitTheGrid allows for this remainder.
    QTest::newRow("integer division leaves the rest")
        << FitColumns{{0, 0}, {10, 10}, {10, 10}, {10, 10}} << 40 << QList<int>{0, 13, 13, 13};
    QTest::newRow("fitting twice changes nothing")
        << FitColumns{{40, 0}, {250, 100}, {250, 100}} << 540 << QList<int>{40, 250, 250};
}

void TestGrid::fitColumns()
{
    QFETCH(FitColumns, columns);
    QFETCH(int, clientWidth);
    QFETCH(QList<int>, widths);
    QCOMPARE(fitColumnWidths(columns, clientWidth), widths);
}

void TestGrid::fitToFirstColumn_data()
{
    // In this scheme the second number is the smallest width a column may be given, and 0 means
    // the column does not take part.
    QTest::addColumn<FitColumns>("columns");
    QTest::addColumn<int>("clientWidth");
    QTest::addColumn<QList<int>>("widths");

    // The other two need 160 of the 400 pixels, which leaves 240 for the first.
    QTest::newRow("the first column takes the free width, the others keep theirs")
        << FitColumns{{100, 40}, {80, 16}, {80, 16}} << 400 << QList<int>{240, 80, 80};
    QTest::newRow("the first column gives back first")
        << FitColumns{{200, 40}, {80, 16}, {80, 16}} << 300 << QList<int>{140, 80, 80};
    // The total of 300 is 100 too wide. The first column gives 60 and reaches its minimum of 40;
    // the other two share the remaining 40 and drop from 100 to 80.
    QTest::newRow("past its minimum the others give equal shares")
        << FitColumns{{100, 40}, {100, 16}, {100, 16}} << 200 << QList<int>{40, 80, 80};
    // 30 pixels are missing and the first column is already at its minimum. Equal shares of 15
    // would leave 5, so both stop at 16 and the total of 72 exceeds the width.
    QTest::newRow("no column below its minimum")
        << FitColumns{{40, 40}, {20, 16}, {20, 16}} << 50 << QList<int>{40, 16, 16};
    // The column without a minimum keeps its 30, so the next one takes the free width: 200 - 30 =
    // 170. The hidden 50 is not counted.
    QTest::newRow("columns without a minimum and hidden columns keep their widths")
        << FitColumns{{30, 0}, {100, 40}, {50, 16, false}} << 200 << QList<int>{30, 170, 50};
    QTest::newRow("a fitted grid stays as it is")
        << FitColumns{{240, 40}, {80, 16}, {80, 16}} << 400 << QList<int>{240, 80, 80};
}

void TestGrid::fitToFirstColumn()
{
    QFETCH(FitColumns, columns);
    QFETCH(int, clientWidth);
    QFETCH(QList<int>, widths);
    // The namespace is needed because this test slot has the same name, and inside the class the
    // plain name would find the slot.
    QCOMPARE(kestrova::fitToFirstColumn(columns, clientWidth), widths);
}

void TestGrid::listColumnsReachTheirItems_data()
{
    QTest::addColumn<FitColumns>("columns");
    QTest::addColumn<QList<int>>("widths");

    // width, minimum, visible, longest item, longest text
    QTest::newRow("a cut list column takes from a column with room")
        << FitColumns{{40, 0}, {100, 60, true, 160}, {200, 60}} << QList<int>{40, 160, 140};
    QTest::newRow("no column gives below its title or its own items")
        << FitColumns{{40, 0}, {100, 60, true, 160}, {120, 60, true, 100}, {90, 80}}
        << QList<int>{40, 130, 100, 80};
    QTest::newRow("what there is goes by what each list column lacks")
        << FitColumns{{40, 0}, {100, 60, true, 200}, {100, 60, true, 150}, {130, 60}}
        << QList<int>{40, 146, 124, 60};
    QTest::newRow("nor below its longest text")
        << FitColumns{{40, 0}, {100, 60, true, 160}, {200, 60, true, 0, 170}}
        << QList<int>{40, 130, 170};
    QTest::newRow("a column that shows its items gives nothing and takes nothing")
        << FitColumns{{40, 0}, {170, 60, true, 160}, {100, 60}} << QList<int>{40, 170, 100};
    QTest::newRow("hidden columns and the first column stay out")
        << FitColumns{{40, 0, true, 90}, {100, 60, true, 160}, {300, 60, false}, {80, 60}}
        << QList<int>{40, 120, 300, 60};
}

void TestGrid::listColumnsReachTheirItems()
{
    QFETCH(FitColumns, columns);
    QFETCH(QList<int>, widths);
    QCOMPARE(widenListColumns(columns), widths);
    // A second pass changes nothing.
    FitColumns again = columns;
    for (int c = 0; c < again.size(); ++c)
        again[c].width = widths.at(c);
    QCOMPARE(widenListColumns(again), widths);
}

void TestGrid::checkBoxIsCentred()
{
    // A 30 x 17 cell at (100, 50): x0 = 100 + 19 / 2 = 109, y0 = 50 + 6 / 2 = 53.
    const CheckBoxGeometry g = checkBoxGeometry(QRect(100, 50, 30, 17));
    // The frame starts two pixels left of and above (x0, y0). A QRect made from two points
    // includes both, so it is 120 - 107 + 1 = 14 pixels wide and equally high.
    QCOMPARE(g.frame, QRect(QPoint(107, 51), QPoint(120, 64)));
    QCOMPARE(g.check.size(), 14);
    // The check mark is a set of short vertical strokes three pixels tall. The first starts at (x0
    // + 2, y0 + 4) and the last at (x0 + 8, y0 + 1), and no stroke may leave the frame.
    QCOMPARE(g.check.first(), QLine(111, 57, 111, 59));
    QCOMPARE(g.check.last(), QLine(117, 54, 117, 56));
    for (const QLine& l : g.check)
        QVERIFY(g.frame.contains(l.p1()) && g.frame.contains(l.p2()));
}

void TestGrid::dropDownWidth()
{
    // The list needs the longest item plus 28 pixels. The result is 0 when the combo is already
    // that wide, and 17 more for a scroll bar when two items must fit into one visible line.
    const QFontMetrics fm(QFont(u"DejaVu Sans"_s, 9));
    const QStringList items{u"Armado/Desarmado"_s, u"-"_s};
    const int longest = fm.horizontalAdvance(items.first()) + 28;
    QCOMPARE(comboDropDownWidth(fm, items, 20, 8, 17), longest);
    QCOMPARE(comboDropDownWidth(fm, items, longest, 8, 17), 0);
    QCOMPARE(comboDropDownWidth(fm, items, 20, 1, 17), longest + 17);
}

// ---------------------------------------------------------------------------------------------

void TestGrid::cellLooks_data()
{
    // The states are tried in the order selected, read-only, focused. The rows combine them to fix
    // that order: a selected row and a read-only cell both ignore the focus and are not bold.
    QTest::addColumn<bool>("selectedRow");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<bool>("bold");

    const QColor white = sysColour(SysColour::Window);
    const QColor black = sysColour(SysColour::WindowText);
    QTest::newRow("selected rows keep the selection colours")
        << true << false << true << sysColour(SysColour::Highlight)
        << sysColour(SysColour::HighlightText) << false;
    QTest::newRow("read-only column")
        << false << true << true << sysColour(SysColour::InactiveBorder) << black << false;
    QTest::newRow("focused editable cell")
        << false << false << true << white << sysColour(SysColour::ActiveCaption) << true;
    QTest::newRow("plain cell") << false << false << false << white << black << false;
}

void TestGrid::cellLooks()
{
    QFETCH(bool, selectedRow);
    QFETCH(bool, readOnly);
    QFETCH(bool, focused);
    QFETCH(QColor, background);
    QFETCH(QColor, text);
    QFETCH(bool, bold);
    const CellLook look = baseCellLook(selectedRow, readOnly, focused);
    QCOMPARE(look.background, background);
    QCOMPARE(look.text, text);
    QCOMPARE(look.bold, bold);
}

void TestGrid::styledCellLooks_data()
{
    // Here the current cell comes before the hovered row. Being editable still decides the
    // background of a current or plain cell, but in a hovered row it changes only the bold font.
    QTest::addColumn<bool>("current");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<bool>("bold");

    const QColor white = sysColour(SysColour::Window);
    const QColor grey = sysColour(SysColour::InactiveBorder);
    const QColor black = sysColour(SysColour::WindowText);
    const QColor caption = sysColour(SysColour::ActiveCaption);
    const QColor silver = sysColour(SysColour::Silver);
    const QColor navy(0x00, 0x00, 0x80);
    QTest::newRow("plain editable cell") << false << true << false << white << black << false;
    QTest::newRow("plain read-only cell") << false << false << false << grey << black << false;
    QTest::newRow("current editable cell") << true << true << false << white << caption << true;
    QTest::newRow("the current cell stands out in a read-only column too")
        << true << false << false << grey << caption << true;
    QTest::newRow("the current cell keeps its look in the hover row")
        << true << true << true << white << caption << true;
    QTest::newRow("hover row, editable: bold") << false << true << true << silver << navy << true;
    QTest::newRow("hover row, read-only") << false << false << true << silver << navy << false;
}

void TestGrid::styledCellLooks()
{
    QFETCH(bool, current);
    QFETCH(bool, editable);
    QFETCH(bool, hovered);
    QFETCH(QColor, background);
    QFETCH(QColor, text);
    QFETCH(bool, bold);
    const CellLook look = styledCellLook(current, editable, hovered);
    QCOMPARE(look.background, background);
    QCOMPARE(look.text, text);
    QCOMPARE(look.bold, bold);
    // styledCellLook picks explicit colours, so it must not also ask for the selection colours.
    QVERIFY(!look.selectionColours);
}

// Paints one cell with the delegate alone, without a grid around it. The image starts out green,
// so any untouched pixel can be recognised, and the state is enabled only, without selection,
// focus or hover.
static QImage paintCell(const QModelIndex& index, const QRect& cell, QSize imageSize)
{
    QImage image(imageSize, QImage::Format_RGB32);
    image.fill(Qt::green);
    QPainter painter(&image);
    CellDelegate delegate;
    QStyleOptionViewItem option;
    option.rect = cell;
    option.font = QFont(u"DejaVu Sans"_s, 9);
    option.state = QStyle::State_Enabled;
    delegate.paint(&painter, option, index);
    return image;
}

void TestGrid::checkCells()
{
    QStandardItemModel model(1, 3);
    // The delegate reads what to draw from the model's roles, so a plain standard item model with
    // these three roles is enough.
    auto set = [&](int col, bool checked, bool enabled) {
        const QModelIndex i = model.index(0, col);
        model.setData(i, int(CellKind::Check), GridRole::Kind);
        model.setData(i, checked, GridRole::Checked);
        model.setData(i, enabled, GridRole::CheckEnabled);
    };
    set(0, true, true);
    set(1, false, true);
    set(2, true, false); // disabled: never a check mark, whatever the value

    // Expected positions come from the same geometry function the tests check elsewhere, so only
    // colours are judged here. Pixel (1, 1) lies outside the box and shows the cell's background.
    const QRect cell(0, 0, 40, 20);
    const CheckBoxGeometry g = checkBoxGeometry(cell);
    const QRgb black = sysColour(SysColour::WindowText).rgb();
    const QRgb white = sysColour(SysColour::Window).rgb();
    const QRgb silver = sysColour(SysColour::Silver).rgb();

    const QImage on = paintCell(model.index(0, 0), cell, cell.size());
    const QImage off = paintCell(model.index(0, 1), cell, cell.size());
    const QImage disabled = paintCell(model.index(0, 2), cell, cell.size());
    QCOMPARE(on.pixel(g.frame.topLeft()), black);
    QCOMPARE(on.pixel(g.check.first().p1()), black);
    QCOMPARE(off.pixel(g.frame.topLeft()), black);
    QCOMPARE(off.pixel(g.check.first().p1()), white);
    QCOMPARE(off.pixel(1, 1), white);
    // A disabled cell has a silver background and a black cross through its middle. The value set
    // for it is true, yet the place of the check mark must stay silver.
    QCOMPARE(disabled.pixel(1, 1), silver);
    QCOMPARE(disabled.pixel(g.check.first().p1()), silver);
    QCOMPARE(disabled.pixel(cell.center()), black); // the middle of the cross
}

void TestGrid::paintingStaysInItsCell()
{
    // Each kind gets the same oversized content: a long text, a 40 x 40 icon in a 30 x 14 cell,
    // and a progress of 70.
    QStandardItemModel model(1, 5);
    const QList<CellKind> kinds{CellKind::Text, CellKind::Framed, CellKind::Check,
                                CellKind::Progress, CellKind::IconText};
    for (int c = 0; c < kinds.size(); ++c) {
        const QModelIndex i = model.index(0, c);
        model.setData(i, int(kinds.at(c)), GridRole::Kind);
        model.setData(i, u"A text far longer than the little cell it is painted in"_s,
                      Qt::DisplayRole);
        model.setData(i, 70, GridRole::Progress);
        model.setData(i, true, GridRole::CheckEnabled);
        QPixmap icon(40, 40);
        icon.fill(Qt::red);
        model.setData(i, icon, Qt::DecorationRole);
    }
    // The cell sits away from every edge of the 80 x 40 image, so paint spilling out in any
    // direction hits green pixels and is reported with its position.
    const QRect cell(20, 10, 30, 14);
    for (int c = 0; c < kinds.size(); ++c) {
        const QImage image = paintCell(model.index(0, c), cell, QSize(80, 40));
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (!cell.contains(x, y) && image.pixel(x, y) != QColor(Qt::green).rgb())
                    QFAIL(qPrintable(
                        u"kind %1 painted outside its cell at %2,%3"_s.arg(c).arg(x).arg(y)));
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------

void TestGrid::modelFollowsTheDataSet()
{
    Fixture f;
    GridModel model(*f.source, testColumns());
    // Watches the model's signals during every change below and reports contradictions as test
    // failures, for example rows that change without notice.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 6);
    QCOMPARE(model.headerData(ColTipo, Qt::Horizontal).toString(), u"TIPO"_s);
    QCOMPARE(model.data(model.index(2, ColNome)).toString(), u"ROW 3"_s);
    QCOMPARE(model.data(model.index(2, ColId), GridRole::ReadOnly).toBool(), true);

    // A posted edit is announced as changed data and keeps the rows, so views do not lose their
    // state.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    f.rows->SetRecNo(3);
    f.rows->Edit();
    f.rows->FieldByName(u"_Nome"_s).SetAsString(u"NUEVO"_s);
    f.rows->Post();
    QVERIFY(changed.count() > 0);
    QCOMPARE(model.data(model.index(2, ColNome)).toString(), u"NUEVO"_s);

    // Appending and posting a row together cause exactly one reset. Delete then removes the row
    // just added, since it is still the current one.
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    f.rows->Append();
    f.rows->FieldByName(u"_ID"_s).SetAsInteger(7);
    f.rows->Post();
    QCOMPARE(reset.count(), 1);
    QCOMPARE(model.rowCount(), 7);
    f.rows->Delete();
    QCOMPARE(model.rowCount(), 6);

    // Another installation: other rows (none here).
    f.master->Append();
    f.master->FieldByName(u"_ID"_s).SetAsInteger(2);
    f.master->Post();
    QCOMPARE(model.rowCount(), 0);
    // Going back to the first master record brings its six rows back, and closing the master
    // empties the nested rows as well.
    f.master->First();
    QCOMPARE(model.rowCount(), 6);
    f.master->Close();
    QCOMPARE(model.rowCount(), 0);
}

void TestGrid::modelOutlivesItsDataSet()
{
    // The data module may go before a window that shows its data.
    Fixture f;
    GridView view(u"DBGridLeft"_s, *f.source, testColumns());
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy reset(&view.gridModel(), &QAbstractItemModel::modelReset);
    // Destroys the dataset while its source and the view stay alive. The model must notice by
    // itself, reset once and report no rows.
    f.rows.reset();
    QCOMPARE(reset.count(), 1);
    QVERIFY(!view.gridModel().hasDataSet());
    QCOMPARE(view.model()->rowCount(), 0);
    // Painting is forced here because a repaint may come after the data is gone; it has to work
    // without a dataset.
    view.grab();
    QVERIFY(!view.model()->insertRow(0));
}

void TestGrid::modelInsertStopsAtTheLimit_data()
{
    // Each case deletes rows from a new installation, then lets the grid insert until it is
    // refused. "accepted" therefore tells how far the remaining count was below the model's limit.
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("dataSet");
    QTest::addColumn<int>("deleted"); // rows deleted before the grid inserts
    QTest::addColumn<int>("atRow");   // where the grid inserts; -1 after the last row
    QTest::addColumn<int>("accepted");
    QTest::newRow("phones one under the limit take exactly one row")
        << 6 << u"CDSet_Phone"_s << 1 << -1 << 1;
    QTest::newRow("phones at the limit take none") << 6 << u"CDSet_Phone"_s << 0 << -1 << 0;
    QTest::newRow("insert before a row counts the same") << 6 << u"CDSet_Phone"_s << 2 << 3 << 2;
    QTest::newRow("TA1 users: three deleted, three back") << 1 << u"CDSet_Utenti"_s << 3 << -1 << 3;
    // Ten rows are deleted and still none is accepted, so the remaining zones are at or above the
    // limit.
    QTest::newRow("zones stay above the board count") << 6 << u"CDSet_Ingressi"_s << 10 << -1 << 0;
    // A new installation holds 48 rows more than this limit allows: after 50 deletions there is
    // room for two.
    QTest::newRow("868 MHz slots under the 433 MHz limit")
        << 6 << u"CDSet_DeviceRadio800"_s << 50 << -1 << 2;
    QTest::newRow("VM-G: no GSM module at all") << 7 << u"CDSet_ExpGSM"_s << 0 << -1 << 0;
    // Five is where the test's loop stops, not a limit of the dataset.
    QTest::newRow("adaptation rows are not limited") << 1 << u"CDSet_Adattamento"_s << 0 << -1 << 5;
}

void TestGrid::modelInsertStopsAtTheLimit()
{
    QFETCH(int, model);
    QFETCH(QString, dataSet);
    QFETCH(int, deleted);
    QFETCH(int, atRow);
    QFETCH(int, accepted);
    test::ZonesFixture f(model);
    QList<MessageRequest> messages;
    // Collects messages instead of showing a box, which would block. The list must stay empty,
    // because the model refuses a row silently.
    const MessageHandler previous = setMessageHandler([&](const MessageRequest& request) {
        messages.append(request);
        return MsgResult::Ok;
    });
    ClientDataSet* ds = f.dm->dataSet(dataSet);
    QVERIFY(ds);
    // Already the count after the deletions below, so the final number of rows is this plus the
    // accepted ones.
    const int before = ds->RecordCount() - deleted;
    for (int i = 0; i < deleted; ++i) {
        ds->Last();
        ds->Delete();
    }
    GridModel grid(*f.dm->dataSource(ds->def().dataSource), {GridColumn::id()});
    QAbstractItemModelTester tester(&grid, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Each new row is posted at once, before the next insert counts.
    int inserted = 0;
    // A refused insert returns false and ends the loop. The cap of five lets the case without a
    // limit finish.
    while (inserted < 5 && grid.insertRows(atRow < 0 ? grid.rowCount() : atRow, 1)) {
        QCOMPARE(ds->state(), ClientDataSet::State::Browse);
        ++inserted;
    }
    setMessageHandler(previous);
    QCOMPARE(inserted, accepted);
    QCOMPARE(ds->RecordCount(), before + accepted);
    QCOMPARE(grid.rowCount(), before + accepted);
    QVERIFY(messages.isEmpty());
}

void TestGrid::secretColumnShowsStarsAndEditsTheClearText()
{
    Fixture f;
    QList<GridColumn> columns = testColumns();
    // Turns a copy of the ordinary name column into a secret one, so the same stored data can be
    // compared in both roles: stars for display, clear text for editing.
    columns[ColNome].keptSecret();
    GridView view(u"DBGridSecret"_s, *f.source, columns);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const auto cell = [&](int row) { return view.model()->index(row, ColNome); };
    QCOMPARE(cell(0).data().toString(), u"*****"_s);
    QCOMPARE(cell(0).data(Qt::EditRole).toString(), u"ROW 1"_s);
    f.rows->SetRecNo(2);
    f.rows->Edit();
    f.rows->FieldByName(u"_Nome"_s).SetAsString(QString());
    f.rows->Post();
    QCOMPARE(cell(1).data().toString(), QString()); // nothing stored: no stars

    // The editor edits the clear text, and the cell shows the new text's stars.
    view.setCurrentIndex(cell(0));
    QVERIFY(view.openEditor(cell(0)));
    auto* line = qobject_cast<GridLineEditor*>(view.openEditorWidget());
    QVERIFY(line);
    QCOMPARE(line->text(), u"ROW 1"_s);
    // Moves to the end and drops the selection. Otherwise the typed "23" could replace the text
    // instead of extending it to "ROW 123".
    line->end(false);
    QTest::keyClicks(line, u"23"_s);
    QTest::keyClick(line, Qt::Key_Return);
    QTRY_COMPARE(f.at(0, u"_Nome"_s).toString(), u"ROW 123"_s);
    // There is one star for each character: five before the edit, seven after it.
    QCOMPARE(cell(0).data().toString(), u"*******"_s);
}

// Follows the mode in which the grid leaves posting to someone else. A write makes its row current
// and keeps it in Edit until the test itself calls Post or Cancel.
void TestGrid::pendingWritesLeaveTheRowInEdit()
{
    Fixture f;
    QList<MessageRequest> messages;
    const MessageHandler previous = setMessageHandler([&](const MessageRequest& request) {
        messages.append(request);
        return MsgResult::Ok;
    });
    Grid g(f);
    GridModel& model = g.view.gridModel();
    // Off by default: the model only reads.
    QVERIFY(!model.setData(g.cell(2, ColNome), u"EDITED"_s));
    QCOMPARE(f.rows->state(), ClientDataSet::State::Browse);

    model.setWritesPending(true);
    // The reset count is checked at the very end. A reset would close open editors and drop the
    // marks, so writing may only announce changed data.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    // Written into its row, which becomes current and stays in Edit.
    QVERIFY(model.setData(g.cell(2, ColNome), u"EDITED"_s));
    QCOMPARE(f.rows->RecNo(), 3);
    QCOMPARE(f.rows->state(), ClientDataSet::State::Edit);
    QCOMPARE(g.cell(2, ColNome).data().toString(), u"EDITED"_s);
    QVERIFY(changes.count() > 0);
    // A read-only column takes nothing.
    QVERIFY(!model.setData(g.cell(2, ColId), 9));
    f.rows->Post();
    // The text it already holds: no edit at all.
    QVERIFY(model.setData(g.cell(2, ColNome), u"EDITED"_s));
    QCOMPARE(f.rows->state(), ClientDataSet::State::Browse);
    // A value the field refuses is reported; the row stays in Edit, nothing is stored.
    QVERIFY(!model.setData(g.cell(1, ColNum), u"x1"_s));
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.first().icon, MsgIcon::Critical);
    QCOMPARE(f.rows->state(), ClientDataSet::State::Edit);
    f.rows->Cancel();
    QCOMPARE(f.at(1, u"_Num"_s).toInt(), 0);

    // An editor's Enter writes through the model: the row is left in Edit, not posted.
    g.view.setCurrentIndex(g.cell(4, ColNome));
    QVERIFY(g.view.openEditor(g.cell(4, ColNome)));
    QVERIFY(g.line());
    g.line()->selectAll();
    QTest::keyClicks(g.line(), u"TYPED"_s);
    QTest::keyClick(g.line(), Qt::Key_Return);
    // Wait for the editor to close before looking at the row, as the commit may come through the
    // event loop.
    QTRY_VERIFY(!g.view.openEditorWidget());
    QCOMPARE(f.rows->state(), ClientDataSet::State::Edit);
    QCOMPARE(f.rows->RecNo(), 5);
    QCOMPARE(f.rows->FieldByName(u"_Nome"_s).AsString(), u"TYPED"_s);
    f.rows->Post();
    QCOMPARE(f.at(4, u"_Nome"_s).toString(), u"TYPED"_s);
    QCOMPARE(resets.count(), 0);
    setMessageHandler(previous);
}

void TestGrid::editorsApplyToTheSelection_data()
{
    // These cases repeat the copy rules of applyRowsBySelection through a real grid. Each starts
    // from equal values in all six rows, so "after" shows exactly which rows were written.
    QTest::addColumn<int>("column");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<QList<bool>>("gates");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariantList>("after"); // the field of every row afterwards

    const QList<bool> open(6, true);
    const QList<bool> row2Closed{true, true, false, true, true, true};
    const QVariant a = u"A"_s, b = u"B"_s;
    QTest::newRow("combo, no selection: the clicked row only")
        << int(ColTipo) << QList<int>{} << 1 << open << u"_Tipo"_s
        << QVariantList{a, b, a, a, a, a};
    QTest::newRow("combo, one selected row besides the clicked one: both")
        << int(ColTipo) << QList<int>{4} << 1 << open << u"_Tipo"_s
        << QVariantList{a, b, a, a, b, a};
    // The list shows number names, but the field must hold the number. From 0 the next item is 1,
    // written to the clicked row 1 and to the marked rows 0 and 5.
    QTest::newRow("integer combo stores the number") << int(ColNum) << QList<int>{0, 5} << 1 << open
                                                     << u"_Num"_s << QVariantList{1, 1, 0, 0, 0, 1};
    QTest::newRow("check box, one selected row: the clicked row only")
        << int(ColFlag) << QList<int>{4} << 1 << open << u"_Flag"_s
        << QVariantList{false, true, false, false, false, false};
    QTest::newRow("check box, two selected rows: both")
        << int(ColFlag) << QList<int>{1, 4} << 1 << open << u"_Flag"_s
        << QVariantList{false, true, false, false, true, false};
    // Row 1 is clicked and row 2 is closed, so the new value reaches rows 0 and 1.
    QTest::newRow("gated check box skips a closed row")
        << int(ColFlag2) << QList<int>{0, 1, 2} << 1 << row2Closed << u"_Flag2"_s
        << QVariantList{true, true, false, false, false, false};
    // The clicked row itself is closed, so nothing happens at all; row 0 is open and marked but
    // gets no copy either.
    QTest::newRow("gated check box on a closed row changes nothing")
        << int(ColFlag2) << QList<int>{0, 2} << 2 << row2Closed << u"_Flag2"_s
        << QVariantList{false, false, false, false, false, false};
}

void TestGrid::editorsApplyToTheSelection()
{
    QFETCH(int, column);
    QFETCH(QList<int>, selected);
    QFETCH(int, clicked);
    QFETCH(QList<bool>, gates);
    QFETCH(QString, field);
    QFETCH(QVariantList, after);

    Fixture f(gates);
    Grid g(f);
    // The current cell is set first because setting it can alter the selection; the marks wanted
    // by the case are applied afterwards.
    g.view.setCurrentIndex(g.cell(clicked, column));
    g.select(selected);
    // A check box column has no editor to open; its cell is toggled directly. The other columns
    // used here are combos and go through their list.
    if (g.view.columnDef(column).editor == EditorKind::Toggle) {
        g.view.toggleCell(clicked, column);
    } else {
        QVERIFY(g.view.openEditor(g.cell(clicked, column)));
        QVERIFY(g.combo());
        chooseInList(g.combo(), 1); // the next item, as the installer picks it
    }
    for (int r = 0; r < after.size(); ++r)
        QTRY_COMPARE(f.at(r, field), after.at(r));
    QCOMPARE(g.view.selectedRows(), selected); // the marks stay
    // Writing other rows may move the cursor, but it has to end on the clicked row, with every row
    // posted.
    QCOMPARE(f.rows->RecNo(), clicked + 1);
    QCOMPARE(f.rows->state(), ClientDataSet::State::Browse);
}

void TestGrid::typedWordStoresWordAndNumber_data()
{
    // startIndex is the position of the word stored beforehand. It matters only for "ALARMA",
    // listed at 1 and 3: starting from 3 the number stays 3, starting from 2 the first match, 1,
    // is taken.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("startIndex");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("number");

    QTest::newRow("a word of the list with its position") << u"PUERTA"_s << 0 << u"PUERTA"_s << 2;
    QTest::newRow("a text that is no word becomes the first word, number 0")
        << u"xyz"_s << 2 << u"-"_s << 0;
    QTest::newRow("a word listed twice keeps the stored one")
        << u"ALARMA"_s << 3 << u"ALARMA"_s << 3;
    QTest::newRow("a word listed twice: the first when another was stored")
        << u"ALARMA"_s << 2 << u"ALARMA"_s << 1;
}

void TestGrid::typedWordStoresWordAndNumber()
{
    QFETCH(QString, typed);
    QFETCH(int, startIndex);
    QFETCH(QString, word);
    QFETCH(int, number);

    Fixture f;
    // Both the edited row and the marked one start with the same word and number, so the case
    // applies to each of them.
    for (int r : {1, 3}) {
        f.rows->SetRecNo(r + 1);
        f.rows->Edit();
        f.rows->FieldByName(u"_Msg1"_s).SetAsString(kWords.at(startIndex));
        f.rows->FieldByName(u"_IMsg1"_s).SetAsInteger(startIndex);
        f.rows->Post();
    }
    Grid g(f);
    g.view.setCurrentIndex(g.cell(1, ColWords));
    // Row 3 is marked and row 1 edited. A combo writes to even one marked row, so both must end
    // with the same pair, while row 0 keeps its "-".
    g.select({3}); // one more row: word and number go there together
    QVERIFY(g.view.openEditor(g.cell(1, ColWords)));
    QVERIFY(g.combo() && g.combo()->isEditable());
    g.combo()->lineEdit()->selectAll();
    QTest::keyClicks(g.combo()->lineEdit(), typed);
    QTest::keyClick(g.combo()->lineEdit(), Qt::Key_Return);
    for (int r : {1, 3}) {
        QTRY_COMPARE(f.at(r, u"_Msg1"_s).toString(), word);
        QCOMPARE(f.at(r, u"_IMsg1"_s).toInt(), number);
    }
    QCOMPARE(f.at(0, u"_Msg1"_s).toString(), u"-"_s);
}

// No Enter is pressed: losing the focus is what stores the word, together with its position 2.
void TestGrid::leavingATypingComboCommits()
{
    Fixture f;
    Grid g(f);
    QLineEdit other;
    other.show();
    g.view.setCurrentIndex(g.cell(0, ColWords));
    QVERIFY(g.view.openEditor(g.cell(0, ColWords)));
    g.combo()->lineEdit()->selectAll();
    QTest::keyClicks(g.combo()->lineEdit(), u"PUERTA"_s);
    g.combo()->completer()->popup()->hide(); // a click elsewhere first closes the list
    // The grid's window is activated before the other one, so that the focus really leaves the
    // editor instead of having been elsewhere all along.
    g.view.activateWindow();
    other.activateWindow();
    other.setFocus();
    QTRY_COMPARE(f.at(0, u"_Msg1"_s).toString(), u"PUERTA"_s);
    QCOMPARE(f.at(0, u"_IMsg1"_s).toInt(), 2);
}

// Lower-case "pue" must find "PUERTA", and the completer must mark it already. Return then goes to
// the list, as it would on screen, and stores the marked word and not the three letters typed.
void TestGrid::typingShowsTheListAndEnterTakesTheMarkedWord()
{
    Fixture f;
    Grid g(f);
    g.view.setCurrentIndex(g.cell(0, ColWords));
    QVERIFY(g.view.openEditor(g.cell(0, ColWords)));
    g.combo()->lineEdit()->selectAll();
    QTest::keyClicks(g.combo()->lineEdit(), u"pue"_s);
    QCompleter* completer = g.combo()->completer();
    QVERIFY(completer);
    QTRY_VERIFY(completer->popup()->isVisible());
    QCOMPARE(completer->popup()->currentIndex().data().toString(), u"PUERTA"_s);
    QTest::keyClick(completer->popup(), Qt::Key_Return);
    QTRY_COMPARE(f.at(0, u"_Msg1"_s).toString(), u"PUERTA"_s);
    QCOMPARE(f.at(0, u"_IMsg1"_s).toInt(), 2);
}

void TestGrid::openingAPickerWritesNothing()
{
    Fixture f;
    Grid g(f);
    // Counts every field change, so a write that is later undone would be noticed too, not only a
    // wrong final value.
    QSignalSpy fields(f.source.get(), &DataSource::fieldChanged);
    // Covers both kinds of combo, the pick-only one and the one that accepts typing. Each list is
    // opened, closed without a choice, and left with Escape.
    for (int column : {int(ColTipo), int(ColWords)}) {
        g.view.setCurrentIndex(g.cell(2, column));
        QVERIFY(g.view.openEditor(g.cell(2, column)));
        g.combo()->showPopup();
        QTRY_VERIFY(g.combo()->view()->isVisible());
        g.combo()->hidePopup();
        QTest::keyClick(g.combo(), Qt::Key_Escape);
        QTRY_VERIFY(!g.view.openEditorWidget());
    }
    QCOMPARE(fields.count(), 0);
    QCOMPARE(f.at(2, u"_Tipo"_s).toString(), u"A"_s);
    QCOMPARE(f.at(2, u"_Msg1"_s).toString(), u"-"_s);
    QCOMPARE(f.rows->state(), ClientDataSet::State::Browse);
}

namespace {
// What the user does to an open editor. Up to TypeThenEscape no action may change the data; the
// three after it are real choices and must.
enum class Act {
    EscapeInList,
    ClickOutsideList,
    Wheel,
    Key, // a key over the closed editor
    FocusLeaves,
    TypeThenEscape,
    // real choices
    ChooseNext,
    KeyThenEnter,
    TypeThenEnter,
};
// Negative, so it cannot be mistaken for a column index.
constexpr int kBound = -1; // a bound combo outside any grid
} // namespace
Q_DECLARE_METATYPE(Act)

void TestGrid::editorsChangeDataOnlyOnAChoice_data()
{
    // "after" is the stored value at the end. "editorGone" says whether the action closes the cell
    // editor; it is false for bound combos, which are permanent widgets.
    QTest::addColumn<int>("column"); // or kBound
    QTest::addColumn<Act>("act");
    QTest::addColumn<int>("key");
    QTest::addColumn<QVariant>("after");
    QTest::addColumn<bool>("listOpens"); // a key over the closed editor opens its list
    QTest::addColumn<bool>("editorGone");

    // The starting values of the edited row. The test works on row index 1, whose name is "ROW 2".
    const QVariant a = u"A"_s, row = u"ROW 2"_s, dash = u"-"_s;
    auto row_ = [](const char* name, int column, Act act, int key, QVariant after, bool opens,
                   bool gone) {
        QTest::newRow(name) << column << act << key << after << opens << gone;
    };
    row_("combo: Escape in the open list", ColTipo, Act::EscapeInList, 0, a, false, true);
    row_("combo: list closed by a click outside", ColTipo, Act::ClickOutsideList, 0, a, false,
         true);
    row_("combo: wheel over the closed combo", ColTipo, Act::Wheel, 0, a, false, false);
    row_("combo: Down over the closed combo", ColTipo, Act::Key, Qt::Key_Down, a, true, false);
    row_("combo: PageDown over the closed combo", ColTipo, Act::Key, Qt::Key_PageDown, a, true,
         false);
    row_("combo: End over the closed combo", ColTipo, Act::Key, Qt::Key_End, a, true, false);
    row_("combo: a letter over the closed combo", ColTipo, Act::Key, Qt::Key_B, a, true, false);
    row_("combo: focus leaves", ColTipo, Act::FocusLeaves, 0, a, false, true);
    row_("combo: the next item taken in the list", ColTipo, Act::ChooseNext, 0, u"B"_s, false,
         true);
    // The key opens the list and marks the item with that letter; only the Enter that follows
    // stores it.
    row_("combo: a letter, then Enter in the list", ColTipo, Act::KeyThenEnter, Qt::Key_C, u"C"_s,
         false, true);
    row_("number combo: wheel", ColNum, Act::Wheel, 0, 0, false, false);
    row_("number combo: Down", ColNum, Act::Key, Qt::Key_Down, 0, true, false);
    row_("number combo: the next item taken in the list", ColNum, Act::ChooseNext, 0, 1, false,
         true);
    row_("typing combo: Escape in the open list", ColWords, Act::EscapeInList, 0, dash, false,
         true);
    row_("typing combo: wheel", ColWords, Act::Wheel, 0, dash, false, false);
    row_("typing combo: Down over the closed list", ColWords, Act::Key, Qt::Key_Down, dash, true,
         false);
    row_("typing combo: focus leaves untouched", ColWords, Act::FocusLeaves, 0, dash, false, true);
    row_("typing combo: the next item taken in the list", ColWords, Act::ChooseNext, 0, u"ALARMA"_s,
         false, true);
    row_("typed cell: Escape after typing", ColNome, Act::TypeThenEscape, 0, row, false, true);
    row_("typed cell: wheel", ColNome, Act::Wheel, 0, row, false, false);
    row_("typed cell: focus leaves untouched", ColNome, Act::FocusLeaves, 0, row, false, true);
    row_("typed cell: typed, then Enter", ColNome, Act::TypeThenEnter, 0, u"NEW"_s, false, true);
    row_("bound combo: wheel", kBound, Act::Wheel, 0, 0, false, false);
    row_("bound combo: Down", kBound, Act::Key, Qt::Key_Down, 0, true, false);
    row_("bound combo: a letter", kBound, Act::Key, Qt::Key_G, 0, true, false);
    row_("bound combo: Escape in the open list", kBound, Act::EscapeInList, 0, 0, false, false);
    row_("bound combo: the next item taken in the list", kBound, Act::ChooseNext, 0, 1, false,
         false);
    // G leads to "GSM", the third item, and the bound field stores its index, 2.
    row_("bound combo: a letter, then Enter in the list", kBound, Act::KeyThenEnter, Qt::Key_G, 2,
         false, false);
}

void TestGrid::editorsChangeDataOnlyOnAChoice()
{
    QFETCH(int, column);
    QFETCH(Act, act);
    QFETCH(int, key);
    QFETCH(QVariant, after);
    QFETCH(bool, listOpens);
    QFETCH(bool, editorGone);

    Fixture f;
    f.master->Edit();
    // The fixture's master record has no value in _Choice, so it is set to 0 for a definite value
    // to compare with.
    f.master->FieldByName(u"_Choice"_s).SetAsInteger(0);
    f.master->Post();
    Grid g(f);
    QWidget window;
    auto* bound = new QComboBox(&window);
    // The widget that will take the focus has to share a window with the editor, so its parent
    // depends on the case. It is placed low in the grid, away from the edited row.
    auto* other = new QLineEdit(column == kBound ? &window : g.view.viewport());
    other->setGeometry(0, 200, 80, 20);
    other->show();
    bindCombo(bound, *f.masterSource, u"_Choice"_s, {u"NINGUNO"_s, u"PSTN"_s, u"GSM"_s});
    window.resize(300, 100);
    // Closing an editor may delete it. The guarded pointer then becomes null, and the later checks
    // can test for that instead of using a dead widget.
    QPointer<QComboBox> combo = bound;
    QLineEdit* line = nullptr;
    const int r = 1;
    QString field = u"_Choice"_s;
    if (column == kBound) {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        bound->setFocus();
    } else {
        field = g.view.columnDef(column).field;
        // Focus changes reach widgets only in the active window, so the grid is activated before
        // the editor opens.
        g.view.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&g.view));
        g.view.setCurrentIndex(g.cell(r, column));
        QVERIFY(g.view.openEditor(g.cell(r, column)));
        combo = g.combo();
        line = g.line();
        QVERIFY(combo || line);
    }
    QPointer<QWidget> editor = combo ? static_cast<QWidget*>(combo.data()) : line;
    // Reads the value wherever the case keeps it: the master's field for the bound combo,
    // otherwise the cell's field in row 1.
    auto stored = [&] {
        return column == kBound ? f.master->FieldByName(field).Value() : f.at(r, field);
    };
    const QVariant before = stored();

    switch (act) {
    case Act::EscapeInList:
        combo->showPopup();
        QTRY_VERIFY(combo->view()->isVisible());
        QTest::keyClick(combo->view(), Qt::Key_Escape);
        break;
    case Act::ClickOutsideList: {
        combo->showPopup();
        QTRY_VERIFY(combo->view()->isVisible());
        // The click goes to a read-only cell in another row, so it cannot open a second editor and
        // confuse the result.
        const QRect idCell = g.view.visualRect(g.cell(4, ColId));
        QTest::mouseClick(g.view.viewport(), Qt::LeftButton, {}, idCell.center());
        break;
    }
    case Act::Wheel: turnWheel(editor); break;
    case Act::Key: QTest::keyClick(editor, Qt::Key(key)); break;
    case Act::FocusLeaves: other->setFocus(); break;
    case Act::TypeThenEscape:
    case Act::TypeThenEnter:
        line->selectAll();
        QTest::keyClicks(line, u"NEW"_s);
        QTest::keyClick(line, act == Act::TypeThenEnter ? Qt::Key_Return : Qt::Key_Escape);
        break;
    case Act::ChooseNext: chooseInList(combo, 1); break;
    case Act::KeyThenEnter:
        QTest::keyClick(combo, Qt::Key(key));
        // The combo is checked as well as its list, since the key must open the list and not end
        // the editor.
        QTRY_VERIFY(combo && combo->view()->isVisible());
        QTest::keyClick(combo->view(), Qt::Key_Return);
        break;
    }

    // With the list open, the mark may have moved but nothing may be stored yet. Escape then
    // abandons the choice, and the checks below expect the old value.
    if (listOpens) {
        QTRY_VERIFY(combo && combo->view()->isVisible());
        QTest::qWait(20);
        QCOMPARE(stored(), before);
        QVERIFY(combo);
        QTest::keyClick(combo->view(), Qt::Key_Escape); // and the installer changes their mind
    }
    if (editorGone)
        QTRY_VERIFY(!g.view.openEditorWidget());
    // QTRY_COMPARE succeeds at once if the value already matches. The pause gives an unwanted late
    // write time to happen first.
    QTest::qWait(20);
    QTRY_COMPARE(stored(), after);
    // Not just any editor must be open but the same one; closing and reopening it would lose the
    // user's place.
    if (column != kBound && !editorGone && !listOpens)
        QVERIFY(editor && g.view.openEditorWidget() == editor);
    if (column != kBound && listOpens)
        QTRY_VERIFY(!g.view.openEditorWidget()); // Escape in its list closed the editor
    QCOMPARE(f.rows->state(), ClientDataSet::State::Browse);
}

void TestGrid::discardedEditorWritesNothing()
{
    Fixture f;
    Grid g(f);
    QLineEdit other;
    other.show();
    g.view.setCurrentIndex(g.cell(0, ColNome));
    QVERIFY(g.view.openEditor(g.cell(0, ColNome)));
    QVERIFY(g.line());
    QTest::keyClicks(g.line(), u"STALE"_s);
    // The editor must be gone on return, without committing. The focus change and the pause then
    // confirm that the typed text is not stored late by the usual commit on leaving.
    discardOpenEditors(&g.view);
    QVERIFY(!g.view.openEditorWidget());
    other.setFocus();
    QTest::qWait(20);
    QCOMPARE(f.at(0, u"_Nome"_s).toString(), u"ROW 1"_s);
}

void TestGrid::maskedCellStoresTheMaskedText()
{
    Fixture f;
    Grid g(f);
    g.view.setCurrentIndex(g.cell(3, ColCode));
    QVERIFY(g.view.openEditor(g.cell(3, ColCode)));
    QVERIFY(g.line());
    // Typing in a masked field starts at the cursor, so it is put on the first of the six
    // positions. The unfilled ones are stored as spaces, giving "12" and four blanks.
    g.line()->setCursorPosition(0);
    QTest::keyClicks(g.line(), u"12"_s);
    QTest::keyClick(g.line(), Qt::Key_Return);
    QTRY_COMPARE(f.at(3, u"_Code"_s).toString(), u"12    "_s);
}

// Marks and cursor are separate. Control-click flips the mark of a row and moves the cursor there;
// a plain click moves the cursor, clears the marks and leaves its own row unmarked.
void TestGrid::plainClickClearsMarksControlClickAdds()
{
    Fixture f;
    Grid g(f);
    auto click = [&](int row, Qt::KeyboardModifiers mods) {
        QTest::mouseClick(g.view.viewport(), Qt::LeftButton, mods,
                          g.view.visualRect(g.cell(row, ColNome)).center());
    };
    click(1, Qt::ControlModifier);
    click(3, Qt::ControlModifier);
    QCOMPARE(g.view.selectedRows(), (QList<int>{1, 3}));
    QCOMPARE(f.rows->RecNo(), 4); // the cursor follows the click
    click(3, Qt::ControlModifier);
    QCOMPARE(g.view.selectedRows(), (QList<int>{1}));
    click(4, Qt::NoModifier);
    QCOMPARE(g.view.selectedRows(), QList<int>{});
    QCOMPARE(f.rows->RecNo(), 5);
}

// The current row lives in the dataset, so a click in one grid and a SetRecNo from the program
// must both show in every grid on that source. RecNo 2 is row index 1.
void TestGrid::gridsOnOneSourceShareTheCurrentRow()
{
    Fixture f;
    Grid a(f);
    GridView b(u"DBGridOther"_s, *f.source, testColumns());
    b.show();
    QTest::mouseClick(a.view.viewport(), Qt::LeftButton, Qt::NoModifier,
                      a.view.visualRect(a.cell(4, ColNome)).center());
    QCOMPARE(b.currentIndex().row(), 4);
    f.rows->SetRecNo(2);
    QCOMPARE(a.view.currentIndex().row(), 1);
    QCOMPARE(b.currentIndex().row(), 1);
}

// The pointer shows what a click can do: forbidden over the read-only number column and the row
// header, a hand over a cell with a picker.
void TestGrid::cursorTellsEditableFromReadOnly()
{
    Fixture f;
    Grid g(f);
    QTest::mouseMove(g.view.viewport(), g.view.visualRect(g.cell(0, ColId)).center());
    QCOMPARE(g.view.viewport()->cursor().shape(), Qt::ForbiddenCursor);
    QTest::mouseMove(g.view.viewport(), g.view.visualRect(g.cell(0, ColTipo)).center());
    QCOMPARE(g.view.viewport()->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(g.view.verticalHeader()->cursor().shape(), Qt::ForbiddenCursor);
}

void TestGrid::columnsFitTheGrid()
{
    Fixture f;
    Grid g(f);
    QHeaderView* h = g.view.horizontalHeader();
    int total = 0;
    for (int c = 0; c < h->count(); ++c) {
        if (c > 0)
            QVERIFY2(h->sectionSize(c) >= g.view.columnDef(c).width,
                     qPrintable(QString::number(c)));
        total += h->sectionSize(c);
    }
    // Whole-pixel shares can leave a few pixels over, fewer than there are columns, so the total
    // is compared with that tolerance.
    QVERIFY(qAbs(total - g.view.viewport()->width()) < h->count());
    QCOMPARE(h->sectionSize(0), g.view.columnDef(0).width); // the first column keeps its width

    // Narrower than the designed widths: the columns give way down to their titles, which
    // wrap onto a second line in a header grown for it, and are never cut.
    g.view.resize(360, 200);
    // The designed widths after the number column add up to 460, so a grid of 360 has to go below
    // them.
    QTRY_VERIFY(h->sectionSize(ColNome) < g.view.columnDef(ColNome).width);
    const QFontMetrics fm(
        g.view.model()->headerData(1, Qt::Horizontal, Qt::FontRole).value<QFont>());
    // Every single word must fit its column, while at least one whole title must not; otherwise
    // nothing would wrap and the height check would prove nothing.
    bool wraps = false;
    for (int c = 1; c < h->count(); ++c) {
        const QString title = g.view.model()->headerData(c, Qt::Horizontal).toString();
        for (const QString& word : title.split(u' '))
            QVERIFY2(h->sectionSize(c) > fm.horizontalAdvance(word), qPrintable(title));
        wraps = wraps || h->sectionSize(c) < fm.horizontalAdvance(title);
    }
    QVERIFY(wraps);
    QVERIFY(h->height() >= 2 * fm.lineSpacing());
}

void TestGrid::userInsertsStopAtTheModelLimit_data()
{
    // The test presses Down on the last row and then Insert, two requests for a new row. One row
    // under the limit, only the first may succeed.
    QTest::addColumn<QString>("dataSet");
    QTest::addColumn<bool>("inserts");
    QTest::addColumn<int>("rowsBefore");
    QTest::addColumn<int>("rowsAfter");

    QTest::newRow("a phone book one row under its limit takes exactly one row")
        << u"CDSet_Phone"_s << true << 7 << 8;
    QTest::newRow("a full phone book takes none") << u"CDSet_Phone"_s << true << 8 << 8;
    QTest::newRow("zones: a new installation holds more than the board zones")
        << u"CDSet_Ingressi"_s << true << 64 << 64;
    QTest::newRow("a grid without inserts adds nothing") << u"CDSet_Phone"_s << false << 7 << 7;
}

void TestGrid::userInsertsStopAtTheModelLimit()
{
    QFETCH(QString, dataSet);
    QFETCH(bool, inserts);
    QFETCH(int, rowsBefore);
    QFETCH(int, rowsAfter);

    test::ZonesFixture f(1);
    ClientDataSet* ds = f.dm->dataSet(dataSet);
    while (ds->RecordCount() > rowsBefore) {
        ds->Last();
        ds->Delete();
    }
    // mid(6) cuts "CDSet_" off the dataset's name, so "CDSet_Phone" leads to "DataSource_Phone".
    DataSource* source = f.dm->dataSource(u"DataSource_"_s + dataSet.mid(6));
    QVERIFY(source);
    GridView view(u"DBGridInsert"_s, *source,
                  {GridColumn::id(), GridColumn::text(u"_Nome"_s, u"NOMBRE"_s, 120)});
    QAbstractItemModelTester tester(view.model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    view.setUserInserts(inserts);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Down asks for a new row only from the last one, so the test starts there.
    view.setCurrentIndex(view.model()->index(view.model()->rowCount() - 1, 1));
    QTest::keyClick(&view, Qt::Key_Down);
    QTest::keyClick(&view, Qt::Key_Insert);
    QCOMPARE(ds->RecordCount(), rowsAfter);
    QCOMPARE(view.model()->rowCount(), rowsAfter);
    QCOMPARE(ds->state(), ClientDataSet::State::Browse);
    if (rowsAfter > rowsBefore) {
        // The new row is numbered by its position: with seven rows before, it gets _ID 8. It is
        // already posted and becomes the current row.
        QCOMPARE(ds->valueAt(rowsAfter - 1, ds->def().fieldIndex(u"_ID"_s)).toInt(), rowsAfter);
        QCOMPARE(view.currentIndex().row(), rowsAfter - 1);
    }
}

// Checks both directions of the binders. A change of the record reaches the widgets without their
// signals, and only a user's action goes back, posted at once.
void TestGrid::bindersRefreshSilentlyAndWriteOnUserSignals()
{
    Fixture f;
    QCheckBox box;
    QComboBox combo;
    QLineEdit edit;
    bindCheck(&box, *f.masterSource, u"_Option"_s);
    bindCombo(&combo, *f.masterSource, u"_Choice"_s, {u"NINGUNO"_s, u"PSTN"_s, u"GSM"_s});
    // The edit's enabled state depends on another field, _Option, so it must be worked out again
    // whenever the record changes.
    bindEdit(&edit, *f.masterSource, u"_NomeCliente"_s)->enabledWhen([&] {
        return f.master->FieldByName(u"_Option"_s).AsBoolean();
    });
    QSignalSpy toggled(&box, &QCheckBox::toggled);
    QSignalSpy indexChanged(&combo, &QComboBox::currentIndexChanged);
    QSignalSpy fields(f.masterSource.get(), &DataSource::fieldChanged);

    // A change of the record shows in the widgets, with no signal of theirs.
    f.master->Edit();
    f.master->FieldByName(u"_Option"_s).SetAsBoolean(true);
    f.master->FieldByName(u"_Choice"_s).SetAsInteger(2);
    f.master->FieldByName(u"_NomeCliente"_s).SetAsString(u"Casa"_s);
    f.master->Post();
    QVERIFY(box.isChecked());
    QCOMPARE(combo.currentText(), u"GSM"_s);
    QCOMPARE(edit.text(), u"Casa"_s);
    QVERIFY(edit.isEnabled()); // follows _Option
    QCOMPARE(toggled.count(), 0);
    QCOMPARE(indexChanged.count(), 0);

    // The program setting a widget writes nothing; the installer clicking does.
    fields.clear();
    // After this the box and the record disagree: the box is off and _Option still true.
    box.setChecked(false);
    QCOMPARE(fields.count(), 0);
    QCOMPARE(f.master->FieldByName(u"_Option"_s).AsBoolean(), true);
    // Puts the box back in step without writing. The click then turns it off and must store false;
    // from the off state it would store true, which is the value already there.
    box.setChecked(true);
    box.click();
    QCOMPARE(f.master->FieldByName(u"_Option"_s).AsBoolean(), false);
    QVERIFY(!edit.isEnabled());

    // The combo shows "GSM" at index 2, so one step up is "PSTN" and the field must become 1.
    chooseInList(&combo, -1); // the installer picks "PSTN"
    QCOMPARE(f.master->FieldByName(u"_Choice"_s).AsInteger(), 1);
    QCOMPARE(f.master->state(), ClientDataSet::State::Browse);
}

void TestGrid::mainWindowDropsSomeMasks_data()
{
    // The cases list fields whose mask must not shape typed text, tried both in a bound edit and
    // in a grid cell.
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("inGrid"); // else a bound edit
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    const QString words = u"DataSource_Messaggi"_s;
    const QString master = u"DataSource_Kestrova"_s;
    QTest::newRow("dictionary word in an edit: as typed, not forced to 16 upper-case letters")
        << words << u"_Messaggio"_s << false << u"Hola"_s << u"Hola"_s;
    QTest::newRow("dictionary word in a grid cell: as typed")
        << words << u"_Messaggio"_s << true << u"Hola"_s << u"Hola"_s;
    // 19 letters are typed and 16 stored: without a mask the size of the field still limits the
    // text.
    QTest::newRow("dictionary word still cut to its size")
        << words << u"_Messaggio"_s << false << u"abcdefghijklmnopqrs"_s << u"abcdefghijklmnop"_s;
    QTest::newRow("IP module user name")
        << master << u"_Net_UserName"_s << false << u"admin.1"_s << u"admin.1"_s;
    QTest::newRow("IP module password")
        << master << u"_Net_PSW"_s << false << u"s3cr3t!"_s << u"s3cr3t!"_s;
    QTest::newRow("system name") << master << u"_NomeSistema"_s << true << u"Casa Lopez"_s
                                 << u"Casa Lopez"_s;
    // The mask stays here, so the letters are refused and the empty positions are stored as
    // spaces.
    QTest::newRow("reset code keeps its mask")
        << master << u"_PswReset"_s << false << u"12ab"_s << u"12    "_s;
}

void TestGrid::mainWindowDropsSomeMasks()
{
    QFETCH(QString, source);
    QFETCH(QString, field);
    QFETCH(bool, inGrid);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    test::ZonesFixture f;
    DataSource* ds = f.dm->dataSource(source);
    QVERIFY(ds);
    ClientDataSet& data = *ds->DataSet();
    data.First();

    QLineEdit* line = nullptr;
    std::unique_ptr<QLineEdit> edit;
    std::unique_ptr<GridView> grid;
    // Both branches only provide the line edit to type into. The typing and the checks after them
    // are shared, so edit and cell must behave alike.
    if (inGrid) {
        grid = std::make_unique<GridView>(
            u"DBGridTexts"_s, *ds,
            QList<GridColumn>{GridColumn::id(), GridColumn::text(field, u"TEXTO"_s, 160)});
        grid->resize(400, 200);
        grid->show();
        QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
        QVERIFY(grid->openEditor(grid->model()->index(0, 1)));
        line = qobject_cast<QLineEdit*>(grid->openEditorWidget());
    } else {
        edit = std::make_unique<QLineEdit>();
        bindEdit(edit.get(), *ds, field);
        edit->show();
        QVERIFY(QTest::qWaitForWindowExposed(edit.get()));
        line = edit.get();
    }
    QVERIFY(line);
    line->setFocus();
    line->selectAll();
    // Removes the old content first, so that what is stored comes from the typed text alone.
    QTest::keyClick(line, Qt::Key_Delete);
    QTest::keyClicks(line, typed);
    QTest::keyClick(line, Qt::Key_Return);
    QTRY_COMPARE(data.FieldByName(field).AsString(), stored);
    // Committing must not move on to another record.
    QCOMPARE(data.RecNo(), 1);
}

QTEST_MAIN(TestGrid)
#include "tst_grid.moc"
