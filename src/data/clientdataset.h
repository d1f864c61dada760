#pragma once

#include "data/schema.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QTime>
#include <QVariant>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace kestrova {

// A numbered field's name: `_Pz` and 3 give `_Pz3`.
inline QString numbered(const QString& stem, int n)
{
    return stem + QString::number(n);
}

class Database;
class ClientDataSet;
struct Table;

// Misuse of a dataset (unknown field, write outside Edit/Insert, bad conversion).
class DataSetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Thrown by a Before* handler to cancel the operation without a message.
class AbortOperation : public std::exception {
public:
    const char* what() const noexcept override { return "operation aborted"; }
};

// One row of a dataset. values[i] belongs to field i of the dataset's definition (nested fields
// hold no value); nested[i] holds the rows of nested field i (null for other fields).
struct Row {
    std::vector<QVariant> values;
    std::vector<std::unique_ptr<Table>> nested;
    qint64 rowKey = 0; // key in the database file; 0 until stored

    // Only meaningful on installation (master) rows.
    bool loaded = true;         // nested rows are in memory
    bool masterDirty = false;   // the master fields changed since the last save
    bool sectionsDirty = false; // some nested row changed since the last save
    bool loadFailed = false;    // reading the sections failed: a save leaves them as stored
};

// The rows of one dataset under one parent row (or the master rows).
struct Table {
    const DataSetDef* def = nullptr;
    Row* owner = nullptr;        // the parent row; null for the master table
    Row* installation = nullptr; // the master row this table belongs to; null for the master
    std::vector<std::unique_ptr<Row>> rows; // in index order
    quint64 version = 0;                    // bumped on every insert, delete and reorder
    std::vector<int> sortFields; // field indexes the rows are ordered by; empty: the def's index
};

// A typed view of one field of the current record of a dataset. Cheap to copy; valid as long as
// its dataset lives. Reads of a field with no value give 0, empty text or false.
class Field {
public:
    Field() = default;
    Field(ClientDataSet* dataSet, int index) : ds_(dataSet), index_(index) {}

    bool isValid() const { return ds_ && index_ >= 0; }
    const FieldDef& def() const;
    QString FieldName() const;
    FieldKind kind() const;
    int Size() const;
    ClientDataSet& DataSet() const { return *ds_; }
    int index() const { return index_; }

    bool IsNull() const;
    QVariant Value() const;
    // The value before the pending Edit (null while inserting); the value itself in Browse.
    QVariant OldValue() const;
    // Inside the field's change handler: the value that this write replaced (so a handler can
    // tell a real change from the same value stored again); elsewhere OldValue().
    QVariant PriorValue() const;
    int AsInteger() const;
    QString AsString() const;
    bool AsBoolean() const;
    QDate AsDate() const;
    QTime AsTime() const;
    QDateTime AsDateTime() const;

    // Writes need the dataset in Edit or Insert state; a String is cut to its size.
    // Fires the field's change handler after the value is stored.
    void SetValue(const QVariant& value);
    void SetAsInteger(int value);
    void SetAsString(const QString& value);
    void SetAsBoolean(bool value);
    void SetAsDate(const QDate& value);
    void SetAsTime(const QTime& value);
    void SetAsDateTime(const QDateTime& value);
    void Clear();

private:
    ClientDataSet* ds_ = nullptr;
    int index_ = -1;
};

