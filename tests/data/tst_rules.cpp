#include "data/datamodule.h"
#include "data/rules.h"
#include "data/storedtext.h"
#include "datamodulefixture.h"
#include "lang/localetexts.h"
#include "lang/vocabulary.h"
#include "link/linkstate.h"

#include <QTest>

using namespace kestrova;
using namespace Qt::StringLiterals;

namespace {

// Writes one field of row recNo and posts it, as a grid or the codec does.
void store(ClientDataSet* ds, int recNo, const QString& field, const QVariant& v)
{
    // The cursor stays on recNo afterwards. Tests that need the rule to search for its rows move
    // the cursor away again before the store under test.
    ds->SetRecNo(recNo);
    ds->Edit();
    ds->FieldByName(field).SetValue(v);
    ds->Post();
}

QVariant at(ClientDataSet* ds, int recNo, const QString& field)
{
    // Reading moves the cursor too, so a check of RecNo has to come before the first call of this
    // helper on the same data set.
    ds->SetRecNo(recNo);
    return ds->FieldByName(field).Value();
}

// Links input k of device slot `slot` to a zone.
void link(ClientDataSet* devices, int slot, int k, int zone, const QString& name)
{
    // Number and name go into one edit because an input holds both: k = 2 writes _In2 and _Input2.
    // A zone number of 0 with an empty name is the unlinked state the tests look for.
    devices->SetRecNo(slot);
    devices->Edit();
    devices->FieldByName(u"_In"_s + QString::number(k)).SetAsInteger(zone);
    devices->FieldByName(u"_Input"_s + QString::number(k)).SetAsString(name);
    devices->Post();
}

QString wireless()
{
    // Position 3 is the same entry that the expansion table below lists as the wireless type, so a
    // reordering of ZoneTypeNames affects both places.
    return ZoneTypeNames().at(3);
}

// Replaces the separators of a "hh:mm:ss" pattern by the system's.
QString sys(QString text, const QString& sep)
{
    // One call serves times and dates, since a pattern holds either colons or slashes. Just the
    // first character of sep is used, so sep must not be empty.
    return text.replace(u':', sep.at(0)).replace(u'/', sep.at(0));
}

} // namespace

class TestRules : public QObject {
    Q_OBJECT
private slots:
    // ---- time and date texts ----

