#pragma once

#include <QDialog>
#include <QPointer>

class QComboBox;
class QLabel;
class QPushButton;

namespace kestrova {

class TForm_Anagrafica;

// The model dialog: asks for the panel model of a new installation. It is shown without being
// modal while the installation list waits disabled, and it closes only through its buttons.
class TTypeCentral : public QDialog {
    Q_OBJECT
public:
    // `list` is the installation list that "OK" and "Cancel" report back to.
    explicit TTypeCentral(TForm_Anagrafica* list = nullptr, QWidget* parent = nullptr);
    ~TTypeCentral() override;

    void setList(TForm_Anagrafica* list) { list_ = list; }

    // The chosen ModelIndex: -1 when nothing is selected, 0 for the empty entry.
    int selectedModel() const;
    void resetSelection();

    void OKBtnClick();
    void CancelBtnClick();

    QLabel* Label1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

public slots:
    void reject() override; // Esc works like "Cancel"

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();

    QPointer<TForm_Anagrafica> list_;
};

// The one model dialog of the program (null before it is created).
extern QPointer<TTypeCentral> TypeCentral;

} // namespace kestrova
