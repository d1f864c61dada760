#include "ui/pages/peripherals/peripheralspage.h"

#include "data/clientdataset.h"
#include "data/datamodule.h"
#include "data/fieldvalue.h"
#include "data/models.h"
#include "ui/grid/colours.h"
#include "ui/grid/gridcolumn.h"
#include "ui/grid/gridmodel.h"
#include "ui/grid/gridview.h"

#include <QGroupBox>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace kestrova {

namespace {

// The `field` texts of every row, read without moving the cursor.
QStringList columnTexts(const ClientDataSet* ds, const QString& field)
{
    QStringList texts;
    if (!ds || !ds->Active())
        return texts;
    // An unknown field gives a negative index, which keeps the loop from starting, so the result
    // is empty as it is for a closed dataset. Otherwise entry r is the text of row r, and callers
    // rely on that to turn positions into zone, output, keypad or partition numbers.
    const int f = ds->def().fieldIndex(field);
    for (int r = 0; f >= 0 && r < ds->RecordCount(); ++r)
        texts.append(storedToString(ds->valueAt(r, f)));
    return texts;
}

QGroupBox* boxed(const QString& name, const QString& caption, QWidget* content)
{
    // Created without a parent: the splitter that receives the box becomes its parent, just as the
    // box becomes the parent of `content` through its layout.
    auto* box = new QGroupBox(caption);
    box->setObjectName(name);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(content);
    return box;
}

QSplitter* split(Qt::Orientation o, const QList<QWidget*>& parts, const QStringList& handles)
{
    auto* s = new QSplitter(o);
    s->setChildrenCollapsible(false);
    for (QWidget* w : parts)
        s->addWidget(w);
    // QSplitter keeps handle 0 hidden, and handle i lies in front of widget i, so naming starts at
    // 1. Three parts use handles 1 and 2, named from entries 0 and 1. Surplus names are ignored
    // and handles without a name are left as they are.
    for (int i = 1; i < s->count() && i - 1 < handles.size(); ++i)
        s->handle(i)->setObjectName(handles.at(i - 1));
    return s;
}

// A name column: shown, never typed here (names are edited elsewhere).
GridColumn nameColumn(int width)
{
    GridColumn c = GridColumn::text(u"_Nome"_s, width);
    c.editor = EditorKind::None;
    return c;
}

} // namespace

