// Commands 42 to 47 against the in-process simulated panel: the written blocks byte by byte,
// hand-built replies decoded, the model groups of the switching times, the link parts that
// carry nothing, rows past what a block holds, and the values a write refuses.

#include "codec/commandinfo.h"
#include "lang/localetexts.h"
#include "lang/vocabulary.h"
#include "support/commandbench.h"
#include "support/installationbench.h"

#include <QTest>

using namespace kestrova;
using namespace kestrova::test;
using namespace Qt::StringLiterals;

namespace {

// The expected blocks lean on these sizes: timers 5 to 8 of a day fill part 1 of command 42, and
// the blocks of command 45 have 17 bytes, one per output.
constexpr int FixtureModel = 3; // TA2E: 8 timers a day, 64 users, 8 partitions, 17 outputs
constexpr int TimerCommands[] = {42, 43, 44, 45, 46, 47};

// Pads both numbers to two digits and joins them with the separator of the running system, so
// hm(7, 5) is "07", the separator, "05". A literal ":" would tie the comparisons to one locale.
QString hm(int h, int m)
{
    const auto two = [](int n) { return QString::number(n).rightJustified(2, u'0'); };
    return two(h) + SystemTimeSeparator() + two(m);
}

// Day first, then month: dm(6, 1) is 6 January. The period bytes of command 46 keep the same
// order.
QString dm(int d, int m)
{
    const auto two = [](int n) { return QString::number(n).rightJustified(2, u'0'); };
    return two(d) + SystemDateSeparator() + two(m);
}

// Selects day `day` and timer `timer` and sets fields of that timer.
void setTimer(InstallationBench& inst, int day, int timer,
              std::initializer_list<std::pair<const char*, QVariant>> values)
{
    // The timer rows are those of the current day, so the day has to be selected before a timer
    // row is addressed. The day stays selected afterwards.
    inst.dm.CDSet_Time_Day->SetRecNo(day);
    InstallationBench::set(*inst.dm.CDSet_Time_Timers, timer, values);
}

// Links hang below a timer, and timers below a day. Both cursors must therefore be placed in that
// order before `row` means the intended link; swapping them would pick the timer under the old
// day.
void setLink(InstallationBench& inst, ClientDataSet& links, int day, int timer, int row,
             const QString& onOff)
{
    inst.dm.CDSet_Time_Day->SetRecNo(day);
    inst.dm.CDSet_Time_Timers->SetRecNo(timer);
    InstallationBench::set(links, row, {{"_OnOff", onOff}});
}

// The rows sit on the first and last slots of the blocks, so a wrong stride or an offset off by
// one shows up. A value changed here needs the matching byte changed in fixtureBlocks.
void fillTimerFixture(InstallationBench& inst)
{
    setTimer(inst, 1, 1, {{"_Ora", hm(7, 5)}});
    setTimer(inst, 7, 4, {{"_Ora", hm(23, 59)}, {"_DataEscusione1", true}});
    // Timer 5 is the first one carried by part 1 of command 42 and timer 8 the last, so these two
    // rows check both ends of the second part.
    setTimer(inst, 2, 5, {{"_Ora", hm(12, 30)}});
    setTimer(inst, 3, 8, {{"_Ora", hm(1, 2)}});
    // Periods 1 and 3 set bits 0 and 2, which makes 0x05 at offset 7 * 1 + 1 = 8 of command 47.
    setTimer(inst, 2, 2, {{"_DataEscusione1", true}, {"_DataEscusione3", true}});
    setTimer(inst, 7, 8, {{"_DataEscusione8", true}});
    ClientDataSet& partitions = *inst.dm.CDSet_Time_Parziali;
    setLink(inst, partitions, 2, 1, 1, u"HABILITADO"_s);
    // Partitions and outputs use this spelling, users the one with an H (DESHABILITADO). Both go
    // out as '0', and handBuiltRepliesDecode expects each table to get its own spelling back.
    setLink(inst, partitions, 2, 8, 8, u"DESABILITADO"_s);
    ClientDataSet& users = *inst.dm.CDSet_Time_Utenti;
    // Lower case on purpose: part 0 of command 44 still expects '1' at offset 0, so the link text
    // is matched without regard to case.
    setLink(inst, users, 1, 1, 1, u"habilitado"_s);
    setLink(inst, users, 1, 1, 64, u"DESHABILITADO"_s);
    setLink(inst, users, 1, 6, 1, u"HABILITADO"_s); // timer 6: never travels
    ClientDataSet& outputs = *inst.dm.CDSet_Time_Uscite;
    setLink(inst, outputs, 1, 1, 1, u"HABILITADO"_s);
    setLink(inst, outputs, 1, 1, 17, u"DESABILITADO"_s);
    setLink(inst, outputs, 2, 1, 2, u"ENCENDIDO"_s); // not a link text: "-"
    ClientDataSet& periods = *inst.dm.CDSet_Time_Esclusione_Data;
    InstallationBench::set(periods, 1, {{"_Data1", dm(1, 1)}, {"_Data2", dm(31, 12)}});
    // This period runs over the turn of the year. Its four bytes start at 4 * 7 = 28 and go out as
    // 24, 12, 6, 1, with the ends left in this order.
    InstallationBench::set(periods, 8, {{"_Data1", dm(24, 12)}, {"_Data2", dm(6, 1)}});
    ClientDataSet& master = *inst.dm.CDSet_Kestrova;
    InstallationBench::set(master, master.RecNo(), {{"_Timer_TempoPreavviso", 15}});
    // The helpers above leave the day they used last selected. The shared fixture is handed over
    // with day 1 current.
    inst.dm.CDSet_Time_Day->SetRecNo(1);
}

// Builds a block of one filler byte and then overwrites single offsets. The filler matters as much
// as the values, since it is what slots without data must hold. Offsets must be below `size`.
QByteArray blockOf(int size, quint8 filler, std::initializer_list<std::pair<int, int>> bytes)
{
    QByteArray block(size, char(filler));
    for (const auto& [offset, value] : bytes)
        block[offset] = char(value);
    return block;
}

// Keys are command and part. The same map serves as the expected result of a write and as the
// panel's reply for a read, so both directions are held to one layout.
QMap<QPair<int, int>, QByteArray> fixtureBlocks()
{
    QMap<QPair<int, int>, QByteArray> blocks;
    // 42: hours, minutes at 14(t-1) + 2(d-1) for timer t of the part.
    blocks[{42, 0}] = blockOf(56, 0x00, {{0, 7}, {1, 5}, {54, 23}, {55, 59}});
    // Timers count from 1 again within the part: timer 5 on day 2 lands at 0 + 2 = 2, timer 8 on
    // day 3 at 14 * 3 + 4 = 46.
    blocks[{42, 1}] = blockOf(56, 0x00, {{2, 12}, {3, 30}, {46, 1}, {47, 2}});
    // 43: day p+1, 8(t-1) + k-1.
    blocks[{43, 0}] = blockOf(64, '-', {});
    blocks[{43, 1}] = blockOf(64, '-', {{0, '1'}, {63, '0'}});
    // 44: day p div 8 + 1, timer p mod 8 + 1; timers 5..8 carry zeros.
    blocks[{44, 0}] = blockOf(64, '-', {{0, '1'}, {63, '0'}});
    // Part 5 is day 1, timer 6. The fixture enables a user link there, yet zeros are expected, not
    // '-' and not '1'.
    blocks[{44, 5}] = blockOf(64, 0x00, {});
    blocks[{44, 8}] = blockOf(64, '-', {});
    // 45: output _ID n at n-1.
    blocks[{45, 0}] = blockOf(17, '-', {{0, '1'}, {16, '0'}});
    blocks[{45, 4}] = blockOf(17, 0x00, {});
    // Part 8 is day 2, timer 1, where the fixture gave output 2 the text ENCENDIDO. A text that is
    // no link state leaves the filler.
    blocks[{45, 8}] = blockOf(17, '-', {});
    // 46: day, month of both ends per period; the warning time at 32.
    blocks[{46, 0}] =
        blockOf(64, 0x00,
                {{0, 1}, {1, 1}, {2, 31}, {3, 12}, {28, 24}, {29, 12}, {30, 6}, {31, 1}, {32, 15}});
    // 47: 7(t-1) + d-1, bit i-1 for period i.
    blocks[{47, 0}] = blockOf(56, 0x00, {{6 + 21, 0x01}, {8, 0x05}, {55, 0x80}});
    return blocks;
}

// Moves the cursor to `recNo` and returns the value as text, so booleans compare as "true" or
// "false" and numbers as their digits.
QString field(ClientDataSet& dataSet, int recNo, const char* name)
{
    return InstallationBench::get(dataSet, recNo, name).toString();
}

QString timerField(InstallationBench& inst, int day, int timer, const char* name)
{
    inst.dm.CDSet_Time_Day->SetRecNo(day);
    return field(*inst.dm.CDSet_Time_Timers, timer, name);
}

// Moves the day and timer cursors and does not put them back. A caller that depends on the current
// day must select it again.
QString linkField(InstallationBench& inst, ClientDataSet& links, int day, int timer, int row)
{
    inst.dm.CDSet_Time_Day->SetRecNo(day);
    inst.dm.CDSet_Time_Timers->SetRecNo(timer);
    return field(links, row, "_OnOff");
}

} // namespace

