#include "status/widgets/form1.h"

#include <QTest>

using namespace kestrova;

class TestForm1 : public QObject {
    Q_OBJECT
private slots:
    void showsLinesAndClearsOnDoubleClick()
    {
        TForm1 monitor;
        QCOMPARE(monitor.windowTitle(), QStringLiteral("Form1"));
        QVERIFY(!monitor.isMonitorVisible());
        monitor.showMonitor();
        QVERIFY(monitor.isMonitorVisible());
        monitor.addMonitorLines({QStringLiteral("a"), QStringLiteral("b")});
        QCOMPARE(monitor.ListBox1->count(), 2);
        QTest::mouseDClick(monitor.ListBox1->viewport(), Qt::LeftButton);
        QCOMPARE(monitor.ListBox1->count(), 0);
    }
};

QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
