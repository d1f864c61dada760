#include "ui/pages/armlock/armlockpage.h"

#include "ui/pages/parameters/parameterpanels.h"

using namespace Qt::Literals::StringLiterals;

namespace kestrova {

ArmingLockPage::ArmingLockPage(DataModule& dm, PageHost& host, QWidget* parent)
    : ParameterPage(dm, host, u"ArmingLockPage"_s, {ArmingLockPanel}, {}, parent)
{
}

} // namespace kestrova
