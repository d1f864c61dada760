/*
 * Builds one fixed list of six linked dataset definitions, small enough to follow by hand, for
 * tests to create a database from. Each nested definition names its parent and the parent field
 * that holds its rows, and that field names the nested dataset in turn, so both ends have to be
 * changed together. The order of the list matters to callers that pick definitions by position: 0
 * master, 1 zones, 2 days, 3 timers, 4 outputs, 5 log.
 */
#pragma once

// A small schema with the shapes of the real one: a master with every field kind, a flat
// section, a section nested three levels deep and a log ordered by a date-time field.

#include "data/schema.h"

#include <vector>

namespace kestrova::test {

// The list is built on the first call and then shared. A local static of an inline function is one
// object for the whole program, so callers may keep the reference.
inline const std::vector<DataSetDef>& smallSchema()
{
    static const std::vector<DataSetDef> schema = [] {
        std::vector<DataSetDef> s;
        DataSetDef master;
        master.name = QStringLiteral("CDSet_Kestrova");
        master.dataSource = QStringLiteral("DataSource_Kestrova");
        // Tests depend on the numbers here: the size 30 of _NomeCliente, the range 0 to 10 and the
        // default text of _TipoCentrale.
        master.fields = {I(QStringLiteral("_ID")),
                         N(QStringLiteral("_Ingressi"), QStringLiteral("CDSet_Ingressi")),
                         S(QStringLiteral("_NomeCliente"), 30),
                         M(QStringLiteral("_Nota")),
                         B(QStringLiteral("_PSTN_Notify")),
                         I(QStringLiteral("_PSTN_SkypSegretery")).range(0, 10),
                         D(QStringLiteral("_Data")),
                         T(QStringLiteral("_Ora")),
                         DT(QStringLiteral("_Quando")),
                         N(QStringLiteral("_TimeDay"), QStringLiteral("CDSet_Time_Day")),
                         N(QStringLiteral("_Eventi"), QStringLiteral("CDSet_Log")),
                         S(QStringLiteral("_TipoCentrale"), 30).def(QStringLiteral("MODEL VM-3"))};
        s.push_back(master);

        DataSetDef zones;
        zones.name = QStringLiteral("CDSet_Ingressi");
        zones.dataSource = QStringLiteral("DataSource_Ingressi");
        zones.parent = master.name;
        zones.parentField = QStringLiteral("_Ingressi");
        // Size 8 leaves room for the names the tests write, such as "edited" with 6 characters.
        // The default 30 is expected in zones that never set _TimeInIngresso.
        zones.fields = {I(QStringLiteral("_ID")), S(QStringLiteral("_Nome"), 8),
                        I(QStringLiteral("_TimeInIngresso")).def(30), B(QStringLiteral("_Test"))};
        s.push_back(zones);

        DataSetDef day;
        day.name = QStringLiteral("CDSet_Time_Day");
        day.dataSource = QStringLiteral("DataSource_Time_Day");
        day.parent = master.name;
        day.parentField = QStringLiteral("_TimeDay");
        day.fields = {I(QStringLiteral("_ID")), S(QStringLiteral("_Nome"), 16),
                      N(QStringLiteral("_TTimers"), QStringLiteral("CDSet_Time_Timers"))};
        s.push_back(day);

        DataSetDef timers;
        timers.name = QStringLiteral("CDSet_Time_Timers");
        timers.dataSource = QStringLiteral("DataSource_Time_Timers");
        timers.parent = day.name;
        timers.parentField = QStringLiteral("_TTimers");
        timers.fields = {I(QStringLiteral("_ID")), S(QStringLiteral("_Ora"), 5),
                         S(QStringLiteral("_Nome"), 30),
                         N(QStringLiteral("_TUscite"), QStringLiteral("CDSet_Time_Uscite"))};
        s.push_back(timers);

        DataSetDef outs;
        outs.name = QStringLiteral("CDSet_Time_Uscite");
        outs.dataSource = QStringLiteral("DataSource_Time_Uscite");
        outs.parent = timers.name;
        outs.parentField = QStringLiteral("_TUscite");
        outs.fields = {I(QStringLiteral("_ID")), S(QStringLiteral("_Nome"), 30),
                       S(QStringLiteral("_OnOff"), 16)};
        s.push_back(outs);

        DataSetDef log;
        log.name = QStringLiteral("CDSet_Log");
        log.dataSource = QStringLiteral("DataSource_Log");
        log.parent = master.name;
        log.parentField = QStringLiteral("_Eventi");
        // Log rows are ordered by time. The other definitions set no index field, and the zone
        // tests expect _ID order there.
        log.indexField = QStringLiteral("_DataOra1");
        log.fields = {I(QStringLiteral("_ID")), DT(QStringLiteral("_DataOra1")),
                      S(QStringLiteral("_Evento"), 40)};
        s.push_back(log);
        return s;
    }();
    return schema;
}

} // namespace kestrova::test
