/*
 * Builds a small non-modal dialog that stays on top, asks for a panel model and reports the answer
 * to the installation list. OK hides the dialog and then calls modelChosen(), while Cancel and Esc
 * clear the choice and call modelCancelled(). The chosen index stays in the combo box, so it can
 * still be read through selectedModel() after the dialog is hidden. The list is held by a
 * QPointer, and both buttons skip the report when it is null.
 */
#include "data/widgets/ttypecentral.h"

#include "base/messagebox.h"
#include "data/models.h"
#include "data/widgets/tform_anagrafica.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestrova {

using namespace Qt::StringLiterals;

QPointer<TTypeCentral> TypeCentral;

TTypeCentral::TTypeCentral(TForm_Anagrafica* list, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint),
      list_(list)
{
    FormCreate();
    // The first dialog takes the global pointer; the QPointer returns to null when that dialog is
    // destroyed.
    if (!TypeCentral)
        TypeCentral = this;
}

TTypeCentral::~TTypeCentral() = default;

void TTypeCentral::FormCreate()
{
    setObjectName(u"TypeCentral"_s);
    // Only the main window's close ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setModal(false);

    Label1 = new QLabel(u"Tipo de central"_s, this);
    Label1->setObjectName(u"Label1"_s);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(u"ComboBox1"_s);
    ComboBox1->addItems(ModelNames());
    // Filling an empty combo box selects its first entry, so the selection is taken back here.
    ComboBox1->setCurrentIndex(-1);

    OKBtn = new QPushButton(u"OK"_s, this);
    OKBtn->setObjectName(u"OKBtn"_s);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(u"Cancel"_s, this);
    CancelBtn->setObjectName(u"CancelBtn"_s);
    OKBtn->setAutoDefault(true);
    CancelBtn->setAutoDefault(false);
    connect(OKBtn, &QPushButton::clicked, this, &TTypeCentral::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TTypeCentral::CancelBtnClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(ComboBox1);
    layout->addStretch(1);
    layout->addLayout(buttons);

    resize(311, 119);
}

int TTypeCentral::selectedModel() const
{
    return ComboBox1->currentIndex();
}

void TTypeCentral::resetSelection()
{
    ComboBox1->setCurrentIndex(-1);
}

void TTypeCentral::OKBtnClick()
{
    // Refuses both -1 and the empty entry 0, and leaves the dialog open for another try.
    if (selectedModel() <= 0) {
        messageBox(u"Seleccione el tipo de sistema"_s);
        return;
    }
    hide();
    if (list_)
        list_->modelChosen();
}

void TTypeCentral::CancelBtnClick()
{
    // Cleared before the report, so modelCancelled() already sees -1.
    resetSelection();
    if (list_)
        list_->modelCancelled();
    hide();
}

void TTypeCentral::reject()
{
    CancelBtnClick();
}

void TTypeCentral::closeEvent(QCloseEvent* event)
{
    // Keeps the dialog open on a window-system close; hide() does not pass through here.
    event->ignore();
}

} // namespace kestrova
