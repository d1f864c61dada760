/*
 * Checks the declared shape of the installation datasets against values written out by hand: field
 * counts and order, sizes, edit masks, ranges, component names and the links between parent and
 * nested datasets. Slots ending in _data fill a table, and the slot of the same name then runs
 * once for each row. Named datasets are fetched through dataSet(), which ends the run when one is
 * absent, so its callers need no null check. The schema is only read here, so the tests do not
 * depend on the order they run in.
 */
#include "data/schema.h"

#include <QSet>
#include <QTest>

using namespace kestrova;
using namespace Qt::StringLiterals;

// A QTest column keeps its values in QVariant, so the enum has to be a known metatype before
// pinnedFields_data can declare a FieldKind column.
Q_DECLARE_METATYPE(kestrova::FieldKind)

namespace {

// Only fieldsWellFormed walks this list. dataSetShape_data names the same datasets in its own
// rows, so a dataset added to one has to be added to the other to get both checks.
const QStringList installationAndSections = {
    u"CDSet_Kestrova"_s,    u"CDSet_Ingressi"_s, u"CDSet_Uscite"_s,    u"CDSet_InLink"_s,
    u"CDSet_UserLink"_s,    u"CDSet_Utenti"_s,   u"CDSet_Programmi"_s, u"CDSet_Parziali"_s,
    u"CDSet_Zone"_s,        u"CDSet_Group"_s,    u"CDSet_Partial"_s,   u"CDSet_ZoneRadio"_s,
    u"CDSet_Adattamento"_s, u"CDSet_Messaggi"_s,
};

// QVERIFY leaves its function with a plain return, which does not fit a function that returns a
// reference. A missing dataset therefore stops the whole program through qFatal instead of failing
// one row.
const DataSetDef& dataSet(const QString& name)
{
    const DataSetDef* d = findDataSetDef(name);
    if (!d)
        qFatal("dataset %s missing", qPrintable(name));
    return *d;
}

} // namespace

