// Commands 30, 31, 32 and 48 against the in-process simulated panel: the written blocks byte by
// byte, hand-built replies decoded, rows past what a block holds, and the PSTN values a write
// refuses.

#include "codec/commandinfo.h"
#include "lang/vocabulary.h"
#include "support/commandbench.h"
#include "support/installationbench.h"

#include <QTest>

using namespace kestrova;
using namespace kestrova::test;
using namespace Qt::StringLiterals;

namespace {

// Checks phone numbers, call options, call types of system events and PSTN settings on their way
// to the panel and back. fillPhoneFixture sets the data and fixtureBlocks states the bytes a write
// of it must send, so a change to one needs the other; the decode test reads those same bytes as
// replies. Some texts do not come back as typed, so decoding is checked field by field and not by
// comparing installations. initTestCase fills one installation for writtenBlocks alone; the other
// tests build their own, since they change the data.
constexpr int FixtureModel = 3;

// The values cover what the blocks treat specially: blanks and a plus sign in a number, a number
// that fills all 16 bytes, a missing prefix beside a set one, list texts in another case, and a
// call type that does not exist.
void fillPhoneFixture(InstallationBench& inst)
{
    using B = InstallationBench;
    ClientDataSet& phones = *inst.dm.CDSet_Phone;
    B::set(phones, 1,
           {{"_Tel", u"+39 12 34"_s},
            {"_PrefixPSTN", u"0"_s},
            {"_PrefixGSM", u"3"_s},
            {"_ConfermaRisposta", true}});
    B::set(phones, 2, {{"_AccessoDiretto", true}, {"_ResetAutomatico", true}});
    B::set(phones, 3, {{"_TelProg", true}});
    B::set(phones, 4, {{"_Tel", u"0123456789012345"_s}, {"_PrefixGSM", u"+39"_s}});
    B::set(phones, 5, {{"_Tel", u"5551234"_s}, {"_PrefixPSTN", u"9"_s}});
    B::set(phones, 8, {{"_Tel", u"112"_s}, {"_TelProg", true}, {"_ConfermaRisposta", true}});
    B::set(*inst.dm.CDSet_ParVari, 1,
           {{"_NumTentativiChiamate", 4},
            {"_TempoTentativiChiamate", 20},
            {"_RipetizioneMessaggio", 3},
            {"_AttesaRisposta", 200}});
    // Rows 1, 9 and 23 fall into parts 0, 1 and 2 of command 32, which take eight rows each.
    ClientDataSet& events = *inst.dm.CDSet_Eventi_Sistema;
    B::set(events, 1, {{"_Tel1", u"SMS"_s}, {"_Tel8", u"call + sms"_s}});
    B::set(events, 9, {{"_Tel2", u"Call"_s}});
    B::set(events, 23, {{"_Tel5", u"Call + SMS"_s}, {"_Tel6", u"Llamada"_s}});
    // The PSTN settings are fields of the installation's own record, so the current row is used
    // and not a fixed number.
    B::set(*inst.dm.CDSet_Kestrova, inst.dm.CDSet_Kestrova->RecNo(),
           {{"_PSTN_Notify", false},
            {"_PSTN_VoicePriority", u"GSM con Backup PSTN"_s},
            {"_PSTN_ContactIdPriority", u"solo gsm"_s},
            {"_PSTN_PauseRingB", u"4,5 Sec."_s},
            {"_PSTN_SkypSegretery", 7},
            {"_PSTN_AmpDTMF", 200},
            {"_PSTN_CallDelay", u"9 Sec."_s}});
}

// The filler is what a block holds where nothing is set: zero for numbers and options, '-' for
// call types. Offsets have to be below size.
QByteArray blockOf(int size, quint8 filler, std::initializer_list<std::pair<int, int>> bytes)
{
    QByteArray block(size, char(filler));
    for (const auto& [offset, value] : bytes)
        block[offset] = char(value);
    return block;
}

// Overwrites as many bytes as the text has, so the block keeps its length as long as the text ends
// inside it.
QByteArray withText(QByteArray block, int offset, const QByteArray& text)
{
    return block.replace(offset, text.size(), text);
}

// The key is command and part. Parts 0 and 1 of command 30 hold four numbers each, so phone 4
// starts at 3 * 16 = 48 in part 0 and phone 8 at 48 in part 1.
QMap<QPair<int, int>, QByteArray> fixtureBlocks()
{
    QMap<QPair<int, int>, QByteArray> blocks;
    // 30: numbers as typed, 16 bytes each; prefixes of phones 1, 4 and 5.
    blocks[{30, 0}] =
        withText(withText(QByteArray(64, '\0'), 0, "+39 12 34"), 48, "0123456789012345");
    blocks[{30, 1}] = withText(withText(QByteArray(64, '\0'), 0, "5551234"), 48, "112");
    // Four bytes per phone, one for the land-line prefix and three for GSM. Phone 4 has bytes 12
    // to 15, where 12 stays zero for its empty land-line prefix, and phone 5 has bytes 16 to 19.
    blocks[{30, 2}] = blockOf(64, 0x00,
                              {{0, '0'},
                               {1, '3'},
                               {2, ' '},
                               {3, ' '}, // "3" and two blanks
                               {13, ' '},
                               {14, '3'},
                               {15, '9'},   // "+39": a blank for "+"
                               {16, '9'}}); // empty GSM: three 0
    // 31: option bits, call parameters, programming phones 3 and 8.
    blocks[{31, 0}] =
        blockOf(13, 0x00,
                {{0, 0x01}, {1, 0x06}, {7, 0x01}, {8, 4}, {9, 20}, {10, 3}, {11, 200}, {12, 0x84}});
    // 32: a character per phone; "Llamada" is no call type and stays "-".
    blocks[{32, 0}] = blockOf(64, '-', {{0, 'S'}, {7, 'T'}});
    // A row takes 8 bytes, one per phone. Row 9 is the first row of part 1, so its second phone is
    // byte 1.
    blocks[{32, 1}] = blockOf(64, '-', {{1, 'V'}});
    // Row 23 is the seventh of this part: 6 * 8 = 48, plus 4 for the fifth phone, is byte 52.
    blocks[{32, 2}] = blockOf(64, '-', {{52, 'T'}}); // row 23; no row 24 in bytes 56..63
    // 48: flags, list positions, numbers.
    blocks[{48, 0}] = blockOf(
        64, 0x00,
        {{0, 0}, {1, 2}, {2, 3}, {3, 1}, {4, 1}, {5, 45}, {6, 1}, {7, 7}, {8, 200}, {9, 9}});
    return blocks;
}

QString field(ClientDataSet& dataSet, int recNo, const char* name)
{
    return InstallationBench::get(dataSet, recNo, name).toString();
}

} // namespace

