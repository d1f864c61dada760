#include "ui/pages/zones/zonespage.h"

#include "data/clientdataset.h"
#include "data/datamodule.h"
#include "data/fieldvalue.h"
#include "data/models.h"
#include "data/rowaccess.h"
#include "lang/captions.h"
#include "lang/vocabulary.h"
#include "ui/grid/colours.h"
#include "ui/grid/gridcolumn.h"
#include "ui/grid/gridmodel.h"
#include "ui/grid/gridview.h"
#include "ui/pages/sectionhelpers.h"
#include "ui/pages/zones/zonepictures.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace kestrova {

namespace {

// Functions that arm or disarm partitions make the zone's partition flags editable.
bool enablesPartitions(const QString& function)
{
    const QStringList& names = ZoneFunctionNames();
    const QStringList& codes = ZoneFunctionCodes();
    // Names and codes run in parallel, so the position of the name finds the code, and the
    // decision rests on the code and not on the wording. An unknown name, or one without a code at
    // its position, enables nothing.
    const qsizetype i = names.indexOf(function);
    if (i < 0 || i >= codes.size())
        return false;
    const QString& code = codes.at(i);
    return code == u"O"_s || code == u"Z"_s || code == u"Y"_s;
}

const QColor kLabelBack(255, 255, 190);

} // namespace

ZonesPage::ZonesPage(DataModule& dm, PageHost& host, QWidget* parent)
    : ConfigPage(dm, host, parent), dm_(dm)
{
    setObjectName(u"TabSheet1"_s);
    buildGrids();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    PageControl_Ingressi = new QTabWidget(this);
    PageControl_Ingressi->setObjectName(u"PageControl_Ingressi"_s);
    layout->addWidget(PageControl_Ingressi);

    TabSheet15 = sheet(u"TabSheet15"_s, DBGrid10);

    TabSheet16 = sheet(u"TabSheet16"_s, nullptr);
    FunctionSplitter = new QSplitter(Qt::Vertical, TabSheet16);
    FunctionSplitter->setObjectName(u"FunctionSplitter"_s);
    FunctionSplitter->setChildrenCollapsible(false);
    FunctionSplitter->setHandleWidth(10);
    FunctionSplitter->addWidget(DBGrid15);
    buildWiringPanel(FunctionSplitter);
    FunctionSplitter->setStretchFactor(0, 1);
    FunctionSplitter->setStretchFactor(1, 0);
    Splitter2 = FunctionSplitter->handle(1);
    Splitter2->setObjectName(u"Splitter2"_s);
    QPalette handlePalette = Splitter2->palette();
    handlePalette.setColor(QPalette::Window, sysColour(SysColour::ActiveBorder));
    Splitter2->setPalette(handlePalette);
    Splitter2->setAutoFillBackground(true);
    TabSheet16->layout()->addWidget(FunctionSplitter);
    FunctionSplitter->installEventFilter(this);

    TabSheet17 = sheet(u"TabSheet17"_s, DBGrid11);
    TabSheet18 = sheet(u"TabSheet18"_s, DBGrid26);
    TabSheet32 = sheet(u"TabSheet32"_s, DBGrid44);

    const QStringList captions = subPageCaptions(u"PageControl_Ingressi");
    const QList<QWidget*> sheets{TabSheet15, TabSheet16, TabSheet17, TabSheet18, TabSheet32};
    for (qsizetype i = 0; i < sheets.size(); ++i)
        PageControl_Ingressi->addTab(sheets.at(i), captions.value(i, sheets.at(i)->objectName()));

    // The wiring panel follows the current zone and the expansions.
    auto follow = [this] { showWiring(); };
    if (DataSource* zones = dm_.DataSource_Ingressi) {
        connect(zones, &DataSource::recordChanged, this, follow);
        connect(zones, &DataSource::dataChanged, this, follow);
        connect(zones, &DataSource::fieldChanged, this, follow);
    }
    if (DataSource* exp = dm_.DataSource_ExpIngressi) {
        connect(exp, &DataSource::dataChanged, this, follow);
        connect(exp, &DataSource::fieldChanged, this, follow);
    }
    showWiring();
}

ZonesPage::~ZonesPage() = default;

