// Commands 19 to 23 against the in-process simulated panel: the written blocks byte by byte, the
// decode of hand-built replies, the partitions and groups pages written from one installation
// and read into another, rows and zones addressed by _ID with gaps, and refused exit times.

#include "codec/commandinfo.h"
#include "data/clientdataset.h"
#include "support/commandtests.h"
#include "support/installationbench.h"
#include "support/linkbench.h"

#include <QTest>

using namespace kestrova;
using namespace kestrova::test;
using namespace Qt::StringLiterals;

namespace {

// Checks that the lists, exit times and message words of partitions and groups become the right
// panel bytes and come back from them. fillFixture puts known values into an installation and
// fixtureBlocks states the same values as bytes, so the two must be changed together: writes are
// compared with the bytes, reads of the bytes with the data. carried and lists turn data sets into
// strings for these comparisons. Zone and partition lists are nested, so what they show depends on
// the current parent row, which the helpers move. Each test builds its own installation and panel,
// and no state passes between tests.
constexpr int Model = 3; // TA2E: 8 partitions, 4 groups
constexpr int PartitionsPage = 6;
constexpr int GroupsPage = 7;
constexpr int Commands[] = {19, 20, 21, 22, 23};

// A nested list under its current parent replaced by `ids` with `names`.
void setList(ClientDataSet& parents, int parentRecNo, ClientDataSet& lists,
             const QList<QPair<int, QString>>& rows)
{
    // The nested data set shows the rows of the parent's current record, so the parent has to move
    // first; otherwise EmptyDataSet would clear the list of another parent. The parent stays on
    // parentRecNo afterwards.
    parents.SetRecNo(parentRecNo);
    lists.EmptyDataSet();
    for (const auto& [id, name] : rows) {
        lists.Append();
        lists.FieldByName(u"_ID"_s).SetAsInteger(id);
        lists.FieldByName(u"_Nome"_s).SetAsString(name);
        lists.Post();
    }
}

// The zone's name and four label words, each "-" as in a new installation. A read composes this
// text from the zone row, so the fixture needs exactly this form to compare equal.
QString zoneText(int zone)
{
    return u"ZONA %1 - - - -"_s.arg(zone);
}

// Keeps the order given. It matters, because a read fills a list from the lowest bit up and the
// comparison goes entry by entry.
QList<QPair<int, QString>> zoneRows(QList<int> zones)
{
    QList<QPair<int, QString>> rows;
    for (int zone : zones)
        rows.append({zone, zoneText(zone)});
    return rows;
}

// Uses the partition names of a new installation, the texts a group read gives there.
QList<QPair<int, QString>> partitionRows(QList<int> partitions)
{
    QList<QPair<int, QString>> rows;
    for (int partition : partitions)
        rows.append({partition, u"PARCIAL %1"_s.arg(partition)});
    return rows;
}

// Partitions and groups that differ from a new installation in everything commands 19 to 23
// carry; the list texts are those a read gives.
void fillFixture(InstallationBench& inst)
{
    using B = InstallationBench;
    ClientDataSet& partitions = *inst.dm.CDSet_Parziali;
    ClientDataSet& zones = *inst.dm.CDSet_Zone;
    B::set(partitions, 1, {{"_TempoUscita", 45}, {"_IMsg1", 300}}); // no word 300: "-" stays
    // Number and text have to belong together, 36 with PUERTA and 186 with "0", because a read
    // sets _Msg1 from the number it receives.
    B::set(partitions, 2, {{"_TempoUscita", 0}, {"_IMsg1", 36}, {"_Msg1", u"PUERTA"_s}});
    // 240 is the longest exit time a write accepts and the 0 of partition 2 the shortest, so both
    // ends of the range travel.
    B::set(partitions, 8, {{"_TempoUscita", 240}, {"_IMsg1", 186}, {"_Msg1", u"0"_s}});
    // Zones 1, 9 and 64 fall into bytes 0, 1 and 7 of the partition, so a wrong byte step or a
    // reversed bit order changes the block.
    setList(partitions, 1, zones, zoneRows({1, 9, 64}));
    setList(partitions, 2, zones, {});
    // Zone and partition with the same number give a different byte and bit each time: partition 5
    // with zone 5 is byte 4 * 8 = 32, bit 4, value 0x10.
    for (int n = 3; n <= 7; ++n)
        setList(partitions, n, zones, zoneRows({n}));
    setList(partitions, 8, zones, zoneRows({8, 33}));

    ClientDataSet& groups = *inst.dm.CDSet_Group;
    ClientDataSet& members = *inst.dm.CDSet_Partial;
    B::set(groups, 1, {{"_IMsg1", 9}, {"_Msg1", u"ALARMA"_s}});
    // The two bytes of this word differ, so a swapped order would show: 0x0102 is 258, 0x0201
    // would be 513.
    B::set(groups, 4, {{"_IMsg1", 0x0102}});
    // Group 3 is left out and keeps the list of a new installation, all eight partitions, which is
    // the 0xFF in block 22.
    setList(groups, 1, members, partitionRows({1, 3, 8}));
    setList(groups, 2, members, {});
    setList(groups, 4, members, partitionRows({2}));
    // The calls above leave the cursors on partition 8 and group 4. Going back to the first rows
    // gives the nested lists a known parent again.
    partitions.SetRecNo(1);
    groups.SetRecNo(1);
}

QByteArray blockOf(int size, std::initializer_list<std::pair<int, int>> bytes)
{
    // Bytes that are not named stay zero, so a comparison also finds bits set where nothing
    // belongs. Offsets have to be below size.
    QByteArray block(size, '\0');
    for (const auto& [offset, value] : bytes)
        block[offset] = char(value);
    return block;
}

// What a write of the fixture sends, per command.
QMap<int, QByteArray> fixtureBlocks()
{
    // Commands 19 and 21 use 8 bytes per partition, 20 one byte per partition, 22 one byte per
    // group with a bit per partition, and 23 8 bytes per group. Group 1 with partitions 1, 3 and 8
    // is 0x01 + 0x04 + 0x80 = 0x85; the first word of group 4 starts at byte 3 * 8 = 24. The 30s
    // in block 20 are the exit times the fixture leaves alone.
    return {
        // 8 bytes per partition, zone z at byte (z-1) div 8, bit (z-1) mod 8.
        {19, blockOf(64, {{0, 0x01},
                          {1, 0x01},
                          {7, 0x80},
                          {16, 0x04},
                          {24, 0x08},
                          {32, 0x10},
                          {40, 0x20},
                          {48, 0x40},
                          {56, 0x80},
                          {60, 0x01}})},
        {20, blockOf(8, {{0, 45}, {1, 0}, {2, 30}, {3, 30}, {4, 30}, {5, 30}, {6, 30}, {7, 240}})},
        // Word 300 is 0x01 0x2C, high byte first.
        {21, blockOf(64, {{0, 0x01}, {1, 0x2C}, {9, 36}, {57, 186}})},
        {22, blockOf(4, {{0, 0x85}, {2, 0xFF}, {3, 0x02}})},
        {23, blockOf(32, {{1, 9}, {24, 0x01}, {25, 0x02}})},
    };
}

// For each parent row: "_ID:" and its list as "id=name", in order.
QStringList lists(ClientDataSet& parents, ClientDataSet& list)
{
    QStringList rows;
    // The walk moves the parent cursor, on which the nested list and the calling test depend, so
    // the position is kept here and put back at the end.
    const int recNo = parents.RecNo();
    for (int parent = 1; parent <= parents.RecordCount(); ++parent) {
        parents.SetRecNo(parent);
        QStringList entries;
        // The count is taken after the parent has moved and so belongs to this parent. With no
        // rows the result is just "_ID:".
        for (int i = 1; i <= list.RecordCount(); ++i)
            entries.append(InstallationBench::get(list, i, "_ID").toString() + u'=' +
                           InstallationBench::get(list, i, "_Nome").toString());
        rows.append(InstallationBench::get(parents, parent, "_ID").toString() + u':' +
                    entries.join(u','));
    }
    parents.SetRecNo(recNo);
    return rows;
}

// Everything commands 19 to 23 carry, of the current installation.
QStringList carried(InstallationBench& inst)
{
    return InstallationBench::snapshot(*inst.dm.CDSet_Parziali) +
           lists(*inst.dm.CDSet_Parziali, *inst.dm.CDSet_Zone) +
           InstallationBench::snapshot(*inst.dm.CDSet_Group) +
           lists(*inst.dm.CDSet_Group, *inst.dm.CDSet_Partial);
}

using PartitionBench = CommandBench;

} // namespace

