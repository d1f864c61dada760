#pragma once

#include "link/exchangeviews.h"
#include "link/panelsession.h"

#include <QListWidget>
#include <QWidget>

namespace kestrova {

// The frame monitor: while it is visible, every request and reply frame is dumped into its list
// byte by byte. It is the session's frame monitor while it exists.
class FrameMonitor : public QWidget, public FrameMonitorView {
    Q_OBJECT
public:
    explicit FrameMonitor(PanelSession& session, QWidget* parent = nullptr);
    ~FrameMonitor() override;

    bool isMonitorVisible() const override { return isVisible(); }
    void showMonitor() override;
    void addMonitorLines(const QStringList& lines) override;

    void clearFrames();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    QListWidget* framesList = nullptr;

private:
    PanelSession& m_session;
};

} // namespace kestrova
