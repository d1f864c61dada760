/*
 * Holds the user-interface texts as constant UTF-16 tables and answers lookups by control, grid,
 * field or action name. Column titles take the longest path: fieldEntries() spells out the
 * numbered rows and joins them with the dataset of their grid, then titleOf() adds the date
 * separator at lookup time. The page, component, action, menu and column lists are built on first
 * use and kept in function-local statics, so a change to a table needs no other code as long as
 * the row order rules hold. Names are compared exactly, upper and lower case included, and the
 * single-value lookups return the first match or an empty result.
 */
#include "lang/captions.h"

#include "lang/version.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace kestrova {

namespace {

// One main page. The index is stored in the row and copied out by mainPages(), not derived from
// the row's position, so a new or moved row needs its index set by hand.
struct PageRow {
    int index;
    const char16_t* sheet;
    const char16_t* caption;
};

// The array size must match the number of rows: one row too many does not compile, but one too few
// leaves a zeroed row at the end, with index 0 and null text pointers. The sheet names do not
// follow the page order, for example index 0 is TabSheet4 and index 1 is TabSheet1.
constexpr std::array<PageRow, 19> pageRows{{
    {0, u"TabSheet4", u"USUARIOS"},
    {1, u"TabSheet1", u"ZONAS"},
    {2, u"TabSheet2", u"SALIDAS"},
    {3, u"TabSheet5", u"PERIFERICOS"},
    {4, u"TabSheet3", u"TELEFONOS"},
    {5, u"TabSheet6", u"OTROS PARAMETROS"},
    {6, u"TabSheet7", u"PARTICIONES"},
    {7, u"TabSheet9", u"GRUPOS"},
    {8, u"TabSheet10", u"INALAMBRICO"},
    {9, u"TabSheet11", u"EVENTOS DEL SISTEMA"},
    {10, u"TabSheet12", u"CONTACT ID"},
    {11, u"TabSheet13", u"TEMPORIZADORES"},
    {12, u"TabSheet14", u"BLOQUEO DEL ARMADO"},
    {13, u"TabSheet8", u"TEST"},
    {14, u"TabSheet22", u"PSTN"},
    {15, u"TabSheet31", u"EVENTOS"},
    {16, u"TabSheet27", u"CONFIGURACION DE RED"},
    {17, u"TabSheet28", u"EDICION DE TEXTO"},
    {18, u"TabSheet43", u"VECTORES DE PRIORIDAD"},
}};

// A row carries no tab number. The tab is its position among the rows of the same page control,
// counted from 0.
struct SubPageRow {
    const char16_t* pageControl;
    const char16_t* caption; // one row per tab, in tab order
};

// Inserting a row shifts the later captions of the same page control by one tab. "Telefonos" is
// the third PageControl_Ingressi row, so it belongs to tab 2. Rows of other page controls in
// between would not matter.
constexpr SubPageRow subPageRows[] = {
    {u"PageControl_Ingressi", u"Mensajes"},
    {u"PageControl_Ingressi", u"Funcion/Tipo"},
    {u"PageControl_Ingressi", u"Telefonos"},
    {u"PageControl_Ingressi", u"Zonas ON/OFF"},
    {u"PageControl_Ingressi", u"adaptación de impedancia"},
    {u"PageControl_Uscite", u"Mensajes"},
    {u"PageControl_Uscite", u"Funcion/Forma de trabajo"},
    {u"PageControl_Uscite", u"Enlace Telefonos"},
    {u"PageControl_Uscite", u"Asociacion"},
    {u"PageControl_Periferiche", u"Expansion"},
    {u"PageControl_Periferiche", u"Teclado/Tec RFID"},
    {u"PageControl_parametri_vari", u"TAMPER"},
    {u"PageControl_parametri_vari", u"SIRENA"},
    {u"PageControl_parametri_vari", u"EN50131"},
    {u"PageControl_parametri_vari", u"DIALER"},
    {u"PageControl_parametri_vari", u"INALÁBRICO"},
    {u"PageControl_parametri_vari", u"FECHA/HORA"},
    {u"PageControl1", u"433Mhz"},
    {u"PageControl1", u"868Mhz"},
    {u"PageControl_FPT", u"PARÁMETROS LINEA TELEFONICA"},
    {u"PageControl_FPT", u"EVENTOS CID"},
    {u"PageControl_FPT", u"CODIGO 4+2"},
    {u"PageControl_FPT", u"PARAMETROS DE RED"},
    {u"PageControl_FPT", u"PARAMETROS DEL SISTEMA"},
};

// The component name is the key. If a name were listed twice, componentCaptions() would carry both
// rows but caption() would return the earlier one, and the rows of pageRows come before these.
struct CaptionRow {
    const char16_t* component;
    const char16_t* caption;
};

// Sub-pages, group boxes, labels, check boxes and menu items (the main pages come from
// pageRows). Several controls share one caption: one row each.
constexpr CaptionRow captionRows[] = {
    // sub-pages known by name
    {u"TabSheet29", u"TELEFONOS"},
    {u"TabSheet30", u"PARAMETROS DE LLAMADA"},
    {u"TabSheet46", u"MANDOS"},
    {u"TabSheet47", u"SIRENA"},
    {u"TabSheet48", u"DISPOSITIVOS"},
    // users
    {u"GroupBox14", u"USUARIOS"},
    {u"GroupBox66", u"CODIGO TECNICO"},
    {u"DBRadioGroup1", u"LONGITUD DE CODIGO"},
    // outputs
    {u"GroupBox61", u"ENLACE USUARIOS"},
    {u"GroupBox10", u"ENLACE ZONAS"},
    {u"GroupBox73", u"SALIDAS"},
    // peripherals
    {u"GroupBox18", u"EXPANSION DE ZONAS"},
    {u"GroupBox20", u"EXPANSIÓN DE SALIDAS"},
    {u"GroupBox58", u"EXPANSIÓN INALÁMBRICA"},
    {u"GroupBox63", u"MODULO GSM"},
    {u"GroupBox123", u"MODULO IP"},
    {u"GroupBox19", u"TECLADOS"},
    {u"GroupBox21", u"TECLADOS RFID"},
    // phone book
    {u"GroupBox67", u"RESET CODIGO DE LLAMADA"},
    {u"GroupBox69", u"INTENTOS DE LLAMADA"},
    {u"GroupBox107", u"TIEMPO ENTRE INTENTOS DE LLAMADA"},
    {u"GroupBox109", u"REPETICIÓN MENSAJE"},
    {u"GroupBox108", u"ESPERANDO RESPUESTA"},
    // partitions
    {u"GroupBox43", u"PARTICIONES"},
    {u"GroupBox44", u"ENLACE ZONAS"},
    {u"GroupBox41", u"ZONAS"},
    // groups
    {u"GroupBox54", u"GRUPOS"},
    {u"GroupBox60", u"PARTICIONES"},
    {u"GroupBox38", u"ENLACE PARTICIONES"},
    // wireless
    {u"DBCheckBox100", u"PANICO SILENCIOSO"},
    {u"DBCheckBox101", u"PANICO AUDIBLE"},
    {u"DBCheckBox104", u"MODO TEST"},
    {u"DBCheckBox106", u"MODO TEST"},
    {u"DBCheckBox111", u"MODO TEST"},
    {u"DBCheckBox112", u"doble pulso"},
    {u"DBCheckBox113", u"BUZZER"},
    {u"DBCheckBox105", u"LED"},
    {u"DBCheckBox108", u"WAKEUP"},
    {u"DBCheckBox109", u"WAKEUP"},
    {u"DBRadioGroup16", u"SENSIBILIDAD"},
    {u"DBRadioGroup17", u"SENSIBILIDAD"},
    {u"GroupBox137", u"SENSIBILIDAD"},
    {u"GroupBox138", u"SENSIBILIDAD"},
    {u"GroupBox71", u"CICLOS SWITCH"},
    {u"GroupBox23", u"LED"},
    {u"GroupBox24", u"LED"},
    {u"GroupBox28", u"LED"},
    {u"GroupBox30", u"LED"},
    {u"GroupBox34", u"PARTICIONES"},
    {u"GroupBox39", u"PARTICIONES"},
    {u"GroupBox40", u"PARTICIONES"},
    {u"GroupBox48", u"PARTICIONES"},
    // wireless: designed captions that stay as they are
    {u"GroupBox32", u"OUTPUT"},
    {u"GroupBox33", u"OUTPUT"},
    {u"GroupBox42", u"OUTPUT"},
    {u"GroupBox59", u"OUTPUT"},
    // Contact ID
    {u"GroupBox22", u"(USUARIOS)"},
    {u"GroupBox16", u"(ZONAS)"},
    {u"GroupBox25", u"(EVENTOS)"},
    {u"GroupBox49", u"CMS PARAMETERS"},
    {u"GroupBox75", u"IP-DOMINIO/PUERTO"},
    {u"GroupBox127", u"Sorvani LIFE TEST MONITOR"},
    {u"GroupBox128", u"PHONE NUM. (SMS BACKUP)"},
    {u"GroupBox129", u"ID SISTEMA"},
    {u"GroupBox111", u"MAX INTENTOS"},
    {u"GroupBox104", u"AMPLITUD DTMF EN GSM"},
    {u"GroupBox113", u"RESTAURACIÓN ZONA"},
    {u"GroupBox114", u"RESTAURACIÓN ZONA RETARDADA"},
    {u"GroupBox74", u"PARAMETRI DI CHIAMATA"}, // designed caption, kept
    {u"Label22", u"IP:"},
    {u"Label26", u"IP:"},
    {u"Label23", u"PUERTO:"},
    {u"Label27", u"PUERTO:"},
    {u"Label24", u"IP:(Backup)"},
    {u"Label25", u"PUERTO:(Backup)"},
    {u"Label28", u"ID:"},
    {u"Label29", u"INTERVALO(Min.):"},
    {u"Label30", u"TIEMPO DE SESION(Sec.):"},
    {u"Label31", u"N°:"},
    {u"Label32", u"ID PARTICION 1"},
    {u"Label33", u"ID PARTICION 2"},
    {u"Label34", u"ID PARTICION 3"},
    {u"Label35", u"ID PARTICION 4"},
    {u"Label36", u"ID PARTICION 5"},
    {u"Label37", u"ID PARTICION 6"},
    {u"Label38", u"ID PARTICION 7"},
    {u"Label39", u"ID PARTICION 8"},
    // timers
    {u"GroupBox82", u"TEMPORIZADORES"},
    {u"GroupBox83", u"DIAS"},
    {u"GroupBox118", u"ALERTA TIEMPO"},
    {u"GroupBox90", u"FECHA DE EXCLUSIÓN (DD/MM)"},
    // menu items with names of their own
    {u"Anagrafica1", u"DATOS"},
    {u"GetAll", u"&Obtener todo"},
    {u"SendAll", u"&Enviar todo"},
    {u"GetTabs", u"&Obtener Tabs"},
    {u"SendTabs", u"&Enviar Tabs"},
};

// Tells titleOf() whether a title is complete in the table or needs the separator, which is not
// known until a lookup is made.
enum class TitleKind {
    Plain,    // the title as it stands
    DateTime, // "FECHA" + date separator + "HORA"
};

// A column title keyed by the field the column shows ("_ID" for the number column). A '#' in
// the field stands for each number from `first` to `last`, one column each; a '#' in the title
// takes that column's number.
struct TitleRow {
    // Part of the key together with the field, and case-sensitive: the event log is listed as
    // "DBgrid1" with a small g, so asking for "DBGrid1" finds none of its columns.
    const char16_t* grid;
    const char16_t* field;
    const char16_t* title;
    // The range is read only when the field contains a '#', and both ends are included. A '#'
    // field left with the defaults would give a single column numbered 0.
    int first = 0;
    int last = 0;
    // Stands last, so a row that sets it must also spell out the range, as the _DataOra1 row does
    // with 0, 0.
    TitleKind kind = TitleKind::Plain;
};

// Row order matters in three ways: gridFieldTitles() returns the columns in this order,
// captionedGrids() lists the grids by first appearance, and fieldCaption() takes the first
// matching row of a dataset. The title of a numbered field may leave out the '#': "_Input#" with 1
// to 5 on DBGrid46 gives five columns that are all titled "ENLACE ZONAS".
constexpr TitleRow titleRows[] = {
    // users
    {u"DBGrid6", u"_Nome", u"NOMBRE DE USUARIOS"},
    {u"DBGrid6", u"_Codice", u"CODIGO"},
    {u"DBGrid6", u"_TipolUtenti", u"PRIVILEGIOS"},
    {u"DBGrid6", u"_Pz#", u"Partición.#", 1, 8},
    {u"DBGrid6", u"_Grp#", u"Grupo #", 1, 4},
    // zones
    {u"DBGrid15", u"_Nome", u"ZONAS"},
    {u"DBGrid15", u"_FuncIngresso", u"FUNCIONES"},
    {u"DBGrid15", u"_TipoIngresso", u"TIPO"},
    {u"DBGrid15", u"_AttSirIngresso", u"HABILITAR SIRENA"},
    {u"DBGrid15", u"_TimeInIngresso", u"TIEMPO ZONA"},
    {u"DBGrid15", u"_ImpulsiIngresso", u"PULSO ALARMA"},
    {u"DBGrid15", u"_CicliEsclusione", u"EXSCLUSION CYCLE"},
    {u"DBGrid15", u"_TipoNc", u"POLARIDAD"},
    {u"DBGrid15", u"_Test", u"TEST"},
    {u"DBGrid15", u"_BloccoEx", u"BLOQUEO EXCLUSION"},
    {u"DBGrid15", u"_AutoEx", u"AUTO EXCLUSION"},
    {u"DBGrid15", u"_BuzzTast", u"BUZZER"},
    {u"DBGrid15", u"_Reinclusion", u"REINCLUSION"},
    {u"DBGrid10", u"_Nome", u"ZONAS"},
    {u"DBGrid10", u"_Msg#", u"MENSAJE #", 1, 4},
    {u"DBGrid11", u"_Nome", u"ZONAS"},
    {u"DBGrid11", u"_TipoChiamataTel#", u"TELEFONO #", 1, 8},
    {u"DBGrid26", u"_Nome", u"ZONAS"},
    {u"DBGrid26", u"_Pz#", u"PARTICION #", 1, 8},
    {u"DBGrid26", u"_LinkUser", u"ENLACE USUARIO"},
    {u"DBGrid44", u"_Nome", u"ZONAS"},
    {u"DBGrid44", u"_Adattamento", u"Adaptación"},
    // outputs
    {u"DBGrid16", u"_Nome", u"SALIDAS"},
    {u"DBGrid16", u"_Msg#", u"MENSAJE #", 1, 4},
    {u"DBGrid29", u"_Nome", u"SALIDAS"},
    {u"DBGrid29", u"_AssociaTel#", u"TELEFONO #", 1, 8},
    {u"DBGrid27", u"_Nome", u"SALIDAS"},
    {u"DBGrid27", u"_FunzioneUscita", u"FUNCIONES"},
    {u"DBGrid27", u"_CondFunzionamento", u"CONDICION DE OPERACION"},
    {u"DBGrid27", u"_PulseDuration", u"LONGITUD DE PULSO"},
    {u"DBGrid27", u"_PulseDelay", u"RETARDO DEL PULSO"},
    {u"DBGrid27", u"_Polarita", u"POLARIDAD"},
    {u"DBGrid27", u"_AutoReset", u"AUTO RESET"},
    {u"DBGrid23", u"_Nome", u"USUARIOS"},
    {u"DBGrid24", u"_Nome", u"ENLACE USUARIOS"},
    {u"DBGrid19", u"_Nome", u"ZONAS"},
    {u"DBGrid20", u"_Nome", u"ENLACE ZONAS"},
    // peripherals
    {u"DBGrid12", u"_Nome", u"ETIQUETA"},
    {u"DBGrid12", u"_Enable", u"HALIBITAR"},
    {u"DBGrid13", u"_Nome", u"ETIQUETA"},
    {u"DBGrid13", u"_Enable", u"HALIBITAR"},
    {u"DBGrid14", u"_Nome", u"ETIQUETA"},
    {u"DBGrid14", u"_Enable", u"HALIBITAR"},
    {u"DBGrid41", u"_Nome", u"ETIQUETA"},
    {u"DBGrid41", u"_Enable", u"HALIBITAR"},
    {u"DBGrid42", u"_Nome", u"ETIQUETA"},
    {u"DBGrid42", u"_Enable", u"HALIBITAR"},
    {u"DBGrid18", u"_Nome", u"ETIQUETA"},
    {u"DBGrid18", u"_Enable", u"HALIBITAR"},
    {u"DBGrid18", u"_Sound1", u"SONIDO TECLADO"},
    {u"DBGrid18", u"_Sound2", u"SONIDO ZONA RETARDADA"},
    {u"DBGrid18", u"_Sound3", u"SONIDO TIEMPO DE SALIDA"},
    {u"DBGrid18", u"_Sound4", u"CHIME"},
    {u"DBGrid18", u"_M1", u"T1"},
    {u"DBGrid18", u"_M2", u"T2"},
    {u"DBGrid17", u"_Nome", u"ETIQUETA"},
    {u"DBGrid17", u"_Enable", u"HALIBITAR"},
    {u"DBGrid17", u"_Sound1", u"SONIDO ZONA RETARDADA"},
    {u"DBGrid17", u"_Sound2", u"SONIDO TIEMPO DE SALIDA"},
    {u"DBGrid17", u"_Sound3", u"CHIME"},
    {u"DBGrid28", u"_Nome", u"TEC RFID"},
    {u"DBGrid28", u"_Led#", u"LED #", 1, 4},
    // phone book
    {u"DBGrid3", u"_Nome", u"ETIQUETA"},
    {u"DBGrid3", u"_PrefixPSTN", u"Prefijo PSTN"},
    {u"DBGrid3", u"_PrefixGSM", u"Prefijo GSM"},
    {u"DBGrid3", u"_Tel", u"NUMEROS"},
    {u"DBGrid3", u"_ConfermaRisposta", u"CONFIRMAR RESPUESTA"},
    {u"DBGrid3", u"_AccessoDiretto", u"ACCESO DIRECTO AL MENÚ"},
    {u"DBGrid3", u"_ResetAutomatico", u"BORRAR CACHE"},
    {u"DBGrid3", u"_TelProg", u"PROGRAMACIÓN TELEFONO."},
    // partitions
    {u"DBGrid4", u"_Nome", u"PARTICIONES"},
    {u"DBGrid4", u"_TempoUscita", u"TIEMPO DE SALIDA (Sec.)"},
    {u"DBGrid4", u"_Msg1", u"MENSAJE"},
    {u"DBGrid5", u"_Nome", u"ENLACE ZONAS"},
    {u"DBGrid7", u"_Nome", u"ZONAS"},
    // groups
    {u"DBGrid25", u"_Nome", u"GRUPOS"},
    {u"DBGrid25", u"_Msg1", u"MENSAJE"},
    {u"DBGrid22", u"_Nome", u"PARTICIONES"},
    {u"DBGrid21", u"_Nome", u"ETIQUETA"},
    // 433 MHz devices
    {u"DBGrid46", u"_ID", u"N°"},
    {u"DBGrid46", u"_ExpNum", u"Exp. N°"},
    {u"DBGrid46", u"_Nome", u"NOMBRE"},
    {u"DBGrid46", u"_NomeDevice", u"TIPO"},
    {u"DBGrid46", u"_Batt", u"BATERÍA."},
    {u"DBGrid46", u"_Segnale", u"SEÑAL"},
    {u"DBGrid46", u"_Supervisione", u"SUPERVISION"},
    {u"DBGrid46", u"_Input#", u"ENLACE ZONAS", 1, 5},
    // 868 MHz remotes, sirens, devices
    {u"DBGrid9", u"_ID", u"N°"},
    {u"DBGrid9", u"_ExpNum", u"Exp. N°"},
    {u"DBGrid9", u"_Nome", u"NOMBRE"},
    {u"DBGrid9", u"_NomeDevice", u"TIPO"},
    {u"DBGrid9", u"_ID_Radio", u"CODIGO"},
    {u"DBGrid9", u"_Batt", u"BATERÍA."},
    {u"DBGrid9", u"_Segnale", u"SEÑAL"},
    {u"DBGrid47", u"_ID", u"N°"},
    {u"DBGrid47", u"_ExpNum", u"Exp. N°"},
    {u"DBGrid47", u"_Nome", u"NOMBRE"},
    {u"DBGrid47", u"_NomeDevice", u"TIPO"},
    {u"DBGrid47", u"_ID_Radio", u"CODIGO"},
    {u"DBGrid47", u"_Batt", u"BATERÍA."},
    {u"DBGrid47", u"_Segnale", u"SEÑAL"},
    {u"DBGrid48", u"_ID", u"N°"},
    {u"DBGrid48", u"_ExpNum", u"Exp. N°"},
    {u"DBGrid48", u"_Nome", u"NOMBRE"},
    {u"DBGrid48", u"_NomeDevice", u"TIPO"},
    {u"DBGrid48", u"_ID_Radio", u"CODIGO"},
    {u"DBGrid48", u"_Batt", u"BATERÍA."},
    {u"DBGrid48", u"_Segnale", u"SEÑAL"},
    {u"DBGrid48", u"_Input#", u"ENLACE ZONAS", 1, 3},
    // system events
    {u"DBGrid32", u"_Nome", u"EVENTO"},
    {u"DBGrid32", u"_Tel#", u"TELEFONO #", 1, 8},
    // Contact ID
    {u"DBGrid30", u"_Nome", u"ETIQUETA"},
    {u"DBGrid30", u"_PrefixPSTN", u"Prefijo PSTN"},
    {u"DBGrid30", u"_PrefixGSM", u"Prefijo GSM"},
    {u"DBGrid30", u"_Tel", u"NUMERO"},
    {u"DBGrid30", u"_FPT_Cod", u"CODIFY"},
    {u"DBGrid31", u"_Nome", u"EVENTO"},
    {u"DBGrid31", u"_CodiceIDC", u"CODIGO CID "},
    {u"DBGrid31", u"_Tel#", u"TELEFONO #", 1, 8},
    {u"DBGrid39", u"_Nome", u"USUARIO"},
    {u"DBGrid39", u"_FPT_Ins", u"ARMADO"},
    {u"DBGrid39", u"_FPT_Dis", u"DESARMADO"},
    {u"DBGrid2", u"_Nome", u"ZONA"},
    {u"DBGrid2", u"_FPT_AllZona", u"ALARMA"},
    {u"DBGrid2", u"_FPT_RipAllZona", u"RESTAURACIÓN"},
    {u"DBGrid2", u"_FPT_CodEscZona", u"BYPASS"},
    {u"DBGrid40", u"_Nome", u"EVENTO"},
    {u"DBGrid40", u"_Code", u"CODIGO"},
    // timers
    {u"DBGrid33", u"_ID", u"N°"},
    {u"DBGrid33", u"_Nome", u"DIA"},
    {u"DBGrid34", u"_ID", u"N°"},
    {u"DBGrid34", u"_Nome", u"TEMPORIZADOR"},
    {u"DBGrid34", u"_Ora", u"HORA"},
    {u"DBGrid34", u"_DataEscusione#", u"PERIODO#", 1, 8},
    {u"DBGrid36", u"_ID", u"N°"},
    {u"DBGrid36", u"_Nome", u"USUARIO"},
    {u"DBGrid36", u"_OnOff", u"ACCIÓN"},
    {u"DBGrid37", u"_ID", u"N°"},
    {u"DBGrid37", u"_Nome", u"PARTICIONES"},
    {u"DBGrid37", u"_OnOff", u"ACCIÓN"},
    {u"DBGrid38", u"_ID", u"N°"},
    {u"DBGrid38", u"_Nome", u"SALIDAS"},
    {u"DBGrid38", u"_OnOff", u"ACCIÓN"},
    {u"DBGrid35", u"_ID", u"N°"},
    {u"DBGrid35", u"_Nome", u"Exclusion"},
    {u"DBGrid35", u"_Data1", u"FECHA INICIO(DD/MM)"},
    {u"DBGrid35", u"_Data2", u"FECHA FIN(DD/MM)"},
    // event log
    {u"DBgrid1", u"_ColorEvent", u" "},
    {u"DBgrid1", u"_ID", u"N°"},
    {u"DBgrid1", u"_Categoria1", u"TIPO DE EVENTO"},
    {u"DBgrid1", u"_IDEvento1", u"DESCRIPCIÓN DEL EVENTO"},
    {u"DBgrid1", u"_Arg1", u"OBJECTO"},
    {u"DBgrid1", u"_DataOra1", u"FECHA", 0, 0, TitleKind::DateTime},
    {u"DBgrid1", u"_Reading1", u"LEIDO"},
    // texts
    {u"DBGrid43", u"_ID", u"N°"},
    {u"DBGrid43", u"_Messaggio", u"ETIQUETA"},
};

// Joined to titleRows by grid name. A grid that has titles but no row here would still get its
// column titles, but its entries would carry an empty dataset and fieldCaption() would pass over
// them. Several grids may name the same dataset.
struct GridRow {
    const char16_t* grid;
    const char16_t* dataSet;
};

// The dataset each captioned grid shows: a field's caption in texts for the installer is its
// title on the first grid of its dataset that shows it.
constexpr GridRow gridRows[] = {
    {u"DBGrid6", u"CDSet_Utenti"},
    {u"DBGrid15", u"CDSet_Ingressi"},
    {u"DBGrid10", u"CDSet_Ingressi"},
    {u"DBGrid11", u"CDSet_Ingressi"},
    {u"DBGrid26", u"CDSet_Ingressi"},
    {u"DBGrid44", u"CDSet_Adattamento"},
    {u"DBGrid16", u"CDSet_Uscite"},
    {u"DBGrid29", u"CDSet_Uscite"},
    {u"DBGrid27", u"CDSet_Uscite"},
    {u"DBGrid23", u"CDSet_Utenti"},
    {u"DBGrid24", u"CDSet_UserLink"},
    {u"DBGrid19", u"CDSet_Ingressi"},
    {u"DBGrid20", u"CDSet_InLink"},
    {u"DBGrid12", u"CDSet_ExpIngressi"},
    {u"DBGrid13", u"CDSet_ExpUscite"},
    {u"DBGrid14", u"CDSet_ExpRadio"},
    {u"DBGrid41", u"CDSet_ExpGSM"},
    {u"DBGrid42", u"CDSet_ExpIP"},
    {u"DBGrid18", u"CDSet_Tastiere"},
    {u"DBGrid17", u"CDSet_Prese"},
    {u"DBGrid28", u"CDSet_Leds"},
    {u"DBGrid3", u"CDSet_Phone"},
    {u"DBGrid4", u"CDSet_Parziali"},
    {u"DBGrid5", u"CDSet_Ingressi"},
    {u"DBGrid7", u"CDSet_Zone"},
    {u"DBGrid25", u"CDSet_Group"},
    {u"DBGrid22", u"CDSet_Parziali"},
    {u"DBGrid21", u"CDSet_Partial"},
    {u"DBGrid46", u"CDSet_DeviceRadio"},
    {u"DBGrid9", u"CDSet_DeviceRadio800"},
    {u"DBGrid47", u"CDSet_DeviceRadio800"},
    {u"DBGrid48", u"CDSet_DeviceRadio800"},
    {u"DBGrid32", u"CDSet_Eventi_Sistema"},
    {u"DBGrid30", u"CDSet_ContactID"},
    {u"DBGrid31", u"CDSet_ContactID_Eventi"},
    {u"DBGrid39", u"CDSet_Utenti"},
    {u"DBGrid2", u"CDSet_Ingressi"},
    {u"DBGrid40", u"CDSet_FPT"},
    {u"DBGrid33", u"CDSet_Time_Day"},
    {u"DBGrid34", u"CDSet_Time_Timers"},
    {u"DBGrid36", u"CDSet_Time_Utenti"},
    {u"DBGrid37", u"CDSet_Time_Parziali"},
    {u"DBGrid38", u"CDSet_Time_Uscite"},
    {u"DBGrid35", u"CDSet_Time_Esclusione_Data"},
    {u"DBgrid1", u"CDSet_Log"},
    {u"DBGrid43", u"CDSet_Messaggi"},
};

// One action's texts, keyed by the action name. An '&' in a caption marks the following letter as
// the keyboard mnemonic in Qt menus and buttons.
struct ActionRow {
    const char16_t* action;
    const char16_t* caption;
    const char16_t* hint;
    // The default is an empty literal rather than a null pointer, so rows with three values stay
    // valid. Action16 is the one row that sets a second caption for its checked state.
    const char16_t* checkedCaption = u"";
};

// Image-only buttons (Action2, Action3, Action4, Action20) have an empty caption.
constexpr ActionRow actionRows[] = {
    {u"Action1", u"DATOS", u"DATOS"},
    {u"Action5", u"&Obtener todo", u"OBTENER TODO"},
    {u"Action6", u"&Enviar todo", u"ENVIAR TODO"},
    {u"Action18", u"&Obtener Tabs", u"Actualizar"},
    {u"Action8", u"&Enviar Tabs", u"Aplicar"},
    {u"Action13", u"Acualizar Eventos", u""},
    {u"Action4", u"", u"CONECTANDO"},
    {u"Action7", u"Exit", u"SALIR"},
    {u"Action20", u"", u"Guardar"},
    {u"Action2", u"", u""},
    {u"Action3", u"", u""},
    {u"Action11", u"FILTRAR POR...", u""},
    {u"Action12", u"BORRAR FILTRO", u""},
    {u"Action16", u"Activar/Seleccion", u"", u"Deactivar/Seleccion"},
    {u"Action22", u"Guardar eventos en ur arhivo csv", u""},
};

// Reads up to the terminating zero, so the literals need no length, and copies the characters into
// a QString of its own.
QString text(const char16_t* s)
{
    return QString::fromUtf16(s);
}

// One title per column: the rows with their numbered fields spelled out.
struct FieldEntry {
    QString grid;
    // Empty when gridRows has no row for the grid.
    QString dataSet;
    QString field;
    // Numbers are already filled in, but a DateTime title still holds just its first part,
    // "FECHA", and must go through titleOf() before it is shown.
    QString title;
    TitleKind kind;
};

// Expands titleRows once and hands out the same list afterwards, so references to it stay valid
// while the program runs. The column lookups below read this list instead of the raw rows, because
// there a numbered field such as "_Tel#" does not yet have the names the datasets use.
const QList<FieldEntry>& fieldEntries()
{
    static const QList<FieldEntry> entries = [] {
        QList<FieldEntry> list;
        for (const TitleRow& row : titleRows) {
            const QString field = text(row.field);
            const QString title = text(row.title);
            if (!field.contains(u'#')) {
                // gridDataSet() walks the constant gridRows table and does not use fieldEntries().
                // That matters because this runs inside the initialiser of the static list, where
                // a call back into fieldEntries() would be undefined behaviour.
                list.append({text(row.grid), gridDataSet(row.grid), field, title, row.kind});
                continue;
            }
            // Both ends count: "_Pz#" on DBGrid6 with 1 to 8 gives eight entries, from "_Pz1"
            // titled "Partición.1" to "_Pz8" titled "Partición.8".
            for (int n = row.first; n <= row.last; ++n) {
                const QString number = QString::number(n);
                // replace() changes the string it is called on, so it works on temporary copies;
                // otherwise the '#' would be gone after the first number and the remaining columns
                // would repeat it.
                list.append({text(row.grid), gridDataSet(row.grid),
                             QString(field).replace(u'#', number),
                             QString(title).replace(u'#', number), row.kind});
            }
        }
        return list;
    }();
    return entries;
}

// Completes a title for display. With "/" as separator the DateTime title "FECHA" becomes
// "FECHA/HORA"; a Plain title ignores the separator. The result is not cached, so two calls may
// use different separators.
QString titleOf(const FieldEntry& entry, const QString& dateSeparator)
{
    if (entry.kind == TitleKind::DateTime)
        return entry.title + dateSeparator + u"HORA"_s;
    return entry.title;
}

} // namespace

