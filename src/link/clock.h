#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

namespace kestrova {

// Time as the link sees it. The program uses the steady system clock; tests can substitute
// their own.
class Clock {
public:
    virtual ~Clock() = default;
    virtual qint64 nowMs() const = 0;
};

const Clock& systemClock();

// The sequencer's periodic tick (the link dialog's 50 ms timer). Tests drive it by hand.
class TickSource {
public:
    virtual ~TickSource() = default;
    virtual void setHandler(std::function<void()> handler) = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool isEnabled() const = 0;
};

// A QTimer on the GUI thread.
class TimerTickSource : public TickSource {
public:
    explicit TimerTickSource(int intervalMs = 50);
    void setHandler(std::function<void()> handler) override;
    void setEnabled(bool enabled) override;
    bool isEnabled() const override;
    QTimer& timer() { return m_timer; }

private:
    QTimer m_timer;
    std::function<void()> m_handler;
};

// Ticks only when the owner calls tick(); nothing runs by itself.
class ManualTickSource : public TickSource {
public:
    void setHandler(std::function<void()> handler) override { m_handler = std::move(handler); }
    void setEnabled(bool enabled) override { m_enabled = enabled; }
    bool isEnabled() const override { return m_enabled; }
    // Runs the handler once when enabled; returns whether it ran.
    bool tick();
    // Ticks until disabled or `limit` ticks have run; returns the number of ticks.
    int runUntilStopped(int limit = 100000);

private:
    std::function<void()> m_handler;
    bool m_enabled = false;
};

} // namespace kestrova
