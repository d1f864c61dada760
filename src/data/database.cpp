#include "data/database.h"

#include "data/fieldvalue.h"
#include "data/sqlitefile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QtEndian>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <exception>
#include <future>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>

namespace kestrova {

using namespace sqlitefile;

namespace {

// Marks the file as ours ("KSTV") and its layout version.
constexpr quint32 kApplicationId = 0x4B535456;
// Stored in user_version by createSchema and compared for equality by schemaMismatch, so raising
// it makes files with the old number, as well as newer ones, unreadable here.
constexpr int kFormatVersion = 1;

// Replaces `target` by `source` in one step (both in the same folder).
bool replaceFile(const QString& source, const QString& target, QString* error)
{
    // A journal left from the old target must not lie beside the new file, since SQLite pairs a
    // journal with a database by name alone.
    QFile::remove(target + QStringLiteral("-journal"));
    if (std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) !=
        0) {
        if (error)
            *error = QStringLiteral("cannot replace %1").arg(target);
        // The temporary file is of no use once the rename failed, so the caller has nothing to
        // clean up.
        QFile::remove(source);
        return false;
    }
    return true;
}

// Stays in the folder of `path` so that the later rename does not cross file systems, where it
// could not be one step.
QString siblingTemp(const QString& path)
{
    return path + QStringLiteral(".new");
}

// One sqlite3 connection to a file, opened read-write (created when missing) or read-only.
// Opened, used and closed in one thread.
class Connection {
public:
    Connection() = default;
    Connection(const QString& file, bool readOnly)
    {
        const int flags =
            readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        const QByteArray name = QFile::encodeName(file);
        const int rc = sqlite3_open_v2(name.constData(), &h_, flags, nullptr);
        if (rc != SQLITE_OK) {
            const std::string why = h_ ? sqlite3_errmsg(h_) : sqlite3_errstr(rc);
            close();
            throw SqlError(why, rc);
        }
        sqlite3_extended_result_codes(h_, 1);
        // Another program holding the file briefly waits, rather than failing at once.
        sqlite3_busy_timeout(h_, 5000);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection& operator=(Connection&& o) noexcept
    {
        std::swap(h_, o.h_);
        return *this;
    }
    ~Connection() { close(); }

    sqlite3* handle() const { return h_; }

    void close()
    {
        sqlite3_close_v2(h_);
        h_ = nullptr;
    }

private:
    sqlite3* h_ = nullptr;
};

// SQLite's check of every page of `file`, on a read-only connection of its own: empty when
// sound, else the first fault. Throws when the file cannot be read.
std::string pageFault(const QString& file)
{
    const Connection c(file, true);
    Stmt check(c.handle(), QStringLiteral("PRAGMA quick_check(1)"));
    if (!check.step())
        return {};
    const QString result = columnText(check.get(), 0);
    return result == QLatin1String("ok") ? std::string() : result.toStdString();
}

} // namespace

struct Database::Impl {
    Database* q = nullptr;
    const std::vector<DataSetDef>* schema = nullptr;

    // What the SQL code knows about one dataset, worked out once from the schema. The order of
    // `columns` fixes the order of the fields in each SELECT, INSERT and UPDATE, and so the column
    // and parameter numbers used when reading and binding.
    struct Info {
        const DataSetDef* def = nullptr;
        int parent = -1;             // index into infos; -1 for the master
        int parentField = -1;        // DataSet field of the parent def
        std::vector<int> columns;    // non-nested field indexes, in file order
        std::vector<int> nestedDefs; // per field of def: index into infos, -1 if not nested
        // Prepared on first use and kept for later calls. They belong to the current connection,
        // so disconnect() drops them.
        Stmt load, insert, deleteByMaster;
        std::vector<std::string> buffers; // per column, for text bindings
        // The key the next inserted row of this dataset gets. Set from the file by readNextKeys,
        // raised by each insert and put back by save when the transaction fails.
        qint64 nextKey = 1;
    };
    std::vector<Info> infos; // schema order: master first, parents before children
    QHash<QString, int> infoByName;
    std::unordered_map<const DataSetDef*, int> infoByDef;

    Connection connection;
    QString path;
    bool open = false;
    bool readOnly = false;
    // Borrowed from the Qt driver, which closes it; null while there is no connection.
    sqlite3* h = nullptr;
    QString lastError;
    // Time the last openChecked spent on checking, including a journal recovery but not the final
    // connect.
    double checkSeconds = 0;

    Table master;
    // Keys of stored installations removed in memory. They are kept until a save commits, so a
    // failed save tries the deletions again.
    std::vector<qint64> deletedMasterKeys;
    Stmt updateMaster, deleteMaster;

    // Works in two passes because a nested dataset stands after its parent: the parent's field can
    // be resolved to an index only when every name is in infoByName. The infos point into the
    // schema vector, which must therefore neither move nor change afterwards.
    void buildInfos()
    {
        infos.clear();
        infos.reserve(schema->size());
        for (const DataSetDef& def : *schema) {
            Info info;
            info.def = &def;
            for (size_t i = 0; i < def.fields.size(); ++i) {
                if (def.fields[i].kind != FieldKind::DataSet)
                    info.columns.push_back(int(i));
            }
            infoByName.insert(def.name, int(infos.size()));
            infoByDef[&def] = int(infos.size());
            infos.push_back(std::move(info));
        }
        for (Info& info : infos) {
            info.nestedDefs.assign(info.def->fields.size(), -1);
            for (size_t i = 0; i < info.def->fields.size(); ++i) {
                const FieldDef& f = info.def->fields[i];
                if (f.kind == FieldKind::DataSet)
                    info.nestedDefs[i] = infoByName.value(f.nested, -1);
            }
            if (!info.def->parent.isEmpty()) {
                info.parent = infoByName.value(info.def->parent, -1);
                if (info.parent >= 0)
                    info.parentField =
                        infos[size_t(info.parent)].def->fieldIndex(info.def->parentField);
            }
        }
        master.def = masterDef();
        master.version = nextTableVersion();
    }

