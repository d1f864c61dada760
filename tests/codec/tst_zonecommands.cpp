// Commands 3 to 12 against the in-process simulated panel: the written blocks byte by byte, the
// decode of hand-built replies, records addressed by _ID with gaps, and the values a write
// refuses.

#include "codec/codecframe.h"
#include "codec/commandinfo.h"
#include "support/commandtests.h"
#include "support/linkbench.h"
#include "zonefixture.h"

#include <QTest>

using namespace kestrova;
using namespace kestrova::test;

// Drives the zone settings through the codec in both directions: a write turns dataset fields into
// the panel's stored blocks, a read turns stored blocks back into fields. The tests build their
// own InstallationBench, check its ok flag, then wrap it in a ZoneBench, whose run takes true for
// a write and false for a read. Single parts go through LogIn, and whole pages through the
// sequencer, which also shows the message boxes. LOGINADMIN is the result of a step that
// succeeded. The installation filled once at the start is the common reference for the block and
// full decode tests.
Q_DECLARE_METATYPE(kestrova::TError)

namespace {

using ZoneBench = CommandBench;

// The list for the full decode. It includes 6, which fills the zone lists of the outputs, and 11,
// which carries the adaptation, so the comparison with the fixture covers those datasets as well
// as the zones.
constexpr int ZoneCommands[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

} // namespace

// QObject has to stay first among the bases, as moc requires. CommandTests is inherited privately
// and supplies the shared fixture and the block checks; the slots below forward to it or read
// m_fixture.
class TestZoneCommands : public QObject, CommandTests {
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test. Tests that change data build their own
    // installation, so the shared fixture keeps the values the expected blocks were written for.
    void initTestCase() { buildFixture(FixtureModel, fillZoneFixture); }

    // The rows come from the same hand-written blocks that the decode test feeds to the panel. An
    // offset that is wrong in the same way in the encoder and the decoder therefore still fails,
    // which a plain round trip would miss.
    void writtenBlocks_data() { addWrittenBlockRows(fixtureBlocks()); }
    void writtenBlocks() { checkWrittenBlock(RequestHeader); }

    void handBuiltRepliesDecode()
    {
        InstallationBench inst(FixtureModel);
        QVERIFY(inst.ok);
        ZoneBench zb(inst);
        // Starts from a fresh installation, not from the filled one, so the values checked below
        // have to come out of the blocks.
        QVERIFY(readBlocks(zb, fixtureBlocks(), ZoneCommands));

        ClientDataSet& zones = inst.zones();
        // Literal values first: they do not depend on fillZoneFixture, so a mistake made there
        // cannot hide behind the snapshot comparison further down.
        QCOMPARE(field(zones, 1, "_TipoIngresso"), u"Switch Alarm"_s);
        QCOMPARE(field(zones, 1, "_LinkUser"), u"USUARIO N°2"_s);
        QCOMPARE(field(zones, 1, "_LinkUserID"), u"2"_s);
        QCOMPARE(field(zones, 3, "_EnablePzX"), u"true"_s); // the zone function rule ran
        QCOMPARE(field(zones, 64, "_IMsg1"), u"187"_s);
        QCOMPARE(field(zones, 64, "_Msg1"), u"-"_s);
        // The adaptation travels in tens as a signed byte: 0xEC is -20, which reads as -200.
        QCOMPARE(field(*inst.dm.CDSet_Adattamento, 1, "_Adattamento"), u"-200"_s);

        // Every field of every zone, the adaptation and the output zone lists as the fixture.
        QCOMPARE(InstallationBench::snapshot(zones),
                 InstallationBench::snapshot(m_fixture->zones()));
        QCOMPARE(InstallationBench::snapshot(*inst.dm.CDSet_Adattamento),
                 InstallationBench::snapshot(*m_fixture->dm.CDSet_Adattamento));
        // Both datasets are passed because the link rows belong to the output that is current; the
        // snapshot pairs an output's number with the zones in its list.
        QCOMPARE(InstallationBench::listSnapshot(*inst.dm.CDSet_Uscite, *inst.dm.CDSet_InLink),
                 InstallationBench::listSnapshot(*m_fixture->dm.CDSet_Uscite,
                                                 *m_fixture->dm.CDSet_InLink));
    }

