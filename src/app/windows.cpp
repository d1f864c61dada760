#include "app/windows.h"

#include "app/startup.h"
#include "data/tdm.h"
#include "ui/tform6.h"

#include <QCoreApplication>

namespace kestrova {

void createProgramWindows(TDM& dm)
{
    // Installation list, link dialog, frame monitor, progress dialog and model dialog come
    // first, in this order; the main window last.
    auto* main = new TForm6(dm);
    main->peers.endProcess = endProcess;
    // The windows go before the data module they show, at the latest with it.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, main, [main] { delete main; });
    QObject::connect(&dm, &QObject::destroyed, main, [main] { delete main; });

    main->setStatusPanelText(7, dm.DatabaseFileName);
    main->setVisible(dm.master() && dm.master()->RecordCount() > 0);
}

} // namespace kestrova
