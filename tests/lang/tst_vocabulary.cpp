/*
 * Pins the text lists, their parallel code lists and the lookups that connect them. A displayed
 * text and its one-character code are paired purely by position, so the tests check lengths,
 * chosen entries and text-to-code results together. Data tables carry pointers to the list
 * functions, and the test bodies call them to get the list. Later tests cover the lists that vary
 * by model, the results for bad indexes and unknown texts, texts shortened by a fixed field size,
 * and the lists built on demand. Changing the order or spelling of a pinned entry makes a row
 * fail.
 */
#include "lang/vocabulary.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace kestrova;

using ListFn = const QStringList& (*)();
// Qt Test keeps table cells by meta type, so this function pointer type must be declared before it
// can be used in addColumn and QFETCH.
Q_DECLARE_METATYPE(ListFn)

class TestVocabulary : public QObject {
    Q_OBJECT

private slots:
    void listLengths_data();
    void listLengths();
    void pinnedEntries_data();
    void pinnedEntries();
    void wireCodes_data();
    void wireCodes();
    void outputFunctionsByModel_data();
    void outputFunctionsByModel();
    void outputFunctionPositions_data();
    void outputFunctionPositions();
    void outputConditionsShareAPrefix();
    void textAtIsBoundsChecked_data();
    void textAtIsBoundsChecked();
    void textLookup_data();
    void textLookup();
    void cutLookup_data();
    void cutLookup();
    void codeLookup_data();
    void codeLookup();
    void codeOfStoredText_data();
    void codeOfStoredText();
    void messageComboFollowsTheDictionary();
    void numberLists_data();
    void numberLists();
};

// Lengths matter because the lists are used by position: one entry added or dropped in the middle
// shifts everything behind it. Where a names list has a codes list beside it, both rows have to
// change together.
void TestVocabulary::listLengths_data()
{
    QTest::addColumn<ListFn>("list");
    QTest::addColumn<int>("count");

    // The conversion to ListFn gives the cell exactly the type declared for the column. Streaming
    // the bare function name would deduce a different type, which does not fit the column.
    QTest::newRow("ZoneFunctionNames") << ListFn(ZoneFunctionNames) << 12;
    QTest::newRow("ZoneFunctionCodes") << ListFn(ZoneFunctionCodes) << 12;
    QTest::newRow("ZoneTypeNames") << ListFn(ZoneTypeNames) << 23;
    QTest::newRow("ZoneTypeCodes") << ListFn(ZoneTypeCodes) << 23;
    QTest::newRow("ZoneTypeNames16") << ListFn(ZoneTypeNames16) << 16;
    QTest::newRow("ZoneTypeNames6") << ListFn(ZoneTypeNames6) << 6;
    QTest::newRow("ZoneTypeNames2") << ListFn(ZoneTypeNames2) << 2;
    QTest::newRow("SirenNames") << ListFn(SirenNames) << 3;
    QTest::newRow("SirenCodes") << ListFn(SirenCodes) << 3;
    QTest::newRow("ContactTypeNames") << ListFn(ContactTypeNames) << 2;
    QTest::newRow("NumberNames1To100") << ListFn(NumberNames1To100) << 100;
    // Both ends are included, so 0 to 240 makes 241 entries and the index equals the number. In
    // the list from 1 to 100 the number is the index plus one.
    QTest::newRow("NumberNames0To240") << ListFn(NumberNames0To240) << 241;
    QTest::newRow("NumberNames0To10") << ListFn(NumberNames0To10) << 11;
    QTest::newRow("OutputConditionNames4") << ListFn(OutputConditionNames4) << 8;
    QTest::newRow("OutputConditionNames8") << ListFn(OutputConditionNames8) << 12;
    QTest::newRow("OutputConditionCodes8") << ListFn(OutputConditionCodes8) << 12;
    QTest::newRow("PolarityNames") << ListFn(PolarityNames) << 2;
    QTest::newRow("PolarityCodes") << ListFn(PolarityCodes) << 2;
    QTest::newRow("UserTypeNames") << ListFn(UserTypeNames) << 8;
    QTest::newRow("UserTypeCodes") << ListFn(UserTypeCodes) << 8;
    QTest::newRow("CallTypeNames") << ListFn(CallTypeNames) << 4;
    QTest::newRow("CallTypeCodes") << ListFn(CallTypeCodes) << 4;
    QTest::newRow("PstnPriorityNames") << ListFn(PstnPriorityNames) << 4;
    // The entries run in tenths of a second from 0 to 9,9, which makes 100; the index times 100 is
    // the pause in milliseconds.
    QTest::newRow("PauseRingNames") << ListFn(PauseRingNames) << 100;
    QTest::newRow("SqkTimeNames") << ListFn(SqkTimeNames) << 21;
    QTest::newRow("CallDelayNames") << ListFn(CallDelayNames) << 10;
    QTest::newRow("ReportFormatNames") << ListFn(ReportFormatNames) << 3;
    QTest::newRow("LineTamperTypeNames") << ListFn(LineTamperTypeNames) << 2;
    QTest::newRow("TimerUserLinkNames") << ListFn(TimerUserLinkNames) << 3;
    QTest::newRow("TimerLinkNames") << ListFn(TimerLinkNames) << 3;
    QTest::newRow("TimerLinkCodes") << ListFn(TimerLinkCodes) << 3;
    QTest::newRow("RadioDeviceNames") << ListFn(RadioDeviceNames) << 10;
    QTest::newRow("RadioDevice800Names") << ListFn(RadioDevice800Names) << 10;
    QTest::newRow("remoteDevice800Names") << ListFn(remoteDevice800Names) << 2;
    QTest::newRow("sirenDevice800Names") << ListFn(sirenDevice800Names) << 2;
    QTest::newRow("otherDevice800Names") << ListFn(otherDevice800Names) << 9;
    QTest::newRow("VocabularyWords: one per message row") << ListFn(VocabularyWords) << 187;
    // Id 0 takes a place with an empty text, so 124 entries cover the ids 0 to 123 and an event id
    // can serve directly as the index.
    QTest::newRow("EventLogTexts: one per event id") << ListFn(EventLogTexts) << 124;
    QTest::newRow("hexByteNames") << ListFn(hexByteNames) << 256;
}

