#include "data/newinstallation.h"

#include "base/messagebox.h"
#include "base/settings.h"
#include "data/datamodule.h"
#include "data/models.h"
#include "data/rowaccess.h"
#include "data/rules.h"
#include "lang/localetexts.h"
#include "lang/vocabulary.h"

#include <algorithm>
#include <optional>

#include <vector>

namespace kestrova {

using namespace Qt::StringLiterals;

// These values are the fallback for fromSettings, which starts from this result and replaces
// single entries.
InstallationDefaults InstallationDefaults::shipped()
{
    InstallationDefaults d;
    d.PswTeleGestione = u"482915"_s;
    d.PswInstallatore = u"273914"_s;
    d.PswReset = u"548126"_s;
    d.UserCode = u"604287"_s;
    d.NetPassword = u"tulvo"_s;
    d.GprsPassword = u"qebrimox"_s;
    d.CloudName = u"relay.sorvani.com:443"_s;
    return d;
}

InstallationDefaults InstallationDefaults::fromSettings()
{
    // The struct has to be filled before the reads below, because each read passes the present
    // value as its own fallback.
    InstallationDefaults d = shipped();
    const auto settings = programSettings();
    settings->beginGroup(u"NewInstallation"_s);
    // A key missing from the group leaves the shipped value in place. A key that exists with an
    // empty text replaces it with that empty text.
    const auto read = [&](const QString& key, QString& value) {
        value = settings->value(key, value).toString();
    };
    read(u"PswTeleGestione"_s, d.PswTeleGestione);
    read(u"PswInstallatore"_s, d.PswInstallatore);
    read(u"PswReset"_s, d.PswReset);
    read(u"UserCode"_s, d.UserCode);
    read(u"NetPassword"_s, d.NetPassword);
    read(u"GprsPassword"_s, d.GprsPassword);
    read(u"CloudName"_s, d.CloudName);
    settings->endGroup();
    return d;
}

// AddDataSet shows this text both when it refuses its arguments and when building fails, so it has
// to be true in both cases: nothing may have been stored.
QString newInstallationFailedText()
{
    return u"No se pudo crear la instalación. La base de datos no ha cambiado."_s;
}

namespace {

// The word dictionary of models 4 to 7.
const QString kWordsModels4To7[187] = {u"-"_s,
                                       u""_s,
                                       u""_s,
                                       u""_s,
                                       u""_s,
                                       u""_s,
                                       u""_s,
                                       u""_s,
                                       u""_s,
                                       u""_s,
                                       u""_s,
                                       u""_s,
                                       u""_s,
                                       u""_s,
                                       u""_s,
                                       u""_s,
                                       u""_s,
                                       u""_s,
                                       u""_s,
                                       u""_s,
                                       u""_s,
                                       u""_s,
                                       u""_s,
                                       u""_s,
                                       u""_s,
                                       u""_s,
                                       u""_s,
                                       u""_s,
                                       u""_s,
                                       u""_s,
                                       u""_s,
                                       u"MASKING"_s,
                                       u"IGNICIÓN"_s,
                                       u"ON"_s,
                                       u"TRABAJANDO"_s,
                                       u"AGRESION"_s,
                                       u"INUNDACIÓN"_s,
                                       u"ALARMA"_s,
                                       u"ALTO"_s,
                                       u"ENTRANDA"_s,
                                       u"ANGULO"_s,
                                       u"APERTURA"_s,
                                       u"ABIERTO"_s,
                                       u"APERTURA"_s,
                                       u"AREA"_s,
                                       u"ASCENSOR"_s,
                                       u"PENTHOUSE"_s,
                                       u"ACTIV0"_s,
                                       u"ACTIVACIÓN"_s,
                                       u"ARMADO"_s,
                                       u"BAÑO"_s,
                                       u"BALCON"_s,
                                       u"BARRERA"_s,
                                       u"INCLINACIÓN"_s,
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
                                       u"AIRE ACONDICIONADO"_s,
                                       u"CONGELADOR"_s,
                                       u"CONTACTO"_s,
                                       u"PASILLO"_s,
                                       u"COCINA"_s,
                                       u"AL FRENTE"_s,
                                       u"DERECHA"_s,
                                       u"ATRAS"_s,
                                       u"APAGADO"_s,
                                       u"SILENCIO"_s,
                                       u"DESARMADO"_s,
                                       u"2"_s,
                                       u"ENTRADA"_s,
                                       u"EXTERNO"_s,
                                       u"VENTANA"_s,
                                       u"HUMO"_s,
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
                                       u"LAVANDERIA"_s,
                                       u"LOCAL"_s,
                                       u"CLARABOYA"_s,
                                       u"ALMACÉN"_s,
                                       u"MAGNETICO"_s,
                                       u"TAMPER"_s,
                                       u"ATICO"_s,
                                       u"MASKING"_s,
                                       u"MATRIMONIAL"_s,
                                       u"TIENDA"_s,
                                       u"NOCHE"_s,
                                       u"DURANTE NOCHE"_s,
                                       u"9"_s,
                                       u"TALLER"_s,
                                       u"OK"_s,
                                       u"8"_s,
                                       u"MAESTRO"_s,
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
                                       u"PERSIANA"_s,
                                       u"PLAN"_s,
                                       u"PEQUEÑO"_s,
                                       u"REDUCIDO"_s,
                                       u"PISCINA"_s,
                                       u"PUERTA"_s,
                                       u"PORTICO"_s,
                                       u"PORTON"_s,
                                       u"PRINCIPAL"_s,
                                       u"4"_s,
                                       u"RADIO"_s,
                                       u"ROBO"_s,
                                       u"RECEPCIÓN"_s,
                                       u"RESET"_s,
                                       u"RED"_s,
                                       u"ATRAS"_s,
                                       u"CLOSET"_s,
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
                                       u"TAMPER"_s,
                                       u"SOMBRA"_s,
                                       u"TECLADO"_s,
                                       u"TABERNA"_s,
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
                                       u"COCINA ABIERTA "_s,
                                       u"RUTURA VIDRIO"_s,
                                       u"ARMARIO"_s,
                                       u"VOLUMETRICO"_s,
                                       u"0"_s};

// One event row of the Contact ID section: its display name and its report code, kept as text.
struct CidEvent {
    QString name;
    QString code;
};
// The order sets the row numbers, since addContactIdEvents stores entry n - 1 in the row with _ID
// n. The length has to agree with CidSysEvents in the model table, which is 28 for each model.
const CidEvent kContactIdSystemEvents[28] = {{u"SIRENA"_s, u"320"_s},
                                             {u"INPUT TAMPER"_s, u"137"_s},
                                             {u"FALLA VAC"_s, u"301"_s},
                                             {u"BATERÍA BAJA"_s, u"309"_s},
                                             {u"NO GSM "_s, u"351"_s},
                                             {u"SISTEMA ON/OFF"_s, u"401"_s},
                                             {u"REMOTO ON/OFF"_s, u"407"_s},
                                             {u"TEMPORIZADOR ON/OFF"_s, u"403"_s},
                                             {u"TEST"_s, u"602"_s},
                                             {u"RUIDO RF"_s, u"344"_s},
                                             {u"BATERÍA BAJA DISP INALAMBRICO"_s, u"384"_s},
                                             {u"NO SUPERVISION DISP INALAMBRICO"_s, u"381"_s},
                                             {u"TAMPER DISP INALAMBRICO"_s, u"383"_s},
                                             {u"TAMPER PERIFERICOS"_s, u"341"_s},
                                             {u"PROGRAMANDO"_s, u"627"_s},
                                             {u"REINICIO SISTEMA"_s, u"305"_s},
                                             {u"CODIGO ERRONEO"_s, u"461"_s},
                                             {u"BYPASS ZONA"_s, u"570"_s},
                                             {u"COACCIÓN"_s, u"122"_s},
                                             {u"PANICO"_s, u"120"_s},
                                             {u"ZONA TECNICA"_s, u"150"_s},
                                             {u"RESET LOG DE EVENTOS"_s, u"621"_s},
                                             {u"RESET GENERAL"_s, u"313"_s},
                                             {u"LINEA TELEFONICA"_s, u"352"_s},
                                             {u"MASKING"_s, u"138"_s},
                                             {u"FALLA INTERCONEXIÓN"_s, u"143"_s},
                                             {u"FALLA ZONA"_s, u"144"_s},
                                             {u"FALLA AL ARMAR"_s, u"453"_s}};

// Entry n - 1 becomes the row with _ID n in addSystemEvents. The 23 entries match SysEventRows of
// the model table, while an unselected model would have only 16.
const QString kSystemEvents[23] = {u"FALLA VAC"_s,
                                   u"RESTAURACIÓN VAC"_s,
                                   u"BATERÍA BAJA"_s,
                                   u"TEST"_s,
                                   u"NO GSM"_s,
                                   u"TAMPER"_s,
                                   u"RUIDO RX INALÁMBRICO"_s,
                                   u"SATURACIÓN RX INALAMBRICO"_s,
                                   u"BATERIA BAJA DISPOSITIVO INALÁMBRICO"_s,
                                   u"NO SUPERVISIÓN DISPOSITIVO INALAMBRICO"_s,
                                   u"TAMPER DISPOSITIVO INALÁMBRICO"_s,
                                   u"ACCESO USUARIO NO AUTORIZADO"_s,
                                   u"BLOQUEO DEL SISTEMA POR CÓDIGO INVALIDO"_s,
                                   u"PANICO/COACCIÓN"_s,
                                   u"FALLA DE LINEA TELEFÓNICA"_s,
                                   u"RESTAURACIÓN LINEA TELEFÓNICA"_s,
                                   u"FALLA INTERCONEXIÓN"_s,
                                   u"FALLA AL ARMAR"_s,
                                   u"SISTEMA ARMADO"_s,
                                   u"DESARMADO TOTAL"_s,
                                   u"DESARMADO PARCIAL"_s,
                                   u"CREDITO EN EL UMBRAL"_s,
                                   u"SMS ECHO"_s};

// Entry n - 1 names the row with _ID n in addReportCodes, and the 15 entries match FptRows.
const QString kReportCodes[15] = {u"FALLA DE VAC"_s,
                                  u"RESTAURACION VAC"_s,
                                  u"BATERIA BAJA"_s,
                                  u"RESTAURACIÓN BATERIA"_s,
                                  u"TAMPER SISTEMA"_s,
                                  u"RESTAURACION TAMPER SISTEMA"_s,
                                  u"ARMADO REMOTO"_s,
                                  u"DESARMADO REMOTO"_s,
                                  u"ALARMA DE ROBO"_s,
                                  u"TEST"_s,
                                  u"ARMADO POR PRS"_s,
                                  u"DESARMADO POR PRS"_s,
                                  u"FALLA AL ARMAR"_s,
                                  u"ALARMA DE PANICO"_s,
                                  u"RESTAURACION ALARMA DE PANICO"_s};

// The week starts on Sunday, so day row 1 is Domingo and day row 7 is Sabado.
const QString kDayNames[7] = {u"Domingo"_s, u"Lunes"_s,   u"Martes"_s, u"Miercoles"_s,
                              u"Jueves"_s,  u"Viernes"_s, u"Sabado"_s};

// Field views of one dataset, looked up once per dataset (the same Field serves every row).
class Writer {
public:
    // The dataset is not owned and has to outlive the Writer. Nothing is looked up here; the first
    // use of a field name does that.
    explicit Writer(ClientDataSet* ds) : ds_(ds) {}

