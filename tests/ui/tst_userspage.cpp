// The users page on the main window: codes shown and typed by the code length ("no code"
// included), the installer-code edit, names typed in Latin-1 only, and the partition checks
// a model has.

#include "data/datamodule.h"
#include "pagesfixture.h"
#include "ui/grid/binders.h"
#include "ui/grid/editors.h"
#include "ui/grid/gridmodel.h"
#include "ui/grid/gridroles.h"
#include "ui/pages/users/userspage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace kestrova;
using namespace kestrova::test;

namespace {

// Column numbers in DBGrid6. The partitions stand side by side, so partition 5 is four columns
// after partition 1.
enum { U_Nome = 1, U_Codice = 2, U_Tipo = 3, U_Pz1 = 4, U_Pz5 = 8 };

struct UsersWindow : WindowOnPage {
    UsersPage* page = nullptr;
    explicit UsersWindow(int model) : WindowOnPage(model, MainPage::Users)
    {
        page = window->findChild<UsersPage*>();
        QVERIFY(page);
        QTRY_VERIFY(page->DBGrid6->isVisible());
    }
    ClientDataSet& users() const { return *f.dm->CDSet_Utenti; }
    // Users are numbered from 1 in these helpers and rows from 0. This reads the code as it is
    // kept in the data set; `shown` reads it as the grid displays it, which differs once four
    // digits are chosen.
    QString stored(int user, const QString& field) const
    {
        return users().valueAt(user - 1, users().def().fieldIndex(field)).toString();
    }
    QString shown(int user, int column) const
    {
        return page->DBGrid6->model()->index(user - 1, column).data().toString();
    }
    // The installer clicks an item of the code-length group.
    void chooseLength(bool fourDigits)
    {
        // Button 1 is four digits and button 0 is six. A click, unlike setting the checked state,
        // also sends the signals of a real choice by the installer.
        page->DBRadioGroup1->buttons()->button(fourDigits ? 1 : 0)->click();
    }
    // Types into a cell's editor and leaves it with Enter.
    void type(int user, int column, const QString& keys)
    {
        GridView* grid = page->DBGrid6;
        const QModelIndex index = grid->model()->index(user - 1, column);
        grid->setCurrentIndex(index);
        QVERIFY(grid->openEditor(index));
        auto* line = qobject_cast<GridLineEditor*>(grid->openEditorWidget());
        QVERIFY(line);
        line->selectAll();
        // With no keys to type, the selected old text would stay and Enter would write it back.
        // Delete makes it a truly empty entry.
        if (keys.isEmpty())
            QTest::keyClick(line, Qt::Key_Delete);
        // Key by key, any character (QTest::keyClicks takes ASCII only).
        for (const QChar c : keys) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(line, &press);
        }
        QTest::keyClick(line, Qt::Key_Return);
        QTRY_VERIFY(!grid->openEditorWidget());
    }
};

} // namespace

class TestUsersPage : public QObject {
    Q_OBJECT
private slots:
    void codesFollowTheCodeLength_data()
    {
        QTest::addColumn<bool>("fourDigits");
        QTest::addColumn<QString>("typed"); // empty: the entry is cleared
        QTest::addColumn<QString>("stored");
        QTest::newRow("six digits typed") << false << "135790"
                                          << "135790";
        QTest::newRow("four digits typed") << true << "1357"
                                           << "1357";
        // "No code" is stored as six dashes for either length; only the display is shortened to
        // four.
        QTest::newRow("an empty entry is no code, six") << false << ""
                                                        << "------";
        QTest::newRow("an empty entry is no code, four") << true << ""
                                                         << "------";
        QTest::newRow("a short code is not taken") << false << "123"
                                                   << "111111";
        // The letters are refused, which leaves "12". That is too short for a four-digit code, so
        // the old code stays.
        QTest::newRow("letters are refused as they are typed") << true << "1a2b"
                                                               << "111111";
    }
    void codesFollowTheCodeLength()
    {
        QFETCH(bool, fourDigits);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        UsersWindow w(3);
        // A known code is stored first, so that a refused entry can be told from one that was
        // cleared.
        setRow(w.users(), 2, u"_Codice"_s, u"111111"_s);
        w.chooseLength(fourDigits);
        QCOMPARE(w.page->fourDigitCodes(), fourDigits);
        w.type(2, U_Codice, typed);
        QCOMPARE(w.stored(2, u"_Codice"_s), stored);
    }

