#pragma once

// The rules of the peripherals page that do not need a window: the texts a keypad key may
// take, and what a click on a Boolean cell of the page's grids writes.

#include "ui/grid/multiapply.h"
#include "ui/pages/zones/zonetypes.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace kestrova {

struct ModelLimits;

// Which of the page's grids a cell belongs to.
enum class PeripheralGrid { Expansion, Keypads, Readers, Leds };

// True when some keypad key other than key `ownKey` (1: M1, 2: M2) of keypad row `ownRow`
// (0-based; -1: none) holds `Nome` (exact text).
bool TestKeyM2M2(const QList<KeypadKeys>& keypads, const QString& Nome, int ownRow = -1,
                 int ownKey = 0);

// The texts key `ownKey` of keypad row `ownRow` may take: "No configurada", then the expansion
// zones (numbers BoardZones + 1 .. MaxZones), then the expansion outputs (BoardOutputs + 1 to
// the last output); a name another key holds is left out, the key's own value is kept.
QStringList GetListM1M2(const QStringList& zoneNames, const QStringList& outputNames,
                        const ModelLimits& limits, const QList<KeypadKeys>& keypads, int ownRow,
                        int ownKey);

// The writes of a click on the Boolean `field` of row `recNo` (1-based), in order; `flag`
// reads the row's Booleans as they are before the click.
//   A sound switched on switches its keypad or reader on; a device switched off loses its
//   sounds; the first keypad is never switched off, and a click on it changes nothing else.
//   The row keeps its position as `_ID`.
FieldValues peripheralClick(PeripheralGrid grid, int recNo, const QString& field,
                            const std::function<bool(const QString&)>& flag);

} // namespace kestrova
