#include "link/panellink.h"
#include "link/serialtransport.h"
#include "support/ptypanel.h"
#include "support/simulatedpanel.h"

#include <QTest>

using namespace kestrova;
using namespace kestrova::test;

Q_DECLARE_METATYPE(kestrova::TError)

namespace {

// The serial link to a simulated panel on a pseudo-terminal.
struct PtyBench {
    // The initialisers hand out references to panel and state, so both must stay declared before
    // pty and link; members are built in declaration order, whatever the order written here.
    PtyBench() : pty(panel), link(state)
    {
        started = pty.start();
        auto transport = std::make_unique<SerialTransport>();
        port = transport.get();
        state.Serial = std::move(transport);
        state.ConnectionText = pty.portPath();
        state.TimeOutMs = 90;
    }
    TError read(int command, int part = 0)
    {
        return link.ErrorSendData(command, quint8(part), QByteArray(1, '\0'), false, 64);
    }

    SimulatedPanel panel;
    PtyPanel pty;
    LinkState state;
    PanelLink link;
    // Borrowed from state.Serial, which owns the transport; it dangles once that pointer is reset
    // or replaced.
    SerialTransport* port = nullptr;
    bool started = false;
};

} // namespace

class TestSerialPort : public QObject {
    Q_OBJECT
private slots:
    void openAppliesTheLineSettings()
    {
        PtyBench bench;
        QVERIFY(bench.started);
        QVERIFY2(bench.port->open(bench.pty.portPath()), qPrintable(bench.port->errorText()));
        QSerialPort& port = bench.port->port();
        QCOMPARE(port.baudRate(), 19200);
        QCOMPARE(port.dataBits(), QSerialPort::Data8);
        QCOMPARE(port.parity(), QSerialPort::NoParity);
        QCOMPARE(port.stopBits(), QSerialPort::OneStop);
        QCOMPARE(port.flowControl(), QSerialPort::NoFlowControl);
    }

    void openFailureKeepsThePortsOwnText()
    {
        SerialTransport transport;
        QVERIFY(!transport.open(QStringLiteral("/dev/kestrova-no-such-port")));
        QVERIFY(!transport.errorText().isEmpty());
        QVERIFY(!transport.isOpen());
    }

    void readAndWriteOverThePty()
    {
        PtyBench bench;
        QVERIFY(bench.started);
        bench.panel.setStoredBlock(7, 2, QByteArray(64, '\x42'));
        QCOMPARE(bench.read(7, 2), SENDOK);
        QCOMPARE(bench.state.ReplyData.left(64), QByteArray(64, '\x42'));
        QCOMPARE(bench.link.ErrorSendData(7, 3, QByteArray(64, '\x17'), true, 1), SENDOK);
        QCOMPARE(bench.panel.storedBlock(7, 3), QByteArray(64, '\x17'));
    }

    void receiveStopsAtTheEndOfTheFrame()
    {
        // The panel talks on after its reply: those bytes are not part of this reply, they
        // come first in the next one (which then fails its checks).
        PtyBench bench;
        QVERIFY(bench.started);
        bench.panel.appendAfterNextReply(QByteArray::fromHex("0203"));
        QCOMPARE(bench.read(3), SENDOK);
        // Gives the two surplus bytes time to reach the port, so the next read is sure to meet 02
        // 03 ahead of its own reply.
        QTest::qWait(20);
        QCOMPARE(bench.read(3), DATACORRUPT);
        QCOMPARE(bench.state.RxBuffer.left(2).toHex(), QByteArray("0203"));
    }

    void incompleteFrameEndsAtTheTimeOut()
    {
        PtyBench bench;
        QVERIFY(bench.started);
        // A frame has 7 bytes around its data, so this keeps 20 of 71. Some bytes did arrive,
        // hence DATACORRUPT and not the REPLY of a silent panel.
        QByteArray partial = SimulatedPanel::replyFrame(0, 3, QByteArray(64, '\x01')).left(20);
        bench.panel.queueRawReply(partial);
        QCOMPARE(bench.read(3), DATACORRUPT);
        QCOMPARE(bench.state.RxBuffer.left(20), partial);
    }

    void silentPanelIsNoReply()
    {
        PtyBench bench;
        QVERIFY(bench.started);
        bench.panel.staySilent(1);
        QCOMPARE(bench.read(3), REPLY);
        QCOMPARE(bench.read(3), SENDOK);
    }

    void cablePulledDuringAnExchange()
    {
        PtyBench bench;
        QVERIFY(bench.started);
        QCOMPARE(bench.read(3), SENDOK);
        bench.pty.unplug();
        const TError first = bench.read(3);
        QVERIFY2(first == REPLY || first == SENDFAULT, qPrintable(QString::number(first)));
        // The read may time out before the system reports the error; the error then closes
        // the port as soon as it arrives.
        QTRY_VERIFY2_WITH_TIMEOUT(!bench.port->isOpen(),
                                  "a port with a read error is closed at once", 1000);
        QCOMPARE(bench.read(3), SENDFAULT);
    }

    void extraPortsFollowTheSystemPorts()
    {
        qputenv("KESTROVA_EXTRA_PORTS", "/tmp/kestrova-a:/tmp/kestrova-b");
        const QStringList entries = connectionEntries();
        // Removed before the first check, because a failing QVERIFY or QCOMPARE returns from the
        // function and would leave the variable set for later tests.
        qunsetenv("KESTROVA_EXTRA_PORTS");
        QVERIFY(entries.size() >= 3);
        QCOMPARE(entries.mid(entries.size() - 3),
                 QStringList({QStringLiteral("/tmp/kestrova-a"), QStringLiteral("/tmp/kestrova-b"),
                              QStringLiteral("ADMINISTRACIÓN REMOTA")}));
        QCOMPARE(serialPortNames().count(QStringLiteral("/tmp/kestrova-a")), 0);
    }
};

QTEST_GUILESS_MAIN(TestSerialPort)
#include "tst_serialport.moc"
