#pragma once

// The exchange machinery of the program, owned once: the frame link, the codec, the sequencer
// and the 50 ms tick that drives every exchange, over one link state. The main window, the link
// dialog, the progress dialog and the frame monitor are given it; none of them owns it.

#include "link/clock.h"
#include "link/exchangeviews.h"
#include "link/linkstate.h"
#include "link/panelcodec.h"
#include "link/panellink.h"
#include "link/sequencer.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace kestrova {

class PanelSession : public QObject {
    Q_OBJECT
public:
    // Driven by the program's 50 ms timer.
    explicit PanelSession(LinkState& state, QObject* parent = nullptr);
    // Driven by a tick of the caller's (tests tick it by hand); the 50 ms timer stays idle.
    PanelSession(LinkState& state, TickSource& tick, QObject* parent = nullptr);
    ~PanelSession() override;

    LinkState& state() { return m_state; }
    const LinkState& state() const { return m_state; }
    PanelLink& link() { return m_link; }
    PanelCodec& codec() { return m_codec; }
    ExchangeSequencer& sequencer() { return m_sequencer; }
    TimerTickSource& timer() { return m_timer; }
    TickSource& tick() { return m_tick; }
    LinkData* data() const { return m_codec.data(); }

    // Who the exchange reports to; any may be missing. The window is given what an exchange
    // switches on it (actions, status panels, images); the login's rights, the live status and
    // the end of a list come as this session's signals. The progress dialog is given its
    // showing, hiding and bars; its lines come as progressLine.
    void setWindow(ExchangeWindow* window) { m_window = window; }
    ExchangeWindow* window() const { return m_window; }
    void setProgressView(ProgressView* progress) { m_progress = progress; }
    ProgressView* progressView() const { return m_progress; }
    void setFrameMonitor(FrameMonitorView* monitor);
    FrameMonitorView* frameMonitor() const { return m_monitor; }
    void setLinkDialog(LinkDialogView* dialog) { m_linkDialog = dialog; }
    LinkDialogView* linkDialog() const { return m_linkDialog; }
    void setData(LinkData* data);
    // Who answers the questions asked mid-step; null: the message box.
    void setQuestions(ExchangeQuestions* questions);

    // Starts list `list` (false reads, true writes); false when the link dialog was shown
    // instead or the list was refused.
    bool start(int list, bool write);
    // Stops the tick: no further step runs (the live view's end, closing the program).
    void stop();
    // Ends a running exchange as an abort cleans up: true when it has ended (or none ran);
    // false while a step finishes, and `ended` runs after it.
    bool stopNow(std::function<void()> ended = {});
    bool isBusy() const { return m_state.ExchangeBusy; }

    // The link dialog, when there is one.
    void showLinkDialog();
    void forgetConnection();
    // A connected relay client disconnects.
    void disconnectRelay();

signals:
    void exchangeStarted(int list, bool write);
    // The list last asked for ended: `ok` when it reached its end, false when it was aborted.
    void exchangeFinished(int list, bool ok);
    // The panel accepted the login; full rights let the whole panel be read and written.
    void loggedIn(bool fullRights);
    // A line for the progress dialog (a completed part, a resent request).
    void progressLine(const QString& line);
    // A whole live status has been decoded.
    void liveStatus(const PanelStatusRecord& status);

private:
    class Relay;

    LinkState& m_state;
    TimerTickSource m_timer{50};
    TickSource& m_tick;
    std::unique_ptr<Relay> m_relay;
    PanelLink m_link;
    PanelCodec m_codec;
    ExchangeSequencer m_sequencer;
    ExchangeWindow* m_window = nullptr;
    ProgressView* m_progress = nullptr;
    FrameMonitorView* m_monitor = nullptr;
    LinkDialogView* m_linkDialog = nullptr;
    int m_list = -1;
};

} // namespace kestrova
