#pragma once

#include "ui/status/ledimages.h"

#include <QWidget>

class QTimer;

namespace kestrova {

// One on/off indicator drawn as an LED: lit in one colour, unlit in another, optionally
// blinking while lit. Its two images are rebuilt only when the style, the border or a colour
// changes; switching the value only picks one of them.
class LedIndicator : public QWidget {
    Q_OBJECT
public:
    explicit LedIndicator(QWidget* parent = nullptr);
    ~LedIndicator() override;

    QColor TrueColor() const { return fTrueColor; }
    QColor FalseColor() const { return fFalseColor; }
    QColor BorderColor() const { return fBordColor; }
    bool Blink() const { return fBlink; }
    bool Bordered() const { return fBordered; }
    bool Value() const { return fValue; }
    int Interval() const { return fInterval; }
    TLEDStyle LEDStyle() const { return fLEDStyle; }
    int Tag() const { return fTag; }

    void setTrueColor(const QColor& color);
    void setFalseColor(const QColor& color);
    void setBorderColor(const QColor& color);
    void ChangeBlink(bool blink);
    void ChangeBorder(bool bordered);
    void ChangeValue(bool value);
    // A half-period of 0 or less means no blinking.
    void setInterval(int interval);
    void ChangeStyle(TLEDStyle style);
    void setTag(int tag) { fTag = tag; }

    // The image now shown: false the lit one, true the unlit one.
    bool ColorTemp() const { return m_colorTemp; }
    bool hasBlinkTimer() const { return fLedTimer != nullptr; }
    const LedImages& images() const { return m_images; }

signals:
    void OnTimer(kestrova::LedIndicator* sender);
    void OnMouseEnter(kestrova::LedIndicator* sender);
    void OnMouseLeave(kestrova::LedIndicator* sender);
    void OnClick(kestrova::LedIndicator* sender);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void CreateLedBitmap();
    void setColour(QColor& colour, const QColor& value);
    void startTimer();
    void stopTimer();
    void updateTimer();
    void tick();

    QColor fTrueColor = LedLime;
    QColor fFalseColor = LedSilver;
    QColor fBordColor = LedButtonFace;
    bool fBordered = true;
    bool fBlink = true;
    TLEDStyle fLEDStyle = TLEDStyle::LEDSmall;
    int fInterval = 1000;
    bool fValue = false;
    int fTag = 0;
    bool m_colorTemp = true;
    QTimer* fLedTimer = nullptr;
    LedImages m_images;
};

} // namespace kestrova