bool ZonesPage::eventFilter(QObject* watched, QEvent* event)
{
    // The wiring panel opens at its designed height (its picture scrolls inside) and the
    // grid takes the rest; the installer's splitter moves set the height from then on. When
    // the window shrinks, the panel gives way so the grid keeps at least half.
    if (watched == FunctionSplitter && event->type() == QEvent::Resize &&
        FunctionSplitter->height() > 0) {
        // Splitter moves are recorded only from the first real resize on, so wiringHeight_ holds
        // its designed value until then. The clamped height below goes to setSizes but is not
        // stored, and the wanted height comes back when the window grows.
        if (!splitterPlaced_) {
            splitterPlaced_ = true;
            connect(FunctionSplitter, &QSplitter::splitterMoved, this,
                    [this] { wiringHeight_ = FunctionSplitter->sizes().value(1, wiringHeight_); });
        }
        // With a height of 410 and the handle's 10, room is 400 and a wanted 250 is cut to 200. At
        // a height of 110, half the room is 50 and the group box minimum of 60 wins, leaving the
        // grid 40.
        const int room = FunctionSplitter->height() - FunctionSplitter->handleWidth();
        const int panel = std::max(GroupBox70->minimumHeight(), std::min(wiringHeight_, room / 2));
        if (room - panel > 0 && FunctionSplitter->sizes().value(1) != panel)
            FunctionSplitter->setSizes({room - panel, panel});
    }
    return QWidget::eventFilter(watched, event);
}

void ZonesPage::setModelIndexSource(std::function<int()> source)
{
    modelIndexSource_ = std::move(source);
    // What the grids and the panel show was worked out for the previous model, so both are
    // refreshed after the switch.
    for (GridView* grid : grids())
        grid->gridModel().refreshAll();
    showWiring();
}

int ZonesPage::modelIndex() const
{
    // An empty function, also one passed to setModelIndexSource, means the host's model.
    return modelIndexSource_ ? modelIndexSource_() : host().modelIndex();
}

int ZonesPage::boardZones() const
{
    return boardZonesOf(modelIndex());
}

int ZonesPage::expInRows() const
{
    return ModelLimits::forModel(modelIndex()).ExpInRows;
}

QList<GridView*> ZonesPage::grids() const
{
    return {DBGrid10, DBGrid15, DBGrid11, DBGrid26, DBGrid44};
}

bool ZonesPage::ExpInActive() const
{
    return expansions().anyEnabled();
}

ExpansionState ZonesPage::expansions() const
{
    ExpansionState state;
    const ClientDataSet* exp = dm_.CDSet_ExpIngressi;
    if (!exp || !exp->Active())
        return state;
    state.rows = exp->RecordCount();
    for (int r = 0; r < state.rows; ++r)
        state.enabled.append(flagAtRow(exp, r, u"_Enable"_s));
    return state;
}

QStringList ZonesPage::zoneTypes() const
{
    QStringList types;
    const ClientDataSet* zones = dm_.CDSet_Ingressi;
    if (!zones || !zones->Active())
        return types;
    // Element r is the type of zone r + 1: rows count from 0, zones and record numbers from 1. The
    // same shift returns in writeZoneType and showWiring.
    const int n = zones->RecordCount();
    types.reserve(n);
    for (int r = 0; r < n; ++r)
        types.append(textAtRow(zones, r, u"_TipoIngresso"_s));
    return types;
}

std::optional<QStringList> ZonesPage::SelectList(ClientDataSet*, int Fieldnum) const
{
    // The qualifier picks the free function; the bare name would find this member and hide the
    // other.
    return kestrova::SelectList(modelIndex(), ExpInActive(), Fieldnum, zoneTypes());
}

int ZonesPage::GetM1M2Key(const QString& Nome) const
{
    QList<KeypadKeys> keys;
    const ClientDataSet* pads = dm_.CDSet_Tastiere;
    if (pads && pads->Active()) {
        for (int r = 0; r < pads->RecordCount(); ++r)
            keys.append({textAtRow(pads, r, u"_M1"_s), textAtRow(pads, r, u"_M2"_s)});
    }
    return kestrova::GetM1M2Key(keys, Nome);
}

QString ZonesPage::wordsOf(int zoneRow, const QString& separator) const
{
    QStringList words;
    for (int k = 1; k <= 4; ++k)
        words << textAtRow(dm_.CDSet_Ingressi, zoneRow, numbered(u"_Msg"_s, k));
    return words.join(separator);
}

