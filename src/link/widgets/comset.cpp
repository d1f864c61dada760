/*
 * Lets the user choose a connection, its timing and the relay codes, and opens the serial port or
 * the relay accordingly. The choice and the times are written to the session's LinkState, and the
 * codes to LinkData as soon as an edit is finished. Both the OK button and the session's connect
 * handler end in ConnectClick, which picks the path from the stored connection text. The controls
 * are built first, then FormCreate fills them; FormDestroy stops the session before the port is
 * released.
 */
#include "link/widgets/comset.h"

#include "base/messagebox.h"
#include "base/settings.h"
#include "lang/version.h"
#include "link/relaytransport.h"
#include "link/serialtransport.h"
#include "link/websockets.h"
#include "ui/windowbounds.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kestrova {

namespace {
constexpr int TimeOutMin = 90;
constexpr int TimeOutMax = 600;
} // namespace

// The controls have to exist before the handlers are registered and FormCreate runs, as both use
// them.
TComSet::TComSet(PanelSession& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_session(session), m_state(session.state())
{
    setObjectName(QStringLiteral("ComSet"));
    buildControls();
    // Lets the link side ask for a connection without a click. Unlike the OK button, this path
    // does not clear PortFailureShown, so repeated attempts do not repeat the box.
    m_session.link().setConnectHandler([this] { ConnectClick(Connect); });
    m_session.link().setPortFailureHandler(
        [this](const QString& text) { reportPortFailure(text); });
    m_session.setLinkDialog(this);
    // The relay settings are read at each attempt, so a change takes effect with the next connect.
    m_remoteConnect = [](LinkState& state, LinkData& data) {
        return kestrova::connectRemote(state, data, readRelaySettings());
    };
    FormCreate();
}

TComSet::~TComSet()
{
    FormDestroy();
    // Another dialog may have registered itself in the meantime; its entry must stay.
    if (m_session.linkDialog() == this)
        m_session.setLinkDialog(nullptr);
}

void TComSet::buildControls()
{
    GroupBox1 = new QGroupBox(this);
    Label1 = new QLabel(QStringLiteral("CONNECTION:"), GroupBox1);
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    auto* connection = new QHBoxLayout(GroupBox1);
    connection->addWidget(Label1);
    connection->addWidget(ComboBox1, 1);

    GroupBox3 = new QGroupBox(this);
    Label2 = new QLabel(QStringLiteral("TIME OUT:"), GroupBox3);
    ScrollBar1 = new QScrollBar(Qt::Horizontal, GroupBox3);
    // The range goes first: a scroll bar forces its value into the current range, and the default
    // one ends at 99.
    ScrollBar1->setRange(TimeOutMin, TimeOutMax);
    ScrollBar1->setValue(LinkState::DefaultTimeOutMs);
    ScrollBar1->setSingleStep(10);
    ScrollBar1->setPageStep(10);
    auto* serial = new QVBoxLayout(GroupBox3);
    serial->addWidget(Label2);
    serial->addWidget(ScrollBar1);

    GroupBox4 = new QGroupBox(this);
    Label6 = new QLabel(QStringLiteral("INTERVAL TIME:  5 sec."), GroupBox4);
    ScrollBar2 = new QScrollBar(Qt::Horizontal, GroupBox4);
    ScrollBar2->setRange(1, 10);
    ScrollBar2->setValue(LinkState::DefaultIntervalSec);
    ScrollBar2->setPageStep(1);
    auto* relay = new QVBoxLayout(GroupBox4);
    relay->addWidget(Label6);
    relay->addWidget(ScrollBar2);

    GroupBox2 = new QGroupBox(this);
    Label4 = new QLabel(QStringLiteral("USER NAME:"), GroupBox2);
    DBEdit2 = new QLineEdit(GroupBox2);
    DBEdit2->setEchoMode(QLineEdit::Password);
    Label3 = new QLabel(QStringLiteral("PASSWORD:"), GroupBox2);
    DBEdit3 = new QLineEdit(GroupBox2);
    DBEdit3->setEchoMode(QLineEdit::Password);
    Label5 = new QLabel(QStringLiteral("UID:"), GroupBox2);
    DBEdit1 = new QLineEdit(GroupBox2);
    DBEdit1->setMaxLength(32);
    // Wide enough for the whole identifier.
    DBEdit1->setMinimumWidth(DBEdit1->fontMetrics().horizontalAdvance(QString(32, u'W')) + 12);
    Memo1 = new QPlainTextEdit(GroupBox2);
    Memo1->setReadOnly(true);
    Memo1->hide();
    auto* credentials = new QGridLayout(GroupBox2);
    credentials->addWidget(Label4, 0, 0);
    credentials->addWidget(DBEdit2, 0, 1);
    credentials->addWidget(Label3, 1, 0);
    credentials->addWidget(DBEdit3, 1, 1);
    credentials->addWidget(Label5, 2, 0);
    credentials->addWidget(DBEdit1, 2, 1);

    Connect = new QPushButton(QStringLiteral("OK"), this);
    Connect->setDefault(true);
    Button1 = new QPushButton(QStringLiteral("CANC"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Connect);
    buttons->addWidget(Button1);

    // The serial and relay time groups share one place; the dialog takes the size of what it
    // shows, so a group that appears never squeezes or moves the others.
    auto* timeGroups = new QWidget(this);
    auto* times = new QVBoxLayout(timeGroups);
    times->setContentsMargins(0, 0, 0, 0);
    times->addWidget(GroupBox3);
    times->addWidget(GroupBox4);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(GroupBox1);
    layout->addWidget(timeGroups);
    layout->addWidget(GroupBox2);
    layout->addLayout(buttons);
    GroupBox2->hide();
    GroupBox3->hide();
    GroupBox4->hide();

    // Connected only after the starting values are set, so building the dialog triggers none of
    // these handlers. FormCreate calls the scroll bar handlers itself to bring those values into
    // LinkState.
    connect(ComboBox1, &QComboBox::currentTextChanged, this, [this] { ComboBox1Change(); });
    connect(ScrollBar1, &QScrollBar::valueChanged, this, [this] { ScrollBar1Change(); });
    connect(ScrollBar2, &QScrollBar::valueChanged, this, [this] { ScrollBar2Change(); });
    connect(Connect, &QPushButton::clicked, this, [this] {
        m_state.PortFailureShown = false; // the user's own OK always hears why
        ConnectClick(Connect);
    });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    // textEdited reports typing only, so the setText below does not call this again. It runs only
    // when a letter changes, because setText also moves the cursor to the end.
    connect(DBEdit1, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text != text.toUpper())
            DBEdit1->setText(text.toUpper());
    });
    // Stored on Enter or when the field loses focus, not at each keystroke.
    connect(DBEdit2, &QLineEdit::editingFinished, this,
            [this] { storeCredential(DBEdit2, QStringLiteral("_PswInstallatore")); });
    connect(DBEdit3, &QLineEdit::editingFinished, this,
            [this] { storeCredential(DBEdit3, QStringLiteral("_PswTeleGestione")); });
    connect(DBEdit1, &QLineEdit::editingFinished, this,
            [this] { storeCredential(DBEdit1, QStringLiteral("_Net_IDCode")); });
}

