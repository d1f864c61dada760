// The main window's shell: actions, menus, the tool bar, the status bar, the hidden keys and the
// relay group, and what a running exchange switches on them.

#include "ui/tform6.h"

#include "base/settings.h"
#include "lang/captions.h"
#include "link/websockets.h"
#include "ui/shellimages.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace kestrova {

namespace {

// Indexed by panel number, so the order of the widths is the order of the panels;
// createStatusBar() makes one label per entry. Adding or moving an entry shifts the fixed numbers
// 1, 2, 5 and 7 used for panels further down.
constexpr std::array<int, 8> panelWidths{200, 25, 150, 150, 50, 25, 25, 50};

// A group box named by its own caption: Qt's own interface names a box without an accessible
// name after the box around it.
class CaptionedGroup : public QAccessibleWidget {
public:
    explicit CaptionedGroup(QGroupBox* box) : QAccessibleWidget(box, QAccessible::Grouping) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const QGroupBox*>(widget())->title().remove(u'&');
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* captionedGroup(const QString& className, QObject* object)
{
    auto* box = qobject_cast<QGroupBox*>(object);
    // A checkable box keeps Qt's interface, which also offers its check.
    if (className != u"QGroupBox"_s || !box || box->isCheckable())
        return nullptr;
    return new CaptionedGroup(box);
}

} // namespace

void nameGroupBoxesByCaption()
{
    static const bool installed = [] {
        QAccessible::installFactory(captionedGroup);
        return true;
    }();
    Q_UNUSED(installed);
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
        // A button that shows only its image is named for assistive tools by its hint.
        const auto nameByHint = [action] {
            if (action->text().isEmpty() && action->iconText() != action->toolTip())
                action->setIconText(action->toolTip());
        };
        connect(action, &QAction::changed, action, nameByHint);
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

// Needs createActions() first, since the items copy their text and state from existing actions.
void TForm6::createMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(u"MainMenu1"_s);
    // A menu item that runs an action and follows its enabled state. Its shortcut is only shown:
    // the action itself owns the key.
    const auto item = [this](QMenu* menu, const QString& name, QAction* target) {
        auto* entry = new QAction(menu);
        entry->setObjectName(name);
        // One-way copy from action to item. Code that wants to change an item has to change its
        // action; anything set on the item directly is lost at the action's next change.
        const auto sync = [entry, target] {
            entry->setText(target->text());
            entry->setEnabled(target->isEnabled());
            entry->setVisible(target->isVisible());
            entry->setShortcut(target->shortcut());
        };
        // With the default window context the item and its action would both claim the same key,
        // and Qt runs neither when a shortcut is ambiguous.
        entry->setShortcutContext(Qt::WidgetShortcut);
        // The changed signal reports only later changes, so the starting state has to be copied
        // once by hand.
        sync();
        connect(target, &QAction::changed, entry, sync);
        // Goes through the action's own trigger(), so a menu click takes the same path as the tool
        // button and the key, including the flip of a checkable action's mark.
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
    // The visibility of a menu's title in the bar belongs to its menuAction(), not to the QMenu,
    // which is a popup and hidden anyway until it is opened.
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
    // Paired with the caption entries by position: entry 0 names File1, 1 Com1, 2 Configuracion1
    // and 3 Debug1. Edit1 and Print1 are left out and keep their fixed titles, so they do not
    // count in this order.
    const std::array<QAction*, 4> menuActions{File1->menuAction(), Com1->menuAction(),
                                              Configuracion1->menuAction(), Debug1};
    // Bounded by both lists: with three entries the first three titles are set and Debug1 keeps
    // its empty text.
    for (int i = 0; i < static_cast<int>(menuActions.size()) && i < entries.size(); ++i)
        menuActions.at(i)->setText(entries.at(i).caption);
    // Found by the caption "Com", not by position, so changing that caption in the menu table
    // would leave Setup1 without text.
    for (const MainMenuEntry& entry : entries) {
        if (entry.caption == u"Com"_s && !entry.items.isEmpty())
            Setup1->setText(entry.items.first().caption);
    }
}

// Needs createActions() first. The order of the list is the order of the buttons from top to
// bottom.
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
    // Hiding the action hides its button as well; toggleTempActions() brings both back.
    for (QAction* temp : {Action24_temp_recv, Action24_temp_send})
        temp->setVisible(false);
    addToolBar(Qt::RightToolBarArea, ActionToolBar1);
    ActionToolBar1->installEventFilter(this);
    // Has to follow the addAction() calls, because the buttons exist only from then on. A button
    // added later would not pass through eventFilter() unless the filter is installed on it too.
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
    clearPanelTexts();
    Image1 = panels_.at(1);
    Image1->setObjectName(u"Image1"_s);
    Image2 = panels_.at(5);
    Image2->setObjectName(u"Image2"_s);
}

// Shortcuts without a menu item or button. Unlike the handlers in createActions(), these are
// called directly and not through guarded().
void TForm6::createHiddenKeys()
{
    const auto key = [this](const QString& name, QKeySequence sequence, void (TForm6::*handler)()) {
        auto* action = new QAction(this);
        action->setObjectName(name);
        action->setShortcut(sequence);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        // A shortcut is live only once its action belongs to a widget; being a child of the window
        // is not enough.
        addAction(action);
    };
    key(u"HiddenKeyCloud"_s, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F9),
        &TForm6::toggleCloudManagement);
    key(u"HiddenKeyDebug"_s, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F8),
        &TForm6::toggleDebugItem);
    key(u"HiddenKeyTemp"_s, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F10),
        &TForm6::toggleTempActions);
}

