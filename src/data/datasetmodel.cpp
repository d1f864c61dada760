/*
 * Presents a dataset to Qt views as a table and turns cell edits into cursor operations. Signals
 * from the data source leave here as model resets, dataChanged or currentRowChanged, and reads go
 * through valueAt, which maps a model row to a dataset row. While a record is being inserted the
 * model has one row more than the dataset, so row conversions depend on insertPosition(). setData
 * sets editing_ to hold back the resets its own cursor calls would cause, and decides at the end
 * which notification the views need.
 */
#include "data/datasetmodel.h"

#include "data/clientdataset.h"
#include "data/datasource.h"
#include "data/fieldvalue.h"
#include "data/models.h"

namespace kestrova {

DataSetModel::DataSetModel(DataSource* source, const QStringList& fieldNames, QObject* parent)
    : QAbstractTableModel(parent), source_(source), names_(fieldNames)
{
    // Columns are resolved once, in the order of names_. Without a dataset they all map to -1, for
    // which data() returns nothing and setData() refuses.
    ClientDataSet* ds = dataSet();
    for (const QString& name : names_)
        fields_.push_back(ds ? ds->def().fieldIndex(name) : -1);
    if (!source_)
        return;
    connect(source_, &DataSource::dataChanged, this, &DataSetModel::refresh);
    connect(source_, &DataSource::stateChanged, this, &DataSetModel::refresh);
    connect(source_, &DataSource::recordChanged, this,
            [this] { emit currentRowChanged(currentRow()); });
    // A field may be shown in several columns, so the loop goes on after a match. During setData
    // this is skipped, because setData announces the whole row itself.
    connect(source_, &DataSource::fieldChanged, this, [this](int field) {
        if (editing_)
            return;
        const int row = currentRow();
        for (size_t c = 0; c < fields_.size(); ++c) {
            if (fields_[c] == field && row >= 0)
                emit dataChanged(index(row, int(c)), index(row, int(c)));
        }
    });
}

ClientDataSet* DataSetModel::dataSet() const
{
    return source_ ? source_->DataSet() : nullptr;
}

int DataSetModel::fieldIndex(int column) const
{
    return column >= 0 && size_t(column) < fields_.size() ? fields_[size_t(column)] : -1;
}

void DataSetModel::refresh()
{
    if (editing_) {
        pendingReset_ = true;
        return;
    }
    // The model keeps no copy of the rows, so nothing has to happen between the two calls.
    beginResetModel();
    endResetModel();
}

int DataSetModel::rowCount(const QModelIndex& parent) const
{
    ClientDataSet* ds = dataSet();
    if (parent.isValid() || !ds)
        return 0;
    return ds->RecordCount() + (ds->insertPosition() >= 0 ? 1 : 0);
}

int DataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(fields_.size());
}

int DataSetModel::currentRow() const
{
    ClientDataSet* ds = dataSet();
    if (!ds)
        return -1;
    const int insertAt = ds->insertPosition();
    if (insertAt >= 0)
        return insertAt;
    return ds->RecNo() - 1;
}

// Needs a dataset; data() ensures this, as checkIndex fails when rowCount() is 0. With
// insertPosition() 2, model row 2 reads the pending record, row 3 reads dataset row 2, and row 1
// is unaffected.
QVariant DataSetModel::valueAt(int row, int field) const
{
    ClientDataSet* ds = dataSet();
    const int insertAt = ds->insertPosition();
    if (insertAt >= 0) {
        if (row == insertAt) {
            const Row* r = ds->currentRow();
            return r && size_t(field) < r->values.size() ? r->values[size_t(field)] : QVariant();
        }
        if (row > insertAt)
            --row;
    }
    return ds->valueAt(row, field);
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !checkIndex(index))
        return {};
    const int field = fieldIndex(index.column());
    if (field < 0 || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const QVariant v = valueAt(index.row(), field);
    if (role == Qt::EditRole)
        return v;
    return storedToString(v);
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    ClientDataSet* ds = dataSet();
    const int field = fieldIndex(index.column());
    if (!ds || role != Qt::EditRole || field < 0 || !index.isValid() || !checkIndex(index))
        return false;
    const int rowsBefore = rowCount();
    editing_ = true;
    pendingReset_ = false;
    bool ok = true;
    try {
        const int insertAt = ds->insertPosition();
        // The record being inserted is already current, so it is written without moving the cursor
        // or calling Edit.
        if (insertAt < 0 || index.row() != insertAt) {
            int row = index.row();
            if (insertAt >= 0 && row > insertAt)
                --row;
            if (ds->RecNo() != row + 1)
                ds->SetRecNo(row + 1);
            ds->Edit();
        }
        ds->fieldAt(field).SetValue(value);
        // A record still being inserted is not posted here, so its other cells can be filled
        // first.
        if (ds->state() == ClientDataSet::State::Edit)
            ds->Post();
    } catch (const std::exception&) {
        ok = false;
    }
    editing_ = false;
    // The common case, one value changed in place, needs no reset of the views.
    if (pendingReset_ && (rowCount() != rowsBefore || currentRow() != index.row())) {
        pendingReset_ = false;
        beginResetModel();
        endResetModel();
    } else {
        pendingReset_ = false;
        // The whole row is announced because fieldChanged was ignored while editing_ was set.
        const int row = currentRow();
        if (row >= 0 && row < rowCount())
            emit dataChanged(this->index(row, 0), this->index(row, columnCount() - 1));
    }
    return ok;
}

bool DataSetModel::insertRows(int row, int count, const QModelIndex& parent)
{
    ClientDataSet* ds = dataSet();
    if (!ds || !ds->Active() || parent.isValid() || count != 1 || row < 0 || row > rowCount())
        return false;
    try {
        // Taken before CheckBrowseMode, which can end a pending insert and so change the row
        // count. The later comparison with RecordCount() catches a row number that no longer has a
        // record.
        const bool atEnd = row >= rowCount();
        ds->CheckBrowseMode();
        // Past the model's limit the new row never appears (no key press, no message).
        if (!canUserInsert(*ds))
            return false;
        if (atEnd || row >= ds->RecordCount()) {
            ds->Append();
        } else {
            // RecNo counts from 1, so model row 0 is record 1.
            ds->SetRecNo(row + 1);
            ds->Insert();
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || !checkIndex(index))
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < names_.size() ? QVariant(names_.at(section)) : QVariant();
    return section + 1;
}

} // namespace kestrova
