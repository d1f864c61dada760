#pragma once

// The main window over a new installation of one model, opened on one page: the section pages'
// tests drive it as the installer does. Its session has no link until the test connects one:
// an exchange asked for opens the (missing) link dialog and runs nothing.

#include "data/clientdataset.h"
#include "support/linkbench.h"
#include "ui/grid/gridview.h"
#include "ui/mainwindow.h"
#include "ui/modellayout.h"
#include "zonesfixture.h"

#include <QAction>
#include <QDir>
#include <QItemSelectionModel>
#include <QTabWidget>
#include <QTest>
#include <memory>

namespace kestrova::test {

struct WindowOnPage {
    ZonesFixture f;
    SessionBench bench;
    std::unique_ptr<MainWindow> window;

    WindowOnPage(int model, MainPage page) : f(model)
    {
        window = std::make_unique<MainWindow>(*f.dm, bench.session);
        window->resize(1190, 800);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        layoutMainWindowForModel(*window, model);
        window->setActivePage(pageIndex(page));
    }

    template <class T> T* find(const QString& name) const { return window->findChild<T*>(name); }
    QAction* action(const QString& name) const { return find<QAction>(name); }

    // Shows the sub-page of `tabs` that holds `w`.
    static void showSheetOf(QTabWidget* tabs, QWidget* w)
    {
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->widget(i)->isAncestorOf(w))
                tabs->setCurrentIndex(i);
        }
    }

    // A click on a row, as the installer clicks it.
    static void clickRow(GridView* grid, int row, int column = 1)
    {
        const QRect cell = grid->visualRect(grid->model()->index(row, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }

    // Saves a picture of the window when KESTROVA_SHOTS names a folder.
    void shot(const QString& name) const
    {
        const QString folder = qEnvironmentVariable("KESTROVA_SHOTS");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }
};

// Writes fields of row `recNo` of a dataset and posts it, as the program does.
inline void setRow(ClientDataSet& ds, int recNo, const QString& field, const QVariant& value)
{
    ds.SetRecNo(recNo);
    ds.Edit();
    ds.FieldByName(field).SetValue(value);
    ds.Post();
}

inline QList<int> idsOf(const ClientDataSet& ds)
{
    QList<int> ids;
    const int id = ds.def().fieldIndex(QStringLiteral("_ID"));
    for (int i = 0; i < ds.RecordCount(); ++i)
        ids.append(ds.valueAt(i, id).toInt());
    return ids;
}

} // namespace kestrova::test
