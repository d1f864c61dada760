// The wireless page: the 868 MHz type routine, the sub-page filters, the zone pickers (which
// write only on a real choice), the per-type editable and disabled cells, the painted cells'
// values, and get/send of page 8 through the main window against the simulated panel.

#include "data/clientdataset.h"
#include "data/datasource.h"
#include "data/models.h"
#include "lang/vocabulary.h"
#include "link/datamodulelinkdata.h"
#include "support/installationbench.h"
#include "support/linkbench.h"
#include "testpagehost.h"
#include "ui/grid/editors.h"
#include "ui/grid/gridmodel.h"
#include "ui/grid/gridroles.h"
#include "ui/grid/gridview.h"
#include "ui/mainwindow.h"
#include "ui/modellayout.h"
#include "ui/pages/wireless/wirelesscells.h"
#include "ui/pages/wireless/wirelesspage.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace kestrova;
using namespace kestrova::test;

namespace {

using B = InstallationBench;

// Columns of the 433 MHz grid and of the 868 MHz grids (column 0 is `_ID`).
enum { R4_Nome = 2, R4_Input1 = 7 };
// Input n of a device is at column 7 + n - 1 in the grids of both radios, so the fifth key of a
// keypad is at column 11.
enum { R8_Nome = 2, R8_Tipo = 3, R8_Id = 4, R8_Input1 = 7 };
// The same number picks the tab of PageControl868, the entry of deviceGroups() and, one higher,
// the grid in page.grids(). The order of these has to match.
enum { Remotes = 0, Sirens = 1, Devices = 2 };

// A shown wireless page on its own test installation. The page is built from `inst` and `host`, so
// it has to stay declared after them: it is then constructed last and destroyed first.
struct Page {
    InstallationBench inst;
    TestPageHost host;
    WirelessPage page;

    Page() : page(inst.dm, host)
    {
        page.resize(1200, 700);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
    }
    ClientDataSet& devices433() { return *inst.dm.CDSet_DeviceRadio; }
    ClientDataSet& devices868() { return *inst.dm.CDSet_DeviceRadio800; }
    // Entry 0 of grids() is not an 868 MHz grid, hence the offset: Remotes is entry 1, Devices
    // entry 3.
    GridView* grid868(int group) { return page.grids().at(1 + group); }
    // Shows sub-page `group` and returns the grid row of device `id`.
    int rowOf(int group, int id)
    {
        // showDeviceGroup() filters the shared data set to the group, so it has to run before the
        // rows are counted. The search below then gives a position in the filtered view, or -1 if
        // the group has no such device. Callers that just want to switch the sub-page pass id 0
        // and ignore the result.
        page.PageControl1->setCurrentIndex(1);
        page.PageControl868->setCurrentIndex(group);
        page.showDeviceGroup(group);
        ClientDataSet& d = devices868();
        for (int r = 0; r < d.RecordCount(); ++r) {
            if (d.valueAt(r, d.def().fieldIndex(u"_ID"_s)).toInt() == id)
                return r;
        }
        return -1;
    }
    // Gives the zones the type at position 3 of ZoneTypeNames, which puts them in the pickers'
    // lists. Zones count from 1.
    void makeWireless(std::initializer_list<int> zones)
    {
        for (int z : zones)
            B::set(*inst.dm.CDSet_Ingressi, z, {{"_TipoIngresso", ZoneTypeNames().at(3)}});
    }
};

// Lists the ids that pass the filter in force, in view order, so the result depends on the group
// shown last.
QStringList idsShown(ClientDataSet& devices)
{
    QStringList ids;
    for (int r = 0; r < devices.RecordCount(); ++r)
        ids << devices.valueAt(r, devices.def().fieldIndex(u"_ID"_s)).toString();
    return ids;
}

// `row` is a position in the filtered view: a row from rowOf() is valid as long as the same filter
// stays on. Flags come back as the text "true" or "false".
QString value(ClientDataSet& devices, int row, const QString& field)
{
    return devices.valueAt(row, devices.def().fieldIndex(field)).toString();
}

} // namespace

