/*
 * Answers questions about a command number from one constant table: how many parts the command
 * runs and which text announces them. commandParts() and commandProgressText() both go through
 * commandInfo(), the single place that checks the range, and turn its null into a neutral value (0
 * parts, an empty string), so they accept any int. The table is compile-time data that nothing
 * changes, so the lookups need no setup and no order of calls.
 */
#include "codec/commandinfo.h"

#include <array>

namespace kestrova {

namespace {

// The progress texts are shown exactly as they stand (double colons, missing blanks and the
// English "Configuration" of the 868 MHz commands included).
constexpr std::array<CommandInfo, 64> Commands{{
    {0, "CMD_LOGIN", u"", 1},
    {1, "CMD_STATUS", u"", 7},
    {2, "CMD_PERIPHERALS", u"Configuración: Perifericos part:  ", 2},
    {3, "CMD_ZONE_TYPES", u"Configuración: Tipos de zonas part:  ", 1},
    {4, "CMD_ZONE_FUNCTIONS", u"Configuración: Función zonas part:  ", 1},
    {5, "CMD_ZONE_PARTITIONS", u"Configuración: Zonas Part Parcial:  ", 2},
    {6, "CMD_OUTPUT_ZONES", u"Configuración: Enlace Salidas Part:  ", 3},
    {7, "CMD_ZONE_PHONES", u"Configuración: Asociar Telefono part:  ", 8},
    {8, "CMD_ZONE_MESSAGES", u"Configuración: Mensaje Zonas Part:  ", 8},
    {9, "CMD_ZONE_SIRENS", u"Configuración: Sirena part:  ", 1},
    {10, "CMD_ZONE_TIMES", u"Configuración: Tiemp entrada part:  ", 2},
    {11, "CMD_ZONE_OPTIONS", u"Configuración: Autoexclusion Buzzer Test part:  ", 1},
    {12, "CMD_ZONE_PULSES", u"Configuración: Pulso Alarma part:  ", 1},
    {13, "CMD_OUTPUT_FUNCTIONS", u"Configuración: Funcion Salidas part:  ", 1},
    {14, "CMD_OUTPUT_PULSES", u"Configuración: Duración Pulso de Salida part::  ", 1},
    {15, "CMD_OUTPUT_CONDITIONS", u"Configuración: Condic Función. Salidas part::  ", 1},
    {16, "CMD_OUTPUT_PHONES", u"Configuración: Enlace telefono salidas part::  ", 1},
    {17, "CMD_OUTPUT_MESSAGES", u"Configuración: Mensaje Salidas Part:  ", 3},
    {18, "CMD_OUTPUT_USERS", u"Configuración: Enlace de usarios salidas part:  ", 3},
    {19, "CMD_PARTITION_ZONES", u"Configuración: Enlace de zonas a salidas part:  ", 1},
    {20, "CMD_PARTITION_EXIT_TIMES", u"Configuración: Tiempo parcia de salida part:  ", 1},
    {21, "CMD_PARTITION_MESSAGES", u"Configuración: Mensaje Parcial part:  ", 1},
    {22, "CMD_GROUP_PARTITIONS", u"Configuración: Enlace Parcial part:  ", 1},
    {23, "CMD_GROUP_MESSAGES", u"Configuración: Mensaje Grupo part:  ", 1},
    {24, "CMD_USER_NAMES", u"Configuración: Nombre Usuario part:  ", 16},
    {25, "CMD_USER_PARTITIONS", u"Configuración: Enlace usuario parcial part:  ", 1},
    {26, "CMD_USER_GROUPS", u"Configuración: Enlace Grupos parcial part:  ", 1},
    {27, "CMD_USER_PRIVILEGES", u"Configuración: Privlegios de usuario part:  ", 1},
    {28, "CMD_USER_CODES", u"Configuración: Codigo de usuario part:  ", 11},
    {29, "CMD_MISC_PARAMETERS", u"Configuración: Parametros varios part:  ", 1},
    {30, "CMD_PHONE_NUMBERS", u"Configuración: Numeros telefónicospart:  ", 3},
    {31, "CMD_PHONE_OPTIONS", u"Configuración: Opción números part:  ", 1},
    {32, "CMD_SYSTEM_EVENTS", u"Configuración: Eventos del sistema part:  ", 3},
    {33, "CMD_CID_PHONE_NUMBERS", u"Configuración: ContacID Números telefónicos part:  ", 3},
    {34, "CMD_CID_PARAMETERS", u"Configuración: ContactID Parámetros part:  ", 9},
    {35, "CMD_CID_EVENT_CODES", u"Configuración: ContactID código eventos part:  ", 3},
    {36, "CMD_CID_EVENT_PHONES", u"Configuración: Enlace número eventos part:  ", 2},
    {37, "CMD_RADIO_NAMES", u"Configuración: Nombre dispositivo radio part:  ", 16},
    {38, "CMD_RADIO_TYPES", u"Configuración: Tipo dispositivo radio part:  ", 1},
    {39, "CMD_RADIO_LEVELS", u"Configuración: Nivel dispositivo rario part:  ", 1},
    {40, "CMD_RADIO_ZONES", u"Configuración: Dispositivo radio asociado part:  ", 8},
    {41, "CMD_RADIO_SUPERVISION", u"Configuración: Supervisión Dispositivo Radio part:  ", 1},
    {42, "CMD_TIMER_BANDS", u"Configuración: Bandas Temporizador part:  ", 2},
    {43, "CMD_TIMER_PARTITIONS", u"Configuración: Enlace temporizadores parciales part:  ", 7},
    {44, "CMD_TIMER_USERS", u"Configuración: Enlace temporizadors usuarios part:  ", 56},
    {45, "CMD_TIMER_OUTPUTS", u"Configuración: Enlace temporizadores salidas part:  ", 56},
    {46, "CMD_HOLIDAY_DATES", u"Configuración: Temporizador dia fiestico part:  ", 1},
    {47, "CMD_HOLIDAY_TIMERS", u"Configuración: Enlace temporizador dia festivo part:  ", 1},
    {48, "CMD_PSTN", u"Configuración: PSTN part:  ", 1},
    {49, "CMD_CID_4_2", u"Configuración: Contact ID (4+2) part:  ", 7},
    {50, "CMD_EVENT_LOG", u"Log Eventos Part:  ", 143},
    {51, "CMD_NETWORK", u"Configuración: Parametros de red  part:  ", 6},
    {52, "CMD_MESSAGE_LIST", u"Configuración: Lista de mensajes  part:  ", 47},
    {53, "CMD_GPRS", u"Configuración: Parametros GPRS part:  ", 4},
    {54, "CMD_CMS", u"Configuración: Parametros CMS part:  ", 4},
    {55, "CMD_CMS_NET", u"Configuración: Parametros CMS NET part:  ", 6},
    {56, "CMD_COMM_PRIORITY", u"Configuration: Prioridad comunicación part:  ", 1},
    {57, "CMD_RADIO800_NAMES", u"Configuration: Dispositivo Radio 800 Nombre part:  ", 28},
    {58, "CMD_RADIO800_TYPES", u"Configuration: Dispositivo Radio 800 Tipo part:  ", 2},
    {59, "CMD_RADIO800_LEVELS", u"Configuration: Dispositivo Radio 800 Nivel part:  ", 2},
    {60, "CMD_RADIO800_ZONES", u"Configuration: Dispositivo Radio 800 Enlace part:  ", 14},
    {61, "CMD_RADIO800_IDS", u"Configuration: Dispositivo Radio 800 ID part:  ", 28},
    {62, "CMD_RADIO800_PARAMETERS", u"Configuration: Dispositivo Radio 800 Parametros part:  ", 60},
    {63, "CMD_END", u"", 0},
}};

} // namespace

// Finds the entry by its place in Commands, not by its number field, so the entry for command n
// has to stay at index n. A row inserted or removed in the middle would give the commands after it
// the wrong text and part count. For example, 50 selects the 51st row, whose number is 50 and
// whose parts is 143. The pointer refers to static storage: it stays valid while the program runs
// and the caller must not delete it.
const CommandInfo* commandInfo(int command)
{
    // The table has 64 entries, so 63 passes and gives the end mark, while -1 and 64 give null.
    // CommandTable has one slot fewer (0 to 62), so an entry found here does not mean that a codec
    // can be registered for that number. Negative numbers must be stopped before the cast below,
    // which would turn -1 into a huge index and make at() throw.
    if (command < 0 || command >= static_cast<int>(Commands.size()))
        return nullptr;
    return &Commands.at(static_cast<size_t>(command));
}

// This is a count, while part numbers start at 0: command 24 has 16 parts, numbered 0 to 15.
// CommandContext holds the part in a quint8, so isLastPart() could not become true for a count
// above 256.
int commandParts(int command)
{
    const CommandInfo* info = commandInfo(command);
    // 0 stands for the end mark as well as for a number outside the table. With it, isLastPart()
    // is already true at part 0, because 0 + 1 >= 0.
    return info ? info->parts : 0;
}

// Returns the fixed text only. The part number is not added here, so the blanks at the end of the
// table's texts are what separates the two.
QString commandProgressText(int command)
{
    const CommandInfo* info = commandInfo(command);
    // fromUtf16() without a length reads up to the terminating zero and copies, so the result owns
    // its text. An empty result does not tell commands 0, 1 and 63 from a number outside the
    // table; commandInfo() does.
    return info ? QString::fromUtf16(info->progress) : QString();
}

} // namespace kestrova
