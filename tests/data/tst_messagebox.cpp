/*
 * Exercises messageBox through its replaceable handler: with one set, the handler receives the
 * request and supplies the answer; with none, the first button of the set answers without a user.
 * Both tests keep the handler they displaced and put it back, since it is shared state.
 */
#include "base/messagebox.h"

#include <QTest>

using namespace kestrova;

class TestMessageBox : public QObject {
    Q_OBJECT
private slots:
    void handlerSeesRequestAndAnswers()
    {
        QList<MessageRequest> seen;
        // The lambda captures seen by reference, so it must be uninstalled before seen goes out of
        // scope.
        MessageHandler previous = setMessageHandler([&](const MessageRequest& request) {
            seen.append(request);
            return MsgResult::No;
        });
        QCOMPARE(messageBox(QStringLiteral("Borrar ?"), MsgButtons::YesNo, MsgIcon::Question),
                 MsgResult::No);
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen.first().text, QStringLiteral("Borrar ?"));
        QCOMPARE(seen.first().buttons, MsgButtons::YesNo);
        setMessageHandler(previous);
    }
    void withoutHandlerFirstButtonAnswers()
    {
        MessageHandler previous = setMessageHandler({});
        QCOMPARE(messageBox(QStringLiteral("x"), MsgButtons::YesNo), MsgResult::Yes);
        QCOMPARE(messageBox(QStringLiteral("x"), MsgButtons::OkCancel), MsgResult::Ok);
        QCOMPARE(messageBox(QStringLiteral("x"), MsgButtons::YesCancel), MsgResult::Yes);
        setMessageHandler(previous);
    }
};

QTEST_GUILESS_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
