#include "ui/pages/outputs/outputspage.h"

#include "data/clientdataset.h"
#include "data/datamodule.h"
#include "data/datasource.h"
#include "data/models.h"
#include "lang/captions.h"
#include "lang/vocabulary.h"
#include "ui/grid/colours.h"
#include "ui/grid/gridmodel.h"
#include "ui/pages/associations.h"
#include "ui/pages/markedgrid.h"
#include "ui/pages/sectionhelpers.h"
#include "ui/pages/zones/zonepictures.h"
#include "ui/pages/zones/zonetypes.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace kestrova {

namespace {

// The on-board output of the page image list: a relay contact.
QPixmap boardOutputPixmap()
{
    // Drawn on the first call and then reused; a QPixmap needs a running QGuiApplication, so it
    // must not be made during static initialisation.
    static const QPixmap pm = [] {
        QPixmap p(32, 32);
        p.fill(Qt::transparent);
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(QPen(QColor(30, 30, 30), 1.5));
        g.setBrush(QColor(46, 140, 70));
        g.drawRoundedRect(QRectF(3, 6, 26, 20), 3, 3);
        g.setPen(QPen(QColor(250, 210, 60), 2.5));
        g.drawLine(QPointF(8, 20), QPointF(14, 20));
        g.drawLine(QPointF(14, 20), QPointF(22, 12));
        g.drawLine(QPointF(22, 20), QPointF(26, 20));
        return p;
    }();
    return pm;
}

QPixmap outputPixmap(int icon)
{
    // The numbers are the results of outputIconIndex(); its 14 falls to the default.
    switch (icon) {
    case 7: return boardOutputPixmap();
    case 29: return zoneIconPixmap(ZoneIcon::KeypadKey);
    case 30: return zoneIconPixmap(ZoneIcon::ExpansionOn);
    default: return zoneIconPixmap(ZoneIcon::ExpansionOff);
    }
}

QGroupBox* box(const QString& name, QWidget* parent)
{
    auto* b = new QGroupBox(parent);
    b->setObjectName(name);
    return b;
}

} // namespace

OutputsPage::OutputsPage(DataModule& dm, PageHost& host, QWidget* parent)
    : ConfigPage(dm, host, parent)
{
    setObjectName(u"OutputsPage"_s);
    buildGrids();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    PageControl_Uscite = new QTabWidget(this);
    PageControl_Uscite->setObjectName(u"PageControl_Uscite"_s);
    layout->addWidget(PageControl_Uscite);
    const QList<QWidget*> sheets{sheet(u"TabSheet23"_s, DBGrid16), sheet(u"TabSheet24"_s, DBGrid27),
                                 sheet(u"TabSheet25"_s, DBGrid29), buildAssociations()};
    const QStringList captions = subPageCaptions(u"PageControl_Uscite");
    for (qsizetype i = 0; i < sheets.size(); ++i)
        PageControl_Uscite->addTab(sheets.at(i), captions.value(i, sheets.at(i)->objectName()));
    connect(PageControl_Uscite, &QTabWidget::currentChanged, this,
            &ConfigPage::associationStateChanged);

    DataSource* outputs = dm.DataSource_Uscite;
    connect(outputs, &DataSource::recordChanged, this, [this] { followOutput(); });
    connect(outputs, &DataSource::dataChanged, this, [this] { followOutput(); });
    connect(outputs, &DataSource::fieldChanged, this, [this] { followOutput(); });
    followOutput();
}

QList<GridView*> OutputsPage::grids() const
{
    return {DBGrid16, DBGrid27, DBGrid29, DBGrid45, DBGrid19, DBGrid20, DBGrid23, DBGrid24};
}

void OutputsPage::modelChanged(int)
{
    // Lists and icons depend on the model index, which the columns ask for through their
    // functions, so a refresh is enough and no column is rebuilt.
    for (GridView* grid : grids())
        grid->gridModel().refreshAll();
    followOutput();
}

void OutputsPage::pageShown()
{
    placeActions();
    followOutput();
}

