#include "ui/tform6.h"

#include "data/messagebox.h"
#include "data/settings.h"
#include "data/tdm.h"
#include "lang/captions.h"
#include "link/linkstate.h"
#include "link/sequencer.h"
#include "link/websockets.h"
#include "ui/grid/gridview.h"
#include "ui/languagetexts.h"
#include "ui/pages/pageregistry.h"
#include "ui/pagestrip.h"
#include "ui/shellimages.h"
#include "ui/windowbounds.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimeEdit>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace kestrova {

QPointer<TForm6> Form6;

namespace {

constexpr std::array<int, 8> panelWidths{200, 25, 150, 150, 50, 25, 25, 50};

// Fixed colour of the splitter bars (the active window border of the original's palette).
const QColor activeBorder(0xB4, 0xB4, 0xB4);

// Tabs of the sub-page controls: plain, the hovered one lighter, the active one highlighted.
const QString subTabStyle = uR"(
QTabBar::tab {
    border: 1px solid palette(mid);
    border-bottom: none;
    border-top-left-radius: 3px;
    border-top-right-radius: 3px;
    background: palette(button);
    color: palette(button-text);
    padding: 3px 8px;
    margin-right: 1px;
}
QTabBar::tab:hover { background: palette(light); }
QTabBar::tab:selected { background: palette(highlight); color: palette(highlighted-text); }
)"_s;

// Widgets of a sheet that a page set later leaves in place.
constexpr char keepOnSheet[] = "keepOnSheet";

QString sheetName(int index)
{
    return mainPages().at(index).sheet;
}

} // namespace

TForm6::TForm6(TDM& dm, QWidget* parent) : QMainWindow(parent), dm_(dm), link_(&linkState())
{
    setObjectName(u"Form6"_s);
    setWindowTitle(mainWindowCaption());
    resize(1180, 760);
    peers.endProcess = [](int code) { QCoreApplication::exit(code); };

    createPages();
    createActions();
    createMenus();
    createToolBar();
    createStatusBar();
    createHiddenKeys();
    createCloudManagement();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(u"Timer1"_s);
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &TForm6::Timer1Timer);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(u"Timer2"_s);
    Timer2->setInterval(1000);
    connect(Timer2, &QTimer::timeout, this, &TForm6::Timer2Timer);

    FormCreate();
    Timer1->start();
    Timer2->start();
    if (!Form6)
        Form6 = this;
}

TForm6::~TForm6() = default;

void TForm6::createPages()
{
    auto* central = new QWidget(this);
    central->setObjectName(u"PanelPages"_s);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(2, 2, 2, 2);
    PageControl = new PageStrip(central);
    PageControl->setObjectName(u"PageControl"_s);
    layout->addWidget(PageControl);
    setCentralWidget(central);

    for (int index = 0; index < PageCount; ++index) {
        auto* sheet = new QWidget;
        sheet->setObjectName(sheetName(index));
        PageControl->addPage(sheet, mainPages().at(index).caption, pageIcon(index));
        TabSheets.append(sheet);
    }
    connect(PageControl, &PageStrip::currentChanged, this, [this] { PageControlChange(); });

    // The pages built so far; FormCreate gives them their captions and look. A page not built
    // yet says so on its sheet.
    for (const PageEntry& entry : pageRegistry()) {
        const int index = pageIndex(entry.page);
        ConfigPage* page = entry.create ? entry.create(dm_, *this) : nullptr;
        if (page) {
            placeOnSheet(index, page);
            continue;
        }
        auto* note = new QLabel(u"Esta sección todavía no está disponible."_s);
        note->setObjectName(u"PageNotAvailable"_s);
        note->setAlignment(Qt::AlignCenter);
        placeOnSheet(index, note);
    }
}

