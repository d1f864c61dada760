/*
 * Runs the exchange sequencer against a simulated panel and checks what the installer would see:
 * message boxes, progress lines, window state and the requests that reached the panel. An exchange
 * test builds a bench, prepares the panel or the payload handlers, and calls RecicleCommand with a
 * list number and a write flag. That call arms the bench timer; each tick then carries out a step,
 * either one at a time through tick() or to the end through run(). The bench's state, window and
 * progress objects are shared with the sequencer, so the checks after a run read its results
 * there. Handlers and recorders have to be in place before the ticks that use them.
 */
#include "codec/commandinfo.h"
#include "support/linkbench.h"

#include <QTest>

using namespace kestrova;
using namespace kestrova::test;

namespace {

// Text of the box that ends a completed exchange. Tests mostly compare the whole list of box texts
// with it, so an unexpected extra box fails them as well.
const QString Success = QStringLiteral("Operación exitosa");

// Builds the expected command list byte by byte, because the lists contain 0x00 and a C string
// literal would end there.
QByteArray list(std::initializer_list<int> commands)
{
    QByteArray bytes;
    for (int c : commands)
        bytes.append(char(c));
    return bytes;
}

// Counts the requests that carry the given command number in byte 4, so a request needs at least
// five bytes.
int requestsOf(const SimulatedPanel& panel, int command)
{
    // The quint8 cast keeps bytes from 0x80 up positive where char is signed, and the comparison
    // adds 1 or 0 to the count.
    int count = 0;
    for (const QByteArray& request : panel.requests())
        count += quint8(request.at(4)) == command;
    return count;
}

// A call that answers without a request and counts its calls.
LinkCallHandler countingCall(int& calls)
{
    // The counter is captured by reference, so it has to outlive the last call of the handler.
    // LOGINADMIN is the result that lets the exchange carry on to its next part.
    return [&calls](LinkCall&) {
        ++calls;
        return LOGINADMIN;
    };
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. Exchange tests create their own bench as a local, so session flags,
// retries and recorded requests do not carry over between rows.
class TestSequencer : public QObject {
    Q_OBJECT
private slots:
    // With no connection text there is nothing to open: RecicleCommand returns false, asks for the
    // link dialog once and leaves the timer off.
    void withoutConnectionTheLinkDialogOpens()
    {
        LinkBench bench;
        bench.state.ConnectionText.clear();
        int shown = 0;
        bench.sequencer.setShowLinkDialog([&] { ++shown; });
        QVERIFY(!bench.sequencer.RecicleCommand(1, false));
        QCOMPARE(shown, 1);
        QVERIFY(!bench.timer.isEnabled());
    }

    // Here the connection text remains but the port object is gone. RecicleCommand still returns
    // true, so a true result does not prove that an exchange is running; the timer tells that.
    void connectionChosenButNeverOpenedRunsNothing()
    {
        LinkBench bench;
        bench.state.Serial.reset();
        QVERIFY(bench.sequencer.RecicleCommand(1, false));
        QVERIFY(!bench.timer.isEnabled());
        QCOMPARE(bench.panel.requestCount(), 0);
    }

    // Expected command numbers in the order they run. A usual page list opens with login (0x00)
    // and status (0x01), continues with the page's own commands and closes with 0x3F.
    void commandLists_data()
    {
        QTest::addColumn<int>("tabCmd");
        QTest::addColumn<bool>("synced");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("users page")
            << 0 << false << list({0x00, 0x01, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x3F});
        QTest::newRow("zones page with the message list")
            << 1 << false << list({0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x07, 0x08, 0x09, 0x0A, 0x0B,
                                   0x0C, 0x28, 0x34, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F});
        // The flag drops the message list command 0x34 here, so 21 commands become 20. The groups
        // and text pages below keep 0x34 although their flag is set too.
        QTest::newRow("zones page while messages are in step")
            << 1 << true << list({0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x07, 0x08, 0x09, 0x0A,
                                  0x0B, 0x0C, 0x28, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F});
        QTest::newRow("outputs page in step")
            << 2 << true
            << list({0x00, 0x01, 0x02, 0x06, 0x0D, 0x0E, 0x0F, 0x10, 0x11, 0x12, 0x3F});
        QTest::newRow("partitions page in step")
            << 6 << true << list({0x00, 0x01, 0x13, 0x14, 0x15, 0x3F});
        QTest::newRow("groups page keeps the message list in step")
            << 7 << true << list({0x00, 0x01, 0x16, 0x17, 0x34, 0x3F});
        QTest::newRow("Contact ID page")
            << 10 << false
            << list({0x00, 0x01, 0x21, 0x22, 0x23, 0x24, 0x30, 0x31, 0x36, 0x37, 0x3F});
        QTest::newRow("list 19") << 19 << false << list({0x00, 0x01, 0x35, 0x36, 0x37, 0x3F});
        QTest::newRow("peripherals page") << 3 << false << list({0x00, 0x01, 0x02, 0x3F});
        QTest::newRow("other parameters page") << 5 << false << list({0x00, 0x01, 0x1D, 0x3F});
        QTest::newRow("arming block page") << 12 << false << list({0x00, 0x01, 0x1D, 0x3F});
        QTest::newRow("network page") << 16 << false << list({0x00, 0x01, 0x33, 0x35, 0x3F});
        QTest::newRow("text page in step keeps the message list")
            << 17 << true << list({0x00, 0x01, 0x34, 0x3F});
        QTest::newRow("priorities page") << 18 << false << list({0x00, 0x01, 0x38, 0x3F});
        // The live list has no 0x00, and the stop list below consists of 0x3F twice, so neither
        // makes a login request.
        QTest::newRow("live status starts without a login") << 100 << false << list({0x01, 0x3F});
        QTest::newRow("stop") << 101 << false << list({0x3F, 0x3F});
        QTest::newRow("event log") << 102 << false << list({0x00, 0x01, 0x32, 0x3F});
        // Reading and writing the identifiers use the same list, which goes from login straight to
        // 0x3D without the status command 0x01.
        QTest::newRow("868 identifiers read")
            << TABCMD_RADIO800_IDS << false << list({0x00, 0x3D, 0x3F});
        QTest::newRow("868 identifiers written") << 106 << false << list({0x00, 0x3D, 0x3F});
    }
    void commandLists()
    {
        QFETCH(int, tabCmd);
        QFETCH(bool, synced);
        QFETCH(QByteArray, expected);
        // value() throws if the list number is unknown, which fails the row. Comparing as hex
        // makes the zero bytes readable in the failure output.
        QCOMPARE(ExchangeSequencer::commandListFor(tabCmd, synced).value().toHex(),
                 expected.toHex());
    }

    // Commands 0x00 to 0x3F would be 64 entries; without 0x32 there are 63. Up to index 49 the
    // position equals the command number, and from index 50 the command is one higher, so index 50
    // holds 0x33 and index 62 holds 0x3F.
    void everythingListLeavesOutTheEventLog()
    {
        const QByteArray all = ExchangeSequencer::commandListFor(103, false).value();
        QCOMPARE(all.size(), 63);
        QVERIFY(!all.contains(char(0x32)));
        QCOMPARE(all.at(0), char(0x00));
        QCOMPARE(all.at(49), char(0x31));
        QCOMPARE(all.at(50), char(0x33));
        QCOMPARE(all.back(), char(0x3F));
        // Reading and writing everything share one list, and the synced flag does not shorten it.
        QCOMPARE(ExchangeSequencer::commandListFor(104, true), std::optional<QByteArray>(all));
        // Numbers 13 and 15 have no list. The result is an empty optional rather than an empty
        // list.
        QVERIFY(!ExchangeSequencer::commandListFor(13, false));
        QVERIFY(!ExchangeSequencer::commandListFor(15, false));
    }

    // The stubs answer the payload commands without sending requests, so a full read runs through
    // its whole list while the panel sees login and status alone.
    void readEverythingWithStubs()
    {
        LinkBench bench;
        bench.stubPayloads();
        // While it lives, the recorder answers message boxes in place of a user, so it has to
        // exist before the first tick that could open one.
        MessageRecorder boxes;
        QStringList eventsAtMessage;
        // Copies the window events at the moment the box is open. This proves that the page change
        // and the repaint came before the success message, which a check after the run could not
        // show.
        boxes.whileOpen = [&](const MessageRequest&) { eventsAtMessage = bench.window.events; };
        QVERIFY(bench.sequencer.RecicleCommand(TABCMD_GET_ALL, false));
        bench.run();
        QCOMPARE(boxes.texts(), QStringList({Success}));
        QCOMPARE(bench.panel.requestCount(), 8); // login and seven status parts
        QCOMPARE(eventsAtMessage.mid(eventsAtMessage.size() - 2),
                 QStringList({QStringLiteral("pageChanged"), QStringLiteral("RepaintAll")}));
        const QStringList& lines = bench.progress.allLines;
        // A part's line gets the Ok ending when it is the last part of its command. Command 2 has
        // two parts, so part 1 has no ending and part 2 has it.
        QCOMPARE(lines.first(), QStringLiteral("Configuración: Perifericos part:  1"));
        QCOMPARE(lines.at(1), QStringLiteral("Configuración: Perifericos part:  2  ........Ok"));
        QVERIFY(lines.contains(
            QStringLiteral("Configuración: Eventos del sistema part:  3  ........Ok")));
        QVERIFY(!lines.join(u'\n').contains(QStringLiteral("Log Eventos")));
        QCOMPARE(lines.last(),
                 QStringLiteral(
                     "Configuration: Dispositivo Radio 800 Parametros part:  60  ........Ok"));
        // Commands 2 to 62 write one line per part, apart from the skipped event log. Login,
        // status and the closing 0x3F write none.
        int expectedLines = 0;
        for (int c = 2; c <= 62; ++c)
            expectedLines += c == CMD_EVENT_LOG ? 0 : commandParts(c);
        QCOMPARE(lines.size(), expectedLines);
        // Equal halves mean the bar ended full: command 62 is the last one with progress lines,
        // and its last part is 60.
        QCOMPARE(bench.progress.commandBar, qMakePair(62, 62));
        QCOMPARE(bench.progress.partBar, qMakePair(60, 60));
        // From here on the checks cover the clean-up, which has to leave the window and the link
        // ready for another exchange.
        QVERIFY(!bench.progress.visible);
        QVERIFY(!bench.state.ExchangeBusy);
        QVERIFY(!bench.state.SessionOpen);
        QCOMPARE(bench.window.statusPanels.value(0), QStringLiteral("DESCONECTADO"));
        QCOMPARE(bench.window.imageIndex.value(MainAction::Action4), LiveActionIdleImage);
        QVERIFY(bench.window.enabled.value(MainAction::Action5));
        QVERIFY2(!bench.wire().isOpen(), "the port is closed at the end of every exchange");
        QCOMPARE(bench.data.allPosts, 1);
    }

    // The retry limit is five: four silent requests followed by a good reply still succeed, while
    // the fifth silence aborts. The abort text depends on the kind of link.
    void missingReplies_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("silent");
        QTest::addColumn<QString>("message");
        const QString serialText = ExchangeSequencer::abortMessage(ABORT_NO_REPLY, false);
        const QString relayText = ExchangeSequencer::abortMessage(ABORT_NO_REPLY, true);
        QTest::newRow("four missing replies then a good one")
            << int(LinkKind::Serial) << 4 << Success;
        QTest::newRow("five missing replies abort (serial)")
            << int(LinkKind::Serial) << 5 << serialText;
        QTest::newRow("five missing replies abort (relay)")
            << int(LinkKind::Relay) << 5 << relayText;
    }
    void missingReplies()
    {
        QFETCH(int, kind);
        QFETCH(int, silent);
        QFETCH(QString, message);
        LinkBench bench{LinkKind(kind)};
        bench.stubPayloads(); // the peripherals payload needs an installation's datasets
        MessageRecorder boxes;
        QVERIFY(bench.sequencer.RecicleCommand(3, false));
        // This tick gets the login through, so the silence set next falls on the first status
        // request.
        bench.timer.tick(); // login
        bench.panel.staySilent(silent);
        bench.run();
        QCOMPARE(boxes.texts(), QStringList({message}));
        // The retry budget is full again after a success and after an abort, so one exchange does
        // not use up the retries of the next.
        QCOMPARE(bench.state.RetriesLeft, 5);
        // One login, the silent requests, then seven status parts if the exchange survived: 1 + 4
        // + 7 = 12 requests with four silences, and 1 + 5 = 6 with five.
        QCOMPARE(bench.panel.requestCount(), 1 + silent + (silent < 5 ? 7 : 0));
    }

    // Unlike silence, a damaged reply is not retried. Before the login has succeeded it counts as
    // no reply, afterwards as a lost session.
    void damagedReplyAbortsAtOnce_data()
    {
        QTest::addColumn<int>("afterRequests"); // good requests before the damaged one
        QTest::addColumn<QString>("message");
        QTest::newRow("damaged login reply")
            << 0 << ExchangeSequencer::abortMessage(ABORT_NO_REPLY, false);
        QTest::newRow("damaged status reply")
            << 3 << ExchangeSequencer::abortMessage(ABORT_SESSION_LOST, false);
    }
    void damagedReplyAbortsAtOnce()
    {
        QFETCH(int, afterRequests);
        QFETCH(QString, message);
        LinkBench bench;
        MessageRecorder boxes;
        QVERIFY(bench.sequencer.RecicleCommand(3, false));
        // Three good ticks are the login and two status parts, so the damage hits the third status
        // part.
        for (int i = 0; i < afterRequests; ++i)
            bench.timer.tick();
        bench.panel.corruptReplies(1, -1);
        bench.run();
        QCOMPARE(boxes.texts(), QStringList({message}));
        // A single request beyond the good ones proves that nothing was sent again: 1 for the
        // login row, 4 for the status row.
        QCOMPARE(bench.panel.requestCount(), afterRequests + 1);
        QVERIFY(bench.window.events.contains(QStringLiteral("enableWindow")));
    }

    // The meaning of a login status byte depends on the link. For example 0x80 reads as no reply
    // on serial but as session lost on the relay, and 0x83 as no reply against invalid data.
    void loginRefusals_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<quint8>("abortCode");
        const int serial = int(LinkKind::Serial);
        const int relay = int(LinkKind::Relay);
        QTest::newRow("serial keyboard user") << serial << 0x81 << ABORT_USER_KEYBOARD;
        QTest::newRow("serial not enabled") << serial << 0x82 << ABORT_NOT_ENABLED;
        QTest::newRow("serial corrupt code is no reply") << serial << 0x83 << ABORT_NO_REPLY;
        QTest::newRow("serial logout code is no reply") << serial << 0x80 << ABORT_NO_REPLY;
        QTest::newRow("relay logout is session lost") << relay << 0x80 << ABORT_SESSION_LOST;
        QTest::newRow("relay invalid packet") << relay << 0x83 << ABORT_INVALID_DATA;
        QTest::newRow("relay user rights is no reply") << relay << 0x01 << ABORT_NO_REPLY;
    }
    void loginRefusals()
    {
        QFETCH(int, kind);
        QFETCH(int, status);
        QFETCH(quint8, abortCode);
        LinkBench bench{LinkKind(kind)};
        MessageRecorder boxes;
        bench.panel.setLoginStatus(quint8(status));
        QVERIFY(bench.sequencer.RecicleCommand(3, false));
        bench.run();
        QCOMPARE(boxes.texts(), QStringList({ExchangeSequencer::abortMessage(
                                    abortCode, kind == int(LinkKind::Relay))}));
        // A refused login is final, whatever its code: one request and no retry.
        QCOMPARE(bench.panel.requestCount(), 1);
    }

