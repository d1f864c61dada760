#pragma once

// Value conversions shared by the cursors and the database file.

#include "data/schema.h"

#include <QVariant>

namespace kestrova {

struct Row;
struct Table;

// Converts `value` into the stored form of `field` (int, QString, bool, QDate, QTime, QDateTime;
// an invalid QVariant for no value). Cuts a String to its size, checks an Integer's range.
// Throws DataSetError when the value cannot be converted or is out of range.
QVariant toStored(const FieldDef& field, const QVariant& value);

// Typed readers of a stored value; no value gives 0, empty text, false or an invalid date.
int storedToInt(const FieldDef& field, const QVariant& v);
QString storedToString(const QVariant& v);
bool storedToBool(const FieldDef& field, const QVariant& v);

// Orders two stored values of one kind; no value comes first.
int compareStored(const QVariant& a, const QVariant& b, FieldKind kind);

// Cuts text to `size` characters without splitting a surrogate pair.
QString cutToSize(const QString& text, int size);

// A fresh version number for Table::version; unique across all tables of the process.
quint64 nextTableVersion();

} // namespace kestrova
