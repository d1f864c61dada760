// Commands 33 to 36 and 49 against the in-process simulated panel: the written blocks byte by
// byte, hand-built replies decoded, event rows placed by _ID with gaps, rows past what a block
// holds, and the codes a write refuses.

#include "codec/commandinfo.h"
#include "lang/vocabulary.h"
#include "support/commandbench.h"
#include "support/installationbench.h"

#include <QTest>

using namespace kestrova;
using namespace kestrova::test;
using namespace Qt::StringLiterals;

namespace {

// Every installation in these tests uses this one model. Row numbers such as event 92, user 64 and
// zone 64 rely on the rows it installs.
constexpr int FixtureModel = 3;
constexpr int ContactIdCommands[] = {33, 34, 35, 36, 49};

// The installation record is addressed by its current record number instead of an assumed row 1.
int masterRow(InstallationBench& inst)
{
    return inst.dm.CDSet_Kestrova->RecNo();
}

void fillContactIdFixture(InstallationBench& inst)
{
    using B = InstallationBench;
    ClientDataSet& receivers = *inst.dm.CDSet_ContactID;
    // Each number takes 16 bytes, four to a part: receiver 1 starts at byte 0 of part 0 of command
    // 33, and receiver 8 at byte 48 of part 1.
    B::set(receivers, 1,
           {{"_Tel", u"0299887766"_s},
            {"_PrefixPSTN", u"1"_s},
            {"_PrefixGSM", u"55"_s},
            {"_FPT_Enable", true},
            {"_FPT_Cod", u"SIA FSK"_s}});
    // The format is written in lower case and still has to be found in the list. The receiver is
    // not enabled, so its format travels independently of _FPT_Enable.
    B::set(receivers, 3, {{"_FPT_Cod", u"ademco(4+2)"_s}});
    B::set(receivers, 8, {{"_Tel", u"+34600"_s}, {"_FPT_Enable", true}});
    // The three accounts cover an empty one, a full one of 4 characters and a short one that needs
    // filling.
    B::set(*inst.dm.CDSet_Kestrova, masterRow(inst),
           {{"_ContactID_IDImp1", QString()},
            {"_ContactID_IDImp2", u"1A2B"_s},
            {"_ContactID_IDImp3", u"12"_s}});
    // _IDC_RitardoRipristino is carried twice: in byte 4 of part 8 of command 34 and in byte 16 of
    // part 5 of command 49.
    B::set(*inst.dm.CDSet_ParVari, 1,
           {{"_IDC_NumTentativi", 5},
            {"_IDC_Attesa_Risposta", 20},
            {"_IDC_RipristinoZone", true},
            {"_IDC_RitardoRipristino", true}});
    ClientDataSet& events = *inst.dm.CDSet_ContactID_Eventi;
    // The zone events from 29 on are expected to hold 130 already, so after this loop every event
    // has the same code and the rows changed below stand out in the blocks.
    for (int row = 1; row <= 28; ++row)
        B::set(events, row, {{"_CodiceIDC", u"130"_s}});
    // Code 0 is a valid number and must not be confused with an empty code. _Tel1 and _Tel8 are
    // bits 0 and 7, together 0x81.
    B::set(events, 1, {{"_CodiceIDC", u"0"_s}, {"_Tel1", true}, {"_Tel8", true}});
    // Zone z has event 28 + z. 320 is 0x0140, stored as 40 01 in slot 28, at bytes 56 and 57.
    B::set(events, 29, {{"_CodiceIDC", u"320"_s}, {"_Tel2", true}}); // zone 1
    // 999 is 0x03E7, the highest code accepted. Event 92 is slot 91, which is slot 27 of part 2,
    // at bytes 54 and 55.
    B::set(events, 92, {{"_CodiceIDC", u"999"_s}, {"_Tel3", true}}); // zone 64
    B::set(*inst.dm.CDSet_Utenti, 1, {{"_FPT_Ins", u"0A"_s}});
    // The code is typed in lower case here and comes back as "FF" after a read.
    B::set(*inst.dm.CDSet_Utenti, 64, {{"_FPT_Dis", u"ff"_s}});
    B::set(inst.zones(), 1, {{"_FPT_AllZona", u"1A"_s}});
    B::set(inst.zones(), 64, {{"_FPT_CodEscZona", u"80"_s}});
    // Report 15 is the last one with a place in the block, at byte 14 of part 5.
    B::set(*inst.dm.CDSet_FPT, 15, {{"_Code", u"7F"_s}});
}

// Every offset has to be below size, because indexing a QByteArray does not make it grow. The
// conversion to char keeps the bits of values above 127.
QByteArray blockOf(int size, quint8 filler, std::initializer_list<std::pair<int, int>> bytes)
{
    QByteArray block(size, char(filler));
    for (const auto& [offset, value] : bytes)
        block[offset] = char(value);
    return block;
}

// The block is a copy, so the caller's stays unchanged. As many bytes are replaced as are
// inserted, which keeps the length at 64 as long as the text fits.
QByteArray withText(QByteArray block, int offset, const QByteArray& text)
{
    return block.replace(offset, text.size(), text);
}

// Code 130 (0x82, 0x00) in every slot of the part, then the given bytes.
QByteArray codes(int count, std::initializer_list<std::pair<int, int>> bytes)
{
    // A count below 32 leaves the end of the block at 0: with 28 slots, bytes 56 to 63 stay empty.
    QByteArray block(64, '\0');
    for (int slot = 0; slot < count; ++slot)
        block[2 * slot] = char(0x82);
    // Applied after the loop, so a listed byte overrides the common code; {2, 0x00} empties slot
    // 1.
    for (const auto& [offset, value] : bytes)
        block[offset] = char(value);
    return block;
}

QMap<QPair<int, int>, QByteArray> fixtureBlocks()
{
    // The key is the command and its part. The same map is the expected output of a write and the
    // panel's reply for a read, so both directions are held to the same bytes.
    QMap<QPair<int, int>, QByteArray> blocks;
    blocks[{33, 0}] = withText(QByteArray(64, '\0'), 0, "0299887766");
    blocks[{33, 1}] = withText(QByteArray(64, '\0'), 48, "+34600");
    // The prefixes of receiver 1 follow one another: "1" in byte 0, "55" in bytes 1 and 2, and a
    // blank in byte 3. Receivers without prefixes leave zeros.
    blocks[{33, 2}] = blockOf(64, 0x00, {{0, '1'}, {1, '5'}, {2, '5'}, {3, ' '}});
    // 34: accounts of 4 characters and a 0; an empty one is four blanks, a short one filled.
    QByteArray accounts = QByteArray(64, '\0');
    // The length 20 has to be given, since the text contains 0 bytes and would otherwise end after
    // the four blanks. The pieces must also stay separate literals: joined, \0 followed by the
    // digits of the next account would be read as one octal escape.
    accounts.replace(0, 20,
                     QByteArray("    \0"
                                "1A2B\0"
                                "12  \0"
                                "6488\0",
                                20));
    // Accounts 4 to 8 are not changed by the fixture and keep "6488". Account n starts at 5(n -
    // 1), so the eighth starts at byte 35 and its closing 0 is byte 39.
    for (int n = 4; n <= 8; ++n)
        accounts.replace(5 * (n - 1), 4, "6488");
    blocks[{34, 0}] = accounts;
    for (int part = 1; part < 8; ++part)
        blocks[{34, part}] = QByteArray(64, '\0');
    // Byte 2 is left at 0: the attempts, the waiting time and the two flags take bytes 0, 1, 3 and
    // 4.
    blocks[{34, 8}] = blockOf(64, 0x00, {{0, 5}, {1, 20}, {3, 1}, {4, 1}});
    // 35: event n at 2(n-1) of its part, low byte first.
    blocks[{35, 0}] = codes(32, {{0, 0x00}, {56, 0x40}, {57, 0x01}});
    blocks[{35, 1}] = codes(32, {});
    // 92 events are 32 + 32 + 28, so the third part ends after 28 slots.
    blocks[{35, 2}] = codes(28, {{54, 0xE7}, {55, 0x03}});
    // 36: event n at byte n-1.
    blocks[{36, 0}] = blockOf(64, 0x00, {{0, 0x81}, {28, 0x02}});
    // Event 92 is byte 91 counted over both parts, which is byte 27 of the second; _Tel3 is bit 2,
    // or 0x04.
    blocks[{36, 1}] = blockOf(64, 0x00, {{27, 0x04}});
    // 49: codes of users, zones and reports; enabled receivers 1 and 8; formats.
    blocks[{49, 0}] = blockOf(64, 0x00, {{0, 0x0A}});
    blocks[{49, 1}] = blockOf(64, 0x00, {{63, 0xFF}});
    blocks[{49, 2}] = blockOf(64, 0x00, {{0, 0x1A}});
    // No zone has a _FPT_RipAllZona code in the fixture, so this part stays 0 between the two
    // other zone parts.
    blocks[{49, 3}] = blockOf(64, 0x00, {});
    blocks[{49, 4}] = blockOf(64, 0x00, {{63, 0x80}});
    blocks[{49, 5}] = blockOf(64, 0x00, {{14, 0x7F}, {15, 0x81}, {16, 1}});
    // One byte per receiver holds the position of its format: 2 is "SIA FSK", 1 is "ADEMCO(4+2)"
    // and 0 is "CONTACT ID". That is why receivers with no other format leave a 0.
    blocks[{49, 6}] = blockOf(64, 0x00, {{0, 2}, {2, 1}});
    return blocks;
}

// Reading everything as text lets numeric and text fields share the same comparisons and the same
// test table.
QString field(ClientDataSet& dataSet, int recNo, const char* name)
{
    return InstallationBench::get(dataSet, recNo, name).toString();
}

bool flag(ClientDataSet& dataSet, int recNo, const char* name)
{
    return InstallationBench::get(dataSet, recNo, name).toBool();
}

} // namespace

