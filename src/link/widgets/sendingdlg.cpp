/*
 * Shows how an exchange with the panel advances, as a growing list of lines above two bars. The
 * dialog does not pace itself: the constructor hands it to the session as progress view and
 * connects the session's line signal, and the destructor withdraws it. Closing is tied to the link
 * state shared with the session, so the window button and Esc both ask FormCloseQuery first.
 */
#include "link/widgets/sendingdlg.h"

#include "lang/version.h"

#include <QCloseEvent>
#include <QFrame>
#include <QVBoxLayout>

namespace kestrova {

TSendingDlg::TSendingDlg(PanelSession& session, LinkData* data, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_session(session), m_state(session.state()), m_data(data)
{
    setObjectName(QStringLiteral("SendingDlg"));
    auto* bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::StyledPanel);
    GroupBox1 = new QGroupBox(bevel);
    ListBox1 = new QListWidget(GroupBox1);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    auto* groupLayout = new QVBoxLayout(GroupBox1);
    groupLayout->addWidget(ListBox1);
    ProgressBar2 = new QProgressBar(bevel);
    ProgressBar1 = new QProgressBar(bevel);
    ProgressBar2->setObjectName(QStringLiteral("ProgressBar2"));
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    auto* bevelLayout = new QVBoxLayout(bevel);
    bevelLayout->addWidget(GroupBox1);
    bevelLayout->addWidget(ProgressBar2);
    bevelLayout->addWidget(ProgressBar1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bevel);
    resize(440, 320);
    FormCreate();
    // Registered only once the list and bars exist, because the view methods use them without a
    // null check.
    m_session.setProgressView(this);
    connect(&m_session, &PanelSession::progressLine, this, &TSendingDlg::addProgressLine);
}

TSendingDlg::~TSendingDlg()
{
    // Another view may have taken the slot since; clearing it unconditionally would cut that one
    // off.
    if (m_session.progressView() == this)
        m_session.setProgressView(nullptr);
}

void TSendingDlg::setCaption()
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

void TSendingDlg::FormCreate()
{
    setCaption();
}

void TSendingDlg::FormShow()
{
    // Lines added while the dialog is hidden are lost here, at the next show.
    ListBox1->clear();
    setCaption();
}

bool TSendingDlg::FormCloseQuery() const
{
    return !m_state.ExchangeBusy;
}

void TSendingDlg::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TSendingDlg::closeEvent(QCloseEvent* event)
{
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

// Esc does not pass through closeEvent, so the busy check is repeated here.
void TSendingDlg::reject()
{
    // Esc and the system menu end here as well.
    if (FormCloseQuery())
        QDialog::reject();
}

void TSendingDlg::showProgress()
{
    if (!isVisible())
        show();
}

void TSendingDlg::hideProgress()
{
    // Bypasses closeEvent and reject, so this works even while ExchangeBusy is set.
    hide();
}

void TSendingDlg::addProgressLine(const QString& line)
{
    ListBox1->addItem(line);
    ListBox1->setCurrentRow(ListBox1->count() - 1);
}

void TSendingDlg::setCommandBar(int maximum, int position)
{
    // The range goes first because QProgressBar ignores a value outside it: position 5 would be
    // dropped under an old maximum of 3. A maximum of 0 turns the bar into a busy indicator.
    ProgressBar1->setRange(0, maximum);
    ProgressBar1->setValue(position);
}

void TSendingDlg::setPartBar(int maximum, int position)
{
    ProgressBar2->setRange(0, maximum);
    ProgressBar2->setValue(position);
}

} // namespace kestrova
