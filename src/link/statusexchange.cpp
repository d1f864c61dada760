/*
 * Registers the handling of the status command: a decoded reply goes into the link state, the
 * panel's versions and model are copied to ConnectedPanel, and the window, if there is one, is
 * updated around that.
 */
#include "link/panelcodec.h"

namespace kestrova {

namespace {

TError statusFailure(TError transaction)
{
    switch (transaction) {
    case SENDFAULT: return LOGOUT;
    case USER_KEYBOARD: return USER_KEYBOARD;
    case TELENABLE: return TELENABLE;
    case REPLY: return REPLY;
    default: return DATACORRUPT;
    }
}

// The window may be null; the state is filled in either way. Bytes beyond the record size are
// ignored.
void decodeStatus(LinkState& state, ExchangeWindow* window, const QByteArray& block)
{
    if (window) {
        window->setActionEnabled(MainAction::Action7, false);
        window->setStatusPanelText(0, QStringLiteral("CONECTADO"));
        window->repaintToolBar();
        window->setActionEnabled(MainAction::Action19, false);
        window->setActionEnabled(MainAction::Action13, false);
    }
    // The live view never logs in: a whole status marks the session open by itself.
    state.SessionOpen = true;
    state.LiveStatus = decodePanelStatus(block.left(PanelStatusRecord::Size));
    const PanelStatusRecord& status = state.LiveStatus;
    state.ConnectedPanel.SystemSWver = status.firmware;
    state.ConnectedPanel.SystemHWver = status.hardware;
    state.ConnectedPanel.System = status.model;
    state.ConnectedPanel.SystemMod = status.wirelessVariant;
    if (window) {
        // Told last, so a window that looks at the state already finds the new values there.
        window->setStatusPanelText(2, status.versionText());
        window->liveStatusDecoded(status);
    }
}

} // namespace

void registerStatusCodec(PanelCodec& codec, LinkState& state)
{
    CommandCodec status;
    status.gather = true;
    status.alwaysRead = true;
    status.mapFailure = statusFailure;
    // Captured by reference, so codec and state must outlive the registered entry. The window is
    // asked for at each decode, so one set after registration is used too.
    status.decode = [&codec, &state](CommandContext&, const QByteArray& block) {
        decodeStatus(state, codec.window(), block);
    };
    codec.table().add(CMD_STATUS, std::move(status));
}

} // namespace kestrova
