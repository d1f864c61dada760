// Commands 24 to 28 against the in-process simulated panel: the written blocks byte by byte,
// hand-built replies decoded, the code length and the panel's own codes, rows with _ID gaps,
// the users page end to end, and the frame monitor keeping the codes out of its dump.

#include "codec/commandinfo.h"
#include "support/commandtests.h"
#include "support/installationbench.h"
#include "support/linkbench.h"

#include <QTest>

using namespace kestrova;
using namespace kestrova::test;
using namespace Qt::StringLiterals;

// The macro specialises a Qt template, so it has to stand outside the namespaces and needs the
// full type name.
Q_DECLARE_METATYPE(kestrova::TError)

namespace {

constexpr int Model64 = 3; // TA2E: 64 users
constexpr int Model32 = 2; // TA2: 32 users
// Page index given to RecicleCommand and runList. Its run covers the fields that `carried`
// collects, as usersPageRoundTrip shows.
constexpr int UsersPage = 0;

using B = InstallationBench;
using Blocks = QMap<QPair<int, int>, QByteArray>;

using UserBench = CommandBench;

ClientDataSet& usersOf(InstallationBench& inst)
{
    return *inst.dm.CDSet_Utenti;
}

// Row 1 holds _Lunghezza_codici, the code length the tests switch: 0 stands for six digits, 1 for
// four.
ClientDataSet& parametersOf(InstallationBench& inst)
{
    return *inst.dm.CDSet_ParVari;
}

// Users 1, 2, 5 and 64 differ from a new installation in every field the commands carry.
void fillUserFixture(InstallationBench& inst)
{
    ClientDataSet& users = usersOf(inst);
    // The first four partitions and groups are set on a new user 1. Clearing 2 and 4 leaves
    // partition bits 0 and 2, 0x05; clearing groups 2 and 3 leaves bits 0 and 3, 0x09.
    B::set(users, 1,
           {{"_Nome", u"ANA"_s},
            {"_Pz2", false},
            {"_Pz4", false},
            {"_Grp2", false},
            {"_Grp3", false},
            {"_Codice", u"135790"_s}});
    // The name has exactly 16 characters and fills its slot with no zero byte behind it, so a
    // reader must stop at the slot's end and not look for a terminator.
    B::set(users, 2,
           {{"_Nome", u"ABCDEFGHIJKLMNOP"_s},
            {"_Pz8", true},
            {"_Grp2", true},
            {"_TipolUtenti", u"Código Festivo"_s},
            {"_Codice", u"246802"_s}});
    B::set(users, 5, {{"_Nome", u"PÁNICO"_s}, {"_TipolUtenti", u"Panico/Coacción"_s}});
    // The last user, with everything set, checks the last byte or slot of the blocks: offset 63 of
    // commands 25 to 27 and the last name slot of command 24.
    B::set(users, 64,
           {{"_Nome", u"ULTIMO"_s},
            {"_Pz1", true},
            {"_Pz2", true},
            {"_Pz3", true},
            {"_Pz4", true},
            {"_Pz5", true},
            {"_Pz6", true},
            {"_Pz7", true},
            {"_Pz8", true},
            {"_Grp1", true},
            {"_Grp2", true},
            {"_Grp3", true},
            {"_Grp4", true},
            {"_TipolUtenti", u"Usuario activa salidas"_s},
            {"_Codice", u"999999"_s}});
    // The panel's own two codes are texts of the installation, not rows of the users table, but
    // command 28 sends them behind the user codes.
    inst.data.setInstallationText(u"_PswInstallatore"_s, u"112233"_s);
    inst.data.setInstallationText(u"_PswReset"_s, u"445566"_s);
    users.SetRecNo(1);
}

// Latin-1 gives one byte per character, so "Ñ" and "°" take one byte of a slot. In UTF-8 they
// would take two and the lengths would no longer match.
QByteArray latin1(const QString& text)
{
    return text.toLatin1();
}

// A name block of command 24: four 16-byte slots; slots not given hold "USUARIO N°n".
QByteArray namesBlock(int part, QMap<int, QString> names = {}, int users = 64)
{
    QByteArray block(64, '\0');
    for (int slot = 0; slot < 4; ++slot) {
        // User numbers count from 1 across the parts: slot 0 of part 1 is user 5, slot 3 of part
        // 15 is user 64.
        const int n = 4 * part + slot + 1;
        if (n > users)
            continue;
        const QByteArray name = latin1(names.value(n, u"USUARIO N°%1"_s.arg(n)));
        // Replaces as many bytes as the name has, so the block keeps its 64 bytes. A test name
        // must not be longer than 16 characters, or it would run into the next slot.
        block.replace(16 * slot, name.size(), name);
    }
    return block;
}

// Fills the block with what an unused slot holds, then sets single bytes. Values are ints so that
// 0xFF can be written plainly; the cast to char keeps the bit pattern.
QByteArray blockOf(int size, quint8 filler, std::initializer_list<std::pair<int, int>> bytes)
{
    QByteArray block(size, char(filler));
    for (const auto& [offset, value] : bytes)
        block[offset] = char(value);
    return block;
}

// What a write of the fixture sends.
Blocks fixtureBlocks()
{
    Blocks blocks;
    blocks[{24, 0}] = namesBlock(0, {{1, u"ANA"_s}, {2, u"ABCDEFGHIJKLMNOP"_s}});
    blocks[{24, 1}] = namesBlock(1, {{5, u"PÁNICO"_s}});
    // The users in these parts keep the name a new installation gives them, which namesBlock
    // supplies when no other name is passed.
    for (int part = 2; part < 15; ++part)
        blocks[{24, part}] = namesBlock(part);
    blocks[{24, 15}] = namesBlock(15, {{64, u"ULTIMO"_s}});
    // 25: user 1 partitions 1 and 3, user 2 partition 8, user 64 all eight.
    blocks[{25, 0}] = blockOf(64, 0x00, {{0, 0x05}, {1, 0x80}, {63, 0xFF}});
    // 26: user 1 groups 1 and 4, user 2 group 2, user 64 groups 1..4.
    blocks[{26, 0}] = blockOf(64, 0x00, {{0, 0x09}, {1, 0x02}, {63, 0x0F}});
    // 27: Master, Código Festivo, Panico/Coacción, Usuario activa salidas.
    blocks[{27, 0}] = blockOf(64, ' ', {{0, 'M'}, {1, 'H'}, {4, 'P'}, {63, 'C'}});
    // 28: six codes per part; users 61..64 and the panel's codes in part 10.
    blocks[{28, 0}] = QByteArray("135790246802------------------------");
    // Users 7 to 60 have no code. Nine parts of six slots cover these 54 users, and a slot without
    // a code is six '-'.
    for (int part = 1; part < 10; ++part)
        blocks[{28, part}] = QByteArray(36, '-');
    // Users 61 to 63 without a code take 18 bytes, then come user 64, the installer code and the
    // reset code. Over all parts these last three begin at bytes 378, 384 and 390.
    blocks[{28, 10}] = QByteArray("------------------999999112233445566");
    return blocks;
}

// Every field the user commands carry, of the current installation.
QStringList carried(InstallationBench& inst)
{
    // One line per user in row order, followed by three lines: the code length, the installer code
    // and the reset code. seededPanelReadsAsANewInstallation relies on this when it cuts at index
    // 64.
    QStringList rows;
    ClientDataSet& users = usersOf(inst);
    for (int recNo = 1; recNo <= users.RecordCount(); ++recNo) {
        QStringList fields;
        for (const char* name : {"_ID", "_Nome", "_TipolUtenti", "_Codice"})
            fields.append(B::get(users, recNo, name).toString());
        // Flags go through toBool, so a field that was never set and one set to false give the
        // same "0".
        for (int k = 1; k <= 8; ++k)
            fields.append(B::get(users, recNo, qPrintable(u"_Pz%1"_s.arg(k))).toBool() ? u"1"_s
                                                                                       : u"0"_s);
        for (int k = 1; k <= 4; ++k)
            fields.append(B::get(users, recNo, qPrintable(u"_Grp%1"_s.arg(k))).toBool() ? u"1"_s
                                                                                        : u"0"_s);
        rows.append(fields.join(u'|'));
    }
    rows.append(B::get(parametersOf(inst), 1, "_Lunghezza_codici").toString());
    rows.append(inst.data.installationText(u"_PswInstallatore"_s));
    rows.append(inst.data.installationText(u"_PswReset"_s));
    return rows;
}

// The gathered code block of command 28 with some bytes set, split into the panel's parts.
void putCodeBlock(UserBench& ub, const QByteArray& gathered)
{
    // Expects 11 * 36 = 396 bytes. With fewer, mid() would return short or empty pieces for the
    // last parts.
    for (int part = 0; part < 11; ++part)
        ub.bench.panel.setStoredBlock(28, part, gathered.mid(36 * part, 36));
}

} // namespace

