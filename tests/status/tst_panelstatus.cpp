/*
 * Tests decodePanelStatus(), which turns the panel's 448-byte status block into a
 * PanelStatusRecord, and decodeRadioLevels(), which splits one battery and signal byte. Most tests
 * start from a zeroed block, set a few bytes at fixed offsets and check the fields that come from
 * them, so the offsets here also document the block's layout. Numbers in the comments count from
 * 1, the record's arrays from 0.
 */
#include "status/panelstatus.h"

#include <QTest>

using namespace kestrova;

class TestPanelStatus : public QObject {
    Q_OBJECT
private slots:
    // Bits are counted from the lowest: byte 7 with 0x80 is 7 * 8 + 7 = 63, the index of zone 64.
    // Outputs go on the same way from byte 8, so bit 7 of byte 9 is index 15.
    void zonesAndOutputs()
    {
        QByteArray block(448, '\0');
        block[0] = char(0x01);  // zone 1
        block[7] = char(0x80);  // zone 64
        block[8] = char(0x02);  // output 2
        block[9] = char(0x80);  // output 16
        block[10] = char(0xFF); // only bit 0: output 17
        const PanelStatusRecord status = decodePanelStatus(block);
        QVERIFY(status.zones.at(0));
        QVERIFY(!status.zones.at(1));
        QVERIFY(status.zones.at(63));
        QVERIFY(status.outputs.at(1));
        QVERIFY(!status.outputs.at(0));
        QVERIFY(status.outputs.at(15));
        QVERIFY(status.outputs.at(16));
    }

    void textsVersionsAndModel()
    {
        QByteArray block(448, '\0');
        block.replace(11, 5, "MOVIS");
        block[16] = char(0xD1); // an 8-bit character stays that character
        block.replace(44, 6, "12,50 ");
        block.replace(50, 8, "1.042.01");
        block[60] = char(0x13);
        const PanelStatusRecord status = decodePanelStatus(block);
        // The name keeps its full width of 33 characters, bytes 11 to 43, with the unused ones
        // left as null characters.
        QCOMPARE(status.operatorName.size(), 33);
        QCOMPARE(status.operatorName.left(6), QStringLiteral("MOVISÑ"));
        QCOMPARE(status.operatorName.at(32), QChar(u'\0'));
        // The six credit characters keep their trailing blank, and the decoder adds another blank
        // and the character U+0402.
        QCOMPARE(status.creditText, QStringLiteral("12,50  \u0402"));
        // The eight version characters split in the middle: "1.042.01" is firmware "1.04" and
        // hardware "2.01".
        QCOMPARE(status.firmware, QStringLiteral("1.04"));
        QCOMPARE(status.hardware, QStringLiteral("2.01"));
        QCOMPARE(status.versionText(), QStringLiteral("Ver. FW: 1.04 HW: 2.01"));
        // Byte 60 carries two values: 0x13 gives model 3 from its low half and variant 1 from its
        // high half.
        QCOMPARE(status.model, 3);
        QCOMPARE(status.wirelessVariant, 1);
    }

    // Byte 58 packs three gauges. Bits 0 to 2 are the GSM level in steps of 25, so 7 gives 175;
    // bit 3 reports a mains failure; bits 4 to 6 are the battery in steps of 20, so 0x50 is level
    // 5 and gives 100.
    void gauges_data()
    {
        QTest::addColumn<int>("byte58");
        QTest::addColumn<int>("gsmPercent");
        QTest::addColumn<int>("batteryPercent");
        QTest::addColumn<bool>("mains");
        QTest::newRow("all zero") << 0x00 << 0 << 0 << false;
        QTest::newRow("gsm level 4") << 0x04 << 100 << 0 << false;
        QTest::newRow("gsm level 7 is not clamped") << 0x07 << 175 << 0 << false;
        QTest::newRow("mains failure bit") << 0x08 << 0 << 0 << true;
        QTest::newRow("battery level 5") << 0x50 << 0 << 100 << false;
        QTest::newRow("bit 7 unused") << 0x80 << 0 << 0 << false;
    }
    void gauges()
    {
        QFETCH(int, byte58);
        QFETCH(int, gsmPercent);
        QFETCH(int, batteryPercent);
        QFETCH(bool, mains);
        QByteArray block(448, '\0');
        block[58] = char(byte58);
        const PanelStatusRecord status = decodePanelStatus(block);
        QCOMPARE(status.gsmPercent, gsmPercent);
        QCOMPARE(status.batteryPercent, batteryPercent);
        QCOMPARE(status.mainsFailure, mains);
    }

