#include "ui/tform6.h"

#include "base/messagebox.h"
#include "base/settings.h"
#include "data/tdm.h"
#include "lang/captions.h"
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

// Refers to the first window constructed, and becomes null by itself when that window is
// destroyed.
QPointer<TForm6> Form6;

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

// The sheet's object name, from which PageStrip also forms the name of its tab button. The index
// must lie within mainPages().
QString sheetName(int index)
{
    return mainPages().at(index).sheet;
}

} // namespace

TForm6::TForm6(TDM& dm, PanelSession& session, QWidget* parent)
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
    hearSession();
    if (!Form6)
        Form6 = this;
}

TForm6::~TForm6()
{
    // The session is released only if it still points here; a window that has registered since
    // then keeps its place.
    if (session_.window() == this)
        session_.setWindow(nullptr);
}

void TForm6::hearSession()
{
    session_.setWindow(this);
    connect(&session_, &PanelSession::loggedIn, this, [this](bool fullRights) {
        // Limited rights change nothing here; the two actions keep the state they had.
        if (fullRights) {
            Action5->setEnabled(true);
            Action6->setEnabled(true);
        }
    });
    connect(&session_, &PanelSession::liveStatus, this, [this](const PanelStatusRecord& status) {
        // Every page gets the status, not just the visible one, so a page is up to date when the
        // user turns to it.
        for (ConfigPage* p : configPages())
            p->liveStatus(status);
    });
    connect(&session_, &PanelSession::exchangeFinished, this, [this](int list, bool ok) {
        for (ConfigPage* p : configPages())
            p->exchangeFinished(list, ok);
    });
}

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
        // Created without a parent; addPage puts it into a scroll area that takes ownership.
        // TabSheets keeps the sheets in page order, so a page index is valid for both.
        auto* sheet = new QWidget;
        sheet->setObjectName(sheetName(index));
        PageControl->addPage(sheet, mainPages().at(index).caption, pageIcon(index));
        TabSheets.append(sheet);
    }
    connect(PageControl, &PageStrip::currentChanged, this, [this] { PageControlChange(); });

    // The pages built so far; FormCreate gives them their captions and look. A page not built
    // yet says so on its sheet.
    for (const PageEntry& entry : pageRegistry()) {
        // The sheet is found through the entry's page, so the registry may list its pages in any
        // order. Both a missing factory and a factory that returns null lead to the notice below.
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
    // A page set after start-up has missed FormCreate, so the texts and the look are applied here,
    // once it is in place.
    placeOnSheet(index, page);
    // Through the sheet, so that a page which is itself a control is reached too.
    ApplyLanguageTexts(TabSheets.at(index));
    preparePage(TabSheets.at(index));
}