class TestUserCommands : public QObject, CommandTests {
    Q_OBJECT

private slots:
    void initTestCase() { buildFixture(Model64, fillUserFixture); }

    void writtenBlocks_data() { addWrittenBlockRows(fixtureBlocks()); }
    void writtenBlocks() { checkWrittenBlock(RequestHeader | NoRefusal); }

    void blocksOfA32UserModel()
    {
        InstallationBench inst(Model32);
        QVERIFY(inst.ok);
        // User 32 is the last one on this model. The code starts at 31 * 6 = 186 over all parts,
        // which is offset 6 of part 5.
        B::set(usersOf(inst), 32, {{"_Codice", u"321321"_s}});
        UserBench ub(inst);
        QCOMPARE(ub.run(24, true), LOGINADMIN);
        QCOMPARE(ub.stored(24, 7), namesBlock(7));
        // Users 33 to 64 do not exist here, so their name slots hold zeros instead of a default
        // name.
        for (int part = 8; part < 16; ++part)
            QCOMPARE(ub.stored(24, part), QByteArray(64, '\0'));
        QCOMPARE(ub.run(28, true), LOGINADMIN);
        QCOMPARE(ub.stored(28, 0), QByteArray("604287------------------------------"));
        QCOMPARE(ub.stored(28, 4), QByteArray(36, '-'));
        // Users 31 and 32, then "-" for positions 33..36, then the panel's codes.
        QCOMPARE(ub.stored(28, 5), QByteArray("------321321------------273914548126"));
        // On this model the panel's codes stand in the last twelve bytes of part 5 and are
        // repeated in parts 6 to 10, with the slots before them holding '-'.
        for (int part = 6; part < 11; ++part)
            QCOMPARE(ub.stored(28, part), QByteArray("------------------------273914548126"));

        // Read back: the first 32 name slots only, whatever parts 8..15 hold.
        ub.bench.panel.setStoredBlock(24, 8, namesBlock(8, {{33, u"INTRUSO"_s}}));
        // The name is spoiled first, so the default name seen after the read must have come from
        // the panel.
        B::set(usersOf(inst), 32, {{"_Nome", u"X"_s}});
        QCOMPARE(ub.run(24, false), LOGINADMIN);
        QCOMPARE(field(usersOf(inst), 32, "_Nome"), u"USUARIO N°32"_s);
        // The panel holds a name in slot 33, but a read adds no user row.
        QCOMPARE(usersOf(inst).RecordCount(), 32);
    }

