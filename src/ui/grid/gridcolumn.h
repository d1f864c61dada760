#pragma once

// A grid is a table of column descriptions over one data source. A page adds a grid by writing the
// table; the look, the editors, the multi-row apply and the fitting come from src/ui/grid.
//
//   QList<GridColumn> columns{
//       GridColumn::id(),
//       GridColumn::text(u"_Nome"_s, 150),
//       GridColumn::combo(u"_TipoNc"_s, 80, fixedItems(ContactTypeNames())),
//       GridColumn::check(u"_Pz1"_s, 80).gatedBy(u"_EnablePzX"_s),
//   };
//
// A grid whose titles are in the captions (src/lang, keyed by grid and field) is built without
// titles: each column takes the title of its field there. The factories with a title serve the
// grids that have none listed.
//
// Every hook gets the cell's row through a CellContext, which reads the dataset's rows without
// moving its cursor.

#include "ui/grid/gridroles.h"
#include "ui/grid/multiapply.h"
#include "ui/grid/typedentry.h"

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

class QValidator;

namespace kestrova {

class ClientDataSet;
class GridView;

// One row of a grid's dataset, read without moving the dataset's cursor.
class CellContext {
public:
    CellContext(ClientDataSet& dataSet, int row) : ds_(&dataSet), row_(row) {}
    ClientDataSet& dataSet() const { return *ds_; }
    int row() const { return row_; }            // 0-based
    int recNo() const { return row_ + 1; }      // the row position of the original grids
    QVariant value(const QString& field) const; // invalid when there is no such field or row
    QString text(const QString& field) const;
    int number(const QString& field) const;
    bool flag(const QString& field) const;

private:
    ClientDataSet* ds_;
    int row_;
};

enum class EditorKind {
    None,        // read-only or painted only
    Text,        // line edit; the field's edit mask applies (editorMask)
    Combo,       // drop-down list of items
    TypingCombo, // drop-down list that also takes typed text (a text that is no item becomes
                 // the first item)
    Lookup,      // drop-down list of another dataset's rows
    Toggle,      // a click inverts a Boolean
};

// What an editor produced for one cell, handed to the column's commit.
struct CellCommit {
    GridView& grid;
    ClientDataSet& dataSet;
    int row;              // the clicked row (the dataset's current row)
    QString field;        // the column's field
    QString text;         // the chosen or typed item, or the edited text
    int position = -1;    // the item's position in the editor's list; -1 for plain text
    QVariant value;       // the value the default commit writes
    QList<int> selection; // the grid's multi-row selection (0-based rows)
    ApplyRule rule;       // the column's rule for the selection

    // Edit, write and post on the current row.
    void writeCurrent(const FieldValues& values) const;
    // Copies values into the selection by the column's rule (the current row is not
    // rewritten); returns the rows written.
    QList<int> applyToSelection(const FieldValues& values) const;
};

// How a cell's text stands out from the column's look: bold, struck out, another colour.
struct CellEmphasis {
    bool bold = false;
    bool strikeOut = false;
    QColor colour; // invalid: the look's own text colour
};

struct GridColumn {
    QString field;       // dataset field; empty for a column without one
    QString title;       // column title
    int width = 64;      // designed width in pixels: the least width fitting leaves
    bool stretch = true; // false: keeps its width (the first column of every grid)
    CellKind kind = CellKind::Text;
    EditorKind editor = EditorKind::None;
    bool readOnly = false; // read-only look and the "no" cursor
    ApplyRule apply;       // how a written value spreads over the selection
    int dropDownExtra = 0; // the drop-down list is at least this much wider than the cell
    QString editorName;    // object name of the in-place editor ("DBComboBox32")

