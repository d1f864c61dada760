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

class TPW;
// The password dialog while it is open; freed after a correct password.
extern QPointer<TPW> PW;

// The access-password dialog. A correct password (optionally changed) hides it, creates the
// data module under the wait strip and frees it; cancelling or closing it ends the process
// with exit code 0.
class TPW : public QDialog {
    Q_OBJECT
public:
    explicit TPW(QWidget* parent = nullptr);

    void OKBtnClick();
    void CancelBtnClick();

    // Asks for the new password; returns the preset text when cancelled. Replaced by tests.
    std::function<QString()> askNewPassword;

    QLabel* Label1 = nullptr;
    QLineEdit* Password = nullptr;
    QCheckBox* changePassword = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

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
