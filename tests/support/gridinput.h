#pragma once

// Editing a grid cell as the installer does: through the cell's own editor, never the model.

#include "ui/grid/editors.h"
#include "ui/grid/gridview.h"

#include <QTest>

namespace kestrova::test {

// Opens a combo cell and picks `text`.
inline void pickInCell(GridView* grid, int row, int column, const QString& text)
{
    const QModelIndex index = grid->model()->index(row, column);
    grid->setCurrentIndex(index);
    QVERIFY(grid->openEditor(index));
    auto* combo = qobject_cast<GridComboEditor*>(grid->openEditorWidget());
    QVERIFY(combo);
    const int i = combo->findText(text, Qt::MatchExactly);
    QVERIFY2(i >= 0, qPrintable(text));
    combo->setCurrentIndex(i);
    emit combo->activated(i);
    QTRY_VERIFY(!grid->openEditorWidget());
}

} // namespace kestrova::test
