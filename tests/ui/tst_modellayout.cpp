/*
 * Applies the per-model layout to a bare widget tree and checks which columns, tabs and controls
 * end up hidden, disabled or resized. Each test builds its own tree, so nothing carries over
 * between rows. Lookups go through findLayoutTarget, where a path such as TabSheet10/PageControl1
 * picks one of two controls with the same name. One test states the expected result for each model
 * index; another turns two trees into text and compares them, to show that a layout does not
 * depend on the one applied before it.
 */
#include "ui/modellayout.h"
#include "ui/pagestrip.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

using namespace kestrova;
using namespace Qt::Literals::StringLiterals;

namespace {

// The controls the layout works on, built by hand from the window's design: a name the layout
// misspells is then not found and the checks below fail.
std::unique_ptr<QWidget> makeWindow()
{
    // The children hang on this root and are deleted with it. The tree is not shown, so isVisible
    // would be false for every control in it; that is why the checks below read isHidden, which
    // reports the control's own state.
    auto root = std::make_unique<QWidget>();
    root->setObjectName(u"Form6"_s);
    auto* layout = new QVBoxLayout(root.get());

    auto* strip = new PageStrip(root.get());
    strip->setObjectName(u"PageControl"_s);
    // Nineteen pages give indexes 0 to 18. The checks reach page 14 and page 18, the last one.
    for (int i = 0; i < 19; ++i) {
        auto* sheet = new QWidget;
        sheet->setObjectName(u"Sheet%1"_s.arg(i));
        strip->addPage(sheet, u"P%1"_s.arg(i));
    }
    layout->addWidget(strip);

    // The column counts have to cover the highest column the checks read, for example column 11 of
    // DBGrid6 and column 10 of DBGrid31. The widths differ so that a copied width can be told from
    // an untouched one: column 7 starts at 30 + 49 = 79 and column 8 at 30 + 56 = 86.
    const auto grid = [&](const QString& name, int columns) {
        auto* view = new QTableView(root.get());
        view->setObjectName(name);
        auto* model = new QStandardItemModel(3, columns, view);
        view->setModel(model);
        for (int c = 0; c < columns; ++c)
            view->setColumnWidth(c, 30 + 7 * c); // every column its own width
        layout->addWidget(view);
    };
    grid(u"DBGrid6"_s, 16);
    grid(u"DBGrid15"_s, 14);
    grid(u"DBGrid26"_s, 11);
    grid(u"DBGrid3"_s, 9);
    grid(u"DBGrid30"_s, 6);
    grid(u"DBGrid31"_s, 11);

    const auto widget = [&](QWidget* w, const QString& name) {
        w->setObjectName(name);
        layout->addWidget(w);
    };
    for (const char16_t* name :
         {u"DBRadioGroup1", u"GroupBox70", u"GroupBox67", u"GroupBox37", u"GroupBox99",
          u"GroupBox98", u"GroupBoxParzWireless1", u"GroupBoxParzWireless2",
          u"GroupBoxParzWireless3", u"GroupBoxParzWireless4", u"GroupBox104", u"GroupBox55",
          u"GroupBox45", u"GroupBox46", u"GroupBox80", u"GroupBox121"})
        widget(new QGroupBox(root.get()), QString::fromUtf16(name));
    for (const char16_t* name :
         {u"DBCheckBox36", u"DBCheckBox37", u"DBCheckBox38", u"DBCheckBox10", u"DBCheckBox25",
          u"DBCheckBox26", u"DBCheckBox27", u"DBCheckBox28", u"DBCheckBox33", u"DBCheckBox41",
          u"DBCheckBox48", u"DBCheckBox49", u"DBCheckBox9"})
        widget(new QCheckBox(root.get()), QString::fromUtf16(name));
    for (int i = 29; i <= 32; ++i)
        widget(new QLineEdit(root.get()), u"DBEdit%1"_s.arg(i));
    for (int i = 36; i <= 39; ++i)
        widget(new QLabel(root.get()), u"Label%1"_s.arg(i));

    // Leaves the control outside any layout, since two callers want it as a plain child of a named
    // parent and two add it to the window's layout themselves.
    const auto tabs = [&](QWidget* parent, const QString& name, QStringList sheets) {
        auto* control = new QTabWidget(parent);
        control->setObjectName(name);
        for (const QString& sheet : sheets) {
            auto* page = new QWidget;
            page->setObjectName(sheet);
            control->addTab(page, sheet);
        }
        return control;
    };
    // Two controls named PageControl1: the wireless page's and the live-status frame's.
    auto* wireless = new QWidget(root.get());
    // The parent's name is the only thing that tells the two PageControl1 apart, so it has to be
    // set for a path lookup to work.
    wireless->setObjectName(u"TabSheet10"_s);
    tabs(wireless, u"PageControl1"_s, {u"W433"_s, u"W868"_s});
    layout->addWidget(wireless);
    auto* frame = new QWidget(root.get());
    frame->setObjectName(u"Pannello1121"_s);
    tabs(frame, u"PageControl1"_s, {u"F433"_s, u"F868"_s});
    layout->addWidget(frame);
    layout->addWidget(
        tabs(root.get(), u"PageControl_FPT"_s, {u"TabSheet33"_s, u"C1"_s, u"C2"_s, u"C3"_s}));
    layout->addWidget(
        tabs(root.get(), u"PageControl_Phones"_s, {u"TabSheet29"_s, u"TabSheet30"_s}));
    return root;
}

// Returns a value, so QVERIFY, which leaves through a plain return, cannot be used here. qFatal
// ends the whole run instead, both when the path finds nothing and when the control found is not a
// T.
template <typename T> T* get(QWidget* root, const QString& path)
{
    auto* w = qobject_cast<T*>(findLayoutTarget(root, path));
    if (!w)
        qFatal("fixture lacks %s", qPrintable(path));
    return w;
}

// The main page control is a PageStrip and the others are QTabWidgets, with no common base that
// offers isTabVisible. The name must lead to one of these two types.
bool tabShown(QWidget* root, const QString& control, int index)
{
    QWidget* w = findLayoutTarget(root, control);
    if (auto* strip = qobject_cast<PageStrip*>(w))
        return strip->isTabVisible(index);
    return qobject_cast<QTabWidget*>(w)->isTabVisible(index);
}

// Everything the layout could touch, as text, so two layouts can be compared whole.
QStringList snapshot(QWidget* root)
{
    QStringList state;
    // The search is recursive and follows the order of creation. Both trees in a comparison come
    // from makeWindow, so equal layouts give equal lines at equal positions.
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (w->objectName().isEmpty())
            continue;
        // Which page of a page control is in front is not layout: hiding the front tab brings
        // another page forward, and that page stays in front when the tab comes back.
        if (qobject_cast<QStackedWidget*>(w->parentWidget()))
            continue;
        // The buttons come and go with the room the tab bar has, which says nothing about the tabs
        // the layout chose.
        if (qobject_cast<QTabBar*>(w->parentWidget())) // its scroll buttons
            continue;
        state << u"%1 hidden=%2 enabled=%3"_s.arg(w->objectName())
                     .arg(w->isHidden())
                     .arg(w->isEnabled());
        if (auto* view = qobject_cast<QTableView*>(w)) {
            // A hidden section reports size 0, so the width a column had before it was hidden does
            // not enter the comparison. The width of a column that was hidden and shown again
            // does.
            for (int c = 0; c < view->model()->columnCount(); ++c)
                state << u"%1[%2] hidden=%3 width=%4 title=%5"_s.arg(view->objectName())
                             .arg(c)
                             .arg(view->isColumnHidden(c))
                             .arg(view->horizontalHeader()->sectionSize(c))
                             .arg(view->model()->headerData(c, Qt::Horizontal).toString());
        }
        // The parent's name goes into the line because the control's own name is not unique in
        // this tree.
        if (auto* control = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < control->count(); ++i)
                state << u"%1/%2 tab=%3"_s
                             .arg(control->parentWidget()->objectName(), control->objectName())
                             .arg(control->isTabVisible(i));
        }
        if (auto* strip = qobject_cast<PageStrip*>(w)) {
            for (int i = 0; i < strip->count(); ++i)
                state << u"strip tab %1=%2"_s.arg(i).arg(strip->isTabVisible(i));
        }
    }
    return state;
}