void TForm6::placeOnSheet(int index, QWidget* page)
{
    // The hosted page fills the sheet, so the sheet keeps its name, place and tab.
    QWidget* sheet = TabSheets.at(index);
    // The first page placed on a sheet creates the layout; a replacement reuses it.
    auto* layout = qobject_cast<QVBoxLayout*>(sheet->layout());
    if (!layout) {
        layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    // Runs backwards because takeAt shifts the items behind the one removed.
    for (int i = layout->count() - 1; i >= 0; --i) {
        QWidget* old = layout->itemAt(i)->widget();
        // Widgets marked with KeepOnSheet survive a change of page. The new page goes in at
        // position 0, above them.
        if (old && old->property(KeepOnSheet).toBool())
            continue;
        QLayoutItem* item = layout->takeAt(i);
        if (old) {
            // Off the window at once: a search by name must find the new page, not this one.
            old->hide();
            old->setParent(nullptr);
            // Deletion waits for the event loop, so a page may be replaced from within one of its
            // own handlers.
            old->deleteLater();
        }
        // takeAt hands over the layout item, which is separate from the widget it held.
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
    // Only direct children count, which is where placeOnSheet puts a page; a ConfigPage nested
    // deeper is not mistaken for it. The result is null for a sheet that holds a notice or another
    // plain widget.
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

void TForm6::installationOpened(int modelIndex)
{
    for (ConfigPage* p : configPages())
        p->modelChanged(modelIndex);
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

void TForm6::FormCreate()
{
    ApplyLanguageTexts(this);

    // Status images.
    const QList<QPixmap>& frames = loginAnimationFrames();
    Image1->setPixmap(frames.at(0));
    setModelImage(ModelImageNone);

    preparePage(this);
    PageControl->setCurrentIndex(0);
    for (const PageEntry& entry : pageRegistry()) {
        // Hides the tab alone; the page exists and still receives the calls sent to all pages.
        if (entry.startsHidden)
            PageControl->setTabVisible(pageIndex(entry.page), false);
    }
    readBounds();
    fitIntoScreen(this); // bounds stored on a larger screen, or at another scale

    QApplication::setWindowIcon(programIcon());
    setWindowIcon(programIcon());
    RepaintAll();
    // Called directly because selecting page 0 above emits no signal when that page is already
    // current, and the actions would keep their initial state.
    PageControlChange();
}

// findChildren does not return the root itself, so callers pass the window or a sheet that
// encloses the page.
void TForm6::preparePage(QWidget* root)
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

// Position and size are restored separately, each only when both of its values can be read as
// numbers. With a stored Top but no Left the window stays where it is, while a valid Height and
// Width still apply. A size of zero or less is ignored; negative positions are accepted.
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
    // Scroll areas and tables paint their contents on the viewport, so updating the outer widget
    // would not redraw them.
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

namespace {

PageKind kindOf(int index)
{
    // An index without a page counts as an ordinary section, so callers that go on to use the
    // index must check its range themselves.
    if (index < 0 || index >= mainPageCount)
        return PageKind::Section;
    return pageEntry(static_cast<MainPage>(index)).kind;
}

} // namespace

// Sets the actions for the page just shown. A live view page allows Action4 alone, a page without
// exchange none of the five, and other pages the four get and send actions unless an exchange is
// running.
void TForm6::PageControlChange()
{
    const PageKind kind = kindOf(activePage());
    const bool busy = link().ExchangeBusy;
    const QList<QAction*> getSend{Action5, Action6, Action8, Action18};
    if (kind == PageKind::LiveView) {
        Action4->setEnabled(true);
        for (QAction* action : getSend)
            action->setEnabled(false);
    } else if (kind == PageKind::NoExchange) {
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
            // Action4Execute reads the checked state to choose between starting and stopping, so
            // the check must be cleared first.
            Action4->setChecked(false);
            Action4Execute();
        }
    }
    if (QWidget* group = PageControl->parentWidget()) {
        for (QWidget* child : group->findChildren<QWidget*>())
            child->update();
    }
    updateAssociationActions();
    // The page is told last, when the actions already match it.
    if (ConfigPage* shown = activeConfigPage())
        shown->pageShown();
}

void TForm6::updateAssociationActions()
{
    // A sheet without a ConfigPage gives null here, which switches both actions off.
    const ConfigPage* shown = activeConfigPage();
    Action2->setEnabled(shown && shown->canAddAssociation());
    Action3->setEnabled(shown && shown->canRemoveAssociation());
}

// Only the NoExchange kind is refused; a live view page passes this test, although its get and
// send actions are disabled.
bool TForm6::exchangeAllowed() const
{
    return kindOf(activePage()) != PageKind::NoExchange;
}

void TForm6::closeOpenEditors()
{
    for (ConfigPage* p : configPages())
        p->closeEditors();
    // Whatever else the window holds (pages set by hand, the relay edits).
    closeEditorsUnder(this);
}

// The common way into the session: RWB is false for lists that read and true for those that write.
// A negative list means there is nothing to run and gives false before any editor is closed.
// Otherwise the result is the session's own answer.
bool TForm6::recicle(int TabCmd, bool RWB)
{
    if (TabCmd < 0)
        return false;
    closeOpenEditors();
    return session_.start(TabCmd, RWB);
}

void TForm6::Action1Execute()
{
    emit installationListRequested();
}

void TForm6::Action2Execute()
{
    if (ConfigPage* shown = activeConfigPage())
        shown->addAssociation();
    // One change can decide whether another is possible, so both actions are worked out again.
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
        // The running list is stopped before the stop command goes out as a list of its own.
        session_.stop();
        recicle(TABCMD_STOP, false);
    }
}

void TForm6::Action5Execute()
{
    if (!exchangeAllowed())
        return;
    // Reading everything replaces the configuration held here, so any answer but Yes leaves it
    // untouched.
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
    // The range is tested before the cast, because pageEntry needs an index that belongs to a
    // page. The active index is -1 while there is no page.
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
    // With the record posted, saveDatabase does the whole job, messages included. After a failed
    // post the database is saved directly instead, so a save error is shown first and the post
    // error after it.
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
    // Switching the action off starts nothing. The sending counterpart below uses the next list
    // number and the write flag.
    if (Action24_temp_recv->isChecked())
        recicle(TABCMD_RADIO800_IDS, false);
}

void TForm6::Action24_temp_sendExecute()
{
    if (Action24_temp_send->isChecked())
        recicle(TABCMD_RADIO800_IDS + 1, true);
}

void TForm6::Timer2Timer()
{
    // Runs once a second, for the visible page alone.
    if (ConfigPage* shown = activeConfigPage())
        shown->tick();
}

void TForm6::writeSettings()
{
    if (!programSettingsExist())
        return;
    const auto settings = programSettings();
    settings->setValue(u"DATABASE"_s, dm_.DatabaseFileName);
    // x() and y() include the window frame and width() and height() do not, which is what move()
    // and resize() expect when readBounds restores them. The key names must match those used
    // there.
    settings->setValue(u"Top"_s, y());
    settings->setValue(u"Left"_s, x());
    settings->setValue(u"Height"_s, height());
    settings->setValue(u"Width"_s, width());
    const LinkDialogView* linkDialog = session_.linkDialog();
    settings->setValue(u"BaudRate"_s, linkDialog ? linkDialog->timeOutPosition() : 180);
    settings->sync();
}

// The settings are written first, so they are kept whatever happens to the data. The request to
// end the program goes out last, after the data has been dealt with.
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
    emit processEndRequested(0);
}

void TForm6::closeEvent(QCloseEvent* event)
{
    // Closing always ends the program; there is no way to cancel it.
    event->accept();
    if (closing_)
        return;
    // A running exchange stops first, as an abort cleans up after itself: no half-written step,
    // no open port. A step under way finishes, then the window closes.
    if (!session_.stopNow([self = QPointer<TForm6>(this)] {
            if (self)
                QTimer::singleShot(0, self, [self] { self->close(); });
        })) {
        event->ignore();
        return;
    }
    // Set before the work starts, so a second close event arriving during a message box returns
    // early and does not save twice.
    closing_ = true;
    guarded([this] { FormCloseQuery(); });
}

// Runs a handler so that no standard exception escapes into Qt's event handling, which does not
// support that. In closeEvent the event has already been accepted, so the window closes even when
// the handler fails and a message is shown.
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
