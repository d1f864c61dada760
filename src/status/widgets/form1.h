#pragma once

#include "link/exchangeviews.h"

#include <QListWidget>
#include <QWidget>

namespace kestrova {

// The frame monitor: while it is visible, every request and reply frame is dumped into its list
// byte by byte.
class TForm1 : public QWidget, public FrameMonitorView {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    bool isMonitorVisible() const override { return isVisible(); }
    void showMonitor() override;
    void addMonitorLines(const QStringList& lines) override;

    void ListBox1DblClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    QListWidget* ListBox1 = nullptr;
};

} // namespace kestrova
