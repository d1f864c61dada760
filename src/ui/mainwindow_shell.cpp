// The main window's shell: actions, menus, the tool bar, the status bar, the hidden keys and the
// relay group, and what a running exchange switches on them.

#include "ui/mainwindow.h"

#include "base/settings.h"
#include "lang/captions.h"
#include "link/relayclient.h"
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

void MainWindow::createActions()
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
    installationListAction = make(u"Action1"_s, ImageData);
    addAssociationAction = make(u"Action2"_s, ImageAdd);
    removeAssociationAction = make(u"Action3"_s, ImageRemove);
    liveViewAction = make(u"Action4"_s, ImageLiveIdle);
    getAllAction = make(u"Action5"_s, ImageGetAll);
    sendAllAction = make(u"Action6"_s, ImageSendAll);
    exitAction = make(u"Action7"_s, ImageExit);
    sendPageAction = make(u"Action8"_s, ImageSendTab);
    filterAction = make(u"Action11"_s, -1);
    clearFilterAction = make(u"Action12"_s, -1);
    eventLogAction = make(u"Action13"_s, ImageEventLog);
    selectionModeAction = make(u"Action16"_s, -1);
    getPageAction = make(u"Action18"_s, ImageGetTab);
    unusedAction = make(u"Action19"_s, -1);
    saveAction = make(u"Action20"_s, ImageSave);
    exportCsvAction = make(u"Action22"_s, -1);
    getRadio868IdsAction = make(u"Action24_temp_recv"_s, ImageTempRecv);
    sendRadio868IdsAction = make(u"Action24_temp_send"_s, ImageTempSend);

    getAllAction->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S));
    sendAllAction->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A));
    getPageAction->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_W));
    sendPageAction->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Q));

    liveViewAction->setCheckable(true);
    selectionModeAction->setCheckable(true);
    getRadio868IdsAction->setCheckable(true);
    sendRadio868IdsAction->setCheckable(true);
    unusedAction->setVisible(false); // never reachable

    const auto on = [this](QAction* action, void (MainWindow::*handler)()) {
        connect(action, &QAction::triggered, this,
                [this, handler] { guarded([=, this] { (this->*handler)(); }); });
    };
    on(installationListAction, &MainWindow::showInstallationList);
    on(addAssociationAction, &MainWindow::addAssociation);
    on(removeAssociationAction, &MainWindow::removeAssociation);
    on(liveViewAction, &MainWindow::toggleLiveView);
    on(getAllAction, &MainWindow::getAll);
    on(sendAllAction, &MainWindow::sendAll);
    on(exitAction, &MainWindow::closeWindow);
    on(sendPageAction, &MainWindow::sendPage);
    on(eventLogAction, &MainWindow::downloadEventLog);
    on(getPageAction, &MainWindow::getPage);
    on(saveAction, &MainWindow::saveDatabase);
    on(getRadio868IdsAction, &MainWindow::getRadio868Ids);
    on(sendRadio868IdsAction, &MainWindow::sendRadio868Ids);
}

void MainWindow::createMenus()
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

    fileMenu = bar->addMenu(QString());
    fileMenu->setObjectName(u"File1"_s);
    installationListItem = item(fileMenu, u"Anagrafica1"_s, installationListAction);
    exportCsvItem = item(fileMenu, u"SaveCsv1"_s, exportCsvAction);
    exitItem = item(fileMenu, u"Exit1"_s, exitAction);

    editMenu = bar->addMenu(u"Edit"_s);
    editMenu->setObjectName(u"Edit1"_s);
    editMenu->menuAction()->setVisible(false);
    editMenu->setEnabled(false);

    linkMenu = bar->addMenu(QString());
    linkMenu->setObjectName(u"Com1"_s);
    linkSetupItem = linkMenu->addAction(QString());
    linkSetupItem->setObjectName(u"Setup1"_s);
    connect(linkSetupItem, &QAction::triggered, this,
            [this] { guarded([this] { showLinkDialog(); }); });

    configurationMenu = bar->addMenu(QString());
    configurationMenu->setObjectName(u"Configuracion1"_s);
    getAllItem = item(configurationMenu, u"GetAll"_s, getAllAction);
    sendAllItem = item(configurationMenu, u"SendAll"_s, sendAllAction);
    getPageItem = item(configurationMenu, u"GetTabs"_s, getPageAction);
    sendPageItem = item(configurationMenu, u"SendTabs"_s, sendPageAction);

    printMenu = bar->addMenu(u"Print"_s);
    printMenu->setObjectName(u"Print1"_s);
    printMenu->menuAction()->setVisible(false);
    printMenu->setEnabled(false);

    debugItem = bar->addAction(QString());
    debugItem->setObjectName(u"Debug1"_s);
    debugItem->setVisible(false);
    debugItem->setCheckable(true);
    connect(debugItem, &QAction::triggered, this,
            [this] { guarded([this] { debugItemClicked(); }); });

    // Captions of the main menu in display order; the item captions come with their actions.
    const QList<MainMenuEntry>& entries = mainMenu();
    const std::array<QAction*, 4> menuActions{fileMenu->menuAction(), linkMenu->menuAction(),
                                              configurationMenu->menuAction(), debugItem};
    for (int i = 0; i < static_cast<int>(menuActions.size()) && i < entries.size(); ++i)
        menuActions.at(i)->setText(entries.at(i).caption);
    for (const MainMenuEntry& entry : entries) {
        if (entry.caption == u"Com"_s && !entry.items.isEmpty())
            linkSetupItem->setText(entry.items.first().caption);
    }
}

