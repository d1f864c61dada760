// Commands 37 to 41 (433 MHz devices) and 57 to 62 (868 MHz devices) against the in-process
// simulated panel: the written blocks byte by byte, the decode of hand-built replies, gathered
// parts decoded only at the last one, the page's filter left as it was, refused identifiers, and
// the wireless page written from one installation and read into another (in process and over
// the pseudo-terminal).

#include "codec/cmd_radio.h"
#include "codec/commandinfo.h"
#include "lang/vocabulary.h"
#include "support/commandtests.h"
#include "support/exchangebench.h"
#include "support/installationbench.h"
#include "support/ptypanel.h"

#include <QScopeGuard>
#include <QTest>

using namespace kestrova;
using namespace kestrova::test;
using namespace Qt::StringLiterals;

namespace {

// Checks the radio commands in both directions: blocks sent by a write are compared with
// hand-computed ones, and blocks planted on the simulated panel are decoded into data sets.
// fillRadioFixture() builds the data and fixtureBlocks() states what writing it must send, so the
// two have to be changed together. One fixture installation, built in initTestCase(), is shared by
// the tests that only write from it; tests that alter data build their own. Types and levels come
// from measuredBlocks(), because a write cannot set them, and they are read before names and links
// are filled in.
constexpr int WirelessPage = 8;
using B = InstallationBench;

// Returns a block of zeros with the listed offset and value pairs set, so blockOf({}) is an
// all-zero part. Offsets must be below size.
QByteArray blockOf(std::initializer_list<std::pair<int, int>> bytes, int size = 64)
{
    QByteArray block(size, '\0');
    for (const auto& [offset, value] : bytes)
        block[offset] = char(value);
    return block;
}

// Overwrites bytes in place on a copy, leaving the caller's block as it was. The text has to end
// within the block, otherwise the result grows beyond the part size.
QByteArray withText(QByteArray block, int offset, const QByteArray& text)
{
    block.replace(offset, text.size(), text);
    return block;
}

// The sirens sub-page's filter, as the wireless page sets it.
void filterSirens(ClientDataSet& devices)
{
    // Looked up once and captured by value, because the filter function is still called after this
    // function has returned.
    const int id = devices.def().fieldIndex(u"_ID"_s);
    devices.SetFilter([id](const Row& row) {
        const int n = row.values[size_t(id)].toInt();
        return (n >= 21 && n <= 24) || (n >= 77 && n <= 80);
    });
    // The filter function and its being switched on are separate states; filterStateRestored()
    // sets the function here and then switches it off for its unfiltered rows.
    devices.SetFiltered(true);
}

// What the panel measures: types, levels and supervision.
QMap<QPair<int, int>, QByteArray> measuredBlocks()
{
    // Keyed by command and part.
    QMap<QPair<int, int>, QByteArray> blocks;
    // The offset is the device number less one: device 1 gets type 1, device 33 type 7 (the
    // keypad) and device 64 type 9 (the unknown device).
    blocks[{38, 0}] = blockOf({{0, 1}, {32, 7}, {63, 9}});
    // The high half of the byte is the signal and the low half the battery, so 0x3A reads as 3 and
    // 10.
    blocks[{39, 0}] = blockOf({{0, 0x3A}, {32, 0x21}});
    blocks[{41, 0}] = blockOf({{0, 30}, {32, 255}, {63, 254}});
    blocks[{58, 0}] = blockOf({{0, 4}, {29, 1}});
    // Part 1 starts at device 65, hence 65 + 5 = 70 and 65 + 47 = 112.
    blocks[{58, 1}] = blockOf({{5, 6}, {47, 9}}); // devices 70 and 112
    blocks[{59, 0}] = blockOf({{0, 0xA7}});
    blocks[{59, 1}] = blockOf({{47, 0x3F}});
    return blocks;
}

// Zones 3 and 5 wireless; devices of both families typed by the panel, then named, linked and
// set up as the page would.
void fillRadioFixture(InstallationBench& inst, CommandBench& cb)
{
    const QString wireless = ZoneTypeNames().at(3);
    B::set(*inst.dm.CDSet_Ingressi, 3, {{"_TipoIngresso", wireless}});
    B::set(*inst.dm.CDSet_Ingressi, 5, {{"_TipoIngresso", wireless}});
    QVERIFY(readBlocks(cb, measuredBlocks(), {38, 39, 41, 58, 59}));

    ClientDataSet& d4 = *inst.dm.CDSet_DeviceRadio;
    B::set(d4, 1,
           {{"_Nome", u"PUERTA"_s},
            {"_In1", 3},
            {"_Input1", u"ZONA 3 (Reed)"_s},
            {"_In2", 5},
            {"_Input2", u"ZONA 5 (Contacto)"_s}});
    B::set(
        d4, 33,
        {{"_Nome", u"TECLADO ENTRADA1"_s}, {"_In5", 5}, {"_Input5", u"ZONA 5 (Armado Total)"_s}});
    B::set(d4, 64, {{"_Nome", u"X"_s}});

    ClientDataSet& d8 = *inst.dm.CDSet_DeviceRadio800;
    B::set(d8, 1,
           {{"_Nome", u"WD81 D.1"_s},
            {"_ID_Radio", u"A1B2C3D4E5"_s},
            {"_RemCrt_User", 2},
            {"_RemCrt_PanicOn", true},
            {"_RemCrt_T2P2", false},
            {"_RemCrt_OutT3", 17},
            {"_RemCrt_ONOFF_OUT3", 2},
            {"_RemCrt_T4_Led3", true}});
    B::set(d8, 30,
           {{"_Nome", u"WA81 D.30"_s},
            {"_In1", 3},
            {"_Input1", u"ZONA 3 (Reed)"_s},
            {"_In3", 5},
            {"_Input3", u"ZONA 5 (Switch Alarm)"_s},
            {"_RemCrt_Switch", 32},
            {"_RemCrt_Led", false}});
    B::set(d8, 70,
           {{"_Nome", u"WH81 D.70"_s},
            {"_ID_Radio", u"00000000FF"_s},
            {"_In1", 5},
            {"_Input1", u"ZONA 5 (PIR)"_s},
            {"_RemCrt_Sensibility", 7},
            {"_RemCrt_Buzzer", true},
            {"_RemCrt_DoubleImp", true},
            {"_RemCrt_WakeUp", true}});
    B::set(d8, 112, {{"_Nome", u"HUMO SALON"_s}, {"_ID_Radio", u"FFFFFFFFFF"_s}});
}

// What a write of the fixture sends, per command and part (a few parts of the long commands).
QMap<QPair<int, int>, QByteArray> fixtureBlocks()
{
    QMap<QPair<int, int>, QByteArray> blocks;
    // A 433 MHz device without a name goes out as four dashes and twelve zeros, four devices to a
    // part.
    const QByteArray dashes = withText(
        withText(withText(withText(blockOf({}), 0, "----"), 16, "----"), 32, "----"), 48, "----");
    // 37: 16 bytes per name, zero after it.
    blocks[{37, 0}] = withText(dashes, 0, "PUERTA\0\0\0\0"_ba);
    blocks[{37, 1}] = dashes;
    // Device 33 has index 32, and 32 / 4 = 8 with no remainder, so it opens part 8.
    blocks[{37, 8}] = withText(dashes, 0, "TECLADO ENTRADA1");
    // Device 64 has index 63: part 15, slot 3, offset 48. The three zeros after the X replace the
    // remaining dashes of the base block.
    blocks[{37, 15}] = withText(dashes, 48, "X\0\0\0"_ba);
    // 39 and 41: zeros whatever was measured.
    blocks[{39, 0}] = blockOf({});
    blocks[{41, 0}] = blockOf({});
    // 40: 8 bytes per device, inputs 1..5 then three zeros.
    blocks[{40, 0}] = blockOf({{0, 3}, {1, 5}});
    // Index 32 with eight devices to a part gives part 4; byte 4 is input 5.
    blocks[{40, 4}] = blockOf({{4, 5}}); // device 33 first in part 4
    blocks[{40, 7}] = blockOf({});
    // 57: a new device's name is empty.
    blocks[{57, 0}] = withText(blockOf({}), 0, "WD81 D.1");
    // Index 29 with four names to a part gives part 7, slot 1, offset 16.
    blocks[{57, 7}] = withText(blockOf({}), 16, "WA81 D.30"); // device 30
    // Index 111 gives part 27, slot 3, offset 48.
    blocks[{57, 27}] = withText(blockOf({}), 48, "HUMO SALON");
    // Zeros although device 1 was measured as 0xA7, just as for command 39.
    blocks[{59, 0}] = blockOf({});
    blocks[{59, 1}] = blockOf({});
    // 60: device 30 in part 3 at bytes 40..47, device 70 in part 8 at bytes 40..47.
    blocks[{60, 3}] = blockOf({{40, 3}, {42, 5}});
    // Index 69 = 8 * 8 + 5, and 5 * 8 = 40; the byte there is input 1, linked to zone 5.
    blocks[{60, 8}] = blockOf({{40, 5}});
    blocks[{60, 13}] = blockOf({});
    // 61: 10 characters per device, bytes 40..63 zero.
    const QByteArray zeros(10, '0');
    // An empty identifier is sent as ten '0' characters, not as zero bytes. Four identifiers take
    // 40 bytes.
    blocks[{61, 0}] = withText(blockOf({}), 0, "A1B2C3D4E5" + zeros + zeros + zeros);
    // Device 70 has index 69 = 4 * 17 + 1, so it is the second identifier of part 17.
    blocks[{61, 17}] = withText(blockOf({}), 0, zeros + "00000000FF" + zeros + zeros);
    blocks[{61, 27}] = withText(blockOf({}), 0, zeros + zeros + zeros + "FFFFFFFFFF");
    // 62: array a in parts 2a (devices 1..64) and 2a+1 (65..112, bytes 48..63 zero).
    auto array = [](int device1, int device30, int device70, int device112, int others) {
        // The last argument is the default that the remaining devices carry. Device 1 is byte 0
        // and device 30 byte 29 of the even part; devices 70 and 112 are bytes 70 - 65 = 5 and 112
        // - 65 = 47 of the odd one.
        QByteArray even(64, char(others));
        even[0] = char(device1);
        even[29] = char(device30);
        QByteArray odd(48, char(others));
        odd[5] = char(device70);
        odd[47] = char(device112);
        return QPair{even, odd + QByteArray(16, '\0')};
    };
    const auto put = [&](int a, const QPair<QByteArray, QByteArray>& parts) {
        // Array 8, for example, fills parts 16 and 17.
        blocks[{62, 2 * a}] = parts.first;
        blocks[{62, 2 * a + 1}] = parts.second;
    };
    put(0, array(5, 32, 5, 5, 5));                // switch cycles
    put(1, array(1, 0, 1, 1, 1));                 // LED
    put(2, array(0, 0, 7, 0, 0));                 // sensitivity
    put(4, array(1, 0, 0, 0, 0));                 // silent panic
    put(6, array(2, 1, 1, 1, 1));                 // user
    // Bit 0 stands for partition 1, so clearing partition 2 turns 0xFF into 0xFD.
    put(8, array(0xFD, 0xFF, 0xFF, 0xFF, 0xFF));  // key 2 partitions, 2 off on device 1
    put(9, array(0x07, 0x07, 0x07, 0x07, 0x07));  // key 3 partitions 1..3
    put(17, array(17, 1, 1, 1, 1));               // output of key 3
    put(21, array(2, 3, 3, 3, 3));                // mode of the output of key 3
    // 0x09 has bits 0 and 3 set, which are LEDs 1 and 4.
    put(25, array(0x09, 0x09, 0x09, 0x09, 0x09)); // key 3 LEDs 1 and 4
    // LED 3 is bit 2, hence 0x04.
    put(26, array(0x04, 0x00, 0x00, 0x00, 0x00)); // key 4 LED 3 on device 1
    put(27, array(0, 0, 1, 0, 0));                // wake-up
    put(28, array(0, 0, 1, 0, 0));                // double pulse
    put(29, array(0, 0, 1, 0, 0));                // buzzer
    return blocks;
}

// Everything list 8 carries besides the zone types.
QStringList carried(InstallationBench& inst)
{
    return B::snapshot(*inst.dm.CDSet_DeviceRadio) + B::snapshot(*inst.dm.CDSet_DeviceRadio800) +
           B::snapshot(*inst.dm.CDSet_ZoneRadio);
}

} // namespace

