#include "app/startup.h"
#include "app/windows.h"
#include "base/settings.h"
#include "data/clientdataset.h"
#include "data/database.h"
#include "data/datamodule.h"
#include "lang/version.h"
#include "link/linkstate.h"
#include "support/ptypanel.h"
#include "support/recorders.h"
#include "support/simulatedtransport.h"
#include "ui/grid/binders.h"
#include "ui/grid/editors.h"
#include "ui/grid/gridroles.h"
#include "ui/grid/gridview.h"
#include "ui/mainwindow.h"
#include "ui/modellayout.h"
#include "ui/windows/installationlist.h"
#include "ui/windows/linkdialog.h"
#include "ui/windows/modeldialog.h"
#include "ui/windows/progressdialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace kestrova;
using namespace kestrova::test;
using namespace Qt::Literals::StringLiterals;

namespace {

// The first top-level widget with this object name decides the result: if it is not a T the cast
// gives null, the same answer as for a name that is not found. Program treats either case as a
// missing window.
template <typename T> T* topLevel(const QString& name)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name)
            return qobject_cast<T*>(widget);
    }
    return nullptr;
}

// The program's windows over a data module with one new TA1 installation, as the data module
// creates them once its file is open; unless told otherwise the installation is then opened
// from the installation list, as the installer does.
struct Program {
    explicit Program(const QString& extraPort = {}, bool openInstallation = true)
    {
        if (!extraPort.isEmpty())
            qputenv("KESTROVA_EXTRA_PORTS", extraPort.toLocal8Bit());
        previousEnd = setProcessEnd([this](int code) { exitCodes.append(code); });
        path = dir.filePath(u"Kestrova.cds"_s);
        dm = std::make_unique<DataModule>();
        dm->DatabaseFileName = path;
        if (!dm->database().create(path))
            qFatal("cannot create the database file");
        dm->master()->Open();
        if (!dm->AddDataSet(1))
            qFatal("cannot create the installation");
        ClientDataSet* master = dm->master();
        master->Edit();
        master->FieldByName(u"_NomeCliente"_s).SetAsString(u"Casa"_s);
        master->FieldByName(u"_PswTeleGestione"_s).SetAsString(u"482915"_s);
        master->FieldByName(u"_PswInstallatore"_s).SetAsString(u"273914"_s);
        master->FieldByName(u"_Net_IDCode"_s).SetAsString(QString(32, u'A'));
        master->Post();
        createProgramWindows(*dm);
        main = theMainWindow;
        comSet = topLevel<LinkDialog>(u"ComSet"_s);
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<ProgressDialog*>(widget))
                sending = dialog;
        }
        list = theInstallationList;
        if (!main || !comSet || !sending || !list || !TypeCentral)
            qFatal("a program window is missing");
        if (openInstallation)
            list->okButton->click();
    }
    ~Program()
    {
        dm.reset(); // the windows, the session and its link go with the data module
        setProcessEnd(previousEnd);
        qunsetenv("KESTROVA_EXTRA_PORTS");
    }

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<DataModule> dm;
    QPointer<MainWindow> main;
    QPointer<LinkDialog> comSet;
    QPointer<ProgressDialog> sending;
    QPointer<InstallationList> list;
    // Stays empty as long as the program has not ended; one normal close gives a list holding the
    // single value 0.
    QList<int> exitCodes;
    ProcessEnd previousEnd;

    // The program's link state, as the windows share it through their session.
    LinkState& link() const { return main->session().state(); }
};

} // namespace

class TestWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Set once before any window is created, so that sizes and drawing do not follow the
        // desktop's own theme and font.
        QApplication::setStyle(QStyleFactory::create(u"Fusion"_s));
        QApplication::setFont(QFont(u"DejaVu Sans"_s, 9));
    }
    // Runs before each test and each data row, so no setting written by one carries over to the
    // next. A test that needs a stored setting writes it before it builds its Program.
    void init() { programSettings()->clear(); }

    void windowsAreCreatedAndGoWithTheDataModule()
    {
        QPointer<MainWindow> main;
        QPointer<LinkDialog> comSet;
        QPointer<InstallationList> list;
        QPointer<ModelDialog> modelDialog;
        {
            Program program({}, false);
            main = program.main;
            comSet = program.comSet;
            list = program.list;
            modelDialog = TypeCentral;
            QVERIFY2(main->isVisible(), "an installation exists: the main window is shown");
            QVERIFY2(list->isVisible(), "the installation list is always shown");
            QVERIFY2(!main->isEnabled(), "the main window waits while the list is shown");
            QVERIFY(!comSet->isVisible());
            QVERIFY(!modelDialog->isVisible());
            QCOMPARE(main->statusPanelText(7), program.path);
            QCOMPARE(list->windowTitle(), main->windowTitle());
        }
        QVERIFY(!main);
        QVERIFY(!comSet);
        QVERIFY(!list);
        QVERIFY(!modelDialog);
    }

    // "OK" of the list, and closing the list, open the current installation in the main
    // window; "DATOS" brings the list back.
    void listOpensTheInstallation_data()
    {
        QTest::addColumn<bool>("byClosing");
        QTest::newRow("OK button") << false;
        QTest::newRow("closing the list") << true;
    }
    void listOpensTheInstallation()
    {
        QFETCH(bool, byClosing);
        Program program({}, false);
        MainWindow& main = *program.main;
        main.setActivePage(3);
        if (byClosing)
            program.list->close();
        else
            program.list->okButton->click();
        QVERIFY(!program.list->isVisible());
        QVERIFY(main.isVisible());
        QVERIFY(main.isEnabled());
        QCOMPARE(main.windowTitle(),
                 u"Kestrova- "_s + ProgramVersionText() + u"   (Casa)  MODEL TA1"_s);
        QCOMPARE(main.activePage(), 0);
        QCOMPARE(main.modelImage(), ModelMismatchImage);
        QCOMPARE(program.dm->Limits.MaxUsers, ModelLimits::forModel(1).MaxUsers);
        QVERIFY(program.exitCodes.isEmpty());

        main.findChild<QAction*>(u"Action1"_s)->trigger();
        QVERIFY(program.list->isVisible());
        QVERIFY(!main.isEnabled());
    }

    void comSetupShowsTheLinkDialog()
    {
        Program program;
        program.main->findChild<QAction*>(u"Setup1"_s)->trigger();
        QVERIFY(program.comSet->isVisible());
    }

    void exchangeWithoutLinkShowsTheLinkDialog()
    {
        Program program;
        MessageRecorder boxes;
        program.main->setActivePage(1);
        program.main->findChild<QAction*>(u"Action18"_s)->trigger();
        QVERIFY(program.comSet->isVisible());
        QVERIFY(boxes.texts().isEmpty());
        QVERIFY(!program.comSet->exchangeTimer().isEnabled());
    }

    // Closing the main window while a read runs: the exchange stops as an abort cleans up,
    // then the close sequence saves a file that opens.
    void closeDuringAnExchange()
    {
        SimulatedPanel panel;
        QByteArray status(448, '\0');
        status[60] = 1;
        panel.setStatusRecord(status);
        PtyPanel pty(panel);
        QVERIFY(pty.start());
        Program program(pty.portPath());
        MessageRecorder boxes;
        LinkDialog& link = *program.comSet;
        link.connectionCombo->setCurrentText(pty.portPath());
        link.timeOutBar->setValue(90);
        link.connectButton->click();
        link.exchangeTimer().timer().setInterval(0);
        program.main->show();
        QVERIFY(link.RecicleCommand(TABCMD_GET_ALL, false));
        QTRY_VERIFY_WITH_TIMEOUT(panel.requestCount() > 4, 20000); // well into the list
        QVERIFY(link.sequencer().isRunning());

        program.main->close();
        QCOMPARE(program.exitCodes, QList<int>{0});
        QVERIFY(!link.exchangeTimer().isEnabled());
        QVERIFY(program.link().Serial && !program.link().Serial->isOpen());
        QVERIFY(!program.link().ExchangeBusy && !program.link().SessionOpen);
        QVERIFY(!program.sending->isVisible());
        QVERIFY2(boxes.texts().isEmpty(), qPrintable(boxes.texts().join(u'|')));
        const int requests = panel.requestCount();
        QTest::qWait(100);
        QCOMPARE(panel.requestCount(), requests); // nothing more is sent
        Database saved;
        QString error;
        QVERIFY2(saved.open(program.path, &error), qPrintable(error));
        QCOMPARE(saved.masterTable().rows.size(), size_t(1));
    }

    // The zones page read and written from the shortcuts, with the simulated panel on a
    // pseudo-terminal chosen in the link dialog.
    void zonesReadAndWrittenOverThePseudoTerminal()
    {
        SimulatedPanel panel;
        QByteArray status(448, '\0');
        status[60] = 1; // a TA1 answers
        panel.setStatusRecord(status);
        PtyPanel pty(panel);
        QVERIFY(pty.start());
        Program program(pty.portPath());
        MessageRecorder boxes;

        LinkDialog& link = *program.comSet;
        link.showDialog();
        link.connectionCombo->setCurrentText(pty.portPath());
        QCOMPARE(program.link().ConnectionText, pty.portPath());
        link.timeOutBar->setValue(90);
        link.connectButton->click();
        QVERIFY(!link.isVisible());
        QVERIFY(boxes.texts().isEmpty());

        // One step per tick as ever, only without the 50 ms between them.
        link.exchangeTimer().timer().setInterval(0);

        MainWindow& main = *program.main;
        main.show();
        main.setActivePage(1);
        ClientDataSet& zones = *program.dm->CDSet_Ingressi;
        zones.First();
        const int cycles = zones.FieldByName(u"_CicliEsclusione"_s).AsInteger();
        auto* grid = main.findChild<GridView*>(u"DBGrid15"_s);
        QVERIFY(grid);
        const QModelIndex cyclesCell =
            grid->model()->index(0, grid->columnOfField(u"_CicliEsclusione"_s));
        // Written, changed here, read back: the panel's value comes back.
        for (const Qt::Key key : {Qt::Key_Q, Qt::Key_W}) {
            boxes.boxes.clear();
            panel.clearRequests();
            // The progress dialog took the focus during the previous exchange.
            main.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&main));
            QTest::keyClick(&main, key, Qt::ControlModifier | Qt::AltModifier);
            QTRY_COMPARE_WITH_TIMEOUT(boxes.texts(), QStringList{u"Operación exitosa"_s}, 30000);
            QCOMPARE(panel.lastLoginCode(), QByteArray("482915"));
            QVERIFY(panel.requestCount() > 8); // the login, the status command and the zones
            QListWidget* lines = program.sending->linesList;
            QVERIFY(lines->count() > 0);
            QVERIFY2(lines->item(lines->count() - 1)->text().endsWith(u"  ........Ok"_s),
                     qPrintable(lines->item(lines->count() - 1)->text()));
            QVERIFY(!program.sending->isVisible());
            QCOMPARE(main.statusPanelText(0), u"DESCONECTADO"_s);
            QCOMPARE(main.modelImage(), ModelMatchImage);
            QVERIFY(main.findChild<QAction*>(u"Action18"_s)->isEnabled());
            if (key == Qt::Key_Q) {
                QVERIFY(panel.storedBlockCount() > 0);
                QVERIFY(panel.refusedWrites().isEmpty());
                // The installer changes zone 1's exclusion cycles in the function grid.
                main.findChild<QTabWidget*>(u"PageControl_Ingressi"_s)->setCurrentIndex(1);
                QTRY_VERIFY(grid->isVisible());
                QVERIFY(grid->openEditor(cyclesCell));
                auto* combo = qobject_cast<GridComboEditor*>(grid->openEditorWidget());
                QVERIFY(combo);
                const int item = combo->findText(QString::number(cycles == 3 ? 4 : 3));
                combo->setCurrentIndex(item);
                emit combo->activated(item);
                QTRY_COMPARE(zones.FieldByName(u"_CicliEsclusione"_s).AsInteger(),
                             cycles == 3 ? 4 : 3);
            }
        }
        zones.First();
        QCOMPARE(zones.FieldByName(u"_CicliEsclusione"_s).AsInteger(), cycles);
        QCOMPARE(grid->model()->data(cyclesCell).toString(), QString::number(cycles));
    }

    // The pages whose controls edit single values, sent and read from the shortcuts over the
    // pseudo-terminal: each page's list carries what the installer changed there, and the
    // page shows what the panel sent back.
    void pageSentAndReadOverThePseudoTerminal_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("kind"); // box, radio, toggle (a grid cell) or word
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("dataSet");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("recNo");
        QTest::newRow("peripherals: a keypad sound")
            << 3 << u"toggle"_s << u"DBGrid18"_s << u"CDSet_Tastiere"_s << u"_Sound2"_s << 2;
        QTest::newRow("other parameters: quick arming")
            << 5 << u"box"_s << u"DBCheckBox16"_s << u"CDSet_ParVari"_s << u"_InserimentoRapido"_s
            << 1;
        QTest::newRow("arming block: GSM failure")
            << 12 << u"box"_s << u"DBCheckBox47"_s << u"CDSet_ParVari"_s << u"_BLKGSM"_s << 1;
        QTest::newRow("PSTN: line control") << 14 << u"box"_s << u"DBCheckBox8"_s
                                            << u"CDSet_Kestrova"_s << u"_PSTN_LineControl"_s << 1;
        QTest::newRow("network: DHCP")
            << 16 << u"box"_s << u"DBCheckBox13"_s << u"CDSet_Kestrova"_s << u"_Net_DHCP"_s << 1;
        QTest::newRow("text: a word")
            << 17 << u"word"_s << u"DBGrid43"_s << u"CDSet_Messaggi"_s << u"_Messaggio"_s << 3;
        QTest::newRow("priorities: the second path")
            << 18 << u"radio"_s << u"DBRadioGroup5"_s << u"CDSet_Kestrova"_s << u"_Net_Priority2"_s
            << 1;
    }
    void pageSentAndReadOverThePseudoTerminal()
    {
        QFETCH(int, page);
        QFETCH(QString, kind);
        QFETCH(QString, control);
        QFETCH(QString, dataSet);
        QFETCH(QString, field);
        QFETCH(int, recNo);

        SimulatedPanel panel;
        QByteArray status(448, '\0');
        status[60] = 1; // a TA1 answers
        panel.setStatusRecord(status);
        PtyPanel pty(panel);
        QVERIFY(pty.start());
        Program program(pty.portPath());
        MessageRecorder boxes;

        LinkDialog& link = *program.comSet;
        link.showDialog();
        link.connectionCombo->setCurrentText(pty.portPath());
        link.connectButton->click();
        QVERIFY(!link.isVisible());
        link.exchangeTimer().timer().setInterval(0);

        MainWindow& main = *program.main;
        main.show();
        main.setActivePage(page);
        QCOMPARE(main.activePage(), page);
        ClientDataSet& ds = *program.dm->dataSet(dataSet);
        const int column = ds.def().fieldIndex(field);
        const auto value = [&] { return ds.valueAt(recNo - 1, column); };
        auto* widget = main.findChild<QWidget*>(control);
        QVERIFY(widget);
        auto* grid = qobject_cast<GridView*>(widget);
        // The installer's change, and what the page shows.
        const auto change = [&] {
            if (kind == u"box"_s) {
                qobject_cast<QCheckBox*>(widget)->click();
            } else if (kind == u"radio"_s) {
                auto* group = qobject_cast<RadioGroupBox*>(widget);
                group->buttons()->button(value().toInt() == 0 ? 2 : 0)->click();
            } else if (kind == u"toggle"_s) {
                grid->toggleCell(recNo - 1, grid->columnOfField(field));
            } else {
                const QString word = value().toString() == u"ALFA"_s ? u"BETA"_s : u"ALFA"_s;
                grid->commitCell(recNo - 1, grid->columnOfField(field), word, -1);
            }
        };
        const auto shown = [&]() -> QVariant {
            if (kind == u"box"_s)
                return qobject_cast<QCheckBox*>(widget)->isChecked();
            if (kind == u"radio"_s)
                return qobject_cast<RadioGroupBox*>(widget)->itemIndex();
            const QModelIndex cell = grid->model()->index(recNo - 1, grid->columnOfField(field));
            return kind == u"toggle"_s ? cell.data(GridRole::Checked) : cell.data();
        };

        const QVariant before = value();
        change();
        const QVariant written = value();
        QVERIFY(written != before);
        for (const Qt::Key key : {Qt::Key_Q, Qt::Key_W}) {
            boxes.boxes.clear();
            panel.clearRequests();
            main.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&main));
            QTest::keyClick(&main, key, Qt::ControlModifier | Qt::AltModifier);
            QTRY_COMPARE_WITH_TIMEOUT(boxes.texts(), QStringList{u"Operación exitosa"_s}, 30000);
            QCOMPARE(panel.lastLoginCode(), QByteArray("482915"));
            QVERIFY(panel.requestCount() > 2); // the login, the status command and the page's
            QListWidget* lines = program.sending->linesList;
            QVERIFY(lines->count() > 0);
            QVERIFY2(lines->item(lines->count() - 1)->text().endsWith(u"  ........Ok"_s),
                     qPrintable(lines->item(lines->count() - 1)->text()));
            QCOMPARE(main.modelImage(), ModelMatchImage);
            if (key == Qt::Key_Q) {
                QVERIFY(panel.storedBlockCount() > 0);
                change(); // changed here after the write
                QVERIFY(value() != written);
            }
        }
        // The read brings back what was written, and the page shows it.
        QCOMPARE(value().toString(), written.toString());
        QCOMPARE(shown().toString(), written.toString());
    }

    void openingAnInstallationForgetsTheLink()
    {
        Program program(u"/tmp/kestrova-windows-test"_s);
        program.main->setActivePage(2);
        LinkDialog& link = *program.comSet;
        link.connectionCombo->setCurrentText(u"/tmp/kestrova-windows-test"_s);
        QVERIFY(!program.link().ConnectionText.isEmpty());
        program.link().MessagesSynced = true;
        SimulatedPanel panel;
        auto relay = std::make_unique<SimulatedTransport>(panel, LinkKind::Relay);
        SimulatedTransport* cloud = relay.get();
        QVERIFY(cloud->open(remoteConnectionText()));
        program.link().CloudClient = std::move(relay);
        program.main->showInstallationList(); // "DATOS", then "OK" of the list
        program.list->okButton->click();
        QVERIFY2(!cloud->isOpen(), "the relay connection of the previous installation is closed");
        QCOMPARE(link.connectionCombo->currentIndex(), 0);
        QVERIFY(program.link().ConnectionText.isEmpty());
        QVERIFY(!program.link().MessagesSynced);
        QVERIFY(program.main->isVisible());
        QCOMPARE(program.main->activePage(), 0);
    }

    void closeWritesTheLinkDialogsTimeOut()
    {
        programSettings()->setValue(u"LogIn"_s, u"x"_s);
        Program program;
        program.comSet->timeOutBar->setValue(250);
        program.main->close();
        QCOMPARE(program.exitCodes, QList<int>{0});
        QCOMPARE(programSettings()->value(u"BaudRate"_s).toInt(), 250);
        QCOMPARE(programSettings()->value(u"DATABASE"_s).toString(), program.path);
    }

    void relayConnectionUsesTheRelayEdits_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("message");
        QTest::newRow("host typed over the setting is the one checked")
            << u"no es un host"_s << u"443"_s << u"Invalid relay host name"_s;
        QTest::newRow("port edit out of range is refused")
            << u"relay.example"_s << u"70000"_s << u"Invalid relay port"_s;
        QTest::newRow("port edit not a number is refused")
            << u"relay.example"_s << u"4x3"_s << u"Invalid relay port"_s;
    }
    void relayConnectionUsesTheRelayEdits()
    {
        QFETCH(QString, host);
        QFETCH(QString, port);
        QFETCH(QString, message);
        programSettings()->setValue(u"RelayHost"_s, u"relay.example"_s);
        Program program;
        QCOMPARE(program.main->relayHostEdit->text(), u"relay.example"_s);
        QCOMPARE(program.main->relayPortEdit->text(), u"443"_s);
        program.main->relayHostEdit->setText(host);
        program.main->relayPortEdit->setText(port);
        MessageRecorder boxes;
        LinkDialog& link = *program.comSet;
        link.connectionCombo->setCurrentText(remoteConnectionText());
        link.connectButton->click();
        QVERIFY(!boxes.texts().isEmpty());
        QCOMPARE(boxes.texts().first(), message);
    }
};

// Supplies a main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestWindows)
#include "tst_windows.moc"
