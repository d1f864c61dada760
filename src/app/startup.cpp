#include "app/startup.h"

#include "app/about.h"
#include "data/tdm.h"
#include "data/widgets/tform_anagrafica.h"
#include "data/widgets/ttypecentral.h"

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

// The windows that the data module opens once the database is open; they go with it.
void createWindows(TDM& dm)
{
    auto* list = new TForm_Anagrafica(dm);
    auto* modelDialog = new TTypeCentral(list);
    QObject::connect(&dm, &QObject::destroyed, [list, modelDialog] {
        delete modelDialog;
        delete list;
    });
    list->show();
}
} // namespace

void startDataModule()
{
    // Owned by the splash, the main form for the whole run: the module goes, and writes the
    // database file, when the program ends.
    auto* module = new TDM(AboutBox);
    DM = module;
    module->createWindows = createWindows;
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
