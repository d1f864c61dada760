#pragma once

// "OTROS PARAMETROS": the general options of the installation on six sub-pages, and the clock.

#include "ui/pages/parameters/parameterpage.h"

namespace kestrova {

class OtherParametersPage : public ParameterPage {
    Q_OBJECT
public:
    OtherParametersPage(DataModule& dm, PageHost& host, QWidget* parent = nullptr);
    void tick() override;
};

} // namespace kestrova