QString mainWindowCaption()
{
    return u"Kestrova- "_s + ProgramVersionText();
}

// The list keeps the row order of pageRows, which is also ascending page index. It is built on the
// first call and shared by later ones.
const QList<MainPageCaption>& mainPages()
{
    static const QList<MainPageCaption> pages = [] {
        QList<MainPageCaption> list;
        for (const PageRow& row : pageRows)
            list.append({row.index, text(row.sheet), text(row.caption)});
        return list;
    }();
    return pages;
}

// Collects the captions of one page control so that the position in the result is the tab index:
// "PageControl1" gives "433Mhz" at 0 and "868Mhz" at 1. An unknown name gives an empty list. The
// list is built anew on each call.
QStringList subPageCaptions(QStringView pageControl)
{
    QStringList list;
    for (const SubPageRow& row : subPageRows) {
        // Wrapping the literal in a view compares it in place, without creating a QString for rows
        // that do not match.
        if (pageControl == QStringView(row.pageControl))
            list.append(text(row.caption));
    }
    return list;
}

// Merges the main pages and the other controls into one list, pages first. Main page captions
// therefore have a single source, pageRows, and need no second row in captionRows.
const QList<ComponentCaption>& componentCaptions()
{
    static const QList<ComponentCaption> captions = [] {
        QList<ComponentCaption> list;
        for (const PageRow& row : pageRows)
            list.append({text(row.sheet), text(row.caption)});
        for (const CaptionRow& row : captionRows)
            list.append({text(row.component), text(row.caption)});
        return list;
    }();
    return captions;
}

