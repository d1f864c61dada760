// Commands 13 to 18 against the in-process simulated panel: the written blocks byte by byte, the
// decode of hand-built replies, the user lists, records addressed by _ID with gaps, the values a
// write refuses, and the outputs page written from one installation and read into another.

#include "codec/cmd_outputs.h"
#include "codec/codecframe.h"
#include "codec/commandinfo.h"
#include "lang/localetexts.h"
#include "support/commandtests.h"
#include "support/installationbench.h"
#include "support/linkbench.h"

#include <QTest>

using namespace kestrova;
using namespace kestrova::test;
using namespace Qt::StringLiterals;

namespace {

constexpr int FixtureModel = 3; // TA2E: 17 outputs, 64 users
constexpr int OutputsPage = 2;
// Tests that go through this array finish all six writes or reads before they check a field, so a
// test sees the combined result of the page and not of one command.
constexpr int OutputCommands[] = {13, 14, 15, 16, 17, 18};

// Builds the time text a field is expected to hold, using the separator of the running system, so
// t(0, 4, 16) is "00:04:16" where that separator is a colon. A literal with a fixed separator
// would make the field comparisons depend on the machine's locale.
QString t(int h, int m, int s)
{
    const auto two = [](int n) { return QString::number(n).rightJustified(2, u'0'); };
    const QString sep = SystemTimeSeparator();
    return two(h) + sep + two(m) + sep + two(s);
}

// Gives output row `recNo` the users `ids` (names as a new installation has them).
void linkUsers(InstallationBench& inst, int recNo, const QList<int>& ids)
{
    ClientDataSet& outputs = *inst.dm.CDSet_Uscite;
    ClientDataSet& links = *inst.dm.CDSet_UserLink;
    outputs.SetRecNo(recNo);
    links.EmptyDataSet();
    for (int id : ids) {
        links.Append();
        links.FieldByName(u"_ID"_s).SetAsInteger(id);
        links.FieldByName(u"_Nome"_s).SetAsString(u"USUARIO N°%1"_s.arg(id));
        links.Post();
    }
}

// Outputs 1, 2, 9 and 17 differ from a new installation in every field the commands carry.
void fillOutputFixture(InstallationBench& inst)
{
    ClientDataSet& outputs = *inst.dm.CDSet_Uscite;
    using B = InstallationBench;
    B::set(outputs, 1,
           {{"_FunzioneUscita", u"Pilot"_s},
            {"_AutoReset", true},
            {"_PulseDuration", t(0, 4, 16)},
            {"_Polarita", u"INVERTIDO"_s},
            {"_CondFunzionamento", u"Siempre"_s},
            {"_PulseDelay", t(17, 59, 59)},
            {"_AssociaTel1", true},
            {"_AssociaTel8", true},
            {"_IMsg1", 9},
            {"_Msg1", u"ALARMA"_s},
            {"_IMsg2", 36},
            {"_Msg2", u"PUERTA"_s},
            {"_IMsg3", 300}}); // no such word: the text stays "-"
    B::set(outputs, 2,
           {{"_FunzioneUscita", u"Multifunction"_s},
            {"_PulseDuration", t(1, 0, 0)},
            {"_CondFunzionamento", u"Partición. 8"_s},
            {"_PulseDelay", t(0, 0, 1)},
            {"_AssociaTel3", true},
            {"_IMsg4", 0x0102}});
    // With eight outputs to a 64-byte part, output 9 is the first one in part 1 of commands 17 and
    // 18. Word 186 is the last entry of the dictionary and its text really is "0".
    B::set(outputs, 9,
           {{"_FunzioneUscita", u"Particion 8"_s},
            {"_Polarita", u"INVERTIDO"_s},
            {"_IMsg1", 186},
            {"_Msg1", u"0"_s}});
    // Output 17 is the last slot of the one-part commands and the first one in part 2 of commands
    // 17 and 18.
    B::set(outputs, 17,
           {{"_FunzioneUscita", u"Sirena interna"_s},
            {"_AutoReset", true},
            {"_PulseDuration", t(17, 59, 59)},
            {"_CondFunzionamento", u"Armado Total"_s},
            {"_AssociaTel7", true},
            {"_IMsg2", 187}}); // one past the dictionary
    // Users 1, 9 and 64 land in bytes 0, 1 and 7 of output 1, the last in bit 7, so both ends of
    // the 8-byte user mask are covered.
    linkUsers(inst, 1, {1, 9, 64});
    linkUsers(inst, 2, {2});
    linkUsers(inst, 9, {17});
    linkUsers(inst, 17, {33});
    // linkUsers() left the cursor on output 17. Going back to row 1 gives callers a known current
    // output and user list.
    outputs.SetRecNo(1);
}

// Starts from `size` copies of the filler and overwrites single bytes, so an expectation names
// only what differs from the default. Offsets must lie below `size`, and of each value only the
// low 8 bits are kept.
QByteArray blockOf(int size, quint8 filler, std::initializer_list<std::pair<int, int>> bytes)
{
    QByteArray block(size, char(filler));
    for (const auto& [offset, value] : bytes)
        block[offset] = char(value);
    return block;
}

// What a write of the fixture sends, per command and part.
QMap<QPair<int, int>, QByteArray> fixtureBlocks()
{
    QMap<QPair<int, int>, QByteArray> blocks;
    // 13: function letters, then auto-reset.
    QByteArray functions = blockOf(17, '-', {{0, 'P'}, {1, 'W'}, {8, '8'}, {16, 'X'}}) +
                           blockOf(17, '0', {{0, '1'}, {16, '1'}});
    blocks[{13, 0}] = functions;
    // 14: seconds low byte first (256, 3600, 64799), then polarity.
    blocks[{14, 0}] = blockOf(34, 0x00, {{1, 0x01}, {2, 0x10}, {3, 0x0E}, {32, 0x1F}, {33, 0xFD}}) +
                      blockOf(17, '0', {{0, '1'}, {8, '1'}});
    // 15: delay seconds (64799, 1), then condition letters ("D" by default).
    blocks[{15, 0}] = blockOf(34, 0x00, {{0, 0x1F}, {1, 0xFD}, {2, 0x01}}) +
                      blockOf(17, 'D', {{0, 'X'}, {1, '8'}, {16, 'T'}});
    // 16: phone k at bit k-1.
    blocks[{16, 0}] = blockOf(17, 0x00, {{0, 0x81}, {1, 0x04}, {16, 0x40}});
    // 17: 8 bytes per output, four word numbers high byte first.
    blocks[{17, 0}] = blockOf(64, 0x00, {{1, 9}, {3, 36}, {4, 0x01}, {5, 0x2C}, {14, 1}, {15, 2}});
    // Output 9 starts at byte 0 of part 1, since (9 - 1) div 8 is 1 with remainder 0. Its first
    // word, 186, fits in the low byte at offset 1.
    blocks[{17, 1}] = blockOf(64, 0x00, {{1, 186}});
    blocks[{17, 2}] = blockOf(64, 0x00, {{3, 187}}); // output 17 in the first 8 bytes
    // 18: 8 bytes per output, user u at byte (u-1) div 8, bit (u-1) mod 8.
    blocks[{18, 0}] = blockOf(64, 0x00, {{0, 0x01}, {1, 0x01}, {7, 0x80}, {8, 0x02}});
    // User 17 of output 9: (17 - 1) div 8 gives byte 2, and (17 - 1) mod 8 gives bit 0.
    blocks[{18, 1}] = blockOf(64, 0x00, {{2, 0x01}});
    // User 33 of output 17: byte 4, bit 0.
    blocks[{18, 2}] = blockOf(64, 0x00, {{4, 0x01}});
    return blocks;
}

using OutputBench = CommandBench;

// Joins the output fields with the user lists, which live in a second data set. A comparison of
// the outputs alone would miss whatever command 18 changes.
QStringList carried(InstallationBench& inst)
{
    return InstallationBench::snapshot(*inst.dm.CDSet_Uscite) +
           InstallationBench::listSnapshot(*inst.dm.CDSet_Uscite, *inst.dm.CDSet_UserLink);
}

} // namespace