PeripheralsPage::PeripheralsPage(DataModule& dm, PageHost& host, QWidget* parent)
    : ConfigPage(dm, host, parent)
{
    setObjectName(u"PeripheralsPage"_s);
    using G = PeripheralGrid;

    const auto expansion = [this](const QString& name, DataSource* source) {
        return grid(
            name, source,
            {GridColumn::id(), nameColumn(150), checkColumn(G::Expansion, u"_Enable"_s, 80)});
    };
    DBGrid12 = expansion(u"DBGrid12"_s, dm.DataSource_ExpIngressi);
    DBGrid13 = expansion(u"DBGrid13"_s, dm.DataSource_ExpUscite);
    DBGrid14 = expansion(u"DBGrid14"_s, dm.DataSource_ExpRadio);
    DBGrid41 = expansion(u"DBGrid41"_s, dm.DataSource_ExpGSM);
    DBGrid42 = expansion(u"DBGrid42"_s, dm.DataSource_ExpIP);

    QList<GridColumn> keypads{GridColumn::id(), nameColumn(120),
                              checkColumn(G::Keypads, u"_Enable"_s, 70)};
    for (int k = 1; k <= 4; ++k)
        keypads.append(checkColumn(G::Keypads, numbered(u"_Sound"_s, k), 80));
    for (int key = 1; key <= 2; ++key) {
        const QString field = numbered(u"_M"_s, key);
        GridColumn c = GridColumn::combo(field, 120, [this, key](const CellContext& ctx) {
            return GetListM1M2(ctx.row(), key);
        });
        c.editorName = u"DBComboBox30"_s;
        c.apply = ApplyRule::none(); // no multi-row apply on this page
        c.itemPosition = [this, key, field](const CellContext& ctx) {
            return int(GetListM1M2(ctx.row(), key).indexOf(ctx.text(field)));
        };
        keypads.append(c);
    }
    DBGrid18 = grid(u"DBGrid18"_s, dm.DataSource_Tastiere, keypads);
    // A key offers the zones and outputs by name.
    for (DataSource* other : {dm.DataSource_Ingressi, dm.DataSource_Uscite}) {
        if (other)
            DBGrid18->gridModel().dependsOn(*other);
    }

    QList<GridColumn> readers{GridColumn::id(), nameColumn(120),
                              checkColumn(G::Readers, u"_Enable"_s, 70)};
    for (int k = 1; k <= 3; ++k)
        readers.append(checkColumn(G::Readers, numbered(u"_Sound"_s, k), 80));
    DBGrid17 = grid(u"DBGrid17"_s, dm.DataSource_Prese, readers);

    QList<GridColumn> leds;
    {
        GridColumn c = GridColumn::readOnlyText(u"_Nome"_s, 160);
        c.display = [this](const CellContext& ctx) {
            return ledName(ctx.row(), ctx.text(u"_Nome"_s));
        };
        // The column is titled with the name of the reader whose LEDs it shows.
        c.dynamicTitle = [this] {
            ClientDataSet* readersDs = this->dm().CDSet_Prese;
            if (!readersDs || !readersDs->Active() || readersDs->RecordCount() == 0)
                return QString();
            return readersDs->FieldByName(u"_Nome"_s).AsString();
        };
        leds.append(c);
    }
    for (int k = 1; k <= 4; ++k)
        leds.append(checkColumn(G::Leds, numbered(u"_Led"_s, k), 60));
    DBGrid28 = grid(u"DBGrid28"_s, dm.DataSource_Leds, leds);
    for (DataSource* other : {dm.DataSource_Prese, dm.DataSource_Parziali}) {
        if (other)
            DBGrid28->gridModel().dependsOn(*other);
    }

    // ---- layout ---------------------------------------------------------------------------
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    PageControl_Periferiche = new QTabWidget(this);
    PageControl_Periferiche->setObjectName(u"PageControl_Periferiche"_s);
    layout->addWidget(PageControl_Periferiche);

    TabSheet23 = new QWidget;
    TabSheet23->setObjectName(u"TabSheet23"_s);
    {
        auto* top = split(Qt::Horizontal,
                          {boxed(u"GroupBox18"_s, u"EXPANSION DE ZONAS"_s, DBGrid12),
                           boxed(u"GroupBox20"_s, u"EXPANSIÓN DE SALIDAS"_s, DBGrid13)},
                          {u"Splitter5"_s});
        auto* bottom = split(Qt::Horizontal,
                             {boxed(u"GroupBox58"_s, u"EXPANSIÓN INALÁMBRICA"_s, DBGrid14),
                              boxed(u"GroupBox63"_s, u"MODULO GSM"_s, DBGrid41),
                              boxed(u"GroupBox123"_s, u"MODULO IP"_s, DBGrid42)},
                             {u"Splitter16"_s, u"Splitter7"_s});
        auto* sheet = new QVBoxLayout(TabSheet23);
        sheet->setContentsMargins(2, 2, 2, 2);
        sheet->addWidget(split(Qt::Vertical, {top, bottom}, {u"Splitter6"_s}));
    }
    TabSheet26 = new QWidget;
    TabSheet26->setObjectName(u"TabSheet26"_s);
    {
        auto* bottom =
            split(Qt::Horizontal, {boxed(u"GroupBox21"_s, u"TECLADOS RFID"_s, DBGrid17), DBGrid28},
                  {u"Splitter1"_s});
        auto* sheet = new QVBoxLayout(TabSheet26);
        sheet->setContentsMargins(2, 2, 2, 2);
        sheet->addWidget(split(Qt::Vertical,
                               {boxed(u"GroupBox19"_s, u"TECLADOS"_s, DBGrid18), bottom},
                               {u"Splitter3"_s}));
    }
    PageControl_Periferiche->addTab(TabSheet23, u"Expansion"_s);
    PageControl_Periferiche->addTab(TabSheet26, u"Teclado/Tec RFID"_s);
}