void TForm6::setPage(int index, QWidget* page)
{
    if (index < 0 || index >= PageCount || !page)
        return;
    placeOnSheet(index, page);
    // Through the sheet, so that a page which is itself a control is reached too.
    ApplyLanguageTexts(TabSheets.at(index));
    preparePage(TabSheets.at(index));
}

void TForm6::placeOnSheet(int index, QWidget* page)
{
    // The hosted page fills the sheet, so the sheet keeps its name, place and tab.
    QWidget* sheet = TabSheets.at(index);
    auto* layout = qobject_cast<QVBoxLayout*>(sheet->layout());
    if (!layout) {
        layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    for (int i = layout->count() - 1; i >= 0; --i) {
        QWidget* old = layout->itemAt(i)->widget();
        if (old && old->property(keepOnSheet).toBool())
            continue;
        QLayoutItem* item = layout->takeAt(i);
        if (old)
            old->deleteLater();
        delete item;
    }
    page->setParent(sheet);
    layout->insertWidget(0, page, 1);
    if (auto* config = qobject_cast<ConfigPage*>(page)) {
        connect(config, &ConfigPage::associationStateChanged, this,
                [this] { updateAssociationActions(); });
    }
}

QWidget* TForm6::page(int index) const
{
    return TabSheets.value(index);
}

ConfigPage* TForm6::configPage(MainPage which) const
{
    QWidget* sheet = TabSheets.value(pageIndex(which));
    return sheet ? sheet->findChild<ConfigPage*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

QList<ConfigPage*> TForm6::configPages() const
{
    QList<ConfigPage*> list;
    for (int index = 0; index < PageCount; ++index) {
        if (ConfigPage* p = configPage(static_cast<MainPage>(index)))
            list.append(p);
    }
    return list;
}

ConfigPage* TForm6::activeConfigPage() const
{
    const int index = activePage();
    return index >= 0 && index < PageCount ? configPage(static_cast<MainPage>(index)) : nullptr;
}

int TForm6::modelIndex() const
{
    return dm_.GetSystemType();
}

int TForm6::activePage() const
{
    return PageControl->currentIndex();
}

void TForm6::setActivePage(int index)
{
    PageControl->setCurrentIndex(index);
}

void TForm6::createActions()
{
    const auto make = [this](const QString& name, int image) {
        auto* action = new QAction(this);
        action->setObjectName(name);
        if (image >= 0) {
            action->setIcon(actionIcon(image));
            action->setProperty("imageIndex", image);
        }
        addAction(action); // shortcuts work wherever the focus is in the window
        return action;
    };
    Action1 = make(u"Action1"_s, ImageData);
    Action2 = make(u"Action2"_s, ImageAdd);
    Action3 = make(u"Action3"_s, ImageRemove);
    Action4 = make(u"Action4"_s, ImageLiveIdle);
    Action5 = make(u"Action5"_s, ImageGetAll);
    Action6 = make(u"Action6"_s, ImageSendAll);
    Action7 = make(u"Action7"_s, ImageExit);
    Action8 = make(u"Action8"_s, ImageSendTab);
    Action11 = make(u"Action11"_s, -1);
    Action12 = make(u"Action12"_s, -1);
    Action13 = make(u"Action13"_s, ImageEventLog);
    Action16 = make(u"Action16"_s, -1);
    Action18 = make(u"Action18"_s, ImageGetTab);
    Action19 = make(u"Action19"_s, -1);
    Action20 = make(u"Action20"_s, ImageSave);
    Action22 = make(u"Action22"_s, -1);
    Action24_temp_recv = make(u"Action24_temp_recv"_s, ImageTempRecv);
    Action24_temp_send = make(u"Action24_temp_send"_s, ImageTempSend);

    Action5->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S));
    Action6->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A));
    Action18->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_W));
    Action8->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Q));

    Action4->setCheckable(true);
    Action16->setCheckable(true);
    Action24_temp_recv->setCheckable(true);
    Action24_temp_send->setCheckable(true);
    Action19->setVisible(false); // never reachable

    const auto on = [this](QAction* action, void (TForm6::*handler)()) {
        connect(action, &QAction::triggered, this,
                [this, handler] { guarded([=, this] { (this->*handler)(); }); });
    };
    on(Action1, &TForm6::Action1Execute);
    on(Action2, &TForm6::Action2Execute);
    on(Action3, &TForm6::Action3Execute);
    on(Action4, &TForm6::Action4Execute);
    on(Action5, &TForm6::Action5Execute);
    on(Action6, &TForm6::Action6Execute);
    on(Action7, &TForm6::Action7Execute);
    on(Action8, &TForm6::Action8Execute);
    on(Action13, &TForm6::Action13Execute);
    on(Action18, &TForm6::Action18Execute);
    on(Action20, &TForm6::Action20Execute);
    on(Action24_temp_recv, &TForm6::Action24_temp_recvExecute);
    on(Action24_temp_send, &TForm6::Action24_temp_sendExecute);
}

