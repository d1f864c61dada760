/*
 * Keeps the latest value per action or panel in maps and appends events to lists, so a test can
 * check both final state and history. MessageRecorder also supplies the answers to message boxes
 * while it lives.
 */
#include "support/recorders.h"

namespace kestrova::test {

void RecordingWindow::setActionEnabled(MainAction action, bool on)
{
    enabled[action] = on;
}

bool RecordingWindow::isActionChecked(MainAction action) const
{
    return checked.value(action, false);
}

void RecordingWindow::setActionChecked(MainAction action, bool on)
{
    checked[action] = on;
}

void RecordingWindow::setActionImageIndex(MainAction action, int index)
{
    imageIndex[action] = index;
}

void RecordingWindow::setStatusPanelText(int panel, const QString& text)
{
    statusPanels[panel] = text;
}

void RecordingWindow::setModelImage(int index)
{
    modelImage = index;
}

void RecordingWindow::liveStatusDecoded(const PanelStatusRecord& status)
{
    statuses.append(status);
}

void RecordingProgress::showProgress()
{
    // Only a change from hidden to visible clears the lines; showing it again while open keeps
    // them but still counts in shows.
    if (!visible)
        lines.clear();
    visible = true;
    ++shows;
}

MessageRecorder::MessageRecorder(MsgResult fallback) : m_fallback(fallback)
{
    // The box is recorded before whileOpen runs, so the callback finds it in boxes, and an answer
    // it queues can serve this same box.
    m_previous = setMessageHandler([this](const MessageRequest& request) {
        boxes.append(request);
        if (whileOpen)
            whileOpen(request);
        return m_answers.isEmpty() ? m_fallback : m_answers.takeFirst();
    });
}

// Nested recorders must go in reverse order of creation, since each puts back the handler it
// replaced.
MessageRecorder::~MessageRecorder()
{
    setMessageHandler(m_previous);
}

QStringList MessageRecorder::texts() const
{
    QStringList result;
    for (const MessageRequest& box : boxes)
        result.append(box.text);
    return result;
}

} // namespace kestrova::test