void MainWindow::createToolBar()
{
    toolBar = new QToolBar(this);
    toolBar->setObjectName(u"ActionToolBar1"_s);
    toolBar->setOrientation(Qt::Vertical);
    toolBar->setMovable(false);
    toolBar->setFloatable(false);
    toolBar->setIconSize(QSize(32, 32));
    toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    toolBar->setToolTip(toolBarHint());
    toolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    for (QAction* action :
         {installationListAction, saveAction, getPageAction, sendPageAction, getAllAction,
          sendAllAction, liveViewAction, exitAction, getRadio868IdsAction, sendRadio868IdsAction})
        toolBar->addAction(action);
    for (QAction* temp : {getRadio868IdsAction, sendRadio868IdsAction})
        temp->setVisible(false);
    addToolBar(Qt::RightToolBarArea, toolBar);
    toolBar->installEventFilter(this);
    for (QWidget* button : toolBar->findChildren<QWidget*>())
        button->installEventFilter(this);
}

void MainWindow::createStatusBar()
{
    statusPanels = new QStatusBar(this);
    statusPanels->setObjectName(u"StatusBar1"_s);
    statusPanels->setSizeGripEnabled(true);
    setStatusBar(statusPanels);
    for (int panel = 0; panel < static_cast<int>(panelWidths.size()); ++panel) {
        auto* label = new QLabel(statusPanels);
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
        statusPanels->addWidget(label, panel == 7 ? 1 : 0);
        panels_.append(label);
    }
    clearPanelTexts();
    loginImage = panels_.at(1);
    loginImage->setObjectName(u"Image1"_s);
    modelImageLabel = panels_.at(5);
    modelImageLabel->setObjectName(u"Image2"_s);
}

void MainWindow::createHiddenKeys()
{
    const auto key = [this](const QString& name, QKeySequence sequence,
                            void (MainWindow::*handler)()) {
        auto* action = new QAction(this);
        action->setObjectName(name);
        action->setShortcut(sequence);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        addAction(action);
    };
    key(u"HiddenKeyCloud"_s, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F9),
        &MainWindow::toggleCloudManagement);
    key(u"HiddenKeyDebug"_s, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F8),
        &MainWindow::toggleDebugItem);
    key(u"HiddenKeyTemp"_s, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F10),
        &MainWindow::toggleTempActions);
}

