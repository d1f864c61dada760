#pragma once

// The phone book page: the dialler's eight numbers with their prefixes and options
// (CDSet_Phone) on the "TELEFONOS" sub-page, and the call parameters on the second one.

#include "ui/pages/configpage.h"

class QTabWidget;
class QValidator;

namespace kestrova {

class GridView;

class PhonesPage : public ConfigPage {
    Q_OBJECT
public:
    PhonesPage(DataModule& dm, PageHost& host, QWidget* parent = nullptr);

    void modelChanged(int modelIndex) override;

    QTabWidget* PageControl_Telefoni = nullptr;
    QWidget* TabSheet29 = nullptr; // the phone book
    // The call parameters ("PARAMETROS DE LLAMADA"), a parameter panel.
    QWidget* TabSheet30 = nullptr;
    GridView* DBGrid3 = nullptr;
};

// What a phone number may hold as typed: digits and "+", up to 16 characters.
QValidator* phoneNumberValidator(QObject* parent);
inline const QString phoneNumberTakes = QStringLiteral("cifras y \"+\", hasta 16");

} // namespace kestrova
