// Command 29 against the in-process simulated panel: the written block byte by byte with a
// driven clock, the decode of a hand-built reply, listed texts both ways, list bytes past their
// list refused until a choice, the clock bytes, an installation without a model, a short reply,
// and the parameter pages written from one installation and read into another.

#include "codec/cmd_parameters.h"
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

constexpr int Model = 3;
constexpr int OtherParametersPage = 5;
// Both pages carry command 29, so data written through page 5 can be read back through page 12.
constexpr int ArmingBlockPage = 12;
constexpr int Command = 29;

using B = InstallationBench;

QByteArray fromHex(const char* hex)
{
    return QByteArray::fromHex(hex);
}

// What a write of the fixture sends at FixtureNow.
QByteArray fixtureBlock()
{
    return fromHex("00 c8 f0 07 00 00 01 0c 3c 0a f0 00 01 0a 00 01" // 0 .. 15
                   "00 01 01 00 00 01 01 01 01 01 01 01 01 00 05 05" // 16 .. 31
                   "18 0e 03 07 01 00 01 00 01 14 81 06 17 3b 0a 05" // 32 .. 47
                   "1e 01 01 01 01 01 01 00 00 00 00 00 00 00 00 00");
}

// The parameters of an installation are read from record 1. The value is returned as text, so
// integers and booleans compare as "255" and "true".
QString field(InstallationBench& inst, const char* name)
{
    return B::get(*inst.dm.CDSet_ParVari, 1, name).toString();
}

// Takes the block by value, so the caller's block stays unchanged.
QByteArray withByte(QByteArray block, int offset, int value)
{
    block[offset] = char(value);
    return block;
}

} // namespace

class TestParameterCommands : public QObject {
    Q_OBJECT

    int m_clockReadings = 0;

private slots:
    void init()
    {
        m_clockReadings = 0;
        codec::setLocalClock([this] {
            ++m_clockReadings;
            return FixtureNow;
        });
    }
    // The installed function captures this object or a test's local variables, so it mustn't stay
    // in place after the test.
    void cleanup() { codec::setLocalClock({}); }

    void writtenBlock()
    {
        InstallationBench inst(Model);
        QVERIFY(inst.ok);
        fillParameterFixture(inst);
        CommandBench cb(inst);
        QCOMPARE(cb.write(Command), LOGINADMIN);
        QVERIFY(cb.bench.panel.refusedWrites().isEmpty());
        QCOMPARE(cb.stored(Command, 0).toHex(' '), fixtureBlock().toHex(' '));
        QCOMPARE(m_clockReadings, 1);
    }

    // The expected values come from a second installation filled with the fixture, so only the
    // bytes connect the two.
    void handBuiltReplyDecodes()
    {
        InstallationBench fixture(Model);
        QVERIFY(fixture.ok);
        fillParameterFixture(fixture);
        InstallationBench inst(Model);
        QVERIFY(inst.ok);
        CommandBench cb(inst);
        cb.bench.panel.setStoredBlock(Command, 0, fixtureBlock());
        QCOMPARE(cb.read(Command), LOGINADMIN);
        QCOMPARE(parametersCarried(inst), parametersCarried(fixture));
        QCOMPARE(m_clockReadings, 0); // a read leaves every clock alone
    }

