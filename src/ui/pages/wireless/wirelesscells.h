#pragma once

// What the wireless grids show, as functions of a device's values: the sub-page filters, the
// cells that take an editor, the disabled cells, the level bars and the supervision texts, the
// zone pickers' labels and the 868 MHz type routine. The page and the painter use them; none of
// them touches a widget.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace kestrova {

class ClientDataSet;
class DataModule;
struct Row;

// ---- the 868 MHz sub-pages ----

struct IdRange {
    int first;
    int last;
};

struct DeviceGroup {
    QString sheet;       // "TabSheet46"
    QString grid;        // "DBGrid9"
    QString typeCombo;   // object name of its type combo
    QList<IdRange> ids;  // the devices it shows
    QStringList types;   // the items of its type combo
    bool inputs = false; // the grid has the zone link columns
};

// Remote controls, sirens, other devices, in sub-page order.
const QList<DeviceGroup>& deviceGroups();
// The filter a sub-page sets on CDSet_DeviceRadio800.
std::function<bool(const Row&)> groupFilter(const ClientDataSet& devices, const DeviceGroup& group);

// ---- 868 MHz device types ----

// The position of `str` in RadioDevice800Names, 0 when it is not there.
int GetIdxDev800(const QString& str);
// The option panel of a type ("Panel_WA" .. "Panel_WE", "Panel_Blank" for any other).
QString optionPanelName(int type);
// Applies the type named `typeName` to the current row of CDSet_DeviceRadio800 in one edit:
// the name, the type, and either the defaults of a new device (a type) or the reset row (no
// type). Returns the new `_Tipo`. On a failure the row is left as it was and the failure thrown.
int MultiSelectWireless800(DataModule& dm, const QString& typeName);

// ---- zone links ----

// The label a picker shows after a zone name for input `input` (from 1), and whether a click on
// the input opens a picker at all.
std::optional<QString> pickerLabel433(int type, int input);
std::optional<QString> pickerLabel868(int type, int input);
bool inputEditable433(int type, int input);
bool inputEditable868(int type, int input);

// ---- the painted cells ----

enum class CellLookKind {
    Normal,
    Disabled, // silver with the close-button cross
    Blocked,  // a type the program does not know: blue with the cross
};

// 433 MHz: inputs beyond the type's inputs are disabled.
CellLookKind input433Look(int type, int input);
// 868 MHz: `input` 1..3, or 0 for `_ID_Radio`.
CellLookKind cell868Look(int type, int input);

struct LevelBar {
    int percent = 0;
    QString text;
};

// The battery bar (both families): nullopt for a device without type (the text
// " INDISPONIBL" on the 433 MHz grid, the disabled cell on the 868 MHz ones).
std::optional<LevelBar> batteryBar(int type, int battery);
std::optional<LevelBar> signalBar433(int type, int signal);
std::optional<LevelBar> signalBar868(int type, int signal);
QString supervisionText(int supervision);

// `_ExpNum` of an 868 MHz device: the picture at the cell's left and the text after it.
enum class ExpNumIcon { None, NotUpdated, Radio };
ExpNumIcon expNumIcon868(int type, int signal);

} // namespace kestrova
