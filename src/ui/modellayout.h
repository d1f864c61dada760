#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace kestrova {

class MainWindow;

// What a layout row sets on its target.
enum class LayoutProperty {
    Visible,         // S shown, H hidden
    Enabled,         // E enabled, D disabled
    TabVisible,      // the tab at `first` of a page control (PageStrip or QTabWidget): S/H
    SheetTabVisible, // the tab of the sheet named by the target, in its page control: S/H
    Columns,         // grid columns first..last: S shown, H hidden, W shown with the width of
                     // column `ref`
};

// One row of the per-model layout. `target` is an objectName, or a path of objectNames
// separated by '/' where a name occurs more than once ("Pannello1121/PageControl1").
// `values` holds one letter per ModelIndex 0..7 (0 is every installation without a known
// model); '|' may separate index 0 from the others for reading.
struct LayoutRow {
    QString target;
    LayoutProperty property;
    int first = -1;
    int last = -1;
    int ref = -1;
    QString values;

    QChar valueFor(int modelIndex) const;
};

// The layout of the main window by panel model. Every row fixes its target for every model,
// so the layout after opening one installation never depends on the one opened before.
const QList<LayoutRow>& modelLayoutTable();

// Applies the column of `modelIndex` (outside 1..7: column 0) to the widgets under `root`.
// Targets that do not exist under `root` are skipped.
void applyModelLayout(QWidget* root, int modelIndex);

// Targets of the table that cannot be found under `root` (one entry per row target).
QStringList missingLayoutTargets(QWidget* root);

// Opening an installation from the installation list, the main window's share: the layout of
// `modelIndex`, then the users page and the Contact ID phone list as the active pages.
void layoutMainWindowForModel(MainWindow& window, int modelIndex);
// Once the installation list is hidden: the model indicator, the window shown with repaint and
// column fitting, and the link left by the previous installation reset (word dictionary no
// longer in step, relay disconnected, the panel's texts gone from the status bar, no link
// chosen).
void mainWindowOpened(MainWindow& window);

// Finds a target of the table (objectName or '/'-separated path) under `root`.
QWidget* findLayoutTarget(QWidget* root, const QString& target);

} // namespace kestrova