// The fixture is filled once and shared by the tests that only write to the panel. Tests that read
// back into the tables or edit them build an InstallationBench of their own, so the expected
// blocks stay valid for the shared one.
class TestTimerCommands : public QObject {
    Q_OBJECT

    std::unique_ptr<InstallationBench> m_fixture;

private slots:
    // Qt Test runs this slot before the others, and a failed check here skips them, so they can
    // use m_fixture without testing it.
    void initTestCase()
    {
        m_fixture = std::make_unique<InstallationBench>(FixtureModel);
        QVERIFY(m_fixture->ok);
        fillTimerFixture(*m_fixture);
    }

    void writtenBlocks_data() { addWrittenBlockRows(fixtureBlocks()); }
    // Sends one part on its own instead of the whole command, so a failure points to a single
    // block. The hex text makes differing bytes readable in the test output.
    void writtenBlocks()
    {
        QFETCH(int, command);
        QFETCH(int, part);
        QFETCH(QByteArray, expected);
        CommandBench cb(*m_fixture);
        QCOMPARE(cb.bench.codec.LogIn(command, quint8(part), true), LOGINADMIN);
        QVERIFY(cb.bench.panel.refusedWrites().isEmpty());
        QCOMPARE(cb.stored(command, part).toHex(' '), expected.toHex(' '));
    }