// Needs TabSheets filled up to index 16. Afterwards Edit2 and Edit3 exist, which relayEndpoint()
// requires.
void TForm6::createCloudManagement()
{
    QWidget* sheet = TabSheets.at(16);
    // Below the network page when the sheet already holds it.
    auto* layout = qobject_cast<QVBoxLayout*>(sheet->layout());
    if (!layout) {
        layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(4, 4, 4, 4);
        // The stretch comes before the group box and takes the free height, so on a sheet without
        // a page the group sits at the bottom.
        layout->addStretch(1);
    }
    GroupBoxCloudManagement = new QGroupBox(u"CLOUD MANAGEMENT"_s, sheet);
    GroupBoxCloudManagement->setObjectName(u"GroupBoxCloudManagement"_s);
    // Marks the group as one to leave in place when a page is set on this sheet later.
    GroupBoxCloudManagement->setProperty(KeepOnSheet, true);
    auto* grid = new QGridLayout(GroupBoxCloudManagement);
    auto* url = new QLabel(u"URL"_s, GroupBoxCloudManagement);
    Edit2 = new QLineEdit(GroupBoxCloudManagement);
    Edit2->setObjectName(u"Edit2"_s);
    auto* port = new QLabel(u"PORT"_s, GroupBoxCloudManagement);
    Edit3 = new QLineEdit(u"443"_s, GroupBoxCloudManagement);
    Edit3->setObjectName(u"Edit3"_s);
    // Five characters are enough for the highest port, 65535, but also admit 99999, so
    // relayEndpoint() still checks the range.
    Edit3->setMaxLength(5);
    Edit3->setMaximumWidth(80);
    grid->addWidget(url, 0, 0);
    grid->addWidget(Edit2, 0, 1);
    grid->addWidget(port, 1, 0);
    grid->addWidget(Edit3, 1, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    GroupBoxCloudManagement->setMaximumWidth(460);
    // An explicit hide, which is the state toggleCloudManagement() tests.
    GroupBoxCloudManagement->hide();
    layout->addWidget(GroupBoxCloudManagement, 0, Qt::AlignLeft);

    // Not stored: the edits start from the relay settings at every start.
    const RelaySettings relay = readRelaySettings();
    Edit2->setText(relay.host);
    // Without a positive port in the settings the edit keeps its initial "443".
    if (relay.port > 0)
        Edit3->setText(QString::number(relay.port));
}

// Reads the settings afresh on each call, then overwrites host, port and origin, so edits made on
// screen count from the next call without being saved.
RelaySettings TForm6::relayEndpoint() const
{
    RelaySettings relay = readRelaySettings();
    relay.host = Edit2->text().trimmed();
    bool ok = false;
    const int port = Edit3->text().trimmed().toInt(&ok);
    // Port 0 stands for "no valid port". "8443" gives 8443; an empty edit or "abc" fails the
    // conversion and gives 0; "70000" converts but exceeds 65535 and also gives 0.
    relay.port = ok && port > 0 && port <= 65535 ? port : 0;
    // The origin follows the host unless the settings name one of their own.
    const QString origin = programSettings()->value(u"RelayOrigin"_s).toString().trimmed();
    relay.origin = origin.isEmpty() ? relay.host : origin;
    return relay;
}

void TForm6::Setup1Click()
{
    session_.showLinkDialog();
}

void TForm6::Debug1Click()
{
    // The item is checkable: the click has already moved its mark.
    if (Debug1->isChecked())
        emit frameMonitorRequested();
}

// Tests isHidden(), the group's own flag, and not isVisible(), which is also false while another
// tab is in front. The key therefore toggles correctly from whichever page is showing.
void TForm6::toggleCloudManagement()
{
    GroupBoxCloudManagement->setVisible(GroupBoxCloudManagement->isHidden());
}

// Changes visibility only: the item's check mark stays as it was and Debug1Click() does not run.
void TForm6::toggleDebugItem()
{
    Debug1->setVisible(!Debug1->isVisible());
}

// Takes the state from the first action and applies it to both, so the pair cannot drift apart.
void TForm6::toggleTempActions()
{
    const bool show = !Action24_temp_recv->isVisible();
    Action24_temp_recv->setVisible(show);
    Action24_temp_send->setVisible(show);
}

// Does nothing while no session is open: the last frame stays on show and the animation resumes
// from it. With 4 frames the index runs 1, 2, 3, 0; the first step shows frame 1, since the
// counter starts at 0.
void TForm6::Timer1Timer()
{
    if (!link().SessionOpen)
        return;
    const QList<QPixmap>& frames = loginAnimationFrames();
    animationFrame_ = (animationFrame_ + 1) % static_cast<int>(frames.size());
    Image1->setPixmap(frames.at(animationFrame_));
}

// Maps the exchange's action names to the window's actions. A value without a case gives null,
// which the setters below ignore and isActionChecked() reports as unchecked.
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

// The tool button, the shortcut and the menu item all follow, the last through the changed signal
// connected in createMenus().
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

// Icon and stored index have to change together, or actionImageIndex() would report a picture that
// is no longer shown. Menu items do not copy the icon, so they stay as they are.
void TForm6::setActionImageIndex(MainAction which, int imageIndex)
{
    if (QAction* a = action(which)) {
        a->setIcon(actionIcon(imageIndex));
        a->setProperty("imageIndex", imageIndex);
    }
}

// Ignores numbers outside the bar, and also panels 1 and 5: setting text on a QLabel discards its
// pixmap and would wipe the pictures.
void TForm6::setStatusPanelText(int panel, const QString& text)
{
    if (panel < 0 || panel >= panels_.size() || panel == 1 || panel == 5)
        return;
    panels_.at(panel)->setText(text);
    // The path can still be longer than the panel, so its full text is repeated as a hint; other
    // panels have theirs cleared.
    panels_.at(panel)->setToolTip(panel == 7 ? text : QString());
}

void TForm6::clearPanelTexts()
{
    setStatusPanelText(2, u"Ver."_s);
    setStatusPanelText(3, QString());
    setStatusPanelText(4, QString());
}

// An unknown panel gives an empty string, as does a panel that holds a picture.
QString TForm6::statusPanelText(int panel) const
{
    return panel >= 0 && panel < panels_.size() ? panels_.at(panel)->text() : QString();
}

// The index is kept because the pixmap alone could not tell modelImage() which picture is shown.
void TForm6::setModelImage(int imageIndex)
{
    modelImage_ = imageIndex;
    Image2->setPixmap(modelIndicatorImage(imageIndex));
}

// update() only queues the painting, so the new look appears once control returns to the event
// loop, and several calls in a row cost one repaint.
void TForm6::repaintToolBar()
{
    ActionToolBar1->update();
}

void TForm6::repaintWindow()
{
    update();
}

// Also lets the tool-bar hints through again, as eventFilter() checks the same state.
void TForm6::enableWindow()
{
    setEnabled(true);
}

bool TForm6::eventFilter(QObject* watched, QEvent* event)
{
    // Tool-bar hints only while the window is enabled (it is disabled while the installation
    // list is shown), and none for a button without a hint of its own.
    if (event->type() == QEvent::ToolTip) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Returning true swallows the event. Passed on, the event of a button without a hint would
        // travel up to the tool bar, and the bar's own hint would appear over that button.
        if (!isEnabled() || (widget && widget->toolTip().trimmed().isEmpty()))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace kestrova
