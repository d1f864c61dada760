#include "ui/pages/groups/groupspage.h"

#include "data/clientdataset.h"
#include "data/datamodule.h"
#include "ui/grid/gridmodel.h"
#include "ui/pages/markedgrid.h"
#include "ui/pages/sectionhelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace kestrova {

GroupsPage::GroupsPage(DataModule& dm, PageHost& host, QWidget* parent)
    : LinkListPage(dm, host, parent)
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
    setLists({DBGrid25, dm.DataSource_Group, dm.CDSet_Group, DBGrid22, dm.CDSet_Parziali, DBGrid21,
              dm.CDSet_Partial, u"ToolBar22"_s});
}

} // namespace kestrova