class TestWirelessPage : public QObject {
    Q_OBJECT
private slots:
    void subPageFilters()
    {
        Page p;
        // The testers watch the models through the filter changes below and check that the row
        // signals match the contents. The page is their parent and deletes them.
        for (GridView* grid : p.page.grids())
            new QAbstractItemModelTester(&grid->gridModel(), &p.page);
        ClientDataSet& d = p.devices868();
        p.rowOf(Sirens, 0);
        // A group's ids are not one run: the sirens are 21 to 24 and then 77 to 80, with ids of
        // other groups between them.
        QCOMPARE(idsShown(d), (QStringList{u"21"_s, u"22"_s, u"23"_s, u"24"_s, u"77"_s, u"78"_s,
                                           u"79"_s, u"80"_s}));
        QCOMPARE(p.grid868(Sirens)->model()->rowCount(), 8);
        p.rowOf(Remotes, 0);
        QCOMPARE(d.RecordCount(), 40);
        // The twenty-first remote control is 57, so row and id part ways after the first twenty.
        // This is why rowOf() searches for the id instead of computing the row.
        QCOMPARE(idsShown(d).at(20), u"57"_s);
        p.rowOf(Devices, 0);
        QCOMPARE(d.RecordCount(), 64);
        QCOMPARE(idsShown(d).constFirst(), u"25"_s);
        QCOMPARE(idsShown(d).constLast(), u"112"_s);
        // The filter stays when the 433 MHz sub-page is shown.
        p.page.PageControl1->setCurrentIndex(0);
        // Still the 64 records of Devices, the group shown last.
        QCOMPARE(d.RecordCount(), 64);
        QVERIFY(d.Filtered());
    }

    // The type combo's choice: `_Tipo`, the name, the option panel and the defaults of a new
    // device, or the reset row for the empty item.
    void typeRoutine_data()
    {
        // The default name is the chosen type, " D." and the device's id, so WD81 on device 3
        // gives "WD81 D.3". The group constants are cast because a value streamed into a row must
        // have the column's exact type, and an enum is not an int.
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("device");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("panel");
        QTest::newRow("remote control")
            << int(Remotes) << 3 << u"WD81"_s << 4 << u"WD81 D.3"_s << u"Panel_WD"_s;
        QTest::newRow("siren of the second receiver")
            << int(Sirens) << 78 << u"WJ81"_s << 8 << u"WJ81 D.78"_s << u"Panel_WJ"_s;
        QTest::newRow("dual PIR") << int(Devices) << 30 << u"WH81"_s << 6 << u"WH81 D.30"_s
                                  << u"Panel_WH81"_s;
        QTest::newRow("smoke detector")
            << int(Devices) << 112 << u"WE81"_s << 9 << u"WE81 D.112"_s << u"Panel_WE"_s;
        QTest::newRow("empty item resets the device")
            << int(Devices) << 30 << QString() << 0 << QString() << u"Panel_Blank"_s;
    }
    void typeRoutine()
    {
        QFETCH(int, group);
        QFETCH(int, device);
        QFETCH(QString, chosen);
        QFETCH(int, type);
        QFETCH(QString, name);
        QFETCH(QString, panel);
        Page p;
        p.makeWireless({4});
        ClientDataSet& d = p.devices868();
        // Values a type change replaces: options, levels, links, identifier.
        d.SetFiltered(false);
        // No field starts at the value expected after the choice, so a field that the routine
        // leaves alone fails the comparison. The filter is off for this write, since the device
        // may be outside the group the page shows.
        B::set(d, device,
               {{"_Tipo", 1},
                {"_NomeDevice", u"WA81"_s},
                {"_Nome", u"OLD"_s},
                {"_ID_Radio", u"ABCDEF0123"_s},
                {"_Segnale", 3},
                {"_Batt", 2},
                {"_In1", 4},
                {"_Input1", u"ZONA 4 (Reed)"_s},
                {"_RemCrt_Switch", 30},
                {"_RemCrt_T3P3", false},
                {"_RemCrt_ONOFF_OUT2", 0}});
        // Comes after the write because it puts the group's filter on, and the row counts in that
        // view.
        const int row = p.rowOf(group, device);
        QVERIFY(row >= 0);
        GridView* grid = p.grid868(group);
        // Makes the device the current record, which the option panel and the title of GroupBox17
        // are compared against below.
        grid->setCurrentIndex(grid->model()->index(row, R8_Tipo));
        const QStringList items = deviceGroups().at(group).types;
        // The last argument is the position in the combo's list. It tells a choice from typed
        // text, for which the tests pass -1.
        grid->commitCell(row, R8_Tipo, chosen, int(items.indexOf(chosen)));

        QCOMPARE(value(d, row, u"_Tipo"_s).toInt(), type);
        QCOMPARE(value(d, row, u"_NomeDevice"_s), chosen);
        QCOMPARE(value(d, row, u"_Nome"_s), name);
        QCOMPARE(p.page.frontPanel(), panel);
        // The title is the name, two blanks and the id. After a reset the name is empty, so just
        // the blanks and "30" are left.
        QCOMPARE(p.page.GroupBox17->title(), name + u"  "_s + QString::number(device));
        QCOMPARE(value(d, row, u"_ID_Radio"_s), u"0000000000"_s);
        // Level 14 is the one that signalBar868 shows as unavailable: a device whose type has just
        // changed has no reading yet.
        QCOMPARE(value(d, row, u"_Segnale"_s), u"14"_s);
        QCOMPARE(value(d, row, u"_Batt"_s), u"14"_s);
        QCOMPARE(d.valueAt(row, d.def().fieldIndex(u"_In1"_s)).toInt(), 0);
        QCOMPARE(value(d, row, u"_Input1"_s), QString());
        QCOMPARE(value(d, row, u"_RemCrt_Switch"_s), u"5"_s);
        // These two options are compared for a real type alone; the row with the empty item ends
        // with type 0 and skips them.
        if (type != 0) {
            QCOMPARE(value(d, row, u"_RemCrt_T3P3"_s), u"true"_s);
            QCOMPARE(value(d, row, u"_RemCrt_ONOFF_OUT2"_s), u"3"_s);
        }
        // The choice has been posted: no edit is left open for a later move or write to run into.
        QCOMPARE(d.state(), ClientDataSet::State::Browse);
    }

