#include "ui/pages/configpage.h"

#include "ui/grid/gridview.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>

namespace kestrova {

ConfigPage::ConfigPage(DataModule& dm, PageHost& host, QWidget* parent)
    : QWidget(parent), dm_(dm), host_(host)
{
}

ConfigPage::~ConfigPage() = default;

void ConfigPage::modelChanged(int) {}
void ConfigPage::pageShown() {}
void ConfigPage::tick() {}
void ConfigPage::liveStatus(const PanelStatusRecord&) {}
void ConfigPage::exchangeFinished(int, bool) {}
bool ConfigPage::canAddAssociation() const
{
    return false;
}
bool ConfigPage::canRemoveAssociation() const
{
    return false;
}
void ConfigPage::addAssociation() {}
void ConfigPage::removeAssociation() {}

void ConfigPage::closeEditors()
{
    closeEditorsUnder(this);
}

void closeEditorsUnder(QWidget* root)
{
    if (!root)
        return;
    // The grids' own editors and the bound edits drop what was typed.
    discardOpenEditors(root);
    // An editor still open over a grid would later write its stale text over what the panel
    // sent: close it without committing (the delegate's close request, which the view answers
    // by dropping the editor; a persistent editor stays).
    for (QAbstractItemView* view : root->findChildren<QAbstractItemView*>()) {
        const QModelIndex current = view->currentIndex();
        if (!current.isValid())
            continue;
        QWidget* editor = view->indexWidget(current);
        QAbstractItemDelegate* delegate = view->itemDelegateForIndex(current);
        if (editor && delegate)
            emit delegate->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    }
}

} // namespace kestrova
