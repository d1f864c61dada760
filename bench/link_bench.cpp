// Live status (list 100) for 30 loops against the simulated panel on a pseudo-terminal, paced
// at 19200 baud, with the program's serial link and its 50 ms timer. Prints the elapsed time,
// the time the bytes need on the wire and their ratio. Then the event log (list 102) of a full
// memory of 1001 records, elapsed time against wire time.
#include "base/messagebox.h"
#include "link/panelcodec.h"
#include "link/sequencer.h"
#include "link/serialtransport.h"
#include "support/installationbench.h"
#include "support/memorylinkdata.h"
#include "support/ptypanel.h"
#include "support/recorders.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>

using namespace kestrova;
using namespace kestrova::test;

namespace {

constexpr int Loops = 30;

void print(const char* name, double value, const char* unit)
{
    std::printf("%s %.3f %s\n", name, value, unit);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);

    SimulatedPanel panel;
    QByteArray status(448, '\0');
    status[60] = char(2);
    panel.setStatusRecord(status);
    PtyPanel pty(panel);
    if (!pty.start()) {
        std::fprintf(stderr, "no pseudo-terminal\n");
        return 1;
    }
    pty.setPaced(true);

    LinkState state;
    state.ConnectionText = pty.portPath();
    auto serial = std::make_unique<SerialTransport>();
    if (!serial->open(state.ConnectionText)) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(pty.portPath()));
        return 1;
    }
    state.Serial = std::move(serial);

    MemoryLinkData data;
    RecordingWindow window;
    window.checked[MainAction::Action4] = true;
    TimerTickSource timer(50);
    PanelLink link(state);
    PanelCodec codec(state, link, &data, &window);
    ExchangeSequencer sequencer(state, codec, timer);
    sequencer.setWindow(&window);
    sequencer.setData(&data);

    QStringList messages;
    const auto handler = [&](const MessageRequest& request) {
        messages.append(request.text);
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
        return MsgResult::Ok;
    };
    setMessageHandler(handler);

    QElapsedTimer clock;
    qint64 elapsedMs = 0;
    // Watch for the 30th decoded status; then stop the loop the way the main window does.
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (window.statuses.size() < Loops || elapsedMs)
            return;
        elapsedMs = clock.elapsed();
        timer.setEnabled(false);
        sequencer.RecicleCommand(TABCMD_STOP, false);
    });
    watch.start();
    QTimer::singleShot(120000, &app, &QCoreApplication::quit);

    clock.start();
    sequencer.RecicleCommand(TABCMD_LIVE, false);
    app.exec();

    if (window.statuses.size() < Loops ||
        messages != QStringList{QStringLiteral("Operación exitosa")}) {
        std::fprintf(stderr, "live status did not complete: %lld loops, %s\n",
                     static_cast<long long>(window.statuses.size()),
                     qPrintable(messages.join(u'|')));
        return 1;
    }
    // Every part: an 8-byte request and a 71-byte reply (64 data bytes).
    const int transactions = Loops * 7;
    qint64 wireBytes = 0;
    for (const QByteArray& request : panel.requests().mid(0, transactions))
        wireBytes += request.size() + 71;
    const double wireMs = PtyPanel::wireTimeMs(wireBytes);
    print("link_live_loops", Loops, "loops");
    print("link_live_transactions", transactions, "transactions");
    print("link_live_elapsed", elapsedMs / 1000.0, "s");
    print("link_live_wire_time", wireMs / 1000.0, "s");
    print("link_live_ratio", elapsedMs / wireMs, "ratio");

    // The event log: a full memory, every part of command 50.
    QByteArray memory;
    for (int i = 0; i < 1001; ++i) {
        const char record[9] = {
            char(1 + i % 123), char(i % 8), char(i % 24), char(i % 60), char(1 + i % 28),
            char(1 + i % 12),  24,          char(i % 60), 0x02};
        memory += QByteArray(record, 9);
    }
    panel.setEventMemory(memory);
    panel.clearRequests();
    messages.clear();
    window.checked[MainAction::Action4] = false;
    qint64 logStart = 0;
    qint64 logMs = 0;
    QTimer logWatch;
    logWatch.setInterval(1);
    QObject::connect(&logWatch, &QTimer::timeout, [&] {
        if (!logMs && !timer.isEnabled() && !messages.isEmpty()) {
            logMs = clock.elapsed() - logStart;
            app.quit();
        }
    });
    watch.stop();
    logWatch.start();
    // The serial port closed at the end of the live view opens again on the next request.
    InstallationBench inst(2);
    codec.setData(&inst.data);
    sequencer.setData(&inst.data);
    setMessageHandler(handler);
    logStart = clock.elapsed();
    sequencer.RecicleCommand(TABCMD_EVENT_LOG, false);
    app.exec();
    if (!logMs)
        logMs = clock.elapsed() - logStart;
    pty.stop();
    if (!logMs || messages != QStringList{QStringLiteral("Operación exitosa")}) {
        std::fprintf(stderr, "event log did not complete: %s\n", qPrintable(messages.join(u'|')));
        return 1;
    }
    // The replies as the panel gives them, from a panel holding the same memory.
    SimulatedPanel replay;
    replay.setStatusRecord(status);
    replay.setEventMemory(memory);
    qint64 logBytes = 0;
    int logParts = 0;
    for (const QByteArray& request : panel.requests()) {
        logBytes += request.size() + replay.answer(request).size();
        logParts += request.size() > 4 && quint8(request.at(4)) == CMD_EVENT_LOG;
    }
    const double logWireMs = PtyPanel::wireTimeMs(logBytes);
    print("eventlog_parts", logParts, "parts");
    print("eventlog_elapsed", logMs / 1000.0, "s");
    print("eventlog_wire_time", logWireMs / 1000.0, "s");
    print("eventlog_ratio", logMs / logWireMs, "ratio");
    return 0;
}