    void codeColumnAndInstallerEditFollowTheRadioGroup()
    {
        UsersWindow w(1);
        setRow(w.users(), 1, u"_Codice"_s, u"123456"_s);
        setRow(w.users(), 3, u"_Codice"_s, u"4321--"_s);
        QCOMPARE(w.shown(1, U_Codice), u"123456"_s);
        QCOMPARE(w.shown(2, U_Codice), u"------"_s);
        QCOMPARE(w.page->DBEdit13->displayText(), u"273914"_s);
        w.chooseLength(true);
        // Only the display is cut to the first four characters. The record keeps all six digits,
        // which is why the full code is back at the end, when six digits are chosen again.
        QCOMPARE(w.shown(1, U_Codice), u"1234"_s);
        QCOMPARE(w.shown(2, U_Codice), u"----"_s);
        // "4321--" is a four-digit code filled up to six places, and the cut removes just the
        // filling.
        QCOMPARE(w.shown(3, U_Codice), u"4321"_s);
        // The installer-code edit takes four digits at once.
        CodeEdit* edit = w.page->DBEdit13;
        QVERIFY(edit->fourDigits());
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, u"2468"_s);
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(w.f.dm->master()->FieldByName(u"_PswInstallatore"_s).AsString(), u"2468"_s);
        // Left empty: no code.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(w.f.dm->master()->FieldByName(u"_PswInstallatore"_s).AsString(), u"------"_s);
        w.chooseLength(false);
        QCOMPARE(w.shown(1, U_Codice), u"123456"_s);
        QVERIFY(!edit->fourDigits());
    }

    void openEntriesAreDroppedBeforeAnExchange()
    {
        UsersWindow w(6);
        GridView* grid = w.page->DBGrid6;
        const QModelIndex code = grid->model()->index(2, U_Codice);
        grid->setCurrentIndex(code);
        QVERIFY(grid->openEditor(code));
        auto* line = qobject_cast<GridLineEditor*>(grid->openEditorWidget());
        QVERIFY(line);
        line->selectAll();
        QTest::keyClicks(line, u"246802"_s);
        CodeEdit* installer = w.page->DBEdit13;
        installer->setFocus();
        installer->selectAll();
        QTest::keyClicks(installer, u"918273"_s);
        // Both values are read after the typing and before the send. Comparing with them
        // afterwards shows that closing the editors wrote nothing.
        const QString codeBefore = w.stored(3, u"_Codice"_s);
        const QString installerBefore =
            w.f.dm->master()->FieldByName(u"_PswInstallatore"_s).AsString();
        // Send, with both entries still open: like every editor of the window they close without
        // writing, so nothing half-typed reaches the panel or lands over what it sends.
        w.action(u"Action8"_s)->trigger();
        QVERIFY(!grid->openEditorWidget());
        QCOMPARE(w.stored(3, u"_Codice"_s), codeBefore);
        QCOMPARE(w.f.dm->master()->FieldByName(u"_PswInstallatore"_s).AsString(), installerBefore);
    }

    void namesTakeLatin1Only()
    {
        UsersWindow w(1);
        w.type(4, U_Nome, u"Ñu€ño"_s);
        // The "€" is not in Latin-1 and is dropped. The remaining letters are stored in upper
        // case, the accented ones included.
        QCOMPARE(w.stored(4, u"_Nome"_s), u"ÑUÑO"_s);
    }

    void partitionChecksByModel_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<bool>("five");
        QTest::newRow("TA1 has four partitions") << 1 << false;
        QTest::newRow("TA2E has eight") << 3 << true;
        QTest::newRow("VM-3 has eight") << 6 << true;
    }
    void partitionChecksByModel()
    {
        QFETCH(int, model);
        QFETCH(bool, five);
        UsersWindow w(model);
        GridView* grid = w.page->DBGrid6;
        const QString before = w.stored(2, u"_Pz5"_s);
        grid->setCurrentIndex(grid->model()->index(1, U_Pz5));
        grid->toggleCell(1, U_Pz5);
        // The stored flag must change exactly when the model has partition 5. On a model with four
        // partitions the click has to leave the record alone.
        QCOMPARE(w.stored(2, u"_Pz5"_s) != before, five);
        QCOMPARE(grid->model()->index(1, U_Pz5).data(GridRole::CheckEnabled).toBool(), five);
        const QString first = w.stored(2, u"_Pz1"_s);
        // Partition 1 exists on each model tested. This toggle shows that an unchanged partition 5
        // is due to the model and not to a click without effect.
        grid->toggleCell(1, U_Pz1);
        QVERIFY(w.stored(2, u"_Pz1"_s) != first);
    }

    void screenshots_data()
    {
        QTest::addColumn<int>("model");
        QTest::newRow("TA1") << 1;
        QTest::newRow("VM-3") << 6;
    }
    void screenshots()
    {
        QFETCH(int, model);
        UsersWindow w(model);
        QTest::qWait(50);
        // The name knows two models only: 1 gives "ta1", any other gives "vm3". A further data row
        // needs its own name here, or its picture would share that of VM-3.
        w.shot(u"users-%1"_s.arg(model == 1 ? u"ta1"_s : u"vm3"_s));
    }
};

QTEST_MAIN(TestUsersPage)
#include "tst_userspage.moc"