// Searches the merged list from the start, so it finds main pages as well as labels and boxes:
// "TabSheet1" gives "ZONAS" and "Label22" gives "IP:". No row has an empty caption, so an empty
// result means the component is not listed.
QString caption(QStringView component)
{
    for (const ComponentCaption& entry : componentCaptions()) {
        if (entry.component == component)
            return entry.caption;
    }
    return QString();
}

// Returns the columns of one grid in table order, with numbered fields spelled out. DBGrid34 gives
// eleven pairs: "_ID", "_Nome" and "_Ora", then "_DataEscusione1" to "_DataEscusione8" titled
// "PERIODO1" to "PERIODO8". A grid without titles gives an empty list.
QList<FieldTitle> gridFieldTitles(QStringView grid, const QString& dateSeparator)
{
    QList<FieldTitle> titles;
    for (const FieldEntry& entry : fieldEntries()) {
        if (entry.grid == grid)
            titles.append({entry.field, titleOf(entry, dateSeparator)});
    }
    return titles;
}

// Expects the spelled-out field name: "_Tel3" on DBGrid32 gives "TELEFONO 3", while "_Tel#" finds
// nothing. An empty result means there is no such column, because even the blank header of
// "_ColorEvent" is stored as one space.
QString gridFieldTitle(QStringView grid, QStringView field, const QString& dateSeparator)
{
    for (const FieldEntry& entry : fieldEntries()) {
        if (entry.grid == grid && entry.field == field)
            return titleOf(entry, dateSeparator);
    }
    return QString();
}

