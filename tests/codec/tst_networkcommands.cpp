// Commands 51 to 56 against the in-process simulated panel: every written part byte by byte, the
// decode of hand-built replies, the IPv4 texts, the texts and addresses a write refuses before
// its first byte, replies longer or shorter than their block, the word dictionary with
// MessagesSynced, and each page written from one installation and read into another.

#include "codec/cmd_network.h"
#include "codec/commandinfo.h"
#include "data/clientdataset.h"
#include "parametersfixture.h"
#include "support/commandbench.h"
#include "support/installationbench.h"
#include "support/linkbench.h"

#include <QTest>

using namespace kestrova;
using namespace kestrova::test;
using namespace Qt::StringLiterals;

namespace {

constexpr int Model = 3;
// These four are list numbers for runList and RecicleCommand; the comments name the commands
// behind each.
constexpr int NetworkPage = 16;    // 51, 53
constexpr int TextPage = 17;       // 52
constexpr int PrioritiesPage = 18; // 56
constexpr int ReceiversList = 19;  // 53, 54, 55
// A command number for LogIn, not a list number like the ones above; the list that carries it is
// TextPage.
constexpr int Dictionary = 52;

using B = InstallationBench;

// Pads with zeros to the 64 bytes of a block. The text may have at most 64 characters, since a
// longer one gets no padding and comes back longer than a block.
QByteArray textBlock(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    return bytes + QByteArray(64 - bytes.size(), '\0');
}

// Fills from offset 0 and leaves the rest zero, so a block needs just its leading bytes listed;
// more than 64 values would run past the end.
QByteArray bytesBlock(std::initializer_list<int> bytes)
{
    QByteArray block(64, '\0');
    int i = 0;
    for (int value : bytes)
        block[i++] = char(value);
    return block;
}

// Four word slots of 16 bytes.
QByteArray wordsBlock(const QStringList& words)
{
    QByteArray block(64, '\0');
    for (int slot = 0; slot < words.size(); ++slot) {
        const QByteArray word = words.at(slot).toLatin1();
        // The replace covers exactly the length of the word, which keeps the block at 64 bytes.
        // Words may have up to 16 bytes; a longer one would spill into the next slot.
        block.replace(16 * slot, word.size(), word);
    }
    return block;
}

// What a write of the fixture sends (all parts of 51, 53 to 56; three parts of 52).
QMap<QPair<int, int>, QByteArray> fixtureBlocks()
{
    // Keys are command and part. A dictionary part holds four words, so part 46 starts at word 184
    // and, with 187 words in all, leaves its fourth slot zero. Part 4 of command 51 packs five
    // addresses of four bytes, first number first, and then five flag bytes from offset 20.
    return {
        {{51, 0}, textBlock(u"clave#2024"_s)},
        {{51, 1}, textBlock(u"instalador"_s)},
        {{51, 2}, textBlock(u"nube.ejemplo.net:8443"_s)},
        {{51, 3}, textBlock(u"ws/panel?id="_s)},
        {{51, 4}, bytesBlock({10, 0, 0, 25, 255, 255, 0, 0,    10,   0,    0,    1,   8,
                              8,  4, 4, 1,  1,   1,   1, 0x00, 0x01, 0x01, 0x00, 0x01})},
        {{51, 5}, textBlock(u"OFICINA CENTRAL1"_s)},
        {{52, 0}, wordsBlock({u"PORTAL"_s, u"PALABRA 1"_s, u"PALABRA 2"_s, u"PALABRA 3"_s})},
        {{52, 1}, wordsBlock({u"PALABRA 4"_s, u"ÁTICO NORTE"_s, u"PALABRA 6"_s, u"PALABRA 7"_s})},
        {{52, 46}, wordsBlock({u"PALABRA 184"_s, u"PALABRA 185"_s, LongWord})},
        {{53, 0}, bytesBlock({0x01})},
        {{53, 1}, textBlock(u"movil"_s)},
        {{53, 2}, textBlock(u"secreto"_s)},
        {{53, 3}, textBlock(u"internet.operador.es"_s)},
        {{54, 0}, bytesBlock({120})},
        {{54, 1}, textBlock(u"cms.ejemplo.es"_s)},
        {{54, 2}, textBlock(u"5001"_s)},
        {{54, 3}, textBlock(u"A1B2C3D4"_s)},
        {{55, 0}, bytesBlock({45, 2, 1, 0})},
        {{55, 1}, textBlock(u"203.0.113.7"_s)},
        {{55, 2}, textBlock(u"rx2.ejemplo.es"_s)},
        {{55, 3}, textBlock(u"9000"_s)},
        {{55, 4}, textBlock(u"9001"_s)},
        {{55, 5}, textBlock(u"+34600111222"_s)},
        {{56, 0}, bytesBlock({4, 2, 3, 1})},
    };
}

QString recordField(InstallationBench& inst, const QString& name)
{
    // Reads the dataset's current record, so the result depends on which installation is selected.
    return inst.dm.CDSet_Kestrova->FieldByName(name).AsString();
}

QString word(InstallationBench& inst, int number)
{
    // Words count from 0 and rows from 1: word 186 is in row 187.
    return B::get(*inst.dm.CDSet_Messaggi, number + 1, "_Messaggio").toString();
}

} // namespace

