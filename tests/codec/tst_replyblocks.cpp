// What every command makes of the blocks a panel replies with: a text slot ends at its first
// zero byte, whatever follows it, and a reply whose DATA is shorter than the command's block
// fails the step on either link with nothing of it stored.

#include "codec/commandinfo.h"
#include "data/clientdataset.h"
#include "support/commandbench.h"
#include "support/installationbench.h"
#include "support/linkbench.h"

#include <QTest>
#include <memory>

using namespace kestrova;
using namespace kestrova::test;
using namespace Qt::StringLiterals;

namespace {

constexpr int Model = 3;

// A shorter text written over a longer one: the panel leaves the old bytes after the zero.
const QByteArray Overwritten("AB\0CDEFGHIJKLMN", 15);
const QByteArray OverwrittenDigits("12\0"
                                   "3456789",
                                   10);

} // namespace

class TestReplyBlocks : public QObject {
    Q_OBJECT

    std::unique_ptr<InstallationBench> m_shared;

private slots:
    void initTestCase()
    {
        m_shared = std::make_unique<InstallationBench>(Model);
        QVERIFY(m_shared->ok);
    }

    void textsEndAtTheirFirstZero_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("offset"); // over the command's parts laid end to end
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("dataSet");
        QTest::addColumn<int>("recNo");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("list"); // a page list that reads the command, -1 for none
        const QString master = u"CDSet_Kestrova"_s;
        QTest::newRow("52 dictionary word") << 52 << 16 << Overwritten << u"CDSet_Messaggi"_s << 2
                                            << u"_Messaggio"_s << u"AB"_s << 17;
        QTest::newRow("24 user name")
            << 24 << 16 << Overwritten << u"CDSet_Utenti"_s << 2 << u"_Nome"_s << u"AB"_s << 0;
        QTest::newRow("37 433 MHz device name")
            << 37 << 16 << Overwritten << u"CDSet_DeviceRadio"_s << 2 << u"_Nome"_s << u"AB"_s << 8;
        QTest::newRow("57 868 MHz device name")
            << 57 << 16 << Overwritten << u"CDSet_DeviceRadio800"_s << 2 << u"_Nome"_s << u"AB"_s
            << -1;
        QTest::newRow("61 868 MHz identifier")
            << 61 << 10
            << QByteArray("AB\0"
                          "CDEF0",
                          8)
            << u"CDSet_DeviceRadio800"_s << 2 << u"_ID_Radio"_s << u"AB"_s << -1;
        QTest::newRow("30 phone number")
            << 30 << 16 << OverwrittenDigits << u"CDSet_Phone"_s << 2 << u"_Tel"_s << u"12"_s << 4;
        QTest::newRow("30 GSM prefix") << 30 << 128 + 4 + 1
                                       << QByteArray("3\0"
                                                     "9",
                                                     3)
                                       << u"CDSet_Phone"_s << 2 << u"_PrefixGSM"_s << u"3"_s << 4;
        QTest::newRow("33 receiver number") << 33 << 16 << OverwrittenDigits << u"CDSet_ContactID"_s
                                            << 2 << u"_Tel"_s << u"12"_s << 10;
        QTest::newRow("34 account code") << 34 << 0
                                         << QByteArray("12\0"
                                                       "A",
                                                       4)
                                         << master << 1 << u"_ContactID_IDImp1"_s << u"12"_s << 10;
        QTest::newRow("51 cloud user")
            << 51 << 64 << Overwritten << master << 1 << u"_Net_UserName"_s << u"AB"_s << 16;
        QTest::newRow("51 system name")
            << 51 << 5 * 64 << Overwritten << master << 1 << u"_NomeSistema"_s << u"AB"_s << 16;
        QTest::newRow("53 APN") << 53 << 3 * 64 << Overwritten << master << 1 << u"_Net_GPRS_APN"_s
                                << u"AB"_s << 16;
        QTest::newRow("54 monitoring address") << 54 << 64 << Overwritten << master << 1
                                               << u"_Net_GPRS_MonitorAddress"_s << u"AB"_s << 19;
        QTest::newRow("55 SMS number") << 55 << 5 * 64 << OverwrittenDigits << master << 1
                                       << u"_Net_GPRS_SMS"_s << u"12"_s << 19;
    }
    void textsEndAtTheirFirstZero()
    {
        QFETCH(int, command);
        QFETCH(int, offset);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, dataSet);
        QFETCH(int, recNo);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        QFETCH(int, list);
        InstallationBench inst(Model);
        QVERIFY(inst.ok);
        CommandBench cb(inst);
        cb.bench.panel.seedNewInstallation();
        cb.patchStored(command, offset, bytes);
        ClientDataSet& ds = *inst.dm.dataSet(dataSet);
        if (list >= 0)
            QCOMPARE(cb.runList(list, false), QStringList{u"Operación exitosa"_s});
        else
            QCOMPARE(cb.run(command, false), LOGINADMIN);
        QCOMPARE(InstallationBench::get(ds, recNo, field.toLatin1().constData()).toString(),
                 expected);
    }

    // Nine bytes of DATA (fewer for a smaller block), the length byte and the checksum right:
    // decoded, the fields the block no longer reaches would read zeros. The step fails at the
    // part that decodes (the last one of a gathering command, the first of the event log).
    // Every command on the serial link; through the relay, which keeps older bytes after a
    // reply's DATA, the first command of each group. A part whose reply is never read takes a
    // short one and stores nothing of it; its frame must still check out.
    void shortReply_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("kind");
        QTest::addColumn<char>("fill"); // a byte the part would store if it were decoded
        QTest::addColumn<bool>("badChecksum");
        QTest::addColumn<int>("expected");
        const int serial = int(LinkKind::Serial);
        const int relay = int(LinkKind::Relay);
        const QList<int> groupsFirst{
            CMD_STATUS,           CMD_PERIPHERALS,     CMD_ZONE_TYPES,
            CMD_OUTPUT_FUNCTIONS, CMD_PARTITION_ZONES, CMD_USER_NAMES,
            CMD_MISC_PARAMETERS,  CMD_PHONE_NUMBERS,   CMD_CID_PHONE_NUMBERS,
            CMD_RADIO_NAMES,      CMD_TIMER_BANDS,     CMD_EVENT_LOG,
            CMD_NETWORK,          CMD_RADIO800_NAMES};
        // The last part that carries a timer (day 7, timer 4).
        const int lastLinkedTimer = 51;
        for (int command = CMD_STATUS; command <= CMD_RADIO800_PARAMETERS; ++command) {
            const QByteArray name = commandInfo(command)->name;
            const int part = command == CMD_EVENT_LOG ? 0
                             : command == CMD_TIMER_USERS || command == CMD_TIMER_OUTPUTS
                                 ? lastLinkedTimer
                                 : commandParts(command) - 1;
            QTest::newRow((name + " serial").constData())
                << command << part << Model << serial << '\x5A' << false << int(DATACORRUPT);
            if (groupsFirst.contains(command))
                QTest::newRow((name + " relay").constData())
                    << command << part << Model << relay << '\x5A' << false << int(DATACORRUPT);
        }
        const int ok = int(LOGINADMIN);
        const int fails = int(DATACORRUPT);
        QTest::newRow("34 part 3 carries nothing")
            << 34 << 3 << Model << serial << '1' << false << ok;
        QTest::newRow("34 part 3 carries nothing, relay")
            << 34 << 3 << Model << relay << '1' << false << ok;
        QTest::newRow("34 part 0 holds the accounts")
            << 34 << 0 << Model << serial << '1' << false << fails;
        QTest::newRow("34 part 3 with a bad checksum")
            << 34 << 3 << Model << serial << '1' << true << fails;
        QTest::newRow("44 part 5 is timer 6, never sent")
            << 44 << 5 << Model << serial << '1' << false << ok;
        QTest::newRow("44 part 5 is timer 6, never sent, relay")
            << 44 << 5 << Model << relay << '1' << false << ok;
        QTest::newRow("44 part 3 is timer 4")
            << 44 << 3 << Model << serial << '1' << false << fails;
        QTest::newRow("45 part 15 is timer 8, never sent")
            << 45 << 15 << Model << serial << '1' << false << ok;
        QTest::newRow("42 part 1 on TA1 is not read")
            << 42 << 1 << 1 << serial << '\x01' << false << ok;
        QTest::newRow("42 part 1 on TA1 is not read, relay")
            << 42 << 1 << 1 << relay << '\x01' << false << ok;
        QTest::newRow("42 part 0 on TA1 is read")
            << 42 << 0 << 1 << serial << '\x01' << false << fails;
        QTest::newRow("42 part 1 on VM-3 is read")
            << 42 << 1 << 6 << serial << '\x01' << false << fails;
    }
    void shortReply()
    {
        QFETCH(int, command);
        QFETCH(int, part);
        QFETCH(int, model);
        QFETCH(int, kind);
        QFETCH(char, fill);
        QFETCH(bool, badChecksum);
        QFETCH(int, expected);
        std::unique_ptr<InstallationBench> own;
        if (model != Model) {
            own = std::make_unique<InstallationBench>(model);
            QVERIFY(own->ok);
        }
        InstallationBench& inst = own ? *own : *m_shared;
        LinkBench bench{LinkKind(kind)};
        bench.codec.setData(&inst.data);
        bench.panel.seedNewInstallation();
        const bool eventLog = command == CMD_EVENT_LOG;
        for (int earlier = 0; earlier < part; ++earlier)
            QCOMPARE(bench.codec.LogIn(command, quint8(earlier), false), LOGINADMIN);
        const int block = SimulatedPanel::blockSize(command, part).value_or(eventLog ? 63 : 64);
        const QMap<QString, QString> before = everyField(inst.dm);
        const int logRows = inst.dm.CDSet_Log->RecordCount();
        QByteArray frame = SimulatedPanel::replyFrame(eventLog ? 0 : part, command,
                                                      QByteArray(std::min(9, block - 1), fill));
        if (badChecksum)
            frame[frame.size() - 2] = char(frame.at(frame.size() - 2) ^ 0xFF);
        bench.panel.queueRawReply(frame);
        QCOMPARE(int(bench.codec.LogIn(command, quint8(part), false)), expected);
        QCOMPARE(bench.panel.requestCount(), part + 1);
        QCOMPARE(everyField(inst.dm), before);
        QCOMPARE(inst.dm.CDSet_Log->RecordCount(), logRows);
        QVERIFY(!bench.state.SessionOpen); // a status decoded would open the session
    }
};

QTEST_GUILESS_MAIN(TestReplyBlocks)
#include "tst_replyblocks.moc"
