#pragma once

#include "support/simulatedpanel.h"

#include <QString>
#include <atomic>
#include <thread>

namespace kestrova::test {

// Hosts a SimulatedPanel on a pseudo-terminal: the program opens portPath() as a serial port
// (list it in KESTROVA_EXTRA_PORTS). Requests are answered from a thread of its own. Paced, the
// panel keeps the timing of a 19200 baud line (8N1, 10 bits a byte): it waits the request's
// wire time before answering and sends its reply no faster than the line would.
class PtyPanel {
public:
    explicit PtyPanel(SimulatedPanel& panel);
    ~PtyPanel();
    PtyPanel(const PtyPanel&) = delete;
    PtyPanel& operator=(const PtyPanel&) = delete;

    bool start();
    void stop();
    QString portPath() const { return m_path; }
    void setPaced(bool paced) { m_paced = paced; }
    // The cable is pulled: the pseudo-terminal goes away under the program.
    void unplug();

    static constexpr double ByteMicros = 10.0 * 1'000'000.0 / 19200.0;
    // Time a number of bytes needs on a 19200 baud line, in milliseconds.
    static double wireTimeMs(qint64 bytes) { return bytes * ByteMicros / 1000.0; }

private:
    void run();
    void writeReply(const QByteArray& reply);

    SimulatedPanel& m_panel;
    int m_master = -1;
    int m_slave = -1;
    QString m_path;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_paced{false};
};

} // namespace kestrova::test