    // The question comes up when the panel's model differs from the installation's, is not above 7
    // and has not been accepted before. The image is decided separately: an accepted mismatch
    // still shows the mismatch image, and -1 means that neither image was set.
    void modelQuestion_data()
    {
        QTest::addColumn<int>("panelModel");
        QTest::addColumn<int>("installationModel");
        QTest::addColumn<bool>("confirmedBefore");
        QTest::addColumn<bool>("answerYes");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("succeeds");
        QTest::addColumn<int>("image");
        QTest::newRow("same model") << 2 << 2 << false << true << false << true << ModelMatchImage;
        QTest::newRow("other model, installer goes on")
            << 3 << 2 << false << true << true << true << ModelMismatchImage;
        QTest::newRow("other model, installer stops")
            << 3 << 2 << false << false << true << false << ModelMismatchImage;
        QTest::newRow("other model already accepted")
            << 3 << 2 << true << true << false << true << ModelMismatchImage;
        QTest::newRow("panel without a model")
            << 0 << 2 << false << true << true << true << ModelMismatchImage;
        QTest::newRow("neither has a model") << 0 << 0 << false << true << false << true << -1;
        QTest::newRow("panel model above 7 is not questioned")
            << 9 << 2 << false << false << false << true << -1;
    }
    void modelQuestion()
    {
        QFETCH(int, panelModel);
        QFETCH(int, installationModel);
        QFETCH(bool, confirmedBefore);
        QFETCH(bool, answerYes);
        QFETCH(bool, asked);
        QFETCH(bool, succeeds);
        QFETCH(int, image);
        LinkBench bench;
        bench.stubPayloads(); // the peripherals payload needs an installation's datasets
        bench.data.model = installationModel;
        QByteArray status(448, '\0');
        // Byte 60 of the status record carries the panel's model.
        status[60] = char(panelModel);
        bench.panel.setStatusRecord(status);
        bench.state.ConnectedPanel.SystemConfirm = confirmedBefore;
        MessageRecorder boxes;
        boxes.queueAnswer(answerYes ? MsgResult::Yes : MsgResult::No);
        // Starts as true so that rows without a question pass the check below.
        bool timerOffWhileAsking = true;
        // A modal box keeps the event loop running, so a timer left on could start another step
        // while the current one still waits for its answer.
        boxes.whileOpen = [&](const MessageRequest& box) {
            if (box.text == ExchangeSequencer::modelQuestion())
                timerOffWhileAsking = !bench.timer.isEnabled();
        };
        QVERIFY(bench.sequencer.RecicleCommand(3, false));
        bench.run();
        QCOMPARE(boxes.texts().contains(ExchangeSequencer::modelQuestion()), asked);
        QVERIFY(timerOffWhileAsking);
        // Answering No ends the exchange with the session lost message; there is no text of its
        // own for this case.
        QCOMPARE(boxes.texts().last(),
                 succeeds ? Success : ExchangeSequencer::abortMessage(ABORT_SESSION_LOST, false));
        QCOMPARE(bench.window.modelImage, image);
        QVERIFY2(!bench.state.ConnectedPanel.SystemConfirm, "the clean-up forgets the answer");
        // The question precedes the closing message, so it is the first box recorded.
        if (asked) {
            QCOMPARE(boxes.boxes.first().buttons, MsgButtons::YesNo);
            QCOMPARE(boxes.boxes.first().icon, MsgIcon::Question);
        }
    }

