#pragma once

#include "link/linkstate.h"
#include "ui/pages/configpage.h"

#include <functional>

namespace kestrova::test {

// A host for a page built outside the main window.
class TestPageHost : public PageHost {
public:
    LinkState& link() const override { return state; }
    void showPage(MainPage page) override { shown.append(page); }
    int modelIndex() const override { return model ? model() : 0; }

    mutable LinkState state;
    std::function<int()> model;
    QList<MainPage> shown;
};

} // namespace kestrova::test
