#pragma once

#include <QString>
#include <functional>

namespace kestrova {

// Every message box of the program goes through messageBox(), so that tests can record the
// text and answer without a modal window. The GUI installs a QMessageBox-based handler.
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, YesCancel };
enum class MsgIcon { Information, Warning, Critical, Question, NoIcon };
enum class MsgResult { Ok, Cancel, Yes, No };

struct MessageRequest {
    QString text;
    QString caption;
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::Information;
};

using MessageHandler = std::function<MsgResult(const MessageRequest&)>;

MsgResult messageBox(const QString& text, MsgButtons buttons = MsgButtons::Ok,
                     MsgIcon icon = MsgIcon::Information, const QString& caption = {});

// Installs a handler and returns the previous one. Without a handler the request is dropped and
// the first button's answer (Ok or Yes) is returned.
MessageHandler setMessageHandler(MessageHandler handler);

} // namespace kestrova
