/*
 * Gives callers a movable cursor over the rows of a shared in-memory table, with editing, sorting,
 * ranges, filters and nested detail cursors. A cursor owns no rows except the one being inserted;
 * it remembers the table, its version and the current row, and sync() catches up when the table
 * changed or the parent cursor moved. Navigation posts open edits, syncs, moves, then calls
 * settle(), which tells views and children if the current record is another one. Field objects
 * read and write through their cursor, and a write needs Edit or Insert first. Post puts a new row
 * into the table at its index place and tells other cursors through the database's tableChanged
 * signal.
 */
#include "data/clientdataset.h"

#include "data/database.h"
#include "data/fieldvalue.h"

#include <QHash>
#include <QPointer>
#include <algorithm>
#include <utility>

namespace kestrova {

namespace {

// Turns a list such as "a; b" into field positions, in the order given. An unknown name or a
// DataSet field throws, so rowLess can index values without checking. An empty list gives no
// fields, which means no sorting.
std::vector<int> parseIndex(const DataSetDef& def, const QString& names)
{
    std::vector<int> fields;
    const QStringList parts = names.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        const int i = def.fieldIndex(part.trimmed());
        if (i < 0 || def.fields[size_t(i)].kind == FieldKind::DataSet)
            throw DataSetError(
                (def.name + QStringLiteral(": no index field ") + part.trimmed()).toStdString());
        fields.push_back(i);
    }
    return fields;
}

// Stands for "not known yet" in Impl::lastNotified.
Row* unknownRow()
{
    // This address belongs to no table and is not null, so the next settle() reports a change even
    // when the cursor has no row.
    static Row row;
    return &row;
}

[[noreturn]] void fail(const ClientDataSet& ds, const char* what)
{
    throw DataSetError((ds.name() + QStringLiteral(": ") + QLatin1String(what)).toStdString());
}

} // namespace

// The cursor's private state and the steps the public methods share. Row and table pointers here
// are borrowed from the database's tables; only insertBuffer owns a row.
struct ClientDataSet::Impl {
    ClientDataSet* q = nullptr;
    QPointer<Database> db;
    int parentField = -1; // index of the DataSet field in the master cursor's def
    // Kept apart from master_, which becomes null when the parent cursor is destroyed: such an
    // orphan then counts as inactive instead of turning into a cursor on the master table.
    bool isNested = false;
    std::vector<ClientDataSet*> children;
    bool opened = false;

    // Position: the rows [lo, hi) of seenTable are visible; cur is the row at lo + pos.
    Table* seenTable = nullptr;
    bool stale = true; // the parent moved: show the new parent row's rows from the first
    // The table version that lo, hi, visible and pos were worked out for; a different version
    // makes sync() relocate.
    quint64 seenVersion = 0;
    int lo = 0;
    int hi = 0;
    int pos = 0;
    Row* cur = nullptr;
    // The row settle() last announced, compared by address only.
    Row* lastNotified = nullptr;

    // The order from the definition; a table with empty sortFields is taken to be in this order
    // already.
    std::vector<int> defaultIndex;
    std::vector<int> indexFields;
    // A range limits the first index field only, and both bounds are included.
    bool rangeActive = false;
    QVariant rangeLow;
    QVariant rangeHigh;
    // While filtering is on, only the rows of [lo, hi) that the filter takes are visible.
    std::function<bool(const Row&)> filter;
    bool filtered = false;
    std::vector<int> visible; // table indices of the visible rows while filtering

    std::vector<QVariant> oldValues; // values before the pending Edit
    // Points at the row inside the table: an Edit writes in place, and oldValues is what Cancel
    // puts back.
    Row* editRow = nullptr;
    // A new row stays outside the table until Post, so other cursors cannot see it.
    std::unique_ptr<Row> insertBuffer;
    // Only affects insertPosition(); the index decides where the posted row really lands.
    bool appending = false;

    std::vector<std::function<void(Field)>> onChange;
    int priorIndex = -1; // the field whose change handler runs, and the value its write replaced
    QVariant priorValue;
    QHash<QString, int> fieldLookup; // lower-case name -> index

    // Signals held back while silent() is true. Each is a flag, so many changes end in one signal
    // of each kind.
    bool pendingData = false;
    bool pendingRecord = false;
    bool pendingState = false;

    // A nested cursor is active only if it was opened and its whole chain of parents is active; a
    // top-level one needs an open database.
    bool active() const
    {
        if (!opened)
            return false;
        if (isNested)
            return q->master_ && q->master_->Active();
        return db && db->isOpen();
    }

    // The table this cursor shows now, following the parent's current row.
    Table* table()
    {
        if (!active())
            return nullptr;
        if (!q->master_)
            return &db->masterTable();
        // The parent syncs itself inside this call, so a chain of cursors is brought up to date
        // from the top down.
        Row* parentRow = q->master_->d_->rowForChildren();
        if (!parentRow)
            return nullptr;
        // Nested rows are loaded on first use; the nested tables may only be looked at after this.
        if (!parentRow->loaded)
            db->ensureLoaded(*parentRow);
        if (parentField < 0 || size_t(parentField) >= parentRow->nested.size())
            return nullptr;
        return parentRow->nested[size_t(parentField)].get();
    }

    Row* rowForChildren()
    {
        sync();
        // While a new parent row is being entered, children work on the nested tables of the
        // buffer. Post empties the buffer before it leaves Insert, which is why the pointer is
        // checked as well.
        if (q->state_ == State::Insert && insertBuffer)
            return insertBuffer.get();
        return cur;
    }

    // Switching filtering on has no effect until a filter function is set.
    bool filtering() const { return filtered && filter; }
    int count() const { return filtering() ? int(visible.size()) : hi - lo; }
    // The table index of visible position i.
    int at(int i) const { return filtering() ? visible[size_t(i)] : lo + i; }