// The filled fixture is built once and serves as the reference. Tests that change an installation
// build their own, so the order of the tests does not matter.
class TestNetworkCommands : public QObject {
    Q_OBJECT

    std::unique_ptr<InstallationBench> m_fixture;

private slots:
    void initTestCase()
    {
        m_fixture = std::make_unique<InstallationBench>(Model);
        // A failure here makes Qt Test skip all the other tests, so none of them runs on a
        // half-built fixture.
        QVERIFY(m_fixture->ok);
        fillNetworkFixture(*m_fixture);
    }

    void writtenBlocks_data() { addWrittenBlockRows(fixtureBlocks()); }
    // Sends a single part per data row to a fresh panel, so a wrong byte is reported with its own
    // command and part.
    void writtenBlocks()
    {
        QFETCH(int, command);
        QFETCH(int, part);
        QFETCH(QByteArray, expected);
        CommandBench cb(*m_fixture);
        QCOMPARE(cb.bench.codec.LogIn(command, quint8(part), true), LOGINADMIN);
        QVERIFY(cb.bench.panel.refusedWrites().isEmpty());
        // Compared as hex text so that a mismatch prints readable bytes.
        QCOMPARE(cb.stored(command, part).toHex(' '), expected.toHex(' '));
    }

    // The read direction is checked against blocks written out by hand, not against blocks made by
    // the codec, so an error made alike in both directions cannot hide.
    void handBuiltRepliesDecode()
    {
        InstallationBench inst(Model);
        QVERIFY(inst.ok);
        CommandBench cb(inst);
        // Of the dictionary just parts 0, 1 and 46 are filled, so the words checked below are
        // picked one by one: word 5 is slot 1 of part 1, word 186 is slot 2 of part 46, and word 8
        // is in part 2, which has no block here.
        cb.putBlocks(fixtureBlocks());
        for (int command = 51; command <= 56; ++command)
            QCOMPARE(cb.run(command, false), LOGINADMIN);
        QCOMPARE(networkRecord(inst), networkRecord(*m_fixture));
        QCOMPARE(word(inst, 0), u"PORTAL"_s);
        QCOMPARE(word(inst, 5), u"ÁTICO NORTE"_s);
        QCOMPARE(word(inst, 186), LongWord);
        QCOMPARE(word(inst, 8), QString()); // a slot of zeros is an empty word
    }

