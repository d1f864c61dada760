/*
 * Checks the phone, timer, peripheral, wireless, parameter and log datasets directly in the tables
 * returned by schemaPhoneTimers and schemaPeripherals. ownSets joins the two tables, and dataSet()
 * searches a copy that is built once and kept, so most checks work without the global schema.
 * masterHoldsTopLevelSets is the exception: it goes through findDataSetDef to see that the same
 * datasets are also reachable from the master, and skips itself when the master has no fields.
 * Expected values come from the rows of the _data slots, and nothing is modified between tests.
 */
#include "data/schema.h"

#include <QSet>
#include <QTest>

#include <limits>

using namespace kestrova;
using namespace Qt::StringLiterals;

// Needed for the FieldKind column of pinnedFields_data, whose values travel in QVariant.
Q_DECLARE_METATYPE(kestrova::FieldKind)

namespace {

// The phone, Contact ID, timer, peripheral, wireless, parameter and log datasets, looked up in
// their own tables so that the checks do not depend on the master being defined.
std::vector<DataSetDef> ownSets()
{
    std::vector<DataSetDef> all = schemaPhoneTimers();
    // The definitions are moved out one by one, which leaves emptied entries behind in the
    // container being walked. That suits a temporary result; a table shared with other callers
    // would be gutted by it.
    for (DataSetDef& d : schemaPeripherals())
        all.push_back(std::move(d));
    return all;
}

const DataSetDef& dataSet(const QString& name)
{
    // Built on the first call and kept until the program ends, which is what keeps the returned
    // references valid. With an ordinary local vector they would dangle as soon as the function
    // returned.
    static const std::vector<DataSetDef> sets = ownSets();
    for (const DataSetDef& d : sets) {
        // Dataset names are compared exactly, case included, unlike field names.
        if (d.name == name)
            return d;
    }
    // qFatal does not return, so no value is needed after the loop.
    qFatal("dataset %s missing", qPrintable(name));
}

} // namespace

