// Command 2 against the in-process simulated panel: both written blocks byte by byte, the decode
// of hand-built replies, the key bytes both ways (a key naming no row refused until a choice), the
// GSM byte of an installation without a
// model, a short reply, and the peripherals page written from one installation and read into
// another.

#include "codec/commandinfo.h"
#include "data/clientdataset.h"
#include "parametersfixture.h"
#include "support/commandtests.h"
#include "support/installationbench.h"
#include "support/linkbench.h"

#include <QTest>

using namespace kestrova;
using namespace kestrova::test;
using namespace Qt::StringLiterals;

namespace {

constexpr int Model = 3; // TA2E: 7 input and 4 output expansions, 8 keypads, 8 readers of 8 LEDs
constexpr int PeripheralsPage = 3;
constexpr int Command = 2;

using B = InstallationBench;

QByteArray blockOf(std::initializer_list<std::pair<int, int>> bytes)
{
    QByteArray block(64, '\0');
    for (const auto& [offset, value] : bytes)
        block[offset] = char(value);
    return block;
}

// What a write of the fixture sends.
QMap<QPair<int, int>, QByteArray> fixtureBlocks()
{
    return {
        {{Command, 0},
         blockOf({
             {0, 0x01},  // GSM module
             {3, 0x45},  // input expansions 1, 3, 7
             {4, 0x01},  // IP module
             {7, 0x0A},  // output expansions 2, 4
             {11, 0x83}, // keypads 1, 2, 8
             {12, 0xD9}, // keypad 1 sounds 1, 3, 4 high; keypad 2 sounds 1, 4 low
             {15, 0x04}, // keypad 8 sound 3
             {19, 0x41}, // readers 1, 7
             {20, 0x50}, // reader 1 sounds 1, 3
             {21, 0x02}, // reader 4 sound 2
             {23, 0x70}, // reader 7 sounds 1, 2, 3
             {27, 0x02}, // wireless receiver 2
             {28, 0x01}, // reader 1: LED row 1 in _Led1
             {31, 0x80}, //           LED row 8 in _Led4
             {37, 0x02}, // reader 3: LED row 2 in _Led2 and _Led3
             {38, 0x02},
             {56, 0x10}, // reader 8: LED row 5 in _Led1
         })},
        // Keys: zone 3, output 5; none, output 2 (named like zone 10); zone 64, zone 1.
        {{Command, 1}, blockOf({{0, 0x03}, {1, 0x85}, {3, 0x82}, {14, 0x40}, {15, 0x01}})},
    };
}

} // namespace

class TestPeripheralCommands : public QObject, CommandTests {
    Q_OBJECT

private slots:
    void initTestCase() { buildFixture(Model, fillPeripheralFixture); }

    void writtenBlocks_data() { addWrittenBlockRows(fixtureBlocks()); }
    void writtenBlocks() { checkWrittenBlock(); }

    void handBuiltRepliesDecode()
    {
        InstallationBench inst(Model);
        QVERIFY(inst.ok);
        shareAName(inst);
        CommandBench cb(inst);
        cb.putBlocks(fixtureBlocks());
        // Twice: a read that finds its values in place changes nothing.
        for (int round = 0; round < 2; ++round) {
            QCOMPARE(cb.run(Command, false), LOGINADMIN);
            QCOMPARE(peripheralsCarried(inst), peripheralsCarried(*m_fixture));
        }
    }