QStringList ZonesPage::dictionaryWords() const
{
    QStringList words;
    const ClientDataSet* dict = dm_.CDSet_Messaggi;
    if (dict && dict->Active()) {
        for (int r = 0; r < dict->RecordCount(); ++r)
            words << textAtRow(dict, r, u"_Messaggio"_s);
    }
    return messageComboWords(words);
}

QStringList ZonesPage::userNames() const
{
    QStringList names;
    const ClientDataSet* users = dm_.CDSet_Utenti;
    if (users && users->Active()) {
        for (int r = 0; r < users->RecordCount(); ++r)
            names << textAtRow(users, r, u"_Nome"_s);
    }
    return names;
}

ZoneIcon ZonesPage::iconOf(const CellContext& zone) const
{
    // zoneIconFor gets the record number, counted from 1, where textAtRow takes a row from 0. Of
    // the key search, only whether the result is nonzero goes in.
    return zoneIconFor(modelIndex(), expInRows(), expansions(), zone.recNo(),
                       zone.text(u"_TipoIngresso"_s), GetM1M2Key(zone.text(u"_Nome"_s)) != 0);
}

void ZonesPage::writeZoneType(int zone, const QString& type)
{
    ClientDataSet& zones = *dm_.CDSet_Ingressi;
    // Taken before the Post below, so pairZoneType works from the types that still include the
    // zone's old one and can tell which zones to free.
    const QStringList before = zoneTypes();
    const QList<ZoneTypeWrite> writes =
        pairZoneType(modelIndex(), ExpInActive(), zone, type, before);
    // Edit works on the current record, so the cursor must already stand on this zone; nothing
    // here moves it there.
    zones.Edit();
    zones.FieldByName(u"_TipoIngresso"_s).SetAsString(type);
    zones.Post();
    if (writes.isEmpty())
        return;
    // The zones the wiring type occupies or frees, with one repaint at the end.
    const CursorKept keep(zones, zone);
    // SetRecNo has to precede Edit, which would otherwise change the zone written just before.
    // These moves are why keep is declared ahead of the loop and outlives it.
    for (const ZoneTypeWrite& w : writes) {
        zones.SetRecNo(w.zone);
        zones.Edit();
        zones.FieldByName(u"_TipoIngresso"_s).SetAsString(w.type);
        zones.Post();
    }
}

