#include "ui/pages/timers/timerspage.h"

#include "data/clientdataset.h"
#include "data/datamodule.h"
#include "data/datasource.h"
#include "data/fieldvalue.h"
#include "data/rowaccess.h"
#include "lang/vocabulary.h"
#include "ui/grid/gridmodel.h"
#include "ui/grid/gridview.h"
#include "ui/pages/parameters/parameterpanels.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace kestrova {

namespace {

// A null content gives a box with an empty layout, which the caller can fill later.
QGroupBox* box(const QString& name, const QString& title, QWidget* content)
{
    auto* group = new QGroupBox(title);
    group->setObjectName(name);
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(2, 2, 2, 2);
    if (content)
        layout->addWidget(content);
    return group;
}

// Text that is not a number becomes 0.
int idAt(const ClientDataSet* ds, int row)
{
    return textAtRow(ds, row, u"_ID"_s).toInt();
}

// Bold on the grey background: the cells the installer sets.
GridColumn framed(GridColumn c)
{
    c.kind = CellKind::Framed;
    c.emphasis = [](const CellContext&) { return CellEmphasis{true, false, {}}; };
    return c;
}

// The column is bound to _Nome, but what it shows comes from the given function, called with the
// row counted from 0.
GridColumn linkColumn(std::function<QString(int row)> name)
{
    GridColumn c = GridColumn::readOnlyText(u"_Nome"_s, 180);
    c.display = [name = std::move(name)](const CellContext& ctx) { return name(ctx.row()); };
    return c;
}

GridColumn onOffColumn(const QStringList& links, const QString& editor)
{
    GridColumn c = framed(GridColumn::combo(u"_OnOff"_s, 130, fixedItems(links)));
    c.editorName = editor;
    return c;
}

// A framed cell whose typed time or date is checked when it is left.
GridColumn typedTime(GridColumn c, EntryCheck entry)
{
    c = framed(std::move(c));
    c.entry = std::move(entry);
    return c;
}

} // namespace