void MainWindow::createCloudManagement()
{
    QWidget* sheet = sheets.at(16);
    // Below the network page when the sheet already holds it.
    auto* layout = qobject_cast<QVBoxLayout*>(sheet->layout());
    if (!layout) {
        layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(4, 4, 4, 4);
        layout->addStretch(1);
    }
    cloudManagementBox = new QGroupBox(u"CLOUD MANAGEMENT"_s, sheet);
    cloudManagementBox->setObjectName(u"GroupBoxCloudManagement"_s);
    cloudManagementBox->setProperty(KeepOnSheet, true);
    auto* grid = new QGridLayout(cloudManagementBox);
    auto* url = new QLabel(u"URL"_s, cloudManagementBox);
    relayHostEdit = new QLineEdit(cloudManagementBox);
    relayHostEdit->setObjectName(u"Edit2"_s);
    auto* port = new QLabel(u"PORT"_s, cloudManagementBox);
    relayPortEdit = new QLineEdit(u"443"_s, cloudManagementBox);
    relayPortEdit->setObjectName(u"Edit3"_s);
    relayPortEdit->setMaxLength(5);
    relayPortEdit->setMaximumWidth(80);
    grid->addWidget(url, 0, 0);
    grid->addWidget(relayHostEdit, 0, 1);
    grid->addWidget(port, 1, 0);
    grid->addWidget(relayPortEdit, 1, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    cloudManagementBox->setMaximumWidth(460);
    cloudManagementBox->hide();
    layout->addWidget(cloudManagementBox, 0, Qt::AlignLeft);

    // Not stored: the edits start from the relay settings at every start.
    const RelaySettings relay = readRelaySettings();
    relayHostEdit->setText(relay.host);
    if (relay.port > 0)
        relayPortEdit->setText(QString::number(relay.port));
}

RelaySettings MainWindow::relayEndpoint() const
{
    RelaySettings relay = readRelaySettings();
    relay.host = relayHostEdit->text().trimmed();
    bool ok = false;
    const int port = relayPortEdit->text().trimmed().toInt(&ok);
    relay.port = ok && port > 0 && port <= 65535 ? port : 0;
    // The origin follows the host unless the settings name one of their own.
    const QString origin = programSettings()->value(u"RelayOrigin"_s).toString().trimmed();
    relay.origin = origin.isEmpty() ? relay.host : origin;
    return relay;
}

void MainWindow::showLinkDialog()
{
    session_.showLinkDialog();
}

void MainWindow::debugItemClicked()
{
    // The item is checkable: the click has already moved its mark.
    if (debugItem->isChecked())
        emit frameMonitorRequested();
}

void MainWindow::toggleCloudManagement()
{
    cloudManagementBox->setVisible(cloudManagementBox->isHidden());
}

void MainWindow::toggleDebugItem()
{
    debugItem->setVisible(!debugItem->isVisible());
}

void MainWindow::toggleTempActions()
{
    const bool show = !getRadio868IdsAction->isVisible();
    getRadio868IdsAction->setVisible(show);
    sendRadio868IdsAction->setVisible(show);
}

void MainWindow::animateLogin()
{
    if (!link().SessionOpen)
        return;
    const QList<QPixmap>& frames = loginAnimationFrames();
    animationFrame_ = (animationFrame_ + 1) % static_cast<int>(frames.size());
    loginImage->setPixmap(frames.at(animationFrame_));
}

QAction* MainWindow::action(MainAction which) const
{
    switch (which) {
    case MainAction::Action1: return installationListAction;
    case MainAction::Action4: return liveViewAction;
    case MainAction::Action5: return getAllAction;
    case MainAction::Action6: return sendAllAction;
    case MainAction::Action7: return exitAction;
    case MainAction::Action8: return sendPageAction;
    case MainAction::Action13: return eventLogAction;
    case MainAction::Action18: return getPageAction;
    case MainAction::Action19: return unusedAction;
    }
    return nullptr;
}

int MainWindow::actionImageIndex(const QAction* action) const
{
    return action ? action->property("imageIndex").toInt() : -1;
}

void MainWindow::setActionEnabled(MainAction which, bool enabled)
{
    if (QAction* a = action(which))
        a->setEnabled(enabled);
}

bool MainWindow::isActionChecked(MainAction which) const
{
    const QAction* a = action(which);
    return a && a->isChecked();
}

void MainWindow::setActionChecked(MainAction which, bool checked)
{
    // Only the mark: setting it never runs the action.
    if (QAction* a = action(which))
        a->setChecked(checked);
}

void MainWindow::setActionImageIndex(MainAction which, int imageIndex)
{
    if (QAction* a = action(which)) {
        a->setIcon(actionIcon(imageIndex));
        a->setProperty("imageIndex", imageIndex);
    }
}

void MainWindow::setStatusPanelText(int panel, const QString& text)
{
    if (panel < 0 || panel >= panels_.size() || panel == 1 || panel == 5)
        return;
    panels_.at(panel)->setText(text);
    panels_.at(panel)->setToolTip(panel == 7 ? text : QString());
}

void MainWindow::clearPanelTexts()
{
    setStatusPanelText(2, u"Ver."_s);
    setStatusPanelText(3, QString());
    setStatusPanelText(4, QString());
}

QString MainWindow::statusPanelText(int panel) const
{
    return panel >= 0 && panel < panels_.size() ? panels_.at(panel)->text() : QString();
}

void MainWindow::setModelImage(int imageIndex)
{
    modelImage_ = imageIndex;
    modelImageLabel->setPixmap(modelIndicatorImage(imageIndex));
}

void MainWindow::repaintToolBar()
{
    toolBar->update();
}

void MainWindow::repaintWindow()
{
    update();
}

void MainWindow::enableWindow()
{
    setEnabled(true);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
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

} // namespace kestrova
