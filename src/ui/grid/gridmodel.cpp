#include "ui/grid/gridmodel.h"

#include "base/messagebox.h"
#include "data/clientdataset.h"
#include "data/datasource.h"
#include "data/fieldvalue.h"
#include "data/models.h"
#include "ui/grid/gridstyle.h"

#include <QFont>
#include <exception>

namespace kestrova {

GridModel::GridModel(DataSource& source, QList<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), source_(&source), columns_(std::move(columns))
{
    // Kept parallel to columns_, with -1 for a column without a field. The index is looked up
    // once, so changing a column's field later would leave the old index in use.
    for (const GridColumn& c : columns_)
        fieldIndexes_.append(c.field.isEmpty() ? -1 : dataSet().def().fieldIndex(c.field));
    // Taken before the signals are connected, so the first notification is compared with real
    // values.
    remember();
    connect(source_, &DataSource::dataChanged, this, &GridModel::onData);
    connect(source_, &DataSource::recordChanged, this, &GridModel::onData);
    connect(source_, &DataSource::fieldChanged, this, &GridModel::onField);
    // By the time destroyed is emitted the dataset's own part no longer exists, so the lambda
    // touches only the model. The reset makes views drop their indexes into the old rows.
    connect(&dataSet(), &QObject::destroyed, this, [this] {
        beginResetModel();
        gone_ = true;
        table_ = nullptr;
        rows_ = 0;
        endResetModel();
    });
}

ClientDataSet& GridModel::dataSet() const
{
    return *source_->DataSet();
}

int GridModel::columnOfField(const QString& field) const
{
    for (int c = 0; c < columns_.size(); ++c) {
        if (columns_.at(c).field == field)
            return c;
    }
    return -1;
}

// A change in the other source cannot be mapped to particular rows here, so it refreshes
// everything.
void GridModel::dependsOn(DataSource& other)
{
    connect(&other, &DataSource::dataChanged, this, &GridModel::refreshAll);
    connect(&other, &DataSource::fieldChanged, this, &GridModel::refreshAll);
}

// After construction this must run between beginResetModel and endResetModel, because rowCount()
// returns rows_ and views may see it change only there. A closed dataset is remembered as no
// table, version 0 and no rows.
void GridModel::remember()
{
    if (gone_)
        return;
    ClientDataSet& ds = dataSet();
    const Table* t = ds.Active() ? ds.currentTable() : nullptr;
    table_ = t;
    version_ = t ? t->version : 0;
    rows_ = ds.Active() ? ds.RecordCount() : 0;
}

// The row count is compared as well as the table and its version, so a different number of rows
// leads to a reset even if those two are the same. Without a dataset there is nothing left to
// compare, and the reset for its loss has already been made.
bool GridModel::structureChanged() const
{
    if (gone_)
        return false;
    ClientDataSet& ds = dataSet();
    const Table* t = ds.Active() ? ds.currentTable() : nullptr;
    const int rows = ds.Active() ? ds.RecordCount() : 0;
    return t != table_ || (t && t->version != version_) || rows != rows_;
}

void GridModel::onData()
{
    if (gone_)
        return;
    // A reset costs the view its current cell, its selection and any open editor, so it is kept
    // for a new set of rows; plain value changes only repaint.
    if (structureChanged()) {
        beginResetModel();
        remember();
        endResetModel();
        return;
    }
    refreshAll();
}

void GridModel::onField(int)
{
    if (gone_)
        return;
    if (structureChanged()) {
        onData();
        return;
    }
    // A record number outside the remembered rows gives no valid index and is ignored.
    const int row = dataSet().RecNo() - 1;
    if (row < 0 || row >= rows_ || columns_.isEmpty())
        return;
    // Computed cells may read any field of the row.
    emit dataChanged(index(row, 0), index(row, int(columns_.size()) - 1));
}

void GridModel::refreshAll()
{
    if (gone_)
        return;
    // Checked first because the ranges below are built from rows_, which must match the dataset.
    // The later conditions keep an empty model from announcing a range that ends at -1.
    if (structureChanged()) {
        beginResetModel();
        remember();
        endResetModel();
        return;
    }
    if (rows_ > 0 && !columns_.isEmpty())
        emit dataChanged(index(0, 0), index(rows_ - 1, int(columns_.size()) - 1));
    if (!columns_.isEmpty())
        emit headerDataChanged(Qt::Horizontal, 0, int(columns_.size()) - 1);
    if (rows_ > 0)
        emit headerDataChanged(Qt::Vertical, 0, rows_ - 1);
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

bool GridModel::cellEnabled(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() >= rows_)
        return false;
    const GridColumn& c = columns_.at(index.column());
    return !c.enabled || c.enabled(CellContext(dataSet(), index.row()));
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    // rows_ is 0 once the dataset is gone, so this test also keeps the dataSet() calls below from
    // being reached then.
    if (!index.isValid() || index.row() >= rows_ || index.column() >= columns_.size())
        return {};
    const GridColumn& c = columns_.at(index.column());
    const CellContext ctx(dataSet(), index.row());
    const int fi = fieldIndexes_.at(index.column());
    switch (role) {
    // The first rule that applies wins: the display hook, then no text for check cells and columns
    // without a field, then one star per character for a secret, then the stored text. A secret of
    // four characters shows as four stars.
    case Qt::DisplayRole:
        if (c.display)
            return c.display(ctx);
        if (fi < 0 || c.kind == CellKind::Check || c.kind == CellKind::NoBox)
            return QString();
        if (c.secret)
            return QString(storedToString(dataSet().valueAt(index.row(), fi)).size(), u'*');
        return storedToString(dataSet().valueAt(index.row(), fi));
    case Qt::EditRole: return fi < 0 ? QVariant() : dataSet().valueAt(index.row(), fi);
    // The hook can give single rows another kind than the column's.
    case GridRole::Kind: return int(c.cellKind ? c.cellKind(ctx) : c.kind);
    case GridRole::ReadOnly: return c.readOnly;
    case GridRole::Checked: {
        // A cell of another kind may be drawn as a check box (the disabled look): only a
        // Boolean is ever checked.
        if (fi < 0)
            return false;
        const FieldDef& f = dataSet().def().fields.at(size_t(fi));
        return f.kind == FieldKind::Boolean && storedToBool(f, dataSet().valueAt(index.row(), fi));
    }
    case GridRole::CheckEnabled: return cellEnabled(index);
    case GridRole::Editable:
        return !c.readOnly && c.editor != EditorKind::None && cellEnabled(index);
    case Qt::BackgroundRole:
        if (c.background) {
            if (const auto colour = c.background(ctx))
                return *colour;
        }
        return {};
    case Qt::DecorationRole:
        if (c.icon)
            return c.icon(ctx);
        return {};
    case Qt::TextAlignmentRole:
        if (c.alignment)
            return QVariant::fromValue(c.alignment);
        return {};
    case Qt::FontRole:
    // One hook serves both roles. Without an emphasis, or with an invalid colour, the empty result
    // leaves the choice to whoever paints the cell.
    case Qt::ForegroundRole: {
        const std::optional<CellEmphasis> e = c.emphasis ? c.emphasis(ctx) : std::nullopt;
        if (!e)
            return {};
        if (role == Qt::ForegroundRole)
            return e->colour.isValid() ? QVariant(e->colour) : QVariant();
        QFont font;
        font.setBold(e->bold);
        font.setStrikeOut(e->strikeOut);
        return font;
    }
    default: return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        // The row indicator: a mark on the dataset's current row.
        if (role == Qt::DisplayRole && !gone_)
            return section == dataSet().RecNo() - 1 ? QStringLiteral("\u25B8") : QString();
        return {};
    }
    if (section < 0 || section >= columns_.size())
        return {};
    const GridColumn& c = columns_.at(section);
    switch (role) {
    case Qt::DisplayRole:
        if (c.dynamicTitle) {
            const QString t = c.dynamicTitle();
            if (!t.isEmpty())
                return t;
        }
        return c.title;
    case Qt::FontRole:
    case Qt::BackgroundRole: return plainTitles_ ? QVariant() : gridTitleData(role);
    case GridRole::Field: return c.field;
    default: return {};
    }
}

void GridModel::setPlainTitles(bool on)
{
    // The title font depends on this flag, so the header signal also lets the grid measure its
    // titles again.
    plainTitles_ = on;
    if (!columns_.isEmpty())
        emit headerDataChanged(Qt::Horizontal, 0, int(columns_.size()) - 1);
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!writesPending_ || role != Qt::EditRole || !index.isValid() || index.row() >= rows_ ||
        !(flags(index) & Qt::ItemIsEditable))
        return false;
    const GridColumn& c = columns_.at(index.column());
    ClientDataSet& ds = dataSet();
    try {
        // Edit() and the field work on the current record, so the cursor has to be on the row
        // before either is used.
        if (ds.RecNo() != index.row() + 1)
            ds.SetRecNo(index.row() + 1);
        Field field = ds.FieldByName(c.field);
        // Unchanged text counts as success but does not start an edit, so opening and leaving a
        // cell keeps the dataset in Browse.
        if (field.AsString() == value.toString())
            return true;
        // A row already in Edit is written on without a new Edit(), so several cells can gather in
        // one pending edit.
        if (ds.state() == ClientDataSet::State::Browse)
            ds.Edit();
        field.SetValue(value);
    } catch (const std::exception& error) {
        messageBox(QString::fromUtf8(error.what()), MsgButtons::Ok, MsgIcon::Critical);
        return false;
    }
    return true;
}