    // Finds a field by a linear search through the names used so far and asks the dataset only on
    // the first use. This keeps the nested loops from repeating the lookup for each row.
    Field f(const QString& name)
    {
        for (const auto& [fieldName, field] : cache_) {
            if (fieldName == name)
                return field;
        }
        // The result is returned by value, so a Field held by a caller stays usable when the
        // vector grows and moves its entries.
        cache_.emplace_back(name, ds_->FieldByName(name));
        return cache_.back().second;
    }
    void s(const QString& name, const QString& value) { f(name).SetAsString(value); }
    void i(const QString& name, int value) { f(name).SetAsInteger(value); }
    void b(const QString& name, bool value) { f(name).SetAsBoolean(value); }
    // Both ends are included and the number follows the stem directly: stem _Msg with 1 to 4
    // writes _Msg1, _Msg2, _Msg3 and _Msg4. When from is greater than to, nothing is written.
    void sRange(const QString& stem, int from, int to, const QString& value)
    {
        for (int k = from; k <= to; ++k)
            s(stem + QString::number(k), value);
    }
    void iRange(const QString& stem, int from, int to, int value)
    {
        for (int k = from; k <= to; ++k)
            i(stem + QString::number(k), value);
    }
    void bRange(const QString& stem, int from, int to, bool value)
    {
        for (int k = from; k <= to; ++k)
            b(stem + QString::number(k), value);
    }

