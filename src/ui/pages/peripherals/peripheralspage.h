#pragma once

// "PERIFERICOS": the expansions, GSM and IP modules fitted to the panel, the keypads with their
// sounds and programmable keys, and the RFID readers with their sounds and partition LEDs.

#include "ui/pages/configpage.h"
#include "ui/pages/peripherals/peripheralrules.h"

class QGroupBox;
class QSplitter;
class QTabWidget;

namespace kestrova {

class DataSource;
class GridView;
struct GridColumn;

class PeripheralsPage : public ConfigPage {
    Q_OBJECT
public:
    PeripheralsPage(DataModule& dm, PageHost& host, QWidget* parent = nullptr);

    // The texts key `key` (1: T1, 2: T2) of keypad row `row` (0-based) may take.
    QStringList GetListM1M2(int row, int key) const;
    // True when some keypad key holds `Nome`.
    bool TestKeyM2M2(const QString& Nome) const;

    QList<GridView*> grids() const;

    QTabWidget* PageControl_Periferiche = nullptr;
    QWidget* TabSheet23 = nullptr;
    QWidget* TabSheet26 = nullptr;
    GridView* DBGrid12 = nullptr; // input expansions
    GridView* DBGrid13 = nullptr; // output expansions
    GridView* DBGrid14 = nullptr; // wireless receivers
    GridView* DBGrid41 = nullptr; // GSM module
    GridView* DBGrid42 = nullptr; // IP module
    GridView* DBGrid18 = nullptr; // keypads
    GridView* DBGrid17 = nullptr; // RFID readers
    GridView* DBGrid28 = nullptr; // the LEDs of the current reader

private:
    GridView* grid(const QString& name, DataSource* source, QList<GridColumn> columns);
    GridColumn checkColumn(PeripheralGrid grid, const QString& field, int width) const;
    QList<KeypadKeys> keypadKeys() const;
    QString ledName(int row, const QString& name) const;
};

} // namespace kestrova
