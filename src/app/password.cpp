/*
 * Turns a correct access password into a running program, and any other way out into the end of
 * the process. OK and Enter meet in OKBtnClick(), which checks the text, has a new password stored
 * if the box is ticked, and goes on to openProgram(). Cancel, reject() and closing the window meet
 * in CancelBtnClick(). Both paths set ending_ before they hide the dialog, and both handlers
 * return at once when it is set, so the dialog has a single outcome.
 */
#include "app/password.h"

#include "app/startup.h"
#include "base/messagebox.h"
#include "ui/splashed.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QScreen>

#include <exception>

namespace kestrova {

QPointer<TPW> PW;

const QString& TPW::NewPasswordPreset()
{
    static const QString preset = QStringLiteral("********");
    return preset;
}

TPW::TPW(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PW"));
    setWindowTitle(QStringLiteral("Kestrova-"));

    Label1 = new QLabel(QStringLiteral("Ingrese contreseña"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Password = new QLineEdit(this);
    Password->setObjectName(QStringLiteral("Password"));
    Password->setEchoMode(QLineEdit::Password);
    Password->setMinimumWidth(200);
    Label1->setBuddy(Password);
    changePassword = new QCheckBox(QStringLiteral("Cambiar contraseña"), this);
    changePassword->setObjectName(QStringLiteral("changePassword"));
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    CancelBtn = new QPushButton(QStringLiteral("Cancelar"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    // Enter is handled by the password box alone, so it never confirms twice.
    for (QPushButton* button : {OKBtn, CancelBtn}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Password, 1, 0);
    grid->addWidget(changePassword, 2, 0);
    grid->addLayout(buttons, 3, 0);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    connect(OKBtn, &QPushButton::clicked, this, &TPW::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TPW::CancelBtnClick);
    connect(Password, &QLineEdit::returnPressed, this, &TPW::OKBtnClick);

    if (QScreen* screen = QGuiApplication::primaryScreen())
        access_.setDesktopSize(screen->geometry().size());

    // Cancelling and accepting the untouched preset give the same answer, and
    // askAndStoreNewPassword() asks again on it. An emptied box is a different answer and ends
    // that loop.
    askNewPassword = [this] {
        bool ok = false;
        const QString text = QInputDialog::getText(this, QStringLiteral("Kestrova-"),
                                                   QStringLiteral("Ingrese nueva contraseña"),
                                                   QLineEdit::Password, NewPasswordPreset(), &ok);
        return ok ? text : NewPasswordPreset();
    };
}

void TPW::OKBtnClick()
{
    // The visibility test also ignores a confirmation that arrives before the dialog is shown or
    // after it is hidden.
    if (ending_ || !isVisible())
        return;
    if (!access_.check(Password->text())) {
        messageBox(QStringLiteral("Clave erronea"), MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    // Reached only once the current password has been accepted, so a wrong one can never lead to a
    // change.
    if (changePassword->isChecked())
        askAndStoreNewPassword();
    openProgram();
}

void TPW::askAndStoreNewPassword()
{
    QString answer;
    do {
        answer = askNewPassword ? askNewPassword() : QString();
    } while (answer == NewPasswordPreset());
    // A settings group that cannot be written keeps the old password, without a message.
    access_.store(answer);
}

void TPW::openProgram()
{
    // Set before the starter runs, so an OK or Cancel handled during that work does nothing.
    ending_ = true;
    Password->clear();
    hide();
    TSplash wait;
    wait.AvvioAttesa(nullptr, QStringLiteral("Espere por favor..."));
    QString failure;
    bool failed = false;
    try {
        runDataModuleStarter();
    } catch (const std::exception& error) {
        failed = true;
        failure = QString::fromLocal8Bit(error.what());
    } catch (...) {
        failed = true;
    }
    // Reached after success and after either kind of exception, so AvvioAttesa() always gets its
    // closing call.
    wait.FineAttesa();
    // Deletion waits for the event loop because this code runs inside a signal from the dialog's
    // own child widgets.
    deleteLater();
    PW = nullptr;
    if (failed) {
        // Nothing would be left on screen: say why and end instead of lingering invisibly.
        if (!failure.isEmpty())
            messageBox(failure, MsgButtons::Ok, MsgIcon::Critical);
        endProcess(1);
    }
}

void TPW::CancelBtnClick()
{
    if (ending_)
        return;
    ending_ = true;
    Password->clear();
    hide();
    deleteLater();
    PW = nullptr;
    endProcess(0);
}

void TPW::reject()
{
    CancelBtnClick();
}

void TPW::closeEvent(QCloseEvent* event)
{
    event->accept();
    CancelBtnClick();
}

} // namespace kestrova
