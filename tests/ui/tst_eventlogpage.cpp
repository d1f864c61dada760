// The event-log page over a log built by hand: the CSV file byte by byte, filter and sort
// sequences, the jump to the page of an event's object, the popup and the row colours.

#include "base/messagebox.h"
#include "data/clientdataset.h"
#include "link/linkstate.h"
#include "link/sequencer.h"
#include "support/commandbench.h"
#include "support/eventrecords.h"
#include "support/installationbench.h"
#include "ui/pages/eventlog/eventlogpage.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>

using namespace kestrova;
using namespace kestrova::test;
using namespace Qt::StringLiterals;

namespace {

// Takes the main window's part for the page. showPage appends the page's index to shown instead of
// switching anything, so jumps can compare the whole list of requests, and modelIndex answers 3 to
// agree with the installation PageBench builds.
struct Host : PageHost {
    LinkState& link() const override { return state; }
    void showPage(MainPage page) override { shown.append(pageIndex(page)); }
    int modelIndex() const override { return 3; }
    // Mutable because the const link() returns a non-const reference. The jumps test also writes
    // ExchangeBusy here directly to make the link look occupied.
    mutable LinkState state;
    QList<int> shown;
};

// One log record, with the numbers and the texts shown for them held separately. fill stores both
// as given and derives neither from the other, so jumps can vary event and arg while the texts
// stay "x" and "y".
struct LogRow {
    int id;
    int event;
    int arg;
    int category;
    QString categoryText;
    QString eventText;
    QString object;
    QString reading;
    QDateTime when; // invalid: no date
    // Stored in _Log_ColorRowDate. For the cells right of the first column, rowColours expects
    // grey where this is true and white where it is false.
    bool band;
};

// Other times are offsets from this one. Day and month differ, so a swapped date order shows in
// the CSV, which must read 05/03/2024.
const QDateTime T0(QDate(2024, 3, 5), QTime(8, 0, 0));

// Rows in _ID order; the log keeps them in date order.
QList<LogRow> sampleRows()
{
    // The offsets give the date order 1, 0, 2, 3: row 1 is at 60 s, rows 0 and 2 tie at 120 s, and
    // row 3 is a day later. The reading texts pair the rows differently, "NO LEIDO" on 0 and 3 and
    // "---" on 1 and 2, so a filter and a sort give distinct results.
    return {
        {0, 3, 3, 2, u"ALARMAS"_s, u"Alarma"_s, u"COCINA (ALARMA)"_s, u"NO LEIDO"_s,
         T0.addSecs(120), true},
        {1, 1, 0, 1, u"ARMDO / DESARMADO"_s, u"Armado"_s, u"PLANTA (NORTE)"_s, u"---"_s,
         T0.addSecs(60), true},
        {2, 5, 0, 3, u"FALLAS"_s, u"Falla de VAC"_s, u"---"_s, u"---"_s, T0.addSecs(120), true},
        {3, 9, 2, 4, u"IDENTIFICACION"_s, u"Acceso"_s, u"ANA"_s, u"NO LEIDO"_s, T0.addDays(1),
         false},
    };
}

// A page inside a real window, driven through the window's actions. The order matters: the actions
// exist and the page already sits in the window when bindWindowActions runs, and the log is filled
// before the page is built on it.
struct PageBench {
    explicit PageBench(const QList<LogRow>& rows = sampleRows())
    {
        for (const char16_t* name :
             {u"Action11", u"Action12", u"Action13", u"Action16", u"Action22"}) {
            auto* action = new QAction(QString::fromUtf16(name), &window);
            action->setObjectName(QString::fromUtf16(name));
        }
        // Only a checkable action can be checked. It starts unchecked, which the first click in
        // jumps depends on.
        window.findChild<QAction*>(u"Action16"_s)->setCheckable(true);
        fill(rows);
        page = new EventLogPage(inst.dm, host);
        window.setCentralWidget(page);
        page->bindWindowActions();
        // The hook replaces the file dialog, which would otherwise wait for a user. It reads path
        // when called, so assigning path on the next line is early enough.
        page->chooseExportFile = [this] { return path; };
        path = dir.filePath(u"log.csv"_s);
    }

