/*
 * Supplies the display texts and stored codes of the panel's settings, and the lookups that
 * convert between them. Names and codes mostly live in parallel lists, where the same position in
 * both means the same value, so an entry must be added, moved or removed in both at once. Most
 * lists are function-local statics, built on first call and returned by reference for the rest of
 * the program. Output functions are cut per model from one master table. The helpers at the end
 * signal a missing text with -1, which the position-based ones turn into the caller's fallback.
 */
#include "lang/vocabulary.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace kestrova {

namespace {

// Output functions in panel order, letter and name; every model's list is cut from this one.
struct OutputFunction {
    // A single Latin-1 character, and the key by which a model's left-out string removes the
    // entry.
    char code;
    const char16_t* name;
};

// The order here decides the positions in each model's list. The letters must stay unique, since
// indexOfCode returns the first match, and must not be the digits 1 to 8, which stand for the
// partitions.
constexpr std::array<OutputFunction, 25> outputFunctionMaster{{
    {'-', u"Salida deshabilitada"},
    {'U', u"Codigo de usuario"},
    {'P', u"Pilot"},
    {'G', u"No GSM"},
    {'V', u"Perdia de VAC"},
    {'B', u"Bateria baja"},
    {'A', u"Alarma"},
    {'M', u"Memoria"},
    {'S', u"Estado"},
    {'I', u"Zona"},
    {'C', u"Sistema armado"},
    {'R', u"Sistema desarmado"},
    {'X', u"Sirena interna"},
    {'Y', u"Falla de supervición disp inalambrico"},
    {'Z', u"Bateria baja disp inalambrico"},
    {'D', u"Chime"},
    {'O', u"Armado Total"},
    {'T', u"Temporizador"},
    {'L', u"Bloqueo del sistema"},
    {'E', u"Intento de acceso no autorizado"},
    {'F', u"Memoria Sirena"},
    {'H', u"Panico/Coacción"},
    {'N', u"Falla linea telefonica"},
    {'Q', u"Acceso directo"},
    {'W', u"Multifunction"},
}};

// Both lists have the same length and order, so a position found in one is used directly in the
// other.
struct OutputFunctionList {
    QStringList names;
    QStringList codes;
};

// `leftOut`: the master letters the model lacks; `partitions`: 4 or 8 partition entries.
OutputFunctionList buildOutputFunctions(QLatin1StringView leftOut, int partitions)
{
    OutputFunctionList list;
    // Name and code are appended in the same pass, and a left-out letter skips both. Later entries
    // then move up by one: without 'X', the letter 'Y' sits at position 12 and not 13.
    for (const OutputFunction& f : outputFunctionMaster) {
        if (leftOut.contains(QLatin1Char(f.code)))
            continue;
        list.names.append(QString::fromUtf16(f.name));
        list.codes.append(QString(QLatin1Char(f.code)));
    }
    // Partitions follow the letters and use their own digit as the code, "Particion 3" with "3".
    // The count must stay below 10, because indexOfCode ignores entries longer than one character.
    for (int p = 1; p <= partitions; ++p) {
        list.names.append(u"Particion "_s + QString::number(p));
        list.codes.append(QString::number(p));
    }
    return list;
}

// Gives the name and code lists of a model, numbered from 1. Callers get references into one
// static array, so nothing is copied and the references stay valid.
const OutputFunctionList& outputFunctions(int modelIndex)
{
    // All models are built together at the first call. Entry 0 is left empty on purpose of the
    // lookup below. The sizes follow from the arguments: model 1 has 24 letters and 4 partitions,
    // 28 entries; model 2 has 25 and 4, so 29; model 3 has 25 and 8, so 33; model 7 lacks two
    // letters and has 23 and 8, so 31.
    static const std::array<OutputFunctionList, 8> lists{{
        {},
        buildOutputFunctions("X"_L1, 4),
        buildOutputFunctions({}, 4),
        buildOutputFunctions({}, 8),
        buildOutputFunctions({}, 4),
        buildOutputFunctions({}, 4),
        buildOutputFunctions({}, 8),
        buildOutputFunctions("XN"_L1, 8),
    }};
    // An index outside the array gets the empty entry 0, so a caller sees empty lists for an
    // unknown model and needs no separate check.
    if (modelIndex < 0 || modelIndex >= int(lists.size()))
        return lists.at(0);
    return lists.at(modelIndex);
}

// "0", "100 msec." .. "900 msec.", then whole seconds with an optional comma and tenths.
QStringList pauseTimes(int count)
{
    QStringList list;
    // k counts tenths of a second, so an entry's position is its time in tenths: 7 gives "700
    // msec.", 20 gives "2 Sec." and 25 gives "2,5 Sec.". The order of the tests matters, as 0 is
    // also divisible by 10 and would otherwise read "0 msec.".
    for (int k = 0; k < count; ++k) {
        if (k == 0)
            list.append(u"0"_s);
        else if (k < 10)
            list.append(QString::number(k * 100) + u" msec."_s);
        else if (k % 10 == 0)
            list.append(QString::number(k / 10) + u" Sec."_s);
        else
            list.append(QString::number(k / 10) + u',' + QString::number(k % 10) + u" Sec."_s);
    }
    return list;
}

} // namespace

