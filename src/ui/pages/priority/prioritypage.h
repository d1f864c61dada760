#pragma once

// "VECTORES DE PRIORIDAD": one panel of parameters.

#include "ui/pages/parameters/parameterpage.h"

namespace kestrova {

class PriorityPage : public ParameterPage {
    Q_OBJECT
public:
    PriorityPage(DataModule& dm, PageHost& host, QWidget* parent = nullptr);
};

} // namespace kestrova
