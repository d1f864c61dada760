#pragma once

#include <QString>
#include <QStringList>

namespace kestrova {

class Field;

// A String field keeps only its size, so a list entry longer than the field is stored cut
// ("Con resistencia de fin de linea" is 31 characters, `_TipoTamperLinea` keeps 30). These
// compare a stored value with list entries cut to the field's size, by the rule that the
// combos and the wire codes use too (storedEqualsEntry, indexOfCut).
bool storedTextEquals(const Field& field, const QString& entry);
// Position in `list` of the entry the field holds; -1 when it holds none.
qsizetype storedIndexOf(const QStringList& list, const Field& field);

} // namespace kestrova
