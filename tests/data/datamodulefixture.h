#pragma once

// A data module on a fresh database file in a temporary folder, with a recording message
// handler. Shared by the model, rule and new-installation tests.

#include "base/messagebox.h"
#include "data/datamodule.h"
#include "link/linkstate.h"

#include "dbtestutil.h"

#include <QTemporaryDir>
#include <QTest>

namespace kestrova {

struct DataModuleFixture {
    QTemporaryDir dir;
    LinkState link; // the link flags the rules read
    DataModule dm;
    QList<MessageRequest> messages;
    MessageHandler previous;

    // An empty database, with one installation of `model` when it is 1..7.
    explicit DataModuleFixture(int model = 0) : DataModuleFixture(QString(), true)
    {
        if (model > 0 && !dm.AddDataSet(model))
            qFatal("new installation of model %d failed", model);
        messages.clear();
    }
    // The database file `file` (a new one in the temporary folder when empty), created or opened.
    explicit DataModuleFixture(const QString& file, bool create = true)
    {
        previous = setMessageHandler([this](const MessageRequest& request) {
            messages.append(request);
            return MsgResult::Ok;
        });
        const QString path = file.isEmpty() ? dir.filePath(QStringLiteral("test.cds")) : file;
        QString error;
        const bool ok =
            create ? dm.database().create(path, &error) : dm.database().open(path, &error);
        if (!ok)
            qFatal("database %s: %s", qPrintable(path), qPrintable(error));
        dm.DatabaseFileName = path;
        // The program's own wiring of the rules to the link flags.
        dm.exchangeBusy = [this] { return link.ExchangeBusy; };
        dm.dictionaryChanged = [this] { link.MessagesSynced = false; };
        dm.CDSet_Kestrova->Open();
    }
    ~DataModuleFixture() { setMessageHandler(previous); }
    DataModuleFixture(const DataModuleFixture&) = delete;
    DataModuleFixture& operator=(const DataModuleFixture&) = delete;
};

namespace detail {

inline int countRows(const Row& row, const DataSetDef& def, const QString& target)
{
    int total = 0;
    for (size_t i = 0; i < def.fields.size(); ++i) {
        const FieldDef& f = def.fields[i];
        if (f.kind != FieldKind::DataSet || i >= row.nested.size() || !row.nested[i])
            continue;
        const Table& table = *row.nested[i];
        const DataSetDef* nestedDef = findDataSetDef(f.nested);
        if (f.nested == target)
            total += int(table.rows.size());
        else if (nestedDef != nullptr)
            for (const auto& child : table.rows)
                total += countRows(*child, *nestedDef, target);
    }
    return total;
}

} // namespace detail

// Rows of dataset `name` in the current installation, through every parent row. Walks the rows
// directly, so it first has the engine read the sections of an installation opened from a file.
inline int totalRows(DataModule& dm, const QString& name)
{
    Row* installation = dm.CDSet_Kestrova->currentRow();
    if (installation == nullptr)
        return 0;
    dm.database().ensureLoaded(*installation);
    return detail::countRows(*installation, dm.CDSet_Kestrova->def(), name);
}

// Rows of one table in a saved database file.
inline int fileRowCount(const QString& path, const QString& table)
{
    int count = -1;
    test::withSql(path, [&](test::SqlConn& sql) {
        const QVariantList counts =
            test::sqlColumn(sql, QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table));
        if (!counts.isEmpty())
            count = counts.first().toInt();
    });
    return count;
}

} // namespace kestrova