    // Appends one row, fills it and posts it.
    template <typename Fn> void append(Fn fill)
    {
        // There is no cleanup here. If fill or Post throws, the row stays open and the handler in
        // AddDataSet cancels it.
        ds_->Append();
        // The callback gets this same Writer, so its field lookups carry over to the next row.
        fill(*this);
        ds_->Post();
    }

    ClientDataSet* dataSet() const { return ds_; }

private:
    ClientDataSet* ds_;
    std::vector<std::pair<QString, Field>> cache_;
};

// Stops the build with an exception when a dataset is null or closed, so that a section is not
// silently left out. It returns its argument, which lets a Writer be constructed around the call.
ClientDataSet* need(ClientDataSet* ds)
{
    if (ds == nullptr || !ds->Active())
        throw DataSetError("a section dataset is missing");
    return ds;
}

// Reads by row position, counted from 0, while the _ID values of the copied sections start at 1. A
// cell without a value gives an empty text.
QString cellText(ClientDataSet* ds, int row, const QString& field)
{
    return ds->valueAt(row, ds->def().fieldIndex(field)).toString();
}

// Counts rows from 0 like cellText. A cell that holds no number gives 0.
int intAt(ClientDataSet* ds, int row, const QString& field)
{
    return ds->valueAt(row, ds->def().fieldIndex(field)).toInt();
}

} // namespace

namespace {

// Writes the option defaults into the current row of the Writer's dataset. It neither opens nor
// posts the row, so it can serve both a row being appended by addRadio868 and one prepared by the
// caller of DefaultOpzioniRadio800.
void writeRadio800Options(Writer& w)
{
    w.s(u"_ID_Radio"_s, u"0000000000"_s);
    w.i(u"_RemCrt_User"_s, 1);
    w.b(u"_RemCrt_Led"_s, true);
    w.b(u"_RemCrt_WakeUp"_s, false);
    w.i(u"_RemCrt_Switch"_s, 5);
    w.i(u"_RemCrt_Sensibility"_s, 0);
    w.b(u"_RemCrt_PanicOn"_s, false);
    w.b(u"_RemCrt_PanicOff"_s, false);
    w.b(u"_RemCrt_TestMode"_s, true);
    w.bRange(u"_RemCrt_T1_Led"_s, 1, 4, true);
    w.bRange(u"_RemCrt_T2_Led"_s, 1, 4, true);
    // The first and the fourth flag are on and the two between are off, so this group cannot be
    // written as one range like its neighbours.
    w.b(u"_RemCrt_T3_Led1"_s, true);
    w.b(u"_RemCrt_T3_Led2"_s, false);
    w.b(u"_RemCrt_T3_Led3"_s, false);
    w.b(u"_RemCrt_T3_Led4"_s, true);
    w.bRange(u"_RemCrt_T4_Led"_s, 1, 4, false);
    w.iRange(u"_RemCrt_OutT"_s, 1, 4, 1);
    w.iRange(u"_RemCrt_ONOFF_OUT"_s, 1, 4, 3);
    // These four alternate 1, 0, 1, 0, so they are set one by one.
    w.i(u"_RemCrt_ONOFF_PRG1"_s, 1);
    w.i(u"_RemCrt_ONOFF_PRG2"_s, 0);
    w.i(u"_RemCrt_ONOFF_PRG3"_s, 1);
    w.i(u"_RemCrt_ONOFF_PRG4"_s, 0);
    w.bRange(u"_RemCrt_T1P"_s, 1, 8, true);
    w.bRange(u"_RemCrt_T2P"_s, 1, 8, true);
    // The two ranges together cover 1 to 8, so each flag gets a definite value: 1 to 3 on, 4 to 8
    // off. A row that is being reset keeps nothing of its old setting.
    w.bRange(u"_RemCrt_T3P"_s, 1, 3, true);
    w.bRange(u"_RemCrt_T3P"_s, 4, 8, false);
    w.bRange(u"_RemCrt_T4P"_s, 1, 8, false);
    w.i(u"_Segnale"_s, 14);
    w.i(u"_Batt"_s, 14);
    // _In1 to _In5 are cleared rather than set to 0, while the matching _Input1 to _Input5 receive
    // an empty text.
    for (int k = 1; k <= 5; ++k)
        w.f(u"_In"_s + QString::number(k)).Clear();
    w.sRange(u"_Input"_s, 1, 5, QString());
    w.b(u"_RemCrt_Buzzer"_s, false);
    w.b(u"_RemCrt_DoubleImp"_s, false);
}

} // namespace

void DataModule::DefaultOpzioniRadio800()
{
    Writer w(CDSet_DeviceRadio800);
    writeRadio800Options(w);
}

namespace {

// Fills the master row that AddDataSet has already appended. The model has to be 1 to 7, because
// it is used as an index into ModelNames. Values that the settings may replace come from d, the
// others are fixed here.
void fillInstallationRow(Writer& w, int id, int model, const InstallationDefaults& d)
{
    w.i(u"_ID"_s, id);
    w.s(u"_NomeCliente"_s, u"Unamed"_s);
    w.s(u"_PswTeleGestione"_s, d.PswTeleGestione);
    w.s(u"_PswInstallatore"_s, d.PswInstallatore);
    w.s(u"_PswReset"_s, d.PswReset);
    // The model is stored twice, as text here and as a number in the next line, and both have to
    // name the same model: model 3 gives MODEL TA2E and 3. modelIndexOf finds the number again
    // from this exact text.
    w.s(u"_TipoCentrale"_s, ModelNames().at(model));
    w.i(u"_IDCentrale"_s, model);
    w.b(u"_PSTN_Notify"_s, true);
    w.b(u"_PSTN_DialtoneControl"_s, true);
    w.b(u"_PSTN_LineControl"_s, true);
    w.b(u"_PSTN_CtrlRingB"_s, true);
    // The text is taken from the list of choices instead of being typed here, so the stored value
    // is equal to an entry of that list.
    w.s(u"_PSTN_VoicePriority"_s, PstnPriorityNames().at(0));
    w.s(u"_PSTN_ContactIdPriority"_s, PstnPriorityNames().at(0));
    // The default is entry 45 counted from 0, so the list has to keep at least 46 entries and this
    // one in its place.
    w.s(u"_PSTN_PauseRingB"_s, PauseRingNames().at(45));
    w.i(u"_PSTN_SkypSegretery"_s, 0);
    w.s(u"_PSTN_CallDelay"_s, u"0"_s);
    w.b(u"_NET_Notify_Ins"_s, false);
    w.b(u"_Net_Notify_Utenti"_s, false);
    w.b(u"_Net_Notify_Allarmi"_s, true);
    w.b(u"_Net_DHCP"_s, true);
    w.s(u"_Net_LocalIPAddress"_s, u"192.168.1.10"_s);
    w.s(u"_Net_LocalSubAddress"_s, u"255.255.255.0"_s);
    w.s(u"_Net_LocalGwAddress"_s, u"192.168.1.1"_s);
    w.s(u"_Net_DNS1"_s, u"192.168.1.1"_s);
    w.s(u"_Net_DNS2"_s, u"208.67.222.222"_s);
    w.b(u"_Net_Cloud_Enable"_s, false);
    w.s(u"_Net_CloudName"_s, d.CloudName);
    w.s(u"_Net_URL1"_s, u"ws/central?centralID="_s);
    w.s(u"_Net_URL2"_s, u"none"_s);
    w.s(u"_Net_UserName"_s, u"administrator"_s);
    w.s(u"_Net_PSW"_s, d.NetPassword);
    w.b(u"_Net_GPRS_Enable"_s, false);
    w.s(u"_Net_GPRS_APN"_s, u"apn"_s);
    w.s(u"_Net_GPRS_UserName"_s, u"user name"_s);
    w.s(u"_Net_GPRS_PSW"_s, d.GprsPassword);
    w.i(u"_Timer_TempoPreavviso"_s, 0);
    w.i(u"_PSTN_AmpDTMF"_s, 50);
    w.sRange(u"_ContactID_IDImp"_s, 1, 8, u"6488"_s);
    // Only the first of the four priorities is 1. The range in the next line sets 2 to 4 to 0.
    w.i(u"_Net_Priority1"_s, 1);
    w.iRange(u"_Net_Priority"_s, 2, 4, 0);
    w.i(u"_Net_GPRS_Session_Timeout"_s, 60);
    w.i(u"_Net_GPRS_Monitor_Timeout"_s, 0);
    w.i(u"_Net_ADEMCO_Codifica"_s, 0);
    w.i(u"_Net_GPRS_IP1Proto"_s, 0);
    w.i(u"_Net_GPRS_IP2Proto"_s, 0);
}

// Has the signature that Writer::append expects, so addSingleRows passes it by name. It fills the
// single general parameter row, which therefore has the fixed _ID 1.
void fillGeneralParameters(Writer& w)
{
    w.i(u"_ID"_s, 1);
    w.i(u"_NumTentativiChiamate"_s, 3);
    w.i(u"_TempoTentativiChiamate"_s, 15);
    w.i(u"_RipetizioneMessaggio"_s, 2);
    w.i(u"_AttesaRisposta"_s, 50);
    w.b(u"_TampeCentrale"_s, true);
    w.b(u"_TamperPeriferiche"_s, true);
    w.b(u"_TamperLinea"_s, true);
    w.s(u"_TipoTamperLinea"_s, LineTamperTypeNames().at(0));
    w.b(u"_VivaVoce"_s, true);
    // These flags share the value false and differ only in name, so a new flag that starts off
    // needs just its name in this list.
    for (const char* name :
         {"_EN50131", "_InserimentoRapido", "_IDC_RipristinoZone", "_BLKPSTN", "_BLKNO220",
          "_BLKbatteria", "_BLKGSM", "_BLKTamper", "_BLKTamperLinea", "_BLKTamperPeriferica",
          "_BLKGuastoInterconnessione", "_BLKNORadioActiv"})
        w.b(QLatin1String(name), false);
    w.b(u"_SirenaInTastiera"_s, true);
    w.b(u"_VisualizzaStatoImp"_s, true);
    w.b(u"_VisualizzaZone"_s, true);
    w.b(u"_Manutenzione"_s, false);
    w.i(u"_CicliAutoesc"_s, 5);
    w.i(u"_PausaSirena"_s, 15);
    w.i(u"_CicliSirena"_s, 0);
    w.i(u"_TempoSirena"_s, 45);
    w.i(u"_TestInVita"_s, 0);
    w.i(u"_SquilliRisposta"_s, 3);
    w.i(u"_DelayEventi"_s, 5);
    w.b(u"_SquilloPassante"_s, false);
    w.b(u"_AccettaChiamate"_s, true);
    w.i(u"_TimeNo220"_s, 0);
    w.i(u"_TipoApprendimento"_s, 1);
    w.b(u"_SaturazioneRadio"_s, false);
    w.b(u"_DisturboRadio"_s, false);
    w.i(u"_IDC_Attesa_Risposta"_s, 15);
    w.i(u"_IDC_NumTentativi"_s, 3);
    w.i(u"_IDC_AmpImpulso"_s, 40);
    w.b(u"_IDC_RitardoRipristino"_s, false);
    w.i(u"_Lunghezza_codici"_s, 0);
    w.i(u"_RicaricaBatteria"_s, 0);
    w.s(u"_Sqk_Time"_s, SqkTimeNames().at(0));
    w.bRange(u"_Sqk_Local_Pz"_s, 1, 8, false);
    w.bRange(u"_Sqk_Remote_Pz"_s, 1, 8, false);
    w.b(u"_Ora_legale"_s, false);
    // Names are resolved as text at run time, so a misspelling is not caught when compiling.
    // Spellings such as _LifeTesMin have to stay equal to the dataset's own field names.
    for (const char* name : {"_LifeTestMinStart", "_LifeTestHourStart", "_LifeTesMin",
                             "_LifeTestDay", "_LifeTestHour"})
        w.i(QLatin1String(name), 0);
    for (const char* name : {"_InsVisivo", "_InsSonoro", "_MemVisiva", "_MemSonora"})
        w.b(QLatin1String(name), false);
}

// Rows of a dataset numbered 1..rows, named stem + number, `_Enable` false when asked.
void addNamedRows(ClientDataSet* ds, int rows, const QString& stem, bool setEnable)
{
    // The check runs before the loop, so a missing dataset stops the build even when the model has
    // no rows for it.
    Writer w(need(ds));
    // A count of 0 is valid and adds nothing, as for the GSM and IP modules of model 7.
    for (int n = 1; n <= rows; ++n) {
        w.append([&](Writer& r) {
            r.i(u"_ID"_s, n);
            r.s(u"_Nome"_s, stem + QString::number(n));
            // The field name is looked up only in this branch, so callers that pass false never
            // touch _Enable.
            if (setEnable)
                r.b(u"_Enable"_s, false);
        });
    }
}

// The sections of a new installation, one function per section; buildSections calls them in
// order (later sections copy names from earlier ones).
struct SectionBuilder {
    DataModule& dm;
    int model;
    const InstallationDefaults& d;
    // A reference to the data module's limits, not a copy, so it shows the model that SelectSystem
    // chose before the builder is used. It is initialised from dm and has to stay declared after
    // it.
    const ModelLimits& l = dm.Limits;
    // The separators are read once per build, so the zero times and dates of one installation are
    // written in the same form.
    const QString tsep = SystemTimeSeparator();
    const QString dsep = SystemDateSeparator();
    // The word that belongs to index 0. Message fields store the word and its index side by side,
    // so wherever this text is written the matching _IMsg field gets 0.
    const QString word0 = VocabularyWords().at(0);

