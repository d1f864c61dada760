#include "app/startup.h"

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
    // The data module is created here.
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
