#include "link/sequencer.h"

#include "base/messagebox.h"
#include "codec/commandinfo.h"

#include <exception>
#include <utility>

namespace kestrova {

namespace {

// Commands are stored as single bytes; step() reads them back as unsigned.
QByteArray bytes(std::initializer_list<int> commands)
{
    QByteArray list;
    for (int command : commands)
        list.append(static_cast<char>(command));
    return list;
}

// Every command but the event log, then the end mark.
QByteArray everything()
{
    QByteArray list;
    // Relies on the command numbers running without gaps from CMD_LOGIN to CMD_END.
    for (int command = CMD_LOGIN; command <= CMD_END; ++command) {
        if (command != CMD_EVENT_LOG)
            list.append(static_cast<char>(command));
    }
    return list;
}

} // namespace

ExchangeSequencer::ExchangeSequencer(LinkState& state, PanelCodec& codec, TickSource& timer)
    : m_state(state), m_codec(codec), m_timer(timer)
{
    m_timer.setHandler([this] { tick(); });
}

// Gives the commands for a list number, or nullopt for a number without one, such as 13, so the
// caller can tell that from a real list. The order in a list is the order of sending.
std::optional<QByteArray> ExchangeSequencer::commandListFor(int TabCmd, bool messagesSynced)
{
    // Some lists add 0x34 only while the messages are not synced: case 6 then gives 00 01 13 14 15
    // 34 3F, otherwise the same without 34. Cases 7 and 17 carry it regardless.
    const bool withMessages = !messagesSynced;
    switch (TabCmd) {
    case 0: return bytes({0x00, 0x01, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x3F});
    case 1: {
        QByteArray list =
            bytes({0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x28});
        if (withMessages)
            list.append(char(0x34));
        list.append(bytes({0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F}));
        return list;
    }
    case 2: {
        QByteArray list = bytes({0x00, 0x01, 0x02, 0x06, 0x0D, 0x0E, 0x0F, 0x10, 0x11, 0x12});
        if (withMessages)
            list.append(char(0x34));
        list.append(char(0x3F));
        return list;
    }
    case 3: return bytes({0x00, 0x01, 0x02, 0x3F});
    case 4: return bytes({0x00, 0x01, 0x1E, 0x1F, 0x3F});
    case 5: return bytes({0x00, 0x01, 0x1D, 0x3F});
    case 6: {
        QByteArray list = bytes({0x00, 0x01, 0x13, 0x14, 0x15});
        if (withMessages)
            list.append(char(0x34));
        list.append(char(0x3F));
        return list;
    }
    case 7: return bytes({0x00, 0x01, 0x16, 0x17, 0x34, 0x3F});
    case 8:
        return bytes({0x00, 0x01, 0x03, 0x25, 0x26, 0x27, 0x28, 0x29, 0x39, 0x3A, 0x3B, 0x3C, 0x3D,
                      0x3E, 0x3F});
    case 9: return bytes({0x00, 0x01, 0x20, 0x3F});
    case 10: return bytes({0x00, 0x01, 0x21, 0x22, 0x23, 0x24, 0x30, 0x31, 0x36, 0x37, 0x3F});
    case 11: return bytes({0x00, 0x01, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F, 0x3F});
    case 12: return bytes({0x00, 0x01, 0x1D, 0x3F});
    case 14: return bytes({0x00, 0x01, 0x30, 0x3F});
    case 16: return bytes({0x00, 0x01, 0x33, 0x35, 0x3F});
    case 17: return bytes({0x00, 0x01, 0x34, 0x3F});
    case 18: return bytes({0x00, 0x01, 0x38, 0x3F});
    case 19: return bytes({0x00, 0x01, 0x35, 0x36, 0x37, 0x3F});
    // One command before the end mark: going back to index 0 repeats just that one.
    case TABCMD_LIVE: return bytes({0x01, 0x3F});
    // Replaces a running list, so the next step goes straight to the end mark.
    case TABCMD_STOP: return bytes({0x3F, 0x3F});
    case TABCMD_EVENT_LOG: return bytes({0x00, 0x01, 0x32, 0x3F});
    case TABCMD_GET_ALL:
    case TABCMD_SEND_ALL: return everything();
    case TABCMD_RADIO800_IDS:
    case TABCMD_RADIO800_IDS + 1: return bytes({0x00, 0x3D, 0x3F});
    default: return std::nullopt;
    }
}

// A code without a text gives an empty string, for which finish() shows no box.
QString ExchangeSequencer::abortMessage(quint8 code, bool remote)
{
    switch (code) {
    case ABORT_USER_KEYBOARD: return QStringLiteral("Advertenica Usuario de teclado");
    case ABORT_INVALID_DATA: return QStringLiteral("Dato invalido");
    case ABORT_NOT_ENABLED:
        return QStringLiteral("Advertencia la administración no está habilitada\r\n"
                              "o el código de instalado está deshabilitado");
    case ABORT_NO_REPLY:
        if (remote)
            return QStringLiteral(
                "El sistema no responde !!!\r\n"
                "Por favor intente de nuevo ...\r\n"
                "Si el problema persiste, Verifique que el panel de control esté conectado a la "
                "red\r\n"
                "Verifique si está conectado al servicio cloud");
        return QStringLiteral("La central no responde !!!\r\n"
                              "1) Verifique la conexión serial.\r\n"
                              "2) Aumente el valor de tiempo de espera si es necesario.\r\n"
                              "3) Habilite la administración remota en la central.\r\n"
                              "4) Asegurese que sean liberados desde el menú panel de control.");
    case ABORT_SESSION_LOST:
        return QStringLiteral("El panel no responde!!!\r\nTiempo de espera de conexión.");
    case ABORT_INVALID_PACKET: return QStringLiteral("Paquete de datos invalido ....");
    default: return {};
    }
}

QString ExchangeSequencer::modelQuestion()
{
    return QStringLiteral("Adventencia usted está usando una central diferente\r\n"
                          "Previamente selecciondad para continuar en caso contrario?");
}

QString ExchangeSequencer::noModelWriteMessage()
{
    return QStringLiteral("La instalación no tiene un modelo de central.\r\n"
                          "No se envía la configuración al panel.");
}

// Only an explicit Yes accepts the other model; any other way of closing the box counts as a
// refusal.
bool ExchangeQuestions::askModelMismatch()
{
    return messageBox(ExchangeSequencer::modelQuestion(), MsgButtons::YesNo, MsgIcon::Question) ==
           MsgResult::Yes;
}

// No data counts as model 0, which makes RecicleCommand() refuse ordinary writes.
int ExchangeSequencer::modelIndex() const
{
    return m_data ? m_data->modelIndex() : 0;
}

void ExchangeSequencer::setAction(MainAction action, bool enabled)
{
    if (m_window)
        m_window->setActionEnabled(action, enabled);
}

// The checks run from cheap to costly and all come before the state is touched, so a refused
// request leaves a list that is already running as it was. False means the link dialog was asked
// for or the request was refused.
bool ExchangeSequencer::RecicleCommand(int TabCmd, bool RWB)
{
    if (m_state.ConnectionText.isEmpty()) {
        if (m_showLinkDialog)
            m_showLinkDialog();
        return false;
    }
    if (!m_state.hasLink())
        return true;
    // These lists skip the model and value checks, so they can be started whatever the
    // installation holds.
    const bool alwaysRead =
        TabCmd == TABCMD_LIVE || TabCmd == TABCMD_STOP || TabCmd == TABCMD_EVENT_LOG;
    // Writing an installation without a model would switch off every output and erase every
    // user code on the panel: refuse before anything is sent.
    if (RWB && !alwaysRead && modelIndex() == 0) {
        messageBox(noModelWriteMessage(), MsgButtons::Ok, MsgIcon::Warning);
        return false;
    }
    // A number without a list runs the previous one again; with none there is nothing to run.
    const QByteArray list =
        commandListFor(TabCmd, m_state.MessagesSynced).value_or(m_state.CommandList);
    if (list.isEmpty())
        return true;
    // A value the panel must not get stops the write before its first byte goes out; a read
    // that a command cannot run stops the same way.
    if (!alwaysRead) {
        const QString refused = RWB ? m_codec.refusedWrite(list) : m_codec.refusedRead(list);
        if (!refused.isEmpty()) {
            messageBox(refused, MsgButtons::Ok, MsgIcon::Warning);
            return false;
        }
    }
    // The tick is enabled last, so the first step finds the new list, index and direction
    // together.
    m_state.CommandList = list;
    m_state.CommandIndex = 0;
    m_state.WriteMode = RWB;
    m_timer.setEnabled(true);
    return true;
}

void ExchangeSequencer::tick()
{
    // A modal box inside a step runs the event loop: the next tick must not start another step.
    if (m_inStep)
        return;
    m_inStep = true;
    try {
        step();
    } catch (const std::exception&) {
        // A failed step ends this tick; the list goes on at the next one.
    }
    m_inStep = false;
    if (m_stopAfterStep) {
        m_stopAfterStep = false;
        cleanUpStopped();
        if (auto ended = std::exchange(m_afterStop, {}))
            ended();
    }
}

// Cleaning up under a running step would let that step overwrite the reset state when it resumes,
// so the request is only noted. A second request replaces the first one's callback. When true is
// returned, `ended` is not called and the caller carries on by itself.
bool ExchangeSequencer::stopNow(std::function<void()> ended)
{
    if (m_inStep) {
        m_stopAfterStep = true;
        m_afterStop = std::move(ended);
        return false;
    }
    // When idle, nothing is reset and no data sets are posted.
    if (m_timer.isEnabled() || m_state.ExchangeBusy || m_state.SessionOpen)
        cleanUpStopped();
    return true;
}

// Resets the same exchange state as finish(), but shows no message and does not call
// exchangeFinished().
void ExchangeSequencer::cleanUpStopped()
{
    m_timer.setEnabled(false);
    if (m_progress)
        m_progress->hideProgress();
    m_state.WriteMode = false;
    m_state.CommandIndex = 0;
    m_state.PartCounter = 0;
    m_state.PortFailureShown = false;
    if (m_state.Serial)
        m_state.Serial->close();
    m_state.ExchangeBusy = false;
    m_state.SessionOpen = false;
    m_state.ConnectedPanel.SystemConfirm = false;
    m_state.RetriesLeft = 5;
    if (m_window)
        m_window->setStatusPanelText(0, QStringLiteral("DESCONECTADO"));
    if (m_data)
        m_data->postAllDataSets();
}

void ExchangeSequencer::step()
{
    // The link may have been taken away since the last tick.
    if (!m_state.hasLink()) {
        m_timer.setEnabled(false);
        return;
    }
    // Repeated on every step, which does no harm; finish() enables these actions again.
    for (MainAction action :
         {MainAction::Action1, MainAction::Action13, MainAction::Action19, MainAction::Action5,
          MainAction::Action6, MainAction::Action8, MainAction::Action18})
        setAction(action, false);
    if (m_window)
        m_window->setActionImageIndex(MainAction::Action4, LiveActionBusyImage);
    if (m_data)
        m_data->postInstallation();

    if (m_state.CommandIndex >= m_state.CommandList.size()) {
        // Nothing left to run (a list without its end mark): end without a verdict.
        finish(std::nullopt, true);
        return;
    }
    // Without the unsigned cast a byte like 0xF0 could become -16 and pass the range test for
    // ordinary commands below.
    const int c = static_cast<quint8>(m_state.CommandList.at(m_state.CommandIndex));
    // Login and status are picked out before the range test, which would otherwise claim them too.
    if (c == CMD_LOGIN)
        loginStep();
    else if (c == CMD_STATUS)
        statusStep();
    else if (c <= CMD_RADIO800_PARAMETERS)
        commandStep(c);
    else if (c == CMD_END)
        finish(std::nullopt);
    else if (c >= ABORT_USER_KEYBOARD)
        finish(static_cast<quint8>(c));
}

// Ends nothing by itself: the code takes the place of the first command, and the next step finds
// it there and calls finish(). The list must not be empty, which step() has made sure of.
void ExchangeSequencer::abort(quint8 code)
{
    m_state.CommandIndex = 0;
    m_state.CommandList[0] = static_cast<char>(code);
}

// The index and the part stay put, so the next tick sends the same request again. Starting from 5,
// four failures leave 1; the fifth reaches 0 and aborts.
void ExchangeSequencer::retry()
{
    m_state.RetriesLeft -= 1;
    if (m_state.RetriesLeft <= 0) {
        abort(ABORT_NO_REPLY);
        m_state.RetriesLeft = 5;
    }
}

void ExchangeSequencer::loginStep()
{
    const TError r = m_codec.LogIn(CMD_LOGIN, 0, false);
    switch (r) {
    case LOGINADMIN:
        m_state.CommandIndex += 1;
        m_state.SessionOpen = true;
        m_state.RetriesLeft = 5;
        return;
    // Returns instead of breaking, because the refill after the switch would undo the countdown.
    case REPLY: retry(); return;
    case LOGOUT: abort(ABORT_SESSION_LOST); break;
    case LOGTIMEOUT: abort(ABORT_NO_REPLY); break;
    case USER_KEYBOARD: abort(ABORT_USER_KEYBOARD); break;
    case TELENABLE: abort(ABORT_NOT_ENABLED); break;
    case INVALID_PACKET: abort(ABORT_INVALID_DATA); break;
    default: abort(ABORT_NO_REPLY); break;
    }
    m_state.RetriesLeft = 5;
}

// Fetches one status part per tick and judges the panel's model once the last part is in.
void ExchangeSequencer::statusStep()
{
    const TError r = m_codec.LogIn(CMD_STATUS, m_state.PartCounter, m_state.WriteMode);
    switch (r) {
    case LOGINADMIN: break;
    case REPLY: retry(); return;
    case LOGOUT:
        abort(ABORT_SESSION_LOST);
        m_state.RetriesLeft = 5;
        return;
    case USER_KEYBOARD:
        abort(ABORT_USER_KEYBOARD);
        m_state.RetriesLeft = 5;
        return;
    case TELENABLE:
        abort(ABORT_NOT_ENABLED);
        m_state.RetriesLeft = 5;
        return;
    default: abort(ABORT_SESSION_LOST); return;
    }
    m_state.RetriesLeft = 5;
    const int done = m_state.PartCounter;
    // With three parts the counter goes 0, 1, 2 over three ticks; after the third it returns to 0
    // and the list moves on.
    m_state.PartCounter = static_cast<quint8>(done + 1);
    m_state.ExchangeBusy = true;
    if (done + 1 < commandParts(CMD_STATUS))
        return;
    m_state.PartCounter = 0;
    // While Action4 is checked the list starts over, which keeps the live view polling; once it is
    // unchecked the next completed status lets the list go on to its end.
    const bool live = m_window && m_window->isActionChecked(MainAction::Action4);
    if (live)
        m_state.CommandIndex = 0;
    else
        m_state.CommandIndex += 1;
    const int system = m_state.ConnectedPanel.System;
    if (m_window) {
        m_window->setStatusPanelText(4, QStringLiteral("ID:") + QString::number(system));
        QString model;
        if (system == 0)
            model = QStringLiteral("No aplica");
        else if ((system == 1 || system == 2) && m_data)
            model = m_data->modelName(system);
        m_window->setStatusPanelText(3, model);
    }
    checkModel();
}

// Compares the panel's model with the installation's. Equal numbers from 1 to 7 show the match
// image; different ones ask once, and after a Yes only show the mismatch image. A panel reporting
// 0 leads to the question only if the installation has a model from 1 to 7. For example, panel 2
// with installation 1 asks.
void ExchangeSequencer::checkModel()
{
    const int system = m_state.ConnectedPanel.System;
    const int m = modelIndex();
    bool ask = false;
    if (system >= 1 && system <= 7) {
        if (m == system) {
            if (m_window)
                m_window->setModelImage(ModelMatchImage);
        } else if (m_state.ConnectedPanel.SystemConfirm) {
            if (m_window)
                m_window->setModelImage(ModelMismatchImage);
        } else {
            ask = true;
        }
    } else if (system == 0) {
        ask = m >= 1 && m <= 7 && !m_state.ConnectedPanel.SystemConfirm;
    }
    if (!ask)
        return;
    m_timer.setEnabled(false);
    if (m_window)
        m_window->setModelImage(ModelMismatchImage);
    if (m_questions->askModelMismatch())
        m_state.ConnectedPanel.SystemConfirm = true;
    else
        abort(ABORT_SESSION_LOST);
    // Needed after a No as well: the abort code is acted on only by another tick.
    m_timer.setEnabled(true);
}

void ExchangeSequencer::commandStep(int command)
{
    // These commands are passed over without sending anything: two need a model from 1 to 7, and
    // the event log is never written. The skip uses up one tick.
    const bool skip = ((command == CMD_PSTN || command == CMD_CID_4_2) &&
                       (modelIndex() < 1 || modelIndex() > 7)) ||
                      (command == CMD_EVENT_LOG && m_state.WriteMode);
    if (skip) {
        m_state.CommandIndex += 1;
        m_state.PartCounter = 0;
        return;
    }
    const TError r = m_codec.LogIn(command, m_state.PartCounter, m_state.WriteMode);
    if (r != LOGINADMIN) {
        if (r == REPLY) {
            retry();
        } else if (r == LOGOUT) {
            abort(ABORT_SESSION_LOST);
            m_state.RetriesLeft = 5;
        } else {
            // finish() picks its message by this code, so the commands in this range report an
            // invalid packet instead of a lost session.
            abort(command >= CMD_MESSAGE_LIST && command <= CMD_COMM_PRIORITY ? ABORT_INVALID_PACKET
                                                                              : ABORT_SESSION_LOST);
        }
        return;
    }
    const int parts = commandParts(command);
    m_state.RetriesLeft = 5;
    // Read after the call: the event log may have moved the counter to its last part.
    const int done = m_state.PartCounter;
    m_state.PartCounter = static_cast<quint8>(done + 1);
    m_state.ExchangeBusy = true;
    // The counter has already moved on, so the text counts from 1: the first of three parts shows
    // 1, and the third shows 3 with the Ok mark.
    QString line = commandProgressText(command) + QString::number(m_state.PartCounter);
    const bool last = done >= parts - 1;
    if (last)
        line += QStringLiteral("  ........Ok");
    if (m_progress) {
        m_progress->showProgress();
        m_progress->addProgressLine(line);
        m_progress->setCommandBar(CMD_RADIO800_PARAMETERS, command);
        m_progress->setPartBar(parts, m_state.PartCounter);
    }
    if (last) {
        m_state.CommandIndex += 1;
        m_state.PartCounter = 0;
    }
}

// Without abortCode the list reached its end; quiet then leaves out the repaint and the success
// message. The tick is stopped and the busy flags are cleared before a box can open, because a box
// runs the event loop and other code may look at the state meanwhile.
void ExchangeSequencer::finish(std::optional<quint8> abortCode, bool quiet)
{
    const bool ended = !abortCode;
    m_timer.setEnabled(false);
    if (m_progress)
        m_progress->hideProgress();
    m_state.WriteMode = false;
    m_state.CommandIndex = 0;
    m_state.PartCounter = 0;
    m_state.PortFailureShown = false;
    // The serial port is closed after each exchange; a relay connection is left open.
    if (m_state.Serial)
        m_state.Serial->close();
    for (MainAction action :
         {MainAction::Action1, MainAction::Action5, MainAction::Action6, MainAction::Action7,
          MainAction::Action8, MainAction::Action13, MainAction::Action18, MainAction::Action19})
        setAction(action, true);
    // Unchecked here so that a later status does not loop as a live view.
    if (m_window)
        m_window->setActionChecked(MainAction::Action4, false);
    m_state.ExchangeBusy = false;
    m_state.SessionOpen = false;
    if (m_window)
        m_window->setStatusPanelText(0, QStringLiteral("DESCONECTADO"));
    if (m_data)
        m_data->postAllDataSets();

    // Shared by both outcomes but at different moments: on success it runs before the message box,
    // after an abort only once the box is closed and the window enabled.
    const auto pageAndReset = [this] {
        if (m_window)
            m_window->pageChanged();
        m_state.ConnectedPanel.SystemConfirm = false;
        if (m_window)
            m_window->setActionImageIndex(MainAction::Action4, LiveActionIdleImage);
        m_state.RetriesLeft = 5;
    };
    if (ended) {
        pageAndReset();
        if (quiet) {
            // The listener still hears the end, reported as ok.
            if (m_window)
                m_window->exchangeFinished(true);
            return;
        }
        if (m_window) {
            m_window->RepaintAll();
            m_window->exchangeFinished(true);
        }
        messageBox(QStringLiteral("Operación exitosa"), MsgButtons::Ok, MsgIcon::Information);
        return;
    }
    const QString text = abortMessage(*abortCode, m_state.isRemote());
    if (!text.isEmpty())
        messageBox(text, MsgButtons::Ok, MsgIcon::Warning);
    if (m_window) {
        m_window->enableWindow();
        m_window->exchangeFinished(false);
    }
    pageAndReset();
}

} // namespace kestrova
