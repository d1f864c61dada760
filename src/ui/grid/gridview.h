#pragma once

// A data grid: a table view over a GridModel with the one cell delegate, the multi-row
// selection (Ctrl/Shift + click; a plain click clears it), the hover cursor, column fitting
// and the in-place editors. The view's current row is the dataset's current record, shared
// by every grid on the same data source.

#include "ui/grid/gridcolumn.h"

#include <QPointer>
#include <QTableView>
#include <exception>
#include <functional>

namespace kestrova {

class CellDelegate;
class DataSource;
class GridModel;

// What a grid may do otherwise than the pages' grids (the defaults). The installation list
// sets them all.
struct GridOptions {
    // An indicator column this wide marks the current row with an arrow (0: the row header
    // of the pages' grids).
    int indicatorWidth = 0;
    // Text cells drawn by the style (CellDelegate::setStyledText); the row under the mouse is
    // the row at its height over the whole width, and the cursor tells an editable column from
    // a read-only one wherever the mouse is over the cells' area.
    bool styledCells = false;
    // Titles in the header's own font and alignment, on one line (GridModel::setPlainTitles).
    bool plainTitles = false;
    // A click on an editable cell opens its editor; off: only a key does.
    bool clickOpensEditor = true;
    // The column the cursor takes when the grid gets its first current row.
    int homeColumn = 1;
    // Empty: fitColumns() spreads the free width over the columns (fitColumnWidths). Else the
    // minimum width of each column, and fitColumns() gives the free width to the first of them
    // (fitToFirstColumn); the grid then refits by itself only when its cells' area changes size.
    QList<int> minimumWidths;
    // How a failed move or write is reported; none: a warning in the log.
    std::function<void(const QString& error)> reportError;
};

class GridView : public QTableView {
    Q_OBJECT
public:
    // `name` is the component name ("DBGrid15"), also the object name.
    GridView(const QString& name, DataSource& source, QList<GridColumn> columns,
             QWidget* parent = nullptr);
    ~GridView() override;

    GridModel& gridModel() const { return *model_; }
    ClientDataSet& dataSet() const;
    const GridColumn& columnDef(int column) const;
    int columnOfField(const QString& field) const;

    // Call once, right after construction.
    void setOptions(const GridOptions& options);
    const GridOptions& options() const { return options_; }

    // Rows added by the installer with Insert, or Down on the last row; a new row goes at the
    // end (off by default; the panel model's limits apply).
    void setUserInserts(bool on) { userInserts_ = on; }
    bool userInserts() const { return userInserts_; }

    // Multi-row selection by Ctrl/Shift + click (on by default).
    void setMultiSelect(bool on);
    bool multiSelect() const { return multiSelect_; }
    QList<int> selectedRows() const; // 0-based, ascending

    // Stretches the visible columns to the grid's width, never below their designed widths.
    void fitColumns();
    // The least width fitting gives a stretched column: its title on at most two lines.
    int titleMinimumWidth(int column) const { return minWidths_.value(column); }

    // Writes an editor's result into the cell's row and spreads it over the selection as the
    // column's description says. `position` is the item position (-1: a plain or typed text).
    void commitCell(int row, int column, const QString& text, int position);
    // A click on a toggle cell: inverts the Boolean of the row when the row may be edited.
    void toggleCell(int row, int column);
    // Opens the editor of a cell (as a click does); false when the cell has none.
    bool openEditor(const QModelIndex& index);
    // The editor open now, if any.
    QWidget* openEditorWidget() const { return editor_; }
    // Closes the open editor without writing what it holds.
    void discardEditor();

    int mouseOverRow() const { return mouseOverRow_; } // -1: none; 0: the title row

signals:
    // After a cell was written (the dataset holds the value).
    void cellCommitted(int row, int column);

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    QWidget* createCellEditor(QWidget* parent, const QModelIndex& index);
    void commitFromEditor(QWidget* editor, const QModelIndex& index);
    // The column's title, as a message names the field.
    QString columnCaption(int column) const;
    void followDataSet();
    void onClicked(const QModelIndex& index);
    void setMouseOverRow(int row);
    void queueFit();
    void computeMinWidths();
    // What the longest item of each list column and the longest text of each column need; true
    // when that changed.
    bool computeContentWidths();
    void fitHeaderHeight();
    int titlePadding() const;
    QFont titleFont() const;
    QVariant valueFor(int column, const QString& text, int position) const;
    bool spreads() const { return options_.minimumWidths.isEmpty(); }
    void reportError(const std::exception& error) const;

    GridModel* model_;
    CellDelegate* delegate_;
    bool multiSelect_ = true;
    bool userInserts_ = false;
    bool following_ = false;
    int mouseOverRow_ = -1;
    bool fitting_ = false;
    bool fitQueued_ = false;
    QList<int> minWidths_;  // what the titles need on two lines
    QList<int> itemWidths_; // what the longest item of a list column needs
    QList<int> textWidths_; // what the longest text a column shows needs
    QPointer<QWidget> editor_;
    QStringList editorItems_;
    int editorStart_ = -1;
    GridOptions options_;
};

// Closes every open grid editor under `root` without writing, and drops what was typed into
// bound edits: called before an exchange, so no stale editor overwrites what the panel sends.
void discardOpenEditors(QWidget* root);

// The position of the first column of `grid` whose field is `field`; 0 when there is none
// (the first column also gives 0).
int SearchIndexColumn(const GridView* grid, const QString& field);

} // namespace kestrova
