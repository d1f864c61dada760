#include "ui/pages/parameters/parameterpanels.h"

using namespace Qt::Literals::StringLiterals;

namespace kestrova {

namespace {

using K = ParamKind;
using S = ParamSource;

// Builds the rows of one panel at a time.
class Rows {
public:
    explicit Rows(QList<ParamControl>& rows) : rows_(rows) {}

    // Sets the panel and source that later rows inherit until the next call, so it has to come
    // before the rows it covers. Calling it again with the same panel and another source lets one
    // panel mix rows from both sources.
    void panel(const QString& name, S source)
    {
        panel_ = name;
        source_ = source;
    }
    // Copies the current panel and source into a new row and appends it; the typed helpers below
    // all go through here. The returned reference points into the list, so a caller may set extras
    // such as hidden or columns on it at once, but must not keep it past the next append, which
    // can move the elements.
    ParamControl& add(const QStringList& group, const QString& name, const QString& field, K kind,
                      const QString& label = {}, const QString& labelName = {})
    {
        ParamControl c;
        c.panel = panel_;
        c.group = group;
        c.name = name;
        c.label = label;
        c.labelName = labelName;
        c.source = source_;
        c.field = field;
        c.kind = kind;
        rows_.append(c);
        return rows_.last();
    }
    // The label is optional because many of these rows carry their wording in the group title
    // instead.
    ParamControl& onOff(const QStringList& group, const QString& name, const QString& field,
                        const QString& label = {})
    {
        return add(group, name, field, K::OnOff, label);
    }
    // Unlike onOff(), this one requires a caption, as several checks can share one group and have
    // to be told apart, such as the partition boxes of the siren panel.
    ParamControl& check(const QStringList& group, const QString& name, const QString& field,
                        const QString& caption)
    {
        return add(group, name, field, K::Check, caption);
    }
    ParamControl& combo(const QStringList& group, const QString& name, const QString& field,
                        const QString& label = {}, const QString& labelName = {})
    {
        return add(group, name, field, K::Combo, label, labelName);
    }
    ParamControl& radio(const QStringList& group, const QString& name, const QString& field,
                        const QString& caption = {})
    {
        return add(group, name, field, K::Radio, caption);
    }
    ParamControl& edit(const QStringList& group, const QString& name, const QString& field,
                       const QString& label = {}, const QString& labelName = {})
    {
        return add(group, name, field, K::Edit, label, labelName);
    }
    ParamControl& password(const QStringList& group, const QString& name, const QString& field,
                           const QString& label)
    {
        return add(group, name, field, K::Password, label);
    }

private:
    // Refers to the caller's list, which has to outlive this object. In buildControls() the list
    // is declared before the builder, so it is also destroyed after it.
    QList<ParamControl>& rows_;
    QString panel_;
    // A starting value only: in buildControls() a panel() call replaces it before the first row is
    // added.
    S source_ = S::ParVari;
};

// Marks a row as depending on the Boolean `field` and hands the same row back, so the call can
// wrap a Rows helper and still be followed by further settings. With `whenOn` false the sense is
// reversed and the row depends on that field being off.
ParamControl& enabledBy(ParamControl& c, const QString& field, bool whenOn = true)
{
    c.enabledBy = field;
    c.enabledWhenOn = whenOn;
    return c;
}

// Appends the number without padding, so the stem DBCheckBox with 21 gives DBCheckBox21.
QString n(const QString& stem, int k)
{
    return stem + QString::number(k);
}

QList<ParamControl> buildControls()
{
    QList<ParamControl> list;
    Rows r(list);

    // ---- other parameters ------------------------------------------------------------------
    r.panel(TamperPanel, S::ParVari);
    r.combo({u"TAMPER  AP"_s}, u"DBComboBox18"_s, u"_TipoTamperLinea"_s, u"HABILITADO"_s);
    r.onOff({u"TAMPER  AP"_s}, u"DBCheckBox35"_s, u"_TamperLinea"_s);
    r.onOff({u"ARMADO RAPIDO"_s}, u"DBCheckBox16"_s, u"_InserimentoRapido"_s);
    r.onOff({u"SPEAKERPHONE"_s}, u"DBCheckBox38"_s, u"_VivaVoce"_s);
    r.onOff({u"MANTENIMIENTO "_s}, u"DBCheckBox6"_s, u"_Manutenzione"_s);
    r.onOff({}, u"DBCheckBox34"_s, u"_TampeCentrale"_s, u"TAMPER SISTEMA"_s);
    r.onOff({}, u"DBCheckBox17"_s, u"_TamperPeriferiche"_s, u"TAMPER PERIFERICOS"_s);

    r.panel(SirenPanel, S::ParVari);
    r.combo({}, u"DBComboBox17"_s, u"_TempoSirena"_s, u"DURACIÓN SIRENA(Sec.)"_s);
    r.combo({}, u"DBComboBox16"_s, u"_CicliSirena"_s, u"CICLOS DE SIRENA"_s);
    r.combo({}, u"DBComboBox15"_s, u"_PausaSirena"_s, u"PAUSA DE SIRENA(Sec.)"_s);
    r.onOff({u"SIRENA EN TECLADO"_s}, u"DBCheckBox19"_s, u"_SirenaInTastiera"_s);
    {
        const QStringList local{u"SQUAWK"_s, u"Activar"_s, u"LOCAL"_s};
        for (int k = 1; k <= 8; ++k)
            r.check(local, n(u"DBCheckBox"_s, 20 + k), n(u"_Sqk_Local_Pz"_s, k),
                    n(u"Partición."_s, k));
        const QStringList remote{u"SQUAWK"_s, u"Activar"_s, u"REMOTO"_s};
        const int boxes[8] = {29, 30, 31, 32, 33, 41, 48, 49};
        for (int k = 1; k <= 8; ++k)
            r.check(remote, n(u"DBCheckBox"_s, boxes[k - 1]), n(u"_Sqk_Remote_Pz"_s, k),
                    n(u"Partición."_s, k));
        const QStringList wireless{u"SQUAWK"_s, u"SIRENa INALAMBRICA"_s};
        r.check(wireless, u"DBCheckBox114"_s, u"_InsVisivo"_s, u"Arming/Disarming Visual"_s);
        r.check(wireless, u"DBCheckBox115"_s, u"_InsSonoro"_s, u"Arming/Disarming Sonido"_s);
        r.check(wireless, u"DBCheckBox116"_s, u"_MemVisiva"_s, u"Memoria Alarma"_s);
        r.check(wireless, u"DBCheckBox117"_s, u"_MemSonora"_s, u"Memoria Alarma"_s).hidden = true;
        r.combo({u"SQUAWK"_s, u"SIRENA CABLE"_s, u"RETARDO SQUAWK"_s}, u"DBComboBox39"_s,
                u"_Sqk_Time"_s);
    }

    r.panel(En50131Panel, S::ParVari);
    r.radio({u"CARGA DE BATERÍA"_s}, u"DBRadioGroup2"_s, u"_RicaricaBatteria"_s);
    r.combo({u"CICLOS DE AUTOEXCLUSION"_s}, u"DBComboBox23"_s, u"_CicliAutoesc"_s);
    r.onOff({u"MOSTRAR ESTADO"_s}, u"DBCheckBox11"_s, u"_VisualizzaStatoImp"_s);
    r.onOff({u"MOSTRAR ZONA"_s}, u"DBCheckBox10"_s, u"_VisualizzaZone"_s);
    r.combo({u"TIEMPO FALLA VAC(min.)"_s}, u"DBComboBox22"_s, u"_TimeNo220"_s);
    r.onOff({}, u"DBCheckBox39"_s, u"_EN50131"_s);

    r.panel(DialerPanel, S::ParVari);
    r.onOff({u"ACEPTAR LLAMADAS"_s}, u"DBCheckBox36"_s, u"_AccettaChiamate"_s);
    r.onOff({u"HABILITAR RING"_s}, u"DBCheckBox37"_s, u"_SquilloPassante"_s);
    {
        const QStringList start{u"AUTOTEST (h)"_s};
        r.combo(start, u"DBComboBox19"_s, u"_LifeTestHourStart"_s, u"HORAS"_s);
        r.combo(start, u"DBComboBox51"_s, u"_LifeTestMinStart"_s, u"MINUTOS."_s);
        const QStringList interval{u"AUTOTEST (h)"_s, u"INTERVALO"_s};
        r.combo(interval, u"DBComboBox48"_s, u"_LifeTestDay"_s, u"DIAS"_s);
        r.combo(interval, u"DBComboBox49"_s, u"_LifeTestHour"_s, u"HORAS"_s);
        r.combo(interval, u"DBComboBox50"_s, u"_LifeTesMin"_s, u"MINUTOS"_s);
    }
    r.combo({u"RETARDO ENTRE EVENTOS(Sec.)"_s}, u"DBComboBox21"_s, u"_DelayEventi"_s);
    r.combo({u"NÚMERO RINGS"_s}, u"DBComboBox20"_s, u"_SquilliRisposta"_s);

    r.panel(WirelessPanel, S::ParVari);
    r.radio({u"TIPO DE SEÑAL DE APRENDIZAJE"_s}, u"DBRadioGroup4"_s, u"_TipoApprendimento"_s);
    r.onOff({u"SATURACIÓN RADIO"_s}, u"DBCheckBox40"_s, u"_SaturazioneRadio"_s);
    r.onOff({u"RUIDO RADIO"_s}, u"DBCheckBox2"_s, u"_DisturboRadio"_s);

    r.panel(ClockPanel, S::ParVari);
    r.check({}, u"DBCheckBox82"_s, u"_Ora_legale"_s, u"LEGAL HOURS"_s);
    r.add({}, u"CheckBox1"_s, {}, K::Clock, u"Hora actual"_s);

    // ---- arming block ----------------------------------------------------------------------
    r.panel(ArmingLockPanel, S::ParVari);
    {
        const QString outer = u"BLOQUEO ARMADO"_s;
        r.onOff({outer, u"FALLA DE VAC"_s}, u"DBCheckBox42"_s, u"_BLKNO220"_s);
        r.onOff({outer, u"BATERÍA"_s}, u"DBCheckBox43"_s, u"_BLKbatteria"_s);
        r.onOff({outer, u"FALLA SEÑAL GSM"_s}, u"DBCheckBox47"_s, u"_BLKGSM"_s);
        r.onOff({outer, u"TAMPER PERIFERICO"_s}, u"DBCheckBox46"_s, u"_BLKTamperPeriferica"_s);
        r.onOff({outer, u"TAMPER LINEA"_s}, u"DBCheckBox45"_s, u"_BLKTamperLinea"_s);
        r.onOff({outer, u"TAMPER"_s}, u"DBCheckBox44"_s, u"_BLKTamper"_s);
        r.onOff({outer, u"FALLA LINEA TELEFONICA"_s}, u"DBCheckBox7"_s, u"_BLKPSTN"_s);
        r.onOff({outer, u"FALLA DE INTERCONEXION"_s}, u"DBCheckBox12"_s,
                u"_BLKGuastoInterconnessione"_s);
        r.onOff({outer, u"ARMADO BLOQUEADO POR INACTIVIDAD INALÁMBRICA"_s}, u"DBCheckBox107"_s,
                u"_BLKNORadioActiv"_s);
    }

    // ---- PSTN ------------------------------------------------------------------------------
    r.panel(PstnPanel, S::Master);
    {
        const QString outer = u"PSTN"_s;
        r.onOff({outer, u"CONTROL DE LINEA"_s}, u"DBCheckBox8"_s, u"_PSTN_LineControl"_s);
        r.onOff({outer, u"VERIFICA TONO DIAL"_s}, u"DBCheckBox4"_s, u"_PSTN_dialtoneControl"_s);
        r.combo({outer, u"VERIFICA TONO DIAL"_s}, u"DBComboBox41"_s, u"_PSTN_CallDelay"_s,
                u"Esperando marcación"_s);
        r.combo({outer, u"ADEMCO CALL"_s}, u"DBComboBox8"_s, u"_PSTN_ContactIdPriority"_s);
        r.combo({outer, u"LLAMAD DE VOZ"_s}, u"DBComboBox4"_s, u"_PSTN_VoicePriority"_s);
        r.onOff({outer, u"PSTN ON/OFF"_s}, u"DBCheckBox3"_s, u"_PSTN_Notify"_s);
        r.combo({outer, u"AMPLITUD DTMF EN PSTN"_s}, u"DBComboBox26"_s, u"_PSTN_AmpDTMF"_s);
        r.combo({outer, u"SKYP RESPUESTA MAQUINA"_s}, u"DBComboBox27"_s, u"_PSTN_SkypSegretery"_s);
        r.combo({outer, u"PAUSA RINGBACK"_s}, u"DBComboBox25"_s, u"_PSTN_PauseRingB"_s);
        r.onOff({outer, u"VERIFICAR RINGBACK"_s}, u"DBCheckBox5"_s, u"_PSTN_CtrlRingB"_s);
    }

    // ---- network ---------------------------------------------------------------------------
    r.panel(NetworkPanel, S::Master);
    {
        const QString outer = u"NETWORK SETUP"_s;
        const QStringList lan{outer, u"CONFIGURACION LAN"_s};
        r.check(lan, u"DBCheckBox13"_s, u"_Net_DHCP"_s, u"DHCP"_s);
        // The panel takes its address from the network while DHCP is on.
        const auto address = [&](const QString& name, const QString& field, const QString& label) {
            enabledBy(r.edit(lan, name, field, label), u"_Net_DHCP"_s, false).kind =
                ParamKind::Address;
        };
        address(u"DBEdit3"_s, u"_Net_LocalIPAddress"_s, u"Direccion IP"_s);
        address(u"DBEdit4"_s, u"_Net_LocalSubAddress"_s, u"Mascara de Red"_s);
        address(u"DBEdit5"_s, u"_Net_LocalGwAddress"_s, u"Gateway"_s);
        address(u"DBEdit6"_s, u"_Net_DNS1"_s, u"DNS1"_s);
        address(u"DBEdit7"_s, u"_Net_DNS2"_s, u"DNS2"_s);

        const QStringList gprs{outer, u"CONFIGURACION GPRS"_s};
        r.onOff(gprs, u"DBCheckBox20"_s, u"_Net_GPRS_Enable"_s);
        const QString gprsOn = u"_Net_GPRS_Enable"_s;
        enabledBy(r.edit(gprs, u"DBEdit12"_s, u"_Net_GPRS_APN"_s, u"APN"_s), gprsOn);
        enabledBy(r.edit(gprs, u"DBEdit15"_s, u"_Net_GPRS_UserName"_s, u"Nombre Usuario"_s),
                  gprsOn);
        enabledBy(r.password(gprs, u"DBEdit16"_s, u"_Net_GPRS_PSW"_s, u"Contraseña"_s), gprsOn);

        r.check({outer}, u"DBCheckBox50"_s, u"_Net_Cloud_Enable"_s, u"HABILITAR SERVICIO CLOUD"_s);
        const QString cloudOn = u"_Net_Cloud_Enable"_s;
        const QStringList id{outer, u"IDENTIFICACIÓN"_s};
        enabledBy(r.edit(id, u"DBEdit1"_s, u"_Net_UserName"_s, u"ID USUARIO"_s), cloudOn);
        enabledBy(r.password(id, u"DBEdit2"_s, u"_Net_PSW"_s, u"CONTRASEÑA"_s), cloudOn);
        enabledBy(r.edit(id, u"DBEdit33"_s, u"_NomeSistema"_s, u"NOMBRE DEL SISTEMA"_s), cloudOn);
        const QStringList cloud{outer, u"CLOUD"_s};
        // The relay name and paths travel in blocks of 64 characters.
        const auto relay = [&](const QString& name, const QString& field, const QString& label,
                               bool hidden) {
            ParamControl& c = enabledBy(r.edit(cloud, name, field, label), cloudOn);
            c.maxLength = 64;
            c.hidden = hidden;
        };
        relay(u"DBEdit8"_s, u"_Net_CloudName"_s, u"DOMINIO"_s, false);
        relay(u"DBEdit9"_s, u"_Net_URL1"_s, u"URL1"_s, false);
        relay(u"DBEdit10"_s, u"_Net_URL2"_s, u"URL2"_s, true);
        relay(u"DBEdit11"_s, u"_Net_URL3"_s, u"URL3"_s, true);
        const QStringList notify{outer, u"NOTIFICACION"_s};
        enabledBy(r.check(notify, u"DBCheckBox14"_s, u"_NET_Notify_Ins"_s, u"ARMADO"_s), cloudOn);
        enabledBy(r.check(notify, u"DBCheckBox15"_s, u"_Net_Notify_Utenti"_s, u"USUARIOS"_s),
                  cloudOn);
        enabledBy(r.check(notify, u"DBCheckBox18"_s, u"_Net_Notify_Allarmi"_s, u"ALARMAS"_s),
                  cloudOn);
    }

    // ---- priorities ------------------------------------------------------------------------
    r.panel(PriorityPanel, S::Master);
    {
        const QStringList group{u"PRIORIDAD"_s};
        const QStringList names{u"DBRadioGroup3"_s, u"DBRadioGroup5"_s, u"DBRadioGroup6"_s,
                                u"DBRadioGroup7"_s};
        for (int k = 1; k <= 4; ++k)
            r.radio(group, names.at(k - 1), n(u"_Net_Priority"_s, k), n(u"#"_s, k));
    }

    // ---- phone book: call parameters -------------------------------------------------------
    r.panel(PhoneCallPanel, S::ParVari);
    r.combo({u"INTENTOS DE LLAMADA"_s}, u"DBComboBox35"_s, u"_NumTentativiChiamate"_s);
    r.combo({u"TIEMPO ENTRE INTENTOS DE LLAMADA"_s}, u"DBComboBox34"_s,
            u"_TempoTentativiChiamate"_s);
    r.combo({u"ESPERANDO RESPUESTA"_s}, u"DBComboBox37"_s, u"_AttesaRisposta"_s);
    r.combo({u"REPETICIÓN MENSAJE"_s}, u"DBComboBox36"_s, u"_RipetizioneMessaggio"_s);
    r.panel(PhoneCallPanel, S::Master);
    r.edit({u"RESET CODIGO DE LLAMADA"_s}, u"DBEdit14"_s, u"_PswReset"_s);

    // ---- Contact ID: network parameters ----------------------------------------------------
    r.panel(ContactIdNetworkPanel, S::Master);
    {
        const QString cms = u"CMS PARAMETERS"_s;
        const QStringList monitor{cms, u"Sorvani LIFE TEST MONITOR"_s};
        r.edit(monitor, u"DBEdit19"_s, u"_Net_GPRS_MonitorAddress"_s, u"IP:"_s, u"Label26"_s);
        r.edit(monitor, u"DBEdit23"_s, u"_Net_GPRS_MonitorPort"_s, u"PUERTO:"_s, u"Label27"_s);
        r.edit(monitor, u"DBEdit24"_s, u"_Net_GPRS_Monitor_ID"_s, u"ID:"_s, u"Label28"_s);
        r.combo(monitor, u"DBComboBox31"_s, u"_Net_GPRS_Monitor_Timeout"_s, u"INTERVALO(Min.):"_s,
                u"Label29"_s);
        // The receivers beside the monitor, the SMS number below: the page fits its window.
        const QStringList receivers{cms, u"IP-DOMINIO/PUERTO"_s};
        r.radio(receivers, u"DBRadioGroup18"_s, u"_Net_ADEMCO_Codifica"_s).columns = 3;
        r.combo(receivers, u"DBComboBox33"_s, u"_Net_GPRS_Session_Timeout"_s,
                u"TIEMPO DE SESION(Sec.):"_s, u"Label30"_s);
        r.edit(receivers, u"DBEdit17"_s, u"_Net_GPRS_RemoteAddress1"_s, u"IP:"_s, u"Label22"_s);
        r.edit(receivers, u"DBEdit21"_s, u"_Net_GPRS_RemotePort1"_s, u"PUERTO:"_s, u"Label23"_s);
        r.radio(receivers, u"DBRadioGroup19"_s, u"_Net_GPRS_IP1Proto"_s).columns = 2;
        r.edit(receivers, u"DBEdit18"_s, u"_Net_GPRS_RemoteAddress2"_s, u"IP:(Backup)"_s,
               u"Label24"_s);
        r.edit(receivers, u"DBEdit22"_s, u"_Net_GPRS_RemotePort2"_s, u"PUERTO:(Backup)"_s,
               u"Label25"_s);
        r.radio(receivers, u"DBRadioGroup20"_s, u"_Net_GPRS_IP2Proto"_s).columns = 2;
        r.edit({cms, u"PHONE NUM. (SMS BACKUP)"_s}, u"DBEdit20"_s, u"_Net_GPRS_SMS"_s, u"N°:"_s,
               u"Label31"_s);
    }

    // ---- Contact ID: system parameters -----------------------------------------------------
    r.panel(ContactIdSystemPanel, S::Master);
    for (int k = 1; k <= 8; ++k)
        r.edit({u"ID SISTEMA"_s}, n(u"DBEdit"_s, 24 + k), n(u"_ContactID_IDImp"_s, k),
               n(u"ID PARTICION "_s, k), n(u"Label"_s, 31 + k));
    r.panel(ContactIdSystemPanel, S::ParVari);
    {
        const QString calls = u"PARAMETRI DI CHIAMATA"_s;
        r.combo({calls, u"MAX INTENTOS"_s}, u"DBComboBox6"_s, u"_IDC_NumTentativi"_s);
        r.onOff({calls, u"RESTAURACIÓN ZONA"_s}, u"DBCheckBox1"_s, u"_IDC_RipristinoZone"_s);
        r.onOff({calls, u"RESTAURACIÓN ZONA RETARDADA"_s}, u"DBCheckBox9"_s,
                u"_IDC_RitardoRipristino"_s);
        r.combo({calls, u"AMPLITUD DTMF EN GSM"_s}, u"DBComboBox46"_s, u"_IDC_AmpImpulso"_s);
    }

    // ---- timers ----------------------------------------------------------------------------
    r.panel(TimerWarningPanel, S::Master);
    r.combo({u"ALERTA TIEMPO"_s}, u"DBComboBox28"_s, u"_Timer_TempoPreavviso"_s);

    return list;
}

// Holds what a group has beyond its title: an object name, a hidden flag or a column count. Groups
// with none of these, such as those of En50131Panel, have no entry.
QList<ParamGroup> buildGroups()
{
    // The defaults describe a visible group with one column. The values fill ParamGroup by
    // position, so their order has to follow the order of its members.
    const auto g = [](const QString& panel, const QStringList& path, const QString& name,
                      bool hidden = false, int columns = 1) {
        return ParamGroup{panel, path, name, hidden, columns};
    };
    // A path names one level only, so SQUAWK and the Activar group inside it have separate
    // entries. Hiding a group is also separate from hiding a control: ACEPTAR LLAMADAS, HABILITAR
    // RING and LLAMAD DE VOZ are hidden here, while their rows in buildControls() are not marked.
    return {
        g(TamperPanel, {u"SPEAKERPHONE"_s}, u"GroupBox37"_s),
        g(SirenPanel, {u"SQUAWK"_s}, {}, false, 2),
        g(SirenPanel, {u"SQUAWK"_s, u"Activar"_s}, {}, false, 2),
        g(DialerPanel, {u"ACEPTAR LLAMADAS"_s}, {}, true),
        g(DialerPanel, {u"HABILITAR RING"_s}, {}, true),
        g(DialerPanel, {u"RETARDO ENTRE EVENTOS(Sec.)"_s}, u"GroupBox98"_s),
        g(DialerPanel, {u"NÚMERO RINGS"_s}, u"GroupBox99"_s),
        g(ArmingLockPanel, {u"BLOQUEO ARMADO"_s}, {}, false, 3),
        g(ArmingLockPanel, {u"BLOQUEO ARMADO"_s, u"FALLA LINEA TELEFONICA"_s}, u"GroupBox55"_s),
        g(PstnPanel, {u"PSTN"_s}, {}, false, 3),
        g(PstnPanel, {u"PSTN"_s, u"ADEMCO CALL"_s}, u"GroupBox46"_s),
        g(PstnPanel, {u"PSTN"_s, u"LLAMAD DE VOZ"_s}, u"GroupBox45"_s, true),
        g(PstnPanel, {u"PSTN"_s, u"SKYP RESPUESTA MAQUINA"_s}, u"GroupBox80"_s),
        g(NetworkPanel, {u"NETWORK SETUP"_s}, {}, false, 2),
        g(NetworkPanel, {u"NETWORK SETUP"_s, u"CONFIGURACION LAN"_s}, u"GroupBox121"_s),
        g(PriorityPanel, {u"PRIORIDAD"_s}, {}, false, 4),
        g(PhoneCallPanel, {u"INTENTOS DE LLAMADA"_s}, u"GroupBox69"_s),
        g(PhoneCallPanel, {u"TIEMPO ENTRE INTENTOS DE LLAMADA"_s}, u"GroupBox107"_s),
        g(PhoneCallPanel, {u"ESPERANDO RESPUESTA"_s}, u"GroupBox108"_s),
        g(PhoneCallPanel, {u"REPETICIÓN MENSAJE"_s}, u"GroupBox109"_s),
        g(PhoneCallPanel, {u"RESET CODIGO DE LLAMADA"_s}, u"GroupBox67"_s),
        g(ContactIdNetworkPanel, {u"CMS PARAMETERS"_s}, u"GroupBox49"_s, false, 2),
        g(ContactIdNetworkPanel, {u"CMS PARAMETERS"_s, u"Sorvani LIFE TEST MONITOR"_s},
          u"GroupBox127"_s),
        g(ContactIdNetworkPanel, {u"CMS PARAMETERS"_s, u"PHONE NUM. (SMS BACKUP)"_s},
          u"GroupBox128"_s),
        g(ContactIdNetworkPanel, {u"CMS PARAMETERS"_s, u"IP-DOMINIO/PUERTO"_s}, u"GroupBox75"_s),
        g(ContactIdSystemPanel, {u"ID SISTEMA"_s}, u"GroupBox129"_s),
        g(ContactIdSystemPanel, {u"PARAMETRI DI CHIAMATA"_s}, u"GroupBox74"_s, false, 2),
        g(ContactIdSystemPanel, {u"PARAMETRI DI CHIAMATA"_s, u"MAX INTENTOS"_s}, u"GroupBox111"_s),
        g(ContactIdSystemPanel, {u"PARAMETRI DI CHIAMATA"_s, u"RESTAURACIÓN ZONA"_s},
          u"GroupBox113"_s),
        g(ContactIdSystemPanel, {u"PARAMETRI DI CHIAMATA"_s, u"RESTAURACIÓN ZONA RETARDADA"_s},
          u"GroupBox114"_s),
        g(ContactIdSystemPanel, {u"PARAMETRI DI CHIAMATA"_s, u"AMPLITUD DTMF EN GSM"_s},
          u"GroupBox104"_s),
        g(TimerWarningPanel, {u"ALERTA TIEMPO"_s}, u"GroupBox118"_s),
    };
}

} // namespace

const QList<ParamControl>& parameterControls()
{
    // Built on the first call, which the language makes thread-safe for a local static. Later
    // calls return the same unchanged list, so references to its rows stay valid while the program
    // runs.
    static const QList<ParamControl> controls = buildControls();
    return controls;
}

const QList<ParamGroup>& parameterGroups()
{
    static const QList<ParamGroup> groups = buildGroups();
    return groups;
}

QStringList parameterPanelNames()
{
    QStringList names;
    // Keeps the order of first appearance. A panel opened twice for two sources, like
    // PhoneCallPanel, is added once, and a panel with a group entry but no control would not
    // appear.
    for (const ParamControl& c : parameterControls()) {
        if (!names.contains(c.panel))
            names.append(c.panel);
    }
    return names;
}

} // namespace kestrova
