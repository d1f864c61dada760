#pragma once

// The zones page: the zones of the current installation (CDSet_Ingressi) on four grids and the
// adaptation of the board zones (CDSet_Adattamento), on five sub-pages, with the wiring picture
// of the current zone under the function and type grid.

#include "ui/pages/configpage.h"
#include "ui/pages/zones/zonetypes.h"

#include <QStringList>
#include <array>
#include <functional>
#include <optional>

class QGroupBox;
class QLabel;
class QScrollArea;
class QSplitter;
class QSplitterHandle;
class QTabWidget;

namespace kestrova {

class ClientDataSet;
class GridView;
class DataModule;
struct CellContext;

class ZonesPage : public ConfigPage {
    Q_OBJECT
public:
    ZonesPage(DataModule& dm, PageHost& host, QWidget* parent = nullptr);
    ~ZonesPage() override;

    // The panel model of the current installation (ModelIndex 0..7): the host's unless another
    // source is given.
    void setModelIndexSource(std::function<int()> source);
    int modelIndex() const;
    int boardZones() const;
    int expInRows() const; // input expansions of the model

    // True when at least one input expansion is enabled (read without moving its cursor).
    bool ExpInActive() const;
    // The zone types offered for zone `Fieldnum`; none where the board zone fixes the type.
    // `Data` is not used: the types of the other zones come from CDSet_Ingressi.
    std::optional<QStringList> SelectList(ClientDataSet* Data, int Fieldnum) const;
    // The first keypad (1-based) with `Nome` on its key M1 or M2; 0 when none.
    int GetM1M2Key(const QString& Nome) const;

    // The grids and the wiring panel, as the window's design names them.
    QTabWidget* PageControl_Ingressi = nullptr;
    QWidget* TabSheet15 = nullptr;
    QWidget* TabSheet16 = nullptr;
    QWidget* TabSheet17 = nullptr;
    QWidget* TabSheet18 = nullptr;
    QWidget* TabSheet32 = nullptr;
    GridView* DBGrid10 = nullptr;
    GridView* DBGrid15 = nullptr;
    GridView* DBGrid11 = nullptr;
    GridView* DBGrid26 = nullptr;
    GridView* DBGrid44 = nullptr;
    QSplitter* FunctionSplitter = nullptr; // the grid above, the wiring panel below
    QSplitterHandle* Splitter2 = nullptr;  // its handle
    QGroupBox* GroupBox70 = nullptr;
    QScrollArea* ScrollBox8 = nullptr;
    QLabel* Image3 = nullptr;
    QLabel* Label_Z = nullptr;
    QLabel* Label_Z1 = nullptr;
    QLabel* Label_Z2 = nullptr;
    QLabel* Label_Z3 = nullptr;

    // The wiring picture shown now ("B0" .. "B22"; empty before the first zone).
    QString wiringPictureShown() const { return pictureName_; }
    QList<GridView*> grids() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildGrids();
    void buildWiringPanel(QWidget* parent);
    // The wiring panel follows the current zone (its picture, caption and labels).
    void showWiring();
    QStringList zoneTypes() const;
    // `_Msg1` .. `_Msg4` of zone row `zoneRow` (0-based), joined by `separator`.
    QString wordsOf(int zoneRow, const QString& separator = QStringLiteral(" ")) const;
    QStringList dictionaryWords() const;
    QStringList userNames() const;
    ExpansionState expansions() const;
    ZoneIcon iconOf(const CellContext& zone) const;
    void writeZoneType(int zone, const QString& type);

    DataModule& dm_;
    std::function<int()> modelIndexSource_;
    QString pictureName_;
    bool splitterPlaced_ = false;
    int wiringHeight_ = 155; // the wiring panel's height in the function sub-page
};

} // namespace kestrova
