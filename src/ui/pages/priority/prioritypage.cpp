#include "ui/pages/priority/prioritypage.h"

#include "ui/pages/parameters/parameterpanels.h"

using namespace Qt::Literals::StringLiterals;

namespace kestrova {

PriorityPage::PriorityPage(DataModule& dm, PageHost& host, QWidget* parent)
    : ParameterPage(dm, host, u"PriorityPage"_s, {PriorityPanel}, {}, parent)
{
}

} // namespace kestrova