    // Writing walks through days, timers and links. The cursors start on rows 3, 6 and 4, none of
    // them a first row, so a walk that merely ends on row 1 would be caught.
    void walkedRowsAreRestored()
    {
        InstallationBench& inst = *m_fixture;
        inst.dm.CDSet_Time_Day->SetRecNo(3);
        inst.dm.CDSet_Time_Timers->SetRecNo(6);
        inst.dm.CDSet_Time_Uscite->SetRecNo(4);
        CommandBench cb(inst);
        for (int command : TimerCommands)
            QCOMPARE(cb.run(command, true), LOGINADMIN);
        QCOMPARE(inst.dm.CDSet_Time_Day->RecNo(), 3);
        QCOMPARE(inst.dm.CDSet_Time_Timers->RecNo(), 6);
        QCOMPARE(inst.dm.CDSet_Time_Uscite->RecNo(), 4);
        // Later tests use the same fixture, so day 1 is made current again.
        inst.dm.CDSet_Time_Day->SetRecNo(1);
    }

    // Starts from a new installation, not from the fixture, so the expected values can only have
    // come from the replies.
    void handBuiltRepliesDecode()
    {
        InstallationBench inst(FixtureModel);
        QVERIFY(inst.ok);
        CommandBench cb(inst);
        cb.putBlocks(fixtureBlocks());
        // Unset parts read as 0 bytes: a link byte 0 is "NO ASIGNADO", as installed.
        for (int command : TimerCommands)
            QCOMPARE(cb.run(command, false), LOGINADMIN);
        QCOMPARE(timerField(inst, 1, 1, "_Ora"), hm(7, 5));
        QCOMPARE(timerField(inst, 7, 4, "_Ora"), hm(23, 59));
        QCOMPARE(timerField(inst, 2, 5, "_Ora"), hm(12, 30));
        QCOMPARE(timerField(inst, 3, 8, "_Ora"), hm(1, 2));
        QCOMPARE(timerField(inst, 2, 2, "_DataEscusione3"), u"true"_s);
        // Byte 8 holds 0x05, with bit 1 clear between two set bits: period 2 must read false
        // although its neighbours read true.
        QCOMPARE(timerField(inst, 2, 2, "_DataEscusione2"), u"false"_s);
        QCOMPARE(timerField(inst, 7, 8, "_DataEscusione8"), u"true"_s);
        QCOMPARE(linkField(inst, *inst.dm.CDSet_Time_Parziali, 2, 8, 8), u"DESABILITADO"_s);
        QCOMPARE(linkField(inst, *inst.dm.CDSet_Time_Parziali, 2, 1, 1), u"HABILITADO"_s);
        QCOMPARE(linkField(inst, *inst.dm.CDSet_Time_Utenti, 1, 1, 64), u"DESHABILITADO"_s);
        QCOMPARE(linkField(inst, *inst.dm.CDSet_Time_Uscite, 1, 1, 17), u"DESABILITADO"_s);
        // Offset 1 of this block holds '-', which reads as "NO ASIGNADO", the same text that a
        // zero byte gives.
        QCOMPARE(linkField(inst, *inst.dm.CDSet_Time_Uscite, 1, 1, 2), u"NO ASIGNADO"_s);
        ClientDataSet& periods = *inst.dm.CDSet_Time_Esclusione_Data;
        QCOMPARE(field(periods, 1, "_Data2"), dm(31, 12));
        QCOMPARE(field(periods, 8, "_Data1"), dm(24, 12));
        ClientDataSet& master = *inst.dm.CDSet_Kestrova;
        QCOMPARE(field(master, master.RecNo(), "_Timer_TempoPreavviso"), u"15"_s);
    }

