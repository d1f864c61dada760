#include "ui/grid/gridview.h"

#include "data/clientdataset.h"
#include "data/datasource.h"
#include "data/rowaccess.h"
#include "ui/grid/binders.h"
#include "ui/grid/celldelegate.h"
#include "ui/grid/editors.h"
#include "ui/grid/fieldmasks.h"
#include "ui/grid/gridlook.h"
#include "ui/grid/gridmodel.h"
#include "ui/grid/gridstyle.h"
#include "ui/grid/indicatorheader.h"
#include "ui/grid/typedentry.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QTimer>
#include <exception>

namespace kestrova {

namespace {

// The grid that reported the last hover row; a change of row repaints it.
QPointer<GridView> lastHoverGrid;

// `widget` is `editor` or lies in it, its pop-up lists included.
bool isInside(const QWidget* widget, const QWidget* editor)
{
    // A pop-up list is a window of its own but still has the combo among its parents, so climbing
    // the parents finds it. A null widget lies in nothing.
    for (; widget; widget = widget->parentWidget()) {
        if (widget == editor)
            return true;
    }
    return false;
}

// The widest line of `title` set on at most two lines, broken at a blank.
int twoLineTitleWidth(const QFontMetrics& fm, const QString& title)
{
    // Starting from the single line means a title without a blank keeps its full width. At 10
    // pixels a character "Last alarm time" needs 150 on one line, but 100 with either break, since
    // the longer part has ten characters.
    int best = fm.horizontalAdvance(title);
    for (qsizetype i = title.indexOf(u' '); i >= 0; i = title.indexOf(u' ', i + 1)) {
        const int lines =
            std::max(fm.horizontalAdvance(title.left(i)), fm.horizontalAdvance(title.mid(i + 1)));
        best = std::min(best, lines);
    }
    return best;
}

bool isListEditor(EditorKind kind)
{
    return kind == EditorKind::Combo || kind == EditorKind::TypingCombo ||
           kind == EditorKind::Lookup;
}

} // namespace

GridView::GridView(const QString& name, DataSource& source, QList<GridColumn> columns,
                   QWidget* parent)
    : QTableView(parent)
{
    setObjectName(name);
    model_ = new GridModel(source, withCaptions(name, std::move(columns)), this);
    delegate_ = new CellDelegate(this);
    delegate_->setEditorHooks(
        {[this](QWidget* p, const QModelIndex& i) { return createCellEditor(p, i); },
         [this](QWidget* e, const QModelIndex& i) { commitFromEditor(e, i); }});
    setModel(model_);
    setItemDelegate(delegate_);

    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setMouseTracking(true);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    applyGridLook(this);

    QHeaderView* top = horizontalHeader();
    top->setHighlightSections(false);
    top->setSectionsClickable(true);
    top->setStretchLastSection(false);
    top->setMinimumSectionSize(8);
    // A title wider than its column goes on two lines (the header grows for it).
    top->setDefaultAlignment(
        Qt::Alignment::fromInt(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap));
    connect(top, &QHeaderView::sectionClicked, this, [this] {
        if (spreads())
            fitColumns();
    });
    // The title row counts as row 0 of the hover row.
    top->setMouseTracking(true);
    top->installEventFilter(this);
    computeMinWidths();
    for (int c = 0; c < model_->columnCount(); ++c)
        top->resizeSection(c, std::max(model_->column(c).width, minWidths_.at(c)));
    // A column shown, hidden or given another width (the per-model layout) refits the grid.
    connect(top, &QHeaderView::sectionResized, this, [this] {
        if (!fitting_ && spreads())
            queueFit();
    });
    connect(model_, &QAbstractItemModel::headerDataChanged, this, [this](Qt::Orientation o) {
        if (o != Qt::Horizontal)
            return;
        const QList<int> before = minWidths_;
        computeMinWidths();
        if (minWidths_ != before && spreads())
            queueFit();
    });

    QHeaderView* side = verticalHeader();
    side->setSectionResizeMode(QHeaderView::Fixed);
    QFont bold = font();
    bold.setBold(true);
    side->setDefaultSectionSize(QFontMetrics(bold).height() + 6);
    side->setMinimumWidth(14);
    side->setDefaultAlignment(Qt::AlignCenter);
    side->setHighlightSections(false);
    side->setCursor(Qt::ForbiddenCursor);

    connect(this, &QAbstractItemView::clicked, this, &GridView::onClicked);
    // An editor never stays behind once the focus is elsewhere, even one that never had it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!editor_ || !now || isInside(now, editor_))
            return;
        QWidget* editor = editor_;
        emit delegate_->commitData(editor);
        if (editor_ == editor)
            emit delegate_->closeEditor(editor, QAbstractItemDelegate::NoHint);
    });
    connect(&source, &DataSource::recordChanged, this, &GridView::followDataSet);
    connect(model_, &QAbstractItemModel::modelReset, this, &GridView::followDataSet);
    followDataSet();
    // Other rows may offer other items (and a lookup other names).
    computeContentWidths();
    const auto itemsMayDiffer = [this] {
        if (computeContentWidths() && spreads())
            queueFit();
    };
    connect(model_, &QAbstractItemModel::modelReset, this, itemsMayDiffer);
    connect(model_, &QAbstractItemModel::rowsInserted, this, itemsMayDiffer);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, itemsMayDiffer);
}

