/*
 * Table-driven test of the function that fits a wanted window rectangle into a screen's free area.
 * A row gives the wanted bounds, the area, a minimum size and the expected result, and one fixed
 * frame of 15, 26, 15 and 4 pixels applies to them. The position is that of the frame's outer
 * corner while the size leaves the frame out, so 30 pixels go off both width and height.
 */
#include "ui/windowbounds.h"

#include <QTest>

using namespace kestrova;

class TestWindowBounds : public QObject {
    Q_OBJECT
private slots:
    void fitWindowBounds_data()
    {
        QTest::addColumn<QRect>("wanted");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<QRect>("fitted");

        // Available areas: a task bar of 40 pixels at the bottom; 1920 x 1080 at scale 1.5 is
        // 1280 x 720 logical pixels.
        const QRect sxga(0, 0, 1280, 984), fullHd(0, 0, 1920, 1040), scaled(0, 0, 1280, 693);
        // With its frame this takes 1210 x 790, so in an area 1280 wide the left edge can be at
        // most 70.
        const QRect designed(100, 80, 1180, 760);
        QTest::newRow("1920x1080: bounds that fit are kept")
            << designed << fullHd << QSize() << designed;
        QTest::newRow("1280x1024: the designed window is moved in from the right")
            << designed << sxga << QSize() << QRect(70, 80, 1180, 760);
        QTest::newRow("1920x1080 at 1.5: shrunk to the height, then moved to the top")
            << designed << scaled << QSize() << QRect(70, 0, 1180, 663);
        QTest::newRow("bounds stored on a larger screen: shrunk to the area")
            << QRect(1900, 1000, 1900, 1040) << sxga << QSize() << QRect(0, 0, 1250, 954);
        QTest::newRow("left of and above the screen: moved inside")
            << QRect(-300, -50, 800, 600) << fullHd << QSize() << QRect(0, 0, 800, 600);
        QTest::newRow("a second screen's area on the right")
            << QRect(1800, 100, 800, 600) << QRect(1920, 0, 1280, 1024) << QSize()
            << QRect(1920, 100, 800, 600);
        // The minimum wins over the area: 800 + 30 exceeds 693, and the top stays at 0 instead of
        // going negative.
        QTest::newRow("a window that cannot shrink enough keeps its top-left corner visible")
            << designed << scaled << QSize(1180, 800) << QRect(70, 0, 1180, 800);
    }
    void fitWindowBounds()
    {
        QFETCH(QRect, wanted);
        QFETCH(QRect, available);
        QFETCH(QSize, minimum);
        QFETCH(QRect, fitted);
        const QMargins frame(15, 26, 15, 4);
        QCOMPARE(kestrova::fitWindowBounds(wanted, available, frame, minimum), fitted);
    }
};

QTEST_MAIN(TestWindowBounds)
#include "tst_windowbounds.moc"