    // Replaces the whole log. rowsFollowTheLog calls this with a page already open, so the reload
    // runs between DisableControls and EnableControls; the two calls must stay paired.
    void fill(const QList<LogRow>& rows)
    {
        ClientDataSet& log = *inst.dm.CDSet_Log;
        log.DisableControls();
        log.EmptyDataSet();
        for (const LogRow& r : rows) {
            log.Append();
            const auto set = [&log](const char* f, const QVariant& v) {
                log.FieldByName(QString::fromLatin1(f)).SetValue(v);
            };
            set("_ID", r.id);
            set("_IDEvento", r.event);
            set("_Arg", r.arg);
            set("_Categoria", r.category);
            set("_Categoria1", r.categoryText);
            set("_IDEvento1", r.eventText);
            set("_Arg1", r.object);
            set("_Reading1", r.reading);
            // Without a valid time the field is left unset, which the export must turn into an
            // empty last column.
            if (r.when.isValid())
                set("_DataOra1", r.when);
            set("_Log_ColorRowDate", r.band);
            log.Post();
        }
        log.EnableControls();
    }

    QAction* action(const char* name)
    {
        return window.findChild<QAction*>(QString::fromLatin1(name));
    }
    // Reads _ID through the page's own rows, so the list has the current filter applied and stands
    // in the current sort order, unlike the order in the dataset.
    QList<int> ids()
    {
        QList<int> out;
        for (int r = 0; r < page->rows().count(); ++r)
            out.append(page->rows().value(r, u"_ID"_s).toInt());
        return out;
    }
    // Row and column are positions in the view, not _ID values. Column 1 is the number, 2 the
    // category, 3 the event, 4 the object, 5 the date and 6 the reading; column 0 carries the
    // category colour.
    void selectCell(int row, int column)
    {
        page->DBgrid1->setCurrentIndex(page->model()->index(row, column));
    }
    QByteArray written()
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }

    // Members are destroyed in reverse order. The window goes first and takes the page with it,
    // while the host and the data module that the page refers to are still alive.
    InstallationBench inst{3};
    Host host;
    QMainWindow window;
    EventLogPage* page = nullptr;
    QTemporaryDir dir;
    QString path;
};

// The file is in a single-byte code page: B0 is the degree sign and D3 the accented O. Each line
// ends with a semicolon after its last column, then CR LF.
const QByteArray Header =
    "N\xB0;TIPO DE EVENTO;DESCRIPCI\xD3N DEL EVENTO;OBJECTO;LEIDO;FECHA/HORA;\r\n";

} // namespace

class TestEventLogPage : public QObject {
    Q_OBJECT

private slots:
    // Test mode points QStandardPaths at separate locations, so a run does not touch the user's
    // own settings and data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void csvBytes_data()
    {
        QTest::addColumn<QList<LogRow>>("rows");
        QTest::addColumn<QByteArray>("expected");
        const QString end = u"----------- END MEMORY -----------"_s;
        QTest::newRow("empty log: the header alone") << QList<LogRow>{} << Header;
        QTest::newRow("accents, a ';' and a quote in names, in date order")
            << QList<LogRow>{{0, 6, 0, 3, u"FALLAS"_s, u"Restauración fall de VAC"_s, u"---"_s,
                              u"---"_s, T0.addSecs(1), true},
                             {1, 3, 2, 2, u"ALARMAS"_s, u"Alarma"_s, u"SALÓN;2 (\"A\")"_s,
                              u"NO LEIDO"_s, T0, true},
                             {2, 59, 1, 3, u"FALLAS"_s, u"Falla llamada de voz"_s, u"PEÑA 555"_s,
                              u"---"_s, T0.addDays(31), false}}
            << Header +
                   "1;ALARMAS;Alarma;\"SAL\xD3N;2 (\"\"A\"\")\";NO LEIDO;05/03/2024 08:00:00;\r\n"
                   "0;FALLAS;Restauraci\xF3n fall de VAC;---;---;05/03/2024 08:00:01;\r\n"
                   "2;FALLAS;Falla llamada de voz;PE\xD1"
                   "A 555;---;05/04/2024 08:00:00;\r\n";
        QTest::newRow("END MEMORY row without a date, its category whole")
            << QList<LogRow>{{0, 0, 0, 0, end, end, end, u"---"_s, {}, true}}
            << Header + "0;----------- END MEMORY -----------;----------- END MEMORY -----------;"
                        "----------- END MEMORY -----------;---;;\r\n";
        QTest::newRow("a character outside the code page, a euro sign")
            << QList<LogRow>{{7, 5, 0, 3, u"FALLAS"_s, u"Falla"_s, u"Ω 5 €"_s, u"---"_s, T0, true}}
            << Header + "7;FALLAS;Falla;? 5 \x80;---;05/03/2024 08:00:00;\r\n";
    }
    void csvBytes()
    {
        QFETCH(QList<LogRow>, rows);
        PageBench pb(rows);
        pb.action("Action22")->trigger();
        QTEST(pb.written(), "expected");
    }

