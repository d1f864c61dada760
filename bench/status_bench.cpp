// The live-status frame: building it (first show included), and one refresh of the live view:
// decoding a status record and repainting the whole frame. Prints "name value unit" lines.
#include "status/panelstatus.h"
#include "ui/status/livestatusframe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QTabWidget>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace kestrova;

namespace {

void print(const char* name, double value, const char* unit)
{
    std::printf("%s %.3f %s\n", name, value, unit);
    std::fflush(stdout);
}

// CPU time of the whole process: on a busy machine the wall clock also counts the time the
// process waited for a processor.
double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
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
        LiveStatusFrame frame;
        frame.resize(1100, 750);
        // Rendering the whole frame once: every cell painted.
        const QPixmap shown = frame.grab();
        builds.push_back(clock.nsecsElapsed() / 1e6);
    }

    LiveStatusFrame frame;
    frame.resize(1100, 750);
    frame.show();
    app.processEvents();
    // The whole frame painted into one surface kept from loop to loop, as a window's backing
    // store is.
    QImage surface(frame.size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> refreshes;
    std::vector<double> cpu;
    std::vector<double> tabs[2];
    for (int loop = 0; loop < 40; ++loop) {
        // Both wireless tabs in turn: the 868 MHz one holds the most cells.
        frame.wirelessTabs->setCurrentIndex(loop % 2);
        app.processEvents();
        const QByteArray block = statusOf(loop);
        QElapsedTimer clock;
        const double cpuStart = processCpuMs();
        clock.start();
        frame.showStatus(decodePanelStatus(block));
        frame.render(&surface);
        refreshes.push_back(clock.nsecsElapsed() / 1e6);
        cpu.push_back(processCpuMs() - cpuStart);
        tabs[loop % 2].push_back(refreshes.back());
    }
    print("status_page_build_ms", median(builds), "ms");
    print("status_refresh_ms", median(refreshes), "ms");
    print("status_refresh_cpu_ms", median(cpu), "ms");
    print("status_refresh_433_ms", median(tabs[0]), "ms");
    print("status_refresh_868_ms", median(tabs[1]), "ms");
    return 0;
}
