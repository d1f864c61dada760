#pragma once

#include <QString>
#include <QStringList>

namespace kestrova {

class ClientDataSet;

// The eight model texts of `_TipoCentrale`, indexed by ModelIndex (0 none, 1 TA1 .. 7 VM-G).
const QStringList& ModelNames();

// Exact match (case and blanks count) of a `_TipoCentrale` text; 0 when nothing matches.
int modelIndexOf(const QString& tipoCentrale);

// Counts and limits of one panel model. Default-constructed, it holds the values that apply
// before the first model is selected.
struct ModelLimits {
    int MaxUsers = 64;
    int BoardZones = 8;
    int BoardOutputs = 5;
    int ZoneRows = 64;
    int MaxZones = 64;
    int AdaptRows = 8;
    int OutputRows = 17;
    int PhoneRows = 8;
    int ExpInRows = 7;
    int ExpOutRows = 4;
    int ExpRadioRows = 2;
    int ExpGsmRows = 1;
    int ExpIpRows = 1;
    int KeypadRows = 8;
    int RfidRows = 8;
    int RfidLedRows = 8;
    int PartitionRows = 8;
    int ProgramRows = 8;
    int GroupRows = 4;
    int Radio433Rows = 64;
    int Radio868Rows = 112;
    int CidPhoneRows = 8;
    int CidSysEvents = 23;
    int SysEventRows = 16;
    int DayRows = 7;
    int TimersPerDay = 8;
    int ExclPeriods = 8;
    int FptRows = 15;
    int MessageRows = 187;
    // What a model has or lacks, 1 or 0.
    int PstnLine = 1;   // a telephone line (its fault events exist)
    int FixedWords = 0; // the model's own word list; only words 2..31 may change
    // Board zones that expansion 1 (and 2) share when it is off: their colour marks them.
    int SharedInputRows = 0;
    int LocalRadio868Rows = 0; // 868 MHz slots of the panel's own receiver (the rest on expansions)

    // The column of a model 1..7; any other index gives the start values.
    static ModelLimits forModel(int modelIndex);
};

// Partitions the panel model has (4 or 8); 0 for an installation without a known model.
int partitionCount(int modelIndex);

// Highest row count that a user may reach by adding rows in the grid of `dataSetName`;
// -1 when the dataset has no limit.
int userInsertLimit(const ModelLimits& limits, const QString& dataSetName);

// Whether a user may add one more row to `dataSet` (its rows under the current parent) in a
// grid. Only the grids' insert path asks; rows the program creates are never limited.
bool canUserInsert(const ModelLimits& limits, const ClientDataSet& dataSet);
// The same with the limits of the data module DM (true when there is none).
bool canUserInsert(const ClientDataSet& dataSet);

} // namespace kestrova
