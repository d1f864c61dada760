#include "base/messagebox.h"
#include "base/settings.h"
#include "data/database.h"
#include "data/datamodule.h"
#include "data/datasource.h"
#include "data/dbtestutil.h"
#include "data/models.h"
#include "lang/version.h"
#include "ui/grid/gridview.h"
#include "ui/waitstrip.h"
#include "ui/windows/installationlist.h"
#include "ui/windows/modeldialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <memory>

using namespace kestrova;
using kestrova::test::fileHash;
using namespace Qt::StringLiterals;

namespace {

const QString ProgramCaption = u"Kestrova- "_s;

// Installations in a database file, read without a data module.
int installationsIn(const QString& path)
{
    Database db;
    if (!db.open(path))
        return -1;
    return int(db.masterTable().rows.size());
}

struct ButtonStates {
    bool crea, elimina, ok, boxes;
};

ButtonStates statesOf(const InstallationList& list)
{
    return {list.createButton->isEnabled(), list.deleteButton->isEnabled(),
            list.okButton->isEnabled(),
            list.textsBox->isEnabled() && list.customerBox->isEnabled()};
}

QString describe(const ButtonStates& s)
{
    return u"Nuevo %1, Borrar %2, OK %3, boxes %4"_s.arg(int(s.crea))
        .arg(int(s.elimina))
        .arg(int(s.ok))
        .arg(int(s.boxes));
}

} // namespace