    // Compares field by field, and the first difference decides. With no index fields no row is
    // less than another, so the existing order stands.
    bool rowLess(const Row& a, const Row& b) const
    {
        for (int f : indexFields) {
            const int c = compareStored(a.values[size_t(f)], b.values[size_t(f)],
                                        q->def_->fields[size_t(f)].kind);
            if (c != 0)
                return c < 0;
        }
        return false;
    }

    // Sorts the table itself, which its cursors share. The stable sort keeps rows with equal keys
    // in their former order, and the new version makes other cursors find their row again at their
    // next sync.
    void ensureSorted(Table* t)
    {
        const bool wanted =
            t->sortFields.empty() ? indexFields == defaultIndex : t->sortFields == indexFields;
        if (wanted)
            return;
        std::stable_sort(t->rows.begin(), t->rows.end(),
                         [this](const std::unique_ptr<Row>& a, const std::unique_ptr<Row>& b) {
                             return rowLess(*a, *b);
                         });
        // The default order is stored as an empty list, the form the test above expects.
        t->sortFields = indexFields == defaultIndex ? std::vector<int>{} : indexFields;
        t->version = nextTableVersion();
    }

    // Rebuilds the visible rows: first the range, then the filter on the rows inside it. A row is
    // judged only here, so writing a field does not hide its row until the next rebuild.
    void computeSpan(Table* t)
    {
        computeRange(t);
        visible.clear();
        if (!filtering())
            return;
        for (int i = lo; i < hi; ++i) {
            if (filter(*t->rows[size_t(i)]))
                visible.push_back(i);
        }
    }

    // Finds [lo, hi) by binary search, so the rows must already be sorted by the first index
    // field. With keys 1, 3, 3, 5, 8 and the range 3 to 5, lo is 1 and hi is 4, which leaves three
    // rows.
    void computeRange(Table* t)
    {
        const int n = int(t->rows.size());
        if (!rangeActive || indexFields.empty()) {
            lo = 0;
            hi = n;
            return;
        }
        const int f = indexFields.front();
        const FieldKind kind = q->def_->fields[size_t(f)].kind;
        auto first = std::partition_point(
            t->rows.begin(), t->rows.end(), [&](const std::unique_ptr<Row>& r) {
                return compareStored(r->values[size_t(f)], rangeLow, kind) < 0;
            });
        // Searching from first keeps hi from falling below lo: when the high bound is less than
        // the low one, the span is simply empty.
        auto last = std::partition_point(first, t->rows.end(), [&](const std::unique_ptr<Row>& r) {
            return compareStored(r->values[size_t(f)], rangeHigh, kind) <= 0;
        });
        lo = int(first - t->rows.begin());
        hi = int(last - t->rows.begin());
    }

    // Starts afresh on a table, at its first visible row; null detaches the cursor. Nothing is
    // announced here, that is left to settle() or the caller.
    void attach(Table* t)
    {
        seenTable = t;
        pos = 0;
        cur = nullptr;
        lo = hi = 0;
        if (t) {
            // Sorting comes before the span, which relies on the order, and before the version is
            // read, which sorting may change.
            ensureSorted(t);
            computeSpan(t);
            seenVersion = t->version;
            if (count() > 0)
                cur = t->rows[size_t(at(0))].get();
        }
        q->eof_ = q->bof_ = count() == 0;
    }

    // Recomputes the span after a change and keeps the cursor on the same row, wherever it went.
    // If that row is no longer visible, the old position is kept as far as it fits: position 4
    // with four rows left becomes 3.
    void relocate(Table* t)
    {
        const bool hadRow = cur != nullptr;
        computeSpan(t);
        seenVersion = t->version;
        const int n = count();
        if (n == 0) {
            pos = 0;
            cur = nullptr;
            q->eof_ = q->bof_ = true;
            return;
        }
        if (cur) {
            // The row often has not moved, so its old place is tried before the whole span is
            // searched. cur is compared by address and not read.
            if (pos >= 0 && pos < n && t->rows[size_t(at(pos))].get() == cur)
                return;
            for (int i = 0; i < n; ++i) {
                if (t->rows[size_t(at(i))].get() == cur) {
                    pos = i;
                    return;
                }
            }
        }
        pos = std::clamp(pos, 0, n - 1);
        cur = t->rows[size_t(at(pos))].get();
        // The cursor had no row and now has one, so the flags left from the empty state must go. A
        // cursor that lost its row keeps its flags.
        if (!hadRow)
            q->eof_ = q->bof_ = false;
    }

    // Must run before pos, cur or the span are used. It attaches if the parent moved or the table
    // is another one, and relocates if only the version differs.
    void sync()
    {
        if (stale) {
            // Sections are read from the file only here, when someone looks at them.
            stale = false;
            attach(table());
            // parentMoved() has already announced the move, so the settle() that follows must not
            // do it again.
            lastNotified = cur;
            return;
        }
        Table* t = table();
        if (t != seenTable) {
            attach(t);
            return;
        }
        if (!t)
            return;
        // Another cursor may have sorted the shared table differently. Sorting back raises the
        // version, so the test below then relocates.
        ensureSorted(t);
        if (t->version != seenVersion)
            relocate(t);
    }

    // Sets position and row together; a position outside the visible rows gives no current row.
    // Callers look after eof_ and bof_.
    void moveTo(int newPos)
    {
        pos = newPos;
        cur = (seenTable && pos >= 0 && pos < count()) ? seenTable->rows[size_t(at(pos))].get()
                                                       : nullptr;
    }

