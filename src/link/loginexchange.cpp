/*
 * Runs the login as a link call: it sends the code block, turns the transaction result or the
 * reply's first byte into a TError, and switches the window and SessionOpen to match.
 * PanelCodec::LogIn calls the registered handler inside a section of its data set. A failed
 * transaction returns before the window or SessionOpen is touched.
 */
#include "link/panelcodec.h"

namespace kestrova {

namespace {

// The remote-management code, one byte per character (its low byte), padded with zeros to 6.
QByteArray loginBlock(const QString& code)
{
    QByteArray block(6, '\0');
    // Characters past the sixth are dropped, so the block keeps its fixed length.
    const qsizetype count = std::min<qsizetype>(code.size(), block.size());
    for (qsizetype i = 0; i < count; ++i)
        block[i] = static_cast<char>(code.at(i).unicode() & 0xFF);
    return block;
}

void markConnected(ExchangeWindow* window, bool fullRights)
{
    // Without a window, only SessionOpen and the returned result carry the outcome.
    if (!window)
        return;
    window->setActionEnabled(MainAction::Action7, false);
    window->setStatusPanelText(0, QStringLiteral("CONECTADO"));
    window->repaintToolBar();
    window->loggedIn(fullRights);
    window->setActionEnabled(MainAction::Action19, false);
    window->setActionEnabled(MainAction::Action13, false);
}

void markRefused(ExchangeWindow* window)
{
    if (!window)
        return;
    window->setActionEnabled(MainAction::Action1, true);
    window->setActionEnabled(MainAction::Action7, true);
    window->setStatusPanelText(0, QStringLiteral("DESCONECTADO"));
    window->repaintToolBar();
    window->setActionEnabled(MainAction::Action19, true);
    window->setActionEnabled(MainAction::Action13, true);
    window->repaintWindow();
}

TError login(LinkCall& context)
{
    // A write pass sends nothing and reports the same result as a full login.
    if (context.block.write)
        return LOGINADMIN;
    LinkData* data = context.block.data;
    const QString code =
        data ? data->installationText(QStringLiteral("_PswTeleGestione")) : QString();
    const TError sent = context.link.ErrorSendData(CMD_LOGIN, 0, loginBlock(code), false, 1);
    switch (sent) {
    case SENDOK: break;
    case SENDFAULT: return LOGTIMEOUT;
    case TELENABLE: return TELENABLE;
    case REPLY: return REPLY;
    default: return DATACORRUPT;
    }
    // Over the serial link a one-byte answer to command 0 counts as a status reply, so
    // ReplyHasData is false although acceptReply has stored the byte. That flag therefore cannot
    // guard this read.
    const quint8 status = static_cast<quint8>(context.state.ReplyData.at(0));
    if (status == 0x00 || status == 0x01) {
        markConnected(context.window, status == 0x00);
        context.state.SessionOpen = true;
        return status == 0x00 ? LOGINADMIN : LOGINUSER;
    }
    // Every other byte closes the session; one not listed below, such as 0x90, ends as LOGOUT.
    markRefused(context.window);
    context.state.SessionOpen = false;
    switch (status) {
    case 0x81: return USER_KEYBOARD;
    case 0x82: return TELENABLE;
    case 0x83: return INVALID_PACKET;
    default: return LOGOUT;
    }
}

} // namespace

void registerLoginCall(PanelCodec& codec)
{
    codec.setLinkCall(CMD_LOGIN, login, {QStringLiteral("CDSet_Kestrova")});
}

} // namespace kestrova