    // An offset counts through the parts of 64 bytes each, so 64 + 2 is byte 2 of part 1. Where a
    // "before" value is given, it differs from the result if the byte must change the field, and
    // equals it if the byte must leave the field alone.
    void decodeEdgeCases_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("offset"); // into the gathered block of all parts
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("zone");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("before"); // set before the read; empty: as installed
        QTest::addColumn<QString>("expected");
        // The type byte is a zero-based index into the list of types, and zone n sits at offset n
        // - 1. Numbers past the end do not keep the old type; they read as "No configurada".
        QTest::newRow("type byte 22 is the last type") << 3 << 0 << 22 << 1 << "_TipoIngresso"
                                                       << "Switch Alarm"
                                                       << "3Z-4.7K-2.2K-1K";
        QTest::newRow("type byte 23 is past the list") << 3 << 0 << 23 << 1 << "_TipoIngresso"
                                                       << "Switch Alarm"
                                                       << "No configurada";
        QTest::newRow("type byte 255 is past the list") << 3 << 63 << 255 << 64 << "_TipoIngresso"
                                                        << "Switch Alarm"
                                                        << "No configurada";
        QTest::newRow("function letter read") << 4 << 4 << int('T') << 5 << "_FuncIngresso"
                                              << ""
                                              << "Tecnica";
        // Unlike an unknown type, an unknown letter leaves the field as it was. A change that
        // gives functions a fallback text would silently replace the user's choice here.
        QTest::newRow("function letter outside the codes keeps the function")
            << 4 << 0 << int('Q') << 1 << "_FuncIngresso"
            << "Robo"
            << "Robo";
        QTest::newRow("siren T is no code (\"2\" is Todo): kept")
            << 9 << 0 << int('T') << 1 << "_AttSirIngresso"
            << "Interna"
            << "Interna";
        QTest::newRow("siren E") << 9 << 0 << int('E') << 1 << "_AttSirIngresso"
                                 << ""
                                 << "Externa";
        // Command 5 keeps the partition bits in part 0 and the linked users in part 1, one byte
        // per zone, so zone 1 is at 64 and zone 10 at 64 + 9.
        QTest::newRow("user byte 7 links user 7") << 5 << 64 << 7 << 1 << "_LinkUser"
                                                  << ""
                                                  << "USUARIO N°7";
        QTest::newRow("user byte 7 sets the user number") << 5 << 64 << 7 << 1 << "_LinkUserID"
                                                          << ""
                                                          << "7";
        // Nothing is set beforehand, so the expected user 1 is the one a new installation links.
        // Byte 0 and numbers past the last user both leave that link in place.
        QTest::newRow("user byte 0 keeps the linked user") << 5 << 64 << 0 << 1 << "_LinkUser"
                                                           << ""
                                                           << "USUARIO N°1";
        QTest::newRow("user byte 65 keeps the linked user")
            << 5 << 64 + 9 << 65 << 10 << "_LinkUser"
            << ""
            << "USUARIO N°1";
        QTest::newRow("call type V is Call") << 7 << 3 << int('V') << 1 << "_TipoChiamataTel4"
                                             << ""
                                             << "Call";
        // Command 7 has eight bytes per zone, one per phone: zone 64, phone 8 is 8 * 63 + 7 = 511,
        // the last byte of the eighth part. An unknown letter replaces "SMS" and does not keep it.
        QTest::newRow("call type letter outside reads as not configured")
            << 7 << 8 * 63 + 7 << int('X') << 64 << "_TipoChiamataTel8"
            << "SMS"
            << "No configurdo";
        // A zone has four word numbers of two bytes each. Offset 1 is the low byte of the first
        // word, and 186 still has a text to look up. From 187 the number is stored but the text
        // field stays untouched, as the next two rows show.
        QTest::newRow("word 186 fills its text") << 8 << 1 << 186 << 1 << "_Msg1"
                                                 << ""
                                                 << "0";
        QTest::newRow("word 187 is stored") << 8 << 1 << 187 << 1 << "_IMsg1"
                                            << ""
                                            << "187";
        QTest::newRow("word 187 keeps the text") << 8 << 1 << 187 << 1 << "_Msg1"
                                                 << "ALARMA"
                                                 << "ALARMA";
        // Zone 5 starts at 8 * 4 = 32 and its fourth word at 32 + 6. A 1 in that high byte gives 1
        // * 256 + 0 = 256; read the other way round it would be 1.
        QTest::newRow("word numbers are high byte first") << 8 << 8 * 4 + 6 << 0x01 << 5 << "_IMsg4"
                                                          << ""
                                                          << "256";
        QTest::newRow("exclusion cycles in part 1 of the times")
            << 10 << 64 + 2 << 9 << 3 << "_CicliEsclusione"
            << ""
            << "9";
        // Command 11 packs one bit per zone, lowest bit first. The contact bits begin at byte 32,
        // so zone 1 is bit 0 of that byte.
        QTest::newRow("contact bit set reads N.O.") << 11 << 32 << 0x01 << 1 << "_TipoNc"
                                                    << ""
                                                    << "N.O.";
        // Zone 64 is index 63: byte 63 / 8 = 7, bit 63 % 8 = 7, hence 0x80.
        QTest::newRow("option bit of zone 64") << 11 << 7 << 0x80 << 64 << "_BloccoEx"
                                               << ""
                                               << "true";
        // The limit of 100 pulses applies when writing. A read takes the byte as it is, so 200
        // arrives unchanged.
        QTest::newRow("pulses are read as the byte") << 12 << 5 << 200 << 6 << "_ImpulsiIngresso"
                                                     << ""
                                                     << "200";
    }
    void decodeEdgeCases()
    {
        QFETCH(int, command);
        QFETCH(int, offset);
        QFETCH(int, value);
        QFETCH(int, zone);
        QFETCH(QString, name);
        QFETCH(QString, before);
        QFETCH(QString, expected);
        InstallationBench inst(FixtureModel);
        QVERIFY(inst.ok);
        ZoneBench zb(inst);
        // Seeding comes before the patch, so the one changed byte sits among the values of a new
        // installation and the rest of the read brings no surprises.
        zb.bench.panel.seedNewInstallation();
        zb.patchStored(command, offset, QByteArray(1, char(value)));
        ClientDataSet& zones = inst.zones();
        // An empty text means "leave the installed value", so a row cannot ask for a field to be
        // emptied first. The value has to be in place before the read that may or may not replace
        // it.
        if (!before.isEmpty())
            InstallationBench::set(zones, zone, {{name.toLatin1().constData(), before}});
        QCOMPARE(zb.run(command, false), LOGINADMIN);
        QCOMPARE(field(zones, zone, name.toLatin1().constData()), expected);
    }

