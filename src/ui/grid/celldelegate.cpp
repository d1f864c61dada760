#include "ui/grid/celldelegate.h"

#include "ui/grid/colours.h"
#include "ui/grid/gridlook.h"
#include "ui/grid/gridroles.h"
#include "ui/grid/gridview.h"
#include "ui/grid/typedentry.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <algorithm>

namespace kestrova {

namespace {

// Text offsets: the base look draws at 2, 2; framed and filled cells at 5, 2.
constexpr int kBaseLeft = 2;
constexpr int kFramedLeft = 5;
constexpr int kTop = 2;
// The icon's square is as wide as the cell is high, so this offset clears it up to a height of 32.
constexpr int kIconTextLeft = 32;

const QColor kHoverText(0x00, 0x00, 0x80); // navy

void drawCellText(QPainter* painter, const QRect& cell, int left, int top, const QString& text)
{
    const QRect r = cell.adjusted(left, top, 0, 0);
    // A text cut by its cell says so.
    const QString shown = painter->fontMetrics().elidedText(text, Qt::ElideRight, r.width());
    painter->drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown);
}

// The monochrome close glyph of a disabled check cell: a cross in a square centred in the
// cell.
void paintCross(QPainter* painter, const QRect& cell)
{
    // A 60 by 20 cell gives a side of 20 - 6 = 14 and an inset of 14 / 4 = 3, hence a cross 8
    // pixels square; the lower bounds keep a cross visible in very small cells.
    const int side = std::max(5, std::min(cell.width(), cell.height()) - 6);
    QRect square(0, 0, side, side);
    square.moveCenter(cell.center());
    const int inset = std::max(1, side / 4);
    const QRect x = square.adjusted(inset, inset, -inset, -inset);
    QPen pen(sysColour(SysColour::WindowText));
    pen.setWidth(2);
    painter->setPen(pen);
    painter->drawLine(x.topLeft(), x.bottomRight());
    painter->drawLine(x.topRight(), x.bottomLeft());
}

} // namespace

// The order of the tests is the priority: a selected row hides the read-only look, and read-only
// hides the focus, so a focused read-only cell is not bold.
CellLook baseCellLook(bool rowSelected, bool readOnly, bool focused)
{
    if (rowSelected)
        return {sysColour(SysColour::Highlight), sysColour(SysColour::HighlightText), false, true};
    if (readOnly)
        return {sysColour(SysColour::InactiveBorder), sysColour(SysColour::WindowText), false,
                false};
    if (focused)
        return {sysColour(SysColour::Window), sysColour(SysColour::ActiveCaption), true, false};
    return {sysColour(SysColour::Window), sysColour(SysColour::WindowText), false, false};
}

CellLook styledCellLook(bool current, bool editable, bool hovered)
{
    // Editability sets the background first; a hovered row then replaces it with silver, unless
    // the cell is current. A read-only current cell in the hover row thus keeps InactiveBorder
    // with bold ActiveCaption text.
    CellLook look{editable ? sysColour(SysColour::Window) : sysColour(SysColour::InactiveBorder),
                  sysColour(SysColour::WindowText), false, false};
    if (current) {
        // The current cell keeps its column's background, in the hover row too.
        look.text = sysColour(SysColour::ActiveCaption);
        look.bold = true;
    } else if (hovered) {
        look.background = sysColour(SysColour::Silver);
        look.text = kHoverText;
        look.bold = editable;
    }
    return look;
}

CellDelegate::CellDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void CellDelegate::paintStyledText(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    // initStyleOption() fills the copy from the model's roles, so the look has to be applied after
    // it and replaces the model's background, text colour and boldness; a strike-out stays.
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    if (!index.data(Qt::TextAlignmentRole).isValid())
        opt.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool current = false;
    bool hovered = false;
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
        current = view->currentIndex() == index;
    // mouseOverRow() is compared as a row number counted from 1, so 1 means model row 0. Without a
    // GridView the cell is never hovered.
    if (const auto* grid = qobject_cast<const GridView*>(option.widget))
        hovered = grid->mouseOverRow() == index.row() + 1;
    const CellLook look = styledCellLook(current, index.data(GridRole::Editable).toBool(), hovered);
    // The look is the grid's own, not the style's selection, focus or hover.
    opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
    opt.backgroundBrush = QBrush(look.background);
    opt.palette.setColor(QPalette::Text, look.text);
    opt.font.setBold(look.bold);
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    painter->save();
    painter->setClipRect(opt.rect);
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    painter->restore();
}

