/*
 * Tests TSendingDlg, the progress window of an exchange: its title, its list of lines, its two
 * bars and its refusal to close while LinkState says an exchange is running. The dialog registers
 * with the PanelSession when built, receives the session's progressLine signal and withdraws when
 * destroyed.
 */
#include "link/widgets/sendingdlg.h"
#include "support/memorylinkdata.h"

#include <QTest>

using namespace kestrova;
using namespace kestrova::test;

class TestSendingDlg : public QObject {
    Q_OBJECT
private slots:
    void captionNamesTheInstallation()
    {
        LinkState state;
        PanelSession session(state);
        MemoryLinkData data;
        data.fields[QStringLiteral("_NomeCliente")] = QStringLiteral("Rossi");
        data.fields[QStringLiteral("_TipoCentrale")] = QStringLiteral("MODEL TA2");
        TSendingDlg dialog(session, &data);
        dialog.showProgress();
        // The start and the end of the title are compared separately, which leaves the version
        // between them free to change.
        QVERIFY(dialog.windowTitle().startsWith(QStringLiteral("Kestrova- V")));
        QVERIFY(dialog.windowTitle().endsWith(QStringLiteral("   (Rossi)  MODEL TA2")));
    }

    // The line added while the window is hidden is gone after the first showProgress(). The second
    // call finds the window visible and keeps the list, so "a" survives and "b" makes two.
    void listClearsOnlyWhenItBecomesVisible()
    {
        LinkState state;
        PanelSession session(state);
        TSendingDlg dialog(session);
        dialog.addProgressLine(QStringLiteral("old"));
        dialog.showProgress();
        QCOMPARE(dialog.ListBox1->count(), 0);
        dialog.addProgressLine(QStringLiteral("a"));
        dialog.showProgress();
        dialog.addProgressLine(QStringLiteral("b"));
        QCOMPARE(dialog.ListBox1->count(), 2);
        // The newest line becomes the current one, which keeps it in view as the list grows.
        QCOMPARE(dialog.ListBox1->currentItem()->text(), QStringLiteral("b"));
        dialog.setCommandBar(62, 7);
        dialog.setPartBar(3, 2);
        QCOMPARE(dialog.ProgressBar1->maximum(), 62);
        QCOMPARE(dialog.ProgressBar1->value(), 7);
        QCOMPARE(dialog.ProgressBar2->value(), 2);
    }

    // The dialog shows each line the session reports once, and leaves the session with it.
    void hearsTheSessionsLines()
    {
        LinkState state;
        PanelSession session(state);
        {
            TSendingDlg dialog(session);
            QCOMPARE(session.progressView(), &dialog);
            dialog.showProgress();
            emit session.progressLine(QStringLiteral("retry to send..."));
            // A count of one also shows that the signal is connected once and no line is doubled.
            QCOMPARE(dialog.ListBox1->count(), 1);
            QCOMPARE(dialog.ListBox1->currentItem()->text(), QStringLiteral("retry to send..."));
        }
        QVERIFY(!session.progressView());
        // Emitting after the dialog is destroyed must reach nothing and do no harm.
        emit session.progressLine(QStringLiteral("nobody"));
    }

    // Both ways out are tried, close() and reject(), the latter being what Escape calls in a
    // dialog. Clearing ExchangeBusy is enough to let the window close again.
    void cannotBeClosedDuringAnExchange()
    {
        LinkState state;
        PanelSession session(state);
        TSendingDlg dialog(session);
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

QTEST_MAIN(TestSendingDlg)
#include "tst_sendingdlg.moc"
