/*
 * Compares a field's stored text with list entries cut to the field's size, passing size 0 for any
 * field that is not a String.
 */
#include "data/storedtext.h"

#include "data/clientdataset.h"
#include "lang/vocabulary.h"

namespace kestrova {

namespace {

qsizetype storedSize(const Field& field)
{
    return field.kind() == FieldKind::String ? field.Size() : 0;
}

} // namespace

bool storedTextEquals(const Field& field, const QString& entry)
{
    return storedEqualsEntry(field.AsString(), entry, storedSize(field));
}

qsizetype storedIndexOf(const QStringList& list, const Field& field)
{
    return indexOfCut(list, field.AsString(), storedSize(field));
}

} // namespace kestrova
