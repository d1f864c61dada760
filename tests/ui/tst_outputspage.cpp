// The outputs page on the main window: the association panel that the output's function
// shows, adding and removing zone and user links, the phone checks the function allows, and
// the per-model function and condition lists.

#include "data/datamodule.h"
#include "data/models.h"
#include "lang/vocabulary.h"
#include "pagesfixture.h"
#include "ui/grid/gridmodel.h"
#include "ui/grid/gridroles.h"
#include "ui/pages/markedgrid.h"
#include "ui/pages/outputs/outputspage.h"

#include <QGroupBox>
#include <QTest>
#include <tuple>

using namespace Qt::Literals::StringLiterals;
using namespace kestrova;
using namespace kestrova::test;

// Lets the enum travel through addColumn and QFETCH, which store values as QVariant. The macro has
// to stand at global scope, hence the full name.
Q_DECLARE_METATYPE(kestrova::OutputPanel)

namespace {

// A main window opened on the outputs page for one model. The base class sets up the window first,
// so the page can be looked up in the constructor body.
struct OutputsWindow : WindowOnPage {
    OutputsPage* page = nullptr;
    explicit OutputsWindow(int model) : WindowOnPage(model, MainPage::Outputs)
    {
        page = window->findChild<OutputsPage*>();
        QVERIFY(page);
    }
    ClientDataSet& outputs() const { return *f.dm->CDSet_Uscite; }
    // The output number counts from 1, like SetRecNo. Tests that need a certain output to be
    // current select it with SetRecNo afterwards.
    void setFunction(int output, const QString& function)
    {
        setRow(outputs(), output, u"_FunzioneUscita"_s, function);
    }
    // The panels sit on sub-page 3, and isVisible is true only when all parents are visible too.
    // Waiting for the grid makes the visibility checks that follow meaningful.
    void showAssociations()
    {
        page->PageControl_Uscite->setCurrentIndex(3);
        QTRY_VERIFY(page->DBGrid45->isVisible());
    }
};

} // namespace