// --- zones ------------------------------------------------------------------------------------

const QStringList& ZoneFunctionNames()
{
    // Pairs with ZoneFunctionCodes by position: "Robo" at 2 has the code "R" and "Entrada/Salida"
    // at 5 has "E".
    static const QStringList list{
        u"Silenciosa Coacción 24h"_s,
        u"Alarma Instantanea"_s,
        u"Robo"_s,
        u"Seguidor"_s,
        u"Alarma 24h"_s,
        u"Entrada/Salida"_s,
        u"Coaccion / Armado del sistema"_s,
        u"Armado/Desarmado"_s,
        u"Solo Armar"_s,
        u"Solo Desarmar"_s,
        u"Tecnica"_s,
        u"Falla"_s,
    };
    return list;
}

const QStringList& ZoneFunctionCodes()
{
    // Twelve one-character codes for the twelve names, "-" belonging to the first.
    static const QStringList list{u"-"_s, u"A"_s, u"R"_s, u"P"_s, u"H"_s, u"E"_s,
                                  u"S"_s, u"O"_s, u"Z"_s, u"Y"_s, u"T"_s, u"F"_s};
    return list;
}

const QStringList& ZoneTypeNames()
{
    // The position in this full list is the zone type's number, so new types can only go at the
    // end without renumbering the others.
    static const QStringList list{
        u"No configurada"_s,
        u"No- EOL Fin de Linea"_s,
        u"Switch Alarm"_s,
        u"Inalámbrica"_s,
        u"1Resistencia-1K"_s,
        u"1Resistencia-2.2K"_s,
        u"1Resistencia-3.3K"_s,
        u"1Resistencia-3.9K"_s,
        u"1Resistencia-4.7K"_s,
        u"1Resistencia-6.8K"_s,
        u"1Resistencia-8.2K"_s,
        u"2Resistencias-4.7K-2.2K"_s,
        u"2Resistencias-6.8K-3.3K"_s,
        u"2Resistencias-2.2K-1K"_s,
        u"2Resistencias-6.8K-6.8K"_s,
        u"3Resistencias-2.2K-1K-4.7K"_s,
        u"2Zonas-4.7K-8.2K"_s,
        u"2Zonas-4.7K-2.2K"_s,
        u"2Zonas-3.9K-6.8K"_s,
        u"2Zonas-T-3.9K-6.8K-3.9K"_s,
        u"2Zonas-T-4.7K-8.2K-2.2K"_s,
        u"2Zonas-T-4.7K-2.2K-1K"_s,
        u"3Z-4.7K-2.2K-1K"_s,
    };
    return list;
}

const QStringList& ZoneTypeCodes()
{
    // The numbers "0" to "22", one for each of the 23 names. From "10" on they have two
    // characters, so codeAt would return just the first digit and indexOfCode would find nothing;
    // textAt and indexOfText suit this list.
    static const QStringList list = numberNames(0, 22);
    return list;
}

const QStringList& ZoneTypeNames16()
{
    // Takes positions 0 to 15, which ends with the three-resistor type and drops the entries that
    // begin with "2Zonas" or "3Z". As a plain prefix it keeps the numbering of ZoneTypeCodes.
    static const QStringList list = ZoneTypeNames().first(16);
    return list;
}

const QStringList& ZoneTypeNames6()
{
    // Not a prefix of the full list: the first five positions agree with it, but
    // "2Resistencias-2.2K-1K" is 5 here and 13 there. To get the type number, look the text up in
    // ZoneTypeNames instead of using the position in this list.
    static const QStringList list{u"No configurada"_s,  u"No- EOL Fin de Linea"_s,
                                  u"Switch Alarm"_s,    u"Inalámbrica"_s,
                                  u"1Resistencia-1K"_s, u"2Resistencias-2.2K-1K"_s};
    return list;
}