    // A picker lists the wireless zones by name with the input's label; opening and closing it
    // changes nothing, a choice writes the input's zone and text only.
    void zonePickers_data()
    {
        // `input` counts from 1. `label` is the text the picker adds in brackets after the zone's
        // name, and it depends on both the type and the input.
        QTest::addColumn<bool>("radio868");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("input");
        QTest::addColumn<QString>("label");
        QTest::newRow("433 contact of a door sensor") << false << 1 << 2 << u"Contacto"_s;
        QTest::newRow("433 keypad key") << false << 7 << 5 << u"Armado Total"_s;
        QTest::newRow("868 switch of a door sensor") << true << 1 << 3 << u"Switch Alarm"_s;
        QTest::newRow("868 dual PIR has one input") << true << 6 << 1 << u"PIR"_s;
    }
    void zonePickers()
    {
        QFETCH(bool, radio868);
        QFETCH(int, type);
        QFETCH(int, input);
        QFETCH(QString, label);
        Page p;
        // Two wireless zones make a list of three items: the empty one, zone 3 and zone 7.
        p.makeWireless({3, 7});
        ClientDataSet& d = radio868 ? p.devices868() : p.devices433();
        const int device = radio868 ? 40 : 2;
        d.SetFiltered(false);
        B::set(d, device, {{"_Tipo", type}});
        GridView* grid = radio868 ? p.grid868(Devices) : p.page.DBGrid46;
        // The 433 MHz grid has no group filter here, so device 2 is simply row 1. In the 868 MHz
        // grid the row depends on the filter and has to be looked up.
        const int row = radio868 ? p.rowOf(Devices, device) : device - 1;
        if (!radio868)
            p.page.PageControl1->setCurrentIndex(0);
        const int column = (radio868 ? int(R8_Input1) : int(R4_Input1)) + input - 1;

        // Both snapshots are taken after the set-up, so a difference found later comes from the
        // picker.
        const QStringList zonesBefore = B::snapshot(*p.inst.dm.CDSet_ZoneRadio);
        const QStringList devicesBefore = B::snapshot(d);
        QVERIFY(grid->openEditor(grid->model()->index(row, column)));
        auto* combo = qobject_cast<QComboBox*>(grid->openEditorWidget());
        QVERIFY(combo);
        // Zone 7 is row 6, as valueAt() counts from 0; column 1 is its name.
        const QString zone7 = p.inst.dm.CDSet_Ingressi->valueAt(6, 1).toString();
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        QCOMPARE(items.size(), 3);
        QCOMPARE(items.at(0), QString());
        // The last item is zone 7, as the zones are listed in their order. Its text is the zone's
        // name followed by the label in brackets.
        QVERIFY2(items.at(2).endsWith(u" ("_s + label + u")"_s), qPrintable(items.at(2)));
        // Moving away closes the picker without a choice.
        grid->setCurrentIndex(grid->model()->index(row, 0));
        // The editor may close later, from the event loop, hence the wait before the data is
        // compared.
        QTRY_VERIFY(!grid->openEditorWidget());
        QCOMPARE(B::snapshot(*p.inst.dm.CDSet_ZoneRadio), zonesBefore);
        QCOMPARE(B::snapshot(d), devicesBefore);

        // Choosing zone 7 writes _In and _Input of that input only.
        grid->commitCell(row, column, items.at(2), 2);
        // The field names carry the input's number: input 5 is stored in _In5 and _Input5, one
        // holding the zone's number and the other the item's text.
        const QString in = numbered(u"_In"_s, input);
        QCOMPARE(value(d, row, in), u"7"_s);
        QCOMPARE(value(d, row, numbered(u"_Input"_s, input)), items.at(2));
        QVERIFY(items.at(2).startsWith(zone7));
        QStringList after = B::snapshot(d);
        QCOMPARE(after.size(), devicesBefore.size());
        // Counts the snapshot entries that differ. One means that the choice touched a single
        // device and did not spread to others.
        int changed = 0;
        for (int i = 0; i < after.size(); ++i)
            changed += after.at(i) != devicesBefore.at(i) ? 1 : 0;
        QCOMPARE(changed, 1);
        QCOMPARE(B::snapshot(*p.inst.dm.CDSet_ZoneRadio), zonesBefore);
        // The empty first row unlinks the input.
        grid->commitCell(row, column, QString(), 0);
        // Unlinking stores zone 0 and an empty text, so number and text stay in step.
        QCOMPARE(value(d, row, in), u"0"_s);
        QCOMPARE(value(d, row, numbered(u"_Input"_s, input)), QString());
    }

