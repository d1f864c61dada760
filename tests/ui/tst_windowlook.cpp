// What every page of the main window shares, checked by walking the window's widgets: the grid
// look, list columns wide enough for their items, hidden tabs that cannot be made current, and
// the names assistive tools read.

#include "base/messagebox.h"
#include "base/settings.h"
#include "data/clientdataset.h"
#include "data/datamodule.h"
#include "lang/captions.h"
#include "link/linkstate.h"
#include "support/linkbench.h"
#include "ui/grid/colours.h"
#include "ui/grid/gridmodel.h"
#include "ui/grid/gridview.h"
#include "ui/mainwindow.h"
#include "ui/modellayout.h"
#include "ui/pages/pageregistry.h"
#include "ui/pagestrip.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QSet>
#include <QStyleFactory>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <memory>

using namespace kestrova;
using namespace Qt::Literals::StringLiterals;

namespace {

// The main window over a fresh file holding one installation with every row of its model.
struct Fixture {
    explicit Fixture(int model = 6)
    {
        previous = setMessageHandler([](const MessageRequest&) { return MsgResult::Ok; });
        path = dir.filePath(u"test.cds"_s);
        dm = std::make_unique<DataModule>();
        dm->DatabaseFileName = path;
        if (!dm->database().create(path))
            qFatal("cannot create the database file");
        dm->master()->Open();
        if (!dm->AddDataSet(model))
            qFatal("cannot add an installation");
        window = std::make_unique<MainWindow>(*dm, bench.session);
    }
    ~Fixture()
    {
        window.reset();
        dm.reset();
        setMessageHandler(previous);
    }
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;

    QTemporaryDir dir;
    QString path;
    test::SessionBench bench;
    std::unique_ptr<DataModule> dm;
    std::unique_ptr<MainWindow> window;
    MessageHandler previous;
};

QString pathOf(const QWidget* w)
{
    QStringList names;
    for (; w; w = w->parentWidget()) {
        if (!w->objectName().isEmpty())
            names.prepend(w->objectName());
    }
    return names.join(u'/');
}

// Makes `w` visible inside the window: every page control above it shows the way to it.
void reveal(MainWindow& window, QWidget* w)
{
    QList<QWidget*> chain;
    for (QWidget* p = w; p && p != &window; p = p->parentWidget())
        chain.prepend(p);
    for (QWidget* p : chain) {
        const int page = window.pageStrip->indexOf(p);
        if (page >= 0)
            window.setActivePage(page);
        if (auto* tabs = qobject_cast<QTabWidget*>(
                p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr)) {
            if (tabs->indexOf(p) >= 0)
                tabs->setCurrentWidget(p);
        }
    }
}

bool isListColumn(const GridColumn& c)
{
    return (c.editor == EditorKind::Combo || c.editor == EditorKind::TypingCombo ||
            c.editor == EditorKind::Lookup) &&
           c.items && !c.readOnly;
}

// The longest item a cell of column `c` may offer over the grid's rows.
QString longestItem(GridView* grid, int column)
{
    const GridColumn& c = grid->columnDef(column);
    ClientDataSet& ds = grid->dataSet();
    QString longest;
    if (!isListColumn(c))
        return longest;
    const QFontMetrics fm(grid->font());
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        for (const QString& item : c.items(CellContext(ds, row))) {
            if (fm.horizontalAdvance(item) > fm.horizontalAdvance(longest))
                longest = item;
        }
    }
    return longest;
}

// Whether a cell `width` wide shows `text` whole, in the bold font of the focused cell (the
// text starts 5 pixels in, 32 beside an icon; the grid line takes one).
bool showsWhole(const GridView* grid, int width, const QString& text, bool besideIcon = false)
{
    QFont bold = grid->font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(text) <= width - 1 - (besideIcon ? 32 : 5);
}

} // namespace

