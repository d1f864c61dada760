#include "link/panelsession.h"

namespace kestrova {

PanelSession::PanelSession(LinkState& state, QObject* parent)
    : QObject(parent), m_state(state), m_link(state), m_codec(state, m_link, nullptr, nullptr),
      m_sequencer(state, m_codec, m_timer)
{
}

PanelSession::~PanelSession()
{
    m_timer.setEnabled(false);
}

void PanelSession::setWindow(ExchangeWindow* window)
{
    m_codec.setWindow(window);
    m_sequencer.setWindow(window);
}

void PanelSession::setProgressView(ProgressView* progress)
{
    m_link.setProgressView(progress);
    m_sequencer.setProgressView(progress);
}

void PanelSession::setFrameMonitor(FrameMonitorView* monitor)
{
    m_link.setFrameMonitor(monitor);
}

void PanelSession::setData(LinkData* data)
{
    m_codec.setData(data);
    m_sequencer.setData(data);
}

void PanelSession::setShowLinkDialog(std::function<void()> show)
{
    m_sequencer.setShowLinkDialog(std::move(show));
}

bool PanelSession::start(int list, bool write)
{
    const bool started = m_sequencer.RecicleCommand(list, write);
    if (started)
        emit exchangeStarted(list, write);
    return started;
}

void PanelSession::stop()
{
    m_timer.setEnabled(false);
}

} // namespace kestrova
