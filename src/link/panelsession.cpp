/*
 * Connects one relay object to the link, the codec and the sequencer, and offers callers a small
 * surface to start and stop exchanges. Requests go down through start() to the sequencer, which
 * then works on ticks; reports come back through the relay, to the views set here or out as
 * signals. The view pointers are read at the moment of a report, so a view may be set, replaced or
 * cleared after construction. stop() merely halts the tick, while stopNow() also cleans up the
 * exchange state.
 */
#include "link/panelsession.h"

#include <utility>

namespace kestrova {

// What the link, the codec and the sequencer report to: the switches go on to the window and the
// progress dialog set on the session, the outcomes become the session's signals.
class PanelSession::Relay : public ExchangeWindow, public ProgressView {
public:
    explicit Relay(PanelSession& session) : s(session) {}

    void setActionEnabled(MainAction action, bool enabled) override
    {
        pass(s.m_window, &ExchangeWindow::setActionEnabled, action, enabled);
    }
    bool isActionChecked(MainAction action) const override
    {
        // Without a window the action counts as unchecked, so the sequencer moves on after a
        // status instead of repeating it.
        return s.m_window && s.m_window->isActionChecked(action);
    }
    void setActionChecked(MainAction action, bool checked) override
    {
        pass(s.m_window, &ExchangeWindow::setActionChecked, action, checked);
    }
    void setActionImageIndex(MainAction action, int imageIndex) override
    {
        pass(s.m_window, &ExchangeWindow::setActionImageIndex, action, imageIndex);
    }
    void setStatusPanelText(int panel, const QString& text) override
    {
        pass(s.m_window, &ExchangeWindow::setStatusPanelText, panel, text);
    }
    void setModelImage(int imageIndex) override
    {
        pass(s.m_window, &ExchangeWindow::setModelImage, imageIndex);
    }
    void repaintToolBar() override { pass(s.m_window, &ExchangeWindow::repaintToolBar); }
    void repaintWindow() override { pass(s.m_window, &ExchangeWindow::repaintWindow); }
    void RepaintAll() override { pass(s.m_window, &ExchangeWindow::RepaintAll); }
    void pageChanged() override { pass(s.m_window, &ExchangeWindow::pageChanged); }
    void enableWindow() override { pass(s.m_window, &ExchangeWindow::enableWindow); }
    void loggedIn(bool fullRights) override { emit s.loggedIn(fullRights); }
    void liveStatusDecoded(const PanelStatusRecord& status) override { emit s.liveStatus(status); }
    void exchangeFinished(bool ok) override { emit s.exchangeFinished(s.m_list, ok); }

    void showProgress() override { pass(s.m_progress, &ProgressView::showProgress); }
    void hideProgress() override { pass(s.m_progress, &ProgressView::hideProgress); }
    void addProgressLine(const QString& line) override { emit s.progressLine(line); }
    void setCommandBar(int maximum, int position) override
    {
        pass(s.m_progress, &ProgressView::setCommandBar, maximum, position);
    }
    void setPartBar(int maximum, int position) override
    {
        pass(s.m_progress, &ProgressView::setPartBar, maximum, position);
    }

private:
    // A call passed on to a view that may be missing.
    template <class View, class... Args, class... Given>
    static void pass(View* view, void (View::*call)(Args...), Given&&... args)
    {
        // Args comes from the method pointer and Given from the call, deduced separately so that
        // the two may differ in reference or const qualifiers.
        if (view)
            (view->*call)(std::forward<Given>(args)...);
    }

    PanelSession& s;
};

// m_timer is not constructed yet when it is passed here; that works because the other constructor
// only binds a reference to it, and m_timer is declared ahead of the members that use it.
PanelSession::PanelSession(LinkState& state, QObject* parent) : PanelSession(state, m_timer, parent)
{
}

// Members are built in declaration order: the relay comes before the codec, which takes its raw
// pointer, and is destroyed after it.
PanelSession::PanelSession(LinkState& state, TickSource& tick, QObject* parent)
    : QObject(parent), m_state(state), m_tick(tick), m_relay(std::make_unique<Relay>(*this)),
      m_link(state), m_codec(state, m_link, nullptr, m_relay.get()),
      m_sequencer(state, m_codec, m_tick)
{
    m_link.setProgressView(m_relay.get());
    m_sequencer.setWindow(m_relay.get());
    m_sequencer.setProgressView(m_relay.get());
    // The dialog is looked up when the sequencer asks for it, so setLinkDialog() may come later.
    m_sequencer.setShowLinkDialog([this] { showLinkDialog(); });
}

PanelSession::~PanelSession()
{
    // The tick's handler points into the sequencer, and a tick given by the caller is not
    // destroyed with this object, so it is switched off while the sequencer still exists.
    m_tick.setEnabled(false);
}

void PanelSession::setFrameMonitor(FrameMonitorView* monitor)
{
    m_monitor = monitor;
    m_link.setFrameMonitor(monitor);
}

// Codec and sequencer each hold their own pointer; setting one alone would let model checks and
// transfers work on different data.
void PanelSession::setData(LinkData* data)
{
    m_codec.setData(data);
    m_sequencer.setData(data);
}

void PanelSession::setQuestions(ExchangeQuestions* questions)
{
    m_sequencer.setQuestions(questions);
}

bool PanelSession::start(int list, bool write)
{
    // The list the window asked for last is the one whose end the pages hear.
    m_list = list;
    const bool started = m_sequencer.RecicleCommand(list, write);
    if (started)
        emit exchangeStarted(list, write);
    return started;
}

// Leaves the busy flags and the list position as they are and emits no exchangeFinished.
void PanelSession::stop()
{
    m_tick.setEnabled(false);
}

bool PanelSession::stopNow(std::function<void()> ended)
{
    return m_sequencer.stopNow(std::move(ended));
}

void PanelSession::showLinkDialog()
{
    if (m_linkDialog)
        m_linkDialog->showDialog();
}

void PanelSession::forgetConnection()
{
    if (m_linkDialog)
        m_linkDialog->forgetConnection();
}

void PanelSession::disconnectRelay()
{
    if (m_state.CloudClient && m_state.CloudClient->isOpen())
        m_state.CloudClient->close();
}

} // namespace kestrova