    // The master is the first definition, and only if it names no parent. Null makes open() and
    // create() refuse the schema, which is why the SQL code can use infos.front() without a check.
    const DataSetDef* masterDef() const
    {
        return !infos.empty() && infos.front().def->parent.isEmpty() ? infos.front().def : nullptr;
    }

    bool isNested(const Info& info) const { return info.parent >= 0; }

    // --- connection ------------------------------------------------------------------------

    void disconnect()
    {
        for (Info& info : infos) {
            info.load = Stmt();
            info.insert = Stmt();
            info.deleteByMaster = Stmt();
        }
        updateMaster = Stmt();
        deleteMaster = Stmt();
        h = nullptr;
        connection.close();
    }

    void connect(const QString& file, bool ro)
    {
        disconnect();
        connection = Connection(file, ro);
        h = connection.handle();
        readOnly = ro;
    }

    // --- compatibility -----------------------------------------------------------------------

    // Checks the file's first bytes: an SQLite file of this program, not cut short. Reads only.
    static bool checkHeader(const QString& file, QString* why)
    {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) {
            *why = QStringLiteral("cannot read the file");
            return false;
        }
        const qint64 size = f.size();
        const QByteArray head = f.read(100);
        // The literal's closing zero belongs to the signature, so 16 bytes are compared. The
        // length test comes first because the fixed offsets below reach up to byte 95.
        if (head.size() < 100 || !head.startsWith(QByteArrayLiteral("SQLite format 3\0"))) {
            *why = QStringLiteral("not a database");
            return false;
        }
        const auto* b = reinterpret_cast<const uchar*>(head.constData());
        if (qFromBigEndian<quint32>(b + 68) != kApplicationId) {
            *why = QStringLiteral("not a database of this program");
            return false;
        }
        // The field has 16 bits and cannot hold 65536, which the format writes as 1. A power of
        // two has a single bit set: 16384 & 16383 is 0, while 16000 & 15999 is not.
        quint32 pageSize = qFromBigEndian<quint16>(b + 16);
        if (pageSize == 1)
            pageSize = 65536;
        if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) {
            *why = QStringLiteral("damaged header");
            return false;
        }
        const quint32 pages = qFromBigEndian<quint32>(b + 28);
        // The page count in the header counts only when the two change counters agree; otherwise
        // it may be out of date and only the size test below applies.
        const bool pagesValid = qFromBigEndian<quint32>(b + 24) == qFromBigEndian<quint32>(b + 92);
        // With pages of 16384 bytes and a count of 10, a file of 163000 bytes fails the first
        // test. One of 147456 bytes is exactly 9 pages, passes the first and fails the second.
        if (size % pageSize != 0 || (pagesValid && size < qint64(pages) * pageSize)) {
            *why = QStringLiteral("the file is truncated");
            return false;
        }
        return true;
    }

    qint64 pragmaInt(const char* name)
    {
        Stmt s(h, QStringLiteral("PRAGMA %1").arg(QLatin1String(name)));
        return s.step() ? sqlite3_column_int64(s.get(), 0) : 0;
    }

    // Every table and column of the schema, with its type. Empty text: compatible.
    QString schemaMismatch()
    {
        // Asked again although checkHeader looks at the same number, since here it comes through
        // the connection, as SQLite itself sees the file.
        if (quint32(pragmaInt("application_id")) != kApplicationId)
            return QStringLiteral("not a database of this program");
        if (pragmaInt("user_version") != kFormatVersion)
            return QStringLiteral("unknown format version");
        for (const Info& info : infos) {
            Stmt s(h, QStringLiteral("PRAGMA table_info(%1)").arg(quoted(info.def->name)));
            QHash<QString, QPair<QString, int>> columns; // lower name -> (type, pk)
            while (s.step()) {
                const QString name = columnText(s.get(), 1).toLower();
                columns.insert(name, {columnText(s.get(), 2).trimmed().toUpper(),
                                      sqlite3_column_int(s.get(), 5)});
            }
            // SQLite answers table_info for an unknown table with no rows instead of an error, so
            // an empty result means the table is missing.
            if (columns.isEmpty())
                return QStringLiteral("table %1 missing").arg(info.def->name);
            // Compares names without regard to case but types exactly, after trimming and
            // upper-casing. Columns of the file that the schema does not know are not looked at,
            // so they do not make it incompatible.
            auto expect = [&](const QString& column, const QString& type) -> QString {
                const auto it = columns.constFind(column.toLower());
                if (it == columns.constEnd())
                    return QStringLiteral("column %1.%2 missing").arg(info.def->name, column);
                if (it->first != type)
                    return QStringLiteral("column %1.%2 is %3, not %4")
                        .arg(info.def->name, column, it->first, type);
                return {};
            };
            QString bad = expect(QStringLiteral("row_key"), QStringLiteral("INTEGER"));
            // The second value is the column's place in the primary key. An INTEGER primary key is
            // SQLite's own row id, on which the key handling here is built.
            if (bad.isEmpty() && columns.value(QStringLiteral("row_key")).second != 1)
                bad = QStringLiteral("%1.row_key is not the key").arg(info.def->name);
            if (bad.isEmpty() && isNested(info))
                bad = expect(QStringLiteral("parent_key"), QStringLiteral("INTEGER"));
            if (bad.isEmpty() && isNested(info))
                bad = expect(QStringLiteral("master_key"), QStringLiteral("INTEGER"));
            // `bad` holds the first mismatch; once it is set the remaining fields are skipped so
            // that it is not overwritten.
            for (int c : info.columns) {
                if (!bad.isEmpty())
                    break;
                const FieldDef& f = info.def->fields[size_t(c)];
                bad = expect(f.name, QLatin1String(columnType(f.kind)));
            }
            if (!bad.isEmpty())
                return bad;
        }
        return {};
    }

    // Keys the reading relies on: every row has a key of 1 or more (0 marks a row never saved),
    // and every nested row names an existing parent row of its own installation. Empty: sound.
    QString keyMismatch()
    {
        for (const Info& info : infos) {
            const QString table = quoted(info.def->name);
            if (Stmt(h, QStringLiteral("SELECT 1 FROM %1 WHERE row_key<1 LIMIT 1").arg(table))
                    .step())
                return QStringLiteral("%1 holds a row without a key").arg(info.def->name);
            if (!isNested(info))
                continue;
            const Info& parent = infos[size_t(info.parent)];
            // The installation's key is the master row's own row_key, but one level deeper it is
            // the parent's master_key. With installation 7, a section row 31 has parent_key 7 and
            // master_key 7; a row below it has parent_key 31 and again master_key 7.
            const QString parentMaster =
                isNested(parent) ? QStringLiteral("p.master_key") : QStringLiteral("p.row_key");
            // The left join keeps children without a partner, whose p.row_key is then null. IS NOT
            // also reports a null master_key, which <> would let pass.
            if (Stmt(h,
                     QStringLiteral("SELECT 1 FROM %1 c LEFT JOIN %2 p ON p.row_key=c.parent_key "
                                    "WHERE p.row_key IS NULL OR c.master_key IS NOT %3 LIMIT 1")
                         .arg(table, quoted(parent.def->name), parentMaster))
                    .step())
                return QStringLiteral("%1 holds a row without its parent row").arg(info.def->name);
        }
        return {};
    }

    // Everything an open relies on, on the connection to `file`: its header, SQLite's own check
    // of every page, the schema and the keys. Throws the first fault found, in that order. The
    // page check, the longest, runs on a thread and connection of its own beside the others.
    void checkFile(const QString& file)
    {
        QString why;
        if (!checkHeader(file, &why))
            throw SqlError(why.toStdString());
        auto pages = std::async(std::launch::async, [file] { return pageFault(file); });
        std::exception_ptr layoutError;
        try {
            why = schemaMismatch();
            if (why.isEmpty())
                why = keyMismatch();
        } catch (...) {
            layoutError = std::current_exception(); // a damaged page says more: it goes first
        }
        const std::string damage = pages.get();
        if (!damage.empty())
            throw SqlError("damaged file: " + damage, SQLITE_CORRUPT);
        if (layoutError)
            std::rethrow_exception(layoutError);
        if (!why.isEmpty())
            throw SqlError(why.toStdString());
    }

    // True when SQLite finds a hot journal beside the file it reads through the (read-only)
    // connection: only SQLite decides that; a journal it ignores is left as it is.
    bool hasHotJournal()
    {
        try {
            // Any read makes SQLite look for a journal. A read-only connection may not roll it
            // back, so it fails with this particular code instead of changing the file; other
            // errors go on to the caller.
            Stmt(h, QStringLiteral("PRAGMA schema_version")).step();
        } catch (const SqlError& e) {
            if (e.code == SQLITE_READONLY_ROLLBACK)
                return true;
            throw;
        }
        return false;
    }

    // Rolls the hot journal back in a copy of file and journal, checks the copy and only then
    // puts it in place of the file: a journal that does not belong to the file (or a rollback
    // giving a damaged file) leaves file and journal as they were.
    void recoverFromJournal(const QString& file)
    {
        const QString journal = file + QStringLiteral("-journal");
        const QString copy = file + QStringLiteral(".recover");
        // SQLite finds a journal only by the database name plus this suffix, so the copied journal
        // must be named after the copy.
        const QString copyJournal = copy + QStringLiteral("-journal");
        auto removeCopy = [&] {
            QFile::remove(copy);
            QFile::remove(copyJournal);
        };
        // Leftovers of an interrupted recovery would make QFile::copy fail, as it does not
        // overwrite.
        removeCopy();
        if (!QFile::copy(file, copy) || !QFile::copy(journal, copyJournal)) {
            removeCopy();
            throw SqlError("cannot copy the file to roll its journal back");
        }
        try {
            connect(copy, false);
            Stmt(h, QStringLiteral("PRAGMA schema_version")).step(); // SQLite rolls back here
            // A journal with content left after the read means SQLite did not apply it, so the
            // copy may hold half-written pages. A deleted journal has size 0 here and passes.
            if (QFileInfo(copyJournal).size() > 0)
                throw SqlError("the journal was not rolled back");
            checkFile(copy);
            // The copy is closed before it is renamed, so no connection goes on using it under its
            // old name.
            disconnect();
        } catch (...) {
            disconnect();
            removeCopy();
            throw;
        }
        // The journal goes only after the rename: rolling it back again onto the rolled-back
        // content changes nothing, while the file without it could be half written.
        if (std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(file).constData()) !=
            0) {
            removeCopy();
            throw SqlError("cannot replace the file by its rolled-back copy");
        }
        QFile::remove(journal);
        QFile::remove(copyJournal);
    }

    // Opens `file` for reading and writing once it has passed every check.
    void openChecked(const QString& file)
    {
        QElapsedTimer timer;
        timer.start();
        // The first connection is read-only so that merely checking a foreign or damaged file
        // cannot alter it, not even by an automatic rollback.
        connect(file, true);
        if (hasHotJournal()) {
            disconnect();
            // Runs checkFile on the recovered copy, so the file is not checked a second time
            // afterwards.
            recoverFromJournal(file);
        } else {
            checkFile(file);
            disconnect();
        }
        checkSeconds = double(timer.nsecsElapsed()) / 1e9;
        try {
            connect(file, false);
        } catch (const SqlError&) {
            // A file that cannot be opened for writing can still be shown; a later save then fails
            // with SQLite's message.
            connect(file, true);
        }
        // This setting belongs to the connection and not to the file, so it is given after the
        // last connect; rebind() repeats it for the same reason.
        exec(h, QStringLiteral("PRAGMA synchronous=FULL"));
    }

    // --- statements --------------------------------------------------------------------------

    QString columnList(const Info& info) const
    {
        QStringList cols;
        for (int c : info.columns)
            cols << quoted(info.def->fields[size_t(c)].name);
        return cols.join(QLatin1Char(','));
    }

    // The fields start at result column 2, after the two keys. The rows come in key order, which
    // is the order they were inserted in, so the stable sort in sortByIndex keeps that order among
    // equal index values.
    Stmt& loadStmt(Info& info)
    {
        if (!info.load) {
            QString sql = QStringLiteral("SELECT row_key,parent_key");
            if (!info.columns.empty())
                sql += QLatin1Char(',') + columnList(info);
            sql += QStringLiteral(" FROM %1 WHERE master_key=?1 ORDER BY row_key")
                       .arg(quoted(info.def->name));
            info.load = Stmt(h, sql);
        }
        return info.load;
    }

    // The master has only row_key before its fields, so they start at parameter 2; a nested
    // dataset has three keys and starts at 4. A nested dataset with 4 fields thus gets 3 + 4 = 7
    // placeholders.
    Stmt& insertStmt(Info& info)
    {
        if (!info.insert) {
            const int fixed = isNested(info) ? 3 : 1;
            QString sql = QStringLiteral("INSERT INTO %1(row_key").arg(quoted(info.def->name));
            if (isNested(info))
                sql += QStringLiteral(",parent_key,master_key");
            if (!info.columns.empty())
                sql += QLatin1Char(',') + columnList(info);
            sql += QStringLiteral(") VALUES(");
            const int n = fixed + int(info.columns.size());
            for (int i = 0; i < n; ++i)
                sql += i ? QStringLiteral(",?") : QStringLiteral("?");
            sql += QLatin1Char(')');
            info.insert = Stmt(h, sql);
        }
        return info.insert;
    }

    // Finds the rows by installation and not by parent, so one run removes those of every parent
    // row in it.
    Stmt& deleteStmt(Info& info)
    {
        if (!info.deleteByMaster)
            info.deleteByMaster = Stmt(
                h,
                QStringLiteral("DELETE FROM %1 WHERE master_key=?1").arg(quoted(info.def->name)));
        return info.deleteByMaster;
    }

    // --- reading -----------------------------------------------------------------------------

    std::unique_ptr<Row> makeRow(const Info& info, Row* installation)
    {
        auto row = std::make_unique<Row>();
        row->values.resize(info.def->fields.size());
        row->nested.resize(info.def->fields.size());
        for (size_t i = 0; i < info.nestedDefs.size(); ++i) {
            if (info.def->fields[i].kind != FieldKind::DataSet)
                continue;
            auto t = std::make_unique<Table>();
            t->def = info.nestedDefs[i] >= 0 ? infos[size_t(info.nestedDefs[i])].def : nullptr;
            t->owner = row.get();
            t->installation = installation ? installation : row.get();
            t->version = nextTableVersion();
            row->nested[i] = std::move(t);
        }
        return row;
    }

    // `firstCol` is the number of key columns in front of the fields: 1 for the master query, 2
    // for loadStmt. The query must list the fields in the order of info.columns, as columnList
    // does.
    void readValues(Stmt& s, int firstCol, const Info& info, Row& row)
    {
        int col = firstCol;
        for (int c : info.columns)
            row.values[size_t(c)] = readValue(s.get(), col++, info.def->fields[size_t(c)]);
    }

    // Names in the index that are no field are skipped. Without any usable field `less` is always
    // false, the rows count as sorted and stay in key order. With two index fields, (2,1), (1,5),
    // (1,3) become (1,3), (1,5), (2,1).
    void sortByIndex(Table& t)
    {
        if (!t.def || t.rows.size() < 2)
            return;
        std::vector<int> index;
        for (const QString& part : t.def->indexField.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const int i = t.def->fieldIndex(part.trimmed());
            if (i >= 0)
                index.push_back(i);
        }
        auto less = [&](const std::unique_ptr<Row>& a, const std::unique_ptr<Row>& b) {
            for (int f : index) {
                const int c = compareStored(a->values[size_t(f)], b->values[size_t(f)],
                                            t.def->fields[size_t(f)].kind);
                if (c != 0)
                    return c < 0;
            }
            return false;
        };
        // Rows are often stored in index order already, and this test is cheaper than a sort.
        if (!std::is_sorted(t.rows.begin(), t.rows.end(), less))
            std::stable_sort(t.rows.begin(), t.rows.end(), less);
    }

    void readMaster()
    {
        const Info& info = infos.front();
        QString sql = QStringLiteral("SELECT row_key");
        if (!info.columns.empty())
            sql += QLatin1Char(',') + columnList(info);
        sql += QStringLiteral(" FROM %1 ORDER BY row_key").arg(quoted(info.def->name));
        Stmt s(h, sql);
        // Collected apart from master.rows, so an error halfway does not leave a partly filled
        // master table.
        std::vector<std::unique_ptr<Row>> rows;
        while (s.step()) {
            auto row = std::make_unique<Row>();
            row->values.resize(info.def->fields.size());
            row->nested.resize(info.def->fields.size());
            row->rowKey = sqlite3_column_int64(s.get(), 0);
            if (row->rowKey < 1) // would be taken for a row never saved
                throw SqlError("a row without a key", SQLITE_CORRUPT);
            // Marks the sections as still in the file. Until ensureLoaded has run, the nested
            // pointers of this row are null.
            row->loaded = false;
            readValues(s, 1, info, *row);
            rows.push_back(std::move(row));
        }
        master.rows = std::move(rows);
        master.sortFields.clear();
        sortByIndex(master);
        master.version = nextTableVersion();
    }

    // max() over an empty table gives one row with null, which reads as 0, so the first key is 1;
    // a highest key of 41 gives 42.
    void readNextKeys()
    {
        for (Info& info : infos) {
            Stmt s(h, QStringLiteral("SELECT max(row_key) FROM %1").arg(quoted(info.def->name)));
            info.nextKey = s.step() ? sqlite3_column_int64(s.get(), 0) + 1 : 1;
        }
    }

    // Replaces all nested tables of the installation, so whatever they held is lost, and then
    // fills them if `read` is set. With false it also serves to throw away a load that broke off.
    void loadSections(Row& inst, bool read)
    {
        const Info& mi = infos.front();
        // Fresh nested tables for the installation.
        for (size_t i = 0; i < mi.def->fields.size(); ++i) {
            if (mi.def->fields[i].kind != FieldKind::DataSet)
                continue;
            auto t = std::make_unique<Table>();
            t->def = mi.nestedDefs[i] >= 0 ? infos[size_t(mi.nestedDefs[i])].def : nullptr;
            t->owner = &inst;
            t->installation = &inst;
            t->version = nextTableVersion();
            inst.nested[i] = std::move(t);
        }
        if (!read)
            return;
        // Rows by their key, per dataset, to find parents of deeper levels.
        std::vector<std::unordered_map<qint64, Row*>> byKey(infos.size());
        byKey[0][inst.rowKey] = &inst;
        std::vector<Table*> touched;
        // Parents stand before their children in infos, so byKey already holds all possible parent
        // rows when a dataset's turn comes. Index 0 is the master, represented by `inst` alone.
        for (size_t k = 1; k < infos.size(); ++k) {
            Info& info = infos[k];
            if (info.parent < 0 || info.parentField < 0)
                continue;
            auto& parents = byKey[size_t(info.parent)];
            Stmt& s = loadStmt(info);
            s.bindInt64(1, inst.rowKey);
            // Only rows that can be parents are entered in byKey; for the lowest level the map
            // would never be read.
            const bool hasChildren = std::any_of(info.nestedDefs.begin(), info.nestedDefs.end(),
                                                 [](int d) { return d >= 0; });
            Table* lastTable = nullptr;
            qint64 lastParent = 0;
            while (s.step()) {
                const qint64 parentKey = sqlite3_column_int64(s.get(), 1);
                // Consecutive rows mostly share a parent, so the lookup is made only when the
                // parent key changes. For parent keys 5, 5, 5, 8 it runs twice.
                if (!lastTable || parentKey != lastParent) {
                    const auto it = parents.find(parentKey);
                    lastTable = it == parents.end()
                                    ? nullptr
                                    : it->second->nested[size_t(info.parentField)].get();
                    lastParent = parentKey;
                    // A table gets in twice when its rows are not consecutive; the second sort
                    // then finds it in order and changes nothing.
                    if (lastTable)
                        touched.push_back(lastTable);
                }
                if (!lastTable)
                    continue; // a row without its parent row: dropped at the next save
                auto row = makeRow(info, &inst);
                row->rowKey = sqlite3_column_int64(s.get(), 0);
                if (row->rowKey < 1)
                    throw SqlError("a row without a key", SQLITE_CORRUPT);
                readValues(s, 2, info, *row);
                if (hasChildren)
                    byKey[k][row->rowKey] = row.get();
                lastTable->rows.push_back(std::move(row));
            }
            // A statement must be reset before SQLite accepts new bindings, and this one is used
            // again for the next installation.
            s.reset();
        }
        // Sorting waits until everything is read. It moves only the owning pointers, so the Row
        // addresses in byKey and in the nested tables' owners stay right.
        for (Table* t : touched)
            sortByIndex(*t);
    }

    // --- writing -----------------------------------------------------------------------------

    qint64 written = 0;

    // Counts inserted rows only. Updates and deletes do not add to it, so a save that just updates
    // master fields reports progress with an unchanged number.
    void noteWritten() { ++written; }

    void installationWritten()
    {
        if (q->saveProgress)
            q->saveProgress(written);
    }

    // Writes the rows and everything below them, each parent before its children, because a child
    // needs the key just given to its parent. Under installation 7, a row given key 31 is bound as
    // (31, 7, 7), and a child of it with key 90 as (90, 31, 7).
    void insertRows(const Table& t, qint64 parentKey, qint64 masterKey)
    {
        if (!t.def)
            return;
        const auto it = infoByDef.find(t.def);
        if (it == infoByDef.end())
            return;
        Info& info = infos[size_t(it->second)];
        Stmt& s = insertStmt(info);
        for (const auto& row : t.rows) {
            // Rows get a new key at each write, even if they had one, so a nested rowKey does not
            // last beyond the next save of its installation.
            const qint64 key = info.nextKey++;
            row->rowKey = key;
            s.bindInt64(1, key);
            s.bindInt64(2, parentKey);
            s.bindInt64(3, masterKey);
            int col = 4;
            // Sized before the first binding, so the strings handed to bindValue do not move
            // before the statement has run.
            info.buffers.resize(info.columns.size());
            for (size_t k = 0; k < info.columns.size(); ++k) {
                const int c = info.columns[k];
                bindValue(s.get(), col++, row->values[size_t(c)], info.def->fields[size_t(c)].kind,
                          info.buffers[k]);
            }
            s.run();
            noteWritten();
            for (const auto& nt : row->nested) {
                if (nt && !nt->rows.empty())
                    insertRows(*nt, key, masterKey);
            }
        }
    }

    // For the first level the parent is the installation itself, so its key is passed as both. The
    // master row must have its key by now.
    void insertSections(const Row& inst)
    {
        for (const auto& nt : inst.nested) {
            if (nt && !nt->rows.empty())
                insertRows(*nt, inst.rowKey, inst.rowKey);
        }
    }

    // Each nested table carries master_key, so all levels go without walking the tree. The tables
    // have no foreign keys, so the order of the deletes does not matter.
    void deleteSections(qint64 masterKey)
    {
        for (size_t k = 1; k < infos.size(); ++k) {
            if (!isNested(infos[k]))
                continue;
            Stmt& s = deleteStmt(infos[k]);
            s.bindInt64(1, masterKey);
            s.run();
        }
    }

    void bindMasterColumns(Stmt& s, int first, const Row& row)
    {
        Info& info = infos.front();
        info.buffers.resize(info.columns.size());
        int col = first;
        for (size_t k = 0; k < info.columns.size(); ++k) {
            const int c = info.columns[k];
            bindValue(s.get(), col++, row.values[size_t(c)], info.def->fields[size_t(c)].kind,
                      info.buffers[k]);
        }
    }

    // The key is set on the row before its sections are written, as insertSections reads it from
    // there. save() puts it back to 0 if the transaction fails.
    void insertMaster(Row& row)
    {
        Info& info = infos.front();
        Stmt& s = insertStmt(info);
        row.rowKey = info.nextKey++;
        s.bindInt64(1, row.rowKey);
        bindMasterColumns(s, 2, row);
        s.run();
        noteWritten();
    }

    void updateMasterRow(const Row& row)
    {
        const Info& info = infos.front();
        if (!updateMaster) {
            QStringList sets;
            for (int c : info.columns)
                sets << quoted(info.def->fields[size_t(c)].name) + QStringLiteral("=?");
            if (sets.isEmpty())
                return;
            updateMaster = Stmt(h, QStringLiteral("UPDATE %1 SET %2 WHERE row_key=?")
                                       .arg(quoted(info.def->name), sets.join(QLatin1Char(','))));
        }
        bindMasterColumns(updateMaster, 1, row);
        // Plain question marks are numbered from left to right, so the key in the WHERE clause
        // follows the fields: with 5 fields it is parameter 6.
        updateMaster.bindInt64(int(info.columns.size()) + 1, row.rowKey);
        updateMaster.run();
    }

    void deleteMasterRow(qint64 key)
    {
        if (!deleteMaster)
            deleteMaster = Stmt(h, QStringLiteral("DELETE FROM %1 WHERE row_key=?1")
                                       .arg(quoted(infos.front().def->name)));
        deleteMaster.bindInt64(1, key);
        deleteMaster.run();
    }

    void createSchema()
    {
        // Must come before anything is written, since the page size is fixed with the first page.
        exec(h, QStringLiteral("PRAGMA page_size=16384"));
        exec(h, QStringLiteral("PRAGMA application_id=%1").arg(qint32(kApplicationId)));
        exec(h, QStringLiteral("PRAGMA user_version=%1").arg(kFormatVersion));
        // All tables appear in one transaction, which also spares a disk sync for each statement.
        exec(h, QStringLiteral("BEGIN"));
        for (const Info& info : infos) {
            QStringList cols{QStringLiteral("row_key INTEGER PRIMARY KEY")};
            if (isNested(info)) {
                cols << QStringLiteral("parent_key INTEGER")
                     << QStringLiteral("master_key INTEGER");
            }
            for (int c : info.columns) {
                const FieldDef& f = info.def->fields[size_t(c)];
                cols << quoted(f.name) + QLatin1Char(' ') + QLatin1String(columnType(f.kind));
            }
            exec(h, QStringLiteral("CREATE TABLE %1(%2)")
                        .arg(quoted(info.def->name), cols.join(QLatin1Char(','))));
            // Loading and deleting both select by master_key; without the index each installation
            // would cost a scan of the whole table.
            if (isNested(info))
                exec(h, QStringLiteral("CREATE INDEX %1 ON %2(master_key)")
                            .arg(quoted(info.def->name + QStringLiteral("_master_key")),
                                 quoted(info.def->name)));
        }
        exec(h, QStringLiteral("COMMIT"));
    }

    // Always returns false, so that callers can record the error and leave in one statement.
    bool fail(QString* error, const QString& message)
    {
        lastError = message;
        if (error)
            *error = message;
        return false;
    }
};

