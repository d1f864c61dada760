// The live-status frame: building it (first show included), and one refresh of the live view:
// decoding a status record and repainting the whole frame. Prints "name value unit" lines.
#include "status/panelstatus.h"
#include "status/widgets/tpannello112.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTabWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace kestrova;

namespace {

void print(const char* name, double value, const char* unit)
{
    std::printf("%s %.3f %s\n", name, value, unit);
    std::fflush(stdout);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// A status whose every indicator changes from one loop to the next.
QByteArray statusOf(int loop)
{
    QByteArray block(448, '\0');
    for (int i = 0; i < 448; ++i)
        block[i] = char((i * 37 + loop * 11) & 0xFF);
    return block;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::vector<double> builds;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer clock;
        clock.start();
        TPannello112 frame;
        frame.resize(1100, 750);
        frame.show();
        frame.repaint();
        builds.push_back(clock.nsecsElapsed() / 1e6);
    }

    TPannello112 frame;
    frame.resize(1100, 750);
    frame.show();
    app.processEvents();
    std::vector<double> refreshes;
    for (int loop = 0; loop < 40; ++loop) {
        // Both wireless tabs in turn: the 868 MHz one holds the most cells.
        frame.PageControl1->setCurrentIndex(loop % 2);
        app.processEvents();
        const QByteArray block = statusOf(loop);
        QElapsedTimer clock;
        clock.start();
        frame.showStatus(decodePanelStatus(block));
        frame.repaint();
        refreshes.push_back(clock.nsecsElapsed() / 1e6);
    }
    print("status_page_build_ms", median(builds), "ms");
    print("status_refresh_ms", median(refreshes), "ms");
    return 0;
}
