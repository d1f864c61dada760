#pragma once

#include "data/clientdataset.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace kestrova {

// The database file (SQLite) and the installation rows read from it. Installation rows are read
// when the file opens; their sections are read when first needed (ensureLoaded). A save writes
// only what changed, in one transaction, so a failed or killed save leaves the previous content.
class Database : public QObject {
    Q_OBJECT
public:
    explicit Database(QObject* parent = nullptr); // the program's schema (kestrovaSchema())
    // Another schema (tests); it must outlive the database. Master first, parents before children.
    explicit Database(const std::vector<DataSetDef>& schema, QObject* parent = nullptr);
    ~Database() override;

    // Opens an existing file after checking it: SQLite's check of every page, the schema, and
    // keys that are set and name their parent rows. A hot journal is rolled back in a copy that
    // replaces the file only when it passes the same checks. On failure the file and its journal
    // are left untouched and false returned.
    bool open(const QString& path, QString* error = nullptr);
    // Creates the file with the empty schema (replacing an existing one) and opens it.
    bool create(const QString& path, QString* error = nullptr);
    void close();
    bool isOpen() const;
    QString fileName() const;

    bool save(QString* error = nullptr);
    // Writes every installation into another file (complete, then renamed into place).
    // Pending changes are saved into the current file first.
    bool saveCopyAs(const QString& path, QString* error = nullptr);
    // The same without saving: the other file gets the content last saved here.
    bool copySavedAs(const QString& path, QString* error = nullptr);
    // Continues on `path`, a file with the content last saved here (a copy made by saveCopyAs);
    // the rows in memory stay as they are.
    bool rebind(const QString& path, QString* error = nullptr);
    QString lastError() const;
    double openCheckSeconds() const; // what the last open spent on checking the file

    const std::vector<DataSetDef>& schema() const;
    const DataSetDef* masterDef() const;
    const DataSetDef* findDef(const QString& name) const;

    Table& masterTable();
    void ensureLoaded(Row& installation);
    // Called by cursors after they change rows of `table` (master or nested).
    void noteChanged(Table& table, Row* changedMasterRow = nullptr);
    // Called by cursors before they remove `row` from `table`.
    void noteDeleted(Table& table, Row& row);
    bool hasUnsavedChanges() const;

    // Called during a save after each installation written, with the rows written so far.
    std::function<void(qint64 rowsWritten)> saveProgress;

signals:
    void reset(); // the master rows were replaced (open, create, close)
    // Rows of `table` changed through `source` (a cursor); other cursors on it refresh.
    void tableChanged(kestrova::Table* table, QObject* source);

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

} // namespace kestrova