TimersPage::TimersPage(DataModule& dm, PageHost& host, QWidget* parent)
    : ConfigPage(dm, host, parent)
{
    setObjectName(u"TabSheet13"_s);

    DBGrid33 = new GridView(u"DBGrid33"_s, *dm.DataSource_Time_Day,
                            {GridColumn::id(), GridColumn::readOnlyText(u"_Nome"_s, 110)});
    DBGrid33->setMultiSelect(false);

    QList<GridColumn> timers{GridColumn::id(), GridColumn::readOnlyText(u"_Nome"_s, 140),
                             typedTime(GridColumn::text(u"_Ora"_s, 60), timerTimeEntry())};
    for (int k = 1; k <= 8; ++k) {
        GridColumn c = GridColumn::check(u"_DataEscusione"_s + QString::number(k), 70)
                           .applying(ApplyRule::none());
        // A set flag shows its mark; a clear one leaves the cell empty.
        const QString field = c.field;
        c.cellKind = [field](const CellContext& ctx) {
            return ctx.flag(field) ? CellKind::Check : CellKind::NoBox;
        };
        // The flag columns are titled with the holiday periods' names.
        c.dynamicTitle = [this, k] {
            ClientDataSet* periods = this->dm().CDSet_Time_Esclusione_Data;
            return periods ? GetNameTable(*periods, u"_Nome"_s, k) : QString();
        };
        timers.append(c);
    }
    DBGrid34 = new GridView(u"DBGrid34"_s, *dm.DataSource_Time_Timers, timers);
    DBGrid34->setMultiSelect(false);
    DBGrid34->gridModel().dependsOn(*dm.DataSource_Time_Esclusione_Data);

    DBGrid35 = new GridView(u"DBGrid35"_s, *dm.DataSource_Time_Esclusione_Data,
                            {GridColumn::id(), framed(GridColumn::text(u"_Nome"_s, 110)),
                             typedTime(GridColumn::text(u"_Data1"_s, 90), periodDateEntry()),
                             typedTime(GridColumn::text(u"_Data2"_s, 90), periodDateEntry())});
    DBGrid35->setMultiSelect(false);

    DBGrid36 =
        new GridView(u"DBGrid36"_s, *dm.DataSource_Time_Utenti,
                     {GridColumn::id(), linkColumn([this](int row) { return userLinkName(row); }),
                      onOffColumn(TimerUserLinkNames(), u"DBComboBox13"_s)});
    DBGrid37 = new GridView(u"DBGrid37"_s, *dm.DataSource_Time_Parziali,
                            {GridColumn::id(),
                             linkColumn([this](int row) { return partitionLinkName(row); }),
                             onOffColumn(TimerLinkNames(), u"DBComboBox60"_s)});
    DBGrid38 =
        new GridView(u"DBGrid38"_s, *dm.DataSource_Time_Uscite,
                     {GridColumn::id(), linkColumn([this](int row) { return outputLinkName(row); }),
                      onOffColumn(TimerLinkNames(), u"DBComboBox61"_s)});
    for (auto [grid, source] :
         {std::pair{DBGrid36, dm.DataSource_Utenti}, std::pair{DBGrid37, dm.DataSource_Parziali},
          std::pair{DBGrid38, dm.DataSource_Uscite}}) {
        if (source)
            grid->gridModel().dependsOn(*source);
    }

    GroupBox83 = box(u"GroupBox83"_s, u"DIAS"_s, DBGrid33);
    GroupBox82 = box(u"GroupBox82"_s, u"TEMPORIZADORES"_s, DBGrid34);
    GroupBox90 = box(u"GroupBox90"_s, u"FECHA DE EXCLUSIÓN (DD/MM)"_s, DBGrid35);
    QWidget* warning = buildParameterPanel(dm, TimerWarningPanel, this);
    GroupBox118 = warning ? warning->findChild<QGroupBox*>(u"GroupBox118"_s) : nullptr;
    DBComboBox28 = warning ? warning->findChild<QComboBox*>(u"DBComboBox28"_s) : nullptr;
    GroupBoxLinks = box(u"GroupBoxLinks"_s, QString(), nullptr);
    auto* links = qobject_cast<QVBoxLayout*>(GroupBoxLinks->layout());
    auto* linkRow = new QHBoxLayout;
    for (GridView* grid : {DBGrid36, DBGrid37, DBGrid38})
        linkRow->addWidget(grid, 1);
    links->addLayout(linkRow);

    // Days and timers on top, the holiday periods below them and the links at the bottom: the
    // timers' eight flag columns and the periods' dates are shown whole at 1280 pixels.
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(GroupBox83, 0, 0);
    layout->addWidget(GroupBox82, 0, 1, 1, 2);
    layout->addWidget(GroupBox90, 1, 0, 1, 2);
    if (warning)
        layout->addWidget(warning, 1, 2, Qt::AlignTop);
    layout->addWidget(GroupBoxLinks, 2, 0, 1, 3);
    GroupBox83->setMinimumWidth(190);
    GroupBox90->setMinimumWidth(500);
    layout->setColumnStretch(0, 0);
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(2, 1);
    layout->setRowStretch(0, 1);
    layout->setRowStretch(1, 1);
    layout->setRowStretch(2, 2);

    connect(dm.DataSource_Time_Timers, &DataSource::recordChanged, this, [this] { timerMoved(); });
    connect(dm.DataSource_Time_Timers, &DataSource::dataChanged, this, [this] { timerMoved(); });
    for (DataSource* source : {dm.DataSource_Time_Day, dm.DataSource_Time_Timers}) {
        connect(source, &DataSource::recordChanged, this, [this] { showCaptions(); });
        connect(source, &DataSource::dataChanged, this, [this] { showCaptions(); });
        connect(source, &DataSource::fieldChanged, this, [this] { showCaptions(); });
    }
    showCaptions();
}

QList<GridView*> TimersPage::grids() const
{
    return {DBGrid33, DBGrid34, DBGrid35, DBGrid36, DBGrid37, DBGrid38};
}