    void partitionBitsOfAFourPartitionModel()
    {
        InstallationBench inst(2); // TA2: 4 partitions, 32 users
        QVERIFY(inst.ok);
        ZoneBench zb(inst);
        // Part 0 gives zone 1 all eight partition bits, although the model has four partitions;
        // part 1 gives zone 2 the user number 40.
        zb.bench.panel.setStoredBlock(5, 0, blockOf(0x00, {{0, 0xFF}}));
        zb.bench.panel.setStoredBlock(5, 1, blockOf(0x00, {{1, 40}}));
        ClientDataSet& zones = inst.zones();
        // User 5 is not the installed link, so a read that falls back to user 1 can be told from
        // one that keeps the zone's user.
        InstallationBench::set(zones, 2, {{"_LinkUser", u"USUARIO N°5"_s}, {"_LinkUserID", 5}});
        QCOMPARE(zb.run(5, false), LOGINADMIN);
        for (int k = 1; k <= 8; ++k)
            QVERIFY2(InstallationBench::get(zones, 1, qPrintable(u"_Pz%1"_s.arg(k))).toBool(),
                     "all eight bits are read in every model");
        // Byte 1 of part 0 is zero, and a clear bit must switch the flag off. Zero means "keep"
        // for the linked user but not for the partitions.
        QCOMPARE(field(zones, 2, "_Pz1"), u"false"_s);
        // User 40 names no row of a 32-user model: the zone keeps its user.
        QCOMPARE(field(zones, 2, "_LinkUser"), u"USUARIO N°5"_s);
        QCOMPARE(field(zones, 2, "_LinkUserID"), u"5"_s);
        QCOMPARE(field(zones, 1, "_LinkUser"), u"USUARIO N°1"_s); // byte 0: kept
    }