    // The first section, because addPartitions and addContactIdEvents read the names and words of
    // these rows.
    void addZones()
    {
        Writer zw(need(dm.CDSet_Ingressi));
        // ZoneRows sets the count, not MaxZones: model 1 gets 64 zone rows although its MaxZones
        // is 16. The event list relies on these 64 rows.
        for (int n = 1; n <= l.ZoneRows; ++n) {
            zw.append([&](Writer& w) {
                w.i(u"_ID"_s, n);
                w.s(u"_Nome"_s, u"ZONA "_s + QString::number(n));
                w.sRange(u"_Msg"_s, 1, 4, word0);
                w.iRange(u"_IMsg"_s, 1, 4, 0);
                w.s(u"_TipoNc"_s, ContactTypeNames().at(0));
                w.s(u"_FuncIngresso"_s, ZoneFunctionNames().at(0));
                w.s(u"_TipoIngresso"_s, ZoneTypeNames().at(0));
                w.sRange(u"_TipoChiamataTel"_s, 1, 8, CallTypeNames().at(0));
                w.i(u"_TimeInIngresso"_s, 30);
                w.s(u"_AttSirIngresso"_s, SirenNames().at(2));
                w.i(u"_ImpulsiIngresso"_s, 1);
                w.i(u"_CicliEsclusione"_s, 3);
                w.i(u"_InadZona"_s, 0);
                for (const char* name : {"_Test", "_BuzzTast", "_AutoEx", "_EnablePzX"})
                    w.b(QLatin1String(name), false);
                w.bRange(u"_Pz"_s, 1, 8, false);
                // The link is kept as name and number. Both point at user 1, and the text has to
                // equal the name that addUsers gives that row later.
                w.s(u"_LinkUser"_s, u"USUARIO N°1"_s);
                w.i(u"_LinkUserID"_s, 1);
                w.s(u"_FPT_AllZona"_s, u"00"_s);
                w.s(u"_FPT_RipAllZona"_s, u"00"_s);
                w.s(u"_FPT_CodEscZona"_s, u"00"_s);
            });
        }
    }