void TForm6::createMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(u"MainMenu1"_s);
    // A menu item that runs an action and follows its enabled state. Its shortcut is only shown:
    // the action itself owns the key.
    const auto item = [this](QMenu* menu, const QString& name, QAction* target) {
        auto* entry = new QAction(menu);
        entry->setObjectName(name);
        const auto sync = [entry, target] {
            entry->setText(target->text());
            entry->setEnabled(target->isEnabled());
            entry->setVisible(target->isVisible());
            entry->setShortcut(target->shortcut());
        };
        entry->setShortcutContext(Qt::WidgetShortcut);
        sync();
        connect(target, &QAction::changed, entry, sync);
        connect(entry, &QAction::triggered, target, &QAction::trigger);
        menu->addAction(entry);
        return entry;
    };

    File1 = bar->addMenu(QString());
    File1->setObjectName(u"File1"_s);
    Anagrafica1 = item(File1, u"Anagrafica1"_s, Action1);
    SaveCsv1 = item(File1, u"SaveCsv1"_s, Action22);
    Exit1 = item(File1, u"Exit1"_s, Action7);

    Edit1 = bar->addMenu(u"Edit"_s);
    Edit1->setObjectName(u"Edit1"_s);
    Edit1->menuAction()->setVisible(false);
    Edit1->setEnabled(false);

    Com1 = bar->addMenu(QString());
    Com1->setObjectName(u"Com1"_s);
    Setup1 = Com1->addAction(QString());
    Setup1->setObjectName(u"Setup1"_s);
    connect(Setup1, &QAction::triggered, this, [this] { guarded([this] { Setup1Click(); }); });

    Configuracion1 = bar->addMenu(QString());
    Configuracion1->setObjectName(u"Configuracion1"_s);
    GetAll = item(Configuracion1, u"GetAll"_s, Action5);
    SendAll = item(Configuracion1, u"SendAll"_s, Action6);
    GetTabs = item(Configuracion1, u"GetTabs"_s, Action18);
    SendTabs = item(Configuracion1, u"SendTabs"_s, Action8);

    Print1 = bar->addMenu(u"Print"_s);
    Print1->setObjectName(u"Print1"_s);
    Print1->menuAction()->setVisible(false);
    Print1->setEnabled(false);

    Debug1 = bar->addAction(QString());
    Debug1->setObjectName(u"Debug1"_s);
    Debug1->setVisible(false);
    Debug1->setCheckable(true);
    connect(Debug1, &QAction::triggered, this, [this] { guarded([this] { Debug1Click(); }); });

    // Captions of the main menu in display order; the item captions come with their actions.
    const QList<MainMenuEntry>& entries = mainMenu();
    const std::array<QAction*, 4> menuActions{File1->menuAction(), Com1->menuAction(),
                                              Configuracion1->menuAction(), Debug1};
    for (int i = 0; i < static_cast<int>(menuActions.size()) && i < entries.size(); ++i)
        menuActions.at(i)->setText(entries.at(i).caption);
    for (const MainMenuEntry& entry : entries) {
        if (entry.caption == u"Com"_s && !entry.items.isEmpty())
            Setup1->setText(entry.items.first().caption);
    }
}

