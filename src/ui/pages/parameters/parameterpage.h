#pragma once

// A page of parameter panels: one panel fills the page, or several panels are the sub-pages of
// a page control.

#include "ui/pages/configpage.h"

#include <QStringList>

class QTabWidget;

namespace kestrova {

class ParameterPage : public ConfigPage {
    Q_OBJECT
public:
    // `pageControl` names the page control of several panels (unused for one panel).
    ParameterPage(DataModule& dm, PageHost& host, const QString& name, const QStringList& panels,
                  const QString& pageControl = {}, QWidget* parent = nullptr);

    QTabWidget* pageControl() const { return tabs_; }

private:
    QTabWidget* tabs_ = nullptr;
};

} // namespace kestrova
