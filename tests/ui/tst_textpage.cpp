/*
 * Tests the page on which the installer types the words used in labels. One table gives the
 * records each model lets him edit, and it is checked against the rule function, the model's flags
 * and the opening of an editor. The other tests type into a real editor and follow the word to a
 * zone's label and to the flag that says the words are synced, or check which characters are
 * refused.
 */
#include "data/clientdataset.h"
#include "testpagehost.h"
#include "ui/grid/editors.h"
#include "ui/grid/gridview.h"
#include "ui/pages/text/textpage.h"
#include "zonesfixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace kestrova;
using namespace kestrova::test;

namespace {

struct Page {
    ZonesFixture f;
    TestPageHost host;
    std::unique_ptr<TextPage> page;
    explicit Page(int model) : f(model)
    {
        // The host must know the model before the page is built, since the page receives the host
        // in its constructor.
        host.model = [model] { return model; };
        page = std::make_unique<TextPage>(*f.dm, host);
        page->resize(600, 500);
        page->show();
    }
    // Takes a record number from 1, as the data rows do, and turns it into a model row from 0.
    bool editable(int recNo, int column = 1) const
    {
        QAbstractItemModel* m = page->DBGrid43->model();
        return m->flags(m->index(recNo - 1, column)) & Qt::ItemIsEditable;
    }
};

void typeText(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        // The event carries the character itself, so letters outside ASCII can be typed, and it
        // goes straight to the widget whatever has the focus.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

} // namespace

class TestTextPage : public QObject {
    Q_OBJECT
private slots:
    void wordsEditablePerModel_data();
    void wordsEditablePerModel();
    void typedWordReachesTheLabelsAndIsSentAgain();
    void wordRefusesWhatCannotTravel();
};

void TestTextPage::wordsEditablePerModel_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("recNo");
    QTest::addColumn<bool>("editable");

    QTest::newRow("VM-2 keeps its first word") << 5 << 1 << false;
    QTest::newRow("VM-2 word 2 is typed") << 5 << 2 << true;
    QTest::newRow("VM-2 word 31 is typed") << 5 << 31 << true;
    QTest::newRow("VM-2 keeps word 32") << 5 << 32 << false;
    QTest::newRow("VM-2 keeps the last word") << 5 << 187 << false;
    QTest::newRow("VM-1 keeps word 32") << 4 << 32 << false;
    QTest::newRow("VM-G keeps its first word") << 7 << 1 << false;
    QTest::newRow("VM-3 word 2 is typed") << 6 << 2 << true;
    QTest::newRow("TA2 first word is typed") << 2 << 1 << true;
    QTest::newRow("TA2 last word is typed") << 2 << 187 << true;
    QTest::newRow("TA1 word 32 is typed") << 1 << 32 << true;
}

void TestTextPage::wordsEditablePerModel()
{
    QFETCH(int, model);
    QFETCH(int, recNo);
    QFETCH(bool, editable);
    QCOMPARE(wordEditable(model, recNo), editable);
    Page p(model);
    QCOMPARE(p.f.dm->CDSet_Messaggi->RecordCount(), 187);
    QCOMPARE(p.editable(recNo), editable);
    QVERIFY2(!p.editable(recNo, 0), "the number column is never typed");
    QCOMPARE(p.page->DBGrid43->openEditor(p.page->DBGrid43->model()->index(recNo - 1, 1)),
             editable);
}

void TestTextPage::typedWordReachesTheLabelsAndIsSentAgain()
{
    Page p(2);
    p.host.state.MessagesSynced = true;
    ClientDataSet& zones = *p.f.dm->CDSet_Ingressi;
    zones.SetRecNo(3);
    zones.Edit();
    // The zone refers to its word by number. Word number 5 is in row 5, record 6, because the
    // numbers start at 0.
    zones.FieldByName(u"_IMsg2"_s).SetAsInteger(5);
    zones.Post();

    GridView* grid = p.page->DBGrid43;
    QVERIFY(grid->openEditor(grid->model()->index(5, 1))); // word number 5
    auto* edit = qobject_cast<GridLineEditor*>(grid->openEditorWidget());
    QVERIFY(edit);
    edit->selectAll();
    typeText(edit, u"Cocina"_s);
    QTest::keyClick(edit, Qt::Key_Return);
    ClientDataSet& words = *p.f.dm->CDSet_Messaggi;
    QTRY_COMPARE(words.valueAt(5, words.def().fieldIndex(u"_Messaggio"_s)).toString(), u"Cocina"_s);
    // Only the word was typed. The label stored with zone 3 must follow, since the zone refers to
    // that word.
    QCOMPARE(zones.valueAt(2, zones.def().fieldIndex(u"_Msg2"_s)).toString(), u"Cocina"_s);
    QCOMPARE(p.host.state.MessagesSynced, false);
}

void TestTextPage::wordRefusesWhatCannotTravel()
{
    Page p(6);
    GridView* grid = p.page->DBGrid43;
    QVERIFY(grid->openEditor(grid->model()->index(2, 1)));
    auto* edit = qobject_cast<GridLineEditor*>(grid->openEditorWidget());
    QVERIFY(edit);
    edit->selectAll();
    typeText(edit, u"Baño€ŁABCDEFGHIJKLMNOP"_s);
    // "ñ" is kept, while "€" and "Ł" are dropped. The rest is cut at 16 characters: the four of
    // "Baño" and the twelve from A to L.
    QCOMPARE(edit->text(), u"BañoABCDEFGHIJKL"_s);
}

QTEST_MAIN(TestTextPage)
#include "tst_textpage.moc"
