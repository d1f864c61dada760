/*
 * Checks the peripherals page on two levels. The rules for a click and for the list of key choices
 * are first called directly with values from tables, without a dataset. Then cells of the page's
 * grids are toggled or edited, and the result is read back from the datasets and from what the
 * grids show. For the click rules a row is written as a string of 1 and 0, whose order is fixed by
 * flagFields.
 */
#include "data/clientdataset.h"
#include "data/models.h"
#include "testpagehost.h"
#include "ui/grid/gridmodel.h"
#include "ui/grid/gridview.h"
#include "ui/pages/peripherals/peripheralrules.h"
#include "ui/pages/peripherals/peripheralspage.h"
#include "zonesfixture.h"

#include <QComboBox>
#include <QTest>
#include <map>

using namespace Qt::Literals::StringLiterals;
using namespace kestrova;
using namespace kestrova::test;

Q_DECLARE_METATYPE(kestrova::PeripheralGrid)

namespace {

// The Booleans a row of each grid holds, in the order of the flag strings of the tables.
QStringList flagFields(PeripheralGrid grid)
{
    // The position in the list is the position in the flag string, so a change of order here
    // changes the meaning of every row in clickRules_data.
    switch (grid) {
    case PeripheralGrid::Keypads:
        return {u"_Enable"_s, u"_Sound1"_s, u"_Sound2"_s, u"_Sound3"_s, u"_Sound4"_s};
    case PeripheralGrid::Readers: return {u"_Enable"_s, u"_Sound1"_s, u"_Sound2"_s, u"_Sound3"_s};
    case PeripheralGrid::Expansion: return {u"_Enable"_s};
    case PeripheralGrid::Leds: return {u"_Led1"_s, u"_Led2"_s, u"_Led3"_s, u"_Led4"_s};
    }
    return {};
}

QString flagsOf(const QStringList& fields, const std::map<QString, bool>& row)
{
    QString s;
    // at() throws for a field that the row does not hold, so the row has to be filled for all
    // fields first.
    for (const QString& f : fields)
        s += row.at(f) ? u'1' : u'0';
    return s;
}

// The page works on the data module and the host, so it is declared last: members are destroyed in
// reverse order, and the page goes first.
struct Page {
    ZonesFixture f;
    TestPageHost host;
    std::unique_ptr<PeripheralsPage> page;
    explicit Page(int model = 2) : f(model)
    {
        // The model is captured by value, because the host calls the function after the
        // constructor has returned. It is set before the page exists, so the page can ask for it
        // from the start.
        host.model = [model] { return model; };
        page = std::make_unique<PeripheralsPage>(*f.dm, host);
        page->resize(1100, 700);
        page->show();
    }
    // Leaves the cursor on recNo, so a test that reads another record has to move there itself.
    void set(ClientDataSet& ds, int recNo, const QString& field, const QVariant& v)
    {
        ds.SetRecNo(recNo);
        ds.Edit();
        ds.FieldByName(field).SetValue(v);
        ds.Post();
    }
};

} // namespace

class TestPeripheralsPage : public QObject {
    Q_OBJECT
private slots:
    void clickRules_data();
    void clickRules();
    void clickOnTheGridWritesTheRule();
    void booleanCellsNeverOpenATextEditor();
    void keyList_data();
    void keyList();
    void keyComboOffersTheListAndWritesTheChoice();
    void ledGridFollowsTheReaderAndThePartitions();
};

