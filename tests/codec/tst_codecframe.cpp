/*
 * Checks the byte-level helpers that build and read command blocks: bit flags, words in both byte
 * orders, padded texts, list positions and the loop that visits records. Offsets into a block
 * count from 0, while items, ids and record numbers count from 1, and many of the cases pin down
 * that difference. Values are written into small blocks, compared with literal bytes and often
 * read back, so a mistake made equally in writing and reading still shows. Each test builds its
 * own data, so their order does not matter.
 */
#include "codec/codecframe.h"

#include <QTest>

using namespace kestrova::codec;

namespace {

// Just enough of a dataset cursor to watch the visiting order.
struct FakeDataSet {
    // visitRecordsForRead is handed this fake as its dataset, so the state names and method names
    // have to keep the spelling that ClientDataSet uses.
    enum class State { Browse, Edit, Insert };
    int RecordCount() const { return count; }
    void SetRecNo(int recNo) { log.append(QStringLiteral("go %1").arg(recNo)); }
    void Edit()
    {
        editing = State::Edit;
        log.append(QStringLiteral("edit"));
    }
    // Each call is logged whatever the state, so a second post of the same record would appear as
    // an extra "post" entry.
    void Post()
    {
        editing = State::Browse;
        log.append(QStringLiteral("post"));
    }
    State state() const { return editing; }
    int count = 0;
    State editing = State::Browse;
    QStringList log;
};

} // namespace

