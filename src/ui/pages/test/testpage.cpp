#include "ui/pages/test/testpage.h"

#include "ui/status/livestatusframe.h"

#include <QVBoxLayout>

namespace kestrova {

TestPage::TestPage(DataModule& dm, PageHost& host, QWidget* parent) : ConfigPage(dm, host, parent)
{
    setObjectName(QStringLiteral("TestPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Pannello1121 = new LiveStatusFrame(this);
    layout->addWidget(Pannello1121);
}

void TestPage::pageShown()
{
    // Nothing visible depends on it: the frame is filled by the live view only.
    Pannello1121->UpDateFlag = true;
}

void TestPage::liveStatus(const PanelStatusRecord& status)
{
    // Between refreshes, and after the live view stops, the frame keeps the last state.
    Pannello1121->showStatus(status);
}

} // namespace kestrova
