/*
 * Shows the program's message requests as QMessageBox dialogs and supplies the style and Spanish
 * texts they use. installGuiMessageHandler registers a handler that shows the box directly on the
 * application's thread, or passes the request there from another thread and waits for the answer.
 * The style and the translator are independent of that handler and of each other.
 */
#include "ui/guimessagebox.h"

#include "base/messagebox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QMetaObject>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QThread>
#include <QTranslator>
#include <QWindow>

namespace kestrova {

namespace {
MsgResult showOnThisThread(const MessageRequest& request)
{
    QMessageBox box;
    box.setText(request.text);
    box.setWindowTitle(request.caption.isEmpty() ? QApplication::applicationDisplayName()
                                                 : request.caption);
    switch (request.icon) {
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::NoIcon: box.setIcon(QMessageBox::NoIcon); break;
    }
    switch (request.buttons) {
    case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case MsgButtons::YesCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::Cancel);
        break;
    }
    // Wide enough for its caption, which window managers cut in a box of a short text.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        // The caption is measured in bold, with 120 pixels added to it. A spacer of no height in a
        // new last row, spanning all columns, makes the layout at least that wide; the layout owns
        // it.
        QFont bold = box.font();
        bold.setBold(true);
        const int width = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + 120;
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    // Above the window that asked, also when that one stays on top (the installation list):
    // a box hidden behind it would leave the program waiting for an answer nobody sees.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    if (QWidget* owner = QApplication::activeWindow(); owner && owner->windowHandle()) {
        // winId() forces the native window into existence; before that windowHandle() is null and
        // no transient parent could be set.
        box.winId();
        if (box.windowHandle())
            box.windowHandle()->setTransientParent(owner->windowHandle());
    }
    // The default branch covers the Ok button, and also an Ok-only box closed by Escape or its
    // title bar.
    switch (box.exec()) {
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    case QMessageBox::Cancel: return MsgResult::Cancel;
    default: return MsgResult::Ok;
    }
}
class ProgramStyle : public QProxyStyle {
public:
    ProgramStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        // Only this hint is answered here; the others go on to Fusion through the proxy.
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};
} // namespace

bool installStandardTexts()
{
    auto* app = QCoreApplication::instance();
    if (!app)
        return false;
    // installTranslator() does not take ownership, so the application is made the parent and keeps
    // the translator alive. When loading fails it is deleted at once and the texts stay as they
    // were.
    auto* translator = new QTranslator(app);
    if (!translator->load(QStringLiteral("qtbase_es"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

QStyle* createProgramStyle()
{
    return new ProgramStyle;
}

void installGuiMessageHandler()
{
    setMessageHandler([](const MessageRequest& request) {
        QCoreApplication* app = QCoreApplication::instance();
        // The thread test must come first: a blocking queued call from the application's own
        // thread would wait for itself forever.
        if (!app || QThread::currentThread() == app->thread())
            return showOnThisThread(request);
        // The lambda writes to this local by reference, which holds because the calling thread
        // stays blocked until the lambda has returned. That wait lasts as long as the user leaves
        // the box open.
        MsgResult result = MsgResult::Ok;
        QMetaObject::invokeMethod(
            app, [&] { result = showOnThisThread(request); }, Qt::BlockingQueuedConnection);
        return result;
    });
}

} // namespace kestrova