void OutputsPage::placeActions()
{
    // Both bars are filled together, so the first one tells for both. Without this test the lookup
    // would be repeated at each showing.
    if (!ToolBar10->actions().isEmpty())
        return;
    QWidget* top = window();
    auto* add = top->findChild<QAction*>(u"Action2"_s);
    auto* remove = top->findChild<QAction*>(u"Action3"_s);
    // With one action missing both bars stay empty, and the next pageShown() tries again.
    if (!add || !remove)
        return;
    // The bars share the same two QAction objects, so enabling or disabling an action shows in
    // both.
    for (QToolBar* bar : {ToolBar10, ToolBar61})
        bar->addActions({add, remove});
}

// Collects the current expansion flags and keypad keys for one cell and leaves the choice to
// outputIconIndex(). Nothing is cached, so the icon follows the datasets as soon as the grid
// repaints.
int OutputsPage::iconOf(const CellContext& output) const
{
    const int model = host().modelIndex();
    const ModelLimits limits = ModelLimits::forModel(model);
    QList<bool> enabled;
    const ClientDataSet* exp = dm().CDSet_ExpUscite;
    // One flag per expansion row, in row order, because outputIconIndex() uses the position in the
    // list as the expansion number.
    for (int r = 0; r < rowCountOf(exp); ++r)
        enabled.append(flagAtRow(exp, r, u"_Enable"_s));
    QList<KeypadKeys> keys;
    const ClientDataSet* pads = dm().CDSet_Tastiere;
    for (int r = 0; r < rowCountOf(pads); ++r)
        keys.append({textAtRow(pads, r, u"_M1"_s), textAtRow(pads, r, u"_M2"_s)});
    // The output counts as a keypad key when GetM1M2Key() gives 1 or more for its name among the
    // pairs collected above.
    return outputIconIndex(output.recNo(), limits.BoardOutputs, limits.ExpOutRows, enabled,
                           GetM1M2Key(keys, output.text(u"_Nome"_s)) >= 1);
}

void OutputsPage::buildGrids()
{
    DataModule& data = dm();
    DataSource& outputs = *data.DataSource_Uscite;
    const auto wordsOf = [](const CellContext& c) { return wordsAtRow(&c.dataSet(), c.row()); };

    // ---- words -------------------------------------------------------------------------------
    QList<GridColumn> words{GridColumn::id(), GridColumn::readOnlyText(u"_Nome"_s, 140)};
    for (int k = 1; k <= 4; ++k)
        words.append(wordColumn(data, numbered(u"_Msg"_s, k), numbered(u"_IMsg"_s, k), 150,
                                u"DBComboBox7"_s, true));
    DBGrid16 = new GridView(u"DBGrid16"_s, outputs, words);
    if (data.DataSource_Messaggi)
        DBGrid16->gridModel().dependsOn(*data.DataSource_Messaggi);

    // ---- function and condition --------------------------------------------------------------
    QList<GridColumn> function{GridColumn::id()};
    {
        GridColumn name = GridColumn::readOnlyText(u"_Nome"_s, 110);
        name.kind = CellKind::IconText;
        name.display = wordsOf;
        name.icon = [this](const CellContext& c) { return outputPixmap(iconOf(c)); };
        function.append(name);
    }
    function.append(GridColumn::combo(u"_FunzioneUscita"_s, 200, [this](const CellContext&) {
        return OutputFunctionNames(host().modelIndex());
    }));
    function.append(GridColumn::combo(u"_CondFunzionamento"_s, 235, [this](const CellContext&) {
        return conditionItems(host().modelIndex());
    }));
    for (const QString& field : {u"_PulseDuration"_s, u"_PulseDelay"_s}) {
        GridColumn pulse = GridColumn::text(field, 90);
        pulse.entry = pulseTimeEntry();
        function.append(pulse);
    }
    function.append(GridColumn::combo(u"_Polarita"_s, 90, fixedItems(PolarityNames())));
    for (int c : {2, 3, 5 + 1})
        function[c].editorName = u"DBComboBox3"_s;
    function.append(GridColumn::check(u"_AutoReset"_s, 60));
    DBGrid27 = new GridView(u"DBGrid27"_s, outputs, function);
    for (DataSource* other : {data.DataSource_ExpUscite, data.DataSource_Tastiere}) {
        if (other)
            DBGrid27->gridModel().dependsOn(*other);
    }

    // ---- phones ------------------------------------------------------------------------------
    QList<GridColumn> phones{GridColumn::id()};
    {
        GridColumn name = GridColumn::readOnlyText(u"_Nome"_s, 170);
        name.display = [](const CellContext& c) {
            return c.text(u"_Nome"_s) + u" "_s + wordsAtRow(&c.dataSet(), c.row());
        };
        phones.append(name);
    }
    for (int k = 1; k <= 8; ++k) {
        GridColumn c =
            GridColumn::check(numbered(u"_AssociaTel"_s, k), 80).gatedBy(u"_EnableAssociaTelx"_s);
        c.dynamicTitle = [this, k] {
            return dm().CDSet_Phone ? GetNameTable(*dm().CDSet_Phone, u"_Nome"_s, k) : QString();
        };
        phones.append(c);
    }
    DBGrid29 = new GridView(u"DBGrid29"_s, outputs, phones);
    if (data.DataSource_Phone)
        DBGrid29->gridModel().dependsOn(*data.DataSource_Phone);
}

