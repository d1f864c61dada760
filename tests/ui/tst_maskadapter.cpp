/*
 * Checks how an edit mask becomes a QLineEdit input mask and how text passes between a stored
 * field and the editor. The typing test goes full circle: it shows the stored text, types over it
 * in a real edit, converts the result back for storage and shows that again. The other tests call
 * EditMask without a widget, covering display alone, required positions and the translated mask
 * with its options. Tables of rows feed the tests, so a new case is normally just a new row.
 */
#include "ui/grid/maskadapter.h"

#include <QLineEdit>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace kestrova;

// Qt Test pairs a slot with its table through the "_data" suffix: the table function runs first,
// then the test runs once per row. Rename both together, or the test loses its rows.
class TestMaskAdapter : public QObject {
    Q_OBJECT

private slots:
    void typedTextIsStored_data();
    void typedTextIsStored();
    void storedTextIsShown_data();
    void storedTextIsShown();
    void requiredPositions_data();
    void requiredPositions();
    void parse_data();
    void parse();
};

// Columns shared by the typing and showing tables.
static void addMaskColumns()
{
    // Rows fill columns by position, so a table must call this before adding its own columns; the
    // mask and the two separators then come first in the row.
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("timeSep");
    QTest::addColumn<QString>("dateSep");
}

void TestMaskAdapter::typedTextIsStored_data()
{
    addMaskColumns();
    QTest::addColumn<QString>("before"); // the field's text when the edit opens
    QTest::addColumn<QString>("typed");  // keys typed from the first position
    QTest::addColumn<QString>("shown");  // what the edit shows afterwards
    QTest::addColumn<QString>("stored"); // what the field receives

    // The usual separators; a row that is about a separator passes its own instead, such as "."
    // for the time.
    const QString t = u":"_s, d = u"/"_s;
    QTest::newRow("six-digit code, full")
        << u"999999;1;_"_s << t << d << u""_s << u"123456"_s << u"123456"_s << u"123456"_s;
    QTest::newRow("six-digit code, short: trailing blanks stored as spaces")
        << u"999999;1;_"_s << t << d << u""_s << u"12"_s << u"12____"_s << u"12    "_s;
    QTest::newRow("six-digit code, untouched: all spaces")
        << u"999999;1;_"_s << t << d << u""_s << u""_s << u"______"_s << u"      "_s;
    QTest::newRow("letters in a digit mask are refused")
        << u"999999;1;_"_s << t << d << u""_s << u"1a2b"_s << u"12____"_s << u"12    "_s;
    QTest::newRow("pulse time with the ':' separator")
        << u"!99:99:99;1;_"_s << t << d << u""_s << u"123045"_s << u"12:30:45"_s << u"12:30:45"_s;
    QTest::newRow("pulse time with a '.' system separator")
        << u"!99:99:99;1;_"_s << u"."_s << d << u""_s << u"123045"_s << u"12.30.45"_s
        << u"12.30.45"_s;
    // The literals stay in place while the five blank positions turn from '_' into spaces, so the
    // stored text keeps its length of eight.
    QTest::newRow("pulse time, only the first digit: blanks inside kept as spaces")
        << u"!99:99:99;1;_"_s << t << d << u""_s << u"1"_s << u"1_:__:__"_s << u"1 :  :  "_s;
    QTest::newRow("overtyping a stored time keeps the rest")
        << u"!99:99:99;1;_"_s << t << d << u"01:02:03"_s << u"23"_s << u"23:02:03"_s
        << u"23:02:03"_s;
    QTest::newRow("timer time") << u"!90:00;1;_"_s << t << d << u""_s << u"0930"_s << u"09:30"_s
                                << u"09:30"_s;
    QTest::newRow("period date with a '-' separator")
        << u"!00/00;1;_"_s << t << u"-"_s << u""_s << u"3112"_s << u"31-12"_s << u"31-12"_s;
    // The two trailing spaces matter: display fills this kind of mask from the right, so a bare
    // "31" would come back as "__/31" and fail the second check in the test.
    QTest::newRow("literals dropped, leading-blank mask keeps trailing blanks")
        << u"!00/00;0;_"_s << t << d << u""_s << u"31"_s << u"31/__"_s << u"31  "_s;
    // Without the leading '!' display fills from the left, so "31" returns to the same two
    // positions and the trailing blanks can be dropped.
    QTest::newRow("literals dropped, plain mask drops trailing blanks")
        << u"00/00;0;_"_s << t << d << u""_s << u"31"_s << u"31/__"_s << u"31"_s;
    QTest::newRow("names in upper case, padded to the mask")
        << u">CCCCCCCCCCCCCCCC;1;_"_s << t << d << u""_s << u"zona uno"_s << u"ZONA UNO________"_s
        << u"ZONA UNO        "_s;
    QTest::newRow("four letters or digits in upper case")
        << u">aaaa;1;_"_s << t << d << u""_s << u"ab1"_s << u"AB1_"_s << u"AB1 "_s;
    // The mask has 16 positions, one for the sign and 15 for digits; seven typed characters leave
    // nine blanks.
    QTest::newRow("phone number: sign and digits, trailing blanks stored as spaces")
        << u"!#999999999999999;1;_"_s << t << d << u""_s << u"+390612"_s << u"+390612_________"_s
        << u"+390612         "_s;
    QTest::newRow("IP address with a blank shown as blank")
        << u"!999.999.999.999;1; "_s << t << d << u""_s << u"192168001001"_s << u"192.168.001.001"_s
        << u"192.168.001.001"_s;
    QTest::newRow("IP address, first group only")
        << u"!999.999.999.999;1; "_s << t << d << u""_s << u"10"_s << u"10 .   .   .   "_s
        << u"10 .   .   .   "_s;
    QTest::newRow("mask without options keeps literals, blank '_'")
        << u"!(+99) 999999999999"_s << t << d << u""_s << u"34600111222"_s
        << u"(+34) 600111222___"_s << u"(+34) 600111222   "_s;
    // After C++ unescaping the mask ends in \1\900: "19" is literal and the last two positions
    // take the typed "85". The case marks turn "ENE" into "Ene".
    QTest::newRow("date mask with literal digits and mixed case")
        << u"!99 >L<LL \\1\\900;1;_"_s << t << d << u""_s << u"05ENE85"_s << u"05 Ene 1985"_s
        << u"05 Ene 1985"_s;
}