void ZonesPage::buildGrids()
{
    DataSource& zones = *dm_.DataSource_Ingressi;

    // The name column of the phone, partition and adaptation grids: the row's name and the
    // label of the zone at the same row position, filled, at 5, 2.
    auto labelColumn = [this] {
        GridColumn c = GridColumn::readOnlyText(u"_Nome"_s, 200);
        // ctx.row() is the row in the grid's own dataset, while wordsOf reads the zone dataset at
        // that same position. In the adaptation grid these are two datasets, matched by order
        // alone.
        c.display = [this](const CellContext& ctx) {
            return ctx.text(u"_Nome"_s) + u" "_s + wordsOf(ctx.row());
        };
        c.background = [](const CellContext&) -> std::optional<QColor> {
            return sysColour(SysColour::InactiveBorder);
        };
        return c;
    };

    // ---- words -------------------------------------------------------------------------------
    QList<GridColumn> words{GridColumn::id(), GridColumn::text(u"_Nome"_s, 140)};
    for (int k = 1; k <= 4; ++k) {
        const QString indexField = numbered(u"_IMsg"_s, k);
        const QString textField = numbered(u"_Msg"_s, k);
        GridColumn c = GridColumn::words(textField, indexField, 155,
                                         [this](const CellContext&) { return dictionaryWords(); });
        c.editorName = u"DBComboBox1"_s;
        // The word the number names in this installation's dictionary; a number outside it
        // shows the stored text in the plain look.
        auto wordRow = [this, indexField](const CellContext& ctx) {
            // The stored number counts from 0. In a dictionary of 5 rows, 4 becomes v = 5 and
            // gives row 4; 5 becomes 6 and -1 becomes 0, and both give -1, no row. A closed
            // dictionary has 0 rows, so every number falls outside.
            const int v = ctx.number(indexField) + 1;
            const ClientDataSet* dict = dm_.CDSet_Messaggi;
            const int rows = dict && dict->Active() ? dict->RecordCount() : 0;
            return v >= 1 && v <= rows ? v - 1 : -1;
        };
        // Text and frame both ask wordRow, so a framed cell has a dictionary row behind it. The
        // lambdas copy their captures, because the field names and wordRow are locals of one pass
        // of this loop.
        c.display = [this, wordRow, textField](const CellContext& ctx) {
            const int row = wordRow(ctx);
            return row < 0 ? ctx.text(textField)
                           : textAtRow(dm_.CDSet_Messaggi, row, u"_Messaggio"_s);
        };
        c.cellKind = [wordRow](const CellContext& ctx) {
            return wordRow(ctx) < 0 ? CellKind::Text : CellKind::Framed;
        };
        words.append(c);
    }
    DBGrid10 = new GridView(u"DBGrid10"_s, zones, words);
    if (dm_.DataSource_Messaggi)
        DBGrid10->gridModel().dependsOn(*dm_.DataSource_Messaggi);

    // ---- function and type -------------------------------------------------------------------
    QList<GridColumn> function{GridColumn::id()};
    {
        GridColumn name = GridColumn::readOnlyText(u"_Nome"_s, 170);
        name.kind = CellKind::IconText;
        name.display = [this](const CellContext& c) { return wordsOf(c.row()); };
        name.icon = [this](const CellContext& c) { return zoneIconPixmap(iconOf(c)); };
        function.append(name);
    }
    {
        GridColumn c = GridColumn::combo(u"_FuncIngresso"_s, 205, fixedItems(ZoneFunctionNames()));
        // The function decides whether the zone's partitions are editable: both go to the
        // row and to the selection together, so no row keeps a stale flag.
        c.commit = [](CellCommit& cc) {
            const FieldValues values{{u"_FuncIngresso"_s, cc.text},
                                     {u"_EnablePzX"_s, enablesPartitions(cc.text)}};
            cc.writeCurrent(values);
            cc.applyToSelection(values);
        };
        function.append(c);
    }
    {
        // The choices are worked out per cell, since they depend on the model, the expansions, the
        // zone's number and the types of the other zones; the combos below can use fixed lists.
        GridColumn c = GridColumn::combo(u"_TipoIngresso"_s, 185, [this](const CellContext& ctx) {
            return zoneTypeItems(modelIndex(), ExpInActive(), ctx.recNo(), zoneTypes());
        });
        c.apply = ApplyRule::none(); // a wiring type belongs to one zone
        c.background = [this](const CellContext& ctx) {
            return sharedInputColour(modelIndex(), expInRows(), expansions(), ctx.recNo(),
                                     ctx.text(u"_TipoIngresso"_s));
        };
        // Does not use writeCurrent: choosing a type may change other zones as well, which
        // writeZoneType sees to. Row 4 of the grid is zone 5.
        c.commit = [this](CellCommit& cc) { writeZoneType(cc.row + 1, cc.text); };
        function.append(c);
    }
    function.append(GridColumn::combo(u"_AttSirIngresso"_s, 90, fixedItems(SirenNames())));
    function.append(GridColumn::combo(u"_TimeInIngresso"_s, 70, fixedItems(NumberNames0To240())));
    function.append(GridColumn::combo(u"_ImpulsiIngresso"_s, 70, fixedItems(NumberNames1To100())));
    function.append(GridColumn::combo(u"_CicliEsclusione"_s, 70, fixedItems(NumberNames0To10())));
    function.append(GridColumn::combo(u"_TipoNc"_s, 70, fixedItems(ContactTypeNames())));
    // Columns 0 and 1 are the number and the name; 2 to 8 are the combos added so far. The loop
    // must stay ahead of the check columns, or they would get the editor name too.
    for (int c = 2; c < function.size(); ++c)
        function[c].editorName = u"DBComboBox32"_s;
    function.append(GridColumn::check(u"_Test"_s, 45));
    function.append(GridColumn::check(u"_BloccoEx"_s, 60));
    function.append(GridColumn::check(u"_AutoEx"_s, 60));
    function.append(GridColumn::check(u"_BuzzTast"_s, 55));
    function.append(GridColumn::check(u"_Reinclusion"_s, 60));
    DBGrid15 = new GridView(u"DBGrid15"_s, zones, function);
    // The icons and the shared-input colour use the expansion flags, and the icons also the keypad
    // names, so a change in either source must reach this grid.
    for (DataSource* other : {dm_.DataSource_ExpIngressi, dm_.DataSource_Tastiere}) {
        if (other)
            DBGrid15->gridModel().dependsOn(*other);
    }

    // ---- phones ------------------------------------------------------------------------------
    QList<GridColumn> phones{GridColumn::id(), labelColumn()};
    for (int k = 1; k <= 8; ++k) {
        GridColumn c =
            GridColumn::combo(numbered(u"_TipoChiamataTel"_s, k), 105, fixedItems(CallTypeNames()));
        c.editorName = u"DBComboBox2"_s;
        // The column shows the name the phone book gives phone k.
        c.dynamicTitle = [this, k] {
            // Looked up whenever the title is asked for, so a renamed phone needs no rebuilt
            // columns. With no phone dataset the title is empty.
            return dm_.CDSet_Phone ? GetNameTable(*dm_.CDSet_Phone, u"_Nome"_s, k) : QString();
        };
        phones.append(c);
    }
    DBGrid11 = new GridView(u"DBGrid11"_s, zones, phones);
    if (dm_.DataSource_Phone)
        DBGrid11->gridModel().dependsOn(*dm_.DataSource_Phone);

    // ---- zones that switch partitions --------------------------------------------------------
    QList<GridColumn> partitions{GridColumn::id(), labelColumn()};
    for (int k = 1; k <= 8; ++k) {
        const QString field = numbered(u"_Pz"_s, k);
        // The gate is the flag that the function column writes, so choosing a function in one grid
        // opens or locks these boxes in another.
        GridColumn c = GridColumn::check(field, 80).gatedBy(u"_EnablePzX"_s);
        if (k > 4) {
            // Four-partition models have no partitions 5 .. 8.
            c.cellKind = [this](const CellContext&) {
                return partitionCount(modelIndex()) == 4 ? CellKind::NoBox : CellKind::Check;
            };
        }
        c.commit = [this, k, field](CellCommit& cc) {
            // Stops a write for a box the model lacks: with 4 partitions, columns 5 to 8 leave the
            // row and the selection untouched.
            if (k > partitionCount(modelIndex()))
                return;
            const FieldValues values{{field, cc.value}};
            cc.writeCurrent(values);
            cc.applyToSelection(values);
        };
        partitions.append(c);
    }
    {
        GridColumn c = GridColumn::lookup(u"_LinkUser"_s, 130, [this](const CellContext&) {
                           return userNames();
                       }).gatedBy(u"_EnablePzX"_s);
        c.editorName = u"DBLookupComboBox6"_s;
        c.dropDownExtra = 30;
        c.background = [](const CellContext& ctx) -> std::optional<QColor> {
            if (ctx.flag(u"_EnablePzX"_s))
                return std::nullopt;
            return sysColour(SysColour::BtnFace);
        };
        // The picked user becomes the current user, and the zone keeps its number with the
        // name.
        c.commit = [this](CellCommit& cc) {
            ClientDataSet* users = dm_.CDSet_Utenti;
            // Without a valid pick, such as position -1, nothing is written and the zone keeps its
            // user.
            if (!users || cc.position < 0 || cc.position >= users->RecordCount())
                return;
            // userNames lists the users in row order, so position p is record p + 1. The cursor
            // must move first, as FieldByName reads the ID of the current record.
            users->SetRecNo(cc.position + 1);
            const FieldValues values{{u"_LinkUser"_s, cc.text},
                                     {u"_LinkUserID"_s, users->FieldByName(u"_ID"_s).AsInteger()}};
            cc.writeCurrent(values);
            cc.applyToSelection(values);
        };
        partitions.append(c);
    }
    DBGrid26 = new GridView(u"DBGrid26"_s, zones, partitions);

    // ---- adaptation --------------------------------------------------------------------------
    // The adaptation rows are the board zones: each shows the zone at its row position.
    QList<GridColumn> adaptation{GridColumn::id(), labelColumn()};
    {
        GridColumn c = GridColumn::typingCombo(u"_Adattamento"_s, 100,
                                               fixedItems(numberNames(200, -200, -10)));
        c.editorName = u"DBComboBox29"_s;
        adaptation.append(c);
    }
    DBGrid44 = new GridView(u"DBGrid44"_s, *dm_.DataSource_Adattamento, adaptation);
    // The label column reads the zone dataset, so a changed zone word has to reach this grid as
    // well.
    DBGrid44->gridModel().dependsOn(zones);
}