void TForm6::createToolBar()
{
    ActionToolBar1 = new QToolBar(this);
    ActionToolBar1->setObjectName(u"ActionToolBar1"_s);
    ActionToolBar1->setOrientation(Qt::Vertical);
    ActionToolBar1->setMovable(false);
    ActionToolBar1->setFloatable(false);
    ActionToolBar1->setIconSize(QSize(32, 32));
    ActionToolBar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ActionToolBar1->setToolTip(toolBarHint());
    ActionToolBar1->setContextMenuPolicy(Qt::PreventContextMenu);
    for (QAction* action : {Action1, Action20, Action18, Action8, Action5, Action6, Action4,
                            Action7, Action24_temp_recv, Action24_temp_send})
        ActionToolBar1->addAction(action);
    for (QAction* temp : {Action24_temp_recv, Action24_temp_send})
        temp->setVisible(false);
    addToolBar(Qt::RightToolBarArea, ActionToolBar1);
    ActionToolBar1->installEventFilter(this);
    for (QWidget* button : ActionToolBar1->findChildren<QWidget*>())
        button->installEventFilter(this);
}

void TForm6::createStatusBar()
{
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(u"StatusBar1"_s);
    StatusBar1->setSizeGripEnabled(true);
    setStatusBar(StatusBar1);
    for (int panel = 0; panel < static_cast<int>(panelWidths.size()); ++panel) {
        auto* label = new QLabel(StatusBar1);
        label->setObjectName(u"StatusPanel"_s + QString::number(panel));
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        label->setMinimumWidth(panelWidths.at(panel));
        if (panel != 7)
            label->setMaximumWidth(panelWidths.at(panel));
        label->setAlignment((panel == 1 || panel == 5 ? Qt::AlignHCenter : Qt::AlignLeft) |
                            Qt::AlignVCenter);
        // The last panel (the database path) takes the rest of the width, so the path is
        // readable.
        StatusBar1->addWidget(label, panel == 7 ? 1 : 0);
        panels_.append(label);
    }
    panels_.at(2)->setText(u"Ver."_s);
    Image1 = panels_.at(1);
    Image1->setObjectName(u"Image1"_s);
    Image2 = panels_.at(5);
    Image2->setObjectName(u"Image2"_s);
}

void TForm6::createHiddenKeys()
{
    const auto key = [this](const QString& name, QKeySequence sequence, void (TForm6::*handler)()) {
        auto* action = new QAction(this);
        action->setObjectName(name);
        action->setShortcut(sequence);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        addAction(action);
    };
    key(u"HiddenKeyCloud"_s, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F9),
        &TForm6::toggleCloudManagement);
    key(u"HiddenKeyDebug"_s, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F8),
        &TForm6::toggleDebugItem);
    key(u"HiddenKeyTemp"_s, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F10),
        &TForm6::toggleTempActions);
}