void TestVocabulary::listLengths()
{
    QFETCH(ListFn, list);
    QFETCH(int, count);
    QCOMPARE(list().size(), count);
}

// The expected texts repeat the lists character for character, including misspellings, doubled
// blanks and trailing blanks. Lookups compare exact text, so a corrected spelling would no longer
// match a value stored with the old one and would end in the fallback code. Correct an entry only
// together with a plan for values already stored.
void TestVocabulary::pinnedEntries_data()
{
    QTest::addColumn<ListFn>("list");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");

    // The typed parameters convert the function name and the literal to the column types, so the
    // rows below need no casts.
    auto row = [](const char* name, ListFn list, int index, const QString& text) {
        QTest::newRow(name) << list << index << text;
    };
    row("zone function first", ZoneFunctionNames, 0, u"Silenciosa Coacción 24h"_s);
    row("zone function with blanks around slash", ZoneFunctionNames, 6,
        u"Coaccion / Armado del sistema"_s);
    row("zone function last", ZoneFunctionNames, 11, u"Falla"_s);
    row("zone type 'No- EOL' blank after dash", ZoneTypeNames, 1, u"No- EOL Fin de Linea"_s);
    row("zone type wireless", ZoneTypeNames, 3, u"Inalámbrica"_s);
    row("zone type last", ZoneTypeNames, 22, u"3Z-4.7K-2.2K-1K"_s);
    row("zone types 16 end before the two-zone types", ZoneTypeNames16, 15,
        u"3Resistencias-2.2K-1K-4.7K"_s);
    row("zone types 6 last skips to 2.2K-1K", ZoneTypeNames6, 5, u"2Resistencias-2.2K-1K"_s);
    // "Inalámbrica" is entry 1 here but entry 3 in ZoneTypeNames. A position in a shortened list
    // must therefore be translated through its text before it is used with the full list.
    row("zone types 2 second", ZoneTypeNames2, 1, u"Inalámbrica"_s);
    row("siren all", SirenNames, 2, u"Todo"_s);
    row("condition typo 'sistem'", OutputConditionNames8, 0,
        u"Solo cuando el sistem este desarmado"_s);
    row("condition partition with full stop", OutputConditionNames8, 11, u"Partición. 8"_s);
    row("polarity inverted", PolarityNames, 1, u"INVERTIDO"_s);
    row("contact N.O.", ContactTypeNames, 1, u"N.O."_s);
    row("user type long", UserTypeNames, 2, u"Modificar códigos de usuario y teclas de programa"_s);
    row("user type last", UserTypeNames, 7, u"Código Festivo"_s);
    row("call type typo 'configurdo'", CallTypeNames, 0, u"No configurdo"_s);
    row("call type last", CallTypeNames, 3, u"Call + SMS"_s);
    row("pstn priority last", PstnPriorityNames, 3, u"Solo GSM"_s);
    row("line tamper 31 characters", LineTamperTypeNames, 1, u"Con resistencia de fin de linea"_s);
    row("timer user link with H", TimerUserLinkNames, 0, u"DESHABILITADO"_s);
    // This list spells the word without H while TimerUserLinkNames has it with H. They are
    // separate texts, so looking up one spelling in the other list finds nothing.
    row("timer link without H", TimerLinkNames, 0, u"DESABILITADO"_s);
    row("timer link not assigned", TimerLinkNames, 2, u"NO ASIGNADO"_s);
    row("433 device none", RadioDeviceNames, 0, u"----"_s);
    row("433 device 7", RadioDeviceNames, 7, u"NLCD WIRELESS"_s);
    row("433 device unknown", RadioDeviceNames, 9, u"Unknown device"_s);
    // The empty entry keeps place 0 occupied, so that device type 5 is found at index 5.
    row("868 device 0 empty", RadioDevice800Names, 0, QString());
    row("868 device 5 WC82", RadioDevice800Names, 5, u"WC82"_s);
    row("868 device last", RadioDevice800Names, 9, u"WE81"_s);
    // "WC82" is at 4 in this combo list but at 5 in RadioDevice800Names, so the combo position is
    // not the device type.
    row("868 devices combo skips WD81", otherDevice800Names, 4, u"WC82"_s);
    row("868 remotes combo", remoteDevice800Names, 1, u"WD81"_s);
    row("868 sirens combo", sirenDevice800Names, 1, u"WJ81"_s);
    row("word 0", VocabularyWords, 0, u"-"_s);
    row("word typo ACTIV0 with zero", VocabularyWords, 21, u"ACTIV0"_s);
    // The word has 18 characters. A field of 16 keeps "AIRE ACONDICIONA", which cutLookup expects
    // to lead back to this same index 44.
    row("word longer than a dictionary field", VocabularyWords, 44, u"AIRE ACONDICIONADO"_s);
    row("word typo ILUMINIACIÓN", VocabularyWords, 73, u"ILUMINIACIÓN"_s);
    row("word PARTICIÓN 8", VocabularyWords, 113, u"PARTICIÓN 8"_s);
    row("word with trailing blank", VocabularyWords, 182, u"COCINA ABIERTA "_s);
    row("word typo RUTURA", VocabularyWords, 183, u"RUTURA VIDRIO"_s);
    row("word last", VocabularyWords, 186, u"0"_s);
    row("event 0 empty", EventLogTexts, 0, QString());
    row("event 1", EventLogTexts, 1, u"Armado"_s);
    row("event trailing blank", EventLogTexts, 21, u"Programación de clave por "_s);
    row("event trailing blank 22", EventLogTexts, 22, u"Borrado de clave por "_s);
    row("event two blanks", EventLogTexts, 29, u"Acceso por  SMS"_s);
    row("event typo 'tamer'", EventLogTexts, 84, u"Dejar armar con falal de tamer del sistema"_s);
    row("event lower-case start", EventLogTexts, 88, u"dejar armar con falla PSTN"_s);
    row("event glued English", EventLogTexts, 90,
        u"Dejar armar con falla en las zonasFail arming nor ready zone"_s);
    row("event typo double n", EventLogTexts, 105, u"Maniputaciónn expansor de zonas"_s);
    row("event with colon", EventLogTexts, 114, u"Cable de red (LAN) desconectado:"_s);
    row("event last", EventLogTexts, 123, u"Local Radio Saturation:"_s);
    row("pause 0", PauseRingNames, 0, u"0"_s);
    row("pause 100 ms", PauseRingNames, 1, u"100 msec."_s);
    row("pause 900 ms", PauseRingNames, 9, u"900 msec."_s);
    // Below one second the text is in milliseconds, from there on in seconds with a decimal comma,
    // and a whole second drops the decimals: index 9 is "900 msec.", 10 is "1 Sec.", 11 is "1,1
    // Sec.".
    row("pause whole second, no comma", PauseRingNames, 10, u"1 Sec."_s);
    row("pause tenths with comma", PauseRingNames, 11, u"1,1 Sec."_s);
    row("pause default of a new installation", PauseRingNames, 45, u"4,5 Sec."_s);
    row("pause last", PauseRingNames, 99, u"9,9 Sec."_s);
    row("squawk last", SqkTimeNames, 20, u"2 Sec."_s);
    row("call delay last", CallDelayNames, 9, u"9 Sec."_s);
    row("report format 4+2", ReportFormatNames, 1, u"ADEMCO(4+2)"_s);
    row("number 1..100 last", NumberNames1To100, 99, u"100"_s);
    row("number 0..240 offers 199", NumberNames0To240, 199, u"199"_s);
    row("number 0..240 last", NumberNames0To240, 240, u"240"_s);
    row("hex 10 upper case", hexByteNames, 10, u"0A"_s);
    row("hex last", hexByteNames, 255, u"FF"_s);
}

