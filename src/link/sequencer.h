#pragma once

#include "codec/linkdata.h"
#include "link/clock.h"
#include "link/exchangeviews.h"
#include "link/linkstate.h"
#include "link/panelcodec.h"

#include <QByteArray>
#include <functional>
#include <optional>

namespace kestrova {

// List numbers with a name of their own.
constexpr int TABCMD_LIVE = 100;
constexpr int TABCMD_STOP = 101;
constexpr int TABCMD_EVENT_LOG = 102;
constexpr int TABCMD_GET_ALL = 103;
constexpr int TABCMD_SEND_ALL = 104;
// 868 MHz identifiers: this number reads them, the next one writes them.
constexpr int TABCMD_RADIO800_IDS = 105;

// Abort codes: written over the first entry of the running list, performed at the next tick.
constexpr quint8 ABORT_USER_KEYBOARD = 0xFA;
constexpr quint8 ABORT_INVALID_DATA = 0xFB;
constexpr quint8 ABORT_NOT_ENABLED = 0xFC;
constexpr quint8 ABORT_NO_REPLY = 0xFD;
constexpr quint8 ABORT_SESSION_LOST = 0xFE;
constexpr quint8 ABORT_INVALID_PACKET = 0xFF;

// Runs a command list step by step, one codec call per tick of the link dialog's 50 ms timer,
// with retries, aborts, the model question and the progress lines.
class ExchangeSequencer {
public:
    ExchangeSequencer(LinkState& state, PanelCodec& codec, TickSource& timer);

    void setWindow(ExchangeWindow* window) { m_window = window; }
    void setProgressView(ProgressView* progress) { m_progress = progress; }
    void setData(LinkData* data) { m_data = data; }
    // Shows the link dialog (RecicleCommand without a chosen connection).
    void setShowLinkDialog(std::function<void()> show) { m_showLinkDialog = std::move(show); }
    // Who answers the questions asked mid-step; null: the message box.
    void setQuestions(ExchangeQuestions* questions)
    {
        m_questions = questions ? questions : &m_askedByBox;
    }

    // Starts list `TabCmd` (RWB false reads, true writes). False when the link dialog was shown
    // instead or the list was refused.
    bool RecicleCommand(int TabCmd, bool RWB);
    // One step (a tick of the 50 ms timer).
    void tick();

    bool isRunning() const { return m_timer.isEnabled(); }
    // Ends the running exchange (or live view) without a verdict or a message, cleaning up as
    // an abort does: timer off, progress hidden, port closed, flags down, datasets posted. A
    // step under way is never cut: true when the exchange has ended; false when it ends as the
    // step returns, and `ended` runs then.
    bool stopNow(std::function<void()> ended = {});

    // The command list of `TabCmd`; nullopt for numbers that have none.
    static std::optional<QByteArray> commandListFor(int TabCmd, bool messagesSynced);
    // The warning text of an abort code; the no-reply text depends on the link.
    static QString abortMessage(quint8 code, bool remote);
    static QString modelQuestion();
    static QString noModelWriteMessage();

private:
    void step();
    void loginStep();
    void statusStep();
    void commandStep(int command);
    void retry();
    void abort(quint8 code);
    void checkModel();
    void finish(std::optional<quint8> abortCode, bool quiet = false);
    void setAction(MainAction action, bool enabled);
    int modelIndex() const;

    LinkState& m_state;
    PanelCodec& m_codec;
    TickSource& m_timer;
    ExchangeWindow* m_window = nullptr;
    ProgressView* m_progress = nullptr;
    LinkData* m_data = nullptr;
    std::function<void()> m_showLinkDialog;
    ExchangeQuestions m_askedByBox;
    ExchangeQuestions* m_questions = &m_askedByBox;
    bool m_inStep = false;
    bool m_stopAfterStep = false;
    std::function<void()> m_afterStop;
    void cleanUpStopped();
};

} // namespace kestrova