    // The byte is the value divided by ten, truncated, in two's complement. -200 gives -20, and
    // 256 - 20 = 236 = 0xEC; -15 gives -1, sent as 0xFF and read back as -10. The units are lost
    // for good.
    void adaptation_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("readBack");
        QTest::newRow("-200 is 0xEC") << -200 << 0xEC << -200;
        QTest::newRow("200 is 0x14") << 200 << 0x14 << 200;
        QTest::newRow("15 loses its units") << 15 << 0x01 << 10;
        QTest::newRow("-15 truncates toward zero") << -15 << 0xFF << -10;
        QTest::newRow("0") << 0 << 0x00 << 0;
    }
    void adaptation()
    {
        QFETCH(int, value);
        QFETCH(int, byte);
        QFETCH(int, readBack);
        InstallationBench inst(2);
        QVERIFY(inst.ok);
        ZoneBench zb(inst);
        ClientDataSet& adaptation = *inst.dm.CDSet_Adattamento;
        InstallationBench::set(adaptation, 4, {{"_Adattamento", value}});
        QCOMPARE(zb.run(11, true), LOGINADMIN);
        const QByteArray block = zb.bench.panel.storedBlock(11, 0);
        // The adaptation bytes fill 48 to 55 of the block, so record 4 is byte 51. The eight bytes
        // after them stay zero.
        QCOMPARE(int(quint8(block.at(48 + 3))), byte);
        QCOMPARE(block.mid(56), QByteArray(8, '\0'));
        // 77 is no multiple of ten, so no read can produce it. If the read left the field alone,
        // the comparison below would fail.
        InstallationBench::set(adaptation, 4, {{"_Adattamento", 77}});
        QCOMPARE(zb.run(11, false), LOGINADMIN);
        QCOMPARE(InstallationBench::get(adaptation, 4, "_Adattamento").toInt(), readBack);
    }

    // Writes the filled lists once and reads them back twice. The second round catches a read that
    // appends to a list without emptying it first, since its rows would then appear double.
    void outputZoneListsAreRebuilt()
    {
        InstallationBench inst(FixtureModel);
        QVERIFY(inst.ok);
        fillZoneFixture(inst);
        ClientDataSet& outputs = *inst.dm.CDSet_Uscite;
        ClientDataSet& links = *inst.dm.CDSet_InLink;
        const QStringList filled = InstallationBench::listSnapshot(outputs, links);
        ZoneBench zb(inst);
        QCOMPARE(zb.run(6, true), LOGINADMIN);
        for (int round = 0; round < 2; ++round) {
            QCOMPARE(zb.run(6, false), LOGINADMIN);
            QCOMPARE(InstallationBench::listSnapshot(outputs, links), filled);
        }
        // Moving the outputs to a record selects which list the links dataset shows. The name is
        // checked on its own because the snapshot rows hold only numbers, such as "3:5"; the read
        // has to fill in "ZONA 64" too.
        outputs.SetRecNo(1);
        QCOMPARE(links.RecordCount(), 3);
        QCOMPARE(field(links, 3, "_Nome"), u"ZONA 64"_s);

        // All bits clear: every list is empty.
        for (int part = 0; part < 3; ++part)
            zb.bench.panel.setStoredBlock(6, part, QByteArray(64, '\0'));
        QCOMPARE(zb.run(6, false), LOGINADMIN);
        // A snapshot row is the output's number, a colon and its zones, so an empty list ends with
        // the colon.
        for (const QString& row : InstallationBench::listSnapshot(outputs, links))
            QVERIFY2(row.endsWith(u':'), qPrintable(row));
    }

    // The lists of command 6 come in three parts and must change together or not at all. A status
    // reply counts as success for LogIn, so in the second row all three steps return LOGINADMIN
    // and still the lists must stay: the code of the last part alone does not show that the block
    // is complete.
    void failedReadKeepsTheLists_data()
    {
        QTest::addColumn<int>("fault"); // 0 silent last part, 1 status reply, 2 insert fails
        QTest::addColumn<TError>("result");
        QTest::newRow("no reply to the last part") << 0 << REPLY;
        QTest::newRow("status reply to the middle part") << 1 << LOGINADMIN;
        QTest::newRow("adding a row fails half-way") << 2 << DATACORRUPT;
    }
    void failedReadKeepsTheLists()
    {
        QFETCH(int, fault);
        QFETCH(TError, result);
        InstallationBench inst(FixtureModel);
        QVERIFY(inst.ok);
        fillZoneFixture(inst);
        ClientDataSet& outputs = *inst.dm.CDSet_Uscite;
        ClientDataSet& links = *inst.dm.CDSet_InLink;
        const QStringList before = InstallationBench::listSnapshot(outputs, links);
        ZoneBench zb(inst);
        // The panel holds other lists: zones 4 and 5 for every output.
        for (int part = 0; part < 3; ++part)
            zb.bench.panel.setStoredBlock(6, part,
                                          blockOf(0x00, {{0, 0x18},
                                                         {8, 0x18},
                                                         {16, 0x18},
                                                         {24, 0x18},
                                                         {32, 0x18},
                                                         {40, 0x18},
                                                         {48, 0x18},
                                                         {56, 0x18}}));
        int inserts = 0;
        if (fault == 2) {
            // With two zones per output, the seventh insert falls in the fourth list, when three
            // have already been rebuilt. The failure has to bring those back as well.
            links.BeforeInsert = [&](ClientDataSet&) {
                if (++inserts == 7)
                    throw DataSetError("insert refused");
            };
        }
        TError r = LOGINADMIN;
        // The parts are requested one at a time, not through run, so that a fault can be set just
        // before the part it is meant for. The loop ends at the first error.
        for (int part = 0; part < 3 && r == LOGINADMIN; ++part) {
            if (fault == 0 && part == 2)
                zb.bench.panel.staySilent(1);
            if (fault == 1 && part == 1)
                zb.bench.panel.setStatusReplyFor(6, 0x00);
            r = zb.bench.codec.LogIn(6, quint8(part), false);
            // Cleared after each part, so that the status reply meets the middle part and the last
            // one is answered normally.
            zb.bench.panel.clearStatusReplyFor(6);
        }
        // The handler holds a reference to the local counter, which is destroyed before the
        // installation, so it must not stay attached.
        links.BeforeInsert = nullptr;
        QCOMPARE(r, result);
        QCOMPARE(InstallationBench::listSnapshot(outputs, links), before);
        // The count stops at seven: nothing is added after the refusal, and the old lists return
        // without passing through this event.
        if (fault == 2)
            QCOMPARE(inserts, 7);
    }

    // Checks that bytes are placed by _ID and not by position in the dataset. The two agree in a
    // new installation, so records are deleted and renumbered until they differ.
    void recordsAddressedById()
    {
        // Outputs 1, 3..7 and one numbered 30; users 1, 3..32; zones 30 and 40 missing.
        InstallationBench inst(2);
        QVERIFY(inst.ok);
        ClientDataSet& outputs = *inst.dm.CDSet_Uscite;
        ClientDataSet& links = *inst.dm.CDSet_InLink;
        ClientDataSet& users = *inst.dm.CDSet_Utenti;
        ClientDataSet& zones = inst.zones();
        outputs.SetRecNo(2);
        outputs.Delete();
        InstallationBench::set(outputs, 7, {{"_ID", 30}});
        users.SetRecNo(2);
        users.Delete();
        // The higher zone goes first. After deleting record 30, zone 40 would be record 39 and
        // SetRecNo(40) would hit zone 41.
        zones.SetRecNo(40);
        zones.Delete();
        zones.SetRecNo(30);
        zones.Delete();
        // Replaces one output's list. The output must be made current first, because EmptyDataSet
        // and Append act on the list of the current output and leave the others alone.
        const auto link = [&](int outputRecNo, QList<int> ids) {
            outputs.SetRecNo(outputRecNo);
            links.EmptyDataSet();
            for (int id : ids) {
                links.Append();
                links.FieldByName(u"_ID"_s).SetAsInteger(id);
                links.Post();
            }
        };
        link(1, {1, 0, 65, -3}); // ids outside 1..64 have no bit
        link(2, {5});            // output _ID 3: its own bytes 16..23, not those of output 2
        link(7, {7});            // output _ID 30: no bytes at all
        users.SetRecNo(2);       // the user with _ID 3
        // Only the name is set, and _LinkUserID follows it. It becomes 3, the user's _ID, although
        // the user is now record 2.
        InstallationBench::set(zones, 1, {{"_LinkUser", u"USUARIO N°3"_s}});
        QCOMPARE(field(zones, 1, "_LinkUserID"), u"3"_s);

        ZoneBench zb(inst);
        QCOMPARE(zb.run(6, true), LOGINADMIN);
        // Output _ID n owns the eight bytes from 8 * (n - 1). Zone 1 of output 1 is bit 0 of byte
        // 0; zone 5 of output 3 is bit 4 of byte 16, 0x10. Bytes 8 to 15 of the deleted output 2
        // stay zero.
        QCOMPARE(zb.bench.panel.storedBlock(6, 0).toHex(' '),
                 blockOf(0x00, {{0, 0x01}, {16, 0x10}}).toHex(' '));
        QCOMPARE(zb.bench.panel.storedBlock(6, 1), QByteArray(64, '\0'));
        QCOMPARE(zb.bench.panel.storedBlock(6, 2), QByteArray(64, '\0'));
        QCOMPARE(zb.run(5, true), LOGINADMIN);
        QCOMPARE(int(zb.bench.panel.storedBlock(5, 1).at(0)), 3);
        for (int recNo = 1; recNo <= zones.RecordCount(); ++recNo)
            InstallationBench::set(zones, recNo, {{"_ImpulsiIngresso", 50}});
        QCOMPARE(zb.run(12, true), LOGINADMIN);
        // The rows all hold the same 50, so the two fillers mark the gaps. Placed by record
        // number, the zones after 30 would slide down and the fillers would end up at the block's
        // end.
        QByteArray pulses(64, char(50));
        pulses[29] = '\x01'; // zone 30 has no row: the filler of bytes 0..31
        pulses[39] = '\0';   // zone 40: the filler of bytes 32..63
        QCOMPARE(zb.bench.panel.storedBlock(12, 0).toHex(' '), pulses.toHex(' '));

        // Back from the panel: each list and user by its _ID.
        link(1, {});
        link(2, {});
        // The lists and the link are put back to other values before reading, so that what is
        // found afterwards was restored from the panel.
        InstallationBench::set(zones, 1, {{"_LinkUser", u"USUARIO N°1"_s}, {"_LinkUserID", 1}});
        QCOMPARE(zb.run(6, false), LOGINADMIN);
        QCOMPARE(zb.run(5, false), LOGINADMIN);
        // The ids 0, 65 and -3 had no bit and do not come back, so output 1 lists zone 1 alone.
        QCOMPARE(InstallationBench::listSnapshot(outputs, links).mid(0, 3),
                 QStringList({u"1:1"_s, u"3:5"_s, u"4:"_s}));
        // Output 30 has no bytes in the 3 * 8 outputs of the block, so the read must leave its
        // list as it was and not empty it.
        QCOMPARE(InstallationBench::listSnapshot(outputs, links).last(), u"30:7"_s);
        QCOMPARE(field(zones, 1, "_LinkUser"), u"USUARIO N°3"_s);
        QCOMPARE(field(zones, 1, "_LinkUserID"), u"3"_s);
    }

    // A zone without a row still has its place in the block. What goes there is a neutral byte of
    // the command, which is not always the value of a newly installed zone: the linked user is 0
    // and not 1.
    void fillersOfZonesWithoutARow_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("part");
        QTest::addColumn<QList<int>>("offsets"); // the bytes of zones 30 and 40 in that part
        QTest::addColumn<int>("filler");
        // Commands 7 and 8 use eight bytes per zone, and this lists the eight from a given start.
        const auto group = [](int first) {
            QList<int> bytes;
            for (int i = 0; i < 8; ++i)
                bytes.append(first + i);
            return bytes;
        };
        const QList<int> bytes{29, 39};
        QTest::newRow("types: -") << 3 << 0 << bytes << 0x2D;
        QTest::newRow("functions: -") << 4 << 0 << bytes << 0x2D;
        QTest::newRow("partitions: 0") << 5 << 0 << bytes << 0x00;
        QTest::newRow("linked users: 0, not user 1") << 5 << 1 << bytes << 0x00;
        // Zone 30 starts at 8 * 29 = 232 = 3 * 64 + 40, so part 3, byte 40. In the same way zone
        // 40 starts at 312 = 4 * 64 + 56.
        QTest::newRow("phones of zone 30: -") << 7 << 3 << group(40) << 0x2D;
        QTest::newRow("phones of zone 40: -") << 7 << 4 << group(56) << 0x2D;
        QTest::newRow("words of zone 30: 0") << 8 << 3 << group(40) << 0x00;
        // The filler is the character "2", 0x32, not the number 2, since this command sends its
        // codes as characters.
        QTest::newRow("sirens: 2") << 9 << 0 << bytes << 0x32;
        QTest::newRow("entry times: 0, not 30") << 10 << 0 << bytes << 0x00;
        QTest::newRow("exclusion cycles: 0, not 3") << 10 << 1 << bytes << 0x00;
    }
    void fillersOfZonesWithoutARow()
    {
        QFETCH(int, command);
        QFETCH(int, part);
        QFETCH(QList<int>, offsets);
        QFETCH(int, filler);
        InstallationBench inst(2);
        QVERIFY(inst.ok);
        ClientDataSet& zones = inst.zones();
        // From the higher record to the lower, so that the first deletion does not move the second
        // zone.
        for (int recNo : {40, 30}) {
            zones.SetRecNo(recNo);
            zones.Delete();
        }
        ZoneBench zb(inst);
        QCOMPARE(zb.bench.codec.LogIn(command, quint8(part), true), LOGINADMIN);
        const QByteArray block = zb.bench.panel.storedBlock(command, part);
        for (int offset : offsets)
            QCOMPARE(int(quint8(block.at(offset))), filler);
    }

    // Functions and sirens are looked up without regard to letter case, but a text that is not in
    // the list stops the whole write. An empty "sent" marks such a row and selects the branch of
    // the test.
    void refusedTexts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QByteArray>("sent"); // the byte, empty when refused
        QTest::newRow("function from a foreign file, without its accent")
            << "_FuncIngresso"
            << "Silenciosa Coaccion 24h" << 4 << "FUNCIONES" << QByteArray();
        QTest::newRow("function left empty") << "_FuncIngresso"
                                             << "" << 4 << "FUNCIONES" << QByteArray();
        QTest::newRow("function in other letter case is found")
            << "_FuncIngresso"
            << "ALARMA INSTANTANEA" << 4 << "FUNCIONES" << QByteArray("A");
        QTest::newRow("siren edited by hand") << "_AttSirIngresso"
                                              << "Todos" << 9 << "HABILITAR SIRENA" << QByteArray();
        QTest::newRow("siren in other letter case is found")
            << "_AttSirIngresso"
            << "externa" << 9 << "HABILITAR SIRENA" << QByteArray("E");
    }
    void refusedTexts()
    {
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(int, command);
        QFETCH(QString, title);
        QFETCH(QByteArray, sent);
        InstallationBench inst(2);
        QVERIFY(inst.ok);
        InstallationBench::set(inst.zones(), 5, {{name.toLatin1().constData(), value}});
        ZoneBench zb(inst);
        MessageRecorder boxes;
        // The texts are checked before the page starts. On a refusal the sequencer returns false,
        // shows one box naming the zone and the value, and leaves the timer off, so the panel is
        // not left half written.
        const bool started = zb.bench.sequencer.RecicleCommand(1, true);
        QCOMPARE(started, !sent.isEmpty());
        if (sent.isEmpty()) {
            QCOMPARE(boxes.texts().size(), 1);
            const QString text = boxes.texts().first();
            QVERIFY2(text.startsWith(u"Zona 5 (ZONA 5): "_s + title), qPrintable(text));
            QVERIFY2(text.contains(u'"' + value + u'"'), qPrintable(text));
            QVERIFY(!zb.bench.timer.isEnabled());
            QCOMPARE(zb.bench.panel.requestCount(), 0);
            // Called directly, the step fails without a request.
            QCOMPARE(zb.bench.codec.LogIn(command, 0, true), DATACORRUPT);
            QCOMPARE(zb.bench.panel.requestCount(), 0);
        } else {
            zb.bench.run();
            QCOMPARE(boxes.texts(), QStringList({u"Operación exitosa"_s}));
            // Zone 5 is byte 4 of part 0 for both commands used here.
            QCOMPARE(zb.bench.panel.storedBlock(command, 0).at(4), sent.at(0));
        }
    }

    // These fields differ from functions and sirens: a text outside the list does not stop the
    // write but goes out as a fallback, 0 for a type, "-" for a call type, a clear bit for the
    // contact.
    void textsSentByTheirLists_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("offset"); // the byte of zone 5 (phone 2 for command 7)
        QTest::addColumn<int>("expected");
        QTest::newRow("zone type in other letter case is found") << "_TipoIngresso"
                                                                 << "switch ALARM" << 3 << 4 << 2;
        QTest::newRow("zone type outside the list is sent as 0") << "_TipoIngresso"
                                                                 << "Interruptor" << 3 << 4 << 0;
        // Four zones of eight phones come before zone 5, and phone 2 is one byte further: 8 * 4 +
        // 1 = 33.
        QTest::newRow("call type outside the list is sent as -")
            << "_TipoChiamataTel2"
            << "Llamada" << 7 << 8 * 4 + 1 << int('-');
        // Zone 5 is bit 4 of the first contact byte, hence 0x10.
        QTest::newRow("contact N.O. in other letter case sets its bit")
            << "_TipoNc"
            << "n.o." << 11 << 32 << 0x10;
        QTest::newRow("contact outside the list clears its bit") << "_TipoNc"
                                                                 << "NA" << 11 << 32 << 0x00;
    }
    void textsSentByTheirLists()
    {
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(int, command);
        QFETCH(int, offset);
        QFETCH(int, expected);
        InstallationBench inst(2);
        QVERIFY(inst.ok);
        InstallationBench::set(inst.zones(), 5, {{name.toLatin1().constData(), value}});
        ZoneBench zb(inst);
        // One part is enough, because the byte of zone 5 lies in part 0 for each command in the
        // table.
        QCOMPARE(zb.bench.codec.LogIn(command, 0, true), LOGINADMIN);
        QCOMPARE(int(quint8(zb.bench.panel.storedBlock(command, 0).at(offset))), expected);
    }

    // Pairs the limits with their neighbours: 240 passes and 241 does not. The checks must run on
    // the full number before it is cut to a byte: -1290 / 10 = -129, which as a signed byte is 127
    // and would read back as +1270.
    void numbersOutsideTheEditor_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("title");
        QTest::newRow("entry time 241 would wrap")
            << "_TimeInIngresso" << 241 << true << "TIEMPO ZONA";
        QTest::newRow("entry time 256 would read 0")
            << "_TimeInIngresso" << 256 << true << "TIEMPO ZONA";
        QTest::newRow("entry time -1") << "_TimeInIngresso" << -1 << true << "TIEMPO ZONA";
        QTest::newRow("entry time 240 is offered")
            << "_TimeInIngresso" << 240 << false << "TIEMPO ZONA";
        QTest::newRow("exclusion cycles 11")
            << "_CicliEsclusione" << 11 << true << "EXSCLUSION CYCLE";
        QTest::newRow("exclusion cycles 10 is offered")
            << "_CicliEsclusione" << 10 << false << "EXSCLUSION CYCLE";
        QTest::newRow("pulses 0") << "_ImpulsiIngresso" << 0 << true << "PULSO ALARMA";
        QTest::newRow("pulses 101") << "_ImpulsiIngresso" << 101 << true << "PULSO ALARMA";
        QTest::newRow("pulses 100 is offered")
            << "_ImpulsiIngresso" << 100 << false << "PULSO ALARMA";
        QTest::newRow("adaptation 210") << "_Adattamento" << 210 << true << "Adaptación";
        QTest::newRow("adaptation -1290 would wrap to a positive byte")
            << "_Adattamento" << -1290 << true << "Adaptación";
        QTest::newRow("adaptation -200 is offered")
            << "_Adattamento" << -200 << false << "Adaptación";
    }
    void numbersOutsideTheEditor()
    {
        QFETCH(QString, name);
        QFETCH(int, value);
        QFETCH(bool, refused);
        QFETCH(QString, title);
        InstallationBench inst(2);
        QVERIFY(inst.ok);
        // The adaptation has its own dataset, but a refusal names the zone in the same way, "Zona
        // 3 (ZONA 3)", for either one.
        ClientDataSet& dataSet =
            name == u"_Adattamento"_s ? *inst.dm.CDSet_Adattamento : inst.zones();
        InstallationBench::set(dataSet, 3, {{name.toLatin1().constData(), value}});
        ZoneBench zb(inst);
        MessageRecorder boxes;
        QCOMPARE(zb.bench.sequencer.RecicleCommand(1, true), !refused);
        if (refused) {
            QCOMPARE(boxes.texts().size(), 1);
            const QString text = boxes.texts().first();
            QVERIFY2(
                text.startsWith(u"Zona 3 (ZONA 3): "_s + title + u' ' + QString::number(value)),
                qPrintable(text));
            QCOMPARE(zb.bench.panel.requestCount(), 0);
        } else {
            zb.bench.run();
            QCOMPARE(boxes.texts(), QStringList({u"Operación exitosa"_s}));
            // The value at the limit must also be taken by the simulated panel, not just by the
            // check on this side.
            QVERIFY(zb.bench.panel.refusedWrites().isEmpty());
        }
    }

    // Reading the zone types can affect wireless devices that use a zone as an input. The link
    // must go when the zone stops being wireless and survive when the type read is the one already
    // set.
    void zoneTypeReadAndWirelessLinks_data()
    {
        QTest::addColumn<int>("typeByte");
        QTest::addColumn<bool>("linked");
        QTest::newRow("the same type again keeps the device's input") << 3 << true;
        QTest::newRow("another type unlinks the device") << 0 << false;
    }
    void zoneTypeReadAndWirelessLinks()
    {
        QFETCH(int, typeByte);
        QFETCH(bool, linked);
        InstallationBench inst(2);
        QVERIFY(inst.ok);
        ClientDataSet& zones = inst.zones();
        // The zone is made wireless before the device is pointed at it, in the order in which the
        // link makes sense.
        InstallationBench::set(zones, 6, {{"_TipoIngresso", u"Inalámbrica"_s}});
        ClientDataSet& devices = *inst.dm.CDSet_DeviceRadio;
        InstallationBench::set(devices, 2, {{"_In1", 6}, {"_Input1", u"ZONA 6"_s}});
        ZoneBench zb(inst);
        QCOMPARE(zb.run(3, true), LOGINADMIN);
        // Fixes the index of "Inalámbrica" as 3, which is what the typeByte column relies on for
        // "the same type".
        QCOMPARE(int(zb.bench.panel.storedBlock(3, 0).at(5)), 3);
        zb.bench.panel.setStoredBlock(3, 0, blockOf(0x00, {{5, typeByte}}));
        QCOMPARE(zb.run(3, false), LOGINADMIN);
        // Three places have to agree: the device's input number, its text, and the record of the
        // zone in CDSet_ZoneRadio. After unlinking they are 0, empty and gone.
        QCOMPARE(InstallationBench::get(devices, 2, "_In1").toInt(), linked ? 6 : 0);
        QCOMPARE(field(devices, 2, "_Input1"), linked ? u"ZONA 6"_s : QString());
        QCOMPARE(recordOfZoneRadio(inst, 6), linked);
    }

    // Starts from the filled fixture, so the read has to bring the changed fields back and cannot
    // pass by doing nothing. It ties the panel's seed to the defaults of a new installation:
    // changing one without the other fails here.
    void seededPanelReadsAsANewInstallation()
    {
        InstallationBench inst(FixtureModel);
        QVERIFY(inst.ok);
        fillZoneFixture(inst);
        ZoneBench zb(inst);
        zb.bench.panel.seedNewInstallation();
        MessageRecorder boxes;
        QVERIFY(zb.bench.sequencer.RecicleCommand(1, false));
        zb.bench.run();
        QCOMPARE(boxes.texts(), QStringList({u"Operación exitosa"_s}));
        // The zones page does not read the output lists, so command 6 is run separately before
        // they are compared.
        QCOMPARE(zb.run(6, false), LOGINADMIN); // outputs page command
        // The snapshots are taken as copies now, because addInstallation below puts the new
        // installation's values into the same datasets.
        const QStringList zones = InstallationBench::snapshot(inst.zones());
        const QStringList adaptation = InstallationBench::snapshot(*inst.dm.CDSet_Adattamento);
        const QStringList lists =
            InstallationBench::listSnapshot(*inst.dm.CDSet_Uscite, *inst.dm.CDSet_InLink);
        QVERIFY(inst.addInstallation());
        QCOMPARE(zones, InstallationBench::snapshot(inst.zones()));
        QCOMPARE(adaptation, InstallationBench::snapshot(*inst.dm.CDSet_Adattamento));
        QCOMPARE(lists,
                 InstallationBench::listSnapshot(*inst.dm.CDSet_Uscite, *inst.dm.CDSet_InLink));
    }

private:
    // Searches by _ID, not by record number, since this dataset does not have a record for every
    // zone.
    static bool recordOfZoneRadio(InstallationBench& inst, int zone)
    {
        return kestrova::codec::recordOfId(*inst.dm.CDSet_ZoneRadio, zone).has_value();
    }
};

// Runs the tests with a QCoreApplication, enough for timers and signals without a display. The
// .moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestZoneCommands)
#include "tst_zonecommands.moc"
