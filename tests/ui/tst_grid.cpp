#include "lang/vocabulary.h"
#include "ui/grid/celldelegate.h"
#include "ui/grid/colours.h"
#include "ui/grid/gridlook.h"
#include "ui/grid/gridroles.h"
#include "ui/grid/multiapply.h"
#include "ui/grid/zonetypes.h"

#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace kestrova;

using Writes = QList<ZoneTypeWrite>;
Q_DECLARE_METATYPE(ApplyRule)

class TestGrid : public QObject {
    Q_OBJECT

private slots:
    void applyRowsBySelection_data();
    void applyRowsBySelection();
    void zoneTypePairing_data();
    void zoneTypePairing();
    void fitColumns_data();
    void fitColumns();
    void checkBoxIsCentred();
    void dropDownWidth();
    void cellLooks_data();
    void cellLooks();
    void checkCells();
    void paintingStaysInItsCell();
};

// ---------------------------------------------------------------------------------------------

void TestGrid::applyRowsBySelection_data()
{
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<ApplyRule>("rule");
    QTest::addColumn<QList<bool>>("gate"); // the gate field by row
    QTest::addColumn<QList<int>>("written");

    const QList<bool> allOpen{true, true, true, true, true, true};
    const QList<bool> row2Closed{true, true, false, true, true, true};
    const ApplyRule combo = ApplyRule::combo();
    const ApplyRule check = ApplyRule::check();
    const ApplyRule gated = ApplyRule::check(u"_EnablePzX"_s);
    const ApplyRule lookup = ApplyRule::lookup(u"_EnablePzX"_s);

    QTest::newRow("combo, no selection: only the clicked row")
        << QList<int>{} << 1 << combo << allOpen << QList<int>{};
    QTest::newRow("combo, one selected row that is not the clicked one is written too")
        << QList<int>{4} << 1 << combo << allOpen << QList<int>{4};
    QTest::newRow("combo, several rows in row order")
        << QList<int>{5, 0, 3} << 1 << combo << allOpen << QList<int>{0, 3, 5};
    QTest::newRow("combo ignores the gate column of other editors")
        << QList<int>{2, 3} << 1 << combo << row2Closed << QList<int>{2, 3};
    QTest::newRow("check, one selected row: only the clicked row")
        << QList<int>{4} << 1 << check << allOpen << QList<int>{};
    QTest::newRow("check, the clicked row alone selected: nothing else")
        << QList<int>{1} << 1 << check << allOpen << QList<int>{};
    QTest::newRow("check, two selected rows copy the clicked value")
        << QList<int>{1, 4} << 1 << check << allOpen << QList<int>{4};
    QTest::newRow("check with gate: a closed row keeps its value")
        << QList<int>{1, 2, 3} << 1 << gated << row2Closed << QList<int>{3};
    QTest::newRow("check without gate writes a closed row")
        << QList<int>{1, 2, 3} << 1 << check << row2Closed << QList<int>{2, 3};
    QTest::newRow("lookup, one selected row: only the clicked row")
        << QList<int>{3} << 1 << lookup << allOpen << QList<int>{};
    QTest::newRow("lookup, gated rows")
        << QList<int>{0, 2, 5} << 1 << lookup << row2Closed << QList<int>{0, 5};
    QTest::newRow("no rule: never copied")
        << QList<int>{0, 2, 5} << 1 << ApplyRule::none() << allOpen << QList<int>{};
    QTest::newRow("a row selected twice is written once")
        << QList<int>{3, 3, 0} << 1 << combo << allOpen << QList<int>{0, 3};
}

void TestGrid::applyRowsBySelection()
{
    QFETCH(QList<int>, selected);
    QFETCH(int, clicked);
    QFETCH(ApplyRule, rule);
    QFETCH(QList<bool>, gate);
    QFETCH(QList<int>, written);
    QCOMPARE(applyRows(selected, clicked, rule, [&](int r) { return gate.value(r); }), written);
}

// ---------------------------------------------------------------------------------------------

static QStringList zoneTypes(const QMap<int, QString>& set)
{
    QStringList types(64, ZoneTypeNames().at(1)); // "No- EOL Fin de Linea" everywhere
    for (auto it = set.begin(); it != set.end(); ++it)
        types[it.key() - 1] = it.value();
    return types;
}