// Reads titleRows directly, since spelling out numbered fields adds columns but no grids.
QStringList captionedGrids()
{
    QStringList grids;
    for (const TitleRow& row : titleRows) {
        const QString grid = text(row.grid);
        // Keeps the first appearance of a grid, so the result starts with DBGrid6, DBGrid15 and
        // DBGrid10, and a grid whose rows are not adjacent is still listed once.
        if (!grids.contains(grid))
            grids.append(grid);
    }
    return grids;
}

// Maps a grid to its dataset, or to an empty string when gridRows does not list it. fieldEntries()
// relies on this while it builds its list, so it must keep working on the constant table alone.
QString gridDataSet(QStringView grid)
{
    for (const GridRow& row : gridRows) {
        if (grid == QStringView(row.grid))
            return text(row.dataSet);
    }
    return QString();
}

// Names a field without reference to a grid by taking the first titled column of its dataset.
// "_Nome" in CDSet_Ingressi is "ZONAS" from DBGrid15, although DBGrid5 titles the same field
// "ENLACE ZONAS" and DBGrid2 "ZONA". For "_Input2" in CDSet_DeviceRadio800 the search passes
// DBGrid9 and DBGrid47, which do not show the field, and ends at DBGrid48. Reordering titleRows
// can therefore change these captions.
QString fieldCaption(QStringView dataSet, QStringView field)
{
    for (const FieldEntry& entry : fieldEntries()) {
        // The last test keeps an empty dataset argument from matching entries whose grid has no
        // dataset.
        if (entry.field == field && entry.dataSet == dataSet && !entry.dataSet.isEmpty())
            return titleOf(entry, SystemDateSeparator());
    }
    return QString();
}