    // Hooks; each may be empty.
    std::function<QStringList(const CellContext&)> items; // the editor's items
    std::function<int(const CellContext&)> itemPosition;  // the stored value's item
    std::function<bool(const CellContext&)> enabled;      // the row may be edited here
    std::function<QString(const CellContext&)> display;   // the text shown
    std::function<CellKind(const CellContext&)> cellKind; // per-row kind
    std::function<std::optional<QColor>(const CellContext&)> background;
    std::function<QPixmap(const CellContext&)> icon;                         // IconText cells
    std::function<std::optional<CellEmphasis>(const CellContext&)> emphasis; // Text, Framed
    std::function<QString()> dynamicTitle;   // a title that follows data
    std::function<void(CellCommit&)> commit; // replaces the default write
    // What may be typed (text and typing-combo editors): replaces the field's edit mask, and a
    // typed text it accepts is stored as typed instead of becoming an item of the list.
    std::function<QValidator*(QObject* parent)> typed;
    std::function<void(const CellCommit&)> afterCommit;
    // Text cells: a mask that replaces the field's (it may follow other data), the text stored
    // when the entry is left empty (none: an empty entry writes nothing), and whether only
    // Latin-1 characters may be typed (the panel takes 8-bit characters).
    std::function<QString(const CellContext&)> editMask;
    QString emptyEntry;
    bool latin1Only = false;
    // What the column takes, said at the first refused key ("cifras y \"+\", hasta 16"); empty:
    // told by the mask, the length and latin1Only. A text or typing-combo column with `typed`
    // says it here.
    QString takes;
    // Text cells: a whole entry checked when the cell is left (a time, an address).
    EntryCheck entry;
    // Shown as one '*' per character; an editor edits the clear text.
    bool secret = false;
    // The text's alignment in a cell drawn by the style (GridOptions::styledCells); none: left.
    Qt::Alignment alignment;

    // ---- building a table ----
    // `_ID`: read-only, never stretched.
    static GridColumn id(const QString& title = QStringLiteral("ID"), int width = 34);
    static GridColumn text(const QString& field, const QString& title, int width);
    static GridColumn readOnlyText(const QString& field, const QString& title, int width);
    static GridColumn combo(const QString& field, const QString& title, int width,
                            std::function<QStringList(const CellContext&)> items);
    static GridColumn typingCombo(const QString& field, const QString& title, int width,
                                  std::function<QStringList(const CellContext&)> items);
    static GridColumn check(const QString& field, const QString& title, int width);
    // A list of another dataset's rows; the commit hook writes the reference.
    static GridColumn lookup(const QString& field, const QString& title, int width,
                             std::function<QStringList(const CellContext&)> items);
    // A label word: the word text in `field`, its number (the item position) in `indexField`;
    // both are written together, to the row and to the selection.
    static GridColumn words(const QString& field, const QString& indexField, const QString& title,
                            int width, std::function<QStringList(const CellContext&)> items);
    // The same, titled by the captions.
    static GridColumn id(int width);
    static GridColumn text(const QString& field, int width);
    static GridColumn readOnlyText(const QString& field, int width);
    static GridColumn combo(const QString& field, int width,
                            std::function<QStringList(const CellContext&)> items);
    static GridColumn typingCombo(const QString& field, int width,
                                  std::function<QStringList(const CellContext&)> items);
    static GridColumn check(const QString& field, int width);
    static GridColumn lookup(const QString& field, int width,
                             std::function<QStringList(const CellContext&)> items);
    static GridColumn words(const QString& field, const QString& indexField, int width,
                            std::function<QStringList(const CellContext&)> items);

    GridColumn& gatedBy(const QString& gateField); // check/lookup rows need this Boolean true
    GridColumn& applying(const ApplyRule& rule);
    GridColumn& shows(std::function<QString(const CellContext&)> f);
    GridColumn& enabledWhen(std::function<bool(const CellContext&)> f);
    GridColumn& committing(std::function<void(CellCommit&)> f);
    GridColumn& keptSecret();
};

// The columns of grid `grid` with the titles the captions give their fields; a column whose
// field has none there keeps its own.
QList<GridColumn> withCaptions(const QString& grid, QList<GridColumn> columns);

// An items hook with a fixed list.
std::function<QStringList(const CellContext&)> fixedItems(const QStringList& items);

// The item of `items` that `typed` names exactly, else the first item, with its position. A
// list may hold a text twice: `preferred` (the position stored so far) wins when it holds it.
struct ListChoice {
    QString text;
    int position = -1;
};
ListChoice CheckStringToList(const QStringList& items, const QString& typed, int preferred = -1);

} // namespace kestrova