class TestSchemaTimers : public QObject {
    Q_OBJECT
private slots:
    void dataSetShape_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("dataSource");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("parentField");
        QTest::addColumn<QString>("index");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("last");
        const QString master = u"CDSet_Kestrova"_s;
        const QString id = u"_ID"_s;
        // Fills the index column with _ID for every row it adds. The capture by reference is there
        // for that shared string.
        auto row = [&](const char* tag, const QString& name, const QString& source,
                       const QString& parent, const QString& parentField, int count,
                       const QString& last) {
            QTest::newRow(tag) << name << source << parent << parentField << id << count << last;
        };
        row("phone book: _Ev range cut short", u"CDSet_Phone"_s, u"DataSource_Phone"_s, master,
            u"_Phone"_s, 26, u"_Ev16"_s);
        row("Contact ID phones", u"CDSet_ContactID"_s, u"DataSource_ContactID"_s, master,
            u"_ContactID"_s, 15, u"_FPT_Cod"_s);
        row("Contact ID events sit in _ContactID_Event", u"CDSet_ContactID_Eventi"_s,
            u"DataSource_ContactID_Eventi"_s, master, u"_ContactID_Event"_s, 11, u"_CodiceIDC"_s);
        row("system events sit in _EventiSistema", u"CDSet_Eventi_Sistema"_s,
            u"DataSource_Eventi_Sistema"_s, master, u"_EventiSistema"_s, 13, u"_SpareInt"_s);
        row("report codes", u"CDSet_FPT"_s, u"DataSource_FPT"_s, master, u"_FPT"_s, 3, u"_Code"_s);
        row("days sit in _TimeDay", u"CDSet_Time_Day"_s, u"DataSource_Time_Day"_s, master,
            u"_TimeDay"_s, 4, u"_Spare"_s);
        // Start of a three-step chain: _TTimers in the day holds the timers, and _TUscite,
        // _TParziali and _TUtenti in each timer hold the next level. _TUtenti is also the last
        // field of the timer dataset, so that name is checked from both sides.
        row("timers hang off the day", u"CDSet_Time_Timers"_s, u"DataSource_Time_Timers"_s,
            u"CDSet_Time_Day"_s, u"_TTimers"_s, 14, u"_TUtenti"_s);
        row("timer outputs hang off the timer", u"CDSet_Time_Uscite"_s, u"DataSource_Time_Uscite"_s,
            u"CDSet_Time_Timers"_s, u"_TUscite"_s, 5, u"_Spare"_s);
        row("timer partitions hang off the timer", u"CDSet_Time_Parziali"_s,
            u"DataSource_Time_Parziali"_s, u"CDSet_Time_Timers"_s, u"_TParziali"_s, 5, u"_Spare"_s);
        row("timer users hang off the timer", u"CDSet_Time_Utenti"_s, u"DataSource_Time_Utenti"_s,
            u"CDSet_Time_Timers"_s, u"_TUtenti"_s, 5, u"_Spare"_s);
        row("exclusion periods sit in _Time_EscData", u"CDSet_Time_Esclusione_Data"_s,
            u"DataSource_Time_Esclusione_Data"_s, master, u"_Time_EscData"_s, 5, u"_Data2"_s);
        // The null QString stands for a dataset without a data source; it compares equal to an
        // empty string, so either form in the definition passes.
        row("timer set has no data source", u"CDSet_Timer"_s, QString(), master, u"_Timer"_s, 5,
            u"_Utenti_dis"_s);
        row("timer program has no data source", u"CDSet_TimerProg"_s, QString(), master,
            u"_TimerProg"_s, 4, u"_Azione"_s);
        row("input expansions sit in _Expin", u"CDSet_ExpIngressi"_s, u"DataSource_ExpIngressi"_s,
            master, u"_Expin"_s, 3, u"_Enable"_s);
        row("output expansions sit in _ExpOut", u"CDSet_ExpUscite"_s, u"DataSource_ExpUscite"_s,
            master, u"_ExpOut"_s, 3, u"_Enable"_s);
        row("wireless receivers", u"CDSet_ExpRadio"_s, u"DataSource_ExpRadio"_s, master,
            u"_ExpRadio"_s, 3, u"_Enable"_s);
        row("GSM module", u"CDSet_ExpGSM"_s, u"DataSource_ExpGSM"_s, master, u"_ExpGSM"_s, 3,
            u"_Enable"_s);
        row("IP module", u"CDSet_ExpIP"_s, u"DataSource_ExpIP"_s, master, u"_ExpIP"_s, 3,
            u"_Enable"_s);
        row("keypads sit in _Keyboard", u"CDSet_Tastiere"_s, u"DataSource_Tastiere"_s, master,
            u"_Keyboard"_s, 11, u"_IdxM2"_s);
        // Its last field, _Leds, is the one that holds the reader LEDs in the next row.
        row("RFID readers sit in _Socket", u"CDSet_Prese"_s, u"DataSource_Prese"_s, master,
            u"_Socket"_s, 7, u"_Leds"_s);
        row("reader LEDs hang off the reader", u"CDSet_Leds"_s, u"DataSource_Leds"_s,
            u"CDSet_Prese"_s, u"_Leds"_s, 8, u"_Led5"_s);
        // The data source is not named after its dataset here, so this column cannot be derived
        // from the first one.
        row("433 MHz source is DataSource_RadioDevice", u"CDSet_DeviceRadio"_s,
            u"DataSource_RadioDevice"_s, master, u"_RadioDevice"_s, 29, u"_In5"_s);
        row("868 MHz: a range of option fields cut short", u"CDSet_DeviceRadio800"_s,
            u"DataSource_RadioDevice800"_s, master, u"_RadioDevice800"_s, 93, u"_RemCrt_T4_Led4"_s);
        row("general parameters sit in _ParametriVari", u"CDSet_ParVari"_s, u"DataSource_ParVari"_s,
            master, u"_ParametriVari"_s, 75, u"_MemSonora"_s);
        // Streamed by hand because the log is the one dataset indexed by a field other than _ID, a
        // value the row lambda does not take.
        QTest::newRow("event log sits in _Eventi, ordered by its time stamp")
            << u"CDSet_Log"_s << u"DataSource_Log"_s << master << u"_Eventi"_s << u"_DataOra1"_s
            << 22 << u"_Log_ColorRowDate"_s;
    }
    void dataSetShape()
    {
        QFETCH(QString, name);
        const DataSetDef& d = dataSet(name);
        QTEST(d.dataSource, "dataSource");
        QTEST(d.parent, "parent");
        QTEST(d.parentField, "parentField");
        QTEST(d.indexField, "index");
        // Stays ahead of the front() and back() checks: a wrong count ends the function, so an
        // empty field list never reaches them.
        QTEST(int(d.fields.size()), "count");
        QCOMPARE(d.fields.front().name, u"_ID"_s);
        QTEST(d.fields.back().name, "last");
        // The index must be a real field of the dataset. For most rows the check on the first
        // field has already shown that; for the log, whose index is _DataOra1 while _ID still
        // comes first, this is the check that counts.
        QVERIFY(d.field(d.indexField));
    }

    // Unique names, a size exactly on text fields, and every nested field points at a dataset
    // that names it back as its parent field.
    void fieldsWellFormed()
    {
        // A fresh copy is walked here while dataSet() below answers from its own kept copy. That
        // works because parent and child are compared by name, not by address.
        const std::vector<DataSetDef> sets = ownSets();
        // Equals the number of rows in dataSetShape_data. As each row finds a different dataset, a
        // matching total means that none escapes the shape test; adding a dataset calls for a new
        // row and a higher number.
        QCOMPARE(int(sets.size()), 25);
        for (const DataSetDef& d : sets) {
            QSet<QString> seen;
            for (const FieldDef& f : d.fields) {
                const QString where = d.name + u'.' + f.name;
                QVERIFY2(f.name.startsWith(u'_'), qPrintable(where));
                QVERIFY2(!seen.contains(f.name.toLower()), qPrintable(where + u" doubled"_s));
                seen.insert(f.name.toLower());
                // Holds in both directions: text needs a size, and any other kind must have size
                // 0.
                QVERIFY2((f.kind == FieldKind::String) == (f.size > 0), qPrintable(where));
                QVERIFY2((f.kind == FieldKind::DataSet) == !f.nested.isEmpty(), qPrintable(where));
                if (f.kind == FieldKind::DataSet) {
                    // The lookup covers only the two joined tables and ends the program on a miss,
                    // so a nested field here cannot point at a dataset defined elsewhere.
                    const DataSetDef& child = dataSet(f.nested);
                    QVERIFY2(child.parent == d.name && child.parentField == f.name,
                             qPrintable(where));
                }
            }
        }
    }

    // Once the master is defined, it must hold every top-level dataset under the same field.
    void masterHoldsTopLevelSets()
    {
        const DataSetDef* master = findDataSetDef(u"CDSet_Kestrova"_s);
        // Covers both a master that is absent and one that is registered without fields. The test
        // is then reported as skipped, not failed.
        if (!master || master->fields.empty())
            QSKIP("master record not defined in this build");
        for (const DataSetDef& d : ownSets()) {
            // Leaves out the five datasets held by another dataset, such as CDSet_Leds; their
            // links are checked in fieldsWellFormed. With the present tables 20 of the 25 go on to
            // the checks below.
            if (d.parent != master->name)
                continue;
            const FieldDef* f = master->field(d.parentField);
            // The null test comes first in the chain, so a missing field gives a failure with the
            // dataset name instead of a crash.
            QVERIFY2(f && f->kind == FieldKind::DataSet && f->nested == d.name, qPrintable(d.name));
            // Being listed in one of the two tables is not enough: the dataset must also be found
            // by the global lookup.
            QVERIFY2(findDataSetDef(d.name), qPrintable(d.name));
        }
    }

    void pinnedFields_data()
    {
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("field");
        QTest::addColumn<FieldKind>("kind");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("mask");
        auto row = [](const char* tag, const QString& set, const QString& field, FieldKind kind,
                      int size, const QString& mask) {
            QTest::newRow(tag) << set << field << kind << size << mask;
        };
        using K = FieldKind;
        row("phone number: fifteen optional digits after the sign", u"CDSet_Phone"_s, u"_Tel"_s,
            K::String, 16, u"!#999999999999999;1;_"_s);
        // The mask has a single position although the field can store 16 characters, so the size
        // is no guide to the mask.
        row("phone PSTN prefix mask", u"CDSet_Phone"_s, u"_PrefixPSTN"_s, K::String, 16,
            u"!#;1;_"_s);
        row("phone GSM prefix mask", u"CDSet_Phone"_s, u"_PrefixGSM"_s, K::String, 16,
            u"!#99;1;_"_s);
        row("phone _Ev5 stored before _Ev4", u"CDSet_Phone"_s, u"_Ev5"_s, K::String, 30, QString());
        // Paired with the next row: two fields of the same family, both of size 4, where only the
        // second has a mask. Filling the family from one common definition would break one of the
        // two rows.
        row("receiver account _IDImp5 has no mask", u"CDSet_ContactID"_s, u"_IDImp5"_s, K::String,
            4, QString());
        row("receiver account _IDImp6 has one", u"CDSet_ContactID"_s, u"_IDImp6"_s, K::String, 4,
            u">aaaa;1;_"_s);
        // The same field name has a different kind in another dataset: _Tel8 is a Boolean of size
        // 0 here and a 30-character text in the system events below.
        row("Contact ID event flags are booleans", u"CDSet_ContactID_Eventi"_s, u"_Tel8"_s,
            K::Boolean, 0, QString());
        row("system event call types are texts", u"CDSet_Eventi_Sistema"_s, u"_Tel8"_s, K::String,
            30, QString());
        // The visible part of the mask, 90:00, has five positions, which is the field size.
        row("timer time is a masked text", u"CDSet_Time_Timers"_s, u"_Ora"_s, K::String, 5,
            u"!90:00;1;_"_s);
        row("timer output name is long", u"CDSet_Time_Uscite"_s, u"_Nome"_s, K::String, 128,
            QString());
        row("period date is a masked text", u"CDSet_Time_Esclusione_Data"_s, u"_Data1"_s, K::String,
            5, u"!00/00;1;_"_s);
        row("period _Data is a date", u"CDSet_Time_Esclusione_Data"_s, u"_Data"_s, K::Date, 0,
            QString());
        row("timer set dates", u"CDSet_Timer"_s, u"_Disinserimento"_s, K::Date, 0, QString());
        row("timer program _Ora is a date, not a time", u"CDSet_TimerProg"_s, u"_Ora"_s, K::Date, 0,
            QString());
        row("868 MHz name mask", u"CDSet_DeviceRadio800"_s, u"_Nome"_s, K::String, 16,
            u">AAAAAAAAAAAAAAAA;1;_"_s);
        row("868 MHz radio id mask", u"CDSet_DeviceRadio800"_s, u"_ID_Radio"_s, K::String, 10,
            u">AAAAAAAAAA;1;_"_s);
        row("433 MHz name has no mask", u"CDSet_DeviceRadio"_s, u"_Nome"_s, K::String, 16,
            QString());
        row("GSM module name is wider", u"CDSet_ExpGSM"_s, u"_Nome"_s, K::String, 64, QString());
        // Each doubled backslash is a single one in the stored mask, which therefore contains
        // \1\900. The escapes make 1 and 9 fixed characters followed by two digit positions;
        // without them the 9 would be read as a digit position as well.
        row("parameter date mask keeps its escapes", u"CDSet_ParVari"_s, u"_Data"_s, K::Date, 0,
            u"!99 >L<LL \\1\\900;1;_"_s);
        row("parameter time", u"CDSet_ParVari"_s, u"_Ora"_s, K::Time, 0, u"!90:00:00;1;_"_s);
        row("log date", u"CDSet_Log"_s, u"_Data1"_s, K::Date, 0, QString());
        row("log time", u"CDSet_Log"_s, u"_Ora1"_s, K::Time, 0, QString());
        row("log time stamp", u"CDSet_Log"_s, u"_DataOra1"_s, K::DateTime, 0, QString());
        // _Ora appears with four kinds in this table: text in the timers, date in the timer
        // program, time in the parameters and integer here. The kind cannot be inferred from the
        // field name.
        row("log _Ora is the hour number", u"CDSet_Log"_s, u"_Ora"_s, K::Integer, 0, QString());
        row("log event text", u"CDSet_Log"_s, u"_IDEvento1"_s, K::String, 60, QString());
    }
    void pinnedFields()
    {
        QFETCH(QString, set);
        QFETCH(QString, field);
        const FieldDef* f = dataSet(set).field(field);
        QVERIFY(f);
        QCOMPARE(f->name, field); // the lookup ignores case; the spelling must still match
        QTEST(f->kind, "kind");
        QTEST(f->size, "size");
        QTEST(f->editMask, "mask");
    }

    void rangesAndDefaults_data()
    {
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("hasRange");
        QTest::addColumn<int>("lo");
        QTest::addColumn<int>("hi");
        // A QVariant column can tell "no default" from a default of 0: an invalid value means none
        // is defined.
        QTest::addColumn<QVariant>("def");
        const QString pv = u"CDSet_ParVari"_s;
        QTest::newRow("phone slot 1..8")
            << u"CDSet_Phone"_s << u"_ID"_s << true << 1 << 8 << QVariant();
        QTest::newRow("phone call type 1..3")
            << u"CDSet_Phone"_s << u"_TipoChiamata"_s << true << 1 << 3 << QVariant();
        // Where hasRange is false the two zeros only fill the columns and are not compared.
        QTest::newRow("receiver slot has no range")
            << u"CDSet_ContactID"_s << u"_ID"_s << false << 0 << 0 << QVariant();
        // A range is stored as a whole, so a missing lower bound is written as the smallest int,
        // which no value can fall below. The field thus accepts -5 as well as 255, but not 256.
        QTest::newRow("siren pause: upper bound only, default 45")
            << pv << u"_PausaSirena"_s << true << std::numeric_limits<int>::min() << 255
            << QVariant(45);
        QTest::newRow("entry time default")
            << pv << u"_TempoIngresso"_s << false << 0 << 0 << QVariant(30);
        QTest::newRow("siren time default")
            << pv << u"_TempoSirena"_s << false << 0 << 0 << QVariant(45);
        QTest::newRow("life test default")
            << pv << u"_TestInVita"_s << false << 0 << 0 << QVariant(12);
        QTest::newRow("rings default")
            << pv << u"_SquilliRisposta"_s << false << 0 << 0 << QVariant(3);
        QTest::newRow("mains delay default")
            << pv << u"_TimeNo220"_s << false << 0 << 0 << QVariant(10);
        QTest::newRow("auto-exclusion default")
            << pv << u"_CicliAutoesc"_s << false << 0 << 0 << QVariant(5);
        QTest::newRow("call attempts: no design-time default")
            << pv << u"_NumTentativiChiamate"_s << false << 0 << 0 << QVariant();
    }
    void rangesAndDefaults()
    {
        QFETCH(QString, set);
        QFETCH(QString, field);
        QFETCH(bool, hasRange);
        QFETCH(QVariant, def);
        const FieldDef* f = dataSet(set).field(field);
        QVERIFY(f);
        QCOMPARE(f->hasRange, hasRange);
        // Bounds are compared only when a range exists, so what a field without one keeps in
        // minValue and maxValue is left open.
        if (hasRange) {
            QTEST(f->minValue, "lo");
            QTEST(f->maxValue, "hi");
        }
        // Validity is compared before the number, because toInt() turns an invalid value into 0
        // and would hide the difference between no default and a default of 0.
        QCOMPARE(f->defaultValue.isValid(), def.isValid());
        if (def.isValid())
            QCOMPARE(f->defaultValue.toInt(), def.toInt());
    }

    void componentNames_data()
    {
        QTest::addColumn<QString>("set");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("component");
        // Joining dataset and field would give CDSet_Phone_ConfermaRisposta; the stored name ends
        // differently and so has to be recorded with the field.
        QTest::newRow("answer confirmation keeps its old component name")
            << u"CDSet_Phone"_s << u"_ConfermaRisposta"_s << u"CDSet_Phone_ConfermaChiamata"_s;
        // The joined name would be CDSet_Log_Log_ColorRowDate, hence the explicit name with a
        // single Log.
        QTest::newRow("log shading flag without the doubled Log")
            << u"CDSet_Log"_s << u"_Log_ColorRowDate"_s << u"CDSet_Log_ColorRowDate"_s;
        QTest::newRow("ordinary field takes the default name")
            << u"CDSet_Phone"_s << u"_AccessoDiretto"_s << QString();
    }
    void componentNames()
    {
        QFETCH(QString, set);
        QFETCH(QString, field);
        const FieldDef* f = dataSet(set).field(field);
        QVERIFY(f);
        QTEST(f->component, "component");
    }
};

// No application object is created, so a test added here cannot rely on an event loop or on
// anything else that needs QCoreApplication.
QTEST_APPLESS_MAIN(TestSchemaTimers)
#include "tst_schema_timers.moc"
