#pragma once

// Statements and values of the database file on the sqlite3 handle: prepared statements that
// throw on error, and the conversion of field values to and from their columns.

#include "data/schema.h"

#include <QString>
#include <QVariant>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <utility>

namespace kestrova::sqlitefile {

struct SqlError : std::runtime_error {
    explicit SqlError(const std::string& message, int resultCode = SQLITE_ERROR)
        : std::runtime_error(message), code(resultCode)
    {
    }
    int code; // SQLite's extended result code
};

// An identifier in double quotes, quotes inside doubled.
QString quoted(const QString& identifier);
// The column type a field is stored in.
const char* columnType(FieldKind kind);

// A prepared statement of an open sqlite3 handle.
class Stmt {
public:
    Stmt() = default;
    Stmt(sqlite3* db, const QString& sql);
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    Stmt(Stmt&& o) noexcept : db_(o.db_), s_(std::exchange(o.s_, nullptr)) {}
    Stmt& operator=(Stmt&& o) noexcept
    {
        std::swap(db_, o.db_);
        std::swap(s_, o.s_);
        return *this;
    }
    ~Stmt() { sqlite3_finalize(s_); }

    sqlite3_stmt* get() const { return s_; }
    explicit operator bool() const { return s_ != nullptr; }

    // True while a row is available; throws on error.
    bool step()
    {
        const int rc = sqlite3_step(s_);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        throw SqlError(sqlite3_errmsg(db_), rc);
    }
    void run()
    {
        while (step()) {
        }
        reset();
    }
    void reset()
    {
        sqlite3_reset(s_);
        sqlite3_clear_bindings(s_);
    }
    void bindInt64(int i, qint64 v) { sqlite3_bind_int64(s_, i, v); }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* s_ = nullptr;
};

void exec(sqlite3* db, const QString& sql);

// ISO 8601 text of a date, time or date-time into `out`; the length, -1 when invalid.
int isoText(const QVariant& v, char* out, size_t size);
// Binds one value. Texts go through `buffer` (one per column, kept until the statement is
// reset), so that a save does not allocate for every value.
void bindValue(sqlite3_stmt* s, int i, const QVariant& v, FieldKind kind, std::string& buffer);
QString columnText(sqlite3_stmt* s, int col);
// A column's value as field `f` holds it (null for a value of the wrong form).
QVariant readValue(sqlite3_stmt* s, int col, const FieldDef& f);

} // namespace kestrova::sqlitefile