// Keeps the pointer without taking ownership and passes it to the session. With null, the fields
// keep their text, edits are not stored and a relay connect fails.
void TComSet::setData(LinkData* data)
{
    m_data = data;
    m_session.setData(data);
    refreshCredentials();
}

// Sets captions and starting state, then takes over the stored time-out. Without program settings
// the defaults stay and nothing is written.
void TComSet::FormCreate()
{
    Label4->setText(QStringLiteral("CODIGO TECNICO"));
    Label3->setText(QStringLiteral("CODIGO ADMINISTRADOR"));
    Label1->setText(QStringLiteral("Conexion"));
    // Filling the list must not look like a choice by the user. ComboBox1Change therefore does not
    // run, and ConnectionText is cleared by hand below.
    ComboBox1->blockSignals(true);
    ComboBox1->clear();
    // The empty first entry stands for no connection; ConnectClick then just hides the dialog.
    ComboBox1->addItem(QString());
    ComboBox1->addItems(connectionEntries());
    ComboBox1->setCurrentIndex(0);
    ComboBox1->blockSignals(false);
    m_state.ConnectionText.clear();
    setWindowTitle(QStringLiteral("Kestrova- ") + ProgramVersionText());
    ScrollBar1Change();
    ScrollBar2Change();
    Memo1->clear();
    m_state.RetriesLeft = 5;
    if (!programSettingsExist())
        return;
    const auto settings = programSettings();
    bool valid = false;
    // Despite its name, this key holds the serial time-out in milliseconds.
    const int stored = settings->value(QStringLiteral("BaudRate")).toInt(&valid);
    // A stored 300 is taken over; 50, 700 or text that is no number is replaced by the bar's
    // present value.
    if (valid && stored >= TimeOutMin && stored <= TimeOutMax)
        ScrollBar1->setValue(stored);
    else
        settings->setValue(QStringLiteral("BaudRate"), ScrollBar1->value());
}