class TestOutputsPage : public QObject {
    Q_OBJECT
private slots:
    // Five functions on two models, ten rows. The joined row name is a temporary, which is enough
    // because newRow copies the text.
    void panelFollowsTheFunction_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("function");
        QTest::addColumn<OutputPanel>("panel");
        for (int model : {1, 6}) {
            const QByteArray m = model == 1 ? "TA1 " : "VM-3 ";
            QTest::newRow((m + "Zona shows the zones").constData())
                << model << "Zona" << OutputPanel::Zones;
            QTest::newRow((m + "Pilot shows neither").constData())
                << model << "Pilot" << OutputPanel::None;
            QTest::newRow((m + "Multifunction shows the users").constData())
                << model << "Multifunction" << OutputPanel::Users;
            QTest::newRow((m + "Codigo de usuario shows the users").constData())
                << model << "Codigo de usuario" << OutputPanel::Users;
            QTest::newRow((m + "a function outside the list shows neither").constData())
                << model << "Otra" << OutputPanel::None;
        }
    }
    void panelFollowsTheFunction()
    {
        QFETCH(int, model);
        QFETCH(QString, function);
        QFETCH(OutputPanel, panel);
        OutputsWindow w(model);
        w.showAssociations();
        // Output 2 gets a zone function so that selecting it later has to bring the zones panel,
        // whatever panel the row's own function showed for output 1.
        w.setFunction(2, u"Zona"_s);
        w.setFunction(1, function);
        w.outputs().SetRecNo(1);
        // The panel the page reports and the two boxes on screen are checked separately. For None,
        // both boxes have to be hidden.
        QCOMPARE(w.page->panelShown(), panel);
        QCOMPARE(w.page->GroupBox10->isVisible(), panel == OutputPanel::Zones);
        QCOMPARE(w.page->GroupBox61->isVisible(), panel == OutputPanel::Users);
        // Another output brings its own panel; the titles name it.
        w.outputs().SetRecNo(2);
        QVERIFY(w.page->GroupBox10->isVisible());
        QCOMPARE(w.page->GroupBox26->title(), w.outputs().FieldByName(u"_Nome"_s).AsString());
        // The current output's function changed: the panel follows at once.
        for (const auto& [next, zones, users] :
             {std::tuple{u"Pilot"_s, false, false}, std::tuple{u"Multifunction"_s, false, true},
              std::tuple{u"Zona"_s, true, false}}) {
            // Output 2 is still current. The panel goes from zones to neither, then users, then
            // zones again, so each step differs from the one before and a panel that fails to
            // refresh is caught.
            w.setFunction(2, next);
            QCOMPARE(w.page->GroupBox10->isVisible(), zones);
            QCOMPARE(w.page->GroupBox61->isVisible(), users);
        }
    }

    // The column addresses the cell in the grid and the field addresses it in the data set, so the
    // two must belong together.
    void valuesOutsideTheirListsStayAsStored_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::newRow("function") << 2 << "_FunzioneUscita"
                                  << "Salida vieja";
        QTest::newRow("condition read as no letter") << 3 << "_CondFunzionamento"
                                                     << "";
    }
    void valuesOutsideTheirListsStayAsStored()
    {
        QFETCH(int, column);
        QFETCH(QString, field);
        QFETCH(QString, value);
        OutputsWindow w(6);
        // Record 3 counted from 1 is row 2 in the grid and in valueAt, which count from 0.
        setRow(w.outputs(), 3, field, value);
        GridView* grid = w.page->DBGrid27;
        WindowOnPage::showSheetOf(w.page->PageControl_Uscite, grid);
        QTRY_VERIFY(grid->isVisible());
        const QModelIndex cell = grid->model()->index(2, column);
        // The cell shows the stored text as it is, even though it is not one of the choices.
        QCOMPARE(cell.data().toString(), value);
        // Opened and left without a choice: nothing is written.
        grid->setCurrentIndex(cell);
        // Opening the editor is the risky moment: a list that has no entry for the stored value
        // might settle on another one and write it on closing.
        QVERIFY(grid->openEditor(cell));
        QTest::keyClick(grid->openEditorWidget(), Qt::Key_Escape);
        // The editor may go away only when events are processed, so its end is waited for.
        QTRY_VERIFY(!grid->openEditorWidget());
        // Read from the data set rather than from the grid, to see what is really stored.
        QCOMPARE(w.outputs().valueAt(2, w.outputs().def().fieldIndex(field)).toString(), value);
    }

    void zoneAndUserLinks()
    {
        OutputsWindow w(1);
        DataModule& dm = *w.f.dm;
        w.showAssociations();
        w.setFunction(1, u"Zona"_s);
        w.outputs().SetRecNo(1);
        QAction* add = w.action(u"Action2"_s);
        QAction* remove = w.action(u"Action3"_s);
        QVERIFY(!add->isEnabled());

        // Marks toggle on click, in green; the add action follows them.
        WindowOnPage::clickRow(w.page->DBGrid19, 0);
        WindowOnPage::clickRow(w.page->DBGrid19, 1);
        QVERIFY(add->isEnabled());
        const QModelIndex name = w.page->DBGrid19->model()->index(0, 1);
        QCOMPARE(name.data(Qt::BackgroundRole).value<QColor>(), QColor(0, 0x80, 0));
        WindowOnPage::clickRow(w.page->DBGrid19, 1);
        WindowOnPage::clickRow(w.page->DBGrid19, 1);
        add->trigger();
        QCOMPARE(idsOf(*dm.CDSet_InLink), (QList<int>{1, 2}));
        QVERIFY(!add->isEnabled());

        // Zone 2 again, with zone 3: linked once.
        WindowOnPage::clickRow(w.page->DBGrid19, 1);
        WindowOnPage::clickRow(w.page->DBGrid19, 2);
        add->trigger();
        QCOMPARE(idsOf(*dm.CDSet_InLink), (QList<int>{1, 2, 3}));

        // Removing the first and the last keeps zone 2; the marks are red.
        WindowOnPage::clickRow(w.page->DBGrid20, 0);
        WindowOnPage::clickRow(w.page->DBGrid20, 2);
        QCOMPARE(w.page->DBGrid20->model()->index(2, 1).data(Qt::BackgroundRole).value<QColor>(),
                 QColor(0xFF, 0, 0));
        QVERIFY(remove->isEnabled());
        // Another sub-page: neither action.
        w.page->PageControl_Uscite->setCurrentIndex(0);
        QVERIFY(!remove->isEnabled());
        w.showAssociations();
        QVERIFY(remove->isEnabled());
        remove->trigger();
        QCOMPARE(idsOf(*dm.CDSet_InLink), QList<int>{2});
        QVERIFY(!remove->isEnabled());

        // A user output links users; a link shows the user's current name.
        w.setFunction(3, u"Multifunction"_s);
        w.outputs().SetRecNo(3);
        QVERIFY(w.page->GroupBox61->isVisible());
        WindowOnPage::clickRow(w.page->DBGrid23, 4);
        add->trigger();
        QCOMPARE(idsOf(*dm.CDSet_UserLink), QList<int>{5});
        setRow(*dm.CDSet_Utenti, 5, u"_Nome"_s, u"PORTERO"_s);
        QCOMPARE(w.page->DBGrid24->model()->index(0, 1).data().toString(), u"PORTERO"_s);
        w.outputs().SetRecNo(1);
        QCOMPARE(idsOf(*dm.CDSet_InLink), QList<int>{2});
        QCOMPARE(idsOf(*dm.CDSet_UserLink), QList<int>{});
    }

    void phoneChecksFollowTheFunction_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<bool>("toggles");
        QTest::newRow("Pilot") << "Pilot" << true;
        QTest::newRow("Multifunction") << "Multifunction" << true;
        QTest::newRow("Zona") << "Zona" << false;
    }
    // Checks the flag the grid offers for painting and also the effect of a toggle, as the two
    // could disagree.
    void phoneChecksFollowTheFunction()
    {
        QFETCH(QString, function);
        QFETCH(bool, toggles);
        OutputsWindow w(6);
        w.setFunction(2, function);
        GridView* grid = w.page->DBGrid29;
        WindowOnPage::showSheetOf(w.page->PageControl_Uscite, grid);
        // Row 1 is output 2, whose function was just set; column 2 holds the check stored in
        // _AssociaTel1.
        const QModelIndex cell = grid->model()->index(1, 2);
        QCOMPARE(cell.data(GridRole::CheckEnabled).toBool(), toggles);
        grid->setCurrentIndex(cell);
        // Called even where the check is disabled: the toggle itself has to refuse. One toggle
        // turns the field true when allowed, otherwise it stays false.
        grid->toggleCell(1, 2);
        // FieldByName reads the current record, so output 2 is selected first.
        w.outputs().SetRecNo(2);
        QCOMPARE(w.outputs().FieldByName(u"_AssociaTel1"_s).AsBoolean(), toggles);
    }

    void functionAndConditionListsByModel_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QStringList>("functions");
        QTest::addColumn<QStringList>("conditions");
        QTest::newRow("TA1") << 1 << OutputFunctionNames1() << OutputConditionNames4();
        QTest::newRow("TA2E") << 3 << OutputFunctionNames3() << OutputConditionNames8();
        QTest::newRow("VM-3") << 6 << OutputFunctionNames6() << OutputConditionNames8();
    }
    // Asks the column definitions for their lists directly, without opening an editor. Column 2 is
    // the function and column 3 the condition.
    void functionAndConditionListsByModel()
    {
        QFETCH(int, model);
        QFETCH(QStringList, functions);
        QFETCH(QStringList, conditions);
        OutputsWindow w(model);
        GridView* grid = w.page->DBGrid27;
        const CellContext ctx(w.outputs(), 0);
        QCOMPARE(grid->columnDef(2).items(ctx), functions);
        QCOMPARE(grid->columnDef(3).items(ctx), conditions);
    }

    // With one board output and three on the expansion, output 1 is on the board, 2 to 4 are on
    // the expansion and 5 onwards lie beyond it. Rows 4 and 5 test that edge: with the expansion
    // on, output 4 gives 30 and output 5 falls back to 14. A keypad key outranks the board, giving
    // 29 instead of 7.
    void icons_data()
    {
        QTest::addColumn<int>("output");
        QTest::addColumn<bool>("expansion1");
        QTest::addColumn<bool>("keypadKey");
        QTest::addColumn<int>("icon");
        // TA1: one board output and one output expansion of three.
        QTest::newRow("board output") << 1 << false << false << 7;
        QTest::newRow("keypad key before board") << 1 << false << true << 29;
        QTest::newRow("expansion output, off") << 2 << false << false << 14;
        QTest::newRow("expansion output, on") << 4 << true << false << 30;
        QTest::newRow("past the expansions") << 5 << true << false << 14;
        QTest::newRow("last output") << 8 << true << false << 14;
    }
    void icons()
    {
        QFETCH(int, output);
        QFETCH(bool, expansion1);
        QFETCH(bool, keypadKey);
        QFETCH(int, icon);
        // The limits come from the model table, so the rows above hold only as long as it gives
        // the counts they assume. No window is needed for this.
        const ModelLimits ta1 = ModelLimits::forModel(1);
        QCOMPARE(outputIconIndex(output, ta1.BoardOutputs, ta1.ExpOutRows, {expansion1}, keypadKey),
                 icon);
    }

    void screenshots_data()
    {
        QTest::addColumn<int>("model");
        QTest::newRow("TA1") << 1;
        QTest::newRow("VM-3") << 6;
    }
    // Takes pictures of the page in its different states and compares nothing here. Sub-pages 0 to
    // 2 are taken as they are; sub-page 3 is taken twice, once with each panel.
    void screenshots()
    {
        QFETCH(int, model);
        OutputsWindow w(model);
        const QString m = model == 1 ? u"ta1"_s : u"vm3"_s;
        for (int i = 0; i < 3; ++i) {
            w.page->PageControl_Uscite->setCurrentIndex(i);
            // Runs the event loop for a moment so that layout and painting catch up before the
            // picture.
            QTest::qWait(50);
            w.shot(u"outputs-%1-%2"_s.arg(m).arg(i));
        }
        w.setFunction(1, u"Zona"_s);
        w.setFunction(2, u"Multifunction"_s);
        w.showAssociations();
        w.outputs().SetRecNo(1);
        WindowOnPage::clickRow(w.page->DBGrid19, 1);
        // Zone 2 is linked and zone 3 is then only marked, so the picture shows a link and a mark
        // together.
        w.action(u"Action2"_s)->trigger();
        WindowOnPage::clickRow(w.page->DBGrid19, 2);
        QTest::qWait(50);
        w.shot(u"outputs-%1-3-zones"_s.arg(m));
        w.outputs().SetRecNo(2);
        WindowOnPage::clickRow(w.page->DBGrid23, 0);
        QTest::qWait(50);
        w.shot(u"outputs-%1-3-users"_s.arg(m));
    }
};

QTEST_MAIN(TestOutputsPage)
#include "tst_outputspage.moc"
