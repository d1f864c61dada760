/*
 * Shows a frameless window with the product name and version, holds it for a moment, fades it out
 * and then brings up the password dialog. The first show starts Timer2 for the hold; its timeout
 * starts Timer1, whose ticks lower alpha_ until it falls below zero. fadeFinished_ then keeps the
 * sequence from running a second time. The dialog comes from a replaceable function, so the fade
 * does not depend on how it is built.
 */
#include "app/about.h"

#include "app/password.h"
#include "lang/version.h"

#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace kestrova {

TAboutBox* AboutBox = nullptr;

namespace {
constexpr int HoldMs = 1500;
constexpr int FadeStepMs = 1;
// Counted down from 255, for example, the opacity reaches 0 after 51 ticks, and the 52nd ends the
// fade.
constexpr int AlphaStep = 5;
} // namespace

TAboutBox::TAboutBox(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("Kestrova_Series"));
    setFixedSize(461, 242);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameShape(QFrame::Box);
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    panel->setPalette(white);

    ProductName = new QLabel(QStringLiteral("Kestrova for TA Series"), panel);
    ProductName->setObjectName(QStringLiteral("ProductName"));
    QFont big = ProductName->font();
    big.setPixelSize(24);
    big.setBold(true);
    ProductName->setFont(big);
    Comments = new QLabel(QStringLiteral("VM1-VM2-VM3 Series \\  TA1-TA2-TA2E Series"), panel);
    Comments->setObjectName(QStringLiteral("Comments"));
    QFont mid = Comments->font();
    mid.setPixelSize(14);
    Comments->setFont(mid);
    Version = new QLabel(panel);
    Version->setObjectName(QStringLiteral("Version"));
    for (QLabel* label : {ProductName, Comments, Version})
        label->setAlignment(Qt::AlignCenter);

    auto* column = new QVBoxLayout(panel);
    column->addStretch(2);
    column->addWidget(ProductName);
    column->addSpacing(12);
    column->addWidget(Comments);
    column->addStretch(3);
    column->addWidget(Version);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);

    // Puts the window's middle on the middle of the screen. For 461 x 242 the offset is (230,
    // 120), so a screen centre of (959, 539) places the corner at (729, 419).
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());

    Timer2 = new QTimer(this);
    Timer2->setInterval(HoldMs);
    connect(Timer2, &QTimer::timeout, this, &TAboutBox::Timer2Timer);
    Timer1 = new QTimer(this);
    Timer1->setInterval(FadeStepMs);
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, &TAboutBox::Timer1Timer);

    // The dialog gets no parent, so it does not vanish with this window when that hides.
    createPasswordDialog = [] {
        PW = new TPW;
        PW->show();
    };
    AboutBox = this;
}

TAboutBox::~TAboutBox()
{
    // A newer window may have taken over the global pointer; only the one it still points to
    // clears it.
    if (AboutBox == this)
        AboutBox = nullptr;
}

bool TAboutBox::opacityAvailable()
{
    // Platforms without window opacity only warn at every step; the fade then shows nothing.
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1StringView("offscreen") && platform != QLatin1StringView("minimal");
}

void TAboutBox::SetTransparentForm(QWidget* window, int alpha)
{
    // Clamps alpha to 0 to 255 and scales it to Qt's range of 0.0 to 1.0. A null window is
    // ignored.
    if (window && opacityAvailable())
        window->setWindowOpacity(qBound(0, alpha, 255) / 255.0);
}

void TAboutBox::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window can be shown more than once. The hold starts only if neither timer is running and
    // the fade has not ended, so showing it again does not restart the sequence.
    if (!fadeFinished_ && !Timer2->isActive() && !Timer1->isActive())
        Timer2->start();
    SetTransparentForm(this, alpha_);
    Version->setText(FileVersionText());
}

void TAboutBox::Timer2Timer()
{
    // The timer repeats by default; stopping it here makes the hold happen once.
    Timer2->stop();
    Timer1->start();
}

void TAboutBox::Timer1Timer()
{
    if (fadeFinished_)
        return;
    alpha_ -= AlphaStep;
    // Zero is still applied as a fully transparent step; only a negative value ends the fade.
    if (alpha_ >= 0) {
        SetTransparentForm(this, alpha_);
        return;
    }
    // Stop first: a dialog that fails to come up must not be retried every millisecond.
    fadeFinished_ = true;
    Timer1->stop();
    // The dialog opens before this window hides, and an empty function is skipped.
    if (createPasswordDialog)
        createPasswordDialog();
    hide();
}

} // namespace kestrova