GridView::~GridView() = default;

void GridView::setOptions(const GridOptions& options)
{
    options_ = options;
    model_->setPlainTitles(options.plainTitles);
    delegate_->setStyledText(options.styledCells);
    if (options.plainTitles)
        horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    if (options.indicatorWidth > 0) {
        // The row height and the other settings have to be carried over before setVerticalHeader
        // replaces the old header; `plain` must not be used after that.
        const QHeaderView* plain = verticalHeader();
        auto* indicator = new IndicatorHeader(this, options.indicatorWidth);
        indicator->setDefaultSectionSize(plain->defaultSectionSize());
        indicator->setHighlightSections(false);
        indicator->setCursor(Qt::ForbiddenCursor);
        setVerticalHeader(indicator);
    }
    computeMinWidths();
    // The cursor the grid took when it was made moves to the home column.
    const QModelIndex cur = currentIndex();
    // The home column is limited to the last existing one: home 3 in a grid of two columns becomes
    // 1. The row stays the same, and the selection is left alone.
    if (cur.isValid() && model_->columnCount() > 0) {
        following_ = true;
        selectionModel()->setCurrentIndex(
            model_->index(cur.row(), std::min(options_.homeColumn, model_->columnCount() - 1)),
            QItemSelectionModel::NoUpdate);
        following_ = false;
    }
}

void GridView::reportError(const std::exception& error) const
{
    if (options_.reportError)
        options_.reportError(QString::fromUtf8(error.what()));
    else
        qWarning("%s: %s", qPrintable(objectName()), error.what());
}

ClientDataSet& GridView::dataSet() const
{
    return model_->dataSet();
}

const GridColumn& GridView::columnDef(int column) const
{
    return model_->column(column);
}

int GridView::columnOfField(const QString& field) const
{
    return model_->columnOfField(field);
}

void GridView::setMultiSelect(bool on)
{
    multiSelect_ = on;
    if (!on)
        clearSelection();
}

