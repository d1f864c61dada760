#include "app/passworddialog.h"
#include "app/splashscreen.h"
#include "app/startup.h"
#include "base/messagebox.h"
#include "base/settings.h"
#include "data/accesspassword.h"
#include "data/datamodule.h"
#include "lang/version.h"
#include "ui/waitstrip.h"

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

using namespace kestrova;

namespace {
// Lets a deleteLater() land.
void flushDeletes()
{
    // Deferred deletes wait for the event loop, which these tests mostly do not run, so they are
    // carried out here for all objects. A QPointer still reads as set until then.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int waitStripsOnScreen()
{
    int count = 0;
    // Hidden top-level widgets are counted too, so a second strip is noticed even if it was not
    // shown.
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += widget->objectName() == QLatin1StringView("WaitForm") ? 1 : 0;
    return count;
}
} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> home;
    QList<MessageRequest> messages;
    // Codes the program wanted to end with. An empty list means that it would have kept running.
    QList<int> exitCodes;
    int starts = 0;
    QString stripTextAtStart;
    bool dialogHiddenAtStart = false;
    MessageHandler previousHandler;
    ProcessEnd previousEnd;
    DataModuleStarter previousStarter;

    void recordStart()
    {
        ++starts;
        // Looked at during the start itself, because the strip is closed again and the dialog is
        // on its way out when control returns to the test.
        stripTextAtStart =
            WaitForm && WaitForm->isVisible() ? WaitForm->findChild<QLabel*>()->text() : QString();
        dialogHiddenAtStart = PW && !PW->isVisible();
    }

private slots:
    void init()
    {
        home = std::make_unique<QTemporaryDir>();
        QVERIFY(home->isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home->path());
        messages.clear();
        exitCodes.clear();
        starts = 0;
        stripTextAtStart.clear();
        dialogHiddenAtStart = false;
        previousHandler = setMessageHandler([this](const MessageRequest& request) {
            messages.append(request);
            return MsgResult::Ok;
        });
        previousEnd = setProcessEnd([this](int code) { exitCodes.append(code); });
        previousStarter = setDataModuleStarter([this] { recordStart(); });
    }
    void cleanup()
    {
        setMessageHandler(previousHandler);
        setProcessEnd(previousEnd);
        setDataModuleStarter(previousStarter);
        WaitStrip().FineAttesa();
        delete PW.data();
        flushDeletes();
    }

    void splashHoldsThenFadesIn51Ticks()
    {
        SplashScreen about;
        int created = 0;
        about.createPasswordDialog = [&] { ++created; };
        QCOMPARE(AboutBox, &about);
        about.show();
        QCOMPARE(about.versionLabel->text(), FileVersionText());
        QVERIFY(about.holdTimer->isActive());
        QCOMPARE(about.holdTimer->interval(), 1500);
        QVERIFY(!about.fadeTimer->isActive());
        QCOMPARE(about.fadeTimer->interval(), 1);
        QCOMPARE(about.alpha(), 254);

        about.holdOver();
        QVERIFY(!about.holdTimer->isActive());
        QVERIFY(about.fadeTimer->isActive());
        QList<int> applied;
        for (int tick = 1; tick <= 50; ++tick) {
            about.fadeStep();
            applied.append(about.alpha());
        }
        QCOMPARE(applied.first(), 249);
        QCOMPARE(applied.at(1), 244);
        QCOMPARE(applied.last(), 4);
        QCOMPARE(created, 0);
        QVERIFY(about.isVisible());
        // Without window opacity (this platform) nothing fades, but the ticks stay the same.
        QVERIFY(!SplashScreen::opacityAvailable());
        QCOMPARE(about.windowOpacity(), 1.0);

        about.fadeStep();
        QCOMPARE(created, 1);
        QVERIFY(!about.fadeTimer->isActive());
        QVERIFY(!about.isVisible());
        about.fadeStep();
        QCOMPARE(created, 1);
    }

    void dialogTexts()
    {
        PasswordDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Kestrova-"));
        QCOMPARE(dialog.promptLabel->text(), QStringLiteral("Ingrese contreseña"));
        QCOMPARE(dialog.okButton->text(), QStringLiteral("OK"));
        QCOMPARE(dialog.cancelButton->text(), QStringLiteral("Cancelar"));
        QCOMPARE(dialog.changePasswordBox->text(), QStringLiteral("Cambiar contraseña"));
        QCOMPARE(dialog.passwordEdit->echoMode(), QLineEdit::Password);
    }

