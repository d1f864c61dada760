#include "ui/windows/progressdialog.h"

#include "lang/version.h"

#include <QCloseEvent>
#include <QFrame>
#include <QVBoxLayout>

namespace kestrova {

ProgressDialog::ProgressDialog(PanelSession& session, LinkData* data, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_session(session), m_state(session.state()), m_data(data)
{
    setObjectName(QStringLiteral("SendingDlg"));
    auto* bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::StyledPanel);
    linesBox = new QGroupBox(bevel);
    linesList = new QListWidget(linesBox);
    linesList->setObjectName(QStringLiteral("ListBox1"));
    auto* groupLayout = new QVBoxLayout(linesBox);
    groupLayout->addWidget(linesList);
    partBar = new QProgressBar(bevel);
    commandBar = new QProgressBar(bevel);
    partBar->setObjectName(QStringLiteral("ProgressBar2"));
    commandBar->setObjectName(QStringLiteral("ProgressBar1"));
    auto* bevelLayout = new QVBoxLayout(bevel);
    bevelLayout->addWidget(linesBox);
    bevelLayout->addWidget(partBar);
    bevelLayout->addWidget(commandBar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bevel);
    resize(440, 320);
    buildWindow();
    m_session.setProgressView(this);
    connect(&m_session, &PanelSession::progressLine, this, &ProgressDialog::addProgressLine);
}

ProgressDialog::~ProgressDialog()
{
    if (m_session.progressView() == this)
        m_session.setProgressView(nullptr);
}

void ProgressDialog::setCaption()
{
    QString customer;
    QString model;
    if (m_data) {
        customer = m_data->installationText(QStringLiteral("_NomeCliente"));
        model = m_data->installationText(QStringLiteral("_TipoCentrale"));
    }
    setWindowTitle(QStringLiteral("Kestrova- ") + ProgramVersionText() + QStringLiteral("   (") +
                   customer + QStringLiteral(")  ") + model);
}

void ProgressDialog::buildWindow()
{
    setCaption();
}

void ProgressDialog::shown()
{
    linesList->clear();
    setCaption();
}

bool ProgressDialog::mayClose() const
{
    return !m_state.ExchangeBusy;
}

void ProgressDialog::showEvent(QShowEvent* event)
{
    shown();
    QDialog::showEvent(event);
}

void ProgressDialog::closeEvent(QCloseEvent* event)
{
    if (mayClose())
        event->accept();
    else
        event->ignore();
}

void ProgressDialog::reject()
{
    // Esc and the system menu end here as well.
    if (mayClose())
        QDialog::reject();
}

void ProgressDialog::showProgress()
{
    if (!isVisible())
        show();
}

void ProgressDialog::hideProgress()
{
    hide();
}

void ProgressDialog::addProgressLine(const QString& line)
{
    linesList->addItem(line);
    linesList->setCurrentRow(linesList->count() - 1);
}

void ProgressDialog::setCommandBar(int maximum, int position)
{
    commandBar->setRange(0, maximum);
    commandBar->setValue(position);
}

void ProgressDialog::setPartBar(int maximum, int position)
{
    partBar->setRange(0, maximum);
    partBar->setValue(position);
}

} // namespace kestrova