QList<int> GridView::selectedRows() const
{
    QList<int> rows;
    if (!selectionModel())
        return rows;
    // Qt lists the selection range by range, in the order it was made, so the rows are sorted to
    // give callers ascending numbers. The cursor's row is not included unless it is marked.
    for (const QModelIndex& i : selectionModel()->selectedRows())
        rows.append(i.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

QFont GridView::titleFont() const
{
    // With plain titles, or without columns, the model returns no font and the header's own is
    // used. Measuring in any other font than the drawn one would give wrong minimum widths.
    const QVariant font = model_->headerData(0, Qt::Horizontal, Qt::FontRole);
    return font.canConvert<QFont>() ? font.value<QFont>() : horizontalHeader()->font();
}

int GridView::titlePadding() const
{
    // The header's label margins on both sides and its frame.
    return 2 * horizontalHeader()->style()->pixelMetric(QStyle::PM_HeaderMargin) + 4;
}

void GridView::computeMinWidths()
{
    // A stretched column gives way down to what its title needs on two lines, in the font the
    // title is drawn in; its designed width is where it starts.
    const QFontMetrics fm(titleFont());
    // Fitting reads 0 as "do not stretch", so a stretching column gets at least 1 even if its
    // measured width came out as 0.
    minWidths_.clear();
    for (int c = 0; c < model_->columnCount(); ++c) {
        const GridColumn& s = model_->column(c);
        const QString title = model_->headerData(c, Qt::Horizontal).toString();
        minWidths_.append(s.stretch ? std::max(1, twoLineTitleWidth(fm, title) + titlePadding())
                                    : 0);
    }
}

bool GridView::computeContentWidths()
{
    QList<int> widths;
    QList<int> texts;
    for (int c = 0; c < model_->columnCount(); ++c) {
        const GridColumn& s = model_->column(c);
        int text = 0;
        for (int row = 0; s.stretch && row < model_->rowCount(); ++row) {
            const QModelIndex index = model_->index(row, c);
            const auto kind = CellKind(index.data(GridRole::Kind).toInt());
            if (kind == CellKind::Text || kind == CellKind::Framed || kind == CellKind::IconText)
                text = std::max(text, CellDelegate::textCellWidth(
                                          font(), index.data(Qt::DisplayRole).toString(), kind));
        }
        texts.append(text);
        int width = 0;
        if (s.stretch && !s.readOnly && isListEditor(s.editor) && s.items && model_->hasDataSet()) {
            // The items a row's editor offers; a row that cannot be edited here offers none.
            QSet<QString> items;
            ClientDataSet& ds = dataSet();
            for (int row = 0; row < model_->rowCount(); ++row) {
                const CellContext ctx(ds, row);
                if (s.enabled && !s.enabled(ctx))
                    continue;
                for (const QString& item : s.items(ctx))
                    items.insert(item);
            }
            for (const QString& item : items)
                width = std::max(width, CellDelegate::textCellWidth(font(), item));
        }
        widths.append(width);
    }
    if (widths == itemWidths_ && texts == textWidths_)
        return false;
    itemWidths_ = widths;
    textWidths_ = texts;
    return true;
}

void GridView::fitHeaderHeight()
{
    if (options_.plainTitles)
        return;
    QHeaderView* top = horizontalHeader();
    const QFontMetrics fm(titleFont());
    bool twoLines = false;
    for (int c = 0; c < model_->columnCount() && !twoLines; ++c) {
        const QString title = model_->headerData(c, Qt::Horizontal).toString();
        // Hidden columns are skipped, so a long title nobody sees does not make the header taller.
        // The padding is the same as in computeMinWidths, so both agree on when a title fits.
        twoLines = !isColumnHidden(c) &&
                   fm.horizontalAdvance(title) + titlePadding() > top->sectionSize(c);
    }
    const int oneLine = top->sizeHint().height();
    const int height = twoLines ? oneLine + fm.lineSpacing() : oneLine;
    // The minimum is compared too, because a header can have the right height by chance without
    // being fixed to it. Skipping equal values avoids needless layout passes.
    if (top->height() != height || top->minimumHeight() != height)
        top->setFixedHeight(height);
}

void GridView::queueFit()
{
    // A layout change can resize many sections in a row; they share one fit, run when control
    // returns to the event loop.
    if (fitQueued_)
        return;
    fitQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before fitting, so a change that comes later can queue again. spreads() is asked
        // anew because it may have changed while the timer waited.
        fitQueued_ = false;
        if (spreads())
            fitColumns();
    });
}