    // Which cells open an editor and which show the disabled look, by type.
    void cellsByType_data()
    {
        // Sums such as R4_Input1 + 1 are already int, while a bare enum constant needs the cast to
        // match the column's type.
        QTest::addColumn<bool>("radio868");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<bool>("disabledLook");
        QTest::newRow("433 PIR input 1") << false << 3 << int(R4_Input1) << true << false;
        QTest::newRow("433 PIR input 2") << false << 3 << R4_Input1 + 1 << false << true;
        QTest::newRow("433 inertial input 2") << false << 6 << R4_Input1 + 1 << true << false;
        QTest::newRow("433 inertial input 3") << false << 6 << R4_Input1 + 2 << false << true;
        QTest::newRow("433 keypad input 5") << false << 7 << R4_Input1 + 4 << true << false;
        QTest::newRow("433 unknown device input 1")
            << false << 9 << int(R4_Input1) << false << true;
        // A name cell without a type is closed but looks normal, whereas an input or identifier
        // that does not apply also gets the disabled look. The two flags are therefore separate
        // columns.
        QTest::newRow("433 name without type") << false << 0 << int(R4_Nome) << false << false;
        QTest::newRow("433 name with type") << false << 2 << int(R4_Nome) << true << false;
        QTest::newRow("868 dual PIR input 2") << true << 6 << R8_Input1 + 1 << false << true;
        QTest::newRow("868 door sensor input 3") << true << 1 << R8_Input1 + 2 << true << false;
        QTest::newRow("868 no type identifier") << true << 0 << int(R8_Id) << false << true;
        QTest::newRow("868 siren identifier") << true << 8 << int(R8_Id) << true << false;
        QTest::newRow("868 no type name") << true << 0 << int(R8_Nome) << false << false;
        QTest::newRow("868 type combo without type") << true << 0 << int(R8_Tipo) << true << false;
    }
    void cellsByType()
    {
        QFETCH(bool, radio868);
        QFETCH(int, type);
        QFETCH(int, column);
        QFETCH(bool, editable);
        QFETCH(bool, disabledLook);
        Page p;
        ClientDataSet& d = radio868 ? p.devices868() : p.devices433();
        d.SetFiltered(false);
        B::set(d, 30, {{"_Tipo", type}});
        GridView* grid = radio868 ? p.grid868(Devices) : p.page.DBGrid46;
        // Device 30 is row 29 of the unfiltered 433 MHz grid.
        const int row = radio868 ? p.rowOf(Devices, 30) : 29;
        const QModelIndex index = grid->model()->index(row, column);
        QCOMPARE(index.data(GridRole::Editable).toBool(), editable);
        // The disabled look is the cell kind Check, which is how a text column can end up painted
        // like a flag.
        QCOMPARE(CellKind(index.data(GridRole::Kind).toInt()) == CellKind::Check, disabledLook);
        // openEditor() has to agree with the Editable role: it returns false and opens nothing on
        // a closed cell.
        QCOMPARE(grid->openEditor(index), editable);
        grid->discardEditor();
        // Painting the disabled look reads the cell's value as a flag: text fields too.
        grid->scrollTo(index);
        // grab() paints at once, so the delegate runs for this cell before the test ends.
        QVERIFY(!grid->grab().isNull());
    }

