#include "ui/pages/partitions/partitionspage.h"

#include "data/clientdataset.h"
#include "data/datamodule.h"
#include "lang/vocabulary.h"
#include "ui/grid/gridmodel.h"
#include "ui/pages/markedgrid.h"
#include "ui/pages/sectionhelpers.h"

using namespace Qt::Literals::StringLiterals;

namespace kestrova {

namespace {

// A zone as the zone lists show it: its name and its four label words.
QString zoneText(const ClientDataSet* zones, int row)
{
    return textAtRow(zones, row, u"_Nome"_s) + u" "_s + wordsAtRow(zones, row);
}

} // namespace

PartitionsPage::PartitionsPage(DataModule& dm, PageHost& host, QWidget* parent)
    : LinkListPage(dm, host, parent)
{
    setObjectName(u"PartitionsPage"_s);
    QList<GridColumn> partitions{GridColumn::id(), GridColumn::readOnlyText(u"_Nome"_s, 110)};
    {
        GridColumn exit =
            GridColumn::combo(u"_TempoUscita"_s, 150, fixedItems(NumberNames0To240()));
        exit.editorName = u"DBComboBox24"_s;
        exit.apply = ApplyRule::none(); // the current partition only
        partitions.append(exit);
    }
    partitions.append(wordColumn(dm, u"_Msg1"_s, u"_IMsg1"_s, 110, u"DBComboBox5"_s, false));
    DBGrid4 = new GridView(u"DBGrid4"_s, *dm.DataSource_Parziali, partitions);
    DBGrid4->setMultiSelect(false);
    DBGrid4->setMinimumWidth(500); // its columns without scrolling
    if (dm.DataSource_Messaggi)
        DBGrid4->gridModel().dependsOn(*dm.DataSource_Messaggi);

    {
        GridColumn name = GridColumn::readOnlyText(u"_Nome"_s, 170);
        name.kind = CellKind::Framed;
        name.display = [this](const CellContext& c) {
            return zoneText(this->dm().CDSet_Ingressi, c.row());
        };
        DBGrid5 = new MarkedGrid(u"DBGrid5"_s, *dm.DataSource_Ingressi, {GridColumn::id(), name},
                                 MarkedGrid::Role::Source);
    }
    {
        GridColumn name = GridColumn::readOnlyText(u"_Nome"_s, 170);
        name.kind = CellKind::Framed;
        // The zone's current texts; a link without a zone number keeps its own text.
        name.display = [this](const CellContext& c) {
            const int id = c.number(u"_ID"_s);
            return id > 0 ? zoneText(this->dm().CDSet_Ingressi, id - 1) : c.text(u"_Nome"_s);
        };
        name.dynamicTitle = [this] {
            const ClientDataSet* parts = this->dm().CDSet_Parziali;
            const int r = parts && parts->Active() ? parts->RecNo() - 1 : -1;
            if (r < 0)
                return QString();
            return textAtRow(parts, r, u"_Nome"_s) + u" ("_s + textAtRow(parts, r, u"_Msg1"_s) +
                   u")"_s;
        };
        DBGrid7 = new MarkedGrid(u"DBGrid7"_s, *dm.DataSource_Zone, {GridColumn::id(), name},
                                 MarkedGrid::Role::Link);
        DBGrid7->gridModel().dependsOn(*dm.DataSource_Ingressi);
        DBGrid7->gridModel().dependsOn(*dm.DataSource_Parziali);
    }
    setLists({DBGrid4, dm.DataSource_Parziali, dm.CDSet_Parziali, DBGrid5, dm.CDSet_Ingressi,
              DBGrid7, dm.CDSet_Zone, u"ToolBar5"_s, true});
}

} // namespace kestrova
