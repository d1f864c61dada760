// The link layer over the real relay client: requests through the test relay to the simulated
// panel and back.

#include "link/frame.h"
#include "link/relaytransport.h"
#include "link/sequencer.h"
#include "support/linkbench.h"
#include "support/testrelay.h"

#include <QElapsedTimer>
#include <QTest>

using namespace kestrova;
using namespace kestrova::test;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(kestrova::TError)

namespace {

// The identifier has 32 characters, and the upgrade request must carry them with their case
// unchanged. The refused entries below are derived from it.
const QString kPanelId = QStringLiteral("0123456789ABCDEFabcdef0123456789");

// The simulated panel behind the test relay, with the link layer connected to it through a
// real relay client.
struct RelayBench {
    RelayBench()
    {
        started = relay.start();
        relay.setAnswer([this](const QByteArray& envelope) {
            const QByteArray frame = envelope.mid(5, quint8(envelope.at(7)) + FrameOverhead);
            const QByteArray reply = bench.panel.answer(frame);
            return reply.isEmpty() ? QByteArray() : buildCloudEnvelope(reply);
        });
        bench.data.fields[QStringLiteral("_Net_IDCode")] = kPanelId;
        bench.data.fields[QStringLiteral("_PswInstallatore")] = QStringLiteral("4321");
        bench.data.fields[QStringLiteral("_PswTeleGestione")] = QStringLiteral("123456");
        bench.state.IntervalSec = 1;
    }
    RelaySettings settings() const
    {
        return RelaySettings{TestRelay::host(), relay.port(), QString(), TestRelay::caFile()};
    }
    bool connect() { return started && connectRemote(bench.state, bench.data, settings(), 5s); }
    TError read(int command, int part = 0)
    {
        return bench.link.ErrorSendData(command, quint8(part), QByteArray(1, '\0'), false, 64);
    }
    RelayClient& client()
    {
        return static_cast<RelayTransport&>(*bench.state.CloudClient).client();
    }

    TestRelay relay;
    // Being declared after the relay, the bench is destroyed first, and its relay client goes
    // while the relay still exists.
    LinkBench bench{LinkKind::Relay};
    bool started = false;
};

// Keeps the event loop running for a while before reading the boxes. Without the wait, an empty
// list would prove little, as a text caused by a late socket event would be missed.
QStringList settled(MessageRecorder& messages, int ms = 300)
{
    QTest::qWait(ms);
    return messages.texts();
}

} // namespace

class TestRelayLink : public QObject {
    Q_OBJECT
private slots:
    // When this fails, Qt Test skips the remaining tests, which all need the certificates for
    // their connections.
    void initTestCase() { QVERIFY2(testCertificates().ok, qPrintable(testCertificates().error)); }

    void remoteEntry()
    {
        MessageRecorder messages;
        RelayBench rb;
        QVERIFY(rb.connect());
        QCOMPARE(rb.bench.state.CloudClient->kind(), LinkKind::Relay);
        QVERIFY(rb.bench.state.CloudClient->isOpen());
        QVERIFY(rb.relay.upgradeRequest().startsWith(
            "GET /ws/admin?centralID=" + kPanelId.toLatin1() + " HTTP/1.1\r\n"));
        // Installer code as the user, remote-management code as the password.
        QCOMPARE(rb.relay.credentials(), QStringLiteral("4321:123456"));
        QCOMPARE(settled(messages), QStringList());

        // A second OK replaces the client and closes the first connection.
        QVERIFY(rb.connect());
        // The first connection closes through the event loop, so the count is polled until it has
        // dropped to one.
        QTRY_COMPARE(rb.relay.connectionsOpen(), 1);
        QCOMPARE(rb.relay.connectionsAccepted(), 2);
        QCOMPARE(settled(messages), QStringList());
    }