    void confirm_data()
    {
        QTest::addColumn<bool>("byEnter");
        QTest::newRow("OK button") << false;
        QTest::newRow("Enter in the password box confirms once") << true;
    }
    void confirm()
    {
        QFETCH(bool, byEnter);
        PW = new PasswordDialog;
        QPointer<PasswordDialog> dialog = PW.data();
        dialog->show();
        auto confirmWith = [&](const QString& text) {
            dialog->passwordEdit->setText(text);
            if (byEnter)
                QTest::keyClick(dialog->passwordEdit, Qt::Key_Return);
            else
                QTest::mouseClick(dialog->okButton, Qt::LeftButton);
        };
        confirmWith(QStringLiteral("equivocada"));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().text, QStringLiteral("Clave erronea"));
        QVERIFY(dialog->isVisible());
        QCOMPARE(starts, 0);

        confirmWith(QStringLiteral("tulvo"));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(starts, 1);
        QCOMPARE(stripTextAtStart, QStringLiteral("Espere por favor..."));
        QVERIFY(dialogHiddenAtStart);
        QVERIFY2(!WaitForm, "the wait strip closes after the data module is created");
        QVERIFY(exitCodes.isEmpty());
        flushDeletes();
        QVERIFY2(!dialog, "the dialog is freed after a correct password");
        QVERIFY(!PW);
    }

    void changePasswordAsksUntilChanged()
    {
        PasswordDialog* dialog = new PasswordDialog;
        int asked = 0;
        dialog->askNewPassword = [&] {
            ++asked;
            // Twice the untouched preset (also what a cancelled box returns), then empty.
            return asked < 3 ? PasswordDialog::NewPasswordPreset() : QString();
        };
        dialog->show();
        dialog->changePasswordBox->setChecked(true);
        dialog->passwordEdit->setText(QStringLiteral("tulvo"));
        dialog->checkPassword();
        QCOMPARE(asked, 3);
        QCOMPARE(starts, 1);
        AccessPassword access;
        QVERIFY(
            isHashedPassword(programSettings()->value(QLatin1StringView(LogInValue)).toString()));
        QVERIFY(access.check(QString()));
        QVERIFY(!access.check(QStringLiteral("tulvo")));
    }

    void cancelEndsWithZero_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("Cancelar button") << 0;
        QTest::newRow("window closed") << 1;
        QTest::newRow("Escape key") << 2;
    }
    void cancelEndsWithZero()
    {
        QFETCH(int, how);
        QPointer<PasswordDialog> dialog = new PasswordDialog;
        dialog->show();
        dialog->passwordEdit->setText(QStringLiteral("tulvo"));
        if (how == 0)
            QTest::mouseClick(dialog->cancelButton, Qt::LeftButton);
        else if (how == 1)
            dialog->close();
        else
            QTest::keyClick(dialog->passwordEdit, Qt::Key_Escape);
        QCOMPARE(exitCodes, QList<int>{0});
        QCOMPARE(starts, 0);
        QVERIFY2(!programSettingsExist(), "nothing is saved on cancel");
        flushDeletes();
        QVERIFY(!dialog);
    }

    void dataModuleFailureEndsTheProcess()
    {
        setDataModuleStarter([] { throw std::runtime_error("disco lleno"); });
        QPointer<PasswordDialog> dialog = new PasswordDialog;
        dialog->show();
        dialog->passwordEdit->setText(QStringLiteral("tulvo"));
        dialog->checkPassword();
        QVERIFY(!WaitForm);
        QCOMPARE(exitCodes, QList<int>{1});
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().text, QStringLiteral("disco lleno"));
        flushDeletes();
        QVERIFY(!dialog);
    }

    void incompatibleDatabaseEndsWithZero()
    {
        const QString path = home->filePath(QStringLiteral("roto.cds"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("no es una base de datos");
        file.close();
        programSettings()->setValue(QStringLiteral("DATABASE"), path);
        SplashScreen about;
        startDataModule();
        QCOMPARE(exitCodes, QList<int>{0});
        QCOMPARE(messages.size(), 1);
        QCOMPARE(
            messages.first().text,
            QStringLiteral(
                "Incompatible base de datos... eliminar or cambiar el nombre del archivo *.cds"));
        QVERIFY(!DM);
        QCOMPARE(programSettings()->value(QStringLiteral("DATABASE")).toString(), path);
    }

    void dataModuleLivesWithTheSplash()
    {
        const QString path = home->filePath(QStringLiteral("Kestrova.cds"));
        QString created;
        {
            SplashScreen about;
            // A missing file gets a fresh one beside the program; remove it afterwards.
            programSettings()->setValue(QStringLiteral("DATABASE"), path);
            startDataModule();
            QVERIFY(exitCodes.isEmpty());
            QVERIFY(DM);
            QCOMPARE(DM->parent(), &about);
            created = DM->DatabaseFileName;
            QVERIFY(QFileInfo::exists(created));
        }
        QVERIFY2(!DM, "the data module ends with the splash");
        QVERIFY(QFile::remove(created));
    }

    void waitStripIsSingle()
    {
        SplashScreen about;
        WaitStrip first;
        WaitStrip second;
        const QString twoLines = QStringLiteral("Espere\rCONFIGURACIÓN EN PROCESO...");
        QVERIFY(first.AvvioAttesa(nullptr, twoLines));
        QPointer<QWidget> strip = WaitForm;
        QVERIFY(strip && strip->isVisible());
        QVERIFY(strip->windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(strip->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(strip->width(), 300);
        QVERIFY((strip->geometry().center() - about.frameGeometry().center()).manhattanLength() <=
                2);
        QVERIFY(first.EtichettaAttesa);
        QCOMPARE(first.EtichettaAttesa->text(),
                 QStringLiteral("Espere\nCONFIGURACIÓN EN PROCESO..."));
        QCOMPARE(first.EtichettaAttesa->font().pixelSize(), 13);
        QVERIFY(first.EtichettaAttesa->font().bold());
        QVERIFY2(first.EtichettaAttesa->sizeHint().height() <= strip->height(),
                 "both lines fit in the strip");

        QVERIFY(!second.AvvioAttesa(nullptr, QStringLiteral("Connectando...")));
        QCOMPARE(WaitForm.data(), strip.data());
        QVERIFY(!second.EtichettaAttesa);
        QCOMPARE(first.EtichettaAttesa->text(),
                 QStringLiteral("Espere\nCONFIGURACIÓN EN PROCESO..."));
        QCOMPARE(waitStripsOnScreen(), 1);

        QVERIFY(second.FineAttesa());
        QVERIFY(!strip);
        QVERIFY(!WaitForm);
        QVERIFY(!first.FineAttesa());
    }

    void waitStripFitsLongMessage()
    {
        WaitStrip wait;
        QVERIFY(wait.AvvioAttesa(
            nullptr, QStringLiteral("Espere\rEliminación de configuración en proceso...")));
        QVERIFY(WaitForm->width() >= 300);
        QVERIFY2(wait.EtichettaAttesa->sizeHint().width() <= WaitForm->width(),
                 "the message is not cut");
        QVERIFY(wait.FineAttesa());
    }

    void waitStripGoneWithItsOwner()
    {
        auto* owner = new QWidget;
        WaitStrip wait;
        QVERIFY(wait.AvvioAttesa(owner, QStringLiteral("Connectando...")));
        delete owner;
        QVERIFY(!WaitForm);
        QVERIFY2(wait.AvvioAttesa(nullptr, QStringLiteral("Connectando...")),
                 "a strip freed with its owner no longer blocks the next one");
        QVERIFY(wait.FineAttesa());
    }

    // The chain in the real event loop: splash, fade, dialog, then the exit code of exec().
    void chainInEventLoop_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<int>("expectedStarts");
        QTest::newRow("cancel ends the loop with 0") << true << 0 << 0;
        QTest::newRow("right password creates the data module") << false << 3 << 1;
    }
    void chainInEventLoop()
    {
        QFETCH(bool, cancel);
        QFETCH(int, exitCode);
        QFETCH(int, expectedStarts);
        setProcessEnd(previousEnd);
        setDataModuleStarter([this] {
            recordStart();
            // Stays running after the data module until the program ends it.
            QTimer::singleShot(100, [] { QCoreApplication::exit(3); });
        });
        SplashScreen about;
        about.holdTimer->setInterval(20);
        about.show();
        QTimer driver;
        driver.setInterval(5);
        connect(&driver, &QTimer::timeout, this, [&] {
            if (!PW || !PW->isVisible())
                return;
            if (cancel) {
                PW->cancelButton->click();
            } else {
                PW->passwordEdit->setText(QStringLiteral("tulvo"));
                PW->okButton->click();
            }
        });
        driver.start();
        QTimer::singleShot(10000, [] { QCoreApplication::exit(99); });
        QCOMPARE(QCoreApplication::exec(), exitCode);
        QCOMPARE(starts, expectedStarts);
        QVERIFY(about.fadeFinished());
        QVERIFY(!about.isVisible());
        if (!cancel) {
            QCOMPARE(stripTextAtStart, QStringLiteral("Espere por favor..."));
            QVERIFY(!WaitForm);
        }
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
