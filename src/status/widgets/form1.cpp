/*
 * Shows dumped frames as lines in a window of its own, which a double click empties. The window is
 * the session's frame monitor from the end of its constructor until its destructor.
 */
#include "status/widgets/form1.h"

#include "ui/windowbounds.h"

#include <QEvent>
#include <QVBoxLayout>

namespace kestrova {

TForm1::TForm1(PanelSession& session, QWidget* parent)
    : QWidget(parent, Qt::Window), m_session(session)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setUniformItemSizes(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ListBox1);
    resize(420, 520);
    // A list's mouse events go to its viewport, so a filter on the list itself would miss the
    // double click.
    ListBox1->viewport()->installEventFilter(this);
    m_session.setFrameMonitor(this);
}

TForm1::~TForm1()
{
    // Leaves the slot alone if another monitor has taken it over.
    if (m_session.frameMonitor() == this)
        m_session.setFrameMonitor(nullptr);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ListBox1->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        ListBox1DblClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::showMonitor()
{
    // A window already open is not moved.
    if (!isVisible()) {
        fitIntoScreen(this);
        show();
    }
    ListBox1->update();
}

void TForm1::addMonitorLines(const QStringList& lines)
{
    // A control byte in the character column shows as a dot, not as a box or nothing at all.
    QStringList shown = lines;
    for (QString& line : shown) {
        for (QChar& c : line) {
            // Covers 0x00 to 0x1F and 0x7F to 0x9F, so a byte 0x02 becomes a dot. Only the copy
            // changes, not the caller's lines.
            if (c.category() == QChar::Other_Control)
                c = QLatin1Char('.');
        }
    }
    ListBox1->addItems(shown);
    ListBox1->scrollToBottom();
}

void TForm1::ListBox1DblClick()
{
    ListBox1->clear();
}

} // namespace kestrova
