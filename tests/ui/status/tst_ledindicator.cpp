// The LED indicator: pictures of every style, recolouring, the border, the blink timer's life
// and the half-period of 0.

#include "ui/status/ledindicator.h"

#include <QSignalSpy>
#include <QTest>

using namespace kestrova;

Q_DECLARE_METATYPE(kestrova::TLEDStyle)

namespace {

QColor centre(const QImage& image)
{
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

QColor shown(LedIndicator& led)
{
    const QImage image = led.grab().toImage();
    return centre(image);
}

} // namespace

class TestLedIndicator : public QObject {
    Q_OBJECT

private slots:
    void styles_data()
    {
        QTest::addColumn<TLEDStyle>("style");
        QTest::addColumn<QSize>("size");
        QTest::newRow("small") << TLEDStyle::LEDSmall << QSize(16, 16);
        QTest::newRow("large") << TLEDStyle::LEDLarge << QSize(22, 22);
        QTest::newRow("square small") << TLEDStyle::LEDSqSmall << QSize(16, 16);
        QTest::newRow("square large") << TLEDStyle::LEDSqLarge << QSize(22, 22);
        QTest::newRow("vertical") << TLEDStyle::LEDVertical << QSize(16, 22);
        QTest::newRow("horizontal") << TLEDStyle::LEDHorizontal << QSize(22, 16);
    }
    // Every picture: a green body through the centre inside a black outline, silver outside,
    // the raised frame only when bordered; both images recoloured, the corner only unbordered.
    void styles()
    {
        QFETCH(TLEDStyle, style);
        QFETCH(QSize, size);
        for (const bool bordered : {true, false}) {
            const QImage picture = ledPicture(style, bordered);
            QCOMPARE(picture.size(), size);
            QCOMPARE(centre(picture), LedBodyColor);
            QCOMPARE(picture.pixelColor(1, size.height() / 2),
                     bordered ? LedOutsideColor : QColor(0, 0, 0));
            QCOMPARE(picture.pixelColor(0, 0), bordered ? QColor(Qt::white) : LedOutsideColor);
            QCOMPARE(picture.pixelColor(size.width() - 1, size.height() - 1),
                     bordered ? QColor(128, 128, 128) : LedOutsideColor);

            LedIndicator led;
            led.ChangeStyle(style);
            led.ChangeBorder(bordered);
            led.setTrueColor(LedRed);
            led.setFalseColor(LedHighlight);
            led.setBorderColor(QColor(10, 20, 30));
            QCOMPARE(led.size(), size);
            QCOMPARE(centre(led.images().lit), LedRed);
            QCOMPARE(centre(led.images().unlit), LedHighlight);
            const QColor corner = bordered ? QColor(Qt::white) : QColor(10, 20, 30);
            QCOMPARE(led.images().lit.pixelColor(0, 0), corner);
            QCOMPARE(led.images().unlit.pixelColor(0, 0), corner);
            // The outline keeps the body's colour from leaking out, and the surroundings in.
            QCOMPARE(led.images().lit.pixelColor(size.width() / 2, 0),
                     bordered ? QColor(Qt::white) : QColor(10, 20, 30));
        }
    }

    void greenTrueColourLeavesThePictureAsDrawn()
    {
        LedIndicator led;
        led.setTrueColor(LedBodyColor);
        QCOMPARE(led.images().lit, ledPicture(TLEDStyle::LEDSmall, true));
        QImage image = ledPicture(TLEDStyle::LEDLarge, false);
        const QImage before = image;
        floodFill(image, {11, 11}, LedBodyColor);
        floodFill(image, {-1, 40}, Qt::red);
        QCOMPARE(image, before);
    }

    void valueSwitchesTheShownImage()
    {
        LedIndicator led;
        led.ChangeBlink(false);
        led.setTrueColor(LedRed);
        led.setFalseColor(LedHighlight);
        QCOMPARE(shown(led), LedHighlight);
        led.ChangeValue(true);
        QCOMPARE(shown(led), LedRed);
        QVERIFY(!led.hasBlinkTimer());
        led.ChangeValue(false);
        QCOMPARE(shown(led), LedHighlight);
    }

    // The timer exists only while the LED is lit and blinking, and blinking survives a colour
    // change.
    void blinkTimerLifecycle()
    {
        LedIndicator led;
        led.setInterval(10);
        QSignalSpy ticks(&led, &LedIndicator::OnTimer);
        QVERIFY(led.Blink());
        QVERIFY(!led.hasBlinkTimer());
        led.ChangeValue(true);
        QVERIFY(led.hasBlinkTimer());
        QVERIFY(!led.ColorTemp());
        QTRY_VERIFY(ticks.size() >= 3);
        QCOMPARE(ticks.first().first().value<LedIndicator*>(), &led);

        led.setTrueColor(LedYellow);
        QVERIFY(led.hasBlinkTimer());
        QCOMPARE(led.TrueColor(), LedYellow);

        led.ChangeBlink(false);
        QVERIFY(!led.hasBlinkTimer());
        QVERIFY(!led.ColorTemp()); // stopped on the lit image
        QCOMPARE(shown(led), LedYellow);

        led.ChangeBlink(true);
        QVERIFY(led.hasBlinkTimer());
        led.ChangeValue(false);
        QVERIFY(!led.hasBlinkTimer());
        QVERIFY(led.ColorTemp());
    }

    void intervalOfZeroMeansNoBlinking()
    {
        LedIndicator led;
        led.setInterval(0);
        led.ChangeValue(true);
        QVERIFY(!led.hasBlinkTimer());
        QVERIFY(!led.ColorTemp());
        led.setInterval(20);
        QVERIFY(led.hasBlinkTimer());
        led.setInterval(-5);
        QVERIFY(!led.hasBlinkTimer());
        QVERIFY(!led.ColorTemp());
    }

    void mouseEvents()
    {
        LedIndicator led;
        QSignalSpy clicks(&led, &LedIndicator::OnClick);
        QTest::mouseClick(&led, Qt::LeftButton, {}, QPoint(8, 8));
        QCOMPARE(clicks.size(), 1);
    }
};

QTEST_MAIN(TestLedIndicator)
#include "tst_ledindicator.moc"
