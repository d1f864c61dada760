// The users, outputs, partitions and groups pages end to end through the program's windows:
// a new installation edited on the pages, each page written with Ctrl+Alt+Q to the simulated
// panel on a pseudo-terminal, then read with Ctrl+Alt+W into a second new installation of the
// same model, which must then hold the same users, outputs, partitions, groups and lists.

#include "app/windows.h"
#include "base/settings.h"
#include "data/datamodule.h"
#include "link/linkstate.h"
#include "support/gridinput.h"
#include "support/installationbench.h"
#include "support/ptypanel.h"
#include "support/recorders.h"
#include "ui/grid/editors.h"
#include "ui/grid/gridview.h"
#include "ui/mainwindow.h"
#include "ui/pages/groups/groupspage.h"
#include "ui/pages/markedgrid.h"
#include "ui/pages/outputs/outputspage.h"
#include "ui/pages/partitions/partitionspage.h"
#include "ui/pages/users/userspage.h"
#include "ui/windows/installationlist.h"
#include "ui/windows/linkdialog.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace kestrova;
using namespace kestrova::test;
using namespace Qt::Literals::StringLiterals;

namespace {

// Both directions of the exchange go through this list, so the pages are written and read in the
// same order.
constexpr MainPage kPages[] = {MainPage::Users, MainPage::Outputs, MainPage::Partitions,
                               MainPage::Groups};

// Every row of every dataset the four pages exchange, the lists by their parent rows. A
// partition's zone list holds a display text of its own making (a new installation and a hand
// link write the zone's name, a read the name and its words; the page shows the zone's current
// texts either way): it is left out.
QStringList carried(DataModule& dm)
{
    QStringList rows;
    for (ClientDataSet* ds : {dm.CDSet_Uscite, dm.CDSet_Utenti, dm.CDSet_Parziali, dm.CDSet_Group})
        rows += InstallationBench::snapshot(*ds);
    const std::pair<ClientDataSet*, QList<ClientDataSet*>> nested[] = {
        {dm.CDSet_Uscite, {dm.CDSet_InLink, dm.CDSet_UserLink}},
        {dm.CDSet_Parziali, {dm.CDSet_Zone}},
        {dm.CDSet_Group, {dm.CDSet_Partial}}};
    for (const auto& [parents, lists] : nested) {
        for (int recNo = 1; recNo <= parents->RecordCount(); ++recNo) {
            parents->SetRecNo(recNo);
            for (ClientDataSet* list : lists) {
                QStringList links = InstallationBench::snapshot(*list);
                if (list == dm.CDSet_Zone)
                    links.replaceInStrings(QRegularExpression(u"\\|_Nome=[^|]*"_s), QString());
                rows += u"%1 %2: "_s.arg(list->name()).arg(recNo) + links.join(u" / "_s);
            }
        }
        parents->First();
    }
    return rows;
}

struct Program {
    explicit Program(int model, const QString& port) : model(model)
    {
        qputenv("KESTROVA_EXTRA_PORTS", port.toLocal8Bit());
        dm = std::make_unique<DataModule>();
        const QString path = dir.filePath(u"Kestrova.cds"_s);
        dm->DatabaseFileName = path;
        if (!dm->database().create(path))
            qFatal("cannot create the database file");
        dm->master()->Open();
        addInstallation();
        createProgramWindows(*dm);
        main = theMainWindow;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<LinkDialog*>(widget))
                comSet = dialog;
        }
        if (!main || !comSet || !theInstallationList)
            qFatal("a program window is missing");
        theInstallationList->okButton->click();
    }
    ~Program()
    {
        delete main.data(); // before the datasets its pages show
        dm.reset();         // the other windows, the session and its link go with the data module
        qunsetenv("KESTROVA_EXTRA_PORTS");
    }
    void addInstallation()
    {
        if (!dm->AddDataSet(model))
            qFatal("cannot create the installation");
        ClientDataSet* master = dm->master();
        master->Edit();
        master->FieldByName(u"_NomeCliente"_s).SetAsString(u"Casa"_s);
        master->FieldByName(u"_PswTeleGestione"_s).SetAsString(u"482915"_s);
        master->Post();
    }
    void connect(const QString& port)
    {
        comSet->showDialog();
        comSet->connectionCombo->setCurrentText(port);
        comSet->timeOutBar->setValue(90);
        comSet->connectButton->click();
        comSet->exchangeTimer().timer().setInterval(0);
    }
    // Runs the shown page's list by its key; the boxes it showed.
    QStringList exchange(MainPage page, Qt::Key key)
    {
        main->setActivePage(pageIndex(page));
        MessageRecorder boxes;
        main->activateWindow();
        if (!QTest::qWaitForWindowActive(main))
            return {u"not active"_s};
        QTest::keyClick(main, key, Qt::ControlModifier | Qt::AltModifier);
        if (!QTest::qWaitFor([&] { return !boxes.texts().isEmpty(); }, 30000))
            return {u"no end"_s};
        return boxes.texts();
    }
    template <class T> T* page() const { return main->findChild<T*>(); }

    int model;
    QTemporaryDir dir;
    std::unique_ptr<DataModule> dm;
    QPointer<MainWindow> main;
    QPointer<LinkDialog> comSet;
};