void CellDelegate::paintFramed(QPainter* painter, const QRect& cell, const QString& text,
                               const QFont& font)
{
    painter->fillRect(cell, sysColour(SysColour::BtnFace));
    // Frame and the size grip in the lower right corner: the cell opens a list.
    painter->setPen(sysColour(SysColour::BtnShadow));
    painter->drawLine(cell.bottomLeft(), cell.bottomRight());
    painter->drawLine(cell.topRight(), cell.bottomRight());
    // The grip is up to three diagonals, 4 pixels apart: a height of 20 gives a limit of 12 and
    // strokes at 3, 7 and 11; a height of 12 gives 9 and strokes at 3 and 7. Below a height of 6
    // none is drawn.
    const int grip = std::min(12, cell.height() - 3);
    for (int d = 3; d <= grip; d += 4) {
        const QPoint a(cell.right() - d, cell.bottom() - 1);
        const QPoint b(cell.right() - 1, cell.bottom() - d);
        painter->setPen(sysColour(SysColour::BtnShadow));
        painter->drawLine(a, b);
        painter->setPen(sysColour(SysColour::BtnHighlight));
        painter->drawLine(a + QPoint(1, 0), b + QPoint(0, 1));
    }
    painter->setFont(font);
    painter->setPen(sysColour(SysColour::WindowText));
    drawCellText(painter, cell, kFramedLeft, kTop, text);
}

void CellDelegate::paintCheckBox(QPainter* painter, const QRect& cell, bool checked, bool enabled)
{
    if (!enabled) {
        painter->fillRect(cell, sysColour(SysColour::Silver));
        paintCross(painter, cell);
        return;
    }
    painter->fillRect(cell, sysColour(SysColour::Window));
    const CheckBoxGeometry g = checkBoxGeometry(cell);
    painter->setPen(sysColour(SysColour::WindowText));
    // drawRect() with a one-pixel pen covers one pixel more than the width and height, so the
    // rectangle is shrunk to stay inside the frame.
    painter->drawRect(g.frame.adjusted(0, 0, -1, -1));
    if (checked) {
        for (const QLine& l : g.check)
            painter->drawLine(l);
    }
}

void CellDelegate::paintProgress(QPainter* painter, const QRect& cell, int percent,
                                 const QString& text)
{
    painter->fillRect(cell, sysColour(SysColour::Window));
    const QRect bar = cell.adjusted(2, 2, -2, -2);
    painter->setPen(sysColour(SysColour::BtnShadow));
    painter->drawRect(bar.adjusted(0, 0, -1, -1));
    const int p = std::clamp(percent, 0, 100);
    QRect filled = bar.adjusted(1, 1, -1, -1);
    // In a cell 104 wide the bar is 100 and its inside 98, so 50 percent fills 98 * 50 / 100 = 49
    // pixels. The clamp keeps a value such as 150 from running past the frame.
    filled.setWidth(filled.width() * p / 100);
    painter->fillRect(filled, sysColour(SysColour::Highlight));
    painter->setPen(sysColour(SysColour::WindowText));
    painter->drawText(bar, Qt::AlignCenter | Qt::TextSingleLine, text);
}

void CellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const
{
    const auto kind = CellKind(index.data(GridRole::Kind).toInt());
    if (styledText_ && kind == CellKind::Text) {
        paintStyledText(painter, option, index);
        return;
    }
    // The cases of the switch below end in break so that the restore at the end is reached; a
    // return inside it would leave the painter's state unbalanced.
    painter->save();
    painter->setClipRect(option.rect);
    const QRect cell = option.rect;

    const bool readOnly = index.data(GridRole::ReadOnly).toBool();
    const bool rowSelected = option.state.testFlag(QStyle::State_Selected);
    bool focused = false;
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
        focused = view->currentIndex() == index;
    const CellLook look = baseCellLook(rowSelected, readOnly, focused);
    QFont font = option.font;
    font.setBold(look.bold);
    // A column's emphasis adds to the look: bold, struck out, its own text colour.
    if (const QVariant e = index.data(Qt::FontRole); e.canConvert<QFont>()) {
        font.setBold(font.bold() || e.value<QFont>().bold());
        font.setStrikeOut(e.value<QFont>().strikeOut());
    }
    const QVariant pen = index.data(Qt::ForegroundRole);
    const bool ownPen = pen.canConvert<QColor>() && pen.value<QColor>().isValid();
    const QString text = index.data(Qt::DisplayRole).toString();
    const QVariant fill = index.data(Qt::BackgroundRole);

    switch (kind) {
    case CellKind::Framed:
        if (fill.canConvert<QColor>() && fill.value<QColor>().isValid()) {
            painter->fillRect(cell, fill.value<QColor>());
            painter->setFont(font);
            painter->setPen(ownPen ? pen.value<QColor>() : sysColour(SysColour::WindowText));
            drawCellText(painter, cell, kFramedLeft, kTop, text);
        } else if (ownPen) {
            // paintFramed() writes its text in WindowText, so it gets an empty text here and the
            // real one follows in the cell's own colour, still in the font it set.
            paintFramed(painter, cell, QString(), font);
            painter->setPen(pen.value<QColor>());
            drawCellText(painter, cell, kFramedLeft, kTop, text);
        } else {
            paintFramed(painter, cell, text, font);
        }
        break;
    case CellKind::Check:
        paintCheckBox(painter, cell, index.data(GridRole::Checked).toBool(),
                      index.data(GridRole::CheckEnabled).toBool());
        break;
    case CellKind::NoBox: painter->fillRect(cell, look.background); break;
    case CellKind::Progress:
        paintProgress(painter, cell, index.data(GridRole::Progress).toInt(), text);
        break;
    case CellKind::IconText: {
        painter->fillRect(cell, look.background);
        const QVariant icon = index.data(Qt::DecorationRole);
        const QRect square(cell.left(), cell.top(), cell.height(), cell.height());
        if (icon.canConvert<QPixmap>())
            painter->drawPixmap(square, icon.value<QPixmap>());
        painter->setFont(font);
        painter->setPen(look.text);
        drawCellText(painter, cell, kIconTextLeft, 0, text);
        break;
    }
    case CellKind::Text: {
        // A selected row overrides the cell's own background but not its own text colour: a yellow
        // fill with red text becomes Highlight with red text, and the text moves from offset 5 to
        // 2.
        const bool filled =
            fill.canConvert<QColor>() && fill.value<QColor>().isValid() && !look.selectionColours;
        painter->fillRect(cell, filled ? fill.value<QColor>() : look.background);
        painter->setFont(font);
        painter->setPen(ownPen   ? pen.value<QColor>()
                        : filled ? sysColour(SysColour::WindowText)
                                 : look.text);
        drawCellText(painter, cell, filled ? kFramedLeft : kBaseLeft, kTop, text);
        break;
    }
    }
    painter->restore();
}

int CellDelegate::textCellWidth(const QFont& font, const QString& text, CellKind kind)
{
    QFont bold = font;
    bold.setBold(true);
    // The grid line takes one pixel; two more keep the text off the cell's edge.
    return (kind == CellKind::IconText ? kIconTextLeft : kFramedLeft) +
           QFontMetrics(bold).horizontalAdvance(text) + 3;
}

QSize CellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QFont font = option.font;
    font.setBold(true);
    const QFontMetrics fm(font);
    const auto kind = CellKind(index.data(GridRole::Kind).toInt());
    return {textCellWidth(option.font, index.data(Qt::DisplayRole).toString(), kind) + 5,
            fm.height() + 2 * kTop + 2};
}

QWidget* CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex& index) const
{
    // Without a hook the null result means that no editor opens.
    return hooks_.create ? hooks_.create(parent, index) : nullptr;
}

void CellDelegate::setEditorData(QWidget*, const QModelIndex&) const
{
    // The grid fills its editors when it creates them; a refresh of the cell while the
    // installer is typing must not overwrite what was typed.
}

void CellDelegate::setModelData(QWidget* editor, QAbstractItemModel*,
                                const QModelIndex& index) const
{
    // The model argument is unused: storing the value is left to the hook, and without one the
    // edit is dropped.
    if (hooks_.commit)
        hooks_.commit(editor, index);
}

bool CellDelegate::eventFilter(QObject* editor, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && refusalShowing())
        return false;
    return QStyledItemDelegate::eventFilter(editor, event);
}

void CellDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                        const QModelIndex&) const
{
    // The view asks for this again when the cell moves or is resized, so the editor follows it.
    editor->setGeometry(option.rect);
}

} // namespace kestrova
