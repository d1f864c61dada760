/*
 * Converts incoming values to the form a field keeps, reads that form back as integer, text or
 * Boolean, and orders two stored values. toStored is the way in: it turns null into an invalid
 * QVariant and throws a DataSetError naming the field when a value does not fit. The storedTo
 * functions and compareStored build on that form and test only isValid() for null.
 * nextTableVersion is independent of the rest and hands out increasing numbers.
 */
#include "data/fieldvalue.h"

#include "data/clientdataset.h"

#include <atomic>
#include <limits>

namespace kestrova {

namespace {

[[noreturn]] void fail(const FieldDef& field, const QString& what)
{
    throw DataSetError((field.name + QStringLiteral(": ") + what).toStdString());
}

// Points into the variant to avoid a copy, so the result is valid only while v exists unchanged.
const QString* asStringPtr(const QVariant& v)
{
    return v.typeId() == QMetaType::QString ? static_cast<const QString*>(v.constData()) : nullptr;
}

// Blank text returns 0 and sets *empty, which lets toStored tell null from a real zero. " 12 "
// gives 12; "1.5" and numbers too large for int throw.
int parseInt(const FieldDef& field, const QString& text, bool* empty)
{
    const QString t = text.trimmed();
    *empty = t.isEmpty();
    if (*empty)
        return 0;
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok)
        fail(field, QStringLiteral("'%1' is not a valid integer value").arg(text));
    return n;
}

// 1/0 for a text that reads as a Boolean, -1 for empty text.
int parseBool(const FieldDef& field, const QString& text)
{
    // Lower case first, so that the "True" and "False" written by storedToString read back.
    const QString t = text.trimmed().toLower();
    if (t.isEmpty())
        return -1;
    if (t == u"true" || t == u"t" || t == u"1")
        return 1;
    if (t == u"false" || t == u"f" || t == u"0")
        return 0;
    fail(field, QStringLiteral("'%1' is not a valid boolean value").arg(text));
}

// Bool is left out on purpose: toStored handles it before asking here.
bool isIntegral(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: return true;
    default: return false;
    }
}

// Returns an invalid value when neither form fits; the caller decides whether that is an error.
QDateTime parseDateTime(const QString& text)
{
    QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(text, Qt::ISODate);
    return dt;
}

QTime parseTime(const QString& text)
{
    QTime t = QTime::fromString(text, Qt::ISODateWithMs);
    if (!t.isValid())
        t = QTime::fromString(text, Qt::ISODate);
    return t;
}

} // namespace

QString cutToSize(const QString& text, int size)
{
    if (size <= 0 || text.size() <= size)
        return text;
    // The size counts UTF-16 units. If the cut would fall inside a surrogate pair, the whole
    // character goes: "ab" plus an emoji is 4 units, and cut to 3 it becomes "ab".
    qsizetype n = size;
    if (text.at(n - 1).isHighSurrogate())
        --n;
    return text.left(n);
}

QVariant toStored(const FieldDef& field, const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (field.kind) {
    case FieldKind::Integer: {
        // Wider than the stored int, so that 3000000000 reaches the range check below instead of
        // wrapping.
        qlonglong n = 0;
        if (value.typeId() == QMetaType::Bool) {
            n = value.toBool() ? 1 : 0;
        } else if (isIntegral(value)) {
            bool ok = false;
            n = value.toLongLong(&ok);
            if (!ok && value.typeId() == QMetaType::ULongLong)
                fail(field, QStringLiteral("value out of range"));
        } else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
            const double d = value.toDouble();
            // d != d is true only for NaN. The range is tested before rounding because converting
            // a double that does not fit an integer type is undefined.
            if (d != d || d < double(std::numeric_limits<int>::min()) ||
                d > double(std::numeric_limits<int>::max()))
                fail(field, QStringLiteral("value out of range"));
            n = qRound64(d);
        } else if (const QString* s = asStringPtr(value)) {
            bool empty = false;
            n = parseInt(field, *s, &empty);
            if (empty)
                return {};
        } else {
            bool empty = false;
            n = parseInt(field, value.toString(), &empty);
            if (empty)
                return {};
        }
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
            fail(field, QStringLiteral("value out of range"));
        // Both limits are allowed: with 1 to 8, 8 passes and 9 throws; nothing is clamped. Null
        // and blank text have returned earlier, so a field with a range can still be null.
        if (field.hasRange && (n < field.minValue || n > field.maxValue))
            fail(field, QStringLiteral("%1 is not a valid value. It must be between %2 and %3")
                            .arg(n)
                            .arg(field.minValue)
                            .arg(field.maxValue));
        return QVariant(int(n));
    }
    case FieldKind::String:
    case FieldKind::Memo: {
        // Unlike the other kinds, empty text stays an empty string and does not become null. Text
        // too long for a String field is cut without an error; a Memo is never cut.
        QString text;
        if (const QString* s = asStringPtr(value))
            text = *s;
        else
            text = storedToString(value);
        if (field.kind == FieldKind::String)
            text = cutToSize(text, field.size);
        return QVariant(text);
    }
    case FieldKind::Boolean: {
        if (value.typeId() == QMetaType::Bool)
            return value;
        // Any nonzero integer is true, so the number 2 is accepted while the text "2" throws in
        // parseBool.
        if (isIntegral(value))
            return QVariant(value.toLongLong() != 0);
        const int b = parseBool(field, value.toString());
        if (b < 0)
            return {};
        return QVariant(b == 1);
    }
    case FieldKind::Date: {
        QDate d;
        if (value.typeId() == QMetaType::QDate)
            d = value.toDate();
        else if (value.typeId() == QMetaType::QDateTime)
            d = value.toDateTime().date();
        else {
            // Text may also hold a date with a time, of which only the date is kept.
            const QString t = value.toString().trimmed();
            if (t.isEmpty())
                return {};
            d = QDate::fromString(t, Qt::ISODate);
            if (!d.isValid())
                d = parseDateTime(t).date();
            if (!d.isValid())
                fail(field, QStringLiteral("'%1' is not a valid date").arg(t));
        }
        // An invalid QDate passed as such becomes null, whereas unreadable text has already
        // thrown. Time and DateTime do the same.
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case FieldKind::Time: {
        QTime t;
        if (value.typeId() == QMetaType::QTime)
            t = value.toTime();
        else if (value.typeId() == QMetaType::QDateTime)
            t = value.toDateTime().time();
        else {
            const QString s = value.toString().trimmed();
            if (s.isEmpty())
                return {};
            t = parseTime(s);
            if (!t.isValid())
                fail(field, QStringLiteral("'%1' is not a valid time").arg(s));
        }
        return t.isValid() ? QVariant(t) : QVariant();
    }
    case FieldKind::DateTime: {
        // A plain date becomes the first moment of that day in local time.
        QDateTime dt;
        if (value.typeId() == QMetaType::QDateTime)
            dt = value.toDateTime();
        else if (value.typeId() == QMetaType::QDate)
            dt = value.toDate().startOfDay();
        else {
            const QString s = value.toString().trimmed();
            if (s.isEmpty())
                return {};
            dt = parseDateTime(s);
            if (!dt.isValid())
                fail(field, QStringLiteral("'%1' is not a valid date and time").arg(s));
        }
        return dt.isValid() ? QVariant(dt) : QVariant();
    }
    case FieldKind::DataSet: fail(field, QStringLiteral("a nested dataset field holds no value"));
    }
    return {};
}