// Runs once, even if it is called before the destructor calls it again. The session stops first,
// so that the port is not taken away from a running exchange.
void TComSet::FormDestroy()
{
    if (m_destroyed)
        return;
    m_destroyed = true;
    m_session.stop();
    if (programSettingsExist())
        programSettings()->setValue(QStringLiteral("BaudRate"), ScrollBar1->value());
    m_state.Serial.reset();
}

// The stored text decides which path ConnectClick takes; the visible groups follow it. Choosing an
// entry opens or closes no link.
void TComSet::ComboBox1Change()
{
    const QString text = ComboBox1->currentText();
    m_state.ConnectionText = text;
    if (text == remoteConnectionText()) {
        GroupBox2->show();
        GroupBox4->show();
        GroupBox3->hide();
        refreshCredentials();
    } else if (!text.isEmpty()) {
        GroupBox3->show();
        GroupBox2->hide();
        GroupBox4->hide();
    } else {
        GroupBox2->hide();
        GroupBox3->hide();
        GroupBox4->hide();
    }
    Connect->setEnabled(true);
}

void TComSet::ScrollBar1Change()
{
    Label2->setText(QStringLiteral("TIME OUT:  ") + QString::number(ScrollBar1->value()) +
                    QStringLiteral(" ms"));
    // Read by every serial transaction when it waits for its reply.
    m_state.TimeOutMs = ScrollBar1->value();
}

void TComSet::ScrollBar2Change()
{
    Label6->setText(QStringLiteral("INTERVAL TIME:  ") + QString::number(ScrollBar2->value()) +
                    QStringLiteral(" sec."));
    m_state.IntervalSec = ScrollBar2->value();
}

// Only hides the dialog: the chosen connection, the times and any open link stay as they are.
void TComSet::Button1Click()
{
    hide();
}

void TComSet::Memo1DblClick()
{
    Memo1->clear();
}

void TComSet::showDialog()
{
    show();
    // Called after show, when the fixed-size layout has given the window its size.
    fitIntoScreen(this);
    raise();
}

// Goes back to the empty entry. The signal is blocked and the handler called directly, so it runs
// exactly once, even if the empty entry was already selected.
void TComSet::forgetConnection()
{
    const QSignalBlocker blocker(ComboBox1);
    ComboBox1->setCurrentIndex(0);
    ComboBox1Change();
}

// setText does not raise editingFinished, so loading the fields does not write them back.
void TComSet::refreshCredentials()
{
    if (!m_data)
        return;
    DBEdit2->setText(m_data->installationText(QStringLiteral("_PswInstallatore")));
    DBEdit3->setText(m_data->installationText(QStringLiteral("_PswTeleGestione")));
    DBEdit1->setText(m_data->installationText(QStringLiteral("_Net_IDCode")));
}

void TComSet::storeCredential(QLineEdit* edit, const QString& field)
{
    // editingFinished also comes when a field is left unchanged; comparing first avoids needless
    // writes.
    if (m_data && m_data->installationText(field) != edit->text())
        m_data->setInstallationText(field, edit->text());
}

// Sender is the button to disable while connecting, so that it cannot be pressed again meanwhile;
// it may be null.
void TComSet::ConnectClick(QWidget* Sender)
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

// Drops the relay first, so that only one link is in use. A new port object is kept only if it
// opens, a closed one is reopened under the present name, and an open one is left alone.
void TComSet::connectSerial()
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

void TComSet::reportPortFailure(const QString& text)
{
    // Every request of an exchange tries the port again: one box, then the exchange's own end.
    if (m_state.PortFailureShown)
        return;
    // Stays set until the user presses OK or a newly created port opens.
    m_state.PortFailureShown = true;
    messageBox(text, MsgButtons::Ok, MsgIcon::Critical);
}

// Ends the old relay link before trying a new one. The two wait hooks are optional, and the
// closing one runs after a failure as well. The dialog hides only on success, so the codes can be
// corrected and tried again.
void TComSet::connectRemote()
{
    m_session.disconnectRelay();
    if (m_waitOpen)
        m_waitOpen(QStringLiteral("Connectando..."));
    // Evaluated left to right: without data or a connect function, no attempt is made and the
    // result is simply not connected.
    const bool connected = m_data && m_remoteConnect && m_remoteConnect(m_state, *m_data);
    if (m_waitClose)
        m_waitClose();
    if (connected)
        hide();
}

} // namespace kestrova