    // The ID panel shows the model number even when there is no text for that model: model 5 gives
    // "ID:5" beside an empty name.
    void statusBarNamesTheConnectedModel_data()
    {
        QTest::addColumn<int>("panelModel");
        QTest::addColumn<QString>("modelText");
        QTest::newRow("model 0") << 0 << QStringLiteral("No aplica");
        QTest::newRow("model 1") << 1 << QStringLiteral("MODEL TA1");
        QTest::newRow("model 2") << 2 << QStringLiteral("MODEL TA2");
        QTest::newRow("model 5 has no text") << 5 << QString();
    }
    void statusBarNamesTheConnectedModel()
    {
        QFETCH(int, panelModel);
        QFETCH(QString, modelText);
        LinkBench bench;
        // Yes as the standing answer keeps a possible model question from stopping the step before
        // the status bar is filled.
        MessageRecorder boxes(MsgResult::Yes);
        QByteArray status(448, '\0');
        status[60] = char(panelModel);
        bench.panel.setStatusRecord(status);
        QVERIFY(bench.sequencer.RecicleCommand(3, false));
        bench.run();
        QCOMPARE(bench.window.statusPanels.value(4),
                 QStringLiteral("ID:") + QString::number(panelModel));
        QCOMPARE(bench.window.statusPanels.value(3), modelText);
    }

