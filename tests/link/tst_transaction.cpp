/*
 * Runs single request and reply exchanges of PanelLink against a simulated transport, on the
 * serial path and on the relay path. A test queues a raw reply or sets the panel's behaviour,
 * sends through read() or write(), and compares the result code with what the exchange left in
 * LinkState: ReplyData, ReplyHasData, RxBuffer and RetriesLeft. The two paths judge the same bytes
 * differently, so several cases run on both. The last tests cover opening the port and what the
 * frame monitor is shown.
 */
#include "link/frame.h"
#include "link/panellink.h"
#include "status/framedump.h"
#include "support/recorders.h"
#include "support/simulatedtransport.h"

#include <QTest>

using namespace kestrova;
using namespace kestrova::test;

// Lets TError travel through QVariant as a column of the data-driven tests.
Q_DECLARE_METATYPE(kestrova::TError)

namespace {

// A link with one simulated panel behind it, on the serial path or on the relay path.
struct Bench {
    explicit Bench(LinkKind kind = LinkKind::Serial) : link(state)
    {
        auto transport = std::make_unique<SimulatedTransport>(panel, kind);
        transport->open(QStringLiteral("ttyS0"));
        // Taken before the move, since the transport then belongs to state. It is valid only while
        // that owner keeps the object, so a test that resets state.Serial must not use wire
        // afterwards.
        wire = transport.get();
        if (kind == LinkKind::Serial) {
            state.Serial = std::move(transport);
            state.ConnectionText = QStringLiteral("ttyS0");
        } else {
            state.CloudClient = std::move(transport);
            // The relay bench needs both parts: the transport in CloudClient and the remote entry
            // as the connection text, in place of a port name.
            state.ConnectionText = remoteConnectionText();
        }
        link.setProgressView(&progress);
        link.setFrameMonitor(&monitor);
    }
    TError read(int command, int part = 0)
    {
        return link.ErrorSendData(command, quint8(part), QByteArray(1, '\0'), false, 64);
    }
    TError write(int command, int part = 0)
    {
        return link.ErrorSendData(command, quint8(part), QByteArray(64, '\x5A'), true, 1);
    }

    LinkState state;
    SimulatedPanel panel;
    SimulatedTransport* wire = nullptr;
    PanelLink link;
    RecordingProgress progress;
    RecordingMonitor monitor;
};

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

} // namespace

