#include "ui/windows/linkdialog.h"

#include "base/messagebox.h"
#include "base/settings.h"
#include "lang/version.h"
#include "link/relayclient.h"
#include "link/relaytransport.h"
#include "link/serialtransport.h"
#include "ui/windowbounds.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kestrova {

namespace {
constexpr int TimeOutMin = 90;
constexpr int TimeOutMax = 600;
} // namespace

LinkDialog::LinkDialog(PanelSession& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_session(session), m_state(session.state())
{
    setObjectName(QStringLiteral("ComSet"));
    buildControls();
    m_session.link().setConnectHandler([this] { connectLink(connectButton); });
    m_session.link().setPortFailureHandler(
        [this](const QString& text) { reportPortFailure(text); });
    m_session.setLinkDialog(this);
    m_remoteConnect = [](LinkState& state, LinkData& data) {
        return kestrova::connectRemote(state, data, readRelaySettings());
    };
    buildWindow();
}

LinkDialog::~LinkDialog()
{
    tearDown();
    if (m_session.linkDialog() == this)
        m_session.setLinkDialog(nullptr);
}

void LinkDialog::buildControls()
{
    connectionBox = new QGroupBox(this);
    connectionLabel = new QLabel(QStringLiteral("CONNECTION:"), connectionBox);
    connectionCombo = new QComboBox(connectionBox);
    connectionCombo->setObjectName(QStringLiteral("ComboBox1"));
    auto* connection = new QHBoxLayout(connectionBox);
    connection->addWidget(connectionLabel);
    connection->addWidget(connectionCombo, 1);

    timeOutBox = new QGroupBox(this);
    timeOutLabel = new QLabel(QStringLiteral("TIME OUT:"), timeOutBox);
    timeOutBar = new QScrollBar(Qt::Horizontal, timeOutBox);
    timeOutBar->setRange(TimeOutMin, TimeOutMax);
    timeOutBar->setValue(LinkState::DefaultTimeOutMs);
    timeOutBar->setSingleStep(10);
    timeOutBar->setPageStep(10);
    auto* serial = new QVBoxLayout(timeOutBox);
    serial->addWidget(timeOutLabel);
    serial->addWidget(timeOutBar);

    intervalBox = new QGroupBox(this);
    intervalLabel = new QLabel(QStringLiteral("INTERVAL TIME:  5 sec."), intervalBox);
    intervalBar = new QScrollBar(Qt::Horizontal, intervalBox);
    intervalBar->setRange(1, 10);
    intervalBar->setValue(LinkState::DefaultIntervalSec);
    intervalBar->setPageStep(1);
    auto* relay = new QVBoxLayout(intervalBox);
    relay->addWidget(intervalLabel);
    relay->addWidget(intervalBar);

    credentialsBox = new QGroupBox(this);
    userNameLabel = new QLabel(QStringLiteral("USER NAME:"), credentialsBox);
    userNameEdit = new QLineEdit(credentialsBox);
    userNameEdit->setEchoMode(QLineEdit::Password);
    passwordLabel = new QLabel(QStringLiteral("PASSWORD:"), credentialsBox);
    passwordEdit = new QLineEdit(credentialsBox);
    passwordEdit->setEchoMode(QLineEdit::Password);
    uidLabel = new QLabel(QStringLiteral("UID:"), credentialsBox);
    uidEdit = new QLineEdit(credentialsBox);
    uidEdit->setMaxLength(32);
    // Wide enough for the whole identifier.
    uidEdit->setMinimumWidth(uidEdit->fontMetrics().horizontalAdvance(QString(32, u'W')) + 12);
    logView = new QPlainTextEdit(credentialsBox);
    logView->setReadOnly(true);
    logView->hide();
    auto* credentials = new QGridLayout(credentialsBox);
    credentials->addWidget(userNameLabel, 0, 0);
    credentials->addWidget(userNameEdit, 0, 1);
    credentials->addWidget(passwordLabel, 1, 0);
    credentials->addWidget(passwordEdit, 1, 1);
    credentials->addWidget(uidLabel, 2, 0);
    credentials->addWidget(uidEdit, 2, 1);

    connectButton = new QPushButton(QStringLiteral("OK"), this);
    connectButton->setDefault(true);
    closeButton = new QPushButton(QStringLiteral("CANC"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(connectButton);
    buttons->addWidget(closeButton);

    // The serial and relay time groups share one place; the dialog takes the size of what it
    // shows, so a group that appears never squeezes or moves the others.
    auto* timeGroups = new QWidget(this);
    auto* times = new QVBoxLayout(timeGroups);
    times->setContentsMargins(0, 0, 0, 0);
    times->addWidget(timeOutBox);
    times->addWidget(intervalBox);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(connectionBox);
    layout->addWidget(timeGroups);
    layout->addWidget(credentialsBox);
    layout->addLayout(buttons);
    credentialsBox->hide();
    timeOutBox->hide();
    intervalBox->hide();

    connect(connectionCombo, &QComboBox::currentTextChanged, this, [this] { connectionChanged(); });
    connect(timeOutBar, &QScrollBar::valueChanged, this, [this] { timeOutChanged(); });
    connect(intervalBar, &QScrollBar::valueChanged, this, [this] { intervalChanged(); });
    connect(connectButton, &QPushButton::clicked, this, [this] {
        m_state.PortFailureShown = false; // the user's own OK always hears why
        connectLink(connectButton);
    });
    connect(closeButton, &QPushButton::clicked, this, [this] { closeDialog(); });
    connect(uidEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text != text.toUpper())
            uidEdit->setText(text.toUpper());
    });
    connect(userNameEdit, &QLineEdit::editingFinished, this,
            [this] { storeCredential(userNameEdit, QStringLiteral("_PswInstallatore")); });
    connect(passwordEdit, &QLineEdit::editingFinished, this,
            [this] { storeCredential(passwordEdit, QStringLiteral("_PswTeleGestione")); });
    connect(uidEdit, &QLineEdit::editingFinished, this,
            [this] { storeCredential(uidEdit, QStringLiteral("_Net_IDCode")); });
}

void LinkDialog::setData(LinkData* data)
{
    m_data = data;
    m_session.setData(data);
    refreshCredentials();
}

void LinkDialog::buildWindow()
{
    userNameLabel->setText(QStringLiteral("CODIGO TECNICO"));
    passwordLabel->setText(QStringLiteral("CODIGO ADMINISTRADOR"));
    connectionLabel->setText(QStringLiteral("Conexion"));
    connectionCombo->blockSignals(true);
    connectionCombo->clear();
    connectionCombo->addItem(QString());
    connectionCombo->addItems(connectionEntries());
    connectionCombo->setCurrentIndex(0);
    connectionCombo->blockSignals(false);
    m_state.ConnectionText.clear();
    setWindowTitle(QStringLiteral("Kestrova- ") + ProgramVersionText());
    timeOutChanged();
    intervalChanged();
    logView->clear();
    m_state.RetriesLeft = 5;
    if (!programSettingsExist())
        return;
    const auto settings = programSettings();
    bool valid = false;
    const int stored = settings->value(QStringLiteral("BaudRate")).toInt(&valid);
    if (valid && stored >= TimeOutMin && stored <= TimeOutMax)
        timeOutBar->setValue(stored);
    else
        settings->setValue(QStringLiteral("BaudRate"), timeOutBar->value());
}

void LinkDialog::tearDown()
{
    if (m_destroyed)
        return;
    m_destroyed = true;
    m_session.stop();
    if (programSettingsExist())
        programSettings()->setValue(QStringLiteral("BaudRate"), timeOutBar->value());
    m_state.Serial.reset();
}

void LinkDialog::connectionChanged()
{
    const QString text = connectionCombo->currentText();
    m_state.ConnectionText = text;
    if (text == remoteConnectionText()) {
        credentialsBox->show();
        intervalBox->show();
        timeOutBox->hide();
        refreshCredentials();
    } else if (!text.isEmpty()) {
        timeOutBox->show();
        credentialsBox->hide();
        intervalBox->hide();
    } else {
        credentialsBox->hide();
        timeOutBox->hide();
        intervalBox->hide();
    }
    connectButton->setEnabled(true);
}

void LinkDialog::timeOutChanged()
{
    timeOutLabel->setText(QStringLiteral("TIME OUT:  ") + QString::number(timeOutBar->value()) +
                          QStringLiteral(" ms"));
    // Read by every serial transaction when it waits for its reply.
    m_state.TimeOutMs = timeOutBar->value();
}

void LinkDialog::intervalChanged()
{
    intervalLabel->setText(QStringLiteral("INTERVAL TIME:  ") +
                           QString::number(intervalBar->value()) + QStringLiteral(" sec."));
    m_state.IntervalSec = intervalBar->value();
}

void LinkDialog::closeDialog()
{
    hide();
}

void LinkDialog::clearLog()
{
    logView->clear();
}

void LinkDialog::showDialog()
{
    show();
    fitIntoScreen(this);
    raise();
}

void LinkDialog::forgetConnection()
{
    const QSignalBlocker blocker(connectionCombo);
    connectionCombo->setCurrentIndex(0);
    connectionChanged();
}

void LinkDialog::refreshCredentials()
{
    if (!m_data)
        return;
    userNameEdit->setText(m_data->installationText(QStringLiteral("_PswInstallatore")));
    passwordEdit->setText(m_data->installationText(QStringLiteral("_PswTeleGestione")));
    uidEdit->setText(m_data->installationText(QStringLiteral("_Net_IDCode")));
}

void LinkDialog::storeCredential(QLineEdit* edit, const QString& field)
{
    if (m_data && m_data->installationText(field) != edit->text())
        m_data->setInstallationText(field, edit->text());
}

void LinkDialog::connectLink(QWidget* Sender)
{
    if (m_state.ConnectionText.isEmpty()) {
        hide();
        return;
    }
    if (Sender)
        Sender->setEnabled(false);
    if (m_state.isRemote())
        connectRemote();
    else
        connectSerial();
    if (Sender)
        Sender->setEnabled(true);
}

void LinkDialog::connectSerial()
{
    m_session.disconnectRelay();
    if (!m_state.Serial) {
        auto serial = std::make_unique<SerialTransport>();
        if (serial->open(m_state.ConnectionText)) {
            m_state.Serial = std::move(serial);
            m_state.PortFailureShown = false;
        } else {
            // The next request runs this again.
            reportPortFailure(serial->errorText());
        }
    } else if (!m_state.Serial->isOpen()) {
        m_state.Serial->open(m_state.ConnectionText);
    }
    hide();
}

void LinkDialog::reportPortFailure(const QString& text)
{
    // Every request of an exchange tries the port again: one box, then the exchange's own end.
    if (m_state.PortFailureShown)
        return;
    m_state.PortFailureShown = true;
    messageBox(text, MsgButtons::Ok, MsgIcon::Critical);
}

void LinkDialog::connectRemote()
{
    m_session.disconnectRelay();
    if (m_waitOpen)
        m_waitOpen(QStringLiteral("Connectando..."));
    const bool connected = m_data && m_remoteConnect && m_remoteConnect(m_state, *m_data);
    if (m_waitClose)
        m_waitClose();
    if (connected)
        hide();
}

} // namespace kestrova
