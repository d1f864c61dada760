#include "app/passworddialog.h"

#include "app/startup.h"
#include "base/messagebox.h"
#include "ui/waitstrip.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QScreen>

#include <exception>

namespace kestrova {

QPointer<PasswordDialog> PW;

const QString& PasswordDialog::NewPasswordPreset()
{
    static const QString preset = QStringLiteral("********");
    return preset;
}

PasswordDialog::PasswordDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PW"));
    setWindowTitle(QStringLiteral("Kestrova-"));

    promptLabel = new QLabel(QStringLiteral("Ingrese contreseña"), this);
    promptLabel->setObjectName(QStringLiteral("Label1"));
    passwordEdit = new QLineEdit(this);
    passwordEdit->setObjectName(QStringLiteral("Password"));
    passwordEdit->setEchoMode(QLineEdit::Password);
    passwordEdit->setMinimumWidth(200);
    promptLabel->setBuddy(passwordEdit);
    changePasswordBox = new QCheckBox(QStringLiteral("Cambiar contraseña"), this);
    changePasswordBox->setObjectName(QStringLiteral("changePassword"));
    okButton = new QPushButton(QStringLiteral("OK"), this);
    okButton->setObjectName(QStringLiteral("OKBtn"));
    cancelButton = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelButton->setObjectName(QStringLiteral("CancelBtn"));
    // Enter is handled by the password box alone, so it never confirms twice.
    for (QPushButton* button : {okButton, cancelButton}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto* grid = new QGridLayout(this);
    grid->addWidget(promptLabel, 0, 0);
    grid->addWidget(passwordEdit, 1, 0);
    grid->addWidget(changePasswordBox, 2, 0);
    grid->addLayout(buttons, 3, 0);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    connect(okButton, &QPushButton::clicked, this, &PasswordDialog::checkPassword);
    connect(cancelButton, &QPushButton::clicked, this, &PasswordDialog::cancel);
    connect(passwordEdit, &QLineEdit::returnPressed, this, &PasswordDialog::checkPassword);

    if (QScreen* screen = QGuiApplication::primaryScreen())
        access_.setDesktopSize(screen->geometry().size());

    askNewPassword = [this] {
        bool ok = false;
        const QString text = QInputDialog::getText(this, QStringLiteral("Kestrova-"),
                                                   QStringLiteral("Ingrese nueva contraseña"),
                                                   QLineEdit::Password, NewPasswordPreset(), &ok);
        return ok ? text : NewPasswordPreset();
    };
}

void PasswordDialog::checkPassword()
{
    if (ending_ || !isVisible())
        return;
    if (!access_.check(passwordEdit->text())) {
        messageBox(QStringLiteral("Clave erronea"), MsgButtons::Ok, MsgIcon::Warning);
        return;
    }
    if (changePasswordBox->isChecked())
        askAndStoreNewPassword();
    openProgram();
}

void PasswordDialog::askAndStoreNewPassword()
{
    QString answer;
    do {
        answer = askNewPassword ? askNewPassword() : QString();
    } while (answer == NewPasswordPreset());
    // A settings group that cannot be written keeps the old password, without a message.
    access_.store(answer);
}

void PasswordDialog::openProgram()
{
    ending_ = true;
    passwordEdit->clear();
    hide();
    WaitStrip wait;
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
    wait.FineAttesa();
    deleteLater();
    PW = nullptr;
    if (failed) {
        // Nothing would be left on screen: say why and end instead of lingering invisibly.
        if (!failure.isEmpty())
            messageBox(failure, MsgButtons::Ok, MsgIcon::Critical);
        endProcess(1);
    }
}

void PasswordDialog::cancel()
{
    if (ending_)
        return;
    ending_ = true;
    passwordEdit->clear();
    hide();
    deleteLater();
    PW = nullptr;
    endProcess(0);
}

void PasswordDialog::reject()
{
    cancel();
}

void PasswordDialog::closeEvent(QCloseEvent* event)
{
    event->accept();
    cancel();
}

} // namespace kestrova
