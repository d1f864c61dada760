#include "lang/captions.h"

#include "lang/version.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace kestrova {

namespace {

struct PageRow {
    int index;
    const char16_t* sheet;
    const char16_t* caption;
};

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

struct SubPageRow {
    const char16_t* pageControl;
    const char16_t* caption; // one row per tab, in tab order
};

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

enum class TitleKind {
    Same,     // every column of the range gets the title
    Numbered, // the title followed by 1, 2, ... across the range
    DateTime, // "FECHA" + date separator + "HORA"
};

struct TitleRow {
    const char16_t* grid;
    int first;
    int last;
    const char16_t* title;
    TitleKind kind = TitleKind::Same;
};

constexpr TitleRow titleRows[] = {
    // users
    {u"DBGrid6", 1, 1, u"NOMBRE DE USUARIOS"},
    {u"DBGrid6", 2, 2, u"CODIGO"},
    {u"DBGrid6", 3, 3, u"PRIVILEGIOS"},
    {u"DBGrid6", 4, 11, u"Partición.", TitleKind::Numbered},
    {u"DBGrid6", 12, 15, u"Grupo ", TitleKind::Numbered},
    // zones
    {u"DBGrid15", 1, 1, u"ZONAS"},
    {u"DBGrid15", 2, 2, u"FUNCIONES"},
    {u"DBGrid15", 3, 3, u"TIPO"},
    {u"DBGrid15", 4, 4, u"HABILITAR SIRENA"},
    {u"DBGrid15", 5, 5, u"TIEMPO ZONA"},
    {u"DBGrid15", 6, 6, u"PULSO ALARMA"},
    {u"DBGrid15", 7, 7, u"EXSCLUSION CYCLE"},
    {u"DBGrid15", 8, 8, u"POLARIDAD"},
    {u"DBGrid15", 9, 9, u"TEST"},
    {u"DBGrid15", 10, 10, u"BLOQUEO EXCLUSION"},
    {u"DBGrid15", 11, 11, u"AUTO EXCLUSION"},
    {u"DBGrid15", 12, 12, u"BUZZER"},
    {u"DBGrid15", 13, 13, u"REINCLUSION"},
    {u"DBGrid10", 1, 1, u"ZONAS"},
    {u"DBGrid10", 2, 5, u"MENSAJE ", TitleKind::Numbered},
    {u"DBGrid11", 1, 1, u"ZONAS"},
    {u"DBGrid11", 2, 9, u"TELEFONO ", TitleKind::Numbered},
    {u"DBGrid26", 1, 1, u"ZONAS"},
    {u"DBGrid26", 2, 9, u"PARTICION ", TitleKind::Numbered},
    {u"DBGrid26", 10, 10, u"ENLACE USUARIO"},
    {u"DBGrid44", 1, 1, u"ZONAS"},
    {u"DBGrid44", 2, 2, u"Adaptación"},
    // outputs
    {u"DBGrid16", 1, 1, u"SALIDAS"},
    {u"DBGrid16", 2, 5, u"MENSAJE ", TitleKind::Numbered},
    {u"DBGrid29", 1, 1, u"SALIDAS"},
    {u"DBGrid29", 2, 9, u"TELEFONO ", TitleKind::Numbered},
    {u"DBGrid27", 1, 1, u"SALIDAS"},
    {u"DBGrid27", 2, 2, u"FUNCIONES"},
    {u"DBGrid27", 3, 3, u"CONDICION DE OPERACION"},
    {u"DBGrid27", 4, 4, u"LONGITUD DE PULSO"},
    {u"DBGrid27", 5, 5, u"RETARDO DEL PULSO"},
    {u"DBGrid27", 6, 6, u"POLARIDAD"},
    {u"DBGrid27", 7, 7, u"AUTO RESET"},
    {u"DBGrid23", 1, 1, u"USUARIOS"},
    {u"DBGrid24", 1, 1, u"ENLACE USUARIOS"},
    {u"DBGrid19", 1, 1, u"ZONAS"},
    {u"DBGrid20", 1, 1, u"ENLACE ZONAS"},
    // peripherals
    {u"DBGrid12", 1, 1, u"ETIQUETA"},
    {u"DBGrid12", 2, 2, u"HALIBITAR"},
    {u"DBGrid13", 1, 1, u"ETIQUETA"},
    {u"DBGrid13", 2, 2, u"HALIBITAR"},
    {u"DBGrid14", 1, 1, u"ETIQUETA"},
    {u"DBGrid14", 2, 2, u"HALIBITAR"},
    {u"DBGrid41", 1, 1, u"ETIQUETA"},
    {u"DBGrid41", 2, 2, u"HALIBITAR"},
    {u"DBGrid42", 1, 1, u"ETIQUETA"},
    {u"DBGrid42", 2, 2, u"HALIBITAR"},
    {u"DBGrid18", 1, 1, u"ETIQUETA"},
    {u"DBGrid18", 2, 2, u"HALIBITAR"},
    {u"DBGrid18", 3, 3, u"SONIDO TECLADO"},
    {u"DBGrid18", 4, 4, u"SONIDO ZONA RETARDADA"},
    {u"DBGrid18", 5, 5, u"SONIDO TIEMPO DE SALIDA"},
    {u"DBGrid18", 6, 6, u"CHIME"},
    {u"DBGrid18", 7, 7, u"T1"},
    {u"DBGrid18", 8, 8, u"T2"},
    {u"DBGrid17", 1, 1, u"ETIQUETA"},
    {u"DBGrid17", 2, 2, u"HALIBITAR"},
    {u"DBGrid17", 3, 3, u"SONIDO ZONA RETARDADA"},
    {u"DBGrid17", 4, 4, u"SONIDO TIEMPO DE SALIDA"},
    {u"DBGrid17", 5, 5, u"CHIME"},
    {u"DBGrid28", 0, 0, u"TEC RFID"},
    {u"DBGrid28", 1, 4, u"LED ", TitleKind::Numbered},
    // phone book
    {u"DBGrid3", 1, 1, u"ETIQUETA"},
    {u"DBGrid3", 2, 2, u"Prefijo PSTN"},
    {u"DBGrid3", 3, 3, u"Prefijo GSM"},
    {u"DBGrid3", 4, 4, u"NUMEROS"},
    {u"DBGrid3", 5, 5, u"CONFIRMAR RESPUESTA"},
    {u"DBGrid3", 6, 6, u"ACCESO DIRECTO AL MENÚ"},
    {u"DBGrid3", 7, 7, u"BORRAR CACHE"},
    {u"DBGrid3", 8, 8, u"PROGRAMACIÓN TELEFONO."},
    // partitions
    {u"DBGrid4", 1, 1, u"PARTICIONES"},
    {u"DBGrid4", 2, 2, u"TIEMPO DE SALIDA (Sec.)"},
    {u"DBGrid4", 3, 3, u"MENSAJE"},
    {u"DBGrid5", 1, 1, u"ENLACE ZONAS"},
    {u"DBGrid7", 1, 1, u"ZONAS"},
    // groups
    {u"DBGrid25", 1, 1, u"GRUPOS"},
    {u"DBGrid25", 2, 2, u"MENSAJE"},
    {u"DBGrid22", 1, 1, u"PARTICIONES"},
    {u"DBGrid21", 1, 1, u"ETIQUETA"},
    // 433 MHz devices
    {u"DBGrid46", 1, 1, u"Exp. N°"},
    {u"DBGrid46", 2, 2, u"NOMBRE"},
    {u"DBGrid46", 3, 3, u"TIPO"},
    {u"DBGrid46", 4, 4, u"BATERÍA."},
    {u"DBGrid46", 5, 5, u"SEÑAL"},
    {u"DBGrid46", 6, 6, u"SUPERVISION"},
    {u"DBGrid46", 7, 11, u"ENLACE ZONAS"},
    // 868 MHz remotes, sirens, devices
    {u"DBGrid9", 0, 0, u"N°"},
    {u"DBGrid9", 1, 1, u"Exp. N°"},
    {u"DBGrid9", 2, 2, u"NOMBRE"},
    {u"DBGrid9", 3, 3, u"TIPO"},
    {u"DBGrid9", 4, 4, u"CODIGO"},
    {u"DBGrid9", 5, 5, u"BATERÍA."},
    {u"DBGrid9", 6, 6, u"SEÑAL"},
    {u"DBGrid47", 0, 0, u"N°"},
    {u"DBGrid47", 1, 1, u"Exp. N°"},
    {u"DBGrid47", 2, 2, u"NOMBRE"},
    {u"DBGrid47", 3, 3, u"TIPO"},
    {u"DBGrid47", 4, 4, u"CODIGO"},
    {u"DBGrid47", 5, 5, u"BATERÍA."},
    {u"DBGrid47", 6, 6, u"SEÑAL"},
    {u"DBGrid48", 0, 0, u"N°"},
    {u"DBGrid48", 1, 1, u"Exp. N°"},
    {u"DBGrid48", 2, 2, u"NOMBRE"},
    {u"DBGrid48", 3, 3, u"TIPO"},
    {u"DBGrid48", 4, 4, u"CODIGO"},
    {u"DBGrid48", 5, 5, u"BATERÍA."},
    {u"DBGrid48", 6, 6, u"SEÑAL"},
    {u"DBGrid48", 7, 9, u"ENLACE ZONAS"},
    // system events
    {u"DBGrid32", 1, 1, u"EVENTO"},
    {u"DBGrid32", 2, 9, u"TELEFONO ", TitleKind::Numbered},
    // Contact ID
    {u"DBGrid30", 1, 1, u"ETIQUETA"},
    {u"DBGrid30", 2, 2, u"Prefijo PSTN"},
    {u"DBGrid30", 3, 3, u"Prefijo GSM"},
    {u"DBGrid30", 4, 4, u"NUMERO"},
    {u"DBGrid30", 5, 5, u"CODIFY"},
    {u"DBGrid31", 1, 1, u"EVENTO"},
    {u"DBGrid31", 2, 2, u"CODIGO CID "},
    {u"DBGrid31", 3, 10, u"TELEFONO ", TitleKind::Numbered},
    {u"DBGrid39", 1, 1, u"USUARIO"},
    {u"DBGrid39", 2, 2, u"ARMADO"},
    {u"DBGrid39", 3, 3, u"DESARMADO"},
    {u"DBGrid2", 1, 1, u"ZONA"},
    {u"DBGrid2", 2, 2, u"ALARMA"},
    {u"DBGrid2", 3, 3, u"RESTAURACIÓN"},
    {u"DBGrid2", 4, 4, u"BYPASS"},
    {u"DBGrid40", 1, 1, u"EVENTO"},
    {u"DBGrid40", 2, 2, u"CODIGO"},
    // timers
    {u"DBGrid33", 0, 0, u"N°"},
    {u"DBGrid33", 1, 1, u"DIA"},
    {u"DBGrid34", 0, 0, u"N°"},
    {u"DBGrid34", 1, 1, u"TEMPORIZADOR"},
    {u"DBGrid34", 2, 2, u"HORA"},
    {u"DBGrid36", 0, 0, u"N°"},
    {u"DBGrid36", 1, 1, u"USUARIO"},
    {u"DBGrid36", 2, 2, u"ACCIÓN"},
    {u"DBGrid37", 0, 0, u"N°"},
    {u"DBGrid37", 1, 1, u"PARTICIONES"},
    {u"DBGrid37", 2, 2, u"ACCIÓN"},
    {u"DBGrid38", 0, 0, u"N°"},
    {u"DBGrid38", 1, 1, u"SALIDAS"},
    {u"DBGrid38", 2, 2, u"ACCIÓN"},
    {u"DBGrid35", 0, 0, u"N°"},
    {u"DBGrid35", 1, 1, u"Exclusion"},
    {u"DBGrid35", 2, 2, u"FECHA INICIO(DD/MM)"},
    {u"DBGrid35", 3, 3, u"FECHA FIN(DD/MM)"},
    // event log
    {u"DBgrid1", 0, 0, u" "},
    {u"DBgrid1", 1, 1, u"N°"},
    {u"DBgrid1", 2, 2, u"TIPO DE EVENTO"},
    {u"DBgrid1", 3, 3, u"DESCRIPCIÓN DEL EVENTO"},
    {u"DBgrid1", 4, 4, u"OBJECTO"},
    {u"DBgrid1", 5, 5, u"FECHA", TitleKind::DateTime},
    {u"DBgrid1", 6, 6, u"LEIDO"},
    // texts
    {u"DBGrid43", 0, 0, u"N°"},
    {u"DBGrid43", 1, 1, u"ETIQUETA"},
};

struct ActionRow {
    const char16_t* action;
    const char16_t* caption;
    const char16_t* hint;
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

QString text(const char16_t* s)
{
    return QString::fromUtf16(s);
}

QString titleOf(const TitleRow& row, int column, const QString& dateSeparator)
{
    switch (row.kind) {
    case TitleKind::Numbered: return text(row.title) + QString::number(column - row.first + 1);
    case TitleKind::DateTime: return text(row.title) + dateSeparator + u"HORA"_s;
    case TitleKind::Same: break;
    }
    return text(row.title);
}

} // namespace

QString mainWindowCaption()
{
    return u"Kestrova- "_s + ProgramVersionText();
}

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

QStringList subPageCaptions(QStringView pageControl)
{
    QStringList list;
    for (const SubPageRow& row : subPageRows) {
        if (pageControl == QStringView(row.pageControl))
            list.append(text(row.caption));
    }
    return list;
}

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

QString caption(QStringView component)
{
    for (const ComponentCaption& entry : componentCaptions()) {
        if (entry.component == component)
            return entry.caption;
    }
    return QString();
}

QList<ColumnTitle> gridColumnTitles(QStringView grid, const QString& dateSeparator)
{
    QList<ColumnTitle> titles;
    for (const TitleRow& row : titleRows) {
        if (grid != QStringView(row.grid))
            continue;
        for (int column = row.first; column <= row.last; ++column)
            titles.append({column, titleOf(row, column, dateSeparator)});
    }
    return titles;
}

QString gridColumnTitle(QStringView grid, int column, const QString& dateSeparator)
{
    for (const TitleRow& row : titleRows) {
        if (grid == QStringView(row.grid) && column >= row.first && column <= row.last)
            return titleOf(row, column, dateSeparator);
    }
    return QString();
}

QStringList captionedGrids()
{
    QStringList grids;
    for (const TitleRow& row : titleRows) {
        const QString grid = text(row.grid);
        if (!grids.contains(grid))
            grids.append(grid);
    }
    return grids;
}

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
