#pragma once

#include "link/exchangeviews.h"
#include "link/panelsession.h"
#include "ui/pages/configpage.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QStatusBar;
class QTimer;
class QToolBar;

namespace kestrova {

class PageStrip;
class DataModule;
struct PanelStatusRecord;
struct RelaySettings;

// The main window: one page per configuration section of the current installation, the menus,
// the tool bar and shortcuts that start every exchange, the status bar and two timers. Every
// exchange goes through the panel session it is given; it is the session's window while it
// exists and hears what the exchanges report as the session's signals. What it wants of the
// other windows it asks for with its own signals.
class MainWindow : public QMainWindow, public ExchangeWindow, public PageHost {
    Q_OBJECT
public:
    static constexpr int PageCount = mainPageCount;
    static constexpr int TestPage = pageIndex(MainPage::Test);
    static constexpr int PstnPage = pageIndex(MainPage::Pstn);
    static constexpr int EventLogPage = pageIndex(MainPage::EventLog);
    static constexpr int PriorityPage = pageIndex(MainPage::Priority);

    MainWindow(DataModule& dm, PanelSession& session, QWidget* parent = nullptr);
    ~MainWindow() override;

    PanelSession& session() const { return session_; }
    // The link flags the window reads (ExchangeBusy, SessionOpen, MessagesSynced).
    LinkState& link() const override { return session_.state(); }

    // Puts `page` in place of the content of the page at `index` (the sheet keeps its name and
    // tab; the relay group of the network page stays) and gives it its Spanish captions.
    void setPage(int index, QWidget* page);
    QWidget* page(int index) const;
    // The page built for `page`; null while it is not built yet.
    ConfigPage* configPage(MainPage page) const;
    int activePage() const;
    void setActivePage(int index);

    // An installation of model `modelIndex` was opened and its layout applied: every page hears it.
    void installationOpened(int modelIndex);

    // PageHost.
    void showPage(MainPage page) override { setActivePage(pageIndex(page)); }
    int modelIndex() const override;

    // Repaints the page control, every group box, scroll area, grid and splitter, then the
    // window. Run at the end of every exchange, at creation and on every resize.
    void RepaintAll() override;
    // The main page control's change handler: the per-page action rules.
    void pageChangedRules();
    // Repaints every grid; the grids fit their columns to their own width whenever it changes
    // (a window resize, a splitter move, a scroll bar), so nothing is refitted here.
    void fitToSize();

    // The relay endpoint of the next relay connection: host and port from the relay edits,
    // the rest from the settings.
    RelaySettings relayEndpoint() const;

    // Status bar.
    QString statusPanelText(int panel) const;
    // The connected panel's texts (firmware and hardware, model, "ID:") as before any panel
    // answered.
    void clearPanelTexts();
    int modelImage() const { return modelImage_; }
    int animationFrame() const { return animationFrame_; }

    // Action handlers (also reached through the menu items and shortcuts).
    void showInstallationList();
    void addAssociation();
    void removeAssociation();
    void toggleLiveView();
    void getAll();
    void sendAll();
    void closeWindow();
    void sendPage();
    void downloadEventLog();
    void getPage();
    void saveDatabase();
    void getRadio868Ids();
    void sendRadio868Ids();
    void showLinkDialog();
    void debugItemClicked();
    void animateLogin();
    void tickPage();

    // ExchangeWindow: what a running exchange switches.
    void setActionEnabled(MainAction action, bool enabled) override;
    bool isActionChecked(MainAction action) const override;
    void setActionChecked(MainAction action, bool checked) override;
    void setActionImageIndex(MainAction action, int imageIndex) override;
    void setStatusPanelText(int panel, const QString& text) override;
    void setModelImage(int imageIndex) override;
    void repaintToolBar() override;
    void repaintWindow() override;
    void pageChanged() override { pageChangedRules(); }
    void enableWindow() override;

    QAction* action(MainAction action) const;
    int actionImageIndex(const QAction* action) const;

