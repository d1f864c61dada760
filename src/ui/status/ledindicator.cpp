#include "ui/status/ledindicator.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace kestrova {

LedIndicator::LedIndicator(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    CreateLedBitmap();
}

LedIndicator::~LedIndicator() = default;

void LedIndicator::CreateLedBitmap()
{
    setFixedSize(ledSize(fLEDStyle));
    m_images = buildLedImages(fLEDStyle, fBordered, fTrueColor, fFalseColor, fBordColor);
}

void LedIndicator::setColour(QColor& colour, const QColor& value)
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

void LedIndicator::setTrueColor(const QColor& color)
{
    setColour(fTrueColor, color);
}

void LedIndicator::setFalseColor(const QColor& color)
{
    setColour(fFalseColor, color);
}

void LedIndicator::setBorderColor(const QColor& color)
{
    setColour(fBordColor, color);
}

void LedIndicator::ChangeStyle(TLEDStyle style)
{
    if (fLEDStyle == style)
        return;
    fLEDStyle = style;
    CreateLedBitmap();
    update();
}

void LedIndicator::ChangeBorder(bool bordered)
{
    if (fBordered == bordered)
        return;
    fBordered = bordered;
    CreateLedBitmap();
    update();
}

void LedIndicator::ChangeValue(bool value)
{
    if (fValue == value)
        return;
    fValue = value;
    // The image of the value first, so that stopping a blink never leaves a lit LED dark.
    m_colorTemp = !value;
    updateTimer();
    update();
}

void LedIndicator::ChangeBlink(bool blink)
{
    if (fBlink == blink)
        return;
    m_colorTemp = !fValue;
    fBlink = blink;
    updateTimer();
    update();
}

void LedIndicator::setInterval(int interval)
{
    fInterval = interval;
    if (fLedTimer && interval > 0)
        fLedTimer->setInterval(interval);
    updateTimer();
}

void LedIndicator::updateTimer()
{
    if (fValue && fBlink && fInterval > 0) {
        startTimer();
    } else {
        stopTimer();
        m_colorTemp = !fValue;
        update();
    }
}

void LedIndicator::startTimer()
{
    if (fLedTimer)
        return;
    m_colorTemp = false;
    fLedTimer = new QTimer(this);
    fLedTimer->setInterval(fInterval);
    connect(fLedTimer, &QTimer::timeout, this, &LedIndicator::tick);
    fLedTimer->start();
}

void LedIndicator::stopTimer()
{
    delete fLedTimer;
    fLedTimer = nullptr;
}

void LedIndicator::tick()
{
    m_colorTemp = !m_colorTemp;
    update();
    emit OnTimer(this);
}

void LedIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(rect(), m_colorTemp ? m_images.unlit : m_images.lit);
}

void LedIndicator::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    emit OnMouseEnter(this);
}

void LedIndicator::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    emit OnMouseLeave(this);
}

void LedIndicator::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit OnClick(this);
}

} // namespace kestrova
