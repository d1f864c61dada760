#include "app/windows.h"

#include "app/startup.h"
#include "data/datamodule.h"
#include "data/models.h"
#include "link/datamodulelinkdata.h"
#include "link/linkstate.h"
#include "link/panelsession.h"
#include "link/relayclient.h"
#include "link/relaytransport.h"
#include "ui/mainwindow.h"
#include "ui/modellayout.h"
#include "ui/waitstrip.h"
#include "ui/windows/framemonitor.h"
#include "ui/windows/installationlist.h"
#include "ui/windows/linkdialog.h"
#include "ui/windows/modeldialog.h"
#include "ui/windows/progressdialog.h"

#include <QApplication>
#include <QPointer>
#include <array>
#include <memory>

namespace kestrova {

void createProgramWindows(DataModule& dm)
{
    // The link state and the exchange machinery, once for the program; the windows below are
    // given the session. The state outlives the session: the data module's hooks read it until
    // the module goes.
    auto state = std::make_shared<LinkState>();
    dm.exchangeBusy = [state] { return state->ExchangeBusy; };
    dm.dictionaryChanged = [state] { state->MessagesSynced = false; };
    auto linkData = std::make_shared<DataModuleLinkData>(
        dm, [&dm] { return dm.GetSystemType(); },
        [](int index) { return ModelNames().value(index); });
    auto* session = new PanelSession(*state);

    // In the data module's order: the installation list, the link dialog, the frame monitor,
    // the progress dialog, the model dialog, and the main window last.
    auto* list = new InstallationList(dm);
    auto* comSet = new LinkDialog(*session);
    auto* monitor = new FrameMonitor(*session);
    auto* sending = new ProgressDialog(*session, linkData.get());
    auto* modelDialog = new ModelDialog(list);
    auto* main = new MainWindow(dm, *session);

    // The list opens installations in the main window and hides or shows it.
    const QPointer<MainWindow> opened(main);
    list->mainWindow.window = main;
    list->mainWindow.layoutForModel = [opened](int modelIndex) {
        if (opened)
            layoutMainWindowForModel(*opened, modelIndex);
    };
    list->mainWindow.opened = [opened] {
        if (opened)
            mainWindowOpened(*opened);
    };
    list->mainWindow.showDatabaseFileName = [opened](const QString& path) {
        if (opened)
            opened->setStatusPanelText(7, path);
    };
    // Closing the main window ends the program and writes the database on the way.
    list->mainWindow.exitProgram = [opened] {
        if (opened)
            opened->close();
    };

    comSet->setData(linkData.get());
    comSet->setWaitStrip([main](const QString& text) { WaitStrip().AvvioAttesa(main, text); },
                         [] { WaitStrip().FineAttesa(); });
    // The relay endpoint comes from the main window's relay edits.
    comSet->setRemoteConnect([opened](LinkState& linkState, LinkData& data) {
        const RelaySettings relay = opened ? opened->relayEndpoint() : readRelaySettings();
        return connectRemote(linkState, data, relay);
    });

    // What the main window asks of the other windows.
    QObject::connect(main, &MainWindow::installationListRequested, list, [list] {
        list->show();
        list->raise();
        list->activateWindow();
    });
    QObject::connect(main, &MainWindow::frameMonitorRequested, monitor,
                     [monitor] { monitor->showMonitor(); });
    QObject::connect(main, &MainWindow::processEndRequested, main,
                     [](int code) { endProcess(code); });

    main->setStatusPanelText(7, dm.DatabaseFileName);
    main->setVisible(dm.master() && dm.master()->RecordCount() > 0);
    list->show();

    // The windows go before the data module whose datasets they show: when the event loop
    // ends, or at the latest with the module. The session goes after them, the link state
    // with the last of its holders.
    struct Owned {
        std::array<QPointer<QWidget>, 6> windows;
        QPointer<PanelSession> session;
        std::shared_ptr<LinkState> state;
        std::shared_ptr<DataModuleLinkData> linkData;
    };
    const auto owned = std::make_shared<Owned>(
        Owned{{main, modelDialog, sending, monitor, comSet, list}, session, state, linkData});
    const auto closeWindows = [owned] {
        for (const QPointer<QWidget>& window : owned->windows)
            delete window.data();
        delete owned->session.data();
        owned->state.reset();
    };
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, closeWindows);
    QObject::connect(&dm, &QObject::destroyed, qApp, closeWindows);
}

} // namespace kestrova