class TestWindowLook : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QApplication::setStyle(QStyleFactory::create(u"Fusion"_s));
        QApplication::setFont(QFont(u"DejaVu Sans"_s, 9));
    }
    void init() { programSettings()->clear(); }

    void everyGridHasTheGridLook()
    {
        Fixture f;
        const QList<QTableView*> grids = f.window->findChildren<QTableView*>();
        QVERIFY(grids.size() > 20);
        QVERIFY2(f.window->findChild<QTableView*>(u"DBgrid1"_s), "the event log is walked too");
        for (QTableView* grid : grids) {
            const QString name = pathOf(grid);
            QVERIFY2(grid->palette().color(QPalette::Base) == sysColour(SysColour::GridBackground),
                     qPrintable(name + u": the area below the rows"_s));
            QVERIFY2(grid->showGrid(), qPrintable(name));
            for (int c = 0; c < grid->model()->columnCount(); ++c) {
                const QVariant font = grid->model()->headerData(c, Qt::Horizontal, Qt::FontRole);
                QVERIFY2(font.canConvert<QFont>() && font.value<QFont>().bold(),
                         qPrintable(u"%1 column %2: bold title"_s.arg(name).arg(c)));
                const QVariant back =
                    grid->model()->headerData(c, Qt::Horizontal, Qt::BackgroundRole);
                QVERIFY2(back.value<QColor>() == sysColour(SysColour::ActiveBorder),
                         qPrintable(u"%1 column %2: title colour"_s.arg(name).arg(c)));
            }
        }
    }

    void listColumnsShowTheirLongestItem_data()
    {
        QTest::addColumn<double>("scale");
        QTest::newRow("1920 wide") << 1.0;
        // At scale 1.5 a 1920-pixel screen is 1280 logical pixels wide.
        QTest::newRow("1920 wide at scale 1.5") << 1.5;
    }
    void listColumnsShowTheirLongestItem()
    {
        QFETCH(double, scale);
        Fixture f;
        layoutMainWindowForModel(*f.window, 6);
        f.window->resize(int(1920 / scale), int(1040 / scale));
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QStringList cut;
        for (GridView* grid : f.window->findChildren<GridView*>()) {
            reveal(*f.window, grid);
            QTest::qWait(10);
            if (!grid->isVisible())
                continue;
            const QHeaderView* top = grid->horizontalHeader();
            for (int c = 0; c < grid->model()->columnCount(); ++c) {
                if (grid->isColumnHidden(c) || !isListColumn(grid->columnDef(c)))
                    continue;
                const QString item = longestItem(grid, c);
                if (showsWhole(grid, top->sectionSize(c), item))
                    continue;
                // Cut: only while no other column is wider than its own title and items need.
                for (int d = 0; d < grid->model()->columnCount(); ++d) {
                    if (d == c || grid->isColumnHidden(d) || !grid->columnDef(d).stretch)
                        continue;
                    // What the other column needs: its title, its own longest item or text.
                    int need = grid->titleMinimumWidth(d);
                    while (!showsWhole(grid, need, longestItem(grid, d)))
                        ++need;
                    for (int row = 0; row < grid->model()->rowCount(); ++row) {
                        const QModelIndex cell = grid->model()->index(row, d);
                        const bool icon =
                            CellKind(cell.data(GridRole::Kind).toInt()) == CellKind::IconText;
                        while (!showsWhole(grid, need, cell.data().toString(), icon))
                            ++need;
                    }
                    if (top->sectionSize(d) > need + 2) {
                        cut.append(u"%1 %2 (%3 px) shows \"%4\" cut while %5 has %6 px to spare"_s
                                       .arg(grid->objectName(), grid->columnDef(c).field)
                                       .arg(top->sectionSize(c))
                                       .arg(item, grid->columnDef(d).field)
                                       .arg(top->sectionSize(d) - need));
                        break;
                    }
                }
            }
        }
        for (const QString& line : cut)
            qWarning("%s", qPrintable(line));
        QVERIFY2(cut.isEmpty(), "list columns cut (above)");
    }

    void hiddenTabsCannotBeMadeCurrent_data()
    {
        QTest::addColumn<int>("model");
        for (int model = 0; model <= 7; ++model)
            QTest::newRow(qPrintable(u"model %1"_s.arg(model))) << model;
    }
    void hiddenTabsCannotBeMadeCurrent()
    {
        QFETCH(int, model);
        Fixture f(model == 0 ? 6 : model);
        layoutMainWindowForModel(*f.window, model);
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        int hidden = 0;
        for (QTabWidget* tabs : f.window->findChildren<QTabWidget*>()) {
            for (int i = 0; i < tabs->count(); ++i) {
                if (tabs->isTabVisible(i))
                    continue;
                ++hidden;
                const QString name = u"%1 tab %2"_s.arg(pathOf(tabs)).arg(i);
                QVERIFY2(!tabs->isTabEnabled(i), qPrintable(name + u" is enabled"_s));
                reveal(*f.window, tabs);
                const int before = tabs->currentIndex();
                // What an assistive tool's press on the tab does.
                tabs->tabBar()->setCurrentIndex(i);
                QVERIFY2(tabs->currentIndex() == before, qPrintable(name + u" became current"_s));
                QVERIFY(!tabs->widget(i)->isVisible());
            }
        }
        PageStrip* strip = f.window->pageStrip;
        for (int i = 0; i < strip->count(); ++i) {
            if (strip->isTabVisible(i))
                continue;
            ++hidden;
            QToolButton* tab = strip->tabButton(i);
            QVERIFY2(!tab->isEnabled(), qPrintable(strip->tabText(i)));
            const int before = strip->currentIndex();
            QAccessibleInterface* button = QAccessible::queryAccessibleInterface(tab);
            QVERIFY(button && button->actionInterface());
            button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            button->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
            tab->setChecked(true);
            QCOMPARE(strip->currentIndex(), before);
            QVERIFY(strip->tabButton(before)->isChecked());
        }
        // VM-G hides its 433 MHz tabs, the PSTN and priority pages; an unknown model the
        // Contact ID events tab and the PSTN page.
        if (model == 0 || model == 7)
            QVERIFY(hidden > 0);
    }

    void groupBoxesAndToolButtonsHaveTheirOwnNames()
    {
        Fixture f;
        layoutMainWindowForModel(*f.window, 6);
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QTest::qWait(20);
        const auto nameOf = [](QWidget* w) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
            return iface ? iface->text(QAccessible::Name) : QString();
        };
        QStringList wrong;
        int boxes = 0;
        for (QGroupBox* box : f.window->findChildren<QGroupBox*>()) {
            const QString own = box->title().remove(u'&');
            // The two boxes of the live-status frame without a caption have nothing to be
            // named by; they must not borrow another box's name either.
            if (own.isEmpty() && nameOf(box).isEmpty())
                continue;
            ++boxes;
            if (nameOf(box) != own)
                wrong.append(u"%1 \"%2\" is named \"%3\""_s.arg(pathOf(box), own, nameOf(box)));
        }
        QVERIFY(boxes > 100);
        int buttons = 0;
        for (QToolBar* bar : f.window->findChildren<QToolBar*>()) {
            for (QAction* action : bar->actions()) {
                auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
                const QString hint = action->toolTip().remove(u'&');
                const QString caption = action->text().remove(u'&');
                // The two hidden temp actions have neither.
                if (!button || (hint.isEmpty() && caption.isEmpty()))
                    continue;
                ++buttons;
                const QString name = nameOf(button);
                if (name.isEmpty() || (name != hint && name != caption))
                    wrong.append(u"%1 %2 (\"%3\", \"%4\") is named \"%5\""_s.arg(
                        pathOf(bar), action->objectName(), hint, caption, name));
            }
        }
        QVERIFY(buttons >= 10);
        for (const QString& line : wrong)
            qWarning("%s", qPrintable(line));
        QVERIFY2(wrong.isEmpty(), "names of their own (above)");
    }

    // Pictures of the zones page "Funcion/Tipo" and of the event log filling the screen, saved
    // when KESTROVA_SHOTS names a folder (run on a real display; KESTROVA_HOLD keeps each page
    // up that many seconds for a screen capture).
    void screenshots_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("zones-function") << pageIndex(MainPage::Zones);
        QTest::newRow("eventlog") << pageIndex(MainPage::EventLog);
    }
    void screenshots()
    {
        QFETCH(int, page);
        const QString folder = qEnvironmentVariable("KESTROVA_SHOTS");
        if (folder.isEmpty())
            QSKIP("KESTROVA_SHOTS names no folder");
        Fixture f;
        ClientDataSet& log = *f.dm->CDSet_Log;
        for (int i = 1; i <= 12; ++i) {
            log.Append();
            log.FieldByName(u"_ID"_s).SetValue(i);
            log.FieldByName(u"_Categoria"_s).SetValue(1 + i % 5);
            log.FieldByName(u"_Categoria1"_s).SetValue(u"Alarma"_s);
            log.FieldByName(u"_IDEvento1"_s).SetValue(u"Alarma robo"_s);
            log.FieldByName(u"_Arg1"_s).SetValue(u"ZONA %1"_s.arg(i));
            log.FieldByName(u"_DataOra1"_s).SetValue(QDateTime(QDate(2024, 3, 1 + i / 4), {}));
            log.FieldByName(u"_Log_ColorRowDate"_s).SetValue((i / 4) % 2 == 1);
            log.Post();
        }
        layoutMainWindowForModel(*f.window, 6);
        f.window->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        f.window->setActivePage(page);
        if (auto* zones = f.window->findChild<QTabWidget*>(u"PageControl_Ingressi"_s))
            zones->setCurrentIndex(1);
        QTest::qWait(200);
        QDir().mkpath(folder);
        f.window->grab().save(
            QDir(folder).filePath(QString::fromLatin1(QTest::currentDataTag()) + u".png"_s));
        QTest::qWait(qEnvironmentVariableIntValue("KESTROVA_HOLD") * 1000);
    }

    void openingAnInstallationClearsThePanelTexts()
    {
        Fixture f;
        const QStringList fresh{f.window->statusPanelText(2), f.window->statusPanelText(3),
                                f.window->statusPanelText(4)};
        // What the last panel of another installation left.
        f.window->setStatusPanelText(2, u"Ver. FW: 1.2 HW: 3"_s);
        f.window->setStatusPanelText(3, u"VM-3"_s);
        f.window->setStatusPanelText(4, u"ID:6"_s);
        layoutMainWindowForModel(*f.window, 1);
        mainWindowOpened(*f.window);
        QCOMPARE(QStringList({f.window->statusPanelText(2), f.window->statusPanelText(3),
                              f.window->statusPanelText(4)}),
                 fresh);
        QCOMPARE(f.window->statusPanelText(2), u"Ver."_s);
    }
};

QTEST_MAIN(TestWindowLook)
#include "tst_windowlook.moc"