// The installation in m_fixture is filled once and serves the written block checks. The tests that
// change data or read replies build their own, so they cannot disturb it.
class TestContactIdCommands : public QObject {
    Q_OBJECT

    std::unique_ptr<InstallationBench> m_fixture;

private slots:
    void initTestCase()
    {
        // Qt Test runs this before the other tests and skips them if it fails, so m_fixture is
        // ready when writtenBlocks uses it.
        m_fixture = std::make_unique<InstallationBench>(FixtureModel);
        QVERIFY(m_fixture->ok);
        fillContactIdFixture(*m_fixture);
    }

    void writtenBlocks_data() { addWrittenBlockRows(fixtureBlocks()); }
    void writtenBlocks() { verifyWrittenBlock(*m_fixture); }

    void handBuiltRepliesDecode()
    {
        // The installation is new and unfilled, so the fixture's values can be found in it only if
        // the replies delivered them.
        InstallationBench inst(FixtureModel);
        QVERIFY(inst.ok);
        CommandBench cb(inst);
        cb.putBlocks(fixtureBlocks());
        // The second argument chooses the direction: false reads from the panel, true writes to
        // it. LOGINADMIN is the result of a completed command.
        for (int command : ContactIdCommands)
            QCOMPARE(cb.run(command, false), LOGINADMIN);
        ClientDataSet& receivers = *inst.dm.CDSet_ContactID;
        QCOMPARE(field(receivers, 1, "_Tel"), u"0299887766"_s);
        QCOMPARE(field(receivers, 1, "_PrefixGSM"), u"55"_s);
        QCOMPARE(field(receivers, 8, "_Tel"), u"+34600"_s);
        QCOMPARE(field(receivers, 1, "_FPT_Cod"), u"SIA FSK"_s);
        // Byte 1 of the format part is 0, the first position in the list.
        QCOMPARE(field(receivers, 2, "_FPT_Cod"), u"CONTACT ID"_s);
        QVERIFY(flag(receivers, 8, "_FPT_Enable"));
        // In 0x81 only bits 0 and 7 are set, so receiver 7, which is bit 6, stays disabled.
        QVERIFY(!flag(receivers, 7, "_FPT_Enable"));
        ClientDataSet& master = *inst.dm.CDSet_Kestrova;
        // The read edits the installation record, and it must be posted again before the command
        // ends.
        QCOMPARE(master.state(), ClientDataSet::State::Browse);
        // Four blanks in the block come back as an empty account, not as blanks.
        QCOMPARE(field(master, masterRow(inst), "_ContactID_IDImp1"), QString());
        QCOMPARE(field(master, masterRow(inst), "_ContactID_IDImp2"), u"1A2B"_s);
        QCOMPARE(field(master, masterRow(inst), "_ContactID_IDImp3"), u"12"_s);
        QVERIFY(flag(*inst.dm.CDSet_ParVari, 1, "_IDC_RitardoRipristino"));
        QCOMPARE(field(*inst.dm.CDSet_ParVari, 1, "_IDC_Attesa_Risposta"), u"20"_s);
        ClientDataSet& events = *inst.dm.CDSet_ContactID_Eventi;
        QCOMPARE(field(events, 1, "_CodiceIDC"), u"0"_s);
        QCOMPARE(field(events, 29, "_CodiceIDC"), u"320"_s);
        QCOMPARE(field(events, 92, "_CodiceIDC"), u"999"_s);
        QVERIFY(flag(events, 1, "_Tel8"));
        QVERIFY(flag(events, 29, "_Tel2"));
        QVERIFY(flag(events, 92, "_Tel3"));
        QVERIFY(!flag(events, 92, "_Tel2"));
        // The code keeps both hexadecimal digits; the leading 0 is not dropped.
        QCOMPARE(field(*inst.dm.CDSet_Utenti, 1, "_FPT_Ins"), u"0A"_s);
        QCOMPARE(field(*inst.dm.CDSet_Utenti, 64, "_FPT_Dis"), u"FF"_s);
        QCOMPARE(field(inst.zones(), 64, "_FPT_CodEscZona"), u"80"_s);
        QCOMPARE(field(*inst.dm.CDSet_FPT, 15, "_Code"), u"7F"_s);
    }