void TestGrid::zoneTypePairing_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<bool>("expansion");
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<int>("zone");
    QTest::addColumn<QString>("newType");
    QTest::addColumn<Writes>("writes");

    const QString none = u"No configurada"_s;
    const QString wireless = u"Inalámbrica"_s;
    const QString twoZones = u"2Zonas-4.7K-8.2K"_s;
    const QString threeZones = u"3Z-4.7K-2.2K-1K"_s;
    const QString single = u"1Resistencia-1K"_s;
    const QString eol = ZoneTypeNames().at(1);

    QTest::newRow("TA1 zone 3 two-zone type: zone 7 follows, zone 11 freed")
        << 1 << false << zoneTypes({}) << 3 << twoZones << Writes{{7, twoZones}, {11, none}};
    QTest::newRow("TA1 two-zone type keeps a wireless zone 11")
        << 1 << false << zoneTypes({{11, wireless}}) << 3 << twoZones << Writes{{7, twoZones}};
    QTest::newRow("TA1 single type frees zones 7 and 11")
        << 1 << false << zoneTypes({{7, twoZones}, {11, eol}}) << 3 << single
        << Writes{{7, none}, {11, none}};
    QTest::newRow("TA1 single type keeps unconfigured and wireless zones")
        << 1 << false << zoneTypes({{7, none}, {11, wireless}}) << 3 << single << Writes{};
    QTest::newRow("TA1 three-zone type occupies zones 7 and 11")
        << 1 << false << zoneTypes({}) << 3 << threeZones
        << Writes{{7, threeZones}, {11, threeZones}};
    QTest::newRow("VM-1 has four board zones too")
        << 4 << false << zoneTypes({}) << 4 << twoZones << Writes{{8, twoZones}, {12, none}};
    QTest::newRow("TA2 eight board zones: zone 3 pairs with 11 and 19")
        << 2 << false << zoneTypes({}) << 3 << twoZones << Writes{{11, twoZones}, {19, none}};
    QTest::newRow("an enabled input expansion: no other zone changes")
        << 1 << true << zoneTypes({{7, twoZones}}) << 3 << single << Writes{};
    QTest::newRow("expansion zone 9 of an 8-board-zone model: only itself")
        << 2 << false << zoneTypes({}) << 9 << single << Writes{};
    QTest::newRow("expansion zone 5 of TA1: only itself")
        << 1 << false << zoneTypes({}) << 5 << single << Writes{};
    QTest::newRow("VM-3 board zone frees its expansion pair like any 8-zone model")
        << 6 << false << zoneTypes({}) << 1 << single << Writes{{9, none}, {17, none}};
}

void TestGrid::zoneTypePairing()
{
    QFETCH(int, model);
    QFETCH(bool, expansion);
    QFETCH(QStringList, types);
    QFETCH(int, zone);
    QFETCH(QString, newType);
    QFETCH(Writes, writes);
    QCOMPARE(pairZoneType(model, expansion, zone, newType, types), writes);
}

// ---------------------------------------------------------------------------------------------

using FitColumns = QList<FitColumn>;
Q_DECLARE_METATYPE(FitColumns)

void TestGrid::fitColumns_data()
{
    QTest::addColumn<FitColumns>("columns");
    QTest::addColumn<int>("clientWidth");
    QTest::addColumn<QList<int>>("widths");

    QTest::newRow("spare width spread, first column never stretched")
        << FitColumns{{40, 0}, {100, 100}, {100, 100}} << 440 << QList<int>{40, 200, 200};
    QTest::newRow("a narrow grid never goes below the designed widths")
        << FitColumns{{40, 0}, {100, 100}, {100, 80}} << 200 << QList<int>{40, 100, 80};
    QTest::newRow("a narrow grid shrinks wide columns down to their designed widths")
        << FitColumns{{40, 0}, {300, 100}, {300, 100}} << 440 << QList<int>{40, 200, 200};
    QTest::newRow("hidden columns neither count nor change")
        << FitColumns{{40, 0}, {100, 100}, {77, 100, false}} << 340 << QList<int>{40, 300, 77};
    QTest::newRow("integer division leaves the rest")
        << FitColumns{{0, 0}, {10, 10}, {10, 10}, {10, 10}} << 40 << QList<int>{0, 13, 13, 13};
    QTest::newRow("fitting twice changes nothing")
        << FitColumns{{40, 0}, {250, 100}, {250, 100}} << 540 << QList<int>{40, 250, 250};
}

void TestGrid::fitColumns()
{
    QFETCH(FitColumns, columns);
    QFETCH(int, clientWidth);
    QFETCH(QList<int>, widths);
    QCOMPARE(fitColumnWidths(columns, clientWidth), widths);
}

void TestGrid::checkBoxIsCentred()
{
    // A 30 x 17 cell at (100, 50): x0 = 100 + 19 / 2 = 109, y0 = 50 + 6 / 2 = 53.
    const CheckBoxGeometry g = checkBoxGeometry(QRect(100, 50, 30, 17));
    QCOMPARE(g.frame, QRect(QPoint(107, 51), QPoint(120, 64)));
    QCOMPARE(g.check.size(), 14);
    QCOMPARE(g.check.first(), QLine(111, 57, 111, 59));
    QCOMPARE(g.check.last(), QLine(117, 54, 117, 56));
    for (const QLine& l : g.check)
        QVERIFY(g.frame.contains(l.p1()) && g.frame.contains(l.p2()));
}

