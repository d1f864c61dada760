// Round trip of status-command requests through the test relay on the loopback address.
// Prints "name value unit" lines; goal: median at most 5 ms.

#include "link/websockets.h"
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

constexpr int kTransactions = 500;

// The panel's answer to a status part: 64 bytes of status.
QByteArray statusAnswer(const QByteArray& request)
{
    if (request.size() != kCloudEnvelopeSize)
        return {};
    const quint8 part = quint8(request.at(8)) & 0x7F;
    QByteArray data(64, '\0');
    for (int i = 0; i < data.size(); ++i)
        data[i] = char(part * 64 + i);
    return testEnvelope(testPanelFrame(part, 1, data));
}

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
    TestRelay relay;
    if (!relay.start()) {
        std::fprintf(stderr, "relay_bench: the test relay did not start\n");
        return 1;
    }
    relay.setAnswer(statusAnswer);

    TWebSockets ws;
    ws.Host = TestRelay::host();
    ws.Port = relay.port();
    ws.ID = QStringLiteral("A1B2C3D4E5F60718293A4B5C6D7E8F90");
    ws.CaFile = TestRelay::caFile();
    ws.ConvUserPasswor(QStringLiteral("1234"), QStringLiteral("567890"));
    QElapsedTimer connectTimer;
    connectTimer.start();
    if (ws.Connect() != hsConnected) {
        std::fprintf(stderr, "relay_bench: no link to the test relay\n");
        return 1;
    }
    const double connectMs = double(connectTimer.nsecsElapsed()) / 1e6;

    std::vector<double> roundTrips;
    roundTrips.reserve(kTransactions);
    int failures = 0;
    for (int i = 0; i < kTransactions; ++i) {
        const quint8 part = quint8(i % 7);
        const QByteArray frame = testPanelFrame(part, 1, QByteArray(1, '\0'));
        QElapsedTimer timer;
        timer.start();
        QByteArray reply;
        const bool ok = ws.SendCmd(testEnvelope(frame), true) == 1 &&
                        ws.receiveFrame(reply, 2s) == 71 && quint8(reply.at(3)) == part;
        roundTrips.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (!ok)
            ++failures;
    }
    ws.Disconnect();

    std::printf("relay_connect %.3f ms\n", connectMs);
    std::printf("relay_roundtrip_median %.3f ms\n", percentile(roundTrips, 0.5));
    std::printf("relay_roundtrip_p99 %.3f ms\n", percentile(roundTrips, 0.99));
    std::printf("relay_transactions %d count\n", kTransactions);
    std::printf("relay_failures %d count\n", failures);
    return failures == 0 ? 0 : 1;
}
