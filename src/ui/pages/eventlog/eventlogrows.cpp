/*
 * Holds row numbers into the log dataset instead of copies of its records. rebuild() walks the
 * log, keeps the rows that passes() accepts and sorts them, and reads map a shown row back to its
 * log row through logRow(). The list is a snapshot: after the log changes, refresh() or another
 * call that rebuilds must run before rows are read again. Filter and sort are kept apart from the
 * list, so a rebuild applies them anew. The CSV export reads through text() and so has the same
 * rows, order and date form as the page.
 */
#include "ui/pages/eventlog/eventlogrows.h"

#include "data/clientdataset.h"

#include <QSaveFile>
#include <algorithm>

namespace kestrova {

namespace {

using namespace Qt::StringLiterals;

// Three-way result of -1, 0 or 1 in sign. Nulls come first and equal each other; one date-time
// operand makes it a date comparison, one string operand a text comparison, and the rest are
// compared as numbers. As text "10" comes before "9", as numbers after it.
int compareValues(const QVariant& a, const QVariant& b)
{
    const bool aNull = a.isNull() || !a.isValid();
    const bool bNull = b.isNull() || !b.isValid();
    if (aNull || bNull)
        return aNull == bNull ? 0 : (aNull ? -1 : 1);
    if (a.typeId() == QMetaType::QDateTime || b.typeId() == QMetaType::QDateTime) {
        const QDateTime x = a.toDateTime();
        const QDateTime y = b.toDateTime();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString)
        return a.toString().compare(b.toString());
    const double x = a.toDouble();
    const double y = b.toDouble();
    return x < y ? -1 : (y < x ? 1 : 0);
}

// The fields filtered by contained text. The date field has its own rule in filterBy() and
// passes(), and a field in neither group is refused.
bool isTextFilter(const QString& field)
{
    return field == u"_Categoria1"_s || field == u"_IDEvento1"_s || field == u"_Arg1"_s ||
           field == u"_Reading1"_s;
}

// Fields that need quotes to stay one field of one line.
QString csvField(const QString& text)
{
    if (!text.contains(u';') && !text.contains(u'"') && !text.contains(u'\r') &&
        !text.contains(u'\n'))
        return text;
    QString quoted = text;
    // Inner quotes are doubled before the outer pair goes on, so a;"b" is written as "a;""b""".
    quoted.replace(u"\""_s, u"\"\""_s);
    return u'"' + quoted + u'"';
}

} // namespace

QString eventLogDateText(const QDateTime& when)
{
    return when.isValid() ? when.toString(u"dd/MM/yyyy HH:mm:ss"_s) : QString();
}

// Keeps a reference, so the log must outlive this object. clear() sets the default order and fills
// the rows.
EventLogRows::EventLogRows(ClientDataSet& log) : m_log(log)
{
    clear();
}

void EventLogRows::refresh()
{
    rebuild();
}

int EventLogRows::logRow(int row) const
{
    return row >= 0 && row < count() ? m_rows.at(static_cast<size_t>(row)) : -1;
}

QVariant EventLogRows::value(int row, const QString& field) const
{
    // An unknown field or a row out of range gives an invalid QVariant, which text() turns into an
    // empty string.
    const int index = m_log.def().fieldIndex(field);
    const int at = logRow(row);
    if (index < 0 || at < 0)
        return {};
    return m_log.valueAt(at, index);
}

QString EventLogRows::text(int row, const QString& field) const
{
    const QVariant v = value(row, field);
    if (v.isNull() || !v.isValid())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return eventLogDateText(v.toDateTime());
    return v.toString();
}

int EventLogRows::rowOfCurrent() const
{
    // RecNo() counts from 1 and m_rows holds positions from 0, so record 5 is looked for as 4. The
    // list is in sort order, not by position, hence the linear search.
    const int current = m_log.RecNo() - 1;
    const auto it = std::find(m_rows.begin(), m_rows.end(), current);
    return it == m_rows.end() ? -1 : static_cast<int>(it - m_rows.begin());
}

bool EventLogRows::filterBy(const QString& field, int row)
{
    if (field != u"_DataOra1"_s && !isTextFilter(field))
        return false;
    if (row < 0 || row >= count())
        return false;
    // The value is read before rebuild(), because `row` counts in the present list and may be
    // another record afterwards. The date keeps its type to be compared as a date; the other
    // fields are kept as text.
    m_filterValue = field == u"_DataOra1"_s ? value(row, field) : QVariant(text(row, field));
    m_filterField = field;
    rebuild();
    return true;
}

void EventLogRows::clear()
{
    m_filterField.reset();
    m_filterValue = {};
    m_sortField = u"_DataOra1"_s;
    m_descending = false;
    m_titleSort = false;
    rebuild();
}

void EventLogRows::dropFilter()
{
    m_filterField.reset();
    m_filterValue = {};
    rebuild();
}

bool EventLogRows::sortBy(const QString& field)
{
    if (m_log.def().fieldIndex(field) < 0)
        return false;
    // Worked out before the two lines below overwrite the old state. From the default order a
    // first call gives ascending, even for the date field, because m_titleSort is still false; a
    // second call on the same field gives descending, a third ascending.
    m_descending = m_titleSort && field == m_sortField && !m_descending;
    m_sortField = field;
    m_titleSort = true;
    rebuild();
    return true;
}

bool EventLogRows::passes(int logRow) const
{
    if (!m_filterField)
        return true;
    const int index = m_log.def().fieldIndex(*m_filterField);
    const QVariant v = m_log.valueAt(logRow, index);
    if (*m_filterField == u"_DataOra1"_s)
        return compareValues(v, m_filterValue) == 0;
    // A part of the text is enough and case counts: a filter on "3" keeps "13" as well.
    return v.toString().contains(m_filterValue.toString(), Qt::CaseSensitive);
}

void EventLogRows::rebuild()
{
    m_rows.clear();
    // A closed log counts as empty, so no row numbers of an earlier download stay behind.
    const int total = m_log.Active() ? m_log.RecordCount() : 0;
    for (int i = 0; i < total; ++i) {
        if (passes(i))
            m_rows.push_back(i);
    }
    const int sortIndex = m_log.def().fieldIndex(m_sortField);
    const int idIndex = m_log.def().fieldIndex(u"_ID"_s);
    if (sortIndex < 0)
        return;
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](int a, int b) {
        int c = compareValues(m_log.valueAt(a, sortIndex), m_log.valueAt(b, sortIndex));
        // Just the sort field is reversed. Two events of the same time with _ID 4 and 7 stay in
        // the order 4, 7 when the dates run downwards.
        if (m_descending)
            c = -c;
        if (c != 0)
            return c < 0;
        return compareValues(m_log.valueAt(a, idIndex), m_log.valueAt(b, idIndex)) < 0;
    });
}

