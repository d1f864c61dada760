#pragma once

// "PSTN": one panel of parameters.

#include "ui/pages/parameters/parameterpage.h"

namespace kestrova {

class PstnPage : public ParameterPage {
    Q_OBJECT
public:
    PstnPage(DataModule& dm, PageHost& host, QWidget* parent = nullptr);
};

} // namespace kestrova
