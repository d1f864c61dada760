#pragma once

// The Spanish texts of the main window, as tables keyed by the window's component names. The
// window applies them once, when it is created; a component that is not listed keeps the caption
// it was built with.

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

#include "lang/localetexts.h"

namespace kestrova {

// "Kestrova- " followed by the program's version text.
QString mainWindowCaption();

// --- pages ------------------------------------------------------------------------------------

struct MainPageCaption {
    int index;     // page index = the page's command list number
    QString sheet; // component name of the page, "TabSheet4"
    QString caption;
};

// The 19 pages of the main page control, in index order.
const QList<MainPageCaption>& mainPages();

// Sub-page captions of a page control, in tab order; empty for an unknown control.
QStringList subPageCaptions(QStringView pageControl);

// --- single captions --------------------------------------------------------------------------

// Caption of a page, sub-page, group box, label, check box, radio group or menu item; a null
// string when the component is not listed (it keeps its own caption).
QString caption(QStringView component);

struct ComponentCaption {
    QString component;
    QString caption;
};
const QList<ComponentCaption>& componentCaptions();

// --- grid column titles -----------------------------------------------------------------------

// A grid's titles are keyed by the field each column shows ("_ID" for the number column), so
// that a title stays on its column wherever the column sits.
struct FieldTitle {
    QString field;
    QString title;
};

// The titles a grid gets, one per field; the columns not listed keep their own titles. The
// event-log date column joins "FECHA" and "HORA" with `dateSeparator`.
QList<FieldTitle> gridFieldTitles(QStringView grid,
                                  const QString& dateSeparator = SystemDateSeparator());
// The title of the column of `grid` that shows `field`; a null string when it keeps its own.
QString gridFieldTitle(QStringView grid, QStringView field,
                       const QString& dateSeparator = SystemDateSeparator());
// Every grid that has titles here, in table order.
QStringList captionedGrids();
// The dataset a captioned grid shows ("CDSet_Utenti"); a null string for another grid.
QString gridDataSet(QStringView grid);

// A field as texts for the installer name it: its title on the first captioned grid of its
// dataset that shows it; a null string when none does.
QString fieldCaption(QStringView dataSet, QStringView field);

// --- actions and menus ------------------------------------------------------------------------

struct ActionText {
    QString action;         // "Action5"
    QString caption;        // menu caption ("&Obtener todo"); empty for an image-only button
    QString hint;           // tool-bar hint; empty when the action has none
    QString checkedCaption; // caption while a checkable action is checked; empty if the same
};

std::optional<ActionText> actionText(QStringView action);
const QList<ActionText>& actionTexts();

// The hint of the tool bar itself.
QString toolBarHint();

struct MenuItemText {
    QString component; // the item's own name where it has one ("GetAll"), else empty
    QString caption;
    QString action; // the action the item runs; empty when the item has its own handler
};

struct MainMenuEntry {
    QString caption; // "&File"
    QList<MenuItemText> items;
};

// The main menu in display order. The "Debug" entry has no items: a click toggles it.
const QList<MainMenuEntry>& mainMenu();

} // namespace kestrova
