/*
 * Builds column descriptions and supplies the row reads and writes their hooks use. The factories
 * fill a GridColumn by value, often starting from a simpler factory and overriding what differs;
 * the chained setters then adjust it in place, so a later setter can replace what an earlier one
 * stored. Hooks read a row through CellContext, while CellCommit writes the dataset's current row
 * first and can then spread the same values over the selection.
 */
#include "ui/grid/gridcolumn.h"

#include "data/clientdataset.h"
#include "data/fieldvalue.h"
#include "lang/captions.h"
#include "ui/grid/gridview.h"

namespace kestrova {

QVariant CellContext::value(const QString& field) const
{
    const int i = ds_->def().fieldIndex(field);
    return i < 0 ? QVariant() : ds_->valueAt(row_, i);
}

QString CellContext::text(const QString& field) const
{
    return storedToString(value(field));
}

// The field's definition steers the conversion of the stored value. An unknown field gives 0,
// which a caller can't tell from a stored zero.
int CellContext::number(const QString& field) const
{
    const DataSetDef& def = ds_->def();
    const FieldDef* f = def.field(field);
    return f ? storedToInt(*f, value(field)) : 0;
}

// An unknown field reads as false, so a column gated by a misspelt name is disabled in every row.
bool CellContext::flag(const QString& field) const
{
    const FieldDef* f = ds_->def().field(field);
    return f ? storedToBool(*f, value(field)) : false;
}

void CellCommit::writeCurrent(const FieldValues& values) const
{
    // All values go into one edit and one post, so fields that belong together reach the row
    // together.
    dataSet.Edit();
    try {
        for (const auto& [name, v] : values)
            dataSet.FieldByName(name).SetValue(v);
        dataSet.Post();
    } catch (...) {
        // Leaves edit mode and drops the partly written values before the caller sees the
        // exception.
        dataSet.Cancel();
        throw;
    }
}

QList<int> CellCommit::applyToSelection(const FieldValues& values) const
{
    // The namespace is needed: the bare name would find this member instead of the free function.
    return kestrova::applyToSelection(dataSet, selection, rule, values);
}

GridColumn GridColumn::id(const QString& title, int width)
{
    GridColumn c;
    c.field = QStringLiteral("_ID");
    c.title = title;
    c.width = width;
    c.stretch = false;
    c.readOnly = true;
    return c;
}

GridColumn GridColumn::text(const QString& field, const QString& title, int width)
{
    GridColumn c;
    c.field = field;
    c.title = title;
    c.width = width;
    c.editor = EditorKind::Text;
    return c;
}

GridColumn GridColumn::readOnlyText(const QString& field, const QString& title, int width)
{
    // Starts as a text column, so the editor kind has to be cleared as well as the read-only flag
    // set.
    GridColumn c = text(field, title, width);
    c.editor = EditorKind::None;
    c.readOnly = true;
    return c;
}

GridColumn GridColumn::combo(const QString& field, const QString& title, int width,
                             std::function<QStringList(const CellContext&)> items)
{
    GridColumn c;
    c.field = field;
    c.title = title;
    c.width = width;
    c.kind = CellKind::Framed;
    c.editor = EditorKind::Combo;
    c.apply = ApplyRule::combo();
    c.items = std::move(items);
    return c;
}

GridColumn GridColumn::typingCombo(const QString& field, const QString& title, int width,
                                   std::function<QStringList(const CellContext&)> items)
{
    GridColumn c = combo(field, title, width, std::move(items));
    c.editor = EditorKind::TypingCombo;
    return c;
}

GridColumn GridColumn::check(const QString& field, const QString& title, int width)
{
    GridColumn c;
    c.field = field;
    c.title = title;
    c.width = width;
    c.kind = CellKind::Check;
    c.editor = EditorKind::Toggle;
    c.apply = ApplyRule::check();
    return c;
}

GridColumn GridColumn::lookup(const QString& field, const QString& title, int width,
                              std::function<QStringList(const CellContext&)> items)
{
    GridColumn c = combo(field, title, width, std::move(items));
    c.editor = EditorKind::Lookup;
    // Replaces the rule that combo() set. The empty argument names nothing yet; applying() can
    // supply a full rule.
    c.apply = ApplyRule::lookup({});
    return c;
}

GridColumn GridColumn::words(const QString& field, const QString& indexField, const QString& title,
                             int width, std::function<QStringList(const CellContext&)> items)
{
    GridColumn c = typingCombo(field, title, width, std::move(items));
    // The stored number selects the item, so a word that occurs twice in the list still opens at
    // the right place. The field name is captured by value because the hook outlives this call.
    c.itemPosition = [indexField](const CellContext& ctx) { return ctx.number(indexField); };
    c.commit = [field, indexField](CellCommit& cc) {
        if (cc.position < 0)
            return; // no list to take a word from
        // Picking the third item stores its text in the word field and 2 in the index field.
        const FieldValues values{{field, cc.text}, {indexField, cc.position}};
        // The current row goes first: if its write throws, the selection is left untouched.
        cc.writeCurrent(values);
        cc.applyToSelection(values);
    };
    return c;
}

GridColumn GridColumn::id(int width)
{
    return id(QStringLiteral("ID"), width);
}

GridColumn GridColumn::text(const QString& field, int width)
{
    // The empty title is a placeholder until withCaptions() finds one for the field.
    return text(field, QString(), width);
}

GridColumn GridColumn::readOnlyText(const QString& field, int width)
{
    return readOnlyText(field, QString(), width);
}

GridColumn GridColumn::combo(const QString& field, int width,
                             std::function<QStringList(const CellContext&)> items)
{
    return combo(field, QString(), width, std::move(items));
}

GridColumn GridColumn::typingCombo(const QString& field, int width,
                                   std::function<QStringList(const CellContext&)> items)
{
    return typingCombo(field, QString(), width, std::move(items));
}

GridColumn GridColumn::check(const QString& field, int width)
{
    return check(field, QString(), width);
}

GridColumn GridColumn::lookup(const QString& field, int width,
                              std::function<QStringList(const CellContext&)> items)
{
    return lookup(field, QString(), width, std::move(items));
}

GridColumn GridColumn::words(const QString& field, const QString& indexField, int width,
                             std::function<QStringList(const CellContext&)> items)
{
    return words(field, indexField, QString(), width, std::move(items));
}

// Sets the gate twice: in the rule for the selection's rows, and as the enabled hook for the cell
// itself. Call it after applying(), which replaces the whole rule and would lose the gate; a later
// enabledWhen() replaces only the hook.
GridColumn& GridColumn::gatedBy(const QString& gateField)
{
    apply.gateField = gateField;
    enabled = [gateField](const CellContext& ctx) { return ctx.flag(gateField); };
    return *this;
}

GridColumn& GridColumn::applying(const ApplyRule& rule)
{
    apply = rule;
    return *this;
}

GridColumn& GridColumn::shows(std::function<QString(const CellContext&)> f)
{
    display = std::move(f);
    return *this;
}

GridColumn& GridColumn::enabledWhen(std::function<bool(const CellContext&)> f)
{
    enabled = std::move(f);
    return *this;
}

GridColumn& GridColumn::committing(std::function<void(CellCommit&)> f)
{
    commit = std::move(f);
    return *this;
}

GridColumn& GridColumn::keptSecret()
{
    secret = true;
    return *this;
}

QList<GridColumn> withCaptions(const QString& grid, QList<GridColumn> columns)
{
    for (GridColumn& c : columns) {
        if (c.field.isEmpty())
            continue;
        const QString title = gridFieldTitle(grid, c.field);
        // Tests for null, not empty: a caption that is present but empty still replaces the
        // column's title.
        if (!title.isNull())
            c.title = title;
    }
    return columns;
}

std::function<QStringList(const CellContext&)> fixedItems(const QStringList& items)
{
    // The hook holds its own copy of the list, so the caller's may go away.
    return [items](const CellContext&) { return items; };
}

ListChoice CheckStringToList(const QStringList& items, const QString& typed, int preferred)
{
    // Must come before the fallback below, because first() needs a non-empty list.
    if (items.isEmpty())
        return {typed, -1};
    // With items A, B, A and typed A, a preferred 2 stays 2, while a preferred 1 holds B and the
    // search below gives 0. Typed C matches nothing and becomes A at 0.
    if (preferred >= 0 && preferred < items.size() && items.at(preferred) == typed)
        return {typed, preferred};
    const qsizetype i = items.indexOf(typed);
    if (i >= 0)
        return {typed, int(i)};
    return {items.first(), 0};
}

} // namespace kestrova