// Labels the data rows. The position in the array is the model index handed to applyModelLayout,
// with 0 for no known model.
const char* modelName(int m)
{
    static const char* names[] = {"other", "TA1", "TA2", "TA2E", "VM-1", "VM-2", "VM-3", "VM-G"};
    return m >= 0 && m <= 7 ? names[m] : "out of range";
}

} // namespace

class TestModelLayout : public QObject {
    Q_OBJECT
private slots:
    // Has to hold for the other checks to mean anything: the layout passes over absent targets
    // without a word, so a name missing from the tree would otherwise go unnoticed.
    void everyTargetExists()
    {
        auto window = makeWindow();
        QCOMPARE(missingLayoutTargets(window.get()), QStringList());
    }

    void layoutPerModel_data()
    {
        QTest::addColumn<int>("model");
        for (int m = 0; m <= 7; ++m)
            QTest::newRow(modelName(m)) << m;
        // A text that matches no model gives index 0; anything outside 1..7 is the same.
        QTest::newRow("index beyond the models takes the other column") << 9;
    }

    // The expected values are conditions on the model, compared for equality. Each such line
    // therefore demands that the control is hidden for one group of models and shown for the rest.
    void layoutPerModel()
    {
        QFETCH(int, model);
        auto window = makeWindow();
        QWidget* root = window.get();
        applyModelLayout(root, model);

        // The groups overlap. Index 2 is known, four and ta; index 3 is known and ta but not four;
        // index 7 is known and vmg; 0 and 9 belong to none of them.
        const bool known = model >= 1 && model <= 7;
        const bool four = model == 1 || model == 2 || model == 4 || model == 5;
        const bool ta = model >= 1 && model <= 3;
        const bool vmg = model == 7;

        const auto columnShown = [&](const QString& grid, int column) {
            return !get<QTableView>(root, grid)->isColumnHidden(column);
        };
        const auto width = [&](const QString& grid, int column) {
            return get<QTableView>(root, grid)->columnWidth(column);
        };
        const auto shown = [&](const QString& name) {
            return !get<QWidget>(root, name)->isHidden();
        };
        const auto enabled = [&](const QString& name) {
            return get<QWidget>(root, name)->isEnabled();
        };

        // Partitions 5..8 only on the 8-partition models (and without a known model).
        for (int c = 8; c <= 11; ++c) {
            QCOMPARE(columnShown(u"DBGrid6"_s, c), !four);
            // A hidden column has width 0, so the widths are compared only when the column is
            // shown. Column 8 was built with 86 and has to end at the 79 of column 7.
            if (!four)
                QCOMPARE(width(u"DBGrid6"_s, c), width(u"DBGrid6"_s, 7));
        }
        for (int c = 6; c <= 9; ++c) {
            QCOMPARE(columnShown(u"DBGrid26"_s, c), !four);
            // Here the pattern is column 5 with 30 + 35 = 65, while column 6 was built with 72.
            if (!four)
                QCOMPARE(width(u"DBGrid26"_s, c), width(u"DBGrid26"_s, 5));
        }
        // A sample taken from the ends of the numbered series, such as DBEdit29 and DBEdit32.
        // QVERIFY2 prints the name, since one line serves the whole list.
        for (const QString& name :
             {u"DBCheckBox25"_s, u"DBCheckBox26"_s, u"DBCheckBox27"_s, u"DBCheckBox28"_s,
              u"DBCheckBox33"_s, u"DBCheckBox41"_s, u"DBCheckBox48"_s, u"DBCheckBox49"_s,
              u"GroupBoxParzWireless1"_s, u"GroupBoxParzWireless4"_s, u"DBEdit29"_s, u"DBEdit32"_s,
              u"Label36"_s, u"Label39"_s})
            QVERIFY2(shown(name) == !four, qPrintable(name));

        // Zone siren column: not on TA1 and VM-G.
        QCOMPARE(columnShown(u"DBGrid15"_s, 4), model != 1 && model != 7);
        // Column 4 was built with 58 and has to take the 51 of column 3. Without a known model the
        // column is shown too, but its width is left unchecked.
        if (model >= 2 && model <= 6)
            QCOMPARE(width(u"DBGrid15"_s, 4), width(u"DBGrid15"_s, 3));
        QCOMPARE(columnShown(u"DBGrid15"_s, 11), known);
        QCOMPARE(shown(u"DBRadioGroup1"_s), known);
        QCOMPARE(shown(u"GroupBox70"_s), known);

        // VM-G: no 433 MHz, no LAN, no PSTN page, no priority page, no PSTN prefixes.
        QCOMPARE(tabShown(root, u"PageControl"_s, 14), known && !vmg);
        // Unlike page 14, this page is also shown without a known model, so the condition is vmg
        // alone.
        QCOMPARE(tabShown(root, u"PageControl"_s, 18), !vmg);
        QCOMPARE(tabShown(root, u"TabSheet10/PageControl1"_s, 0), !vmg);
        QCOMPARE(tabShown(root, u"Pannello1121/PageControl1"_s, 0), !vmg);
        // The second tab of the same control must stay, whichever model is set.
        QCOMPARE(tabShown(root, u"TabSheet10/PageControl1"_s, 1), true);
        QCOMPARE(shown(u"GroupBox121"_s), !vmg);
        for (int c : {2, 3}) {
            QCOMPARE(columnShown(u"DBGrid3"_s, c), !vmg);
            QCOMPARE(columnShown(u"DBGrid30"_s, c), !vmg);
        }
        // Hidden in two cases, for VM-G and without a known model, whereas GroupBox121 above is
        // hidden for VM-G only.
        QCOMPARE(shown(u"GroupBox55"_s), known && !vmg);

        // TA models: no call-reset code, rings, delay and three phone-book columns.
        QCOMPARE(shown(u"GroupBox67"_s), !ta);
        QCOMPARE(shown(u"GroupBox99"_s), !ta);
        QCOMPARE(shown(u"GroupBox98"_s), !ta);
        QCOMPARE(shown(u"GroupBox80"_s), !ta);
        for (int c : {5, 6, 8})
            QCOMPARE(columnShown(u"DBGrid3"_s, c), !ta);
        // Columns 4 and 7 lie between the hidden ones and must stay, so hiding the whole range 5
        // to 8 would fail here.
        QVERIFY(columnShown(u"DBGrid3"_s, 4));
        QVERIFY(columnShown(u"DBGrid3"_s, 7));
        // Shown for 0, 4, 5, 6 and 9; the TA models and VM-G both lose it.
        QCOMPARE(shown(u"GroupBox37"_s), !ta && !vmg);

        // Controls that only an installation without a known model gets.
        QCOMPARE(enabled(u"DBCheckBox36"_s), !known);
        QCOMPARE(enabled(u"DBCheckBox37"_s), !known);
        // These two are enabled for every model, unlike the two checked just before.
        QVERIFY(enabled(u"DBCheckBox38"_s));
        QVERIFY(enabled(u"DBCheckBox10"_s));
        // The opposite direction: this check box, and the second tab of PageControl_FPT below,
        // need a known model.
        QCOMPARE(enabled(u"DBCheckBox9"_s), known);
        QCOMPARE(shown(u"GroupBox104"_s), !known);
        QCOMPARE(tabShown(root, u"PageControl_FPT"_s, 1), known);
        QVERIFY(tabShown(root, u"PageControl_Phones"_s, 1));

        // Always hidden.
        for (int c = 4; c <= 10; ++c)
            QVERIFY(!columnShown(u"DBGrid31"_s, c));
        QVERIFY(!shown(u"GroupBox45"_s));
        QVERIFY(!shown(u"GroupBox46"_s));
    }