const QStringList& ZoneTypeNames2()
{
    // "Inalámbrica" is 1 here but 3 in the full list, so this position is no type number either.
    static const QStringList list{u"No configurada"_s, u"Inalámbrica"_s};
    return list;
}

const QStringList& SirenNames()
{
    static const QStringList list{u"Interna"_s, u"Externa"_s, u"Todo"_s};
    return list;
}

const QStringList& SirenCodes()
{
    static const QStringList list{u"I"_s, u"E"_s, u"2"_s};
    return list;
}

const QStringList& ContactTypeNames()
{
    static const QStringList list{u"N.C."_s, u"N.O."_s};
    return list;
}

const QStringList& NumberNames1To100()
{
    // Starts at 1, so the number n sits at position n - 1, unlike in the two lists below, where
    // position and number agree.
    static const QStringList list = numberNames(1, 100);
    return list;
}

const QStringList& NumberNames0To240()
{
    static const QStringList list = numberNames(0, 240);
    return list;
}

const QStringList& NumberNames0To10()
{
    static const QStringList list = numberNames(0, 10);
    return list;
}

// --- outputs ----------------------------------------------------------------------------------

const QStringList& OutputFunctionNames1()
{
    // In this model the first partition is at position 24, after 24 letters; in model 2 it is at
    // 25. A position is therefore meaningful only together with the model it was taken from.
    return outputFunctions(1).names;
}
const QStringList& OutputFunctionNames2()
{
    return outputFunctions(2).names;
}
const QStringList& OutputFunctionNames3()
{
    return outputFunctions(3).names;
}
const QStringList& OutputFunctionNames4()
{
    return outputFunctions(4).names;
}
const QStringList& OutputFunctionNames5()
{
    return outputFunctions(5).names;
}
const QStringList& OutputFunctionNames6()
{
    return outputFunctions(6).names;
}
const QStringList& OutputFunctionNames7()
{
    return outputFunctions(7).names;
}
const QStringList& OutputFunctionCodes1()
{
    // To be indexed with positions from OutputFunctionNames1. Both refer to the same cached entry,
    // so their lengths agree.
    return outputFunctions(1).codes;
}
const QStringList& OutputFunctionCodes2()
{
    return outputFunctions(2).codes;
}
const QStringList& OutputFunctionCodes3()
{
    return outputFunctions(3).codes;
}
const QStringList& OutputFunctionCodes4()
{
    return outputFunctions(4).codes;
}
const QStringList& OutputFunctionCodes5()
{
    return outputFunctions(5).codes;
}
const QStringList& OutputFunctionCodes6()
{
    return outputFunctions(6).codes;
}
const QStringList& OutputFunctionCodes7()
{
    return outputFunctions(7).codes;
}
// The choice by number, for callers that hold the model as a value. 0, negative and too large
// indexes give an empty list, in which a text lookup then returns -1.
const QStringList& OutputFunctionNames(int modelIndex)
{
    return outputFunctions(modelIndex).names;
}
const QStringList& OutputFunctionCodes(int modelIndex)
{
    return outputFunctions(modelIndex).codes;
}

const QStringList& OutputConditionNames4()
{
    // The four general conditions and partitions 1 to 4. Being a prefix of the longer list, it
    // shares OutputConditionCodes8: position 4 is partition 1 and code "1" in both cases.
    static const QStringList list = OutputConditionNames8().first(8);
    return list;
}

const QStringList& OutputConditionNames8()
{
    static const QStringList list{
        u"Solo cuando el sistem este desarmado"_s,
        u"Siempre"_s,
        u"Armado Total"_s,
        u"Al menos una partición"_s,
        u"Partición. 1"_s,
        u"Partición. 2"_s,
        u"Partición. 3"_s,
        u"Partición. 4"_s,
        u"Partición. 5"_s,
        u"Partición. 6"_s,
        u"Partición. 7"_s,
        u"Partición. 8"_s,
    };
    return list;
}

const QStringList& OutputConditionCodes8()
{
    // The four letters belong to the general conditions, and the digits to the partitions, with
    // partition p at position p + 3.
    static const QStringList list{u"D"_s, u"X"_s, u"T"_s, u"A"_s, u"1"_s, u"2"_s,
                                  u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s};
    return list;
}

const QStringList& PolarityNames()
{
    static const QStringList list{u"NORMAL"_s, u"INVERTIDO"_s};
    return list;
}

const QStringList& PolarityCodes()
{
    // Here the code is the position itself written as text.
    static const QStringList list{u"0"_s, u"1"_s};
    return list;
}

