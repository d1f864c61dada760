/*
 * Ties three grids together around the current master row. setLists() must run before the other
 * methods, as they all work on the grids and datasets it stores. Signals of the master source go
 * to followMaster(), which compares the master's _ID with the remembered one and drops the marks
 * when it differs. Changes of marks and of the master are passed on as associationStateChanged().
 */
#include "ui/pages/linklistpage.h"

#include "data/clientdataset.h"
#include "data/datasource.h"
#include "data/rowaccess.h"
#include "ui/grid/gridmodel.h"
#include "ui/grid/gridview.h"
#include "ui/pages/associations.h"
#include "ui/pages/markedgrid.h"

#include <QAction>
#include <QHBoxLayout>
#include <QToolBar>

using namespace Qt::Literals::StringLiterals;

namespace kestrova {

void LinkListPage::setLists(const Lists& lists)
{
    lists_ = lists;
    for (MarkedGrid* g : {lists.source, lists.links})
        connect(g, &MarkedGrid::marksChanged, this, &ConfigPage::associationStateChanged);
    if (lists.linkMarksFollowMaster) {
        connect(lists.links, &MarkedGrid::marksChanged, this, [this] {
            // An emptied selection leaves the remembered master as it was.
            if (lists_.links->hasMarks())
                remembered_ = currentMaster();
        });
    }

    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName(lists.toolBarName);
    toolBar_->setOrientation(Qt::Vertical);
    toolBar_->setIconSize(QSize(32, 32));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(lists.master, 3);
    layout->addWidget(lists.source, 2);
    layout->addWidget(toolBar_);
    layout->addWidget(lists.links, 2);

    connect(lists.masterSource, &DataSource::recordChanged, this, &LinkListPage::followMaster);
    connect(lists.masterSource, &DataSource::dataChanged, this, &LinkListPage::followMaster);
    // Taken now, so that a first signal for the same row does not count as a change of master.
    remembered_ = currentMaster();
}

int LinkListPage::currentMaster() const
{
    const ClientDataSet* rows = lists_.masterRows;
    const int r = rows && rows->Active() ? rows->RecNo() - 1 : -1;
    return numberAtRow(rows, r, u"_ID"_s);
}

void LinkListPage::followMaster()
{
    const int id = currentMaster();
    // The data signal also arrives when the same record is still current, so the _ID decides and
    // not the signal.
    if (id == remembered_)
        return; // the same master row keeps its marks
    // Set before the marks go, because clearMarks() can raise associationStateChanged() and
    // listeners should then find the new master.
    remembered_ = id;
    lists_.source->clearMarks();
    lists_.links->clearMarks();
    emit associationStateChanged();
}

void LinkListPage::modelChanged(int)
{
    for (GridView* g : {lists_.master, static_cast<GridView*>(lists_.source),
                        static_cast<GridView*>(lists_.links)})
        g->gridModel().refreshAll();
    followMaster();
}

void LinkListPage::pageShown()
{
    // The actions are looked up in the window, which has to hold the page by then. The bar is
    // filled once; if either action is missing it stays empty and the next showing tries again.
    if (!toolBar_->actions().isEmpty())
        return;
    auto* add = window()->findChild<QAction*>(u"Action2"_s);
    auto* remove = window()->findChild<QAction*>(u"Action3"_s);
    if (add && remove)
        toolBar_->addActions({add, remove});
}

bool LinkListPage::canAddAssociation() const
{
    return lists_.source->hasMarks();
}

bool LinkListPage::canRemoveAssociation() const
{
    return lists_.links->hasMarks();
}

void LinkListPage::addAssociation()
{
    addMarkedLinks(lists_.source, *lists_.sourceRows, *lists_.linkRows);
}

void LinkListPage::removeAssociation()
{
    removeMarkedLinks(lists_.links, *lists_.linkRows);
}

} // namespace kestrova