    // The names are built from the number, not read from the zone rows, but give the same text.
    // The count depends on the model: 4 rows for models 1 and 4, 8 for the others.
    void addAdaptation()
    {
        Writer aw(need(dm.CDSet_Adattamento));
        for (int n = 1; n <= l.AdaptRows; ++n) {
            aw.append([&](Writer& w) {
                w.i(u"_ID"_s, n);
                w.s(u"_Nome"_s, u"ZONA "_s + QString::number(n));
                w.i(u"_Adattamento"_s, 0);
            });
        }
    }

    void addOutputs()
    {
        // A duration of zero in hours, minutes and seconds form: with a colon as separator the
        // text is 00:00:00.
        const QString zeroPulse = u"00"_s + tsep + u"00"_s + tsep + u"00"_s;
        Writer ow(need(dm.CDSet_Uscite));
        // The model decides the count, for example 8 rows for model 1, 17 for model 3 and 14 for
        // model 7. addTimers later copies these rows under each timer.
        for (int n = 1; n <= l.OutputRows; ++n) {
            ow.append([&](Writer& w) {
                w.i(u"_ID"_s, n);
                w.s(u"_Nome"_s, u"SALIDA "_s + QString::number(n));
                w.sRange(u"_Msg"_s, 1, 4, word0);
                w.iRange(u"_IMsg"_s, 1, 4, 0);
                w.s(u"_FunzioneUscita"_s, OutputFunctionNames2().at(0));
                w.s(u"_CondFunzionamento"_s, OutputConditionNames8().at(0));
                w.b(u"_AutoReset"_s, false);
                w.s(u"_Polarita"_s, PolarityNames().at(0));
                w.s(u"_PulseDuration"_s, zeroPulse);
                w.s(u"_PulseDelay"_s, zeroPulse);
                w.bRange(u"_AssociaTel"_s, 1, 8, false);
            });
        }
    }

    void addUsers()
    {
        Writer uw(need(dm.CDSet_Utenti));
        for (int n = 1; n <= l.MaxUsers; ++n) {
            uw.append([&](Writer& w) {
                w.i(u"_ID"_s, n);
                w.s(u"_Nome"_s, u"USUARIO N°"_s + QString::number(n));
                w.s(u"_FPT_Ins"_s, u"00"_s);
                w.s(u"_FPT_Dis"_s, u"00"_s);
                // Only the first user starts with a real code, with partitions and groups assigned
                // and with a different user type.
                if (n == 1) {
                    w.s(u"_Codice"_s, d.UserCode);
                    // The first four partitions are on and the last four off for each model, so on
                    // a panel with 8 partitions user 1 starts with half of them.
                    w.bRange(u"_Pz"_s, 1, 4, true);
                    w.bRange(u"_Pz"_s, 5, 8, false);
                    w.s(u"_TipolUtenti"_s, UserTypeNames().at(3));
                    w.bRange(u"_Grp"_s, 1, 4, true);
                } else {
                    // A row of dashes as long as a six-digit code stands in the code field of the
                    // remaining users. Their partition and group flags are not written here.
                    w.s(u"_Codice"_s, u"------"_s);
                    w.s(u"_TipolUtenti"_s, UserTypeNames().at(0));
                }
            });
        }
    }

