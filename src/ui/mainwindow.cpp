#include "ui/mainwindow.h"

#include "base/messagebox.h"
#include "base/settings.h"
#include "data/datamodule.h"
#include "lang/captions.h"
#include "link/relayclient.h"
#include "link/sequencer.h"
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

QPointer<MainWindow> theMainWindow;

namespace {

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

QString sheetName(int index)
{
    return mainPages().at(index).sheet;
}

} // namespace

MainWindow::MainWindow(DataModule& dm, PanelSession& session, QWidget* parent)
    : QMainWindow(parent), dm_(dm), session_(session)
{
    setObjectName(u"Form6"_s);
    setWindowTitle(mainWindowCaption());
    nameGroupBoxesByCaption();
    resize(1180, 760);

    createPages();
    createActions();
    createMenus();
    createToolBar();
    createStatusBar();
    createHiddenKeys();
    createCloudManagement();

    animationTimer = new QTimer(this);
    animationTimer->setObjectName(u"Timer1"_s);
    animationTimer->setInterval(500);
    connect(animationTimer, &QTimer::timeout, this, &MainWindow::animateLogin);
    pageTickTimer = new QTimer(this);
    pageTickTimer->setObjectName(u"Timer2"_s);
    pageTickTimer->setInterval(1000);
    connect(pageTickTimer, &QTimer::timeout, this, &MainWindow::tickPage);

    buildWindow();
    animationTimer->start();
    pageTickTimer->start();
    hearSession();
    if (!theMainWindow)
        theMainWindow = this;
}

MainWindow::~MainWindow()
{
    if (session_.window() == this)
        session_.setWindow(nullptr);
}

void MainWindow::hearSession()
{
    session_.setWindow(this);
    connect(&session_, &PanelSession::loggedIn, this, [this](bool fullRights) {
        if (fullRights) {
            getAllAction->setEnabled(true);
            sendAllAction->setEnabled(true);
        }
    });
    connect(&session_, &PanelSession::liveStatus, this, [this](const PanelStatusRecord& status) {
        for (ConfigPage* p : configPages())
            p->liveStatus(status);
    });
    connect(&session_, &PanelSession::exchangeFinished, this, [this](int list, bool ok) {
        for (ConfigPage* p : configPages())
            p->exchangeFinished(list, ok);
    });
}