Database::Database(QObject* parent) : Database(kestrovaSchema(), parent) {}

// Keeps only a pointer to `schema`, so the vector must outlive this object unchanged.
Database::Database(const std::vector<DataSetDef>& schema, QObject* parent)
    : QObject(parent), d_(std::make_unique<Impl>())
{
    d_->q = this;
    d_->schema = &schema;
    d_->buildInfos();
}

// Does not save: changes still pending at this point are lost.
Database::~Database()
{
    d_->master.rows.clear();
    d_->disconnect();
}

const std::vector<DataSetDef>& Database::schema() const
{
    return *d_->schema;
}

const DataSetDef* Database::masterDef() const
{
    return d_->masterDef();
}

const DataSetDef* Database::findDef(const QString& name) const
{
    const int i = d_->infoByName.value(name, -1);
    return i < 0 ? nullptr : d_->infos[size_t(i)].def;
}

// Closes the current file first, which drops its unsaved changes even if the new file then fails
// to open. The path and the open flag are set only after checks, master rows and keys have all
// succeeded, and reset() is emitted last, when listeners can already read the new rows.
bool Database::open(const QString& path, QString* error)
{
    if (isOpen() || !d_->master.rows.empty())
        close();
    if (!d_->masterDef())
        return d_->fail(error, QStringLiteral("the schema has no master dataset"));
    try {
        d_->openChecked(path);
        d_->readMaster();
        d_->readNextKeys();
    } catch (const std::exception& e) {
        d_->master.rows.clear();
        d_->disconnect();
        return d_->fail(error, QString::fromUtf8(e.what()));
    }
    d_->path = path;
    d_->open = true;
    d_->deletedMasterKeys.clear();
    d_->lastError.clear();
    emit reset();
    return true;
}