class TestCodecFrame : public QObject {
    Q_OBJECT
private slots:
    void itemFlags_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("mask");
        // The byte is 2 + (item - 1) / 8 and the bit is (item - 1) % 8. Item 9 gives byte 3, bit
        // 0; item 64 gives byte 9, bit 7.
        QTest::newRow("item 1 is bit 0 of the first byte") << 1 << 2 << 0x01;
        QTest::newRow("item 8 is bit 7") << 8 << 2 << 0x80;
        QTest::newRow("item 9 starts the next byte") << 9 << 3 << 0x01;
        QTest::newRow("item 64") << 64 << 9 << 0x80;
    }
    void itemFlags()
    {
        QFETCH(int, item);
        QFETCH(int, byte);
        QFETCH(int, mask);
        // Base 2 plus the 8 bytes that 64 items need makes 10, so item 64 falls on the last byte.
        QByteArray block(10, '\0');
        putItemFlag(block, 2, item, true);
        // Without the cast to quint8, 0x80 could compare as -128 where char is signed.
        QCOMPARE(int(quint8(block.at(byte))), mask);
        QVERIFY(itemFlag(block, 2, item));
        putItemFlag(block, 2, item, false);
        // Comparing the whole block shows that no neighbouring byte was touched either.
        QCOMPARE(block, QByteArray(10, '\0'));
    }

    void outsideTheBlockThrows()
    {
        QByteArray block(8, '\0');
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, putItemFlag(block, 0, 0, true));
        // Item 65 would need byte 8 of a block that ends at byte 7.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, putItemFlag(block, 0, 65, true));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, byteAt(block, 8));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, byteAt(block, -1));
        // A word takes two bytes, so offset 7 runs over the end although byte 7 itself exists.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, putWordLowFirst(block, 7, 1));
        // 4 + 5 is 9, one more than the block holds.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, textAt(block, 4, 5));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, positionById(0, 8));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, positionById(9, 8));
        // Ids 1 to 8 map to positions 0 to 7.
        QCOMPARE(positionById(8, 8), 7);
    }

    void byteOrders()
    {
        QByteArray block(4, '\0');
        putWordHighFirst(block, 0, 0x0102);
        putWordLowFirst(block, 2, 0x0304);
        QCOMPARE(block.toHex(), QByteArray("01020403"));
        QCOMPARE(wordHighFirst(block, 0), 0x0102);
        QCOMPARE(wordLowFirst(block, 2), 0x0304);
    }

    void integersAndFlags()
    {
        QByteArray block(3, '\0');
        // Only the low byte of 0x1FF is kept; the excess does not spill into byte 1.
        putByte(block, 0, 0x1FF);
        putFlag(block, 1, true);
        QCOMPARE(block.toHex(), QByteArray("ff0100"));
        block[2] = char(0x40);
        QVERIFY2(flagAt(block, 2), "any non-zero byte reads as true");
        putByte(block, 2, -20);
        // -20 is stored as 256 - 20 = 236, which is 0xEC.
        QCOMPARE(int(quint8(block.at(2))), 0xEC);
        QCOMPARE(signedByteAt(block, 2), -20);
        QCOMPARE(signedByteAt(block, 1), 1);
    }

    void texts()
    {
        QByteArray block = filledBlock(8, 0x20);
        putText(block, 1, QStringLiteral("Ñu"), 4);
        // The first letter becomes the single byte D1, its Latin-1 code; UTF-8 would take two
        // bytes and move the rest.
        QCOMPARE(block.toHex(), QByteArray("20d1752020202020"));
        putText(block, 0, QStringLiteral("ABCDEFGHIJ"), 3);
        // The text is cut to 3 characters, and byte 3 keeps its earlier blank.
        QCOMPARE(block.left(4), QByteArray("ABC "));
        // Given a terminator, reading stops at the first blank; the next check reads without one
        // and gets all 8 characters.
        QCOMPARE(textAt(block, 0, 8, quint8(0x20)), QStringLiteral("ABC"));
        QCOMPARE(textAt(block, 0, 8).size(), 8);
    }

    void enumerations()
    {
        const QStringList names{QStringLiteral("Inmediata"), QStringLiteral("Retardada"),
                                QStringLiteral("24 Horas")};
        const QStringList codes{QStringLiteral("I"), QStringLiteral("R"), QStringLiteral("H")};
        // Upper and lower case are treated alike when searching the list.
        QCOMPARE(positionOf(names, QStringLiteral("retardada")), std::optional<int>(1));
        QVERIFY(!positionOf(names, QStringLiteral("Otra")));
        QCOMPARE(textAtPosition(names, 2), std::optional<QString>(QStringLiteral("24 Horas")));
        QVERIFY2(!textAtPosition(names, 3), "a position equal to the length is beyond the list");
        QCOMPARE(codeOf(names, codes, QStringLiteral("24 HORAS")), std::optional<quint8>('H'));
        QCOMPARE(textOfCode(names, codes, 'R'),
                 std::optional<QString>(QStringLiteral("Retardada")));
        QVERIFY(!textOfCode(names, codes, 'X'));
        // A field of 8 characters keeps "Retardada" as "Retardad": still that entry.
        QCOMPARE(positionOf(names, QStringLiteral("Retardad"), 8), std::optional<int>(1));
        QCOMPARE(codeOf(names, codes, QStringLiteral("retardad"), 8), std::optional<quint8>('R'));
        QVERIFY2(!positionOf(names, QStringLiteral("Retardad")), "without a size no cut applies");
        // With a size of 8 the entry is compared as "Retardad", and four letters do not equal
        // that.
        QVERIFY2(!positionOf(names, QStringLiteral("Reta"), 8), "a shorter text is no entry");
    }

    void recordsVisitedInOrder()
    {
        FakeDataSet dataSet;
        dataSet.count = 2;
        QList<int> seen;
        // The callback posts record 2 itself, which puts the state back to Browse. The visitor has
        // to look at the state after the callback to know whether a post is still due.
        visitRecordsForRead(dataSet, [&](int recNo) {
            seen.append(recNo);
            if (recNo == 2)
                dataSet.Post(); // already posted by the assignment: no second post
        });
        QCOMPARE(seen, QList<int>({1, 2}));
        QCOMPARE(dataSet.log, QStringList({QStringLiteral("go 1"), QStringLiteral("edit"),
                                           QStringLiteral("post"), QStringLiteral("go 2"),
                                           QStringLiteral("edit"), QStringLiteral("post")}));
    }
};

QTEST_GUILESS_MAIN(TestCodecFrame)
#include "tst_codecframe.moc"