// The slots declare the installation before the bench that works on it, so the bench is destroyed
// first.
class TestPartitionCommands : public QObject {
    Q_OBJECT

private slots:
    void writtenBlocks_data()
    {
        QTest::addColumn<int>("command");
        for (int command : Commands)
            QTest::newRow(commandInfo(command)->name) << command;
    }
    void writtenBlocks()
    {
        QFETCH(int, command);
        InstallationBench inst(Model);
        QVERIFY(inst.ok);
        fillFixture(inst);
        PartitionBench pb(inst);
        QCOMPARE(pb.write(command), LOGINADMIN);
        // The stored block does not show how the frame was addressed, so the header is checked
        // too: byte 3 is 0x80 in a write and byte 4 carries the command number.
        const QByteArray request = pb.bench.panel.requests().last();
        QCOMPARE(quint8(request.at(3)), quint8(0x80));
        QCOMPARE(quint8(request.at(4)), quint8(command));
        QCOMPARE(pb.bench.panel.storedBlock(command, 0).toHex(' '),
                 fixtureBlocks().value(command).toHex(' '));
    }

    // One installation only supplies the expected data, the other receives the bytes. As the bytes
    // come from fixtureBlocks and not from a write, a mistake made alike in both directions still
    // shows.
    void handBuiltRepliesDecode()
    {
        InstallationBench fixture(Model);
        QVERIFY(fixture.ok);
        fillFixture(fixture);
        InstallationBench inst(Model);
        QVERIFY(inst.ok);
        PartitionBench pb(inst);
        const QMap<int, QByteArray> blocks = fixtureBlocks();
        for (auto it = blocks.cbegin(); it != blocks.cend(); ++it)
            pb.bench.panel.setStoredBlock(it.key(), 0, it.value());
        // Twice: a second read gives the same lists, not longer ones.
        for (int round = 0; round < 2; ++round) {
            for (int command : Commands)
                QCOMPARE(pb.read(command), LOGINADMIN);
            QCOMPARE(carried(inst), carried(fixture));
        }
        // Stated as plain values, independent of the fixture: word 300 keeps its number though no
        // text belongs to it, and 0x01 0x02 gives 1 * 256 + 2 = 258. Zone 33 is row 2 only while
        // partition 8 is the current parent.
        ClientDataSet& partitions = *inst.dm.CDSet_Parziali;
        QCOMPARE(field(partitions, 1, "_IMsg1"), u"300"_s);
        QCOMPARE(field(partitions, 1, "_Msg1"), u"-"_s);
        QCOMPARE(field(partitions, 8, "_TempoUscita"), u"240"_s);
        QCOMPARE(field(*inst.dm.CDSet_Group, 4, "_IMsg1"), u"258"_s);
        partitions.SetRecNo(8);
        QCOMPARE(field(*inst.dm.CDSet_Zone, 2, "_Nome"), u"ZONA 33 - - - -"_s);
    }

