#include "base/messagebox.h"
#include "base/settings.h"
#include "data/datamodule.h"
#include "data/newinstallation.h"
#include "datamodulefixture.h"
#include "lang/localetexts.h"

#include <QTest>

using namespace kestrova;
using namespace Qt::StringLiterals;

namespace {

// Datasets counted per model, in the order of the columns of rowCountsPerModel.
const QStringList countedDataSets = {
    u"CDSet_Ingressi"_s,    u"CDSet_Adattamento"_s, u"CDSet_Uscite"_s,
    u"CDSet_Utenti"_s,      u"CDSet_Phone"_s,       u"CDSet_ExpIngressi"_s,
    u"CDSet_ExpUscite"_s,   u"CDSet_ExpRadio"_s,    u"CDSet_ExpGSM"_s,
    u"CDSet_ExpIP"_s,       u"CDSet_Tastiere"_s,    u"CDSet_Prese"_s,
    u"CDSet_Leds"_s,        u"CDSet_Parziali"_s,    u"CDSet_Zone"_s,
    u"CDSet_Programmi"_s,   u"CDSet_Group"_s,       u"CDSet_Partial"_s,
    u"CDSet_Time_Timers"_s, u"CDSet_Time_Utenti"_s, u"CDSet_Time_Parziali"_s,
    u"CDSet_Time_Uscite"_s,
};

// Datasets with the same count for every model.
const QList<QPair<QString, int>> fixedCounts = {
    {u"CDSet_ParVari"_s, 1},         {u"CDSet_Timer"_s, 1},
    {u"CDSet_TimerProg"_s, 1},       {u"CDSet_DeviceRadio800"_s, 112},
    {u"CDSet_DeviceRadio"_s, 64},    {u"CDSet_ZoneRadio"_s, 1},
    {u"CDSet_ContactID"_s, 8},       {u"CDSet_ContactID_Eventi"_s, 92},
    {u"CDSet_Time_Day"_s, 7},        {u"CDSet_Time_Esclusione_Data"_s, 8},
    {u"CDSet_Eventi_Sistema"_s, 23}, {u"CDSet_FPT"_s, 15},
    {u"CDSet_Messaggi"_s, 187},      {u"CDSet_Log"_s, 0},
    {u"CDSet_InLink"_s, 0},          {u"CDSet_UserLink"_s, 0},
};

// recNo counts from 1. The cursor stays on that row, so a later read of a nested dataset sees the
// children of the row chosen here. For a nested dataset recNo counts within the current parent's
// list, not over the whole table.
QVariant value(ClientDataSet* ds, int recNo, const QString& field)
{
    ds->SetRecNo(recNo);
    return ds->FieldByName(field).Value();
}

} // namespace

