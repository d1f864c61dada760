// The real main window against the simulated panel: Action13 downloads the event log into the
// event-log page, and Action4 on the TEST page shows a change of the panel's state within two
// refreshes of the live view.

#include "data/datamodule.h"
#include "link/linkstate.h"
#include "link/sequencer.h"
#include "support/installationbench.h"
#include "support/linkbench.h"
#include "ui/mainwindow.h"
#include "ui/pages/eventlog/eventlogpage.h"
#include "ui/pages/test/testpage.h"
#include "ui/status/ledindicator.h"
#include "ui/status/livestatusframe.h"

#include <QAction>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolBar>

using namespace kestrova;
using namespace kestrova::test;
using namespace Qt::StringLiterals;

namespace {

constexpr int Model = 3;

// The window over an installation, its exchanges run by its session against the panel.
struct WindowBench {
    WindowBench() : window(inst.dm, bench.session)
    {
        bench.connect();
        bench.session.setData(&inst.data);
        bench.panel.setStatusRecord(status({}));
        window.show();
    }

    static QByteArray status(std::initializer_list<std::pair<int, int>> bytes)
    {
        QByteArray block(448, '\0');
        block[60] = char(Model);
        for (const auto& [offset, value] : bytes)
            block[offset] = char(value);
        return block;
    }
    QAction* action(const char* name)
    {
        return window.findChild<QAction*>(QString::fromLatin1(name));
    }
    QStringList boxes()
    {
        QStringList texts;
        for (const MessageRequest& request : inst.messages)
            texts.append(request.text);
        return texts;
    }

    InstallationBench inst{Model};
    SessionBench bench;
    MainWindow window;
};

} // namespace

class TestLiveAndLog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void action13DownloadsTheLog()
    {
        WindowBench wb;
        QByteArray memory;
        for (int i = 0; i < 10; ++i) {
            const char record[9] = {char(i % 2 ? 3 : 1), 1, 10, char(i), 5, 3, 24, 0, 0x02};
            memory += QByteArray(record, 9);
        }
        wb.bench.panel.setEventMemory(memory);
        // The file menu's export reaches the page before it was ever shown.
        QCoreApplication::processEvents();
        auto* page = qobject_cast<EventLogPage*>(wb.window.configPage(MainPage::EventLog));
        QVERIFY(page);
        QVERIFY(page->Action22);
        wb.window.setActivePage(MainWindow::EventLogPage);
        QVERIFY(wb.action("Action13")->isEnabled());
        const int before = wb.inst.messages.size();
        wb.action("Action13")->trigger();
        wb.bench.run();
        QCOMPARE(wb.boxes().mid(before), QStringList{u"Operación exitosa"_s});
        QAbstractItemModel* grid = page->DBgrid1->model();
        QCOMPARE(grid->rowCount(), 10);
        QCOMPARE(grid->index(0, 3).data().toString(), u"Armado"_s);
        QCOMPARE(grid->index(1, 3).data().toString(), u"Alarma"_s);
        QCOMPARE(grid->index(9, 5).data().toString(), u"05/03/2024 10:09:00"_s);

        // A filter from before a download is gone afterwards; the order stays.
        page->DBgrid1->setCurrentIndex(grid->index(0, 3));
        wb.action("Action11")->trigger();
        page->sortColumn(1);
        page->sortColumn(1);
        QCOMPARE(grid->rowCount(), 5);
        wb.action("Action13")->trigger();
        wb.bench.run();
        QCOMPARE(grid->rowCount(), 10);
        QCOMPARE(grid->index(0, 1).data().toString(), u"9"_s);
        QCOMPARE(grid->index(9, 1).data().toString(), u"0"_s);
        // The window gave the grid its titles; the page's tool bar carries the window's actions.
        QCOMPARE(page->DBgrid1->model()->headerData(1, Qt::Horizontal).toString(), u"N°"_s);
        QVERIFY(page->ToolBar->actions().contains(wb.action("Action13")));
        QVERIFY(page->ToolBar->actions().contains(wb.action("Action22")));
    }

    void liveViewFollowsTheState()
    {
        WindowBench wb;
        wb.window.setActivePage(MainWindow::TestPage);
        auto* page = qobject_cast<TestPage*>(wb.window.configPage(MainPage::Test));
        QVERIFY(page);
        LiveStatusFrame& frame = *page->Pannello1121;
        // The window's captions reach the frame's own tabs, not those of a page's sheets.
        QCOMPARE(frame.wirelessTabs->tabText(0), u"433Mhz"_s);
        QCOMPARE(frame.wirelessTabs->tabText(1), u"868Mhz"_s);
        wb.action("Action4")->trigger();
        QVERIFY(wb.action("Action4")->isChecked());
        for (int i = 0; i < 7; ++i)
            QVERIFY(wb.bench.timer.tick()); // one refresh: seven parts
        QVERIFY(!frame.LEDInputs.at(4));
        QVERIFY(!frame.LEDStato.at(3)->Value());

        wb.bench.panel.setStatusRecord(WindowBench::status({{0, 0x10}, {58, 0x08}}));
        int ticks = 0;
        while (!frame.LEDInputs.at(4) && ticks < 14 && wb.bench.timer.tick())
            ++ticks;
        QVERIFY2(frame.LEDInputs.at(4), qPrintable(QString::number(ticks)));
        QVERIFY(frame.LEDStato.at(3)->Value());

        wb.action("Action4")->trigger(); // stops the live view
        QVERIFY(!wb.action("Action4")->isChecked());
        wb.bench.run();
        QVERIFY(!wb.bench.timer.isEnabled());
        // The frame keeps the last state it was given.
        QVERIFY(frame.LEDInputs.at(4));
    }
};

QTEST_MAIN(TestLiveAndLog)
#include "tst_liveandlog.moc"
