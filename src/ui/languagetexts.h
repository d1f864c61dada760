#pragma once

class QWidget;

namespace kestrova {

// Puts the Spanish captions on the main window's pages, sub-pages, group boxes, labels, check
// boxes, grid column titles, actions and menu items, by component name. Components that are not
// listed keep the captions they were built with.
void ApplyLanguageTexts(QWidget* window);

} // namespace kestrova
