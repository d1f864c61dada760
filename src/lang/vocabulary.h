#pragma once

// The shared vocabulary lists. A configuration value is stored in its dataset field as one of
// these texts and becomes a number or a code character only on the wire: the position of the
// text in its list, or the first character of the code text at that position.
//
// Every list is built once, on first use (thread-safe), and never changes afterwards.

#include <QString>
#include <QStringList>
#include <QStringView>

namespace kestrova {

// --- zones ------------------------------------------------------------------------------------

const QStringList& ZoneFunctionNames(); // 12, `_FuncIngresso`
const QStringList& ZoneFunctionCodes(); // 12 letters
const QStringList& ZoneTypeNames();     // 23, `_TipoIngresso`; travels as the position
const QStringList& ZoneTypeCodes();     // "0" .. "22"
const QStringList& ZoneTypeNames16();   // the first 16 zone types
const QStringList& ZoneTypeNames6();
const QStringList& ZoneTypeNames2();   // "No configurada", "Inalámbrica"
const QStringList& SirenNames();       // 3, `_AttSirIngresso`
const QStringList& SirenCodes();       // "I", "E", "2"
const QStringList& ContactTypeNames(); // "N.C.", "N.O."; one bit per zone on the wire
const QStringList& NumberNames1To100();
const QStringList& NumberNames0To240();
const QStringList& NumberNames0To10();

// --- outputs ----------------------------------------------------------------------------------

// Output functions by model index 1..7 (TA1 lacks "Sirena interna", VM-G also lacks
// "Falla linea telefonica"; the 8-partition models end with "Particion 5" .. "Particion 8").
const QStringList& OutputFunctionNames1();
const QStringList& OutputFunctionNames2();
const QStringList& OutputFunctionNames3();
const QStringList& OutputFunctionNames4();
const QStringList& OutputFunctionNames5();
const QStringList& OutputFunctionNames6();
const QStringList& OutputFunctionNames7();
const QStringList& OutputFunctionCodes1();
const QStringList& OutputFunctionCodes2();
const QStringList& OutputFunctionCodes3();
const QStringList& OutputFunctionCodes4();
const QStringList& OutputFunctionCodes5();
const QStringList& OutputFunctionCodes6();
const QStringList& OutputFunctionCodes7();
// The lists of a model index; an empty list for 0 or any index outside 1..7.
const QStringList& OutputFunctionNames(int modelIndex);
const QStringList& OutputFunctionCodes(int modelIndex);

const QStringList& OutputConditionNames4(); // 8: a prefix of OutputConditionNames8
const QStringList& OutputConditionNames8(); // 12: the list the wire uses for every model
const QStringList& OutputConditionCodes8(); // "D", "X", "T", "A", "1" .. "8"
const QStringList& PolarityNames();         // "NORMAL", "INVERTIDO"
const QStringList& PolarityCodes();         // "0", "1"

// --- users ------------------------------------------------------------------------------------

const QStringList& UserTypeNames(); // 8, `_TipolUtenti`
const QStringList& UserTypeCodes(); // " ", "I", "R", "M", "U", "P", "C", "H"

// --- phones, dialler, Contact ID --------------------------------------------------------------

const QStringList& CallTypeNames();       // 4, zone and system-event call types
const QStringList& CallTypeCodes();       // "-", "S", "V", "T"
const QStringList& PstnPriorityNames();   // 4; travels as the position
const QStringList& PauseRingNames();      // 100: "0", "100 msec." .. "9,9 Sec."
const QStringList& SqkTimeNames();        // the first 21 of PauseRingNames
const QStringList& CallDelayNames();      // "0", "1 Sec." .. "9 Sec."
const QStringList& ReportFormatNames();   // "CONTACT ID", "ADEMCO(4+2)", "SIA FSK"
const QStringList& LineTamperTypeNames(); // 2, `_TipoTamperLinea`; travels as the position

// --- timers -----------------------------------------------------------------------------------

const QStringList& TimerUserLinkNames(); // "DESHABILITADO", "HABILITADO", "NO ASIGNADO"
const QStringList& TimerLinkNames();     // "DESABILITADO", "HABILITADO", "NO ASIGNADO"
const QStringList& TimerLinkCodes();     // "0", "1", "-": codes of both timer link lists

// --- wireless ---------------------------------------------------------------------------------

const QStringList& RadioDeviceNames();    // 10, 433 MHz device type names by type number
const QStringList& RadioDevice800Names(); // 10, 868 MHz; position 0 is the empty text
// Items of the device-name combos of the 868 MHz remotes, sirens and devices sub-pages.
const QStringList& remoteDevice800Names();
const QStringList& sirenDevice800Names();
const QStringList& otherDevice800Names();

// --- words and events -------------------------------------------------------------------------

// The panel's built-in 187 words (word number = position). Only the content of a new
// installation's dictionary; the message combos show the installation's own dictionary.
const QStringList& VocabularyWords();

// The items of a message combo: the `_Messaggio` texts of `CDSet_Messaggi` in record order, so
// that position i is word number i of the current installation.
QStringList messageComboWords(const QStringList& dictionaryWords);

const QStringList& EventLogTexts(); // 124, position = event id

// --- plain number and code lists --------------------------------------------------------------

// Decimal texts first, first + step, ... up to last (down to last for a negative step).
QStringList numberNames(int first, int last, int step = 1);
// "00" .. "FF", upper case: the 4+2 report codes.
const QStringList& hexByteNames();

// --- lookups ----------------------------------------------------------------------------------

// Entry `index` of `list`, or `fallback` when the index lies outside the list.
QString textAt(const QStringList& list, qsizetype index, const QString& fallback = QString());

// Position of `text` in `list`, -1 when it is not an entry.
qsizetype indexOfText(const QStringList& list, QStringView text,
                      Qt::CaseSensitivity cs = Qt::CaseSensitive);

// Whether `stored`, the value of a string field of `fieldSize` characters, holds list entry
// `entry`: the field keeps the entry cut to its size. A fieldSize of 0 or less means no cut.
bool storedEqualsEntry(QStringView stored, QStringView entry, qsizetype fieldSize,
                       Qt::CaseSensitivity cs = Qt::CaseSensitive);

// Position of the first entry that, cut to `fieldSize` characters, equals `text`; -1 when none.
// A string field stores an entry cut to its size, so a stored value must be matched this way.
// A fieldSize of 0 or less means no cut.
qsizetype indexOfCut(const QStringList& list, QStringView text, qsizetype fieldSize,
                     Qt::CaseSensitivity cs = Qt::CaseSensitive);

// Position of the code text that is exactly the one character `code`; -1 when none.
qsizetype indexOfCode(const QStringList& codes, char code);

// First character of code entry `index` as a wire byte, `fallback` when outside the list.
char codeAt(const QStringList& codes, qsizetype index, char fallback);

// The wire code of a stored text: the code paired with the name that matches `text` cut to
// `fieldSize`, or `fallback` when the text is no entry.
char codeForText(const QStringList& names, const QStringList& codes, QStringView text,
                 qsizetype fieldSize, char fallback);

} // namespace kestrova