// Checks the output commands in both directions against one hand-written table: the fixture
// installation must produce fixtureBlocks(), and those same blocks read into a new installation
// must reproduce the fixture. The remaining tests build their own InstallationBench, put bytes in
// the simulated panel or values in the data sets, and call run(command, true) to write or
// run(command, false) to read. LOGINADMIN is the result of a step that succeeded. QObject has to
// stay the first base class, as moc requires.
class TestOutputCommands : public QObject, CommandTests {
    Q_OBJECT

private slots:
    // Qt Test runs this once before the other tests. The fixture is shared through m_fixture, so a
    // test that changes data needs an installation of its own.
    void initTestCase() { buildFixture(FixtureModel, fillOutputFixture); }

    void writtenBlocks_data() { addWrittenBlockRows(fixtureBlocks()); }
    void writtenBlocks() { checkWrittenBlock(RequestHeader | NoRefusal); }

    // Reads into an installation that never saw the fixture values, so each match must come from
    // the bytes. The single checks come before the full comparison because they name the broken
    // rule directly.
    void handBuiltRepliesDecode()
    {
        InstallationBench inst(FixtureModel);
        QVERIFY(inst.ok);
        OutputBench ob(inst);
        QVERIFY(readBlocks(ob, fixtureBlocks(), OutputCommands));

        ClientDataSet& outputs = *inst.dm.CDSet_Uscite;
        QCOMPARE(field(outputs, 1, "_PulseDuration"), t(0, 4, 16));
        QCOMPARE(field(outputs, 1, "_EnableAssociaTelx"), u"true"_s); // the function rule ran
        QCOMPARE(field(outputs, 17, "_PulseDuration"), t(17, 59, 59));
        // A word number past the dictionary survives the read as a number, while its text stays at
        // the installed "-".
        QCOMPARE(field(outputs, 17, "_IMsg2"), u"187"_s);
        QCOMPARE(field(outputs, 17, "_Msg2"), u"-"_s);
        // The link set follows the current output, so output 1 must be selected before its third
        // user, 64, can be looked up.
        outputs.SetRecNo(1);
        QCOMPARE(field(*inst.dm.CDSet_UserLink, 3, "_Nome"), u"USUARIO N°64"_s);

        QCOMPARE(carried(inst), carried(*m_fixture));
    }

