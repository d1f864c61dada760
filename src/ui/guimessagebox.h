#pragma once

namespace kestrova {

// Routes messageBox() to a real QMessageBox on the GUI thread.
void installGuiMessageHandler();

} // namespace kestrova
