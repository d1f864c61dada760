#include "ui/pages/partitions/partitionspage.h"

#include "data/clientdataset.h"
#include "data/datasource.h"
#include "data/tdm.h"
#include "lang/vocabulary.h"
#include "ui/grid/gridmodel.h"
#include "ui/pages/associations.h"
#include "ui/pages/markedgrid.h"
#include "ui/pages/sectionhelpers.h"

#include <QAction>
#include <QHBoxLayout>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace kestrova {

namespace {

// A zone as the zone lists show it: its name and its four label words.
QString zoneText(const ClientDataSet* zones, int row)
{
    return textAtRow(zones, row, u"_Nome"_s) + u" "_s + wordsAtRow(zones, row);
}

} // namespace

PartitionsPage::PartitionsPage(TDM& dm, PageHost& host, QWidget* parent)
    : ConfigPage(dm, host, parent)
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
    for (MarkedGrid* g : {DBGrid5, DBGrid7})
        connect(g, &MarkedGrid::marksChanged, this, &ConfigPage::associationStateChanged);
    // A link marked belongs to the partition shown.
    connect(DBGrid7, &MarkedGrid::marksChanged, this, [this] {
        if (DBGrid7->hasMarks())
            remembered_ = currentPartition();
    });

    ToolBar5 = new QToolBar(this);
    ToolBar5->setObjectName(u"ToolBar5"_s);
    ToolBar5->setOrientation(Qt::Vertical);
    ToolBar5->setIconSize(QSize(32, 32));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(DBGrid4, 3);
    layout->addWidget(DBGrid5, 2);
    layout->addWidget(ToolBar5);
    layout->addWidget(DBGrid7, 2);

    connect(dm.DataSource_Parziali, &DataSource::recordChanged, this,
            &PartitionsPage::followPartition);
    connect(dm.DataSource_Parziali, &DataSource::dataChanged, this,
            &PartitionsPage::followPartition);
    remembered_ = currentPartition();
}

int PartitionsPage::currentPartition() const
{
    const ClientDataSet* parts = dm().CDSet_Parziali;
    const int r = parts && parts->Active() ? parts->RecNo() - 1 : -1;
    return numberAtRow(parts, r, u"_ID"_s);
}

void PartitionsPage::followPartition()
{
    const int id = currentPartition();
    if (id == remembered_)
        return; // the same partition keeps its marks
    remembered_ = id;
    DBGrid5->clearMarks();
    DBGrid7->clearMarks();
    emit associationStateChanged();
}

void PartitionsPage::modelChanged(int)
{
    for (GridView* g : {static_cast<GridView*>(DBGrid4), static_cast<GridView*>(DBGrid5),
                        static_cast<GridView*>(DBGrid7)})
        g->gridModel().refreshAll();
    followPartition();
}

void PartitionsPage::pageShown()
{
    if (!ToolBar5->actions().isEmpty())
        return;
    auto* add = window()->findChild<QAction*>(u"Action2"_s);
    auto* remove = window()->findChild<QAction*>(u"Action3"_s);
    if (add && remove)
        ToolBar5->addActions({add, remove});
}

bool PartitionsPage::canAddAssociation() const
{
    return DBGrid5->hasMarks();
}

bool PartitionsPage::canRemoveAssociation() const
{
    return DBGrid7->hasMarks();
}

void PartitionsPage::addAssociation()
{
    addMarkedLinks(DBGrid5, *dm().CDSet_Ingressi, *dm().CDSet_Zone);
}

void PartitionsPage::removeAssociation()
{
    removeMarkedLinks(DBGrid7, *dm().CDSet_Zone);
}

} // namespace kestrova
