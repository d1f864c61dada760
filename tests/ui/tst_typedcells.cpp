// What the grid cells take as typed: a name cell that refused every key keeps its name, typed
// times and dates are whole ones or refused when the cell is left, and every text a command
// carries refuses a character beyond Latin-1 as it is typed, saying once what it takes.

#include "lang/localetexts.h"
#include "pagesfixture.h"
#include "support/recorders.h"
#include "ui/grid/editors.h"
#include "ui/grid/gridmodel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTabWidget>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace kestrova;
using namespace kestrova::test;

namespace {

struct Cell {
    WindowOnPage w;
    GridView* grid = nullptr;
    int column = -1;

    Cell(int model, MainPage page, const QString& gridName, const QString& field) : w(model, page)
    {
        grid = w.find<GridView>(gridName);
        QVERIFY2(grid, qPrintable(gridName));
        // Bring up the sub-pages that hold the grid.
        for (QWidget* up = grid; up; up = up->parentWidget()) {
            if (auto* tabs = qobject_cast<QTabWidget*>(up))
                WindowOnPage::showSheetOf(tabs, grid);
        }
        column = grid->columnOfField(field);
        QVERIFY(column >= 0);
    }
    ClientDataSet& dataSet() const { return grid->gridModel().dataSet(); }
    QString stored(int row) const
    {
        return dataSet()
            .valueAt(row, dataSet().def().fieldIndex(grid->gridModel().column(column).field))
            .toString();
    }
    void set(int row, const QString& value) const
    {
        setRow(dataSet(), row + 1, grid->gridModel().column(column).field, value);
    }
    // Opens the cell's editor over its whole text, types `keys` one by one (any character) and
    // leaves it with Enter.
    void type(int row, const QString& keys) const
    {
        const QModelIndex index = grid->model()->index(row, column);
        grid->setCurrentIndex(index);
        QVERIFY(grid->openEditor(index));
        auto* line = qobject_cast<QLineEdit*>(grid->openEditorWidget());
        QVERIFY(line);
        line->selectAll();
        for (const QChar c : keys) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(line, &press);
        }
        QTest::keyClick(line, Qt::Key_Return);
        QTRY_VERIFY(!grid->openEditorWidget());
    }
};

QString joined(const QStringList& parts, const QString& sep)
{
    return parts.join(sep);
}

} // namespace

class TestTypedCells : public QObject {
    Q_OBJECT
private slots:
    void nameCellKeepsItsNameWhenEveryLetterIsRefused()
    {
        Cell c(1, MainPage::Users, u"DBGrid6"_s, u"_Nome"_s);
        c.set(3, u"MARTA"_s);
        MessageRecorder boxes;
        c.type(3, u"Жанна Ω"_s);
        QCOMPARE(c.stored(3), u"MARTA"_s);
        // Said once, at the first refused key, naming the column.
        QCOMPARE(boxes.texts().size(), 1);
        const QString title = c.grid->model()->headerData(c.column, Qt::Horizontal).toString();
        QVERIFY(boxes.texts().first().startsWith(
            title + u": admite solo letras, cifras y signos de Latin-1"_s));
    }

    void typedTimesAndDates_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // empty: the old value stays
        QTest::addColumn<int>("boxes");

