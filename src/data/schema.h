#pragma once

#include <QString>
#include <QVariant>
#include <vector>

namespace kestrova {

enum class FieldKind { Integer, String, Boolean, Date, Time, DateTime, Memo, DataSet };

// One field of a dataset, in file order. Built with the one-line helpers below:
//   S("_Nome", 16).mask("!999;1;_"), I("_Tempo").range(0, 255).def(10), N("_Zone", "CDSet_Zone")
struct FieldDef {
    QString name; // "_Nome"
    FieldKind kind = FieldKind::Integer;
    int size = 0;     // String: characters kept
    QString editMask; // in the original's mask language ("999999;1;_"); empty: none
    bool hasRange = false;
    int minValue = 0;
    int maxValue = 0;
    QVariant defaultValue; // applied on Append/Insert; invalid: none
    QString nested;        // DataSet: the nested dataset's name ("CDSet_Zone")
    QString component;     // field component name when it is not dataset name + field name

    FieldDef& mask(const QString& m)
    {
        editMask = m;
        return *this;
    }
    FieldDef& range(int lo, int hi)
    {
        hasRange = true;
        minValue = lo;
        maxValue = hi;
        return *this;
    }
    FieldDef& def(const QVariant& v)
    {
        defaultValue = v;
        return *this;
    }
    FieldDef& componentName(const QString& c)
    {
        component = c;
        return *this;
    }
};

inline FieldDef makeField(const QString& name, FieldKind kind)
{
    FieldDef f;
    f.name = name;
    f.kind = kind;
    return f;
}
inline FieldDef I(const QString& name)
{
    return makeField(name, FieldKind::Integer);
}
inline FieldDef S(const QString& name, int size)
{
    FieldDef f = makeField(name, FieldKind::String);
    f.size = size;
    return f;
}
inline FieldDef B(const QString& name)
{
    return makeField(name, FieldKind::Boolean);
}
inline FieldDef D(const QString& name)
{
    return makeField(name, FieldKind::Date);
}
inline FieldDef T(const QString& name)
{
    return makeField(name, FieldKind::Time);
}
inline FieldDef DT(const QString& name)
{
    return makeField(name, FieldKind::DateTime);
}
inline FieldDef M(const QString& name)
{
    return makeField(name, FieldKind::Memo);
}
inline FieldDef N(const QString& name, const QString& nestedDataSet)
{
    FieldDef f = makeField(name, FieldKind::DataSet);
    f.nested = nestedDataSet;
    return f;
}

// One dataset: the master CDSet_Kestrova or a nested section dataset.
struct DataSetDef {
    QString name;        // "CDSet_Ingressi"; also the table name in the database file
    QString dataSource;  // "DataSource_Ingressi"; empty when the dataset has none
    QString parent;      // parent dataset name; empty for the master
    QString parentField; // the DataSet field of the parent that holds these rows
    QString indexField = QStringLiteral("_ID"); // rows are kept in this field's order
    std::vector<FieldDef> fields;

    int fieldIndex(const QString& fieldName) const;
    const FieldDef* field(const QString& fieldName) const;
};

// A section dataset nested in `parent` under its DataSet field `parentField`.
inline DataSetDef section(const QString& name, const QString& dataSource, const QString& parent,
                          const QString& parentField, std::vector<FieldDef> fields)
{
    DataSetDef d;
    d.name = name;
    d.dataSource = dataSource;
    d.parent = parent;
    d.parentField = parentField;
    d.fields = std::move(fields);
    return d;
}

// The whole data model, master first, then every nested dataset (parents before children).
const std::vector<DataSetDef>& kestrovaSchema();
const DataSetDef* findDataSetDef(const QString& name);

// The parts of the schema, one per group of sections; kestrovaSchema() joins them.
std::vector<DataSetDef> schemaInstallation(); // CDSet_Kestrova
std::vector<DataSetDef> schemaSections();     // zones, outputs, users, partitions, groups, words...
std::vector<DataSetDef> schemaPhoneTimers();  // phone book, Contact ID, timers
std::vector<DataSetDef> schemaPeripherals();  // peripherals, wireless, parameters, log

} // namespace kestrova
