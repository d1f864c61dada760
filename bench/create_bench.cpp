// Creating an installation of the largest model with every rule running.
// Prints "create_vm3_s <best of the runs> s".

#include "data/messagebox.h"
#include "data/tdm.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

using namespace kestrova;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Each message is answered with Ok at once, so creating an installation does not wait for a
    // user.
    setMessageHandler([](const MessageRequest&) { return MsgResult::Ok; });
    QTemporaryDir dir;
    TDM dm;
    QString error;
    if (!dm.database().create(dir.filePath(QStringLiteral("bench.cds")), &error)) {
        std::fprintf(stderr, "cannot create the database: %s\n", qPrintable(error));
        return 1;
    }
    dm.CDSet_Kestrova->Open();
    // Starts far above a real run time, so the first run replaces it.
    double best = 1e9;
    for (int run = 0; run < 10; ++run) {
        QElapsedTimer timer;
        timer.start();
        // Only this call is timed. The ten installations go into the same database, so run 10 adds
        // to one that already holds nine.
        if (!dm.AddDataSet(6)) {
            std::fprintf(stderr, "new installation failed\n");
            return 1;
        }
        best = std::min(best, double(timer.nsecsElapsed()) / 1e9);
    }
    std::printf("create_vm3_s %.4f s\n", best);
    return 0;
}