void TestPeripheralsPage::clickRules_data()
{
    using G = PeripheralGrid;
    QTest::addColumn<G>("grid");
    QTest::addColumn<int>("recNo");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("before"); // the flags of flagFields, '1' true
    QTest::addColumn<QString>("after");

    // The first digit is _Enable and the others are the sounds in order: a click on _Sound3 turns
    // 00000 into 10010, its own digit and the first.
    QTest::newRow("a keypad sound switched on switches the keypad on")
        << G::Keypads << 2 << u"_Sound3"_s << u"00000"_s << u"10010"_s;
    QTest::newRow("the fourth keypad sound too")
        << G::Keypads << 2 << u"_Sound4"_s << u"00000"_s << u"10001"_s;
    QTest::newRow("a reader sound switched on switches the reader on")
        << G::Readers << 3 << u"_Sound2"_s << u"0000"_s << u"1010"_s;
    // The link between sound and device works only when a sound goes on: 11100 becomes 10100, with
    // the first digit untouched.
    QTest::newRow("a sound switched off leaves the device on")
        << G::Keypads << 2 << u"_Sound1"_s << u"11100"_s << u"10100"_s;
    QTest::newRow("a sound switched off on a device that is off keeps it off")
        << G::Readers << 2 << u"_Sound1"_s << u"0100"_s << u"0000"_s;
    QTest::newRow("switching a keypad off clears its four sounds")
        << G::Keypads << 3 << u"_Enable"_s << u"11111"_s << u"00000"_s;
    QTest::newRow("switching a reader off clears its three sounds")
        << G::Readers << 1 << u"_Enable"_s << u"1111"_s << u"0000"_s;
    // Sounds stored while the keypad was off are kept, not reset, so 00110 becomes 10110.
    QTest::newRow("switching a keypad on keeps its sounds")
        << G::Keypads << 4 << u"_Enable"_s << u"00110"_s << u"10110"_s;
    // Keypad 1 is an exception: a click on its _Enable can switch it on but never off.
    QTest::newRow("keypad 1 on: its HALIBITAR changes nothing")
        << G::Keypads << 1 << u"_Enable"_s << u"11010"_s << u"11010"_s;
    QTest::newRow("keypad 1 off: its HALIBITAR switches it on, sounds kept")
        << G::Keypads << 1 << u"_Enable"_s << u"00100"_s << u"10100"_s;
    QTest::newRow("keypad 1's sounds still toggle")
        << G::Keypads << 1 << u"_Sound2"_s << u"11100"_s << u"11000"_s;
    // The exception belongs to keypads only; for a reader, position 1 is like any other.
    QTest::newRow("the first reader can be switched off")
        << G::Readers << 1 << u"_Enable"_s << u"1010"_s << u"0000"_s;
    QTest::newRow("an expansion toggles only its flag")
        << G::Expansion << 1 << u"_Enable"_s << u"0"_s << u"1"_s;
    QTest::newRow("an expansion switched off")
        << G::Expansion << 2 << u"_Enable"_s << u"1"_s << u"0"_s;
    QTest::newRow("a LED toggles only itself")
        << G::Leds << 3 << u"_Led3"_s << u"1000"_s << u"1010"_s;
}

void TestPeripheralsPage::clickRules()
{
    QFETCH(PeripheralGrid, grid);
    QFETCH(int, recNo);
    QFETCH(QString, field);
    QFETCH(QString, before);
    QFETCH(QString, after);
    const QStringList fields = flagFields(grid);
    // A plain map stands in for the record, so the rule can be tried on any combination of flags.
    std::map<QString, bool> row;
    for (int i = 0; i < fields.size(); ++i)
        row[fields.at(i)] = before.at(i) == u'1';
    // The rule reads through the function passed to it and returns its writes as a list; nothing
    // is changed until the loop below applies them.
    const FieldValues writes =
        peripheralClick(grid, recNo, field, [&row](const QString& f) { return row.at(f); });
    int id = 0;
    for (const auto& [name, value] : writes) {
        // _ID is a number and not one of the flags, so it is kept apart and compared at the end.
        if (name == u"_ID"_s) {
            id = value.toInt();
            continue;
        }
        // Without this check, row[name] would quietly add a field that the grid does not have, and
        // flagsOf would never show it.
        QVERIFY2(row.count(name), qPrintable(name));
        row[name] = value.toBool();
    }
    QCOMPARE(flagsOf(fields, row), after);
    // A toggled row keeps its position as its number.
    if (before != after)
        QCOMPARE(id, recNo);
}

