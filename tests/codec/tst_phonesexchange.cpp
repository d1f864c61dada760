// The phone book, system events, Contact ID and timers pages end to end: their command lists
// written from one installation to the simulated panel and read back into a second
// installation of the same model.

#include "lang/localetexts.h"
#include "support/commandbench.h"
#include "support/installationbench.h"

#include <QTest>

using namespace kestrova;
using namespace kestrova::test;
using namespace Qt::StringLiterals;

namespace {

// Two installations of one model take turns on one simulated panel: fill() edits the first, the
// four pages are written, and the second reads them back. carried() flattens the data sets into
// one list of strings, so the whole comparison is a single equality of lists. Both helpers work on
// whichever installation is current, so the first one's snapshot has to be taken before
// addInstallation() switches to the second. The day and timer data sets drive detail sets, so
// their current record has to be moved before a detail set is edited or read.
constexpr int PhonesPage = 4;
constexpr int SystemEventsPage = 9;
constexpr int ContactIdPage = 10;
constexpr int TimersPage = 11;

// Master record fields that carried() compares by name. The rest of that record stays out of the
// comparison, so a field newly set by fill() is checked only once it is listed here.
const char* const MasterFields[] = {
    "_PSTN_Notify",      "_PSTN_VoicePriority",  "_PSTN_ContactIdPriority", "_PSTN_DialtoneControl",
    "_PSTN_CtrlRingB",   "_PSTN_PauseRingB",     "_PSTN_LineControl",       "_PSTN_SkypSegretery",
    "_PSTN_AmpDTMF",     "_PSTN_CallDelay",      "_ContactID_IDImp1",       "_ContactID_IDImp4",
    "_ContactID_IDImp8", "_Timer_TempoPreavviso"};

// Uses the system's separator instead of a fixed one, so the expected text matches on any locale;
// hm(6, 0) gives 06, the separator, 00.
QString hm(int h, int m)
{
    return QString::number(h).rightJustified(2, u'0') + SystemTimeSeparator() +
           QString::number(m).rightJustified(2, u'0');
}

// Changes a few rows per data set and leaves the others at their defaults, so a value that is read
// back into the wrong row shows up as a difference.
void fill(InstallationBench& inst)
{
    using B = InstallationBench;
    B::set(*inst.dm.CDSet_Phone, 2,
           {{"_Tel", u"+34911223344"_s},
            {"_PrefixPSTN", u"0"_s},
            {"_PrefixGSM", u"123"_s},
            {"_AccessoDiretto", true},
            {"_TelProg", true}});
    B::set(*inst.dm.CDSet_Phone, 8, {{"_Tel", u"600"_s}, {"_ResetAutomatico", true}});
    B::set(*inst.dm.CDSet_ParVari, 1,
           {{"_NumTentativiChiamate", 9},
            {"_AttesaRisposta", 99},
            {"_IDC_NumTentativi", 7},
            {"_IDC_RipristinoZone", true},
            {"_IDC_RitardoRipristino", true}});
    B::set(*inst.dm.CDSet_Eventi_Sistema, 4, {{"_Tel3", u"SMS"_s}, {"_Tel8", u"Call"_s}});
    B::set(*inst.dm.CDSet_Eventi_Sistema, 23, {{"_Tel1", u"Call + SMS"_s}});
    // The master set is edited at its current record because that is the record of the
    // installation in use.
    ClientDataSet& master = *inst.dm.CDSet_Kestrova;
    B::set(master, master.RecNo(),
           {{"_PSTN_Notify", false},
            {"_PSTN_VoicePriority", u"Solo GSM"_s},
            {"_PSTN_PauseRingB", u"9,9 Sec."_s},
            {"_PSTN_AmpDTMF", 17},
            {"_PSTN_CallDelay", u"3 Sec."_s},
            {"_ContactID_IDImp1", u"A+1"_s}, // a short code comes back as it went
            {"_ContactID_IDImp4", QString()},
            {"_ContactID_IDImp8", u"FFFF"_s},
            {"_Timer_TempoPreavviso", 42}});
    // An empty report format travels as the first one.
    for (int row = 1; row <= inst.dm.CDSet_ContactID->RecordCount(); ++row)
        B::set(*inst.dm.CDSet_ContactID, row, {{"_FPT_Cod", u"ADEMCO(4+2)"_s}});
    // Has to follow the loop, which would otherwise put ADEMCO(4+2) over this row's format.
    B::set(*inst.dm.CDSet_ContactID, 3,
           {{"_Tel", u"0800"_s}, {"_FPT_Enable", true}, {"_FPT_Cod", u"SIA FSK"_s}});
    ClientDataSet& events = *inst.dm.CDSet_ContactID_Eventi;
    B::set(events, 6, {{"_CodiceIDC", u"602"_s}, {"_Tel4", true}});
    B::set(events, 90, {{"_CodiceIDC", u"134"_s}, {"_Tel1", true}, {"_Tel8", true}});
    B::set(*inst.dm.CDSet_Utenti, 3, {{"_FPT_Dis", u"C4"_s}});
    B::set(inst.zones(), 10, {{"_FPT_RipAllZona", u"3E"_s}});
    B::set(*inst.dm.CDSet_FPT, 4, {{"_Code", u"11"_s}});
    // Selecting day 4 first makes the timer edit below land on that day.
    inst.dm.CDSet_Time_Day->SetRecNo(4);
    B::set(*inst.dm.CDSet_Time_Timers, 3, {{"_Ora", hm(21, 45)}, {"_DataEscusione2", true}});
    // Timer 3 of day 4 becomes the master of the next three edits.
    inst.dm.CDSet_Time_Timers->SetRecNo(3);
    B::set(*inst.dm.CDSet_Time_Parziali, 5, {{"_OnOff", u"HABILITADO"_s}});
    B::set(*inst.dm.CDSet_Time_Utenti, 40, {{"_OnOff", u"DESHABILITADO"_s}});
    B::set(*inst.dm.CDSet_Time_Uscite, 12, {{"_OnOff", u"DESABILITADO"_s}});
    inst.dm.CDSet_Time_Day->SetRecNo(7);
    B::set(*inst.dm.CDSet_Time_Timers, 8, {{"_Ora", hm(6, 0)}});
    // carried() takes this set once, outside its loop over the days.
    B::set(*inst.dm.CDSet_Time_Esclusione_Data, 5,
           {{"_Data1", u"15"_s + SystemDateSeparator() + u"08"_s}});
    inst.dm.CDSet_Time_Day->SetRecNo(1);
}

// Everything the four pages carry, of the current installation.
QStringList carried(InstallationBench& inst)
{
    using B = InstallationBench;
    // These sets do not depend on the selected day or timer, so one snapshot of each is enough.
    QStringList rows =
        B::snapshot(*inst.dm.CDSet_Phone) + B::snapshot(*inst.dm.CDSet_ParVari) +
        B::snapshot(*inst.dm.CDSet_Eventi_Sistema) + B::snapshot(*inst.dm.CDSet_ContactID) +
        B::snapshot(*inst.dm.CDSet_ContactID_Eventi) + B::snapshot(*inst.dm.CDSet_Utenti) +
        B::snapshot(inst.zones()) + B::snapshot(*inst.dm.CDSet_FPT) +
        B::snapshot(*inst.dm.CDSet_Time_Esclusione_Data);
    ClientDataSet& master = *inst.dm.CDSet_Kestrova;
    for (const char* name : MasterFields)
        rows << QString::fromLatin1(name) + u'=' + B::get(master, master.RecNo(), name).toString();
    // The timers shown belong to the current day, and the three sets in the inner loop to the
    // current timer, so a snapshot without moving both records would cover a single combination.
    ClientDataSet& days = *inst.dm.CDSet_Time_Day;
    ClientDataSet& timers = *inst.dm.CDSet_Time_Timers;
    for (int day = 1; day <= days.RecordCount(); ++day) {
        days.SetRecNo(day);
        rows += B::snapshot(timers);
        for (int timer = 1; timer <= timers.RecordCount(); ++timer) {
            timers.SetRecNo(timer);
            rows += B::snapshot(*inst.dm.CDSet_Time_Parziali) +
                    B::snapshot(*inst.dm.CDSet_Time_Utenti) +
                    B::snapshot(*inst.dm.CDSet_Time_Uscite);
        }
    }
    days.SetRecNo(1);
    return rows;
}

} // namespace