void clickRow(GridView* grid, int row, int column = 1)
{
    // visualRect() of a row outside the view lies outside the viewport, and a click there would
    // miss, so the row is scrolled in first.
    grid->scrollTo(grid->model()->index(row, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(row, column)).center());
}

// Types into a text cell and leaves it with Enter.
void type(GridView* grid, int row, int column, const QString& keys)
{
    const QModelIndex index = grid->model()->index(row, column);
    grid->setCurrentIndex(index);
    // A failed QVERIFY leaves just this helper. The callers go on, and the test itself has to ask
    // whether something failed.
    QVERIFY(grid->openEditor(index));
    auto* line = qobject_cast<GridLineEditor*>(grid->openEditorWidget());
    QVERIFY(line);
    // The old text is emptied and the cursor put at the start, so the keys fill the cell from the
    // left, also where separators are shown: 000416 ends up in the dataset as 00:04:16.
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Delete);
    line->home(false);
    QTest::keyClicks(line, keys);
    QTest::keyClick(line, Qt::Key_Return);
    QTRY_VERIFY(!grid->openEditorWidget());
}

// The installer's edits on the four pages.
void editThePages(Program& p)
{
    MainWindow& main = *p.main;
    QAction* add = main.findChild<QAction*>(u"Action2"_s);
    QAction* remove = main.findChild<QAction*>(u"Action3"_s);

    main.setActivePage(pageIndex(MainPage::Users));
    UsersPage* users = p.page<UsersPage>();
    type(users->DBGrid6, 1, 1, u"PORTERO"_s);
    type(users->DBGrid6, 1, 2, u"135790"_s);
    pickInCell(users->DBGrid6, 3, 3, u"Master"_s);
    users->DBGrid6->toggleCell(2, 5);  // user 3, partition 2
    users->DBGrid6->toggleCell(2, 13); // user 3, group 2

    main.setActivePage(pageIndex(MainPage::Outputs));
    OutputsPage* outputs = p.page<OutputsPage>();
    outputs->PageControl_Uscite->setCurrentIndex(1);
    QTRY_VERIFY(outputs->DBGrid27->isVisible());
    pickInCell(outputs->DBGrid27, 0, 2, u"Zona"_s);
    pickInCell(outputs->DBGrid27, 1, 2, u"Multifunction"_s);
    pickInCell(outputs->DBGrid27, 1, 3, u"Partición. 2"_s);
    pickInCell(outputs->DBGrid27, 2, 6, u"INVERTIDO"_s);
    type(outputs->DBGrid27, 2, 4, u"000416"_s);
    type(outputs->DBGrid27, 2, 5, u"011000"_s);
    outputs->DBGrid27->toggleCell(3, 7);
    outputs->PageControl_Uscite->setCurrentIndex(0);
    QTRY_VERIFY(outputs->DBGrid16->isVisible());
    pickInCell(outputs->DBGrid16, 4, 3, p.dm->CDSet_Messaggi->RecordCount() > 5 ? [&] {
        ClientDataSet* words = p.dm->CDSet_Messaggi;
        words->SetRecNo(6);
        return words->FieldByName(u"_Messaggio"_s).AsString();
    }() : u"-"_s);
    outputs->PageControl_Uscite->setCurrentIndex(2);
    QTRY_VERIFY(outputs->DBGrid29->isVisible());
    outputs->DBGrid29->toggleCell(1, 3); // Multifunction: phone 2 of output 2
    outputs->PageControl_Uscite->setCurrentIndex(3);
    QTRY_VERIFY(outputs->DBGrid45->isVisible());
    clickRow(outputs->DBGrid45, 0);
    QTRY_VERIFY(outputs->DBGrid19->isVisible());
    clickRow(outputs->DBGrid19, 0);
    clickRow(outputs->DBGrid19, 2);
    QVERIFY(add->isEnabled());
    add->trigger();
    clickRow(outputs->DBGrid45, 1);
    QTRY_VERIFY(outputs->DBGrid23->isVisible());
    clickRow(outputs->DBGrid23, 1);
    clickRow(outputs->DBGrid23, 4);
    add->trigger();

    main.setActivePage(pageIndex(MainPage::Partitions));
    PartitionsPage* partitions = p.page<PartitionsPage>();
    clickRow(partitions->DBGrid4, 1);
    pickInCell(partitions->DBGrid4, 1, 2, u"45"_s);
    clickRow(partitions->DBGrid5, 4);
    add->trigger();
    clickRow(partitions->DBGrid7, 0);
    remove->trigger();

    main.setActivePage(pageIndex(MainPage::Groups));
    GroupsPage* groups = p.page<GroupsPage>();
    clickRow(groups->DBGrid25, 2);
    if (p.dm->CDSet_Partial->RecordCount() > 0) {
        clickRow(groups->DBGrid21, 0);
        remove->trigger();
    }
    clickRow(groups->DBGrid22, 1);
    add->trigger();
}

} // namespace

