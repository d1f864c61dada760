#pragma once

#include "link/exchangeviews.h"
#include "link/panelsession.h"

#include <QListWidget>
#include <QWidget>

namespace kestrova {

// The frame monitor: while it is visible, every request and reply frame is dumped into its list
// byte by byte. It is the session's frame monitor while it exists.
class TForm1 : public QWidget, public FrameMonitorView {
    Q_OBJECT
public:
    explicit TForm1(PanelSession& session, QWidget* parent = nullptr);
    ~TForm1() override;

    bool isMonitorVisible() const override { return isVisible(); }
    void showMonitor() override;
    void addMonitorLines(const QStringList& lines) override;

    void ListBox1DblClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    QListWidget* ListBox1 = nullptr;

private:
    PanelSession& m_session;
};

} // namespace kestrova
