#pragma once

// Page 6, the partitions (CDSet_Parziali): exit time and label word of each partition, and its
// zone list (CDSet_Zone).

#include "ui/pages/configpage.h"

class QToolBar;

namespace kestrova {

class GridView;
class MarkedGrid;

class PartitionsPage : public ConfigPage {
    Q_OBJECT
public:
    PartitionsPage(TDM& dm, PageHost& host, QWidget* parent = nullptr);

    GridView* DBGrid4 = nullptr;   // the partitions
    MarkedGrid* DBGrid5 = nullptr; // the zones
    MarkedGrid* DBGrid7 = nullptr; // the partition's zones
    QToolBar* ToolBar5 = nullptr;

    // The `_ID` of the partition the marks belong to; 0 before the first.
    int rememberedPartition() const { return remembered_; }

    void modelChanged(int modelIndex) override;
    void pageShown() override;
    bool canAddAssociation() const override;
    bool canRemoveAssociation() const override;
    void addAssociation() override;
    void removeAssociation() override;

private:
    // Another partition: the marks of both zone grids go.
    void followPartition();
    int currentPartition() const;

    int remembered_ = 0;
};

} // namespace kestrova