void GridView::fitColumns()
{
    QHeaderView* top = horizontalHeader();
    if (!spreads()) {
        QList<FitColumn> cols;
        for (int c = 0; c < model_->columnCount(); ++c)
            cols.append({top->sectionSize(c), options_.minimumWidths.value(c), !isColumnHidden(c)});
        const QList<int> widths = fitToFirstColumn(cols, viewport()->width());
        fitting_ = true;
        for (int c = 0; c < widths.size(); ++c) {
            if (!isColumnHidden(c) && top->sectionSize(c) != widths.at(c))
                top->resizeSection(c, widths.at(c));
        }
        fitting_ = false;
        return;
    }
    QList<FitColumn> cols;
    for (int c = 0; c < model_->columnCount(); ++c)
        cols.append({top->sectionSize(c), minWidths_.value(c), !isColumnHidden(c),
                     itemWidths_.value(c), textWidths_.value(c)});
    QList<int> widths = fitColumnWidths(cols, viewport()->width());
    for (int c = 0; c < widths.size(); ++c)
        cols[c].width = widths.at(c);
    // Columns held at their minimum give nothing back: what is still too wide comes off the
    // others in proportion to what each can give, the rest of the division from the right, so
    // the grid does not scroll while its titles allow.
    int over = -viewport()->width();
    int slack = 0;
    for (const FitColumn& c : cols) {
        over += c.visible ? c.width : 0;
        slack += c.visible && c.minWidth != 0 ? c.width - c.minWidth : 0;
    }
    if (over > 0 && slack > 0) {
        const int total = over;
        for (int c = 0; c < cols.size(); ++c) {
            FitColumn& col = cols[c];
            if (!col.visible || col.minWidth == 0)
                continue;
            const int give =
                std::min(over, int(qint64(total) * (col.width - col.minWidth) / slack));
            col.width -= give;
            widths[c] = col.width;
            over -= give;
        }
    }
    for (int c = int(cols.size()) - 1; c >= 0 && over > 0; --c) {
        FitColumn& col = cols[c];
        if (!col.visible || col.minWidth == 0)
            continue;
        const int give = std::min(over, col.width - col.minWidth);
        if (give > 0) {
            col.width -= give;
            widths[c] = col.width;
            over -= give;
        }
    }
    // List columns show their longest item before the others keep more than they need.
    for (int c = 0; c < cols.size(); ++c)
        cols[c].width = widths.at(c);
    widths = widenListColumns(cols);
    fitting_ = true;
    for (int c = 0; c < widths.size(); ++c) {
        if (!isColumnHidden(c) && top->sectionSize(c) != widths.at(c))
            top->resizeSection(c, widths.at(c));
    }
    fitting_ = false;
    fitHeaderHeight();
}

QItemSelectionModel::SelectionFlags GridView::selectionCommand(const QModelIndex& index,
                                                               const QEvent* event) const
{
    // Without multi-select, clicks and keys move the cursor but mark no rows.
    if (!multiSelect_)
        return QItemSelectionModel::NoUpdate;
    if (event) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove: {
            const auto mods = static_cast<const QMouseEvent*>(event)->modifiers();
            // With Ctrl or Shift the click falls through to Qt's own extended selection.
            if (mods & (Qt::ControlModifier | Qt::ShiftModifier))
                break;
            // A plain click marks nothing: it clears the marks and only moves the cursor.
            return event->type() == QEvent::MouseButtonPress ? QItemSelectionModel::Clear
                                                             : QItemSelectionModel::NoUpdate;
        }
        case QEvent::KeyPress: {
            const auto mods = static_cast<const QKeyEvent*>(event)->modifiers();
            // Moving by key keeps the marks as they are; only with Shift does Qt extend them.
            if (!(mods & Qt::ShiftModifier))
                return QItemSelectionModel::NoUpdate;
            break;
        }
        default: break;
        }
    } else {
        // A cursor move made by code comes without an event and must not change the marks.
        return QItemSelectionModel::NoUpdate;
    }
    return QTableView::selectionCommand(index, event);
}

