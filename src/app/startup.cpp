#include "app/startup.h"

#include "app/splashscreen.h"
#include "app/windows.h"
#include "data/datamodule.h"

#include <QCoreApplication>

#include <utility>

namespace kestrova {

namespace {
DataModuleStarter& starter()
{
    static DataModuleStarter current = startDataModule;
    return current;
}

ProcessEnd& processEnd()
{
    static ProcessEnd current = [](int code) { QCoreApplication::exit(code); };
    return current;
}
} // namespace

void startDataModule()
{
    // Owned by the splash, the main form for the whole run: the module goes, and writes the
    // database file, when the program ends.
    auto* module = new DataModule(AboutBox);
    DM = module;
    module->createWindows = createProgramWindows;
    if (!module->DataModuleCreate()) {
        // Nothing was opened, so nothing is saved; the message has been shown.
        delete module;
        DM = nullptr;
        endProcess(0);
    }
}

DataModuleStarter setDataModuleStarter(DataModuleStarter next)
{
    return std::exchange(starter(), std::move(next));
}

void runDataModuleStarter()
{
    if (starter())
        starter()();
}

ProcessEnd setProcessEnd(ProcessEnd next)
{
    return std::exchange(processEnd(), std::move(next));
}

void endProcess(int code)
{
    if (processEnd())
        processEnd()(code);
}

} // namespace kestrova
