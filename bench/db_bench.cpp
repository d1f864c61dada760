// Database file benchmark: N installations of the largest panel model (every section at its
// full row count), first save, opening, saving one changed field.
//   db_bench [N] [--full]   prints open_s (open_check_s of it: checking the file), save_one_s,
//                           save_all_s, open_rss_mb, create_vm3_s
//   db_bench --open-rss F   (internal) opens F and prints the resident memory
// --full adds what a new installation lacks but a used one can hold: a full event log (1001
// records) and every zone and user linked to every output.
// Then the scale case: M installations of mixed models (most VM-3) made by the data module's
// own new-installation code and saved once, then opened as the program starts. Its figures
// carry the prefix scale<M>_: open_s (open with every check, master active), list_s (the
// installation list's cells), open_one_s (one installation's sections), save_one_s, open_rss_mb.
//   --scale M        installations of the scale case (default 1000; 0 skips it)
//   --scale-only     only the scale case
//   --scale-keep F   keeps the scale case's file as F
//   --scale-open F   (profiling) only the timed part of the scale case, on the file F

#include "base/messagebox.h"
#include "data/clientdataset.h"
#include "data/database.h"
#include "data/datamodule.h"
#include "data/fieldvalue.h"
#include "support/allcursors.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

using namespace kestrova;
using kestrova::test::AllCursors;
using namespace Qt::StringLiterals;

namespace {

// Rows per parent row for model VM-3, as a new installation creates them.
const QHash<QString, int>& vm3Rows()
{
    // Built once, on the first call, and shared afterwards. A data set without an entry gets 0
    // rows through rowsFor, so a new one has to be added here to be filled.
    static const QHash<QString, int> rows{
        {u"CDSet_Ingressi"_s, 64},
        {u"CDSet_Adattamento"_s, 8},
        {u"CDSet_Uscite"_s, 17},
        {u"CDSet_Utenti"_s, 64},
        {u"CDSet_Phone"_s, 8},
        {u"CDSet_ExpIngressi"_s, 7},
        {u"CDSet_ExpUscite"_s, 4},
        {u"CDSet_ExpRadio"_s, 2},
        {u"CDSet_ExpGSM"_s, 1},
        {u"CDSet_ExpIP"_s, 1},
        {u"CDSet_Tastiere"_s, 8},
        {u"CDSet_Prese"_s, 8},
        {u"CDSet_Leds"_s, 8},
        {u"CDSet_Parziali"_s, 8},
        {u"CDSet_Zone"_s, 8},
        {u"CDSet_Programmi"_s, 8},
        {u"CDSet_Group"_s, 4},
        {u"CDSet_Partial"_s, 8},
        {u"CDSet_ParVari"_s, 1},
        {u"CDSet_Timer"_s, 1},
        {u"CDSet_TimerProg"_s, 1},
        {u"CDSet_DeviceRadio800"_s, 112},
        {u"CDSet_DeviceRadio"_s, 64},
        {u"CDSet_ZoneRadio"_s, 1},
        {u"CDSet_ContactID"_s, 8},
        {u"CDSet_ContactID_Eventi"_s, 92},
        {u"CDSet_Time_Day"_s, 7},
        {u"CDSet_Time_Timers"_s, 8},
        {u"CDSet_Time_Utenti"_s, 64},
        {u"CDSet_Time_Parziali"_s, 8},
        {u"CDSet_Time_Uscite"_s, 17},
        {u"CDSet_Time_Esclusione_Data"_s, 8},
        {u"CDSet_Eventi_Sistema"_s, 23},
        {u"CDSet_FPT"_s, 15},
        {u"CDSet_Messaggi"_s, 187},
    };
    return rows;
}
// Derives a value from the field's kind and the row number n alone, so two runs with the same
// arguments write the same data. Text is cut to the field's size.
QVariant sample(const FieldDef& f, int n)
{
    switch (f.kind) {
    case FieldKind::Integer:
        if (!f.hasRange)
            return QVariant(n);
        {
            // In 64 bits: a range from INT_MIN to INT_MAX does not fit an int.
            const qint64 span = qint64(f.maxValue) - f.minValue + 1;
            // The remainder keeps the value between minValue and maxValue for n from 0 up. With a
            // range of 1 to 8, span is 8 and n = 10 gives 1 + 2 = 3.
            return QVariant(int(f.minValue + qint64(n) % span));
        }
    case FieldKind::String: return (u"Nombre %1"_s.arg(n)).left(f.size);
    case FieldKind::Memo: return u"Calle Mayor %1, Madrid"_s.arg(n);
    case FieldKind::Boolean: return n % 2 == 0;
    // The days wrap after 365 rows: n = 364 gives 30 December 2024 and n = 365 is 1 January again.
    case FieldKind::Date: return QDate(2024, 1, 1).addDays(n % 365);
    case FieldKind::Time: return QTime(8, 0).addSecs(n);
    case FieldKind::DateTime: return QDateTime(QDate(2024, 1, 1), QTime(8, 0)).addSecs(n);
    case FieldKind::DataSet: return {};
    }
    return {};
}

// Set once in main before the first row is filled, since rowsFor reads it for each data set.
bool fullFill = false;

// The larger counts of --full come before the table. A name found in neither gives 0, which makes
// fillRows add nothing and go no deeper on that branch.
int rowsFor(const QString& dataSet)
{
    if (fullFill) {
        if (dataSet == u"CDSet_Log")
            return 1001;
        if (dataSet == u"CDSet_InLink" || dataSet == u"CDSet_UserLink")
            return 64;
    }
    return vm3Rows().value(dataSet, 0);
}

// Appends count rows to ds and, under each one, the rows of its child data sets, going down
// recursively. The result counts the nested rows too: 2 rows with 3 child rows each give 2 + 6 =
// 8.
qint64 fillRows(AllCursors& c, ClientDataSet& ds, int count)
{
    qint64 rows = 0;
    for (int n = 1; n <= count; ++n) {
        ds.Append();
        const auto& fields = ds.def().fields;
        for (size_t i = 0; i < fields.size(); ++i) {
            // Nested data sets are not set as values; the recursion below fills them. _ID takes n,
            // so the numbering starts again at 1 under each parent row.
            if (fields[i].kind != FieldKind::DataSet)
                ds.fieldAt(int(i)).SetValue(fields[i].name == u"_ID" ? QVariant(n)
                                                                     : sample(fields[i], n));
        }
        ds.Post();
        ++rows;
        // The children are filled straight after Post and before the next Append, while ds still
        // stands on the row they belong to. Moving this out of the loop would fill them under one
        // row only.
        for (ClientDataSet* child : c.children[ds.name()])
            rows += fillRows(c, *child, rowsFor(child->name()));
    }
    return rows;
}

// Reads the process's resident memory from the Linux proc file system, or gives -1 if the file or
// its line cannot be read. A line "VmRSS: 20480 kB" loses its label, keeps the number and yields
// 20480 / 1024 = 20.0.
double residentMb()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return -1;
}

