#pragma once

// What the event-log page shows of CDSet_Log: the rows that pass the filter, in the order of
// the sort, their display texts, the CSV export of them and the page an event's object is on.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

namespace kestrova {

class ClientDataSet;

// The date-time as the log shows and exports it: 4-digit year, 24 h with seconds.
QString eventLogDateText(const QDateTime& when);

class EventLogRows {
public:
    explicit EventLogRows(ClientDataSet& log);

    // Reads the log's rows again (after a download), keeping the filter and the order.
    void refresh();
    int count() const { return static_cast<int>(m_rows.size()); }
    // Index of shown row `row` among the log's rows (for ClientDataSet::valueAt).
    int logRow(int row) const;
    QVariant value(int row, const QString& field) const;
    QString text(int row, const QString& field) const; // display text
    // The shown row of the log's current record; -1 when it is not shown.
    int rowOfCurrent() const;

    // Keeps only the rows whose field matches the value of `field` in shown row `row`: the
    // date-time equal to it, a text containing it. False for a field without a filter rule.
    bool filterBy(const QString& field, int row);
    bool filtered() const { return m_filterField.has_value(); }
    // No filter; ordered by date again.
    void clear();
    // No filter, the order kept (a new download).
    void dropFilter();
    // Ascending on a new field, then descending, then ascending again; ties keep _ID order.
    // False for a field the log does not have.
    bool sortBy(const QString& field);
    QString sortField() const { return m_sortField; }
    bool descending() const { return m_descending; }

private:
    void rebuild();
    bool passes(int logRow) const;

    ClientDataSet& m_log;
    std::vector<int> m_rows;
    std::optional<QString> m_filterField;
    QVariant m_filterValue;
    QString m_sortField;
    bool m_descending = false;
    bool m_titleSort = false; // the order comes from a title, not from the date default
};

// ---- CSV export ----

// The header line and one line per shown row, as written to the file (";" after every field,
// CR LF after every line), in Windows-1252.
QByteArray eventLogCsv(const EventLogRows& rows, const QStringList& columnTitles);
// A text in Windows-1252; a character the code page lacks becomes "?".
QByteArray toWindows1252(const QString& text);
// Writes the whole file or nothing: a failure leaves an existing file as it was. The error
// text for the installer on failure, empty on success.
QString writeEventLogFile(const QString& path, const QByteArray& bytes);

// ---- the page an event's object is on ----

struct JumpTarget {
    int page;        // main page index
    QString dataSet; // dataset whose row is the object; empty: only the page
    int row = 0;     // record number (from 1); 0: the row is left
};

std::optional<JumpTarget> jumpTargetOf(int eventId, int arg);

} // namespace kestrova