void TForm6::createCloudManagement()
{
    QWidget* sheet = TabSheets.at(16);
    // Below the network page when the sheet already holds it.
    auto* layout = qobject_cast<QVBoxLayout*>(sheet->layout());
    if (!layout) {
        layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(4, 4, 4, 4);
        layout->addStretch(1);
    }
    GroupBoxCloudManagement = new QGroupBox(u"CLOUD MANAGEMENT"_s, sheet);
    GroupBoxCloudManagement->setObjectName(u"GroupBoxCloudManagement"_s);
    GroupBoxCloudManagement->setProperty(keepOnSheet, true);
    auto* grid = new QGridLayout(GroupBoxCloudManagement);
    auto* url = new QLabel(u"URL"_s, GroupBoxCloudManagement);
    Edit2 = new QLineEdit(GroupBoxCloudManagement);
    Edit2->setObjectName(u"Edit2"_s);
    auto* port = new QLabel(u"PORT"_s, GroupBoxCloudManagement);
    Edit3 = new QLineEdit(u"443"_s, GroupBoxCloudManagement);
    Edit3->setObjectName(u"Edit3"_s);
    Edit3->setMaxLength(5);
    Edit3->setMaximumWidth(80);
    grid->addWidget(url, 0, 0);
    grid->addWidget(Edit2, 0, 1);
    grid->addWidget(port, 1, 0);
    grid->addWidget(Edit3, 1, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    GroupBoxCloudManagement->setMaximumWidth(460);
    GroupBoxCloudManagement->hide();
    layout->addWidget(GroupBoxCloudManagement, 0, Qt::AlignLeft);

    // Not stored: the edits start from the relay settings at every start.
    const RelaySettings relay = readRelaySettings();
    Edit2->setText(relay.host);
    if (relay.port > 0)
        Edit3->setText(QString::number(relay.port));
}

RelaySettings TForm6::relayEndpoint() const
{
    RelaySettings relay = readRelaySettings();
    relay.host = Edit2->text().trimmed();
    bool ok = false;
    const int port = Edit3->text().trimmed().toInt(&ok);
    relay.port = ok && port > 0 && port <= 65535 ? port : 0;
    // The origin follows the host unless the settings name one of their own.
    const QString origin = programSettings()->value(u"RelayOrigin"_s).toString().trimmed();
    relay.origin = origin.isEmpty() ? relay.host : origin;
    return relay;
}

void TForm6::FormCreate()
{
    ApplyLanguageTexts(this);

    // Status images.
    const QList<QPixmap>& frames = loginAnimationFrames();
    Image1->setPixmap(frames.at(0));
    setModelImage(ModelImageNone);

    preparePage(this);
    PageControl->setCurrentIndex(0);
    PageControl->setTabVisible(PstnPage, false);
    readBounds();
    fitIntoScreen(this); // bounds stored on a larger screen, or at another scale

    QApplication::setWindowIcon(programIcon());
    setWindowIcon(programIcon());
    RepaintAll();
    PageControlChange();
}

void TForm6::preparePage(QWidget* root)
{
    // Splitter bars.
    for (QSplitter* splitter : root->findChildren<QSplitter*>()) {
        splitter->setHandleWidth(10);
        splitter->setStyleSheet(
            u"QSplitter::handle { background: %1; }"_s.arg(activeBorder.name()));
    }

    // Sub-page controls: the active tab highlighted, the first sheets in front.
    for (QTabWidget* tabs : root->findChildren<QTabWidget*>())
        tabs->tabBar()->setStyleSheet(subTabStyle);
    const auto activate = [root](const QString& sheet) {
        QWidget* w = root->findChild<QWidget*>(sheet);
        for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget()) {
            if (auto* tabs = qobject_cast<QTabWidget*>(p); tabs && tabs->indexOf(w) >= 0) {
                tabs->setCurrentWidget(w);
                return;
            }
        }
    };
    for (const QString& sheet :
         {u"TabSheet33"_s, u"TabSheet15"_s, u"TabSheet19"_s, u"TabSheet23"_s, u"TabSheet29"_s})
        activate(sheet);
    // "EVENTOS CID" stays hidden until an installation's layout shows it.
    if (auto* cid = root->findChild<QTabWidget*>(u"PageControl_FPT"_s); cid && cid->count() > 1)
        cid->setTabVisible(1, false);
}

void TForm6::readBounds()
{
    if (!programSettingsExist())
        return;
    const auto settings = programSettings();
    bool ok[4] = {false, false, false, false};
    const int top = settings->value(u"Top"_s).toInt(&ok[0]);
    const int left = settings->value(u"Left"_s).toInt(&ok[1]);
    const int height = settings->value(u"Height"_s).toInt(&ok[2]);
    const int width = settings->value(u"Width"_s).toInt(&ok[3]);
    if (ok[0] && ok[1])
        move(left, top);
    if (ok[2] && ok[3] && width > 0 && height > 0)
        resize(width, height);
}