class TestRadioCommands : public QObject, CommandTests {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<InstallationBench>();
        QVERIFY(m_fixture->ok);
        CommandBench cb(*m_fixture);
        fillRadioFixture(*m_fixture, cb);
    }

    // Inputs are counted from 0, so "input 3" in a row name is index 2. A null label stands for an
    // expected exception and an empty one for an empty result; QString() and u""_s must therefore
    // not be swapped.
    void inputLabels_data()
    {
        QTest::addColumn<bool>("radio868");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("input");
        QTest::addColumn<QString>("label"); // null: beyond the type's labels
        QTest::newRow("433 type 1 input 3") << false << 1 << 2 << u"Switch Alarm"_s;
        QTest::newRow("433 keypad input 5") << false << 7 << 4 << u"Armado Total"_s;
        QTest::newRow("433 type 6 input 2 is reed") << false << 6 << 1 << u"Reed"_s;
        QTest::newRow("433 type 3 has one input") << false << 3 << 1 << QString();
        QTest::newRow("433 unknown device has none") << false << 9 << 4 << u""_s;
        // A type outside the list gives an empty label, as does the negative one below, whereas an
        // input too many for a known type throws.
        QTest::newRow("433 type past the list") << false << 10 << 0 << u""_s;
        QTest::newRow("868 type 5 input 2") << true << 5 << 1 << u"Contacto"_s;
        QTest::newRow("868 type 6 two inputs") << true << 6 << 1 << u"Contacto"_s;
        QTest::newRow("868 siren has none") << true << 8 << 4 << u""_s;
        QTest::newRow("868 type 9 has one input") << true << 9 << 1 << QString();
        QTest::newRow("868 remote control input 4") << true << 4 << 3 << u"Tecla 1"_s;
        QTest::newRow("868 negative type") << true << -1 << 0 << u""_s;
    }
    void inputLabels()
    {
        QFETCH(bool, radio868);
        QFETCH(int, type);
        QFETCH(int, input);
        QFETCH(QString, label);
        // Both lookups have the same signature, which lets one test body serve the two families.
        const auto name = radio868 ? codec::GetNameAssociateInput800 : codec::GetNameAssociateInput;
        if (label.isNull())
            QVERIFY_THROWS_EXCEPTION(std::out_of_range, name(type, input));
        else
            QCOMPARE(name(type, input), label);
    }

    void writtenBlocks_data() { addWrittenBlockRows(fixtureBlocks()); }
    void writtenBlocks() { checkWrittenBlock(RequestHeader | SentBytes); }

    // Writing either type command reports success yet sends no request, so a page can be written
    // as a whole without disturbing the types held by the panel.
    void typesAreReadOnly()
    {
        CommandBench cb(*m_fixture);
        for (int command : {38, 58}) {
            for (int part = 0; part < commandParts(command); ++part)
                QCOMPARE(cb.bench.codec.LogIn(command, quint8(part), true), LOGINADMIN);
        }
        QCOMPARE(cb.bench.panel.requestCount(), 0);
    }

    void decodeEdgeCases_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("offset"); // into the gathered bytes of all parts
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("device");
        QTest::addColumn<QStringList>("before"); // field=value set before the read
        QTest::addColumn<QStringList>("expected");

        const QStringList links{u"_Input1=old1"_s, u"_Input2=old2"_s, u"_Input3=old3"_s,
                                u"_Input4=old4"_s, u"_Input5=old5"_s, u"_In1=9"_s};
        QTest::newRow("433 name ends at its zero, old bytes after it")
            << 37 << 16 << "AB\0CD"_ba << 2 << QStringList{} << QStringList{u"_Nome=AB"_s};
        QTest::newRow("433 keypad type")
            << 38 << 4 << "\x07"_ba << 5 << links
            << QStringList{u"_Tipo=7"_s, u"_NomeDevice=NLCD WIRELESS"_s, u"_Input5=old5"_s};
        QTest::newRow("433 unknown device")
            << 38 << 4 << "\x09"_ba << 5 << links << QStringList{u"_NomeDevice=Unknown device"_s};
        QTest::newRow("433 type past the list keeps the links")
            << 38 << 4 << "\x0A"_ba << 5 << links
            << QStringList{u"_Tipo=0"_s, u"_NomeDevice=----"_s, u"_Input1=old1"_s};
        QTest::newRow("433 absent device clears all five links")
            << 38 << 4 << "\x00"_ba << 5 << links
            << QStringList{u"_Tipo=0"_s, u"_Input1="_s, u"_Input5="_s, u"_In1=9"_s};
        QTest::newRow("433 levels") << 39 << 0 << "\x3A"_ba << 1 << QStringList{}
                                    << QStringList{u"_Segnale=3"_s, u"_Batt=10"_s};
        QTest::newRow("433 link 0 empties the text")
            << 40 << 8 << "\x00"_ba << 2 << links << QStringList{u"_In1=0"_s, u"_Input1="_s};
        QTest::newRow("433 keypad link on input 5")
            << 40 << 8 * 32 + 4 << "\x05"_ba << 33 << QStringList{u"_Tipo=7"_s, u"_Input5=old"_s}
            << QStringList{u"_In5=5"_s, u"_Input5=ZONA 5 (Armado Total)"_s};
        QTest::newRow("433 unknown device link has empty label")
            << 40 << 8 * 63 << "\x03"_ba << 64 << QStringList{u"_Tipo=9"_s}
            << QStringList{u"_In1=3"_s, u"_Input1=ZONA 3 ()"_s};
        QTest::newRow("433 link beyond the type's labels does not fail")
            << 40 << 8 * 0 + 1 << "\x05\x05"_ba << 1 << QStringList{u"_Tipo=3"_s}
            << QStringList{u"_In2=5"_s, u"_Input2=ZONA 5 ()"_s, u"_Input3=ZONA 5 ()"_s};
        QTest::newRow("433 zone not wireless keeps the text")
            << 40 << 8 << "\x04"_ba << 2 << links << QStringList{u"_In1=4"_s, u"_Input1=old1"_s};
        QTest::newRow("433 zone beyond the zones empties the text")
            << 40 << 8 << "\x41"_ba << 2 << links << QStringList{u"_In1=65"_s, u"_Input1="_s};
        QTest::newRow("433 supervision 255")
            << 41 << 63 << "\xFF"_ba << 64 << QStringList{} << QStringList{u"_Supervisione=255"_s};

        QTest::newRow("868 sixteen-character name")
            << 57 << 16 * 111 << "0123456789ABCDEF"_ba << 112 << QStringList{}
            << QStringList{u"_Nome=0123456789ABCDEF"_s};
        QTest::newRow("868 name of device 5 in part 1 ends at its zero")
            << 57 << 64 << "AB\0CD"_ba << 5 << QStringList{} << QStringList{u"_Nome=AB"_s};
        QTest::newRow("868 type 9") << 58 << 99 << "\x09"_ba << 100 << links
                                    << QStringList{u"_Tipo=9"_s, u"_NomeDevice=WE81"_s};
        QTest::newRow("868 type past the list keeps the links")
            << 58 << 99 << "\x0A"_ba << 100 << links
            << QStringList{u"_Tipo=0"_s, u"_NomeDevice="_s, u"_Input1=old1"_s};
        QTest::newRow("868 absent device clears links 1 to 3 only")
            << 58 << 99 << "\x00"_ba << 100 << links
            << QStringList{u"_Input1="_s, u"_Input3="_s, u"_Input4=old4"_s, u"_Input5=old5"_s};
        QTest::newRow("868 levels") << 59 << 111 << "\xA7"_ba << 112 << QStringList{}
                                    << QStringList{u"_Segnale=10"_s, u"_Batt=7"_s};
        QTest::newRow("868 link beyond the zones")
            << 60 << 0 << "\x41"_ba << 1 << links << QStringList{u"_In1=65"_s, u"_Input1="_s};
        QTest::newRow("868 link on input 2 of type 1")
            << 60 << 8 * 111 + 1 << "\x05"_ba << 112 << QStringList{u"_Tipo=1"_s}
            << QStringList{u"_In2=5"_s, u"_Input2=ZONA 5 (Contacto)"_s};
        QTest::newRow("868 siren link has empty label")
            << 60 << 8 * 20 << "\x03"_ba << 21 << QStringList{u"_Tipo=8"_s}
            << QStringList{u"_Input1=ZONA 3 ()"_s};
        QTest::newRow("868 short identifier") << 61 << 40 * 27 + 30 << "12ab\0\0\0\0\0\0"_ba << 112
                                              << QStringList{} << QStringList{u"_ID_Radio=12AB"_s};
        QTest::newRow("868 identifier with a byte that is no hex digit")
            << 61 << 0 << "12345678G0"_ba << 1 << QStringList{u"_ID_Radio=0123456789"_s}
            << QStringList{u"_ID_Radio=0123456789"_s};
        QTest::newRow("868 switch of device 64 is byte 63 of part 0")
            << 62 << 63 << "\x2C"_ba << 64 << QStringList{} << QStringList{u"_RemCrt_Switch=44"_s};
        QTest::newRow("868 switch of device 65 is byte 0 of part 1")
            << 62 << 64 << "\x20"_ba << 65 << QStringList{} << QStringList{u"_RemCrt_Switch=32"_s};
        QTest::newRow("868 key 2 partitions 1 and 8")
            << 62 << 128 * 8 + 111 << "\x81"_ba << 112 << QStringList{}
            << QStringList{u"_RemCrt_T2P1=true"_s, u"_RemCrt_T2P2=false"_s, u"_RemCrt_T2P8=true"_s};
        QTest::newRow("868 LED bits above 3 ignored")
            << 62 << 128 * 23 + 9 << "\xF2"_ba << 10 << QStringList{}
            << QStringList{u"_RemCrt_T1_Led1=false"_s, u"_RemCrt_T1_Led2=true"_s,
                           u"_RemCrt_T1_Led4=false"_s};
        QTest::newRow("868 flag reads bit 0 only")
            << 62 << 128 * 29 + 9 << "\xFE"_ba << 10 << QStringList{}
            << QStringList{u"_RemCrt_Buzzer=false"_s};
    }
    void decodeEdgeCases()
    {
        QFETCH(int, command);
        QFETCH(int, offset);
        QFETCH(QByteArray, bytes);
        QFETCH(int, device);
        QFETCH(QStringList, before);
        QFETCH(QStringList, expected);

        InstallationBench inst;
        QVERIFY(inst.ok);
        const QString wireless = ZoneTypeNames().at(3);
        B::set(*inst.dm.CDSet_Ingressi, 3, {{"_TipoIngresso", wireless}});
        B::set(*inst.dm.CDSet_Ingressi, 5, {{"_TipoIngresso", wireless}});
        ClientDataSet& devices =
            command < 57 ? *inst.dm.CDSet_DeviceRadio : *inst.dm.CDSet_DeviceRadio800;
        devices.SetRecNo(device);
        devices.Edit();
        for (const QString& pair : before) {
            const qsizetype eq = pair.indexOf(u'=');
            devices.FieldByName(pair.left(eq)).SetAsString(pair.mid(eq + 1));
        }
        devices.Post();

        // The gathered bytes of every part; for 61 the parts of 40 used bytes are laid end to
        // end the same way.
        const int partSize = command == 61 ? 40 : 64;
        QByteArray all(partSize * commandParts(command), '\0');
        if (command == 61)
            all.fill('0');
        all.replace(offset, bytes.size(), bytes);
        CommandBench cb(inst);
        for (int part = 0; part < commandParts(command); ++part)
            cb.bench.panel.setStoredBlock(command, part, all.mid(partSize * part, partSize));
        QCOMPARE(cb.run(command, false), LOGINADMIN);
        for (const QString& pair : expected) {
            const qsizetype eq = pair.indexOf(u'=');
            QCOMPARE(pair.left(eq) + u'=' +
                         field(devices, device, pair.left(eq).toLatin1().constData()),
                     pair);
        }
    }

    // Nothing changes before the last part is in; then every device at once.
    void gatheredPartsDecodeAtTheLastPart_data()
    {
        QTest::addColumn<int>("command");
        QTest::newRow("433 names") << 37;
        QTest::newRow("433 zone links") << 40;
        QTest::newRow("868 names") << 57;
        QTest::newRow("868 types") << 58;
        QTest::newRow("868 levels") << 59;
        QTest::newRow("868 zone links") << 60;
        QTest::newRow("868 options") << 62;
    }
    // Two panels are involved: cb writes the fixture to its own, and the stored blocks are copied
    // to the reader's, which feeds an empty installation.
    void gatheredPartsDecodeAtTheLastPart()
    {
        QFETCH(int, command);
        CommandBench cb(*m_fixture);
        InstallationBench inst;
        QVERIFY(inst.ok);
        CommandBench reader(inst);
        // The fixture's blocks, as a write leaves them on the panel.
        for (int part = 0; part < commandParts(command); ++part) {
            // Writing types sends nothing, so there is no block to copy; the measured ones are
            // planted after the loop.
            if (command == 58)
                break;
            QCOMPARE(cb.bench.codec.LogIn(command, quint8(part), true), LOGINADMIN);
            reader.bench.panel.setStoredBlock(command, part, cb.stored(command, part));
        }
        if (command == 58)
            reader.putBlocks(measuredBlocks());
        ClientDataSet& devices =
            command < 57 ? *inst.dm.CDSet_DeviceRadio : *inst.dm.CDSet_DeviceRadio800;
        const QStringList fresh = B::snapshot(devices);
        const int last = commandParts(command) - 1;
        // For command 57 these are parts 0 to 26. Each succeeds on its own, and the snapshot must
        // still equal the fresh one.
        for (int part = 0; part < last; ++part)
            QCOMPARE(reader.bench.codec.LogIn(command, quint8(part), false), LOGINADMIN);
        QCOMPARE(B::snapshot(devices), fresh);
        // The part that completes the set triggers the decode.
        QCOMPARE(reader.bench.codec.LogIn(command, quint8(last), false), LOGINADMIN);
        QVERIFY(B::snapshot(devices) != fresh);
    }

    // Every 868 MHz command sees all 112 devices and leaves the filter as it found it, after a
    // success and after a failure alike.
    void filterStateRestored_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("write");
        QTest::addColumn<bool>("filtered");
        QTest::addColumn<bool>("panelSilent");
        // Four rows per command: read and write with the sirens shown, read without a filter, and
        // a read that the panel does not answer.
        for (int command = 57; command <= 62; ++command) {
            const QByteArray name = commandInfo(command)->name;
            QTest::newRow((name + " read on sirens").constData())
                << command << false << true << false;
            QTest::newRow((name + " write on sirens").constData())
                << command << true << true << false;
            QTest::newRow((name + " read unfiltered").constData())
                << command << false << false << false;
            QTest::newRow((name + " read unanswered on sirens").constData())
                << command << false << true << true;
        }
    }
    void filterStateRestored()
    {
        QFETCH(int, command);
        QFETCH(bool, write);
        QFETCH(bool, filtered);
        QFETCH(bool, panelSilent);
        InstallationBench inst;
        QVERIFY(inst.ok);
        ClientDataSet& devices = *inst.dm.CDSet_DeviceRadio800;
        filterSirens(devices);
        // Record numbers count the rows shown, so the third siren is 23.
        devices.SetRecNo(3); // device 23
        devices.SetFiltered(filtered);
        // Taken after the filter has been switched, since the same device can have another record
        // number with the filter off.
        const int recNo = devices.RecNo();
        CommandBench cb(inst);
        // Device 112's name on the panel: a read reaches it even while the sirens are shown.
        cb.bench.panel.setStoredBlock(57, 27, withText(blockOf({}), 48, "ULTIMO"));
        if (panelSilent)
            cb.bench.panel.staySilent(1);
        const TError expected = panelSilent ? REPLY : LOGINADMIN;
        QCOMPARE(cb.run(command, write), expected);
        QCOMPARE(devices.Filtered(), filtered);
        // 21 to 24 and 77 to 80 make eight sirens.
        QCOMPARE(devices.RecordCount(), filtered ? 8 : 112);
        QCOMPARE(devices.RecNo(), recNo);
        // Device 112 is not among the sirens, so its name can arrive only if the command worked on
        // the unfiltered set. The filter is lifted here to address it by number.
        if (command == 57 && !write && !panelSilent) {
            devices.SetFiltered(false);
            QCOMPARE(field(devices, 112, "_Nome"), u"ULTIMO"_s);
        }
    }

    void refusedIdentifiers_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("refused");
        QTest::newRow("ten hex digits") << u"0123ABCDEF"_s << false;
        // The read of a short identifier gives this form, so writing it back has to be possible.
        QTest::newRow("short as the panel reported it") << u"12AB"_s << false;
        QTest::newRow("not a hex digit") << u"012345678G"_s << true;
        // A read turns lower case into upper case, whereas a write refuses it.
        QTest::newRow("lower case") << u"0123abcdef"_s << true;
        // The character does not fit in one byte, so it must be refused before the text is
        // narrowed to bytes.
        QTest::newRow("a character beyond 8 bits") << u"012345678\u20AC"_s << true;
    }
    void refusedIdentifiers()
    {
        QFETCH(QString, id);
        QFETCH(bool, refused);
        InstallationBench inst;
        QVERIFY(inst.ok);
        B::set(*inst.dm.CDSet_DeviceRadio800, 7, {{"_ID_Radio", id}});
        CommandBench cb(inst);
        // The argument is a list of command numbers, one byte each; an empty text means that
        // nothing stands in the way of the write.
        const QString text = cb.bench.codec.refusedWrite(QByteArray(1, char(61)));
        QCOMPARE(!text.isEmpty(), refused);
        if (refused) {
            QVERIFY2(text.startsWith(u"Dispositivo 7 ("_s), qPrintable(text));
            // Device 7 is in part 1, which holds devices 5 to 8. The write stops with an error
            // before a request reaches the panel.
            QCOMPARE(cb.bench.codec.LogIn(61, 1, true), DATACORRUPT);
            QCOMPARE(cb.bench.panel.requestCount(), 0);
        }
    }

    // List 8 written from the fixture and read into a second installation carries every
    // device field the commands know; the measured values come from the panel both times.
    void wirelessPageRoundTrip_data()
    {
        QTest::addColumn<bool>("overPty");
        QTest::newRow("in process") << false;
        QTest::newRow("over the pseudo-terminal") << true;
    }
    void wirelessPageRoundTrip()
    {
        QFETCH(bool, overPty);
        InstallationBench inst;
        QVERIFY(inst.ok);
        CommandBench cb(inst);
        PtyPanel pty(cb.bench.panel);
        if (overPty)
            QVERIFY(openPseudoTerminal(cb.bench, pty));
        const auto cleanup = qScopeGuard([] { qunsetenv("KESTROVA_EXTRA_PORTS"); });
        fillRadioFixture(inst, cb);
        const QStringList success{u"Operación exitosa"_s};
        QCOMPARE(cb.runList(WirelessPage, true), success);
        QVERIFY(cb.bench.panel.refusedWrites().isEmpty());
        QCOMPARE(cb.stored(38, 0), measuredBlocks().value({38, 0}));
        QCOMPARE(cb.stored(59, 1), measuredBlocks().value({59, 1}));

        const QStringList written = carried(inst);
        QVERIFY(inst.addInstallation());
        filterSirens(*inst.dm.CDSet_DeviceRadio800);
        QVERIFY(carried(inst) != written);
        QCOMPARE(cb.runList(WirelessPage, false), success);
        QVERIFY(inst.dm.CDSet_DeviceRadio800->Filtered());
        inst.dm.CDSet_DeviceRadio800->SetFiltered(false);
        QCOMPARE(carried(inst), written);
        QCOMPARE(field(*inst.dm.CDSet_DeviceRadio, 33, "_Input5"), u"ZONA 5 (Armado Total)"_s);
    }
};

QTEST_GUILESS_MAIN(TestRadioCommands)
#include "tst_radiocommands.moc"