    void listedTextsWritten_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("expected");
        QTest::newRow("line tamper entry 0")
            << u"_TipoTamperLinea"_s << QVariant(u"Normalmente cerrado"_s) << 6 << 0;
        QTest::newRow("line tamper found without regard to case")
            << u"_TipoTamperLinea"_s << QVariant(u"NORMALMENTE CERRADO"_s) << 6 << 0;
        QTest::newRow("line tamper text outside the list is not sent")
            << u"_TipoTamperLinea"_s << QVariant(u"Abierto"_s) << 6 << -1;
        QTest::newRow("empty squawk time is not sent")
            << u"_Sqk_Time"_s << QVariant(QString()) << 41 << -1;
        QTest::newRow("squawk time 1,5 Sec.")
            << u"_Sqk_Time"_s << QVariant(u"1,5 Sec."_s) << 41 << 15;
        QTest::newRow("255 sends 0xFF") << u"_PausaSirena"_s << QVariant(255) << 1 << 0xFF;
        QTest::newRow("256 sends its low 8 bits") << u"_TempoSirena"_s << QVariant(256) << 2 << 0;
        QTest::newRow("300 sends 44") << u"_CicliSirena"_s << QVariant(300) << 3 << 44;
    }
    void listedTextsWritten()
    {
        QFETCH(QString, name);
        QFETCH(QVariant, value);
        QFETCH(int, offset);
        QFETCH(int, expected);
        InstallationBench inst(Model);
        QVERIFY(inst.ok);
        B::set(*inst.dm.CDSet_ParVari, 1, {{name.toLatin1().constData(), value}});
        CommandBench cb(inst);
        if (expected < 0) {
            QCOMPARE(cb.write(Command), DATACORRUPT);
            QCOMPARE(cb.bench.panel.requestCount(), 0);
            return;
        }
        QCOMPARE(cb.write(Command), LOGINADMIN);
        QCOMPARE(quint8(cb.stored(Command, 0).at(offset)), quint8(expected));
    }

    void bytesRead_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("sentBack"); // what a write of the read value sends
        QTest::newRow("line tamper 1 is the second entry, as the field keeps it")
            << 6 << 1 << u"_TipoTamperLinea"_s << u"Con resistencia de fin de line"_s << 1;
        QTest::newRow("squawk time 20 is the last entry")
            << 41 << 20 << u"_Sqk_Time"_s << u"2 Sec."_s << 20;
        QTest::newRow("any non-zero byte is true, written back as 1")
            << 49 << 0x02 << u"_Ora_legale"_s << u"true"_s << 1;
        QTest::newRow("bit 7 of the local squawk byte is partition 8")
            << 42 << 0x81 << u"_Sqk_Local_Pz8"_s << u"true"_s << 0x81;
        QTest::newRow("bit 0 of the remote squawk byte is partition 1")
            << 43 << 0x01 << u"_Sqk_Remote_Pz1"_s << u"true"_s << 0x01;
        QTest::newRow("integers read unsigned")
            << 1 << 0xFF << u"_PausaSirena"_s << u"255"_s << 0xFF;
    }
    void bytesRead()
    {
        QFETCH(int, offset);
        QFETCH(int, value);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QFETCH(int, sentBack);
        InstallationBench inst(Model);
        QVERIFY(inst.ok);
        CommandBench cb(inst);
        cb.bench.panel.setStoredBlock(Command, 0, withByte(QByteArray(64, '\0'), offset, value));
        QCOMPARE(cb.read(Command), LOGINADMIN);
        QCOMPARE(field(inst, name.toLatin1().constData()), expected);
        QCOMPARE(cb.write(Command), LOGINADMIN);
        QCOMPARE(int(quint8(cb.stored(Command, 0).at(offset))), sentBack);
    }

    // A list byte past its list leaves the field empty, not the old value the panel no longer
    // holds; a send would carry it, so the page's write is refused, naming the field, until the
    // installer picks an entry.
    void listBytePastTheListUntilChosen_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("named"); // in the refusal
        QTest::addColumn<QString>("choice");
        QTest::addColumn<int>("sent"); // the byte the choice sends
        QTest::newRow("line tamper 2")
            << 6 << 2 << u"_TipoTamperLinea"_s << u"Parametros varios: TAMPER  AP \"\""_s
            << u"Con resistencia de fin de linea"_s << 1;
        QTest::newRow("squawk time 21")
            << 41 << 21 << u"_Sqk_Time"_s << u"Parametros varios: RETARDO SQUAWK \"\""_s
            << u"2 Sec."_s << 20;
        QTest::newRow("squawk time 255")
            << 41 << 255 << u"_Sqk_Time"_s << u"Parametros varios: RETARDO SQUAWK \"\""_s << u"0"_s
            << 0;
    }
    void listBytePastTheListUntilChosen()
    {
        QFETCH(int, offset);
        QFETCH(int, value);
        QFETCH(QString, name);
        QFETCH(QString, named);
        QFETCH(QString, choice);
        QFETCH(int, sent);
        InstallationBench inst(Model);
        QVERIFY(inst.ok);
        B::set(*inst.dm.CDSet_ParVari, 1, {{name.toLatin1().constData(), choice}});
        CommandBench cb(inst);
        cb.bench.panel.setStoredBlock(Command, 0, withByte(QByteArray(64, '\0'), offset, value));
        QCOMPARE(cb.runList(OtherParametersPage, false), QStringList{u"Operación exitosa"_s});
        QCOMPARE(field(inst, name.toLatin1().constData()), QString());

        cb.bench.panel.clearRequests();
        const QStringList boxes = cb.runList(OtherParametersPage, true);
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes.first(), u"not started"_s);
        QVERIFY2(boxes.last().contains(named + u" no está en la lista"_s),
                 qPrintable(boxes.last()));
        QCOMPARE(cb.bench.panel.requestCount(), 0);
        QCOMPARE(quint8(cb.stored(Command, 0).at(offset)), quint8(value));

        B::set(*inst.dm.CDSet_ParVari, 1, {{name.toLatin1().constData(), choice}});
        QCOMPARE(cb.runList(OtherParametersPage, true), QStringList{u"Operación exitosa"_s});
        QCOMPARE(quint8(cb.stored(Command, 0).at(offset)), quint8(sent));
    }

    void clockBytes_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("Sunday is weekday 0") << FixtureNow << fromHex("00 05 05 18 0e 03 07");
        // 0x63 is 99, the year counted from 2000, and 17 3b 3b is 23:59:59. Thursday is 4 because
        // Sunday counts as 0.
        QTest::newRow("a Thursday, the last second of a year")
            << QDateTime(QDate(2099, 12, 31), QTime(23, 59, 59)) << fromHex("04 1f 0c 63 17 3b 3b");
        QTest::newRow("the year 2000 is year 0")
            << QDateTime(QDate(2000, 1, 1), QTime(0, 0)) << fromHex("06 01 01 00 00 00 00");
    }
    void clockBytes()
    {
        QFETCH(QDateTime, now);
        QFETCH(QByteArray, expected);
        QCOMPARE(codec::clockBytes(now).toHex(' '), expected.toHex(' '));
    }

    // If date and time were read separately, the block could pair 4 May with 00:00:00 and set the
    // panel back a whole day. All seven bytes must come from the first reading, whose 999
    // milliseconds are dropped and not rounded up.
    void clockIsReadOnceForDateAndTime()
    {
        // A clock that turns midnight between two readings.
        QList<QDateTime> readings{QDateTime(QDate(2024, 5, 4), QTime(23, 59, 59, 999)),
                                  QDateTime(QDate(2024, 5, 5), QTime(0, 0))};
        // The last reading is repeated once the list is down to one entry, so extra calls never
        // find it empty.
        codec::setLocalClock(
            [&] { return readings.size() > 1 ? readings.takeFirst() : readings.first(); });
        InstallationBench inst(Model);
        QVERIFY(inst.ok);
        CommandBench cb(inst);
        QCOMPARE(cb.write(Command), LOGINADMIN);
        QCOMPARE(cb.stored(Command, 0).mid(29, 7).toHex(' '),
                 fromHex("06 04 05 18 17 3b 3b").toHex(' '));
    }

    // Without a model neither direction can be encoded or decoded. The page run stops with a
    // message before it starts, and direct calls return DATACORRUPT; in both cases the request
    // count stays 0.
    void installationWithoutAModelSendsNothing()
    {
        InstallationBench inst(Model);
        QVERIFY(inst.ok);
        inst.data.setInstallationText(u"_TipoCentrale"_s, QString());
        CommandBench cb(inst);
        const QStringList boxes = cb.runList(OtherParametersPage, false);
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes.first(), u"not started"_s);
        QVERIFY2(boxes.last().contains(u"no tiene un modelo de central"_s),
                 qPrintable(boxes.last()));
        QCOMPARE(cb.bench.panel.requestCount(), 0);
        QCOMPARE(cb.read(Command), DATACORRUPT);
        QCOMPARE(cb.write(Command), DATACORRUPT);
        QCOMPARE(cb.bench.panel.requestCount(), 0);
    }

    // The reply holds bytes 0 to 53 of the fixture and so misses byte 54, the last non-zero one.
    // The length must be checked before any field is assigned, or the record would mix new and old
    // values.
    void shortReplyLeavesTheRecordWhole()
    {
        InstallationBench inst(Model);
        QVERIFY(inst.ok);
        CommandBench cb(inst);
        const QStringList before = parametersCarried(inst);
        cb.bench.panel.queueRawReply(
            SimulatedPanel::replyFrame(0, Command, fixtureBlock().left(54)));
        QCOMPARE(cb.read(Command), DATACORRUPT);
        QCOMPARE(parametersCarried(inst), before);
    }

    void pagesWrittenThenReadIntoAnotherInstallation()
    {
        InstallationBench inst(Model);
        QVERIFY(inst.ok);
        fillParameterFixture(inst);
        CommandBench cb(inst);
        const QStringList success{u"Operación exitosa"_s};
        QCOMPARE(cb.runList(OtherParametersPage, true), success);
        QCOMPARE(cb.stored(Command, 0).toHex(' '), fixtureBlock().toHex(' '));
        QCOMPARE(m_clockReadings, 1); // the check before the list starts reads no clock
        QVERIFY(readsBackIntoANewInstallation(cb, inst, ArmingBlockPage, parametersCarried));
    }
};

QTEST_GUILESS_MAIN(TestParameterCommands)
#include "tst_parametercommands.moc"
