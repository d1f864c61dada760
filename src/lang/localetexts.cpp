#include "lang/localetexts.h"

using namespace Qt::Literals::StringLiterals;

namespace kestrova {

namespace {

// The first character between two fields of `format`: not a field letter, not a blank, not
// inside a quoted literal. Blanks do not count, since "12 30" is no time that can be parsed.
QString separatorIn(const QString& format, QStringView fieldLetters, const QString& fallback)
{
    bool quoted = false;
    bool fieldSeen = false;
    for (const QChar c : format) {
        if (c == u'\'') {
            quoted = !quoted;
            continue;
        }
        if (quoted)
            continue;
        if (fieldLetters.contains(c)) {
            fieldSeen = true;
            continue;
        }
        if (fieldSeen && !c.isSpace() && !c.isLetter())
            return QString(c);
    }
    return fallback;
}

} // namespace

QString timeSeparatorInFormat(const QString& format)
{
    return separatorIn(format, u"hHmsz", u":"_s);
}

QString dateSeparatorInFormat(const QString& format)
{
    return separatorIn(format, u"dMy", u"/"_s);
}

QString timeSeparatorOf(const QLocale& locale)
{
    return timeSeparatorInFormat(locale.timeFormat(QLocale::ShortFormat));
}

QString dateSeparatorOf(const QLocale& locale)
{
    return dateSeparatorInFormat(locale.dateFormat(QLocale::ShortFormat));
}

QString SystemTimeSeparator()
{
    return timeSeparatorOf(QLocale::system());
}

QString SystemDateSeparator()
{
    return dateSeparatorOf(QLocale::system());
}

} // namespace kestrova