void TestPeripheralsPage::clickOnTheGridWritesTheRule()
{
    Page p;
    ClientDataSet& pads = *p.f.dm->CDSet_Tastiere;
    // Starts with the device and all four sounds off, so that each true value found later comes
    // from the click.
    p.set(pads, 2, u"_Enable"_s, false);
    for (int k = 1; k <= 4; ++k)
        p.set(pads, 2, u"_Sound"_s + QString::number(k), false);
    GridView* grid = p.page->DBGrid18;
    // Row 1 of the grid is record 2 of the dataset.
    grid->toggleCell(1, grid->columnOfField(u"_Sound2"_s));
    pads.SetRecNo(2);
    QCOMPARE(pads.FieldByName(u"_Enable"_s).AsBoolean(), true);
    QCOMPARE(pads.FieldByName(u"_Sound2"_s).AsBoolean(), true);
    // The same row the other way: switching the keypad off has to take along the sound that was
    // just switched on.
    grid->toggleCell(1, grid->columnOfField(u"_Enable"_s));
    QCOMPARE(pads.FieldByName(u"_Enable"_s).AsBoolean(), false);
    QCOMPARE(pads.FieldByName(u"_Sound2"_s).AsBoolean(), false);
    // Only the clicked row changes.
    ClientDataSet& exp = *p.f.dm->CDSet_ExpUscite;
    p.set(exp, 1, u"_Enable"_s, false);
    p.set(exp, 2, u"_Enable"_s, false);
    p.page->DBGrid13->toggleCell(0, 2);
    // Both rows were set to false above, so a write to the wrong record shows up in one of the two
    // checks.
    exp.SetRecNo(1);
    QCOMPARE(exp.FieldByName(u"_Enable"_s).AsBoolean(), true);
    exp.SetRecNo(2);
    QCOMPARE(exp.FieldByName(u"_Enable"_s).AsBoolean(), false);
}

void TestPeripheralsPage::booleanCellsNeverOpenATextEditor()
{
    Page p;
    for (GridView* grid : p.page->grids()) {
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            // Only check columns are meant; other columns may well have an editor.
            if (grid->columnDef(c).kind != CellKind::Check)
                continue;
            const QModelIndex cell = grid->model()->index(0, c);
            QVERIFY2(!(grid->model()->flags(cell) & Qt::ItemIsEditable),
                     qPrintable(grid->objectName() + u' ' + grid->columnDef(c).field));
            // A direct request is refused as well, not only the item flag missing.
            QVERIFY(!grid->openEditor(cell));
            grid->setCurrentIndex(cell);
            // Typing a character and pressing F2 are the usual ways to start editing in a Qt item
            // view, and neither may open an editor here.
            QTest::keyClick(grid, Qt::Key_A);
            QTest::keyClick(grid, Qt::Key_F2);
            QVERIFY(!grid->openEditorWidget());
        }
    }
}

void TestPeripheralsPage::keyList_data()
{
    QTest::addColumn<QStringList>("keys"); // M1, M2 of each keypad
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("zone4"); // the name of zone 4
    QTest::addColumn<QStringList>("expected");

    const QString none = u"No configurada"_s;
    // All four keys hold this text, and it is still offered: it is exempt from the rule that a
    // name is used only once.
    const QStringList free{none, none, none, none};
    // With the limits set in keyList, zones 3 to 5 and outputs from 2 on qualify. Z1, Z2 and O1
    // belong to the board, and Z6 lies beyond the maximum.
    QTest::newRow("expansion zones and outputs only, in order")
        << free << 0 << 1 << u"Z4"_s
        << QStringList{none, u"Z3"_s, u"Z4"_s, u"Z5"_s, u"O2"_s, u"O3"_s};
    // The second keypad holds Z4 and O3, so both are missing from the list for the first keypad.
    QTest::newRow("a name on another key is not offered")
        << QStringList{none, none, u"Z4"_s, u"O3"_s} << 0 << 2 << u"Z4"_s
        << QStringList{none, u"Z3"_s, u"Z5"_s, u"O2"_s};
    // The question now comes from the key that holds Z4, so Z4 stays in the list, while O3, on the
    // other key of the same keypad, does not.
    QTest::newRow("the key's own value is offered")
        << QStringList{none, none, u"Z4"_s, u"O3"_s} << 1 << 1 << u"Z4"_s
        << QStringList{none, u"Z3"_s, u"Z4"_s, u"Z5"_s, u"O2"_s};
    QTest::newRow("an empty key hides the empty names")
        << QStringList{none, u""_s, none, none} << 0 << 1 << QString()
        << QStringList{none, u"Z3"_s, u"Z5"_s, u"O2"_s, u"O3"_s};
    QTest::newRow("an empty name is offered while no key is empty")
        << free << 1 << 2 << QString()
        << QStringList{none, u"Z3"_s, QString(), u"Z5"_s, u"O2"_s, u"O3"_s};
}