void ZonesPage::buildWiringPanel(QWidget* parent)
{
    GroupBox70 = new QGroupBox(parent);
    GroupBox70->setObjectName(u"GroupBox70"_s);
    QFont caption = GroupBox70->font();
    caption.setBold(true);
    caption.setPixelSize(13);
    GroupBox70->setFont(caption);
    GroupBox70->setMinimumHeight(60);
    auto* layout = new QVBoxLayout(GroupBox70);
    layout->setContentsMargins(4, 4, 4, 4);

    ScrollBox8 = new QScrollArea(GroupBox70);
    ScrollBox8->setObjectName(u"ScrollBox8"_s);
    ScrollBox8->setWidgetResizable(false);
    auto* canvas = new QWidget;
    canvas->setAutoFillBackground(true);
    QPalette white = canvas->palette();
    white.setColor(QPalette::Window, sysColour(SysColour::Window));
    canvas->setPalette(white);
    canvas->setFixedSize(5 + 718 + 5, 5 + 240 + 5);
    Image3 = new QLabel(canvas);
    Image3->setObjectName(u"Image3"_s);
    Image3->setGeometry(5, 5, 718, 240);
    // Centring a picture 712 wide in 718 leaves 3 pixels on each side, so the picture starts at 5
    // + 3 = 8 across and 5 down, and the label places below include that shift.
    Image3->setAlignment(Qt::AlignCenter);

    QFont labelFont = Image3->font();
    labelFont.setBold(true);
    labelFont.setPixelSize(16);
    // Places on the canvas are places in the picture plus (8, 5): the first label at (64, 99)
    // lands on (72, 104), the fourth at (312, 211) on (320, 216). The labels are made after Image3
    // under the same parent, so they are stacked above it.
    const std::array<std::pair<QLabel**, QPoint>, 4> labels{{{&Label_Z, {72, 104}},
                                                             {&Label_Z1, {168, 104}},
                                                             {&Label_Z2, {440, 104}},
                                                             {&Label_Z3, {320, 216}}}};
    const QStringList names{u"Label_Z"_s, u"Label_Z1"_s, u"Label_Z2"_s, u"Label_Z3"_s};
    for (size_t i = 0; i < labels.size(); ++i) {
        auto* label = new QLabel(canvas);
        label->setObjectName(names.at(qsizetype(i)));
        label->setFont(labelFont);
        label->setAutoFillBackground(true);
        QPalette pal = label->palette();
        pal.setColor(QPalette::Window, kLabelBack);
        pal.setColor(QPalette::WindowText, sysColour(SysColour::WindowText));
        label->setPalette(pal);
        label->setMargin(1);
        label->move(labels.at(i).second);
        label->hide();
        *labels.at(i).first = label;
    }
    ScrollBox8->setWidget(canvas);
    layout->addWidget(ScrollBox8);
    if (auto* splitter = qobject_cast<QSplitter*>(parent))
        splitter->addWidget(GroupBox70);
}

