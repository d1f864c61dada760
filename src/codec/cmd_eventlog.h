#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace kestrova {

constexpr int EventRecordSize = 9;
constexpr int EventLogRecords = 1001;
constexpr int EventLogLastId = 123; // ids above name no event

// One 9-byte record of the panel's event memory.
struct EventRecord {
    int event = 0;    // 0: no event
    int argument = 0; // number of the object the event concerns
    int hour = 0;
    int minute = 0;
    int day = 0;
    int month = 0;
    int year = 0; // minus 2000
    int second = 0;
    int category = 0; // low 7 bits of byte 8
    bool unread = false;

    // Invalid when the bytes make no date and time (month 0, hour 25...).
    QDateTime dateTime() const;
};

// Record `index` of a buffer of records; bytes beyond the buffer read as 0.
EventRecord eventRecordAt(const QByteArray& buffer, int index);

QString EventLogEndText(); // "----------- END MEMORY -----------"
QString eventCategoryText(int category);

} // namespace kestrova