void MainWindow::createPages()
{
    auto* central = new QWidget(this);
    central->setObjectName(u"PanelPages"_s);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(2, 2, 2, 2);
    pageStrip = new PageStrip(central);
    pageStrip->setObjectName(u"PageControl"_s);
    layout->addWidget(pageStrip);
    setCentralWidget(central);

    for (int index = 0; index < PageCount; ++index) {
        auto* sheet = new QWidget;
        sheet->setObjectName(sheetName(index));
        pageStrip->addPage(sheet, mainPages().at(index).caption, pageIcon(index));
        sheets.append(sheet);
    }
    connect(pageStrip, &PageStrip::currentChanged, this, [this] { pageChangedRules(); });

    // The pages built so far; buildWindow gives them their captions and look. A page not built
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

void MainWindow::setPage(int index, QWidget* page)
{
    if (index < 0 || index >= PageCount || !page)
        return;
    placeOnSheet(index, page);
    // Through the sheet, so that a page which is itself a control is reached too.
    ApplyLanguageTexts(sheets.at(index));
    preparePage(sheets.at(index));
}

void MainWindow::placeOnSheet(int index, QWidget* page)
{
    // The hosted page fills the sheet, so the sheet keeps its name, place and tab.
    QWidget* sheet = sheets.at(index);
    auto* layout = qobject_cast<QVBoxLayout*>(sheet->layout());
    if (!layout) {
        layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    for (int i = layout->count() - 1; i >= 0; --i) {
        QWidget* old = layout->itemAt(i)->widget();
        if (old && old->property(KeepOnSheet).toBool())
            continue;
        QLayoutItem* item = layout->takeAt(i);
        if (old) {
            // Off the window at once: a search by name must find the new page, not this one.
            old->hide();
            old->setParent(nullptr);
            old->deleteLater();
        }
        delete item;
    }
    page->setParent(sheet);
    layout->insertWidget(0, page, 1);
    if (auto* config = qobject_cast<ConfigPage*>(page)) {
        connect(config, &ConfigPage::associationStateChanged, this,
                [this] { updateAssociationActions(); });
    }
}

QWidget* MainWindow::page(int index) const
{
    return sheets.value(index);
}

ConfigPage* MainWindow::configPage(MainPage which) const
{
    QWidget* sheet = sheets.value(pageIndex(which));
    return sheet ? sheet->findChild<ConfigPage*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

QList<ConfigPage*> MainWindow::configPages() const
{
    QList<ConfigPage*> list;
    for (int index = 0; index < PageCount; ++index) {
        if (ConfigPage* p = configPage(static_cast<MainPage>(index)))
            list.append(p);
    }
    return list;
}

ConfigPage* MainWindow::activeConfigPage() const
{
    const int index = activePage();
    return index >= 0 && index < PageCount ? configPage(static_cast<MainPage>(index)) : nullptr;
}

void MainWindow::installationOpened(int modelIndex)
{
    for (ConfigPage* p : configPages())
        p->modelChanged(modelIndex);
}

int MainWindow::modelIndex() const
{
    return dm_.GetSystemType();
}

int MainWindow::activePage() const
{
    return pageStrip->currentIndex();
}

void MainWindow::setActivePage(int index)
{
    pageStrip->setCurrentIndex(index);
}

void MainWindow::buildWindow()
{
    ApplyLanguageTexts(this);

    // Status images.
    const QList<QPixmap>& frames = loginAnimationFrames();
    loginImage->setPixmap(frames.at(0));
    setModelImage(ModelImageNone);

    preparePage(this);
    pageStrip->setCurrentIndex(0);
    for (const PageEntry& entry : pageRegistry()) {
        if (entry.startsHidden)
            pageStrip->setTabVisible(pageIndex(entry.page), false);
    }
    readBounds();
    fitIntoScreen(this); // bounds stored on a larger screen, or at another scale

    QApplication::setWindowIcon(programIcon());
    setWindowIcon(programIcon());
    RepaintAll();
    pageChangedRules();
}

void MainWindow::preparePage(QWidget* root)
{
    // Splitter bars.
    for (QSplitter* splitter : root->findChildren<QSplitter*>()) {
        splitter->setHandleWidth(10);
        splitter->setStyleSheet(
            u"QSplitter::handle { background: %1; }"_s.arg(activeBorder.name()));
    }

    // Sub-page controls: the active tab highlighted, every control on its first sheet.
    for (QTabWidget* tabs : root->findChildren<QTabWidget*>()) {
        tabs->tabBar()->setStyleSheet(subTabStyle);
        tabs->setCurrentIndex(0);
    }
}

void MainWindow::readBounds()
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

void MainWindow::RepaintAll()
{
    pageStrip->update();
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

void MainWindow::fitToSize()
{
    RepaintAll();
    for (QTableView* grid : findChildren<QTableView*>())
        grid->viewport()->update();
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    fitToSize();
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    fitToSize();
}

namespace {

PageKind kindOf(int index)
{
    if (index < 0 || index >= mainPageCount)
        return PageKind::Section;
    return pageEntry(static_cast<MainPage>(index)).kind;
}

} // namespace

void MainWindow::pageChangedRules()
{
    const PageKind kind = kindOf(activePage());
    const bool busy = link().ExchangeBusy;
    const QList<QAction*> getSend{getAllAction, sendAllAction, sendPageAction, getPageAction};
    if (kind == PageKind::LiveView) {
        liveViewAction->setEnabled(true);
        for (QAction* action : getSend)
            action->setEnabled(false);
    } else if (kind == PageKind::NoExchange) {
        liveViewAction->setEnabled(false);
        for (QAction* action : getSend)
            action->setEnabled(false);
    } else {
        liveViewAction->setEnabled(false);
        // While a list runs its tick keeps these off; enabling them here would let a second
        // list replace the running one.
        if (!busy) {
            for (QAction* action : getSend)
                action->setEnabled(true);
        }
        // Leaving the TEST page ends the live view; a page read or write keeps running.
        if (busy && liveViewAction->isChecked()) {
            liveViewAction->setChecked(false);
            toggleLiveView();
        }
    }
    if (QWidget* group = pageStrip->parentWidget()) {
        for (QWidget* child : group->findChildren<QWidget*>())
            child->update();
    }
    updateAssociationActions();
    if (ConfigPage* shown = activeConfigPage())
        shown->pageShown();
}

void MainWindow::updateAssociationActions()
{
    const ConfigPage* shown = activeConfigPage();
    addAssociationAction->setEnabled(shown && shown->canAddAssociation());
    removeAssociationAction->setEnabled(shown && shown->canRemoveAssociation());
}

bool MainWindow::exchangeAllowed() const
{
    return kindOf(activePage()) != PageKind::NoExchange;
}

void MainWindow::closeOpenEditors()
{
    for (ConfigPage* p : configPages())
        p->closeEditors();
    // Whatever else the window holds (pages set by hand, the relay edits).
    closeEditorsUnder(this);
}

bool MainWindow::recicle(int TabCmd, bool RWB)
{
    if (TabCmd < 0)
        return false;
    closeOpenEditors();
    return session_.start(TabCmd, RWB);
}

void MainWindow::showInstallationList()
{
    emit installationListRequested();
}

void MainWindow::addAssociation()
{
    if (ConfigPage* shown = activeConfigPage())
        shown->addAssociation();
    updateAssociationActions();
}

void MainWindow::removeAssociation()
{
    if (ConfigPage* shown = activeConfigPage())
        shown->removeAssociation();
    updateAssociationActions();
}

void MainWindow::toggleLiveView()
{
    if (liveViewAction->isChecked()) {
        recicle(TABCMD_LIVE, false);
    } else {
        session_.stop();
        recicle(TABCMD_STOP, false);
    }
}

void MainWindow::getAll()
{
    if (!exchangeAllowed())
        return;
    if (messageBox(u"Desea sobreescribir la configuración existente ?"_s, MsgButtons::YesNo,
                   MsgIcon::Warning) != MsgResult::Yes)
        return;
    recicle(TABCMD_GET_ALL, false);
}

void MainWindow::sendAll()
{
    if (exchangeAllowed())
        recicle(TABCMD_SEND_ALL, true);
}

void MainWindow::closeWindow()
{
    close();
}

void MainWindow::sendPage()
{
    const int index = activePage();
    if (exchangeAllowed() && index >= 0 && index < PageCount)
        recicle(pageEntry(static_cast<MainPage>(index)).writeList, true);
}

void MainWindow::downloadEventLog()
{
    recicle(TABCMD_EVENT_LOG, false);
}

void MainWindow::getPage()
{
    const int index = activePage();
    if (exchangeAllowed() && index >= 0 && index < PageCount)
        recicle(pageEntry(static_cast<MainPage>(index)).readList, false);
}

void MainWindow::saveDatabase()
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

void MainWindow::getRadio868Ids()
{
    if (getRadio868IdsAction->isChecked())
        recicle(TABCMD_RADIO800_IDS, false);
}

void MainWindow::sendRadio868Ids()
{
    if (sendRadio868IdsAction->isChecked())
        recicle(TABCMD_RADIO800_IDS + 1, true);
}

void MainWindow::tickPage()
{
    if (ConfigPage* shown = activeConfigPage())
        shown->tick();
}

void MainWindow::writeSettings()
{
    if (!programSettingsExist())
        return;
    const auto settings = programSettings();
    settings->setValue(u"DATABASE"_s, dm_.DatabaseFileName);
    settings->setValue(u"Top"_s, y());
    settings->setValue(u"Left"_s, x());
    settings->setValue(u"Height"_s, height());
    settings->setValue(u"Width"_s, width());
    const LinkDialogView* linkDialog = session_.linkDialog();
    settings->setValue(u"BaudRate"_s, linkDialog ? linkDialog->timeOutPosition() : 180);
    settings->sync();
}

void MainWindow::askToClose()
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
    emit processEndRequested(0);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Closing always ends the program; there is no way to cancel it.
    event->accept();
    if (closing_)
        return;
    // A running exchange stops first, as an abort cleans up after itself: no half-written step,
    // no open port. A step under way finishes, then the window closes.
    if (!session_.stopNow([self = QPointer<MainWindow>(this)] {
            if (self)
                QTimer::singleShot(0, self, [self] { self->close(); });
        })) {
        event->ignore();
        return;
    }
    closing_ = true;
    guarded([this] { askToClose(); });
}

void MainWindow::guarded(const std::function<void()>& handler)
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