void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (options_.indicatorWidth > 0)
        verticalHeader()->viewport()->update();
    // When the move came from followDataSet the dataset is already on that record, so it must not
    // be sent back.
    if (following_ || !current.isValid() || !model_->hasDataSet())
        return;
    ClientDataSet& ds = dataSet();
    // Setting the record only when it differs avoids another round of notifications from the
    // dataset.
    if (!ds.Active() || ds.RecNo() == current.row() + 1)
        return;
    try {
        ds.SetRecNo(current.row() + 1);
    } catch (const std::exception& e) {
        reportError(e);
    }
}

void GridView::followDataSet()
{
    if (!model_->hasDataSet())
        return;
    ClientDataSet& ds = dataSet();
    if (!ds.Active() || model_->rowCount() == 0)
        return;
    const int row = ds.RecNo() - 1;
    // The model may still hold the rows of its last snapshot when the dataset has already moved
    // on. A record outside them is left for the model reset, which calls this again.
    if (row < 0 || row >= model_->rowCount())
        return;
    const QModelIndex cur = currentIndex();
    // The cursor is left alone when the row already matches, so the user's column stays and no
    // cursor change is raised.
    if (cur.isValid() && cur.row() == row)
        return;
    const int column =
        cur.isValid() ? cur.column() : std::min(options_.homeColumn, model_->columnCount() - 1);
    // Without this flag currentChanged would write the record number straight back into the
    // dataset.
    following_ = true;
    selectionModel()->setCurrentIndex(model_->index(row, column), QItemSelectionModel::NoUpdate);
    following_ = false;
}

void GridView::onClicked(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const GridColumn& s = model_->column(index.column());
    if (s.readOnly || s.editor == EditorKind::None)
        return;
    // Handled before the option below, so toggles work by click even in a grid where clicks open
    // no editors.
    if (s.editor == EditorKind::Toggle) {
        toggleCell(index.row(), index.column());
        return;
    }
    if (options_.clickOpensEditor && openEditor(index)) {
        // The list opens only after the click has been dealt with. The combo is the timer's
        // context, so nothing happens if it is destroyed before then.
        if (auto* combo = qobject_cast<GridComboEditor*>(editor_.data()))
            QTimer::singleShot(0, combo, [combo] { combo->showPopup(); });
    }
}

bool GridView::openEditor(const QModelIndex& index)
{
    if (!index.isValid() || !(model_->flags(index) & Qt::ItemIsEditable))
        return false;
    if (currentIndex() != index)
        setCurrentIndex(index);
    // Cleared only after the cursor has moved: the move can commit a previous editor, and
    // commitFromEditor accepts nothing but the one in editor_. edit() then reaches
    // createCellEditor, which sets it again, so null afterwards means no editor was made.
    editor_ = nullptr;
    edit(index);
    return editor_ != nullptr;
}

