// The phone book, system events, Contact ID and timers pages on the real main window: what the
// installer edits, which rows a model lacks, and a send and a get of each page through the
// exchange with the simulated panel.

#include "data/clientdataset.h"
#include "data/models.h"
#include "lang/localetexts.h"
#include "lang/vocabulary.h"
#include "link/datamodulelinkdata.h"
#include "support/gridinput.h"
#include "support/linkbench.h"
#include "support/recorders.h"
#include "ui/grid/editors.h"
#include "ui/grid/gridmodel.h"
#include "ui/grid/gridroles.h"
#include "ui/grid/gridview.h"
#include "ui/mainwindow.h"
#include "ui/modellayout.h"
#include "ui/pages/contactid/contactidpage.h"
#include "ui/pages/phones/phonespage.h"
#include "ui/pages/systemevents/systemeventspage.h"
#include "ui/pages/timers/timerspage.h"
#include "zonesfixture.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace kestrova;
using namespace kestrova::test;

namespace {

// The whole list of messages is compared with this one, so an exchange passes only if it showed
// exactly one box with this text. An extra box fails the test just as a missing one does.
const QStringList kSuccess{u"Operación exitosa"_s};

// The main window over a new installation of `model`, its exchange on the simulated panel.
struct Window {
    explicit Window(int model)
        : f(model), window(*f.dm, bench.session),
          data(
              *f.dm, [this] { return f.dm->GetSystemType(); },
              [](int index) { return ModelNames().value(index); })
    {
        bench.connect();
        bench.session.setData(&data);
        // The status record is 448 zero bytes except byte 60, which carries the model number. The
        // simulated panel so reports the same model that the window is laid out for; keep both
        // taken from `model`.
        QByteArray status(448, '\0');
        status[60] = char(model);
        bench.panel.setStatusRecord(status);
        window.resize(1280, 900);
        window.show();
        // In a constructor QVERIFY only leaves the constructor. A failure here is recorded, but
        // the test body goes on with a window whose layout was not fitted to the model.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        layoutMainWindowForModel(window, model); // as when the installation is opened
    }

    // Returns null when the page at `index` holds no widget of type `Page`, so each caller checks
    // the result before using it. The short wait lets pending layout and paint events run before a
    // test looks at what is visible.
    template <class Page> Page* show(int index)
    {
        window.setActivePage(index);
        auto* page = window.page(index)->findChild<Page*>();
        if (page)
            QTest::qWait(20);
        return page;
    }

    // Ctrl+Alt+Q (send) or Ctrl+Alt+W (get) on the visible page, run to the end.
    QStringList exchange(bool write)
    {
        // The recorder is made before the shortcut is pressed, so that it is already in place for
        // any box shown while the exchange starts or runs.
        MessageRecorder boxes;
        QTest::keyClick(&window, write ? Qt::Key_Q : Qt::Key_W,
                        Qt::ControlModifier | Qt::AltModifier);
        bench.run();
        return boxes.texts();
    }

    void screenshot(const QString& name)
    {
        // Pictures are written only when KESTROVA_SCREENSHOTS names a directory. The result of the
        // save is not checked, so screenshots have no influence on whether a test passes.
        const QString dir = qEnvironmentVariable("KESTROVA_SCREENSHOTS");
        if (!dir.isEmpty())
            window.grab().save(QDir(dir).filePath(name + u".png"_s));
    }