// ---- CSV ----

QByteArray toWindows1252(const QString& text)
{
    // Entry i is the character of byte 0x80 + i, so entry 3 is written as 0x83. A 0 marks a byte
    // without a character and is skipped in the search.
    static const char32_t High[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    QByteArray out;
    out.reserve(text.size());
    // Whole code points are walked, so a character outside the 16-bit range becomes one "?" and
    // not two.
    for (const char32_t c : text.toUcs4()) {
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out.append(static_cast<char>(c));
            continue;
        }
        char byte = '?';
        for (int i = 0; i < 32; ++i) {
            if (High[i] != 0 && High[i] == c)
                byte = static_cast<char>(0x80 + i);
        }
        out.append(byte);
    }
    return out;
}

QByteArray eventLogCsv(const EventLogRows& rows, const QStringList& columnTitles)
{
    QString csv;
    // The titles must stand in the order of `fields` below: title 6 goes over _Reading1 and title
    // 5 over _DataOra1. A title missing from the list gives an empty field, which keeps the
    // columns aligned.
    for (const int column : {1, 2, 3, 4, 6, 5})
        csv += csvField(columnTitles.value(column)) + u';';
    csv += u"\r\n"_s;
    const QString fields[] = {u"_ID"_s,   u"_Categoria1"_s, u"_IDEvento1"_s,
                              u"_Arg1"_s, u"_Reading1"_s,   u"_DataOra1"_s};
    for (int row = 0; row < rows.count(); ++row) {
        for (const QString& field : fields)
            csv += csvField(rows.text(row, field)) + u';';
        csv += u"\r\n"_s;
    }
    return toWindows1252(csv);
}

QString writeEventLogFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // Unbuffered, so that a short write shows at once and the old file is kept.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return u"EFCreateError error raised, with message : "_s + file.errorString();
    if (file.write(bytes) != bytes.size()) {
        // The message is read before cancelWriting() changes the state of the file object.
        const QString error = file.errorString();
        file.cancelWriting();
        return u"EInOutError error raised, with message : "_s + error;
    }
    // QSaveFile writes to a temporary file; the target is replaced here and not before.
    if (!file.commit())
        return u"EInOutError error raised, with message : "_s + file.errorString();
    return {};
}

// ---- jumps ----

std::optional<JumpTarget> jumpTargetOf(int eventId, int arg)
{
    // The first group adds 1 because its argument counts from 0: event 1 with arg 0 leads to
    // record 1. The other groups with a dataset take the argument as the record number, so event 3
    // with arg 5 leads to record 5. Events not listed have no target.
    switch (eventId) {
    case 1:
    case 2:
    case 36: return JumpTarget{6, u"CDSet_Parziali"_s, arg + 1};
    case 3:
    case 10:
    case 14:
    case 17:
    case 18:
    case 20:
    case 24:
    case 35: return JumpTarget{1, u"CDSet_Ingressi"_s, arg};
    case 9:
    case 21:
    case 22:
    case 28:
    case 29:
    case 30:
    case 38: return JumpTarget{0, u"CDSet_Utenti"_s, arg};
    case 13:
    case 23: return JumpTarget{5, {}, 0};
    case 15:
    case 16:
    case 19:
    case 25:
    case 26:
    case 27:
    case 31:
    case 32:
    case 33:
    case 34:
    case 46:
    case 47: return JumpTarget{3, {}, 0};
    case 48:
    case 49:
    case 50:
    case 51: return JumpTarget{8, u"CDSet_DeviceRadio"_s, arg};
    default: return std::nullopt;
    }
}

} // namespace kestrova
