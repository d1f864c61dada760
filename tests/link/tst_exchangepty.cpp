/*
 * Runs whole exchanges from the sequencer through the codec and a real SerialTransport to a
 * simulated panel on a pseudo-terminal. PtyExchange builds the chain and opens the port; a test
 * then starts a list with RecicleCommand and drives it by ticking the manual timer, so nothing
 * advances between ticks. Results are read from the recorded message boxes, the window and the
 * panel's request count.
 */
#include "link/panelcodec.h"
#include "link/sequencer.h"
#include "link/serialtransport.h"
#include "support/linkbench.h"
#include "support/memorylinkdata.h"
#include "support/ptypanel.h"
#include "support/recorders.h"

#include <QTest>

using namespace kestrova;
using namespace kestrova::test;

namespace {

// The program's link layer on a real serial port object, the panel on a pseudo-terminal.
struct PtyExchange {
    // Members are built in the order of their declaration, not of this list: the codec takes
    // references to the state and the link, and the sequencer to the codec and the timer, so those
    // must be declared earlier.
    PtyExchange()
        : pty(panel), link(state), codec(state, link, &data, &window),
          sequencer(state, codec, timer)
    {
        started = pty.start();
        // The port path exists only after start(). The variable makes the pseudo-terminal appear
        // among the connection entries, which portIsListed checks.
        qputenv("KESTROVA_EXTRA_PORTS", pty.portPath().toLocal8Bit());
        state.ConnectionText = pty.portPath();
        state.TimeOutMs = 90;
        auto serial = std::make_unique<SerialTransport>();
        opened = serial->open(state.ConnectionText);
        state.Serial = std::move(serial);
        sequencer.setWindow(&window);
        sequencer.setProgressView(&progress);
        sequencer.setData(&data);
        // The link is under test here, not the payloads.
        stubPayloads(codec.table());
        QByteArray status(448, '\0');
        // Byte 60 carries the panel's model. It is set to the installation's own, so that no
        // question about differing models interrupts the exchange.
        status[60] = char(data.model);
        panel.setStatusRecord(status);
    }
    // The environment belongs to the whole process, so the entry must go before the next test sets
    // up its own port.
    ~PtyExchange() { qunsetenv("KESTROVA_EXTRA_PORTS"); }

    SimulatedPanel panel;
    PtyPanel pty;
    LinkState state;
    MemoryLinkData data;
    RecordingWindow window;
    RecordingProgress progress;
    ManualTickSource timer;
    PanelLink link;
    PanelCodec codec;
    ExchangeSequencer sequencer;
    bool started = false;
    bool opened = false;
};

} // namespace

class TestExchangePty : public QObject {
    Q_OBJECT
private slots:
    void portIsListed()
    {
        PtyExchange exchange;
        QVERIFY(exchange.started);
        QVERIFY(connectionEntries().contains(exchange.pty.portPath()));
    }

    void readEverything()
    {
        PtyExchange exchange;
        QVERIFY(exchange.started);
        QVERIFY(exchange.opened);
        MessageRecorder boxes;
        QVERIFY(exchange.sequencer.RecicleCommand(TABCMD_GET_ALL, false));
        exchange.timer.runUntilStopped();
        QCOMPARE(boxes.texts(), QStringList({QStringLiteral("Operación exitosa")}));
        // One login and seven status parts make eight requests; the stubbed payloads add none.
        QCOMPARE(exchange.panel.requestCount(), 8);
        QCOMPARE(exchange.panel.lastLoginCode(), QByteArray("123456"));
        QVERIFY(!exchange.state.Serial->isOpen());
        QCOMPARE(exchange.window.statuses.size(), 1);
    }

    // An exchange closes the port at its end, so the second run passes only if the sequencer opens
    // it again. Two runs of eight requests make 16.
    void secondExchangeOpensThePortAgain()
    {
        PtyExchange exchange;
        QVERIFY(exchange.started);
        MessageRecorder boxes;
        for (int run = 0; run < 2; ++run) {
            QVERIFY(exchange.sequencer.RecicleCommand(3, false));
            exchange.timer.runUntilStopped();
        }
        QCOMPARE(boxes.texts(), QStringList(2, QStringLiteral("Operación exitosa")));
        QCOMPARE(exchange.panel.requestCount(), 16);
    }

    void silentPanelAbortsWithTheSerialText()
    {
        PtyExchange exchange;
        QVERIFY(exchange.started);
        MessageRecorder boxes;
        // Five unanswered requests use up the retries and bring the abort.
        exchange.panel.staySilent(5);
        QVERIFY(exchange.sequencer.RecicleCommand(3, false));
        exchange.timer.runUntilStopped();
        QCOMPARE(boxes.texts(),
                 QStringList({ExchangeSequencer::abortMessage(ABORT_NO_REPLY, false)}));
        QVERIFY(boxes.texts().first().startsWith(QStringLiteral("La central no responde !!!")));
    }

    void cablePulledInTheMiddle()
    {
        PtyExchange exchange;
        QVERIFY(exchange.started);
        MessageRecorder boxes;
        QVERIFY(exchange.sequencer.RecicleCommand(TABCMD_GET_ALL, false));
        // Three ticks put the exchange well under way before the cable goes.
        for (int i = 0; i < 3; ++i)
            exchange.timer.tick();
        exchange.pty.unplug();
        // Staying below the limit shows that the exchange stopped by itself.
        QVERIFY(exchange.timer.runUntilStopped(50) < 50);
        QCOMPARE(boxes.texts().size(), 1);
        const QString text = boxes.texts().first();
        // The loss may be noticed as a broken session or as a missing reply, so either text is
        // accepted, but only one box.
        QVERIFY2(text == ExchangeSequencer::abortMessage(ABORT_SESSION_LOST, false) ||
                     text == ExchangeSequencer::abortMessage(ABORT_NO_REPLY, false),
                 qPrintable(text));
    }
};

QTEST_GUILESS_MAIN(TestExchangePty)
#include "tst_exchangepty.moc"