void TestVocabulary::pinnedEntries()
{
    QFETCH(ListFn, list);
    QFETCH(int, index);
    QFETCH(QString, text);
    // at() requires a valid index, so a row's index has to stay below the count that listLengths
    // expects for the same list.
    QCOMPARE(list().at(index), text);
}

// Rows name a text and the code it must turn into. A code has meaning only within its own list:
// '1' is inverted polarity in one and an enabled timer link in another, and '-' is the first zone
// function but also the unassigned timer link.
void TestVocabulary::wireCodes_data()
{
    QTest::addColumn<ListFn>("names");
    QTest::addColumn<ListFn>("codes");
    QTest::addColumn<QString>("name");
    QTest::addColumn<char>("code");

    auto row = [](const char* tag, ListFn names, ListFn codes, const QString& name, char code) {
        QTest::newRow(tag) << names << codes << name << code;
    };
    row("zone function first is dash", ZoneFunctionNames, ZoneFunctionCodes,
        u"Silenciosa Coacción 24h"_s, '-');
    row("zone function Solo Armar Z", ZoneFunctionNames, ZoneFunctionCodes, u"Solo Armar"_s, 'Z');
    row("zone function last F", ZoneFunctionNames, ZoneFunctionCodes, u"Falla"_s, 'F');
    row("siren Todo is 2, not T", SirenNames, SirenCodes, u"Todo"_s, '2');
    row("siren Externa", SirenNames, SirenCodes, u"Externa"_s, 'E');
    row("condition always X", OutputConditionNames8, OutputConditionCodes8, u"Siempre"_s, 'X');
    row("condition partition 8", OutputConditionNames8, OutputConditionCodes8, u"Partición. 8"_s,
        '8');
    row("polarity inverted 1", PolarityNames, PolarityCodes, u"INVERTIDO"_s, '1');
    // A blank is a real code here, standing for a user type that is not configured. Trimming the
    // value before a lookup would lose it.
    row("user type none is blank", UserTypeNames, UserTypeCodes, u"No Configurado"_s, ' ');
    row("user type Master M", UserTypeNames, UserTypeCodes, u"Master"_s, 'M');
    row("user type festive H", UserTypeNames, UserTypeCodes, u"Código Festivo"_s, 'H');
    row("call type none dash", CallTypeNames, CallTypeCodes, u"No configurdo"_s, '-');
    row("call type Call is V", CallTypeNames, CallTypeCodes, u"Call"_s, 'V');
    row("call type both T", CallTypeNames, CallTypeCodes, u"Call + SMS"_s, 'T');
    row("timer link disabled 0", TimerLinkNames, TimerLinkCodes, u"DESABILITADO"_s, '0');
    // The user link texts have no code list of their own in this table; they are paired with
    // TimerLinkCodes, so both name lists must keep the same order.
    row("timer user link enabled 1", TimerUserLinkNames, TimerLinkCodes, u"HABILITADO"_s, '1');
    row("timer link not assigned dash", TimerLinkNames, TimerLinkCodes, u"NO ASIGNADO"_s, '-');
}