class TestSchemaSections : public QObject {
    Q_OBJECT
private slots:
    void dataSetShape_data()
    {
        // The column order and types must match what the row lambda streams, since QTest pairs the
        // values with the columns by position.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("dataSource");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("parentField");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        // The "first" column is not a parameter: every row expects _ID in front, so the lambda
        // puts it between the count and the last name.
        auto row = [](const char* tag, const QString& name, const QString& source,
                      const QString& parent, const QString& parentField, int count,
                      const QString& last) {
            QTest::newRow(tag) << name << source << parent << parentField << count << u"_ID"_s
                               << last;
        };
        const QString master = u"CDSet_Kestrova"_s;
        // The count and the last name work together. One field lost in the middle gives 99 instead
        // of 100, and a field added while another is dropped at the end shows up as a wrong last
        // name. The root has no holder, so both parent columns are empty.
        row("master: field lost or doubled", master, u"DataSource_Kestrova"_s, QString(), QString(),
            100, u"_Net_ADEMCO_Codifica"_s);
        row("zones: a range of fields cut short", u"CDSet_Ingressi"_s, u"DataSource_Ingressi"_s,
            master, u"_Ingressi"_s, 58, u"_FPT_CodEscZona"_s);
        row("outputs", u"CDSet_Uscite"_s, u"DataSource_Uscite"_s, master, u"_Uscite"_s, 33,
            u"_IMsg5"_s);
        // The parent is the output dataset, not the master: nesting goes two levels deep here, and
        // _Uscita_Ingresso is looked for among the fields of CDSet_Uscite.
        row("output zones hang off the output", u"CDSet_InLink"_s, u"DataSource_InLink"_s,
            u"CDSet_Uscite"_s, u"_Uscita_Ingresso"_s, 3, u"_Enable"_s);
        row("output users hang off the output", u"CDSet_UserLink"_s, u"DataSource_UserLink"_s,
            u"CDSet_Uscite"_s, u"_Uscita_Utente"_s, 3, u"_Enable"_s);
        row("users", u"CDSet_Utenti"_s, u"DataSource_Utenti"_s, master, u"_Utenti"_s, 25,
            u"_FPT_Dis"_s);
        row("programs", u"CDSet_Programmi"_s, u"DataSource_Programmi"_s, master, u"_Programmi"_s, 4,
            u"_ZoneSlave"_s);
        row("partitions", u"CDSet_Parziali"_s, u"DataSource_Parziali"_s, master, u"_Parziali"_s, 15,
            u"_IMsg5"_s);
        row("partition zones hang off the partition", u"CDSet_Zone"_s, u"DataSource_Zone"_s,
            u"CDSet_Parziali"_s, u"_Zone"_s, 3, u"_Enabled"_s);
        // The parent field is spelled out in each row because it cannot be derived from the
        // dataset name: CDSet_Group is held by _Gruppi.
        row("groups sit in _Gruppi, not _Group", u"CDSet_Group"_s, u"DataSource_Group"_s, master,
            u"_Gruppi"_s, 12, u"_IMsg4"_s);
        row("group partitions hang off the group", u"CDSet_Partial"_s, u"DataSource_Partial"_s,
            u"CDSet_Group"_s, u"_Parzial"_s, 4, u"_default"_s);
        row("wireless zones", u"CDSet_ZoneRadio"_s, u"DataSource_ZoneRadio"_s, master,
            u"_ZoneRadio"_s, 3, u"_Enable"_s);
        row("adaptation sits in _IngAdattamento", u"CDSet_Adattamento"_s,
            u"DataSource_Adattamento"_s, master, u"_IngAdattamento"_s, 4, u"_View"_s);
        row("word dictionary", u"CDSet_Messaggi"_s, u"DataSource_Messaggi"_s, master,
            u"_Messaggi"_s, 4, u"_Messaggio"_s);
    }
    void dataSetShape()
    {
        QFETCH(QString, name);
        const DataSetDef& d = dataSet(name);
        // QTEST compares with the value of the named column in the current row, so columns used
        // this way need no QFETCH.
        QTEST(d.dataSource, "dataSource");
        QTEST(d.parent, "parent");
        QTEST(d.parentField, "parentField");
        QCOMPARE(d.indexField, u"_ID"_s);
        // The column holds an int, so the container size is cast to the same type. This check also
        // comes before front() and back(): it leaves the function on failure, and as no row
        // expects zero fields, the two calls are never reached with an empty list.
        QTEST(int(d.fields.size()), "count");
        QTEST(d.fields.front().name, "first");
        QTEST(d.fields.back().name, "last");
    }

    // Every field of these datasets: a name of its own, a size exactly where text is bounded.
    void fieldsWellFormed()
    {
        for (const QString& name : installationAndSections) {
            const DataSetDef& d = dataSet(name);
            // The set starts afresh for each dataset, because names such as _ID recur from one
            // dataset to the next and need to be unique only within one.
            QSet<QString> seen;
            for (const FieldDef& f : d.fields) {
                const QString where = name + u'.' + f.name;
                QVERIFY2(f.name.startsWith(u'_'), qPrintable(where));
                // Names are folded to lower case since field lookup ignores case: _Nome and _NOME
                // would count as distinct strings but answer to the same lookup.
                QVERIFY2(!seen.contains(f.name.toLower()), qPrintable(where + u" doubled"_s));
                seen.insert(f.name.toLower());
                // Comparing the two conditions checks both directions: a String of size 0 fails,
                // and so does an Integer or Memo that carries a size.
                QVERIFY2((f.kind == FieldKind::String) == (f.size > 0), qPrintable(where));
                // The same two-way rule for nesting: a DataSet field must name its dataset, and no
                // other kind may.
                QVERIFY2((f.kind == FieldKind::DataSet) == !f.nested.isEmpty(), qPrintable(where));
            }
        }
    }

