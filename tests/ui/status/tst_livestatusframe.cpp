// The live-status frame fed by a status record built by hand: every kind of indicator takes its
// value, the LEDs show the pictures of their kind, gauges beyond their scale stay inside their
// track, the panel's texts are shown without their padding, and the 868 MHz units land in the
// grid row of their number.

#include "status/panelstatus.h"
#include "ui/status/drawprogresscell.h"
#include "ui/status/ledindicator.h"
#include "ui/status/livestatusframe.h"

#include <QLabel>
#include <QTest>

using namespace kestrova;
using namespace Qt::StringLiterals;

namespace {

// A 448-byte status: {offset, value}...
QByteArray statusBlock(std::initializer_list<std::pair<int, int>> bytes)
{
    QByteArray block(448, '\0');
    for (const auto& [offset, value] : bytes)
        block[offset] = char(value);
    return block;
}

QColor at(StatusGrid* grid, int col, int row)
{
    const QImage image = grid->grab().toImage();
    return image.pixelColor(grid->cellRect(col, row).center());
}

const QColor PictureBlue{0, 120, 215};

} // namespace

class TestLiveStatusFrame : public QObject {
    Q_OBJECT

private slots:
    void startsDark()
    {
        LiveStatusFrame frame;
        frame.resize(1000, 800);
        QCOMPARE(frame.TEXT_TELEC.at(0), u"--1"_s);
        QCOMPARE(frame.TEXT_SIRENA.at(7), u"--8"_s);
        QCOMPARE(frame.TEXT_DEVICE.at(63), u"--64"_s);
        QCOMPARE(frame.LABELBAT.at(5), u"..."_s);
        QCOMPARE(frame.creditLabel->text(), u"-----------------"_s);
        QCOMPARE(frame.LED_DEVICE.at(3).at(0), LiveStatusFrame::ledOff);
        QCOMPARE(at(frame.radio868DeviceGrid, 1, 1), PictureBlue); // tamper
        QCOMPARE(at(frame.radio868DeviceGrid, 3, 1), PictureBlue); // input 1
        QCOMPARE(at(frame.zonesGrid, 1, 0), LedHighlight);
    }