// Builds the file under a temporary name, so an existing file at `path` stays until a complete one
// can replace it. The closing open() then puts the new file through the same checks as any other.
bool Database::create(const QString& path, QString* error)
{
    if (isOpen() || !d_->master.rows.empty())
        close();
    if (!d_->masterDef())
        return d_->fail(error, QStringLiteral("the schema has no master dataset"));
    const QString temp = siblingTemp(path);
    QFile::remove(temp);
    QFile::remove(temp + QStringLiteral("-journal"));
    try {
        d_->connect(temp, false);
        d_->createSchema();
        // Closed before the rename, so that the connection does not hold the file under its
        // temporary name.
        d_->disconnect();
    } catch (const std::exception& e) {
        d_->disconnect();
        QFile::remove(temp);
        return d_->fail(error, QString::fromUtf8(e.what()));
    }
    QString err;
    if (!replaceFile(temp, path, &err))
        return d_->fail(error, err);
    return open(path, error);
}

// Discards unsaved changes without asking; callers check hasUnsavedChanges() first. All Row
// pointers taken from the master table are invalid afterwards, and the new version number shows
// that the table changed.
void Database::close()
{
    d_->disconnect();
    d_->master.rows.clear();
    d_->master.version = nextTableVersion();
    d_->deletedMasterKeys.clear();
    d_->open = false;
    d_->path.clear();
    emit reset();
}

