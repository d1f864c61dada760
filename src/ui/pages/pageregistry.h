#pragma once

// One row per page of the main window: its command lists and how it is made. A new page is a
// folder under src/ui/pages/ and its row in pageregistry.cpp; the window needs nothing else.

#include "ui/pages/configpage.h"

#include <QList>
#include <functional>

namespace kestrova {

struct PageEntry {
    MainPage page;
    // The command list that get (Ctrl+Alt+W) and send (Ctrl+Alt+Q) run on this page; -1: the
    // page has no exchange of its own.
    int readList;
    int writeList;
    // Builds the page; null (or a factory returning null) while the page is not built yet:
    // its sheet then says so.
    std::function<ConfigPage*(TDM&, PageHost&)> create;
};

// The 19 pages in tab order.
const QList<PageEntry>& pageRegistry();
const PageEntry& pageEntry(MainPage page);

} // namespace kestrova
