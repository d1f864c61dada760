#include "ui/pages/groups/groupspage.h"

#include "data/clientdataset.h"
#include "data/datasource.h"
#include "data/tdm.h"
#include "ui/grid/gridmodel.h"
#include "ui/pages/associations.h"
#include "ui/pages/markedgrid.h"
#include "ui/pages/sectionhelpers.h"

#include <QAction>
#include <QHBoxLayout>
#include <QToolBar>

using namespace Qt::Literals::StringLiterals;

namespace kestrova {

GroupsPage::GroupsPage(TDM& dm, PageHost& host, QWidget* parent) : ConfigPage(dm, host, parent)
{
    setObjectName(u"GroupsPage"_s);
    DBGrid25 =
        new GridView(u"DBGrid25"_s, *dm.DataSource_Group,
                     {GridColumn::id(), GridColumn::readOnlyText(u"_Nome"_s, 140),
                      wordColumn(dm, u"_Msg1"_s, u"_IMsg1"_s, 150, u"DBComboBox11"_s, false)});
    DBGrid25->setMultiSelect(false);
    DBGrid25->setMinimumWidth(400); // its columns without scrolling
    if (dm.DataSource_Messaggi)
        DBGrid25->gridModel().dependsOn(*dm.DataSource_Messaggi);

    // A partition is shown by its first label word.
    {
        GridColumn name = GridColumn::readOnlyText(u"_Nome"_s, 180);
        name.kind = CellKind::Framed;
        name.display = [](const CellContext& c) { return c.text(u"_Msg1"_s); };
        DBGrid22 = new MarkedGrid(u"DBGrid22"_s, *dm.DataSource_Parziali, {GridColumn::id(), name},
                                  MarkedGrid::Role::Source);
    }
    {
        GridColumn name = GridColumn::readOnlyText(u"_Nome"_s, 180);
        name.kind = CellKind::Framed;
        name.display = [this](const CellContext& c) {
            return textAtRow(this->dm().CDSet_Parziali, c.number(u"_ID"_s) - 1, u"_Msg1"_s);
        };
        name.dynamicTitle = [this] {
            const ClientDataSet* groups = this->dm().CDSet_Group;
            const int r = groups && groups->Active() ? groups->RecNo() - 1 : -1;
            if (r < 0)
                return QString();
            return textAtRow(groups, r, u"_Nome"_s) + u" ("_s + textAtRow(groups, r, u"_Msg1"_s) +
                   u")"_s;
        };
        DBGrid21 = new MarkedGrid(u"DBGrid21"_s, *dm.DataSource_Partial, {GridColumn::id(), name},
                                  MarkedGrid::Role::Link);
        DBGrid21->gridModel().dependsOn(*dm.DataSource_Parziali);
        DBGrid21->gridModel().dependsOn(*dm.DataSource_Group);
    }
    for (MarkedGrid* g : {DBGrid22, DBGrid21})
        connect(g, &MarkedGrid::marksChanged, this, &ConfigPage::associationStateChanged);

    ToolBar22 = new QToolBar(this);
    ToolBar22->setObjectName(u"ToolBar22"_s);
    ToolBar22->setOrientation(Qt::Vertical);
    ToolBar22->setIconSize(QSize(32, 32));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(DBGrid25, 3);
    layout->addWidget(DBGrid22, 2);
    layout->addWidget(ToolBar22);
    layout->addWidget(DBGrid21, 2);

    connect(dm.DataSource_Group, &DataSource::recordChanged, this, &GroupsPage::followGroup);
    connect(dm.DataSource_Group, &DataSource::dataChanged, this, &GroupsPage::followGroup);
    remembered_ = currentGroup();
}

int GroupsPage::currentGroup() const
{
    const ClientDataSet* groups = dm().CDSet_Group;
    const int r = groups && groups->Active() ? groups->RecNo() - 1 : -1;
    return numberAtRow(groups, r, u"_ID"_s);
}

void GroupsPage::followGroup()
{
    const int id = currentGroup();
    if (id == remembered_)
        return; // the same group keeps its marks
    remembered_ = id;
    DBGrid22->clearMarks();
    DBGrid21->clearMarks();
    emit associationStateChanged();
}

void GroupsPage::modelChanged(int)
{
    for (GridView* g : {static_cast<GridView*>(DBGrid25), static_cast<GridView*>(DBGrid22),
                        static_cast<GridView*>(DBGrid21)})
        g->gridModel().refreshAll();
    followGroup();
}

void GroupsPage::pageShown()
{
    if (!ToolBar22->actions().isEmpty())
        return;
    auto* add = window()->findChild<QAction*>(u"Action2"_s);
    auto* remove = window()->findChild<QAction*>(u"Action3"_s);
    if (add && remove)
        ToolBar22->addActions({add, remove});
}

bool GroupsPage::canAddAssociation() const
{
    return DBGrid22->hasMarks();
}

bool GroupsPage::canRemoveAssociation() const
{
    return DBGrid21->hasMarks();
}

void GroupsPage::addAssociation()
{
    addMarkedLinks(DBGrid22, *dm().CDSet_Parziali, *dm().CDSet_Partial);
}

void GroupsPage::removeAssociation()
{
    removeMarkedLinks(DBGrid21, *dm().CDSet_Partial);
}

} // namespace kestrova
