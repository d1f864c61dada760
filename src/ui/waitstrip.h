#pragma once

#include <QLabel>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace kestrova {

// The single wait strip window; empty when none is open.
extern QPointer<QWidget> WaitForm;

// Opens and closes the wait strip: a borderless, always-on-top strip with one message, shown
// around a long operation. At most one is open at a time.
class WaitStrip {
public:
    // Opens the strip over the main form with the message (a carriage return breaks the line).
    // False, and nothing changes, when a strip is already open.
    bool AvvioAttesa(QWidget* owner, const QString& message);
    // Hides and frees the strip; false when none is open.
    bool FineAttesa();

    QPointer<QLabel> EtichettaAttesa;
};

} // namespace kestrova
