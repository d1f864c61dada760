/*
 * Joins the four schema parts into one list with parents first, built on the first call of
 * kestrovaSchema() and kept until the program ends. Lookups scan from the front, so the first
 * match wins; a missing name gives -1 or a null pointer. Dataset names must match in case, field
 * names need not.
 */
#include "data/schema.h"

#include <QHash>

namespace kestrova {

int DataSetDef::fieldIndex(const QString& fieldName) const
{
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

const FieldDef* DataSetDef::field(const QString& fieldName) const
{
    const int i = fieldIndex(fieldName);
    return i < 0 ? nullptr : &fields[size_t(i)];
}

namespace {

// Orders the datasets so that every parent comes before its children.
std::vector<DataSetDef> buildSchema()
{
    std::vector<DataSetDef> all;
    for (auto part : {schemaInstallation, schemaSections, schemaPhoneTimers, schemaPeripherals}) {
        for (DataSetDef& d : part())
            all.push_back(std::move(d));
    }
    std::vector<DataSetDef> ordered;
    std::vector<bool> taken(all.size(), false);
    bool progress = true;
    // A child met ahead of its parent waits for the next pass. A pass that places nothing ends the
    // loop, so a dataset with an unknown parent or in a parent cycle stays out of the result.
    while (progress) {
        progress = false;
        for (size_t i = 0; i < all.size(); ++i) {
            if (taken[i])
                continue;
            bool parentPlaced = all[i].parent.isEmpty();
            for (const DataSetDef& o : ordered)
                parentPlaced = parentPlaced || o.name == all[i].parent;
            if (parentPlaced) {
                ordered.push_back(all[i]);
                taken[i] = true;
                progress = true;
            }
        }
    }
    return ordered;
}

} // namespace

const std::vector<DataSetDef>& kestrovaSchema()
{
    static const std::vector<DataSetDef> schema = buildSchema();
    return schema;
}

const DataSetDef* findDataSetDef(const QString& name)
{
    for (const DataSetDef& d : kestrovaSchema()) {
        if (d.name == name)
            return &d;
    }
    return nullptr;
}

} // namespace kestrova
