#include "app/splashscreen.h"

#include "app/passworddialog.h"
#include "lang/version.h"

#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace kestrova {

SplashScreen* AboutBox = nullptr;

namespace {
constexpr int HoldMs = 1500;
constexpr int FadeStepMs = 1;
constexpr int AlphaStep = 5;
} // namespace

SplashScreen::SplashScreen(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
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

    productNameLabel = new QLabel(QStringLiteral("Kestrova for TA Series"), panel);
    productNameLabel->setObjectName(QStringLiteral("ProductName"));
    QFont big = productNameLabel->font();
    big.setPixelSize(24);
    big.setBold(true);
    productNameLabel->setFont(big);
    commentsLabel = new QLabel(QStringLiteral("VM1-VM2-VM3 Series \\  TA1-TA2-TA2E Series"), panel);
    commentsLabel->setObjectName(QStringLiteral("Comments"));
    QFont mid = commentsLabel->font();
    mid.setPixelSize(14);
    commentsLabel->setFont(mid);
    versionLabel = new QLabel(panel);
    versionLabel->setObjectName(QStringLiteral("Version"));
    for (QLabel* label : {productNameLabel, commentsLabel, versionLabel})
        label->setAlignment(Qt::AlignCenter);

    auto* column = new QVBoxLayout(panel);
    column->addStretch(2);
    column->addWidget(productNameLabel);
    column->addSpacing(12);
    column->addWidget(commentsLabel);
    column->addStretch(3);
    column->addWidget(versionLabel);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);

    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());

    holdTimer = new QTimer(this);
    holdTimer->setInterval(HoldMs);
    connect(holdTimer, &QTimer::timeout, this, &SplashScreen::holdOver);
    fadeTimer = new QTimer(this);
    fadeTimer->setInterval(FadeStepMs);
    fadeTimer->setTimerType(Qt::PreciseTimer);
    connect(fadeTimer, &QTimer::timeout, this, &SplashScreen::fadeStep);

    createPasswordDialog = [] {
        PW = new PasswordDialog;
        PW->show();
    };
    AboutBox = this;
}

SplashScreen::~SplashScreen()
{
    if (AboutBox == this)
        AboutBox = nullptr;
}

bool SplashScreen::opacityAvailable()
{
    // Platforms without window opacity only warn at every step; the fade then shows nothing.
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1StringView("offscreen") && platform != QLatin1StringView("minimal");
}

void SplashScreen::setWindowAlpha(QWidget* window, int alpha)
{
    if (window && opacityAvailable())
        window->setWindowOpacity(qBound(0, alpha, 255) / 255.0);
}

void SplashScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!fadeFinished_ && !holdTimer->isActive() && !fadeTimer->isActive())
        holdTimer->start();
    setWindowAlpha(this, alpha_);
    versionLabel->setText(FileVersionText());
}

void SplashScreen::holdOver()
{
    holdTimer->stop();
    fadeTimer->start();
}

void SplashScreen::fadeStep()
{
    if (fadeFinished_)
        return;
    alpha_ -= AlphaStep;
    if (alpha_ >= 0) {
        setWindowAlpha(this, alpha_);
        return;
    }
    // Stop first: a dialog that fails to come up must not be retried every millisecond.
    fadeFinished_ = true;
    fadeTimer->stop();
    if (createPasswordDialog)
        createPasswordDialog();
    hide();
}

} // namespace kestrova