// --- users ------------------------------------------------------------------------------------

const QStringList& UserTypeNames()
{
    // Pairs with UserTypeCodes by position, for example "Master" at 3 with "M" and "Código
    // Festivo" at 7 with "H".
    static const QStringList list{
        u"No Configurado"_s,
        u"Mostrar solo el estado del sistema"_s,
        u"Modificar códigos de usuario y teclas de programa"_s,
        u"Master"_s,
        u"Usuarios para Armado y Desarmado"_s,
        u"Panico/Coacción"_s,
        u"Usuario activa salidas"_s,
        u"Código Festivo"_s,
    };
    return list;
}

const QStringList& UserTypeCodes()
{
    // The code of an unconfigured user is one blank, not an empty string. The difference matters
    // to codeAt, which returns a blank for position 0 but would return its fallback for an empty
    // entry.
    static const QStringList list{u" "_s, u"I"_s, u"R"_s, u"M"_s, u"U"_s, u"P"_s, u"C"_s, u"H"_s};
    return list;
}

// --- phones, dialler, Contact ID --------------------------------------------------------------

const QStringList& CallTypeNames()
{
    static const QStringList list{u"No configurdo"_s, u"SMS"_s, u"Call"_s, u"Call + SMS"_s};
    return list;
}

const QStringList& CallTypeCodes()
{
    // Parallel to CallTypeNames: "SMS" is "S", "Call" is "V" and the combination of both is "T".
    static const QStringList list{u"-"_s, u"S"_s, u"V"_s, u"T"_s};
    return list;
}

const QStringList& PstnPriorityNames()
{
    static const QStringList list{u"Solo PSTN"_s, u"PSTN con Backup GSM"_s,
                                  u"GSM con Backup PSTN"_s, u"Solo GSM"_s};
    return list;
}

const QStringList& PauseRingNames()
{
    // 100 steps of a tenth, from "0" to "9,9 Sec.".
    static const QStringList list = pauseTimes(100);
    return list;
}

const QStringList& SqkTimeNames()
{
    // 21 steps, so the last one is "2 Sec." at position 20. It equals the start of PauseRingNames.
    static const QStringList list = pauseTimes(21);
    return list;
}

const QStringList& CallDelayNames()
{
    // Counts whole seconds, so the position is the number of seconds, whereas in the pause lists
    // it is tenths: position 5 means "5 Sec." here and "500 msec." there.
    static const QStringList list = [] {
        QStringList l{u"0"_s};
        for (int s = 1; s <= 9; ++s)
            l.append(QString::number(s) + u" Sec."_s);
        return l;
    }();
    return list;
}

const QStringList& ReportFormatNames()
{
    static const QStringList list{u"CONTACT ID"_s, u"ADEMCO(4+2)"_s, u"SIA FSK"_s};
    return list;
}

const QStringList& LineTamperTypeNames()
{
    static const QStringList list{u"Normalmente cerrado"_s, u"Con resistencia de fin de linea"_s};
    return list;
}

// --- timers -----------------------------------------------------------------------------------

const QStringList& TimerUserLinkNames()
{
    static const QStringList list{u"DESHABILITADO"_s, u"HABILITADO"_s, u"NO ASIGNADO"_s};
    return list;
}

const QStringList& TimerLinkNames()
{
    static const QStringList list{u"DESABILITADO"_s, u"HABILITADO"_s, u"NO ASIGNADO"_s};
    return list;
}

const QStringList& TimerLinkCodes()
{
    // The first two codes equal their positions but the third is "-", so the code has to be read
    // from the list and not formed from the position.
    static const QStringList list{u"0"_s, u"1"_s, u"-"_s};
    return list;
}

// --- wireless ---------------------------------------------------------------------------------

const QStringList& RadioDeviceNames()
{
    static const QStringList list{u"----"_s, u"WA41"_s,          u"WB41"_s, u"WC41"_s,
                                  u"WD41"_s, u"WE41"_s,          u"WF41"_s, u"NLCD WIRELESS"_s,
                                  u"WG41"_s, u"Unknown device"_s};
    return list;
}

const QStringList& RadioDevice800Names()
{
    // Position 0 is an empty text, which makes an empty field match it in a text lookup. The three
    // lists below repeat that entry and then take a selection of these devices.
    static const QStringList list{QString(), u"WA81"_s, u"WB81"_s, u"WC81"_s, u"WD81"_s,
                                  u"WC82"_s, u"WH81"_s, u"WF81"_s, u"WJ81"_s, u"WE81"_s};
    return list;
}