    void showsAHandBuiltStatus()
    {
        LiveStatusFrame frame;
        frame.resize(1000, 800);
        QByteArray block = statusBlock({
            {0, 0x01},   // zone 1
            {7, 0x80},   // zone 64
            {10, 0x01},  // output 17
            {58, 0x5F},  // GSM level 7 (175 %), mains failure, battery level 5 (100 %)
            {59, 0x05},  // panel and peripheral tamper
            {64, 0x81},  // 433 MHz device 1: input 1 and tamper
            {65, 0xFF},  // device 2 absent
            {127, 0x50}, // device 64: input 5, supervision lost
            {128, 0x94}, // device 1: battery 50 %, signal 90 %
            {212, 0x40}, // 868 MHz unit 21 (siren 1): supervision lost
            {216, 0x04}, // unit 25 (device 1): input 3
            {272, 0x80}, // unit 81 (device 33): tamper
            {376, 0x23}, // unit 57 (remote control 21): battery 40 %, signal 20 %
            {400, 0x09}, // unit 81: battery 100 %, signal "??"
        });
        block.replace(11, 8, QByteArray("MOVI\0  \0", 8));
        block.replace(19, 25, QByteArray(25, ' '));
        block.replace(44, 6, QByteArray("12,5\0 ", 6));
        frame.showStatus(decodePanelStatus(block));

        QVERIFY(frame.LEDInputs.at(0));
        QVERIFY(!frame.LEDInputs.at(1));
        QVERIFY(frame.LEDInputs.at(63));
        QVERIFY(frame.LEDOutputs.at(16));
        QCOMPARE(at(frame.zonesGrid, 1, 0), LedRed);       // zone 1
        QCOMPARE(at(frame.zonesGrid, 1, 1), LedHighlight); // zone 2
        QCOMPARE(at(frame.zonesGrid, 7, 15), LedRed);      // zone 64
        QCOMPARE(at(frame.outputsGrid, 1, 16), LedYellow); // output 17
        QCOMPARE(at(frame.outputsGrid, 1, 15), LedHighlight);

        QVERIFY(frame.LEDStato.at(0)->Value());
        QVERIFY(!frame.LEDStato.at(1)->Value());
        QVERIFY(frame.LEDStato.at(2)->Value());
        QVERIFY(frame.LEDStato.at(3)->Value());
        QVERIFY(!frame.LEDStato.at(0)->hasBlinkTimer());
        QCOMPARE(frame.operatorLabel->text(), u"MOVI"_s);
        QCOMPARE(frame.creditLabel->text(), u"12,5 €"_s);
        QCOMPARE(frame.gsmSignalGauge->percent(), 175);
        QCOMPARE(frame.batteryGauge->percent(), 100);

        // The fill of a gauge beyond its scale ends at the track's edge.
        const QImage gauge = frame.gsmSignalGauge->grab().toImage();
        const int mid = gauge.height() / 2;
        QCOMPARE(gauge.pixelColor(gauge.width() - 2, mid), ProgressFillColor);
        QVERIFY(gauge.pixelColor(gauge.width() - 1, mid) != ProgressFillColor);

        QVERIFY(frame.LEDRadioTamper.at(0));
        QVERIFY(frame.LEDRadioIn.at(0).at(0));
        QVERIFY(!frame.LEDRadioTamper.at(1));
        QVERIFY(frame.LEDRadioIn.at(4).at(63));
        QVERIFY(frame.LEDRadioNoSup.at(63));
        QCOMPARE(frame.BARGRAFBAT.at(0), 50);
        QCOMPARE(frame.LABELSIG.at(0), u"90%"_s);
        QCOMPARE(at(frame.radio433Grid, 1, 1), QColor(253, 223, 15));   // device 1 tamper
        QCOMPARE(at(frame.radio433Grid, 2, 1), LedHighlight);           // supervision
        QCOMPARE(at(frame.radio433Grid, 3, 1), QColor(253, 223, 15));   // input 1
        QCOMPARE(at(frame.radio433Grid, 37, 16), QColor(253, 223, 15)); // device 64 input 5

        QCOMPARE(frame.LED_SIRENA.at(0).at(1), LiveStatusFrame::ledOn);
        QCOMPARE(frame.LED_SIRENA.at(0).at(0), LiveStatusFrame::ledOff);
        QCOMPARE(frame.LED_DEVICE.at(0).at(4), LiveStatusFrame::ledOn);
        QCOMPARE(frame.LED_DEVICE.at(32).at(0), LiveStatusFrame::ledOn);
        QCOMPARE(frame.BARGRAF_BAT_TELEC.at(20), 40);
        QCOMPARE(frame.BARGRAF_SIG_TELEC.at(20), 20);
        QCOMPARE(frame.BARGRAF_BAT_DEVICE.at(32), 100);
        QCOMPARE(frame.BARGRAF_SIG_DEVICE.at(32), 0);
        QCOMPARE(at(frame.radio868SirenGrid, 2, 1), LedRed);      // siren 1 supervision
        QCOMPARE(at(frame.radio868SirenGrid, 1, 1), PictureBlue); // siren 1 tamper
        QCOMPARE(at(frame.radio868DeviceGrid, 5, 1), LedRed);     // device 1 input 3
        QCOMPARE(at(frame.radio868DeviceGrid, 1, 33), LedRed);    // device 33 tamper

        // The next status switches everything back.
        frame.showStatus(decodePanelStatus(statusBlock({})));
        QVERIFY(!frame.LEDInputs.at(0));
        QVERIFY(!frame.LEDStato.at(0)->Value());
        QCOMPARE(at(frame.zonesGrid, 1, 0), LedHighlight);
        QCOMPARE(frame.LED_DEVICE.at(32).at(0), LiveStatusFrame::ledOff);
    }

    void panelTexts_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("shown");
        QTest::newRow("zero bytes inside and after") << u"AB\0C\0\0"_s << u"ABC"_s;
        QTest::newRow("trailing blanks") << u"OPER   "_s << u"OPER"_s;
        QTest::newRow("leading blanks kept") << u"  X"_s << u"  X"_s;
        QTest::newRow("nothing but padding") << u"\0 \0 "_s << QString();
    }
    void panelTexts()
    {
        QFETCH(QString, raw);
        QTEST(shownPanelText(raw), "shown");
        QCOMPARE(shownCredit(raw.left(6) + u" \u0402"_s), shownPanelText(raw.left(6)) + u" €"_s);
    }
};

QTEST_MAIN(TestLiveStatusFrame)
#include "tst_livestatusframe.moc"
