#include "ui/waitstrip.h"

#include "app/splashscreen.h"

#include <QDeadlineTimer>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

namespace kestrova {

QPointer<QWidget> WaitForm;

namespace {
constexpr int StripWidth = 300;
// The strip is as high as a captioned window can be made small, so two lines still fit.
constexpr int StripMinHeight = 36;
// How long to wait for the window system to map the strip before painting it.
constexpr int ExposeWaitMs = 200;

QRect mainFormGeometry()
{
    if (AboutBox)
        return AboutBox->frameGeometry();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        return screen->availableGeometry();
    return {};
}
} // namespace

bool WaitStrip::AvvioAttesa(QWidget* owner, const QString& message)
{
    if (WaitForm)
        return false;

    auto* window =
        new QWidget(owner, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                               Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput);
    window->setObjectName(QStringLiteral("WaitForm"));
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* label = new QLabel(window);
    label->setObjectName(QStringLiteral("EtichettaAttesa"));
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPixelSize(13);
    font.setBold(true);
    label->setFont(font);
    QString text = message;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    label->setText(text);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    EtichettaAttesa = label;

    // Wider only when the message would be cut at the usual width.
    const QSize hint = label->sizeHint();
    const int width = qMax(StripWidth, hint.width() + 16);
    const int height = qMax(StripMinHeight, hint.height() + 8);
    window->setFixedSize(width, height);
    const QRect over = mainFormGeometry();
    window->move(over.center() - QPoint(width / 2, height / 2));
    WaitForm = window;

    window->show();
    // The caller usually blocks the event loop next: let the window system map the strip and
    // paint it now, without delivering any input meanwhile.
    const QDeadlineTimer deadline(ExposeWaitMs);
    while (WaitForm && WaitForm->windowHandle() && !WaitForm->windowHandle()->isExposed() &&
           !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    if (WaitForm)
        WaitForm->repaint();
    return true;
}

bool WaitStrip::FineAttesa()
{
    if (!WaitForm)
        return false;
    QWidget* window = WaitForm;
    WaitForm = nullptr;
    window->hide();
    delete window;
    return true;
}

} // namespace kestrova
