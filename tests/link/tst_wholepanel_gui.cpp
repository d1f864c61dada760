// A read-all through the real main window: while it runs no grid is rebuilt and nothing is saved
// once per step, and afterwards the grids show what was read, without opening the installation
// again.

#include "data/models.h"
#include "link/datamodulelinkdata.h"
#include "support/linkbench.h"
#include "ui/grid/gridmodel.h"
#include "ui/grid/gridview.h"
#include "ui/pagesfixture.h"

#include <QFileInfo>
#include <QTest>

using namespace kestrova;
using namespace kestrova::test;
using namespace Qt::StringLiterals;

class TestWholePanelGui : public QObject {
    Q_OBJECT
private slots:
    void readAllThroughTheWindow()
    {
        constexpr int Vm3 = 6;
        WindowOnPage w(Vm3, MainPage::Zones);
        DataModule& dm = *w.f.dm;
        DataModuleLinkData data(
            dm, [&dm] { return dm.GetSystemType(); },
            [](int index) { return ModelNames().value(index); });
        SessionBench& bench = w.bench;
        bench.connect();
        bench.session.setData(&data);
        QByteArray status(448, '\0');
        status[60] = char(Vm3);
        bench.panel.setStatusRecord(status);
        MessageRecorder boxes;

        // The panel holds zone 1 with an entry time of 45 s and user 1 named "ANA".
        w.f.setZone(1, u"_TimeInIngresso"_s, 45);
        setRow(*dm.CDSet_Utenti, 1, u"_Nome"_s, u"ANA"_s);
        QVERIFY(bench.session.start(TABCMD_SEND_ALL, true));
        bench.run();
        w.f.setZone(1, u"_TimeInIngresso"_s, 0);
        setRow(*dm.CDSet_Utenti, 1, u"_Nome"_s, u"USUARIO 1"_s);
        QVERIFY(dm.saveDatabase());
        QTest::qWait(20);

        // Every grid's rebuilds and the file's saves, counted step by step.
        const QList<GridView*> grids = w.window->findChildren<GridView*>();
        QVERIFY(grids.size() > 10);
        int resets = 0;
        for (GridView* grid : grids) {
            GridModel* model = &grid->gridModel();
            connect(model, &QAbstractItemModel::modelReset, this, [&resets] { ++resets; });
            connect(model, &QAbstractItemModel::headerDataChanged, this,
                    [&resets](Qt::Orientation o) { resets += o == Qt::Horizontal ? 1 : 0; });
        }
        const QString file = dm.DatabaseFileName;
        const QDateTime savedAt = QFileInfo(file).lastModified();
        bench.panel.clearRequests();
        boxes.queueAnswer(MsgResult::Yes); // "Desea sobreescribir la configuración existente ?"
        QTest::keyClick(w.window.get(), Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
        QVERIFY(bench.timer.isEnabled());
        int steps = 0;
        int stepsWithResets = 0;
        while (bench.timer.isEnabled() && steps < 5000) {
            const int before = resets;
            bench.timer.tick();
            QCoreApplication::processEvents();
            ++steps;
            if (resets > before)
                ++stepsWithResets;
        }
        QCOMPARE(boxes.texts().last(), u"Operación exitosa"_s);
        QVERIFY(bench.panel.requestCount() > 400);
        // Only the steps that store a command's values may touch the grids that show them.
        QVERIFY2(stepsWithResets * 3 < steps,
                 qPrintable(u"%1 of %2 steps rebuilt grids (%3 rebuilds)"_s.arg(stepsWithResets)
                                .arg(steps)
                                .arg(resets)));
        QCOMPARE(QFileInfo(file).lastModified(), savedAt);

        // The grids show the values read, the window as it is.
        const auto shows = [&](ClientDataSet* ds, const QString& field, const QString& text) {
            for (GridView* grid : w.window->findChildren<GridView*>()) {
                GridModel& model = grid->gridModel();
                const int c = model.columnOfField(field);
                if (&model.dataSet() == ds && c >= 0 && model.rowCount() > 0 &&
                    model.index(0, c).data().toString() == text)
                    return true;
            }
            return false;
        };
        QVERIFY(shows(dm.CDSet_Ingressi, u"_TimeInIngresso"_s, u"45"_s));
        bool shown = shows(dm.CDSet_Utenti, u"_Nome"_s, u"ANA"_s);
        QVERIFY(shown);
    }
};

QTEST_MAIN(TestWholePanelGui)
#include "tst_wholepanel_gui.moc"