class TestPhonesExchange : public QObject {
    Q_OBJECT
private slots:
    void writtenThenReadIntoAnotherInstallation_data()
    {
        QTest::addColumn<int>("model");
        QTest::newRow("TA2E") << 3;
        QTest::newRow("VM-1") << 4;
    }
    // The two checks against fresh keep the last comparison meaningful: fill() must have changed
    // something, and the second installation must start from defaults, so that the filled values
    // can only have come from the panel.
    void writtenThenReadIntoAnotherInstallation()
    {
        QFETCH(int, model);
        const QStringList success{u"Operación exitosa"_s};
        InstallationBench inst(model);
        QVERIFY(inst.ok);
        const QStringList fresh = carried(inst);
        fill(inst);
        const QStringList written = carried(inst);
        QVERIFY(written != fresh);
        CommandBench cb(inst);
        for (int page : {PhonesPage, SystemEventsPage, ContactIdPage, TimersPage})
            QCOMPARE(cb.runList(page, true), success);
        // Asks the panel itself whether it turned down a block, independently of the result texts
        // compared above.
        QVERIFY(cb.bench.panel.refusedWrites().isEmpty());

        QVERIFY(inst.addInstallation());
        QCOMPARE(carried(inst), fresh);
        for (int page : {PhonesPage, SystemEventsPage, ContactIdPage, TimersPage})
            QCOMPARE(cb.runList(page, false), success);
        QCOMPARE(carried(inst), written);
    }
};

QTEST_GUILESS_MAIN(TestPhonesExchange)
#include "tst_phonesexchange.moc"