    // A dataset is silent while its own controls or those of a parent are disabled.
    bool silent() const
    {
        for (const ClientDataSet* ds = q; ds; ds = ds->master_) {
            if (ds->disableCount_ > 0)
                return true;
        }
        return false;
    }
    void emitData()
    {
        if (silent())
            pendingData = true;
        else
            emit q->dataChanged();
    }
    void emitRecord()
    {
        if (silent())
            pendingRecord = true;
        else
            emit q->recordChanged();
    }
    void emitState()
    {
        if (silent())
            pendingState = true;
        else
            emit q->stateChanged();
    }
    // The parent's controls came back: tell the views what they missed.
    void flushFromParent()
    {
        // The cursor's own controls are still off, so its flags and those of its children wait for
        // its own EnableControls().
        if (q->disableCount_ > 0)
            return;
        // Copied and cleared before emitting, so a change made by a slot is not wiped out
        // afterwards.
        const bool data = pendingData, record = pendingRecord, state = pendingState;
        pendingData = pendingRecord = pendingState = false;
        if (state)
            emit q->stateChanged();
        if (data)
            emit q->dataChanged();
        if (record)
            emit q->recordChanged();
        for (ClientDataSet* child : children)
            child->d_->flushFromParent();
    }
    void emitTableChanged()
    {
        // The cursor names itself as the source, so that its own tableChanged handler skips the
        // signal.
        if (db && seenTable)
            emit db->tableChanged(seenTable, q);
    }

    // After every operation: when the current record is another one, tell views and children.
    void settle()
    {
        Row* now = rowForChildren();
        if (now == lastNotified)
            return;
        // Set before anything is told, so a handler that calls back into this cursor does not
        // announce the same row twice.
        lastNotified = now;
        emitRecord();
        // Loops over a copy, because a handler may add or remove children. They move before
        // AfterScroll runs, so that handler already finds them under the new record.
        for (ClientDataSet* child : std::vector<ClientDataSet*>(children))
            child->d_->parentMoved();
        if (q->AfterScroll)
            q->AfterScroll(*q);
    }

    // Leaves Edit/Insert without handlers (the rows under it went away).
    void dropEdits()
    {
        // Children go first, since their rows hang from the row this cursor is editing.
        for (ClientDataSet* child : children)
            child->d_->dropEdits();
        if (q->state_ == State::Edit || q->state_ == State::Insert) {
            insertBuffer.reset();
            oldValues.clear();
            // The pointer is dropped without restoring oldValues, because the row it points at may
            // no longer exist.
            editRow = nullptr;
            q->state_ = State::Browse;
            emitState();
        }
    }

    // Only marks the cursor as stale and spreads the news down the chain. The new section is
    // loaded when somebody reads it, so moving through parents does not by itself load all their
    // sections.
    void parentMoved()
    {
        dropEdits();
        stale = true;
        // The new row is not known without loading it, and this value differs from whatever is
        // found.
        lastNotified = unknownRow();
        const State s = active() ? State::Browse : State::Inactive;
        if (q->state_ != s) {
            q->state_ = s;
            emitState();
        }
        emitData();
        emitRecord();
        for (ClientDataSet* child : std::vector<ClientDataSet*>(children))
            child->d_->parentMoved();
        if (q->AfterScroll)
            q->AfterScroll(*q);
    }

    Row* editTarget()
    {
        if (q->state_ == State::Insert)
            return insertBuffer.get();
        if (q->state_ == State::Edit)
            return editRow;
        return nullptr;
    }

    void markDirty(Row* r)
    {
        if (!db || !seenTable)
            return;
        // Only a top-level cursor passes the row; a nested one passes null and leaves the table to
        // say what changed.
        db->noteChanged(*seenTable, q->master_ ? nullptr : r);
    }

    // The one way into a row's values: it checks the state, converts, stores, signals, then runs
    // the field's change handler. Without Edit or Insert it throws.
    void write(int index, const QVariant& value)
    {
        if (q->state_ != State::Edit && q->state_ != State::Insert)
            fail(*q, "dataset not in edit or insert mode");
        const FieldDef& f = q->def_->fields.at(size_t(index));
        // Conversion can throw, so it comes before the row is touched; a refused value leaves the
        // old one in place.
        QVariant stored = toStored(f, value);
        Row* r = editTarget();
        if (!r)
            fail(*q, "no current record");
        QVariant replaced = std::exchange(r->values.at(size_t(index)), std::move(stored));
        // An edited row is already in the table, so the change is noted now. An inserted row is
        // noted by Post.
        if (q->state_ == State::Edit)
            markDirty(r);
        if (!silent())
            emit q->fieldChanged(index);
        else
            pendingData = true;
        if (size_t(index) < onChange.size() && onChange[size_t(index)]) {
            // Handlers may write fields again: keep the outer write's prior value for after.
            const int outerIndex = std::exchange(priorIndex, index);
            QVariant outerValue = std::exchange(priorValue, std::move(replaced));
            try {
                onChange[size_t(index)](Field(q, index));
            } catch (...) {
                // An exception from the handler must not leave its prior value behind. The new
                // field value stays in the row.
                priorIndex = outerIndex;
                priorValue = std::move(outerValue);
                throw;
            }
            priorIndex = outerIndex;
            priorValue = std::move(outerValue);
        }
    }

    // Builds a row that is not yet in any table, with default values filled in. Its nested tables
    // exist from the start, so children can take rows before the parent is posted.
    std::unique_ptr<Row> newRow(Table* t)
    {
        auto row = std::make_unique<Row>();
        const auto& fields = q->def_->fields;
        row->values.resize(fields.size());
        row->nested.resize(fields.size());
        for (size_t i = 0; i < fields.size(); ++i) {
            const FieldDef& f = fields[i];
            if (f.kind == FieldKind::DataSet) {
                auto nt = std::make_unique<Table>();
                nt->def = db->findDef(f.nested);
                // This pointer stays good when the row is posted, because only the unique_ptr
                // moves and not the row itself.
                nt->owner = row.get();
                // A row made by a top-level cursor is its own installation; below that, the value
                // is inherited from the table.
                nt->installation = q->master_ ? t->installation : row.get();
                nt->version = nextTableVersion();
                row->nested[i] = std::move(nt);
            } else if (f.defaultValue.isValid()) {
                row->values[i] = toStored(f, f.defaultValue);
            }
        }
        return row;
    }