    void addPhones()
    {
        Writer pw(need(dm.CDSet_Phone));
        for (int n = 1; n <= l.PhoneRows; ++n) {
            pw.append([&](Writer& w) {
                w.i(u"_ID"_s, n);
                w.s(u"_Nome"_s, u"TELEFONOS "_s + QString::number(n));
                // The eight event fields of a phone all start with the first entry of the call
                // types, the same entry that the zones and system events use for their phones.
                w.sRange(u"_Ev"_s, 1, 8, CallTypeNames().at(0));
            });
        }
    }

    // Row counts follow the model: model 3 gets 7 input and 4 output expansions, model 1 gets one
    // of each. Only the GSM and IP rows carry an _Enable flag that has to start as false.
    void addExpansions()
    {
        addNamedRows(dm.CDSet_ExpIngressi, l.ExpInRows, u"Expansion "_s, false);
        addNamedRows(dm.CDSet_ExpUscite, l.ExpOutRows, u"Expansion "_s, false);
        addNamedRows(dm.CDSet_ExpRadio, l.ExpRadioRows, u"Expansion Inalambrica "_s, false);
        addNamedRows(dm.CDSet_ExpGSM, l.ExpGsmRows, u"Módulo GSM "_s, true);
        addNamedRows(dm.CDSet_ExpIP, l.ExpIpRows, u"Módulo IP "_s, true);
    }

    void addKeypads()
    {
        Writer kw(need(dm.CDSet_Tastiere));
        for (int n = 1; n <= l.KeypadRows; ++n) {
            kw.append([&](Writer& w) {
                w.i(u"_ID"_s, n);
                w.s(u"_Nome"_s, u"Teclado "_s + QString::number(n));
                w.s(u"_M1"_s, u"No configurada"_s);
                w.s(u"_M2"_s, u"No configurada"_s);
                // The first keypad starts enabled with its four sound flags on. The others start
                // disabled, and their sound flags are not written.
                if (n == 1) {
                    w.b(u"_Enable"_s, true);
                    w.bRange(u"_Sound"_s, 1, 4, true);
                } else {
                    w.b(u"_Enable"_s, false);
                }
            });
        }
    }

    // Appends each reader and then its LED rows before going on to the next reader, because detail
    // rows belong to the parent that is current when they are appended. Model 1 gets 4 readers
    // with 4 LED rows each, 16 in all, and model 3 gets 8 times 8, which is 64.
    void addRfidReaders()
    {
        Writer rw(need(dm.CDSet_Prese));
        Writer lw(need(dm.CDSet_Leds));
        for (int n = 1; n <= l.RfidRows; ++n) {
            rw.append([&](Writer& w) {
                w.i(u"_ID"_s, n);
                w.s(u"_Nome"_s, u"Tec RFID "_s + QString::number(n));
            });
            // One LED row per partition. The names are built from the number because the partition
            // rows do not exist yet at this point of the build, and the text equals what
            // addPartitions writes.
            for (int k = 1; k <= l.RfidLedRows; ++k) {
                lw.append([&](Writer& w) {
                    w.i(u"_ID"_s, k);
                    w.s(u"_Nome"_s, u"PARCIAL "_s + QString::number(k));
                    w.bRange(u"_Led"_s, 1, 5, false);
                });
            }
        }
    }

    // Needs the zone rows, whose names it copies under each partition. Model 1 gets 4 partitions
    // with 4 zones each, and model 3 gets 8 partitions with 8 zones each.
    void addPartitions()
    {
        ClientDataSet* zones = need(dm.CDSet_Ingressi);
        ClientDataSet* partitions = need(dm.CDSet_Parziali);
        Writer parw(partitions);
        Writer pzw(need(dm.CDSet_Zone));
        for (int n = 1; n <= l.PartitionRows; ++n) {
            parw.append([&](Writer& w) {
                w.i(u"_ID"_s, n);
                w.s(u"_Nome"_s, u"PARCIAL "_s + QString::number(n));
                w.s(u"_Msg1"_s, word0);
                w.i(u"_IMsg1"_s, 0);
                w.i(u"_TempoUscita"_s, 30);
            });
            // Lists only the zones of the board, not the 64 zone rows. BoardZones is at most 8, so
            // the copied positions exist.
            for (int k = 1; k <= l.BoardZones; ++k) {
                pzw.append([&](Writer& w) {
                    w.i(u"_ID"_s, k);
                    // Zone k sits at position k - 1, because addZones appended the rows in
                    // ascending order.
                    w.s(u"_Nome"_s, cellText(zones, k - 1, u"_Nome"_s));
                });
            }
        }
    }

    void addPrograms() { addNamedRows(dm.CDSet_Programmi, l.ProgramRows, u"Part. "_s, false); }

    // Needs the partition rows, whose names it copies under each group. There are 4 groups for
    // each model, so model 3 gets 4 times 8 = 32 rows below them.
    void addGroups()
    {
        ClientDataSet* partitions = need(dm.CDSet_Parziali);
        Writer gw(need(dm.CDSet_Group));
        Writer gpw(need(dm.CDSet_Partial));
        for (int n = 1; n <= l.GroupRows; ++n) {
            gw.append([&](Writer& w) {
                w.i(u"_ID"_s, n);
                w.s(u"_Nome"_s, u"Grupo "_s + QString::number(n));
                w.s(u"_Msg1"_s, word0);
                w.i(u"_IMsg1"_s, 0);
            });
            // The loop counts with ProgramRows but reads partition rows. Both values are equal for
            // each model in the table and have to stay so, or the read would pass the last
            // partition.
            for (int k = 1; k <= l.ProgramRows; ++k) {
                gpw.append([&](Writer& w) {
                    w.i(u"_ID"_s, k);
                    w.s(u"_Nome"_s, cellText(partitions, k - 1, u"_Nome"_s));
                });
            }
        }
    }

