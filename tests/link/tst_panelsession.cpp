// The panel session as the windows hear it: what the exchange reports arrives once, as the
// session's signals, and never also through the window or the progress dialog it switches.

#include "link/panelsession.h"
#include "support/linkbench.h"

#include <QSignalSpy>
#include <QTest>

using namespace kestrova;
using namespace kestrova::test;

namespace {

const QString Success = QStringLiteral("Operación exitosa");

// Counts the outcomes that reach the window directly; under a session there must be none.
struct OutcomeCountingWindow : RecordingWindow {
    void loggedIn(bool) override { ++outcomes; }
    void exchangeFinished(bool) override { ++outcomes; }
    int outcomes = 0;
};

struct Bench : SessionBench {
    Bench()
    {
        connect();
        stubPayloads(); // the sequencing, not the payloads
        session.setWindow(&window);
        session.setProgressView(&progress);
    }
    OutcomeCountingWindow window;
    RecordingProgress progress;
};

struct AnsweringQuestions : ExchangeQuestions {
    bool askModelMismatch() override
    {
        ++asked;
        return answer;
    }
    bool answer = true;
    int asked = 0;
};

} // namespace

class TestPanelSession : public QObject {
    Q_OBJECT
private slots:
    void outcomesArriveOnceAsSignals_data()
    {
        QTest::addColumn<int>("loginStatus");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("rights"); // loggedIn(true) signals
        QTest::newRow("full rights: the list reaches its end") << 0x00 << true << 1;
        QTest::newRow("keypad in use: the list is aborted") << 0x81 << false << 0;
    }
    void outcomesArriveOnceAsSignals()
    {
        QFETCH(int, loginStatus);
        QFETCH(bool, ok);
        QFETCH(int, rights);
        Bench bench;
        bench.panel.setLoginStatus(quint8(loginStatus));
        MessageRecorder boxes;
        QSignalSpy started(&bench.session, &PanelSession::exchangeStarted);
        QSignalSpy finished(&bench.session, &PanelSession::exchangeFinished);
        QSignalSpy loggedIn(&bench.session, &PanelSession::loggedIn);
        QSignalSpy lines(&bench.session, &PanelSession::progressLine);

        QVERIFY(bench.session.start(3, false));
        bench.run();
        QCOMPARE(started.size(), 1);
        QCOMPARE(started.first(), (QVariantList{3, false}));
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first(), (QVariantList{3, ok}));
        QCOMPARE(int(loggedIn.count(QVariantList{true})), rights);
        QCOMPARE(boxes.texts().last(),
                 ok ? Success : ExchangeSequencer::abortMessage(ABORT_USER_KEYBOARD, false));
        // The window gets what the exchange switches, the progress dialog its showing and bars;
        // the outcomes and the lines come only from the session.
        QCOMPARE(bench.window.statusPanels.value(0), QStringLiteral("DESCONECTADO"));
        QCOMPARE(bench.window.outcomes, 0);
        QVERIFY(bench.progress.allLines.isEmpty());
        if (ok) {
            QVERIFY(bench.progress.shows > 0);
            QVERIFY(!lines.isEmpty());
            QVERIFY(lines.last().first().toString().endsWith(QStringLiteral("  ........Ok")));
        }
    }

    void liveStatusArrivesOnceARefresh()
    {
        Bench bench;
        MessageRecorder boxes;
        QSignalSpy live(&bench.session, &PanelSession::liveStatus);
        bench.window.checked[MainAction::Action4] = true;
        QVERIFY(bench.session.start(TABCMD_LIVE, false));
        for (int i = 0; i < 14; ++i)
            QVERIFY(bench.timer.tick());
        QCOMPARE(live.size(), 2);
        QVERIFY2(bench.window.statuses.isEmpty(), "the window hears the status from the session");
        bench.session.stop();
        QVERIFY(!bench.timer.isEnabled());
    }

    // The model question goes to whoever the session is given; no box is shown then.
    void modelQuestionAnsweredThroughTheSession_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("installer goes on") << true;
        QTest::newRow("installer stops") << false;
    }
    void modelQuestionAnsweredThroughTheSession()
    {
        QFETCH(bool, answer);
        Bench bench;
        QByteArray status(448, '\0');
        status[60] = char(3); // the installation is a model 2
        bench.panel.setStatusRecord(status);
        AnsweringQuestions questions;
        questions.answer = answer;
        bench.session.setQuestions(&questions);
        MessageRecorder boxes;
        QSignalSpy finished(&bench.session, &PanelSession::exchangeFinished);
        QVERIFY(bench.session.start(3, false));
        bench.run();
        QCOMPARE(questions.asked, 1);
        QVERIFY(!boxes.texts().contains(ExchangeSequencer::modelQuestion()));
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().at(1).toBool(), answer);
        QCOMPARE(boxes.texts().last(),
                 answer ? Success : ExchangeSequencer::abortMessage(ABORT_SESSION_LOST, false));

        // Without an answerer of its own the session asks through the message box again.
        bench.session.setQuestions(nullptr);
        boxes.queueAnswer(MsgResult::Yes);
        QVERIFY(bench.session.start(3, false));
        bench.run();
        QCOMPARE(questions.asked, 1);
        QCOMPARE(boxes.texts().count(ExchangeSequencer::modelQuestion()), 1);
    }
};

QTEST_MAIN(TestPanelSession)
#include "tst_panelsession.moc"