    // Finds the place after rows with an equal key: inserting 4 into 2, 4, 4, 7 gives index 3.
    // Without index fields the result is the end of the table. The rows must be sorted.
    size_t insertionPoint(Table* t, const Row& r) const
    {
        auto it = std::upper_bound(
            t->rows.begin(), t->rows.end(), r,
            [this](const Row& a, const std::unique_ptr<Row>& b) { return rowLess(a, *b); });
        return size_t(it - t->rows.begin());
    }

    // Returns an index into the table, not a visible position, or -1 if the row is gone. The
    // cursor's own place is tried first, with a bounds check in case the table has shrunk since
    // the last sync.
    int tableIndexOf(Table* t, const Row* r) const
    {
        if (pos >= 0 && pos < count() && at(pos) < int(t->rows.size()) &&
            t->rows[size_t(at(pos))].get() == r)
            return at(pos);
        for (size_t i = 0; i < t->rows.size(); ++i) {
            if (t->rows[i].get() == r)
                return int(i);
        }
        return -1;
    }

    // Puts `r` (now at table index `from`, or new when from < 0) at its index place.
    void place(Table* t, std::unique_ptr<Row> owned, int from)
    {
        if (from >= 0) {
            // The row is taken out before its new place is searched, because the rest is still
            // sorted while its changed key is not. When 1 in 1, 2, 3 becomes 9, the search runs
            // over 2, 3 and gives 2, 3, 9.
            owned = std::move(t->rows[size_t(from)]);
            t->rows.erase(t->rows.begin() + from);
        }
        Row* r = owned.get();
        const size_t at = insertionPoint(t, *r);
        t->rows.insert(t->rows.begin() + qsizetype(at), std::move(owned));
        t->version = nextTableVersion();
        // Makes relocate() look for the placed row. If the range or filter hides it, relocate()
        // picks a row near the old position instead.
        cur = r;
        relocate(t);
        if (cur != r)
            return; // outside the range: the cursor stays at its position
        q->eof_ = q->bof_ = false;
    }

    // Compares with the values saved by Edit(), so it only makes sense while an Edit is pending.
    bool keyChanged(const Row& r) const
    {
        for (int f : indexFields) {
            if (compareStored(oldValues[size_t(f)], r.values[size_t(f)],
                              q->def_->fields[size_t(f)].kind) != 0)
                return true;
        }
        return false;
    }

    void requireActive() const
    {
        if (!active())
            fail(*q, "cannot perform this operation on a closed dataset");
    }

    // Posting comes first because it can move rows or change the version; sync() then gives the
    // caller a span that fits the result.
    void prepareMove()
    {
        q->CheckBrowseMode();
        sync();
    }
};

// ---------------------------------------------------------------------------------------------
// Field

const FieldDef& Field::def() const
{
    return ds_->def().fields.at(size_t(index_));
}
QString Field::FieldName() const
{
    return def().name;
}
FieldKind Field::kind() const
{
    return def().kind;
}
int Field::Size() const
{
    return def().size;
}

// Looks up the current row at the time of the call, so a Field kept while the cursor moves gives
// the new record's value. No record gives an invalid QVariant, the same as a null field.
QVariant Field::Value() const
{
    const Row* r = ds_->currentRow();
    if (!r || size_t(index_) >= r->values.size())
        return {};
    return r->values[size_t(index_)];
}

// The value before the pending Edit. A new row has none, and in Browse state old and current value
// are the same.
QVariant Field::OldValue() const
{
    if (ds_->state() == ClientDataSet::State::Insert)
        return {};
    if (ds_->state() == ClientDataSet::State::Edit) {
        const auto& old = ds_->d_->oldValues;
        return size_t(index_) < old.size() ? old[size_t(index_)] : QVariant();
    }
    return Value();
}

// Inside a change handler this is the value just replaced, elsewhere the old value. If a field
// goes from 10 to 20 and then to 30 in one Edit, the second handler call gets 20 here and 10 from
// OldValue().
QVariant Field::PriorValue() const
{
    if (ds_->d_->priorIndex == index_)
        return ds_->d_->priorValue;
    return OldValue();
}

bool Field::IsNull() const
{
    return !Value().isValid();
}
int Field::AsInteger() const
{
    return storedToInt(def(), Value());
}
QString Field::AsString() const
{
    return storedToString(Value());
}
bool Field::AsBoolean() const
{
    return storedToBool(def(), Value());
}
// A date-time gives its date part; null or any other type gives an invalid QDate.
QDate Field::AsDate() const
{
    const QVariant v = Value();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return v.typeId() == QMetaType::QDate ? v.toDate() : QDate();
}
QTime Field::AsTime() const
{
    const QVariant v = Value();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().time();
    return v.typeId() == QMetaType::QTime ? v.toTime() : QTime();
}
QDateTime Field::AsDateTime() const
{
    const QVariant v = Value();
    // A plain date becomes the start of that day in local time.
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime() : QDateTime();
}

void Field::SetValue(const QVariant& value)
{
    ds_->d_->write(index_, value);
}
void Field::SetAsInteger(int value)
{
    SetValue(QVariant(value));
}
void Field::SetAsString(const QString& value)
{
    SetValue(QVariant(value));
}
void Field::SetAsBoolean(bool value)
{
    SetValue(QVariant(value));
}
// An invalid date is stored as null, so reading it back gives IsNull(). The time and date-time
// setters do the same.
void Field::SetAsDate(const QDate& value)
{
    SetValue(value.isValid() ? QVariant(value) : QVariant());
}
void Field::SetAsTime(const QTime& value)
{
    SetValue(value.isValid() ? QVariant(value) : QVariant());
}
void Field::SetAsDateTime(const QDateTime& value)
{
    SetValue(value.isValid() ? QVariant(value) : QVariant());
}
// Goes through the normal write, so it needs Edit or Insert and runs the change handler.
void Field::Clear()
{
    SetValue(QVariant());
}

// ---------------------------------------------------------------------------------------------
// ClientDataSet

