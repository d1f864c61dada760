#pragma once

#include "codec/linkdata.h"
#include "link/clock.h"
#include "link/exchangeviews.h"
#include "link/linkstate.h"
#include "link/panelcodec.h"
#include "link/panellink.h"
#include "link/panelsession.h"
#include "link/sequencer.h"

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <functional>
#include <memory>

namespace kestrova {

// The link dialog: the connection list, the two time settings and the relay credentials, over
// the program's panel session (which owns the protocol machinery and the 50 ms tick). It is the
// session's link dialog while it exists.
class LinkDialog : public QDialog, public LinkDialogView {
    Q_OBJECT
public:
    explicit LinkDialog(PanelSession& session, QWidget* parent = nullptr);
    ~LinkDialog() override;

    // The installation whose credentials the dialog shows; the session reads and writes it too.
    void setData(LinkData* data);
    // What OK on the remote entry does once the wait strip is up: replace the relay client by a
    // new one for the current installation and connect it; true when the link is up (the
    // failure's message has been shown otherwise). Default: the relay client's connectRemote
    // with the relay settings.
    using RemoteConnect = std::function<bool(LinkState&, LinkData&)>;
    void setRemoteConnect(RemoteConnect connect) { m_remoteConnect = std::move(connect); }
    // Opens and closes the wait strip around a relay connection.
    void setWaitStrip(std::function<void(const QString&)> open, std::function<void()> close)
    {
        m_waitOpen = std::move(open);
        m_waitClose = std::move(close);
    }

    // Handlers and methods named as in the rest of the program.
    void buildWindow();
    void tearDown();
    void connectLink(QWidget* Sender = nullptr);
    void connectionChanged();
    void timeOutChanged();
    void intervalChanged();
    void closeDialog();
    void clearLog();
    bool RecicleCommand(int TabCmd, bool RWB) { return m_session.start(TabCmd, RWB); }
    void tick() { m_session.sequencer().tick(); }
    TError LogIn(int Command, quint8 Part, bool RW)
    {
        return m_session.codec().LogIn(Command, Part, RW);
    }
    TError ErrorSendData(int Command, quint8 Part, const QByteArray& DataBuffer, bool RW,
                         int PacketRecvLen)
    {
        return m_session.link().ErrorSendData(Command, Part, DataBuffer, RW, PacketRecvLen);
    }
    // LinkDialogView.
    void showDialog() override;
    // ComboBox1 to its first (empty) entry, then its handler.
    void forgetConnection() override;
    int timeOutPosition() const override { return timeOutBar->value(); }
    // Refills the relay credentials from the current installation.
    void refreshCredentials();

    PanelSession& session() { return m_session; }
    LinkState& state() { return m_state; }
    PanelLink& link() { return m_session.link(); }
    PanelCodec& codec() { return m_session.codec(); }
    ExchangeSequencer& sequencer() { return m_session.sequencer(); }
    TimerTickSource& exchangeTimer() { return m_session.timer(); }

    QGroupBox* connectionBox = nullptr;
    QLabel* connectionLabel = nullptr;
    QComboBox* connectionCombo = nullptr;
    QGroupBox* timeOutBox = nullptr;
    QLabel* timeOutLabel = nullptr;
    QScrollBar* timeOutBar = nullptr;
    QGroupBox* intervalBox = nullptr;
    QLabel* intervalLabel = nullptr;
    QScrollBar* intervalBar = nullptr;
    QGroupBox* credentialsBox = nullptr;
    QLabel* userNameLabel = nullptr;
    QLineEdit* userNameEdit = nullptr;
    QLabel* passwordLabel = nullptr;
    QLineEdit* passwordEdit = nullptr;
    QLabel* uidLabel = nullptr;
    QLineEdit* uidEdit = nullptr;
    QPlainTextEdit* logView = nullptr;
    QPushButton* connectButton = nullptr;
    QPushButton* closeButton = nullptr;

private:
    void buildControls();
    void connectSerial();
    void reportPortFailure(const QString& text);
    void connectRemote();
    void storeCredential(QLineEdit* edit, const QString& field);

    PanelSession& m_session;
    LinkState& m_state;
    LinkData* m_data = nullptr;
    RemoteConnect m_remoteConnect;
    std::function<void(const QString&)> m_waitOpen;
    std::function<void()> m_waitClose;
    bool m_destroyed = false;
};

} // namespace kestrova