    // The log as a download rebuilds it from the panel's records: the rows shown and exported.
    void rebuiltLog_data()
    {
        QTest::addColumn<QByteArray>("memory");
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<QByteArray>("expected");
        const auto at = [](int id, int second, int cat) {
            return eventRecord(id, 0, 8, 0, 5, 3, 24, second, cat);
        };
        const QByteArray end = "----------- END MEMORY -----------;";
        const QByteArray endTexts = end + end + end;
        QTest::newRow("valid, id 0, valid: three rows, not one")
            << at(5, 0, 0x03) + at(0, 1, 0x01) + at(6, 2, 0x83) << QList<int>{0, 1, 2}
            << Header +
                   "0;FALLAS;Falla de VAC;---;---;05/03/2024 08:00:00;\r\n"
                   "1;" +
                   endTexts +
                   "---;05/03/2024 08:00:01;\r\n"
                   "2;FALLAS;Restauraci\xF3n fall de VAC;---;NO LEIDO;05/03/2024 08:00:02;\r\n";
        QByteArray alone;
        for (int i = 0; i < 8; ++i)
            alone += at(i == 3 ? 0 : 5, i, 0x03);
        QTest::newRow("id 0 alone in a part: the next part's rows follow")
            << alone << QList<int>{0, 1, 2, 3, 4, 5, 6, 7}
            << Header +
                   "0;FALLAS;Falla de VAC;---;---;05/03/2024 08:00:00;\r\n"
                   "1;FALLAS;Falla de VAC;---;---;05/03/2024 08:00:01;\r\n"
                   "2;FALLAS;Falla de VAC;---;---;05/03/2024 08:00:02;\r\n"
                   "3;" +
                   endTexts +
                   "---;05/03/2024 08:00:03;\r\n"
                   "4;FALLAS;Falla de VAC;---;---;05/03/2024 08:00:04;\r\n"
                   "5;FALLAS;Falla de VAC;---;---;05/03/2024 08:00:05;\r\n"
                   "6;FALLAS;Falla de VAC;---;---;05/03/2024 08:00:06;\r\n"
                   "7;FALLAS;Falla de VAC;---;---;05/03/2024 08:00:07;\r\n";
        QTest::newRow("an invalid date ends the rows")
            << at(5, 0, 0x03) + at(5, 1, 0x03) + eventRecord(5, 0, 8, 0, 32, 3, 24, 2, 0x03) +
                   at(5, 3, 0x03)
            << QList<int>{0, 1}
            << Header + "0;FALLAS;Falla de VAC;---;---;05/03/2024 08:00:00;\r\n"
                        "1;FALLAS;Falla de VAC;---;---;05/03/2024 08:00:01;\r\n";
        QTest::newRow("empty memory: one END MEMORY row without a date")
            << QByteArray() << QList<int>{0} << Header + "0;" + endTexts + "---;;\r\n";
    }
    void rebuiltLog()
    {
        QFETCH(QByteArray, memory);
        PageBench pb(QList<LogRow>{});
        CommandBench cb(pb.inst);
        cb.bench.panel.setEventMemory(memory);
        QCOMPARE(cb.runList(TABCMD_EVENT_LOG, false), QStringList{u"Operación exitosa"_s});
        QTEST(pb.ids(), "ids");
        pb.action("Action22")->trigger();
        QTEST(pb.written(), "expected");
        // The grid shows the texts the file holds.
        const QList<QByteArray> lines = pb.written().split('\n');
        for (int r = 0; r < pb.page->model()->rowCount(); ++r)
            QCOMPARE(pb.page->model()->index(r, 2).data().toString().toLatin1(),
                     lines.at(r + 1).split(';').at(1));
    }

