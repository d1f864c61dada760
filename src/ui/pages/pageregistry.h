#pragma once

// One row per page of the main window: its command lists and how it is made. A new page is a
// folder under src/ui/pages/ and its row in pageregistry.cpp; the window needs nothing else.

#include "ui/pages/configpage.h"

#include <QList>
#include <functional>

namespace kestrova {

// What the window's get/send and live actions do while the page is shown.
enum class PageKind {
    Section,   // get and send run the page's lists
    LiveView,  // the live view runs here; get and send are off
    NoExchange // nothing starts from this page
};

struct PageEntry {
    MainPage page;
    // The command list that get (Ctrl+Alt+W) and send (Ctrl+Alt+Q) run on this page; -1: the
    // page has no exchange of its own.
    int readList;
    int writeList;
    // Builds the page; null (or a factory returning null) while the page is not built yet:
    // its sheet then says so.
    std::function<ConfigPage*(DataModule&, PageHost&)> create;
    PageKind kind = PageKind::Section;
    // The tab stays hidden until an installation's layout shows it.
    bool startsHidden = false;
};

// The 19 pages in tab order.
const QList<PageEntry>& pageRegistry();
const PageEntry& pageEntry(MainPage page);

} // namespace kestrova