    // Pins the complete list of datasets the master holds, including those whose own fields are
    // checked elsewhere. The order counts too, as the lists are compared element by element.
    void masterNestedFields()
    {
        const QList<QPair<QString, QString>> expected = {
            {u"_Ingressi"_s, u"CDSet_Ingressi"_s},
            {u"_Uscite"_s, u"CDSet_Uscite"_s},
            {u"_Utenti"_s, u"CDSet_Utenti"_s},
            {u"_Programmi"_s, u"CDSet_Programmi"_s},
            {u"_Gruppi"_s, u"CDSet_Group"_s},
            {u"_Eventi"_s, u"CDSet_Log"_s},
            {u"_Timer"_s, u"CDSet_Timer"_s},
            {u"_ContactID"_s, u"CDSet_ContactID"_s},
            {u"_ContactID_Event"_s, u"CDSet_ContactID_Eventi"_s},
            {u"_TimerProg"_s, u"CDSet_TimerProg"_s},
            {u"_Phone"_s, u"CDSet_Phone"_s},
            {u"_Expin"_s, u"CDSet_ExpIngressi"_s},
            {u"_ExpOut"_s, u"CDSet_ExpUscite"_s},
            {u"_ExpRadio"_s, u"CDSet_ExpRadio"_s},
            {u"_ExpGSM"_s, u"CDSet_ExpGSM"_s},
            {u"_ExpIP"_s, u"CDSet_ExpIP"_s},
            {u"_Keyboard"_s, u"CDSet_Tastiere"_s},
            {u"_Socket"_s, u"CDSet_Prese"_s},
            {u"_ParametriVari"_s, u"CDSet_ParVari"_s},
            {u"_Parziali"_s, u"CDSet_Parziali"_s},
            {u"_RadioDevice"_s, u"CDSet_DeviceRadio"_s},
            {u"_RadioDevice800"_s, u"CDSet_DeviceRadio800"_s},
            {u"_ZoneRadio"_s, u"CDSet_ZoneRadio"_s},
            {u"_EventiSistema"_s, u"CDSet_Eventi_Sistema"_s},
            {u"_TimeDay"_s, u"CDSet_Time_Day"_s},
            {u"_Time_EscData"_s, u"CDSet_Time_Esclusione_Data"_s},
            {u"_FPT"_s, u"CDSet_FPT"_s},
            {u"_Messaggi"_s, u"CDSet_Messaggi"_s},
            {u"_IngAdattamento"_s, u"CDSet_Adattamento"_s},
        };
        QList<QPair<QString, QString>> actual;
        for (const FieldDef& f : dataSet(u"CDSet_Kestrova"_s).fields) {
            // Ordinary fields are passed over, so only the order of the nested fields among
            // themselves is fixed here. What lies between them, such as _Nota just before
            // _ParametriVari, is left to storedOrder.
            if (f.kind == FieldKind::DataSet)
                actual.append({f.name, f.nested});
        }
        QCOMPARE(actual, expected);
    }

