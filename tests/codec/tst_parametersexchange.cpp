// The peripherals, parameter, network, text, priorities and receiver lists end to end: written
// from one installation to the simulated panel, read back into a second installation of the same
// model, over the pseudo-terminal and through the test relay.

#include "link/frame.h"
#include "link/relaytransport.h"
#include "link/serialtransport.h"
#include "parametersfixture.h"
#include "support/linkbench.h"
#include "support/ptypanel.h"
#include "support/testrelay.h"

#include <QTest>

using namespace kestrova;
using namespace kestrova::test;
using namespace std::chrono_literals;

namespace {

const QString kPanelId = u"0123456789ABCDEFabcdef0123456789"_s;
constexpr int Model = 3;
// Peripherals, other parameters, network, text, priorities, receivers; the arming-block page
// reads what the other-parameters page wrote.
constexpr int WriteLists[] = {3, 5, 16, 17, 18, 19};
constexpr int ReadLists[] = {3, 12, 16, 17, 18, 19};

QStringList carried(InstallationBench& inst)
{
    return peripheralsCarried(inst) + parametersCarried(inst) + networkCarried(inst);
}

struct Exchange {
    Exchange(LinkBench& bench, InstallationBench& inst) : bench(bench), inst(inst)
    {
        bench.codec.setData(&inst.data);
        bench.sequencer.setData(&inst.data);
        QByteArray status(448, '\0');
        status[60] = char(inst.model);
        bench.panel.setStatusRecord(status);
    }
    QStringList run(int tabCmd, bool write)
    {
        MessageRecorder boxes;
        if (!bench.sequencer.RecicleCommand(tabCmd, write))
            return {u"not started"_s};
        bench.run(5000);
        QTest::qWait(50); // a relay message box would come from its reading thread
        return boxes.texts();
    }
    void roundTrip()
    {
        const QStringList success{u"Operación exitosa"_s};
        fillPeripheralFixture(inst);
        fillParameterFixture(inst);
        fillNetworkFixture(inst);
        for (int list : WriteLists)
            QCOMPARE(run(list, true), success);
        QVERIFY(bench.panel.refusedWrites().isEmpty());
        QVERIFY(bench.state.MessagesSynced);

        QVERIFY(inst.addInstallation());
        shareAName(inst); // names travel in other commands
        const QStringList fresh = carried(inst);
        inst.select(1);
        const QStringList written = carried(inst);
        QVERIFY(written != fresh);
        inst.select(2);
        for (int list : ReadLists)
            QCOMPARE(run(list, false), success);
        QCOMPARE(carried(inst), written);
    }

    LinkBench& bench;
    InstallationBench& inst;
};

} // namespace

class TestParametersExchange : public QObject {
    Q_OBJECT
private slots:
    void overThePseudoTerminal()
    {
        InstallationBench inst(Model);
        QVERIFY(inst.ok);
        LinkBench bench;
        PtyPanel pty(bench.panel);
        QVERIFY(pty.start());
        qputenv("KESTROVA_EXTRA_PORTS", pty.portPath().toLocal8Bit());
        bench.state.ConnectionText = pty.portPath();
        bench.state.TimeOutMs = 90;
        auto serial = std::make_unique<SerialTransport>();
        QVERIFY(serial->open(bench.state.ConnectionText));
        bench.state.Serial = std::move(serial);
        Exchange exchange(bench, inst);
        exchange.roundTrip();
        qunsetenv("KESTROVA_EXTRA_PORTS");
        QVERIFY(!QTest::currentTestFailed());
    }

    void throughTheRelay()
    {
        QVERIFY2(testCertificates().ok, qPrintable(testCertificates().error));
        InstallationBench inst(Model);
        QVERIFY(inst.ok);
        inst.data.setInstallationText(u"_Net_IDCode"_s, kPanelId);
        LinkBench bench(LinkKind::Relay);
        TestRelay relay;
        QVERIFY(relay.start());
        relay.setAnswer([&bench](const QByteArray& envelope) {
            const QByteArray frame = envelope.mid(5, quint8(envelope.at(7)) + FrameOverhead);
            const QByteArray reply = bench.panel.answer(frame);
            return reply.isEmpty() ? QByteArray() : buildCloudEnvelope(reply);
        });
        bench.state.IntervalSec = 1;
        MessageRecorder connecting;
        QVERIFY(connectRemote(
            bench.state, inst.data,
            RelaySettings{TestRelay::host(), relay.port(), QString(), TestRelay::caFile()}, 5s));
        Exchange exchange(bench, inst);
        exchange.roundTrip();
        QVERIFY(bench.state.CloudClient->isOpen());
        QCOMPARE(relay.requests().size(), bench.panel.requestCount());
    }
};

QTEST_GUILESS_MAIN(TestParametersExchange)
#include "tst_parametersexchange.moc"
