#pragma once

// Helpers for tests of the database file: content dumps, file hashes, direct SQL.

#include "data/clientdataset.h"
#include "data/database.h"

#include <QCryptographicHash>
#include <QFile>
#include <QStringList>
#include <QtEndian>
#include <functional>
#include <sqlite3.h>

namespace kestrova::test {

inline QString describe(const QVariant& v)
{
    if (!v.isValid())
        return QStringLiteral("null");
    QString text;
    switch (v.typeId()) {
    case QMetaType::QDateTime: text = v.toDateTime().toString(Qt::ISODateWithMs); break;
    case QMetaType::QTime: text = v.toTime().toString(Qt::ISODateWithMs); break;
    default: text = v.toString();
    }
    return QString::fromLatin1(v.typeName()) + QLatin1Char(':') + text;
}

inline void dumpTable(const Table& t, const QString& path, QStringList& out)
{
    for (size_t i = 0; i < t.rows.size(); ++i) {
        const Row& r = *t.rows[i];
        const QString p = path + QLatin1Char('/') + t.def->name + QLatin1Char('[') +
                          QString::number(i) + QLatin1Char(']');
        for (size_t f = 0; f < t.def->fields.size(); ++f) {
            const FieldDef& fd = t.def->fields[f];
            if (fd.kind == FieldKind::DataSet) {
                if (f < r.nested.size() && r.nested[f])
                    dumpTable(*r.nested[f], p, out);
                continue;
            }
            out << p + QLatin1Char('.') + fd.name + QLatin1Char('=') + describe(r.values.at(f));
        }
    }
}

// Every value of every row, loading every installation.
inline QStringList dump(Database& db)
{
    for (auto& row : db.masterTable().rows)
        db.ensureLoaded(*row);
    QStringList out;
    dumpTable(db.masterTable(), QString(), out);
    return out;
}

inline QByteArray fileHash(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// A plain sqlite3 connection to a file, to inspect or damage it beside the program's own.
class SqlConn {
public:
    explicit SqlConn(const QString& path)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, SQLITE_OPEN_READWRITE,
                            nullptr) != SQLITE_OK) {
            sqlite3_close_v2(db_);
            db_ = nullptr;
        }
    }
    SqlConn(const SqlConn&) = delete;
    SqlConn& operator=(const SqlConn&) = delete;
    ~SqlConn() { sqlite3_close_v2(db_); }

    bool isOpen() const { return db_ != nullptr; }
    QString lastError() const
    {
        return db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("not open");
    }

    // Runs every statement of `sql`; false on the first error.
    bool exec(const QString& sql)
    {
        return db_ &&
               sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    // The rows of one statement, `binds` bound in order; empty when it fails.
    QList<QVariantList> rows(const QString& sql, const QVariantList& binds = {})
    {
        QList<QVariantList> out;
        sqlite3_stmt* st = nullptr;
        if (!db_ ||
            sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
            return out;
        for (int i = 0; i < binds.size(); ++i) {
            const QByteArray text = binds.at(i).toString().toUtf8();
            sqlite3_bind_text(st, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        while (sqlite3_step(st) == SQLITE_ROW) {
            QVariantList row;
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                row << value(st, c);
            out << row;
        }
        sqlite3_finalize(st);
        return out;
    }

private:
    static QVariant value(sqlite3_stmt* st, int c)
    {
        switch (sqlite3_column_type(st, c)) {
        case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(st, c)));
        case SQLITE_FLOAT: return QVariant(sqlite3_column_double(st, c));
        case SQLITE_TEXT:
            return QVariant(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                  sqlite3_column_bytes(st, c)));
        case SQLITE_BLOB:
            return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, c)),
                                       sqlite3_column_bytes(st, c)));
        default: return QVariant();
        }
    }

    sqlite3* db_ = nullptr;
};

// Runs `body` with a plain connection to `path`, when it opens.
inline void withSql(const QString& path, const std::function<void(SqlConn&)>& body)
{
    SqlConn db(path);
    if (db.isOpen())
        body(db);
}

inline QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Overwrites bytes of a file in place, as a damaged disk sector would.
inline bool patchFile(const QString& path, qint64 offset, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::ReadWrite) && f.seek(offset) && f.write(bytes) == bytes.size();
}

// Where the b-tree page header of a table's root page starts in the file; -1 when unknown.
inline qint64 rootPageHeader(const QString& path, const QString& table)
{
    const QByteArray head = fileBytes(path).left(100);
    if (head.size() < 100)
        return -1;
    const qint64 pageSize = qFromBigEndian<quint16>(head.constData() + 16);
    qint64 page = 0;
    withSql(path, [&](SqlConn& sql) {
        const auto rows =
            sql.rows(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name=?"), {table});
        if (!rows.isEmpty())
            page = rows.first().value(0).toLongLong();
    });
    if (page < 1)
        return -1;
    return (page - 1) * pageSize + (page == 1 ? 100 : 0);
}

inline QVariantList sqlColumn(SqlConn& db, const QString& sql)
{
    QVariantList out;
    for (const QVariantList& row : db.rows(sql))
        out << row.value(0);
    return out;
}

// The columns a dataset's table must have, as "name TYPE", in file order.
inline QStringList expectedColumns(const DataSetDef& def)
{
    QStringList expected{QStringLiteral("row_key INTEGER")};
    if (!def.parent.isEmpty())
        expected << QStringLiteral("parent_key INTEGER") << QStringLiteral("master_key INTEGER");
    for (const FieldDef& f : def.fields) {
        if (f.kind == FieldKind::DataSet)
            continue;
        const bool integer = f.kind == FieldKind::Integer || f.kind == FieldKind::Boolean;
        expected << f.name + (integer ? QStringLiteral(" INTEGER") : QStringLiteral(" TEXT"));
    }
    return expected;
}

// The columns the file's table has, as "name TYPE".
inline QStringList tableColumns(SqlConn& db, const QString& table)
{
    QStringList actual;
    for (const QVariantList& row : db.rows(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table)))
        actual << row.value(1).toString() + QLatin1Char(' ') + row.value(2).toString();
    return actual;
}

} // namespace kestrova::test
