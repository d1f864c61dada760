#include "ui/windows/framemonitor.h"

#include <QTest>

using namespace kestrova;

class TestFrameMonitor : public QObject {
    Q_OBJECT
private slots:
    void showsLinesAndClearsOnDoubleClick()
    {
        LinkState state;
        PanelSession session(state);
        FrameMonitor monitor(session);
        QCOMPARE(monitor.windowTitle(), QStringLiteral("Form1"));
        QVERIFY(!monitor.isMonitorVisible());
        monitor.showMonitor();
        QVERIFY(monitor.isMonitorVisible());
        monitor.addMonitorLines({QStringLiteral("a"), QStringLiteral("b")});
        QCOMPARE(monitor.framesList->count(), 2);
        QTest::mouseDClick(monitor.framesList->viewport(), Qt::LeftButton);
        QCOMPARE(monitor.framesList->count(), 0);
    }

    void leavesTheSessionWithTheWindow()
    {
        LinkState state;
        PanelSession session(state);
        {
            FrameMonitor monitor(session);
            QCOMPARE(session.frameMonitor(), &monitor);
        }
        QVERIFY(!session.frameMonitor());
        QVERIFY(!session.link().monitorVisible());
    }

    void controlBytesShowAsDots()
    {
        LinkState state;
        PanelSession session(state);
        FrameMonitor monitor(session);
        monitor.addMonitorLines({QStringLiteral("Dec:  2         ascii: \x02"),
                                 QStringLiteral("Dec:  0         asci: ") + QChar(0),
                                 QStringLiteral("Dec:  127         asci: \x7f"),
                                 QStringLiteral("Dec:  65         asci: A"),
                                 QStringLiteral("Dec:  209         asci: ") + QChar(0xD1)});
        const QStringList expected{
            QStringLiteral("Dec:  2         ascii: ."), QStringLiteral("Dec:  0         asci: ."),
            QStringLiteral("Dec:  127         asci: ."), QStringLiteral("Dec:  65         asci: A"),
            QStringLiteral("Dec:  209         asci: ") + QChar(0xD1)};
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(monitor.framesList->item(i)->text(), expected.at(i));
    }
};

QTEST_MAIN(TestFrameMonitor)
#include "tst_framemonitor.moc"
