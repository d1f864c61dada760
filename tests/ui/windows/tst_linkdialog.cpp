#include "base/settings.h"
#include "link/serialtransport.h"
#include "support/memorylinkdata.h"
#include "support/ptypanel.h"
#include "support/recorders.h"
#include "support/simulatedtransport.h"
#include "ui/windows/linkdialog.h"

#include <QLayout>
#include <QTest>

using namespace kestrova;
using namespace kestrova::test;

class TestLinkDialog : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        programSettings()->clear();
        qunsetenv("KESTROVA_EXTRA_PORTS");
    }

    void connectionListAndCaptions()
    {
        qputenv("KESTROVA_EXTRA_PORTS", "/tmp/kestrova-x");
        LinkState state;
        PanelSession session(state);
        LinkDialog dialog(session);
        QCOMPARE(dialog.connectionCombo->itemText(0), QString());
        QCOMPARE(dialog.connectionCombo->itemText(dialog.connectionCombo->count() - 1),
                 QStringLiteral("ADMINISTRACIÓN REMOTA"));
        QCOMPARE(dialog.connectionCombo->itemText(dialog.connectionCombo->count() - 2),
                 QStringLiteral("/tmp/kestrova-x"));
        QCOMPARE(dialog.connectionLabel->text(), QStringLiteral("Conexion"));
        QCOMPARE(dialog.userNameLabel->text(), QStringLiteral("CODIGO TECNICO"));
        QCOMPARE(dialog.passwordLabel->text(), QStringLiteral("CODIGO ADMINISTRADOR"));
        QCOMPARE(dialog.timeOutLabel->text(), QStringLiteral("TIME OUT:  170 ms"));
        QVERIFY(dialog.windowTitle().startsWith(QStringLiteral("Kestrova- V")));
        QCOMPARE(state.RetriesLeft, 5);
    }

    void storedTimeOut_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("storedAfter");
        QTest::newRow("valid value is taken") << QVariant(300) << 300 << 300;
        QTest::newRow("below the range is replaced") << QVariant(80) << 170 << 170;
        QTest::newRow("above the range is replaced") << QVariant(650) << 170 << 170;
        QTest::newRow("not a number is replaced") << QVariant(QStringLiteral("x")) << 170 << 170;
    }
    void storedTimeOut()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, position);
        QFETCH(int, storedAfter);
        programSettings()->setValue(QStringLiteral("BaudRate"), stored);
        LinkState state;
        {
            PanelSession session(state);
            LinkDialog dialog(session);
            QCOMPARE(dialog.timeOutBar->value(), position);
            QCOMPARE(state.TimeOutMs, position);
            QCOMPARE(programSettings()->value(QStringLiteral("BaudRate")).toInt(), storedAfter);
            dialog.timeOutBar->setValue(250);
            QCOMPARE(dialog.timeOutLabel->text(), QStringLiteral("TIME OUT:  250 ms"));
            QCOMPARE(state.TimeOutMs, 250);
        }
        QCOMPARE(programSettings()->value(QStringLiteral("BaudRate")).toInt(), 250);
    }

    void withoutSettingsNothingIsWritten()
    {
        LinkState state;
        {
            PanelSession session(state);
            LinkDialog dialog(session);
            dialog.timeOutBar->setValue(200);
        }
        QVERIFY(!programSettingsExist());
    }

    void entryShowsItsGroup_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("serialGroup");
        QTest::addColumn<bool>("relayGroups");
        QTest::newRow("empty entry") << QString() << false << false;
        QTest::newRow("serial entry") << QStringLiteral("/tmp/kestrova-x") << true << false;
        QTest::newRow("remote entry") << QStringLiteral("ADMINISTRACIÓN REMOTA") << false << true;
    }
    void entryShowsItsGroup()
    {
        QFETCH(QString, entry);
        QFETCH(bool, serialGroup);
        QFETCH(bool, relayGroups);
        qputenv("KESTROVA_EXTRA_PORTS", "/tmp/kestrova-x");
        LinkState state;
        PanelSession session(state);
        LinkDialog dialog(session);
        dialog.connectionCombo->setCurrentIndex(1);
        dialog.connectButton->setEnabled(false);
        dialog.connectionCombo->setCurrentText(entry);
        dialog.connectionChanged();
        QCOMPARE(!dialog.timeOutBox->isHidden(), serialGroup);
        QCOMPARE(!dialog.credentialsBox->isHidden(), relayGroups);
        QCOMPARE(!dialog.intervalBox->isHidden(), relayGroups);
        QVERIFY2(dialog.connectButton->isEnabled(), "choosing any entry enables OK");
        QCOMPARE(state.ConnectionText, entry);
    }

    void groupsKeepTheirPlace()
    {
        qputenv("KESTROVA_EXTRA_PORTS", "/tmp/kestrova-x");
        LinkState state;
        PanelSession session(state);
        LinkDialog dialog(session);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.connectionCombo->setCurrentText(QStringLiteral("/tmp/kestrova-x"));
        QTRY_VERIFY(dialog.timeOutBox->isVisible());
        QTest::qWait(50); // the layout settles
        const QRect connection = dialog.connectionBox->geometry();
        const QPoint serialPlace = dialog.timeOutBox->pos();
        dialog.connectionCombo->setCurrentText(remoteConnectionText());
        QTRY_VERIFY(dialog.credentialsBox->isVisible());
        QTest::qWait(50); // the layout settles
        QCOMPARE(dialog.intervalBox->pos(), serialPlace);
        QCOMPARE(dialog.connectionBox->geometry().topLeft(), connection.topLeft());
        QVERIFY(dialog.credentialsBox->geometry().top() > dialog.intervalBox->geometry().bottom());
        // The whole identifier shows: 32 characters.
        const QString id(32, u'W');
        QVERIFY2(dialog.uidEdit->width() >= dialog.uidEdit->fontMetrics().horizontalAdvance(id) + 4,
                 qPrintable(QString::number(dialog.uidEdit->width())));
        QVERIFY(dialog.userNameEdit->height() >= dialog.userNameEdit->sizeHint().height());
    }

    void okWithTheEmptyEntryOnlyHides()
    {
        LinkState state;
        PanelSession session(state);
        LinkDialog dialog(session);
        dialog.show();
        dialog.connectLink(dialog.connectButton);
        QVERIFY(!dialog.isVisible());
        QVERIFY(!state.Serial);
    }

    void okOpensTheSerialPort()
    {
        SimulatedPanel panel;
        PtyPanel pty(panel);
        QVERIFY(pty.start());
        qputenv("KESTROVA_EXTRA_PORTS", pty.portPath().toLocal8Bit());
        LinkState state;
        PanelSession session(state);
        LinkDialog dialog(session);
        dialog.show();
        dialog.connectionCombo->setCurrentText(pty.portPath());
        dialog.connectLink(dialog.connectButton);
        QVERIFY(state.Serial);
        QVERIFY(state.Serial->isOpen());
        QVERIFY(!dialog.isVisible());
        QVERIFY(dialog.connectButton->isEnabled());
        auto* serial = dynamic_cast<SerialTransport*>(state.Serial.get());
        QVERIFY(serial);
        QCOMPARE(serial->port().baudRate(), 19200);
        // The dialog's link layer reaches the panel through it.
        QCOMPARE(dialog.ErrorSendData(3, 0, QByteArray(1, '\0'), false, 64), SENDOK);
    }

    void portErrorShowsThePortsText()
    {
        qputenv("KESTROVA_EXTRA_PORTS", "/dev/kestrova-missing");
        LinkState state;
        PanelSession session(state);
        LinkDialog dialog(session);
        MessageRecorder boxes;
        dialog.connectionCombo->setCurrentText(QStringLiteral("/dev/kestrova-missing"));
        dialog.connectLink(dialog.connectButton);
        QVERIFY(!state.Serial);
        QCOMPARE(boxes.boxes.size(), 1);
        SerialTransport probe;
        probe.open(QStringLiteral("/dev/kestrova-missing"));
        QCOMPARE(boxes.boxes.first().text, probe.errorText());
        QCOMPARE(boxes.boxes.first().text,
                 QStringLiteral("No se puede abrir el puerto /dev/kestrova-missing: "
                                "el puerto no existe"));
        // The user's own OK always says it again.
        dialog.show();
        dialog.connectButton->click();
        QCOMPARE(boxes.boxes.size(), 2);
    }

    void portErrorTexts_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("text");
        const QString lead = QStringLiteral("No se puede abrir el puerto /dev/ttyUSB0: ");
        QTest::newRow("missing port") << int(QSerialPort::DeviceNotFoundError)
                                      << lead + QStringLiteral("el puerto no existe");
        QTest::newRow("port in use or not permitted")
            << int(QSerialPort::PermissionError)
            << lead + QStringLiteral("acceso denegado (otro programa lo usa o falta el permiso)");
        QTest::newRow("a reason the serial layer does not name: the system's text")
            << int(QSerialPort::UnknownError) << lead + QStringLiteral("Input/output error");
    }
    void portErrorTexts()
    {
        QFETCH(int, error);
        QFETCH(QString, text);
        QCOMPARE(portOpenErrorText(QStringLiteral("/dev/ttyUSB0"),
                                   QSerialPort::SerialPortError(error),
                                   QStringLiteral("Input/output error")),
                 text);
    }

    void portErrorOnceBeforeTheNoReplyMessage()
    {
        // A relay client left from an earlier choice keeps the exchange going on a serial entry
        // whose port never opens: the exchange's request tries the port again.
        qputenv("KESTROVA_EXTRA_PORTS", "/dev/kestrova-missing");
        SimulatedPanel panel;
        LinkState state;
        state.CloudClient = std::make_unique<SimulatedTransport>(panel, LinkKind::Relay);
        PanelSession session(state);
        LinkDialog dialog(session);
        MessageRecorder boxes;
        const QString portError = QStringLiteral(
            "No se puede abrir el puerto /dev/kestrova-missing: el puerto no existe");
        const QString noReply = QStringLiteral("La central no responde !!!");
        auto exchange = [&] {
            QVERIFY(dialog.RecicleCommand(1, false));
            for (int tick = 0; tick < 50 && dialog.sequencer().isRunning(); ++tick)
                dialog.tick();
            QVERIFY(!dialog.sequencer().isRunning());
        };
        auto shown = [&] {
            QStringList texts;
            for (const auto& box : boxes.boxes)
                texts.append(box.text.section(QLatin1Char('\r'), 0, 0));
            boxes.boxes.clear();
            return texts;
        };
        dialog.show();
        dialog.connectionCombo->setCurrentText(QStringLiteral("/dev/kestrova-missing"));
        dialog.connectButton->click();
        exchange();
        QCOMPARE(shown(), QStringList({portError, noReply}));
        exchange(); // a new try says why once more
        QCOMPARE(shown(), QStringList({portError, noReply}));
    }

    void serialEntryDisconnectsTheRelay()
    {
        SimulatedPanel panel;
        PtyPanel pty(panel);
        QVERIFY(pty.start());
        qputenv("KESTROVA_EXTRA_PORTS", pty.portPath().toLocal8Bit());
        LinkState state;
        auto relay = std::make_unique<SimulatedTransport>(panel, LinkKind::Relay);
        relay->open(QString());
        SimulatedTransport* relayLink = relay.get();
        state.CloudClient = std::move(relay);
        PanelSession session(state);
        LinkDialog dialog(session);
        dialog.connectionCombo->setCurrentText(pty.portPath());
        dialog.connectLink(dialog.connectButton);
        QVERIFY(!relayLink->isOpen());
        QCOMPARE(state.CloudClient.get(), relayLink);
        QVERIFY(state.Serial && state.Serial->isOpen());
    }

    void remoteEntry_data()
    {
        QTest::addColumn<bool>("connects");
        QTest::newRow("relay does not connect") << false;
        QTest::newRow("relay connects") << true;
    }
    void remoteEntry()
    {
        QFETCH(bool, connects);
        SimulatedPanel panel;
        LinkState state;
        MemoryLinkData data;
        PanelSession session(state);
        LinkDialog dialog(session);
        dialog.setData(&data);
        QStringList steps;
        dialog.setRemoteConnect([&](LinkState& linkState, LinkData& linkData) {
            const bool same = &linkState == &state && &linkData == &data;
            steps.append(same ? QStringLiteral("connect") : QStringLiteral("other objects"));
            auto client = std::make_unique<SimulatedTransport>(panel, LinkKind::Relay);
            client->open(QString());
            linkState.CloudClient = std::move(client);
            return connects;
        });
        dialog.setWaitStrip([&](const QString& text) { steps.append(text); },
                            [&] { steps.append(QStringLiteral("closed")); });
        dialog.show();
        dialog.connectionCombo->setCurrentText(remoteConnectionText());
        dialog.connectLink(dialog.connectButton);
        QCOMPARE(steps, QStringList({QStringLiteral("Connectando..."), QStringLiteral("connect"),
                                     QStringLiteral("closed")}));
        QCOMPARE(dialog.isVisible(), !connects);
        QVERIFY(dialog.connectButton->isEnabled());
        QVERIFY(state.CloudClient);
    }

    void recicleWithoutConnectionShowsTheDialog()
    {
        LinkState state;
        PanelSession session(state);
        LinkDialog dialog(session);
        QVERIFY(!dialog.RecicleCommand(1, false));
        QVERIFY(dialog.isVisible());
    }

    // The main window reaches the dialog through the session, and only while it exists.
    void theSessionsLinkDialog()
    {
        qputenv("KESTROVA_EXTRA_PORTS", "/tmp/kestrova-x");
        LinkState state;
        PanelSession session(state);
        {
            LinkDialog dialog(session);
            session.showLinkDialog();
            QVERIFY(dialog.isVisible());
            dialog.connectionCombo->setCurrentText(QStringLiteral("/tmp/kestrova-x"));
            QVERIFY(!dialog.credentialsBox->isVisibleTo(&dialog));
            QVERIFY(dialog.timeOutBox->isVisibleTo(&dialog));
            session.forgetConnection();
            QCOMPARE(dialog.connectionCombo->currentIndex(), 0);
            QVERIFY(state.ConnectionText.isEmpty());
            QVERIFY(!dialog.timeOutBox->isVisibleTo(&dialog));
            dialog.timeOutBar->setValue(240);
            QCOMPARE(session.linkDialog()->timeOutPosition(), 240);
        }
        QVERIFY(!session.linkDialog());
        session.showLinkDialog(); // nothing left to show
        QVERIFY(!session.start(1, false));
    }

    void credentialsWriteBackToTheInstallation()
    {
        LinkState state;
        MemoryLinkData data;
        data.fields[QStringLiteral("_Net_IDCode")] = QStringLiteral("OLD");
        PanelSession session(state);
        LinkDialog dialog(session);
        dialog.setData(&data);
        QCOMPARE(dialog.uidEdit->text(), QStringLiteral("OLD"));
        QCOMPARE(dialog.passwordEdit->echoMode(), QLineEdit::Password);
        dialog.show();
        dialog.uidEdit->setFocus();
        dialog.uidEdit->selectAll();
        QTest::keyClicks(dialog.uidEdit, QStringLiteral("abc1"));
        QCOMPARE(dialog.uidEdit->text(), QStringLiteral("ABC1"));
        emit dialog.uidEdit->editingFinished();
        QCOMPARE(data.fields.value(QStringLiteral("_Net_IDCode")), QStringLiteral("ABC1"));
    }
};

QTEST_MAIN(TestLinkDialog)
#include "tst_linkdialog.moc"