    // Each row patches a few bytes into the blocks of a new installation and checks one field. The
    // offset counts across all parts, so output 17 of command 17 is at 2 * 64 = 128. In commands
    // 14 and 15 the 17 two-byte times fill offsets 0 to 33, and the one-byte values start at 34.
    void decodeEdgeCases_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("offset"); // into the gathered block of all parts
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("output");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("before"); // set before the read; empty: as installed
        QTest::addColumn<QString>("expected");
        // 65535 seconds are 18:12:15. The rule lowers only the hours to 17 and leaves minutes and
        // seconds alone, which gives 17:12:15 and not 17:59:59.
        QTest::newRow("seconds 65535 are cut to 17 hours by the pulse rule")
            << 3 << 14 << 0 << QByteArray("\xFF\xFF", 2) << 1 << "_PulseDuration"
            << "" << t(17, 12, 15);
        // The field starts at 01:02:03, so a zero that was skipped as "no value" would show.
        // Offset 32 is (17 - 1) * 2.
        QTest::newRow("seconds 0") << 3 << 14 << 32 << QByteArray(2, '\0') << 17 << "_PulseDuration"
                                   << t(1, 2, 3) << t(0, 0, 0);
        // 0x10 0x0E is 0x0E10, or 3600 seconds. Read high byte first it would be 4110 seconds,
        // 01:08:30.
        QTest::newRow("delay seconds low byte first")
            << 3 << 15 << 2 << QByteArray("\x10\x0E", 2) << 2 << "_PulseDelay"
            << "" << t(1, 0, 0);
        QTest::newRow("polarity 1 is inverted")
            << 3 << 14 << 34 << QByteArray("1") << 1 << "_Polarita"
            << ""
            << "INVERTIDO";
        QTest::newRow("polarity 2 reads normal")
            << 3 << 14 << 34 << QByteArray("2") << 1 << "_Polarita"
            << "INVERTIDO"
            << "NORMAL";
        // An unknown condition letter clears the field, whereas an unknown function letter leaves
        // the old function in place. Offset 50 is 34 + 16, the condition of output 17.
        QTest::newRow("condition letter outside the list empties it")
            << 3 << 15 << 50 << QByteArray("Z") << 17 << "_CondFunzionamento"
            << "Siempre"
            << "";
        // Conditions aren't limited by the number of partitions of the model, in contrast to the
        // partition functions below. The offset is still 34 on this smaller model: the block keeps
        // room for 17 outputs.
        QTest::newRow("condition 5 on a four-partition model")
            << 2 << 15 << 34 << QByteArray("5") << 1 << "_CondFunzionamento"
            << ""
            << "Partición. 5";
        // Function letters are looked up per model. The same X is decoded on TA2 in the next row.
        QTest::newRow("function X unknown to TA1 keeps the function")
            << 1 << 13 << 0 << QByteArray("X") << 1 << "_FunzioneUscita"
            << "Pilot"
            << "Pilot";
        QTest::newRow("function X on TA2")
            << 2 << 13 << 0 << QByteArray("X") << 1 << "_FunzioneUscita"
            << "Pilot"
            << "Sirena interna";
        QTest::newRow("partition function of an 8-partition model")
            << 3 << 13 << 16 << QByteArray("8") << 17 << "_FunzioneUscita"
            << ""
            << "Particion 8";
        QTest::newRow("partition 8 unknown to a 4-partition model")
            << 2 << 13 << 0 << QByteArray("8") << 1 << "_FunzioneUscita"
            << "Pilot"
            << "Pilot";
        QTest::newRow("auto-reset is true only for 1")
            << 3 << 13 << 17 << QByteArray("X") << 1 << "_AutoReset"
            << "true"
            << "false";
        // 0x81 has bits 0 and 7 set, which are phones 1 and 8; the next row checks that the clear
        // bits also reach their fields.
        QTest::newRow("phone byte 0x81 sets phone 8")
            << 3 << 16 << 0 << QByteArray("\x81") << 1 << "_AssociaTel8"
            << ""
            << "true";
        QTest::newRow("phone byte 0x81 clears phone 2")
            << 3 << 16 << 0 << QByteArray("\x81") << 1 << "_AssociaTel2"
            << "true"
            << "false";
        // The length has to be given because the first byte is zero; without it the literal would
        // end there and patch nothing.
        QTest::newRow("word number high byte first, output 17 in part 2")
            << 3 << 17 << 128 << QByteArray("\x00\x09", 2) << 17 << "_Msg1"
            << ""
            << "ALARMA";
        // 0x00BB is 187, one past the last word.
        QTest::newRow("word past the dictionary keeps its text")
            << 3 << 17 << 0 << QByteArray("\x00\xBB", 2) << 1 << "_Msg1"
            << "ALARMA"
            << "ALARMA";
        QTest::newRow("word past the dictionary is stored as its number")
            << 3 << 17 << 0 << QByteArray("\x00\xBB", 2) << 1 << "_IMsg1"
            << ""
            << "187";
    }
    // Seeding comes before patching, or it would overwrite the patched bytes. `before` is set in
    // the data set only, so the panel still holds the patched value when the read runs. LOGINADMIN
    // is expected in every row: a value that can't be decoded doesn't make the read fail.
    void decodeEdgeCases()
    {
        QFETCH(int, model);
        QFETCH(int, command);
        QFETCH(int, offset);
        QFETCH(QByteArray, bytes);
        QFETCH(int, output);
        QFETCH(QString, name);
        QFETCH(QString, before);
        QFETCH(QString, expected);
        InstallationBench inst(model);
        QVERIFY(inst.ok);
        OutputBench ob(inst);
        ob.bench.panel.seedNewInstallation();
        ob.patchStored(command, offset, bytes);
        ClientDataSet& outputs = *inst.dm.CDSet_Uscite;
        if (!before.isEmpty())
            InstallationBench::set(outputs, output, {{name.toLatin1().constData(), before}});
        QCOMPARE(ob.run(command, false), LOGINADMIN);
        QCOMPARE(field(outputs, output, name.toLatin1().constData()), expected);
    }

    // `shortIsZero` separates the two callers' rules: a delay accepts missing or one-character
    // pieces as 0, a duration refuses them. Pieces of full length are checked alike for both.
    void pulseSeconds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shortIsZero");
        QTest::addColumn<int>("seconds"); // -1: refused
        QTest::newRow("256 seconds") << "00:04:16" << false << 256;
        QTest::newRow("the longest pulse") << "17:59:59" << false << 64799;
        QTest::newRow("any separator") << "00.30.05" << false << 1805;
        // 64800 seconds would fit in 16 bits, but reading a pulse cuts the hours to 17, so the
        // value would come back changed. It is refused instead.
        QTest::newRow("18 hours would not be read back") << "18:00:00" << false << -1;
        QTest::newRow("60 minutes") << "00:60:00" << false << -1;
        // The total is 362439 seconds, far above 65535, so keeping only 16 bits would send an
        // unrelated time.
        QTest::newRow("99:99:99 would wrap past 16 bits") << "99:99:99" << false << -1;
        QTest::newRow("a piece that is not a number") << "ab:00:00" << false << -1;
        QTest::newRow("empty duration") << "" << false << -1;
        QTest::newRow("empty delay counts as 0") << "" << true << 0;
        // Only "01" counts: "3" has one character and the seconds are missing, so the result is
        // 3600 and not 3780.
        QTest::newRow("short delay pieces count as 0") << "01:3" << true << 3600;
        QTest::newRow("a delay piece that is not a number") << "01:x0:00" << true << -1;
    }
    // A refusal arrives as an exception, not as a return value. The comparison with -1 in the
    // catch branch makes a row fail when a valid text is refused, and the one in the try branch
    // fails when a bad text is accepted.
    void pulseSeconds()
    {
        QFETCH(QString, text);
        QFETCH(bool, shortIsZero);
        QFETCH(int, seconds);
        try {
            QCOMPARE(codec::pulseSeconds(text, shortIsZero, u"Salida 1"_s, u"LONGITUD"_s), seconds);
        } catch (const codec::RefusedValue& refused) {
            QCOMPARE(seconds, -1);
            QVERIFY2(refused.text().startsWith(u"Salida 1: LONGITUD"_s),
                     qPrintable(refused.text()));
        }
    }

    // The plain conversion doesn't limit the hours: 65535 gives 18:12:15 here. The cut to 17 hours
    // seen in decodeEdgeCases belongs to the pulse rule applied to the record.
    void pulseText()
    {
        QCOMPARE(codec::pulseText(65535, u":"_s), u"18:12:15"_s);
        QCOMPARE(codec::pulseText(0, u"."_s), u"00.00.00"_s);
        QCOMPARE(codec::pulseText(64799, u":"_s), u"17:59:59"_s);
    }

    // The lists are read twice because a read that appended users without emptying the list first
    // would look right the first time over an empty list and double the entries on the next.
    void userListsAreRebuilt()
    {
        InstallationBench inst(FixtureModel);
        QVERIFY(inst.ok);
        fillOutputFixture(inst);
        ClientDataSet& outputs = *inst.dm.CDSet_Uscite;
        ClientDataSet& links = *inst.dm.CDSet_UserLink;
        const QStringList filled = InstallationBench::listSnapshot(outputs, links);
        OutputBench ob(inst);
        QCOMPARE(ob.run(18, true), LOGINADMIN);
        for (int round = 0; round < 2; ++round) {
            QCOMPARE(ob.run(18, false), LOGINADMIN);
            QCOMPARE(InstallationBench::listSnapshot(outputs, links), filled);
        }
        // All bits clear: every list is empty.
        for (int part = 0; part < 3; ++part)
            ob.bench.panel.setStoredBlock(18, part, QByteArray(64, '\0'));
        QCOMPARE(ob.run(18, false), LOGINADMIN);
        // A snapshot row is the output number, a colon and its users, so a row that ends in the
        // colon is an empty list.
        for (const QString& row : InstallationBench::listSnapshot(outputs, links))
            QVERIFY2(row.endsWith(u':'), qPrintable(row));
    }

    // The block sets the bits of users 32, 33 and 64 for output 1. TA1 has 32 users, so only the
    // first of them may become a link, although the wire format has room for 64.
    void usersPastTheModelAreIgnored()
    {
        InstallationBench inst(1); // TA1: 8 outputs, 32 users
        QVERIFY(inst.ok);
        OutputBench ob(inst);
        ob.bench.panel.setStoredBlock(18, 0, blockOf(64, 0x00, {{3, 0x80}, {4, 0x01}, {7, 0x80}}));
        QCOMPARE(ob.run(18, false), LOGINADMIN);
        ClientDataSet& outputs = *inst.dm.CDSet_Uscite;
        ClientDataSet& links = *inst.dm.CDSet_UserLink;
        QCOMPARE(InstallationBench::listSnapshot(outputs, links).first(), u"1:32"_s);
        outputs.SetRecNo(1);
        // The link's name is taken from the user record with that number, as the bytes carry only
        // the bit.
        QCOMPARE(field(links, 1, "_Nome"), field(*inst.dm.CDSet_Utenti, 32, "_Nome"));
    }

    // Command 18 arrives in three parts, and the lists may change only when the last one is in.
    // Parts 0 and 1 are answered here and part 2 is not, so applying each part on arrival would
    // leave the first 16 outputs with new users. The pattern 0x18 differs from every list in the
    // fixture, which makes such a partial update visible.
    void failedReadKeepsTheUserLists()
    {
        InstallationBench inst(FixtureModel);
        QVERIFY(inst.ok);
        fillOutputFixture(inst);
        ClientDataSet& outputs = *inst.dm.CDSet_Uscite;
        ClientDataSet& links = *inst.dm.CDSet_UserLink;
        const QStringList before = InstallationBench::listSnapshot(outputs, links);
        OutputBench ob(inst);
        for (int part = 0; part < 3; ++part)
            ob.bench.panel.setStoredBlock(18, part, QByteArray(64, '\x18'));
        TError r = LOGINADMIN;
        // LogIn is called for one part at a time so the panel can be silenced between parts; run()
        // handles a command as a whole.
        for (int part = 0; part < 3 && r == LOGINADMIN; ++part) {
            if (part == 2)
                ob.bench.panel.staySilent(1);
            r = ob.bench.codec.LogIn(18, quint8(part), false);
        }
        QVERIFY(r != LOGINADMIN);
        QCOMPARE(InstallationBench::listSnapshot(outputs, links), before);
    }

    void recordsAddressedById()
    {
        // Output rows 1, 3..7 and one numbered 30.
        InstallationBench inst(2);
        QVERIFY(inst.ok);
        ClientDataSet& outputs = *inst.dm.CDSet_Uscite;
        ClientDataSet& links = *inst.dm.CDSet_UserLink;
        // Deleting row 2 makes row numbers and _ID differ: row 2 is now output 3, and row 7,
        // formerly output 8, is renumbered to 30 below. Code that computed offsets from the row
        // number would use the wrong bytes.
        outputs.SetRecNo(2);
        outputs.Delete();
        InstallationBench::set(outputs, 2,
                               {{"_FunzioneUscita", u"Pilot"_s},
                                {"_AssociaTel1", true},
                                {"_PulseDuration", t(0, 0, 5)},
                                {"_IMsg1", 9}});
        InstallationBench::set(outputs, 7,
                               {{"_ID", 30},
                                {"_FunzioneUscita", u"Alarma"_s},
                                {"_AssociaTel2", true},
                                {"_PulseDuration", t(0, 0, 6)},
                                {"_IMsg1", 36}});
        // Without the range check user 65 would fall into byte 8, the first byte of the next
        // output. Only user 1 may leave a bit.
        linkUsers(inst, 1, {1, 0, 65, -3}); // numbers outside 1..64 have no bit
        linkUsers(inst, 2, {5});            // output _ID 3: its own bytes 16..23
        linkUsers(inst, 7, {7});            // output _ID 30: no bytes at all

        OutputBench ob(inst);
        for (int command : OutputCommands)
            QCOMPARE(ob.run(command, true), LOGINADMIN);
        // Output 3 writes at offset 2. The slot of the deleted output 2 is filled with the "-" of
        // a disabled output, and output 30 is past the 17 slots.
        QCOMPARE(ob.bench.panel.storedBlock(13, 0).left(17), QByteArray("--P--------------"));
        // Output 3 starts at offset 4, and its 5 seconds go low byte first.
        QCOMPARE(ob.bench.panel.storedBlock(14, 0).left(6).toHex(' '), "00 00 00 00 05 00");
        QCOMPARE(ob.bench.panel.storedBlock(16, 0).toHex(' '),
                 blockOf(17, 0x00, {{2, 0x01}}).toHex(' '));
        QCOMPARE(ob.bench.panel.storedBlock(17, 0).toHex(' '),
                 blockOf(64, 0x00, {{17, 9}}).toHex(' '));
        QCOMPARE(ob.bench.panel.storedBlock(18, 0).toHex(' '),
                 blockOf(64, 0x00, {{0, 0x01}, {16, 0x10}}).toHex(' '));
        // Output 30 would belong to a fourth part, (30 - 1) div 8 = 3, which doesn't exist. It
        // mustn't spill into the parts that do.
        for (int part = 1; part < 3; ++part) {
            QCOMPARE(ob.bench.panel.storedBlock(17, part), QByteArray(64, '\0'));
            QCOMPARE(ob.bench.panel.storedBlock(18, part), QByteArray(64, '\0'));
        }

        // Back from the panel: the bytes of output 2 belong to no row, output 30 keeps all.
        QByteArray functions = ob.bench.panel.storedBlock(13, 0);
        // The letter A sits in the slot of output 2, which has no row. Decoding by row number
        // would put it into row 2, which must get the P of output 3.
        functions[1] = 'A';
        ob.bench.panel.setStoredBlock(13, 0, functions);
        // Changing the rows first means the read has to restore them, so leftovers of the write
        // can't satisfy the checks. Row 7 is left as it was because no byte may touch it.
        linkUsers(inst, 1, {});
        linkUsers(inst, 2, {});
        InstallationBench::set(outputs, 2, {{"_FunzioneUscita", u"Memoria"_s}});
        for (int command : OutputCommands)
            QCOMPARE(ob.run(command, false), LOGINADMIN);
        QCOMPARE(InstallationBench::listSnapshot(outputs, links).mid(0, 3),
                 QStringList({u"1:1"_s, u"3:5"_s, u"4:"_s}));
        QCOMPARE(InstallationBench::listSnapshot(outputs, links).last(), u"30:7"_s);
        QCOMPARE(field(outputs, 2, "_FunzioneUscita"), u"Pilot"_s);
        QCOMPARE(field(outputs, 1, "_FunzioneUscita"), u"Salida deshabilitada"_s);
        QCOMPARE(field(outputs, 7, "_FunzioneUscita"), u"Alarma"_s);
        QCOMPARE(field(outputs, 7, "_AssociaTel2"), u"true"_s);
        QCOMPARE(field(outputs, 7, "_PulseDuration"), t(0, 0, 6));
        QCOMPARE(field(outputs, 7, "_IMsg1"), u"36"_s);
        // Only the number 9 was set before the write; the text is filled in by the read from the
        // dictionary.
        QCOMPARE(field(outputs, 2, "_Msg1"), u"ALARMA"_s);
    }

    // Each value goes into output 5, hence offset 4 in the one-byte lists and 34 + 4 = 38 where 17
    // two-byte times come first.
    void refusedTexts_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("offset"); // of output 5's byte
        QTest::addColumn<int>("sent");   // -1: refused
        QTest::newRow("function outside every list") << 2 << "_FunzioneUscita"
                                                     << "Bogus" << 13 << "FUNCIONES" << 4 << -1;
        QTest::newRow("function that TA1 lacks")
            << 1 << "_FunzioneUscita"
            << "Sirena interna" << 13 << "FUNCIONES" << 4 << -1;
        // The lookup ignores letter case, so this text is accepted and sent as its usual letter.
        QTest::newRow("function in another letter case")
            << 2 << "_FunzioneUscita"
            << "pilot" << 13 << "FUNCIONES" << 4 << int('P');
        QTest::newRow("empty polarity") << 2 << "_Polarita"
                                        << "" << 14 << "POLARIDAD" << 38 << -1;
        QTest::newRow("polarity outside the list") << 2 << "_Polarita"
                                                   << "ALTA" << 14 << "POLARIDAD" << 38 << -1;
        QTest::newRow("inverted polarity") << 2 << "_Polarita"
                                           << "INVERTIDO" << 14 << "POLARIDAD" << 38 << int('1');
        QTest::newRow("empty condition") << 2 << "_CondFunzionamento"
                                         << "" << 15 << "CONDICION DE OPERACION" << 38 << -1;
        // Writing takes this condition just as reading does in decodeEdgeCases, so a value read
        // from the panel can be written back.
        QTest::newRow("condition of partition 5 on a four-partition model")
            << 2 << "_CondFunzionamento"
            << "Partición. 5" << 15 << "CONDICION DE OPERACION" << 38 << int('5');
    }
    // RecicleCommand checks the values of the page before anything is sent. A refused value
    // therefore gives one message and zero requests, and the panel never holds half a page. The
    // message has to name the output, the column title and the offending text in quotes.
    void refusedTexts()
    {
        QFETCH(int, model);
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(int, command);
        QFETCH(QString, title);
        QFETCH(int, offset);
        QFETCH(int, sent);
        InstallationBench inst(model);
        QVERIFY(inst.ok);
        InstallationBench::set(*inst.dm.CDSet_Uscite, 5, {{name.toLatin1().constData(), value}});
        OutputBench ob(inst);
        // The recorder must exist before RecicleCommand, which may show its message during that
        // call.
        MessageRecorder boxes;
        const bool started = ob.bench.sequencer.RecicleCommand(OutputsPage, true);
        QCOMPARE(started, sent >= 0);
        if (!started) {
            QCOMPARE(boxes.texts().size(), 1);
            const QString text = boxes.texts().first();
            QVERIFY2(text.startsWith(u"Salida 5 (SALIDA 5): "_s + title), qPrintable(text));
            QVERIFY2(text.contains(u'"' + value + u'"'), qPrintable(text));
            QCOMPARE(ob.bench.panel.requestCount(), 0);
            // Called directly, the step fails without a request.
            QCOMPARE(ob.bench.codec.LogIn(command, 0, true), DATACORRUPT);
            QCOMPARE(ob.bench.panel.requestCount(), 0);
        } else {
            ob.bench.run();
            QCOMPARE(boxes.texts(), QStringList({u"Operación exitosa"_s}));
            QCOMPARE(int(quint8(ob.bench.panel.storedBlock(command, 0).at(offset))), sent);
        }
    }

    // Writes the page from installation 1 and reads it into installation 2. The panel is the only
    // link between them, so a field that one direction forgets shows up as a difference.
    void outputsPageRoundTrip()
    {
        const QStringList success{u"Operación exitosa"_s};
        InstallationBench inst(FixtureModel);
        QVERIFY(inst.ok);
        fillOutputFixture(inst);
        OutputBench ob(inst);
        QCOMPARE(ob.runList(OutputsPage, true), success);
        QVERIFY(ob.bench.panel.refusedWrites().isEmpty());
        for (auto [key, block] : fixtureBlocks().asKeyValueRange())
            QCOMPARE(ob.bench.panel.storedBlock(key.first, key.second).toHex(' '),
                     block.toHex(' '));

        QVERIFY(inst.addInstallation());
        const QStringList fresh = carried(inst);
        inst.select(1);
        const QStringList written = carried(inst);
        // If the new installation already equalled the written one, the last comparison would pass
        // even with a read that does nothing.
        QVERIFY(written != fresh);
        inst.select(2);
        QCOMPARE(ob.runList(OutputsPage, false), success);
        QCOMPARE(carried(inst), written);
    }
};

// The tests run on a QCoreApplication without any display. The moc include after this line is
// needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestOutputCommands)
#include "tst_outputcommands.moc"