    void pagesWrittenAndReadBack()
    {
        InstallationBench inst(Model);
        QVERIFY(inst.ok);
        fillFixture(inst);
        PartitionBench pb(inst);
        const QStringList success{u"Operación exitosa"_s};
        QCOMPARE(pb.runList(PartitionsPage, true), success);
        QCOMPARE(pb.runList(GroupsPage, true), success);
        // Checked before reading back, because a refused block would otherwise appear only as an
        // unexplained difference between the installations.
        QVERIFY(pb.bench.panel.refusedWrites().isEmpty());
        QVERIFY(readsBackIntoANewInstallation(pb, inst, {PartitionsPage, GroupsPage}, carried));
    }

    // One blank goes before each word even when the word is empty, so four empty words leave four
    // blanks after the name, and the text may not be trimmed.
    void zoneListTexts_data()
    {
        QTest::addColumn<QString>("words"); // the four label words, joined by |
        QTest::addColumn<QString>("expected");
        QTest::newRow("four words -") << "-|-|-|-"
                                      << "ZONA 1 - - - -";
        QTest::newRow("four empty words keep their blanks") << "|||"
                                                            << "ZONA 1    ";
        QTest::newRow("words in their order") << "ALARMA|PUERTA||0"
                                              << "ZONA 1 ALARMA PUERTA  0";
    }
    void zoneListTexts()
    {
        QFETCH(QString, words);
        QFETCH(QString, expected);
        InstallationBench inst(Model);
        QVERIFY(inst.ok);
        // split keeps empty parts by default, so "|||" gives four texts and at(3) exists.
        const QStringList texts = words.split(u'|');
        InstallationBench::set(inst.zones(), 1,
                               {{"_Msg1", texts.at(0)},
                                {"_Msg2", texts.at(1)},
                                {"_Msg3", texts.at(2)},
                                {"_Msg4", texts.at(3)}});
        PartitionBench pb(inst);
        // Byte 8 is the first byte of partition 2 and its bit 0 is zone 1, so a single list gets a
        // single row.
        pb.bench.panel.setStoredBlock(19, 0, blockOf(64, {{8, 0x01}}));
        QCOMPARE(pb.read(19), LOGINADMIN);
        ClientDataSet& partitions = *inst.dm.CDSet_Parziali;
        ClientDataSet& zones = *inst.dm.CDSet_Zone;
        partitions.SetRecNo(2);
        QCOMPARE(zones.RecordCount(), 1);
        QCOMPARE(field(zones, 1, "_Nome"), expected);
        // All bits clear: every list is empty.
        pb.bench.panel.setStoredBlock(19, 0, QByteArray(64, '\0'));
        QCOMPARE(pb.read(19), LOGINADMIN);
        for (const QString& row : lists(partitions, zones))
            QVERIFY2(row.endsWith(u':'), qPrintable(row));
    }