void TestVocabulary::wireCodes()
{
    QFETCH(ListFn, names);
    QFETCH(ListFn, codes);
    QFETCH(QString, name);
    QFETCH(char, code);
    // A length mismatch is caught first, because the position found among the names is then used
    // among the codes.
    QCOMPARE(names().size(), codes().size());
    // The field size of 64 is longer than the texts in these rows, so nothing is cut. No row
    // expects '?', so a failed lookup shows up as a mismatch.
    QCOMPARE(codeForText(names(), codes(), name, 64, '?'), code);
}

// The counts follow from one full set. With four partitions it has 29 entries; leaving out the
// internal siren gives 28, and four more partitions give 33. Model 7 has eight partitions but
// lacks both the siren and the phone line entry, hence 33 - 2 = 31.
void TestVocabulary::outputFunctionsByModel_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("hasSirenX");
    QTest::addColumn<bool>("hasPhoneLineN");
    QTest::addColumn<QString>("last");

    QTest::newRow("TA1 lacks X") << 1 << 28 << false << true << u"Particion 4"_s;
    QTest::newRow("TA2 complete") << 2 << 29 << true << true << u"Particion 4"_s;
    QTest::newRow("TA2E 8 partitions") << 3 << 33 << true << true << u"Particion 8"_s;
    QTest::newRow("VM-1") << 4 << 29 << true << true << u"Particion 4"_s;
    QTest::newRow("VM-2") << 5 << 29 << true << true << u"Particion 4"_s;
    QTest::newRow("VM-3 8 partitions") << 6 << 33 << true << true << u"Particion 8"_s;
    QTest::newRow("VM-G lacks X and N") << 7 << 31 << false << false << u"Particion 8"_s;
}

