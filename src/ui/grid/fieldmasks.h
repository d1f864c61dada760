#pragma once

// The edit mask that the main window's editors (bound edits and grid cells) give a field. The
// schema's masks are shared definitions; the window drops a few of them at creation, so those
// fields take any text up to their size. Every editor picks its mask here.

#include "ui/grid/maskadapter.h"

#include <QString>

namespace kestrova {

struct DataSetDef;

// True for the fields whose mask the main window drops.
bool editMaskDropped(const QString& dataSet, const QString& field);

// The field's mask as an editor uses it, with the system's time and date separators; empty
// for a field without one or with a dropped one.
EditMask editorMask(const DataSetDef& dataSet, const QString& field);

} // namespace kestrova
