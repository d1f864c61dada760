#pragma once

class QStyle;

namespace kestrova {

// Routes messageBox() to a real QMessageBox on the GUI thread.
void installGuiMessageHandler();

// Qt's own Spanish texts for its standard buttons and dialogs ("Sí", "No", "Cancelar"), from the
// platform's Qt translations; false when they are not installed.
bool installStandardTexts();

// The program's style: Fusion, with plain text on dialog buttons (no stock icons).
QStyle* createProgramStyle();

} // namespace kestrova