void TestVocabulary::outputFunctionsByModel()
{
    QFETCH(int, model);
    QFETCH(int, count);
    QFETCH(bool, hasSirenX);
    QFETCH(bool, hasPhoneLineN);
    QFETCH(QString, last);

    // Models are numbered from 1, so the null entry at place 0 lets the model number index both
    // tables directly. Rows must stay within 1 to 7, since the chosen pointer is called without a
    // check.
    static const ListFn names[] = {nullptr,
                                   OutputFunctionNames1,
                                   OutputFunctionNames2,
                                   OutputFunctionNames3,
                                   OutputFunctionNames4,
                                   OutputFunctionNames5,
                                   OutputFunctionNames6,
                                   OutputFunctionNames7};
    static const ListFn codes[] = {nullptr,
                                   OutputFunctionCodes1,
                                   OutputFunctionCodes2,
                                   OutputFunctionCodes3,
                                   OutputFunctionCodes4,
                                   OutputFunctionCodes5,
                                   OutputFunctionCodes6,
                                   OutputFunctionCodes7};
    const QStringList& n = names[model]();
    const QStringList& c = codes[model]();
    // The addresses are compared, not the contents: choosing by model must return a reference to
    // the very list that the numbered function returns, so a copy would fail even with equal
    // entries.
    QCOMPARE(&OutputFunctionNames(model), &n);
    QCOMPARE(&OutputFunctionCodes(model), &c);
    QCOMPARE(n.size(), count);
    QCOMPARE(c.size(), count);
    QCOMPARE(n.first(), u"Salida deshabilitada"_s);
    QCOMPARE(c.first(), u"-"_s);
    QCOMPARE(n.last(), last);
    // A partition's code is its digit, so the last character of the last name is the expected
    // code: "Particion 8" gives "8".
    QCOMPARE(c.last(), last.right(1));
    QCOMPARE(n.contains(u"Sirena interna"_s), hasSirenX);
    // Text and code must be present or absent together. An entry removed from just one of the
    // lists would shift the pairing of those after it.
    QCOMPARE(indexOfCode(c, 'X') >= 0, hasSirenX);
    QCOMPARE(n.contains(u"Falla linea telefonica"_s), hasPhoneLineN);
    QCOMPARE(indexOfCode(c, 'N') >= 0, hasPhoneLineN);
    // names and codes stay paired after a left-out entry
    QCOMPARE(c.at(indexOfText(n, u"Multifunction")), u"W"_s);
    QCOMPARE(c.at(indexOfText(n, u"Panico/Coacción")), u"H"_s);
}