// Opens the file up to where the installation list can be shown: every master row read.
qint64 openForList(Database& db, const QString& path, AllCursors** cursors)
{
    // A failure ends the process with code 1. In the --open-rss child this is how the parent
    // process learns of it.
    if (!db.open(path)) {
        std::fprintf(stderr, "open failed: %s\n", qPrintable(db.lastError()));
        std::exit(1);
    }
    // The caller receives these cursors through the pointer and must delete them before it closes
    // db.
    auto* c = new AllCursors(db);
    // Adding up the lengths makes the loop read the name in each master row, as showing a list
    // would.
    qint64 chars = 0;
    c->master->First();
    while (!c->master->Eof()) {
        chars += c->master->FieldByName(u"_NomeCliente"_s).AsString().size();
        c->master->Next();
    }
    c->master->First();
    *cursors = c;
    return chars;
}

// Flushes after each figure, so it can be read while the slower steps are still running.
void figure(const char* name, double value, const char* unit)
{
    std::printf("%s %.3f %s\n", name, value, unit);
    std::fflush(stdout);
}

// A new installation of model VM-3 through the data module, every field rule running; the
// median of ten, each added to the same database.
double createVm3Seconds()
{
    setMessageHandler([](const MessageRequest&) { return MsgResult::Ok; });
    QTemporaryDir dir;
    DataModule dm;
    QString error;
    if (!dm.database().create(dir.filePath(u"create.cds"_s), &error)) {
        std::fprintf(stderr, "cannot create the database: %s\n", qPrintable(error));
        std::exit(1);
    }
    dm.CDSet_Kestrova->Open();
    std::vector<double> runs;
    for (int run = 0; run < 10; ++run) {
        QElapsedTimer timer;
        timer.start();
        if (!dm.AddDataSet(6)) {
            std::fprintf(stderr, "new installation failed\n");
            std::exit(1);
        }
        runs.push_back(double(timer.nsecsElapsed()) / 1e9);
    }
    std::sort(runs.begin(), runs.end());
    return runs.at(runs.size() / 2);
}

// The model of the i-th installation of the scale case: 57 in 100 are VM-3, the rest spread
// over the other six models.
int scaleModel(int i)
{
    constexpr int vm3 = 6;
    const int k = i % 100;
    if (k < 57)
        return vm3;
    const int other = (k - 57) % 6 + 1; // 1..6
    return other >= vm3 ? other + 1 : other;
}

