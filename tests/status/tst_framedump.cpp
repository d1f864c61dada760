/*
 * Tests the text dump of a link frame: stampLines() gives a header for the direction, a line for
 * each byte with its field name, index, hex, decimal and character, and a closing byte count.
 * Fields are named by position, the last two bytes counted from the end of the frame.
 * checksumLine() formats a computed checksum.
 */
#include "status/framedump.h"

#include <QTest>

using namespace kestrova;

class TestFrameDump : public QObject {
    Q_OBJECT
private slots:
    void requestOfCommand3()
    {
        // Eight bytes give ten lines. The third byte announces one data byte, so index 5 is DATA,
        // and the last two are the checksum, 0x1C or 28, and the end mark. Labels and spacing are
        // compared exactly, including "ascii" in the first line and "asci" in the others.
        const QStringList lines = stampLines(QByteArray::fromHex("0200010003001C03"), StampTx);
        const QStringList expected{
            QStringLiteral("------------------------------- TX ----------------------------------"),
            QStringLiteral(
                "STX:                Array[0]   Hex:  02       Dec:  2         ascii: \x02"),
            QStringLiteral("ADDRESS:       Array[1]   Hex:  00       Dec:  0         asci: ") +
                QChar(u'\0'),
            QStringLiteral("DATALENGTH: Array[2]   Hex:  01       Dec:  1         asci: \x01"),
            QStringLiteral("COMMAND1:   Array[3]   Hex:  00       Dec:  0         asci: ") +
                QChar(u'\0'),
            QStringLiteral("COMMAND2:   Array[4]   Hex:  03       Dec:  3         asci: \x03"),
            QStringLiteral("DATA:              Array[5]   Hex:  00       Dec:  0         asci: ") +
                QChar(u'\0'),
            QStringLiteral("CHKSUM:         Array[6]   Hex:  1C       Dec:  28         asci: \x1C"),
            QStringLiteral(
                "ENDTX:            Array[7]   Hex:  03       Dec:  3         asci: \x03"),
            QStringLiteral("------  byte: 8--------"),
        };
        QCOMPARE(lines, expected);
    }

    void replyHeaderAndUnknownColour()
    {
        QCOMPARE(stampLines(QByteArray::fromHex("0203"), StampRx).first(),
                 QStringLiteral(
                     "------------------------------- RX ----------------------------------"));
        // 7 is neither direction, so the header is left out: two byte lines and the count make
        // three. Byte 0 is named CHKSUM rather than STX, since the position from the end wins.
        const QStringList plain = stampLines(QByteArray::fromHex("0203"), 7);
        QCOMPARE(plain.size(), 3);
        QVERIFY2(plain.at(0).startsWith(QStringLiteral("CHKSUM:         Array[0]")),
                 "the last two bytes are always CHKSUM and ENDTX");
        QVERIFY(plain.at(1).startsWith(QStringLiteral("ENDTX:            Array[1]")));
    }

    void nothingReceived()
    {
        // An empty frame gives this single line, with no header and no byte count.
        QCOMPARE(stampLines({}, StampRx),
                 QStringList({QStringLiteral("---------- No byte receive ------------")}));
    }

    void singleByteDoesNotReadBeforeTheBuffer()
    {
        // With one byte the last position is 0 and the checksum's would be -1. The byte is
        // therefore named ENDTX, between the header and the count.
        const QStringList lines = stampLines(QByteArray::fromHex("41"), StampRx);
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines.at(1).startsWith(QStringLiteral("ENDTX:            Array[0]")));
        QVERIFY(lines.at(1).endsWith(QStringLiteral("asci: A")));
    }

    void checksumLineIsUpperCase()
    {
        // The value is padded to two digits, so 5 prints as 05.
        QCOMPARE(checksumLine(0x1c), QStringLiteral("CHKSUM Calcolato: 1C"));
        QCOMPARE(checksumLine(0x05), QStringLiteral("CHKSUM Calcolato: 05"));
    }
};

// No widgets are used, so the main() without a GUI is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestFrameDump)
#include "tst_framedump.moc"
