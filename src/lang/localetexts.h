#pragma once

#include <QLocale>
#include <QString>

namespace kestrova {

// The time and date separators of the system locale, one character each, read anew at every
// call. Times ("00:00", "HH:MM:SS") and dates ("DD/MM") shown or sent to the panel use them.
// ":" and "/" when the locale's short formats show no separator.
QString SystemTimeSeparator();
QString SystemDateSeparator();

// The same for a given locale or a given short format (QLocale format letters).
QString timeSeparatorOf(const QLocale& locale);
QString dateSeparatorOf(const QLocale& locale);
QString timeSeparatorInFormat(const QString& format);
QString dateSeparatorInFormat(const QString& format);

} // namespace kestrova
