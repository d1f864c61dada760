#pragma once

#include "data/clientdataset.h"

#include <QObject>
#include <QString>
#include <memory>

namespace kestrova {

// The database file (SQLite) and the installation rows read from it. Installation rows are read
// when the file opens; their sections are read when first needed (ensureLoaded). A save writes
// only what changed, in one transaction, so a failed or killed save leaves the previous content.
class Database : public QObject {
    Q_OBJECT
public:
    explicit Database(QObject* parent = nullptr);
    ~Database() override;

    // Opens an existing file after checking it against the schema. On failure (not a database,
    // a table or column missing or of another type) the file is left untouched and false returned.
    bool open(const QString& path, QString* error = nullptr);
    // Creates the file with the empty schema (replacing an existing one) and opens it.
    bool create(const QString& path, QString* error = nullptr);
    void close();
    bool isOpen() const;
    QString fileName() const;

    bool save(QString* error = nullptr);
    // Writes every installation into another file (complete, then renamed into place).
    bool saveCopyAs(const QString& path, QString* error = nullptr);

    Table& masterTable();
    void ensureLoaded(Row& installation);
    // Called by cursors after they change rows of `table` (master or nested).
    void noteChanged(Table& table, Row* changedMasterRow = nullptr);
    bool hasUnsavedChanges() const;

signals:
    void reset(); // the master rows were replaced (open, create, close)

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

} // namespace kestrova