// Shows how a left-out entry moves the later ones. The supervision text is at 13 in the complete
// model 2 and at 12 in model 1, which has no siren entry, while entries up to position 10 stay
// put. In model 7 two entries are missing, so "Acceso directo" moves from 23 to 21. A stored
// position is therefore tied to its model.
void TestVocabulary::outputFunctionPositions_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("position");

    QTest::newRow("TA1 Zona like every model") << 1 << u"Zona"_s << 9;
    QTest::newRow("TA1 Sistema armado like every model") << 1 << u"Sistema armado"_s << 10;
    QTest::newRow("TA1 supervision moves up")
        << 1 << u"Falla de supervición disp inalambrico"_s << 12;
    QTest::newRow("TA2 supervision") << 2 << u"Falla de supervición disp inalambrico"_s << 13;
    QTest::newRow("TA2 Pilot") << 2 << u"Pilot"_s << 2;
    QTest::newRow("VM-G Acceso directo two up") << 7 << u"Acceso directo"_s << 21;
    QTest::newRow("VM-3 Acceso directo") << 6 << u"Acceso directo"_s << 23;
    QTest::newRow("VM-G Multifunction") << 7 << u"Multifunction"_s << 22;
    // The partitions close the list: starting at 25, four of them fill 25 to 28, which agrees with
    // the 29 entries of model 2.
    QTest::newRow("TA2 first partition") << 2 << u"Particion 1"_s << 25;
}

void TestVocabulary::outputFunctionPositions()
{
    QFETCH(int, model);
    QFETCH(QString, name);
    QFETCH(int, position);
    QCOMPARE(indexOfText(OutputFunctionNames(model), name), position);
}

void TestVocabulary::outputConditionsShareAPrefix()
{
    // The longer list may only add entries at the end. That keeps the first eight positions equal
    // in both, so an index from the short list also holds in the long one.
    QCOMPARE(OutputConditionNames8().first(8), OutputConditionNames4());
    // Models just outside 1 to 7, and negative ones, give an empty list instead of failing, so
    // callers have to expect a list without entries.
    QVERIFY(OutputFunctionNames(0).isEmpty());
    QVERIFY(OutputFunctionNames(8).isEmpty());
    QVERIFY(OutputFunctionCodes(-1).isEmpty());
    // The types beyond the first sixteen occupy 16 to 22 of the full list, and the shorter list
    // simply stops before them.
    QCOMPARE(ZoneTypeNames().first(16), ZoneTypeNames16());
}

void TestVocabulary::textAtIsBoundsChecked_data()
{
    // The index column is qsizetype, so the rows convert their literals; a plain int would not
    // match the column type.
    QTest::addColumn<qsizetype>("index");
    QTest::addColumn<QString>("expected");

    QTest::newRow("first") << qsizetype(0) << u"Interna"_s;
    QTest::newRow("last") << qsizetype(2) << u"Todo"_s;
    QTest::newRow("one past the end") << qsizetype(3) << u"fallback"_s;
    QTest::newRow("negative") << qsizetype(-1) << u"fallback"_s;
    // A raw byte can be passed as an index without a check by the caller, since values beyond the
    // list give the fallback.
    QTest::newRow("byte 255") << qsizetype(255) << u"fallback"_s;
}

void TestVocabulary::textAtIsBoundsChecked()
{
    QFETCH(qsizetype, index);
    QFETCH(QString, expected);
    QCOMPARE(textAt(SirenNames(), index, u"fallback"_s), expected);
    // Without a third argument the fallback is an empty text. This is checked just for the rows
    // that are out of range.
    if (expected == u"fallback"_s)
        QVERIFY(textAt(SirenNames(), index).isEmpty());
}