class TestPhoneCommands : public QObject {
    Q_OBJECT

    std::unique_ptr<InstallationBench> m_fixture;

private slots:
    // Qt Test runs this once, before the first test. The rows of writtenBlocks share the result,
    // so no test may change it.
    void initTestCase()
    {
        m_fixture = std::make_unique<InstallationBench>(FixtureModel);
        QVERIFY(m_fixture->ok);
        fillPhoneFixture(*m_fixture);
    }

    void writtenBlocks_data() { addWrittenBlockRows(fixtureBlocks()); }
    void writtenBlocks() { verifyWrittenBlock(*m_fixture); }

    void handBuiltRepliesDecode()
    {
        InstallationBench inst(FixtureModel);
        QVERIFY(inst.ok);
        CommandBench cb(inst);
        cb.putBlocks(fixtureBlocks());
        // run goes through all parts of a command, which command 30 needs before any phone
        // changes.
        for (int command : {30, 31, 32, 48})
            QCOMPARE(cb.run(command, false), LOGINADMIN);
        ClientDataSet& phones = *inst.dm.CDSet_Phone;
        QCOMPARE(field(phones, 1, "_Tel"), u"+391234"_s); // blanks dropped
        QCOMPARE(field(phones, 1, "_PrefixPSTN"), u"0"_s);
        QCOMPARE(field(phones, 1, "_PrefixGSM"), u"3"_s);
        // Sixteen digits leave no zero byte behind them, so the end of the field has to end the
        // number.
        QCOMPARE(field(phones, 4, "_Tel"), u"0123456789012345"_s);
        QCOMPARE(field(phones, 4, "_PrefixPSTN"), QString()); // byte 0
        // The fixture's "+39" travels with a blank for the plus sign, and the read drops the
        // blank. A GSM prefix therefore loses its plus between write and read.
        QCOMPARE(field(phones, 4, "_PrefixGSM"), u"39"_s);
        QCOMPARE(field(phones, 8, "_Tel"), u"112"_s);
        // Byte 1 is 0x06, the two options set for phone 2. _ConfermaRisposta is bit 0, as the 0x01
        // of phone 1 shows, and stays false.
        QCOMPARE(InstallationBench::get(phones, 2, "_ResetAutomatico").toBool(), true);
        QCOMPARE(InstallationBench::get(phones, 2, "_ConfermaRisposta").toBool(), false);
        // The programming phones share byte 12. 0x84 has bits 2 and 7 set, so phones 3 and 8 are
        // true and phone 7 is false.
        QCOMPARE(InstallationBench::get(phones, 3, "_TelProg").toBool(), true);
        QCOMPARE(InstallationBench::get(phones, 8, "_TelProg").toBool(), true);
        QCOMPARE(InstallationBench::get(phones, 7, "_TelProg").toBool(), false);
        QCOMPARE(field(*inst.dm.CDSet_ParVari, 1, "_AttesaRisposta"), u"200"_s);
        ClientDataSet& events = *inst.dm.CDSet_Eventi_Sistema;
        // The fixture has "call + sms"; the read gives the spelling of the list, since only the
        // letter 'T' travels.
        QCOMPARE(field(events, 1, "_Tel8"), u"Call + SMS"_s);
        QCOMPARE(field(events, 9, "_Tel2"), u"Call"_s);
        // The unknown "Llamada" was sent as '-', which reads as the first call type name.
        QCOMPARE(field(events, 23, "_Tel6"), CallTypeNames().at(0));
        ClientDataSet& master = *inst.dm.CDSet_Kestrova;
        const int at = master.RecNo();
        // Byte 5 holds 45, the position of "4,5 Sec." in its list. The contact priority below was
        // typed as "solo gsm", matched at position 3 regardless of case, and comes back in the
        // list's spelling.
        QCOMPARE(field(master, at, "_PSTN_PauseRingB"), u"4,5 Sec."_s);
        QCOMPARE(field(master, at, "_PSTN_ContactIdPriority"), u"Solo GSM"_s);
        QCOMPARE(field(master, at, "_PSTN_CallDelay"), u"9 Sec."_s);
        QCOMPARE(InstallationBench::get(master, at, "_PSTN_Notify").toBool(), false);
        QCOMPARE(field(master, at, "_PSTN_AmpDTMF"), u"200"_s);
    }

