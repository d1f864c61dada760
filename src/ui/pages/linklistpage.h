#pragma once

// A page of three lists: the master grid picks a row, the source grid offers rows to link to it
// and the link grid shows its links. Action2 links the source's marked rows, Action3 removes the
// link grid's marked ones; another master row drops the marks of both lists.

#include "ui/pages/configpage.h"

class QToolBar;

namespace kestrova {

class ClientDataSet;
class DataSource;
class GridView;
class MarkedGrid;

class LinkListPage : public ConfigPage {
    Q_OBJECT
public:
    using ConfigPage::ConfigPage;

    // The `_ID` of the master row the marks belong to; 0 before the first.
    int rememberedMaster() const { return remembered_; }

    void modelChanged(int modelIndex) override;
    void pageShown() override;
    bool canAddAssociation() const override;
    bool canRemoveAssociation() const override;
    void addAssociation() override;
    void removeAssociation() override;

protected:
    struct Lists {
        GridView* master;
        DataSource* masterSource;
        ClientDataSet* masterRows;
        MarkedGrid* source;
        ClientDataSet* sourceRows;
        MarkedGrid* links;
        ClientDataSet* linkRows;
        QString toolBarName;
        // Marking a link also makes the master row shown the one the marks belong to.
        bool linkMarksFollowMaster = false;
    };
    // Lays the lists out (master, source, the tool bar, links) and follows the master.
    void setLists(const Lists& lists);
    QToolBar* toolBar() const { return toolBar_; }

private:
    int currentMaster() const;
    void followMaster();

    Lists lists_{};
    QToolBar* toolBar_ = nullptr;
    int remembered_ = 0;
};

} // namespace kestrova
