#include "app/windows.h"

#include "app/startup.h"
#include "data/models.h"
#include "data/tdm.h"
#include "data/widgets/tform_anagrafica.h"
#include "data/widgets/ttypecentral.h"
#include "link/linkstate.h"
#include "link/panelsession.h"
#include "link/relaytransport.h"
#include "link/tdmlinkdata.h"
#include "link/websockets.h"
#include "link/widgets/comset.h"
#include "link/widgets/sendingdlg.h"
#include "status/widgets/form1.h"
#include "ui/modellayout.h"
#include "ui/splashed.h"
#include "ui/tform6.h"

#include <QApplication>
#include <QPointer>
#include <array>
#include <memory>

namespace kestrova {

void createProgramWindows(TDM& dm)
{
    LinkState& link = linkState();
    dm.exchangeBusy = [&link] { return link.ExchangeBusy; };
    dm.dictionaryChanged = [&link] { link.MessagesSynced = false; };
    auto linkData = std::make_shared<TdmLinkData>(
        dm, [&dm] { return dm.GetSystemType(); },
        [](int index) { return ModelNames().value(index); });

    // In the data module's order: the installation list, the link dialog, the frame monitor,
    // the progress dialog, the model dialog, and the main window last.
    auto* list = new TForm_Anagrafica(dm);
    // The exchange machinery, once for the program; the windows below are given it.
    auto* session = new PanelSession(link);
    auto* comSet = new TComSet(*session);
    auto* monitor = new TForm1;
    auto* sending = new TSendingDlg(link, linkData.get());
    auto* modelDialog = new TTypeCentral(list);
    auto* main = new TForm6(dm);

    // The list opens installations in the main window and hides or shows it.
    const QPointer<TForm6> opened(main);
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

    comSet->setMainWindow(main);
    comSet->setProgressView(sending);
    comSet->setFrameMonitor(monitor);
    comSet->setData(linkData.get());
    comSet->setWaitStrip([main](const QString& text) { TSplash().AvvioAttesa(main, text); },
                         [] { TSplash().FineAttesa(); });
    // The relay endpoint comes from the main window's relay edits.
    const QPointer<TForm6> mainWindow(main);
    comSet->setRemoteConnect([mainWindow](LinkState& state, LinkData& data) {
        const RelaySettings relay = mainWindow ? mainWindow->relayEndpoint() : readRelaySettings();
        return connectRemote(state, data, relay);
    });

    const QPointer<TComSet> linkDialog(comSet);
    const QPointer<TForm1> frameMonitor(monitor);
    MainWindowPeers& peers = main->peers;
    const QPointer<PanelSession> exchanges(session);
    peers.RecicleCommand = [exchanges](int TabCmd, bool RWB) {
        return exchanges && exchanges->start(TabCmd, RWB);
    };
    peers.stopExchangeTimer = [exchanges] {
        if (exchanges)
            exchanges->stop();
    };
    peers.stopExchange = [linkDialog](std::function<void()> ended) {
        return !linkDialog || linkDialog->sequencer().stopNow(std::move(ended));
    };
    peers.showLinkDialog = [linkDialog] {
        if (linkDialog)
            linkDialog->showDialog();
    };
    peers.timeOutPosition = [linkDialog] {
        return linkDialog ? linkDialog->ScrollBar1->value() : 180;
    };
    peers.resetLinkChoice = [linkDialog] {
        if (!linkDialog)
            return;
        const QSignalBlocker blocker(linkDialog->ComboBox1);
        linkDialog->ComboBox1->setCurrentIndex(0);
        linkDialog->ComboBox1Change();
    };
    peers.disconnectRelay = [&link] {
        if (link.CloudClient && link.CloudClient->isOpen())
            link.CloudClient->close();
    };
    peers.showFrameMonitor = [frameMonitor](bool visible) {
        if (frameMonitor && visible)
            frameMonitor->showMonitor();
    };
    peers.endProcess = endProcess;
    const QPointer<TForm_Anagrafica> installationList(list);
    peers.showInstallationList = [installationList] {
        if (!installationList)
            return;
        installationList->show();
        installationList->raise();
        installationList->activateWindow();
    };

    main->setStatusPanelText(7, dm.DatabaseFileName);
    main->setVisible(dm.master() && dm.master()->RecordCount() > 0);
    list->show();

    // The windows go before the data module whose datasets they show: when the event loop
    // ends, or at the latest with the module.
    const std::array<QPointer<QWidget>, 6> windows{main,    modelDialog, sending,
                                                   monitor, comSet,      list};
    const auto closeWindows = [windows, linkData, exchanges] {
        for (const QPointer<QWidget>& window : windows)
            delete window.data();
        delete exchanges.data();
    };
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, closeWindows);
    QObject::connect(&dm, &QObject::destroyed, qApp, closeWindows);
}

} // namespace kestrova