void TestVocabulary::textLookup_data()
{
    QTest::addColumn<ListFn>("list");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("caseInsensitive");
    QTest::addColumn<qsizetype>("index");

    QTest::newRow("found") << ListFn(ZoneTypeNames) << u"Inalámbrica"_s << false << qsizetype(3);
    QTest::newRow("absent gives -1")
        << ListFn(ZoneTypeNames) << u"Wireless"_s << false << qsizetype(-1);
    QTest::newRow("empty text absent") << ListFn(SirenNames) << QString() << false << qsizetype(-1);
    // An empty text is searched like any other. It finds type 0 here because that entry is itself
    // empty, whereas SirenNames has no such entry and gives -1.
    QTest::newRow("empty text is 868 type 0")
        << ListFn(RadioDevice800Names) << QString() << false << qsizetype(0);
    QTest::newRow("case matters by default")
        << ListFn(SqkTimeNames) << u"1 sec."_s << false << qsizetype(-1);
    // "1 sec." differs from the entry "1 Sec." only in case. The entry is at 10 because the list
    // advances in tenths of a second.
    QTest::newRow("case ignored on request")
        << ListFn(SqkTimeNames) << u"1 sec."_s << true << qsizetype(10);
    // The word also stands at 16, so a lookup by text cannot tell the two places apart and returns
    // the lower one.
    QTest::newRow("duplicate word: first position")
        << ListFn(VocabularyWords) << u"APERTURA"_s << false << qsizetype(14);
    QTest::newRow("trailing blank matters")
        << ListFn(VocabularyWords) << u"COCINA ABIERTA"_s << false << qsizetype(-1);
}

void TestVocabulary::textLookup()
{
    QFETCH(ListFn, list);
    QFETCH(QString, text);
    QFETCH(bool, caseInsensitive);
    QFETCH(qsizetype, index);
    QCOMPARE(kestrova::indexOfText(list(), text,
                                   caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive),
             index);
}

// The list entry is shortened to the field size and must then equal the stored text, which is not
// shortened itself. The 31-character line tamper entry becomes "Con resistencia de fin de line" at
// size 30, so that text matches while the full one does not. It is an equality test, so "Con
// resistencia" alone finds nothing. Size 0 turns the cutting off.
void TestVocabulary::cutLookup_data()
{
    QTest::addColumn<ListFn>("list");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<qsizetype>("fieldSize");
    QTest::addColumn<qsizetype>("index");

    QTest::newRow("line tamper text cut by its 30-character field")
        << ListFn(LineTamperTypeNames) << u"Con resistencia de fin de line"_s << qsizetype(30)
        << qsizetype(1);
    QTest::newRow("whole text no longer matches once cut")
        << ListFn(LineTamperTypeNames) << u"Con resistencia de fin de linea"_s << qsizetype(30)
        << qsizetype(-1);
    QTest::newRow("short entry matches whole")
        << ListFn(LineTamperTypeNames) << u"Normalmente cerrado"_s << qsizetype(30) << qsizetype(0);
    QTest::newRow("a prefix of an entry is no match")
        << ListFn(LineTamperTypeNames) << u"Con resistencia"_s << qsizetype(30) << qsizetype(-1);
    QTest::newRow("dictionary word cut to 16")
        << ListFn(VocabularyWords) << u"AIRE ACONDICIONA"_s << qsizetype(16) << qsizetype(44);
    QTest::newRow("no cut for size 0")
        << ListFn(LineTamperTypeNames) << u"Con resistencia de fin de linea"_s << qsizetype(0)
        << qsizetype(1);
    QTest::newRow("not an entry") << ListFn(LineTamperTypeNames) << u"otro"_s << qsizetype(30)
                                  << qsizetype(-1);
}

void TestVocabulary::cutLookup()
{
    QFETCH(ListFn, list);
    QFETCH(QString, stored);
    QFETCH(qsizetype, fieldSize);
    QFETCH(qsizetype, index);
    QCOMPARE(kestrova::indexOfCut(list(), stored, fieldSize), index);
}

void TestVocabulary::codeLookup_data()
{
    QTest::addColumn<ListFn>("codes");
    QTest::addColumn<char>("code");
    QTest::addColumn<qsizetype>("index");

    QTest::newRow("siren 2") << ListFn(SirenCodes) << '2' << qsizetype(2);
    QTest::newRow("siren T is no code") << ListFn(SirenCodes) << 'T' << qsizetype(-1);
    QTest::newRow("zone function dash") << ListFn(ZoneFunctionCodes) << '-' << qsizetype(0);
    QTest::newRow("lower case is another code")
        << ListFn(ZoneFunctionCodes) << 'a' << qsizetype(-1);
    QTest::newRow("user type blank") << ListFn(UserTypeCodes) << ' ' << qsizetype(0);
    QTest::newRow("zone type 1, not the start of 10")
        << ListFn(ZoneTypeCodes) << '1' << qsizetype(1);
    // Index 8 lies beyond the eight entries of the shorter condition list, so a position found
    // here can be out of range there.
    QTest::newRow("condition 5 on any model")
        << ListFn(OutputConditionCodes8) << '5' << qsizetype(8);
    QTest::newRow("condition Z unknown") << ListFn(OutputConditionCodes8) << 'Z' << qsizetype(-1);
    // Where char is signed this value is negative. It has to count as an unknown code like any
    // other, not upset the comparison.
    QTest::newRow("byte above 127") << ListFn(ZoneFunctionCodes) << char(0xE9) << qsizetype(-1);
    // A zero byte is not treated as an empty or missing code that might match something; it is
    // simply not found.
    QTest::newRow("zero byte") << ListFn(CallTypeCodes) << char(0) << qsizetype(-1);
}

