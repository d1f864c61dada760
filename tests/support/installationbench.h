#pragma once

#include "base/messagebox.h"
#include "data/datamodule.h"
#include "link/datamodulelinkdata.h"

#include <QMap>
#include <QTemporaryDir>

namespace kestrova::test {

// A data module on a fresh database file, with installations made by the program's own
// new-installation step. The link layer sees the current installation through `data`.
struct InstallationBench {
    explicit InstallationBench(int model = 2);
    ~InstallationBench();
    InstallationBench(const InstallationBench&) = delete;
    InstallationBench& operator=(const InstallationBench&) = delete;

    // Another installation of the same model, made current. False when it could not be made.
    bool addInstallation();
    // Makes installation `recNo` (from 1) current.
    void select(int recNo);

    ClientDataSet& zones() { return *dm.CDSet_Ingressi; }

    // Sets fields of record `recNo` of `dataSet` in one edit: {field, value}...
    static void set(ClientDataSet& dataSet, int recNo,
                    std::initializer_list<std::pair<const char*, QVariant>> values);
    static QVariant get(ClientDataSet& dataSet, int recNo, const char* field);
    // Every row of the dataset (under its current parent) as "field=value|field=value...", in
    // record order: two snapshots compare field by field.
    static QStringList snapshot(ClientDataSet& dataSet);
    // For each row of `parents`, its `_ID` and the `_ID`s of its rows in `lists` (nested).
    static QStringList listSnapshot(ClientDataSet& parents, ClientDataSet& lists);

    QTemporaryDir dir;
    DataModule dm;
    DataModuleLinkData data;
    int model;
    bool ok = false;
    QList<MessageRequest> messages; // boxes shown while installations were made

private:
    MessageHandler m_previous;
};

// Every stored field of the current installation's record and of everything nested under it
// (the event log aside), keyed "CDSet_Uscite[3]/CDSet_InLink[1]._ID": two snapshots compare
// field by field.
QMap<QString, QString> everyField(DataModule& dm);

} // namespace kestrova::test
