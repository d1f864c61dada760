#pragma once

// The item roles through which a grid model tells the cell delegate how to paint a cell.

#include <Qt>

namespace kestrova {

enum class CellKind {
    Text,     // the base look: read-only, focused or plain
    Framed,   // a combo cell: button face with a size grip, black text at 5, 2
    Check,    // a Boolean as a check box
    NoBox,    // a Boolean cell that shows nothing (a partition the model lacks)
    Progress, // a percentage bar with its text centred
    IconText, // an icon stretched into the square at the left edge, text 32 px from the left
};

namespace GridRole {
enum : int {
    Kind = Qt::UserRole + 1, // CellKind as int
    ReadOnly,                // bool: the column is read-only
    Checked,                 // bool: a Check cell's value
    CheckEnabled,            // bool: a Check cell can be toggled (else the disabled look)
    Progress,                // int 0..100 of a Progress cell
    Editable,                // bool: the cell of this row has an in-place editor or toggles
    Field,                   // header data: the field a column shows (titles are keyed by it)
};
} // namespace GridRole

} // namespace kestrova
