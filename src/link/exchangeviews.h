#pragma once

#include <QString>
#include <QStringList>

namespace kestrova {

struct PanelStatusRecord;

// The main window's actions that an exchange switches.
enum class MainAction {
    Action1,
    Action4,
    Action5,
    Action6,
    Action7,
    Action8,
    Action13,
    Action18,
    Action19
};

// Images of the model-match indicator (Image2).
constexpr int ModelMatchImage = 15;
constexpr int ModelMismatchImage = 16;
// Image indexes of Action4 while a list runs and at rest.
constexpr int LiveActionBusyImage = 7;
constexpr int LiveActionIdleImage = 8;

// The main window as an exchange sees it. The main window implements it; tests record it.
class ExchangeWindow {
public:
    virtual ~ExchangeWindow() = default;
    virtual void setActionEnabled(MainAction action, bool enabled) = 0;
    virtual bool isActionChecked(MainAction action) const = 0;
    virtual void setActionChecked(MainAction action, bool checked) = 0;
    virtual void setActionImageIndex(MainAction action, int imageIndex) = 0;
    virtual void setStatusPanelText(int panel, const QString& text) = 0;
    virtual void setModelImage(int imageIndex) = 0; // Image2 shows this image of ImageList2
    virtual void repaintToolBar() = 0;              // ActionToolBar1
    virtual void repaintWindow() = 0;
    virtual void RepaintAll() = 0;
    virtual void pageChanged() = 0; // the main page control's change handler
    virtual void enableWindow() = 0;

    // What the exchange reports: under a panel session the three below reach the windows as
    // the session's signals, never through the window.

    // The login was accepted; full rights let the whole panel be read and written.
    virtual void loggedIn(bool fullRights)
    {
        if (fullRights) {
            setActionEnabled(MainAction::Action5, true);
            setActionEnabled(MainAction::Action6, true);
        }
    }
    // A whole live status has been decoded (the live-status frame shows it).
    virtual void liveStatusDecoded(const PanelStatusRecord& status) { (void)status; }
    // A command list ended: `ok` when it reached its end, false when it was aborted.
    virtual void exchangeFinished(bool ok) { (void)ok; }
};

// The progress dialog.
class ProgressView {
public:
    virtual ~ProgressView() = default;
    // Shows the dialog; becoming visible clears its list.
    virtual void showProgress() = 0;
    virtual void hideProgress() = 0;
    // Adds a line and selects it.
    virtual void addProgressLine(const QString& line) = 0;
    virtual void setCommandBar(int maximum, int position) = 0; // ProgressBar1
    virtual void setPartBar(int maximum, int position) = 0;    // ProgressBar2
};

// The link dialog, as the main window reaches it through the session.
class LinkDialogView {
public:
    virtual ~LinkDialogView() = default;
    // Shows the dialog modeless ("Com" > "Setup", a list asked for without a chosen link).
    virtual void showDialog() = 0;
    // Back to no chosen connection: the next exchange asks for a link again.
    virtual void forgetConnection() = 0;
    // The TIME OUT position (ScrollBar1), stored when the program ends.
    virtual int timeOutPosition() const = 0;
};

// The questions a step puts to the user while a list runs. The default asks through the
// message box; tests may answer directly.
class ExchangeQuestions {
public:
    virtual ~ExchangeQuestions() = default;
    // The panel that answered is not the installation's model: true goes on with it.
    virtual bool askModelMismatch();
};

// The frame monitor.
class FrameMonitorView {
public:
    virtual ~FrameMonitorView() = default;
    virtual bool isMonitorVisible() const = 0;
    virtual void showMonitor() = 0;
    virtual void addMonitorLines(const QStringList& lines) = 0;
};

} // namespace kestrova