void TForm6::RepaintAll()
{
    PageControl->update();
    for (QGroupBox* group : findChildren<QGroupBox*>())
        group->update();
    for (QScrollArea* area : findChildren<QScrollArea*>())
        area->viewport()->update();
    for (QTableView* grid : findChildren<QTableView*>())
        grid->viewport()->update();
    for (QSplitter* splitter : findChildren<QSplitter*>())
        splitter->update();
    update();
}

void TForm6::FormResize()
{
    RepaintAll();
    for (QTableView* grid : findChildren<QTableView*>())
        grid->viewport()->update();
}

void TForm6::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TForm6::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    FormResize();
}

void TForm6::PageControlChange()
{
    const int page = activePage();
    const bool busy = link().ExchangeBusy;
    const QList<QAction*> getSend{Action5, Action6, Action8, Action18};
    if (page == TestPage) {
        Action4->setEnabled(true);
        for (QAction* action : getSend)
            action->setEnabled(false);
    } else if (page == EventLogPage) {
        Action4->setEnabled(false);
        for (QAction* action : getSend)
            action->setEnabled(false);
    } else {
        Action4->setEnabled(false);
        // While a list runs its tick keeps these off; enabling them here would let a second
        // list replace the running one.
        if (!busy) {
            for (QAction* action : getSend)
                action->setEnabled(true);
        }
        // Leaving the TEST page ends the live view; a page read or write keeps running.
        if (busy && Action4->isChecked()) {
            Action4->setChecked(false);
            Action4Execute();
        }
    }
    if (QWidget* group = PageControl->parentWidget()) {
        for (QWidget* child : group->findChildren<QWidget*>())
            child->update();
    }
    updateAssociationActions();
    if (ConfigPage* shown = activeConfigPage())
        shown->pageShown();
}

void TForm6::updateAssociationActions()
{
    const ConfigPage* shown = activeConfigPage();
    Action2->setEnabled(shown && shown->canAddAssociation());
    Action3->setEnabled(shown && shown->canRemoveAssociation());
}

bool TForm6::exchangeAllowed() const
{
    return activePage() != EventLogPage;
}

void TForm6::closeOpenEditors()
{
    for (ConfigPage* p : configPages())
        p->closeEditors();
    // Whatever else the window holds (pages set by hand, the relay edits).
    closeEditorsUnder(this);
}

bool TForm6::recicle(int TabCmd, bool RWB)
{
    if (TabCmd < 0)
        return false;
    closeOpenEditors();
    if (!peers.RecicleCommand)
        return false;
    lastList_ = TabCmd;
    return peers.RecicleCommand(TabCmd, RWB);
}

void TForm6::Action1Execute()
{
    if (peers.showInstallationList)
        peers.showInstallationList();
}

void TForm6::Action2Execute()
{
    if (ConfigPage* shown = activeConfigPage())
        shown->addAssociation();
    updateAssociationActions();
}

void TForm6::Action3Execute()
{
    if (ConfigPage* shown = activeConfigPage())
        shown->removeAssociation();
    updateAssociationActions();
}

void TForm6::Action4Execute()
{
    if (Action4->isChecked()) {
        recicle(TABCMD_LIVE, false);
    } else {
        if (peers.stopExchangeTimer)
            peers.stopExchangeTimer();
        recicle(TABCMD_STOP, false);
    }
}

void TForm6::Action5Execute()
{
    if (!exchangeAllowed())
        return;
    if (messageBox(u"Desea sobreescribir la configuración existente ?"_s, MsgButtons::YesNo,
                   MsgIcon::Warning) != MsgResult::Yes)
        return;
    recicle(TABCMD_GET_ALL, false);
}

