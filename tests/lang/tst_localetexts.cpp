/*
 * Tests how time and date separators are taken from format strings and from locales. A method
 * ending in _data fills a table, and Qt Test then runs the slot of the same name once per row,
 * where QFETCH reads the columns by name. When a format holds no usable separator, ":" is expected
 * for times and "/" for dates. The last test ties the system-wide functions to the locale-based
 * ones.
 */
#include "lang/localetexts.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace kestrova;

class TestLocaleTexts : public QObject {
    Q_OBJECT

private slots:
    void timeSeparatorInFormat_data();
    void timeSeparatorInFormat();
    void dateSeparatorInFormat_data();
    void dateSeparatorInFormat();
    void separatorsOfLocales_data();
    void separatorsOfLocales();
    void systemSeparatorsAreOneCharacter();
};

void TestLocaleTexts::timeSeparatorInFormat_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("separator");

    QTest::newRow("colon") << u"HH:mm:ss"_s << u":"_s;
    QTest::newRow("dot") << u"H.mm"_s << u"."_s;
    QTest::newRow("am/pm marker is no separator") << u"h:mm AP"_s << u":"_s;
    QTest::newRow("marker first") << u"AP h:mm"_s << u":"_s;
    QTest::newRow("quoted literal is no separator") << u"HH 'h' mm"_s << u":"_s;
    // Quoted text is skipped, so the dot does not count and the fallback ":" results, as it does
    // when no separator is present.
    QTest::newRow("quoted dot is no separator") << u"HH'.'mm"_s << u":"_s;
    QTest::newRow("blank only falls back") << u"HH mm"_s << u":"_s;
    QTest::newRow("no separator falls back") << u"HHmm"_s << u":"_s;
    QTest::newRow("empty format falls back") << QString() << u":"_s;
}

void TestLocaleTexts::timeSeparatorInFormat()
{
    QFETCH(QString, format);
    QFETCH(QString, separator);
    // Inside this class the plain name would find the test slot itself, which takes no arguments,
    // so the namespace must be spelled out.
    QCOMPARE(kestrova::timeSeparatorInFormat(format), separator);
}

void TestLocaleTexts::dateSeparatorInFormat_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("separator");

    QTest::newRow("slash") << u"dd/MM/yyyy"_s << u"/"_s;
    QTest::newRow("dot") << u"dd.MM.yy"_s << u"."_s;
    QTest::newRow("dash, year first") << u"yyyy-MM-dd"_s << u"-"_s;
    QTest::newRow("dot followed by blank") << u"yyyy. MM. dd."_s << u"."_s;
    QTest::newRow("month name, blanks only") << u"d MMM yyyy"_s << u"/"_s;
    // Letters are format fields, so the comma after "dddd" is the first character that can
    // separate.
    QTest::newRow("weekday name then comma") << u"dddd, d MMMM"_s << u","_s;
    QTest::newRow("empty format falls back") << QString() << u"/"_s;
}

void TestLocaleTexts::dateSeparatorInFormat()
{
    QFETCH(QString, format);
    QFETCH(QString, separator);
    QCOMPARE(kestrova::dateSeparatorInFormat(format), separator);
}

void TestLocaleTexts::separatorsOfLocales_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("date");

    QTest::newRow("Spanish") << QLocale(QLocale::Spanish, QLocale::Spain) << u":"_s << u"/"_s;
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << u":"_s << u"."_s;
    QTest::newRow("Finnish dot time") << QLocale(QLocale::Finnish) << u"."_s << u"."_s;
    QTest::newRow("Dutch dash date")
        << QLocale(QLocale::Dutch, QLocale::Netherlands) << u":"_s << u"-"_s;
    // The month appears as a name between blanks, so this locale exercises the "/" fallback.
    QTest::newRow("C locale date has no separator") << QLocale::c() << u":"_s << u"/"_s;
}

void TestLocaleTexts::separatorsOfLocales()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, time);
    QFETCH(QString, date);
    QCOMPARE(timeSeparatorOf(locale), time);
    QCOMPARE(dateSeparatorOf(locale), date);
}

void TestLocaleTexts::systemSeparatorsAreOneCharacter()
{
    QCOMPARE(SystemTimeSeparator().size(), 1);
    QCOMPARE(SystemDateSeparator().size(), 1);
    // Comparing with the system locale instead of fixed text lets the test pass under different
    // regional settings.
    QCOMPARE(SystemTimeSeparator(), timeSeparatorOf(QLocale::system()));
    QCOMPARE(SystemDateSeparator(), dateSeparatorOf(QLocale::system()));
}

QTEST_GUILESS_MAIN(TestLocaleTexts)
#include "tst_localetexts.moc"
