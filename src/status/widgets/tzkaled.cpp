/*
 * Shows one of two prepared LED images and blinks between them while the value is on. A change of
 * colour, style or border rebuilds the images; a change of value, blinking or interval goes
 * through updateTimer, which alone decides whether the timer runs. m_colorTemp picks the image,
 * true meaning unlit, and is flipped by each tick.
 */
#include "status/widgets/tzkaled.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace kestrova {

TzkALed::TzkALed(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    CreateLedBitmap();
}

TzkALed::~TzkALed() = default;

void TzkALed::CreateLedBitmap()
{
    setFixedSize(ledSize(fLEDStyle));
    m_images = buildLedImages(fLEDStyle, fBordered, fTrueColor, fFalseColor, fBordColor);
}

// `colour` is one of the widget's own colour fields. Blinking is stopped around the rebuild, so it
// starts again with the lit image.
void TzkALed::setColour(QColor& colour, const QColor& value)
{
    if (colour == value)
        return;
    const bool blink = fBlink;
    if (blink)
        ChangeBlink(false);
    colour = value;
    CreateLedBitmap();
    ChangeBlink(blink);
    update();
}

void TzkALed::setTrueColor(const QColor& color)
{
    setColour(fTrueColor, color);
}

void TzkALed::setFalseColor(const QColor& color)
{
    setColour(fFalseColor, color);
}

void TzkALed::setBorderColor(const QColor& color)
{
    setColour(fBordColor, color);
}

void TzkALed::ChangeStyle(TLEDStyle style)
{
    if (fLEDStyle == style)
        return;
    fLEDStyle = style;
    CreateLedBitmap();
    update();
}

void TzkALed::ChangeBorder(bool bordered)
{
    if (fBordered == bordered)
        return;
    fBordered = bordered;
    CreateLedBitmap();
    update();
}

void TzkALed::ChangeValue(bool value)
{
    if (fValue == value)
        return;
    fValue = value;
    // The image of the value first, so that stopping a blink never leaves a lit LED dark.
    m_colorTemp = !value;
    updateTimer();
    update();
}

void TzkALed::ChangeBlink(bool blink)
{
    if (fBlink == blink)
        return;
    m_colorTemp = !fValue;
    fBlink = blink;
    updateTimer();
    update();
}

// An interval of 0 or less stops the blinking and leaves the steady image of the value.
void TzkALed::setInterval(int interval)
{
    fInterval = interval;
    if (fLedTimer && interval > 0)
        fLedTimer->setInterval(interval);
    updateTimer();
}

void TzkALed::updateTimer()
{
    if (fValue && fBlink && fInterval > 0) {
        startTimer();
    } else {
        // Without blinking the image follows the value again, even if the timer stopped in the
        // dark phase.
        stopTimer();
        m_colorTemp = !fValue;
        update();
    }
}

void TzkALed::startTimer()
{
    // A running timer keeps its phase.
    if (fLedTimer)
        return;
    m_colorTemp = false;
    fLedTimer = new QTimer(this);
    fLedTimer->setInterval(fInterval);
    connect(fLedTimer, &QTimer::timeout, this, &TzkALed::tick);
    fLedTimer->start();
}

void TzkALed::stopTimer()
{
    delete fLedTimer;
    fLedTimer = nullptr;
}

void TzkALed::tick()
{
    // Flipped before the signal, so a listener finds the new phase.
    m_colorTemp = !m_colorTemp;
    update();
    emit OnTimer(this);
}

void TzkALed::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(rect(), m_colorTemp ? m_images.unlit : m_images.lit);
}

void TzkALed::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    emit OnMouseEnter(this);
}

void TzkALed::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    emit OnMouseLeave(this);
}

void TzkALed::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    // A press dragged off the LED before release is no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit OnClick(this);
}

} // namespace kestrova
