#include "ui/pages/parameters/parameterpage.h"

#include "ui/pages/parameters/parameterpanels.h"

#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kestrova {

namespace {

// A panel scrolls when the window is smaller than it.
QScrollArea* scrolled(QWidget* panel)
{
    auto* area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(panel);
    return area;
}

} // namespace

ParameterPage::ParameterPage(DataModule& dm, PageHost& host, const QString& name,
                             const QStringList& panels, const QString& pageControl, QWidget* parent)
    : ConfigPage(dm, host, parent)
{
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    if (panels.size() == 1) {
        if (QWidget* panel = buildParameterPanel(dm, panels.first()))
            layout->addWidget(scrolled(panel));
        return;
    }
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(pageControl);
    layout->addWidget(tabs_);
    for (const QString& p : panels) {
        if (QWidget* panel = buildParameterPanel(dm, p))
            tabs_->addTab(scrolled(panel), p);
    }
}

} // namespace kestrova
