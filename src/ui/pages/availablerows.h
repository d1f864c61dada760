#pragma once

// Grids whose model lacks some rows (events a panel does not have): such a row takes no edit,
// neither as the clicked row nor through the multi-row apply.

#include "ui/grid/gridcolumn.h"

#include <functional>

namespace kestrova {

// `available(row)` answers for a 0-based row. The commit writes the clicked row and copies the
// value to the selected rows that are available; an unavailable clicked row is left alone.
inline std::function<void(CellCommit&)>
commitToAvailableRows(std::function<bool(int row)> available)
{
    return [available = std::move(available)](CellCommit& cc) {
        if (!available(cc.row))
            return;
        const FieldValues values{{cc.field, cc.value}};
        cc.writeCurrent(values);
        QList<int> rows;
        for (int row : cc.selection) {
            if (available(row))
                rows.append(row);
        }
        applyToSelection(cc.dataSet, rows, cc.rule, values);
    };
}

} // namespace kestrova