void ZonesPage::showWiring()
{
    const ClientDataSet* zones = dm_.CDSet_Ingressi;
    // Without a current record the panel stays as it is. RecNo counts from 1, so r - 1 is the row
    // for textAtRow and wordsOf.
    if (!zones || !zones->Active() || zones->RecordCount() == 0 || zones->RecNo() < 1)
        return;
    const int r = zones->RecNo();
    const QString type = textAtRow(zones, r - 1, u"_TipoIngresso"_s);
    const auto labels = wiringLabels(modelIndex(), ExpInActive(), r, type);
    if (!labels)
        return; // not a zone type: the panel keeps what it shows
    const int t = zoneTypePosition(type);
    const QString name = wiringPictureName(t);
    // This also runs for edits that leave the type alone, so the pixmap is replaced only if its
    // name differs from the one shown.
    if (name != pictureName_) {
        Image3->setPixmap(wiringPicture(t));
        pictureName_ = name;
    }
    GroupBox70->setTitle(textAtRow(zones, r - 1, u"_Nome"_s) + u"  "_s + wordsOf(r - 1, u"  "_s));
    const std::array<QLabel*, 4> shown{Label_Z, Label_Z1, Label_Z2, Label_Z3};
    for (size_t i = 0; i < shown.size(); ++i) {
        const QString& text = labels->at(i);
        shown.at(i)->setText(text);
        // The labels stand in no layout, so they must be resized by hand once the text is set.
        shown.at(i)->adjustSize();
        // Null and empty differ here: a null text hides the label, an empty one leaves it visible.
        shown.at(i)->setVisible(!text.isNull());
    }
}

} // namespace kestrova