    void handBuiltRepliesDecode()
    {
        InstallationBench inst(Model64);
        QVERIFY(inst.ok);
        UserBench ub(inst);
        const QStringList fresh = carried(inst);
        QVERIFY(readBlocks(ub, fixtureBlocks(), {24, 25, 26, 27, 28}));
        const QStringList read = carried(inst);
        QVERIFY(read != fresh);
        QCOMPARE(read, carried(*m_fixture));
        QCOMPARE(field(usersOf(inst), 2, "_Nome"), u"ABCDEFGHIJKLMNOP"_s);
        QCOMPARE(field(usersOf(inst), 5, "_Nome"), u"PÁNICO"_s);
        QCOMPARE(inst.data.installationText(u"_PswReset"_s), u"445566"_s);
    }

    void decodeEdgeCases_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("offset"); // into the gathered block of all parts
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("name: ends at its zero byte, old bytes after it are no part of it")
            << Model64 << 24 << 16 * 2 << QByteArray("AB\0CD", 5).leftJustified(16, '\0') << 3
            << "_Nome"
            << "AB";
        QTest::newRow("name: an empty slot is an empty name")
            << Model64 << 24 << 16 * 63 << QByteArray(16, '\0') << 64 << "_Nome"
            << "";
        QTest::newRow("name: bytes above 127 are Latin-1")
            << Model64 << 24 << 0 << QByteArray("\xD1U\xD1O").leftJustified(16, '\0') << 1
            << "_Nome"
            << "ÑUÑO";
        QTest::newRow("partitions: 0xFF sets _Pz8 on a four-partition model")
            << Model32 << 25 << 1 << QByteArray("\xFF") << 2 << "_Pz8"
            << "true";
        QTest::newRow("partitions: bit 0 is partition 1")
            << Model32 << 25 << 0 << QByteArray("\x02") << 1 << "_Pz1"
            << "false";
        QTest::newRow("groups: 0xFF sets _Grp4")
            << Model64 << 26 << 1 << QByteArray("\xFF") << 2 << "_Grp4"
            << "true";
        QTest::newRow("groups: 0xFF leaves _Grp5 as it was (never set)")
            << Model64 << 26 << 1 << QByteArray("\xFF") << 2 << "_Grp5"
            << "";
        QTest::newRow("type: X reads as No Configurado")
            << Model64 << 27 << 0 << QByteArray("X") << 1 << "_TipolUtenti"
            << "No Configurado";
        QTest::newRow("type: lower-case m is no letter")
            << Model64 << 27 << 0 << QByteArray("m") << 1 << "_TipolUtenti"
            << "No Configurado";
        QTest::newRow("type: R") << Model64 << 27 << 9 << QByteArray("R") << 10 << "_TipolUtenti"
                                 << "Modificar códigos de usuario y teclas de programa";
        QTest::newRow("code: four digits and two zeros")
            << Model64 << 28 << 6 << QByteArray("1234\0\0", 6) << 2 << "_Codice"
            << "1234--";
        QTest::newRow("code: a zero byte anywhere is -") << Model64 << 28 << 6
                                                         << QByteArray("1\0"
                                                                       "3456",
                                                                       6)
                                                         << 2 << "_Codice"
                                                         << "1-3456";
        QTest::newRow("code: a first byte - voids the code")
            << Model64 << 28 << 0 << QByteArray("-23456") << 1 << "_Codice"
            << "------";
        QTest::newRow("code: a letter after digits voids the code")
            << Model64 << 28 << 6 * 63 << QByteArray("12345A") << 64 << "_Codice"
            << "------";
    }
    void decodeEdgeCases()
    {
        QFETCH(int, model);
        QFETCH(int, command);
        QFETCH(int, offset);
        QFETCH(QByteArray, bytes);
        QFETCH(int, user);
        QFETCH(QString, name);
        QFETCH(QString, expected);
        InstallationBench inst(model);
        QVERIFY(inst.ok);
        UserBench ub(inst);
        ub.bench.panel.seedNewInstallation();
        const int size = command == 28 ? 36 : 64;
        const int parts = commandParts(command);
        QByteArray gathered;
        for (int part = 0; part < parts; ++part)
            gathered += ub.stored(command, part);
        gathered.replace(offset, bytes.size(), bytes);
        for (int part = 0; part < parts; ++part)
            ub.bench.panel.setStoredBlock(command, part, gathered.mid(size * part, size));
        QCOMPARE(ub.run(command, false), LOGINADMIN);
        QCOMPARE(field(usersOf(inst), user, name.toLatin1().constData()), expected);
    }

    // The code length is not sent as a field of its own: it has to be worked out from the last
    // bytes of the installer code.
    void codeLengthAndPanelCodes_data()
    {
        QTest::addColumn<QByteArray>("installer"); // gathered bytes 384..389
        QTest::addColumn<QByteArray>("reset");     // 390..395
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("storedInstaller");
        QTest::addColumn<QString>("storedReset");
        QTest::newRow("six digits are taken over")
            << QByteArray("654321") << QByteArray("111222") << 0 << "654321"
            << "111222";
        // Bytes 388 and 389 are zero, which marks four digits. The stored six-digit codes stay,
        // although the panel sent others.
        QTest::newRow("a four-digit installer code sets four digits and is not taken over")
            << QByteArray("6543\0\0", 6) << QByteArray("1112\0\0", 6) << 1 << "112233"
            << "445566";
        // The 9 in byte 389 is enough for six digits, but the gap in byte 388 keeps the installer
        // code from being taken. The reset code is judged separately and is taken.
        QTest::newRow("byte 389 alone marks six digits") << QByteArray("6543\0"
                                                                       "9",
                                                                       6)
                                                         << QByteArray("111222") << 0 << "112233"
                                                         << "111222";
        QTest::newRow("non-digit bytes keep the stored codes")
            << QByteArray("65432A") << QByteArray("------") << 0 << "112233"
            << "445566";
    }
    void codeLengthAndPanelCodes()
    {
        QFETCH(QByteArray, installer);
        QFETCH(QByteArray, reset);
        QFETCH(int, length);
        QFETCH(QString, storedInstaller);
        QFETCH(QString, storedReset);
        InstallationBench inst(Model64);
        QVERIFY(inst.ok);
        fillUserFixture(inst);
        // Starts from the opposite length, so the expected one can only be the result of the read.
        B::set(parametersOf(inst), 1, {{"_Lunghezza_codici", 1 - length}});
        UserBench ub(inst);
        // User codes of six digits: the length follows the panel's codes alone.
        QByteArray gathered = fixtureBlocks().value({28, 0});
        // The five remaining user slots of part 0 and parts 1 to 10 hold '-'. The panel's codes
        // are then put over the last twelve of the 396 bytes.
        for (int part = 1; part < 11; ++part)
            gathered += QByteArray(36, '-');
        gathered.replace(384, 6, installer);
        gathered.replace(390, 6, reset);
        putCodeBlock(ub, gathered);
        QCOMPARE(ub.run(28, false), LOGINADMIN);
        QCOMPARE(B::get(parametersOf(inst), 1, "_Lunghezza_codici").toInt(), length);
        QCOMPARE(inst.data.installationText(u"_PswInstallatore"_s), storedInstaller);
        QCOMPARE(inst.data.installationText(u"_PswReset"_s), storedReset);
        // In the row that sets four digits, user 1 still keeps six: the new length does not cut
        // codes that were read.
        QCOMPARE(field(usersOf(inst), 1, "_Codice"), u"135790"_s);
    }

    void fourDigitWrite()
    {
        InstallationBench inst(Model64);
        QVERIFY(inst.ok);
        fillUserFixture(inst);
        B::set(usersOf(inst), 1, {{"_Codice", u"1357"_s}});
        B::set(usersOf(inst), 2, {{"_Codice", u"2468"_s}});
        // This is the form in which a read stores a four-digit code. It must be accepted and sent
        // like the bare "1357" above.
        B::set(usersOf(inst), 3, {{"_Codice", u"4321--"_s}});
        B::set(usersOf(inst), 4, {{"_Codice", u"----"_s}});
        B::set(usersOf(inst), 64, {{"_Codice", u"9999"_s}});
        B::set(parametersOf(inst), 1, {{"_Lunghezza_codici", 1}});
        inst.data.setInstallationText(u"_PswInstallatore"_s, u"7788"_s);
        inst.data.setInstallationText(u"_PswReset"_s, u"4455"_s);
        UserBench ub(inst);
        // An empty result means no objection: a mix of "1357", "4321--" and "----" passes the
        // check before sending.
        QVERIFY(ub.bench.codec.refusedWrite(QByteArray(1, char(28))).isEmpty());
        QCOMPARE(ub.run(28, true), LOGINADMIN);
        // Bytes 4 and 5 of every user's slot are zero, "no code" included.
        QCOMPARE(ub.stored(28, 0), QByteArray("1357\0\0"
                                              "2468\0\0"
                                              "4321\0\0"
                                              "----\0\0"
                                              "----\0\0"
                                              "----\0\0",
                                              36));
        // User 64 is in the fourth slot, behind the empty users 61 to 63. The panel's codes get
        // two closing zeros like the user codes.
        QCOMPARE(ub.stored(28, 10), QByteArray("----\0\0"
                                               "----\0\0"
                                               "----\0\0"
                                               "9999\0\0"
                                               "7788\0\0"
                                               "4455\0\0",
                                               36));
        QCOMPARE(inst.data.installationText(u"_PswInstallatore"_s), u"7788"_s);
        QCOMPARE(inst.data.installationText(u"_PswReset"_s), u"4455"_s);

        // Read back: four digits followed by "--", the four-digit installer code kept.
        B::set(usersOf(inst), 1, {{"_Codice", u"------"_s}});
        QCOMPARE(ub.run(28, false), LOGINADMIN);
        QCOMPARE(field(usersOf(inst), 1, "_Codice"), u"1357--"_s);
        // User 4 was written as "----" with two zeros. The '-' in first place makes it no code,
        // stored in the six-character form.
        QCOMPARE(field(usersOf(inst), 4, "_Codice"), u"------"_s);
        QCOMPARE(B::get(parametersOf(inst), 1, "_Lunghezza_codici").toInt(), 1);
        // A four-digit installer code is not taken over from the panel, so the stored text stays
        // "7788" and does not gain "--".
        QCOMPARE(inst.data.installationText(u"_PswInstallatore"_s), u"7788"_s);
    }

    // Every code is checked before the first part goes out; a bad one stops the write with a
    // message that names it, and nothing is replaced by a default.
    void codesThatCannotBeSent_data()
    {
        QTest::addColumn<bool>("fourDigits");
        QTest::addColumn<QString>("which"); // "user", "installer" or "reset"
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("refused"); // empty: sent
        QTest::addColumn<QByteArray>("sent"); // its six bytes when sent
        // Starts of the expected messages. The user text gives number and name, so it holds only
        // for user 5 with the name that codesThatCannotBeSent sets.
        const QString user = u"Usuario 5 (PÁNICO): el código "_s;
        const QString installer = u"Código de instalador: el código "_s;
        const QString reset = u"Código de reset: el código "_s;
        const QString six = u"debe tener 6 dígitos."_s;
        const QString four = u"debe tener 4 dígitos."_s;
        const QString digits = u"solo admite dígitos."_s;
        QTest::newRow("six digits") << false << "user"
                                    << "123456" << QString() << QByteArray("123456");
        QTest::newRow("four digits") << true << "user"
                                     << "1234" << QString() << QByteArray("1234\0\0", 6);
        QTest::newRow("four digits as read from the panel")
            << true << "user"
            << "1234--" << QString() << QByteArray("1234\0\0", 6);
        QTest::newRow("no code, six") << false << "user"
                                      << "------" << QString() << QByteArray("------");
        // The spelling of "no code" need not fit the code length: "----" is sent as six '-' here,
        // and the next row sends "------" as four '-' and two zeros.
        QTest::newRow("no code of four, six") << false << "user"
                                              << "----" << QString() << QByteArray("------");
        QTest::newRow("no code, four") << true << "user"
                                       << "------" << QString() << QByteArray("----\0\0", 6);
        QTest::newRow("user: letters") << false << "user"
                                       << "12A456" << user + digits << QByteArray();
        // Six characters long, so the length is not the complaint. A '-' is accepted as a whole
        // empty code or as the closing "--" of a four-digit code, not between digits.
        QTest::newRow("user: a - among the digits") << false << "user"
                                                    << "1-3456" << user + digits << QByteArray();
        QTest::newRow("user: too short") << false << "user"
                                         << "12345" << user + six << QByteArray();
        // An empty text is not taken for "no code"; it is refused for its length. "No code" has to
        // be written with '-'.
        QTest::newRow("user: empty") << false << "user"
                                     << "" << user + six << QByteArray();
        QTest::newRow("user: six digits with four-digit codes")
            << true << "user"
            << "123456" << user + four << QByteArray();
        // With six-digit codes the closing "--" counts as two wrong characters: the length of six
        // fits, so the message is about digits.
        QTest::newRow("user: four digits as read, with six-digit codes")
            << false << "user"
            << "1234--" << user + digits << QByteArray();
        QTest::newRow("installer: six digits") << false << "installer"
                                               << "123456" << QString() << QByteArray("123456");
        QTest::newRow("installer: too short for six") << false << "installer"
                                                      << "1122" << installer + six << QByteArray();
        QTest::newRow("installer: too long for four")
            << true << "installer"
            << "112233" << installer + four << QByteArray();
        // Four characters are the right length here, so the letter is what gets reported.
        QTest::newRow("installer: letters") << true << "installer"
                                            << "11a2" << installer + digits << QByteArray();
        QTest::newRow("reset: four digits") << true << "reset"
                                            << "4455" << QString() << QByteArray("4455\0\0", 6);
        QTest::newRow("reset: too short for six") << false << "reset"
                                                  << "4455" << reset + six << QByteArray();
        QTest::newRow("reset: six digits with four-digit codes")
            << true << "reset"
            << "445566" << reset + four << QByteArray();
    }
    // Puts one code under test among codes that fit, runs the users page as a write and checks
    // either the refusal or the six bytes that arrived.
    void codesThatCannotBeSent()
    {
        QFETCH(bool, fourDigits);
        QFETCH(QString, which);
        QFETCH(QString, code);
        QFETCH(QString, refused);
        QFETCH(QByteArray, sent);
        InstallationBench inst(Model64);
        QVERIFY(inst.ok);
        ClientDataSet& users = usersOf(inst);
        B::set(users, 5, {{"_Nome", u"PÁNICO"_s}});
        // Every other code fits the length.
        const QString good = fourDigits ? u"2222"_s : u"222222"_s;
        // User 1 and both panel codes get a code of the right length, so a refusal can only be
        // about the code under test.
        B::set(users, 1, {{"_Codice", good}});
        B::set(parametersOf(inst), 1, {{"_Lunghezza_codici", fourDigits ? 1 : 0}});
        inst.data.setInstallationText(u"_PswInstallatore"_s, good);
        inst.data.setInstallationText(u"_PswReset"_s, good);
        if (which == u"user"_s)
            B::set(users, 5, {{"_Codice", code}});
        else
            inst.data.setInstallationText(
                which == u"installer"_s ? u"_PswInstallatore"_s : u"_PswReset"_s, code);
        const QStringList before = carried(inst);
        UserBench ub(inst);
        const QStringList boxes = ub.runList(UsersPage, true);
        // Holds for both outcomes: neither a refused nor a completed write changes the stored
        // codes or users.
        QCOMPARE(carried(inst), before);
        if (!refused.isEmpty()) {
            // The first entry stands for a run that did not start, the second is the one message
            // box, so a second complaint would fail the test as well.
            QCOMPARE(boxes,
                     QStringList({u"not started"_s,
                                  refused + u"\r\nNo se envía la configuración al panel."_s}));
            QCOMPARE(ub.bench.panel.requestCount(), 0);
            return;
        }
        QCOMPARE(boxes, QStringList{u"Operación exitosa"_s});
        // Positions over the joined parts: user 5 at 6 * 4 = 24, the installer code behind 64
        // users at 384, the reset code at 390.
        const int at = which == u"user"_s ? 24 : which == u"installer"_s ? 384 : 390;
        QByteArray gathered;
        for (int part = 0; part < 11; ++part)
            gathered += ub.stored(28, part);
        QCOMPARE(gathered.mid(at, 6), sent);
    }

    // Sends the parts one by one through the codec, without the check that runs before a page. The
    // codec itself must still stop at the code that does not fit.
    void shortResetCodeFailsTheStep()
    {
        InstallationBench inst(Model64);
        QVERIFY(inst.ok);
        fillUserFixture(inst);
        inst.data.setInstallationText(u"_PswReset"_s, u"4455"_s);
        UserBench ub(inst);
        // Parts 0 to 9 hold only users 1 to 60, so a bad panel code does not stop them.
        for (int part = 0; part < 10; ++part)
            QCOMPARE(ub.bench.codec.LogIn(28, quint8(part), true), LOGINADMIN);
        const int requests = ub.bench.panel.requestCount();
        QCOMPARE(ub.bench.codec.LogIn(28, 10, true), DATACORRUPT);
        // The count is unchanged, so part 10 failed while the block was being built and not at the
        // panel.
        QCOMPARE(ub.bench.panel.requestCount(), requests);
        // The failure must not leave the users table in an open edit.
        QCOMPARE(usersOf(inst).state(), ClientDataSet::State::Browse);
        QCOMPARE(inst.data.installationText(u"_PswReset"_s), u"4455"_s);
    }

    void typesOutsideTheListAndLetterCase()
    {
        InstallationBench inst(Model32);
        QVERIFY(inst.ok);
        ClientDataSet& users = usersOf(inst);
        // Users 2 and 4 hold types that are refused, user 3 one that differs from the list only in
        // case.
        B::set(users, 2, {{"_TipolUtenti", u"Maestro"_s}});
        B::set(users, 3, {{"_TipolUtenti", u"master"_s}});
        B::set(users, 4, {{"_TipolUtenti", u""_s}});
        UserBench ub(inst);
        // A type outside the list would go out as " " and leave the user unconfigured.
        const QString refused = u"Usuario %1 (USUARIO N°%1): PRIVILEGIOS \"%2\" no está en la "
                                u"lista.\r\nNo se envía la configuración al panel."_s;
        // Only the first offender is named, here user 2. The first arg() fills both %1 markers,
        // the second one %2.
        QCOMPARE(ub.bench.codec.refusedWrite(QByteArray(1, char(27))),
                 refused.arg(2).arg(u"Maestro"_s));
        B::set(users, 2, {{"_TipolUtenti", u"Master"_s}});
        // With user 2 corrected the check moves on to user 4: "master" of user 3 raises no
        // objection, while an empty type does.
        QCOMPARE(ub.bench.codec.refusedWrite(QByteArray(1, char(27))),
                 refused.arg(4).arg(QString()));
        B::set(users, 4, {{"_TipolUtenti", u"No Configurado"_s}});
        QCOMPARE(ub.run(27, true), LOGINADMIN);
        // "master" is found whatever its letter case.
        QCOMPARE(ub.stored(27, 0).left(4), QByteArray("MMM "));
        // Slots 33..64 have no user on this model: the filler.
        QCOMPARE(ub.stored(27, 0).mid(32), QByteArray(32, ' '));
    }

    // Commands 25 to 27 place a user by _ID, commands 24 and 28 by row. The two agree until a user
    // is deleted, so this test makes a gap and moves one _ID.
    void usersAddressedByIdAndPosition()
    {
        // User _ID 2 deleted: row 2 is the user with _ID 3.
        InstallationBench inst(Model32);
        QVERIFY(inst.ok);
        ClientDataSet& users = usersOf(inst);
        users.SetRecNo(2);
        users.Delete();
        B::set(users, 2,
               {{"_Nome", u"TERCERO"_s},
                {"_Pz2", true},
                {"_Grp3", true},
                {"_TipolUtenti", u"Master"_s},
                {"_Codice", u"333333"_s}});
        // Row 31 is the last one left after the deletion. _ID 40 is above the 32 users of the
        // model but still inside the 64-byte blocks, at offset 39.
        B::set(users, 31, {{"_ID", 40}, {"_Pz1", true}, {"_TipolUtenti", u"Master"_s}});
        UserBench ub(inst);
        for (int command = 24; command <= 28; ++command)
            QCOMPARE(ub.run(command, true), LOGINADMIN);
        // 25, 26, 27 by _ID: user 3 in byte 2, byte 1 keeps the filler, _ID 40 in byte 39.
        QCOMPARE(ub.stored(25, 0).toHex(' '),
                 blockOf(64, 0x00, {{0, 0x0F}, {2, 0x02}, {39, 0x01}}).toHex(' '));
        // 0x0F is user 1 with the four groups of a new installation, and group 3 of _ID 3 is bit
        // 2, 0x04. The user with _ID 40 has no group and adds nothing.
        QCOMPARE(ub.stored(26, 0).toHex(' '), blockOf(64, 0x00, {{0, 0x0F}, {2, 0x04}}).toHex(' '));
        QCOMPARE(ub.stored(27, 0).toHex(' '),
                 blockOf(64, ' ', {{0, 'M'}, {2, 'M'}, {39, 'M'}}).toHex(' '));
        // 24 and 28 by position: row 2 fills slot 2, 31 rows leave slot 32 empty.
        QCOMPARE(ub.stored(24, 0).mid(16, 16), QByteArray("TERCERO").leftJustified(16, '\0'));
        // Slot 32 is the last of part 7, at 3 * 16 = 48. It stays empty because 31 rows are left.
        QCOMPARE(ub.stored(24, 7).mid(48), QByteArray(16, '\0'));
        QCOMPARE(ub.stored(28, 0).mid(6, 6), QByteArray("333333"));
        // Row 32 would be at 31 * 6 = 186 over all parts, which is offset 6 of part 5.
        QCOMPARE(ub.stored(28, 5).mid(6, 6), QByteArray("------"));

        // Back by the same rules.
        B::set(users, 2,
               {{"_Pz2", false}, {"_Grp3", false}, {"_TipolUtenti", u"No Configurado"_s}});
        // The flags are cleared in the tables, so finding them set below proves that the read used
        // the same places as the write.
        B::set(users, 31, {{"_Pz1", false}});
        QCOMPARE(ub.run(25, false), LOGINADMIN);
        QCOMPARE(ub.run(26, false), LOGINADMIN);
        QCOMPARE(ub.run(27, false), LOGINADMIN);
        QCOMPARE(field(users, 2, "_Pz2"), u"true"_s);
        QCOMPARE(field(users, 2, "_Grp3"), u"true"_s);
        QCOMPARE(field(users, 2, "_TipolUtenti"), u"Master"_s);
        QCOMPARE(field(users, 31, "_Pz1"), u"true"_s);
    }

    void readNameReachesTheOutputUserLists()
    {
        InstallationBench inst(Model32);
        QVERIFY(inst.ok);
        ClientDataSet& outputs = *inst.dm.CDSet_Uscite;
        ClientDataSet& links = *inst.dm.CDSet_UserLink;
        // Links belong to the current output, so output 1 is selected before the row is appended.
        outputs.SetRecNo(1);
        links.Append();
        links.FieldByName(u"_ID"_s).SetAsInteger(2);
        // The link row keeps its own copy of the user's name. Reading new names must update this
        // copy too, or the lists would go on showing the old one.
        links.FieldByName(u"_Nome"_s).SetAsString(u"USUARIO N°2"_s);
        links.Post();
        UserBench ub(inst);
        ub.bench.panel.seedNewInstallation();
        ub.bench.panel.setStoredBlock(24, 0, namesBlock(0, {{2, u"PORTERO"_s}}));
        QCOMPARE(ub.run(24, false), LOGINADMIN);
        // Output 1 is made current again, so that `links` shows its rows when the name is checked.
        outputs.SetRecNo(1);
        QCOMPARE(field(links, 1, "_Nome"), u"PORTERO"_s);
    }

    void usersPageRoundTrip()
    {
        InstallationBench inst(Model64);
        QVERIFY(inst.ok);
        fillUserFixture(inst);
        UserBench ub(inst);
        const QStringList success{u"Operación exitosa"_s};
        {
            MessageRecorder boxes;
            QVERIFY(ub.bench.sequencer.RecicleCommand(UsersPage, true));
            ub.bench.run();
            QCOMPARE(boxes.texts(), success);
        }
        QVERIFY(ub.bench.panel.refusedWrites().isEmpty());
        QVERIFY(readsBackIntoANewInstallation(ub, inst, UsersPage, carried));
    }

    void seededPanelReadsAsANewInstallation()
    {
        InstallationBench inst(Model64);
        QVERIFY(inst.ok);
        // The fixture gives the installation other values first. Without it the read could do
        // nothing and the test would still pass.
        fillUserFixture(inst);
        UserBench ub(inst);
        ub.bench.panel.seedNewInstallation();
        MessageRecorder boxes;
        QVERIFY(ub.bench.sequencer.RecicleCommand(UsersPage, false));
        ub.bench.run();
        QCOMPARE(boxes.texts(), QStringList({u"Operación exitosa"_s}));
        // This snapshot is not limited to the fields of `carried`, so a read that disturbs another
        // user field is noticed as well.
        const QStringList users = B::snapshot(usersOf(inst));
        // There are 64 user lines in front, so what is left is the code length, the installer code
        // and the reset code.
        const QStringList rest = carried(inst).mid(64);
        // Supplies the values to compare with: a new installation as the program itself creates
        // it.
        QVERIFY(inst.addInstallation());
        QCOMPARE(users, B::snapshot(usersOf(inst)));
        QCOMPARE(rest, carried(inst).mid(64));
    }

    void monitorMasksTheCodes_data()
    {
        QTest::addColumn<bool>("write");
        QTest::addColumn<bool>("relay");
        QTest::newRow("written codes, serial") << true << false;
        QTest::newRow("read codes, serial") << false << false;
        QTest::newRow("written codes, relay") << true << true;
        QTest::newRow("read codes, relay") << false << true;
    }
    void monitorMasksTheCodes()
    {
        QFETCH(bool, write);
        QFETCH(bool, relay);
        InstallationBench inst(Model64);
        QVERIFY(inst.ok);
        fillUserFixture(inst);
        LinkBench bench(relay ? LinkKind::Relay : LinkKind::Serial);
        bench.codec.setData(&inst.data);
        // Part 10 is used because it holds a user code and both codes of the panel. Storing it
        // beforehand gives the read real codes to hide.
        bench.panel.setStoredBlock(28, 10, fixtureBlocks().value({28, 10}));
        bench.monitor.visible = true;
        QCOMPARE(bench.codec.LogIn(28, 10, write), LOGINADMIN);
        // Masking may touch the dump only: the block in the panel must still be the real one.
        QCOMPARE(bench.panel.storedBlock(28, 10), fixtureBlocks().value({28, 10}));
        // Every DATA byte masked, except the status byte of the write's acknowledgement.
        int masked = 0;
        for (const QString& line : bench.monitor.lines) {
            if (!line.startsWith(u"DATA:"_s))
                continue;
            // 0x2A is '*', the character shown in place of a hidden byte. Outside these, a write
            // may show 00 and a read nothing at all.
            if (line.contains(u"Hex:  2A"_s))
                ++masked;
            else
                QVERIFY2(write && line.contains(u"Hex:  00"_s), qPrintable(line));
        }
        // A write hides the 36 bytes of the block and shows the acknowledgement. A read hides one
        // DATA byte more than the block has.
        QCOMPARE(masked, write ? 36 : 1 + 36);

        // Commands without codes are shown as they are.
        bench.monitor.lines.clear();
        // Byte 0 of command 27 is the type letter of user 1, 'M' for Master. It must be readable,
        // so that the masking is not simply applied to everything.
        QCOMPARE(bench.codec.LogIn(27, 0, true), LOGINADMIN);
        QVERIFY(bench.monitor.lines.join(u'\n').contains(u"asci: M"_s));
    }
};

// No GUI is needed for these tests. The .moc include below belongs to the Q_OBJECT class declared
// in this .cpp file and has to stay after it.
QTEST_GUILESS_MAIN(TestUserCommands)
#include "tst_usercommands.moc"