bool GridModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                              int role)
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size() ||
        (role != Qt::EditRole && role != Qt::DisplayRole))
        return false;
    // A title that follows data keeps following it; this one shows while it has nothing.
    columns_[section].title = value.toString();
    emit headerDataChanged(Qt::Horizontal, section, section);
    return true;
}

QString GetNameTable(ClientDataSet& dataSet, const QString& field, int recNo,
                     const QString& ifEmpty)
{
    if (!dataSet.Active() || dataSet.RecordCount() == 0)
        return ifEmpty;
    const int f = dataSet.def().fieldIndex(field);
    // An unknown field or a record number out of range gives an empty string; `ifEmpty` is only
    // for a closed or empty dataset. Record 1 is read as row 0.
    if (f < 0 || recNo < 1 || recNo > dataSet.RecordCount())
        return QString();
    return storedToString(dataSet.valueAt(recNo - 1, f));
}

bool GridModel::insertRows(int row, int count, const QModelIndex& parent)
{
    if (gone_ || parent.isValid() || count != 1 || row < 0 || row > rows_)
        return false;
    ClientDataSet& ds = dataSet();
    if (!ds.Active())
        return false;
    try {
        ds.CheckBrowseMode();
        if (!canUserInsert(ds))
            return false;
        // With three rows, row 3 appends and gets `_ID` 4; row 1 moves the cursor to record 2,
        // inserts there and gets `_ID` 2.
        if (row >= ds.RecordCount()) {
            ds.Append();
        } else {
            ds.SetRecNo(row + 1);
            ds.Insert();
        }
        if (Field id = ds.FindField(QStringLiteral("_ID")); id.isValid())
            id.SetAsInteger(row + 1);
        ds.Post();
    } catch (const std::exception& e) {
        // Leaves Browse state behind, so a half-made row does not stay open after a failure.
        if (ds.state() != ClientDataSet::State::Browse)
            ds.Cancel();
        qWarning("%s: %s", qPrintable(ds.name()), e.what());
        return false;
    }
    return true;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const GridColumn& c = columns_.at(index.column());
    // A Toggle cell is changed by a click without an editor, so it is not editable for Qt,
    // although GridRole::Editable does report it.
    if (!c.readOnly && c.editor != EditorKind::None && c.editor != EditorKind::Toggle &&
        cellEnabled(index))
        f |= Qt::ItemIsEditable;
    return f;
}

} // namespace kestrova
