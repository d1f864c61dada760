/*
 * Carries bytes between a pseudo-terminal and a SimulatedPanel. start() opens both ends and
 * launches a thread; that thread collects bytes until a whole frame is there, has the panel answer
 * it and writes the reply back. The stop flag and the pacing switch are atomics because the test's
 * thread changes them while the worker reads them. stop() ends the thread before it closes the
 * descriptors, and start() also uses it to undo a partial setup.
 */
#include "support/ptypanel.h"

#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace kestrova::test {

namespace {
using SteadyClock = std::chrono::steady_clock;

// Fractions of a microsecond are cut off: one byte takes 520.83 µs and gives 520.
std::chrono::microseconds wireTime(qint64 bytes)
{
    return std::chrono::microseconds(static_cast<qint64>(bytes * PtyPanel::ByteMicros));
}
} // namespace

PtyPanel::PtyPanel(SimulatedPanel& panel) : m_panel(panel) {}

PtyPanel::~PtyPanel()
{
    stop();
}

bool PtyPanel::start()
{
    m_master = posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0)
        return false;
    if (grantpt(m_master) != 0 || unlockpt(m_master) != 0) {
        stop();
        return false;
    }
    char name[128] = {};
    if (ptsname_r(m_master, name, sizeof name) != 0) {
        stop();
        return false;
    }
    m_path = QString::fromLocal8Bit(name);
    // Holding the slave open keeps the master readable while the program has closed its port,
    // and raw mode keeps the line discipline from echoing or translating bytes.
    m_slave = ::open(name, O_RDWR | O_NOCTTY);
    if (m_slave < 0) {
        stop();
        return false;
    }
    termios tio{};
    tcgetattr(m_slave, &tio);
    cfmakeraw(&tio);
    tcsetattr(m_slave, TCSANOW, &tio);
    // An earlier stop() leaves the flag set, so it has to be cleared before the thread starts or
    // run() would return at once.
    m_stop = false;
    m_thread = std::thread([this] { run(); });
    return true;
}

// May be called repeatedly or after a failed start(): an unstarted thread is not joinable and
// closed descriptors are -1. The join comes first because run() still uses m_master until it
// returns.
void PtyPanel::stop()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_slave >= 0)
        ::close(m_slave);
    if (m_master >= 0)
        ::close(m_master);
    m_slave = -1;
    m_master = -1;
}

void PtyPanel::unplug()
{
    stop();
}

void PtyPanel::writeReply(const QByteArray& reply)
{
    if (!m_paced) {
        // A write may take only part of the reply, so the loop goes on from the first unsent byte.
        qsizetype done = 0;
        while (done < reply.size() && !m_stop) {
            const ssize_t n = ::write(m_master, reply.constData() + done, reply.size() - done);
            if (n <= 0)
                return;
            done += n;
        }
        return;
    }
    // Byte i leaves at start + (i + 1) byte times; whatever is due goes out at each wake-up.
    const auto start = SteadyClock::now();
    qsizetype done = 0;
    while (done < reply.size() && !m_stop) {
        const auto due = start + wireTime(done + 1);
        std::this_thread::sleep_until(due);
        const qint64 elapsed =
            std::chrono::duration_cast<std::chrono::microseconds>(SteadyClock::now() - start)
                .count();
        qsizetype upTo = std::min<qsizetype>(
            reply.size(), static_cast<qsizetype>(elapsed / PtyPanel::ByteMicros));
        // At least one byte must go out at each wake-up. Waking at 520 µs, the division by 520.83
        // gives 0, and a write of nothing would return 0 and end the reply early.
        upTo = std::max(upTo, done + 1);
        const ssize_t n = ::write(m_master, reply.constData() + done, upTo - done);
        if (n <= 0)
            return;
        done += n;
    }
}

void PtyPanel::run()
{
    QByteArray pending;
    char chunk[512];
    while (!m_stop) {
        pollfd fd{m_master, POLLIN, 0};
        // The 20 ms timeout lets an idle thread notice m_stop and keeps stop() from waiting on a
        // silent line.
        const int ready = ::poll(&fd, 1, 20);
        if (ready <= 0)
            continue;
        if (!(fd.revents & POLLIN)) {
            // Hang-up without a slave would spin; ours keeps the slave open, so just wait.
            ::usleep(1000);
            continue;
        }
        const ssize_t n = ::read(m_master, chunk, sizeof chunk);
        if (n <= 0)
            continue;
        pending.append(chunk, n);
        // One read can bring several requests or only a piece of one. Whole frames are answered in
        // order, and an unfinished one stays in pending for the next read.
        for (;;) {
            // Bytes before a start byte are line noise.
            const qsizetype stx = pending.indexOf('\x02');
            if (stx < 0) {
                pending.clear();
                break;
            }
            pending.remove(0, stx);
            const std::optional<int> length = SimulatedPanel::completeFrameLength(pending);
            if (!length)
                break;
            const QByteArray request = pending.left(*length);
            pending.remove(0, *length);
            if (m_paced)
                std::this_thread::sleep_for(wireTime(request.size()));
            const QByteArray reply = m_panel.answer(request);
            if (!reply.isEmpty())
                writeReply(reply);
        }
    }
}

} // namespace kestrova::test
