// Send all and read all of a VM-3 installation against the simulated panel on a pseudo-terminal,
// paced at 19200 baud, with the program's serial link and its 50 ms timer; then read all through
// the test relay with a 40 ms round trip. Prints the elapsed times, the time the bytes need on
// the wire (10 bits a byte, both directions), the relay's floor (steps x 40 ms) and the ratios.
#include "base/messagebox.h"
#include "codec/commandinfo.h"
#include "link/frame.h"
#include "link/panelcodec.h"
#include "link/relaytransport.h"
#include "link/sequencer.h"
#include "link/serialtransport.h"
#include "support/installationbench.h"
#include "support/ptypanel.h"
#include "support/recorders.h"
#include "support/testrelay.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>

using namespace kestrova;
using namespace kestrova::test;
using namespace std::chrono_literals;

namespace {

constexpr int Vm3 = 6;
constexpr int RelayDelayMs = 40;
constexpr double TickMs = 50.0;

void print(const char* name, double value, const char* unit)
{
    std::printf("%s %.3f %s\n", name, value, unit);
    std::fflush(stdout);
}

struct Run {
    double elapsedMs = 0;
    double busyMs = 0; // time spent inside the steps
    qint64 bytes = 0;
    int requests = 0;
    bool ok = false;
};

// One list on the given link, run by the real 50 ms timer until its closing message.
Run runList(QCoreApplication& app, LinkState& state, InstallationBench& inst, SimulatedPanel& panel,
            int list, bool write)
{
    RecordingWindow window;
    RecordingProgress progress;
    TimerTickSource timer(50);
    PanelLink link(state);
    link.setProgressView(&progress);
    PanelCodec codec(state, link, &inst.data, &window);
    ExchangeSequencer sequencer(state, codec, timer);
    sequencer.setWindow(&window);
    sequencer.setProgressView(&progress);
    sequencer.setData(&inst.data);
    double busyNs = 0;
    timer.setHandler([&] {
        QElapsedTimer step;
        step.start();
        sequencer.tick();
        busyNs += double(step.nsecsElapsed());
    });

    QStringList messages;
    setMessageHandler([&](const MessageRequest& request) {
        messages.append(request.text);
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
        return MsgResult::Ok;
    });
    QTimer::singleShot(600000, &app, &QCoreApplication::quit);
    panel.clearRequests();
    QElapsedTimer clock;
    clock.start();
    Run run;
    if (sequencer.RecicleCommand(list, write))
        app.exec();
    run.elapsedMs = double(clock.nsecsElapsed()) / 1e6;
    run.busyMs = busyNs / 1e6;
    run.ok = messages == QStringList{QStringLiteral("Operación exitosa")};
    if (!run.ok)
        std::fprintf(stderr, "list %d did not complete: %s\n", list,
                     qPrintable(messages.join(u'|')));
    for (const QByteArray& request : panel.requests())
        run.bytes += request.size();
    run.bytes += panel.replyBytes();
    run.requests = int(panel.requests().size());
    setMessageHandler({});
    return run;
}

void report(const char* prefix, const Run& run)
{
    const double wireMs = PtyPanel::wireTimeMs(run.bytes);
    const QByteArray name(prefix);
    print((name + "_s").constData(), run.elapsedMs / 1000.0, "s");
    print((name + "_wire_s").constData(), wireMs / 1000.0, "s");
    print((name + "_ratio").constData(), run.elapsedMs / wireMs, "ratio");
    // Every step waits for its tick: a step shorter than the tick still takes one.
    print((name + "_tick_floor_s").constData(), run.requests * TickMs / 1000.0, "s");
    // Inside the steps: the wire time plus what the link, the codecs and the data add.
    print((name + "_busy_s").constData(), run.busyMs / 1000.0, "s");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    InstallationBench inst(Vm3);
    if (!inst.ok) {
        std::fprintf(stderr, "no installation\n");
        return 1;
    }
    SimulatedPanel panel;
    QByteArray status(448, '\0');
    status[60] = char(Vm3);
    panel.setStatusRecord(status);

    {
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
        const Run send = runList(app, state, inst, panel, TABCMD_SEND_ALL, true);
        const Run read = runList(app, state, inst, panel, TABCMD_GET_ALL, false);
        pty.stop();
        if (!send.ok || !read.ok)
            return 1;
        report("read_all", read);
        report("send_all", send);
    }

    if (!testCertificates().ok) {
        std::fprintf(stderr, "%s\n", qPrintable(testCertificates().error));
        return 1;
    }
    TestRelay relay;
    if (!relay.start()) {
        std::fprintf(stderr, "no relay\n");
        return 1;
    }
    RelayBehaviour behaviour;
    behaviour.replyDelayMs = RelayDelayMs;
    relay.setBehaviour(behaviour);
    relay.setAnswer([&panel](const QByteArray& envelope) {
        const QByteArray frame = envelope.mid(5, quint8(envelope.at(7)) + FrameOverhead);
        const QByteArray reply = panel.answer(frame);
        return reply.isEmpty() ? QByteArray() : buildCloudEnvelope(reply);
    });
    LinkState state;
    state.ConnectionText = remoteConnectionText();
    inst.data.setInstallationText(QStringLiteral("_Net_IDCode"),
                                  QStringLiteral("0123456789ABCDEF0123456789ABCDEF"));
    setMessageHandler([](const MessageRequest&) { return MsgResult::Ok; });
    if (!connectRemote(
            state, inst.data,
            RelaySettings{TestRelay::host(), relay.port(), QString(), TestRelay::caFile()}, 5s)) {
        std::fprintf(stderr, "relay not connected\n");
        return 1;
    }
    const Run read = runList(app, state, inst, panel, TABCMD_GET_ALL, false);
    if (!read.ok)
        return 1;
    const double floorMs = read.requests * double(RelayDelayMs);
    print("relay_read_all_s", read.elapsedMs / 1000.0, "s");
    print("relay_floor_s", floorMs / 1000.0, "s");
    print("relay_ratio", read.elapsedMs / floorMs, "ratio");
    print("relay_busy_s", read.busyMs / 1000.0, "s");
    print("steps", read.requests, "steps");
    return 0;
}