const QStringList& remoteDevice800Names()
{
    // The device is at position 1 here and at 4 in RadioDevice800Names. Go from one list to
    // another by text, never by position.
    static const QStringList list{QString(), u"WD81"_s};
    return list;
}

const QStringList& sirenDevice800Names()
{
    static const QStringList list{QString(), u"WJ81"_s};
    return list;
}

const QStringList& otherDevice800Names()
{
    // The full list without "WD81", the device that remoteDevice800Names offers. "WJ81" stays in,
    // so it appears both here and in sirenDevice800Names. Positions 1 to 3 agree with the full
    // list and the later ones are one lower.
    static const QStringList list{QString(), u"WA81"_s, u"WB81"_s, u"WC81"_s, u"WC82"_s,
                                  u"WH81"_s, u"WF81"_s, u"WJ81"_s, u"WE81"_s};
    return list;
}

// --- words and events -------------------------------------------------------------------------

const QStringList& VocabularyWords()
{
    // Some words occur more than once, such as "APERTURA" at positions 14 and 16. A search by text
    // returns the first of them, so the position cannot be recovered from the word alone, and
    // removing a repeat would shift the words behind it.
    static const QStringList list{
        u"-"_s,
        u"MASKING"_s,
        u"IGNICIÓN"_s,
        u"ON"_s,
        u"TRABAJANDO"_s,
        u"AGUA"_s,
        u"AGRESION"_s,
        u"ALIMENTACIÓN"_s,
        u"INUNDACIÓN"_s,
        u"ALARMA"_s,
        u"ALTO"_s,
        u"ADMINISTRACIÓN"_s,
        u"ENTRANDA"_s,
        u"ANGULO"_s,
        u"APERTURA"_s,
        u"ABIERTO"_s,
        u"APERTURA"_s,
        u"AREA"_s,
        u"STOP"_s,
        u"ASCENSOR"_s,
        u"PENTHOUSE"_s,
        u"ACTIV0"_s,
        u"ACTIVACIÓN"_s,
        u"ARMADO"_s,
        u"BAÑO"_s,
        u"BALCON"_s,
        u"BARRERA"_s,
        u"INCLINACIÓN"_s,
        u"BAJO"_s,
        u"BATERÍA"_s,
        u"BLOQUEAR"_s,
        u"CAJA"_s,
        u"CALDERA"_s,
        u"SALÓN"_s,
        u"HABITACION"_s,
        u"LIBRA"_s,
        u"PUERTA"_s,
        u"BODEGA"_s,
        u"SISTEMA"_s,
        u"CENTRAL"_s,
        u"BLOQUEADO"_s,
        u"CERRADO"_s,
        u"5"_s,
        u"COMUNICACIÓN"_s,
        u"AIRE ACONDICIONADO"_s,
        u"CONGELADOR"_s,
        u"CONTACTO"_s,
        u"PASILLO"_s,
        u"COCINA"_s,
        u"AL FRENTE"_s,
        u"DEPOSITO"_s,
        u"DERECHA"_s,
        u"ATRAS"_s,
        u"APAGADO"_s,
        u"SILENCIO"_s,
        u"DESARMADO"_s,
        u"2"_s,
        u"ENTRADA"_s,
        u"ERROR"_s,
        u"ESTE"_s,
        u"EXTERNO"_s,
        u"VENTANA"_s,
        u"HUMO"_s,
        u"FUSIBLES"_s,
        u"GARAJE"_s,
        u"GAS"_s,
        u"GENERAL"_s,
        u"JARDIN"_s,
        u"DIA"_s,
        u"GRANDE"_s,
        u"GRUPO"_s,
        u"FALLA"_s,
        u"FALLA"_s,
        u"ILUMINIACIÓN"_s,
        u"FUEGO"_s,
        u"INERCIAL"_s,
        u"ZONA"_s,
        u"INSERTADO"_s,
        u"INTERNO"_s,
        u"IRRIGACIÓN"_s,
        u"LABORATORIO"_s,
        u"LAVANDERIA"_s,
        u"LINEA"_s,
        u"LOCAL"_s,
        u"CLARABOYA"_s,
        u"ALMACÉN"_s,
        u"MAGNETICO"_s,
        u"TAMPER"_s,
        u"ATICO"_s,
        u"MASKING"_s,
        u"MATRIMONIAL"_s,
        u"MODULO"_s,
        u"TIENDA"_s,
        u"NORTE"_s,
        u"NOCHE"_s,
        u"DURANTE NOCHE"_s,
        u"9"_s,
        u"NUMERO"_s,
        u"TALLER"_s,
        u"OK"_s,
        u"8"_s,
        u"OESTE"_s,
        u"MAESTRO"_s,
        u"GIMNASIO"_s,
        u"PARQUEADERO"_s,
        u"PARTICIÓN"_s,
        u"PARTICIÓN 1"_s,
        u"PARTICIÓN 2"_s,
        u"PARTICIÓN 3"_s,
        u"PARTICIÓN 4"_s,
        u"PARTICIÓN 5"_s,
        u"PARTICIÓN 6"_s,
        u"PARTICIÓN 7"_s,
        u"PARTICIÓN 8"_s,
        u"PISO"_s,
        u"PERIMETRO"_s,
        u"PERIODICO"_s,
        u"PERSIANA"_s,
        u"PLAN"_s,
        u"PEQUEÑO"_s,
        u"REDUCIDO"_s,
        u"PISCINA"_s,
        u"BOMBA"_s,
        u"PUERTA"_s,
        u"PORTICO"_s,
        u"PORTON"_s,
        u"PRINCIPAL"_s,
        u"PRODUCCIÓN"_s,
        u"4"_s,
        u"RADIO"_s,
        u"ENFRIAMIENTO"_s,
        u"ROBO"_s,
        u"RECEPCIÓN"_s,
        u"RECINTO"_s,
        u"RESET"_s,
        u"RED"_s,
        u"ATRAS"_s,
        u"COBERTIZO"_s,
        u"CLOSET"_s,
        u"RESTAURACIÓN"_s,
        u"CALEFACCIÓN"_s,
        u"SALON"_s,
        u"ESCALERA"_s,
        u"SECUNDARIO"_s,
        u"SECRETARIA"_s,
        u"6"_s,
        u"SOTANO"_s,
        u"DETECTOR"_s,
        u"7"_s,
        u"IZQUIERDA"_s,
        u"SIRENA"_s,
        u"RESCATE"_s,
        u"ATICO"_s,
        u"SALA DE ESPERA"_s,
        u"DESVAN"_s,
        u"ARRIBA"_s,
        u"DEBAJO"_s,
        u"APAGADO"_s,
        u"APAGAR"_s,
        u"PARADO"_s,
        u"SALÓN"_s,
        u"ESTUDIO"_s,
        u"SUR"_s,
        u"SUPERVISION"_s,
        u"TAMPER"_s,
        u"SOMBRA"_s,
        u"TECLADO"_s,
        u"TABERNA"_s,
        u"TÉCNICO"_s,
        u"CAMARA"_s,
        u"TEMPERATURA"_s,
        u"CORTINA"_s,
        u"TIERRA"_s,
        u"TERRAZA"_s,
        u"TIERRA"_s,
        u"TECHO"_s,
        u"TOTAL"_s,
        u"3"_s,
        u"OFICINA"_s,
        u"1"_s,
        u"SALIDA"_s,
        u"RAPIDO"_s,
        u"COCINA ABIERTA "_s,
        u"RUTURA VIDRIO"_s,
        u"ARMARIO"_s,
        u"VOLUMETRICO"_s,
        u"0"_s,
    };
    return list;
}

