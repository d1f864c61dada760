#pragma once

#include "data/accesspassword.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <functional>

namespace kestrova {

class PasswordDialog;
// The password dialog while it is open; freed after a correct password.
extern QPointer<PasswordDialog> PW;

// The access-password dialog. A correct password (optionally changed) hides it, creates the
// data module under the wait strip and frees it; cancelling or closing it ends the process
// with exit code 0.
class PasswordDialog : public QDialog {
    Q_OBJECT
public:
    explicit PasswordDialog(QWidget* parent = nullptr);

    void checkPassword();
    void cancel();

    // Asks for the new password; returns the preset text when cancelled. Replaced by tests.
    std::function<QString()> askNewPassword;

    QLabel* promptLabel = nullptr;
    QLineEdit* passwordEdit = nullptr;
    QCheckBox* changePasswordBox = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

    AccessPassword& access() { return access_; }

    static const QString& NewPasswordPreset();

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void askAndStoreNewPassword();
    void openProgram();

    AccessPassword access_;
    bool ending_ = false;
};

} // namespace kestrova