// A cursor over the rows of one dataset: the master rows of a Database, or, for a nested
// dataset, the rows of its parent cursor's current row (it follows the parent: when the
// parent moves, this cursor shows the new parent row's rows from the first).
class ClientDataSet : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };

    // Master cursor over the database's installation rows.
    ClientDataSet(Database& db, const DataSetDef& def, QObject* parent = nullptr);
    // Nested cursor: the rows of `masterCursor`'s current row in the DataSet field of `def`.
    ClientDataSet(ClientDataSet& masterCursor, const DataSetDef& def, QObject* parent = nullptr);
    ~ClientDataSet() override;

    const DataSetDef& def() const { return *def_; }
    QString name() const { return def_->name; }
    ClientDataSet* masterCursor() const { return master_; }
    Database& database() const { return *db_; }

    bool Active() const;
    void Open();
    void Close();
    State state() const { return state_; }

    // Navigation. RecNo is 1-based (0 when empty). Moving first posts a pending edit.
    int RecordCount() const;
    int RecNo() const;
    void SetRecNo(int recNo);
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    bool IsEmpty() const { return RecordCount() == 0; }
    void First();
    void Last();
    void Next();
    void Prior();

    Field FieldByName(const QString& fieldName); // throws DataSetError for an unknown name
    Field FindField(const QString& fieldName);   // invalid Field for an unknown name
    Field fieldAt(int index);

    // Editing. Append/Insert apply field defaults, run BeforeInsert (AbortOperation cancels)
    // and give the new record its own empty nested tables, usable before Post.
    void Edit();
    void Append();
    void Insert();
    void Post();
    void Cancel();
    void Delete(); // runs BeforeDelete (AbortOperation cancels); removes nested rows with it
    void CheckBrowseMode(); // posts a pending Edit/Insert
    void EmptyDataSet();    // removes every row under the current parent (no handlers)

    // While disabled, no change signals are emitted; the last EnableControls emits one refresh.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return disableCount_ > 0; }

    // Moves to the first row (in index order) whose field equals value; false leaves the cursor.
    bool Locate(const QString& fieldName, const QVariant& value);

    struct Bookmark {
        const Table* table = nullptr;
        const Row* row = nullptr;
    };
    Bookmark GetBookmark() const;
    bool BookmarkValid(const Bookmark& bookmark) const;
    void GotoBookmark(const Bookmark& bookmark); // throws DataSetError when not valid

    // Range on the index field (inclusive); only rows inside it are visible.
    void SetRange(const QVariant& low, const QVariant& high);
    void CancelRange();
    // Filter: while Filtered is on, only the rows that `accepts` takes are visible (inside a
    // range, if one is set). Switching filtering off keeps the filter for the next switch on.
    void SetFilter(std::function<bool(const Row&)> accepts);
    void SetFiltered(bool on);
    bool Filtered() const;
    // Index fields separated by ';'; rows of the shown table are re-sorted (stable).
    void SetIndexFieldNames(const QString& names);
    QString IndexFieldNames() const;

    // A second cursor on the same rows with its own position (no handlers copied).
    std::unique_ptr<ClientDataSet> CloneCursor(QObject* parent = nullptr);

    // Row access without moving the cursor (for table models), in visible order.
    const Row* rowAt(int index) const;
    QVariant valueAt(int index, int fieldIndex) const;
    Row* currentRow() const;     // the edit/insert buffer's row while editing
    Table* currentTable() const; // null when the parent has no current row
    // While inserting: the visible position at which the new record shows (Insert: before the
    // current record, Append: after the last); -1 otherwise.
    int insertPosition() const;

    // Event hooks. Handlers may throw AbortOperation (Before*) to cancel.
    std::function<void(ClientDataSet&)> BeforeInsert;
    std::function<void(ClientDataSet&)> AfterInsert;
    std::function<void(ClientDataSet&)> BeforePost;
    std::function<void(ClientDataSet&)> AfterPost;
    std::function<void(ClientDataSet&)> BeforeDelete;
    std::function<void(ClientDataSet&)> AfterDelete;
    std::function<void(ClientDataSet&)> AfterScroll;
    void setOnChange(const QString& fieldName, std::function<void(Field)> handler);

signals:
    void dataChanged();                // rows added, removed or values changed
    void recordChanged();              // the current record is another one
    void stateChanged();               // Browse/Edit/Insert
    void fieldChanged(int fieldIndex); // a field of the current record was written

private:
    void refilter();
    friend class Field;
    struct Impl;
    std::unique_ptr<Impl> d_;
    Database* db_ = nullptr;
    const DataSetDef* def_ = nullptr;
    ClientDataSet* master_ = nullptr;
    State state_ = State::Inactive;
    bool eof_ = true;
    bool bof_ = true;
    int disableCount_ = 0;
};

} // namespace kestrova
