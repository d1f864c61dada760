#include "ui/windows/framemonitor.h"

#include "ui/windowbounds.h"

#include <QEvent>
#include <QVBoxLayout>

namespace kestrova {

FrameMonitor::FrameMonitor(PanelSession& session, QWidget* parent)
    : QWidget(parent, Qt::Window), m_session(session)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    framesList = new QListWidget(this);
    framesList->setObjectName(QStringLiteral("ListBox1"));
    framesList->setUniformItemSizes(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(framesList);
    resize(420, 520);
    framesList->viewport()->installEventFilter(this);
    m_session.setFrameMonitor(this);
}

FrameMonitor::~FrameMonitor()
{
    if (m_session.frameMonitor() == this)
        m_session.setFrameMonitor(nullptr);
}

bool FrameMonitor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == framesList->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        clearFrames();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void FrameMonitor::showMonitor()
{
    if (!isVisible()) {
        fitIntoScreen(this);
        show();
    }
    framesList->update();
}

void FrameMonitor::addMonitorLines(const QStringList& lines)
{
    // A control byte in the character column shows as a dot, not as a box or nothing at all.
    QStringList shown = lines;
    for (QString& line : shown) {
        for (QChar& c : line) {
            if (c.category() == QChar::Other_Control)
                c = QLatin1Char('.');
        }
    }
    framesList->addItems(shown);
    framesList->scrollToBottom();
}

void FrameMonitor::clearFrames()
{
    framesList->clear();
}

} // namespace kestrova