    void timeAndDateCorrections_data()
    {
        QTest::addColumn<int>("kind"); // 0 pulse, 1 timer, 2 period
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Each part is limited on its own, with no carry into the next: 25 becomes 17, 70 becomes
        // 59 and 99 becomes 59.
        QTest::newRow("pulse above every limit") << 0 << u"25:70:99"_s << u"17:59:59"_s;
        QTest::newRow("pulse hour 17 is allowed") << 0 << u"17:00:00"_s << u"17:00:00"_s;
        QTest::newRow("pulse hour 18 cut to 17") << 0 << u"18:59:59"_s << u"17:59:59"_s;
        QTest::newRow("pulse minute 60") << 0 << u"01:60:00"_s << u"01:59:00"_s;
        // One bad digit clears the whole pair. The hour becomes 00, not 05, while minutes and
        // seconds keep their values.
        QTest::newRow("pulse blank hour digit") << 0 << u" 5:10:20"_s << u"00:10:20"_s;
        QTest::newRow("pulse blank second digit") << 0 << u"01:02:3 "_s << u"01:02:00"_s;
        QTest::newRow("pulse letter counts as blank") << 0 << u"1a:10:10"_s << u"00:10:10"_s;
        QTest::newRow("pulse mask placeholder counts as blank")
            << 0 << u"__:_5:10"_s << u"00:00:10"_s;
        QTest::newRow("pulse empty") << 0 << QString() << u"00:00:00"_s;
        // A text of the wrong length is not completed from the parts it has: 12:30 gives all
        // zeros, not 12:30:00.
        QTest::newRow("pulse short") << 0 << u"12:30"_s << u"00:00:00"_s;
        // The hour limit is 23 here, against 17 for a pulse, and cutting the hour leaves the
        // minutes alone.
        QTest::newRow("timer hour 24 keeps minutes") << 1 << u"24:30"_s << u"23:30"_s;
        QTest::newRow("timer minute 75") << 1 << u"08:75"_s << u"08:59"_s;
        QTest::newRow("timer valid stays") << 1 << u"23:59"_s << u"23:59"_s;
        // The digits are not padded: 8:5 has three characters where five are expected, so the
        // result is 00:00 and not 08:05.
        QTest::newRow("timer short") << 1 << u"8:5"_s << u"00:00"_s;
        QTest::newRow("timer non-digit minute") << 1 << u"08:x9"_s << u"08:00"_s;
        // Day and month have fixed limits of 31 and 12, so 35/13 ends as 31/12.
        QTest::newRow("date day 35 month 13") << 2 << u"35/13"_s << u"31/12"_s;
        QTest::newRow("date day 32 cut, 31 kept") << 2 << u"32/01"_s << u"31/01"_s;
        // There is no lower limit of 1. Zeros have to survive, because they are also the result
        // for a blank or empty date.
        QTest::newRow("date zeros stay") << 2 << u"00/00"_s << u"00/00"_s;
        QTest::newRow("date blank day") << 2 << u"  /05"_s << u"00/05"_s;
        QTest::newRow("date empty") << 2 << QString() << u"00/00"_s;
    }
    void timeAndDateCorrections()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // A second separator shows that the result is built with the one passed in, not with a
        // fixed colon.
        for (const QString& sep : {u":"_s, u"."_s}) {
            // Dates go in with their slash unchanged while the expected text takes sep. With a
            // dot, 35/13 must come out as 31.12, so the correction has to write the separator
            // itself and not copy it from the input.
            const QString in = kind == 2 ? text : sys(text, sep);
            const QString want = sys(expected, sep);
            const QString out = kind == 0   ? correctPulseTime(in, sep)
                                : kind == 1 ? correctTimerTime(in, sep)
                                            : correctPeriodDate(in, sep);
            QCOMPARE(out, want);
        }
    }

    void timeRulesCorrectTheStoredText()
    {
        DataModuleFixture f(6);
        const QString t = SystemTimeSeparator();
        const QString d = SystemDateSeparator();
        store(f.dm.CDSet_Uscite, 2, u"_PulseDelay"_s, sys(u"25:70:99"_s, t));
        QCOMPARE(at(f.dm.CDSet_Uscite, 2, u"_PulseDelay"_s).toString(), sys(u"17:59:59"_s, t));
        store(f.dm.CDSet_Uscite, 2, u"_PulseDuration"_s, QString());
        QCOMPARE(at(f.dm.CDSet_Uscite, 2, u"_PulseDuration"_s).toString(), sys(u"00:00:00"_s, t));
        store(f.dm.CDSet_Time_Timers, 3, u"_Ora"_s, sys(u"24:15"_s, t));
        QCOMPARE(at(f.dm.CDSet_Time_Timers, 3, u"_Ora"_s).toString(), sys(u"23:15"_s, t));
        store(f.dm.CDSet_Time_Esclusione_Data, 1, u"_Data2"_s, sys(u"35/13"_s, d));
        QCOMPARE(at(f.dm.CDSet_Time_Esclusione_Data, 1, u"_Data2"_s).toString(),
                 sys(u"31/12"_s, d));
        store(f.dm.CDSet_Time_Esclusione_Data, 1, u"_Data1"_s, sys(u"2x/05"_s, d));
        QCOMPARE(at(f.dm.CDSet_Time_Esclusione_Data, 1, u"_Data1"_s).toString(),
                 sys(u"00/05"_s, d));
    }

    // ---- zones ----

    void wirelessTypeKeepsTheWirelessZoneList()
    {
        DataModuleFixture f(6);
        ClientDataSet* zr = f.dm.CDSet_ZoneRadio;
        store(f.dm.CDSet_Ingressi, 5, u"_TipoIngresso"_s, wireless());
        store(f.dm.CDSet_Ingressi, 5, u"_TipoIngresso"_s, wireless());
        QCOMPARE(zr->RecordCount(), 2); // the placeholder and zone 5, once
        QCOMPARE(at(zr, 2, u"_ID"_s).toInt(), 5);
        QCOMPARE(at(zr, 2, u"_Nome"_s).toString(), u"ZONA 5"_s);
        store(f.dm.CDSet_Ingressi, 5, u"_TipoIngresso"_s, u"No configurada"_s);
        QCOMPARE(zr->RecordCount(), 1);
        QCOMPARE(at(zr, 1, u"_ID"_s).toInt(), 0);
    }

    void typeChangedTwiceInOneEdit()
    {
        DataModuleFixture f(6);
        link(f.dm.CDSet_DeviceRadio, 4, 1, 6, u"ZONA 6"_s);
        ClientDataSet* zones = f.dm.CDSet_Ingressi;
        zones->SetRecNo(6);
        zones->Edit();
        zones->FieldByName(u"_TipoIngresso"_s).SetAsString(wireless());
        link(f.dm.CDSet_DeviceRadio, 4, 1, 6, u"ZONA 6"_s);
        // Back to the type the edit started with: still a change from the wireless type.
        zones->FieldByName(u"_TipoIngresso"_s).SetAsString(u"No configurada"_s);
        zones->Post();
        QCOMPARE(f.dm.CDSet_ZoneRadio->RecordCount(), 1);
        QCOMPARE(at(f.dm.CDSet_DeviceRadio, 4, u"_In1"_s).toInt(), 0);
    }

    void wirelessListWithoutPlaceholderTakesNoRow()
    {
        DataModuleFixture f(6);
        f.dm.CDSet_ZoneRadio->First();
        f.dm.CDSet_ZoneRadio->Delete();
        store(f.dm.CDSet_Ingressi, 5, u"_TipoIngresso"_s, wireless());
        QCOMPARE(f.dm.CDSet_ZoneRadio->RecordCount(), 0);
    }

    void zoneTypeUnlinksDevicesOnlyOnARealChange_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("unlinked");
        const QString none = u"No configurada"_s;
        const QString sw = u"Switch Alarm"_s;
        QTest::newRow("wireless to none unlinks") << wireless() << none << true;
        QTest::newRow("none to wireless unlinks") << none << wireless() << true;
        QTest::newRow("wired to other wired unlinks") << none << sw << true;
        QTest::newRow("same wireless type stored again keeps links")
            << wireless() << wireless() << false;
        QTest::newRow("same wired type stored again keeps links") << sw << sw << false;
    }
    void zoneTypeUnlinksDevicesOnlyOnARealChange()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(bool, unlinked);
        DataModuleFixture f(6);
        store(f.dm.CDSet_Ingressi, 3, u"_TipoIngresso"_s, before);
        link(f.dm.CDSet_DeviceRadio, 10, 2, 3, u"ZONA 3"_s);
        link(f.dm.CDSet_DeviceRadio800, 20, 5, 3, u"ZONA 3"_s);
        link(f.dm.CDSet_DeviceRadio800, 21, 1, 4, u"ZONA 4"_s); // another zone: never touched
        f.dm.CDSet_DeviceRadio800->SetRecNo(7);
        store(f.dm.CDSet_Ingressi, 3, u"_TipoIngresso"_s, after);
        QCOMPARE(at(f.dm.CDSet_DeviceRadio, 10, u"_In2"_s).toInt(), unlinked ? 0 : 3);
        QCOMPARE(at(f.dm.CDSet_DeviceRadio, 10, u"_Input2"_s).toString(),
                 unlinked ? QString() : u"ZONA 3"_s);
        QCOMPARE(at(f.dm.CDSet_DeviceRadio800, 20, u"_In5"_s).toInt(), unlinked ? 0 : 3);
        QCOMPARE(at(f.dm.CDSet_DeviceRadio800, 20, u"_Input5"_s).toString(),
                 unlinked ? QString() : u"ZONA 3"_s);
        QCOMPARE(at(f.dm.CDSet_DeviceRadio800, 21, u"_In1"_s).toInt(), 4);
    }

    void rulesPutTheCursorBack()
    {
        DataModuleFixture f(6);
        link(f.dm.CDSet_DeviceRadio, 10, 1, 3, u"ZONA 3"_s);
        f.dm.CDSet_DeviceRadio->SetRecNo(40);
        f.dm.CDSet_ContactID_Eventi->SetRecNo(4);
        store(f.dm.CDSet_Ingressi, 3, u"_Nome"_s, u"COCINA"_s);
        store(f.dm.CDSet_Ingressi, 3, u"_TipoIngresso"_s, wireless());
        QCOMPARE(f.dm.CDSet_DeviceRadio->RecNo(), 40);
        QCOMPARE(f.dm.CDSet_ContactID_Eventi->RecNo(), 4);
        QCOMPARE(f.dm.CDSet_Ingressi->RecNo(), 3);
    }

    void zoneNameReachesItsCopies()
    {
        DataModuleFixture f(6);
        store(f.dm.CDSet_Ingressi, 3, u"_TipoIngresso"_s, wireless());
        link(f.dm.CDSet_DeviceRadio, 10, 2, 3, u"ZONA 3"_s);
        link(f.dm.CDSet_DeviceRadio, 11, 5, 3, u"ZONA 3"_s);
        link(f.dm.CDSet_DeviceRadio, 12, 1, 4, u"ZONA 4"_s);
        link(f.dm.CDSet_DeviceRadio800, 20, 1, 3, u"ZONA 3"_s);
        store(f.dm.CDSet_Ingressi, 3, u"_Nome"_s, u"COCINA"_s);
        QCOMPARE(at(f.dm.CDSet_DeviceRadio, 10, u"_Input2"_s).toString(), u"COCINA"_s);
        QCOMPARE(at(f.dm.CDSet_DeviceRadio, 11, u"_Input5"_s).toString(), u"COCINA"_s);
        QCOMPARE(at(f.dm.CDSet_DeviceRadio, 12, u"_Input1"_s).toString(), u"ZONA 4"_s);
        // The 868 MHz input names are not refreshed by a rename.
        QCOMPARE(at(f.dm.CDSet_DeviceRadio800, 20, u"_Input1"_s).toString(), u"ZONA 3"_s);
        QCOMPARE(at(f.dm.CDSet_ZoneRadio, 2, u"_Nome"_s).toString(), u"COCINA"_s);
        // Row 28 + 3 takes the blank-joined form; its neighbours keep theirs.
        QCOMPARE(at(f.dm.CDSet_ContactID_Eventi, 31, u"_Nome"_s).toString(), u"COCINA - - - -"_s);
        QCOMPARE(at(f.dm.CDSet_ContactID_Eventi, 30, u"_Nome"_s).toString(), u"ZONA 2 (-,-,-,-)"_s);
        QCOMPARE(at(f.dm.CDSet_ContactID_Eventi, 32, u"_Nome"_s).toString(), u"ZONA 4 (-,-,-,-)"_s);
        store(f.dm.CDSet_Ingressi, 5, u"_Msg2"_s, u"ALARMA"_s);
        QCOMPARE(at(f.dm.CDSet_ContactID_Eventi, 33, u"_Nome"_s).toString(),
                 u"ZONA 5 - ALARMA - -"_s);
    }

    void zoneWithoutNumberTouchesNoCopy()
    {
        DataModuleFixture f(6);
        // A zone row whose number is not typed yet reads as zone 0, the mark of an unlinked
        // device input and of the wireless placeholder.
        ClientDataSet* zones = f.dm.CDSet_Ingressi;
        zones->Append();
        zones->FieldByName(u"_Nome"_s).SetAsString(u"NUEVA"_s);
        zones->FieldByName(u"_TipoIngresso"_s).SetAsString(u"No configurada"_s);
        zones->Post();
        QCOMPARE(at(f.dm.CDSet_DeviceRadio, 1, u"_Input1"_s).toString(), QString());
        QCOMPARE(f.dm.CDSet_ZoneRadio->RecordCount(), 1);
        QCOMPARE(at(f.dm.CDSet_ZoneRadio, 1, u"_Nome"_s).toString(), QString());
    }

    void zoneFunctionEnablesPartitions_data()
    {
        QTest::addColumn<int>("function");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("Entrada/Salida") << 5 << false;
        QTest::newRow("Coaccion / Armado del sistema") << 6 << false;
        QTest::newRow("Armado/Desarmado") << 7 << true;
        QTest::newRow("Solo Armar") << 8 << true;
        QTest::newRow("Solo Desarmar") << 9 << true;
        QTest::newRow("Tecnica") << 10 << false;
    }
    void zoneFunctionEnablesPartitions()
    {
        QFETCH(int, function);
        QFETCH(bool, enabled);
        DataModuleFixture f(6);
        store(f.dm.CDSet_Ingressi, 2, u"_FuncIngresso"_s, ZoneFunctionNames().at(9));
        store(f.dm.CDSet_Ingressi, 2, u"_FuncIngresso"_s, ZoneFunctionNames().at(function));
        QCOMPARE(at(f.dm.CDSet_Ingressi, 2, u"_EnablePzX"_s).toBool(), enabled);
    }

    void linkedUserTakesTheCurrentUser()
    {
        DataModuleFixture f(6);
        f.dm.CDSet_Utenti->SetRecNo(5);
        store(f.dm.CDSet_Ingressi, 7, u"_LinkUser"_s, u"USUARIO N°5"_s);
        QCOMPARE(at(f.dm.CDSet_Ingressi, 7, u"_LinkUserID"_s).toInt(), 5);
    }

    void expansionResetsTypesTheModelCannotHave_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("zone");
        QTest::addColumn<int>("type"); // position in ZoneTypeNames
        QTest::addColumn<bool>("reset");
        QTest::newRow("TA1 board zone, 2-zone type") << 1 << 2 << 16 << true;
        QTest::newRow("TA1 board zone, wired type allowed") << 1 << 4 << 2 << false;
        QTest::newRow("TA1 expansion zone, wired type") << 1 << 5 << 2 << true;
        QTest::newRow("TA1 expansion zone, wireless allowed") << 1 << 12 << 3 << false;
        QTest::newRow("TA1 zone past the checked ones") << 1 << 13 << 2 << false;
        QTest::newRow("VM-2 board zone 8") << 5 << 8 << 20 << true;
        QTest::newRow("VM-2 expansion zone 24") << 5 << 24 << 1 << true;
        QTest::newRow("VM-2 zone 25") << 5 << 25 << 1 << false;
        QTest::newRow("VM-3 checks nothing") << 6 << 2 << 16 << false;
    }
    void expansionResetsTypesTheModelCannotHave()
    {
        QFETCH(int, model);
        QFETCH(int, zone);
        QFETCH(int, type);
        QFETCH(bool, reset);
        DataModuleFixture f(model);
        store(f.dm.CDSet_Ingressi, zone, u"_TipoIngresso"_s, ZoneTypeNames().at(type));
        f.dm.CDSet_Ingressi->SetRecNo(30);
        store(f.dm.CDSet_ExpIngressi, 1, u"_Enable"_s, true);
        QCOMPARE(at(f.dm.CDSet_Ingressi, zone, u"_TipoIngresso"_s).toString(),
                 reset ? u"No configurada"_s : ZoneTypeNames().at(type));
    }

    void expansionResetRunsTheZoneTypeRule()
    {
        DataModuleFixture f(1);
        store(f.dm.CDSet_Ingressi, 6, u"_TipoIngresso"_s, u"Switch Alarm"_s);
        link(f.dm.CDSet_DeviceRadio800, 3, 1, 6, u"ZONA 6"_s);
        store(f.dm.CDSet_ExpIngressi, 1, u"_Enable"_s, false);
        QCOMPARE(at(f.dm.CDSet_DeviceRadio800, 3, u"_In1"_s).toInt(), 0);
    }

    // ---- words and labels ----

    void dictionaryWordRewritesItsLabels()
    {
        DataModuleFixture f(6);
        f.link.MessagesSynced = true;
        // Zone 2 word 1, zone 3 word 4, output 1 word 2, partition 2 word 1, group 4 word 1
        // name word 12; zone 4 names word 13.
        const auto label = [](ClientDataSet* ds, int recNo, int k, int word, const QString& text) {
            ds->SetRecNo(recNo);
            ds->Edit();
            ds->FieldByName(u"_IMsg"_s + QString::number(k)).SetAsInteger(word);
            ds->FieldByName(u"_Msg"_s + QString::number(k)).SetAsString(text);
            ds->Post();
        };
        label(f.dm.CDSet_Ingressi, 2, 1, 12, u"ENTRANDA"_s);
        label(f.dm.CDSet_Ingressi, 3, 4, 12, u"ENTRANDA"_s);
        label(f.dm.CDSet_Ingressi, 4, 1, 13, u"ANGULO"_s);
        label(f.dm.CDSet_Uscite, 1, 2, 12, u"ENTRANDA"_s);
        label(f.dm.CDSet_Parziali, 2, 1, 12, u"ENTRANDA"_s);
        label(f.dm.CDSet_Group, 4, 1, 12, u"ENTRANDA"_s);
        f.link.MessagesSynced = true;
        store(f.dm.CDSet_Messaggi, 13, u"_Messaggio"_s, u"ENTRADA"_s); // row 13 is word 12
        QCOMPARE(at(f.dm.CDSet_Ingressi, 2, u"_Msg1"_s).toString(), u"ENTRADA"_s);
        QCOMPARE(at(f.dm.CDSet_Ingressi, 3, u"_Msg4"_s).toString(), u"ENTRADA"_s);
        QCOMPARE(at(f.dm.CDSet_Ingressi, 4, u"_Msg1"_s).toString(), u"ANGULO"_s);
        QCOMPARE(at(f.dm.CDSet_Ingressi, 5, u"_Msg1"_s).toString(), u"-"_s);
        QCOMPARE(at(f.dm.CDSet_Uscite, 1, u"_Msg2"_s).toString(), u"ENTRADA"_s);
        QCOMPARE(at(f.dm.CDSet_Parziali, 2, u"_Msg1"_s).toString(), u"ENTRADA"_s);
        QCOMPARE(at(f.dm.CDSet_Group, 4, u"_Msg1"_s).toString(), u"ENTRADA"_s);
        // A zone's label change runs the zone text rule.
        QCOMPARE(at(f.dm.CDSet_ContactID_Eventi, 30, u"_Nome"_s).toString(),
                 u"ZONA 2 ENTRADA - - -"_s);
        QVERIFY(!f.link.MessagesSynced);
    }

    void sameWordStoredAgainRewritesNothing()
    {
        DataModuleFixture f(6);
        f.dm.CDSet_Ingressi->SetRecNo(2);
        f.dm.CDSet_Ingressi->Edit();
        f.dm.CDSet_Ingressi->FieldByName(u"_IMsg1"_s).SetAsInteger(12);
        f.dm.CDSet_Ingressi->FieldByName(u"_Msg1"_s).SetAsString(u"PUERTA"_s);
        f.dm.CDSet_Ingressi->Post();
        const QString word = at(f.dm.CDSet_Messaggi, 13, u"_Messaggio"_s).toString();
        f.link.MessagesSynced = true;
        // A read of the word list from the panel stores every word again.
        store(f.dm.CDSet_Messaggi, 13, u"_Messaggio"_s, word);
        QCOMPARE(at(f.dm.CDSet_Ingressi, 2, u"_Msg1"_s).toString(), u"PUERTA"_s);
        QVERIFY(f.link.MessagesSynced);
    }

    void userNameReachesOutputUserLists()
    {
        DataModuleFixture f(6);
        // Output user lists are built by the main window: give outputs 1 and 3 one.
        for (int output : {1, 3}) {
            f.dm.CDSet_Uscite->SetRecNo(output);
            for (int user = 1; user <= 4; ++user) {
                f.dm.CDSet_UserLink->Append();
                f.dm.CDSet_UserLink->FieldByName(u"_ID"_s).SetAsInteger(user);
                f.dm.CDSet_UserLink->FieldByName(u"_Nome"_s)
                    .SetAsString(u"USUARIO N°"_s + QString::number(user));
                f.dm.CDSet_UserLink->Post();
            }
        }
        f.dm.CDSet_Uscite->SetRecNo(2);
        store(f.dm.CDSet_Utenti, 3, u"_Nome"_s, u"PORTERO"_s);
        QCOMPARE(f.dm.CDSet_Uscite->RecNo(), 2);
        for (int output : {1, 3}) {
            f.dm.CDSet_Uscite->SetRecNo(output);
            QCOMPARE(at(f.dm.CDSet_UserLink, 3, u"_Nome"_s).toString(), u"PORTERO"_s);
            QCOMPARE(at(f.dm.CDSet_UserLink, 4, u"_Nome"_s).toString(), u"USUARIO N°4"_s);
        }
    }

    void userNameReachesTheZonesLinkedToIt()
    {
        DataModuleFixture f(6);
        // Zone 7 is linked to user 5, zone 8 to user 6; a new installation links the rest to 1.
        f.dm.CDSet_Utenti->SetRecNo(5);
        store(f.dm.CDSet_Ingressi, 7, u"_LinkUser"_s, u"USUARIO N°5"_s);
        f.dm.CDSet_Utenti->SetRecNo(6);
        store(f.dm.CDSet_Ingressi, 8, u"_LinkUser"_s, u"USUARIO N°6"_s);
        f.dm.CDSet_Ingressi->SetRecNo(3);
        store(f.dm.CDSet_Utenti, 5, u"_Nome"_s, u"PORTERO"_s);
        QCOMPARE(f.dm.CDSet_Ingressi->RecNo(), 3);
        QCOMPARE(at(f.dm.CDSet_Ingressi, 7, u"_LinkUser"_s).toString(), u"PORTERO"_s);
        QCOMPARE(at(f.dm.CDSet_Ingressi, 7, u"_LinkUserID"_s).toInt(), 5);
        QCOMPARE(at(f.dm.CDSet_Ingressi, 8, u"_LinkUser"_s).toString(), u"USUARIO N°6"_s);
        QCOMPARE(at(f.dm.CDSet_Ingressi, 1, u"_LinkUser"_s).toString(), u"USUARIO N°1"_s);
        // User 1, whom every other zone names, renamed while another user is current.
        f.dm.CDSet_Utenti->SetRecNo(1);
        f.dm.CDSet_Utenti->Edit();
        f.dm.CDSet_Utenti->FieldByName(u"_Nome"_s).SetAsString(u"JEFE"_s);
        f.dm.CDSet_Utenti->Post();
        QCOMPARE(at(f.dm.CDSet_Ingressi, 1, u"_LinkUser"_s).toString(), u"JEFE"_s);
        QCOMPARE(at(f.dm.CDSet_Ingressi, 1, u"_LinkUserID"_s).toInt(), 1);
        QCOMPARE(at(f.dm.CDSet_Ingressi, 7, u"_LinkUser"_s).toString(), u"PORTERO"_s);
    }

    void outputFunctionEnablesPhoneColumns_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("Pilot") << u"Pilot"_s << true;
        QTest::newRow("Multifunction") << u"Multifunction"_s << true;
        QTest::newRow("Alarma") << u"Alarma"_s << false;
        QTest::newRow("disabled output") << u"Salida deshabilitada"_s << false;
    }
    void outputFunctionEnablesPhoneColumns()
    {
        QFETCH(QString, function);
        QFETCH(bool, enabled);
        DataModuleFixture f(1); // the model does not matter
        store(f.dm.CDSet_Uscite, 3, u"_FunzioneUscita"_s, u"Pilot"_s);
        store(f.dm.CDSet_Uscite, 3, u"_FunzioneUscita"_s, function);
        QCOMPARE(at(f.dm.CDSet_Uscite, 3, u"_EnableAssociaTelx"_s).toBool(), enabled);
    }

    // ---- user codes ----

    void userCodeWarnings_data()
    {
        QTest::addColumn<QString>("user3Code");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<QStringList>("warnings");
        const QString same = sameUserCodeWarning();
        const QString installer = installerCodeWarning();
        const QString none = u"------"_s;
        QTest::newRow("code of user 2 warns once")
            << none << u"135790"_s << false << QStringList{same};
        QTest::newRow("two others with the code: still once")
            << u"135790"_s << u"135790"_s << false << QStringList{same};
        QTest::newRow("no code is never a duplicate") << none << none << false << QStringList{};
        QTest::newRow("short no code") << u"----"_s << u"----"_s << false << QStringList{};
        QTest::newRow("empty code") << QString() << QString() << false << QStringList{};
        QTest::newRow("unique code") << none << u"864200"_s << false << QStringList{};
        QTest::newRow("installer code, no other user has it")
            << none << u"273914"_s << false << QStringList{installer};
        QTest::newRow("reset code") << none << u"548126"_s << false << QStringList{installer};
        QTest::newRow("installer code another user has too")
            << u"273914"_s << u"273914"_s << false << QStringList{same, installer};
        QTest::newRow("reading from a panel warns about nothing")
            << u"273914"_s << u"273914"_s << true << QStringList{};
    }
    void userCodeWarnings()
    {
        QFETCH(QString, user3Code);
        QFETCH(QString, code);
        QFETCH(bool, busy);
        QFETCH(QStringList, warnings);
        DataModuleFixture f(6);
        store(f.dm.CDSet_Utenti, 2, u"_Codice"_s, u"135790"_s);
        store(f.dm.CDSet_Utenti, 3, u"_Codice"_s, user3Code);
        f.messages.clear();
        f.link.ExchangeBusy = busy;
        store(f.dm.CDSet_Utenti, 5, u"_Codice"_s, code);
        QStringList shown;
        for (const MessageRequest& m : f.messages) {
            shown << m.text;
            QCOMPARE(m.icon, MsgIcon::Warning);
            QCOMPARE(m.buttons, MsgButtons::Ok);
        }
        QCOMPARE(shown, warnings);
        QCOMPARE(at(f.dm.CDSet_Utenti, 5, u"_Codice"_s).toString(), code); // nothing refused
    }

    void userIsNotItsOwnDuplicate()
    {
        DataModuleFixture f(6);
        // With user 1 gone, user 2 stands at position 1: its number and position differ.
        f.dm.CDSet_Utenti->First();
        f.dm.CDSet_Utenti->Delete();
        store(f.dm.CDSet_Utenti, 1, u"_Codice"_s, u"135790"_s);
        store(f.dm.CDSet_Utenti, 2, u"_Codice"_s, u"246801"_s);
        f.messages.clear();
        store(f.dm.CDSet_Utenti, 1, u"_Codice"_s, u"135790"_s);
        store(f.dm.CDSet_Utenti, 2, u"_Codice"_s, u"246801"_s);
        QCOMPARE(f.messages.size(), 0);
        store(f.dm.CDSet_Utenti, 2, u"_Codice"_s, u"135790"_s);
        QCOMPARE(f.messages.size(), 1);
    }

    // ---- lists matched cut to the field's size ----

    void storedTextMatchesItsCutEntry()
    {
        DataModuleFixture f(6);
        const QString longEntry = LineTamperTypeNames().at(1);
        QCOMPARE(longEntry.size(), 31);
        store(f.dm.CDSet_ParVari, 1, u"_TipoTamperLinea"_s, longEntry);
        const Field stored = f.dm.CDSet_ParVari->FieldByName(u"_TipoTamperLinea"_s);
        QCOMPARE(stored.AsString().size(), 30);
        QCOMPARE(storedIndexOf(LineTamperTypeNames(), stored), 1);
        QVERIFY(storedTextEquals(stored, longEntry));
        QVERIFY(!storedTextEquals(stored, LineTamperTypeNames().at(0)));
        store(f.dm.CDSet_ParVari, 1, u"_TipoTamperLinea"_s, u"Con resistencia"_s);
        QCOMPARE(storedIndexOf(LineTamperTypeNames(), stored), -1);
    }

    // ---- deletes ----

    void deletingARowTakesItsNestedRows_data()
    {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("child");
        QTest::addColumn<int>("left");
        QTest::newRow("group and its partitions") << u"CDSet_Group"_s << u"CDSet_Partial"_s << 24;
        QTest::newRow("partition and its zones") << u"CDSet_Parziali"_s << u"CDSet_Zone"_s << 56;
        QTest::newRow("reader and its LEDs") << u"CDSet_Prese"_s << u"CDSet_Leds"_s << 56;
        QTest::newRow("day and its timers") << u"CDSet_Time_Day"_s << u"CDSet_Time_Timers"_s << 48;
        QTest::newRow("day and the timers' user lists")
            << u"CDSet_Time_Day"_s << u"CDSet_Time_Utenti"_s << 3072;
        QTest::newRow("timer and its output list")
            << u"CDSet_Time_Timers"_s << u"CDSet_Time_Uscite"_s << 935;
        QTest::newRow("output and its zone list") << u"CDSet_Uscite"_s << u"CDSet_InLink"_s << 2;
        QTest::newRow("output and its user list") << u"CDSet_Uscite"_s << u"CDSet_UserLink"_s << 2;
    }
    void deletingARowTakesItsNestedRows()
    {
        QFETCH(QString, parent);
        QFETCH(QString, child);
        QFETCH(int, left);
        DataModuleFixture f(6);
        // The output lists are built by the main window: give outputs 1..3 one row each.
        for (int output = 1; output <= 3; ++output) {
            f.dm.CDSet_Uscite->SetRecNo(output);
            for (ClientDataSet* list : {f.dm.CDSet_InLink, f.dm.CDSet_UserLink}) {
                list->Append();
                list->FieldByName(u"_ID"_s).SetAsInteger(1);
                list->Post();
            }
        }
        ClientDataSet* p = f.dm.dataSet(parent);
        p->SetRecNo(2);
        p->Delete();
        QCOMPARE(totalRows(f.dm, child), left);
    }

    void deleteTheThirdOfFiveInstallations()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"five.cds"_s);
        {
            DataModuleFixture f(path);
            for (int model : {1, 2, 6, 4, 7})
                QVERIFY(f.dm.AddDataSet(model));
            f.dm.CDSet_Kestrova->SetRecNo(3);
            // A pending edit of the installation being deleted does not stop the delete.
            f.dm.CDSet_Ingressi->Edit();
            f.dm.CDSet_Ingressi->FieldByName(u"_Nome"_s).SetAsString(u"PENDIENTE"_s);
            QVERIFY(f.dm.DeleteMasterRecord());
            QCOMPARE(f.dm.CDSet_Kestrova->RecordCount(), 4);
            QList<int> ids;
            QList<int> models;
            for (int i = 1; i <= 4; ++i) {
                f.dm.CDSet_Kestrova->SetRecNo(i);
                ids << f.dm.CDSet_Kestrova->FieldByName(u"_ID"_s).AsInteger();
                models << f.dm.GetSystemType();
            }
            QCOMPARE(ids, (QList<int>{1, 2, 4, 5}));
            QCOMPARE(models, (QList<int>{1, 2, 4, 7}));
            QVERIFY(f.dm.saveDatabase());
        }
        DataModuleFixture g(path, false);
        QCOMPARE(g.dm.CDSet_Kestrova->RecordCount(), 4);
        g.dm.CDSet_Kestrova->SetRecNo(3);
        QCOMPARE(g.dm.GetSystemType(), 4);
        QCOMPARE(totalRows(g.dm, u"CDSet_Time_Utenti"_s), 896);
        // No row of the deleted installation is left in the file.
        QCOMPARE(fileRowCount(path, u"CDSet_Time_Utenti"_s), 896 + 896 + 896 + 3584);
        QCOMPARE(fileRowCount(path, u"CDSet_Ingressi"_s), 4 * 64);
    }

    void failedDeleteLeavesTheInstallationWhole()
    {
        DataModuleFixture f(6);
        QVERIFY(f.dm.AddDataSet(1));
        f.dm.CDSet_Kestrova->First();
        f.dm.CDSet_Kestrova->BeforeDelete = [](ClientDataSet&) { throw DataSetError("refused"); };
        QString error;
        QVERIFY(!f.dm.DeleteMasterRecord(&error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(f.dm.CDSet_Kestrova->RecordCount(), 2);
        QCOMPARE(f.dm.CDSet_Kestrova->RecNo(), 1);
        QCOMPARE(totalRows(f.dm, u"CDSet_Time_Utenti"_s), 3584);
        QCOMPARE(totalRows(f.dm, u"CDSet_Ingressi"_s), 64);
        QCOMPARE(totalRows(f.dm, u"CDSet_Messaggi"_s), 187);
    }

    void deleteUntilEmpty()
    {
        DataModuleFixture f(3);
        QVERIFY(f.dm.AddDataSet(5));
        QVERIFY(f.dm.DeleteMasterRecord());
        QVERIFY(f.dm.DeleteMasterRecord());
        QCOMPARE(f.dm.CDSet_Kestrova->RecordCount(), 0);
        QVERIFY(!f.dm.DeleteMasterRecord()); // nothing left: no error, nothing done
        QCOMPARE(f.messages.size(), 0);
    }
};

// Runs the tests without a GUI application object. The moc file is included below because the
// class with Q_OBJECT is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestRules)
#include "tst_rules.moc"