    void radioLevels_data()
    {
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("battery");
        QTest::addColumn<QString>("batteryText");
        QTest::addColumn<int>("signal");
        QTest::addColumn<QString>("signalText");
        QTest::newRow("zero byte: battery 10, signal unknown")
            << 0x00 << 10 << QStringLiteral("10%") << 0 << QStringLiteral("??");
        QTest::newRow("battery nibble 8")
            << 0x18 << 90 << QStringLiteral("90%") << 10 << QStringLiteral("10%");
        QTest::newRow("battery nibble 9 full")
            << 0xA9 << 100 << QStringLiteral("100%") << 100 << QStringLiteral("100%");
        QTest::newRow("battery nibble 10 full")
            << 0x5A << 100 << QStringLiteral("100%") << 50 << QStringLiteral("50%");
        QTest::newRow("battery nibble 11 unknown")
            << 0x3B << 0 << QStringLiteral("??") << 30 << QStringLiteral("30%");
        QTest::newRow("signal above AF unknown")
            << 0xB0 << 10 << QStringLiteral("10%") << 0 << QStringLiteral("??");
    }
    void radioLevels()
    {
        QFETCH(int, byte);
        QFETCH(int, battery);
        QFETCH(QString, batteryText);
        QFETCH(int, signal);
        QFETCH(QString, signalText);
        const RadioUnitLevels levels = decodeRadioLevels(quint8(byte));
        QCOMPARE(levels.batteryPercent, battery);
        QCOMPARE(levels.batteryText, batteryText);
        QCOMPARE(levels.signalPercent, signal);
        QCOMPARE(levels.signalText, signalText);
    }

    void radioStates()
    {
        QByteArray block(448, '\0');
        block[64] = char(0xFF);        // 433 device 1 absent
        // 0xC5 is 1100 0101: bits 0 and 2 are inputs 1 and 3, and the two top bits are supervision
        // and tamper.
        block[65] = char(0xC5);        // device 2: inputs 1 and 3, supervision, tamper
        // The 868 states are addressed as 191 plus the unit number and the levels as 319 plus it,
        // so unit 1 lies at 192 and unit 112 at 431, which become indexes 0 and 111.
        block[191 + 1] = char(0xFF);   // 868 unit 1 is a remote control: state not read
        block[191 + 21] = char(0x82);  // 868 siren 1: input 2 and tamper
        block[319 + 112] = char(0x25); // 868 unit 112 battery/signal
        const PanelStatusRecord status = decodePanelStatus(block);
        QVERIFY(!status.radio433.at(0).present);
        // 0xFF marks an absent device, so its set bits must not be read as active inputs.
        QCOMPARE(status.radio433.at(0).inputs, (std::array<bool, 5>{}));
        const RadioUnitState& two = status.radio433.at(1);
        QVERIFY(two.present);
        QCOMPARE(two.inputs, (std::array<bool, 5>{true, false, true, false, false}));
        QVERIFY(two.supervisionLost);
        QVERIFY(two.tamper);
        QVERIFY2(!status.radio433.at(2).inputs.at(0) && !status.radio433.at(2).tamper,
                 "a zero state byte switches every indicator off");
        QVERIFY(!status.radio868.at(0).stateRead);
        // Index 20 is unit 21, the first siren. Its 0x82 has bit 1 for input 2 and bit 7 for
        // tamper.
        QVERIFY(status.radio868.at(20).stateRead);
        QVERIFY(status.radio868.at(20).tamper);
        QVERIFY(status.radio868.at(20).inputs.at(1));
        // Byte 0x25 gives battery (5 + 1) * 10 = 60 and signal 2 * 10 = 20.
        QCOMPARE(status.radio868Levels.at(111).batteryPercent, 60);
        QCOMPARE(status.radio868Levels.at(111).signalPercent, 20);
    }

    void shortBlockReadsZeros()
    {
        // Ten bytes reach through output 16. Output 17 in byte 10 and the model in byte 60 lie
        // past the end and read as zero, so a truncated reply decodes without a failure.
        const PanelStatusRecord status = decodePanelStatus(QByteArray(10, '\xFF'));
        QVERIFY(status.zones.at(0));
        QVERIFY(!status.outputs.at(16));
        QCOMPARE(status.model, 0);
    }
};

QTEST_GUILESS_MAIN(TestPanelStatus)
#include "tst_panelstatus.moc"