// Null and blank text both read as 0, so a caller that must tell them from a real zero has to test
// the variant first. Other text that is no integer throws.
int storedToInt(const FieldDef& field, const QVariant& v)
{
    if (!v.isValid())
        return 0;
    switch (v.typeId()) {
    case QMetaType::Int: return v.toInt();
    case QMetaType::Bool: return v.toBool() ? 1 : 0;
    case QMetaType::QString: {
        bool empty = false;
        return parseInt(field, *static_cast<const QString*>(v.constData()), &empty);
    }
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime: fail(field, QStringLiteral("cannot be read as an integer"));
    default: return v.toInt();
    }
}

// The text does not depend on the locale, and toStored can parse it again for the same kind of
// field, milliseconds included.
QString storedToString(const QVariant& v)
{
    if (!v.isValid())
        return {};
    switch (v.typeId()) {
    case QMetaType::QString: return *static_cast<const QString*>(v.constData());
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate: return v.toDate().toString(Qt::ISODate);
    case QMetaType::QTime: return v.toTime().toString(Qt::ISODateWithMs);
    case QMetaType::QDateTime: return v.toDateTime().toString(Qt::ISODateWithMs);
    default: return v.toString();
    }
}

bool storedToBool(const FieldDef& field, const QVariant& v)
{
    if (!v.isValid())
        return false;
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool();
    case QMetaType::Int: return v.toInt() != 0;
    // Blank text gives -1 in parseBool and so reads as false, like null.
    case QMetaType::QString: return parseBool(field, v.toString()) == 1;
    default: fail(field, QStringLiteral("cannot be read as a boolean"));
    }
}

int compareStored(const QVariant& a, const QVariant& b, FieldKind kind)
{
    // Nulls sort before every value and equal each other: null, 3, 10.
    const bool an = !a.isValid(), bn = !b.isValid();
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    // Uses only "<", as subtracting could overflow and dates have no such difference.
    auto cmp = [](const auto& x, const auto& y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (kind) {
    case FieldKind::Integer: return cmp(a.toLongLong(), b.toLongLong());
    case FieldKind::Boolean: return cmp(int(a.toBool()), int(b.toBool()));
    case FieldKind::String:
    case FieldKind::Memo: {
        const QString* x = asStringPtr(a);
        const QString* y = asStringPtr(b);
        // Compares code units with case and without locale rules, so "B" comes before "a".
        if (x && y)
            return x->compare(*y);
        return storedToString(a).compare(storedToString(b));
    }
    case FieldKind::Date: return cmp(a.toDate(), b.toDate());
    case FieldKind::Time: return cmp(a.toTime(), b.toTime());
    case FieldKind::DateTime: return cmp(a.toDateTime(), b.toDateTime());
    case FieldKind::DataSet: return 0;
    }
    return 0;
}

// Starts at 1, so 0 is free to mean no version. The counter is shared by all callers and atomic,
// so calls from different threads get different numbers.
quint64 nextTableVersion()
{
    static std::atomic<quint64> counter{0};
    return ++counter;
}

} // namespace kestrova
