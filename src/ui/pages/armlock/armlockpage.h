#pragma once

// "BLOQUEO DEL ARMADO": one panel of parameters.

#include "ui/pages/parameters/parameterpage.h"

namespace kestrova {

class ArmingLockPage : public ParameterPage {
    Q_OBJECT
public:
    ArmingLockPage(TDM& dm, PageHost& host, QWidget* parent = nullptr);
};

} // namespace kestrova
