#pragma once

// "EDICION DE TEXTO": the panel's word dictionary of the current installation.

#include "ui/pages/configpage.h"

namespace kestrova {

class GridView;

// Whether word row `recNo` (1-based) may be typed on a panel of `modelIndex`: the VM models
// keep their first word and the words from 32 on.
bool wordEditable(int modelIndex, int recNo);

class TextPage : public ConfigPage {
    Q_OBJECT
public:
    TextPage(DataModule& dm, PageHost& host, QWidget* parent = nullptr);

    GridView* DBGrid43 = nullptr;
};

} // namespace kestrova
