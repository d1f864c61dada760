#include "ui/modellayout.h"

#include "link/linkstate.h"
#include "ui/grid/binders.h"
#include "ui/mainwindow.h"
#include "ui/pagestrip.h"

#include <QAbstractItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace kestrova {

namespace {

using P = LayoutProperty;

// Letters by ModelIndex: other | TA1 TA2 TA2E VM-1 VM-2 VM-3 VM-G.
// 4-partition models (TA1, TA2, VM-1, VM-2) hide every partition 5..8 control.
const QString partitions58 = u"W|HHWHHWW"_s;
// The same models as partitions58, but with S instead of W, for targets that are not grid columns
// and have no width to copy.
const QString partitions58Plain = u"S|HHSHHSS"_s;
const QString notOnVmg = u"S|SSSSSSH"_s;
const QString onlyVm = u"S|HHHSSSS"_s;
const QString knownModels = u"H|SSSSSSS"_s;
const QString always = u"S|SSSSSSS"_s;

// Builds the rows in the order they are applied. Names must match the objectNames of the widgets
// exactly, and tab and column numbers are 0-based positions, so reordering tabs or columns means
// changing the table too.
QList<LayoutRow> buildTable()
{
    QList<LayoutRow> rows;
    const auto add = [&rows](const QString& target, P property, const QString& values,
                             int first = -1, int last = -1, int ref = -1) {
        // Without `last` the range is the single column or tab `first`; DBGrid15 with 11, 11, 10
        // covers column 11 alone and takes its width from column 10.
        rows.append({target, property, first, last < 0 ? first : last, ref, values});
    };
    const auto each = [&add](const QStringList& targets, P property, const QString& values) {
        for (const QString& target : targets)
            add(target, property, values);
    };

    // users
    add(u"DBGrid6"_s, P::Columns, partitions58, 8, 11, 7);
    add(u"DBRadioGroup1"_s, P::Visible, knownModels);
    // zones
    add(u"DBGrid15"_s, P::Columns, u"W|HWWWWWH"_s, 4, 4, 3); // siren: not on TA1 and VM-G
    add(u"DBGrid15"_s, P::Columns, u"H|WWWWWWW"_s, 11, 11, 10);
    add(u"DBGrid26"_s, P::Columns, partitions58, 6, 9, 5);
    // The wiring picture sits in a splitter, which drops the handle of a hidden pane.
    add(u"GroupBox70"_s, P::Visible, knownModels);
    // phone book
    add(u"TabSheet30"_s, P::SheetTabVisible, always);
    add(u"GroupBox67"_s, P::Visible, onlyVm);
    // These five rows cover columns 2 to 8 without a gap. TA1 shows 2, 3, 4 and 7, while VM-G
    // shows 4 to 8.
    add(u"DBGrid3"_s, P::Columns, notOnVmg, 2, 3);
    add(u"DBGrid3"_s, P::Columns, always, 4, 4);
    add(u"DBGrid3"_s, P::Columns, onlyVm, 5, 6);
    add(u"DBGrid3"_s, P::Columns, always, 7, 7);
    add(u"DBGrid3"_s, P::Columns, onlyVm, 8, 8);
    // other parameters
    add(u"GroupBox37"_s, P::Visible, u"S|HHHSSSH"_s);
    // Enabled only while no known model is set; DBCheckBox9 further down has the reverse letters.
    each({u"DBCheckBox36"_s, u"DBCheckBox37"_s}, P::Enabled, u"E|DDDDDDD"_s);
    add(u"DBCheckBox38"_s, P::Enabled, u"E|EEEEEEE"_s);
    each({u"GroupBox99"_s, u"GroupBox98"_s}, P::Visible, onlyVm);
    add(u"DBCheckBox10"_s, P::Enabled, u"E|EEEEEEE"_s);
    each({u"DBCheckBox25"_s, u"DBCheckBox26"_s, u"DBCheckBox27"_s, u"DBCheckBox28"_s,
          u"DBCheckBox33"_s, u"DBCheckBox41"_s, u"DBCheckBox48"_s, u"DBCheckBox49"_s},
         P::Visible, partitions58Plain);
    // wireless
    add(u"TabSheet10/PageControl1"_s, P::TabVisible, notOnVmg, 0);
    each({u"GroupBoxParzWireless1"_s, u"GroupBoxParzWireless2"_s, u"GroupBoxParzWireless3"_s,
          u"GroupBoxParzWireless4"_s},
         P::Visible, partitions58Plain);
    // Contact ID
    add(u"DBGrid30"_s, P::Columns, notOnVmg, 2, 3);
    // Hidden for every model, the unknown one included, so opening another installation cannot
    // bring these columns back.
    add(u"DBGrid31"_s, P::Columns, u"H|HHHHHHH"_s, 4, 10);
    add(u"PageControl_FPT"_s, P::TabVisible, knownModels, 1);
    add(u"DBCheckBox9"_s, P::Enabled, u"D|EEEEEEE"_s);
    add(u"GroupBox104"_s, P::Visible, u"S|HHHHHHH"_s);
    each({u"DBEdit29"_s, u"DBEdit30"_s, u"DBEdit31"_s, u"DBEdit32"_s, u"Label36"_s, u"Label37"_s,
          u"Label38"_s, u"Label39"_s},
         P::Visible, partitions58Plain);
    // arming block
    add(u"GroupBox55"_s, P::Visible, u"H|SSSSSSH"_s);
    // PSTN
    add(u"PageControl"_s, P::TabVisible, u"H|SSSSSSH"_s, 14);
    each({u"GroupBox45"_s, u"GroupBox46"_s}, P::Visible, u"H|HHHHHHH"_s);
    add(u"GroupBox80"_s, P::Visible, onlyVm);
    // network
    add(u"GroupBox121"_s, P::Visible, notOnVmg);
    // priorities
    add(u"PageControl"_s, P::TabVisible, notOnVmg, 18);
    // TEST: the live-status frame's 433 MHz tab
    add(u"Pannello1121/PageControl1"_s, P::TabVisible, notOnVmg, 0);
    return rows;
}

void setTabVisible(QWidget* control, int index, bool visible)
{
    if (auto* strip = qobject_cast<PageStrip*>(control))
        strip->setTabVisible(index, visible);
    else if (auto* tabs = qobject_cast<QTabWidget*>(control))
        setSubPageTabShown(tabs, index, visible);
}

void setSheetTabVisible(QWidget* sheet, bool visible)
{
    for (QWidget* w = sheet->parentWidget(); w; w = w->parentWidget()) {
        if (auto* strip = qobject_cast<PageStrip*>(w)) {
            strip->setTabVisible(strip->indexOf(sheet), visible);
            return;
        }
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            const int index = tabs->indexOf(sheet);
            if (index >= 0) {
                setSubPageTabShown(tabs, index, visible);
                return;
            }
        }
    }
}

