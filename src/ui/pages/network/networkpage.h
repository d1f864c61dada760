#pragma once

// "CONFIGURACION DE RED": LAN, GPRS and cloud parameters of the installation. The relay host
// and port ("CLOUD MANAGEMENT") belong to the window's sheet, not to this page.

#include "ui/pages/parameters/parameterpage.h"

namespace kestrova {

class NetworkPage : public ParameterPage {
    Q_OBJECT
public:
    NetworkPage(DataModule& dm, PageHost& host, QWidget* parent = nullptr);
};

} // namespace kestrova