void TestPeripheralsPage::keyList()
{
    QFETCH(QStringList, keys);
    QFETCH(int, row);
    QFETCH(int, key);
    QFETCH(QString, zone4);
    QFETCH(QStringList, expected);
    ModelLimits limits;
    limits.BoardZones = 2;
    limits.MaxZones = 5;
    limits.BoardOutputs = 1;
    const QStringList zones{u"Z1"_s, u"Z2"_s, u"Z3"_s, zone4, u"Z5"_s, u"Z6"_s};
    QList<KeypadKeys> pads;
    // Takes the keys two at a time: entries 0 and 1 are the first keypad, 2 and 3 the second.
    for (qsizetype i = 0; i + 1 < keys.size(); i += 2)
        pads.append({keys.at(i), keys.at(i + 1)});
    QCOMPARE(GetListM1M2(zones, {u"O1"_s, u"O2"_s, u"O3"_s}, limits, pads, row, key), expected);
}

void TestPeripheralsPage::keyComboOffersTheListAndWritesTheChoice()
{
    Page p(1);
    const ModelLimits limits = ModelLimits::forModel(1);
    ClientDataSet& zones = *p.f.dm->CDSet_Ingressi;
    // Zones are numbered from 1 and those of the board come first, so this is the first zone that
    // a key may use.
    const int zone = limits.BoardZones + 1;
    p.set(zones, zone, u"_Nome"_s, u"Garaje"_s);
    GridView* grid = p.page->DBGrid18;
    const QModelIndex t1 = grid->model()->index(1, grid->columnOfField(u"_M1"_s));
    QVERIFY(grid->openEditor(t1));
    auto* combo = qobject_cast<QComboBox*>(grid->openEditorWidget());
    QVERIFY(combo);
    QCOMPARE(combo->itemText(0), u"No configurada"_s);
    const int item = combo->findText(u"Garaje"_s);
    // Index 0 is the entry for no choice, so the zone has to come after it; -1 would mean that it
    // is not offered.
    QVERIFY(item > 0);
    // No board zone is offered.
    zones.SetRecNo(1);
    QCOMPARE(combo->findText(zones.FieldByName(u"_Nome"_s).AsString()), -1);
    combo->setCurrentIndex(item);
    emit combo->activated(item);
    ClientDataSet& pads = *p.f.dm->CDSet_Tastiere;
    // The write may happen after a turn of the event loop, so the value is polled. It is read from
    // the current record, which the next line confirms to be the edited one.
    QTRY_COMPARE(pads.FieldByName(u"_M1"_s).AsString(), u"Garaje"_s);
    QCOMPARE(pads.RecNo(), 2);
    // Keypad 1's T2 no longer offers it; keypad 2's T1 still does.
    QVERIFY(!p.page->GetListM1M2(0, 2).contains(u"Garaje"_s));
    QVERIFY(p.page->GetListM1M2(1, 1).contains(u"Garaje"_s));
    // The name counts as taken as soon as some key holds it.
    QVERIFY(p.page->TestKeyM2M2(u"Garaje"_s));
}

void TestPeripheralsPage::ledGridFollowsTheReaderAndThePartitions()
{
    Page p(2);
    ClientDataSet& readers = *p.f.dm->CDSet_Prese;
    GridView* leds = p.page->DBGrid28;
    readers.SetRecNo(2);
    // The header of the first column shows the name of the current reader, so moving in the
    // readers has to change it.
    QCOMPARE(leds->model()->headerData(0, Qt::Horizontal).toString(),
             readers.FieldByName(u"_Nome"_s).AsString());
    ClientDataSet& parts = *p.f.dm->CDSet_Parziali;
    p.set(parts, 2, u"_Msg1"_s, u"Cocina"_s);
    // Row 1 belongs to partition 2, whose message is added in brackets at the end.
    QVERIFY(leds->model()->index(1, 0).data().toString().endsWith(u" (Cocina)"_s));
    // With a partition row missing, the LED keeps its own name.
    parts.SetRecNo(parts.RecordCount());
    // The last partition goes, which need not be the one of the row checked. One missing row is
    // enough for the LED to show its stored name without the message.
    parts.Delete();
    ClientDataSet& ledRows = *p.f.dm->CDSet_Leds;
    QCOMPARE(leds->model()->index(1, 0).data().toString(),
             ledRows.valueAt(1, ledRows.def().fieldIndex(u"_Nome"_s)).toString());
}

QTEST_MAIN(TestPeripheralsPage)
#include "tst_peripheralspage.moc"