    void remoteEntryRefused_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("relayUp");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("identifier too short: no connection attempt")
            << kPanelId.left(20) << true << QStringList{relayTextPanelData()};
        // Thirty characters and the line break make 32 again, so the length alone would pass; it
        // is the content that has to be refused before it reaches the request line.
        QTest::newRow("identifier that would add a header line")
            << kPanelId.left(30) + QStringLiteral("\r\n") << true
            << QStringList{relayTextPanelData()};
        QTest::newRow("upgrade refused: the relay's answer, then disconnected")
            << kPanelId << false
            << QStringList{relayTextNoMatchHandshake(), relayTextDisconnected()};
    }
    void remoteEntryRefused()
    {
        QFETCH(QString, id);
        QFETCH(bool, relayUp);
        QFETCH(QStringList, texts);
        MessageRecorder messages;
        RelayBench rb;
        RelayBehaviour b;
        b.refuseUpgrade = !relayUp;
        // The behaviour must be in place before connect(), because the upgrade is answered during
        // that call.
        rb.relay.setBehaviour(b);
        rb.bench.data.fields[QStringLiteral("_Net_IDCode")] = id;
        QVERIFY(!rb.connect());
        QCOMPARE(settled(messages), texts);
        QVERIFY(rb.bench.state.CloudClient); // the client exists, unconnected
        QVERIFY(!rb.bench.state.CloudClient->isOpen());
        // A bad identifier is stopped before any connection is made. A refused upgrade does reach
        // the relay, so it counts as one accepted connection.
        QCOMPARE(rb.relay.connectionsAccepted(), relayUp ? 0 : 1);
        // A client that exists but is not connected fails the send with SENDFAULT.
        QCOMPARE(rb.read(CMD_STATUS), SENDFAULT);
    }

    void transactions()
    {
        MessageRecorder messages;
        RelayBench rb;
        QByteArray status(448, '\0');
        // The rising pattern makes neighbouring parts differ: part 0 begins with 00, part 2 at
        // byte 128 with 80, since 128 × 3 = 384 = 0x180.
        for (int i = 0; i < status.size(); ++i)
            status[i] = char(i * 3);
        rb.bench.panel.setStatusRecord(status);
        QVERIFY(rb.connect());
        QCOMPARE(rb.read(CMD_STATUS, 2), SENDOK);
        QCOMPARE(rb.bench.state.ReplyData.left(64), status.mid(128, 64));
        // A successful transaction leaves the full count of five retries.
        QCOMPARE(rb.bench.state.RetriesLeft, 5);

        QByteArray block(64, '\0');
        // The values run from A0 to DF, all with the top bit set, so a mix-up of signed and
        // unsigned bytes on the way would show.
        for (int i = 0; i < block.size(); ++i)
            block[i] = char(0xA0 + i);
        // A write passes 1 as the expected reply length, for its status byte, where a read passes
        // 64.
        QCOMPARE(rb.bench.link.ErrorSendData(CMD_ZONE_TYPES, 0, block, true, 1), SENDOK);
        QCOMPARE(rb.bench.panel.storedBlock(CMD_ZONE_TYPES, 0), block);
        QCOMPARE(rb.bench.link.ErrorSendData(CMD_ZONE_TYPES, 0, QByteArray(1, '\0'), false, 64),
                 SENDOK);
        QCOMPARE(rb.bench.state.ReplyData.left(64), block);
        // What the panel got is what the transaction built, unchanged by the envelope.
        QCOMPARE(rb.bench.panel.requests().size(), 3);
        QCOMPARE(rb.bench.panel.requests().at(1), buildPanelFrame(block, CMD_ZONE_TYPES, 0, true));
        QCOMPARE(settled(messages), QStringList());
    }

    void replyFaults_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<TError>("result");
        QTest::newRow("reply echoing another command") << 0 << SENDFAULT;
        QTest::newRow("inner frame longer than the receive buffer") << 1 << SENDFAULT;
        QTest::newRow("panel silent: no reply, retry line") << 2 << REPLY;
        QTest::newRow("reply split over two frames is fine") << 3 << SENDOK;
    }
    void replyFaults()
    {
        QFETCH(int, fault);
        QFETCH(TError, result);
        MessageRecorder messages;
        RelayBench rb;
        RelayBehaviour b;
        b.wrongEcho = fault == 0;
        b.splitReplies = fault == 3;
        rb.relay.setBehaviour(b);
        if (fault == 1) {
            rb.relay.setAnswer([](const QByteArray&) {
                QByteArray envelope = buildCloudEnvelope(
                    SimulatedPanel::replyFrame(0, CMD_STATUS, QByteArray(121, 'x')));
                // Byte 7 of the envelope is the inner frame's length byte; 122 data bytes announce
                // a frame of 129 in all.
                envelope[7] = char(122);
                return envelope;
            });
        }
        if (fault == 2)
            rb.bench.panel.staySilent(1);
        QVERIFY(rb.connect());
        // Both buffers are noted before the request, since a failed transaction must leave the
        // last good reply as it was.
        const QByteArray before = rb.bench.state.ReplyData;
        const QByteArray rxBefore = rb.bench.state.RxBuffer;
        QCOMPARE(rb.read(CMD_STATUS), result);
        if (result != SENDOK) {
            QCOMPARE(rb.bench.state.ReplyData, before);
        }
        if (fault == 1)
            QCOMPARE(rb.bench.state.RxBuffer, rxBefore); // refused without copying
        // The retry line belongs to a missing reply alone; a wrong or oversized reply is SENDFAULT
        // and adds no such line.
        QCOMPARE(rb.bench.progress.allLines.contains(QStringLiteral("retry to send...")),
                 result == REPLY);
        QCOMPARE(settled(messages), QStringList());
    }

    void lateReplyTakenByNextRequest()
    {
        MessageRecorder messages;
        RelayBench rb;
        RelayBehaviour b;
        // The first request gives up after one second, and its reply arrives about half a second
        // into the wait of the second. It echoes the first command, so the second request fails
        // too.
        b.replyDelayMs = 1500; // longer than INTERVAL TIME
        rb.relay.setBehaviour(b);
        QVERIFY(rb.connect());
        QCOMPARE(rb.read(CMD_ZONE_TYPES), REPLY);
        // The reply to the first request comes while the second waits: not its reply.
        QCOMPARE(rb.read(CMD_ZONE_FUNCTIONS), SENDFAULT);
        // Once the relay is quick again, the next request gets its own reply.
        rb.relay.setBehaviour({});
        // The reply to the second request is due about a second after that failure. Waiting 1200
        // ms lets it come in before the next request, which must not take it for its own.
        QTest::qWait(1200);
        QCOMPARE(rb.read(CMD_STATUS, 3), SENDOK);
        QCOMPARE(settled(messages), QStringList());
    }

    // Repeats the relay rows of the codec test with a real client and encrypted connection
    // between, so the status byte also has to survive both envelopes.
    void loginOutcomes_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<TError>("result");
        QTest::newRow("00 admin") << 0x00 << LOGINADMIN;
        QTest::newRow("01 user rights") << 0x01 << LOGINUSER;
        QTest::newRow("80 logout") << 0x80 << LOGOUT;
        QTest::newRow("81 keyboard user") << 0x81 << USER_KEYBOARD;
        QTest::newRow("82 not enabled") << 0x82 << TELENABLE;
        QTest::newRow("83 invalid packet") << 0x83 << INVALID_PACKET;
    }
    void loginOutcomes()
    {
        QFETCH(int, status);
        QFETCH(TError, result);
        RelayBench rb;
        rb.bench.panel.setLoginStatus(quint8(status));
        QVERIFY(rb.connect());
        QCOMPARE(rb.bench.codec.LogIn(CMD_LOGIN, 0, false), result);
        QCOMPARE(rb.bench.panel.lastLoginCode(), QByteArray("123456"));
        // The session opens for both kinds of rights and for no other outcome.
        QCOMPARE(rb.bench.state.SessionOpen, result == LOGINADMIN || result == LOGINUSER);
    }

    void fiveMissingRepliesAbort()
    {
        MessageRecorder messages;
        RelayBench rb;
        // The silence lasts far longer than the retries, so it is the retry count that ends the
        // exchange.
        rb.bench.panel.staySilent(1000);
        QVERIFY(rb.connect());
        QVERIFY(rb.bench.sequencer.RecicleCommand(1, false));
        rb.bench.run(100);
        QVERIFY(!rb.bench.sequencer.isRunning());
        QCOMPARE(rb.bench.panel.requestCount(), 5);
        QCOMPARE(rb.bench.progress.allLines.count(QStringLiteral("retry to send...")), 5);
        // The second argument selects the relay's wording; the serial tests pass false.
        QCOMPARE(settled(messages),
                 QStringList{ExchangeSequencer::abortMessage(ABORT_NO_REPLY, true)});
        QVERIFY(rb.bench.state.CloudClient->isOpen()); // the relay link stays up
    }

    void centralIsNullDuringExchange()
    {
        MessageRecorder messages;
        RelayBench rb;
        RelayBehaviour b;
        b.centralIsNull = true;
        rb.relay.setBehaviour(b);
        QVERIFY(rb.connect());
        QElapsedTimer timer;
        timer.start();
        QVERIFY(rb.bench.sequencer.RecicleCommand(1, false));
        rb.bench.run(100);
        // Five waits of a second each would take longer than this limit, so the exchange must end
        // as soon as the relay reports the central missing.
        QVERIFY2(timer.elapsed() < 3000, "no wait for replies that cannot come");
        QVERIFY(!rb.bench.state.CloudClient->isOpen());
        const QStringList texts = settled(messages, 500);
        // The closing link must not add a second box about an expired connection to the one
        // already shown.
        QCOMPARE(texts.count(relayTextSystemOffline()), 1);
        QVERIFY(!texts.contains(relayTextCloudExpired()));
        QTRY_COMPARE(rb.relay.connectionsOpen(), 0);
        QCOMPARE(rb.bench.panel.requestCount(), 0);
    }

    void relayClosesBetweenExchanges()
    {
        MessageRecorder messages;
        RelayBench rb;
        QVERIFY(rb.connect());
        rb.relay.sendClose();
        // The close is handled in the event loop, so the state changes only some time after
        // sendClose().
        QTRY_VERIFY(!rb.bench.state.CloudClient->isOpen());
        QCOMPARE(settled(messages), QStringList{relayTextCloudExpired()});
        QCOMPARE(rb.read(CMD_STATUS), SENDFAULT);
    }

    void listOneReadAndWritten()
    {
        // The zones list, both ways, through the relay from start to end.
        for (bool write : {false, true}) {
            MessageRecorder messages;
            RelayBench rb;
            rb.bench.stubPayloads(); // the zone payloads go through the relay in the codec tests
            QVERIFY(rb.connect());
            QVERIFY(rb.bench.sequencer.RecicleCommand(1, write));
            rb.bench.run(2000);
            QVERIFY(!rb.bench.sequencer.isRunning());
            QCOMPARE(settled(messages), QStringList{QStringLiteral("Operación exitosa")});
            const QList<QByteArray> requests = rb.relay.requests();
            const QList<QByteArray> seen = rb.bench.panel.requests();
            QCOMPARE(requests.size(), seen.size());
            QVERIFY(seen.size() >= 8); // login and the status parts at least
            // Each envelope at the relay must equal the one built from the frame the panel saw at
            // the same position, which rules out lost, repeated or reordered requests.
            for (qsizetype i = 0; i < seen.size(); ++i)
                QCOMPARE(buildCloudEnvelope(seen.at(i)), requests.at(i));
            // Byte 4 is the command; the login has to come before everything else in either
            // direction.
            QCOMPARE(quint8(seen.first().at(4)), quint8(CMD_LOGIN));
            QVERIFY(rb.bench.state.CloudClient->isOpen());
        }
    }
};

QTEST_GUILESS_MAIN(TestRelayLink)
#include "tst_relaylink.moc"