void makeScaleFile(const QString& path, int count)
{
    setMessageHandler([](const MessageRequest&) { return MsgResult::Ok; });
    DataModule dm;
    QString error;
    if (!dm.database().create(path, &error)) {
        std::fprintf(stderr, "cannot create the database: %s\n", qPrintable(error));
        std::exit(1);
    }
    dm.master()->Open();
    for (int i = 0; i < count; ++i) {
        if (!dm.AddDataSet(scaleModel(i))) {
            std::fprintf(stderr, "new installation failed\n");
            std::exit(1);
        }
    }
    if (!dm.saveDatabase(&error)) {
        std::fprintf(stderr, "save failed: %s\n", qPrintable(error));
        std::exit(1);
    }
}

// Opens the file as the data module does at start-up: every check, then the master active.
void openModule(DataModule& dm, const QString& path)
{
    QString error;
    if (!dm.database().open(path, &error)) {
        std::fprintf(stderr, "open failed: %s\n", qPrintable(error));
        std::exit(1);
    }
    dm.master()->Open();
}

// The cells of the installation list, as its grid shows them.
qint64 listCells(DataModule& dm)
{
    static const QStringList columns{u"_NomeCliente"_s, u"_TelTelegestione"_s,
                                     u"_PswTeleGestione"_s, u"_IDCentrale"_s, u"_TipoCentrale"_s};
    ClientDataSet& m = *dm.master();
    std::vector<int> fields;
    for (const QString& c : columns)
        fields.push_back(m.def().fieldIndex(c));
    qint64 chars = 0;
    const int rows = m.RecordCount();
    for (int r = 0; r < rows; ++r) {
        for (int f : fields)
            chars += storedToString(m.valueAt(r, f)).size();
    }
    return chars;
}

// The scale case's timed part on an existing file.
void timeScale(const QString& path, const QString& prefix, const QString& self)
{
    auto name = [&](const char* figureName) {
        return (prefix + QLatin1String(figureName)).toUtf8();
    };
    setMessageHandler([](const MessageRequest&) { return MsgResult::Ok; });
    std::vector<double> open, list, openOne, saveOne;
    for (int run = 0; run < 3; ++run) {
        DataModule dm;
        QElapsedTimer t;
        t.start();
        openModule(dm, path);
        open.push_back(t.nsecsElapsed() / 1e9);
        t.restart();
        listCells(dm);
        list.push_back(t.nsecsElapsed() / 1e9);

        // Opening the installation in the middle of the list: its sections read.
        ClientDataSet& m = *dm.master();
        t.restart();
        m.SetRecNo(m.RecordCount() / 2 + 1);
        dm.SelectSystem(dm.GetSystemType());
        qint64 rows = 0;
        for (const DataSetDef& def : dm.database().schema())
            rows += dm.dataSet(def.name)->RecordCount();
        openOne.push_back(t.nsecsElapsed() / 1e9);
        if (rows == 0) {
            std::fprintf(stderr, "the installation has no sections\n");
            std::exit(1);
        }

        ClientDataSet& zones = *dm.CDSet_Ingressi;
        zones.SetRecNo(5);
        zones.Edit();
        zones.FieldByName(u"_Nome"_s).SetAsString(u"Puerta %1"_s.arg(run));
        zones.Post();
        t.restart();
        QString error;
        if (!dm.saveDatabase(&error)) {
            std::fprintf(stderr, "save failed: %s\n", qPrintable(error));
            std::exit(1);
        }
        saveOne.push_back(t.nsecsElapsed() / 1e9);
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.at(v.size() / 2);
    };
    figure(name("open_s").constData(), median(open), "s");
    figure(name("list_s").constData(), median(list), "s");
    figure(name("open_one_s").constData(), median(openOne), "s");
    figure(name("save_one_s").constData(), median(saveOne), "s");

    QProcess child;
    child.start(self, {u"--scale-open-rss"_s, path});
    if (!child.waitForFinished(120000) || child.exitCode() != 0) {
        std::fprintf(stderr, "scale open-rss child failed\n");
        std::exit(1);
    }
    figure(name("open_rss_mb").constData(),
           QString::fromLatin1(child.readAllStandardOutput()).trimmed().toDouble(), "MB");
}

bool runVm3Case(QCoreApplication& app, int n);