    // The live list starts again after its last status part instead of finishing, so it ends by
    // the stop list and shows no box before that.
    void liveStatusLoopsUntilStopped()
    {
        LinkBench bench;
        MessageRecorder boxes;
        bench.window.checked[MainAction::Action4] = true;
        QVERIFY(bench.sequencer.RecicleCommand(TABCMD_LIVE, false));
        // Seven status parts make one round, so 21 ticks give three complete statuses. Each tick
        // must return true, meaning the timer was still on.
        for (int i = 0; i < 21; ++i)
            QVERIFY(bench.timer.tick());
        QCOMPARE(bench.window.statuses.size(), 3);
        QCOMPARE(requestsOf(bench.panel, CMD_LOGIN), 0);
        QVERIFY(bench.state.SessionOpen);
        QVERIFY(boxes.boxes.isEmpty());
        // The main window stops the timer, then starts the stop list.
        bench.timer.setEnabled(false);
        QVERIFY(bench.sequencer.RecicleCommand(TABCMD_STOP, false));
        bench.run();
        QCOMPARE(boxes.texts(), QStringList({Success}));
        // The count is still 21: stopping sends nothing to the panel, yet it closes the session,
        // unchecks the action and reports success.
        QCOMPARE(bench.panel.requestCount(), 21);
        QVERIFY(!bench.window.checked.value(MainAction::Action4));
        QVERIFY(!bench.state.SessionOpen);
    }