QWidget* GridView::createCellEditor(QWidget* parent, const QModelIndex& index)
{
    const GridColumn& s = model_->column(index.column());
    if (!(model_->flags(index) & Qt::ItemIsEditable))
        return nullptr;
    ClientDataSet& ds = dataSet();
    if (ds.RecNo() != index.row() + 1)
        ds.SetRecNo(index.row() + 1);
    const CellContext ctx(ds, index.row());
    const QString shown = model_->data(index, Qt::DisplayRole).toString();

    QWidget* editor = nullptr;
    if (isListEditor(s.editor)) {
        auto* combo = new GridComboEditor(parent, s.editor == EditorKind::TypingCombo);
        editorItems_ = s.items ? s.items(ctx) : QStringList();
        editorStart_ = s.itemPosition ? s.itemPosition(ctx) : -1;
        combo->setChoices(editorItems_, editorStart_, shown);
        combo->setExtraDropDownWidth(s.dropDownExtra);
        if (s.typed && combo->lineEdit()) {
            combo->lineEdit()->setValidator(s.typed(combo));
            sayRefusedKeys(combo->lineEdit(), columnCaption(index.column()), s.takes);
        }
        connect(combo, &GridComboEditor::picked, this, [this, combo] {
            // An editable combo also reports an item when it loses the focus after its edit
            // has ended: only the open editor commits.
            if (combo != editor_)
                return;
            emit delegate_->commitData(combo);
            emit delegate_->closeEditor(combo, QAbstractItemDelegate::NoHint);
        });
        connect(combo, &GridComboEditor::dismissed, this, [this, combo] {
            if (combo == editor_)
                discardEditor();
        });
        editor = combo;
    } else if (s.editor == EditorKind::Text) {
        const FieldDef* f = ds.def().field(s.field);
        const EditMask mask = s.typed      ? EditMask()
                              : s.editMask ? EditMask(s.editMask(ctx))
                                           : editorMask(ds.def(), s.field);
        auto* line = new GridLineEditor(parent, mask, ctx.text(s.field));
        if (mask.isEmpty() && f && f->kind == FieldKind::String && f->size > 0)
            line->setMaxLength(f->size);
        if (!s.emptyEntry.isNull())
            line->setEmptyEntry(s.emptyEntry);
        if (s.latin1Only)
            line->setLatin1Only();
        if (s.typed)
            line->setValidator(s.typed(line));
        // A name cell never loses its name to keys it refused: an entry empty once trimmed
        // keeps the old name.
        if (s.field == u"_Nome" && s.emptyEntry.isNull())
            line->refuseEmpty();
        sayRefusedKeys(line, columnCaption(index.column()),
                       s.takes.isEmpty() ? typingRule(mask, line->maxLength(), s.latin1Only)
                                         : s.takes);
        editor = line;
    }
    if (editor) {
        if (!s.editorName.isEmpty())
            editor->setObjectName(s.editorName);
        editor_ = editor;
    }
    return editor;
}

void GridView::commitFromEditor(QWidget* editor, const QModelIndex& index)
{
    if (editor != editor_ || !index.isValid())
        return;
    if (auto* combo = qobject_cast<GridComboEditor*>(editor)) {
        const auto choice = combo->pendingChoice();
        combo->discard(); // one commit per opening
        if (!choice)
            return;
        QString text = choice->text;
        int position = choice->position;
        if (position < 0 && !(model_->column(index.column()).typed && combo->lineEdit() &&
                              combo->lineEdit()->hasAcceptableInput())) {
            // Typed: a text that is no item becomes the first item.
            const ListChoice c = CheckStringToList(editorItems_, text, editorStart_);
            text = c.text;
            position = c.position;
        }
        commitCell(index.row(), index.column(), text, position);
    } else if (auto* line = qobject_cast<GridLineEditor*>(editor)) {
        const GridColumn& s = model_->column(index.column());
        if (s.entry) {
            const auto typed = line->typedText();
            line->discard();
            if (!typed)
                return;
            const std::optional<QString> accepted = s.entry.accept(*typed);
            if (!accepted) {
                sayRefusedEntry(columnCaption(index.column()), line->displayText(),
                                s.entry.refusal);
                return;
            }
            commitCell(index.row(), index.column(), *accepted, -1);
            return;
        }
        const auto text = line->pendingText();
        line->discard();
        if (text)
            commitCell(index.row(), index.column(), *text, -1);
    }
}

QString GridView::columnCaption(int column) const
{
    const QString title = model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    return title.isEmpty() ? model_->column(column).field : title;
}

QVariant GridView::valueFor(int column, const QString& text, int position) const
{
    const GridColumn& s = model_->column(column);
    const FieldDef* f = dataSet().def().field(s.field);
    // For an integer field, text that reads as a number wins over the position. "12" gives 12;
    // "Night" picked at position 2 gives 2; "Night" with position -1 gives an empty value.
    if (f && f->kind == FieldKind::Integer) {
        bool ok = false;
        const int n = text.trimmed().toInt(&ok);
        if (ok)
            return n;
        return position >= 0 ? QVariant(position) : QVariant();
    }
    return text;
}