void TestVocabulary::codeLookup()
{
    QFETCH(ListFn, codes);
    QFETCH(char, code);
    QFETCH(qsizetype, index);
    QCOMPARE(kestrova::indexOfCode(codes(), code), index);
}

void TestVocabulary::codeOfStoredText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("fieldSize");
    QTest::addColumn<char>("code");

    QTest::newRow("known text") << u"Falla"_s << qsizetype(64) << 'F';
    // The text begins with the known "Falla", yet a partial match is not enough, so it must give
    // '?' and not 'F'.
    QTest::newRow("unknown text gives the fallback") << u"Falla técnica"_s << qsizetype(64) << '?';
    QTest::newRow("empty text gives the fallback") << QString() << qsizetype(64) << '?';
    // Thirteen characters of "Coaccion / Armado del sistema" leave "Coaccion / Ar". The match is
    // at index 6, and the code at that position is 'S'.
    QTest::newRow("text cut by a short field") << u"Coaccion / Ar"_s << qsizetype(13) << 'S';
}

void TestVocabulary::codeOfStoredText()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, fieldSize);
    QFETCH(char, code);
    QCOMPARE(kestrova::codeForText(ZoneFunctionNames(), ZoneFunctionCodes(), text, fieldSize, '?'),
             code);
    // The list has twelve codes, so 12 is the first index past the end. These two checks do not
    // depend on the row and repeat with each one.
    QCOMPARE(codeAt(ZoneFunctionCodes(), 12, '?'), '?');
    QCOMPARE(codeAt(ZoneFunctionCodes(), -1, '?'), '?');
}

void TestVocabulary::messageComboFollowsTheDictionary()
{
    // This is a copy, so the replacement below must not reach the built-in list; the later check
    // for "AGUA" confirms that.
    QStringList dictionary = VocabularyWords();
    dictionary[5] = u"PISCINA NORTE"_s;
    const QStringList items = messageComboWords(dictionary);
    QCOMPARE(items.size(), 187);
    QCOMPARE(items.at(5), u"PISCINA NORTE"_s);
    // "APERTURA" also stands at 14. Removing duplicates would shift the items, and a combo
    // position would no longer be the dictionary row.
    QCOMPARE(items.at(16), u"APERTURA"_s); // a repeated word keeps its own position
    QCOMPARE(VocabularyWords().at(5), u"AGUA"_s);
    // An empty dictionary gives an empty combo and is not replaced by the built-in words.
    QVERIFY(messageComboWords({}).isEmpty());
}

// Both ends belong to the result, and the sign of the step sets the direction: 20 to -20 by -10
// gives five entries. A range that is already past its end gives none, and so does a zero step,
// which could never reach the last number.
void TestVocabulary::numberLists_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("step");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("ascending") << 20 << 23 << 1 << QStringList{u"20"_s, u"21"_s, u"22"_s, u"23"_s};
    QTest::newRow("one entry") << 0 << 0 << 1 << QStringList{u"0"_s};
    QTest::newRow("descending through zero")
        << 20 << -20 << -10 << QStringList{u"20"_s, u"10"_s, u"0"_s, u"-10"_s, u"-20"_s};
    QTest::newRow("empty range") << 5 << 4 << 1 << QStringList{};
    QTest::newRow("zero step gives nothing") << 0 << 5 << 0 << QStringList{};
}

void TestVocabulary::numberLists()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, step);
    QFETCH(QStringList, expected);
    QCOMPARE(numberNames(first, last, step), expected);
}

// Runs the tests with a core application and no GUI, so no display is needed. The moc output is
// included after it because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestVocabulary)
#include "tst_vocabulary.moc"
