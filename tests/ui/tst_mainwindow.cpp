#include "base/messagebox.h"
#include "base/settings.h"
#include "data/datamodule.h"
#include "data/dbtestutil.h"
#include "lang/captions.h"
#include "link/linkstate.h"
#include "link/relayclient.h"
#include "link/sequencer.h"
#include "support/linkbench.h"
#include "ui/grid/gridview.h"
#include "ui/mainwindow.h"
#include "ui/modellayout.h"
#include "ui/pages/associations.h"
#include "ui/pages/pageregistry.h"
#include "ui/pages/zones/zonespage.h"
#include "ui/pagestrip.h"
#include "ui/shellimages.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>
#include <optional>

using namespace kestrova;
using namespace Qt::Literals::StringLiterals;

namespace {

// One start of a command list: its number and its direction, true for a write to the panel. The
// defaulted equality lets QCOMPARE check whole lists of calls, so a missing, extra or reordered
// start fails the test.
struct Call {
    int list;
    bool write;
    bool operator==(const Call& other) const = default;
};

// The link dialog as the session sees it.
struct StubLinkDialog : LinkDialogView {
    // Counts instead of showing, so that no dialog can block a test run.
    void showDialog() override { ++shows; }
    void forgetConnection() override { ++forgets; }
    // Differs from the 180 written when there is no dialog, so closeSequence can tell from the
    // stored BaudRate which of the two was used.
    int timeOutPosition() const override { return 250; }
    int shows = 0;
    int forgets = 0;
};

// A data module on a fresh file with one installation, the main window over it, and recorders
// for what the window asks of its session and of the other windows. A link is chosen but none
// is open: every list the window starts is recorded and runs nothing.
struct Fixture {
    Fixture()
    {
        link.ConnectionText = u"ttyS0"_s;
        path = dir.filePath(u"test.cds"_s);
        dm = std::make_unique<DataModule>();
        dm->DatabaseFileName = path;
        if (!dm->database().create(path))
            qFatal("cannot create the database file");
        dm->master()->Open();
        dm->master()->Append();
        dm->master()->FieldByName(u"_NomeCliente"_s).SetAsString(u"Casa"_s);
        dm->master()->FieldByName(u"_TipoCentrale"_s).SetAsString(u"MODEL TA1"_s);
        dm->master()->Post();
        window = std::make_unique<MainWindow>(*dm, bench.session);
        QObject::connect(&bench.session, &PanelSession::exchangeStarted,
                         [this](int list, bool write) {
                             calls.append({list, write});
                         });
        QObject::connect(window.get(), &MainWindow::processEndRequested,
                         [this](int code) { exitCodes.append(code); });
        previous = setMessageHandler([this](const MessageRequest& request) {
            messages.append(request.text);
            return answer;
        });
    }
    ~Fixture()
    {
        window.reset();
        dm.reset();
        setMessageHandler(previous);
    }

    // Looks the action up by its object name among all descendants of the window; the result is
    // null when there is none of that name.
    QAction* action(const QString& name) const { return window->findChild<QAction*>(name); }

    QTemporaryDir dir;
    QString path;
    test::SessionBench bench;
    LinkState& link = bench.state;
    StubLinkDialog linkDialog;
    std::unique_ptr<DataModule> dm;
    std::unique_ptr<MainWindow> window;
    QList<Call> calls;
    QList<int> exitCodes;
    QStringList messages;
    MsgResult answer = MsgResult::Yes;
    MessageHandler previous;
};

QVariant storedMaster(const QString& path, const QString& field)
{
    QVariant value;
    test::withSql(path, [&](test::SqlConn& sql) {
        value = test::sqlColumn(sql, u"SELECT %1 FROM CDSet_Kestrova"_s.arg(field)).value(0);
    });
    return value;
}

// Counts the pixels that are more than half opaque, alpha 129 to 255. A fully transparent picture,
// or an empty pixmap with no pixels at all, gives 0, which is how loginAnimation recognises a
// blank frame.
int visiblePixels(const QPixmap& pixmap)
{
    const QImage image = pixmap.toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
    }
    return count;
}

// Whether the grid's visible columns are stretched to its width: fitting again changes no
// column, and the columns fill the grid. Refits the grid: ask once the window has settled.
bool fittedToItsWidth(GridView* grid, QString* why)
{
    // Holds the widths of all columns, hidden ones included, while the total below takes only the
    // visible ones, as only they fill the viewport.
    QList<int> before;
    int total = 0;
    int visible = 0;
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        before.append(grid->columnWidth(c));
        if (!grid->isColumnHidden(c)) {
            total += grid->columnWidth(c);
            ++visible;
        }
    }
    // A grid that is already fitted must come out of this unchanged. If the window had missed a
    // resize, the widths would move here and differ from those noted before.
    grid->fitColumns();
    QList<int> after;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        after.append(grid->columnWidth(c));
    *why = u"%1: widths %2, refitted %3, viewport %4"_s.arg(grid->objectName())
               .arg(QDebug::toString(before), QDebug::toString(after))
               .arg(grid->viewport()->width());
    // Allows for rounding of less than one pixel per visible column. With a viewport of 800 and 6
    // visible columns the total must be above 794: 795 passes, 794 fails.
    return before == after && total > grid->viewport()->width() - visible;
}

} // namespace

