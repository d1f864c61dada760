/*
 * Supplies monotonic milliseconds and periodic ticks, the latter from a Qt timer or from explicit
 * calls. Handler and enabling may come in either order; nothing is called until both are in place.
 */
#include "link/clock.h"

#include <QElapsedTimer>

namespace kestrova {

namespace {
class SteadyClock : public Clock {
public:
    SteadyClock() { m_timer.start(); }
    qint64 nowMs() const override { return m_timer.elapsed(); }

private:
    QElapsedTimer m_timer;
};
} // namespace

const Clock& systemClock()
{
    // Starts on the first call, so readings count from then.
    static const SteadyClock clock;
    return clock;
}

TimerTickSource::TimerTickSource(int intervalMs)
{
    m_timer.setInterval(intervalMs);
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        if (m_handler)
            m_handler();
    });
}

void TimerTickSource::setHandler(std::function<void()> handler)
{
    m_handler = std::move(handler);
}

void TimerTickSource::setEnabled(bool enabled)
{
    // Starting an active QTimer would restart its interval, so repeated enabling could keep
    // postponing the tick.
    if (enabled && !m_timer.isActive())
        m_timer.start();
    else if (!enabled)
        m_timer.stop();
}

bool TimerTickSource::isEnabled() const
{
    return m_timer.isActive();
}

bool ManualTickSource::tick()
{
    if (!m_enabled || !m_handler)
        return false;
    m_handler();
    return true;
}

int ManualTickSource::runUntilStopped(int limit)
{
    int ticks = 0;
    // The tick whose handler disables the source still counts: disabling in the third call returns
    // 3.
    while (ticks < limit && tick())
        ++ticks;
    return ticks;
}

} // namespace kestrova