    // Each row patches `bytes` into one stored part at `offset`, reads the command and names the
    // field to look at. The offsets follow the formulas in fixtureBlocks.
    void decodeEdgeCases_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("day"); // 0: periods
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        // No row sends 9:09, so a kept value cannot be mistaken for a decoded one.
        const QString kept = hm(9, 9);
        QTest::newRow("hours 25 keep the time")
            << 3 << 42 << 0 << 14 << QByteArray("\x19\x00", 2) << 1 << 2 << "_Ora" << kept;
        // 0x3C is 60. The hour 0 is valid by itself, but the pair is taken or left as a whole.
        // Offset 14 is timer 2 on day 1.
        QTest::newRow("minutes 60 keep the time")
            << 3 << 42 << 0 << 14 << QByteArray("\x00\x3C", 2) << 1 << 2 << "_Ora" << kept;
        QTest::newRow("hours 23 minutes 59")
            << 3 << 42 << 0 << 14 << QByteArray("\x17\x3B", 2) << 1 << 2 << "_Ora" << hm(23, 59);
        // Offset 9 is 8 * (2 - 1) + 1, that is timer 2 and partition 2 of day 1.
        QTest::newRow("a link byte that is no link character")
            << 3 << 43 << 0 << 9 << QByteArray("\x00", 1) << 1 << 2 << "_OnOff"
            << "NO ASIGNADO";
        QTest::newRow("a user link of timer 6 never travels")
            << 3 << 44 << 5 << 0 << QByteArray("1") << 1 << 1 << "_OnOff"
            << "NO ASIGNADO";
        QTest::newRow("a holiday day above 31 keeps the period")
            << 3 << 46 << 0 << 4 << QByteArray("\x20\x01\x02\x02", 4) << 0 << 2 << "_Data1"
            << dm(9, 9);
        // The 13 is in the end date, while the start date is checked: one bad byte keeps both ends
        // of the period.
        QTest::newRow("a holiday month above 12 keeps the period")
            << 3 << 46 << 0 << 4 << QByteArray("\x01\x01\x02\x0D", 4) << 0 << 2 << "_Data1"
            << dm(9, 9);
        // The reverse case: 123 spoils the start, and the valid end 2/2 is not taken over either.
        QTest::newRow("a holiday byte 123 keeps the period")
            << 3 << 46 << 0 << 4 << QByteArray("\x7B\x01\x02\x02", 4) << 0 << 2 << "_Data2"
            << dm(9, 9);
        QTest::newRow("holiday 31/12") << 3 << 46 << 0 << 4 << QByteArray("\x01\x02\x1F\x0C", 4)
                                       << 0 << 2 << "_Data2" << dm(31, 12);
        // Offset 8 is 7 * (2 - 1) + 1, timer 2 on day 2, and 0x05 has bit 2 set for period 3.
        QTest::newRow("holiday timer bits of timer 2 on Monday")
            << 3 << 47 << 0 << 8 << QByteArray("\x05") << 2 << 2 << "_DataEscusione3"
            << "true";
        QTest::newRow("holiday timer bits of timer 8 on Saturday")
            << 3 << 47 << 0 << 55 << QByteArray("\x80") << 7 << 8 << "_DataEscusione8"
            << "true";
    }
    void decodeEdgeCases()
    {
        QFETCH(int, model);
        QFETCH(int, command);
        QFETCH(int, part);
        QFETCH(int, offset);
        QFETCH(QByteArray, bytes);
        QFETCH(int, day);
        QFETCH(int, row);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        InstallationBench inst(model);
        QVERIFY(inst.ok);
        CommandBench cb(inst);
        // Patching the block the panel already holds leaves the other slots as they were, so only
        // the bytes of the row under test change.
        QByteArray block = cb.stored(command, part);
        block.replace(offset, bytes.size(), bytes);
        cb.bench.panel.setStoredBlock(command, part, block);
        ClientDataSet* ds = inst.dm.CDSet_Time_Esclusione_Data;
        if (day > 0) {
            inst.dm.CDSet_Time_Day->SetRecNo(day);
            ds = command == 43   ? inst.dm.CDSet_Time_Parziali
                 : command == 44 ? inst.dm.CDSet_Time_Utenti
                                 : inst.dm.CDSet_Time_Timers;
            // Times and periods need a known value to show that bad bytes keep it. The link and
            // holiday bit rows start from what a new installation holds.
            if (command == 42)
                InstallationBench::set(*ds, row, {{"_Ora", hm(9, 9)}});
        } else {
            InstallationBench::set(*ds, row, {{"_Data1", dm(9, 9)}, {"_Data2", dm(9, 9)}});
        }
        QCOMPARE(cb.run(command, false), LOGINADMIN);
        // The day is selected again after the read, before the row is fetched, and for links the
        // timer as well.
        if (day > 0) {
            inst.dm.CDSet_Time_Day->SetRecNo(day);
            if (command == 43 || command == 44) {
                // The two timers are fixed by the data rows: offset 9 of command 43 belongs to
                // timer 2, part 5 of command 44 to timer 6. A row for another timer needs a change
                // here.
                inst.dm.CDSet_Time_Timers->SetRecNo(command == 43 ? 2 : 6);
                row = command == 43 ? 2 : row;
            }
        }
        QCOMPARE(field(*ds, row, name.toLatin1().constData()), expected);
    }

    void bandPartsByModel_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<bool>("secondPart");
        QTest::newRow("TA1") << 1 << false;
        QTest::newRow("VM-2") << 5 << false;
        QTest::newRow("VM-3") << 6 << true;
    }
    void bandPartsByModel()
    {
        QFETCH(int, model);
        QFETCH(bool, secondPart);
        InstallationBench inst(model);
        QVERIFY(inst.ok);
        // The last timer is taken from the table, so the same test serves models with different
        // numbers of timers a day.
        const int timers = inst.dm.CDSet_Time_Timers->RecordCount();
        setTimer(inst, 1, 1, {{"_Ora", hm(6, 0)}});
        setTimer(inst, 1, timers, {{"_Ora", hm(18, 30)}});
        CommandBench cb(inst);
        QCOMPARE(cb.run(42, true), LOGINADMIN);
        QCOMPARE(cb.stored(42, 0).left(2), QByteArray("\x06\x00", 2));
        // Offset 42 is 14 * 3 on day 1, the fourth timer of part 1 and so timer 8. On the other
        // two models the last timer leaves no trace in this part.
        QCOMPARE(cb.stored(42, 1),
                 secondPart ? blockOf(56, 0, {{42, 18}, {43, 30}}) : QByteArray(56, '\0'));
    }

    // Rows the blocks have no room for: a fifth output row with _ID 18, a ninth holiday period.
    void rowsPastTheBlock()
    {
        InstallationBench inst(FixtureModel);
        QVERIFY(inst.ok);
        ClientDataSet& outputs = *inst.dm.CDSet_Time_Uscite;
        inst.dm.CDSet_Time_Day->SetRecNo(1);
        inst.dm.CDSet_Time_Timers->SetRecNo(1);
        outputs.Append();
        // Output n goes to offset n - 1, so _ID 18 would need offset 17, one past the end of the
        // 17-byte block.
        outputs.FieldByName(u"_ID"_s).SetAsInteger(18);
        outputs.FieldByName(u"_OnOff"_s).SetAsString(u"HABILITADO"_s);
        outputs.Post();
        // With _ID 0 the offset would be -1. Both rows are set to HABILITADO so that a stray '1'
        // would be visible in the block.
        InstallationBench::set(outputs, 2, {{"_ID", 0}, {"_OnOff", u"HABILITADO"_s}});
        ClientDataSet& periods = *inst.dm.CDSet_Time_Esclusione_Data;
        periods.Last();
        periods.Append();
        // A ninth period would start at 4 * 8 = 32, which is the byte of the warning time.
        periods.FieldByName(u"_ID"_s).SetAsInteger(9);
        periods.FieldByName(u"_Data1"_s).SetAsString(dm(5, 5));
        periods.FieldByName(u"_Data2"_s).SetAsString(dm(6, 6));
        periods.Post();
        CommandBench cb(inst);
        QCOMPARE(cb.bench.codec.LogIn(45, 0, true), LOGINADMIN);
        QCOMPARE(cb.bench.codec.LogIn(46, 0, true), LOGINADMIN);
        QVERIFY(cb.bench.panel.refusedWrites().isEmpty());
        // Output _ID 2 became 0: its byte is "-" like every output without a row.
        QCOMPARE(cb.stored(45, 0), QByteArray(17, '-'));
        QCOMPARE(cb.stored(46, 0), QByteArray(64, '\0'));
        // These replies differ from what the extra rows hold, so a row that took a value from
        // outside its block would change.
        cb.bench.panel.setStoredBlock(45, 0, QByteArray(17, '0'));
        cb.bench.panel.setStoredBlock(46, 0, QByteArray(64, '\x01'));
        QCOMPARE(cb.bench.codec.LogIn(45, 0, false), LOGINADMIN);
        QCOMPARE(cb.bench.codec.LogIn(46, 0, false), LOGINADMIN);
        inst.dm.CDSet_Time_Day->SetRecNo(1);
        inst.dm.CDSet_Time_Timers->SetRecNo(1);
        // The row with _ID 0 now comes first and keeps its text, while row 2 takes '0' from the
        // block.
        QCOMPARE(field(outputs, 1, "_ID"), u"0"_s);
        QCOMPARE(field(outputs, 1, "_OnOff"), u"HABILITADO"_s);
        QCOMPARE(field(outputs, 2, "_OnOff"), u"DESABILITADO"_s);
        QCOMPARE(field(outputs, outputs.RecordCount(), "_OnOff"), u"HABILITADO"_s);
        QCOMPARE(field(periods, 8, "_Data1"), dm(1, 1));
        QCOMPARE(field(periods, 9, "_Data1"), dm(5, 5));
    }

    // Every day walks its own timers: a day with fewer timers does not cut the others short.
    void holidayTimersOfEachDay()
    {
        InstallationBench inst(FixtureModel);
        QVERIFY(inst.ok);
        ClientDataSet& timers = *inst.dm.CDSet_Time_Timers;
        inst.dm.CDSet_Time_Day->SetRecNo(1);
        // Deletes from the end, so the numbers of the rows still to be deleted do not shift.
        for (int t = 8; t > 4; --t) {
            timers.SetRecNo(t);
            timers.Delete();
        }
        QCOMPARE(timers.RecordCount(), 4);
        setTimer(inst, 2, 8, {{"_DataEscusione2", true}});
        inst.dm.CDSet_Time_Day->SetRecNo(1); // the current day has 4 timers
        CommandBench cb(inst);
        QCOMPARE(cb.write(47), LOGINADMIN);
        QCOMPARE(cb.stored(47, 0).toHex(' '), blockOf(56, 0x00, {{7 * 7 + 1, 0x02}}).toHex(' '));
        // 0x81 sets periods 1 and 8 and clears period 2, so the read has to remove a flag as well
        // as set one.
        cb.bench.panel.setStoredBlock(47, 0, blockOf(56, 0x00, {{7 * 7 + 1, 0x81}}));
        QCOMPARE(cb.read(47), LOGINADMIN);
        QCOMPARE(timerField(inst, 2, 8, "_DataEscusione8"), u"true"_s);
        QCOMPARE(timerField(inst, 2, 8, "_DataEscusione2"), u"false"_s);
    }

    void refusedWrites()
    {
        InstallationBench inst(FixtureModel);
        QVERIFY(inst.ok);
        ClientDataSet& master = *inst.dm.CDSet_Kestrova;
        // The warning time travels in a single byte, and 256 is the first value that does not fit.
        InstallationBench::set(master, master.RecNo(), {{"_Timer_TempoPreavviso", 256}});
        CommandBench cb(inst);
        MessageRecorder boxes;
        QVERIFY(!cb.bench.sequencer.RecicleCommand(11, true));
        QCOMPARE(boxes.texts().size(), 1);
        QVERIFY2(boxes.texts().first().contains(u"256"_s), qPrintable(boxes.texts().first()));
        // The refusal comes before any traffic: the panel has not seen a request.
        QCOMPARE(cb.bench.panel.requestCount(), 0);

        // Without a model the switching times are refused before the first byte.
        InstallationBench::set(master, master.RecNo(),
                               {{"_Timer_TempoPreavviso", 0}, {"_TipoCentrale", QString()}});
        QCOMPARE(inst.dm.GetSystemType(), 0);
        QCOMPARE(cb.write(42), DATACORRUPT);
        QCOMPARE(cb.bench.panel.requestCount(), 0);
        // refusedWrite takes the command numbers as bytes and returns the reason as text; an empty
        // text means that the write may go out.
        QVERIFY(!cb.bench.codec.refusedWrite(QByteArray(1, char(42))).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestTimerCommands)
#include "tst_timercommands.moc"
