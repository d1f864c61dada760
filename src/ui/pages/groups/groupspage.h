#pragma once

// Page 7, the groups (CDSet_Group): label word of each group and its partition list
// (CDSet_Partial).

#include "ui/pages/configpage.h"

class QToolBar;

namespace kestrova {

class GridView;
class MarkedGrid;

class GroupsPage : public ConfigPage {
    Q_OBJECT
public:
    GroupsPage(TDM& dm, PageHost& host, QWidget* parent = nullptr);

    GridView* DBGrid25 = nullptr;   // the groups
    MarkedGrid* DBGrid22 = nullptr; // the partitions
    MarkedGrid* DBGrid21 = nullptr; // the group's partitions
    QToolBar* ToolBar22 = nullptr;

    // The `_ID` of the group the marks belong to (the page's own, not the partitions page's).
    int rememberedGroup() const { return remembered_; }

    void modelChanged(int modelIndex) override;
    void pageShown() override;
    bool canAddAssociation() const override;
    bool canRemoveAssociation() const override;
    void addAssociation() override;
    void removeAssociation() override;

private:
    void followGroup();
    int currentGroup() const;

    int remembered_ = 0;
};

} // namespace kestrova
