#include "ui/guimessagebox.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    kestrova::installGuiMessageHandler();
    return 0;
}