    // Two clicks give 3, 2, 1, 0. Filtering on "NO LEIDO" then keeps rows 3 and 0 in that order,
    // so the export must follow what the page shows and not the stored log.
    void csvOfAFilteredSortedLog()
    {
        PageBench pb;
        pb.page->sortColumn(1);
        pb.page->sortColumn(1); // _ID descending
        pb.selectCell(0, 6);    // "NO LEIDO" of row 3
        pb.action("Action11")->trigger();
        pb.action("Action22")->trigger();
        QCOMPARE(pb.written(),
                 Header + "3;IDENTIFICACION;Acceso;ANA;NO LEIDO;06/03/2024 08:00:00;\r\n"
                          "0;ALARMAS;Alarma;COCINA (ALARMA);NO LEIDO;05/03/2024 08:02:00;\r\n");
    }

    // The header alone is 68 bytes, so a 40-byte limit makes the write fail before the first
    // event. The old file must survive unchanged, one message must appear, and no partial file may
    // stay beside it.
    void failedWriteLeavesTheOldFile()
    {
        PageBench pb;
        QFile old(pb.path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old contents\r\n");
        old.close();
        QStringList boxes;
        const MessageHandler previous = setMessageHandler([&](const MessageRequest& request) {
            boxes.append(request.text);
            return MsgResult::Ok;
        });
        // Files may not grow past 40 bytes: the export's write fails half way.
        std::signal(SIGXFSZ, SIG_IGN);
        // Exceeding the limit raises SIGXFSZ, which ends the process by default; with the signal
        // ignored the write returns an error instead. Only the soft limit is lowered, so it can be
        // raised again without privileges.
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit small = saved;
        small.rlim_cur = 40;
        setrlimit(RLIMIT_FSIZE, &small);
        pb.action("Action22")->trigger();
        // The limit holds for the whole process and the handler refers to the local list. Both are
        // put back before the checks, since a failing check returns at once.
        setrlimit(RLIMIT_FSIZE, &saved);
        setMessageHandler(previous);
        QCOMPARE(pb.written(), QByteArray("old contents\r\n"));
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes.first().contains(u" error raised, with message : "_s),
                 qPrintable(boxes.first()));
        QCOMPARE(QDir(pb.dir.path()).entryList(QDir::Files), QStringList{u"log.csv"_s});
    }

    void cancelledDialogWritesNothing()
    {
        PageBench pb;
        pb.page->chooseExportFile = [] { return QString(); };
        pb.action("Action22")->trigger();
        QCOMPARE(pb.written(), QByteArray("<none>"));
    }