ClientDataSet::ClientDataSet(Database& db, const DataSetDef& def, QObject* parent)
    : QObject(parent), d_(std::make_unique<Impl>()), db_(&db), def_(&def)
{
    d_->q = this;
    d_->db = &db;
    d_->defaultIndex = parseIndex(def, def.indexField);
    d_->indexFields = d_->defaultIndex;
    // One slot for each field, so handlers are found by field index.
    d_->onChange.resize(def.fields.size());
    for (size_t i = 0; i < def.fields.size(); ++i)
        d_->fieldLookup.insert(def.fields[i].name.toLower(), int(i));
    connect(&db, &Database::reset, this, [this] {
        if (d_->isNested)
            return; // follows its parent
        // Cancel would write old values back into a row that the reset may have removed, so edits
        // are just dropped.
        d_->dropEdits();
        d_->attach(d_->table());
        const State s = d_->active() ? State::Browse : State::Inactive;
        if (state_ != s) {
            state_ = s;
            d_->emitState();
        }
        // Forces settle() to announce the record, even if a new row has the old address or there
        // was no row before and after.
        d_->lastNotified = unknownRow();
        d_->emitData();
        d_->settle();
    });
    connect(&db, &Database::tableChanged, this, [this](Table* table, QObject* source) {
        // Reacts only to other cursors that changed the table shown here.
        if (source == this || table != d_->seenTable)
            return;
        d_->sync();
        d_->emitData();
        d_->settle();
    });
}

// Makes a cursor on one DataSet field of the master cursor. The field is checked before the cursor
// joins the master's children, and a missing or unsuitable one throws.
ClientDataSet::ClientDataSet(ClientDataSet& masterCursor, const DataSetDef& def, QObject* parent)
    : ClientDataSet(masterCursor.database(), def, parent)
{
    master_ = &masterCursor;
    d_->isNested = true;
    d_->parentField = masterCursor.def().fieldIndex(def.parentField);
    if (d_->parentField < 0 ||
        masterCursor.def().fields[size_t(d_->parentField)].kind != FieldKind::DataSet)
        throw DataSetError((def.name + QStringLiteral(": parent field ") + def.parentField +
                            QStringLiteral(" missing in ") + masterCursor.name())
                               .toStdString());
    masterCursor.d_->children.push_back(this);
    // Under an open master the cursor opens at once but stays stale, so nothing is loaded until it
    // is read.
    if (masterCursor.d_->opened) {
        d_->opened = true;
        d_->stale = true;
        state_ = d_->active() ? State::Browse : State::Inactive;
    }
}

