/*
 * Moves field values between QVariant and SQLite and wraps the preparing and running of
 * statements. The FieldKind decides the column type, how a value is bound and how it is read back,
 * so columnType, bindValue and readValue have to agree on every kind. Dates and times travel as
 * ISO text through isoText. A failed prepare or exec throws SqlError, while a value that can't be
 * converted to a date or time becomes NULL or an invalid QVariant.
 */
#include "data/sqlitefile.h"

#include "data/fieldvalue.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

namespace kestrova::sqlitefile {

QString quoted(const QString& identifier)
{
    QString q = identifier;
    // Doubling inner quotes keeps them from ending the identifier early: a"b becomes "a""b".
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

const char* columnType(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Integer:
    case FieldKind::Boolean: return "INTEGER";
    default: return "TEXT";
    }
}

Stmt::Stmt(sqlite3* db, const QString& sql) : db_(db)
{
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &s_, nullptr);
    // On failure SQLite leaves the statement pointer null, so throwing from the constructor leaks
    // no statement.
    if (rc != SQLITE_OK)
        throw SqlError(sqlite3_errmsg(db), rc);
}

void exec(sqlite3* db, const QString& sql)
{
    char* err = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_exec(db, utf8.constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        // The text must be copied before sqlite3_free releases it.
        const std::string msg = err ? err : sqlite3_errmsg(db);
        sqlite3_free(err);
        throw SqlError(msg, rc);
    }
}

// ISO 8601 text of a date, time or date-time, written by hand: Qt's formatting of a local
// date-time asks the time-zone database on every call. Returns the length, -1 when invalid.
int isoText(const QVariant& v, char* out, size_t size)
{
    QDate d;
    QTime t;
    bool hasDate = false, hasTime = false;
    switch (v.typeId()) {
    case QMetaType::QDate:
        d = v.toDate();
        hasDate = true;
        break;
    case QMetaType::QTime:
        t = v.toTime();
        hasTime = true;
        break;
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        d = dt.date();
        t = dt.time();
        hasDate = hasTime = true;
        break;
    }
    default: return -1;
    }
    // Years outside 0 to 9999 don't fit the four-digit form, so they take the storedToString
    // fallback along with invalid values.
    if ((hasDate && (!d.isValid() || d.year() < 0 || d.year() > 9999)) ||
        (hasTime && !t.isValid())) {
        const QByteArray text = storedToString(v).toUtf8();
        if (text.isEmpty() || size_t(text.size()) >= size)
            return -1;
        std::memcpy(out, text.constData(), size_t(text.size()));
        return int(text.size());
    }
    int n = 0;
    if (hasDate)
        n = std::snprintf(out, size, "%04d-%02d-%02d", d.year(), d.month(), d.day());
    // The T overwrites the terminator left by snprintf, and the time follows it. The full form
    // takes 10 + 1 + 12 = 23 characters.
    if (hasDate && hasTime)
        out[n++] = 'T';
    if (hasTime)
        n += std::snprintf(out + n, size - size_t(n), "%02d:%02d:%02d.%03d", t.hour(), t.minute(),
                           t.second(), t.msec());
    return n;
}

// Text is bound with SQLITE_STATIC, so SQLite reads straight from buffer. The caller must keep it
// alive and unchanged until the statement has run or the parameter is bound again, which means a
// separate buffer for each text parameter.
void bindValue(sqlite3_stmt* s, int i, const QVariant& v, FieldKind kind, std::string& buffer)
{
    if (!v.isValid()) {
        sqlite3_bind_null(s, i);
        return;
    }
    switch (kind) {
    case FieldKind::Integer: sqlite3_bind_int(s, i, v.toInt()); return;
    case FieldKind::Boolean: sqlite3_bind_int(s, i, v.toBool() ? 1 : 0); return;
    case FieldKind::String:
    case FieldKind::Memo: {
        QString converted;
        const QString* text = v.typeId() == QMetaType::QString
                                  ? static_cast<const QString*>(v.constData())
                                  : &(converted = v.toString());
        buffer.clear();
        // Plain ASCII is copied without a temporary QByteArray. The first character from 0x80 up
        // drops the partial copy and converts the whole text.
        bool ascii = true;
        for (const QChar c : *text) {
            if (c.unicode() >= 0x80) {
                ascii = false;
                break;
            }
            buffer.push_back(char(c.unicode()));
        }
        if (!ascii) {
            const QByteArray utf8 = text->toUtf8();
            buffer.assign(utf8.constData(), size_t(utf8.size()));
        }
        sqlite3_bind_text(s, i, buffer.data(), int(buffer.size()), SQLITE_STATIC);
        return;
    }
    case FieldKind::Date:
    case FieldKind::Time:
    case FieldKind::DateTime: {
        char text[40];
        const int n = isoText(v, text, sizeof text);
        if (n < 0) {
            sqlite3_bind_null(s, i);
            return;
        }
        buffer.assign(text, size_t(n));
        sqlite3_bind_text(s, i, buffer.data(), n, SQLITE_STATIC);
        return;
    }
    case FieldKind::DataSet: sqlite3_bind_null(s, i); return;
    }
}

QString columnText(sqlite3_stmt* s, int col)
{
    // Fetch the text before the byte count, since this call may convert the value and change its
    // length.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
    return QString::fromUtf8(p, sqlite3_column_bytes(s, col));
}

QVariant readValue(sqlite3_stmt* s, int col, const FieldDef& f)
{
    // Test the type first: it is no longer defined once a later read has converted the value.
    if (sqlite3_column_type(s, col) == SQLITE_NULL)
        return {};
    switch (f.kind) {
    case FieldKind::Integer: {
        const qint64 n = sqlite3_column_int64(s, col);
        // Clamping avoids wraparound: 3000000000 reads as 2147483647.
        return QVariant(int(std::clamp<qint64>(n, INT_MIN, INT_MAX)));
    }
    case FieldKind::Boolean: return QVariant(sqlite3_column_int64(s, col) != 0);
    case FieldKind::String: return QVariant(cutToSize(columnText(s, col), f.size));
    case FieldKind::Memo: return QVariant(columnText(s, col));
    case FieldKind::Date: {
        const QDate d = QDate::fromString(columnText(s, col), Qt::ISODate);
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case FieldKind::Time: {
        const QTime t = QTime::fromString(columnText(s, col), Qt::ISODateWithMs);
        return t.isValid() ? QVariant(t) : QVariant();
    }
    case FieldKind::DateTime: {
        const QDateTime t = QDateTime::fromString(columnText(s, col), Qt::ISODateWithMs);
        return t.isValid() ? QVariant(t) : QVariant();
    }
    case FieldKind::DataSet: return {};
    }
    return {};
}

} // namespace kestrova::sqlitefile