// Hands the given words back unchanged, with order and repeats kept, so that a position in the
// result is also the position in the dictionary. The built-in VocabularyWords are not consulted or
// mixed in.
QStringList messageComboWords(const QStringList& dictionaryWords)
{
    return dictionaryWords;
}

const QStringList& EventLogTexts()
{
    // Starts with an empty text, so "Armado" is at position 1. Asking textAt for position 0
    // returns that empty text and not the fallback. Trailing blanks, as in "Borrado de clave por
    // ", belong to the entries and count in an exact comparison.
    static const QStringList list{
        QString(),
        u"Armado"_s,
        u"Desarmado"_s,
        u"Alarma"_s,
        u"Bateria baja"_s,
        u"Falla de VAC"_s,
        u"Restauración fall de VAC"_s,
        u"No GSM"_s,
        u"Programación"_s,
        u"Acceso"_s,
        u"Alarma Pánico"_s,
        u"Reset llamada"_s,
        u"Operación por control remoto"_s,
        u"Tamper sistema"_s,
        u"Alarma robo"_s,
        u"Tamper teclado"_s,
        u"Tamper expansor de zonas"_s,
        u"Cortocircuito"_s,
        u"Corte de cable"_s,
        u"Tamper Teclado RFID"_s,
        u"Test Alarma"_s,
        u"Programación de clave por "_s,
        u"Borrado de clave por "_s,
        u"Tamper Linea"_s,
        u"Auto exclusión por falla"_s,
        u"Falla de teclado"_s,
        u"Falla teclado RFID"_s,
        u"Falla expansor de zonas"_s,
        u"Acceso por DTMF"_s,
        u"Acceso por  SMS"_s,
        u"Acceso por teclado RFID"_s,
        u"Tamper expansor de salidas"_s,
        u"Tamper expansor inalámbrico"_s,
        u"Falla expansor de salidas"_s,
        u"Falla expansor inalámbrico"_s,
        u"Auto exclusion"_s,
        u"Armado forzado"_s,
        u"Acceso técnico por PC"_s,
        u"Acceso por PC"_s,
        u"Bloqueo por código erroneo"_s,
        u"Armado forzado por falla de VAC"_s,
        u"Armado forzado por batería baja"_s,
        u"Armado forzado por tamper del sistema"_s,
        u"Armado forzado por tamper de linea"_s,
        u"Armado forzado por tamper de periféricos"_s,
        u"Armado forzado por no GSM"_s,
        u"Ruido expansor inalámbrico"_s,
        u"Saturación Expansor Inalámbrico"_s,
        u"Baja baterís dispositivo inalámbrico"_s,
        u"Falla supervisión dispositivo inalámbrico"_s,
        u"Tamper dispositivo inalámbrico"_s,
        u"Falla dispositivo inalámbrico"_s,
        u"Temporizador automático"_s,
        u"Armado remoto"_s,
        u"Desarmado remoto"_s,
        u"Código bloqueado"_s,
        u"Código desbloqueado"_s,
        u"Intentos de acceso código bloqueado"_s,
        u"Armado rápido"_s,
        u"Falla llamada de voz"_s,
        u"Falla llamda ContactID"_s,
        u"Panicó Antiagresion"_s,
        u"Apertura zona tecnologica"_s,
        u"Activación sirena"_s,
        u"Restauración sirena"_s,
        u"Exclusion sirena"_s,
        u"Reinicio sistema"_s,
        u"Reset códigos de usuario"_s,
        u"Reset Configuración"_s,
        u"Reset Eventos en memoria"_s,
        u"Perdida linea telefónica"_s,
        u"Restauración linea telefonica"_s,
        u"Falla linea telefónica"_s,
        u"Insercion forzada por ausencia de PSTN"_s,
        u"Mask"_s,
        u"Falla teclado"_s,
        u"Falla expansor de radio"_s,
        u"Falla"_s,
        u"Armado forzado con falla de interconexión"_s,
        u"Código errado en el teclado"_s,
        u"Invalida clave en el teclado RFID"_s,
        u"Dejar armar"_s,
        u"Dejar de armar con falla de VAC"_s,
        u"Dejar armar con falla de batería"_s,
        u"Dejar armar con falal de tamer del sistema"_s,
        u"Dejar armar con falla de tamper de linea"_s,
        u"Dejar armar con falla de tamper de periféricos"_s,
        u"Dejar armar con falla GSM"_s,
        u"dejar armar con falla PSTN"_s,
        u"Dejar armar con falla de interconexión"_s,
        u"Dejar armar con falla en las zonasFail arming nor ready zone"_s,
        u"Armado finalizado"_s,
        u"Unbypass"_s,
        u"Exclusion tamper del sistema"_s,
        u"Exclusion tamper AP"_s,
        u"Exclusion falla de teclado"_s,
        u"Exclusion falla expansor de radio"_s,
        u"Exclusion falla de batería"_s,
        u"Exclusion falla de VAC"_s,
        u"Exclusion falla línea telefónica"_s,
        u"Exclusion falla GSM"_s,
        u"Acceso por internet"_s,
        u"Falla expansor IP"_s,
        u"Manipulación expansor de salida"_s,
        u"Exclusion manipulación expansor salida"_s,
        u"Maniputaciónn expansor de zonas"_s,
        u"Exclusion manipulación expansor zonas"_s,
        u"Activación rápida"_s,
        u"Desactivación rápida"_s,
        u"Falla llamada número telefónico de backup Backup."_s,
        u"Acceso técnico desde internet"_s,
        u"Falla Data Network SIM"_s,
        u"Exclusión falla Data Network SIM"_s,
        u"Falla al agregr CONTACTID IP"_s,
        u"Cable de red (LAN) desconectado:"_s,
        u"Restauración cable de red (LAN):"_s,
        u"Falla al armar por receptor inal inactivo:"_s,
        u"Armado forzado receptor inal inactivo:"_s,
        u"Failed insertion for non Awakening Radio"_s,
        u"Insulation:"_s,
        u"User code added:"_s,
        u"Removed user code:"_s,
        u"Changing user code:"_s,
        u"Local Radio Saturation:"_s,
    };
    return list;
}

