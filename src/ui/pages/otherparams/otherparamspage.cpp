#include "ui/pages/otherparams/otherparamspage.h"

#include "ui/pages/parameters/parameterpanels.h"

using namespace Qt::Literals::StringLiterals;

namespace kestrova {

OtherParametersPage::OtherParametersPage(DataModule& dm, PageHost& host, QWidget* parent)
    : ParameterPage(dm, host, u"OtherParametersPage"_s,
                    {TamperPanel, SirenPanel, En50131Panel, DialerPanel, WirelessPanel, ClockPanel},
                    u"PageControl_parametri_vari"_s, parent)
{
}

void OtherParametersPage::tick()
{
    tickParameterClock(this, QDateTime::currentDateTime());
}

} // namespace kestrova