    // Covers every ordered pair of two different models from 0 to 7, which is 8 * 7 = 56 rows:
    // four with a name of their own and 52 made by the loops.
    void layoutAfterAnotherIsTheLayoutAlone_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("VM-G after TA2E drops PSTN, priorities, 433 MHz, LAN") << 3 << 7;
        QTest::newRow("TA1 after VM-3 hides partitions 5..8 and squawks") << 6 << 1;
        QTest::newRow("unknown model after TA1 shows every partition") << 1 << 0;
        QTest::newRow("VM-1 after an unknown model") << 0 << 4;
        // Repeats the values of the four rows above so that the loops leave those pairs out. A
        // pair added above has to be added here as well.
        const QList<std::pair<int, int>> named{{3, 7}, {6, 1}, {1, 0}, {0, 4}};
        for (int a = 0; a <= 7; ++a) {
            for (int b = 0; b <= 7; ++b) {
                // The title names the later model first, while the values go in as before, after.
                if (a != b && !named.contains(std::pair{a, b}))
                    QTest::addRow("%s after %s", modelName(b), modelName(a)) << a << b;
            }
        }
    }

    // A layout that only hides things would pass on a fresh tree but leave traces here. After TA1,
    // for example, index 0 has to bring columns 8 to 11 of DBGrid6 back, and with the right width.
    void layoutAfterAnotherIsTheLayoutAlone()
    {
        QFETCH(int, before);
        QFETCH(int, after);
        auto alone = makeWindow();
        applyModelLayout(alone.get(), after);
        auto sequence = makeWindow();
        applyModelLayout(sequence.get(), before);
        applyModelLayout(sequence.get(), after);
        QCOMPARE(snapshot(sequence.get()), snapshot(alone.get()));
    }

    void missingTargetsAreSkipped()
    {
        // A window with only the page control: the rows for the absent pages do nothing.
        QWidget root;
        auto* strip = new PageStrip(&root);
        strip->setObjectName(u"PageControl"_s);
        for (int i = 0; i < 19; ++i)
            strip->addPage(new QWidget, u"P%1"_s.arg(i));
        // Index 7 touches both tabs and grids, so it runs into many absent targets and still has
        // to reach the two tabs checked below.
        applyModelLayout(&root, 7);
        QVERIFY(!strip->isTabVisible(14));
        QVERIFY(!strip->isTabVisible(18));
        QVERIFY(strip->isTabVisible(13));
        // Absent targets are skipped by the layout but still reported by missingLayoutTargets,
        // which is what everyTargetExists relies on.
        QVERIFY(missingLayoutTargets(&root).contains(u"DBGrid6"_s));
    }
};

// The Q_OBJECT class is declared in a .cpp, so the moc file has to be included here for its
// meta-object code to be built.
QTEST_MAIN(TestModelLayout)
#include "tst_modellayout.moc"
