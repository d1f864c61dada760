#include "support/memorylinkdata.h"
#include "ui/windows/progressdialog.h"

#include <QTest>

using namespace kestrova;
using namespace kestrova::test;

class TestProgressDialog : public QObject {
    Q_OBJECT
private slots:
    void captionNamesTheInstallation()
    {
        LinkState state;
        PanelSession session(state);
        MemoryLinkData data;
        data.fields[QStringLiteral("_NomeCliente")] = QStringLiteral("Rossi");
        data.fields[QStringLiteral("_TipoCentrale")] = QStringLiteral("MODEL TA2");
        ProgressDialog dialog(session, &data);
        dialog.showProgress();
        QVERIFY(dialog.windowTitle().startsWith(QStringLiteral("Kestrova- V")));
        QVERIFY(dialog.windowTitle().endsWith(QStringLiteral("   (Rossi)  MODEL TA2")));
    }

    void listClearsOnlyWhenItBecomesVisible()
    {
        LinkState state;
        PanelSession session(state);
        ProgressDialog dialog(session);
        dialog.addProgressLine(QStringLiteral("old"));
        dialog.showProgress();
        QCOMPARE(dialog.linesList->count(), 0);
        dialog.addProgressLine(QStringLiteral("a"));
        dialog.showProgress();
        dialog.addProgressLine(QStringLiteral("b"));
        QCOMPARE(dialog.linesList->count(), 2);
        QCOMPARE(dialog.linesList->currentItem()->text(), QStringLiteral("b"));
        dialog.setCommandBar(62, 7);
        dialog.setPartBar(3, 2);
        QCOMPARE(dialog.commandBar->maximum(), 62);
        QCOMPARE(dialog.commandBar->value(), 7);
        QCOMPARE(dialog.partBar->value(), 2);
    }

    // The dialog shows each line the session reports once, and leaves the session with it.
    void hearsTheSessionsLines()
    {
        LinkState state;
        PanelSession session(state);
        {
            ProgressDialog dialog(session);
            QCOMPARE(session.progressView(), &dialog);
            dialog.showProgress();
            emit session.progressLine(QStringLiteral("retry to send..."));
            QCOMPARE(dialog.linesList->count(), 1);
            QCOMPARE(dialog.linesList->currentItem()->text(), QStringLiteral("retry to send..."));
        }
        QVERIFY(!session.progressView());
        emit session.progressLine(QStringLiteral("nobody"));
    }

    void cannotBeClosedDuringAnExchange()
    {
        LinkState state;
        PanelSession session(state);
        ProgressDialog dialog(session);
        dialog.showProgress();
        state.ExchangeBusy = true;
        QVERIFY(!dialog.close());
        QVERIFY(dialog.isVisible());
        dialog.reject();
        QVERIFY(dialog.isVisible());
        state.ExchangeBusy = false;
        QVERIFY(dialog.close());
        QVERIFY(!dialog.isVisible());
    }
};

QTEST_MAIN(TestProgressDialog)
#include "tst_progressdialog.moc"