    // An accepted entry is stored in capitals. A refused one leaves what the type choice had put
    // there: the name "WA81 D.30" or ten zeros. Names of 17 characters are refused; the panel's
    // name block read in the last test has 16 bytes for each name.
    void typedNamesAndIdentifiers_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("name with blank and point")
            << int(R8_Nome) << u"puerta d.2"_s << u"PUERTA D.2"_s;
        QTest::newRow("name with another sign") << int(R8_Nome) << u"PUERTA-2"_s << u"WA81 D.30"_s;
        QTest::newRow("name with a letter beyond 8 bits")
            << int(R8_Nome) << u"PUERTA \u0141"_s << u"WA81 D.30"_s;
        QTest::newRow("name with a Spanish letter") << int(R8_Nome) << u"BAÑO"_s << u"BAÑO"_s;
        QTest::newRow("name of 17 characters")
            << int(R8_Nome) << u"ABCDEFGHIJKLMNOPQ"_s << u"WA81 D.30"_s;
        QTest::newRow("identifier of ten hex digits")
            << int(R8_Id) << u"00a1B2c3D4"_s << u"00A1B2C3D4"_s;
        QTest::newRow("identifier with a letter past F")
            << int(R8_Id) << u"00A1B2C3G4"_s << u"0000000000"_s;
        QTest::newRow("identifier too short") << int(R8_Id) << u"00A1"_s << u"0000000000"_s;
    }
    void typedNamesAndIdentifiers()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        Page p;
        const int row = p.rowOf(Devices, 30);
        GridView* grid = p.grid868(Devices);
        // The type comes first: without one the name and identifier cells are closed. It also
        // fills in the defaults that a refused entry falls back to.
        grid->commitCell(row, R8_Tipo, u"WA81"_s, 1);
        // -1 marks the text as typed rather than picked from a list.
        grid->commitCell(row, column, typed, -1);
        QCOMPARE(value(p.devices868(), row, column == R8_Nome ? u"_Nome"_s : u"_ID_Radio"_s),
                 stored);
    }

    // The same number means different things in the three cells. Battery 0 still shows 10 percent,
    // 9 shows 100 and 10 stays at 100; signal 3 is full at 433 MHz, while at 868 MHz a 2 is 20
    // percent and an 8 is 80.
    void levelCells_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("percent"); // -1: no bar
        QTest::addColumn<QString>("text");
        QTest::newRow("battery 0") << u"battery"_s << 1 << 0 << 10 << u" %"_s;
        QTest::newRow("battery 9 is full") << u"battery"_s << 1 << 9 << 100 << u" %"_s;
        QTest::newRow("battery 10 is full") << u"battery"_s << 1 << 10 << 100 << u" %"_s;
        QTest::newRow("battery 11 unavailable")
            << u"battery"_s << 1 << 11 << 0 << u"INDISPONIBL %"_s;
        QTest::newRow("battery without type") << u"battery"_s << 0 << 5 << -1 << QString();
        QTest::newRow("433 signal 3") << u"signal433"_s << 1 << 3 << 100 << u"Excelente %"_s;
        QTest::newRow("433 signal 14") << u"signal433"_s << 1 << 14 << 0 << u"INDISPONIBL %"_s;
        QTest::newRow("868 signal 2") << u"signal868"_s << 4 << 2 << 20 << u"baja %"_s;
        QTest::newRow("868 signal 8") << u"signal868"_s << 4 << 8 << 80 << u"Buena %"_s;
        QTest::newRow("868 signal 14 not updated")
            << u"signal868"_s << 4 << 14 << 0 << u"INDISPONIBL %"_s;
        QTest::newRow("868 signal 0") << u"signal868"_s << 4 << 0 << 0 << u"INDISPONIBL %"_s;
    }
    void levelCells()
    {
        QFETCH(QString, cell);
        QFETCH(int, type);
        QFETCH(int, value);
        QFETCH(int, percent);
        QFETCH(QString, text);
        // The functions return an empty optional when there is nothing to draw, as for a battery
        // without a device type. The rows write this as -1 percent.
        const std::optional<LevelBar> bar = cell == u"battery"_s     ? batteryBar(type, value)
                                            : cell == u"signal433"_s ? signalBar433(type, value)
                                                                     : signalBar868(type, value);
        QCOMPARE(bar.has_value(), percent >= 0);
        if (bar) {
            QCOMPARE(bar->percent, percent);
            QCOMPARE(bar->text, text);
        }
    }

    void supervisionAndReceiverCells()
    {
        // Both 0 and 255 count as not calculated, while 254 is unavailable; other values such as
        // 30 are shown as minutes.
        QCOMPARE(supervisionText(30), u" 30  Min."_s);
        QCOMPARE(supervisionText(0), u" No calculado"_s);
        QCOMPARE(supervisionText(255), u" No calculado"_s);
        QCOMPARE(supervisionText(254), u" INDISPONIBL"_s);
        QCOMPARE(expNumIcon868(4, 14), ExpNumIcon::NotUpdated);
        QCOMPARE(expNumIcon868(4, 5), ExpNumIcon::Radio);
        // A missing type wins over the level: 14 alone would give NotUpdated. Level 0 shows no
        // icon even with a type.
        QCOMPARE(expNumIcon868(0, 14), ExpNumIcon::None);
        QCOMPARE(expNumIcon868(4, 0), ExpNumIcon::None);
        QCOMPARE(GetIdxDev800(u"WJ81"_s), 8);
        // The lookup is case-sensitive. An unknown name gives 0, the same number as a device
        // without a type.
        QCOMPARE(GetIdxDev800(u"wj81"_s), 0);
    }

    // The per-model layout finds the page's targets: the 433 MHz sub-page and the key boxes of
    // partitions 5 to 8.
    void modelLayout_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<bool>("tab433");
        QTest::addColumn<bool>("partitions5To8");
        QTest::newRow("four partitions") << 1 << true << false;
        QTest::newRow("eight partitions") << 3 << true << true;
        QTest::newRow("no 433 MHz receiver") << 7 << false << true;
    }
    void modelLayout()
    {
        QFETCH(int, model);
        QFETCH(bool, tab433);
        QFETCH(bool, partitions5To8);
        Page p;
        // The layout reaches its targets by such paths, so the path must lead to an object before
        // the effects are worth checking.
        QVERIFY(findLayoutTarget(&p.page, u"TabSheet10/PageControl1"_s));
        applyModelLayout(&p.page, model);
        QCOMPARE(p.page.PageControl1->isTabVisible(0), tab433);
        for (int key = 1; key <= 4; ++key) {
            auto* box = p.page.findChild<QGroupBox*>(numbered(u"GroupBoxParzWireless"_s, key));
            QVERIFY(box);
            // isHidden() tells whether the box itself was hidden. isVisible() would also be false
            // for a box on a sub-page that is not in front.
            QCOMPARE(!box->isHidden(), partitions5To8);
        }
    }

    // Page 8 through the real window: get fills the grids from the panel, an edit on the page
    // goes out with send.
    void getAndSendThroughTheWindow()
    {
        InstallationBench inst;
        QVERIFY(inst.ok);
        SessionBench bench;
        bench.connect();
        MainWindow window(inst.dm, bench.session);
        bench.session.setData(&inst.data);
        QByteArray status(448, '\0');
        status[60] = char(inst.model);
        bench.panel.setStatusRecord(status);
        QStringList boxes;
        const MessageHandler previous = setMessageHandler([&](const MessageRequest& r) {
            boxes << r.text;
            return MsgResult::Ok;
        });
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.setActivePage(8);
        auto* page = window.findChild<WirelessPage*>();
        QVERIFY(page);
        page->PageControl1->setCurrentIndex(1);
        page->PageControl868->setCurrentIndex(Remotes);

        // The panel knows a remote control in slot 2 and a door sensor in slot 1 of 433 MHz.
        QByteArray types868(64, '\0');
        types868[1] = 4;
        bench.panel.setStoredBlock(58, 0, types868);
        QByteArray types433(64, '\0');
        types433[0] = 1;
        bench.panel.setStoredBlock(38, 0, types433);
        QByteArray names(64, '\0');
        names.replace(16, 6, "MANDO2");
        bench.panel.setStoredBlock(57, 0, names);
        QTest::keyClick(&window, Qt::Key_W, Qt::ControlModifier | Qt::AltModifier);
        bench.run();
        QCOMPARE(boxes, QStringList{u"Operación exitosa"_s});
        GridModel& remotes = page->DBGrid9->gridModel();
        QCOMPARE(remotes.data(remotes.index(1, R8_Nome)).toString(), u"MANDO2"_s);
        QCOMPARE(remotes.data(remotes.index(1, R8_Tipo)).toString(), u"WD81"_s);
        QCOMPARE(page->DBGrid46->gridModel().data(page->DBGrid46->gridModel().index(0, 3)),
                 QVariant(u"WA41"_s));
        QVERIFY(inst.dm.CDSet_DeviceRadio800->Filtered());
        QCOMPARE(inst.dm.CDSet_DeviceRadio800->RecordCount(), 40);

        // Remote control 3 gets its type on the page and goes out with send.
        page->DBGrid9->commitCell(2, R8_Tipo, u"WD81"_s, 1);
        QCOMPARE(page->frontPanel(), u"Panel_WD"_s);
        boxes.clear();
        QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier);
        bench.run();
        QCOMPARE(boxes, QStringList{u"Operación exitosa"_s});
        QCOMPARE(bench.panel.storedBlock(57, 0).mid(32, 8), QByteArray("WD81 D.3"));
        QCOMPARE(bench.panel.storedBlock(57, 0).mid(16, 6), QByteArray("MANDO2"));
        QVERIFY(bench.panel.refusedWrites().isEmpty());

        // The hidden identifier actions run the identifiers alone, both ways.
        QByteArray ids = bench.panel.storedBlock(61, 0);
        ids.replace(10, 10, "0A1B2C3D4E");
        bench.panel.setStoredBlock(61, 0, ids);
        bench.panel.clearRequests();
        boxes.clear();
        auto* receive = window.findChild<QAction*>(u"Action24_temp_recv"_s);
        QVERIFY(receive);
        receive->setEnabled(true);
        receive->trigger();
        bench.run();
        QCOMPARE(boxes, QStringList{u"Operación exitosa"_s});
        QCOMPARE(remotes.data(remotes.index(1, R8_Id)).toString(), u"0A1B2C3D4E"_s);
        for (const QByteArray& request : bench.panel.requests()) {
            const int command = quint8(request.at(4));
            QVERIFY2(command == 0 || command == 61, qPrintable(QString::number(command)));
        }
        setMessageHandler(previous);
    }

private:
    // Stands under plain `private`, not `private slots`, so QtTest does not run it as a test.
    static QString numbered(const QString& stem, int n) { return stem + QString::number(n); }
};

// The class with Q_OBJECT is declared in a .cpp file, so the generated moc code has to be included
// after it.
QTEST_MAIN(TestWirelessPage)
#include "tst_wirelesspage.moc"