void TForm6::Action6Execute()
{
    if (exchangeAllowed())
        recicle(TABCMD_SEND_ALL, true);
}

void TForm6::Action7Execute()
{
    close();
}

void TForm6::Action8Execute()
{
    const int index = activePage();
    if (exchangeAllowed() && index >= 0 && index < PageCount)
        recicle(pageEntry(static_cast<MainPage>(index)).writeList, true);
}

void TForm6::Action13Execute()
{
    recicle(TABCMD_EVENT_LOG, false);
}

void TForm6::Action18Execute()
{
    const int index = activePage();
    if (exchangeAllowed() && index >= 0 && index < PageCount)
        recicle(pageEntry(static_cast<MainPage>(index)).readList, false);
}

void TForm6::Action20Execute()
{
    QString postError;
    try {
        if (dm_.CDSet_Kestrova)
            dm_.CDSet_Kestrova->CheckBrowseMode();
    } catch (const std::exception& e) {
        postError = QString::fromUtf8(e.what());
    }
    if (postError.isEmpty()) {
        dm_.saveDatabase(); // reports its own failure
        return;
    }
    // The save runs even when the post failed (the record keeps its stored values); the
    // failure is reported after it.
    QString saveError;
    if (!dm_.database().save(&saveError))
        messageBox(saveError, MsgButtons::Ok, MsgIcon::Critical);
    messageBox(postError, MsgButtons::Ok, MsgIcon::Critical);
}

void TForm6::Action24_temp_recvExecute()
{
    if (Action24_temp_recv->isChecked())
        recicle(TABCMD_RADIO800_IDS, false);
}

void TForm6::Action24_temp_sendExecute()
{
    if (Action24_temp_send->isChecked())
        recicle(TABCMD_RADIO800_IDS + 1, true);
}

void TForm6::Setup1Click()
{
    if (peers.showLinkDialog)
        peers.showLinkDialog();
}

void TForm6::Debug1Click()
{
    // The item is checkable: the click has already moved its mark.
    if (Debug1->isChecked() && peers.showFrameMonitor)
        peers.showFrameMonitor(true);
}

void TForm6::toggleCloudManagement()
{
    GroupBoxCloudManagement->setVisible(GroupBoxCloudManagement->isHidden());
}

void TForm6::toggleDebugItem()
{
    Debug1->setVisible(!Debug1->isVisible());
}

void TForm6::toggleTempActions()
{
    const bool show = !Action24_temp_recv->isVisible();
    Action24_temp_recv->setVisible(show);
    Action24_temp_send->setVisible(show);
}

void TForm6::Timer1Timer()
{
    if (!link().SessionOpen)
        return;
    const QList<QPixmap>& frames = loginAnimationFrames();
    animationFrame_ = (animationFrame_ + 1) % static_cast<int>(frames.size());
    Image1->setPixmap(frames.at(animationFrame_));
}

void TForm6::Timer2Timer()
{
    if (ConfigPage* shown = activeConfigPage())
        shown->tick();
}

QAction* TForm6::action(MainAction which) const
{
    switch (which) {
    case MainAction::Action1: return Action1;
    case MainAction::Action4: return Action4;
    case MainAction::Action5: return Action5;
    case MainAction::Action6: return Action6;
    case MainAction::Action7: return Action7;
    case MainAction::Action8: return Action8;
    case MainAction::Action13: return Action13;
    case MainAction::Action18: return Action18;
    case MainAction::Action19: return Action19;
    }
    return nullptr;
}

int TForm6::actionImageIndex(const QAction* action) const
{
    return action ? action->property("imageIndex").toInt() : -1;
}

void TForm6::setActionEnabled(MainAction which, bool enabled)
{
    if (QAction* a = action(which))
        a->setEnabled(enabled);
}

bool TForm6::isActionChecked(MainAction which) const
{
    const QAction* a = action(which);
    return a && a->isChecked();
}