class TestTransaction : public QObject {
    Q_OBJECT
private slots:
    void serialStatusReplies_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("write");
        QTest::addColumn<TError>("result");
        QTest::addColumn<int>("retriesAfter");
        // In these eight-byte frames byte 5 is the status, followed by the checksum and the end
        // byte 03. RetriesLeft starts at 2, and of these rows only status 00 to a write puts it
        // back to 5; status 81 also gives SENDOK for command 3 but leaves the count alone.
        QTest::newRow("status 00 to a write resets the retries")
            << hex("0200010000001003") << 3 << true << SENDOK << 5;
        QTest::newRow("status 81 to the status command")
            << hex("0200010000811203") << 1 << false << USER_KEYBOARD << 2;
        QTest::newRow("status 81 to another command is fine")
            << hex("0200010000811203") << 3 << false << SENDOK << 2;
        QTest::newRow("status 01 logs out") << hex("0200010000011203") << 3 << true << LOGOUT << 2;
        QTest::newRow("status 80 logs out") << hex("0200010000801003") << 3 << true << LOGOUT << 2;
        QTest::newRow("status 82 not enabled")
            << hex("0200010000821403") << 3 << true << TELENABLE << 2;
        QTest::newRow("status 83 corrupt")
            << hex("0200010000831603") << 3 << true << DATACORRUPT << 2;
        QTest::newRow("unknown status code corrupt")
            << hex("0200010000553A03") << 3 << true << DATACORRUPT << 2;
    }
    void serialStatusReplies()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, command);
        QFETCH(bool, write);
        QFETCH(TError, result);
        QFETCH(int, retriesAfter);
        Bench bench;
        bench.state.RetriesLeft = 2;
        bench.panel.queueRawReply(reply);
        QCOMPARE(write ? bench.write(command) : bench.read(command), result);
        QCOMPARE(bench.state.RetriesLeft, retriesAfter);
        // The status byte is handed over in ReplyData even when the result is an error, so a
        // caller can still see which code the panel gave.
        QCOMPARE(quint8(bench.state.ReplyData.at(0)), quint8(reply.at(5)));
        QVERIFY2(!bench.state.ReplyHasData, "a status reply carries no block to decode");
    }

    void serialReplyChecks_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<TError>("result");
        QTest::newRow("good reply") << hex("020002000305067803") << SENDOK;
        // COMMAND2 0 alone does not make a status reply; this frame carries two data bytes instead
        // of one. It also answers a read of command 3, so the serial path accepts a reply that
        // does not echo the command, which the relay path refuses.
        QTest::newRow("nine bytes with COMMAND2 0 is an ordinary reply")
            << hex("020002000005066003") << SENDOK;
        QTest::newRow("checksum wrong in its byte") << hex("020002000305067903") << DATACORRUPT;
        QTest::newRow("correct checksum but end byte 04")
            << hex("020002000305067804") << DATACORRUPT;
        QTest::newRow("start byte missing") << hex("030002000305067803") << DATACORRUPT;
        QTest::newRow("three bytes that pass the byte checks") << hex("020403") << DATACORRUPT;
        QTest::newRow("a single byte") << hex("02") << DATACORRUPT;
        // An empty reply stands for a silent panel and gives REPLY, while a single byte already
        // counts as a damaged answer and gives DATACORRUPT.
        QTest::newRow("nothing at all") << QByteArray() << REPLY;
    }
    void serialReplyChecks()
    {
        QFETCH(QByteArray, reply);
        QFETCH(TError, result);
        Bench bench;
        // A marker that no expected reply contains. After an accepted reply the third byte must be
        // 00, which shows the rest was cleared; after a refused one all 128 bytes must still be
        // 77, which shows that nothing was written.
        bench.state.ReplyData.fill('\x77');
        if (reply.isEmpty())
            bench.panel.staySilent(1);
        else
            bench.panel.queueRawReply(reply);
        QCOMPARE(bench.read(3), result);
        if (result == SENDOK) {
            QCOMPARE(bench.state.ReplyData.left(3).toHex(), QByteArray("050600"));
            QVERIFY(bench.state.ReplyHasData);
        } else {
            QCOMPARE(bench.state.ReplyData, QByteArray(128, '\x77'));
        }
    }

    void serialTimeOutIsReadAtEachRequest()
    {
        Bench bench;
        bench.state.TimeOutMs = 90;
        bench.read(3);
        bench.state.TimeOutMs = 600;
        bench.read(3);
        QCOMPARE(bench.wire->receiveTimeouts(), QList<int>({90, 600}));
    }

    void lengthLargerThanWhatArrived()
    {
        // DATALENGTH claims 64 bytes; only two came, and the checksum fits what came.
        QByteArray reply = hex("0200400003AABB0003");
        // Works out the checksum with 00 in its own place, then stores it in the last byte but
        // one, so that the false length is the only thing wrong with the frame.
        reply[7] = char(CalchekByte(reply, int(reply.size())));
        Bench bench;
        bench.state.ReplyData.fill('\x77');
        bench.state.RxBuffer.fill('\x66');
        bench.panel.queueRawReply(reply);
        QCOMPARE(bench.read(3), SENDOK);
        QCOMPARE(bench.state.ReplyData.left(2).toHex(), QByteArray("aabb"));
        // Neither old content may fill the gap between 2 and 64 bytes: 77 would come from the
        // previous ReplyData, 66 from a receive buffer read past what arrived.
        QCOMPARE(bench.state.ReplyData.mid(2), QByteArray(126, '\0'));
    }

    void replyDataIsClearedBeforeEveryAcceptedReply_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("serial") << int(LinkKind::Serial);
        QTest::newRow("relay") << int(LinkKind::Relay);
    }
    void replyDataIsClearedBeforeEveryAcceptedReply()
    {
        QFETCH(int, kind);
        Bench bench{LinkKind(kind)};
        bench.panel.setStoredBlock(3, 0, QByteArray(64, '\xAA'));
        QCOMPARE(bench.read(3), SENDOK);
        QCOMPARE(bench.state.ReplyData.left(64), QByteArray(64, '\xAA'));
        // The second reply is far shorter than the first. Without clearing, bytes 2 to 63 would
        // still hold AA and be decoded as if they belonged to command 4.
        bench.panel.queueRawReply(SimulatedPanel::replyFrame(0, 4, hex("0102")));
        QCOMPARE(bench.read(4), SENDOK);
        QCOMPARE(bench.state.ReplyData.left(2).toHex(), QByteArray("0102"));
        QVERIFY2(bench.state.ReplyData.mid(2) == QByteArray(126, '\0'),
                 "bytes of the previous command's reply must not survive");
    }

    void tooLongReplySpillsIntoTheNextTransaction()
    {
        // 107 bytes: the serial receiver stops at 72, the rest arrives first next time.
        const QByteArray longReply = SimulatedPanel::replyFrame(0, 3, QByteArray(100, '\x01'));
        Bench bench;
        bench.panel.queueRawReply(longReply);
        QCOMPARE(bench.read(3), DATACORRUPT);
        QCOMPARE(bench.read(3), DATACORRUPT);
        // The first read takes bytes 0 to 71 and leaves 35: 33 data bytes of 01, the checksum and
        // the end byte. They arrive ahead of the second answer, so the buffer starts with 01 where
        // a frame would start with 02.
        QCOMPARE(quint8(bench.state.RxBuffer.at(0)), quint8(0x01));
    }

    void statusReplyToAReadDecodesNothing_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("serial") << int(LinkKind::Serial);
        QTest::newRow("relay") << int(LinkKind::Relay);
    }
    void statusReplyToAReadDecodesNothing()
    {
        QFETCH(int, kind);
        Bench bench{LinkKind(kind)};
        // SENDOK alone therefore does not mean there is something to decode; a caller has to look
        // at ReplyHasData as well.
        bench.panel.setStatusReplyFor(5, 0x00);
        QCOMPARE(bench.read(5, 1), SENDOK);
        QVERIFY2(!bench.state.ReplyHasData, "a status reply to a read must not be decoded");
    }

    void cloudReplyChecks_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("part");
        QTest::addColumn<TError>("result");
        QTest::newRow("good reply")
            << SimulatedPanel::replyFrame(5, 3, hex("0102")) << 3 << 5 << SENDOK;
        // 0x85 without its top bit is 5, the part that was asked for, so the echo matches.
        QTest::newRow("write bit masked before the part is compared")
            << SimulatedPanel::replyFrame(0x85, 3, hex("0102")) << 3 << 5 << SENDOK;
        QTest::newRow("reply to another command")
            << SimulatedPanel::replyFrame(5, 4, hex("0102")) << 3 << 5 << SENDFAULT;
        QTest::newRow("reply to another part")
            << SimulatedPanel::replyFrame(4, 3, hex("0102")) << 3 << 5 << SENDFAULT;
        // A status reply has COMMAND2 0 and cannot echo the request, so its code has to be taken
        // before command and part are compared. With the echo test first, this row would end in
        // SENDFAULT.
        QTest::newRow("status reply to another command takes its code")
            << hex("0200010000821403") << 3 << 5 << TELENABLE;
        QTest::newRow("wrong checksum") << hex("020002050305064703") << 3 << 5 << SENDFAULT;
        // With 7 bytes around the data, 122 data bytes make a frame of 129, one more than the 128
        // that fit; 121 make exactly 128.
        QTest::newRow("inner frame larger than the receive buffer")
            << SimulatedPanel::replyFrame(5, 3, QByteArray(122, '\x01')) << 3 << 5 << SENDFAULT;
        QTest::newRow("largest frame that fits")
            << SimulatedPanel::replyFrame(5, 3, QByteArray(121, '\x01')) << 3 << 5 << SENDOK;
    }
    void cloudReplyChecks()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, command);
        QFETCH(int, part);
        QFETCH(TError, result);
        Bench bench{LinkKind::Relay};
        bench.state.RetriesLeft = 2;
        bench.panel.queueRawReply(reply);
        QCOMPARE(bench.read(command, part), result);
        // On the relay path an accepted reply to a read resets the retries too, unlike on the
        // serial path, where a read leaves the count as it was.
        QCOMPARE(bench.state.RetriesLeft, result == SENDOK ? 5 : 2);
    }

    void cloudWaitsIntervalAndReportsRetry()
    {
        Bench bench{LinkKind::Relay};
        bench.state.IntervalSec = 3;
        bench.panel.staySilent(1);
        QCOMPARE(bench.read(3), REPLY);
        // The relay wait comes from IntervalSec, in seconds, and not from TimeOutMs: 3 becomes
        // 3000 ms.
        QCOMPARE(bench.wire->receiveTimeouts(), QList<int>({3000}));
        QCOMPARE(bench.progress.allLines, QStringList({QStringLiteral("retry to send...")}));
    }

    void cloudLoginReplyPassesTheEchoTest()
    {
        Bench bench{LinkKind::Relay};
        bench.panel.setLoginStatus(0x83);
        // The transaction reports success for any login status it could receive and leaves the
        // verdict to its caller, who finds it in ReplyData. The same code 83 in answer to command
        // 3 is DATACORRUPT on the serial path.
        QCOMPARE(bench.link.ErrorSendData(0, 0, QByteArray(6, '\0'), false, 1), SENDOK);
        QCOMPARE(quint8(bench.state.ReplyData.at(0)), quint8(0x83));
    }

    void noSerialObjectRunsTheConnectAction()
    {
        Bench bench;
        bench.state.Serial.reset();
        int connects = 0;
        bench.link.setConnectHandler([&] { ++connects; });
        // The connect action runs once, but the request is not resumed after it: this call still
        // fails and the caller has to send again.
        QCOMPARE(bench.read(3), SENDFAULT);
        QCOMPARE(connects, 1);
    }

    void closedPortIsOpenedUnderTheShownName()
    {
        Bench bench;
        bench.wire->close();
        bench.state.ConnectionText = QStringLiteral("ttyS7");
        QCOMPARE(bench.read(3), SENDOK);
        // The port is reopened under the text shown now, not under ttyS0, the name it was first
        // opened with.
        QCOMPARE(bench.wire->openedNames().last(), QStringLiteral("ttyS7"));
    }

    void unpluggedPortFailsTheSend()
    {
        Bench bench;
        bench.wire->unplug();
        QCOMPARE(bench.read(3), SENDFAULT);
    }

    void monitorDumpsBothDirections()
    {
        Bench bench;
        bench.monitor.visible = true;
        bench.panel.staySilent(1);
        QCOMPARE(bench.read(3), REPLY);
        QVERIFY(bench.monitor.lines.contains(QStringLiteral(
            "------------------------------- TX ----------------------------------")));
        QCOMPARE(bench.monitor.lines.last(), noByteReceivedLine());
        QVERIFY2(!bench.monitor.lines.join(u'\n').contains(QStringLiteral("CHKSUM Calcolato")),
                 "no checksum line when nothing came");

        // Emptied so that last() can only refer to the second exchange. The checksum line there
        // shows 10, the same value as the last byte but one of the queued reply.
        bench.monitor.lines.clear();
        bench.panel.queueRawReply(hex("0200010000001003"));
        QCOMPARE(bench.write(3), SENDOK);
        QCOMPARE(bench.monitor.lines.last(), QStringLiteral("CHKSUM Calcolato: 10"));
    }

    void monitorMasksTheLoginCode()
    {
        Bench bench;
        bench.monitor.visible = true;
        QCOMPARE(bench.link.ErrorSendData(0, 0, QByteArray("654321"), false, 1), SENDOK);
        const QString dump = bench.monitor.lines.join(u'\n');
        QVERIFY2(!dump.contains(QStringLiteral("asci: 6")), "the code must not show in the dump");
        // Data starts at frame offset 5, so this is the place of the first digit, shown as 2A, an
        // asterisk. Masking touches the dump only; the panel must still receive the real code, as
        // the next check shows.
        QVERIFY(dump.contains(QStringLiteral("DATA:              Array[5]   Hex:  2A")));
        QCOMPARE(bench.panel.lastLoginCode(), QByteArray("654321"));
    }

    void hiddenMonitorGetsNothing()
    {
        Bench bench;
        QCOMPARE(bench.read(3), SENDOK);
        QVERIFY(bench.monitor.lines.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestTransaction)
#include "tst_transaction.moc"
