#pragma once

// The link layer over a real transport, for the end-to-end exchange tests: the simulated panel
// behind a pseudo-terminal or behind the test relay.

#include "link/frame.h"
#include "link/relaytransport.h"
#include "link/serialtransport.h"
#include "support/commandtests.h"
#include "support/ptypanel.h"
#include "support/testrelay.h"

#include <chrono>

namespace kestrova::test {

// `bench` on the installation's data, lists run as over a real line.
struct ExchangeBench {
    ExchangeBench(LinkBench& bench, InstallationBench& inst) : bench(bench), inst(inst)
    {
        attachInstallation(bench, inst);
    }
    // Runs list `tabCmd` to its end; the boxes it showed.
    QStringList run(int tabCmd, bool write)
    {
        MessageRecorder boxes;
        if (!bench.sequencer.RecicleCommand(tabCmd, write))
            return {QStringLiteral("not started")};
        bench.run(5000);
        QTest::qWait(50); // a relay message box would come from its reading thread
        return boxes.texts();
    }

    LinkBench& bench;
    InstallationBench& inst;
};

// Starts `pty` on the bench's panel and opens it as the serial port, listed as an extra port
// (the caller unsets KESTROVA_EXTRA_PORTS when done).
inline bool openPseudoTerminal(LinkBench& bench, PtyPanel& pty)
{
    return passes([&] {
        QVERIFY(pty.start());
        qputenv("KESTROVA_EXTRA_PORTS", pty.portPath().toLocal8Bit());
        bench.state.ConnectionText = pty.portPath();
        bench.state.TimeOutMs = 90;
        auto serial = std::make_unique<SerialTransport>();
        QVERIFY(serial->open(bench.state.ConnectionText));
        bench.state.Serial = std::move(serial);
    });
}

// Starts `relay` answering with the bench's panel and connects the installation through it.
// Boxes of the relay's reading thread may come at any time: the caller keeps a MessageRecorder.
inline bool connectThroughRelay(LinkBench& bench, TestRelay& relay, InstallationBench& inst)
{
    using namespace std::chrono_literals;
    return passes([&] {
        QVERIFY(relay.start());
        relay.setAnswer([&bench](const QByteArray& envelope) {
            const QByteArray frame = envelope.mid(5, quint8(envelope.at(7)) + FrameOverhead);
            const QByteArray reply = bench.panel.answer(frame);
            return reply.isEmpty() ? QByteArray() : buildCloudEnvelope(reply);
        });
        bench.state.IntervalSec = 1;
        QVERIFY(connectRemote(
            bench.state, inst.data,
            RelaySettings{TestRelay::host(), relay.port(), QString(), TestRelay::caFile()}, 5s));
    });
}

// Round (an ExchangeBench with a roundTrip()) on an installation of `model`, the panel behind
// a pseudo-terminal.
template <typename Round> void roundTripOverPseudoTerminal(int model)
{
    InstallationBench inst(model);
    QVERIFY(inst.ok);
    LinkBench bench;
    PtyPanel pty(bench.panel);
    QVERIFY(openPseudoTerminal(bench, pty));
    Round exchange(bench, inst);
    exchange.roundTrip();
    qunsetenv("KESTROVA_EXTRA_PORTS");
    QVERIFY(!QTest::currentTestFailed());
}

// The same through the test relay, the installation naming panel `panelId`; every request
// the relay carried reached the panel.
template <typename Round> void roundTripThroughRelay(int model, const QString& panelId)
{
    QVERIFY2(testCertificates().ok, qPrintable(testCertificates().error));
    InstallationBench inst(model);
    QVERIFY(inst.ok);
    inst.data.setInstallationText(QStringLiteral("_Net_IDCode"), panelId);
    LinkBench bench(LinkKind::Relay);
    TestRelay relay;
    MessageRecorder connecting;
    QVERIFY(connectThroughRelay(bench, relay, inst));
    Round exchange(bench, inst);
    exchange.roundTrip();
    QVERIFY(bench.state.CloudClient->isOpen());
    QCOMPARE(relay.requests().size(), bench.panel.requestCount());
}

} // namespace kestrova::test