void TForm6::setActionChecked(MainAction which, bool checked)
{
    // Only the mark: setting it never runs the action.
    if (QAction* a = action(which))
        a->setChecked(checked);
}

void TForm6::setActionImageIndex(MainAction which, int imageIndex)
{
    if (QAction* a = action(which)) {
        a->setIcon(actionIcon(imageIndex));
        a->setProperty("imageIndex", imageIndex);
    }
}

void TForm6::setStatusPanelText(int panel, const QString& text)
{
    if (panel < 0 || panel >= panels_.size() || panel == 1 || panel == 5)
        return;
    panels_.at(panel)->setText(text);
    panels_.at(panel)->setToolTip(panel == 7 ? text : QString());
}

QString TForm6::statusPanelText(int panel) const
{
    return panel >= 0 && panel < panels_.size() ? panels_.at(panel)->text() : QString();
}

void TForm6::setModelImage(int imageIndex)
{
    modelImage_ = imageIndex;
    Image2->setPixmap(modelIndicatorImage(imageIndex));
}

void TForm6::repaintToolBar()
{
    ActionToolBar1->update();
}

void TForm6::repaintWindow()
{
    update();
}

void TForm6::enableWindow()
{
    setEnabled(true);
}

void TForm6::liveStatusDecoded(const PanelStatusRecord& status)
{
    for (ConfigPage* p : configPages())
        p->liveStatus(status);
    if (peers.showLiveStatus)
        peers.showLiveStatus(status);
}

void TForm6::exchangeFinished(bool ok)
{
    for (ConfigPage* p : configPages())
        p->exchangeFinished(lastList_, ok);
}

bool TForm6::eventFilter(QObject* watched, QEvent* event)
{
    // Tool-bar hints only while the window is enabled (it is disabled while the installation
    // list is shown), and none for a button without a hint of its own.
    if (event->type() == QEvent::ToolTip) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!isEnabled() || (widget && widget->toolTip().trimmed().isEmpty()))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm6::writeSettings()
{
    if (!programSettingsExist())
        return;
    const auto settings = programSettings();
    settings->setValue(u"DATABASE"_s, dm_.DatabaseFileName);
    settings->setValue(u"Top"_s, y());
    settings->setValue(u"Left"_s, x());
    settings->setValue(u"Height"_s, height());
    settings->setValue(u"Width"_s, width());
    settings->setValue(u"BaudRate"_s, peers.timeOutPosition ? peers.timeOutPosition() : 180);
    settings->sync();
}

void TForm6::FormCloseQuery()
{
    writeSettings();
    bool posted = true;
    try {
        if (dm_.CDSet_Kestrova)
            dm_.CDSet_Kestrova->CheckBrowseMode();
    } catch (const std::exception&) {
        posted = false;
    }
    // The file is written in any case: a pending edit that cannot be posted takes the data
    // module's own way out, which saves without it.
    if (posted)
        dm_.saveDatabase();
    else
        dm_.DataModuleDestroy();
    if (peers.endProcess)
        peers.endProcess(0);
}

void TForm6::closeEvent(QCloseEvent* event)
{
    // Closing always ends the program; there is no way to cancel it.
    event->accept();
    if (closing_)
        return;
    // A running exchange stops first, as an abort cleans up after itself: no half-written step,
    // no open port. A step under way finishes, then the window closes.
    if (peers.stopExchange && !peers.stopExchange([self = QPointer<TForm6>(this)] {
            if (self)
                QTimer::singleShot(0, self, [self] { self->close(); });
        })) {
        event->ignore();
        return;
    }
    closing_ = true;
    guarded([this] { FormCloseQuery(); });
}

void TForm6::guarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const AbortOperation&) {
        // A rule refused the step without a message.
    } catch (const std::exception& e) {
        messageBox(QString::fromUtf8(e.what()), MsgButtons::Ok, MsgIcon::Critical);
    }
}

} // namespace kestrova
