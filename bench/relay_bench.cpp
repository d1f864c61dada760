// Status-command transactions through the relay client, the test relay and the simulated panel,
// all on the loopback address. Prints "name value unit" lines; goal: median at most 5 ms.

#include "link/frame.h"
#include "link/panellink.h"
#include "link/relaytransport.h"
#include "support/memorylinkdata.h"
#include "support/simulatedpanel.h"
#include "support/testrelay.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace kestrova;
using namespace kestrova::test;
using namespace std::chrono_literals;

namespace {

// The parts run from 0 to 6 in turn, so 500 transactions ask for parts 0 to 2 72 times each and
// for the others 71 times.
constexpr int kTransactions = 500;

// Sorts its own copy, so the caller's order stays, and picks the nearest rank without
// interpolating. With 500 values, p = 0.5 gives index 250 and p = 0.99 gives 494. The list must
// not be empty, because size() - 1 would wrap around.
double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    const size_t index = std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5));
    return values.at(index);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (!testCertificates().ok) {
        std::fprintf(stderr, "relay_bench: %s\n", qPrintable(testCertificates().error));
        return 1;
    }
    SimulatedPanel panel;
    QByteArray status(448, '\0');
    // Counting bytes make neighbouring parts differ: part 1 starts at 64 and part 2 at 128. The
    // values wrap at 256, so part 4 looks like part 0.
    for (int i = 0; i < status.size(); ++i)
        status[i] = char(i);
    panel.setStatusRecord(status);

    TestRelay relay;
    if (!relay.start()) {
        std::fprintf(stderr, "relay_bench: the test relay did not start\n");
        return 1;
    }
    // Cuts the panel's frame out of the envelope. It starts at offset 5, and byte 7 holds its data
    // length, to which FrameOverhead adds the remaining frame bytes. The panel is captured by
    // reference and must outlive the relay's use of it.
    relay.setAnswer([&panel](const QByteArray& envelope) {
        const QByteArray reply =
            panel.answer(envelope.mid(5, quint8(envelope.at(7)) + FrameOverhead));
        return reply.isEmpty() ? QByteArray() : buildCloudEnvelope(reply);
    });

    LinkState state;
    MemoryLinkData data;
    data.fields[QStringLiteral("_Net_IDCode")] = QStringLiteral("A1B2C3D4E5F60718293A4B5C6D7E8F90");
    data.fields[QStringLiteral("_PswInstallatore")] = QStringLiteral("1234");
    state.ConnectionText = remoteConnectionText();
    QElapsedTimer connectTimer;
    connectTimer.start();
    const RelaySettings settings{TestRelay::host(), relay.port(), QString(), TestRelay::caFile()};
    if (!connectRemote(state, data, settings, 5s)) {
        std::fprintf(stderr, "relay_bench: no link to the test relay\n");
        return 1;
    }
    const double connectMs = double(connectTimer.nsecsElapsed()) / 1e6;
    PanelLink link(state);

    std::vector<double> roundTrips;
    roundTrips.reserve(kTransactions);
    int failures = 0;
    for (int i = 0; i < kTransactions; ++i) {
        const quint8 part = quint8(i % 7);
        QElapsedTimer timer;
        timer.start();
        const TError result = link.ErrorSendData(CMD_STATUS, part, QByteArray(1, '\0'), false, 64);
        // Recorded before the result is checked, so failed transactions count in the percentiles
        // too.
        roundTrips.push_back(double(timer.nsecsElapsed()) / 1e6);
        // A reply must also carry the right 64 bytes: part 3 is compared with bytes 192 to 255 of
        // the record. The seven parts together cover its 448 bytes.
        if (result != SENDOK || state.ReplyData.left(64) != status.mid(part * 64, 64))
            ++failures;
    }
    state.CloudClient->close();

    std::printf("relay_connect %.3f ms\n", connectMs);
    std::printf("relay_roundtrip_median %.3f ms\n", percentile(roundTrips, 0.5));
    std::printf("relay_roundtrip_p99 %.3f ms\n", percentile(roundTrips, 0.99));
    std::printf("relay_transactions %d count\n", kTransactions);
    std::printf("relay_failures %d count\n", failures);
    return failures == 0 ? 0 : 1;
}
