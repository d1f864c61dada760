/*
 * Uses the view's row selection as the set of marks and adds no list of its own. Clicks and
 * toggleMark() change the selection, the selection model reports it, and the grid repaints and
 * emits marksChanged(). The name column gets a background function that asks isMarked() while
 * painting, so colour and marks cannot drift apart.
 */
#include "ui/pages/markedgrid.h"

#include "ui/grid/gridmodel.h"

#include <QEvent>
#include <QItemSelectionModel>

namespace kestrova {

QColor markColour(MarkedGrid::Role role)
{
    return role == MarkedGrid::Role::Source ? QColor(0x00, 0x80, 0x00) : QColor(0xFF, 0x00, 0x00);
}

MarkedGrid::MarkedGrid(const QString& name, DataSource& source, QList<GridColumn> columns,
                       Role role, const QString& nameField, QWidget* parent)
    : GridView(name, source, std::move(columns), parent), role_(role)
{
    // Painting only asks: the marks live in the grid's selection.
    for (int c = 0; c < gridModel().columnCount(); ++c) {
        GridColumn& column = gridModel().column(c);
        if (column.field != nameField)
            continue;
        column.background = [this](const CellContext& ctx) -> std::optional<QColor> {
            if (isMarked(ctx.row()))
                return markColour(role_);
            // No value leaves the cell its normal background.
            return std::nullopt;
        };
    }
    setMultiSelect(true);
    setSelectionMode(QAbstractItemView::MultiSelection);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        viewport()->update();
        emit marksChanged();
    });
    // A new set of rows drops the marks without telling the selection's signal.
    connect(model(), &QAbstractItemModel::modelReset, this, &MarkedGrid::marksChanged);
    // Also sent when none of the removed rows was marked, so a listener has to ask hasMarks() and
    // not take the signal as proof of a change.
    connect(model(), &QAbstractItemModel::rowsRemoved, this, &MarkedGrid::marksChanged);
}

bool MarkedGrid::hasMarks() const
{
    return selectionModel() && selectionModel()->hasSelection();
}

bool MarkedGrid::isMarked(int row) const
{
    return selectionModel() && selectionModel()->isRowSelected(row, QModelIndex());
}

void MarkedGrid::toggleMark(int row)
{
    if (row < 0 || row >= model()->rowCount())
        return;
    // The whole row is toggled, as isRowSelected() in isMarked() is true just for a row with all
    // its cells selected.
    selectionModel()->select(model()->index(row, 0),
                             QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
}

void MarkedGrid::clearMarks()
{
    if (selectionModel())
        selectionModel()->clearSelection();
}

QItemSelectionModel::SelectionFlags MarkedGrid::selectionCommand(const QModelIndex& index,
                                                                 const QEvent* event) const
{
    // A click toggles the row's mark; nothing else marks.
    if (event && event->type() == QEvent::MouseButtonPress && index.isValid())
        return QItemSelectionModel::Toggle | QItemSelectionModel::Rows;
    // Key presses, mouse moves and calls without an event end here, so moving the current row
    // leaves the marks alone.
    return QItemSelectionModel::NoUpdate;
}

} // namespace kestrova