    void decodeEdgeCases_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("offset"); // into the part's block (gathered: all parts)
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("dataSet");
        QTest::addColumn<int>("row"); // 0: the installation record
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("expected");
        // Offset 10 is 5 * (3 - 1), the start of the third account.
        QTest::newRow("account ends at a 0 byte")
            << 34 << 10 << QByteArray("12\0\0", 4) << "CDSet_Kestrova" << 0 << "_ContactID_IDImp3"
            << ""
            << "12";
        // G is not an account character, so the text stops there and the valid digits after it are
        // not picked up.
        QTest::newRow("account ends at a G")
            << 34 << 0 << QByteArray("1G23") << "CDSet_Kestrova" << 0 << "_ContactID_IDImp1"
            << ""
            << "1";
        // The colon follows 9 in ASCII and lies between 0 and F, so it is accepted too.
        QTest::newRow("account keeps + and 0..F")
            << 34 << 5 << QByteArray("+F9:") << "CDSet_Kestrova" << 0 << "_ContactID_IDImp2"
            << ""
            << "+F9:";
        // E8 03 is 0x03E8, or 1000, one above the limit. The earlier 401 has to survive.
        QTest::newRow("event code above 999 keeps the code")
            << 35 << 2 << QByteArray("\xE8\x03", 2) << "CDSet_ContactID_Eventi" << 2 << "_CodiceIDC"
            << "401"
            << "401";
        // 0x40 + 0x01 * 256 is 320. Reading the bytes in the opposite order would give 16385,
        // which is out of range and would leave 401.
        QTest::newRow("event code 0x0140 is 320")
            << 35 << 2 << QByteArray("\x40\x01", 2) << "CDSet_ContactID_Eventi" << 2 << "_CodiceIDC"
            << "401"
            << "320";
        // 6 * 64 + 2 is byte 2 of part 6, the format of receiver 3. Positions 0 to 2 exist, so 3
        // matches no entry.
        QTest::newRow("report format past the list keeps the format")
            << 49 << 6 * 64 + 2 << QByteArray("\x03") << "CDSet_ContactID" << 3 << "_FPT_Cod"
            << "ADEMCO(4+2)"
            << "ADEMCO(4+2)";
        // 0x02 is not zero but has bit 0 clear, so the result is false. Starting from true proves
        // that the read really changed the field.
        QTest::newRow("restore delay of the 4+2 block is bit 0")
            << 49 << 5 * 64 + 16 << QByteArray("\x02") << "CDSet_ParVari" << 1
            << "_IDC_RitardoRipristino"
            << "true"
            << "false";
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
        // Writing first fills the panel with complete blocks, so the bytes patched below are the
        // only difference from a normal reply.
        QCOMPARE(cb.run(command, true), LOGINADMIN);
        // The offset is split into part and byte: 386 gives part 6 and byte 2.
        QByteArray block = cb.stored(command, offset / 64);
        block.replace(offset % 64, bytes.size(), bytes);
        cb.bench.panel.setStoredBlock(command, offset / 64, block);
        ClientDataSet& ds = *inst.dm.dataSet(dataSet);
        if (row == 0)
            row = ds.RecNo();
        // This comes after the write, so the earlier value is in the dataset but not in the
        // panel's block. An empty text means the field keeps what the new installation has. The
        // temporary from toLatin1 lives until the call ends, so the pointer is valid throughout.
        if (!before.isEmpty())
            InstallationBench::set(ds, row, {{name.toLatin1().constData(), before}});
        QCOMPARE(cb.run(command, false), LOGINADMIN);
        QCOMPARE(field(ds, row, name.toLatin1().constData()), expected);
    }

    // Event n owns slot n-1 whatever rows are missing; an _ID outside 1..92 has no slot.
    void eventsPlacedById()
    {
        InstallationBench inst(FixtureModel);
        QVERIFY(inst.ok);
        fillContactIdFixture(inst);
        ClientDataSet& events = *inst.dm.CDSet_ContactID_Eventi;
        events.SetRecNo(2);
        events.Delete(); // _IDs 1, 3 .. 92
        // From here row and _ID differ by one: row 2 holds _ID 3. Code 401 is 0x0191, so bytes 4
        // and 5 of the block become 91 01, and _Tel5 is 0x10 in byte 2 of command 36.
        InstallationBench::set(events, 2, {{"_CodiceIDC", u"401"_s}, {"_Tel5", true}}); // _ID 3
        // Row 32 holds _ID 33. The three fields go in one call because the new _ID moves the row
        // to the end, and row 32 is then another event.
        InstallationBench::set(events, 32,
                               {{"_ID", 200}, {"_CodiceIDC", u"777"_s}, {"_Tel1", true}});
        const int outside = events.RecordCount(); // ordered by _ID: now the last row
        QCOMPARE(field(events, outside, "_ID"), u"200"_s);
        CommandBench cb(inst);
        QCOMPARE(cb.run(35, true), LOGINADMIN);
        QCOMPARE(cb.run(36, true), LOGINADMIN);
        // _ID 2 has no row: its slot stays 0; _ID 33 (now 200) leaves its slot 0 too.
        QCOMPARE(cb.stored(35, 0).toHex(' '),
                 codes(32, {{0, 0x00}, {2, 0x00}, {4, 0x91}, {5, 0x01}, {56, 0x40}, {57, 0x01}})
                     .toHex(' '));
        // _ID 33 would be the first slot of part 1. The remaining slots still hold 130, so the
        // later events have not moved up.
        QCOMPARE(cb.stored(35, 1).toHex(' '), codes(32, {{0, 0x00}}).toHex(' '));
        // Event 29 stays at byte 28 although it is now row 28.
        QCOMPARE(cb.stored(36, 0).toHex(' '),
                 blockOf(64, 0x00, {{0, 0x81}, {2, 0x10}, {28, 0x02}}).toHex(' '));

        // 2C 01 is 300. Every slot is filled, including those with no row, to show that a value
        // without a row is not given to a neighbour.
        for (int part = 0; part < 3; ++part)
            cb.bench.panel.setStoredBlock(35, part, QByteArray("\x2C\x01", 2).repeated(32));
        // 0x40 is bit 6, which is _Tel7.
        for (int part = 0; part < 2; ++part)
            cb.bench.panel.setStoredBlock(36, part, QByteArray(64, '\x40'));
        QCOMPARE(cb.run(35, false), LOGINADMIN);
        QCOMPARE(cb.run(36, false), LOGINADMIN);
        QCOMPARE(field(events, 2, "_CodiceIDC"), u"300"_s);
        QVERIFY(flag(events, 2, "_Tel7"));
        // The received byte replaces all eight flags, so _Tel5 is cleared and not merged with the
        // new one.
        QVERIFY(!flag(events, 2, "_Tel5"));
        // A row without a slot keeps its code and its flags through the read.
        QCOMPARE(field(events, outside, "_CodiceIDC"), u"777"_s);
        QVERIFY(flag(events, outside, "_Tel1"));
        QVERIFY(!flag(events, outside, "_Tel7"));
    }

    // A 4+2 block has room for 64 users, 64 zones, 15 reports and 8 receivers.
    void reportRowsPastTheBlock_data()
    {
        QTest::addColumn<QString>("dataSet");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("part");
        QTest::newRow("user 65") << "CDSet_Utenti"
                                 << "_FPT_Ins" << 0;
        QTest::newRow("zone 65") << "CDSet_Ingressi"
                                 << "_FPT_RipAllZona" << 3;
        QTest::newRow("report 16") << "CDSet_FPT"
                                   << "_Code" << 5;
        QTest::newRow("receiver 9 format") << "CDSet_ContactID"
                                           << "_FPT_Cod" << 6;
    }
    void reportRowsPastTheBlock()
    {
        QFETCH(QString, dataSet);
        QFETCH(QString, name);
        QFETCH(int, part);
        InstallationBench inst(FixtureModel);
        QVERIFY(inst.ok);
        ClientDataSet& rows = *inst.dm.dataSet(dataSet);
        rows.Last();
        // The new _ID is one above the last, so the added row is the first that has no place in
        // the block.
        const int id = rows.FieldByName(u"_ID"_s).AsInteger() + 1;
        rows.Append();
        rows.FieldByName(u"_ID"_s).SetAsInteger(id);
        // Both values would be stored as a byte other than 0, "AB" as 0xAB and "SIA FSK" as 2, so
        // an overflow could not hide.
        const QString value = name == "_FPT_Cod"_L1 ? u"SIA FSK"_s : u"AB"_s;
        rows.FieldByName(name).SetAsString(value);
        // Enabling the receiver also tests the mask in part 5, which has bits for 8 receivers.
        if (dataSet == "CDSet_ContactID"_L1)
            rows.FieldByName(u"_FPT_Enable"_s).SetAsBoolean(true);
        rows.Post();
        const int extra = rows.RecordCount();
        CommandBench cb(inst);
        QCOMPARE(cb.run(49, true), LOGINADMIN);
        // The extra row is left out silently; it does not make the panel refuse the block.
        QVERIFY(cb.bench.panel.refusedWrites().isEmpty());
        // As installed every code is "00", no receiver reports 4+2 and none has a format: the
        // extra row would show as the only byte that is not 0.
        QCOMPARE(cb.stored(49, part), QByteArray(64, '\0'));
        // Part 5 is checked in every case: a 16th report would fall on byte 15, the mask of
        // enabled receivers.
        QCOMPARE(cb.stored(49, 5), QByteArray(64, '\0'));
        // The replies contain 1 in every byte, so reading past the last place would change the
        // extra row.
        for (int p = 0; p < 7; ++p)
            cb.bench.panel.setStoredBlock(49, p, QByteArray(64, '\x01'));
        QCOMPARE(cb.run(49, false), LOGINADMIN);
        QCOMPARE(field(rows, extra, name.toLatin1().constData()), value);
        // The row before the extra one is the last with a place, and it does take the 1: format
        // position 1 or code "01". This shows that the read went all the way to the limit.
        QCOMPARE(field(rows, extra - 1, name.toLatin1().constData()),
                 name == "_FPT_Cod"_L1 ? u"ADEMCO(4+2)"_s : u"01"_s);
    }

    void refusedCodes_data()
    {
        QTest::addColumn<QString>("dataSet");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("place");
        // The place is what the message must begin with: the kind of item and its row number. The
        // six cases cover unreadable, empty and signed values for decimal event codes and
        // hexadecimal codes.
        QTest::newRow("event code that is no number")
            << "CDSet_ContactID_Eventi" << 3 << "_CodiceIDC"
            << "13a" << 35 << "Evento 3";
        QTest::newRow("empty event code") << "CDSet_ContactID_Eventi" << 92 << "_CodiceIDC"
                                          << "" << 35 << "Evento 92";
        // The text is a valid integer, so the refusal comes from its range and not from its form.
        QTest::newRow("negative event code") << "CDSet_ContactID_Eventi" << 30 << "_CodiceIDC"
                                             << "-5" << 35 << "Evento 30";
        QTest::newRow("user code that is no hexadecimal") << "CDSet_Utenti" << 5 << "_FPT_Ins"
                                                          << "1G" << 49 << "Usuario 5";
        QTest::newRow("empty zone code") << "CDSet_Ingressi" << 7 << "_FPT_RipAllZona"
                                         << "" << 49 << "Zona 7";
        QTest::newRow("signed report code") << "CDSet_FPT" << 2 << "_Code"
                                            << "-1" << 49 << "Evento 2";
    }
    void refusedCodes()
    {
        QFETCH(QString, dataSet);
        QFETCH(int, row);
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(int, command);
        QFETCH(QString, place);
        InstallationBench inst(FixtureModel);
        QVERIFY(inst.ok);
        InstallationBench::set(*inst.dm.dataSet(dataSet), row,
                               {{name.toLatin1().constData(), value}});
        CommandBench cb(inst);
        // The recorder has to exist before the command sequence starts, or the message would not
        // be collected.
        MessageRecorder boxes;
        QVERIFY(!cb.bench.sequencer.RecicleCommand(10, true));
        // One wrong code gives one message, not one for each command or part in the sequence.
        QCOMPARE(boxes.texts().size(), 1);
        QVERIFY2(boxes.texts().first().startsWith(place), qPrintable(boxes.texts().first()));
        // The message quotes the refused value; for an empty code that is a pair of quotation
        // marks with nothing between them.
        QVERIFY2(boxes.texts().first().contains(u'"' + value + u'"'),
                 qPrintable(boxes.texts().first()));
        // The codes are checked before anything is sent, so a refusal cannot leave the panel with
        // part of the data.
        QCOMPARE(cb.bench.panel.requestCount(), 0);
        // Run on its own, the command reports the same refusal as DATACORRUPT instead of
        // LOGINADMIN.
        QCOMPARE(cb.run(command, true), DATACORRUPT);
    }
};

QTEST_GUILESS_MAIN(TestContactIdCommands)
#include "tst_contactidcommands.moc"