class TestSectionExchange : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A fixed style keeps cell sizes and editors alike on different desktops. Clearing the
        // settings removes what an earlier run left behind.
        QApplication::setStyle(QStyleFactory::create(u"Fusion"_s));
        programSettings()->clear();
    }

    void pagesWrittenAndReadBack_data()
    {
        QTest::addColumn<int>("model");
        QTest::newRow("TA2E") << 3;
        QTest::newRow("VM-3") << 6;
    }
    void pagesWrittenAndReadBack()
    {
        QFETCH(int, model);
        SimulatedPanel panel;
        QByteArray status(448, '\0');
        status[60] = char(model);
        panel.setStatusRecord(status);
        PtyPanel pty(panel);
        QVERIFY(pty.start());
        Program p(model, pty.portPath());
        p.main->resize(1190, 800);
        p.main->show();
        QVERIFY(QTest::qWaitForWindowExposed(p.main));
        const QStringList fresh = carried(*p.dm);
        editThePages(p);
        if (QTest::currentTestFailed())
            return;
        // What the installer did on the pages is in the installation.
        DataModule& dm = *p.dm;
        const auto value = [](ClientDataSet* ds, int recNo, const QString& field) {
            return ds->valueAt(recNo - 1, ds->def().fieldIndex(field)).toString();
        };
        QCOMPARE(value(dm.CDSet_Utenti, 2, u"_Nome"_s), u"PORTERO"_s);
        QCOMPARE(value(dm.CDSet_Utenti, 2, u"_Codice"_s), u"135790"_s);
        QCOMPARE(value(dm.CDSet_Utenti, 4, u"_TipolUtenti"_s), u"Master"_s);
        QCOMPARE(value(dm.CDSet_Uscite, 3, u"_PulseDuration"_s), u"00:04:16"_s);
        QCOMPARE(value(dm.CDSet_Parziali, 2, u"_TempoUscita"_s), u"45"_s);
        const QStringList written = carried(*p.dm);
        QVERIFY(written != fresh);
        for (const char* list : {"CDSet_InLink 1: _ID=1", "CDSet_UserLink 2: _ID=2"})
            QVERIFY2(written.filter(QString::fromLatin1(list)).size() == 1, list);

        const QStringList success{u"Operación exitosa"_s};
        p.connect(pty.portPath());
        for (MainPage page : kPages)
            QCOMPARE(p.exchange(page, Qt::Key_Q), success);
        QVERIFY(panel.refusedWrites().isEmpty());

        // A second new installation of the model, opened from the list, reads the panel.
        p.main->showInstallationList();
        p.addInstallation();
        theInstallationList->okButton->click();
        QCOMPARE(carried(*p.dm), fresh);
        p.connect(pty.portPath());
        for (MainPage page : kPages)
            QCOMPARE(p.exchange(page, Qt::Key_W), success);
        const QStringList read = carried(*p.dm);
        for (qsizetype i = 0; i < std::min(read.size(), written.size()); ++i)
            QCOMPARE(read.at(i), written.at(i));
        QCOMPARE(read.size(), written.size());
    }
};

QTEST_MAIN(TestSectionExchange)
#include "tst_sectionexchange.moc"
