#pragma once

// The wireless page: the 64 devices of the 433 MHz family (CDSet_DeviceRadio) on one sub-page,
// the 112 devices of the 868 MHz family (CDSet_DeviceRadio800) on three sub-pages over one
// filtered dataset, with the options of the focused 868 MHz device beside them.

#include "ui/pages/configpage.h"

#include <QStyledItemDelegate>

class QGroupBox;
class QScrollArea;
class QSplitter;
class QSplitterHandle;
class QStackedWidget;
class QTabWidget;

namespace kestrova {

class ClientDataSet;
class GridView;

// The painter of the wireless grids' read-only cells: receiver, battery, signal and
// supervision. Pure: it reads the row and paints inside the cell.
class WirelessCellPainter : public QStyledItemDelegate {
    Q_OBJECT
public:
    WirelessCellPainter(ClientDataSet& devices, bool radio868, QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return nullptr;
    }

private:
    ClientDataSet& devices_;
    bool radio868_;
};

class WirelessPage : public ConfigPage {
    Q_OBJECT
public:
    WirelessPage(DataModule& dm, PageHost& host, QWidget* parent = nullptr);
    ~WirelessPage() override;

    void pageShown() override;

    // The 868 MHz sub-page `index` (0 remote controls, 1 sirens, 2 other devices) shown: its
    // filter on the device dataset.
    void showDeviceGroup(int index);
    // The option panel in front ("Panel_WD"...).
    QString frontPanel() const;

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet44 = nullptr;
    QWidget* TabSheet45 = nullptr;
    QTabWidget* PageControl868 = nullptr;
    QWidget* TabSheet46 = nullptr;
    QWidget* TabSheet47 = nullptr;
    QWidget* TabSheet48 = nullptr;
    GridView* DBGrid46 = nullptr;
    GridView* DBGrid9 = nullptr;
    GridView* DBGrid47 = nullptr;
    GridView* DBGrid48 = nullptr;
    QSplitter* OptionSplitter = nullptr;
    QSplitterHandle* Splitter4 = nullptr;
    QGroupBox* GroupBox17 = nullptr;
    QScrollArea* ScrollBox4 = nullptr;
    QStackedWidget* OptionPanels = nullptr;

    QList<GridView*> grids() const;

private:
    GridView* build433Grid();
    GridView* build868Grid(int group);
    void buildOptionPanels();
    QWidget* buildRemoteControlPanel();
    // The panel and caption follow the focused 868 MHz device.
    void followDevice();
    QStringList zonePickerItems(int input, bool radio868, int type) const;
    void writeZoneLink(ClientDataSet& devices, int input, int position, const QString& text);
};

} // namespace kestrova
