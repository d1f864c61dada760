#pragma once

// Page 2, the outputs (CDSet_Uscite): label words, function and operating condition, phone
// links, and the zone and user lists of each output (CDSet_InLink, CDSet_UserLink).

#include "ui/pages/configpage.h"
#include "ui/pages/outputs/outputlogic.h"

class QGroupBox;
class QTabWidget;
class QToolBar;

namespace kestrova {

class GridView;
class MarkedGrid;
struct CellContext;

class OutputsPage : public ConfigPage {
    Q_OBJECT
public:
    OutputsPage(DataModule& dm, PageHost& host, QWidget* parent = nullptr);

    QTabWidget* PageControl_Uscite = nullptr;
    GridView* DBGrid16 = nullptr; // words
    GridView* DBGrid27 = nullptr; // function and condition
    GridView* DBGrid29 = nullptr; // phones
    GridView* DBGrid45 = nullptr; // the outputs of the association sub-page
    QGroupBox* GroupBox73 = nullptr;
    QGroupBox* GroupBox10 = nullptr; // zone panel
    QGroupBox* GroupBox26 = nullptr;
    MarkedGrid* DBGrid19 = nullptr;  // zones
    MarkedGrid* DBGrid20 = nullptr;  // the output's zones
    QGroupBox* GroupBox61 = nullptr; // user panel
    QGroupBox* GroupBox64 = nullptr;
    MarkedGrid* DBGrid23 = nullptr; // users
    MarkedGrid* DBGrid24 = nullptr; // the output's users

    OutputPanel panelShown() const { return panel_; }
    QList<GridView*> grids() const;

    void modelChanged(int modelIndex) override;
    void pageShown() override;
    bool canAddAssociation() const override;
    bool canRemoveAssociation() const override;
    void addAssociation() override;
    void removeAssociation() override;

    // Tool bars of the two panels, with the window's add and remove actions.
    QToolBar* ToolBar10 = nullptr;
    QToolBar* ToolBar61 = nullptr;

private:
    void buildGrids();
    void placeActions();
    QWidget* buildAssociations();
    // The panels and titles follow the current output.
    void followOutput();
    int iconOf(const CellContext& output) const;
    // The source and link grids of the panel shown; null when none is.
    MarkedGrid* sourceGrid() const;
    MarkedGrid* linkGrid() const;

    OutputPanel panel_ = OutputPanel::None;
};

} // namespace kestrova