    // offset runs through the parts of a command: 133 is part 2, byte 5, the first GSM byte of
    // phone 2. Row 0 stands for the current installation record, and an empty before leaves the
    // field as it is.
    void decodeEdgeCases_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("offset"); // into the gathered blocks
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("dataSet");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a number keeps digits and + only")
            << 30 << 16 << QByteArray("+39 12\x01-34", 10) << "CDSet_Phone" << 2 << "_Tel"
            << ""
            << "+391234";
        QTest::newRow("the land-line prefix is any character")
            << 30 << 132 << QByteArray("*") << "CDSet_Phone" << 2 << "_PrefixPSTN"
            << ""
            << "*";
        QTest::newRow("GSM prefix keeps its digits")
            << 30 << 133 << QByteArray(" 4x", 3) << "CDSet_Phone" << 2 << "_PrefixGSM"
            << ""
            << "4";
        // 8 * 21 + 2 is 170, which is part 2, byte 42: row 22, third phone.
        QTest::newRow("an unknown call type character keeps the text")
            << 32 << 8 * 21 + 2 << QByteArray("X") << "CDSet_Eventi_Sistema" << 22 << "_Tel3"
            << "SMS"
            << "SMS";
        QTest::newRow("a call type character of row 17 in part 2")
            << 32 << 128 << QByteArray("V") << "CDSet_Eventi_Sistema" << 17 << "_Tel1"
            << ""
            << "Call";
        QTest::newRow("a pause ring position past the list reads empty")
            << 48 << 5 << QByteArray("\x64") << "CDSet_Kestrova" << 0 << "_PSTN_PauseRingB"
            << ""
            << "";
        QTest::newRow("a priority position past the list reads empty")
            << 48 << 1 << QByteArray("\x04") << "CDSet_Kestrova" << 0 << "_PSTN_VoicePriority"
            << ""
            << "";
        QTest::newRow("any non-zero flag byte is true")
            << 48 << 3 << QByteArray("\x80") << "CDSet_Kestrova" << 0 << "_PSTN_DialtoneControl"
            << "false"
            << "true";
    }
    void decodeEdgeCases()
    {
        QFETCH(int, command);
        QFETCH(int, offset);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, dataSet);
        QFETCH(int, row);
        QFETCH(QString, name);
        QFETCH(QString, before);
        QFETCH(QString, expected);
        InstallationBench inst(FixtureModel);
        QVERIFY(inst.ok);
        CommandBench cb(inst);
        // The installation's own data is written first, so the bytes around the altered ones are
        // ordinary when the read decodes the whole command.
        for (int part = 0; part < commandParts(command); ++part) {
            QVERIFY(cb.bench.codec.LogIn(command, quint8(part), true) == LOGINADMIN);
        }
        QByteArray block = cb.stored(command, offset / 64);
        block.replace(offset % 64, bytes.size(), bytes);
        cb.bench.panel.setStoredBlock(command, offset / 64, block);
        ClientDataSet& ds = *inst.dm.dataSet(dataSet);
        if (row == 0)
            row = ds.RecNo();
        // Set after the write, so the panel does not hold this value: a text that is still there
        // after the read was kept, not received.
        if (!before.isEmpty())
            InstallationBench::set(ds, row, {{name.toLatin1().constData(), before}});
        QCOMPARE(cb.run(command, false), LOGINADMIN);
        QCOMPARE(field(ds, row, name.toLatin1().constData()), expected);
    }

    // A block has room for 8 phones and 24 events: further rows neither travel nor change.
    void rowsPastTheBlock()
    {
        InstallationBench inst(FixtureModel);
        QVERIFY(inst.ok);
        ClientDataSet& phones = *inst.dm.CDSet_Phone;
        ClientDataSet& events = *inst.dm.CDSet_Eventi_Sistema;
        // The model has 23 events, so these become rows 24 and 25. Row 24 fits into the last 8
        // bytes of part 2, row 25 has no place.
        for (int n = 0; n < 2; ++n) {
            events.Append();
            events.FieldByName(u"_ID"_s).SetAsInteger(24 + n);
            events.FieldByName(u"_Tel1"_s).SetAsString(u"SMS"_s);
            events.Post();
        }
        phones.Last();
        // The ninth phone repeats _ID 8, so a codec that went by _ID and not by row would mix its
        // options into those of phone 8.
        phones.Append();
        phones.FieldByName(u"_ID"_s).SetAsInteger(8); // the range check refuses 9
        phones.FieldByName(u"_TelProg"_s).SetAsBoolean(true);
        phones.FieldByName(u"_ConfermaRisposta"_s).SetAsBoolean(true);
        phones.FieldByName(u"_Tel"_s).SetAsString(u"999"_s);
        phones.Post();
        QCOMPARE(phones.RecordCount(), 9);
        CommandBench cb(inst);
        for (int command : {30, 31, 32})
            QCOMPARE(cb.run(command, true), LOGINADMIN);
        QVERIFY(cb.bench.panel.refusedWrites().isEmpty());
        // Byte 7 and bit 7 of byte 12 are zero, so nothing of row 9 has reached phone 8. Bytes 8
        // to 11 are the call parameters of a new installation.
        QCOMPARE(cb.stored(31, 0).toHex(' '),
                 blockOf(13, 0, {{8, 3}, {9, 15}, {10, 2}, {11, 50}}).toHex(' '));
        QCOMPARE(cb.stored(30, 2), QByteArray(64, '\0'));
        QCOMPARE(cb.stored(32, 2).toHex(' '), blockOf(64, '-', {{56, 'S'}}).toHex(' '));

        // All ones turn on the options of phones 1 to 8, and the '7's below fill the numbers of
        // phones 5 to 8. Row 9 has to keep its own number through both reads.
        cb.bench.panel.setStoredBlock(31, 0, QByteArray(13, '\xFF'));
        cb.bench.panel.setStoredBlock(30, 1, QByteArray(64, '7'));
        QCOMPARE(cb.run(31, false), LOGINADMIN);
        QCOMPARE(cb.run(30, false), LOGINADMIN);
        QCOMPARE(InstallationBench::get(phones, 8, "_TelProg").toBool(), true);
        QCOMPARE(field(phones, 8, "_Tel"), u"7777777777777777"_s);
        QCOMPARE(field(phones, 9, "_Tel"), u"999"_s);
        QCOMPARE(InstallationBench::get(phones, 9, "_ConfermaRisposta").toBool(), true);
        // These 64 bytes cover rows 17 to 24, so row 24 changes from SMS to Call and row 25 stays.
        cb.bench.panel.setStoredBlock(32, 2, QByteArray(64, 'V'));
        QCOMPARE(cb.run(32, false), LOGINADMIN);
        QCOMPARE(field(events, 24, "_Tel1"), u"Call"_s);
        QCOMPARE(field(events, 25, "_Tel1"), u"SMS"_s);
    }

    // Phones change only once all three parts have arrived. Here the numbers come in completely
    // and the prefixes do not, and even the numbers are not stored.
    void failedPartLeavesThePhones()
    {
        InstallationBench inst(FixtureModel);
        QVERIFY(inst.ok);
        fillPhoneFixture(inst);
        const QStringList before = InstallationBench::snapshot(*inst.dm.CDSet_Phone);
        CommandBench cb(inst);
        for (int part = 0; part < 3; ++part)
            cb.bench.panel.setStoredBlock(30, part, QByteArray(64, '5'));
        // LogIn reads a single part, so the test can silence the panel between the second and the
        // third.
        QCOMPARE(cb.bench.codec.LogIn(30, 0, false), LOGINADMIN);
        QCOMPARE(cb.bench.codec.LogIn(30, 1, false), LOGINADMIN);
        cb.bench.panel.staySilent(1);
        QVERIFY(cb.bench.codec.LogIn(30, 2, false) != LOGINADMIN);
        QCOMPARE(InstallationBench::snapshot(*inst.dm.CDSet_Phone), before);
    }

    // A write refuses texts that have no position in their list and numbers outside 0 to 255,
    // which one byte could not hold: 256 would become 0 and -1 would become 255.
    void pstnRefusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("empty call delay") << "_PSTN_CallDelay" << QVariant(QString());
        QTest::newRow("pause ring outside its list")
            << "_PSTN_PauseRingB" << QVariant(u"10 Sec."_s);
        QTest::newRow("priority outside its list") << "_PSTN_VoicePriority" << QVariant(u"GSM"_s);
        QTest::newRow("number above 255") << "_PSTN_AmpDTMF" << QVariant(256);
        QTest::newRow("negative number") << "_PSTN_SkypSegretery" << QVariant(-1);
    }
    void pstnRefusals()
    {
        QFETCH(QString, name);
        QFETCH(QVariant, value);
        InstallationBench inst(FixtureModel);
        QVERIFY(inst.ok);
        ClientDataSet& master = *inst.dm.CDSet_Kestrova;
        InstallationBench::set(master, master.RecNo(), {{name.toLatin1().constData(), value}});
        CommandBench cb(inst);
        MessageRecorder boxes;
        // The refusal comes before any request, with one message that names the field.
        QVERIFY(!cb.bench.sequencer.RecicleCommand(14, true)); // the PSTN page's list
        QCOMPARE(boxes.texts().size(), 1);
        QVERIFY2(boxes.texts().first().contains(name), qPrintable(boxes.texts().first()));
        QCOMPARE(cb.bench.panel.requestCount(), 0);
        // The command checks its data itself as well, so a caller that does not go through the
        // page list still sends nothing.
        QCOMPARE(cb.write(48), DATACORRUPT);
        QCOMPARE(cb.bench.panel.requestCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestPhoneCommands)
#include "tst_phonecommands.moc"
