#include "app/splashscreen.h"
#include "ui/guimessagebox.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The application title: taskbar text and the caption of message boxes.
    QApplication::setApplicationName(QStringLiteral("Kestrova_Series"));
    QApplication::setOrganizationName(QStringLiteral("Sorvani"));
    QApplication::setStyle(kestrova::createProgramStyle());
    if (!kestrova::installStandardTexts())
        qWarning("Qt's Spanish texts are not installed: standard buttons stay in English");
    kestrova::installGuiMessageHandler();

    // The splash is the main form for the whole run; its fade opens the password dialog.
    kestrova::SplashScreen about;
    about.show();
    return app.exec();
}