    ZonesFixture f;
    SessionBench bench;
    MainWindow window;
    DataModuleLinkData data;
};

// Replaces the selection by the given rows, counted from 0. Each call adds to the selection, and
// the Rows flag widens the single index in column 0 to its full row. The current cell is left
// where it was.
void select(GridView* grid, const QList<int>& rows)
{
    grid->clearSelection();
    for (int r : rows)
        grid->selectionModel()->select(grid->model()->index(r, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Opens the cell's editor, types `keys` and ends the edit with Enter.
void type(GridView* grid, int row, int column, const QString& keys)
{
    const QModelIndex index = grid->model()->index(row, column);
    grid->setCurrentIndex(index);
    QVERIFY(grid->openEditor(index));
    QWidget* editor = grid->openEditorWidget();
    QVERIFY(editor);
    // The editor is either a plain line edit or a combo box. A combo is typed into through its own
    // line edit, which exists only if the combo is editable; for any other editor `line` stays
    // null and the check below fails.
    QLineEdit* line = qobject_cast<QLineEdit*>(editor);
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        line = combo->lineEdit();
    QVERIFY(line);
    line->selectAll();
    QTest::keyClicks(line, keys);
    QTest::keyClick(line, Qt::Key_Return);
    // The editor may go away only after events have been processed, so this waits instead of
    // checking once. Callers can compare the stored value as soon as `type` returns.
    QTRY_VERIFY(!grid->openEditorWidget());
}

QString cell(GridView* grid, int row, int column)
{
    return grid->model()->index(row, column).data().toString();
}

// Reads the value in the data set, while `cell` reads the text the grid displays. Rows count from
// 0 here, but SetRecNo and RecNo count from 1: row 2 is record 3.
QVariant stored(ClientDataSet& ds, int row, const QString& field)
{
    return ds.valueAt(row, ds.def().fieldIndex(field));
}

} // namespace

class TestPhonePages : public QObject {
    Q_OBJECT
private slots:
    void phoneBook()
    {
        Window w(6);
        auto* page = w.show<PhonesPage>(4);
        QVERIFY(page);
        QCOMPARE(page->PageControl_Telefoni->tabText(1), u"PARAMETROS DE LLAMADA"_s);
        QVERIFY(page->TabSheet30->findChild<QComboBox*>(u"DBComboBox35"_s));
        GridView* grid = page->DBGrid3;
        const int tel = grid->columnOfField(u"_Tel"_s);
        // Only digits and "+" get into a number.
        type(grid, 1, tel, u"+39-12 a34"_s);
        QCOMPARE(stored(*w.f.dm->CDSet_Phone, 1, u"_Tel"_s).toString(), u"+391234"_s);
        // A flag click changes the clicked phone only, whatever looks selected.
        select(grid, {0, 1, 2});
        grid->toggleCell(2, grid->columnOfField(u"_TelProg"_s));
        QCOMPARE(stored(*w.f.dm->CDSet_Phone, 2, u"_TelProg"_s).toBool(), true);
        QCOMPARE(stored(*w.f.dm->CDSet_Phone, 1, u"_TelProg"_s).toBool(), false);
        w.screenshot(u"phones"_s);

        QCOMPARE(w.exchange(true), kSuccess);
        // The second phone's number starts at byte 16. Its seven characters are followed by a zero
        // byte, and the explicit length 8 keeps that zero in the expected array, since a plain C
        // string would end before it.
        QCOMPARE(w.bench.panel.storedBlock(30, 0).mid(16, 8), QByteArray("+391234\0", 8));
        // Only row 2 had its flag set, and 1 << 2 is 0x04. A wrong bit, or a flag spread to the
        // other selected rows, would give another value.
        QCOMPARE(quint8(w.bench.panel.storedBlock(31, 0).at(12)), quint8(0x04));
        QByteArray numbers = w.bench.panel.storedBlock(30, 0);
        // Seven characters replace seven, so the zero byte after the number and everything behind
        // it stay at their offsets.
        numbers.replace(16, 7, "5550000");
        w.bench.panel.setStoredBlock(30, 0, numbers);
        QCOMPARE(w.exchange(false), kSuccess);
        QCOMPARE(cell(grid, 1, tel), u"5550000"_s);
    }

    void systemEvents()
    {
        Window w(7); // VM-G: no telephone-line events
        auto* page = w.show<SystemEventsPage>(9);
        QVERIFY(page);
        GridView* grid = page->DBGrid32;
        ClientDataSet& events = *w.f.dm->CDSet_Eventi_Sistema;
        // Titles follow the phone book.
        ClientDataSet& phones = *w.f.dm->CDSet_Phone;
        phones.SetRecNo(3);
        phones.Edit();
        phones.FieldByName(u"_Nome"_s).SetAsString(u"OFICINA"_s);
        phones.Post();
        // Column 2 belongs to phone 1, so phone n is titled in column n + 1: record 3 of the phone
        // book gives the title of column 4.
        QCOMPARE(grid->model()->headerData(4, Qt::Horizontal).toString(), u"OFICINA"_s);
        // "Call" on row 20 with rows 15 (unavailable) and 3 selected.
        select(grid, {2, 14, 19});
        pickInCell(grid, 19, 2, u"Call"_s);
        QCOMPARE(stored(events, 19, u"_Tel1"_s).toString(), u"Call"_s);
        QCOMPARE(stored(events, 2, u"_Tel1"_s).toString(), u"Call"_s);
        QCOMPARE(stored(events, 14, u"_Tel1"_s).toString(), CallTypeNames().at(0));
        // A voice call on an SMS-only event is flagged red, bold and struck out.
        const QModelIndex flagged = grid->model()->index(19, 2);
        QVERIFY(flagged.data(Qt::FontRole).value<QFont>().strikeOut());
        QCOMPARE(flagged.data(Qt::ForegroundRole).value<QColor>(), QColor(0xFF, 0, 0));
        // Row 2 received the same "Call" as row 19 but is not struck out, so the mark depends on
        // the event as well as on the chosen call type.
        QVERIFY(!grid->model()->index(2, 2).data(Qt::FontRole).value<QFont>().strikeOut());
        QVERIFY(grid->model()->index(15, 1).data(Qt::FontRole).value<QFont>().strikeOut());
        QVERIFY(!grid->openEditor(grid->model()->index(15, 3)));
        w.screenshot(u"systemevents"_s);

        QCOMPARE(w.exchange(true), kSuccess);
        // Each event takes eight characters, one per phone, so row 2 starts at 2 * 8 = 16. "V"
        // stands for the call set for phone 1, and the seven dashes are the phones left alone.
        QCOMPARE(w.bench.panel.storedBlock(32, 0).mid(16, 8), QByteArray("V-------"));
        // Row 19 starts at 19 * 8 = 152. With 64 bytes to a part that is 2 * 64 + 24, hence part
        // 2, byte 24.
        QCOMPARE(w.bench.panel.storedBlock(32, 2).mid(24, 1), QByteArray("V")); // row 20
        QByteArray block = w.bench.panel.storedBlock(32, 0);
        // Byte 16 + 7 is row 2, phone 8, which the grid shows in column 8 + 1 = 9. That is the
        // cell read after the get.
        block[16 + 7] = 'S';
        w.bench.panel.setStoredBlock(32, 0, block);
        QCOMPARE(w.exchange(false), kSuccess);
        QCOMPARE(cell(grid, 2, 9), u"SMS"_s);
    }

    void contactId_data()
    {
        QTest::addColumn<int>("model");
        // Tells whether the model has the event in row 23. The same test body runs for both models
        // and expects this row to follow the flag, in its name as well as in the toggle.
        QTest::addColumn<bool>("row24");
        QTest::newRow("VM-G") << 7 << false;
        QTest::newRow("TA2") << 2 << true;
    }
    void contactId()
    {
        QFETCH(int, model);
        QFETCH(bool, row24);
        Window w(model);
        auto* page = w.show<ContactIdPage>(10);
        QVERIFY(page);
        ClientDataSet& events = *w.f.dm->CDSet_ContactID_Eventi;
        GridView* grid = page->DBGrid31;
        // The sheet has to be the current one first: a grid on a hidden tab is not visible, and
        // the checks below work on it as the installer would.
        page->PageControl_FPT->setCurrentWidget(page->TabSheet34);
        QVERIFY(grid->isVisible());
        QVERIFY(grid->isColumnHidden(4)); // receivers 2 .. 8 are not offered
        QCOMPARE(cell(grid, 23, 1) == u"INDISPONIBL"_s, !row24);
        QCOMPARE(cell(grid, 21, 1), u"INDISPONIBL"_s);
        // A toggle spreads over the selected rows that the panel has.
        select(grid, {2, 21, 23, 29});
        grid->toggleCell(29, 3);
        QCOMPARE(stored(events, 29, u"_Tel1"_s).toBool(), true);
        QCOMPARE(stored(events, 2, u"_Tel1"_s).toBool(), true);
        QCOMPARE(stored(events, 21, u"_Tel1"_s).toBool(), false);
        // Row 23 was in the selection for both models. It takes the toggle only on the model that
        // has the event, whereas row 21 is skipped on both.
        QCOMPARE(stored(events, 23, u"_Tel1"_s).toBool(), row24);
        grid->toggleCell(0, 3); // unavailable: nothing
        QCOMPARE(stored(events, 0, u"_Tel1"_s).toBool(), false);
        // A typed code keeps one to three digits.
        grid->clearSelection();
        // The "x" is refused while typing, so "4x2" leaves "42".
        type(grid, 29, 2, u"4x2"_s);
        QCOMPARE(stored(events, 29, u"_CodiceIDC"_s).toString(), u"42"_s);
        pickInCell(grid, 30, 2, u"602"_s);
        QCOMPARE(stored(events, 30, u"_CodiceIDC"_s).toString(), u"602"_s);
        w.screenshot(u"contactid-events-"_s + QString::number(model));

        // Receivers: a backup receiver chooses no report format.
        page->PageControl_FPT->setCurrentWidget(page->TabSheet33);
        GridView* receivers = page->DBGrid30;
        const int format = receivers->columnOfField(u"_FPT_Cod"_s);
        QVERIFY(!receivers->openEditor(receivers->model()->index(1, format)));
        // Every receiver cell but the number is drawn on the grey background.
        QCOMPARE(receivers->model()->index(0, 1).data(GridRole::Kind).toInt(),
                 int(CellKind::Framed));
        pickInCell(receivers, 2, format, u"SIA FSK"_s);
        // 4+2 codes: zones 1 to 10 take "1A".
        page->PageControl_FPT->setCurrentWidget(page->TabSheet35);
        select(page->DBGrid2, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
        pickInCell(page->DBGrid2, 0, 2, u"1A"_s);
        for (int zone = 0; zone < 10; ++zone)
            QCOMPARE(stored(w.f.zones(), zone, u"_FPT_AllZona"_s).toString(), u"1A"_s);
        // Zone 11 was outside the selection and keeps "00", which shows that the pick reached the
        // selected rows and stopped there.
        QCOMPARE(stored(w.f.zones(), 10, u"_FPT_AllZona"_s).toString(), u"00"_s);
        w.screenshot(u"contactid-codes-"_s + QString::number(model));

        // An account code takes 0-9, A-F and "+" only, letters in upper case.
        page->PageControl_FPT->setCurrentWidget(page->TabSheetCidSystem);
        auto* account = page->TabSheetCidSystem->findChild<QLineEdit*>(u"DBEdit27"_s);
        QVERIFY(account);
        account->setFocus();
        account->selectAll();
        // The "g" is refused and the "b" is raised to upper case, so "1g+b9" becomes "1+B9".
        QTest::keyClicks(account, u"1g+b9"_s);
        QTest::keyClick(account, Qt::Key_Return);
        ClientDataSet& master = *w.f.dm->CDSet_Kestrova;
        // RecNo counts from 1 and `stored` from 0, hence the subtraction.
        QCOMPARE(stored(master, master.RecNo() - 1, u"_ContactID_IDImp3"_s).toString(), u"1+B9"_s);
        w.screenshot(u"contactid-system-"_s + QString::number(model));

        QCOMPARE(w.exchange(true), kSuccess);
        // Event codes take two bytes each, low byte first. Row 29 lies at 29 * 2 = 58, and its
        // code 42 is 0x2A followed by 0x00.
        QCOMPARE(w.bench.panel.storedBlock(35, 0).mid(58, 2), QByteArray("\x2A\x00", 2));
        // Byte 29 holds the receivers of row 29. Only the first receiver was switched on, so only
        // the lowest bit is set.
        QCOMPARE(quint8(w.bench.panel.storedBlock(36, 0).at(29)), quint8(0x01));
        // A two-character zone code travels as one byte: "1A" is 0x1A. Ten of them are followed by
        // a zero for zone 11, whose code is still "00".
        QCOMPARE(w.bench.panel.storedBlock(49, 2).left(11),
                 QByteArray("\x1A", 1).repeated(10) + '\0');
        QCOMPARE(quint8(w.bench.panel.storedBlock(49, 6).at(2)), quint8(2));
        QByteArray codes = w.bench.panel.storedBlock(35, 0);
        // Low byte first again: 0x40 + 0x01 * 256 = 64 + 256 = 320, the code expected in the cell
        // after the get.
        codes[58] = char(0x40);
        codes[59] = char(0x01);
        w.bench.panel.setStoredBlock(35, 0, codes);
        QCOMPARE(w.exchange(false), kSuccess);
        QCOMPARE(cell(grid, 29, 2), u"320"_s);
    }

    // At 1280 x 1024 every column of these grids is in view, and the event names whole.
    void columnsInView_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("textColumn"); // -1: no text to check
        QTest::newRow("4+2 zone codes, bypass hidden") << 10 << u"DBGrid2"_s << -1;
        QTest::newRow("timer flags 5..8 hidden") << 11 << u"DBGrid34"_s << -1;
        QTest::newRow("period end dates hidden") << 11 << u"DBGrid35"_s << -1;
        QTest::newRow("system event names cut") << 9 << u"DBGrid32"_s << 1;
    }
    void columnsInView()
    {
        QFETCH(int, page);
        QFETCH(QString, grid);
        QFETCH(int, textColumn);
        Window w(6);
        w.window.resize(1280, 1024);
        w.window.setActivePage(page);
        auto* view = w.window.page(page)->findChild<GridView*>(grid);
        QVERIFY(view);
        // Bring up the sub-page that holds the grid.
        for (QWidget* up = view; up; up = up->parentWidget()) {
            // Climbs from the grid to the window and switches each tab widget on the way to the
            // tab that contains the grid. Nested tab widgets are therefore handled too; with just
            // one level switched the grid could stay hidden.
            if (auto* tabs = qobject_cast<QTabWidget*>(up)) {
                for (int i = 0; i < tabs->count(); ++i) {
                    if (tabs->widget(i)->isAncestorOf(view))
                        tabs->setCurrentIndex(i);
                }
            }
        }
        QVERIFY(view->isVisible());
        QTest::qWait(20);
        QHeaderView* top = view->horizontalHeader();
        for (int c = 0; c < top->count(); ++c) {
            if (view->isColumnHidden(c))
                continue;
            // The right edge of the column, its position plus its width, must not pass the
            // viewport's width. A failure prints the column's title, so the log tells which one is
            // out of view.
            QVERIFY2(top->sectionViewportPosition(c) + top->sectionSize(c) <=
                         view->viewport()->width(),
                     qPrintable(view->model()->headerData(c, Qt::Horizontal).toString()));
        }
        if (textColumn < 0)
            return;
        const QFontMetrics fm(view->font());
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            const QString text = cell(view, row, textColumn);
            // Ten pixels are kept for the space around the text: a name 100 pixels wide needs a
            // column of at least 110. Each row is measured, since any single long name could be
            // cut.
            QVERIFY2(fm.horizontalAdvance(text) + 10 <= top->sectionSize(textColumn),
                     qPrintable(text));
        }
    }

    void timers()
    {
        Window w(3);
        auto* page = w.show<TimersPage>(11);
        QVERIFY(page);
        ClientDataSet& days = *w.f.dm->CDSet_Time_Day;
        ClientDataSet& timers = *w.f.dm->CDSet_Time_Timers;
        // Timer 3 on Monday, then Tuesday: timer 3 stays selected, the boxes name both.
        page->DBGrid33->setCurrentIndex(page->DBGrid33->model()->index(1, 1));
        page->DBGrid34->setCurrentIndex(page->DBGrid34->model()->index(2, 1));
        QCOMPARE(timers.RecNo(), 3);
        page->DBGrid33->setCurrentIndex(page->DBGrid33->model()->index(2, 1));
        QCOMPARE(days.RecNo(), 3);
        QCOMPARE(timers.RecNo(), 3);
        QCOMPARE(page->rememberedTimer(), 3);
        QCOMPARE(page->GroupBox82->title(), stored(days, 2, u"_Nome"_s).toString());
        QCOMPARE(page->GroupBoxLinks->title(), u"TEMPORIZADOR N°3"_s);
        // A time typed past the day is refused; the last minute of the day is taken.
        const QString sep = SystemTimeSeparator();
        const QVariant before = stored(timers, 2, u"_Ora"_s);
        type(page->DBGrid34, 2, 2, u"2570"_s);
        QCOMPARE(stored(timers, 2, u"_Ora"_s), before);
        type(page->DBGrid34, 2, 2, u"2359"_s);
        QCOMPARE(stored(timers, 2, u"_Ora"_s).toString(), u"23"_s + sep + u"59"_s);
        // Link rows name the user their _ID names, as the user is called now.
        ClientDataSet& users = *w.f.dm->CDSet_Utenti;
        users.SetRecNo(5);
        users.Edit();
        users.FieldByName(u"_Nome"_s).SetAsString(u"PORTERO"_s);
        users.Post();
        QCOMPARE(cell(page->DBGrid36, 4, 1), u"PORTERO"_s);
        pickInCell(page->DBGrid37, 1, 2, u"HABILITADO"_s);
        // A clear flag leaves its cell empty, a set one shows the mark; a click sets it.
        const QModelIndex flag = page->DBGrid34->model()->index(2, 6);
        QCOMPARE(flag.data(GridRole::Kind).toInt(), int(CellKind::NoBox));
        page->DBGrid34->toggleCell(2, 6);
        QCOMPARE(stored(timers, 2, u"_DataEscusione4"_s).toBool(), true);
        QCOMPARE(flag.data(GridRole::Kind).toInt(), int(CellKind::Check));
        // The holiday periods title the flag columns.
        type(page->DBGrid35, 1, 1, u"VERANO"_s);
        QCOMPARE(page->DBGrid34->model()->headerData(4, Qt::Horizontal).toString(), u"VERANO"_s);
        w.screenshot(u"timers"_s);

        QCOMPARE(w.exchange(true), kSuccess);
        QCOMPARE(w.bench.panel.storedBlock(42, 0).mid(14 * 2 + 4, 2), QByteArray("\x17\x3B", 2));
        QCOMPARE(w.bench.panel.storedBlock(43, 2).mid(17, 1), QByteArray("1"));
        QByteArray bands = w.bench.panel.storedBlock(42, 0);
        bands[14 * 2 + 4] = 7;
        bands[14 * 2 + 5] = 5;
        w.bench.panel.setStoredBlock(42, 0, bands);
        QCOMPARE(w.exchange(false), kSuccess);
        days.SetRecNo(3);
        QCOMPARE(cell(page->DBGrid34, 2, 2), u"07"_s + sep + u"05"_s);
    }
};

QTEST_MAIN(TestPhonePages)
#include "tst_phonepages.moc"
