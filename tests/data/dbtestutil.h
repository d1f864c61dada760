#pragma once

// Helpers for tests of the database file: content dumps, file hashes, direct SQL.

#include "data/clientdataset.h"
#include "data/database.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QtEndian>
#include <functional>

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

// Runs `body` with a plain Qt SQL connection to `path` (to inspect or damage a file).
inline void withSql(const QString& path, const std::function<void(QSqlDatabase&)>& body)
{
    const QString name = QStringLiteral("test-sql");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (db.open())
            body(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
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
    withSql(path, [&](QSqlDatabase& sql) {
        QSqlQuery q(sql);
        q.prepare(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name=?"));
        q.addBindValue(table);
        if (q.exec() && q.next())
            page = q.value(0).toLongLong();
    });
    if (page < 1)
        return -1;
    return (page - 1) * pageSize + (page == 1 ? 100 : 0);
}

inline QVariantList sqlColumn(QSqlDatabase& db, const QString& sql)
{
    QVariantList out;
    QSqlQuery q(db);
    if (!q.exec(sql))
        return out;
    while (q.next())
        out << q.value(0);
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
inline QStringList tableColumns(QSqlDatabase& db, const QString& table)
{
    QStringList actual;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table)))
        return {QStringLiteral("query failed: ") + q.lastError().text()};
    while (q.next())
        actual << q.value(1).toString() + QLatin1Char(' ') + q.value(2).toString();
    return actual;
}

} // namespace kestrova::test