class TestNewInstallation : public QObject {
    Q_OBJECT
    std::unique_ptr<DataModuleFixture> vm3_;

private slots:
    void rowCountsPerModel_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QList<int>>("counts");
        //                   zones adapt outs users phone expIn expOut radio gsm ip keys rfid
        //                   leds parts zoneLists progs groups partials timers tUsers tParts tOuts
        QTest::newRow("TA1") << 1 << QList<int>{64, 4,  8, 32, 8, 1, 1,  2,  1,   1,   4,
                                                4,  16, 4, 16, 4, 4, 16, 28, 896, 112, 224};
        QTest::newRow("TA2") << 2 << QList<int>{64, 8,  8, 32, 8, 2, 2,  2,  1,   1,   4,
                                                4,  16, 4, 32, 4, 4, 16, 28, 896, 112, 224};
        QTest::newRow("TA2E") << 3 << QList<int>{64, 8,  17, 64, 8, 7, 4,  2,  1,    1,   8,
                                                 8,  64, 8,  64, 8, 4, 32, 56, 3584, 448, 952};
        QTest::newRow("VM-1") << 4 << QList<int>{64, 4,  8, 32, 8, 1, 1,  2,  1,   1,   4,
                                                 4,  16, 4, 16, 4, 4, 16, 28, 896, 112, 224};
        QTest::newRow("VM-2") << 5 << QList<int>{64, 8,  8, 32, 8, 2, 1,  2,  1,   1,   4,
                                                 4,  16, 4, 32, 4, 4, 16, 28, 896, 112, 224};
        QTest::newRow("VM-3") << 6 << QList<int>{64, 8,  17, 64, 8, 7, 4,  2,  1,    1,   8,
                                                 8,  64, 8,  64, 8, 4, 32, 56, 3584, 448, 952};
        QTest::newRow("VM-G: no GSM, no IP, one receiver")
            << 7 << QList<int>{64, 8,  14, 64, 8, 7, 4,  1,  0,    0,   8,
                               8,  64, 8,  64, 8, 4, 32, 56, 3584, 448, 784};
    }
    void rowCountsPerModel()
    {
        QFETCH(int, model);
        QFETCH(QList<int>, counts);
        DataModuleFixture f;
        QVERIFY(f.dm.AddDataSet(model));
        QCOMPARE(f.dm.CDSet_Kestrova->RecordCount(), 1);
        for (qsizetype i = 0; i < countedDataSets.size(); ++i) {
            const QString& name = countedDataSets.at(i);
            QVERIFY2(totalRows(f.dm, name) == counts.at(i),
                     qPrintable(name + u": "_s + QString::number(totalRows(f.dm, name))));
        }
        for (const auto& [name, count] : fixedCounts)
            QVERIFY2(totalRows(f.dm, name) == count,
                     qPrintable(name + u": "_s + QString::number(totalRows(f.dm, name))));
    }

    void defaultsThatDifferByModel_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("slot56");
        QTest::addColumn<QString>("slot57");
        QTest::addColumn<QString>("word1");
        QTest::addColumn<QString>("word31");
        QTest::addColumn<QString>("word182");
        const QString exp1 = u"Exp. N° 1"_s;
        const QString exp2 = u"Exp. N° 2"_s;
        const QString cocina = u"COCINA ABIERTA "_s;
        QTest::newRow("TA1 built-in words")
            << 1 << exp1 << exp2 << u"MASKING"_s << u"CAJA"_s << cocina;
        QTest::newRow("TA2E built-in words")
            << 3 << exp1 << exp2 << u"MASKING"_s << u"CAJA"_s << cocina;
        QTest::newRow("VM-1 words 1..30 empty")
            << 4 << exp1 << exp2 << QString() << u"MASKING"_s << cocina;
        QTest::newRow("VM-3") << 6 << exp1 << exp2 << QString() << u"MASKING"_s << cocina;
        QTest::newRow("VM-G local receiver")
            << 7 << u"LOCAL"_s << exp1 << QString() << u"MASKING"_s << cocina;
    }
    void defaultsThatDifferByModel()
    {
        QFETCH(int, model);
        QFETCH(QString, slot56);
        QFETCH(QString, slot57);
        QFETCH(QString, word1);
        QFETCH(QString, word31);
        QFETCH(QString, word182);
        DataModuleFixture f;
        QVERIFY(f.dm.AddDataSet(model));
        QCOMPARE(value(f.dm.CDSet_DeviceRadio800, 1, u"_ExpNum"_s).toString(),
                 model == 7 ? u"LOCAL"_s : u"Exp. N° 1"_s);
        QCOMPARE(value(f.dm.CDSet_DeviceRadio800, 56, u"_ExpNum"_s).toString(), slot56);
        QCOMPARE(value(f.dm.CDSet_DeviceRadio800, 57, u"_ExpNum"_s).toString(), slot57);
        QCOMPARE(value(f.dm.CDSet_DeviceRadio800, 112, u"_ExpNum"_s).toString(), slot57);
        // Word n is row n + 1: the dictionary starts at word 0.
        QCOMPARE(value(f.dm.CDSet_Messaggi, 1, u"_Messaggio"_s).toString(), u"-"_s);
        QCOMPARE(value(f.dm.CDSet_Messaggi, 1, u"_ID"_s).toInt(), 0);
        QCOMPARE(value(f.dm.CDSet_Messaggi, 2, u"_Messaggio"_s).toString(), word1);
        QCOMPARE(value(f.dm.CDSet_Messaggi, 32, u"_Messaggio"_s).toString(), word31);
        QCOMPARE(value(f.dm.CDSet_Messaggi, 183, u"_Messaggio"_s).toString(), word182);
        QCOMPARE(value(f.dm.CDSet_Messaggi, 187, u"_Messaggio"_s).toString(), u"0"_s);
        QCOMPARE(value(f.dm.CDSet_Messaggi, 187, u"_ID"_s).toInt(), 186);
    }

    void defaultValues_data()
    {
        const QString t = SystemTimeSeparator();
        const QString d = SystemDateSeparator();
        QTest::addColumn<QString>("dataSet");
        QTest::addColumn<int>("recNo");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("expected");
        auto row = [](const char* tag, const char* ds, int recNo, const char* field,
                      const QVariant& v) {
            QTest::newRow(tag) << QString::fromLatin1(ds) << recNo << QString::fromLatin1(field)
                               << v;
        };
        row("customer", "CDSet_Kestrova", 1, "_NomeCliente", u"Unamed"_s);
        row("model text", "CDSet_Kestrova", 1, "_TipoCentrale", u"MODEL VM-3"_s);
        row("model index", "CDSet_Kestrova", 1, "_IDCentrale", 6);
        row("remote code", "CDSet_Kestrova", 1, "_PswTeleGestione", u"482915"_s);
        row("installer code", "CDSet_Kestrova", 1, "_PswInstallatore", u"273914"_s);
        row("reset code", "CDSet_Kestrova", 1, "_PswReset", u"548126"_s);
        row("IP password", "CDSet_Kestrova", 1, "_Net_PSW", u"tulvo"_s);
        row("GPRS password", "CDSet_Kestrova", 1, "_Net_GPRS_PSW", u"qebrimox"_s);
        row("relay endpoint has the port", "CDSet_Kestrova", 1, "_Net_CloudName",
            u"relay.sorvani.com:443"_s);
        row("ring pause entry 45", "CDSet_Kestrova", 1, "_PSTN_PauseRingB", u"4,5 Sec."_s);
        row("voice route", "CDSet_Kestrova", 1, "_PSTN_VoicePriority", u"Solo PSTN"_s);
        row("DNS2", "CDSet_Kestrova", 1, "_Net_DNS2", u"208.67.222.222"_s);
        row("account 8", "CDSet_Kestrova", 1, "_ContactID_IDImp8", u"6488"_s);
        row("priority 1", "CDSet_Kestrova", 1, "_Net_Priority1", 1);
        row("session time-out", "CDSet_Kestrova", 1, "_Net_GPRS_Session_Timeout", 60);
        row("DTMF amplitude", "CDSet_Kestrova", 1, "_PSTN_AmpDTMF", 50);
        row("unnamed field keeps no value", "CDSet_Kestrova", 1, "_Net_IDCode", QString());
        row("zone name", "CDSet_Ingressi", 64, "_Nome", u"ZONA 64"_s);
        row("zone label word", "CDSet_Ingressi", 1, "_Msg4", u"-"_s);
        row("zone function entry 0", "CDSet_Ingressi", 1, "_FuncIngresso",
            u"Silenciosa Coacción 24h"_s);
        row("zone call type keeps its typo", "CDSet_Ingressi", 1, "_TipoChiamataTel8",
            u"No configurdo"_s);
        row("zone siren", "CDSet_Ingressi", 1, "_AttSirIngresso", u"Todo"_s);
        row("zone linked user", "CDSet_Ingressi", 9, "_LinkUserID", 1);
        row("zone partitions not editable", "CDSet_Ingressi", 1, "_EnablePzX", false);
        row("adaptation name", "CDSet_Adattamento", 8, "_Nome", u"ZONA 8"_s);
        row("output function", "CDSet_Uscite", 17, "_FunzioneUscita", u"Salida deshabilitada"_s);
        row("output condition", "CDSet_Uscite", 1, "_CondFunzionamento",
            u"Solo cuando el sistem este desarmado"_s);
        row("output pulse", "CDSet_Uscite", 1, "_PulseDuration",
            QString(u"00"_s + t + u"00"_s + t + u"00"_s));
        row("output phones not editable", "CDSet_Uscite", 1, "_EnableAssociaTelx", false);
        row("user 1 code from settings", "CDSet_Utenti", 1, "_Codice", u"604287"_s);
        row("user 1 master", "CDSet_Utenti", 1, "_TipolUtenti", u"Master"_s);
        row("user 1 partition 4", "CDSet_Utenti", 1, "_Pz4", true);
        row("user 1 partition 5", "CDSet_Utenti", 1, "_Pz5", false);
        row("user 2 no code", "CDSet_Utenti", 2, "_Codice", u"------"_s);
        row("user 64 name", "CDSet_Utenti", 64, "_Nome", u"USUARIO N°64"_s);
        row("user 2 type", "CDSet_Utenti", 2, "_TipolUtenti", u"No Configurado"_s);
        row("phone name", "CDSet_Phone", 8, "_Nome", u"TELEFONOS 8"_s);
        row("GSM module", "CDSet_ExpGSM", 1, "_Nome", u"Módulo GSM 1"_s);
        row("receiver", "CDSet_ExpRadio", 2, "_Nome", u"Expansion Inalambrica 2"_s);
        row("keypad 1 on", "CDSet_Tastiere", 1, "_Sound4", true);
        row("keypad 2 off", "CDSet_Tastiere", 2, "_Enable", false);
        row("reader LEDs of reader 1", "CDSet_Leds", 8, "_Nome", u"PARCIAL 8"_s);
        row("partition exit time", "CDSet_Parziali", 1, "_TempoUscita", 30);
        row("partition 1 lists zone 8", "CDSet_Zone", 8, "_Nome", u"ZONA 8"_s);
        row("program", "CDSet_Programmi", 8, "_Nome", u"Part. 8"_s);
        row("group 1 lists partition 8", "CDSet_Partial", 8, "_Nome", u"PARCIAL 8"_s);
        row("design default kept", "CDSet_ParVari", 1, "_TempoIngresso", 30);
        row("design default overwritten", "CDSet_ParVari", 1, "_TestInVita", 0);
        row("siren pause", "CDSet_ParVari", 1, "_PausaSirena", 15);
        row("line tamper type", "CDSet_ParVari", 1, "_TipoTamperLinea", u"Normalmente cerrado"_s);
        row("squawk time", "CDSet_ParVari", 1, "_Sqk_Time", u"0"_s);
        row("868 radio id", "CDSet_DeviceRadio800", 1, "_ID_Radio", u"0000000000"_s);
        row("868 key 3 partition 4", "CDSet_DeviceRadio800", 1, "_RemCrt_T3P4", false);
        row("868 key 3 partition 3", "CDSet_DeviceRadio800", 1, "_RemCrt_T3P3", true);
        row("868 program 3", "CDSet_DeviceRadio800", 1, "_RemCrt_ONOFF_PRG3", 1);
        row("868 input cleared", "CDSet_DeviceRadio800", 1, "_In1", QVariant());
        row("433 slot 32", "CDSet_DeviceRadio", 32, "_ExpNum", u"Exp. N° 1"_s);
        row("433 slot 33", "CDSet_DeviceRadio", 33, "_ExpNum", u"Exp. N° 2"_s);
        row("433 name", "CDSet_DeviceRadio", 1, "_Nome", u"----"_s);
        row("wireless placeholder", "CDSet_ZoneRadio", 1, "_ID", 0);
        row("backup phone", "CDSet_ContactID", 2, "_Nome", u"BACKUP TELEFONO1"_s);
        row("last backup phone", "CDSet_ContactID", 8, "_Nome", u"BACKUP TELEFONO4"_s);
        row("Contact ID event with trailing blank", "CDSet_ContactID_Eventi", 5, "_Nome",
            u"NO GSM "_s);
        row("Contact ID code", "CDSet_ContactID_Eventi", 28, "_CodiceIDC", u"453"_s);
        row("Contact ID zone 1 form", "CDSet_ContactID_Eventi", 29, "_Nome", u"ZONA 1 (-,-,-,-)"_s);
        row("Contact ID zone 64", "CDSet_ContactID_Eventi", 92, "_Nome", u"ZONA 64 (-,-,-,-)"_s);
        row("Contact ID zone code", "CDSet_ContactID_Eventi", 92, "_CodiceIDC", u"130"_s);
        row("day 7", "CDSet_Time_Day", 7, "_Nome", u"Sabado"_s);
        row("timer time", "CDSet_Time_Timers", 1, "_Ora", QString(u"00"_s + t + u"00"_s));
        row("timer name", "CDSet_Time_Timers", 8, "_Nome", u"TEMPORIZADOR N°8"_s);
        row("timer user link", "CDSet_Time_Utenti", 64, "_OnOff", u"NO ASIGNADO"_s);
        row("timer user name", "CDSet_Time_Utenti", 64, "_Nome", u"USUARIO N°64"_s);
        row("timer output name", "CDSet_Time_Uscite", 17, "_Nome", u"SALIDA 17"_s);
        row("timer partition", "CDSet_Time_Parziali", 8, "_Nome", u"PARCIAL 8"_s);
        row("period", "CDSet_Time_Esclusione_Data", 8, "_Nome", u"PERIODO8"_s);
        row("period date", "CDSet_Time_Esclusione_Data", 1, "_Data2",
            QString(u"00"_s + d + u"00"_s));
        row("system event 23", "CDSet_Eventi_Sistema", 23, "_Nome", u"SMS ECHO"_s);
        row("system event call type", "CDSet_Eventi_Sistema", 1, "_Tel8", u"No configurdo"_s);
        row("report code 15", "CDSet_FPT", 15, "_Nome", u"RESTAURACION ALARMA DE PANICO"_s);
    }
    void defaultValues()
    {
        QFETCH(QString, dataSet);
        QFETCH(int, recNo);
        QFETCH(QString, field);
        QFETCH(QVariant, expected);
        if (!vm3_)
            vm3_ = std::make_unique<DataModuleFixture>(6); // one installation serves every row
        ClientDataSet* ds = vm3_->dm.dataSet(dataSet);
        QVERIFY(ds != nullptr);
        const QVariant actual = value(ds, recNo, field);
        if (!expected.isValid())
            QVERIFY2(ds->FieldByName(field).IsNull(), qPrintable(actual.toString()));
        else if (expected.typeId() == QMetaType::Bool)
            QCOMPARE(actual.toBool(), expected.toBool());
        else if (expected.typeId() == QMetaType::Int)
            QCOMPARE(actual.toInt(), expected.toInt());
        else
            QCOMPARE(actual.toString(), expected.toString());
    }

    void addLeavesTheNewInstallationCurrentOnFirstRows()
    {
        DataModuleFixture f;
        QVERIFY(f.dm.AddDataSet(3));
        QVERIFY(f.dm.AddDataSet(6));
        QCOMPARE(f.dm.CDSet_Kestrova->RecNo(), 2);
        QCOMPARE(f.dm.CDSet_Kestrova->state(), ClientDataSet::State::Browse);
        QCOMPARE(f.dm.GetSystemType(), 6);
        QCOMPARE(f.dm.CDSet_Ingressi->RecNo(), 1);
        QCOMPARE(f.dm.CDSet_Messaggi->RecNo(), 1);
        QCOMPARE(f.dm.CDSet_Time_Utenti->RecNo(), 1);
        QCOMPARE(f.dm.CDSet_Time_Utenti->RecordCount(), 64);
        // The first installation kept its own rows.
        f.dm.CDSet_Kestrova->First();
        QCOMPARE(f.dm.CDSet_Uscite->RecordCount(), 17);
        QCOMPARE(f.dm.GetSystemType(), 3);
    }

    void newNumberIsLargestPlusOne()
    {
        DataModuleFixture f;
        for (int i = 0; i < 3; ++i)
            QVERIFY(f.dm.AddDataSet(1));
        f.dm.CDSet_Kestrova->SetRecNo(2);
        QVERIFY(f.dm.DeleteMasterRecord());
        QVERIFY(f.dm.AddDataSet(1));
        // The row count + 1 would give 3 a second time.
        QCOMPARE(f.dm.CDSet_Kestrova->FieldByName(u"_ID"_s).AsInteger(), 4);
        QCOMPARE(f.dm.CDSet_Kestrova->RecNo(), 3);
    }

    void codesComeFromSettings()
    {
        DataModuleFixture f;
        {
            const auto s = programSettings();
            s->setValue(u"NewInstallation/PswInstallatore"_s, u"111111"_s);
            s->setValue(u"NewInstallation/UserCode"_s, u"222222"_s);
            s->setValue(u"NewInstallation/CloudName"_s, u"relay.example.net:8443"_s);
        }
        QVERIFY(f.dm.AddDataSet(2));
        ClientDataSet* m = f.dm.CDSet_Kestrova;
        QCOMPARE(m->FieldByName(u"_PswInstallatore"_s).AsString(), u"111111"_s);
        QCOMPARE(m->FieldByName(u"_PswReset"_s).AsString(), u"548126"_s);
        QCOMPARE(m->FieldByName(u"_Net_CloudName"_s).AsString(), u"relay.example.net:8443"_s);
        QCOMPARE(f.dm.CDSet_Utenti->FieldByName(u"_Codice"_s).AsString(), u"222222"_s);
        programSettings()->remove(u"NewInstallation"_s);
    }

    void buildingShowsNoRuleWarning()
    {
        DataModuleFixture f;
        // User 1's default code equal to the installer code would warn if a user typed it.
        programSettings()->setValue(u"NewInstallation/UserCode"_s, u"273914"_s);
        QVERIFY(f.dm.AddDataSet(6));
        QCOMPARE(f.messages.size(), 0);
        programSettings()->remove(u"NewInstallation"_s);
        f.dm.CDSet_Utenti->SetRecNo(2);
        f.dm.CDSet_Utenti->Edit();
        f.dm.CDSet_Utenti->FieldByName(u"_Codice"_s).SetAsString(u"273914"_s);
        f.dm.CDSet_Utenti->Post();
        QCOMPARE(f.messages.size(), 2); // the same code as user 1, and the installer code
    }

    void failureLeavesTheDatabaseAsItWas_data()
    {
        QTest::addColumn<QString>("failingDataSet");
        QTest::newRow("first section") << u"CDSet_Ingressi"_s;
        QTest::newRow("nested list of a timer") << u"CDSet_Time_Parziali"_s;
        QTest::newRow("last section") << u"CDSet_Messaggi"_s;
    }
    void failureLeavesTheDatabaseAsItWas()
    {
        QFETCH(QString, failingDataSet);
        DataModuleFixture f;
        QVERIFY(f.dm.AddDataSet(1));
        f.messages.clear();
        ClientDataSet* failing = f.dm.dataSet(failingDataSet);
        failing->BeforePost = [](ClientDataSet&) { throw std::runtime_error("disk full"); };
        QVERIFY(!f.dm.AddDataSet(6));
        QCOMPARE(f.messages.size(), 1);
        QCOMPARE(f.messages.first().text, newInstallationFailedText());
        QCOMPARE(f.dm.CDSet_Kestrova->RecordCount(), 1);
        QCOMPARE(f.dm.CDSet_Kestrova->state(), ClientDataSet::State::Browse);
        QCOMPARE(f.dm.GetSystemType(), 1);
        QCOMPARE(f.dm.Limits.MaxUsers, 32); // still the limits of the TA1 one
        for (const QString& name : countedDataSets)
            QCOMPARE(f.dm.dataSet(name)->state(), ClientDataSet::State::Browse);
        QCOMPARE(totalRows(f.dm, u"CDSet_Time_Utenti"_s), 896);
        QCOMPARE(totalRows(f.dm, u"CDSet_Ingressi"_s), 64);
        failing->BeforePost = nullptr;
        QVERIFY(f.dm.AddDataSet(6));
        QCOMPARE(f.dm.CDSet_Kestrova->RecordCount(), 2);
        QCOMPARE(totalRows(f.dm, u"CDSet_Time_Utenti"_s), 3584);
    }

    void savedAndReopenedAsBuilt()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"k.cds"_s);
        {
            DataModuleFixture f(path);
            QVERIFY(f.dm.AddDataSet(7));
            QVERIFY(f.dm.saveDatabase());
        }
        DataModuleFixture g(path, false);
        QCOMPARE(g.dm.CDSet_Kestrova->RecordCount(), 1);
        QCOMPARE(g.dm.GetSystemType(), 7);
        QCOMPARE(totalRows(g.dm, u"CDSet_Time_Uscite"_s), 784);
        QCOMPARE(value(g.dm.CDSet_DeviceRadio800, 56, u"_ExpNum"_s).toString(), u"LOCAL"_s);
        QCOMPARE(value(g.dm.CDSet_ContactID_Eventi, 29, u"_Nome"_s).toString(),
                 u"ZONA 1 (-,-,-,-)"_s);
    }
};

QTEST_GUILESS_MAIN(TestNewInstallation)
#include "tst_newinstallation.moc"