// Converts the action rows once, in table order. Texts left empty in a row become empty strings,
// so readers need no null check.
const QList<ActionText>& actionTexts()
{
    static const QList<ActionText> actions = [] {
        QList<ActionText> list;
        for (const ActionRow& row : actionRows)
            list.append(
                {text(row.action), text(row.caption), text(row.hint), text(row.checkedCaption)});
        return list;
    }();
    return actions;
}

// Returns a copy of the action's texts, or nullopt for an unknown name. The optional is needed
// because empty texts are valid here: Action2 is listed with an empty caption and an empty hint,
// which an empty result could not tell apart from a missing action.
std::optional<ActionText> actionText(QStringView action)
{
    for (const ActionText& entry : actionTexts()) {
        if (entry.action == action)
            return entry;
    }
    return std::nullopt;
}

QString toolBarHint()
{
    return u" "_s;
}

// Describes the main menu as data: top-level titles with their items, where an item gives a
// component name, a text and an action name. An empty string stands where an item has no name or
// no action, as with "Setup". "Debug" has no items but still keeps its place as the last menu.
const QList<MainMenuEntry>& mainMenu()
{
    static const QList<MainMenuEntry> menu{
        {u"&File"_s,
         {
             {u"Anagrafica1"_s, u"DATOS"_s, u"Action1"_s},
             {QString(), u"Guardar eventos en ur arhivo csv"_s, u"Action22"_s},
             {QString(), u"Exit"_s, u"Action7"_s},
         }},
        {u"Com"_s, {{QString(), u"Setup"_s, QString()}}},
        {u"Configuracion"_s,
         {
             {u"GetAll"_s, u"&Obtener todo"_s, u"Action5"_s},
             {u"SendAll"_s, u"&Enviar todo"_s, u"Action6"_s},
             {u"GetTabs"_s, u"&Obtener Tabs"_s, u"Action18"_s},
             {u"SendTabs"_s, u"&Enviar Tabs"_s, u"Action8"_s},
         }},
        {u"Debug"_s, {}},
    };
    return menu;
}

} // namespace kestrova
