#include "ui/pages/pstn/pstnpage.h"

#include "ui/pages/parameters/parameterpanels.h"

using namespace Qt::Literals::StringLiterals;

namespace kestrova {

PstnPage::PstnPage(DataModule& dm, PageHost& host, QWidget* parent)
    : ParameterPage(dm, host, u"PstnPage"_s, {PstnPanel}, {}, parent)
{
}

} // namespace kestrova