bool Database::isOpen() const
{
    return d_->open;
}

QString Database::fileName() const
{
    return d_->path;
}

QString Database::lastError() const
{
    return d_->lastError;
}

double Database::openCheckSeconds() const
{
    return d_->checkSeconds;
}

Table& Database::masterTable()
{
    return d_->master;
}

// Uses the same conditions as save(). Sections that failed to load are left out because save()
// does not write them and leaves their mark set; counting them would keep this true after each
// save.
bool Database::hasUnsavedChanges() const
{
    if (!d_->deletedMasterKeys.empty())
        return true;
    for (const auto& r : d_->master.rows) {
        if (r->rowKey == 0 || r->masterDirty || (r->sectionsDirty && !r->loadFailed))
            return true;
    }
    return false;
}

void Database::ensureLoaded(Row& installation)
{
    if (installation.loaded)
        return;
    // Set before the attempt, so a failing installation is read once and not again at every
    // access.
    installation.loaded = true;
    if (!d_->h || installation.rowKey == 0) {
        d_->loadSections(installation, false); // nothing stored yet: empty tables
        return;
    }
    try {
        d_->loadSections(installation, true);
    } catch (const std::exception& e) {
        // Keep what is stored: the sections of this installation are not written back.
        installation.loadFailed = true;
        d_->lastError = QString::fromUtf8(e.what());
        // The exception may have left a cached statement in the middle of its rows. The reset ends
        // that read and makes the statement usable for the next installation.
        for (auto& info : d_->infos) {
            if (info.load)
                info.load.reset();
        }
        d_->loadSections(installation, false);
    }
}

