#include "data/models.h"

#include "data/clientdataset.h"
#include "data/datamodule.h"

#include <array>

namespace kestrova {

const QStringList& ModelNames()
{
    // The position in this list is the model index, so entries may not be reordered. Index 0 holds
    // the empty text for no model.
    static const QStringList names{
        QString(),
        QStringLiteral("MODEL TA1"),
        QStringLiteral("MODEL TA2"),
        QStringLiteral("MODEL TA2E"),
        QStringLiteral("MODEL VM-1"),
        QStringLiteral("MODEL VM-2"),
        QStringLiteral("MODEL VM-3"),
        QStringLiteral("MODEL VM-G"),
    };
    return names;
}

int modelIndexOf(const QString& tipoCentrale)
{
    const QStringList& names = ModelNames();
    // The search starts at 0, so an empty text matches there and gives the same 0 as an unknown
    // text.
    for (int i = 0; i < names.size(); ++i) {
        if (names.at(i) == tipoCentrale)
            return i;
    }
    return 0;
}

namespace {

// One row per value, one column per model 1..7 (TA1, TA2, TA2E, VM-1, VM-2, VM-3, VM-G).
using Column = std::array<int, 7>;
// The pointer to member names the field that a table row fills, so forModel can set the fields in
// one loop.
struct LimitRow {
    int ModelLimits::*value;
    Column perModel;
};

// A field of ModelLimits that has no row here would keep its default for every model, so a new
// field needs a row as well.
const LimitRow kLimitTable[] = {
    {&ModelLimits::MaxUsers, {32, 32, 64, 32, 32, 64, 64}},
    {&ModelLimits::BoardZones, {4, 8, 8, 4, 8, 8, 8}},
    {&ModelLimits::BoardOutputs, {1, 2, 2, 5, 5, 5, 2}},
    {&ModelLimits::ZoneRows, {64, 64, 64, 64, 64, 64, 64}},
    {&ModelLimits::MaxZones, {16, 32, 64, 16, 32, 64, 64}},
    {&ModelLimits::AdaptRows, {4, 8, 8, 4, 8, 8, 8}},
    {&ModelLimits::OutputRows, {8, 8, 17, 8, 8, 17, 14}},
    {&ModelLimits::PhoneRows, {8, 8, 8, 8, 8, 8, 8}},
    {&ModelLimits::ExpInRows, {1, 2, 7, 1, 2, 7, 7}},
    {&ModelLimits::ExpOutRows, {1, 2, 4, 1, 1, 4, 4}},
    {&ModelLimits::ExpRadioRows, {2, 2, 2, 2, 2, 2, 1}},
    {&ModelLimits::ExpGsmRows, {1, 1, 1, 1, 1, 1, 0}},
    {&ModelLimits::ExpIpRows, {1, 1, 1, 1, 1, 1, 0}},
    {&ModelLimits::KeypadRows, {4, 4, 8, 4, 4, 8, 8}},
    {&ModelLimits::RfidRows, {4, 4, 8, 4, 4, 8, 8}},
    {&ModelLimits::RfidLedRows, {4, 4, 8, 4, 4, 8, 8}},
    {&ModelLimits::PartitionRows, {4, 4, 8, 4, 4, 8, 8}},
    {&ModelLimits::ProgramRows, {4, 4, 8, 4, 4, 8, 8}},
    {&ModelLimits::GroupRows, {4, 4, 4, 4, 4, 4, 4}},
    {&ModelLimits::Radio433Rows, {64, 64, 64, 64, 64, 64, 64}},
    {&ModelLimits::Radio868Rows, {112, 112, 112, 112, 112, 112, 112}},
    {&ModelLimits::CidPhoneRows, {8, 8, 8, 8, 8, 8, 8}},
    {&ModelLimits::CidSysEvents, {28, 28, 28, 28, 28, 28, 28}},
    {&ModelLimits::SysEventRows, {23, 23, 23, 23, 23, 23, 23}},
    {&ModelLimits::DayRows, {7, 7, 7, 7, 7, 7, 7}},
    {&ModelLimits::TimersPerDay, {4, 4, 8, 4, 4, 8, 8}},
    {&ModelLimits::ExclPeriods, {8, 8, 8, 8, 8, 8, 8}},
    {&ModelLimits::FptRows, {15, 15, 15, 15, 15, 15, 15}},
    {&ModelLimits::MessageRows, {187, 187, 187, 187, 187, 187, 187}},
    {&ModelLimits::PstnLine, {1, 1, 1, 1, 1, 1, 0}},
    {&ModelLimits::FixedWords, {0, 0, 0, 1, 1, 1, 1}},
    {&ModelLimits::SharedInputRows, {12, 24, 0, 12, 24, 0, 0}},
    {&ModelLimits::LocalRadio868Rows, {0, 0, 0, 0, 0, 0, 56}},
};

} // namespace

int partitionCount(int modelIndex)
{
    // The range check cannot be left to forModel, which answers a bad index with the start values
    // and would report 8 partitions instead of 0.
    return modelIndex >= 1 && modelIndex <= 7 ? ModelLimits::forModel(modelIndex).PartitionRows : 0;
}

ModelLimits ModelLimits::forModel(int modelIndex)
{
    ModelLimits limits;
    if (modelIndex < 1 || modelIndex > 7)
        return limits;
    // Columns count from 0 and models from 1: model 3 reads element 2, so MaxUsers becomes 64 and
    // SharedInputRows 0.
    for (const LimitRow& row : kLimitTable)
        limits.*row.value = row.perModel.at(size_t(modelIndex - 1));
    return limits;
}

int userInsertLimit(const ModelLimits& l, const QString& name)
{
    // The table is built on each call because its values come from the limits passed in. Outputs
    // add three per output expansion to those on the board: model 3 gives 4 * 3 + 2 = 14, model 4
    // gives 1 * 3 + 5 = 8.
    struct Limit {
        const char* dataSet;
        int value;
    };
    // The 868 MHz slots share the 433 MHz limit, and the word dictionary has a fixed one.
    const Limit table[] = {
        {"CDSet_Ingressi", l.BoardZones},
        {"CDSet_Uscite", l.ExpOutRows * 3 + l.BoardOutputs},
        {"CDSet_Time_Uscite", l.ExpOutRows * 3 + l.BoardOutputs},
        {"CDSet_Utenti", l.MaxUsers},
        {"CDSet_Time_Utenti", l.MaxUsers},
        {"CDSet_Parziali", l.PartitionRows},
        {"CDSet_Time_Parziali", l.PartitionRows},
        {"CDSet_Group", l.GroupRows},
        {"CDSet_Time_Day", l.DayRows},
        {"CDSet_Time_Timers", l.TimersPerDay},
        {"CDSet_Time_Esclusione_Data", l.ExclPeriods},
        {"CDSet_Phone", l.PhoneRows},
        {"CDSet_ExpIngressi", l.ExpInRows},
        {"CDSet_ExpUscite", l.ExpOutRows},
        {"CDSet_Prese", l.RfidRows},
        {"CDSet_ExpRadio", l.ExpRadioRows},
        {"CDSet_ExpGSM", l.ExpGsmRows},
        {"CDSet_DeviceRadio", l.Radio433Rows},
        {"CDSet_DeviceRadio800", l.Radio433Rows},
        {"CDSet_ContactID", l.CidPhoneRows},
        {"CDSet_ContactID_Eventi", l.CidSysEvents},
        {"CDSet_Tastiere", l.KeypadRows},
        {"CDSet_Messaggi", 187},
    };
    for (const Limit& limit : table) {
        if (name == QLatin1String(limit.dataSet))
            return limit.value;
    }
    return -1;
}

bool canUserInsert(const ModelLimits& limits, const ClientDataSet& dataSet)
{
    const int limit = userInsertLimit(limits, dataSet.name());
    // Only a negative limit means unlimited. A limit of 0 refuses each insert, as for CDSet_ExpGSM
    // on model 7.
    return limit < 0 || dataSet.RecordCount() < limit;
}

bool canUserInsert(const ClientDataSet& dataSet)
{
    return DM == nullptr || canUserInsert(DM->Limits, dataSet);
}

} // namespace kestrova
