/*
 * Replaces the built-in captions of a finished window with those of the language tables, finding
 * the widgets by object name. ApplyLanguageTexts goes through tab captions by position, then
 * single components, grid column titles and actions. A later step overwrites an earlier one where
 * both reach the same text. The two helpers choose the setter that fits an object's class.
 */
#include "ui/languagetexts.h"

#include "lang/captions.h"
#include "ui/grid/gridroles.h"
#include "ui/pagestrip.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>

namespace kestrova {

namespace {

// A page of a page control takes its caption on its tab.
bool setSheetCaption(QWidget* sheet, const QString& text)
{
    // The search climbs from the sheet because a page's direct parent is usually an inner stack,
    // not the page control. The nearest page control decides: if the sheet is not one of its
    // pages, the search stops with false.
    for (QWidget* w = sheet->parentWidget(); w; w = w->parentWidget()) {
        if (auto* strip = qobject_cast<PageStrip*>(w)) {
            const int index = strip->indexOf(sheet);
            if (index < 0)
                return false;
            strip->setTabText(index, text);
            return true;
        }
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            const int index = tabs->indexOf(sheet);
            if (index < 0)
                return false;
            tabs->setTabText(index, text);
            return true;
        }
    }
    return false;
}

void setCaption(QObject* object, const QString& text)
{
    // The plain QWidget test has to stay last, since group boxes, buttons, labels and menus are
    // widgets too and would otherwise be taken for sheets.
    if (auto* group = qobject_cast<QGroupBox*>(object))
        group->setTitle(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(object))
        button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(object))
        label->setText(text);
    else if (auto* menu = qobject_cast<QMenu*>(object))
        menu->setTitle(text);
    else if (auto* action = qobject_cast<QAction*>(object))
        action->setText(text);
    else if (auto* widget = qobject_cast<QWidget*>(object))
        setSheetCaption(widget, text);
}

} // namespace

void ApplyLanguageTexts(QWidget* window)
{
    if (!window)
        return;
    for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
        const QStringList captions = subPageCaptions(tabs->objectName());
        // Captions go by tab position; with three captions and two tabs the third is dropped, and
        // tabs beyond the list keep their text.
        for (int i = 0; i < captions.size() && i < tabs->count(); ++i)
            tabs->setTabText(i, captions.at(i));
    }
    for (const ComponentCaption& entry : componentCaptions()) {
        for (QObject* object : window->findChildren<QObject*>(entry.component))
            setCaption(object, entry.caption);
    }
    // A title goes to the column that shows its field, wherever the column sits.
    for (const QString& gridName : captionedGrids()) {
        for (QTableView* grid : window->findChildren<QTableView*>(gridName)) {
            QAbstractItemModel* model = grid->model();
            if (!model)
                continue;
            for (int column = 0; column < model->columnCount(); ++column) {
                // The model names the field of a column through GridRole::Field; columns without
                // one keep their title.
                const QString field =
                    model->headerData(column, Qt::Horizontal, GridRole::Field).toString();
                if (field.isEmpty())
                    continue;
                const QString title = gridFieldTitle(gridName, field);
                // Null means there is no title for the field, while an empty but non-null title is
                // still set and blanks the header.
                if (!title.isNull())
                    model->setHeaderData(column, Qt::Horizontal, title);
            }
        }
    }
    for (const ActionText& text : actionTexts()) {
        for (QAction* action : window->findChildren<QAction*>(text.action)) {
            action->setText(text.caption);
            action->setIconText(text.caption);
            action->setToolTip(text.hint);
            if (!text.checkedCaption.isEmpty()) {
                // The lambda outlives this loop, so it holds its own copy of the texts. The action
                // is also the context object, which ends the connection when the action is
                // destroyed.
                QObject::connect(action, &QAction::toggled, action, [action, text](bool checked) {
                    action->setText(checked ? text.checkedCaption : text.caption);
                });
            }
        }
    }
}

} // namespace kestrova