void GridView::commitCell(int row, int column, const QString& text, int position)
{
    if (row < 0 || row >= model_->rowCount() || column < 0 || column >= model_->columnCount())
        return;
    const GridColumn& s = model_->column(column);
    ClientDataSet& ds = dataSet();
    // The marked rows are collected before anything is written, because a write can reset the
    // model and a reset clears the selection.
    CellCommit cc{
        *this,          ds,     row, s.field, text, position, valueFor(column, text, position),
        selectedRows(), s.apply};
    try {
        if (ds.RecNo() != row + 1)
            ds.SetRecNo(row + 1);
        // A commit hook replaces the whole default write, the marked rows included. Pending writes
        // touch only this row, while the default writes the row first and then passes the same
        // values on to the selection.
        if (s.commit) {
            s.commit(cc);
        } else if (model_->writesPending()) {
            // The model writes and leaves the row in Edit; it reports what the row refuses.
            if (!model_->setData(model_->index(row, column), cc.value))
                return;
        } else if (!s.field.isEmpty()) {
            const FieldValues values{{s.field, cc.value}};
            cc.writeCurrent(values);
            cc.applyToSelection(values);
        }
        if (s.afterCommit)
            s.afterCommit(cc);
    } catch (const std::exception& e) {
        // An edit broken off halfway is undone, so the next commit starts from Browse again.
        if (ds.state() != ClientDataSet::State::Browse)
            ds.Cancel();
        reportError(e);
        return;
    }
    emit cellCommitted(row, column);
}

void GridView::toggleCell(int row, int column)
{
    const QModelIndex index = model_->index(row, column);
    const GridColumn& s = model_->column(column);
    if (!index.isValid() || s.editor != EditorKind::Toggle || s.readOnly ||
        !model_->cellEnabled(index))
        return;
    // Read before the cursor moves and negated once, so the marked rows get the same new value
    // instead of each being flipped. A click on a checked row passes false on to the selection,
    // whatever its rows held.
    const bool now = model_->data(index, GridRole::Checked).toBool();
    ClientDataSet& ds = dataSet();
    CellCommit cc{*this, ds, row, s.field, QString(), -1, !now, selectedRows(), s.apply};
    try {
        if (ds.RecNo() != row + 1)
            ds.SetRecNo(row + 1);
        // One repaint for the row and the selection.
        const ControlsSuspended suspended(ds);
        if (s.commit) {
            s.commit(cc);
        } else {
            const FieldValues values{{s.field, !now}};
            cc.writeCurrent(values);
            cc.applyToSelection(values);
        }
        // Still runs while the controls are suspended. The suspension ends with the try block, so
        // before the cancel in the handler and before cellCommitted is sent.
        if (s.afterCommit)
            s.afterCommit(cc);
    } catch (const std::exception& e) {
        if (ds.state() != ClientDataSet::State::Browse)
            ds.Cancel();
        reportError(e);
        return;
    }
    emit cellCommitted(row, column);
}

void GridView::discardEditor()
{
    QWidget* editor = editor_;
    if (!editor)
        return;
    // The pending input is dropped before closing, so a commit set off by the closing editor's
    // loss of focus finds nothing to write.
    if (auto* combo = qobject_cast<GridComboEditor*>(editor))
        combo->discard();
    else if (auto* line = qobject_cast<GridLineEditor*>(editor))
        line->discard();
    closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

void GridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Forgotten before the base class closes it, so the focus change this causes does not try to
    // commit and close the same editor again.
    if (editor == editor_)
        editor_ = nullptr;
    QTableView::closeEditor(editor, hint);
}

void GridView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    fitColumns();
}

void GridView::showEvent(QShowEvent* event)
{
    QTableView::showEvent(event);
    computeContentWidths();
    if (spreads())
        fitColumns();
}

