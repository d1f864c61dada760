/*
 * Filters a selection down to the rows that take a copied value, working on row numbers alone and
 * leaving the writing to its caller.
 */
#include "ui/grid/multiapply.h"

#include <algorithm>

namespace kestrova {

QList<int> applyRows(const QList<int>& selectedRows, int currentRow, const ApplyRule& rule,
                     const std::function<bool(int row)>& rowPasses)
{
    // The minimum counts the selection as passed in, clicked row included, so {5, 2} with current
    // row 2 meets a minimum of 2 and gives {5}.
    if (!rule.copies() || selectedRows.size() < rule.minSelected)
        return {};
    QList<int> rows = selectedRows;
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.removeAll(currentRow);
    if (!rule.gateField.isEmpty() && rowPasses) {
        rows.erase(std::remove_if(rows.begin(), rows.end(), [&](int r) { return !rowPasses(r); }),
                   rows.end());
    }
    return rows;
}

} // namespace kestrova