    void groupBitsOfTheModel_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("expected");
        // On the four-partition models partition 4 is renumbered 5: bit 5 is still not read.
        QTest::newRow("TA1: bits 1..4 only") << 1 << "1:1=PARCIAL 1,2=PARCIAL 2,3=PARCIAL 3";
        QTest::newRow("TA2: bits 1..4 only") << 2 << "1:1=PARCIAL 1,2=PARCIAL 2,3=PARCIAL 3";
        QTest::newRow("TA2E: bits 1..8")
            << 3
            << "1:1=PARCIAL 1,2=PARCIAL 2,3=PARCIAL 3,4=PARCIAL 4,5=PARCIAL 5,"
               "6=PARCIAL 6,7=PARCIAL 7,8=PARCIAL 8";
    }
    void groupBitsOfTheModel()
    {
        QFETCH(int, model);
        QFETCH(QString, expected);
        InstallationBench inst(model);
        QVERIFY(inst.ok);
        const bool four = model != 3;
        // Row 4 now answers to number 5, so bit 4 finds no partition, while a decoder that took
        // all eight bits would find this row through bit 5 and list it.
        if (four)
            InstallationBench::set(*inst.dm.CDSet_Parziali, 4,
                                   {{"_ID", 5}, {"_Nome", u"PARCIAL 5"_s}});
        PartitionBench pb(inst);
        // 0xFF sets all eight partitions in group 1, and 0x30 sets bits 4 and 5, partitions 5 and
        // 6, in group 2. Group 2 is therefore empty on a four-partition model and has two entries
        // on the other.
        pb.bench.panel.setStoredBlock(22, 0, blockOf(4, {{0, 0xFF}, {1, 0x30}}));
        QCOMPARE(pb.read(22), LOGINADMIN);
        const QStringList read = lists(*inst.dm.CDSet_Group, *inst.dm.CDSet_Partial);
        QCOMPARE(read.first(), expected);
        QCOMPARE(read.at(1), four ? u"2:"_s : u"2:5=PARCIAL 5,6=PARCIAL 6"_s);
    }

    // The rows lie on the edges of 0 to 240 and on values that one byte would change without
    // notice.
    void exitTimes_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("refused");
        QTest::newRow("0 is offered") << 0 << false;
        QTest::newRow("240 is offered") << 240 << false;
        QTest::newRow("241 is not offered") << 241 << true;
        QTest::newRow("256 would travel as 0") << 256 << true;
        QTest::newRow("-1 would travel as 255") << -1 << true;
    }
    void exitTimes()
    {
        QFETCH(int, value);
        QFETCH(bool, refused);
        InstallationBench inst(Model);
        QVERIFY(inst.ok);
        ClientDataSet& partitions = *inst.dm.CDSet_Parziali;
        InstallationBench::set(partitions, 3, {{"_TempoUscita", value}});
        PartitionBench pb(inst);
        // The recorder has to exist before RecicleCommand, because a refusal is reported during
        // that call.
        MessageRecorder boxes;
        // The page is checked as a whole before anything is sent. One bad exit time stops the
        // other commands of the page too, which the request count of 0 shows.
        QCOMPARE(pb.bench.sequencer.RecicleCommand(PartitionsPage, true), !refused);
        if (refused) {
            QCOMPARE(boxes.texts().size(), 1);
            const QString text = boxes.texts().first();
            QVERIFY2(text.startsWith(u"Parcial 3 (PARCIAL 3): TIEMPO DE SALIDA (Sec.) "_s +
                                     QString::number(value)),
                     qPrintable(text));
            QCOMPARE(pb.bench.panel.requestCount(), 0);
            // Called directly, the step fails without a request.
            QCOMPARE(pb.write(20), DATACORRUPT);
            QCOMPARE(pb.bench.panel.requestCount(), 0);
            return;
        }
        // RecicleCommand has only accepted the list; the closing message and the stored byte are
        // there after run.
        pb.bench.run();
        QCOMPARE(boxes.texts(), QStringList({u"Operación exitosa"_s}));
        QCOMPARE(int(quint8(pb.bench.panel.storedBlock(20, 0).at(2))), value);
        // Without this other value the last comparison would hold even if the read changed
        // nothing.
        InstallationBench::set(partitions, 3, {{"_TempoUscita", 77}});
        QCOMPARE(pb.read(20), LOGINADMIN);
        QCOMPARE(field(partitions, 3, "_TempoUscita"), QString::number(value));
    }

    // A read takes the byte as 0 to 255, so 0xFF is not -1. It also lets in a value above 240,
    // which a write refuses.
    void exitTimeByteReadsUnsigned()
    {
        InstallationBench inst(Model);
        QVERIFY(inst.ok);
        PartitionBench pb(inst);
        pb.bench.panel.setStoredBlock(20, 0, blockOf(8, {{7, 0xFF}}));
        QCOMPARE(pb.read(20), LOGINADMIN);
        QCOMPARE(field(*inst.dm.CDSet_Parziali, 8, "_TempoUscita"), u"255"_s);
    }

    // Row numbers and _ID values differ here on purpose: after the deletions row 2 is partition 3
    // and row 7 is partition 9. Bytes and bits follow the _ID; a codec that counted rows would put
    // partition 3 into the place of partition 2.
    void rowsAddressedById()
    {
        // Partition 2 and group 2 deleted; partition 8 numbered 9, group 4 numbered 7; zone 30
        // deleted.
        InstallationBench inst(Model);
        QVERIFY(inst.ok);
        fillFixture(inst);
        ClientDataSet& partitions = *inst.dm.CDSet_Parziali;
        ClientDataSet& zones = *inst.dm.CDSet_Zone;
        ClientDataSet& groups = *inst.dm.CDSet_Group;
        ClientDataSet& members = *inst.dm.CDSet_Partial;
        // Delete acts on the current record, and the rows behind it move up. That is why partition
        // 8 is row 7 in the next call, and group 4 is row 3 below.
        partitions.SetRecNo(2);
        partitions.Delete();
        InstallationBench::set(partitions, 7, {{"_ID", 9}, {"_Nome", u"PARCIAL 9"_s}});
        groups.SetRecNo(2);
        groups.Delete();
        InstallationBench::set(groups, 3, {{"_ID", 7}});
        inst.zones().SetRecNo(30);
        inst.zones().Delete();
        setList(partitions, 1, zones, zoneRows({1, 0, 65})); // no bits for 0 and 65
        setList(groups, 1, members, partitionRows({3, 9}));  // 9 must not become partition 1

        PartitionBench pb(inst);
        for (int command : Commands)
            QCOMPARE(pb.write(command), LOGINADMIN);
        // Partition 2 has no row and partition 9 no place in a block for eight, so bytes 8 to 15
        // and 56 to 63 stay zero.
        QCOMPARE(
            pb.bench.panel.storedBlock(19, 0).toHex(' '),
            blockOf(64, {{0, 0x01}, {16, 0x04}, {24, 0x08}, {32, 0x10}, {40, 0x20}, {48, 0x40}})
                .toHex(' '));
        // Partition 3 is row 2 and still goes to byte 2. Bytes 1 and 7 belong to partitions
        // without a row and are sent as 0.
        QCOMPARE(pb.bench.panel.storedBlock(20, 0).toHex(' '),
                 blockOf(8, {{0, 45}, {2, 30}, {3, 30}, {4, 30}, {5, 30}, {6, 30}}).toHex(' '));
        QCOMPARE(pb.bench.panel.storedBlock(21, 0).toHex(' '),
                 blockOf(64, {{0, 0x01}, {1, 0x2C}}).toHex(' '));
        // Of partitions 3 and 9 in group 1 only bit 2 is sent, 0x04. Byte 3 is zero because the
        // former group 4 now has number 7.
        QCOMPARE(pb.bench.panel.storedBlock(22, 0).toHex(' '),
                 blockOf(4, {{0, 0x04}, {2, 0xFF}}).toHex(' '));
        QCOMPARE(pb.bench.panel.storedBlock(23, 0).toHex(' '), blockOf(32, {{1, 9}}).toHex(' '));

        // Back from another panel: each row by its _ID, each zone and partition by its _ID.
        pb.bench.panel.setStoredBlock(19, 0, blockOf(64, {{3, 0x60}, {8, 0x01}, {56, 0x01}}));
        // Partitions 2, 3 and 8 get 11, 12 and 18, but only partition 3 has a row to take its
        // value.
        pb.bench.panel.setStoredBlock(20, 0, blockOf(8, {{1, 11}, {2, 12}, {7, 18}}));
        pb.bench.panel.setStoredBlock(21, 0, blockOf(64, {{9, 36}, {17, 9}, {57, 186}}));
        // Group 1 gets partitions 2 and 3, group 2 gets partition 1, and group 3 gets partitions 1
        // and 8.
        pb.bench.panel.setStoredBlock(22, 0, blockOf(4, {{0, 0x06}, {1, 0x01}, {2, 0x81}}));
        pb.bench.panel.setStoredBlock(23, 0, blockOf(32, {{9, 36}, {17, 9}}));
        // Row 7 is partition 9. It is kept as it was before the reads, because the bytes for
        // partition 8 must not land in it.
        const QStringList partitionNine = InstallationBench::snapshot(partitions).mid(6, 1);
        for (int command : Commands)
            QCOMPARE(pb.read(command), LOGINADMIN);

        // Zone 30 has no row; zone 31 is the zone numbered 31, not row 31.
        QCOMPARE(lists(partitions, zones).mid(0, 2),
                 QStringList({u"1:31=ZONA 31 - - - -"_s, u"3:"_s}));
        // No byte speaks for partition 9, so its list stays as the fixture filled it, although
        // byte 56 names zone 1 for partition 8.
        QCOMPARE(lists(partitions, zones).at(6), u"9:8=ZONA 8 - - - -,33=ZONA 33 - - - -"_s);
        QCOMPARE(InstallationBench::snapshot(partitions).mid(6, 1), partitionNine);
        // Byte 0 is zero, and zero is a value like the others: it replaces the 45 of the fixture.
        QCOMPARE(field(partitions, 1, "_TempoUscita"), u"0"_s);
        QCOMPARE(field(partitions, 2, "_TempoUscita"), u"12"_s); // partition 3, byte 2
        QCOMPARE(field(partitions, 2, "_Msg1"), u"ALARMA"_s);
        QCOMPARE(field(partitions, 1, "_IMsg1"), u"0"_s);
        // Partitions 2 and 8 have no row: their bits are not listed. Group 7 keeps its list.
        QCOMPARE(lists(groups, members),
                 QStringList({u"1:3=PARCIAL 3"_s, u"3:1=PARCIAL 1"_s, u"7:2=PARCIAL 2"_s}));
        QCOMPARE(field(groups, 2, "_Msg1"), u"ALARMA"_s); // group 3
        QCOMPARE(field(groups, 3, "_IMsg1"), u"258"_s);   // group _ID 7 kept its word
    }

    void failedReadKeepsTheLists_data()
    {
        QTest::addColumn<int>("command");
        QTest::newRow("partition zones") << 19;
        QTest::newRow("group partitions") << 22;
    }
    void failedReadKeepsTheLists()
    {
        QFETCH(int, command);
        InstallationBench inst(Model);
        QVERIFY(inst.ok);
        fillFixture(inst);
        ClientDataSet& parents = command == 19 ? *inst.dm.CDSet_Parziali : *inst.dm.CDSet_Group;
        ClientDataSet& list = command == 19 ? *inst.dm.CDSet_Zone : *inst.dm.CDSet_Partial;
        const QStringList before = lists(parents, list);
        PartitionBench pb(inst);
        // 0x03 in each byte asks for 16 zones in partition 1 and for two partitions in each group.
        // With lists filled in order, the third insert falls inside the first partition's list, or
        // into the second group's after the first has been rebuilt.
        pb.bench.panel.setStoredBlock(command, 0, QByteArray(64, char(0x03)));
        int inserts = 0;
        list.BeforeInsert = [&](ClientDataSet&) {
            if (++inserts == 3)
                throw DataSetError("insert refused");
        };
        // A row other than the first shows whether the read returns the parent cursor to its
        // place.
        parents.SetRecNo(2);
        QCOMPARE(pb.read(command), DATACORRUPT);
        // The handler refers to the local inserts, which is destroyed before inst, so it must not
        // stay attached.
        list.BeforeInsert = nullptr;
        QCOMPARE(inserts, 3);
        QCOMPARE(parents.RecNo(), 2);
        QCOMPARE(lists(parents, list), before);
    }

    // The fixture goes in first so that the read has values to replace; otherwise the comparison
    // would hold even if nothing were read.
    void seededPanelReadsAsANewInstallation()
    {
        InstallationBench inst(Model);
        QVERIFY(inst.ok);
        fillFixture(inst);
        PartitionBench pb(inst);
        pb.bench.panel.seedNewInstallation();
        const QStringList success{u"Operación exitosa"_s};
        QCOMPARE(pb.runList(PartitionsPage, false), success);
        QCOMPARE(pb.runList(GroupsPage, false), success);
        // The snapshots are taken before addInstallation, because from then on the data sets show
        // the added installation.
        const QStringList partitions = InstallationBench::snapshot(*inst.dm.CDSet_Parziali);
        const QStringList groups = InstallationBench::snapshot(*inst.dm.CDSet_Group);
        const QStringList zoneLists =
            InstallationBench::listSnapshot(*inst.dm.CDSet_Parziali, *inst.dm.CDSet_Zone);
        const QStringList groupLists = lists(*inst.dm.CDSet_Group, *inst.dm.CDSet_Partial);
        QVERIFY(inst.addInstallation());
        QCOMPARE(partitions, InstallationBench::snapshot(*inst.dm.CDSet_Parziali));
        QCOMPARE(groups, InstallationBench::snapshot(*inst.dm.CDSet_Group));
        // A new installation names the zones alone; a read adds their words.
        QCOMPARE(zoneLists,
                 InstallationBench::listSnapshot(*inst.dm.CDSet_Parziali, *inst.dm.CDSet_Zone));
        QCOMPARE(groupLists, lists(*inst.dm.CDSet_Group, *inst.dm.CDSet_Partial));
    }
};

QTEST_GUILESS_MAIN(TestPartitionCommands)
#include "tst_partitioncommands.moc"