QWidget* OutputsPage::buildAssociations()
{
    DataModule& data = dm();
    auto* page = new QWidget;
    page->setObjectName(u"TabSheet26"_s);
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(2, 2, 2, 2);

    // The outputs, with their label.
    GroupBox73 = box(u"GroupBox73"_s, page);
    {
        GridColumn name = GridColumn::readOnlyText(u"_Nome"_s, 200);
        name.kind = CellKind::Framed;
        name.display = [](const CellContext& c) {
            return c.text(u"_Nome"_s) + u" "_s + wordsAtRow(&c.dataSet(), c.row());
        };
        DBGrid45 = new GridView(u"DBGrid45"_s, *data.DataSource_Uscite, {GridColumn::id(), name});
        DBGrid45->setMultiSelect(false);
        DBGrid45->horizontalHeader()->hide();
        auto* l = new QVBoxLayout(GroupBox73);
        l->addWidget(DBGrid45);
    }
    row->addWidget(GroupBox73, 1);

    // A linked row shows the current texts of its zone or user, read by its row position.
    const auto zoneText = [this](int row) {
        const ClientDataSet* zones = dm().CDSet_Ingressi;
        return textAtRow(zones, row, u"_Nome"_s) + u" "_s + wordsAtRow(zones, row);
    };
    const auto panel = [&](const QString& boxName, const QString& titleName, QGroupBox*& outer,
                           QGroupBox*& titled, MarkedGrid* source, MarkedGrid* links,
                           QToolBar*& bar, const QString& barName) {
        outer = box(boxName, page);
        auto* l = new QHBoxLayout(outer);
        titled = box(titleName, outer);
        auto* inner = new QVBoxLayout(titled);
        inner->addWidget(source);
        l->addWidget(titled, 1);
        bar = new QToolBar(outer);
        bar->setObjectName(barName);
        bar->setOrientation(Qt::Vertical);
        bar->setIconSize(QSize(32, 32));
        l->addWidget(bar);
        l->addWidget(links, 1);
        row->addWidget(outer, 2);
        outer->hide();
        for (MarkedGrid* g : {source, links})
            connect(g, &MarkedGrid::marksChanged, this, &ConfigPage::associationStateChanged);
    };

    {
        GridColumn name = GridColumn::readOnlyText(u"_Nome"_s, 200);
        name.kind = CellKind::Framed;
        name.display = [zoneText](const CellContext& c) { return zoneText(c.row()); };
        DBGrid19 = new MarkedGrid(u"DBGrid19"_s, *data.DataSource_Ingressi,
                                  {GridColumn::id(), name}, MarkedGrid::Role::Source);
        GridColumn linked = GridColumn::readOnlyText(u"_Nome"_s, 200);
        linked.kind = CellKind::Framed;
        linked.display = [zoneText](const CellContext& c) {
            return zoneText(c.number(u"_ID"_s) - 1);
        };
        DBGrid20 = new MarkedGrid(u"DBGrid20"_s, *data.DataSource_InLink,
                                  {GridColumn::id(), linked}, MarkedGrid::Role::Link);
        DBGrid20->gridModel().dependsOn(*data.DataSource_Ingressi);
        panel(u"GroupBox10"_s, u"GroupBox26"_s, GroupBox10, GroupBox26, DBGrid19, DBGrid20,
              ToolBar10, u"ToolBar10"_s);
    }
    {
        GridColumn name = GridColumn::readOnlyText(u"_Nome"_s, 160);
        name.kind = CellKind::Framed;
        DBGrid23 = new MarkedGrid(u"DBGrid23"_s, *data.DataSource_Utenti, {GridColumn::id(), name},
                                  MarkedGrid::Role::Source);
        GridColumn linked = GridColumn::readOnlyText(u"_Nome"_s, 160);
        linked.kind = CellKind::Framed;
        linked.display = [this](const CellContext& c) {
            return textAtRow(dm().CDSet_Utenti, c.number(u"_ID"_s) - 1, u"_Nome"_s);
        };
        DBGrid24 = new MarkedGrid(u"DBGrid24"_s, *data.DataSource_UserLink,
                                  {GridColumn::id(), linked}, MarkedGrid::Role::Link);
        DBGrid24->gridModel().dependsOn(*data.DataSource_Utenti);
        panel(u"GroupBox61"_s, u"GroupBox64"_s, GroupBox61, GroupBox64, DBGrid23, DBGrid24,
              ToolBar61, u"ToolBar61"_s);
    }
    row->addStretch(0);
    return page;
}

