#pragma once

// The table model of a grid: the rows of one data source's dataset, one column per column
// description, the roles the cell delegate paints from. It only reads unless writes are left
// pending (setWritesPending); editors write through the dataset (GridView), and the dataset's
// signals refresh the model.

#include "ui/grid/gridcolumn.h"

#include <QAbstractTableModel>
#include <QList>

namespace kestrova {

class ClientDataSet;
class DataSource;
struct Table;

class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    GridModel(DataSource& source, QList<GridColumn> columns, QObject* parent = nullptr);

    DataSource& source() const { return *source_; }
    ClientDataSet& dataSet() const;
    const QList<GridColumn>& columns() const { return columns_; }
    const GridColumn& column(int c) const { return columns_.at(c); }
    GridColumn& column(int c) { return columns_[c]; }
    int columnOfField(const QString& field) const; // -1 when no column shows it

    // Cells also show data of these sources (words, phone names, expansions): refresh with them.
    void dependsOn(DataSource& other);
    // Every cell and title again (after a change the signals do not tell).
    void refreshAll();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A column title set from outside (captions, the per-model layout): it replaces the column
    // description's title; a title that follows data still wins whenever it has a text.
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;

    bool cellEnabled(const QModelIndex& index) const; // the column's enabled hook for the row

    // Titles without the grids' bold font and title colour: the header's own look.
    void setPlainTitles(bool on);
    bool plainTitles() const { return plainTitles_; }

    // setData writes an editable cell into its row and leaves the dataset in Edit: the window
    // posts it (the installation list, when it is left or an installation is opened). A value
    // the dataset refuses is reported in a message box. Off by default: the model only reads.
    void setWritesPending(bool on) { writesPending_ = on; }
    bool writesPending() const { return writesPending_; }
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // False once the dataset is gone (the data module may go before a window): no rows then.
    bool hasDataSet() const { return !gone_; }

    // An installer's new row before `row` (at the end when `row` is rowCount()), posted at once
    // with its position as `_ID`. Refused, without a message, once the dataset holds as many
    // rows as the panel model lets an installer add.
    bool insertRows(int row, int count, const QModelIndex& parent = {}) override;

private:
    void onData();
    void onField(int fieldIndex);
    bool structureChanged() const;
    void remember();

    DataSource* source_;
    QList<GridColumn> columns_;
    QList<int> fieldIndexes_;
    // What the rows were when last told, to tell a value change from a new set of rows.
    const Table* table_ = nullptr;
    quint64 version_ = 0;
    int rows_ = 0;
    bool plainTitles_ = false;
    bool writesPending_ = false;
    bool gone_ = false;
};

// The text of `field` in row `recNo` (1-based) of a dataset, read without moving its cursor;
// empty when the row does not exist, `ifEmpty` when the dataset has no rows.
QString GetNameTable(ClientDataSet& dataSet, const QString& field, int recNo,
                     const QString& ifEmpty = QString());

} // namespace kestrova