void GridView::hideEvent(QHideEvent* event)
{
    QTableView::hideEvent(event);
    // The hover row belongs to one showing only.
    setMouseOverRow(-1);
}

void GridView::setMouseOverRow(int row)
{
    // Row -1 means none, 0 the title row and 1 the first data row. When the pointer comes from
    // another grid the row number can be equal, so the grid is compared as well and the old one is
    // repainted too.
    if (row != mouseOverRow_ || lastHoverGrid != this) {
        if (lastHoverGrid && lastHoverGrid != this)
            lastHoverGrid->viewport()->update();
        mouseOverRow_ = row;
        viewport()->update();
    }
    lastHoverGrid = this;
}

void GridView::mouseMoveEvent(QMouseEvent* event)
{
    QTableView::mouseMoveEvent(event);
    if (options_.styledCells) {
        const QPoint at = event->position().toPoint();
        const int row = rowAt(at.y());
        const int column = columnAt(at.x());
        // Row and column are looked up separately here, so the space to the right of the last
        // column still counts as hovering over its row. In the other branch only a real cell does.
        // The fifth row is index 4 and is reported as 5.
        setMouseOverRow(row < 0 ? -1 : row + 1);
        const bool editable = column >= 0 && !model_->column(column).readOnly &&
                              model_->column(column).editor != EditorKind::None;
        // The shape follows the column description alone; a cell disabled for this row still shows
        // the hand.
        viewport()->setCursor(editable ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
        return;
    }
    const QModelIndex index = indexAt(event->position().toPoint());
    setMouseOverRow(index.isValid() ? index.row() + 1 : -1);
    if (!index.isValid()) {
        viewport()->unsetCursor();
        return;
    }
    const GridColumn& s = model_->column(index.column());
    viewport()->setCursor(s.readOnly ? Qt::ForbiddenCursor : Qt::PointingHandCursor);
}

void GridView::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex cur = currentIndex();
    const int rows = model_->rowCount();
    // Down adds a row only from the last row or in an empty grid; anywhere else it moves the
    // cursor as usual. Any modifier leaves both keys to Qt.
    if (userInserts_ && event->modifiers() == Qt::NoModifier &&
        (event->key() == Qt::Key_Insert ||
         (event->key() == Qt::Key_Down &&
          (rows == 0 || (cur.isValid() && cur.row() == rows - 1))))) {
        // Rows are kept in `_ID` order and a new row takes the next number: it goes at the end.
        if (model_->insertRow(rows))
            followDataSet();
        // Accepted even when the insertion was refused, so the key does nothing else.
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void GridView::leaveEvent(QEvent* event)
{
    QTableView::leaveEvent(event);
    viewport()->unsetCursor();
}

bool GridView::viewportEvent(QEvent* event)
{
    // Moving from the cells to a header or scroll bar leaves the viewport but not the grid, so
    // leaveEvent would not notice it.
    if (event->type() == QEvent::Leave)
        setMouseOverRow(-1);
    return QTableView::viewportEvent(event);
}

bool GridView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == horizontalHeader()) {
        if (event->type() == QEvent::MouseMove)
            setMouseOverRow(0);
        else if (event->type() == QEvent::Leave)
            setMouseOverRow(-1);
    }
    return QTableView::eventFilter(watched, event);
}

void discardOpenEditors(QWidget* root)
{
    if (!root)
        return;
    // findChildren does not return the root itself, so a root that is a grid is handled on its
    // own.
    if (auto* grid = qobject_cast<GridView*>(root))
        grid->discardEditor();
    for (GridView* grid : root->findChildren<GridView*>())
        grid->discardEditor();
    for (FieldBinder* binder : root->findChildren<FieldBinder*>())
        binder->discardPending();
}

int SearchIndexColumn(const GridView* grid, const QString& field)
{
    if (!grid)
        return 0;
    // Both an unknown field and a missing grid give 0, so the result can be used as a column
    // without a test but does not tell whether the field was found.
    return std::max(0, grid->columnOfField(field));
}

} // namespace kestrova