    void pinnedFields_data()
    {
        QTest::addColumn<QString>("dataSetName");
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<FieldKind>("kind");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("mask");
        const QString k = u"CDSet_Kestrova"_s;
        const auto str = FieldKind::String;
        QTest::newRow("customer name keeps 30") << k << u"_NomeCliente"_s << str << 30 << QString();
        QTest::newRow("APN keeps 41, not 40") << k << u"_Net_GPRS_APN"_s << str << 41 << QString();
        QTest::newRow("reset code: six optional digits")
            << k << u"_PswReset"_s << str << 6 << u"999999;1;_"_s;
        QTest::newRow("remote phone: prefix in brackets")
            << k << u"_TelTelegestione"_s << str << 30 << u"!(+99) 999999999999"_s;
        // The sign and fifteen digits make 16 characters, which is exactly the field size. Size
        // and mask are separate columns because they need not agree: the remote phone mask above
        // spans 18 characters in a field of 30.
        QTest::newRow("SMS number: sign then fifteen digits")
            << k << u"_Net_GPRS_SMS"_s << str << 16 << u"!#999999999999999;1;_"_s;
        // The last mask section is a space here and an underscore in the neighbouring rows, so the
        // trailing blank in the literal is significant.
        QTest::newRow("IP address blank is a space, not _")
            << k << u"_Net_LocalIPAddress"_s << str << 64 << u"!999.999.999.999;1; "_s;
        QTest::newRow("port: five digits")
            << k << u"_Net_GPRS_MonitorPort"_s << str << 5 << u"99999;1;_"_s;
        // A memo carries size 0, in line with the rule that only String fields have a size.
        QTest::newRow("memo is unbounded")
            << k << u"_IndirizzoCliente"_s << FieldKind::Memo << 0 << QString();
        QTest::newRow("user code mask")
            << u"CDSet_Utenti"_s << u"_Codice"_s << str << 6 << u"999999;1;_"_s;
        QTest::newRow("user name upper case")
            << u"CDSet_Utenti"_s << u"_Nome"_s << str << 16 << u">CCCCCCCCCCCCCCCC;1;_"_s;
        QTest::newRow("output words are 16, zone words 30")
            << u"CDSet_Uscite"_s << u"_Msg1"_s << str << 16 << QString();
        QTest::newRow("zone words are 30")
            << u"CDSet_Ingressi"_s << u"_Msg4"_s << str << 30 << QString();
        QTest::newRow("pulse time mask")
            << u"CDSet_Uscite"_s << u"_PulseDelay"_s << str << 8 << u"!99:99:99;1;_"_s;
        QTest::newRow("output enable is an integer")
            << u"CDSet_Uscite"_s << u"_Enable"_s << FieldKind::Integer << 0 << QString();
        QTest::newRow("output zone list name keeps 128")
            << u"CDSet_InLink"_s << u"_Nome"_s << str << 128 << QString();
        QTest::newRow("dictionary word mask")
            << u"CDSet_Messaggi"_s << u"_Messaggio"_s << str << 16 << u">CCCCCCCCCCCCCCCC;1;_"_s;
    }
    void pinnedFields()
    {
        QFETCH(QString, dataSetName);
        QFETCH(QString, fieldName);
        const FieldDef* f = dataSet(dataSetName).field(fieldName);
        // The pointer is tested first because the comparisons below dereference it, and a failed
        // QVERIFY leaves the function.
        QVERIFY(f);
        QCOMPARE(f->name, fieldName); // spelling, not only case-insensitive lookup
        QTEST(f->kind, "kind");
        QTEST(f->size, "size");
        QTEST(f->editMask, "mask");
    }

    void rangesAndDefaults()
    {
        const FieldDef* assTel = dataSet(u"CDSet_Ingressi"_s).field(u"_AssTel"_s);
        QVERIFY(assTel->hasRange);
        QCOMPARE(assTel->minValue, 1);
        QCOMPARE(assTel->maxValue, 8);
        const FieldDef* exitTime = dataSet(u"CDSet_Parziali"_s).field(u"_TempoUscita"_s);
        // An invalid QVariant converts to 0, so reading 30 also shows that a default is present.
        QCOMPARE(exitTime->defaultValue.toInt(), 30);
        // Values a new installation writes are not field defaults.
        QVERIFY(!dataSet(u"CDSet_Kestrova"_s).field(u"_PswReset"_s)->defaultValue.isValid());
        QVERIFY(!dataSet(u"CDSet_Kestrova"_s).field(u"_Net_URL1"_s)->defaultValue.isValid());
    }