// --- plain number and code lists --------------------------------------------------------------

QStringList numberNames(int first, int last, int step)
{
    // Both ends are included when the step reaches them: 0 to 5 by 2 gives "0", "2", "4". A
    // direction that does not fit the step gives an empty list, and so does step 0, which would
    // otherwise loop forever. The last value plus the step must still fit in an int, because the
    // counter goes one step past the end.
    QStringList list;
    if (step > 0) {
        for (int n = first; n <= last; n += step)
            list.append(QString::number(n));
    } else if (step < 0) {
        for (int n = first; n >= last; n += step)
            list.append(QString::number(n));
    }
    return list;
}

const QStringList& hexByteNames()
{
    static const QStringList list = [] {
        QStringList l;
        // The position is the byte value. 10 becomes "a", is padded to "0a" and ends as "0A";
        // without the padding, values below 16 would have one digit.
        for (int b = 0; b < 256; ++b)
            l.append(QString::number(b, 16).rightJustified(2, u'0').toUpper());
        return l;
    }();
    return list;
}

// --- lookups ----------------------------------------------------------------------------------

QString textAt(const QStringList& list, qsizetype index, const QString& fallback)
{
    // The -1 of a failed lookup falls in this range check too, so the result of indexOfText or
    // indexOfCut can be passed on directly.
    if (index < 0 || index >= list.size())
        return fallback;
    return list.at(index);
}