    void addSingleRows()
    {
        // A temporary Writer is enough here, since it lives to the end of the statement and only
        // one row is appended. The three datasets each get a single row with _ID 1.
        Writer(need(dm.CDSet_ParVari)).append(fillGeneralParameters);
        Writer(need(dm.CDSet_Timer)).append([](Writer& w) { w.i(u"_ID"_s, 1); });
        Writer(need(dm.CDSet_TimerProg)).append([](Writer& w) { w.i(u"_ID"_s, 1); });
    }

    void addRadio868()
    {
        Writer r8w(need(dm.CDSet_DeviceRadio800));
        for (int n = 1; n <= l.Radio868Rows; ++n) {
            r8w.append([&](Writer& w) {
                w.i(u"_ID"_s, n);
                // Model 7 has 56 slots on its own receiver, so rows 1 to 56 are marked LOCAL and
                // rows 57 to 112 belong to expansion 1. For the other models the value is 0 and
                // the second branch divides the rows over two expansions.
                if (const int local = ModelLimits::forModel(model).LocalRadio868Rows)
                    w.s(u"_ExpNum"_s, n <= local ? u"LOCAL"_s : u"Exp. N° 1"_s);
                else
                    w.s(u"_ExpNum"_s, u"Exp. N° "_s + QString::number(n / 57 + 1));
                // Comes after the row's own number and expansion text, which the shared defaults
                // do not set. A slot reset later by DefaultOpzioniRadio800 therefore gets the same
                // options as a new one.
                writeRadio800Options(w);
            });
        }
    }

    void addRadio433()
    {
        Writer r4w(need(dm.CDSet_DeviceRadio));
        for (int n = 1; n <= l.Radio433Rows; ++n) {
            r4w.append([&](Writer& w) {
                w.i(u"_ID"_s, n);
                w.i(u"_Tipo"_s, 0);
                w.s(u"_Nome"_s, RadioDeviceNames().at(0));
                // Integer division puts 32 slots on each expansion: 32 / 33 + 1 = 1, 33 / 33 + 1 =
                // 2 and 64 / 33 + 1 = 2.
                w.s(u"_ExpNum"_s, u"Exp. N° "_s + QString::number(n / 33 + 1));
            });
        }

        // Without this placeholder the wireless zone list takes no row.
        Writer(need(dm.CDSet_ZoneRadio)).append([](Writer& w) {
            // Number 0 keeps the placeholder apart from rows that are numbered from 1.
            w.i(u"_ID"_s, 0);
            w.s(u"_Nome"_s, QString());
        });
    }

    // Odd rows are main numbers and even rows the backup of the row before. Row 3 gives 3 / 2 + 1
    // = 2 and so TELEFONO2, and row 4 gives 4 / 2 = 2 and so BACKUP TELEFONO2.
    void addContactIdPhones()
    {
        Writer cw(need(dm.CDSet_ContactID));
        for (int n = 1; n <= l.CidPhoneRows; ++n) {
            cw.append([&](Writer& w) {
                w.i(u"_ID"_s, n);
                w.s(u"_Nome"_s, n % 2 == 1 ? u"TELEFONO"_s + QString::number(n / 2 + 1)
                                           : u"BACKUP TELEFONO"_s + QString::number(n / 2));
            });
        }
    }

    // Writes the fixed system events first and then one event per zone, so it needs the zone rows
    // with their names and message words.
    void addContactIdEvents()
    {
        ClientDataSet* zones = need(dm.CDSet_Ingressi);
        Writer cew(need(dm.CDSet_ContactID_Eventi));
        // With 28 system events and 64 zones this makes 92 rows. Row 29 reads zone position 0 and
        // row 92 position 63, the last one. This holds only while CidSysEvents equals the fixed 28
        // used below.
        for (int n = 1; n <= l.CidSysEvents + l.ZoneRows; ++n) {
            cew.append([&](Writer& w) {
                w.i(u"_ID"_s, n);
                if (n <= 28) {
                    const CidEvent& e = kContactIdSystemEvents[std::min(n, 28) - 1];
                    w.s(u"_Nome"_s, e.name);
                    w.s(u"_CodiceIDC"_s, e.code);
                } else {
                    const int zone = n - 28 - 1;
                    // Joins the zone's four message words to its name. If the first dictionary
                    // word is W, zone 1 reads ZONA 1 (W,W,W,W). The text is a copy made at
                    // creation.
                    QStringList words;
                    for (int k = 1; k <= 4; ++k)
                        words << cellText(zones, zone, u"_Msg"_s + QString::number(k));
                    w.s(u"_Nome"_s,
                        cellText(zones, zone, u"_Nome"_s) + u" ("_s + words.join(u',') + u")"_s);
                    // The zone events start with one common code, while the system events take
                    // theirs from the table.
                    w.s(u"_CodiceIDC"_s, u"130"_s);
                }
            });
        }
    }

    // Builds three levels: days, the timers of a day, and below each timer a copy of the users,
    // partitions and outputs. These three sections have to exist already. The section is large:
    // model 3 has 7 * 8 = 56 timers with 64 + 8 + 17 = 89 rows each, 4984 in total.
    void addTimers()
    {
        ClientDataSet* users = need(dm.CDSet_Utenti);
        ClientDataSet* outputs = need(dm.CDSet_Uscite);
        ClientDataSet* partitionsList = need(dm.CDSet_Parziali);
        // The Writers stand outside the loops so that the field lookups are made once and not
        // again for each day and timer.
        Writer dw(need(dm.CDSet_Time_Day));
        Writer tw(need(dm.CDSet_Time_Timers));
        Writer tuw(need(dm.CDSet_Time_Utenti));
        Writer tpw(need(dm.CDSet_Time_Parziali));
        Writer tow(need(dm.CDSet_Time_Uscite));
        const QString zeroTime = u"00"_s + tsep + u"00"_s;
        // Copies number and name of each source row and gives the copies one common switch text.
        // The count comes from the source itself, not from the limits, so the links match the rows
        // that were really created.
        const auto copyRows = [](Writer& target, ClientDataSet* source, const QString& onOff) {
            for (int i = 0; i < source->RecordCount(); ++i) {
                target.append([&](Writer& w) {
                    w.i(u"_ID"_s, intAt(source, i, u"_ID"_s));
                    w.s(u"_Nome"_s, cellText(source, i, u"_Nome"_s));
                    w.s(u"_OnOff"_s, onOff);
                });
            }
        };
        for (int n = 1; n <= l.DayRows; ++n) {
            dw.append([&](Writer& w) {
                w.i(u"_ID"_s, n);
                w.s(u"_Nome"_s, kDayNames[std::clamp(n, 1, 7) - 1]);
            });
            // A day's timers are appended while that day is the current row, and the three copies
            // follow their timer in the same way. Moving a copy out of this loop would attach its
            // rows to the wrong timer.
            for (int k = 1; k <= l.TimersPerDay; ++k) {
                tw.append([&](Writer& w) {
                    w.i(u"_ID"_s, k);
                    w.s(u"_Ora"_s, zeroTime);
                    w.s(u"_Nome"_s, u"TEMPORIZADOR N°"_s + QString::number(k));
                });
                // Users take their text from a separate list, while partitions and outputs share
                // one. In both lists the default is entry 2, counted from 0.
                copyRows(tuw, users, TimerUserLinkNames().at(2));
                copyRows(tpw, partitionsList, TimerLinkNames().at(2));
                copyRows(tow, outputs, TimerLinkNames().at(2));
            }
        }
    }