    // The gap is the distance in positions from the first named field to the second, which pins
    // the stored order even where it runs against the numbering in the names.
    void storedOrder_data()
    {
        QTest::addColumn<QString>("dataSetName");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("gap");
        QTest::newRow("output word 3 before word 2")
            << u"CDSet_Uscite"_s << u"_Msg3"_s << u"_Msg2"_s << 1;
        QTest::newRow("output phone 8 before phone 7")
            << u"CDSet_Uscite"_s << u"_AssociaTel8"_s << u"_AssociaTel7"_s << 1;
        // Eight fields counted downwards put number 1 seven places after number 8. The row fixes
        // the two ends of the run, not the order of the six fields between them.
        QTest::newRow("Contact ID accounts from 8 down to 1")
            << u"CDSet_Kestrova"_s << u"_ContactID_IDImp8"_s << u"_ContactID_IDImp1"_s << 7;
        QTest::newRow("memos between the socket and parameter sets")
            << u"CDSet_Kestrova"_s << u"_Nota"_s << u"_ParametriVari"_s << 1;
    }
    void storedOrder()
    {
        QFETCH(QString, dataSetName);
        QFETCH(QString, before);
        QFETCH(QString, after);
        const DataSetDef& d = dataSet(dataSetName);
        // Without this check a misspelled name could pass: if the lookup gave -1 for it, adding a
        // gap of 1 would give 0 and match whichever field comes first.
        QVERIFY(d.fieldIndex(before) >= 0);
        QFETCH(int, gap);
        QCOMPARE(d.fieldIndex(after), d.fieldIndex(before) + gap);
    }

    void componentNames_data()
    {
        QTest::addColumn<QString>("dataSetName");
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QString>("component");
        QTest::newRow("433 MHz devices")
            << u"CDSet_Kestrova"_s << u"_RadioDevice"_s << u"CDSet_Kestrova_DeviceRadio"_s;
        // Joining dataset and field name would give CDSet_Utenti_ParzialeTot, with one underscore
        // more than the component name expected here, so the exception has to be stored with the
        // field.
        QTest::newRow("user partition total without underscore")
            << u"CDSet_Utenti"_s << u"_ParzialeTot"_s << u"CDSet_UtentiParzialeTot"_s;
        QTest::newRow("group partitions")
            << u"CDSet_Group"_s << u"_Parzial"_s << u"CDSet_Group_Partial"_s;
        // An empty component means the field has no special name of its own.
        QTest::newRow("ordinary field has none")
            << u"CDSet_Kestrova"_s << u"_RadioDevice800"_s << QString();
    }
    void componentNames()
    {
        QFETCH(QString, dataSetName);
        QFETCH(QString, fieldName);
        QTEST(dataSet(dataSetName).field(fieldName)->component, "component");
    }

    // Over the whole schema: a nested dataset and the DataSet field that holds it agree.
    void nestingConsistent()
    {
        QSet<QString> names;
        for (const DataSetDef& d : kestrovaSchema()) {
            QVERIFY2(!names.contains(d.name), qPrintable(d.name + u" doubled"_s));
            names.insert(d.name);
            // Together with the uniqueness check above, this allows one root at most: any dataset
            // without a parent must be the master, and a second one of that name has already
            // failed.
            if (d.parent.isEmpty()) {
                QCOMPARE(d.name, u"CDSet_Kestrova"_s);
                continue;
            }
            const DataSetDef* parent = findDataSetDef(d.parent);
            if (!parent)
                continue; // that part of the schema is not written yet
            const FieldDef* holder = parent->field(d.parentField);
            QVERIFY2(holder, qPrintable(d.name + u": no field "_s + d.parentField));
            QCOMPARE(holder->kind, FieldKind::DataSet);
            QCOMPARE(holder->nested, d.name);
        }
        // The second pass goes from holder to child and finds what the first cannot. If two fields
        // nested the same dataset, the first pass would accept the one the child names as its
        // parent field, while this one fails on the other.
        for (const DataSetDef& d : kestrovaSchema()) {
            for (const FieldDef& f : d.fields) {
                const DataSetDef* child =
                    f.kind == FieldKind::DataSet ? findDataSetDef(f.nested) : nullptr;
                // Skips ordinary fields as well as nested datasets that have no definition to
                // compare with, matching the leniency of the first pass.
                if (!child)
                    continue;
                QCOMPARE(child->parent, d.name);
                QCOMPARE(child->parentField, f.name);
            }
        }
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestSchemaSections)
#include "tst_schema_sections.moc"