    void keyBytesRead_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("expected"); // key M1 of keypad 1, "ZONA 7" before the read
        QTest::newRow("a zone by its row") << 0x03 << u"ZONA 3"_s;
        QTest::newRow("an output by its row, bit 7 set") << 0x85 << u"SALIDA 5"_s;
        QTest::newRow("the last output") << 0x91 << u"SALIDA 17"_s;
        QTest::newRow("0 keeps the key") << 0x00 << u"ZONA 7"_s;
        QTest::newRow("0x80 keeps the key") << 0x80 << u"ZONA 7"_s;
        QTest::newRow("zone 65 of 64 rows leaves no key") << 0x41 << QString();
        QTest::newRow("output 18 of 17 rows leaves no key") << 0x92 << QString();
    }
    void keyBytesRead()
    {
        QFETCH(int, key);
        QFETCH(QString, expected);
        InstallationBench inst(Model);
        QVERIFY(inst.ok);
        B::set(*inst.dm.CDSet_Tastiere, 1, {{"_M1", u"ZONA 7"_s}});
        CommandBench cb(inst);
        cb.bench.panel.setStoredBlock(Command, 1, blockOf({{0, key}}));
        QCOMPARE(cb.bench.codec.LogIn(Command, 1, false), LOGINADMIN);
        QCOMPARE(field(*inst.dm.CDSet_Tastiere, 1, "_M1"), expected);
    }

    void keyTextsWritten_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::newRow("the default text names nothing") << u"No configurada"_s << 0x00;
        QTest::newRow("zone 64") << u"ZONA 64"_s << 0x40;
        QTest::newRow("output 17") << u"SALIDA 17"_s << 0x91;
        QTest::newRow("names are matched with their case") << u"zona 3"_s << 0x00;
        QTest::newRow("an output wins over a zone of the same name") << u"ZONA 10"_s << 0x82;
    }
    void keyTextsWritten()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        InstallationBench inst(Model);
        QVERIFY(inst.ok);
        shareAName(inst);
        B::set(*inst.dm.CDSet_Tastiere, 2, {{"_M2", text}});
        CommandBench cb(inst);
        QCOMPARE(cb.bench.codec.LogIn(Command, 1, true), LOGINADMIN);
        QCOMPARE(quint8(cb.stored(Command, 1).at(3)), quint8(expected));
    }

    // A key the read left empty names nothing the panel has: sent as "no key" it would clear the
    // panel's, so the page's write is refused, naming the key, until the installer picks one.
    void keyNamingNoRowUntilChosen()
    {
        InstallationBench inst(Model);
        QVERIFY(inst.ok);
        CommandBench cb(inst);
        cb.bench.panel.setStoredBlock(Command, 0, QByteArray(64, '\0'));
        cb.bench.panel.setStoredBlock(Command, 1, blockOf({{3, 0x41}}));
        QCOMPARE(cb.runList(PeripheralsPage, false), QStringList{u"Operación exitosa"_s});
        QCOMPARE(field(*inst.dm.CDSet_Tastiere, 2, "_M2"), QString());
        cb.bench.panel.clearRequests();
        const QStringList boxes = cb.runList(PeripheralsPage, true);
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes.first(), u"not started"_s);
        QVERIFY2(boxes.last().startsWith(u"Teclado 2 ("_s) &&
                     boxes.last().contains(u"): T2 \"\" no está en la lista"_s),
                 qPrintable(boxes.last()));
        QCOMPARE(cb.bench.panel.requestCount(), 0);
        B::set(*inst.dm.CDSet_Tastiere, 2, {{"_M2", u"ZONA 64"_s}});
        QCOMPARE(cb.runList(PeripheralsPage, true), QStringList{u"Operación exitosa"_s});
        QCOMPARE(quint8(cb.stored(Command, 1).at(3)), quint8(0x40));
    }

    void readerSoundBitsThreeAndSevenAreNotSounds()
    {
        InstallationBench inst(Model);
        QVERIFY(inst.ok);
        CommandBench cb(inst);
        cb.bench.panel.setStoredBlock(Command, 0, blockOf({{20, 0xFF}}));
        QCOMPARE(cb.bench.codec.LogIn(Command, 0, false), LOGINADMIN);
        QCOMPARE(cb.bench.codec.LogIn(Command, 0, true), LOGINADMIN);
        QCOMPARE(quint8(cb.stored(Command, 0).at(20)), quint8(0x77));
    }

    void gsmByteNeedsAModel()
    {
        InstallationBench inst(Model);
        QVERIFY(inst.ok);
        B::set(*inst.dm.CDSet_ExpGSM, 1, {{"_Enable", true}});
        inst.data.setInstallationText(u"_TipoCentrale"_s, QString());
        CommandBench cb(inst);
        QCOMPARE(cb.bench.codec.LogIn(Command, 0, true), LOGINADMIN);
        QCOMPARE(quint8(cb.stored(Command, 0).at(0)), quint8(0x00));
        B::set(*inst.dm.CDSet_ExpGSM, 1, {{"_Enable", false}});
        cb.bench.panel.setStoredBlock(Command, 0, blockOf({{0, 0x01}}));
        QCOMPARE(cb.bench.codec.LogIn(Command, 0, false), LOGINADMIN);
        QCOMPARE(field(*inst.dm.CDSet_ExpGSM, 1, "_Enable"), u"false"_s);
    }

    void shortReplyChangesNothing()
    {
        InstallationBench inst(Model);
        QVERIFY(inst.ok);
        CommandBench cb(inst);
        const QStringList before = peripheralsCarried(inst);
        // 63 bytes: the last reader's LEDs would read as zeros.
        cb.bench.panel.queueRawReply(
            SimulatedPanel::replyFrame(0, Command, QByteArray(63, '\xFF')));
        QCOMPARE(cb.bench.codec.LogIn(Command, 0, false), DATACORRUPT);
        QCOMPARE(peripheralsCarried(inst), before);
    }

    void pageWrittenThenReadIntoAnotherInstallation()
    {
        InstallationBench inst(Model);
        QVERIFY(inst.ok);
        fillPeripheralFixture(inst);
        CommandBench cb(inst);
        const QStringList success{u"Operación exitosa"_s};
        QCOMPARE(cb.runList(PeripheralsPage, true), success);
        QCOMPARE(cb.stored(Command, 0), fixtureBlocks().value({Command, 0}));
        // Names travel in other commands: the new installation gets the same one.
        QVERIFY(readsBackIntoANewInstallation(cb, inst, PeripheralsPage, peripheralsCarried,
                                              shareAName));
    }
};

QTEST_GUILESS_MAIN(TestPeripheralCommands)
#include "tst_peripheralcommands.moc"
