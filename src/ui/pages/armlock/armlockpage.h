#pragma once

// "BLOQUEO DEL ARMADO": one panel of parameters.

#include "ui/pages/parameters/parameterpage.h"

namespace kestrova {

class ArmingLockPage : public ParameterPage {
    Q_OBJECT
public:
    ArmingLockPage(DataModule& dm, PageHost& host, QWidget* parent = nullptr);
};

} // namespace kestrova
