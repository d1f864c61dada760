#pragma once

// The multi-row apply of the grids: a value chosen in an in-place editor, or a check box
// toggled, first lands on the clicked row; then it is copied to the other rows of the grid's
// multi-row selection. How many selected rows it takes to copy, and which rows may take the
// value, differ per editor: that lives in the column's ApplyRule, not in code.

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <functional>

namespace kestrova {

class ClientDataSet;

struct ApplyRule {
    // The copy runs when the selection holds at least this many rows; 0: never copied.
    int minSelected = 0;
    // When set, a row takes the value only while this Boolean field of the row is true.
    QString gateField;

    // Combo columns: any selection, even one row that is not the clicked one.
    static ApplyRule combo() { return {1, {}}; }
    // Check boxes, word numbers and the user lookup: two or more selected rows.
    static ApplyRule check(const QString& gate = {}) { return {2, gate}; }
    static ApplyRule lookup(const QString& gate) { return {2, gate}; }
    static ApplyRule none() { return {}; }
    bool copies() const { return minSelected > 0; }
};

// Rows (0-based, ascending) that get the clicked row's value besides the clicked row itself.
// `rowPasses` answers the gate for a row; it is asked only when the rule has a gate.
QList<int> applyRows(const QList<int>& selectedRows, int currentRow, const ApplyRule& rule,
                     const std::function<bool(int row)>& rowPasses = {});

using FieldValues = QList<QPair<QString, QVariant>>;

// Copies `values` of the current row into the rows `applyRows` names, each row with an edit
// and a post of its own, with the dataset's controls suspended, and returns to the current
// row. The selection is left as it is. Returns the rows written.
QList<int> applyToSelection(ClientDataSet& dataSet, const QList<int>& selectedRows,
                            const ApplyRule& rule, const FieldValues& values);

} // namespace kestrova