GridView* PeripheralsPage::grid(const QString& name, DataSource* source, QList<GridColumn> columns)
{
    // The source is dereferenced here, so callers must pass one that is not null.
    auto* g = new GridView(name, *source, std::move(columns));
    g->setMultiSelect(false);
    return g;
}

GridColumn PeripheralsPage::checkColumn(PeripheralGrid grid, const QString& field, int width) const
{
    GridColumn c = GridColumn::check(field, width);
    c.apply = ApplyRule::none();
    // One click can write several fields, so the commit stores the whole list from
    // peripheralClick(). The grid kind is copied because the callback outlives this call. The
    // inner lambda may hold `row` by reference, as it is used only while peripheralClick() runs,
    // and it reads the flags before writeCurrent() changes them.
    c.commit = [grid](CellCommit& cc) {
        const CellContext row(cc.dataSet, cc.row);
        cc.writeCurrent(peripheralClick(grid, row.recNo(), cc.field,
                                        [&row](const QString& f) { return row.flag(f); }));
    };
    return c;
}

QList<GridView*> PeripheralsPage::grids() const
{
    return {DBGrid12, DBGrid13, DBGrid14, DBGrid41, DBGrid42, DBGrid18, DBGrid17, DBGrid28};
}

QList<KeypadKeys> PeripheralsPage::keypadKeys() const
{
    const QStringList m1 = columnTexts(dm().CDSet_Tastiere, u"_M1"_s);
    const QStringList m2 = columnTexts(dm().CDSet_Tastiere, u"_M2"_s);
    QList<KeypadKeys> keys;
    // Pairs the two columns by row, so index r is the row number the key rules compare with
    // `ownRow`. If either column is empty, so is the result.
    for (qsizetype r = 0; r < m1.size() && r < m2.size(); ++r)
        keys.append({m1.at(r), m2.at(r)});
    return keys;
}

QStringList PeripheralsPage::GetListM1M2(int row, int key) const
{
    // The member function hides the free function of the same name, so the namespace has to be
    // spelled out. The names are passed in row order because the rule takes index 0 as zone or
    // output 1.
    return kestrova::GetListM1M2(
        columnTexts(dm().CDSet_Ingressi, u"_Nome"_s), columnTexts(dm().CDSet_Uscite, u"_Nome"_s),
        ModelLimits::forModel(host().modelIndex()), keypadKeys(), row, key);
}

bool PeripheralsPage::TestKeyM2M2(const QString& Nome) const
{
    // No own key is passed, so the defaults exclude nothing and a name held by any key counts as
    // taken.
    return kestrova::TestKeyM2M2(keypadKeys(), Nome);
}

QString PeripheralsPage::ledName(int row, const QString& name) const
{
    // With every partition of the model present, LED row k names partition k's word.
    const QStringList words = columnTexts(dm().CDSet_Parziali, u"_Msg1"_s);
    const int partitions = ModelLimits::forModel(host().modelIndex()).PartitionRows;
    // With 8 partition rows and 8 words, LED row 2 gets the third word in brackets after its name.
    // If the counts differ, or the row has no partition, the name is returned unchanged, so a word
    // is not put beside an LED when rows and partitions do not line up.
    if (words.size() != partitions || row < 0 || row >= words.size())
        return name;
    return name + u" ("_s + words.at(row) + u")"_s;
}

} // namespace kestrova
