#pragma once

// The exchange machinery of the program, owned once: the link state, the frame link, the codec,
// the sequencer and the 50 ms tick that drives every exchange. The link dialog, the main window,
// the progress dialog and the frame monitor are given it; none of them owns it.

#include "link/clock.h"
#include "link/exchangeviews.h"
#include "link/linkstate.h"
#include "link/panelcodec.h"
#include "link/panellink.h"
#include "link/sequencer.h"

#include <QObject>
#include <functional>

namespace kestrova {

class PanelSession : public QObject {
    Q_OBJECT
public:
    explicit PanelSession(LinkState& state, QObject* parent = nullptr);
    ~PanelSession() override;

    LinkState& state() { return m_state; }
    PanelLink& link() { return m_link; }
    PanelCodec& codec() { return m_codec; }
    ExchangeSequencer& sequencer() { return m_sequencer; }
    TimerTickSource& timer() { return m_timer; }

    // Who the exchange reports to; any may be missing.
    void setWindow(ExchangeWindow* window);
    void setProgressView(ProgressView* progress);
    void setFrameMonitor(FrameMonitorView* monitor);
    void setData(LinkData* data);
    // What runs when an exchange is asked for without a chosen link (the link dialog opens).
    void setShowLinkDialog(std::function<void()> show);

    // Starts list `list` (false reads, true writes); false when the link dialog was shown
    // instead or the list was refused.
    bool start(int list, bool write);
    // Stops the tick: no further step runs (the live view's end, closing the program).
    void stop();
    bool isBusy() const { return m_state.ExchangeBusy; }

signals:
    void exchangeStarted(int list, bool write);

private:
    LinkState& m_state;
    TimerTickSource m_timer{50};
    PanelLink m_link;
    PanelCodec m_codec;
    ExchangeSequencer m_sequencer;
};

} // namespace kestrova
