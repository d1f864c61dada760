/*
 * Routes message requests through one handler slot that lasts for the whole process and is looked
 * up again on each messageBox() call.
 */
#include "base/messagebox.h"

#include <utility>

namespace kestrova {

namespace {
MessageHandler& currentHandler()
{
    // Built on first use, so even a call during static initialisation finds a valid, empty
    // handler.
    static MessageHandler handler;
    return handler;
}
} // namespace

MsgResult messageBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& caption)
{
    const MessageHandler& handler = currentHandler();
    if (handler)
        return handler(MessageRequest{text, caption, buttons, icon});
    const bool yesFirst = buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel ||
                          buttons == MsgButtons::YesCancel;
    return yesFirst ? MsgResult::Yes : MsgResult::Ok;
}

MessageHandler setMessageHandler(MessageHandler handler)
{
    return std::exchange(currentHandler(), std::move(handler));
}

} // namespace kestrova
