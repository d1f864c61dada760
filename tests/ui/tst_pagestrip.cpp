/*
 * Drives a PageStrip through real widgets, events and focus to check how it changes pages and how
 * Tab moves inside one. The first test switches from page 0 in six ways and expects the same
 * outcome from each: one signal, one visible page, one checked tab. The second builds a page whose
 * widgets are created in a different order from the one they are laid out in, then follows the
 * focus. Both need an active window before any key is sent.
 */
#include "ui/pagestrip.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;
using namespace kestrova;

namespace {
// Each value is one way of changing the page and has its own branch in tabsSwitchThePage.
enum class Switch { Click, NextKey, PreviousKey, Toggle, AccessibleToggle, AccessiblePress };
}
Q_DECLARE_METATYPE(Switch)

class TestPageStrip : public QObject {
    Q_OBJECT
private slots:
    // The pages are 0 to 3, with tab 1 hidden and page 0 in front. The next key therefore has to
    // skip 1 and land on 2, and the previous key has to wrap from 0 to 3. For the other rows the
    // target is simply the tab acted on.
    void tabsSwitchThePage_data()
    {
        QTest::addColumn<Switch>("how");
        QTest::addColumn<int>("target");
        QTest::newRow("a click on a tab") << Switch::Click << 2;
        QTest::newRow("Ctrl+PgDown: the next tab, over a hidden one") << Switch::NextKey << 2;
        QTest::newRow("Ctrl+PgUp from the first: the last tab") << Switch::PreviousKey << 3;
        QTest::newRow("a tab checked from code") << Switch::Toggle << 3;
        QTest::newRow("an assistive tool's toggle") << Switch::AccessibleToggle << 2;
        QTest::newRow("an assistive tool's press") << Switch::AccessiblePress << 3;
    }
    void tabsSwitchThePage()
    {
        QFETCH(Switch, how);
        QFETCH(int, target);
        PageStrip strip;
        QList<QLineEdit*> edits;
        for (int i = 0; i < 4; ++i) {
            auto* page = new QWidget;
            page->setObjectName(u"Page%1"_s.arg(i));
            edits.append(new QLineEdit(page));
            strip.addPage(page, u"PAGINA %1"_s.arg(i));
        }
        strip.setTabVisible(1, false);
        strip.resize(600, 300);
        strip.show();
        QVERIFY(QTest::qWaitForWindowActive(&strip));
        // The keys are sent to an edit inside the page, so the strip has to react to them while a
        // child has the focus.
        edits.first()->setFocus();
        // Made after the pages are added and tab 1 is hidden, so it counts only the switch under
        // test.
        QSignalSpy changed(&strip, &PageStrip::currentChanged);
        QToolButton* tab = strip.tabButton(target);
        switch (how) {
        case Switch::Click: QTest::mouseClick(tab, Qt::LeftButton); break;
        case Switch::NextKey:
            QTest::keyClick(edits.first(), Qt::Key_PageDown, Qt::ControlModifier);
            break;
        case Switch::PreviousKey:
            QTest::keyClick(edits.first(), Qt::Key_PageUp, Qt::ControlModifier);
            break;
        // Changes the checked state without a click, so a strip that listened to clicks alone
        // would not move.
        case Switch::Toggle: tab->toggle(); break;
        case Switch::AccessibleToggle:
        case Switch::AccessiblePress: {
            // Takes the way a screen reader would, through the button's accessible interface; only
            // the action's name differs between the two cases.
            QAccessibleInterface* button = QAccessible::queryAccessibleInterface(tab);
            QVERIFY(button && button->actionInterface());
            button->actionInterface()->doAction(how == Switch::AccessibleToggle
                                                    ? QAccessibleActionInterface::toggleAction()
                                                    : QAccessibleActionInterface::pressAction());
            break;
        }
        }
        // Waited for, because an action may take effect only once events are processed.
        QTRY_COMPARE(strip.currentIndex(), target);
        // Exactly one signal: changing the checked tab and changing the page must not each report
        // the switch.
        QCOMPARE(changed.count(), 1);
        QVERIFY(strip.page(target)->isVisible());
        QVERIFY(!strip.page(0)->isVisible());
        QVERIFY(tab->isChecked());
        QVERIFY(!strip.tabButton(0)->isChecked());
    }

    // Qt's default focus chain follows creation, which here would be box2, box1, d, c, b, a. The
    // expected order follows the positions instead: row by row, left to right, with the box
    // entered as a whole.
    void tabGoesThroughAPageInReadingOrder()
    {
        // Made in another order than they are read: the second row first, the right column
        // before the left, a box's edits before the edit above it.
        PageStrip strip;
        auto* page = new QWidget;
        auto* grid = new QGridLayout(page);
        QMap<QString, QLineEdit*> edit;
        const auto make = [&](const QString& name, QWidget* parent) {
            auto* e = new QLineEdit(parent);
            e->setObjectName(name);
            edit[name] = e;
            return e;
        };
        auto* box = new QGroupBox(u"BOX"_s, page);
        auto* inBox = new QVBoxLayout(box);
        inBox->addWidget(make(u"box2"_s, box));
        inBox->addWidget(make(u"box1"_s, box));
        grid->addWidget(make(u"d"_s, page), 1, 1);
        grid->addWidget(make(u"c"_s, page), 1, 0);
        grid->addWidget(box, 2, 0, 1, 2);
        grid->addWidget(make(u"b"_s, page), 0, 1);
        grid->addWidget(make(u"a"_s, page), 0, 0);
        // box1 above box2 in the box
        inBox->removeWidget(edit[u"box1"_s]);
        // Moves box1 above box2 in the layout only; the order of creation stays as it was.
        inBox->insertWidget(0, edit[u"box1"_s]);
        strip.addPage(page, u"PAGINA"_s);
        strip.resize(500, 400);
        strip.show();
        QVERIFY(QTest::qWaitForWindowActive(&strip));
        edit[u"a"_s]->setFocus();
        QStringList visited{QApplication::focusWidget()->objectName()};
        // Five Tab presses after the starting edit give the six names.
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited.append(QApplication::focusWidget()->objectName());
        }
        QCOMPARE(visited, QStringList({u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"box1"_s, u"box2"_s}));
        // One step back from box2 shows that the chain also holds in reverse.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget()->objectName(), u"box1"_s);
    }
};

QTEST_MAIN(TestPageStrip)
#include "tst_pagestrip.moc"