void TestMaskAdapter::typedTextIsStored()
{
    QFETCH(QString, mask);
    QFETCH(QString, timeSep);
    QFETCH(QString, dateSep);
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, stored);

    const EditMask m(mask, timeSep, dateSep);
    QLineEdit edit;
    edit.setInputMask(m.qtInputMask());
    // The mask has to be set first, so that the edit fits this text into its positions.
    edit.setText(m.displayText(before));
    // Confirms that the edit accepts the prepared text unchanged, so a later mismatch comes from
    // the typing or the storing.
    QCOMPARE(edit.displayText(), m.displayText(before));
    // setText() leaves the cursor at the end; typing has to start at the first position to
    // overwrite what is there.
    edit.setCursorPosition(0);
    QTest::keyClicks(&edit, typed);
    QCOMPARE(edit.displayText(), shown);
    // Uses displayText() because text() leaves out the blank characters, and with them the
    // positions that storedText() must turn into spaces.
    QCOMPARE(m.storedText(edit.displayText()), stored);
    // What was stored shows again and is stored unchanged when the edit is left as it is.
    edit.setText(m.displayText(stored));
    QCOMPARE(m.storedText(edit.displayText()), stored);
}

void TestMaskAdapter::storedTextIsShown_data()
{
    addMaskColumns();
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");

    const QString t = u":"_s, d = u"/"_s;
    QTest::newRow("spaces show as the blank character")
        << u"999999;1;_"_s << t << d << u"12    "_s << u"12____"_s;
    // A space is valid content at a C position, so it isn't replaced by '_' as it is in the digit
    // mask above.
    QTest::newRow("spaces of free-text positions stay spaces")
        << u">CCCC;1;_"_s << t << d << u"A B "_s << u"A B "_s;
    QTest::newRow("empty text shows every position blank")
        << u"999999;1;_"_s << t << d << u""_s << u"______"_s;
    QTest::newRow("a stored time with another separator follows the system separator")
        << u"!99:99:99;1;_"_s << u"."_s << d << u"12:30:45"_s << u"12.30.45"_s;
    // Four characters for a five-character mask: the missing '/' is supplied and the digits go to
    // the positions around it.
    QTest::newRow("a short date without its separator is read digit by digit")
        << u"!00/00;1;_"_s << t << d << u"3112"_s << u"31/12"_s;
    QTest::newRow("literals dropped: digits fill from the left")
        << u"00/00;0;_"_s << t << d << u"31"_s << u"31/__"_s;
    // The last digit takes the last position: '1' goes there, '3' before it, and the first pair
    // stays blank.
    QTest::newRow("literals dropped, leading blanks: digits fill from the right")
        << u"!00/00;0;_"_s << t << d << u"31"_s << u"__/31"_s;
    QTest::newRow("IP address with a blank blank character")
        << u"!999.999.999.999;1; "_s << t << d << u""_s << u"   .   .   .   "_s;
    QTest::newRow("no mask: the text as it is")
        << u""_s << t << d << u"Libre texto"_s << u"Libre texto"_s;
}

