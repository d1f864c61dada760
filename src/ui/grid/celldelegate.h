#pragma once

// The one cell painter of every grid. Painting is pure: it reads the cell's roles
// (gridroles.h), paints inside the cell's rectangle and nothing else: it never writes data,
// moves a cursor, sets a title or places an editor.

#include "ui/grid/gridroles.h"

#include <QColor>
#include <QStyledItemDelegate>
#include <functional>

namespace kestrova {

// Base look of a cell: multi-row selection, read-only column, the focused cell, or plain.
struct CellLook {
    QColor background;
    QColor text;
    bool bold = false;
    bool selectionColours = false; // the grid's own selection colours
};
CellLook baseCellLook(bool rowSelected, bool readOnly, bool focused);
// The look of a text cell drawn by the style (CellDelegate::setStyledText): white where the cell
// can be edited, the read-only colour elsewhere; the current cell's text bold in the caption
// colour in every column; the row under the mouse silver with navy text, bold where the cell can
// be edited.
CellLook styledCellLook(bool current, bool editable, bool hovered);

class CellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit CellDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The column width that shows `text` whole in a cell of `kind` (text, framed, icon and text)
    // of a grid in `font`, bold as the focused cell draws it.
    static int textCellWidth(const QFont& font, const QString& text,
                             CellKind kind = CellKind::Text);

    // Editors come from the grid that owns the delegate; without hooks there are none.
    struct EditorHooks {
        std::function<QWidget*(QWidget* parent, const QModelIndex& index)> create;
        std::function<void(QWidget* editor, const QModelIndex& index)> commit;
    };
    void setEditorHooks(EditorHooks hooks) { hooks_ = std::move(hooks); }

    // Text cells drawn by the widget style in the column's alignment, in the styledCellLook()
    // colours with the grid's hover row (GridView::mouseOverRow). Off: the fixed look of the
    // pages' grids.
    void setStyledText(bool on) { styledText_ = on; }
    bool styledText() const { return styledText_; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    // The pieces of the look, for the page painters' own cells and for tests.
    static void paintFramed(QPainter* painter, const QRect& cell, const QString& text,
                            const QFont& font);
    static void paintCheckBox(QPainter* painter, const QRect& cell, bool checked, bool enabled);
    static void paintProgress(QPainter* painter, const QRect& cell, int percent,
                              const QString& text);

protected:
    // An editor that lost the focus to a message about what it refused stays open.
    bool eventFilter(QObject* editor, QEvent* event) override;

private:
    void paintStyledText(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const;

    EditorHooks hooks_;
    bool styledText_ = false;
};

} // namespace kestrova
