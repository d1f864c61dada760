#pragma once

// Pieces the section pages share: a sub-page sheet, a row's words, the dictionary's words and a
// label-word column over it (rows are read through data/rowaccess.h).

#include "data/rowaccess.h"
#include "ui/grid/gridcolumn.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace kestrova {

class ClientDataSet;
class DataModule;

// A sub-page sheet named `name` holding `content` (none: an empty sheet).
QWidget* sheet(const QString& name, QWidget* content = nullptr);

// `_Msg1` .. `_Msg<count>` of a row joined by blanks.
QString wordsAtRow(const ClientDataSet* ds, int row, int count = 4);

// The dictionary's words as the word combos offer them.
QStringList dictionaryWords(const DataModule& dm);

// A label word: the word the row's number names in the dictionary, framed; a number outside it
// shows the stored text in the plain look. `spreads`: the choice goes to the selection too.
GridColumn wordColumn(const DataModule& dm, const QString& textField, const QString& indexField,
                      int width, const QString& editorName, bool spreads);

} // namespace kestrova