// Children are not deleted; losing master_ leaves them inactive. A nested cursor also leaves its
// parent's list, which would otherwise keep a dead pointer.
ClientDataSet::~ClientDataSet()
{
    for (ClientDataSet* child : d_->children)
        child->master_ = nullptr;
    if (master_) {
        auto& siblings = master_->d_->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
}

bool ClientDataSet::Active() const
{
    return d_->active();
}

// Opens the cursor and its children. It may be called while the database is closed: the cursor
// then stays Inactive, and the reset handler of a top-level cursor turns it to Browse later.
void ClientDataSet::Open()
{
    if (!d_->opened) {
        d_->opened = true;
        if (d_->isNested) {
            d_->stale = true;
        } else {
            d_->attach(d_->table());
            d_->lastNotified = unknownRow();
        }
    }
    if (state_ == State::Inactive && d_->active()) {
        state_ = State::Browse;
        d_->emitState();
    }
    for (ClientDataSet* child : d_->children)
        child->Open();
    d_->emitData();
    // For a nested cursor settle() would sync and so load its section; the parent's settle()
    // informs it instead.
    if (!d_->isNested)
        d_->settle();
}

// Leaves a pending edit without posting and without its handlers, closes the children, then lets
// go of the table.
void ClientDataSet::Close()
{
    d_->dropEdits();
    for (ClientDataSet* child : d_->children)
        child->Close();
    d_->opened = false;
    d_->attach(nullptr);
    // With stale cleared and no table, sync() has nothing to do until Open() is called again.
    d_->stale = false;
    if (state_ != State::Inactive) {
        state_ = State::Inactive;
        d_->emitState();
    }
    d_->emitData();
    d_->settle();
}

// Counts the rows that range and filter let through; a row still being inserted is not among them.
int ClientDataSet::RecordCount() const
{
    d_->sync();
    return d_->count();
}

// Counts from 1; 0 means there are no visible rows.
int ClientDataSet::RecNo() const
{
    d_->sync();
    return d_->count() == 0 ? 0 : d_->pos + 1;
}

void ClientDataSet::SetRecNo(int recNo)
{
    d_->prepareMove();
    const int n = d_->count();
    if (n == 0)
        return;
    // Out-of-range numbers go to the nearest row: with 5 rows, 9 gives position 4 and 0 gives
    // position 0.
    d_->moveTo(std::clamp(recNo, 1, n) - 1);
    eof_ = bof_ = false;
    d_->settle();
}

void ClientDataSet::First()
{
    d_->prepareMove();
    d_->moveTo(0);
    bof_ = true;
    eof_ = d_->count() == 0;
    d_->settle();
}

// Sets eof_ at once although the cursor stands on the last row. On an empty set both flags are
// true.
void ClientDataSet::Last()
{
    d_->prepareMove();
    d_->moveTo(std::max(0, d_->count() - 1));
    eof_ = true;
    bof_ = d_->count() == 0;
    d_->settle();
}

// Going past the end keeps the last row and only sets eof_. With three rows, two calls from the
// first reach position 2 and the third sets the flag, so a loop until eof_ sees each row once.
void ClientDataSet::Next()
{
    d_->prepareMove();
    if (d_->pos + 1 < d_->count()) {
        d_->moveTo(d_->pos + 1);
        bof_ = false;
        eof_ = false;
    } else {
        eof_ = true;
    }
    d_->settle();
}

void ClientDataSet::Prior()
{
    d_->prepareMove();
    if (d_->pos > 0 && d_->count() > 0) {
        d_->moveTo(d_->pos - 1);
        eof_ = false;
        bof_ = false;
    } else {
        bof_ = true;
    }
    d_->settle();
}

// Ignores case. An unknown name gives an invalid Field here, while FieldByName() throws.
Field ClientDataSet::FindField(const QString& fieldName)
{
    const auto it = d_->fieldLookup.constFind(fieldName.toLower());
    if (it == d_->fieldLookup.constEnd())
        return {};
    return Field(this, it.value());
}

Field ClientDataSet::FieldByName(const QString& fieldName)
{
    Field f = FindField(fieldName);
    if (!f.isValid())
        throw DataSetError(
            (name() + QStringLiteral(": field '") + fieldName + QStringLiteral("' not found"))
                .toStdString());
    return f;
}

Field ClientDataSet::fieldAt(int index)
{
    if (index < 0 || size_t(index) >= def_->fields.size())
        throw DataSetError(
            (name() + QStringLiteral(": no field number ") + QString::number(index)).toStdString());
    return Field(this, index);
}

void ClientDataSet::Edit()
{
    if (state_ == State::Edit || state_ == State::Insert)
        return;
    d_->requireActive();
    d_->prepareMove();
    // With nothing to edit, Edit starts a new row instead.
    if (d_->count() == 0) {
        Insert();
        return;
    }
    d_->editRow = d_->cur;
    // The edit changes the table's own row, so this copy is the only way back for Cancel.
    d_->oldValues = d_->cur->values;
    state_ = State::Edit;
    d_->emitState();
}

// Starts a new row in the buffer. A nested cursor needs a parent row for this, otherwise it
// throws.
void ClientDataSet::Append()
{
    d_->requireActive();
    CheckBrowseMode();
    d_->sync();
    Table* t = d_->seenTable;
    if (!t)
        fail(*this, "no parent record");
    try {
        if (BeforeInsert)
            BeforeInsert(*this);
    } catch (const AbortOperation&) {
        // A handler refuses the insert by throwing AbortOperation; nothing has been created yet,
        // so returning is enough.
        return;
    }
    // The handler may have moved this cursor or its parent, so the table is read again.
    d_->sync();
    t = d_->seenTable;
    if (!t)
        fail(*this, "no parent record");
    d_->insertBuffer = d_->newRow(t);
    d_->appending = true;
    state_ = State::Insert;
    d_->emitState();
    d_->emitData();
    // The buffer is now the row for children, so this moves them to its own nested tables. The
    // state and the buffer must be set before.
    d_->settle();
    if (AfterInsert)
        AfterInsert(*this);
}

void ClientDataSet::Insert()
{
    Append();
    d_->appending = false;
}

// Ends an Edit or Insert and does nothing in other states. If BeforePost throws AbortOperation,
// the edit stays open.
void ClientDataSet::Post()
{
    if (state_ != State::Edit && state_ != State::Insert)
        return;
    // Children post first, while their rows still hang from the row being edited or from the
    // buffer.
    for (ClientDataSet* child : std::vector<ClientDataSet*>(d_->children))
        child->CheckBrowseMode();
    try {
        if (BeforePost)
            BeforePost(*this);
    } catch (const AbortOperation&) {
        return;
    }
    // BeforePost may itself have posted or cancelled; then nothing is left to do.
    if (state_ != State::Edit && state_ != State::Insert)
        return;
    d_->sync();
    Table* t = d_->seenTable;
    if (!t)
        fail(*this, "no parent record");
    if (state_ == State::Insert) {
        std::unique_ptr<Row> row = std::move(d_->insertBuffer);
        // The address is taken before ownership moves to the table, and stays valid since the row
        // itself does not move.
        Row* r = row.get();
        d_->place(t, std::move(row), -1);
        if (d_->db)
            d_->db->noteChanged(*t, master_ ? nullptr : r);
    } else {
        Row* r = d_->editRow;
        const int at = r ? d_->tableIndexOf(t, r) : -1;
        // The row is already in the table and only changes place if an index field changed.
        if (r && at >= 0 && d_->keyChanged(*r))
            d_->place(t, nullptr, at);
        if (r && d_->db)
            d_->db->noteChanged(*t, master_ ? nullptr : r);
        d_->oldValues.clear();
        d_->editRow = nullptr;
    }
    state_ = State::Browse;
    d_->emitState();
    d_->emitData();
    d_->emitTableChanged();
    if (AfterPost)
        AfterPost(*this);
    // A posted new row keeps its address, so if it is visible settle() finds no other record and
    // the children stay where they are.
    d_->settle();
}

// Undoes the children first, then this cursor. An edited row gets its saved values back; a new row
// is thrown away with its nested tables.
void ClientDataSet::Cancel()
{
    if (state_ != State::Edit && state_ != State::Insert)
        return;
    for (ClientDataSet* child : std::vector<ClientDataSet*>(d_->children))
        child->Cancel();
    if (state_ == State::Edit) {
        if (d_->editRow && d_->editRow->values.size() == d_->oldValues.size())
            d_->editRow->values = d_->oldValues;
        d_->oldValues.clear();
        d_->editRow = nullptr;
    } else {
        d_->insertBuffer.reset();
    }
    state_ = State::Browse;
    d_->emitState();
    d_->emitData();
    // After a cancelled insert the current row is the one from before, so children return to its
    // tables.
    d_->settle();
}

// Removes the current row; in Insert state it only cancels, since the new row is not in the table
// yet.
void ClientDataSet::Delete()
{
    if (state_ == State::Insert) {
        Cancel();
        return;
    }
    d_->requireActive();
    for (ClientDataSet* child : std::vector<ClientDataSet*>(d_->children))
        child->CheckBrowseMode();
    d_->sync();
    if (!d_->cur)
        fail(*this, "cannot perform this operation on an empty dataset");
    // The row is about to go, so its edit is undone rather than posted, and BeforePost does not
    // run for it.
    if (state_ == State::Edit) {
        if (d_->editRow && d_->editRow->values.size() == d_->oldValues.size())
            d_->editRow->values = d_->oldValues;
        d_->oldValues.clear();
        d_->editRow = nullptr;
        state_ = State::Browse;
        d_->emitState();
    }
    try {
        if (BeforeDelete)
            BeforeDelete(*this);
    } catch (const AbortOperation&) {
        return;
    }
    // BeforeDelete may have moved the cursor or begun an edit, so position and row are taken
    // afresh.
    CheckBrowseMode();
    d_->sync();
    Table* t = d_->seenTable;
    Row* victim = d_->cur;
    if (!t || !victim)
        fail(*this, "cannot perform this operation on an empty dataset");
    const int at = d_->tableIndexOf(t, victim);
    if (at < 0)
        fail(*this, "record not found");
    if (d_->db)
        d_->db->noteDeleted(*t, *victim);
    // Keeps the row alive after it has left the table, because children may still refer to its
    // nested tables.
    std::unique_ptr<Row> hold = std::move(t->rows[size_t(at)]);
    t->rows.erase(t->rows.begin() + at);
    t->version = nextTableVersion();
    // With no row to look for, relocate() keeps the position, which now holds the next row.
    // Deleting position 2 of five shows the former fourth row; deleting the last shows the one
    // before it.
    d_->cur = nullptr;
    d_->relocate(t);
    eof_ = bof_ = d_->count() == 0;
    d_->emitData();
    d_->emitTableChanged();
    d_->settle(); // children leave the deleted row's tables before they go
    hold.reset();
    if (AfterDelete)
        AfterDelete(*this);
}

// Posts from the deepest child upwards, so details are in place before their parent row is posted.
void ClientDataSet::CheckBrowseMode()
{
    for (ClientDataSet* child : std::vector<ClientDataSet*>(d_->children))
        child->CheckBrowseMode();
    if (state_ == State::Edit || state_ == State::Insert)
        Post();
}

// Removes all rows of the table, also those hidden by a range or filter, and runs neither
// BeforeDelete nor AfterDelete.
void ClientDataSet::EmptyDataSet()
{
    d_->requireActive();
    Cancel();
    d_->sync();
    Table* t = d_->seenTable;
    if (!t || t->rows.empty())
        return;
    std::vector<std::unique_ptr<Row>> hold;
    // The rows stay alive in hold until the function returns, after settle() has moved the
    // children away.
    hold.swap(t->rows);
    if (d_->db) {
        for (auto& r : hold)
            d_->db->noteDeleted(*t, *r);
    }
    t->version = nextTableVersion();
    d_->cur = nullptr;
    d_->relocate(t);
    d_->emitData();
    d_->emitTableChanged();
    d_->settle();
}

// Calls nest: views hear again only after as many calls of EnableControls().
void ClientDataSet::DisableControls()
{
    ++disableCount_;
}

void ClientDataSet::EnableControls()
{
    if (disableCount_ == 0)
        return;
    if (--disableCount_ > 0)
        return;
    // Only what changed while the controls were off is told: a section that was merely posted
    // and put back at its record (every step of an exchange) leaves the views alone.
    const bool state = d_->pendingState;
    const bool data = d_->pendingData;
    const bool record = d_->pendingRecord;
    d_->pendingData = d_->pendingRecord = d_->pendingState = false;
    if (state)
        emit stateChanged();
    if (data)
        emit dataChanged();
    if (record)
        emit recordChanged();
    for (ClientDataSet* child : d_->children)
        child->d_->flushFromParent();
}

// Searches the visible rows from the first and stops at the first match. Open edits are posted
// even if nothing is found, but the cursor then stays put. An unknown field name throws.
bool ClientDataSet::Locate(const QString& fieldName, const QVariant& value)
{
    const Field f = FieldByName(fieldName);
    d_->prepareMove();
    QVariant key;
    try {
        key = toStored(f.def(), value);
    } catch (const DataSetError&) {
        // A value the field cannot hold cannot be in the table either, so this counts as not
        // found.
        return false;
    }
    const FieldKind kind = f.kind();
    Table* t = d_->seenTable;
    for (int i = 0; t && i < d_->count(); ++i) {
        if (compareStored(t->rows[size_t(d_->at(i))]->values[size_t(f.index())], key, kind) == 0) {
            d_->moveTo(i);
            eof_ = bof_ = false;
            d_->settle();
            return true;
        }
    }
    return false;
}

// A bookmark is just two addresses. It fits only while the row is in the same table, so test it
// with BookmarkValid(), which compares addresses and does not read the row.
ClientDataSet::Bookmark ClientDataSet::GetBookmark() const
{
    d_->sync();
    return Bookmark{d_->seenTable, d_->cur};
}

bool ClientDataSet::BookmarkValid(const Bookmark& bookmark) const
{
    d_->sync();
    if (!bookmark.row || bookmark.table != d_->seenTable || !d_->seenTable)
        return false;
    for (int i = 0; i < d_->count(); ++i) {
        if (d_->seenTable->rows[size_t(d_->at(i))].get() == bookmark.row)
            return true;
    }
    return false;
}

// Throws if the row is gone, hidden by range or filter, or in another table, such as the section
// of another parent row.
void ClientDataSet::GotoBookmark(const Bookmark& bookmark)
{
    d_->prepareMove();
    if (bookmark.table == d_->seenTable && d_->seenTable) {
        for (int i = 0; i < d_->count(); ++i) {
            if (d_->seenTable->rows[size_t(d_->at(i))].get() == bookmark.row) {
                d_->moveTo(i);
                eof_ = bof_ = false;
                d_->settle();
                return;
            }
        }
    }
    fail(*this, "bookmark not found");
}

// Shows only rows whose first index field lies between low and high, both included, and goes to
// the first of them. Throws if there is no index.
void ClientDataSet::SetRange(const QVariant& low, const QVariant& high)
{
    d_->prepareMove();
    if (d_->indexFields.empty())
        fail(*this, "no index for a range");
    const FieldDef& f = def_->fields[size_t(d_->indexFields.front())];
    d_->rangeLow = toStored(f, low);
    d_->rangeHigh = toStored(f, high);
    d_->rangeActive = true;
    if (d_->seenTable)
        d_->attach(d_->seenTable);
    d_->emitData();
    d_->settle();
}

// Shows all rows again but, unlike SetRange(), stays on the current record. If there was none, it
// goes to the first row.
void ClientDataSet::CancelRange()
{
    d_->prepareMove();
    if (!d_->rangeActive)
        return;
    d_->rangeActive = false;
    d_->rangeLow = d_->rangeHigh = QVariant();
    if (d_->seenTable) {
        const bool hadRow = d_->cur != nullptr;
        d_->relocate(d_->seenTable);
        if (!hadRow)
            d_->attach(d_->seenTable);
    }
    d_->emitData();
    d_->settle();
}

// The function is stored even while filtering is off and takes effect once SetFiltered(true) is
// called.
void ClientDataSet::SetFilter(std::function<bool(const Row&)> accepts)
{
    d_->prepareMove();
    d_->filter = std::move(accepts);
    refilter();
}

void ClientDataSet::SetFiltered(bool on)
{
    d_->prepareMove();
    if (d_->filtered == on)
        return;
    d_->filtered = on;
    refilter();
}

bool ClientDataSet::Filtered() const
{
    return d_->filtered;
}

// Rebuilds the visible rows after a filter change and stays on the current record if it still
// shows; a cursor without a record starts at the first row.
void ClientDataSet::refilter()
{
    if (d_->seenTable) {
        const bool hadRow = d_->cur != nullptr;
        d_->relocate(d_->seenTable);
        if (!hadRow)
            d_->attach(d_->seenTable);
    }
    d_->emitData();
    d_->settle();
}

// Sorts by other fields and stays on the current record; a blank text brings back the default
// order. Names are parsed first, so a wrong one throws before open edits are posted.
void ClientDataSet::SetIndexFieldNames(const QString& names)
{
    std::vector<int> fields =
        names.trimmed().isEmpty() ? d_->defaultIndex : parseIndex(*def_, names);
    d_->prepareMove();
    if (fields == d_->indexFields)
        return;
    d_->indexFields = std::move(fields);
    // The bounds were meant for the old first index field and cannot be used with another.
    d_->rangeActive = false;
    if (Table* t = d_->seenTable) {
        d_->ensureSorted(t);
        d_->relocate(t);
    }
    d_->emitData();
    d_->settle();
}

QString ClientDataSet::IndexFieldNames() const
{
    QStringList names;
    for (int f : d_->indexFields)
        names << def_->fields[size_t(f)].name;
    return names.join(QLatin1Char(';'));
}

// Makes a second cursor on the same rows with the same index, range and filter. Handlers and the
// count of disabled controls are not copied.
std::unique_ptr<ClientDataSet> ClientDataSet::CloneCursor(QObject* parent)
{
    std::unique_ptr<ClientDataSet> clone =
        master_ ? std::make_unique<ClientDataSet>(*master_, *def_, parent)
                : std::make_unique<ClientDataSet>(*db_, *def_, parent);
    clone->d_->indexFields = d_->indexFields;
    clone->d_->rangeActive = d_->rangeActive;
    clone->d_->rangeLow = d_->rangeLow;
    clone->d_->rangeHigh = d_->rangeHigh;
    clone->d_->filter = d_->filter;
    clone->d_->filtered = d_->filtered;
    if (d_->opened) {
        clone->d_->opened = true;
        // Attaches now instead of waiting for the first read, because the row to take over must be
        // looked up in the table.
        clone->d_->stale = false;
        clone->d_->attach(clone->d_->table());
        clone->state_ = clone->d_->active() ? State::Browse : State::Inactive;
        d_->sync();
        if (d_->cur && clone->d_->seenTable == d_->seenTable) {
            // Takes over the row by address, and relocate() then works out its position.
            clone->d_->cur = d_->cur;
            clone->d_->relocate(clone->d_->seenTable);
            clone->eof_ = clone->bof_ = false;
        }
        // The starting record counts as known, so the clone's first operation does not announce it
        // as new.
        clone->d_->lastNotified = clone->d_->rowForChildren();
    }
    return clone;
}

// Reads a visible row by position, from 0, without moving the cursor; null if out of range. The
// table keeps ownership.
const Row* ClientDataSet::rowAt(int index) const
{
    d_->sync();
    if (!d_->seenTable || index < 0 || index >= d_->count())
        return nullptr;
    return d_->seenTable->rows[size_t(d_->at(index))].get();
}

QVariant ClientDataSet::valueAt(int index, int fieldIndex) const
{
    const Row* r = rowAt(index);
    if (!r || fieldIndex < 0 || size_t(fieldIndex) >= r->values.size())
        return {};
    return r->values[size_t(fieldIndex)];
}

// The row that Fields read from: the buffer in Insert, the edited row in Edit even if the cursor
// no longer shows it, otherwise the cursor's row, which may be null.
Row* ClientDataSet::currentRow() const
{
    d_->sync();
    if (state_ == State::Insert)
        return d_->insertBuffer.get();
    if (state_ == State::Edit && d_->editRow)
        return d_->editRow;
    return d_->cur;
}

Table* ClientDataSet::currentTable() const
{
    d_->sync();
    return d_->seenTable;
}

// The visible position that stands for the unposted row, or -1 outside Insert. With five rows and
// the cursor at position 2 it is 5 for Append and 2 for Insert.
int ClientDataSet::insertPosition() const
{
    if (state_ != State::Insert)
        return -1;
    d_->sync();
    return d_->appending ? d_->count() : std::min(d_->pos, d_->count());
}

// A field has one handler: a new one replaces it, and an empty function removes it. An unknown
// name throws.
void ClientDataSet::setOnChange(const QString& fieldName, std::function<void(Field)> handler)
{
    const Field f = FieldByName(fieldName);
    d_->onChange[size_t(f.index())] = std::move(handler);
}

} // namespace kestrova