QString optionValue(const QStringList& args, const QString& option)
{
    const int i = args.indexOf(option);
    return i >= 0 && i + 1 < args.size() ? args.at(i + 1) : QString();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args.at(1) == u"--open-rss") {
        Database db;
        AllCursors* c = nullptr;
        openForList(db, args.at(2), &c);
        std::printf("%.1f\n", residentMb());
        delete c;
        return 0;
    }
    if (args.size() >= 3 && args.at(1) == u"--scale-open-rss") {
        setMessageHandler([](const MessageRequest&) { return MsgResult::Ok; });
        DataModule dm;
        openModule(dm, args.at(2));
        listCells(dm);
        std::printf("%.1f\n", residentMb());
        return 0;
    }
    if (args.size() >= 3 && args.at(1) == u"--scale-open") {
        timeScale(args.at(2), u"scale_"_s, app.applicationFilePath());
        return 0;
    }
    const QString scaleText = optionValue(args, u"--scale"_s);
    const int scaleCount = scaleText.isEmpty() ? 1000 : scaleText.toInt();
    const bool scaleOnly = args.contains(u"--scale-only"_s);
    fullFill = args.contains(u"--full"_s);
    const int n = args.size() >= 2 && !args.at(1).startsWith(u"--") ? args.at(1).toInt() : 200;
    if (n <= 0 || scaleCount < 0) {
        std::fprintf(stderr, "usage: db_bench [installations] [--full] [--scale M] "
                             "[--scale-only] [--scale-keep FILE]\n");
        return 2;
    }
    if (!scaleOnly && !runVm3Case(app, n))
        return 1;
    if (scaleCount > 0) {
        QTemporaryDir dir;
        const QString keep = optionValue(args, u"--scale-keep"_s);
        const QString path = keep.isEmpty() ? dir.filePath(u"scale.cds"_s) : keep;
        QElapsedTimer t;
        t.start();
        makeScaleFile(path, scaleCount);
        const QString prefix = u"scale%1_"_s.arg(scaleCount);
        figure((prefix + u"create_s"_s).toUtf8().constData(), t.nsecsElapsed() / 1e9, "s");
        figure((prefix + u"file_mb"_s).toUtf8().constData(), QFileInfo(path).size() / 1048576.0,
               "MB");
        timeScale(path, prefix, app.applicationFilePath());
    }
    return 0;
}

namespace {

// The case of N installations of model VM-3, every section at its full row count.
bool runVm3Case(QCoreApplication& app, int n)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"bench.cds"_s);

    qint64 rowsPerInstallation = 0;
    {
        Database db;
        if (!db.create(path))
            return false;
        AllCursors c(db);
        for (int i = 1; i <= n; ++i) {
            c.master->Append();
            const auto& fields = c.master->def().fields;
            for (size_t f = 0; f < fields.size(); ++f) {
                if (fields[f].kind != FieldKind::DataSet)
                    c.master->fieldAt(int(f)).SetValue(
                        fields[f].name == u"_ID" ? QVariant(i) : sample(fields[f], i));
            }
            c.master->Post();
            qint64 rows = 0;
            for (ClientDataSet* child : c.children[c.master->name()])
                rows += fillRows(c, *child, rowsFor(child->name()));
            rowsPerInstallation = rows;
        }
        QElapsedTimer t;
        t.start();
        QString error;
        if (!db.save(&error)) {
            std::fprintf(stderr, "save failed: %s\n", qPrintable(error));
            return false;
        }
        const double saveAll = t.nsecsElapsed() / 1e9;
        figure("rows_per_installation", double(rowsPerInstallation), "rows");
        figure("save_all_s", saveAll, "s");
    }
    figure("file_mb", QFileInfo(path).size() / 1048576.0, "MB");

    Database db;
    AllCursors* c = nullptr;
    QElapsedTimer t;
    t.start();
    openForList(db, path, &c);
    figure("open_s", t.nsecsElapsed() / 1e9, "s");
    figure("open_check_s", db.openCheckSeconds(), "s");

    // One field of one installation in the middle of the list.
    c->master->SetRecNo(n / 2 + 1);
    ClientDataSet* zones = c->byName.at(u"CDSet_Ingressi"_s).get();
    zones->SetRecNo(5);
    zones->Edit();
    zones->FieldByName(u"_Nome"_s).SetAsString(u"Puerta trasera"_s);
    zones->Post();
    t.restart();
    QString error;
    if (!db.save(&error)) {
        std::fprintf(stderr, "save failed: %s\n", qPrintable(error));
        return false;
    }
    figure("save_one_s", t.nsecsElapsed() / 1e9, "s");
    delete c;
    db.close();

    QProcess child;
    child.start(app.applicationFilePath(), {u"--open-rss"_s, path});
    if (!child.waitForFinished(60000) || child.exitCode() != 0) {
        std::fprintf(stderr, "open-rss child failed\n");
        return false;
    }
    figure("open_rss_mb", QString::fromLatin1(child.readAllStandardOutput()).trimmed().toDouble(),
           "MB");
    figure("create_vm3_s", createVm3Seconds(), "s");
    return true;
}

} // namespace