class TestInstallationList : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<DataModule> dm;
    std::unique_ptr<InstallationList> list;
    std::unique_ptr<ModelDialog> dialog;
    std::unique_ptr<QWidget> mainWindow;

    QList<MessageRequest> messages;
    QList<MsgResult> answers; // answered in order; Ok/Yes once they run out
    QList<FileDialogRequest> fileRequests;
    QStringList fileAnswers; // empty text: cancelled
    QList<int> layouts;
    int opened = 0;
    int exits = 0;
    QStringList shownPaths;

    QString path(const QString& name) const { return dir->filePath(name); }

    void startWith(int installations, int model = 1)
    {
        for (int i = 0; i < installations; ++i)
            QVERIFY(dm->AddDataSet(model));
    }

    void createWindows(bool withMainWindow = true)
    {
        list = std::make_unique<InstallationList>(*dm);
        dialog = std::make_unique<ModelDialog>(list.get());
        if (withMainWindow) {
            mainWindow = std::make_unique<QWidget>();
            mainWindow->setWindowTitle(ProgramCaption + ProgramVersionText());
            list->mainWindow.window = mainWindow.get();
        }
        list->mainWindow.layoutForModel = [this](int model) { layouts.append(model); };
        list->mainWindow.opened = [this] { ++opened; };
        list->mainWindow.exitProgram = [this] { ++exits; };
        list->mainWindow.showDatabaseFileName = [this](const QString& p) { shownPaths.append(p); };
    }

    void showList()
    {
        list->show();
        QVERIFY(QTest::qWaitForWindowExposed(list.get()));
    }

    QList<int> installationIds() const
    {
        QList<int> ids;
        const int idIndex = dm->CDSet_Kestrova->def().fieldIndex(u"_ID"_s);
        for (int i = 0; i < dm->CDSet_Kestrova->RecordCount(); ++i)
            ids.append(dm->CDSet_Kestrova->valueAt(i, idIndex).toInt());
        return ids;
    }

    void clickCell(int row, int column)
    {
        QTableView* grid = list->grid;
        const QRect rect = grid->visualRect(grid->model()->index(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
    }

    // The grid's in-place editor while one is open.
    static QLineEdit* openEditor(const QTableView* grid)
    {
        for (QLineEdit* editor : grid->viewport()->findChildren<QLineEdit*>()) {
            if (editor->isVisible())
                return editor;
        }
        return nullptr;
    }

    void hoverCell(int row, int column)
    {
        QTableView* grid = list->grid;
        const QPointF at = grid->visualRect(grid->model()->index(row, column)).center();
        QMouseEvent move(QEvent::MouseMove, at, grid->viewport()->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(grid->viewport(), &move);
    }

private slots:
    void initTestCase()
    {
        QApplication::setStyle(QStyleFactory::create(u"Fusion"_s));
        QApplication::setFont(QFont(u"DejaVu Sans"_s, 9));
        setMessageHandler([this](const MessageRequest& request) {
            messages.append(request);
            if (!answers.isEmpty())
                return answers.takeFirst();
            return request.buttons == MsgButtons::Ok || request.buttons == MsgButtons::OkCancel
                       ? MsgResult::Ok
                       : MsgResult::Yes;
        });
        setFileDialogHandler([this](const FileDialogRequest& request) {
            fileRequests.append(request);
            return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
        });
    }

    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        {
            Database seed;
            QVERIFY(seed.create(path(u"start.cds"_s)));
        }
        programSettings()->setValue(u"DATABASE"_s, path(u"start.cds"_s));
        dm = std::make_unique<DataModule>();
        QVERIFY(dm->DataModuleCreate());
        messages.clear();
        answers.clear();
        fileRequests.clear();
        fileAnswers.clear();
        layouts.clear();
        opened = 0;
        exits = 0;
        shownPaths.clear();
    }

    void cleanup()
    {
        dialog.reset();
        list.reset();
        dm.reset();
        mainWindow.reset();
        dir.reset();
    }

    // ---- button states ------------------------------------------------------------------

    void buttonStates_data()
    {
        QTest::addColumn<int>("installations");
        QTest::addColumn<QString>("importFile"); // "", "empty", "one", "broken"
        QTest::addColumn<bool>("elimina");       // Borrar, OK and both boxes alike
        QTest::addColumn<QString>("message");

        QTest::newRow("empty database: only Nuevo") << 0 << QString() << false << QString();
        QTest::newRow("one installation: everything") << 1 << QString() << true << QString();
        QTest::newRow("import of an empty file leaves nothing to delete or open")
            << 1 << u"empty"_s << false << QString();
        QTest::newRow("import of a file with an installation enables Borrar and OK")
            << 0 << u"one"_s << true << QString();
        QTest::newRow("failed import closes the list: only Nuevo")
            << 1 << u"broken"_s << false << u"El catalogo no correspone a las tablas"_s;
    }
    void buttonStates()
    {
        QFETCH(int, installations);
        QFETCH(QString, importFile);
        QFETCH(bool, elimina);
        QFETCH(QString, message);

        {
            Database empty;
            QVERIFY(empty.create(path(u"empty.cds"_s)));
        }
        {
            // A file with one installation: made by the module, exported, then removed again.
            startWith(1);
            QVERIFY(dm->saveDatabase());
            QVERIFY(dm->exportDatabase(path(u"one.cds"_s)));
            QVERIFY(dm->DeleteMasterRecord());
            QVERIFY(dm->saveDatabase());
        }
        QFile broken(path(u"broken.cds"_s));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a database");
        broken.close();

        startWith(installations);
        createWindows();
        showList();
        if (!importFile.isEmpty()) {
            fileAnswers = {path(importFile + u".cds"_s)};
            list->importAction->trigger();
        }
        const ButtonStates s = statesOf(*list);
        const ButtonStates expected{true, elimina, elimina, elimina};
        QVERIFY2(s.crea == expected.crea && s.elimina == expected.elimina && s.ok == expected.ok &&
                     s.boxes == expected.boxes,
                 qPrintable(describe(s)));
        if (!elimina) {
            // Nothing to show: no mask blanks in the disabled edits either.
            for (QLineEdit* edit :
                 {list->customerNameEdit, list->remotePhoneEdit, list->remotePasswordEdit})
                QVERIFY2(edit->displayText().isEmpty(), qPrintable(edit->displayText()));
        }
        if (message.isEmpty()) {
            QVERIFY(messages.isEmpty());
        } else {
            QCOMPARE(messages.size(), 1);
            QCOMPARE(messages.first().text, message);
        }
    }

    // ---- Nuevo --------------------------------------------------------------------------

    void nuevoCreatesAndSelects_data()
    {
        QTest::addColumn<int>("model");
        for (int model = 1; model <= 7; ++model)
            QTest::newRow(qPrintable(ModelNames().at(model))) << model;
    }
    void nuevoCreatesAndSelects()
    {
        QFETCH(int, model);
        startWith(1);
        dm->CDSet_Kestrova->First();
        createWindows();
        showList();
        mainWindow->show();

        // The wait strip is up while the installation row is stored.
        QStringList stripTexts;
        dm->CDSet_Kestrova->AfterPost = [&](ClientDataSet&) {
            stripTexts.append(WaitForm ? WaitForm->findChild<QLabel*>()->text() : u"<no strip>"_s);
        };

        QTest::mouseClick(list->createButton, Qt::LeftButton);
        QVERIFY(dialog->isVisible());
        QVERIFY(!list->isEnabled());
        QVERIFY(!mainWindow->isVisible());
        QCOMPARE(dialog->modelCombo->count(), 8);
        QCOMPARE(dialog->modelCombo->currentIndex(), -1);
        QCOMPARE(dialog->windowTitle(), mainWindow->windowTitle());
        // The list stays on top: without this the dialog can open behind it.
        QVERIFY(dialog->windowHandle());
        QCOMPARE(dialog->windowHandle()->transientParent(), list->windowHandle());

        dialog->modelCombo->setCurrentIndex(model);
        QTest::mouseClick(dialog->okButton, Qt::LeftButton);

        QVERIFY(messages.isEmpty());
        QVERIFY(!dialog->isVisible());
        QVERIFY(list->isEnabled());
        QVERIFY(mainWindow->isVisible());
        QVERIFY(!WaitForm);
        QCOMPARE(stripTexts, QStringList{u"Espere\nCONFIGURACIÓN EN PROCESO..."_s});
        QCOMPARE(dm->CDSet_Kestrova->RecordCount(), 2);
        QCOMPARE(dm->CDSet_Kestrova->RecNo(), 2);
        QCOMPARE(dm->CDSet_Kestrova->FieldByName(u"_TipoCentrale"_s).AsString(),
                 ModelNames().at(model));
        QCOMPARE(dm->CDSet_Kestrova->FieldByName(u"_NomeCliente"_s).AsString(), u"Unamed"_s);
        QCOMPARE(list->grid->currentIndex().row(), 1);
        QCOMPARE(list->grid->model()->index(1, 4).data().toString(), ModelNames().at(model));
        QCOMPARE(list->grid->model()->index(1, 3).data().toString(), QString::number(model));
        QCOMPARE(list->customerNameEdit->text(), u"Unamed"_s);
        QCOMPARE(dialog->modelCombo->currentIndex(), -1);
        const ButtonStates s = statesOf(*list);
        QVERIFY2(s.crea && s.elimina && s.ok && s.boxes, qPrintable(describe(s)));
    }

    void modelDialogRefusesWithoutModel_data()
    {
        QTest::addColumn<int>("entry");
        QTest::newRow("nothing selected") << -1;
        QTest::newRow("the empty entry") << 0;
    }
    void modelDialogRefusesWithoutModel()
    {
        QFETCH(int, entry);
        createWindows();
        showList();
        QTest::mouseClick(list->createButton, Qt::LeftButton);
        dialog->modelCombo->setCurrentIndex(entry);
        QTest::mouseClick(dialog->okButton, Qt::LeftButton);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().text, u"Seleccione el tipo de sistema"_s);
        QVERIFY(dialog->isVisible());
        QVERIFY(!list->isEnabled());
        QCOMPARE(dm->CDSet_Kestrova->RecordCount(), 0);
        // Only its buttons close it.
        QVERIFY(!dialog->close());
        QVERIFY(dialog->isVisible());
    }

    void modelDialogCancel_data()
    {
        QTest::addColumn<int>("installations");
        QTest::addColumn<bool>("escape");
        QTest::newRow("empty database, Cancel: only Nuevo, no main window") << 0 << false;
        QTest::newRow("with an installation, Esc: all buttons, main window back") << 1 << true;
    }
    void modelDialogCancel()
    {
        QFETCH(int, installations);
        QFETCH(bool, escape);
        startWith(installations);
        createWindows();
        showList();
        QTest::mouseClick(list->createButton, Qt::LeftButton);
        QVERIFY(dialog->isVisible());
        dialog->modelCombo->setCurrentIndex(3);
        if (escape)
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
        else
            QTest::mouseClick(dialog->cancelButton, Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->modelCombo->currentIndex(), -1);
        QVERIFY(list->isEnabled());
        QCOMPARE(dm->CDSet_Kestrova->RecordCount(), installations);
        const bool has = installations > 0;
        const ButtonStates s = statesOf(*list);
        QVERIFY2(s.crea && s.elimina == has && s.ok == has && s.boxes == has,
                 qPrintable(describe(s)));
        QCOMPARE(mainWindow->isVisible(), has);
    }

    // ---- Borrar -------------------------------------------------------------------------

    void deleteThirdOfFive_data()
    {
        QTest::addColumn<MsgResult>("answer");
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("Yes deletes the selected one only")
            << MsgResult::Yes << QList<int>{1, 2, 4, 5};
        QTest::newRow("Cancel keeps all five") << MsgResult::Cancel << QList<int>{1, 2, 3, 4, 5};
    }
    void deleteThirdOfFive()
    {
        QFETCH(MsgResult, answer);
        QFETCH(QList<int>, ids);
        startWith(5);
        createWindows();
        showList();
        clickCell(2, 1);
        QCOMPARE(dm->CDSet_Kestrova->RecNo(), 3);

        QStringList stripTexts;
        dm->CDSet_Kestrova->BeforeDelete = [&](ClientDataSet&) {
            stripTexts.append(WaitForm ? WaitForm->findChild<QLabel*>()->text() : u"<no strip>"_s);
        };
        answers = {answer};
        QTest::mouseClick(list->deleteButton, Qt::LeftButton);

        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().text, u"Eliminar la configuración seleccionada?"_s);
        QCOMPARE(messages.first().buttons, MsgButtons::YesCancel);
        QCOMPARE(messages.first().icon, MsgIcon::NoIcon);
        QCOMPARE(installationIds(), ids);
        QCOMPARE(list->grid->model()->rowCount(), ids.size());
        if (answer == MsgResult::Yes)
            QCOMPARE(stripTexts,
                     QStringList{u"Espere\nEliminación de configuración en proceso..."_s});
        else
            QVERIFY(stripTexts.isEmpty());
        QVERIFY(!WaitForm);
        QVERIFY(mainWindow->isVisible());
        const ButtonStates s = statesOf(*list);
        QVERIFY2(s.crea && s.elimina && s.ok && s.boxes, qPrintable(describe(s)));
        // The saved file agrees.
        QVERIFY(dm->saveDatabase());
        QCOMPARE(installationsIn(path(u"start.cds"_s)), ids.size());
    }

    void deleteLastLeavesOnlyNuevo()
    {
        startWith(1);
        createWindows();
        showList();
        mainWindow->show();
        QTest::mouseClick(list->deleteButton, Qt::LeftButton);
        QCOMPARE(dm->CDSet_Kestrova->RecordCount(), 0);
        QVERIFY(!mainWindow->isVisible());
        const ButtonStates s = statesOf(*list);
        QVERIFY2(s.crea && !s.elimina && !s.ok && !s.boxes, qPrintable(describe(s)));
        QCOMPARE(list->grid->model()->rowCount(), 0);
        QVERIFY(list->customerNameEdit->text().isEmpty());

        // Nothing left: the handler itself says so.
        messages.clear();
        list->deleteInstallation();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().text, u"No hay configuraciones activas"_s);
        QVERIFY(list->createButton->isEnabled());
        QVERIFY(!list->deleteButton->isEnabled());
    }

    // Typed text: U+2192 stands for the Right key.
    static void typeInto(QWidget* target, const QString& typed)
    {
        for (const QChar c : typed) {
            if (c == QChar(0x2192))
                QTest::keyClick(target, Qt::Key_Right);
            else
                QTest::keyClicks(target, QString(c));
        }
    }

    void typingIntoEdits_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enter"); // else the edit is left for another one
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown"); // empty: hidden once left (the code)
        QTest::newRow("name without a mask, Enter writes and posts")
            << u"DBEdit1"_s << u"_NomeCliente"_s << u"Casa Lopez"_s << true << u"Casa Lopez"_s
            << u"Casa Lopez"_s;
        QTest::newRow("name written when the edit is left")
            << u"DBEdit1"_s << u"_NomeCliente"_s << u"Casa Lopez"_s << false << u"Casa Lopez"_s
            << u"Casa Lopez"_s;
        QTest::newRow("name cut to its 30 characters")
            << u"DBEdit1"_s << u"_NomeCliente"_s << QString(35, u'x') << true << QString(30, u'x')
            << QString(30, u'x');
        QTest::newRow("phone: digits fill the mask around its literals")
            << u"DBEdit3"_s << u"_TelTelegestione"_s << u"34911234567"_s << true
            << u"(+34) 911234567   "_s << u"(+34) 911234567___"_s;
        QTest::newRow("phone typed with its literals")
            << u"DBEdit3"_s << u"_TelTelegestione"_s << u"(+34) 911234567"_s << false
            << u"(+34) 911234567   "_s << u"(+34) 911234567___"_s;
        QTest::newRow("code: letters refused, free positions stored as blanks")
            << u"DBEdit2"_s << u"_PswTeleGestione"_s << u"12ab34"_s << true << u"1234  "_s
            << QString();
        QTest::newRow("code left by the focus: the typed digits, not the echo characters")
            << u"DBEdit2"_s << u"_PswTeleGestione"_s << u"731406"_s << false << u"731406"_s
            << QString();
        QTest::newRow("code with a blank position inside")
            << u"DBEdit2"_s << u"_PswTeleGestione"_s << u"12\u21924"_s << false << u"12 4  "_s
            << QString();
    }
    void typingIntoEdits()
    {
        QFETCH(QString, control);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(bool, enter);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        startWith(2);
        createWindows();
        showList();
        clickCell(1, 1);
        auto* edit = list->findChild<QLineEdit*>(control);
        QVERIFY(edit);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        typeInto(edit, typed);
        if (enter) {
            QTest::keyClick(edit, Qt::Key_Return);
        } else {
            QLineEdit* other =
                edit == list->customerNameEdit ? list->remotePhoneEdit : list->customerNameEdit;
            other->setFocus();
            QTRY_VERIFY(other->hasFocus());
        }
        ClientDataSet* master = dm->CDSet_Kestrova;
        QCOMPARE(master->state(), ClientDataSet::State::Browse);
        QCOMPARE(master->RecNo(), 2);
        QCOMPARE(master->FieldByName(field).AsString(), stored);
        if (shown.isEmpty()) {
            // The code shows only echo characters once it is left.
            if (!enter) {
                for (const QChar c : edit->displayText())
                    QVERIFY2(!c.isDigit(), qPrintable(edit->displayText()));
            }
        } else {
            QCOMPARE(edit->displayText(), shown);
        }
        if (control == u"DBEdit1"_s)
            QCOMPARE(list->grid->model()->index(1, 0).data().toString(), stored);
        // The other installation is untouched.
        master->First();
        QVERIFY(master->FieldByName(field).AsString() != stored);
    }

    void storedPhoneShowsThroughItsMask_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("as the mask stores it")
            << u"(+34) 911234567   "_s << u"(+34) 911234567___"_s;
        QTest::newRow("without the trailing blanks")
            << u"(+34) 911234567"_s << u"(+34) 911234567___"_s;
        QTest::newRow("empty: literals and blank positions")
            << QString() << u"(+__) ____________"_s;
    }
    void storedPhoneShowsThroughItsMask()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        startWith(1);
        createWindows();
        showList();
        ClientDataSet* master = dm->CDSet_Kestrova;
        master->Edit();
        master->FieldByName(u"_TelTelegestione"_s).SetAsString(stored);
        master->Post();
        QCOMPARE(list->remotePhoneEdit->displayText(), shown);
        // Left untouched, the edit writes nothing back.
        list->remotePhoneEdit->setFocus();
        list->customerNameEdit->setFocus();
        QTRY_VERIFY(list->customerNameEdit->hasFocus());
        QCOMPARE(master->FieldByName(u"_TelTelegestione"_s).AsString(), stored);
    }

    void typingIntoMemos_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::newRow("address memo keeps the cursor where it types")
            << u"DBMemo2"_s << u"_IndirizzoCliente"_s << u"Calle Mayor 5"_s;
        QTest::newRow("notes memo") << u"DBMemo1"_s << u"_Nota"_s << u"Llamar antes"_s;
    }
    void typingIntoMemos()
    {
        QFETCH(QString, control);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        startWith(2);
        createWindows();
        showList();
        clickCell(1, 1);
        auto* memo = list->findChild<QPlainTextEdit*>(control);
        QVERIFY(memo);
        memo->setFocus();
        QTest::keyClicks(memo, typed);
        ClientDataSet* master = dm->CDSet_Kestrova;
        QCOMPARE(master->state(), ClientDataSet::State::Edit);
        QCOMPARE(master->FieldByName(field).AsString(), typed);
        QCOMPARE(memo->toPlainText(), typed);
        master->CheckBrowseMode();
        master->First();
        QVERIFY(master->FieldByName(field).AsString() != typed);
    }

    // ---- opening and closing ------------------------------------------------------------

    void okOpensInstallation_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("closeWindow"); // else "OK" is clicked
        QTest::newRow("typed name is posted and shown") << u"Casa Lopez"_s << false;
        QTest::newRow("empty name gives empty parentheses") << QString() << false;
        QTest::newRow("closing posts the name still in the focused edit")
            << u"Casa Lopez"_s << true;
    }
    void okOpensInstallation()
    {
        QFETCH(QString, name);
        QFETCH(bool, closeWindow);
        startWith(1, 1);
        startWith(1, 6);
        createWindows();
        showList();
        clickCell(1, 2);
        dm->CDSet_Kestrova->First(); // back to TA1 through the dataset: the grid follows
        QCOMPARE(list->grid->currentIndex().row(), 0);
        clickCell(1, 2);
        QCOMPARE(dm->CDSet_Kestrova->RecNo(), 2);
        dm->SelectSystem(1);

        list->customerNameEdit->setFocus();
        list->customerNameEdit->selectAll();
        if (name.isEmpty())
            QTest::keyClick(list->customerNameEdit, Qt::Key_Delete);
        else
            QTest::keyClicks(list->customerNameEdit, name);

        if (closeWindow)
            list->close();
        else
            QTest::mouseClick(list->okButton, Qt::LeftButton);
        QCOMPARE(dm->CDSet_Kestrova->state(), ClientDataSet::State::Browse);
        QCOMPARE(dm->CDSet_Kestrova->FieldByName(u"_NomeCliente"_s).AsString(), name);
        QCOMPARE(list->grid->model()->index(1, 0).data().toString(), name);
        QCOMPARE(layouts, QList<int>{6});
        QCOMPARE(dm->Limits.MaxUsers, ModelLimits::forModel(6).MaxUsers);
        QCOMPARE(opened, 1);
        QVERIFY(!list->isVisible());
        QVERIFY(mainWindow->isVisible());
        QVERIFY(mainWindow->isEnabled());
        QCOMPARE(mainWindow->windowTitle(),
                 ProgramCaption + ProgramVersionText() + u"   ("_s + name + u")  MODEL VM-3"_s);
        QVERIFY(list->createButton->isEnabled());

        // Shown again, the list disables the main window and takes its caption.
        showList();
        QVERIFY(!mainWindow->isEnabled());
        QCOMPARE(list->windowTitle(), mainWindow->windowTitle());
    }

    void closing_data()
    {
        QTest::addColumn<int>("installations");
        QTest::addColumn<bool>("withMainWindow");
        QTest::addColumn<MsgResult>("answer");
        QTest::addColumn<bool>("listVisible");
        QTest::addColumn<int>("exitCount");
        QTest::addColumn<int>("openedCount");

        QTest::newRow("with installations: opens the current one")
            << 1 << true << MsgResult::Yes << false << 0 << 1;
        QTest::newRow("empty, No: the program keeps running")
            << 0 << true << MsgResult::No << true << 0 << 0;
        QTest::newRow("empty, Yes: the program ends")
            << 0 << true << MsgResult::Yes << true << 1 << 0;
        QTest::newRow("no main window yet: the installation is selected, the program ends")
            << 1 << false << MsgResult::Yes << false << 1 << 0;
    }
    void closing()
    {
        QFETCH(int, installations);
        QFETCH(bool, withMainWindow);
        QFETCH(MsgResult, answer);
        QFETCH(bool, listVisible);
        QFETCH(int, exitCount);
        QFETCH(int, openedCount);
        startWith(installations, 6);
        dm->SelectSystem(1);
        createWindows(withMainWindow);
        showList();
        answers = {answer};
        list->close();
        QCOMPARE(list->isVisible(), listVisible);
        QCOMPARE(exits, exitCount);
        QCOMPARE(opened, openedCount);
        if (installations == 0) {
            QCOMPARE(messages.size(), 1);
            QCOMPARE(messages.first().text, u"Desea salir?"_s);
            QCOMPARE(messages.first().buttons, MsgButtons::YesNo);
            QCOMPARE(messages.first().icon, MsgIcon::NoIcon);
        } else {
            QVERIFY(messages.isEmpty());
            QCOMPARE(dm->Limits.MaxUsers, ModelLimits::forModel(6).MaxUsers);
            if (withMainWindow)
                QVERIFY(mainWindow->isVisible());
        }
    }

    void okWithoutMainWindowKeepsList()
    {
        startWith(1, 6);
        dm->SelectSystem(1);
        createWindows(false);
        showList();
        QTest::mouseClick(list->okButton, Qt::LeftButton);
        QVERIFY(list->isVisible());
        QCOMPARE(dm->Limits.MaxUsers, ModelLimits::forModel(6).MaxUsers);
        QCOMPARE(exits, 0);
    }

    // ---- the "File" menu ----------------------------------------------------------------

    // What each file action leaves in every file, what it says and which file is current. The
    // list shows three installations, two of them not saved yet. "chosen" is a name in the
    // folder or: "=current" the current file's own path, "=dotted" the same through
    // "sub/.././", "=link" through a symbolic link, "=underfile" a path under a regular file,
    // "=nofolder" a path in a missing folder; empty: the dialog is cancelled.
    void fileActions_data()
    {
        QTest::addColumn<QString>("action"); // "save as", "export", "new config"
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("current"); // the current file afterwards
        QTest::addColumn<int>("startHolds");  // installations in start.cds; -1 its bytes unchanged
        QTest::addColumn<QString>("written"); // the file that gets every installation shown
        QTest::addColumn<int>("shown");       // installations in the list afterwards
        QTest::addColumn<QString>("message"); // how what is said begins; empty: nothing
        const QString start = u"start.cds"_s;
        const QString saveFailed = u"No se pudo guardar la base de datos "_s;
        const QString exportFailed = u"No se pudo exportar la base de datos "_s;
        const QString refused = u"El archivo "_s;

        QTest::newRow("save as, the preset name saves the current file")
            << u"save as"_s << u"=current"_s << start << 3 << QString() << 3 << QString();
        QTest::newRow("save as, the current file through ../ and ./ is only saved")
            << u"save as"_s << u"=dotted"_s << start << 3 << QString() << 3 << QString();
        QTest::newRow("save as, the current file through a link is only saved")
            << u"save as"_s << u"=link"_s << start << 3 << QString() << 3 << QString();
        QTest::newRow("save as, another name is written and becomes current")
            << u"save as"_s << u"nuevo.cds"_s << u"nuevo.cds"_s << -1 << u"nuevo.cds"_s << 3
            << QString();
        QTest::newRow("save as, a name without .cds gets it")
            << u"save as"_s << u"nuevo"_s << u"nuevo.cds"_s << -1 << u"nuevo.cds"_s << 3
            << QString();
        QTest::newRow("save as, an existing file is replaced")
            << u"save as"_s << u"other.cds"_s << u"other.cds"_s << -1 << u"other.cds"_s << 3
            << QString();
        QTest::newRow("save as, a path under a file: said, nothing changes")
            << u"save as"_s << u"=underfile"_s << start << -1 << QString() << 3 << saveFailed;
        QTest::newRow("save as, a missing folder: said, nothing changes")
            << u"save as"_s << u"=nofolder"_s << start << -1 << QString() << 3 << saveFailed;
        QTest::newRow("save as, cancelled: nothing changes")
            << u"save as"_s << QString() << start << -1 << QString() << 3 << QString();

        QTest::newRow("export, the preset name saves the current file")
            << u"export"_s << u"=current"_s << start << 3 << QString() << 3 << QString();
        QTest::newRow("export, another name gets every installation shown")
            << u"export"_s << u"copia.cds"_s << start << 3 << u"copia.cds"_s << 3 << QString();
        QTest::newRow("export, a name without .cds gets it")
            << u"export"_s << u"copia"_s << start << 3 << u"copia.cds"_s << 3 << QString();
        QTest::newRow("export, an existing file is replaced")
            << u"export"_s << u"other.cds"_s << start << 3 << u"other.cds"_s << 3 << QString();
        QTest::newRow("export, a path under a file: the failure is said")
            << u"export"_s << u"=underfile"_s << start << 3 << QString() << 3 << exportFailed;
        QTest::newRow("export, a missing folder: the failure is said")
            << u"export"_s << u"=nofolder"_s << start << 3 << QString() << 3 << exportFailed;
        QTest::newRow("export, cancelled: nothing changes")
            << u"export"_s << QString() << start << -1 << QString() << 3 << QString();

        QTest::newRow("new config, the current file is refused")
            << u"new config"_s << u"=current"_s << start << -1 << QString() << 3 << refused;
        QTest::newRow("new config, the current file without .cds is refused")
            << u"new config"_s << u"start"_s << start << -1 << QString() << 3 << refused;
        QTest::newRow("new config, the current file through ../ and ./ is refused")
            << u"new config"_s << u"=dotted"_s << start << -1 << QString() << 3 << refused;
        QTest::newRow("new config, the current file through a link is refused")
            << u"new config"_s << u"=link"_s << start << -1 << QString() << 3 << refused;
        QTest::newRow("new config, another name starts an empty list")
            << u"new config"_s << u"fresh.cds"_s << u"fresh.cds"_s << 3 << u"fresh.cds"_s << 0
            << QString();
        QTest::newRow("new config, an existing file is replaced")
            << u"new config"_s << u"other.cds"_s << u"other.cds"_s << 3 << u"other.cds"_s << 0
            << QString();
        QTest::newRow("new config, a path under a file: said, every installation stays")
            << u"new config"_s << u"=underfile"_s << start << 3 << QString() << 3 << saveFailed;
        QTest::newRow("new config, a missing folder: said, every installation stays")
            << u"new config"_s << u"=nofolder"_s << start << 3 << QString() << 3 << saveFailed;
        QTest::newRow("new config, cancelled: nothing changes")
            << u"new config"_s << QString() << start << -1 << QString() << 3 << QString();
    }
    void fileActions()
    {
        QFETCH(QString, action);
        QFETCH(QString, chosen);
        QFETCH(QString, current);
        QFETCH(int, startHolds);
        QFETCH(QString, written);
        QFETCH(int, shown);
        QFETCH(QString, message);

        startWith(1);
        QVERIFY(dm->saveDatabase());
        startWith(2); // made in this run, not saved yet
        {
            Database other;
            QVERIFY(other.create(path(u"other.cds"_s)));
        }
        QVERIFY(QDir(dir->path()).mkdir(u"sub"_s));
        QVERIFY(QFile::link(path(u"start.cds"_s), path(u"link.cds"_s)));
        const QByteArray startBytes = fileHash(path(u"start.cds"_s));
        const QByteArray otherBytes = fileHash(path(u"other.cds"_s));
        createWindows();
        showList();
        mainWindow->show();

        QString answer = chosen.isEmpty() ? QString() : path(chosen);
        if (chosen == u"=current")
            answer = path(u"start.cds"_s);
        else if (chosen == u"=dotted")
            answer = dir->path() + u"/sub/.././start.cds"_s;
        else if (chosen == u"=link")
            answer = path(u"link.cds"_s);
        else if (chosen == u"=underfile")
            answer = path(u"start.cds/inside.cds"_s);
        else if (chosen == u"=nofolder")
            answer = path(u"missing/inside.cds"_s);
        fileAnswers = {answer};
        QAction* trigger = action == u"save as"  ? list->saveAsAction
                           : action == u"export" ? list->exportAction
                                                 : list->newConfigAction;
        trigger->trigger();

        QCOMPARE(fileRequests.size(), 1);
        QCOMPARE(fileRequests.first().kind, FileDialogRequest::Kind::Save);
        QCOMPARE(fileRequests.first().title, u"Save as"_s);
        QCOMPARE(fileRequests.first().fileName,
                 action == u"new config" ? u"*.cds"_s : path(u"start.cds"_s));
        QCOMPARE(fileRequests.first().filter, u"*.cds"_s);
        if (message.isEmpty()) {
            QVERIFY2(messages.isEmpty(), qPrintable(messages.value(0).text));
        } else {
            QCOMPARE(messages.size(), 1);
            QVERIFY2(messages.first().text.startsWith(message), qPrintable(messages.first().text));
            QVERIFY2(messages.first().text.contains(QFileInfo(answer).fileName()),
                     qPrintable(messages.first().text));
        }
        QCOMPARE(dm->DatabaseFileName, path(current));
        QCOMPARE(programSettings()->value(u"DATABASE"_s).toString(), path(current));
        if (action == u"save as")
            QVERIFY(!shownPaths.isEmpty());
        for (const QString& p : std::as_const(shownPaths))
            QCOMPARE(p, path(current));
        QCOMPARE(dm->CDSet_Kestrova->RecordCount(), shown);
        QCOMPARE(list->grid->model()->rowCount(), shown);
        QCOMPARE(mainWindow->isVisible(), shown > 0);
        if (startHolds < 0)
            QCOMPARE(fileHash(path(u"start.cds"_s)), startBytes);
        else
            QCOMPARE(installationsIn(path(u"start.cds"_s)), startHolds);
        if (!written.isEmpty())
            QCOMPARE(installationsIn(path(written)), 3);
        if (written != u"other.cds")
            QCOMPARE(fileHash(path(u"other.cds"_s)), otherBytes);
        QVERIFY(QDir(dir->path()).entryList({u"*.new"_s, u"*-journal"_s}).isEmpty());
        QVERIFY(!QFileInfo::exists(path(u"missing"_s)));

        // Later saves go to the current file and to no other.
        QMap<QString, QByteArray> others;
        for (const QString& f : QDir(dir->path()).entryList(QDir::Files)) {
            if (f != current && !(current == u"start.cds" && f == u"link.cds"))
                others.insert(f, fileHash(path(f)));
        }
        if (shown > 0) {
            dm->CDSet_Kestrova->Edit();
            dm->CDSet_Kestrova->FieldByName(u"_NomeCliente"_s).SetAsString(u"despues"_s);
        }
        QVERIFY(dm->saveDatabase());
        for (auto it = others.cbegin(); it != others.cend(); ++it)
            QVERIFY2(fileHash(path(it.key())) == it.value(), qPrintable(it.key()));
        QCOMPARE(installationsIn(path(current)), shown);
    }

    void newConfig_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("current"); // the database file afterwards
        QTest::newRow("name without extension gets .cds") << u"fresh"_s << u"fresh.cds"_s;
        QTest::newRow("upper-case .CDS gets a second extension")
            << u"fresh.CDS"_s << u"fresh.CDS.cds"_s;
        QTest::newRow("cancelled: nothing changes") << QString() << u"start.cds"_s;
    }
    void newConfig()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, current);
        startWith(5);
        createWindows();
        showList();
        mainWindow->show();
        clickCell(2, 0);
        fileAnswers = {chosen.isEmpty() ? QString() : path(chosen)};
        list->newConfigAction->trigger();

        QCOMPARE(fileRequests.size(), 1);
        QCOMPARE(fileRequests.first().kind, FileDialogRequest::Kind::Save);
        QCOMPARE(fileRequests.first().title, u"Save as"_s);
        QCOMPARE(fileRequests.first().fileName, u"*.cds"_s);
        QCOMPARE(dm->DatabaseFileName, path(current));
        QCOMPARE(installationsIn(path(u"start.cds"_s)), chosen.isEmpty() ? 0 : 5);
        if (chosen.isEmpty()) {
            QCOMPARE(dm->CDSet_Kestrova->RecordCount(), 5);
            QVERIFY(shownPaths.isEmpty());
            return;
        }
        QCOMPARE(dm->CDSet_Kestrova->RecordCount(), 0);
        QCOMPARE(list->grid->model()->rowCount(), 0);
        QVERIFY(!mainWindow->isVisible());
        QCOMPARE(shownPaths, QStringList{path(current)});
        const ButtonStates s = statesOf(*list);
        QVERIFY2(s.crea && !s.elimina && !s.ok && !s.boxes, qPrintable(describe(s)));
        QVERIFY(dm->saveDatabase());
        QCOMPARE(installationsIn(path(current)), 0);
        QCOMPARE(installationsIn(path(u"start.cds"_s)), 5);
    }

    void importDatabase_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("chosen file becomes the database") << false;
        QTest::newRow("cancelled: the database stays") << true;
    }
    void importDatabase()
    {
        QFETCH(bool, cancel);
        startWith(3);
        QVERIFY(dm->saveDatabase());
        QVERIFY(dm->exportDatabase(path(u"other.cds"_s)));
        QVERIFY(dm->DeleteMasterRecord());
        createWindows();
        showList();
        list->customerNameEdit->setFocus();
        QTest::keyClicks(list->customerNameEdit,
                         u"x"_s); // a pending edit is written before the switch
        fileAnswers = {cancel ? QString() : path(u"other.cds"_s)};
        list->importAction->trigger();

        QCOMPARE(fileRequests.size(), 1);
        QCOMPARE(fileRequests.first().kind, FileDialogRequest::Kind::Open);
        QCOMPARE(fileRequests.first().title, u"Import"_s);
        QCOMPARE(fileRequests.first().fileName, u"*.cds"_s);
        QCOMPARE(fileRequests.first().filter, u"*.cds"_s);
        QCOMPARE(dm->CDSet_Kestrova->state(), ClientDataSet::State::Browse);
        const QString current = path(cancel ? u"start.cds"_s : u"other.cds"_s);
        QCOMPARE(dm->DatabaseFileName, current);
        QCOMPARE(shownPaths, QStringList{current});
        QCOMPARE(dm->CDSet_Kestrova->RecordCount(), cancel ? 2 : 3);
        QCOMPARE(list->grid->model()->rowCount(), cancel ? 2 : 3);
        if (!cancel)
            QCOMPARE(installationsIn(path(u"start.cds"_s)), 2);
    }

    // ---- painting and column fitting ----------------------------------------------------

    void hoverPainting()
    {
        startWith(3);
        createWindows();
        showList();
        clickCell(0, 0);
        QTableView* grid = list->grid;
        const auto pixel = [grid](const QImage& image, int row, int column) {
            const QRect r = grid->visualRect(grid->model()->index(row, column));
            return image.pixelColor(r.right() - 1, r.bottom() - 1);
        };

        hoverCell(1, 2);
        QCOMPARE(list->grid->mouseOverRow(), 2);
        QCOMPARE(grid->viewport()->cursor().shape(), Qt::ForbiddenCursor);
        QImage image = grid->viewport()->grab().toImage();
        QCOMPARE(pixel(image, 1, 0), QColor(0xC0, 0xC0, 0xC0));
        QCOMPARE(pixel(image, 1, 4), QColor(0xC0, 0xC0, 0xC0));
        QCOMPARE(pixel(image, 2, 0), QColor(Qt::white));
        QCOMPARE(pixel(image, 2, 3), QColor(228, 232, 238));

        // The current cell keeps its own look in the hover row.
        hoverCell(0, 0);
        QCOMPARE(grid->viewport()->cursor().shape(), Qt::PointingHandCursor);
        image = grid->viewport()->grab().toImage();
        QCOMPARE(pixel(image, 0, 0), QColor(Qt::white));
        QCOMPARE(pixel(image, 0, 1), QColor(0xC0, 0xC0, 0xC0));
        QCOMPARE(pixel(image, 1, 0), QColor(Qt::white));

        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(grid->viewport(), &leave);
        image = grid->viewport()->grab().toImage();
        QCOMPARE(pixel(image, 0, 1), QColor(228, 232, 238));
    }

    void paintingHasNoSideEffects()
    {
        startWith(3);
        createWindows();
        showList();
        ClientDataSet* master = dm->CDSet_Kestrova;
        master->SetRecNo(2);
        master->Edit();
        master->FieldByName(u"_NomeCliente"_s).SetAsString(u"PENDIENTE"_s);
        QSignalSpy data(dm->DataSource_Kestrova, &DataSource::dataChanged);
        QSignalSpy fields(dm->DataSource_Kestrova, &DataSource::fieldChanged);
        QSignalSpy moves(dm->DataSource_Kestrova, &DataSource::recordChanged);
        QTableView* grid = list->grid;
        QStringList titles;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            titles << grid->model()->headerData(c, Qt::Horizontal).toString();
        for (int column = 0; column < grid->model()->columnCount(); ++column) {
            grid->setCurrentIndex(grid->model()->index(1, column));
            hoverCell(column % 3, column);
            grid->grab();
            grid->viewport()->repaint();
            list->grab();
        }
        QVERIFY(!openEditor(grid));
        QCOMPARE(master->state(), ClientDataSet::State::Edit);
        QCOMPARE(master->RecNo(), 2);
        QCOMPARE(master->FieldByName(u"_NomeCliente"_s).AsString(), u"PENDIENTE"_s);
        QCOMPARE(data.count(), 0);
        QCOMPARE(fields.count(), 0);
        QCOMPARE(moves.count(), 0);
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            QCOMPARE(grid->model()->headerData(c, Qt::Horizontal).toString(), titles.at(c));
        master->Cancel();
    }

    void nameCellEditsInPlace()
    {
        startWith(2);
        createWindows();
        showList();
        QTableView* grid = list->grid;
        ClientDataSet* master = dm->CDSet_Kestrova;
        // A click only moves the cursor; the secret code is shown masked.
        clickCell(1, 0);
        QVERIFY(!openEditor(grid));
        QCOMPARE(master->RecNo(), 2);
        QCOMPARE(grid->model()->index(1, 2).data().toString(),
                 QString(master->FieldByName(u"_PswTeleGestione"_s).AsString().size(), u'*'));
        // A key opens the editor with what it typed; Enter writes and leaves the row in Edit.
        QTest::keyClick(grid, Qt::Key_C);
        QLineEdit* editor = openEditor(grid);
        QVERIFY(editor);
        QTest::keyClicks(editor, u"asa"_s);
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_VERIFY(!openEditor(grid));
        QCOMPARE(master->state(), ClientDataSet::State::Edit);
        QCOMPARE(master->FieldByName(u"_NomeCliente"_s).AsString(), u"casa"_s);
        QCOMPARE(list->customerNameEdit->text(), u"casa"_s);
        QCOMPARE(grid->model()->index(1, 0).data().toString(), u"casa"_s);
        // Read-only columns open no editor.
        clickCell(1, 1);
        QTest::keyClick(grid, Qt::Key_F2);
        QVERIFY(!openEditor(grid));
        // A double click goes to the name edit; OK posts the pending name.
        const QRect rect = grid->visualRect(grid->model()->index(1, 0));
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
        QVERIFY(!openEditor(grid));
        QTRY_VERIFY(list->customerNameEdit->hasFocus());
        QTest::mouseClick(list->okButton, Qt::LeftButton);
        QCOMPARE(master->state(), ClientDataSet::State::Browse);
        QCOMPARE(master->FieldByName(u"_NomeCliente"_s).AsString(), u"casa"_s);
        QVERIFY(messages.isEmpty());
    }

    void indicatorMarksCurrentRow()
    {
        startWith(3);
        createWindows();
        showList();
        clickCell(1, 2);
        QHeaderView* indicator = list->grid->verticalHeader();
        const QImage image = indicator->viewport()->grab().toImage();
        const auto blackIn = [&](int row) {
            const int top = indicator->sectionViewportPosition(row);
            int count = 0;
            for (int y = top; y < top + indicator->sectionSize(row); ++y)
                for (int x = 0; x < image.width(); ++x)
                    count += image.pixelColor(x, y) == QColor(Qt::black);
            return count;
        };
        QVERIFY2(blackIn(1) > 4, qPrintable(QString::number(blackIn(1))));
        QCOMPARE(blackIn(0), 0);
        QCOMPARE(blackIn(2), 0);
    }

    void columnFitting_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("fills");
        QTest::newRow("designed width: columns fill the grid") << 669 << true;
        QTest::newRow("wide window: columns fill the grid") << 1300 << true;
        QTest::newRow("narrow window: no column under its minimum") << 260 << false;
    }
    void columnFitting()
    {
        QFETCH(int, width);
        QFETCH(bool, fills);
        startWith(2);
        createWindows();
        showList();
        QTableView* grid = list->grid;
        QList<int> designed;
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            designed.append(grid->columnWidth(c));
        list->resize(width, list->height());
        QTest::qWait(20);
        if (width > 669) {
            // The spare width goes to the name; the other columns keep theirs.
            QTRY_VERIFY(grid->columnWidth(0) > designed.at(0) + width - 669 - 40);
            for (int c = 1; c < designed.size(); ++c)
                QCOMPARE(grid->columnWidth(c), designed.at(c));
        }
        const auto total = [grid] {
            int sum = 0;
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                sum += grid->columnWidth(c);
            return sum;
        };
        const int columns = grid->model()->columnCount();
        if (fills) {
            QTRY_VERIFY2(
                qAbs(grid->viewport()->width() - total()) < columns,
                qPrintable(
                    u"viewport %1, columns %2"_s.arg(grid->viewport()->width()).arg(total())));
            QVERIFY(grid->horizontalScrollBar()->maximum() == 0);
        }
        for (int c = 0; c < columns; ++c)
            QVERIFY2(grid->columnWidth(c) >= list->minimumColumnWidth(c),
                     qPrintable(u"column %1: %2"_s.arg(c).arg(grid->columnWidth(c))));
        // Every title fits at the designed width.
        if (width == 669) {
            const QFontMetrics fm(grid->horizontalHeader()->font());
            for (int c = 0; c < columns; ++c) {
                const QString title = grid->model()->headerData(c, Qt::Horizontal).toString();
                QVERIFY2(fm.horizontalAdvance(title) + 8 <= grid->columnWidth(c),
                         qPrintable(title));
            }
        }
        QVERIFY(list->minimumColumnWidth(1) ==
                grid->fontMetrics().horizontalAdvance(u"_TelTelegestione"_s) + 4);
    }
};

QTEST_MAIN(TestInstallationList)
#include "tst_installationlist.moc"
