#include "ui/pages/network/networkpage.h"

#include "ui/pages/parameters/parameterpanels.h"

using namespace Qt::Literals::StringLiterals;

namespace kestrova {

NetworkPage::NetworkPage(DataModule& dm, PageHost& host, QWidget* parent)
    : ParameterPage(dm, host, u"NetworkPage"_s, {NetworkPanel}, {}, parent)
{
}

} // namespace kestrova