void TestGrid::dropDownWidth()
{
    const QFontMetrics fm(QFont(u"DejaVu Sans"_s, 9));
    const QStringList items{u"Armado/Desarmado"_s, u"-"_s};
    const int longest = fm.horizontalAdvance(items.first()) + 28;
    QCOMPARE(comboDropDownWidth(fm, items, 20, 8, 17), longest);
    QCOMPARE(comboDropDownWidth(fm, items, longest, 8, 17), 0);
    QCOMPARE(comboDropDownWidth(fm, items, 20, 1, 17), longest + 17);
}

// ---------------------------------------------------------------------------------------------

void TestGrid::cellLooks_data()
{
    QTest::addColumn<bool>("selectedRow");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("focused");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<bool>("bold");

    const QColor white = sysColour(SysColour::Window);
    const QColor black = sysColour(SysColour::WindowText);
    QTest::newRow("selected rows keep the selection colours")
        << true << false << true << sysColour(SysColour::Highlight)
        << sysColour(SysColour::HighlightText) << false;
    QTest::newRow("read-only column")
        << false << true << true << sysColour(SysColour::InactiveBorder) << black << false;
    QTest::newRow("focused editable cell")
        << false << false << true << white << sysColour(SysColour::ActiveCaption) << true;
    QTest::newRow("plain cell") << false << false << false << white << black << false;
}

void TestGrid::cellLooks()
{
    QFETCH(bool, selectedRow);
    QFETCH(bool, readOnly);
    QFETCH(bool, focused);
    QFETCH(QColor, background);
    QFETCH(QColor, text);
    QFETCH(bool, bold);
    const CellLook look = baseCellLook(selectedRow, readOnly, focused);
    QCOMPARE(look.background, background);
    QCOMPARE(look.text, text);
    QCOMPARE(look.bold, bold);
}

static QImage paintCell(const QModelIndex& index, const QRect& cell, QSize imageSize)
{
    QImage image(imageSize, QImage::Format_RGB32);
    image.fill(Qt::green);
    QPainter painter(&image);
    CellDelegate delegate;
    QStyleOptionViewItem option;
    option.rect = cell;
    option.font = QFont(u"DejaVu Sans"_s, 9);
    option.state = QStyle::State_Enabled;
    delegate.paint(&painter, option, index);
    return image;
}

void TestGrid::checkCells()
{
    QStandardItemModel model(1, 3);
    auto set = [&](int col, bool checked, bool enabled) {
        const QModelIndex i = model.index(0, col);
        model.setData(i, int(CellKind::Check), GridRole::Kind);
        model.setData(i, checked, GridRole::Checked);
        model.setData(i, enabled, GridRole::CheckEnabled);
    };
    set(0, true, true);
    set(1, false, true);
    set(2, true, false); // disabled: never a check mark, whatever the value

    const QRect cell(0, 0, 40, 20);
    const CheckBoxGeometry g = checkBoxGeometry(cell);
    const QRgb black = sysColour(SysColour::WindowText).rgb();
    const QRgb white = sysColour(SysColour::Window).rgb();
    const QRgb silver = sysColour(SysColour::Silver).rgb();

    const QImage on = paintCell(model.index(0, 0), cell, cell.size());
    const QImage off = paintCell(model.index(0, 1), cell, cell.size());
    const QImage disabled = paintCell(model.index(0, 2), cell, cell.size());
    QCOMPARE(on.pixel(g.frame.topLeft()), black);
    QCOMPARE(on.pixel(g.check.first().p1()), black);
    QCOMPARE(off.pixel(g.frame.topLeft()), black);
    QCOMPARE(off.pixel(g.check.first().p1()), white);
    QCOMPARE(off.pixel(1, 1), white);
    QCOMPARE(disabled.pixel(1, 1), silver);
    QCOMPARE(disabled.pixel(g.check.first().p1()), silver);
    QCOMPARE(disabled.pixel(cell.center()), black); // the middle of the cross
}

void TestGrid::paintingStaysInItsCell()
{
    QStandardItemModel model(1, 5);
    const QList<CellKind> kinds{CellKind::Text, CellKind::Framed, CellKind::Check,
                                CellKind::Progress, CellKind::IconText};
    for (int c = 0; c < kinds.size(); ++c) {
        const QModelIndex i = model.index(0, c);
        model.setData(i, int(kinds.at(c)), GridRole::Kind);
        model.setData(i, u"A text far longer than the little cell it is painted in"_s,
                      Qt::DisplayRole);
        model.setData(i, 70, GridRole::Progress);
        model.setData(i, true, GridRole::CheckEnabled);
        QPixmap icon(40, 40);
        icon.fill(Qt::red);
        model.setData(i, icon, Qt::DecorationRole);
    }
    const QRect cell(20, 10, 30, 14);
    for (int c = 0; c < kinds.size(); ++c) {
        const QImage image = paintCell(model.index(0, c), cell, QSize(80, 40));
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (!cell.contains(x, y) && image.pixel(x, y) != QColor(Qt::green).rgb())
                    QFAIL(qPrintable(
                        u"kind %1 painted outside its cell at %2,%3"_s.arg(c).arg(x).arg(y)));
            }
        }
    }
}

QTEST_MAIN(TestGrid)
#include "tst_grid.moc"
