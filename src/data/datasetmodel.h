#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>
#include <vector>

namespace kestrova {

class ClientDataSet;
class DataSource;

// A table model over the rows a data source's dataset shows (for grids). Columns are the given
// fields; a new record that is being inserted shows as a row of its own. Edits go through the
// dataset's cursor: move to the row, Edit, write, Post (so field rules and order apply).
class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    DataSetModel(DataSource* source, const QStringList& fieldNames, QObject* parent = nullptr);

    DataSource* source() const { return source_; }
    QStringList fieldNames() const { return names_; }
    int fieldIndex(int column) const; // into the dataset's fields; -1 when out of range

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The grids' insert: one new record before `row`, or after the last one when `row` is
    // rowCount(). A pending edit is posted first. Refused, without a message, when the dataset
    // already holds as many rows as the panel model lets a user add (canUserInsert); rows that
    // the program creates go to the dataset directly and are never limited.
    bool insertRows(int row, int count, const QModelIndex& parent = {}) override;

    // The model row of the dataset's current record (-1 when there is none).
    int currentRow() const;

signals:
    void currentRowChanged(int row);

private:
    ClientDataSet* dataSet() const;
    QVariant valueAt(int row, int field) const;
    void refresh();

    QPointer<DataSource> source_;
    QStringList names_;
    std::vector<int> fields_;
    bool editing_ = false; // inside setData: one row changes, no reset needed
    bool pendingReset_ = false;
};

} // namespace kestrova