    void addHolidays()
    {
        Writer ew(need(dm.CDSet_Time_Esclusione_Data));
        // Day and month without a year: with a slash as separator the text is 00/00. Both ends of
        // a period start with it.
        const QString zeroDate = u"00"_s + dsep + u"00"_s;
        for (int n = 1; n <= l.ExclPeriods; ++n) {
            ew.append([&](Writer& w) {
                w.i(u"_ID"_s, n);
                w.s(u"_Nome"_s, u"PERIODO"_s + QString::number(n));
                w.s(u"_Data1"_s, zeroDate);
                w.s(u"_Data2"_s, zeroDate);
            });
        }
    }

    void addSystemEvents()
    {
        Writer sw(need(dm.CDSet_Eventi_Sistema));
        for (int n = 1; n <= l.SysEventRows; ++n) {
            sw.append([&](Writer& w) {
                w.i(u"_ID"_s, n);
                // The clamp keeps the index inside the 23 names. Should SysEventRows ever be
                // larger, the extra rows would repeat the last name instead of reading past the
                // array.
                w.s(u"_Nome"_s, kSystemEvents[std::clamp(n, 1, 23) - 1]);
                w.sRange(u"_Tel"_s, 1, 8, CallTypeNames().at(0));
            });
        }
    }

    void addReportCodes()
    {
        Writer fw(need(dm.CDSet_FPT));
        for (int n = 1; n <= l.FptRows; ++n) {
            fw.append([&](Writer& w) {
                w.i(u"_ID"_s, n);
                w.s(u"_Nome"_s, kReportCodes[std::clamp(n, 1, 15) - 1]);
                // The same 00 that zones and users receive in their _FPT_ fields, so a new
                // installation starts with one common code text.
                w.s(u"_Code"_s, u"00"_s);
            });
        }
    }

    void addDictionary()
    {
        Writer mw(need(dm.CDSet_Messaggi));
        // Unlike in the other numbered loops, numbering starts at 0, because _ID is the word's
        // index to which the _IMsg fields refer. The 187 rows have the numbers 0 to 186.
        for (int n = 0; n < l.MessageRows; ++n) {
            mw.append([&](Writer& w) {
                w.i(u"_ID"_s, n);
                // FixedWords is 1 for models 4 to 7, which take the list in this file. Models 1 to
                // 3 take the program's vocabulary, which has to hold at least 187 words because
                // at() needs a valid index.
                w.s(u"_Messaggio"_s, ModelLimits::forModel(model).FixedWords
                                         ? kWordsModels4To7[std::clamp(n, 0, 186)]
                                         : VocabularyWords().at(n));
            });
        }
    }
};

// The sections of the installation in the master's insert buffer, in the order that keeps
// the field rules from changing any of these values.
void buildSections(DataModule& dm, int model, const InstallationDefaults& d)
{
    SectionBuilder b{dm, model, d};
    b.addZones();
    b.addAdaptation();
    b.addOutputs();
    b.addUsers();
    b.addPhones();
    b.addExpansions();
    b.addKeypads();
    b.addRfidReaders();
    b.addPartitions();
    b.addPrograms();
    b.addGroups();
    b.addSingleRows();
    b.addRadio868();
    b.addRadio433();
    b.addContactIdPhones();
    b.addContactIdEvents();
    b.addTimers();
    b.addHolidays();
    b.addSystemEvents();
    b.addReportCodes();
    b.addDictionary();
}

} // namespace

bool DataModule::AddDataSet(int modelIndex)
{
    ClientDataSet* master = CDSet_Kestrova;
    if (master == nullptr || !master->Active() || modelIndex < 1 || modelIndex > 7) {
        messageBox(newInstallationFailedText(), MsgButtons::Ok, MsgIcon::Critical);
        return false;
    }
    const std::vector<ClientDataSet*>& all = dataSets_; // parents before children
    // Enabled again before the message below.
    std::optional<ControlsSuspended> suspended(std::in_place, all);
    const ModelLimits previousLimits = Limits;
    bool ok = false;
    try {
        QuietRules quiet(*this);
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            (*it)->CheckBrowseMode();
        const InstallationDefaults defaults = InstallationDefaults::fromSettings();
        // The largest number + 1: the row count + 1 would repeat a number after a delete.
        int newId = 1;
        const int idIndex = master->def().fieldIndex(u"_ID"_s);
        for (int i = 0; i < master->RecordCount(); ++i)
            newId = std::max(newId, master->valueAt(i, idIndex).toInt() + 1);

        master->Append();
        try {
            Writer mw(master);
            fillInstallationRow(mw, newId, modelIndex, defaults);
            SelectSystem(modelIndex);
            buildSections(*this, modelIndex, defaults);
            master->Post();
            ok = true;
        } catch (...) {
            for (auto it = all.rbegin(); it != all.rend(); ++it) {
                if ((*it)->state() == ClientDataSet::State::Edit ||
                    (*it)->state() == ClientDataSet::State::Insert)
                    (*it)->Cancel();
            }
            throw;
        }
    } catch (const std::exception&) {
        Limits = previousLimits;
    }
    if (ok) {
        for (ClientDataSet* ds : all) {
            if (ds != master && ds->Active())
                ds->First();
        }
    }
    suspended.reset();
    if (!ok)
        messageBox(newInstallationFailedText(), MsgButtons::Ok, MsgIcon::Critical);
    return ok;
}

} // namespace kestrova