    // Writing everything uses the list without the event log, so the counting handler must stay at
    // zero. The top bit of request byte 3 marks a write and has to be clear in the login and
    // status requests.
    void writeEverythingPassesTheEventLog()
    {
        LinkBench bench;
        bench.stubPayloads();
        MessageRecorder boxes;
        int eventLogCalls = 0;
        // Set after stubPayloads so that this handler is the one in force for the command.
        bench.codec.setLinkCall(CMD_EVENT_LOG, countingCall(eventLogCalls));
        QVERIFY(bench.sequencer.RecicleCommand(TABCMD_SEND_ALL, true));
        bench.run();
        QCOMPARE(boxes.texts(), QStringList({Success}));
        QCOMPARE(eventLogCalls, 0);
        QVERIFY(!bench.progress.allLines.join(u'\n').contains(QStringLiteral("Log Eventos")));
        // The status command goes out as a read in a write exchange too.
        for (const QByteArray& request : bench.panel.requests())
            QVERIFY(!(quint8(request.at(3)) & 0x80));
    }

    // Without a model a write is refused before the timer starts, whereas a read goes through and
    // skips the two commands counted here.
    void installationWithoutModel()
    {
        LinkBench bench;
        bench.stubPayloads();
        bench.data.model = 0;
        // A zero record gives the panel model 0 as well. Both sides then agree, and no model
        // question interrupts the read.
        QByteArray status(448, '\0');
        bench.panel.setStatusRecord(status);
        int pstn = 0;
        int cid = 0;
        bench.codec.setLinkCall(CMD_PSTN, countingCall(pstn));
        bench.codec.setLinkCall(CMD_CID_4_2, countingCall(cid));
        MessageRecorder boxes;
        QVERIFY2(!bench.sequencer.RecicleCommand(TABCMD_SEND_ALL, true),
                 "writing without a model would wipe outputs and user codes");
        QCOMPARE(boxes.texts(), QStringList({ExchangeSequencer::noModelWriteMessage()}));
        QVERIFY(!bench.timer.isEnabled());
        QCOMPARE(bench.panel.requestCount(), 0);

        QVERIFY(bench.sequencer.RecicleCommand(TABCMD_GET_ALL, false));
        bench.run();
        // The recorder still holds the refusal from the write attempt, so the last text is the one
        // that belongs to the read.
        QCOMPARE(boxes.texts().last(), Success);
        QCOMPARE(pstn + cid, 0);
        QVERIFY2(bench.progress.allLines.contains(
                     QStringLiteral("Configuración: Eventos del sistema part:  3  ........Ok")),
                 "command 32 completes after its three parts without a model too");
    }

