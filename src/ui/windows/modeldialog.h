#pragma once

#include <QDialog>
#include <QPointer>

class QComboBox;
class QLabel;
class QPushButton;

namespace kestrova {

class InstallationList;

// The model dialog: asks for the panel model of a new installation. It is shown without being
// modal while the installation list waits disabled, and it closes only through its buttons.
class ModelDialog : public QDialog {
    Q_OBJECT
public:
    // `list` is the installation list that "OK" and "Cancel" report back to.
    explicit ModelDialog(InstallationList* list = nullptr, QWidget* parent = nullptr);
    ~ModelDialog() override;

    void setList(InstallationList* list) { list_ = list; }

    // The chosen ModelIndex: -1 when nothing is selected, 0 for the empty entry.
    int selectedModel() const;
    void resetSelection();

    void accept();
    void cancel();

    QLabel* promptLabel = nullptr;
    QComboBox* modelCombo = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

public slots:
    void reject() override; // Esc works like "Cancel"

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWindow();

    QPointer<InstallationList> list_;
};

// The one model dialog of the program (null before it is created).
extern QPointer<ModelDialog> TypeCentral;

} // namespace kestrova
