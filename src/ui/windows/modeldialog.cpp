#include "ui/windows/modeldialog.h"

#include "base/messagebox.h"
#include "data/models.h"
#include "ui/windows/installationlist.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestrova {

using namespace Qt::StringLiterals;

QPointer<ModelDialog> TypeCentral;

ModelDialog::ModelDialog(InstallationList* list, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint),
      list_(list)
{
    buildWindow();
    if (!TypeCentral)
        TypeCentral = this;
}

ModelDialog::~ModelDialog() = default;

void ModelDialog::buildWindow()
{
    setObjectName(u"TypeCentral"_s);
    // Only the main window's close ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setModal(false);

    promptLabel = new QLabel(u"Tipo de central"_s, this);
    promptLabel->setObjectName(u"Label1"_s);
    QFont bold = promptLabel->font();
    bold.setBold(true);
    promptLabel->setFont(bold);

    modelCombo = new QComboBox(this);
    modelCombo->setObjectName(u"ComboBox1"_s);
    modelCombo->addItems(ModelNames());
    modelCombo->setCurrentIndex(-1);

    okButton = new QPushButton(u"OK"_s, this);
    okButton->setObjectName(u"OKBtn"_s);
    okButton->setDefault(true);
    cancelButton = new QPushButton(u"Cancel"_s, this);
    cancelButton->setObjectName(u"CancelBtn"_s);
    okButton->setAutoDefault(true);
    cancelButton->setAutoDefault(false);
    connect(okButton, &QPushButton::clicked, this, &ModelDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &ModelDialog::cancel);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(promptLabel);
    layout->addWidget(modelCombo);
    layout->addStretch(1);
    layout->addLayout(buttons);

    resize(311, 119);
}

int ModelDialog::selectedModel() const
{
    return modelCombo->currentIndex();
}

void ModelDialog::resetSelection()
{
    modelCombo->setCurrentIndex(-1);
}

void ModelDialog::accept()
{
    if (selectedModel() <= 0) {
        messageBox(u"Seleccione el tipo de sistema"_s);
        return;
    }
    hide();
    if (list_)
        list_->modelChosen();
}

void ModelDialog::cancel()
{
    resetSelection();
    if (list_)
        list_->modelCancelled();
    hide();
}

void ModelDialog::reject()
{
    cancel();
}

void ModelDialog::closeEvent(QCloseEvent* event)
{
    event->ignore();
}

} // namespace kestrova