// The link's _ID is searched for among the users, so the two data sets need not have the same row
// order. An _ID that is not found gives an empty name.
QString TimersPage::userLinkName(int linkRow) const
{
    const int row = rowOfId(dm().CDSet_Utenti, idAt(dm().CDSet_Time_Utenti, linkRow));
    return row < 0 ? QString() : textAtRow(dm().CDSet_Utenti, row, u"_Nome"_s);
}

// A partition is named by its first word alone, _Msg1.
QString TimersPage::partitionLinkName(int linkRow) const
{
    const int row = rowOfId(dm().CDSet_Parziali, idAt(dm().CDSet_Time_Parziali, linkRow));
    return row < 0 ? QString() : textAtRow(dm().CDSet_Parziali, row, u"_Msg1"_s);
}

// An output's name is its four words joined by blanks.
QString TimersPage::outputLinkName(int linkRow) const
{
    const ClientDataSet* outputs = dm().CDSet_Uscite;
    const int row = rowOfId(outputs, idAt(dm().CDSet_Time_Uscite, linkRow));
    if (row < 0)
        return {};
    QStringList words;
    for (int k = 1; k <= 4; ++k)
        words << textAtRow(outputs, row, u"_Msg"_s + QString::number(k));
    return words.join(u' ');
}

// Tells a move within a day from a change of day by comparing the day cursor with dayOfTimers_.
// With timer 3 remembered on day 1, going to day 2 stores 2 in dayOfTimers_ and moves the cursor
// to timer 3. If day 2 has only two timers, the cursor stays where it is and this pass leaves the
// remembered number at 3.
void TimersPage::timerMoved()
{
    ClientDataSet* days = dm().CDSet_Time_Day;
    ClientDataSet* timers = dm().CDSet_Time_Timers;
    // While controls are disabled the cursor may be moving for reasons other than a selection, so
    // its position is not remembered.
    if (restoring_ || !days || !timers || !days->Active() || timers->ControlsDisabled())
        return;
    if (days->RecNo() == dayOfTimers_) {
        // A record number of 0 means there is no current timer and must not replace the remembered
        // one.
        if (timers->RecNo() > 0)
            rememberedTimer_ = timers->RecNo();
        return;
    }
    // Another day: its timer of the remembered number, where it has one.
    dayOfTimers_ = days->RecNo();
    if (rememberedTimer_ > 0 && rememberedTimer_ <= timers->RecordCount() &&
        timers->RecNo() != rememberedTimer_) {
        // SetRecNo can raise the same signals again; the flag makes that nested call return at
        // once.
        restoring_ = true;
        timers->SetRecNo(rememberedTimer_);
        restoring_ = false;
    }
}

void TimersPage::showCaptions()
{
    const ClientDataSet* days = dm().CDSet_Time_Day;
    const ClientDataSet* timers = dm().CDSet_Time_Timers;
    // Record numbers count from 1 and textAtRow from 0, so record 3 is read as row 2. Without a
    // current day the box keeps its previous title, whereas the links box below is cleared.
    if (days && days->Active() && days->RecNo() > 0)
        GroupBox82->setTitle(textAtRow(days, days->RecNo() - 1, u"_Nome"_s));
    if (timers && timers->Active() && timers->RecNo() > 0)
        GroupBoxLinks->setTitle(textAtRow(timers, timers->RecNo() - 1, u"_Nome"_s));
    else
        GroupBoxLinks->setTitle(QString());
}

void TimersPage::modelChanged(int)
{
    // A timer number remembered under the former model must not be restored under the new one.
    rememberedTimer_ = 0;
    // Taking the current day as already seen makes the next timer signal on it remember the timer
    // instead of being treated as a change of day.
    dayOfTimers_ = dm().CDSet_Time_Day ? dm().CDSet_Time_Day->RecNo() : 0;
    for (GridView* grid : grids())
        grid->gridModel().refreshAll();
    showCaptions();
}

// Reads the titles again, so they match the current records whenever the page appears.
void TimersPage::pageShown()
{
    showCaptions();
}

} // namespace kestrova