// Compares whole texts and returns the first match, or -1. An empty text matches an empty entry,
// so it gives 0 in the lists that begin with one.
qsizetype indexOfText(const QStringList& list, QStringView text, Qt::CaseSensitivity cs)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (QStringView(list.at(i)).compare(text, cs) == 0)
            return i;
    }
    return -1;
}

bool storedEqualsEntry(QStringView stored, QStringView entry, qsizetype fieldSize,
                       Qt::CaseSensitivity cs)
{
    // Only the list entry is cut, since the stored text has already been limited by its field.
    // With a size of 10, "Bateria baja" becomes "Bateria ba" and equals a stored "Bateria ba", but
    // not a stored "Bateria baja". A size of 0 or less compares the full entry, and an entry
    // shorter than the size stays whole.
    const QStringView kept = fieldSize > 0 ? entry.left(fieldSize) : entry;
    return kept.compare(stored, cs) == 0;
}

// Finds the entry a stored, possibly shortened text came from. Entries that agree up to the field
// size cannot be told apart, and the first wins: with a size of 12, "Bateria baja" and "Bateria
// baja disp inalambrico" both match the stored "Bateria baja".
qsizetype indexOfCut(const QStringList& list, QStringView text, qsizetype fieldSize,
                     Qt::CaseSensitivity cs)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (storedEqualsEntry(text, list.at(i), fieldSize, cs))
            return i;
    }
    return -1;
}

qsizetype indexOfCode(const QStringList& codes, char code)
{
    const QChar wanted = QLatin1Char(code);
    for (qsizetype i = 0; i < codes.size(); ++i) {
        const QString& entry = codes.at(i);
        // The length test keeps '1' from matching a longer code such as "13". The comparison is
        // case-sensitive.
        if (entry.size() == 1 && entry.at(0) == wanted)
            return i;
    }
    return -1;
}

char codeAt(const QStringList& codes, qsizetype index, char fallback)
{
    // Covers a position of -1, one past the end and an empty entry, which has no first character
    // to read.
    if (index < 0 || index >= codes.size() || codes.at(index).isEmpty())
        return fallback;
    // Returns the first character alone, so the list must hold one-character codes for the result
    // to be complete.
    return codes.at(index).at(0).toLatin1();
}

char codeForText(const QStringList& names, const QStringList& codes, QStringView text,
                 qsizetype fieldSize, char fallback)
{
    // Joins the two steps: the text gives a position in the names, and that position gives the
    // code. "Master" in UserTypeNames is at 3, which is 'M' in UserTypeCodes. A text that is not
    // found passes -1 on and yields the fallback. Names and codes must come from the same pair,
    // and for output functions from the same model.
    return codeAt(codes, indexOfCut(names, text, fieldSize), fallback);
}

} // namespace kestrova
