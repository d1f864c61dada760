/*
 * Checks the byte layouts of the link without any transport: panel frames with their checksum, the
 * fixed-size relay envelope around them, and the number of bytes to await for a serial reply. The
 * expected bytes are mostly written out by hand, so an error shared by building and checking would
 * still show. The checksum rows come first because buildPanelFrame's results contain that
 * checksum.
 */
#include "link/frame.h"

#include <QTest>

using namespace kestrova;

class TestFrame : public QObject {
    Q_OBJECT
private slots:
    void checksum_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<int>("expected");
        // Whole frames written out by hand; the checksum covers everything before CHKSUM.
        QTest::newRow("read of command 3") << QByteArray::fromHex("0200010003001C03") << 0x1C;
        // Doubling after each byte gives 04 08 12 24 AC. Then AC + 64 = 110: the low seven bits,
        // 10, double to 20, and the carry makes it 21.
        QTest::newRow("carry out of the last byte enters bit 0")
            << QByteArray::fromHex("0200010032642103") << 0x21;
        // The doubled sums run 04 08 12 24 48 90, and the result keeps the low seven bits: 10. The
        // next row adds 80 to 48, drops that bit again and ends the same.
        QTest::newRow("bit 7 of a sum is dropped (data 00)")
            << QByteArray::fromHex("0200010000001003") << 0x10;
        QTest::newRow("bit 7 of a sum is dropped (data 80)")
            << QByteArray::fromHex("0200010000801003") << 0x10;
        // The flag sits in bit 7 of byte 3, which the sum drops, so a read and a write of the same
        // content share one checksum.
        QTest::newRow("write flag leaves the checksum alone")
            << QByteArray::fromHex("0200018003001C03") << 0x1C;
        QTest::newRow("status 81 reply") << QByteArray::fromHex("0200010000811203") << 0x12;
        // The last two bytes are the checksum and the end byte, so two bytes or fewer leave
        // nothing to add up.
        QTest::newRow("two bytes give 0") << QByteArray::fromHex("0203") << 0;
        QTest::newRow("one byte gives 0") << QByteArray::fromHex("02") << 0;
        QTest::newRow("nothing gives 0") << QByteArray() << 0;
    }
    void checksum()
    {
        QFETCH(QByteArray, frame);
        QFETCH(int, expected);
        QCOMPARE(int(CalchekByte(frame, int(frame.size()))), expected);
    }

    void checksumNeverReadsPastTheBuffer()
    {
        // A length larger than the buffer must not read beyond it.
        const QByteArray frame = QByteArray::fromHex("0200010003001C03");
        QCOMPARE(int(CalchekByte(frame, 200)), 0x1C);
    }

    // The layout is 02 00, the data length, the part with the write bit, the command, the data,
    // the checksum and 03: seven bytes around the data.
    void build_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("part");
        QTest::addColumn<bool>("write");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("read of command 3, part 0")
            << QByteArray(1, '\0') << 3 << 0 << false << QByteArray::fromHex("0200010003001C03");
        QTest::newRow("write bit in COMMAND1")
            << QByteArray(1, '\0') << 3 << 0 << true << QByteArray::fromHex("0200018003001C03");
        // 02 00 00 05 02: acc 04 08 10 2A 58
        QTest::newRow("empty block is a 7-byte frame")
            << QByteArray() << 2 << 5 << false << QByteArray::fromHex("02000005025803");
        QTest::newRow("part number in the low bits")
            << QByteArray::fromHex("64") << 0x32 << 0 << false
            << QByteArray::fromHex("0200010032642103");
    }
    void build()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, command);
        QFETCH(int, part);
        QFETCH(bool, write);
        QFETCH(QByteArray, expected);
        QCOMPARE(buildPanelFrame(data, command, quint8(part), write).toHex(), expected.toHex());
    }

    void buildLimits()
    {
        const QByteArray full = buildPanelFrame(QByteArray(64, '\x11'), 24, 3, true);
        QCOMPARE(full.size(), 71);
        QCOMPARE(quint8(full.at(2)), quint8(64));
        QCOMPARE(quint8(full.at(3)), quint8(0x83));
        // 248 data bytes and the seven around them give exactly 255, the largest frame; one byte
        // more yields an empty array, which callers must check for.
        QCOMPARE(buildPanelFrame(QByteArray(248, '\0'), 5, 0, true).size(), 255);
        QVERIFY2(buildPanelFrame(QByteArray(249, '\0'), 5, 0, true).isEmpty(),
                 "a frame over 255 bytes is outside the protocol");
    }

    void envelope()
    {
        const QByteArray frame = QByteArray::fromHex("0200010003001C03");
        const QByteArray envelope = buildCloudEnvelope(frame);
        // Five head bytes, 255 bytes of room for the frame, two for the sum and the end byte 03
        // make 263, whatever the frame's length.
        QCOMPARE(envelope.size(), 263);
        QCOMPARE(envelope.left(5).toHex(), QByteArray("0200ff0063"));
        QCOMPARE(envelope.mid(5, 8), frame);
        QCOMPARE(envelope.mid(13, 260 - 13), QByteArray(260 - 13, '\0'));
        // 02+00+FF+00+63 + 02+00+01+00+03+00+1C+03 = 0x189, high byte first.
        QCOMPARE(quint8(envelope.at(260)), quint8(0x01));
        QCOMPARE(quint8(envelope.at(261)), quint8(0x89));
        QCOMPARE(quint8(envelope.at(262)), quint8(0x03));
    }

    void envelopeOfALargestRequest()
    {
        const QByteArray frame = buildPanelFrame(QByteArray(64, '\x01'), 62, 59, true);
        const QByteArray envelope = buildCloudEnvelope(frame);
        QCOMPARE(envelope.mid(5, 71), frame);
        // The frame ends at 5 + 71 = 76, and the 184 zeros fill the room up to the sum at 260.
        QCOMPARE(envelope.mid(76, 184), QByteArray(184, '\0'));
        quint32 sum = 0;
        for (int i = 0; i < 260; ++i)
            sum += quint8(envelope.at(i));
        QCOMPARE(quint8(envelope.at(260)), quint8(sum >> 8));
        QCOMPARE(quint8(envelope.at(261)), quint8(sum & 0xFF));
    }

    // The last three bytes stay out of the sum, being the place of the sum itself and the end
    // byte: five bytes 01 to 05 give 1 + 2 = 3. For 300 bytes of FF, 297 × 255 = 75735 exceeds
    // 65535 and no value is returned.
    void wordSum()
    {
        QCOMPARE(CalchekWord(QByteArray::fromHex("010203"), 3).value(), quint16(0));
        QCOMPARE(CalchekWord(QByteArray::fromHex("0102030405"), 5).value(), quint16(3));
        QVERIFY2(!CalchekWord(QByteArray(300, '\xFF'), 300).has_value(),
                 "a sum above 16 bits is an error, not a wrapped value");
    }

    // The target is the length in byte 2 plus seven, at most 72. Until five bytes are in, it stays
    // at 72, even if the length byte has already come.
    void serialTarget_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<int>("target");
        QTest::newRow("header not in yet") << QByteArray::fromHex("02000100") << 72;
        QTest::newRow("64 data bytes") << QByteArray::fromHex("0200400001") << 71;
        QTest::newRow("status reply") << QByteArray::fromHex("0200010000") << 8;
        QTest::newRow("empty block") << QByteArray::fromHex("0200000001") << 7;
        // F0 is 240, and 240 + 7 = 247 is cut to 72.
        QTest::newRow("length beyond 72 bytes stops at 72")
            << QByteArray::fromHex("0200F00001") << 72;
    }
    void serialTarget()
    {
        QFETCH(QByteArray, head);
        QFETCH(int, target);
        QCOMPARE(serialReplyTarget(head), target);
    }
};

QTEST_GUILESS_MAIN(TestFrame)
#include "tst_frame.moc"
