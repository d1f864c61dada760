#pragma once

// The source and link grids of the association panels: a click toggles the row's mark; the
// marks are the grid's selection, which the add and remove actions work on. A marked row's
// name cell is green in a source grid and red in a link grid.

#include "ui/grid/gridview.h"

namespace kestrova {

class MarkedGrid : public GridView {
    Q_OBJECT
public:
    enum class Role { Source, Link };
    // The column of `nameField` gets the mark colours.
    MarkedGrid(const QString& name, DataSource& source, QList<GridColumn> columns, Role role,
               const QString& nameField = QStringLiteral("_Nome"), QWidget* parent = nullptr);

    Role role() const { return role_; }
    bool hasMarks() const;
    QList<int> markedRows() const { return selectedRows(); }
    bool isMarked(int row) const;
    void toggleMark(int row);
    void clearMarks();

signals:
    void marksChanged();

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

private:
    Role role_;
};

// The colour of a marked row's name cell.
QColor markColour(MarkedGrid::Role role);

} // namespace kestrova