void OutputsPage::followOutput()
{
    const ClientDataSet* outputs = dm().CDSet_Uscite;
    // RecNo() counts from 1, the row helpers from 0; -1 stands for no current output when the
    // dataset is missing or closed.
    const int r = outputs && outputs->Active() ? outputs->RecNo() - 1 : -1;
    const QString name = textAtRow(outputs, r, u"_Nome"_s);
    // Set before the test below, since going from one zone output to another keeps the panel but
    // changes the name.
    GroupBox26->setTitle(name);
    GroupBox64->setTitle(name);
    const OutputPanel panel = panelForFunction(textAtRow(outputs, r, u"_FunzioneUscita"_s));
    if (panel == panel_)
        return;
    // Stored before the marks are cleared: clearMarks() can raise associationStateChanged(), and
    // whoever then asks canAddAssociation() should get the answer for the new panel.
    panel_ = panel;
    // Marks of a panel that goes belong to the output that had it.
    for (MarkedGrid* g : {DBGrid19, DBGrid20, DBGrid23, DBGrid24})
        g->clearMarks();
    GroupBox10->setVisible(panel == OutputPanel::Zones);
    GroupBox61->setVisible(panel == OutputPanel::Users);
    // Sent explicitly, because clearing grids that had no marks gives no signal although the grids
    // in use have changed.
    emit associationStateChanged();
}

MarkedGrid* OutputsPage::sourceGrid() const
{
    // Away from the association tab there is no grid, which makes both can...() methods false and
    // both actions do nothing, even if marks are still set.
    if (PageControl_Uscite->currentIndex() != 3)
        return nullptr;
    switch (panel_) {
    case OutputPanel::Zones: return DBGrid19;
    case OutputPanel::Users: return DBGrid23;
    default: return nullptr;
    }
}

MarkedGrid* OutputsPage::linkGrid() const
{
    if (PageControl_Uscite->currentIndex() != 3)
        return nullptr;
    switch (panel_) {
    case OutputPanel::Zones: return DBGrid20;
    case OutputPanel::Users: return DBGrid24;
    default: return nullptr;
    }
}

bool OutputsPage::canAddAssociation() const
{
    const MarkedGrid* g = sourceGrid();
    return g && g->hasMarks();
}

bool OutputsPage::canRemoveAssociation() const
{
    const MarkedGrid* g = linkGrid();
    return g && g->hasMarks();
}

void OutputsPage::addAssociation()
{
    MarkedGrid* g = sourceGrid();
    if (!g)
        return;
    // sourceGrid() returned a grid, so panel_ is Zones or Users here and the second branch can
    // only mean Users. The target must match the grid, or zone rows would be linked into the user
    // list.
    ClientDataSet& links = panel_ == OutputPanel::Zones ? *dm().CDSet_InLink : *dm().CDSet_UserLink;
    addMarkedLinks(g, g->dataSet(), links);
}

void OutputsPage::removeAssociation()
{
    MarkedGrid* g = linkGrid();
    // The link grid shows the link rows themselves, so its own dataset is the one to remove from
    // and no choice by panel is needed.
    if (g)
        removeMarkedLinks(g, g->dataSet());
}

} // namespace kestrova