// Test data columns carry their values through Qt's metatype system, and shortcuts_data has a
// column of this type. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(std::optional<Call>)

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    // Tab and column widths depend on style and font, so both are fixed once for all tests instead
    // of being taken from the desktop the tests run on.
    void initTestCase()
    {
        QApplication::setStyle(QStyleFactory::create(u"Fusion"_s));
        QApplication::setFont(QFont(u"DejaVu Sans"_s, 9));
    }
    // Qt Test calls this before each data row as well as before each plain test, so bounds or
    // relay values stored by one row do not reach the next window.
    void init() { programSettings()->clear(); }

    void pagesAndCaptions()
    {
        Fixture f;
        PageStrip* pages = f.window->pageStrip;
        QCOMPARE(pages->count(), 19);
        QCOMPARE(pages->page(1)->objectName(), u"TabSheet1"_s);
        QCOMPARE(pages->tabText(1), u"ZONAS"_s);
        QCOMPARE(pages->page(15)->objectName(), u"TabSheet31"_s);
        QCOMPARE(pages->tabText(18), u"VECTORES DE PRIORIDAD"_s);
        QVERIFY2(!pages->isTabVisible(MainWindow::PstnPage), "the PSTN tab starts hidden");
        QVERIFY(pages->isTabVisible(MainWindow::PriorityPage));
        QCOMPARE(f.window->activePage(), 0);

        QCOMPARE(f.action(u"Action5"_s)->shortcut(), QKeySequence(u"Ctrl+Alt+S"_s));
        QCOMPARE(f.action(u"Action6"_s)->shortcut(), QKeySequence(u"Ctrl+Alt+A"_s));
        QCOMPARE(f.action(u"Action18"_s)->shortcut(), QKeySequence(u"Ctrl+Alt+W"_s));
        QCOMPARE(f.action(u"Action8"_s)->shortcut(), QKeySequence(u"Ctrl+Alt+Q"_s));
        QCOMPARE(f.action(u"Action18"_s)->toolTip(), u"Actualizar"_s);
        QCOMPARE(f.action(u"Action7"_s)->toolTip(), u"SALIR"_s);
        QCOMPARE(f.window->findChild<QAction*>(u"GetAll"_s)->text(), u"&Obtener todo"_s);
        QCOMPARE(f.window->findChild<QAction*>(u"Setup1"_s)->text(), u"Setup"_s);
        QVERIFY(!f.window->findChild<QAction*>(u"Debug1"_s)->isVisible());

        QCOMPARE(f.window->statusPanelText(2), u"Ver."_s);
        QCOMPARE(f.window->modelImage(), ModelImageNone);
    }

    void activeTabKeepsRoomForItsBoldCaption()
    {
        Fixture f;
        f.window->show();
        PageStrip* pages = f.window->pageStrip;
        for (int i = 0; i < pages->count(); ++i) {
            QToolButton* tab = pages->tabButton(i);
            QFont bold = tab->font();
            bold.setBold(true);
            const int needed =
                QFontMetrics(bold).horizontalAdvance(tab->text()) + tab->iconSize().width();
            QVERIFY2(tab->sizeHint().width() > needed, qPrintable(tab->text()));
        }
    }

    void pagesComeFromTheRegistry()
    {
        Fixture f;
        const QList<PageEntry>& rows = pageRegistry();
        QCOMPARE(rows.size(), MainWindow::PageCount);
        for (int index = 0; index < rows.size(); ++index) {
            const PageEntry& row = rows.at(index);
            QCOMPARE(pageIndex(row.page), index);
            QCOMPARE(f.window->page(index)->objectName(), mainPages().at(index).sheet);
            ConfigPage* built = f.window->configPage(row.page);
            auto* note = f.window->page(index)->findChild<QLabel*>(u"PageNotAvailable"_s);
            QVERIFY2((built != nullptr) != (note != nullptr),
                     qPrintable(row.page == MainPage::Zones ? u"zones"_s : QString::number(index)));
        }
        QVERIFY(qobject_cast<ZonesPage*>(f.window->configPage(MainPage::Zones)));
        // The pages without an exchange of their own.
        QCOMPARE(pageEntry(MainPage::EventLog).readList, -1);
        QCOMPARE(pageEntry(MainPage::Test).writeList, -1);
        // The window's page rules come from the rows too.
        QCOMPARE(pageEntry(MainPage::Test).kind, PageKind::LiveView);
        QCOMPARE(pageEntry(MainPage::EventLog).kind, PageKind::NoExchange);
        for (const PageEntry& row : rows) {
            QCOMPARE(!f.window->pageStrip->isTabVisible(pageIndex(row.page)), row.startsHidden);
            // A section page's lists are lists the sequencer knows; the others have none.
            if (row.kind == PageKind::Section) {
                QVERIFY(ExchangeSequencer::commandListFor(row.readList, false).has_value());
                QVERIFY(ExchangeSequencer::commandListFor(row.writeList, true).has_value());
            } else {
                QCOMPARE(row.readList, -1);
                QCOMPARE(row.writeList, -1);
            }
        }
    }

    void pagesHearTheOpenedModelAndTheTick()
    {
        Fixture f;
        struct Listening : ConfigPage {
            using ConfigPage::ConfigPage;
            QList<int> models;
            int ticks = 0;
            void modelChanged(int modelIndex) override { models.append(modelIndex); }
            void tick() override { ++ticks; }
        };
        auto* page = new Listening(*f.dm, *f.window);
        f.window->setPage(pageIndex(MainPage::ArmingLock), page);
        layoutMainWindowForModel(*f.window, 6);
        QCOMPARE(page->models, QList<int>{6});
        // The once-a-second tick reaches only the page in front.
        f.window->tickPage();
        QCOMPARE(page->ticks, 0);
        f.window->setActivePage(pageIndex(MainPage::ArmingLock));
        f.window->tickPage();
        QCOMPARE(page->ticks, 1);
    }

    void pageSetLaterGetsItsCaptionsAndTabs()
    {
        Fixture f;
        // The Contact ID page keeps "EVENTOS CID" out of sight until an installation's layout
        // shows it.
        ConfigPage* contactId = f.window->configPage(MainPage::ContactId);
        QVERIFY(contactId);
        auto* built = contactId->findChild<QTabWidget*>(u"PageControl_FPT"_s);
        QVERIFY(built);
        QCOMPARE(built->tabText(1), u"EVENTOS CID"_s);
        QVERIFY2(!built->isTabVisible(1), "EVENTOS CID waits for the installation's layout");
        layoutMainWindowForModel(*f.window, 1);
        QVERIFY(built->isTabVisible(1));

        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        auto* cid = new QTabWidget(page);
        cid->setObjectName(u"PageControl_FPT"_s);
        for (const char16_t* sheet : {u"TabSheet33", u"TabSheet34", u"TabSheet35"}) {
            auto* w = new QWidget;
            w->setObjectName(QString::fromUtf16(sheet));
            cid->addTab(w, u"designed"_s);
        }
        cid->setCurrentIndex(2);
        layout->addWidget(cid);
        auto* group = new QGroupBox(u"designed"_s, page);
        group->setObjectName(u"GroupBox104"_s);
        layout->addWidget(group);
        f.window->setPage(10, page);

        QCOMPARE(cid->tabText(0), u"PARÁMETROS LINEA TELEFONICA"_s);
        QCOMPARE(cid->tabText(1), u"EVENTOS CID"_s);
        QCOMPARE(group->title(), u"AMPLITUD DTMF EN GSM"_s);
        QCOMPARE(cid->currentIndex(), 0);

        // The sheet keeps its name and the relay group of the network page stays in place.
        QCOMPARE(page->parentWidget(), f.window->page(10));
        f.window->setPage(16, new QWidget);
        QCOMPARE(f.window->relayHostEdit->window(), f.window.get());

        // A page that is itself a page control.
        auto* zones = new QTabWidget;
        zones->setObjectName(u"PageControl_Ingressi"_s);
        for (int i = 0; i < 5; ++i)
            zones->addTab(new QWidget, u"designed"_s);
        f.window->setPage(1, zones);
        QCOMPARE(zones->tabText(0), u"Mensajes"_s);
        QCOMPARE(zones->tabText(4), u"adaptación de impedancia"_s);
    }

    void resizeRefitsTheZoneGrids()
    {
        Fixture f;
        QVERIFY(f.dm->AddDataSet(6));
        // Found by type, which also proves that the window built the real zones page and not its
        // placeholder label.
        auto* zones = f.window->findChild<ZonesPage*>();
        QVERIFY(zones);
        f.window->resize(1000, 700);
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QString why;
        // A failing QVERIFY2 in a lambda returns from the lambda alone, so each caller has to ask
        // currentTestFailed afterwards and leave the test itself.
        const auto checkSubPages = [&] {
            for (int i = 0; i < zones->PageControl_Ingressi->count(); ++i) {
                zones->PageControl_Ingressi->setCurrentIndex(i);
                // Runs the event loop for a moment, so that the layout and resize events set off
                // by the tab change are handled before the widths are measured.
                QTest::qWait(20);
                for (GridView* grid : zones->grids()) {
                    // Grids on the sub-pages behind are left out, as their size is settled only
                    // when they are shown; the loop brings each sub-page to the front in turn.
                    if (grid->isVisible())
                        QVERIFY2(fittedToItsWidth(grid, &why), qPrintable(why));
                }
            }
        };

        // Grown while another page is shown, then shown: every sub-page's grid.
        f.window->setActivePage(0);
        // Qt holds back resize events for hidden widgets until they are shown, so here the grids
        // can be refitted only when their page appears.
        f.window->resize(1400, 820);
        f.window->setActivePage(1);
        checkSubPages();
        if (QTest::currentTestFailed())
            return;
        // Shrunk while the zones page is shown, then every sub-page again.
        f.window->resize(1100, 700);
        checkSubPages();
        if (QTest::currentTestFailed())
            return;
    }

    // Covers a change of width that does not come from the window: a shorter pane brings up the
    // vertical scroll bar, which takes its width from the viewport while the grid itself stays as
    // wide as before.
    void splitterRefitsTheFunctionGrid()
    {
        Fixture f;
        // A few zones: the grid scrolls only once the splitter makes it short.
        ClientDataSet& zoneRows = *f.dm->CDSet_Ingressi;
        for (int zone = 1; zone <= 4; ++zone) {
            zoneRows.Append();
            zoneRows.FieldByName(u"_ID"_s).SetAsInteger(zone);
            zoneRows.FieldByName(u"_Nome"_s).SetAsString(u"Zona %1"_s.arg(zone));
            zoneRows.Post();
        }
        auto* zones = f.window->findChild<ZonesPage*>();
        QVERIFY(zones);
        f.window->resize(2400, 700); // wider than the function grid's columns
        f.window->setActivePage(1);
        zones->PageControl_Ingressi->setCurrentWidget(zones->TabSheet16);
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        GridView* grid = zones->DBGrid15;
        // The scroll bar's state settles in the event loop, so it is polled. The grid must start
        // without one, or its later appearance would prove nothing.
        QTRY_VERIFY(!grid->verticalScrollBar()->isVisible());
        QTest::qWait(20);
        QString why;
        QVERIFY2(fittedToItsWidth(grid, &why), qPrintable(why));

        // The grid made short scrolls: its columns fit the narrower width.
        const int height = zones->FunctionSplitter->height();
        // Gives the first pane 70 pixels and the second the rest; a splitter 600 high gets {70,
        // 530}. The height is read from the splitter because it depends on what the window leaves
        // to the page.
        zones->FunctionSplitter->setSizes({70, height - 70});
        QTRY_VERIFY(grid->verticalScrollBar()->isVisible());
        QTest::qWait(20);
        QVERIFY2(fittedToItsWidth(grid, &why), qPrintable(why));
    }

    // Starting a read while a cell is being edited must throw the half-typed text away, so that it
    // cannot be committed over data from the panel later.
    void openEditorIsDroppedBeforeAnExchange()
    {
        Fixture f;
        auto* view = new QTableView;
        auto* model = new QStandardItemModel(2, 2, view);
        model->setData(model->index(0, 1), u"del panel"_s);
        view->setModel(model);
        f.window->setPage(1, view);
        f.window->setActivePage(1);
        f.window->show();
        view->setCurrentIndex(model->index(0, 1));
        view->edit(model->index(0, 1));
        // For a cell in editing the view returns its open editor here, and null otherwise, so the
        // same call serves below to see the editor disappear.
        auto* editor = qobject_cast<QLineEdit*>(view->indexWidget(model->index(0, 1)));
        QVERIFY(editor);
        editor->setText(u"escrito a medias"_s);

        f.action(u"Action18"_s)->trigger();
        QCOMPARE(f.calls, (QList<Call>{{1, false}}));
        // The view may take the editor down only in the event loop, hence the retry. The model is
        // compared after that, when a late commit would already have shown.
        QTRY_VERIFY(!view->indexWidget(model->index(0, 1)));
        QCOMPARE(model->data(model->index(0, 1)).toString(), u"del panel"_s);
    }

    void relayEditsComeFromSettings_data()
    {
        QTest::addColumn<QVariant>("storedHost");
        QTest::addColumn<QVariant>("storedPort");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("port");
        QTest::newRow("stored host and port")
            << QVariant(u"relay.example"_s) << QVariant(8443) << u"relay.example"_s << u"8443"_s;
        QTest::newRow("no port stored: 443")
            << QVariant(u"relay.example"_s) << QVariant() << u"relay.example"_s << u"443"_s;
        QTest::newRow("stored port not a number keeps 443")
            << QVariant() << QVariant(u"x"_s) << QString() << u"443"_s;
    }
    void relayEditsComeFromSettings()
    {
        QFETCH(QVariant, storedHost);
        QFETCH(QVariant, storedPort);
        QFETCH(QString, host);
        QFETCH(QString, port);
        if (storedHost.isValid())
            programSettings()->setValue(u"RelayHost"_s, storedHost);
        if (storedPort.isValid())
            programSettings()->setValue(u"RelayPort"_s, storedPort);
        Fixture f;
        QCOMPARE(f.window->relayHostEdit->text(), host);
        QCOMPARE(f.window->relayPortEdit->text(), port);
        // Not stored back: the edits are for this run only.
        f.window->relayHostEdit->setText(u"otro.example"_s);
        f.window->close();
        QCOMPARE(programSettings()->value(u"RelayHost"_s), storedHost);
    }

    void relayEndpointFollowsTheEdits_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("origin");
        QTest::addColumn<int>("expectedPort");
        QTest::addColumn<QString>("expectedOrigin");
        QTest::newRow("typed host and port")
            << u" otro.example "_s << u"9443"_s << QString() << 9443 << u"otro.example"_s;
        QTest::newRow("port not a number: no port")
            << u"otro.example"_s << u"44x"_s << QString() << 0 << u"otro.example"_s;
        QTest::newRow("port beyond 65535: no port")
            << u"otro.example"_s << u"65536"_s << QString() << 0 << u"otro.example"_s;
        QTest::newRow("an origin of the settings stays")
            << u"otro.example"_s << u"443"_s << u"web.example"_s << 443 << u"web.example"_s;
    }
    void relayEndpointFollowsTheEdits()
    {
        QFETCH(QString, host);
        QFETCH(QString, port);
        QFETCH(QString, origin);
        QFETCH(int, expectedPort);
        QFETCH(QString, expectedOrigin);
        programSettings()->setValue(u"RelayHost"_s, u"relay.example"_s);
        programSettings()->setValue(u"RelayCaFile"_s, u"/tmp/ca.pem"_s);
        if (!origin.isEmpty())
            programSettings()->setValue(u"RelayOrigin"_s, origin);
        Fixture f;
        f.window->relayHostEdit->setText(host);
        f.window->relayPortEdit->setText(port);
        const RelaySettings relay = f.window->relayEndpoint();
        QCOMPARE(relay.host, host.trimmed());
        QCOMPARE(relay.port, expectedPort);
        QCOMPARE(relay.origin, expectedOrigin);
        QCOMPARE(relay.caFile, u"/tmp/ca.pem"_s);
    }

    // The per-model layout finds the controls of the parameter pages by their names.
    void layoutReachesTheParameterPages_data()
    {
        // The number is the index passed to layoutMainWindowForModel, from 0 for no model up to 7.
        // Shown and enabled are separate columns because the layout may leave a control in sight
        // but switched off, as with DBCheckBox36 on model 6.
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("TA1 has no squawk for partition 5")
            << 1 << u"DBCheckBox25"_s << false << true;
        QTest::newRow("VM-3 has a remote squawk for partition 8")
            << 6 << u"DBCheckBox49"_s << true << true;
        QTest::newRow("TA2 has no speakerphone") << 2 << u"GroupBox37"_s << false << true;
        QTest::newRow("VM-1 has a speakerphone") << 4 << u"GroupBox37"_s << true << true;
        QTest::newRow("TA1 has no ring count") << 1 << u"GroupBox99"_s << false << true;
        QTest::newRow("VM-2 has an event delay") << 5 << u"GroupBox98"_s << true << true;
        QTest::newRow("VM-3 cannot accept calls") << 6 << u"DBCheckBox36"_s << true << false;
        QTest::newRow("VM-G has no line failure block") << 7 << u"GroupBox55"_s << false << true;
        QTest::newRow("TA2E blocks on line failure") << 3 << u"GroupBox55"_s << true << true;
        QTest::newRow("no model shows no Contact ID call group")
            << 0 << u"GroupBox46"_s << false << true;
        QTest::newRow("VM-1 skips the answering machine") << 4 << u"GroupBox80"_s << true << true;
        QTest::newRow("VM-G has no LAN") << 7 << u"GroupBox121"_s << false << true;
        QTest::newRow("TA1 has a LAN") << 1 << u"GroupBox121"_s << true << true;
    }
    void layoutReachesTheParameterPages()
    {
        QFETCH(int, model);
        QFETCH(QString, target);
        QFETCH(bool, shown);
        QFETCH(bool, enabled);
        Fixture f;
        // The general parameters' row, so that their controls have a record.
        f.dm->CDSet_ParVari->Append();
        f.dm->CDSet_ParVari->Post();
        layoutMainWindowForModel(*f.window, model);
        auto* w = f.window->findChild<QWidget*>(target);
        QVERIFY2(w, qPrintable(target));
        // The window is never shown in this test, so isVisible would be false for every control.
        // isHidden tells whether the control itself was hidden, which is what the layout decides.
        QCOMPARE(!w->isHidden(), shown);
        // isEnabled is also false when a parent is disabled, so the control's surroundings have to
        // be enabled too.
        QCOMPARE(w->isEnabled(), enabled);
    }

    // The clock of the other parameters page runs only while that page is shown; "Hora
    // actual" unchecked stops the pickers, not the label.
    void clockOfTheOtherParametersPage()
    {
        Fixture f;
        auto* label = f.window->findChild<QLabel*>(u"Label2"_s);
        auto* current = f.window->findChild<QCheckBox*>(u"CheckBox1"_s);
        auto* date = f.window->findChild<QDateEdit*>(u"Data"_s);
        QVERIFY(label && current && date);
        QVERIFY(current->isChecked());
        f.window->setActivePage(12);
        f.window->tickPage();
        QVERIFY(label->text().isEmpty());
        f.window->setActivePage(5);
        f.window->tickPage();
        QVERIFY(!label->text().isEmpty());
        QCOMPARE(date->date(), QDate::currentDate());
        current->setChecked(false);
        date->setDate(QDate(2001, 2, 3));
        label->clear();
        f.window->tickPage();
        QCOMPARE(date->date(), QDate(2001, 2, 3));
        QVERIFY(!label->text().isEmpty());
    }

    // The live column stands for Action4 and the getSend column for Action5, Action6, Action8 and
    // Action18, which are on or off together.
    void pageRules_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("live");
        QTest::addColumn<bool>("getSend");
        QTest::newRow("users page: get/send on, live off") << 0 << false << true;
        QTest::newRow("zones page: get/send on, live off") << 1 << false << true;
        QTest::newRow("TEST page: only the live action") << 13 << true << false;
        QTest::newRow("event-log page: all five off") << 15 << false << false;
        QTest::newRow("priorities page after the event log: get/send back on")
            << 18 << false << true;
    }
    // The rules are applied on a page change, so each row arrives from a page that differs: 13 for
    // the event log, 15 for the rest. Going straight to page 0 would prove little, as the window
    // already starts there.
    void pageRules()
    {
        QFETCH(int, page);
        QFETCH(bool, live);
        QFETCH(bool, getSend);
        Fixture f;
        f.window->setActivePage(page == 15 ? 13 : 15); // come from a page with other rules
        f.window->setActivePage(page);
        QCOMPARE(f.action(u"Action4"_s)->isEnabled(), live);
        for (const char16_t* name : {u"Action5", u"Action6", u"Action8", u"Action18"})
            QVERIFY2(f.action(QString::fromUtf16(name))->isEnabled() == getSend,
                     qPrintable(QString::fromUtf16(name)));
        // Changing pages alone must not start an exchange.
        QVERIFY(f.calls.isEmpty());
    }

    void shortcuts_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("key");
        QTest::addColumn<MsgResult>("answer");
        // An empty optional means that no list may start. The asks column is separate because the
        // question is put whether it is then answered Yes or No.
        QTest::addColumn<std::optional<Call>>("expected");
        QTest::addColumn<bool>("asks");
        QTest::newRow("Ctrl+Alt+W reads the zones page")
            << 1 << int(Qt::Key_W) << MsgResult::Yes << std::optional<Call>({1, false}) << false;
        QTest::newRow("Ctrl+Alt+Q writes the zones page")
            << 1 << int(Qt::Key_Q) << MsgResult::Yes << std::optional<Call>({1, true}) << false;
        QTest::newRow("Ctrl+Alt+W on the priorities page reads list 18")
            << 18 << int(Qt::Key_W) << MsgResult::Yes << std::optional<Call>({18, false}) << false;
        // Whole-installation lists have numbers outside the page range: 104 to write everything
        // and 103 to read it. The page lists in these rows carry the number of their page, such as
        // 1 and 18.
        QTest::newRow("Ctrl+Alt+A writes everything without asking")
            << 0 << int(Qt::Key_A) << MsgResult::Yes << std::optional<Call>({104, true}) << false;
        QTest::newRow("Ctrl+Alt+S answered Yes reads everything")
            << 0 << int(Qt::Key_S) << MsgResult::Yes << std::optional<Call>({103, false}) << true;
        QTest::newRow("Ctrl+Alt+S answered No starts nothing")
            << 0 << int(Qt::Key_S) << MsgResult::No << std::optional<Call>() << true;
        // Qt's key codes for the letters equal their ASCII codes, so the key can be printed as a
        // character in the row's name.
        for (int key : {int(Qt::Key_W), int(Qt::Key_Q), int(Qt::Key_A), int(Qt::Key_S)})
            QTest::addRow("event-log page: Ctrl+Alt+%c does nothing", char(key))
                << 15 << key << MsgResult::Yes << std::optional<Call>() << false;
    }
    void shortcuts()
    {
        QFETCH(int, page);
        QFETCH(int, key);
        QFETCH(MsgResult, answer);
        QFETCH(std::optional<Call>, expected);
        QFETCH(bool, asks);
        Fixture f;
        f.answer = answer;
        f.window->show();
        // Shortcuts work only in the active window; without this wait the key could be lost and
        // the rows that expect nothing would pass for the wrong reason.
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        f.window->setActivePage(page);
        QTest::keyClick(f.window.get(), Qt::Key(key), Qt::ControlModifier | Qt::AltModifier);
        // Compares the whole list, so one key press that started two exchanges would fail as well.
        QCOMPARE(f.calls, expected ? QList<Call>{*expected} : QList<Call>{});
        QCOMPARE(f.messages,
                 asks ? QStringList{u"Desea sobreescribir la configuración existente ?"_s}
                      : QStringList{});
    }

    void getSendDoNothingOnEventLogPageEvenWhenEnabled()
    {
        // The handlers check the page themselves; the disabled actions are not the only guard.
        Fixture f;
        f.window->setActivePage(MainWindow::EventLogPage);
        for (const char16_t* name : {u"Action5", u"Action6", u"Action8", u"Action18"}) {
            QAction* action = f.action(QString::fromUtf16(name));
            action->setEnabled(true);
            action->trigger();
        }
        QVERIFY(f.calls.isEmpty());
        QVERIFY(f.messages.isEmpty());
        // The event log itself is read from that page.
        f.action(u"Action13"_s)->trigger();
        QCOMPARE(f.calls, (QList<Call>{{102, false}}));
    }

    void liveViewAndPageChange_data()
    {
        QTest::addColumn<bool>("liveOn");
        QTest::addColumn<bool>("subPage");
        QTest::addColumn<bool>("stops");
        QTest::newRow("live view on: leaving the TEST page stops it") << true << false << true;
        QTest::newRow("live view on: a sub-page change does not stop it") << true << true << false;
        QTest::newRow("page read running: a page change keeps it running")
            << false << false << false;
    }
    void liveViewAndPageChange()
    {
        QFETCH(bool, liveOn);
        QFETCH(bool, subPage);
        QFETCH(bool, stops);
        Fixture f;
        auto* zones = new QTabWidget;
        zones->addTab(new QWidget, u"a"_s);
        zones->addTab(new QWidget, u"b"_s);
        f.window->setPage(1, zones);
        f.window->setActivePage(MainWindow::TestPage);
        QAction* live = f.action(u"Action4"_s);
        if (liveOn) {
            live->trigger(); // checks it and starts the live list
            QCOMPARE(f.calls, (QList<Call>{{100, false}}));
            f.calls.clear();
        }
        f.link.ExchangeBusy = true;
        f.bench.timer.setEnabled(true); // the running list's tick
        if (subPage)
            zones->setCurrentIndex(1);
        else
            f.window->setActivePage(1);
        QCOMPARE(f.bench.timer.isEnabled(), !stops);
        QCOMPARE(f.calls, stops ? QList<Call>({{101, false}}) : QList<Call>());
        QCOMPARE(live->isChecked(), liveOn && !stops);
        if (!subPage) {
            // The running list keeps the get/send actions off until its end.
            QVERIFY(!f.action(u"Action18"_s)->isEnabled());
        }
    }

    void closeSequence_data()
    {
        QTest::addColumn<bool>("settingsExist");
        QTest::addColumn<bool>("linkDialog");
        // 250 is what the stub dialog reports and 180 is the value without a dialog. The 0 of the
        // last row is never compared, because the test returns before it gets there.
        QTest::addColumn<int>("baudRate");
        QTest::newRow("link dialog: its time-out position is written") << true << true << 250;
        QTest::newRow("no link dialog: BaudRate 180") << true << false << 180;
        QTest::newRow("no settings key: nothing written, the file still saved")
            << false << true << 0;
    }
    // Follows the window from a pending edit to its end: the edit reaches the file, the place and
    // size reach the settings, and the end of the process is asked for once. The window writes
    // settings only if some exist already, while the database is saved in either case.
    void closeSequence()
    {
        QFETCH(bool, settingsExist);
        QFETCH(bool, linkDialog);
        QFETCH(int, baudRate);
        // One key of any value is enough for the settings to count as existing, since init has
        // cleared them.
        if (settingsExist)
            programSettings()->setValue(u"LogIn"_s, u"x"_s);
        Fixture f;
        if (linkDialog)
            f.bench.session.setLinkDialog(&f.linkDialog);
        f.window->move(30, 40);
        f.window->resize(900, 600);
        // The position is read back because the platform may put the window elsewhere than asked;
        // the settings must match where it really was.
        const QRect bounds(f.window->pos(), f.window->size());
        // A pending edit is posted and saved on the way out.
        f.dm->master()->Edit();
        f.dm->master()->FieldByName(u"_NomeCliente"_s).SetAsString(u"Cambiado"_s);

        f.window->close();
        QCOMPARE(f.exitCodes, QList<int>{0});
        // Read from the file and not from the data module, where the edit would be seen even if it
        // had never been saved.
        QCOMPARE(storedMaster(f.path, u"_NomeCliente"_s).toString(), u"Cambiado"_s);
        QVERIFY(f.messages.isEmpty());

        const auto settings = programSettings();
        if (!settingsExist) {
            // Nothing at all may be written, not even the database path or the bounds.
            QVERIFY(settings->allKeys().isEmpty());
            return;
        }
        QCOMPARE(settings->value(u"DATABASE"_s).toString(), f.path);
        QCOMPARE(settings->value(u"Left"_s).toInt(), bounds.x());
        QCOMPARE(settings->value(u"Top"_s).toInt(), bounds.y());
        QCOMPARE(settings->value(u"Width"_s).toInt(), 900);
        QCOMPARE(settings->value(u"Height"_s).toInt(), 600);
        QCOMPARE(settings->value(u"BaudRate"_s).toInt(), baudRate);

        // A second close (the window's button after "Exit") runs nothing again.
        f.window->close();
        QCOMPARE(f.exitCodes, QList<int>{0});
    }

    void boundsComeBackFromSettings_data()
    {
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<bool>("fits"); // into the test screen's available area
        // Reaches to x 785 and y 566, which the test screen must hold for this row to come back
        // unchanged.
        QTest::newRow("bounds that fit come back as stored") << QRect(55, 66, 730, 500) << true;
        // Would reach to x 1500 and y 966 and is also larger than the screen itself, so moving it
        // is not enough and it has to shrink both ways.
        QTest::newRow("bounds from a larger screen are fitted into this one")
            << QRect(500, 66, 1000, 900) << false;
    }
    void boundsComeBackFromSettings()
    {
        QFETCH(QRect, stored);
        QFETCH(bool, fits);
        programSettings()->setValue(u"Left"_s, stored.x());
        programSettings()->setValue(u"Top"_s, stored.y());
        programSettings()->setValue(u"Width"_s, stored.width());
        programSettings()->setValue(u"Height"_s, stored.height());
        Fixture f;
        // Built from the position and the size, the same two values that closing stores, so frame
        // margins do not enter into the comparison.
        const QRect bounds(f.window->pos(), f.window->size());
        if (fits) {
            QCOMPARE(bounds, stored);
            return;
        }
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(available.contains(bounds), qPrintable(u"%1,%2 %3x%4"_s.arg(bounds.x())
                                                            .arg(bounds.y())
                                                            .arg(bounds.width())
                                                            .arg(bounds.height())));
        // Lying within the screen could also be met by another window; this makes sure that both
        // sides were really cut down.
        QVERIFY(bounds.width() < stored.width() && bounds.height() < stored.height());
    }

    // Action20 posts the open edit itself before it writes the file, as the test never calls Post.
    // It asks nothing and, unlike closing, does not request the end of the process.
    void saveAction()
    {
        Fixture f;
        f.dm->master()->Edit();
        f.dm->master()->FieldByName(u"_NomeCliente"_s).SetAsString(u"Guardado"_s);
        f.action(u"Action20"_s)->trigger();
        QCOMPARE(storedMaster(f.path, u"_NomeCliente"_s).toString(), u"Guardado"_s);
        QVERIFY(f.messages.isEmpty());
        QVERIFY(f.exitCodes.isEmpty());
    }

    void loginAnimation()
    {
        Fixture f;
        const int frames = static_cast<int>(loginAnimationFrames().size());
        QVERIFY(frames > 1);
        f.window->animateLogin();
        QCOMPARE(f.window->animationFrame(), 0); // no login open: the picture stays
        f.link.SessionOpen = true;
        QList<int> seen;
        for (int i = 0; i < frames + 1; ++i) {
            f.window->animateLogin();
            seen.append(f.window->animationFrame());
            QVERIFY2(visiblePixels(f.window->loginImage->pixmap()) > 20, "a blank frame");
        }
        QCOMPARE(seen.first(), 1);
        QCOMPARE(seen.at(frames - 1), 0); // wrapped round, never past the last frame
        QCOMPARE(seen.last(), 1);
        f.link.SessionOpen = false;
        f.window->animateLogin();
        QCOMPARE(f.window->animationFrame(), 1);
    }

    void associations()
    {
        Fixture f;
        DataModule& dm = *f.dm;
        dm.CDSet_Parziali->Append();
        dm.CDSet_Parziali->FieldByName(u"_ID"_s).SetAsInteger(1);
        dm.CDSet_Parziali->Post();
        for (int id = 1; id <= 3; ++id) {
            dm.CDSet_Ingressi->Append();
            dm.CDSet_Ingressi->FieldByName(u"_ID"_s).SetAsInteger(id);
            dm.CDSet_Ingressi->FieldByName(u"_Nome"_s).SetAsString(u"Zona %1"_s.arg(id));
            dm.CDSet_Ingressi->Post();
        }
        // A page with one source grid and one link grid, as the partitions page has.
        struct LinkPage : ConfigPage {
            using ConfigPage::ConfigPage;
            QTableView* source = nullptr;
            QTableView* links = nullptr;
            bool canAddAssociation() const override { return !markedRows(source).isEmpty(); }
            bool canRemoveAssociation() const override { return !markedRows(links).isEmpty(); }
            void addAssociation() override
            {
                addMarkedLinks(source, *dm().CDSet_Ingressi, *dm().CDSet_Zone);
            }
            void removeAssociation() override { removeMarkedLinks(links, *dm().CDSet_Zone); }
        };
        auto* page = new LinkPage(dm, *f.window);
        auto* layout = new QVBoxLayout(page);
        const auto grid = [&](const QString& name) {
            auto* view = new QTableView(page);
            view->setObjectName(name);
            view->setModel(new QStandardItemModel(3, 2, view));
            view->setSelectionBehavior(QAbstractItemView::SelectRows);
            view->setSelectionMode(QAbstractItemView::MultiSelection);
            layout->addWidget(view);
            return view;
        };
        QTableView* zones = grid(u"DBGrid5"_s);
        QTableView* linked = grid(u"DBGrid7"_s);
        page->source = zones;
        page->links = linked;
        for (QTableView* view : {zones, linked})
            connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, page,
                    &ConfigPage::associationStateChanged);
        f.window->setPage(6, page);
        f.window->setActivePage(6);
        const auto select = [](QTableView* view, QList<int> rows) {
            view->clearSelection();
            for (int row : rows)
                view->selectRow(row);
        };
        const auto linkIds = [&] {
            QList<int> ids;
            for (int i = 0; i < dm.CDSet_Zone->RecordCount(); ++i)
                ids.append(dm.CDSet_Zone->valueAt(i, 0).toInt());
            return ids;
        };

        QAction* add = f.action(u"Action2"_s);
        select(zones, {0, 1});
        add->trigger();
        QCOMPARE(linkIds(), (QList<int>{1, 2}));
        QVERIFY(!add->isEnabled());
        QVERIFY(zones->selectionModel()->selectedRows().isEmpty());

        // Zone 2 is linked already: adding it again leaves one link row.
        add->setEnabled(true);
        select(zones, {1, 2});
        add->trigger();
        QCOMPARE(linkIds(), (QList<int>{1, 2, 3}));
        dm.CDSet_Zone->SetRecNo(3);
        QCOMPARE(dm.CDSet_Zone->FieldByName(u"_Nome"_s).AsString(), u"Zona 3"_s);

        QAction* remove = f.action(u"Action3"_s);
        select(linked, {0, 2});
        remove->trigger();
        QCOMPARE(linkIds(), QList<int>{2});
        QVERIFY(!remove->isEnabled());
        QVERIFY(!linked->selectionModel()->currentIndex().isValid());
    }

    void openingLayout()
    {
        Fixture f;
        f.bench.session.setLinkDialog(&f.linkDialog);
        test::SimulatedTransport& relay = f.bench.connect(LinkKind::Relay);
        f.link.MessagesSynced = true;
        f.window->setActivePage(5);
        layoutMainWindowForModel(*f.window, 7);
        QCOMPARE(f.window->activePage(), 0);
        QVERIFY(!f.window->pageStrip->isTabVisible(MainWindow::PstnPage));
        QVERIFY(!f.window->pageStrip->isTabVisible(MainWindow::PriorityPage));
        layoutMainWindowForModel(*f.window, 1);
        QVERIFY(f.window->pageStrip->isTabVisible(MainWindow::PstnPage));
        QVERIFY(f.window->pageStrip->isTabVisible(MainWindow::PriorityPage));
        mainWindowOpened(*f.window);
        QCOMPARE(f.window->modelImage(), 16);
        QVERIFY(!f.link.MessagesSynced);
        QCOMPARE(f.linkDialog.forgets, 1);
        QVERIFY2(!relay.isOpen(), "the relay client disconnects");
    }

    void hiddenKeys()
    {
        Fixture f;
        f.window->show();
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        QAction* debug = f.window->findChild<QAction*>(u"Debug1"_s);
        QTest::keyClick(f.window.get(), Qt::Key_F8, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(debug->isVisible());
        bool monitorShown = false;
        QObject::connect(f.window.get(), &MainWindow::frameMonitorRequested,
                         [&] { monitorShown = true; });
        debug->trigger();
        QVERIFY(debug->isChecked());
        QVERIFY(monitorShown);
        QTest::keyClick(f.window.get(), Qt::Key_F8, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!debug->isVisible());

        QAction* temp = f.action(u"Action24_temp_recv"_s);
        QVERIFY(!temp->isVisible());
        QTest::keyClick(f.window.get(), Qt::Key_F10, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(temp->isVisible());
        QVERIFY(f.action(u"Action24_temp_send"_s)->isVisible());

        QGroupBox* cloud = f.window->cloudManagementBox;
        QCOMPARE(cloud->title(), u"CLOUD MANAGEMENT"_s);
        QVERIFY(cloud->isHidden());
        // It sits in the network sheet's own layout, beside the page.
        QWidget* network = f.window->page(16);
        QVERIFY(network->layout() && network->layout()->indexOf(cloud) >= 0);
        QTest::keyClick(f.window.get(), Qt::Key_F9, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!cloud->isHidden());
        QTest::keyClick(f.window.get(), Qt::Key_F9, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(cloud->isHidden());
    }

    // The window as the exchange's main window: a zones read from the shortcut, end to end
    // with the simulated panel.
    void pageReadThroughTheSequencer()
    {
        // Steps through one complete read: started by the key, looked at in the middle, then run
        // to its end.
        Fixture f;
        test::SessionBench& bench = f.bench;
        bench.connect();
        bench.stubPayloads(); // the sequencing through the window, not the zone payloads
        f.window->show();
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        f.window->setActivePage(1);
        QTest::keyClick(f.window.get(), Qt::Key_W, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(f.calls, (QList<Call>{{1, false}}));

        QVERIFY(bench.timer.tick()); // the login (its reply enables Action5 and Action6 again)
        // The check below has to wait for this second tick, because the first one leaves Action5
        // and Action6 enabled for a moment.
        QVERIFY(bench.timer.tick()); // the status command's first part
        for (const char16_t* name :
             {u"Action1", u"Action5", u"Action6", u"Action8", u"Action13", u"Action18"})
            QVERIFY2(!f.action(QString::fromUtf16(name))->isEnabled(),
                     qPrintable(QString::fromUtf16(name)));
        QCOMPARE(f.window->actionImageIndex(f.action(u"Action4"_s)), int(ImageLiveBusy));
        // Page changes during the list leave the exchange actions off.
        f.window->setActivePage(2);
        QVERIFY(!f.action(u"Action18"_s)->isEnabled());
        f.window->setActivePage(1);

        // Lets the timer run until the list is finished. Only then may the success message appear
        // and the six actions come back.
        bench.run();
        QCOMPARE(f.messages, QStringList{u"Operación exitosa"_s});
        for (const char16_t* name :
             {u"Action1", u"Action5", u"Action6", u"Action8", u"Action13", u"Action18"})
            QVERIFY2(f.action(QString::fromUtf16(name))->isEnabled(),
                     qPrintable(QString::fromUtf16(name)));
        QVERIFY(!f.action(u"Action4"_s)->isEnabled()); // zones page: no live view
        QCOMPARE(f.window->actionImageIndex(f.action(u"Action4"_s)), int(ImageLiveIdle));
        // The exchange ends with the link closed again, so the first panel reads as disconnected
        // even after a success.
        QCOMPARE(f.window->statusPanelText(0), u"DESCONECTADO"_s);
        QCOMPARE(f.window->statusPanelText(4), u"ID:2"_s);
        QCOMPARE(f.window->modelImage(), ModelMatchImage);
    }
};

// Supplies main with an application object, which the widgets need. The include after it brings in
// the generated meta-object code, as a class with Q_OBJECT that is declared in a source file has
// no header from which it would be built.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