    void ip4Texts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<quint32>("expected");
        // The first number becomes the highest byte: 192, 168, 1, 10 is C0 A8 01 0A. Leading zeros
        // do not make a number octal.
        QTest::newRow("leading zeros") << u"192.168.001.010"_s << true << 0xC0A8010Au;
        QTest::newRow("above 255 counts as 0") << u"10.300.5.1"_s << true << 0x0A000501u;
        QTest::newRow("a long number counts as 0") << u"99999999999.1.1.1"_s << true << 0x00010101u;
        QTest::newRow("two dots give an empty part") << u"10..5.1"_s << true << 0x0A000501u;
        QTest::newRow("a leading dot gives an empty part") << u".1.2.3"_s << true << 0x00010203u;
        QTest::newRow("a trailing dot gives an empty part") << u"1.2.3."_s << true << 0x01020300u;
        // Blanks separate parts on their own, but next to a dot they belong to it; otherwise this
        // text would split into more than four parts.
        QTest::newRow("blanks around parts make none")
            << u"  10 . 0 .  0 .  1 "_s << true << 0x0A000001u;
        // An address field left blank under its mask has four empty parts, each counting as 0, so
        // it is a valid address.
        QTest::newRow("the blank masked text is 0.0.0.0") << u"   .   .   .   "_s << true << 0u;
        QTest::newRow("a run of blanks splits parts") << u"1 2  3 4"_s << true << 0x01020304u;
        // The fifth part is not even checked for being a number.
        QTest::newRow("parts after the fourth are ignored")
            << u"1.2.3.4.x"_s << true << 0x01020304u;
        QTest::newRow("too few parts") << u"10.5.1"_s << false << 0u;
        QTest::newRow("an empty text has one part") << QString() << false << 0u;
        QTest::newRow("letters") << u"10.0.O.1"_s << false << 0u;
        QTest::newRow("a negative part") << u"10.-1.0.1"_s << false << 0u;
        QTest::newRow("a sign is no decimal number") << u"10.+1.0.1"_s << false << 0u;
    }
    void ip4Texts()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(quint32, expected);
        const std::optional<quint32> address = codec::StringToIP4Addr(text);
        QCOMPARE(address.has_value(), ok);
        // Runs after the check above has shown that a value is present. Refused rows carry 0 as a
        // filler that is never compared.
        if (ok)
            QCOMPARE(*address, expected);
    }

    void addressBlockReadsAndGoesBack()
    {
        InstallationBench inst(Model);
        QVERIFY(inst.ok);
        CommandBench cb(inst);
        // Values a write of this codec would not produce, such as the flags 0x02 and 0xFF, show
        // how a read treats them. Bytes 0 to 3 are the local address and 4 to 7 the field read as
        // 192.168.1.10.
        const QByteArray block =
            bytesBlock({0, 0, 0, 0, 192, 168, 1, 10,   255,  255,  255,  255, 0,
                        0, 0, 1, 9, 9,   9,   9, 0x02, 0x00, 0xFF, 0x01, 0x00});
        cb.bench.panel.setStoredBlock(51, 4, block);
        QCOMPARE(cb.bench.codec.LogIn(51, 4, false), LOGINADMIN);
        QCOMPARE(recordField(inst, u"_Net_LocalIPAddress"_s), u"0.0.0.0"_s);
        QCOMPARE(recordField(inst, u"_Net_LocalSubAddress"_s), u"192.168.1.10"_s);
        QCOMPARE(recordField(inst, u"_NET_Notify_Ins"_s), u"True"_s);
        QCOMPARE(cb.bench.codec.LogIn(51, 4, true), LOGINADMIN);
        // All 64 bytes must come back as they were, apart from the two flags at offsets 20 and 22:
        // a nonzero flag is read as true and true is written as 1.
        QByteArray back = block;
        back[20] = 0x01; // flags go out as 1
        back[22] = 0x01;
        QCOMPARE(cb.stored(51, 4).toHex(' '), back.toHex(' '));
    }

    void refusedBeforeTheFirstByte_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("list");
        QTest::addColumn<QString>("named"); // part of the message
        // 65 characters is the first length that no longer fits the block of 64.
        QTest::newRow("relay name longer than its block")
            << u"_Net_CloudName"_s << QString(65, u'n') << NetworkPage
            << u"DOMINIO tiene 65 caracteres"_s;
        QTest::newRow("relay path longer than its block")
            << u"_Net_URL1"_s << QString(100, u'p') << NetworkPage << u"URL1 tiene 100"_s;
        QTest::newRow("address with too few parts")
            << u"_Net_LocalIPAddress"_s << u"10.5.1"_s << NetworkPage
            << u"Direccion IP \"10.5.1\" no es una dirección IPv4"_s;
        QTest::newRow("address with a letter")
            << u"_Net_DNS2"_s << u"8.8.x.8"_s << NetworkPage << u"DNS2 \"8.8.x.8\""_s;
        // The euro sign has no Latin-1 code, and the GPRS texts are refused for it; the IP
        // module's password below accepts the same character.
        QTest::newRow("GPRS text with a character the panel lacks")
            << u"_Net_GPRS_APN"_s << u"apn€"_s << NetworkPage << u"APN contiene"_s;
        QTest::newRow("receiver text with a character the panel lacks")
            << u"_Net_GPRS_RemoteAddress2"_s << u"rx→2"_s << ReceiversList
            << u"IP:(Backup) contiene"_s;
    }
    void refusedBeforeTheFirstByte()
    {
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(int, list);
        QFETCH(QString, named);
        InstallationBench inst(Model);
        QVERIFY(inst.ok);
        setRecord(inst, name, value);
        CommandBench cb(inst);
        const QStringList boxes = cb.runList(list, true);
        // A refused write gives two boxes: "not started" and then the reason, which names the
        // field.
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes.first(), u"not started"_s);
        QVERIFY2(boxes.last().contains(named), qPrintable(boxes.last()));
        // The whole list is checked before anything goes out. The relay name travels in part 2 of
        // command 51, so checking part by part would already have sent parts 0 and 1.
        QCOMPARE(cb.bench.panel.requestCount(), 0);
    }

    void textsFillTheirBlock()
    {
        InstallationBench inst(Model);
        QVERIFY(inst.ok);
        // Exactly 64 characters are allowed and leave no room for a closing zero, so a reader must
        // stop at the block's length.
        const QString full(64, u'n');
        setRecord(inst, u"_Net_CloudName"_s, full);
        setRecord(inst, u"_Net_PSW"_s, u"añ€"_s); // the IP module's texts take the low byte
        CommandBench cb(inst);
        QCOMPARE(cb.bench.codec.LogIn(51, 2, true), LOGINADMIN);
        QCOMPARE(cb.stored(51, 2), full.toLatin1());
        QCOMPARE(cb.bench.codec.LogIn(51, 0, true), LOGINADMIN);
        // The euro sign is U+20AC, whose low byte is AC, and ñ is F1; the 00 after them is the
        // padding.
        QCOMPARE(cb.stored(51, 0).left(4).toHex(' '), QByteArray("61 f1 ac 00"));
    }

    void longFieldsReadOnlyTheirBlock()
    {
        // The relay's replies may be longer than a block, and follow one another in one buffer.
        InstallationBench inst(Model);
        QVERIFY(inst.ok);
        LinkBench relay(LinkKind::Relay);
        relay.codec.setData(&inst.data);
        // 100 bytes, with the surplus in another letter: a read that runs past the block would
        // show a "b" in the field.
        const QByteArray longer = QByteArray(64, 'a') + QByteArray(36, 'b');
        relay.panel.queueRawReply(SimulatedPanel::replyFrame(3, 51, longer));
        QCOMPARE(relay.codec.LogIn(51, 3, false), LOGINADMIN);
        QCOMPARE(recordField(inst, u"_Net_URL1"_s), QString(64, u'a'));
        // The second reply is exactly one block long. A wrong start, or surplus bytes kept from
        // the first reply, would show as letters other than "c".
        relay.panel.queueRawReply(SimulatedPanel::replyFrame(2, 51, QByteArray(64, 'c')));
        QCOMPARE(relay.codec.LogIn(51, 2, false), LOGINADMIN);
        QCOMPARE(recordField(inst, u"_Net_CloudName"_s), QString(64, u'c'));
    }

    void shortRepliesChangeNothing_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("part");
        QTest::newRow("addresses") << 51 << 4;
        QTest::newRow("a text") << 53 << 1;
        // Priorities fill just four bytes in the fixture, yet 20 bytes are still too few: the
        // length is measured against the block, not against the bytes in use.
        QTest::newRow("priorities") << 56 << 0;
        QTest::newRow("a dictionary part") << Dictionary << 0;
    }
    void shortRepliesChangeNothing()
    {
        QFETCH(int, command);
        QFETCH(int, part);
        InstallationBench inst(Model);
        QVERIFY(inst.ok);
        CommandBench cb(inst);
        const QStringList before = networkCarried(inst);
        // The filler 7 differs from the zeros of padding, so a partial decode would leave a trace.
        // The state from before must match completely, which means the length is checked before
        // the first field is set.
        cb.bench.panel.queueRawReply(
            SimulatedPanel::replyFrame(part, command, QByteArray(20, '\x07')));
        QCOMPARE(cb.bench.codec.LogIn(command, quint8(part), false), DATACORRUPT);
        QCOMPARE(networkCarried(inst), before);
    }

    void dictionaryWithAMissingWord()
    {
        InstallationBench inst(Model);
        QVERIFY(inst.ok);
        ClientDataSet& words = *inst.dm.CDSet_Messaggi;
        // Removes word 186, the last one, so the remaining rows still line up with their word
        // numbers.
        words.SetRecNo(words.RecordCount());
        words.Delete();
        CommandBench cb(inst);
        // A write would shift no word, it sends none.
        const QStringList boxes = cb.runList(TextPage, true);
        QCOMPARE(boxes.size(), 2);
        QVERIFY2(boxes.last().contains(u"tiene 186 palabras de 187"_s), qPrintable(boxes.last()));
        QCOMPARE(cb.bench.panel.requestCount(), 0);
        // A read fills the words it has rows for.
        CommandBench fixture(*m_fixture);
        for (int part = 0; part < commandParts(Dictionary); ++part)
            QCOMPARE(fixture.bench.codec.LogIn(Dictionary, quint8(part), true), LOGINADMIN);
        for (int part = 0; part < commandParts(Dictionary); ++part)
            cb.bench.panel.setStoredBlock(Dictionary, part, fixture.stored(Dictionary, part));
        QCOMPARE(cb.runList(TextPage, false), QStringList{u"Operación exitosa"_s});
        QCOMPARE(word(inst, 185), u"PALABRA 185"_s);
        // The read succeeds without adding a row for the missing word; word 185 in row 186 is the
        // last one it can store.
        QCOMPARE(words.RecordCount(), 186);
    }

    void messagesSyncedOnlyAfterTheWholeList_data()
    {
        QTest::addColumn<bool>("write");
        QTest::addColumn<int>("silentFromPart"); // -1: every part answers
        QTest::addColumn<bool>("synced");
        QTest::newRow("read aborted at part 10") << false << 10 << false;
        QTest::newRow("write aborted at part 10") << true << 10 << false;
        QTest::newRow("read aborted at the last part") << false << 46 << false;
        QTest::newRow("read complete") << false << -1 << true;
        QTest::newRow("write complete") << true << -1 << true;
    }
    // Steps the sequencer by hand to stop it at a chosen part, silences the panel there and lets
    // the list finish. The flag may return just when the whole list succeeded.
    void messagesSyncedOnlyAfterTheWholeList()
    {
        QFETCH(bool, write);
        QFETCH(int, silentFromPart);
        QFETCH(bool, synced);
        InstallationBench inst(Model);
        QVERIFY(inst.ok);
        CommandBench cb(inst);
        cb.bench.panel.seedNewInstallation();
        LinkState& state = cb.bench.state;
        state.MessagesSynced = true; // in step before: a transfer that starts clears it
        // Has to exist before the transfer starts, since it collects the boxes shown from then on.
        MessageRecorder boxes;
        QVERIFY(cb.bench.sequencer.RecicleCommand(TextPage, write));
        const auto atDictionaryPart = [&] {
            return quint8(state.CommandList.at(state.CommandIndex)) == Dictionary &&
                   state.PartCounter == silentFromPart;
        };
        // Stops at the wanted part or when the timer is off, so a list that ends early fails the
        // check below instead of looping forever. Rows with -1 skip the stepping altogether.
        while (silentFromPart >= 0 && cb.bench.timer.isEnabled() && !atDictionaryPart())
            cb.bench.timer.tick();
        if (silentFromPart >= 0) {
            QVERIFY(atDictionaryPart());
            // The flag is already false in the middle of the transfer, not just after the failure.
            QVERIFY(!state.MessagesSynced);
            cb.bench.panel.staySilent(5);
        }
        cb.bench.run();
        QCOMPARE(boxes.texts().size(), 1);
        // Both outcomes show exactly one box, so the success text and the flag have to agree.
        QCOMPARE(boxes.texts().first() == u"Operación exitosa"_s, synced);
        QCOMPARE(state.MessagesSynced, synced);
    }

    void pagesWrittenThenReadIntoAnotherInstallation_data()
    {
        QTest::addColumn<QList<int>>("lists");
        QTest::newRow("network page, text page, priorities page, receivers")
            << QList<int>{NetworkPage, TextPage, PrioritiesPage, ReceiversList};
    }
    void pagesWrittenThenReadIntoAnotherInstallation()
    {
        QFETCH(QList<int>, lists);
        InstallationBench inst(Model);
        QVERIFY(inst.ok);
        fillNetworkFixture(inst);
        CommandBench cb(inst);
        const QStringList success{u"Operación exitosa"_s};
        // All lists are written before the first is read, so each read meets the panel's final
        // contents, including command 53, which two of the lists carry.
        for (int list : lists)
            QCOMPARE(cb.runList(list, true), success);
        QVERIFY(cb.bench.panel.refusedWrites().isEmpty());
        const QStringList written = networkCarried(inst);
        QVERIFY(inst.addInstallation());
        // Without this check the final comparison could pass with nothing read: the new
        // installation must differ from the written one first.
        QVERIFY(networkCarried(inst) != written);
        for (int list : lists)
            QCOMPARE(cb.runList(list, false), success);
        QCOMPARE(networkCarried(inst), written);
    }
};

// Runs without a GUI application; the .moc include below belongs to the Q_OBJECT class in this
// source file.
QTEST_GUILESS_MAIN(TestNetworkCommands)
#include "tst_networkcommands.moc"