    // Each step: "sort C" (title of column C), "filter R C" (the cell), "clear".
    void filterAndSort_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<int>>("ids");
        // Rows 0 and 2 have the same time, so this also fixes the tie rule that the later cases
        // build on.
        QTest::newRow("date order, ties by _ID") << QStringList{} << QList<int>{1, 0, 2, 3};
        QTest::newRow("a title ascending, then descending, then ascending")
            << QStringList{u"sort 2"_s, u"sort 2"_s, u"sort 2"_s} << QList<int>{0, 1, 2, 3};
        QTest::newRow("descending on the second click")
            << QStringList{u"sort 2"_s, u"sort 2"_s} << QList<int>{3, 2, 1, 0};
        // The second click left column 1 descending, yet column 4 starts ascending: "---", "ANA",
        // "COCINA", "PLANTA", which is 2, 3, 0, 1.
        QTest::newRow("another title starts ascending")
            << QStringList{u"sort 1"_s, u"sort 1"_s, u"sort 4"_s} << QList<int>{2, 3, 0, 1};
        QTest::newRow("the date title starts ascending after the date order")
            << QStringList{u"sort 5"_s} << QList<int>{1, 0, 2, 3};
        // Only the date is reversed. Rows 0 and 2 tie and stay in that order, giving 3, 0, 2, 1
        // and not 3, 2, 0, 1.
        QTest::newRow("equal dates keep _ID order when descending")
            << QStringList{u"sort 5"_s, u"sort 5"_s} << QList<int>{3, 0, 2, 1};
        QTest::newRow("filter on a read text") << QStringList{u"filter 0 6"_s} << QList<int>{1, 2};
        QTest::newRow("filter on a date-time") << QStringList{u"filter 1 5"_s} << QList<int>{0, 2};
        // The cell reads "PLANTA (NORTE)". Taken as a regular expression, the brackets would form
        // a group and the text would not match itself.
        QTest::newRow("filter is a literal substring, not a pattern")
            << QStringList{u"filter 0 4"_s} << QList<int>{1};
        QTest::newRow("a new filter replaces the old")
            << QStringList{u"filter 0 6"_s, u"filter 0 3"_s} << QList<int>{1};
        QTest::newRow("no filter on the number column")
            << QStringList{u"filter 0 1"_s} << QList<int>{1, 0, 2, 3};
        QTest::newRow("clear after a sort and a filter: date order")
            << QStringList{u"sort 1"_s, u"sort 1"_s, u"filter 0 6"_s, u"clear"_s}
            << QList<int>{1, 0, 2, 3};
        QTest::newRow("the filter stays through a sort")
            << QStringList{u"filter 1 6"_s, u"sort 1"_s, u"sort 1"_s} << QList<int>{3, 0};
    }
    // Steps run in turn on one page, so the row in a "filter" step counts within what the earlier
    // steps left on show.
    void filterAndSort()
    {
        QFETCH(QStringList, steps);
        PageBench pb;
        for (const QString& step : steps) {
            const QStringList parts = step.split(u' ');
            if (parts.first() == u"sort"_s) {
                pb.page->sortColumn(parts.at(1).toInt());
            } else if (parts.first() == u"filter"_s) {
                pb.selectCell(parts.at(1).toInt(), parts.at(2).toInt());
                pb.action("Action11")->trigger();
            } else {
                pb.action("Action12")->trigger();
            }
        }
        QTEST(pb.ids(), "ids");
    }

    // The text holds %, _ and a single quote, which mean something special in an SQL-style filter.
    // Compared as plain characters, it finds its own row and no other.
    void filterMatchesPatternCharactersLiterally()
    {
        PageBench pb(
            {{0, 5, 0, 3, u"FALLAS"_s, u"Falla"_s, u"100% _x'"_s, u"---"_s, T0, true},
             {1, 5, 0, 3, u"FALLAS"_s, u"Falla"_s, u"1000 ax"_s, u"---"_s, T0.addSecs(1), true}});
        pb.selectCell(0, 4);
        pb.action("Action11")->trigger();
        QCOMPARE(pb.ids(), QList<int>{0});
    }

    // The test parks the target dataset on row 2 beforehand, so an expected 2 means the jump left
    // the row alone. Zones, users and wireless devices use the argument as a row number counted
    // from 1; partitions add one, so argument 2 goes to row 3.
    void jumps_data()
    {
        QTest::addColumn<int>("event");
        QTest::addColumn<int>("arg");
        QTest::addColumn<int>("page"); // -1: none
        QTest::addColumn<QString>("dataSet");
        QTest::addColumn<int>("recNo"); // the target's row afterwards
        QTest::newRow("partition: row Arg + 1") << 1 << 2 << 6 << u"CDSet_Parziali"_s << 3;
        QTest::newRow("zone") << 14 << 5 << 1 << u"CDSet_Ingressi"_s << 5;
        QTest::newRow("user") << 38 << 7 << 0 << u"CDSet_Utenti"_s << 7;
        QTest::newRow("other parameters") << 23 << 0 << 5 << QString() << 0;
        QTest::newRow("peripherals") << 47 << 1 << 3 << QString() << 0;
        QTest::newRow("wireless device") << 49 << 4 << 8 << u"CDSet_DeviceRadio"_s << 4;
        QTest::newRow("wireless argument 0 leaves the row")
            << 48 << 0 << 8 << u"CDSet_DeviceRadio"_s << 2;
        QTest::newRow("zone 0 leaves the row") << 3 << 0 << 1 << u"CDSet_Ingressi"_s << 2;
        QTest::newRow("zone beyond the rows leaves the row")
            << 3 << 200 << 1 << u"CDSet_Ingressi"_s << 2;
        QTest::newRow("partition beyond the rows leaves the row")
            << 2 << 255 << 6 << u"CDSet_Parziali"_s << 2;
        QTest::newRow("no target") << 5 << 3 << -1 << QString() << 0;
        QTest::newRow("an event the log does not name") << 124 << 3 << -1 << QString() << 0;
    }
    // The same cell is clicked three times: with Action16 off, with it on during an exchange, and
    // with it on and the link idle. Only the last click may ask for a page, so shown holds at most
    // one entry.
    void jumps()
    {
        QFETCH(int, event);
        QFETCH(int, arg);
        QFETCH(QString, dataSet);
        PageBench pb({{0, event, arg, 2, u"ALARMAS"_s, u"x"_s, u"y"_s, u"---"_s, T0, true}});
        if (!dataSet.isEmpty())
            pb.inst.dm.dataSet(dataSet)->SetRecNo(2);
        const QModelIndex cell = pb.page->model()->index(0, 3);
        pb.page->cellClicked(cell);
        QVERIFY(pb.host.shown.isEmpty()); // Action16 unchecked
        pb.action("Action16")->setChecked(true);
        pb.host.state.ExchangeBusy = true;
        pb.page->cellClicked(cell);
        QVERIFY(pb.host.shown.isEmpty());
        pb.host.state.ExchangeBusy = false;
        pb.page->cellClicked(cell);
        QFETCH(int, page);
        QCOMPARE(pb.host.shown, page < 0 ? QList<int>{} : QList<int>{page});
        if (!dataSet.isEmpty())
            QTEST(pb.inst.dm.dataSet(dataSet)->RecNo(), "recNo");
    }

    // preparePopup is called directly, so no menu has to open. The number column offers no filter,
    // an event cell puts its text in the caption, and an empty log has no cell to offer.
    void popupOffersTheCell()
    {
        PageBench pb;
        pb.selectCell(0, 1);
        pb.page->preparePopup();
        QVERIFY(!pb.page->FILTRI->isEnabled());
        pb.selectCell(0, 3);
        pb.page->preparePopup();
        QVERIFY(pb.page->FILTRI->isEnabled());
        QCOMPARE(pb.page->filterItem->text(), u"FILTRAR POR... Armado"_s);
        pb.page->filterItem->trigger();
        QCOMPARE(pb.ids(), QList<int>{1});
        PageBench empty(QList<LogRow>{});
        empty.page->preparePopup();
        QVERIFY(!empty.page->FILTRI->isEnabled());
    }

    // Column 0 is coloured by category and the other columns by the date band. In date order the
    // view rows are 1, 0, 2, 3, so their categories run 1 to 4. An unlisted category, 9, stays
    // white.
    void rowColours()
    {
        PageBench pb;
        const auto background = [&](int row, int column) {
            return pb.page->model()->index(row, column).data(Qt::BackgroundRole).value<QColor>();
        };
        QCOMPARE(background(0, 0), QColor(0, 255, 0));   // arming
        QCOMPARE(background(1, 0), QColor(255, 43, 43)); // alarm
        QCOMPARE(background(2, 0), QColor(255, 255, 0)); // fault
        QCOMPARE(background(3, 0), QColor(0, 128, 192)); // identification
        QCOMPARE(background(0, 3), QColor(209, 209, 209));
        QCOMPARE(background(3, 3), QColor(Qt::white));
        PageBench unknown({{0, 5, 0, 9, u"?"_s, u"x"_s, u"y"_s, u"---"_s, T0, false}});
        QCOMPARE(unknown.page->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(),
                 QColor(Qt::white));
    }

    // The log is replaced while the page is sorted descending. The page must drop its four old
    // rows and show the new one without being told to reload.
    void rowsFollowTheLog()
    {
        PageBench pb;
        pb.page->sortColumn(1);
        pb.page->sortColumn(1);
        QCOMPARE(pb.page->model()->rowCount(), 4);
        pb.fill({{9, 5, 0, 3, u"FALLAS"_s, u"x"_s, u"y"_s, u"---"_s, T0, true}});
        QCOMPARE(pb.page->model()->rowCount(), 1);
        QCOMPARE(pb.ids(), QList<int>{9});
    }
};

// The page needs a QApplication, which this macro creates. The moc include that follows is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestEventLogPage)
#include "tst_eventlogpage.moc"