    // Components, named as in the window's design.
    PageStrip* pageStrip = nullptr;
    QList<QWidget*> sheets; // by page index: TabSheet4, TabSheet1, ...
    QToolBar* toolBar = nullptr;
    QStatusBar* statusPanels = nullptr;
    QLabel* loginImage = nullptr;
    QLabel* modelImageLabel = nullptr;
    QTimer* animationTimer = nullptr;
    QTimer* pageTickTimer = nullptr;
    // "CLOUD MANAGEMENT" on the network page (hidden; Ctrl+Shift+F9): relay host and port.
    QGroupBox* cloudManagementBox = nullptr;
    QLineEdit* relayHostEdit = nullptr;
    QLineEdit* relayPortEdit = nullptr;

    QAction* installationListAction = nullptr;
    QAction* addAssociationAction = nullptr;
    QAction* removeAssociationAction = nullptr;
    QAction* liveViewAction = nullptr;
    QAction* getAllAction = nullptr;
    QAction* sendAllAction = nullptr;
    QAction* exitAction = nullptr;
    QAction* sendPageAction = nullptr;
    QAction* filterAction = nullptr;
    QAction* clearFilterAction = nullptr;
    QAction* eventLogAction = nullptr;
    QAction* selectionModeAction = nullptr;
    QAction* getPageAction = nullptr;
    QAction* unusedAction = nullptr;
    QAction* saveAction = nullptr;
    QAction* exportCsvAction = nullptr;
    QAction* getRadio868IdsAction = nullptr;
    QAction* sendRadio868IdsAction = nullptr;

    QMenu* fileMenu = nullptr;
    QMenu* linkMenu = nullptr;
    QMenu* configurationMenu = nullptr;
    QMenu* editMenu = nullptr;
    QMenu* printMenu = nullptr;
    QAction* installationListItem = nullptr;
    QAction* exitItem = nullptr;
    QAction* exportCsvItem = nullptr;
    QAction* linkSetupItem = nullptr;
    QAction* getAllItem = nullptr;
    QAction* sendAllItem = nullptr;
    QAction* getPageItem = nullptr;
    QAction* sendPageItem = nullptr;
    QAction* debugItem = nullptr;

signals:
    // "DATOS": the installation list comes to the front.
    void installationListRequested();
    // The "Debug" item was checked: the frame monitor shows.
    void frameMonitorRequested();
    // The close sequence has run: the process ends with `code` (the event loop is left).
    void processEndRequested(int code);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The property of widgets on a sheet that a page set later leaves in place.
    static constexpr const char* KeepOnSheet = "keepOnSheet";

    void buildWindow();
    void createPages();
    void placeOnSheet(int index, QWidget* page); // a page's content fills the sheet
    void createActions();
    void createMenus();
    void createToolBar();
    void createStatusBar();
    void createHiddenKeys();
    void createCloudManagement();
    // What the session reports reaches the pages and the actions.
    void hearSession();
    // The creation steps that concern the controls under `root` (the window, or a page set
    // later): splitters, clock pickers, sub-page tabs and their handlers.
    void preparePage(QWidget* root);
    // The page shown now, when it is a built page.
    ConfigPage* activeConfigPage() const;
    QList<ConfigPage*> configPages() const;
    void updateAssociationActions();
    void readBounds();
    void writeSettings();
    void askToClose();
    bool exchangeAllowed() const; // the get/send actions do nothing on a page without exchange
    bool recicle(int TabCmd, bool RWB);
    void closeOpenEditors();
    void toggleCloudManagement();
    void toggleDebugItem();
    void toggleTempActions();
    void guarded(const std::function<void()>& handler);

    DataModule& dm_;
    PanelSession& session_;
    int animationFrame_ = 0;
    int modelImage_ = -1;
    bool closing_ = false;
    QList<QLabel*> panels_;
};

// Every group box of the program is named for assistive tools by its own caption (once).
void nameGroupBoxesByCaption();

// The one main window of the program (null before it is created).
extern QPointer<MainWindow> theMainWindow;

} // namespace kestrova