// For DBGrid6, columns 8 to 11 with reference 7, model 3 reads W: all four are shown as wide as
// column 7. Model 1 reads H and hides them, leaving their widths alone. The reference column must
// itself be visible, because Qt reports width 0 for a hidden one.
void applyColumns(QTableView* grid, const LayoutRow& row, QChar value)
{
    for (int column = row.first; column <= row.last; ++column) {
        grid->setColumnHidden(column, value == u'H');
        if (value == u'W' && row.ref >= 0)
            grid->setColumnWidth(column, grid->columnWidth(row.ref));
    }
}

void applyRow(QWidget* target, const LayoutRow& row, QChar value)
{
    switch (row.property) {
    case P::Visible: target->setVisible(value == u'S'); break;
    case P::Enabled:
        // Bound controls read it back on every refresh of their record.
        target->setProperty(layoutEnabledProperty, value == u'E');
        target->setEnabled(value == u'E');
        break;
    case P::TabVisible: setTabVisible(target, row.first, value == u'S'); break;
    case P::SheetTabVisible: setSheetTabVisible(target, value == u'S'); break;
    case P::Columns:
        if (auto* grid = qobject_cast<QTableView*>(target))
            applyColumns(grid, row, value);
        break;
    }
}

} // namespace

// "W|HHWHHWW" becomes "WHHWHHWW" without the bar, so model 3 gives W and model 9 falls back to
// index 0, also W. A string too short for the index gives '-', which applyModelLayout takes as no
// change.
QChar LayoutRow::valueFor(int modelIndex) const
{
    QString letters = values;
    letters.remove(u'|');
    if (modelIndex < 1 || modelIndex > 7)
        modelIndex = 0;
    return modelIndex < letters.size() ? letters.at(modelIndex) : QChar(u'-');
}

// The table is built on the first call and kept for the life of the program, so the returned
// reference stays valid.
const QList<LayoutRow>& modelLayoutTable()
{
    static const QList<LayoutRow> table = buildTable();
    return table;
}

// Follows the path one name at a time, each searched at any depth below the previous hit, so
// "Pannello1121/PageControl1" finds the page control inside that panel and not another of the same
// name. The root can match a name itself. There is no backtracking: if a name is missing below the
// first hit, the result is null.
QWidget* findLayoutTarget(QWidget* root, const QString& target)
{
    if (!root)
        return nullptr;
    QWidget* current = root;
    for (const QString& name : target.split(u'/')) {
        QWidget* next = current->objectName() == name && current == root
                            ? current
                            : current->findChild<QWidget*>(name);
        if (!next)
            return nullptr;
        current = next;
    }
    return current;
}

// Rows are applied in table order, so if two rows set the same property of one target, the later
// one wins.
void applyModelLayout(QWidget* root, int modelIndex)
{
    for (const LayoutRow& row : modelLayoutTable()) {
        QWidget* target = findLayoutTarget(root, row.target);
        const QChar value = row.valueFor(modelIndex);
        if (target && value != u'-')
            applyRow(target, row, value);
    }
}

QStringList missingLayoutTargets(QWidget* root)
{
    QStringList missing;
    for (const LayoutRow& row : modelLayoutTable()) {
        // Several rows may share a target, as DBGrid3 does; the second test reports it once.
        if (!findLayoutTarget(root, row.target) && !missing.contains(row.target))
            missing.append(row.target);
    }
    return missing;
}

void layoutMainWindowForModel(MainWindow& window, int modelIndex)
{
    applyModelLayout(&window, modelIndex);
    window.installationOpened(modelIndex);
    // The window always opens on the users page and the Contact ID phone list.
    window.setActivePage(0);
    if (auto* cid = window.findChild<QTabWidget*>(u"PageControl_FPT"_s)) {
        if (QWidget* phones = cid->findChild<QWidget*>(u"TabSheet33"_s))
            cid->setCurrentWidget(phones);
        else
            cid->setCurrentIndex(0);
    }
}

void mainWindowOpened(MainWindow& window)
{
    // A panel of this installation has not answered yet.
    window.setModelImage(ModelMismatchImage);
    window.show();
    window.fitToSize();
    window.link().MessagesSynced = false;
    window.session().disconnectRelay();
    // The status bar no longer describes a connected panel.
    window.clearPanelTexts();
    // The next exchange asks for a link again.
    window.session().forgetConnection();
}

} // namespace kestrova