void TestMaskAdapter::storedTextIsShown()
{
    QFETCH(QString, mask);
    QFETCH(QString, timeSep);
    QFETCH(QString, dateSep);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QCOMPARE(EditMask(mask, timeSep, dateSep).displayText(stored), shown);
}

void TestMaskAdapter::requiredPositions_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("complete");

    QTest::newRow("required digits filled") << u"!00/00;1;_"_s << u"31/12"_s << true;
    QTest::newRow("required digit blank") << u"!00/00;1;_"_s << u"31/1_"_s << false;
    // In the mask 9 marks an optional digit and 0 a required one, so only the first position may
    // be blank here.
    QTest::newRow("optional hour digit blank, required minutes filled")
        << u"!90:00;1;_"_s << u"_9:30"_s << true;
    QTest::newRow("optional positions may all be blank") << u"999999;1;_"_s << u"______"_s << true;
    // Being filled isn't enough: the character must also be of the kind that the position
    // requires.
    QTest::newRow("required letter holds a digit") << u"L;1;_"_s << u"5"_s << false;
}

void TestMaskAdapter::requiredPositions()
{
    QFETCH(QString, mask);
    QFETCH(QString, shown);
    QFETCH(bool, complete);
    QCOMPARE(EditMask(mask).isComplete(shown), complete);
}

void TestMaskAdapter::parse_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("qtMask");
    QTest::addColumn<bool>("keepsLiterals");
    QTest::addColumn<QChar>("blank");

    // Both 0 and 9 become Qt's optional digit, so the edit itself accepts a half-filled value;
    // isComplete() is what tells required positions apart. The leading '!' isn't passed on to Qt.
    QTest::newRow("digits become optional for Qt")
        << u"!00/00;1;_"_s << u"00/00;_"_s << true << QChar(u'_');
    QTest::newRow("Qt command characters among the literals are escaped")
        << u"!(+99) 999999999999"_s << u"(+00) 000000000000;_"_s << true << QChar(u'_');
    // Of the two escaped literals only 9 keeps its backslash, since 9 is a mask character for Qt
    // and 1 isn't.
    QTest::newRow("escaped mask characters are literals")
        << u"!99 >L<LL \\1\\900;1;_"_s << u"00 >a<aa 1\\900;_"_s << true << QChar(u'_');
    QTest::newRow("';0' drops literals") << u"00:00;0;*"_s << u"00:00;*"_s << false << QChar(u'*');
    // Qt spells the end of case conversion '!', so "<>" is translated, and the letter-or-digit
    // position a becomes n.
    QTest::newRow("'<>' ends a case run") << u">a<>a;1;_"_s << u">n!n;_"_s << true << QChar(u'_');
    QTest::newRow("no mask") << u""_s << u""_s << true << QChar(u'_');
}

void TestMaskAdapter::parse()
{
    QFETCH(QString, mask);
    QFETCH(QString, qtMask);
    QFETCH(bool, keepsLiterals);
    QFETCH(QChar, blank);
    const EditMask m(mask);
    QCOMPARE(m.qtInputMask(), qtMask);
    QCOMPARE(m.keepsLiterals(), keepsLiterals);
    QCOMPARE(m.blank(), blank);
}

// Supplies main() with the application object that QLineEdit needs.
QTEST_MAIN(TestMaskAdapter)
#include "tst_maskadapter.moc"
