#pragma once

#include "base/messagebox.h"
#include "link/exchangeviews.h"
#include "status/panelstatus.h"

#include <QList>
#include <QMap>
#include <QStringList>

namespace kestrova::test {

// Records what an exchange does to the main window.
class RecordingWindow : public ExchangeWindow {
public:
    void setActionEnabled(MainAction action, bool enabled) override;
    bool isActionChecked(MainAction action) const override;
    void setActionChecked(MainAction action, bool checked) override;
    void setActionImageIndex(MainAction action, int imageIndex) override;
    void setStatusPanelText(int panel, const QString& text) override;
    void setModelImage(int imageIndex) override;
    void repaintToolBar() override { events.append(QStringLiteral("repaintToolBar")); }
    void repaintWindow() override { events.append(QStringLiteral("repaintWindow")); }
    void RepaintAll() override { events.append(QStringLiteral("RepaintAll")); }
    void pageChanged() override { events.append(QStringLiteral("pageChanged")); }
    void enableWindow() override { events.append(QStringLiteral("enableWindow")); }
    void liveStatusDecoded(const PanelStatusRecord& status) override;

    QMap<MainAction, bool> enabled;
    QMap<MainAction, bool> checked;
    QMap<MainAction, int> imageIndex;
    QMap<int, QString> statusPanels;
    int modelImage = -1;
    QStringList events;
    QList<PanelStatusRecord> statuses;
};

class RecordingProgress : public ProgressView {
public:
    void showProgress() override;
    void hideProgress() override { visible = false; }
    void addProgressLine(const QString& line) override
    {
        lines.append(line);
        allLines.append(line);
    }
    void setCommandBar(int maximum, int position) override { commandBar = {maximum, position}; }
    void setPartBar(int maximum, int position) override { partBar = {maximum, position}; }

    bool visible = false;
    int shows = 0;
    QStringList lines;    // since the dialog last became visible
    QStringList allLines; // every line of the run
    QPair<int, int> commandBar{0, 0};
    QPair<int, int> partBar{0, 0};
};

class RecordingMonitor : public FrameMonitorView {
public:
    bool isMonitorVisible() const override { return visible; }
    void showMonitor() override { visible = true; }
    void addMonitorLines(const QStringList& more) override { lines.append(more); }
    bool visible = false;
    QStringList lines;
};

// Installs a message handler for the lifetime of the object: records every box and answers
// from a queue (then with `fallback`).
class MessageRecorder {
public:
    explicit MessageRecorder(MsgResult fallback = MsgResult::Ok);
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    void queueAnswer(MsgResult answer) { m_answers.append(answer); }
    // Runs while the box is "open" (before the answer), e.g. to try to tick the timer.
    std::function<void(const MessageRequest&)> whileOpen;

    QList<MessageRequest> boxes;
    QStringList texts() const;

private:
    MessageHandler m_previous;
    QList<MsgResult> m_answers;
    MsgResult m_fallback;
};

} // namespace kestrova::test
