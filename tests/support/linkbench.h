#pragma once

#include "link/clock.h"
#include "link/panelcodec.h"
#include "link/panellink.h"
#include "link/panelsession.h"
#include "link/sequencer.h"
#include "support/memorylinkdata.h"
#include "support/recorders.h"
#include "support/simulatedpanel.h"
#include "support/simulatedtransport.h"

#include <memory>

namespace kestrova::test {

// Leaves only the login and the status command in the table: every other command answers 0
// without a request, as before its payload existed. For tests of the sequencing itself.
void stubPayloads(CommandTable& table);

// The whole link layer with an in-process simulated panel, recorders for the windows and a
// tick source the test drives: one object per test.
struct LinkBench {
    explicit LinkBench(LinkKind kind = LinkKind::Serial);

    // Ticks until the list has ended (the timer is off); returns the number of ticks.
    int run(int limit = 100000) { return timer.runUntilStopped(limit); }
    // The serial transport (or the relay one).
    SimulatedTransport& wire() { return *m_wire; }
    void stubPayloads() { test::stubPayloads(codec.table()); }

    SimulatedPanel panel;
    LinkState state;
    MemoryLinkData data;
    RecordingWindow window;
    RecordingProgress progress;
    RecordingMonitor monitor;
    ManualTickSource timer;
    PanelLink link;
    PanelCodec codec;
    ExchangeSequencer sequencer;

private:
    SimulatedTransport* m_wire = nullptr;
};

// The program's panel session over an in-process simulated panel, with a tick the test drives:
// what the window tests give the main window. No link until connect().
struct SessionBench {
    SessionBench();

    // A link to the simulated panel, as the link dialog's OK makes one.
    SimulatedTransport& connect(LinkKind kind = LinkKind::Serial);
    int run(int limit = 100000) { return timer.runUntilStopped(limit); }
    void stubPayloads() { test::stubPayloads(session.codec().table()); }

    SimulatedPanel panel;
    LinkState state;
    MemoryLinkData data;
    ManualTickSource timer;
    PanelSession session{state, timer};
};

} // namespace kestrova::test