// A change at any depth marks the whole installation, since sections are rewritten together. For
// the master table only the given row is marked, and null marks nothing.
void Database::noteChanged(Table& table, Row* changedMasterRow)
{
    if (&table == &d_->master) {
        if (changedMasterRow)
            changedMasterRow->masterDirty = true;
        return;
    }
    if (table.installation)
        table.installation->sectionsDirty = true;
}

// Must be called while `row` still exists, because its key is read here. A master row with key 0
// was never stored and needs no delete; a nested row needs no key, because rewriting the sections
// leaves it out.
void Database::noteDeleted(Table& table, Row& row)
{
    if (&table == &d_->master) {
        if (row.rowKey != 0)
            d_->deletedMasterKeys.push_back(row.rowKey);
        return;
    }
    if (table.installation)
        table.installation->sectionsDirty = true;
}

// Writes all changes in one transaction, so the file holds either the old or the new state. On
// failure the marks, deleted keys, master row keys and key counters are as before, and the same
// save can be tried again.
bool Database::save(QString* error)
{
    if (!d_->open)
        return true;
    if (!hasUnsavedChanges())
        return true;
    if (!d_->h)
        return d_->fail(error, QStringLiteral("the database file is not open"));
    // Keys given out by this save are taken back when it fails.
    std::vector<qint64> nextKeys;
    for (const auto& info : d_->infos)
        nextKeys.push_back(info.nextKey);
    std::vector<Row*> inserted;
    d_->written = 0;
    try {
        // Takes the write lock at once, so a file locked by another writer makes the save fail
        // before any row is touched.
        exec(d_->h, QStringLiteral("BEGIN IMMEDIATE"));
        try {
            for (qint64 key : d_->deletedMasterKeys) {
                d_->deleteSections(key);
                d_->deleteMasterRow(key);
            }
            for (const auto& row : d_->master.rows) {
                Row& r = *row;
                if (r.rowKey == 0) {
                    d_->insertMaster(r);
                    inserted.push_back(&r);
                    if (r.loaded)
                        d_->insertSections(r);
                    d_->installationWritten();
                    continue;
                }
                // Sections never loaded cannot have changed in memory, and those that failed to
                // load are empty here; writing either would replace the stored rows with nothing.
                const bool sections = r.sectionsDirty && r.loaded && !r.loadFailed;
                if (r.masterDirty)
                    d_->updateMasterRow(r);
                if (sections) {
                    // The old rows go first, since the new ones share their master_key and would
                    // otherwise be deleted with them.
                    d_->deleteSections(r.rowKey);
                    d_->insertSections(r);
                }
                if (r.masterDirty || sections)
                    d_->installationWritten();
            }
            exec(d_->h, QStringLiteral("COMMIT"));
        } catch (...) {
            // The result is ignored because the first error is the one to report, and SQLite may
            // already have rolled back by itself.
            sqlite3_exec(d_->h, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    } catch (const std::exception& e) {
        // A key of 0 makes the next save insert these rows again instead of updating rows that the
        // rollback removed. Nested rows keep their keys, as insertRows replaces them anyway.
        for (Row* r : inserted)
            r->rowKey = 0;
        for (size_t i = 0; i < d_->infos.size(); ++i)
            d_->infos[i].nextKey = nextKeys[i];
        return d_->fail(error, QString::fromUtf8(e.what()));
    }
    d_->deletedMasterKeys.clear();
    // Marks are cleared only after the commit. A row whose sections failed to load keeps its mark,
    // as nothing was written for it.
    for (const auto& row : d_->master.rows) {
        row->masterDirty = false;
        if (row->loaded && !row->loadFailed)
            row->sectionsDirty = false;
    }
    return true;
}

bool Database::saveCopyAs(const QString& path, QString* error)
{
    if (!d_->open || !d_->h)
        return d_->fail(error, QStringLiteral("the database file is not open"));
    if (!save(error))
        return false;
    return copySavedAs(path, error);
}

bool Database::copySavedAs(const QString& path, QString* error)
{
    if (!d_->open || !d_->h)
        return d_->fail(error, QStringLiteral("the database file is not open"));
    const QString temp = siblingTemp(path);
    QFile::remove(temp);
    try {
        Stmt s(d_->h, QStringLiteral("VACUUM INTO ?1"));
        const QByteArray utf8 = temp.toUtf8();
        sqlite3_bind_text(s.get(), 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        s.run();
    } catch (const std::exception& e) {
        QFile::remove(temp);
        return d_->fail(error, QString::fromUtf8(e.what()));
    }
    QString err;
    if (!replaceFile(temp, path, &err))
        return d_->fail(error, err);
    return true;
}

// Switches to another file without reading its rows: those in memory stay, with their keys and
// marks. The file must therefore hold the same installations under the same keys, or later updates
// and section loads would meet other rows. No reset() is emitted.
bool Database::rebind(const QString& path, QString* error)
{
    if (!d_->open)
        return d_->fail(error, QStringLiteral("the database file is not open"));
    QString why;
    // Done before connect(), which gives up the present connection; a file refused here leaves it
    // as it was.
    if (!Impl::checkHeader(path, &why))
        return d_->fail(error, why);
    const QString previous = d_->path;
    try {
        d_->connect(path, false);
        why = d_->schemaMismatch();
        if (!why.isEmpty())
            throw SqlError(why.toStdString());
        exec(d_->h, QStringLiteral("PRAGMA synchronous=FULL"));
        // The counters must follow the file now written to, or new rows could get keys already
        // taken in it.
        d_->readNextKeys();
    } catch (const std::exception& e) {
        const QString message = QString::fromUtf8(e.what());
        try {
            // Goes back to the former file. If that fails too, the error of the switch is still
            // the one reported.
            d_->connect(previous, false);
        } catch (const std::exception&) {
        }
        return d_->fail(error, message);
    }
    d_->path = path;
    return true;
}

} // namespace kestrova