    // A handler can cut a long command short by moving PartCounter forward. After part 3 sets it
    // to 142 the next step is part 143, the last one, so the log shows four lines and the final
    // one ends in Ok.
    void eventLogEndingEarly()
    {
        LinkBench bench;
        MessageRecorder boxes;
        bench.codec.setLinkCall(CMD_EVENT_LOG, [](LinkCall& call) {
            if (call.block.part == 3)
                call.state.PartCounter = 142;
            return LOGINADMIN;
        });
        QVERIFY(bench.sequencer.RecicleCommand(TABCMD_EVENT_LOG, false));
        bench.run();
        QCOMPARE(boxes.texts(), QStringList({Success}));
        QCOMPARE(bench.progress.allLines,
                 QStringList({QStringLiteral("Log Eventos Part:  1"),
                              QStringLiteral("Log Eventos Part:  2"),
                              QStringLiteral("Log Eventos Part:  3"),
                              QStringLiteral("Log Eventos Part:  143  ........Ok")}));
    }

    // An exception thrown by a payload handler must end the exchange with one abort message. The
    // code chosen depends on the command that was running.
    void failuresInsideACommand_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<quint8>("abortCode");
        QTest::newRow("zone command") << int(CMD_ZONE_TYPES) << ABORT_SESSION_LOST;
        QTest::newRow("GPRS command") << int(CMD_GPRS) << ABORT_INVALID_PACKET;
        QTest::newRow("priority command") << int(CMD_COMM_PRIORITY) << ABORT_INVALID_PACKET;
        QTest::newRow("868 names command") << int(CMD_RADIO800_NAMES) << ABORT_SESSION_LOST;
    }
    void failuresInsideACommand()
    {
        QFETCH(int, command);
        QFETCH(quint8, abortCode);
        LinkBench bench;
        bench.stubPayloads();
        MessageRecorder boxes;
        // Replaces the stub for this one command; the others keep answering, so the exchange
        // reaches the failing command.
        bench.codec.setLinkCall(command,
                                [](LinkCall&) -> TError { throw std::out_of_range("bad block"); });
        QVERIFY(bench.sequencer.RecicleCommand(TABCMD_GET_ALL, false));
        bench.run();
        QCOMPARE(boxes.texts(), QStringList({ExchangeSequencer::abortMessage(abortCode, false)}));
    }

    // The login has already succeeded when the cable goes, so the message is session lost rather
    // than the no reply text that repeated silence gives.
    void cablePulledEndsTheExchange()
    {
        LinkBench bench;
        MessageRecorder boxes;
        QVERIFY(bench.sequencer.RecicleCommand(3, false));
        bench.timer.tick();
        bench.wire().unplug();
        bench.run(100);
        QVERIFY(!bench.timer.isEnabled());
        QCOMPARE(boxes.texts(),
                 QStringList({ExchangeSequencer::abortMessage(ABORT_SESSION_LOST, false)}));
    }

    // stopNow returns false while a step is running and calls its callback once that step has
    // finished; between steps it stops at once and returns true.
    void stopWaitsForTheStepUnderWay()
    {
        // The window closes while the model question of the status step is open: the step
        // finishes with the answer, then the exchange stops without a verdict.
        LinkBench bench;
        bench.stubPayloads();
        bench.data.model = 2;
        QByteArray status(448, '\0');
        status[60] = 3;
        bench.panel.setStatusRecord(status);
        MessageRecorder boxes;
        boxes.queueAnswer(MsgResult::Yes);
        int ended = 0;
        // Starts as true so that the test fails if the question never opened and stopNow was never
        // called.
        bool stoppedAtOnce = true;
        // Runs inside the status step, which is waiting for the box to be answered, so the stop
        // request has to be put off.
        boxes.whileOpen = [&](const MessageRequest& box) {
            if (box.text == ExchangeSequencer::modelQuestion())
                stoppedAtOnce = bench.sequencer.stopNow([&] { ++ended; });
        };
        QVERIFY(bench.sequencer.RecicleCommand(3, false));
        bench.run();
        QVERIFY(!stoppedAtOnce);
        QCOMPARE(ended, 1);
        // The question is the sole box: an exchange that is stopped reports neither success nor an
        // abort.
        QCOMPARE(boxes.texts(), QStringList{ExchangeSequencer::modelQuestion()});
        QCOMPARE(bench.window.modelImage, ModelMismatchImage); // the step ran to its end
        QVERIFY(!bench.timer.isEnabled());
        QVERIFY(!bench.wire().isOpen());
        QVERIFY(!bench.state.ExchangeBusy && !bench.state.SessionOpen);
        // Between steps the stop is at once.
        QVERIFY(bench.sequencer.RecicleCommand(3, false));
        // One tick leaves an exchange under way with no step running, which is the case where
        // stopNow can act directly.
        QVERIFY(bench.timer.tick());
        QVERIFY(bench.sequencer.stopNow());
        QVERIFY(!bench.timer.isEnabled());
        QVERIFY(!bench.wire().isOpen());
    }

    // A tick tried while the error box is open must not run a further step, even though the box
    // was opened from inside a step.
    void noSecondStepWhileAStepsBoxIsOpen()
    {
        // The relay exists but a serial entry is shown and no port object was made yet: the
        // request runs the link dialog's OK action, whose error box is modal.
        LinkBench bench{LinkKind::Relay};
        bench.state.ConnectionText = QStringLiteral("ttyS9");
        int stepsInside = 0;
        // The handler shows its error and connects nothing, so the exchange later finds no link
        // and aborts as no reply.
        bench.link.setConnectHandler([&] {
            messageBox(QStringLiteral("No such file or directory"), MsgButtons::Ok,
                       MsgIcon::Critical);
        });
        MessageRecorder boxes;
        boxes.whileOpen = [&](const MessageRequest& box) {
            // The text is checked first, so the extra tick happens in the error box and not in the
            // closing abort box. A refused tick adds nothing; one that ran would add the requests
            // sent so far.
            if (box.text.startsWith(QStringLiteral("No such")) && bench.timer.tick())
                stepsInside += bench.panel.requestCount();
        };
        QVERIFY(bench.sequencer.RecicleCommand(3, false));
        bench.run();
        QCOMPARE(stepsInside, 0);
        // The abort text is the serial one although the bench has a relay, because the connection
        // shown is a serial entry.
        QCOMPARE(boxes.texts(),
                 QStringList({QStringLiteral("No such file or directory"),
                              ExchangeSequencer::abortMessage(ABORT_NO_REPLY, false)}));
    }
};

// Creates a core application without a GUI, which is enough because the recorder stands in for
// real boxes. The moc include has to follow the class, since Q_OBJECT is used in a source file.
QTEST_GUILESS_MAIN(TestSequencer)
#include "tst_sequencer.moc"