        const QString t = SystemTimeSeparator();
        const QString d = SystemDateSeparator();
        const int outputs = int(MainPage::Outputs);
        const int timers = int(MainPage::Timers);
        const auto pulse = [&](const char* row, const QString& typed, const QString& stored,
                               int boxes) {
            QTest::newRow(row) << outputs << u"DBGrid27"_s << u"_PulseDuration"_s << typed << stored
                               << boxes;
        };
        pulse("pulse: a whole time", u"013005"_s, joined({u"01"_s, u"30"_s, u"05"_s}, t), 0);
        pulse("pulse: the last second", u"175959"_s, joined({u"17"_s, u"59"_s, u"59"_s}, t), 0);
        pulse("pulse: letters then two digits", u"ab99"_s, QString(), 2);
        pulse("pulse: hour past 17", u"180000"_s, QString(), 1);
        pulse("pulse: minute 60", u"006000"_s, QString(), 1);
        pulse("pulse: second 75", u"000075"_s, QString(), 1);
        pulse("pulse: incomplete", u"0130"_s, QString(), 1);
        QTest::newRow("delay: hour past 17")
            << outputs << u"DBGrid27"_s << u"_PulseDelay"_s << u"990000"_s << QString() << 1;
        const auto timer = [&](const char* row, const QString& typed, const QString& stored,
                               int boxes) {
            QTest::newRow(row) << timers << u"DBGrid34"_s << u"_Ora"_s << typed << stored << boxes;
        };
        timer("timer: a whole time", u"0745"_s, u"07"_s + t + u"45"_s, 0);
        timer("timer: hour 24", u"2400"_s, QString(), 1);
        timer("timer: minute 60", u"1260"_s, QString(), 1);
        timer("timer: incomplete", u"12"_s, QString(), 1);
        const auto date = [&](const char* row, const QString& typed, const QString& stored,
                              int boxes) {
            QTest::newRow(row) << timers << u"DBGrid35"_s << u"_Data1"_s << typed << stored
                               << boxes;
        };
        date("date: a whole date", u"2412"_s, u"24"_s + d + u"12"_s, 0);
        date("date: the leap day", u"2902"_s, u"29"_s + d + u"02"_s, 0);
        date("date: no date", u"0000"_s, u"00"_s + d + u"00"_s, 0);
        date("date: 31 in April", u"3104"_s, QString(), 1);
        date("date: month 13", u"1013"_s, QString(), 1);
        date("date: day 35", u"3501"_s, QString(), 1);
        date("date: incomplete", u"1"_s, QString(), 1);
        QTest::newRow("date: the second date too")
            << timers << u"DBGrid35"_s << u"_Data2"_s << u"3213"_s << QString() << 1;
    }
    void typedTimesAndDates()
    {
        QFETCH(int, page);
        QFETCH(QString, grid);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(int, boxes);
        Cell c(3, MainPage(page), grid, field);
        // A start that no correction of the typed text gives.
        const QString sep = grid == u"DBGrid35"_s ? SystemDateSeparator() : SystemTimeSeparator();
        const QString before =
            joined({u"01"_s, u"02"_s, u"03"_s}, sep).left(grid == u"DBGrid27"_s ? 8 : 5);
        c.set(1, before);
        MessageRecorder said;
        c.type(1, typed);
        QCOMPARE(c.stored(1), stored.isEmpty() ? before : stored);
        QCOMPARE(said.texts().size(), boxes);
        if (boxes > 0) {
            // The last box refuses the entry, naming the column, and keeps the old value.
            const QString title = c.grid->model()->headerData(c.column, Qt::Horizontal).toString();
            const QString text = said.texts().last();
            QVERIFY2(text.startsWith(title + u": \""_s), qPrintable(text));
            QVERIFY2(text.contains(u"Se mantiene el valor anterior"_s), qPrintable(text));
        }
    }

    // Every grid text that a command carries to the panel.
    void travellingTextsRefuseBeyondLatin1_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        const auto row = [](const char* name, int model, MainPage page, const QString& grid,
                            const QString& field, const QString& typed, const QString& stored) {
            QTest::newRow(name) << model << int(page) << grid << field << typed << stored;
        };
        row("user name", 1, MainPage::Users, u"DBGrid6"_s, u"_Nome"_s, u"AЖB"_s, u"AB"_s);
        row("user code", 1, MainPage::Users, u"DBGrid6"_s, u"_Codice"_s, u"12٣3456"_s, u"123456"_s);
        row("dictionary word", 1, MainPage::Text, u"DBGrid43"_s, u"_Messaggio"_s, u"AЖB"_s,
            u"AB"_s);
        row("433 MHz device name", 1, MainPage::Wireless, u"DBGrid46"_s, u"_Nome"_s, u"AЖB"_s,
            u"AB"_s);
        row("868 MHz device name", 3, MainPage::Wireless, u"DBGrid9"_s, u"_Nome"_s, u"aЖ.b"_s,
            u"A.B"_s);
        row("868 MHz identifier", 3, MainPage::Wireless, u"DBGrid9"_s, u"_ID_Radio"_s,
            u"00a1Ж2b3c4d"_s, u"00A12B3C4D"_s);
        row("phone number", 1, MainPage::Phones, u"DBGrid3"_s, u"_Tel"_s, u"12Ж34"_s, u"1234"_s);
        row("phone PSTN prefix", 1, MainPage::Phones, u"DBGrid3"_s, u"_PrefixPSTN"_s, u"٣9"_s,
            u"9"_s);
        row("receiver number", 1, MainPage::ContactId, u"DBGrid30"_s, u"_Tel"_s, u"5Ω6"_s, u"56"_s);
        row("receiver GSM prefix", 1, MainPage::ContactId, u"DBGrid30"_s, u"_PrefixGSM"_s,
            u"1٣23"_s, u"123"_s);
    }
    void travellingTextsRefuseBeyondLatin1()
    {
        QFETCH(int, model);
        QFETCH(int, page);
        QFETCH(QString, grid);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        Cell c(model, MainPage(page), grid, field);
        // A wireless device takes a name and an identifier once it has a type.
        if (c.dataSet().def().field(u"_Tipo"_s))
            setRow(c.dataSet(), 1, u"_Tipo"_s, 1);
        MessageRecorder said;
        c.type(0, typed);
        QCOMPARE(c.stored(0).trimmed(), stored);
        QCOMPARE(said.texts().size(), 1);
        QVERIFY2(said.texts().first().contains(u": admite solo "_s),
                 qPrintable(said.texts().first()));
    }
};

QTEST_MAIN(TestTypedCells)
#include "tst_typedcells.moc"
