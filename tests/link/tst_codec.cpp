/*
 * Runs single commands through the codec's LogIn on a LinkBench and checks three things for each:
 * the TError returned, the request the simulated panel received, and what was left in the link
 * state and the window. Each test first sets up the panel's behaviour and, for ordinary commands,
 * registers a CommandCodec in the codec's table, because LogIn looks at both while it runs. The
 * registered callbacks record their calls, so a test can tell a result reached with a decoded
 * block from one reached without.
 */
#include "link/frame.h"
#include "support/linkbench.h"

#include <QTest>

using namespace kestrova;
using namespace kestrova::test;

// Storing a TError in a test data column goes through QVariant, which needs this registration; the
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(kestrova::TError)

namespace {

// Cuts the data block out of a request: byte 2 holds its length and the block starts at byte 5.
// For 02 00 01 00 03 00 1C 03 the length is 1 and the result is the single byte 00. The quint8
// cast matters for lengths above 127, which a signed char would turn negative. The frame must hold
// at least three bytes.
QByteArray requestData(const QByteArray& frame)
{
    return frame.mid(5, quint8(frame.at(2)));
}

} // namespace

class TestCodec : public QObject {
    Q_OBJECT
private slots:
    // The same status byte means different things on the two links: 01 is DATACORRUPT on serial
    // but LOGINUSER on the relay, and 83 is DATACORRUPT on serial but INVALID_PACKET on the relay.
    // Changing the mapping for one link must leave the rows of the other intact.
    void loginOutcomes_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<TError>("result");
        QTest::addColumn<QString>("panel0"); // status bar text the login leaves, empty: none
        QTest::addColumn<bool>("session");
        const int serial = int(LinkKind::Serial);
        const int relay = int(LinkKind::Relay);
        const QString on = QStringLiteral("CONECTADO");
        const QString off = QStringLiteral("DESCONECTADO");
        QTest::newRow("serial 00 admin") << serial << 0x00 << LOGINADMIN << on << true;
        // An empty panel0 says that the login leaves the status bar alone. The test then skips the
        // session check, so the last column has no effect in such rows.
        QTest::newRow("serial 01 is a status logout")
            << serial << 0x01 << DATACORRUPT << QString() << false;
        QTest::newRow("serial 80 is a status logout")
            << serial << 0x80 << DATACORRUPT << QString() << false;
        QTest::newRow("serial 81 keyboard user") << serial << 0x81 << USER_KEYBOARD << off << false;
        QTest::newRow("serial 82 not enabled") << serial << 0x82 << TELENABLE << QString() << false;
        QTest::newRow("serial 83 corrupt") << serial << 0x83 << DATACORRUPT << QString() << false;
        QTest::newRow("relay 00 admin") << relay << 0x00 << LOGINADMIN << on << true;
        QTest::newRow("relay 01 user rights") << relay << 0x01 << LOGINUSER << on << true;
        QTest::newRow("relay 80 logout") << relay << 0x80 << LOGOUT << off << false;
        QTest::newRow("relay 81 keyboard user") << relay << 0x81 << USER_KEYBOARD << off << false;
        QTest::newRow("relay 82 not enabled") << relay << 0x82 << TELENABLE << off << false;
        QTest::newRow("relay 83 invalid packet") << relay << 0x83 << INVALID_PACKET << off << false;
        QTest::newRow("relay unknown code logs out") << relay << 0x44 << LOGOUT << off << false;
    }
    void loginOutcomes()
    {
        QFETCH(int, kind);
        QFETCH(int, status);
        QFETCH(TError, result);
        QFETCH(QString, panel0);
        QFETCH(bool, session);
        LinkBench bench{LinkKind(kind)};
        // The flag starts as the opposite of the expected value, so the comparison below passes
        // only if LogIn really wrote it.
        bench.state.SessionOpen = !session;
        bench.panel.setLoginStatus(quint8(status));
        QCOMPARE(bench.codec.LogIn(CMD_LOGIN, 0, false), result);
        // A panel that was never written reads as an empty string here, which is what the rows
        // without a text expect.
        QCOMPARE(bench.window.statusPanels.value(0), panel0);
        if (!panel0.isEmpty())
            QCOMPARE(bench.state.SessionOpen, session);
        // LOGINADMIN alone switches Action5 on. The default of false lets an untouched action
        // count as disabled.
        QCOMPARE(bench.window.enabled.value(MainAction::Action5, false), result == LOGINADMIN);
    }

    // The length of the reply takes part in the decision: the two bytes 01 00 give LOGINUSER and
    // an open session, while the lone status byte 01 in the serial row above ends as DATACORRUPT.
    void longerLoginReplyIsOrdinary()
    {
        LinkBench bench;
        bench.panel.setLoginReplyData(QByteArray::fromHex("0100"));
        QCOMPARE(bench.codec.LogIn(CMD_LOGIN, 0, false), LOGINUSER);
        QVERIFY(bench.state.SessionOpen);
        // Asking contains() instead of the value tells an action that was left alone from one that
        // was switched off.
        QVERIFY2(!bench.window.enabled.contains(MainAction::Action5),
                 "user rights leave the send/receive-all actions alone");
    }

    // The code always travels as six bytes, one per character: shorter codes are filled with zeros
    // and longer ones lose their tail.
    void loginCodeBytes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("four characters padded with zeros")
            << QStringLiteral("1234") << QByteArray::fromHex("313233340000");
        QTest::newRow("six characters")
            << QStringLiteral("987654") << QByteArray::fromHex("393837363534");
        QTest::newRow("longer code is cut at six")
            << QStringLiteral("12345678") << QByteArray::fromHex("313233343536");
        // Only the low byte of each UTF-16 unit is sent: U+00D1 becomes D1 and U+0141 becomes 41,
        // followed by four zeros.
        QTest::newRow("low byte of each character")
            << QStringLiteral("Ñ\u0141") << QByteArray::fromHex("D14100000000");
        QTest::newRow("empty code") << QString() << QByteArray(6, '\0');
    }
    void loginCodeBytes()
    {
        QFETCH(QString, code);
        QFETCH(QByteArray, sent);
        LinkBench bench;
        bench.data.fields[QStringLiteral("_PswTeleGestione")] = code;
        QCOMPARE(bench.codec.LogIn(CMD_LOGIN, 0, false), LOGINADMIN);
        QCOMPARE(bench.panel.lastLoginCode().toHex(), sent.toHex());
    }

    // A login that gets no answer is REPLY, and one that cannot be sent is LOGTIMEOUT. An ordinary
    // command on an unplugged wire gives LOGOUT instead, as failuresMap shows.
    void loginFailures()
    {
        LinkBench bench;
        bench.panel.staySilent(1);
        QCOMPARE(bench.codec.LogIn(CMD_LOGIN, 0, false), REPLY);
        bench.wire().unplug();
        QCOMPARE(bench.codec.LogIn(CMD_LOGIN, 0, false), LOGTIMEOUT);
    }

    // These calls return LOGINADMIN, the same result as a completed command, so a caller cannot
    // tell from it that nothing was sent.
    void callsThatSendNothing_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("write");
        QTest::addColumn<bool>("unregistered"); // taken out of the table first
        QTest::newRow("end mark") << 63 << false << false;
        QTest::newRow("number beyond the table") << 200 << true << false;
        QTest::newRow("negative number") << -1 << false << false;
        QTest::newRow("login written") << 0 << true << false;
        QTest::newRow("433 MHz types written") << 38 << true << false;
        QTest::newRow("868 MHz types written") << 58 << true << false;
        QTest::newRow("command without a payload yet, read") << 62 << false << true;
        QTest::newRow("command without a payload yet, written") << 62 << true << true;
    }
    void callsThatSendNothing()
    {
        QFETCH(int, command);
        QFETCH(bool, write);
        QFETCH(bool, unregistered);
        LinkBench bench;
        // Removing the entry first makes the command one without a payload, in either direction.
        if (unregistered)
            bench.codec.table().remove(command);
        QCOMPARE(bench.codec.LogIn(command, 0, write), LOGINADMIN);
        // The request count is the decisive check, since the result alone would also fit a
        // successful exchange.
        QCOMPARE(bench.panel.requestCount(), 0);
    }

    // Takes one registered command through a read and a write. The lambdas hold references to
    // locals of the test, so the codec may be used only while these are in scope.
    void registeredCodecReadsAndWrites()
    {
        LinkBench bench;
        QList<QByteArray> decoded;
        CommandCodec codec;
        codec.dataSets = {QStringLiteral("CDSet_Ingressi")};
        codec.encode = [](CommandContext& context) {
            // The fill byte depends on the part, so part 0 must arrive at the panel as 64 bytes of
            // 0x10.
            return QByteArray(64, char(0x10 + context.part));
        };
        codec.decode = [&](CommandContext&, const QByteArray& block) {
            decoded.append(block.left(64));
        };
        bench.codec.table().add(CMD_ZONE_TYPES, codec);

        bench.panel.setStoredBlock(CMD_ZONE_TYPES, 0, QByteArray(64, '\x33'));
        QCOMPARE(bench.codec.LogIn(CMD_ZONE_TYPES, 0, false), LOGINADMIN);
        QCOMPARE(decoded, QList<QByteArray>({QByteArray(64, '\x33')}));
        // A read still carries one data byte, a zero.
        QCOMPARE(requestData(bench.panel.requests().last()), QByteArray(1, '\0'));

        QCOMPARE(bench.codec.LogIn(CMD_ZONE_TYPES, 0, true), LOGINADMIN);
        // Byte 3 combines the write bit 0x80 with the part number, here 0.
        QCOMPARE(quint8(bench.panel.requests().last().at(3)), quint8(0x80));
        QCOMPARE(bench.panel.storedBlock(CMD_ZONE_TYPES, 0), QByteArray(64, '\x10'));
        // Each LogIn opens the data set and closes it again, so one read and one write leave two
        // begin and end pairs.
        QCOMPARE(bench.data.sectionLog,
                 QStringList({QStringLiteral("begin CDSet_Ingressi"), QStringLiteral("end"),
                              QStringLiteral("begin CDSet_Ingressi"), QStringLiteral("end")}));
    }

    void failuresMap_data()
    {
        QTest::addColumn<int>("setup"); // 0 silent, 1 unplugged, 2 corrupt, 3 status 82
        QTest::addColumn<TError>("result");
        QTest::newRow("no reply") << 0 << REPLY;
        QTest::newRow("send fault") << 1 << LOGOUT;
        QTest::newRow("damaged reply") << 2 << DATACORRUPT;
        // An ordinary command reports status 82 as DATACORRUPT, whereas the login and the status
        // command turn the same code into TELENABLE.
        QTest::newRow("status code of an ordinary command") << 3 << DATACORRUPT;
    }
    void failuresMap()
    {
        QFETCH(int, setup);
        QFETCH(TError, result);
        LinkBench bench;
        int decodes = 0;
        CommandCodec codec;
        codec.decode = [&](CommandContext&, const QByteArray&) { ++decodes; };
        bench.codec.table().add(CMD_ZONE_TYPES, codec);
        switch (setup) {
        case 0: bench.panel.staySilent(1); break;
        case 1: bench.wire().unplug(); break;
        case 2: bench.panel.corruptReplies(1, -3); break;
        default: bench.panel.setStatusReplyFor(CMD_ZONE_TYPES, 0x82); break;
        }
        QCOMPARE(bench.codec.LogIn(CMD_ZONE_TYPES, 0, false), result);
        // No failure may hand a block to the decoder, because a decoder writes into the
        // installation's records.
        QCOMPARE(decodes, 0);
    }

    // Status 00 counts as success even for a read, but it brings no block. The decoder must stay
    // out of it, or the records would be filled from data that never came.
    void statusReplyToAReadKeepsTheRecords()
    {
        LinkBench bench;
        int decodes = 0;
        CommandCodec codec;
        codec.decode = [&](CommandContext&, const QByteArray&) { ++decodes; };
        bench.codec.table().add(CMD_ZONE_TYPES, codec);
        bench.panel.setStatusReplyFor(CMD_ZONE_TYPES, 0x00);
        QCOMPARE(bench.codec.LogIn(CMD_ZONE_TYPES, 0, false), LOGINADMIN);
        QCOMPARE(decodes, 0);
    }

    // LogIn catches what a decoder throws and reports DATACORRUPT. The section opened for the data
    // set must be closed on that path too, which openSections at 0 confirms.
    void exceptionInsidePayloadFailsTheStep()
    {
        LinkBench bench;
        CommandCodec codec;
        codec.dataSets = {QStringLiteral("CDSet_Uscite")};
        codec.decode = [](CommandContext&, const QByteArray&) {
            throw std::out_of_range("position beyond the block");
        };
        bench.codec.table().add(CMD_ZONE_TYPES, codec);
        QCOMPARE(bench.codec.LogIn(CMD_ZONE_TYPES, 0, false), DATACORRUPT);
        QCOMPARE(bench.data.openSections, 0);
    }

    // With gather set, the blocks of all parts are collected and decoded in one call after the
    // last. If one part is answered by a status reply, the set has a gap and is never decoded,
    // though each LogIn still returns LOGINADMIN.
    void gatheredPartsDecodeOnlyWhenComplete_data()
    {
        QTest::addColumn<int>("statusPart"); // part answered with a status reply, -1 none
        QTest::addColumn<int>("decodes");
        QTest::newRow("all parts with blocks") << -1 << 1;
        QTest::newRow("status reply to a middle part") << 1 << 0;
        QTest::newRow("status reply to the last part") << 2 << 0;
    }
    void gatheredPartsDecodeOnlyWhenComplete()
    {
        QFETCH(int, statusPart);
        QFETCH(int, decodes);
        LinkBench bench;
        QList<QByteArray> seen;
        CommandCodec codec;
        codec.gather = true;
        codec.decode = [&](CommandContext&, const QByteArray& block) { seen.append(block); };
        bench.codec.table().add(CMD_OUTPUT_ZONES, codec); // three parts
        for (int part = 0; part < 3; ++part)
            bench.panel.setStoredBlock(CMD_OUTPUT_ZONES, part, QByteArray(64, char('a' + part)));
        for (int part = 0; part < 3; ++part) {
            if (part == statusPart)
                bench.panel.setStatusReplyFor(CMD_OUTPUT_ZONES, 0x00);
            QCOMPARE(bench.codec.LogIn(CMD_OUTPUT_ZONES, quint8(part), false), LOGINADMIN);
            // Clearing after each call limits the status reply to its one part; the parts after it
            // get their blocks again.
            bench.panel.clearStatusReplyFor(CMD_OUTPUT_ZONES);
        }
        QCOMPARE(seen.size(), decodes);
        if (decodes)
            QCOMPARE(seen.first().left(192),
                     QByteArray(64, 'a') + QByteArray(64, 'b') + QByteArray(64, 'c'));
    }

    // The status record of 448 bytes arrives as seven parts of 64, and nothing is shown until part
    // 6 completes it.
    void statusCommandFillsTheConnectedPanel()
    {
        LinkBench bench;
        QByteArray status(448, '\0');
        // Eight bytes replace eight, so the record keeps its size. The first four come out as
        // SystemSWver, the other four as SystemHWver.
        status.replace(50, 8, "0107H2.0");
        // The low half of the byte becomes System, 6, and the high half SystemMod, 1.
        status[60] = char(0x16);
        // A mark in the very last byte shows that part 6 is kept to its end.
        status[447] = char(0x77);
        bench.panel.setStatusRecord(status);
        for (int part = 0; part < 7; ++part) {
            QCOMPARE(bench.codec.LogIn(CMD_STATUS, quint8(part), true), LOGINADMIN);
            QVERIFY2(!(quint8(bench.panel.requests().last().at(3)) & 0x80),
                     "the status command always goes out as a read");
            QCOMPARE(bench.window.statuses.size(), part == 6 ? 1 : 0);
        }
        QCOMPARE(bench.state.ConnectedPanel.System, 6);
        QCOMPARE(bench.state.ConnectedPanel.SystemMod, 1);
        QCOMPARE(bench.state.ConnectedPanel.SystemSWver, QStringLiteral("0107"));
        QCOMPARE(bench.state.ConnectedPanel.SystemHWver, QStringLiteral("H2.0"));
        QCOMPARE(bench.window.statusPanels.value(2), QStringLiteral("Ver. FW: 0107 HW: H2.0"));
        QCOMPARE(bench.window.statusPanels.value(0), QStringLiteral("CONECTADO"));
        QVERIFY(bench.state.SessionOpen);
        QCOMPARE(bench.state.PartBuffer.mid(0, 448), status);
    }

    // Codes 81 and 82 keep results of their own; the other two codes tried end as DATACORRUPT.
    void statusCommandResults_data()
    {
        QTest::addColumn<int>("code"); // status reply code, -1 silent
        QTest::addColumn<TError>("result");
        QTest::newRow("keyboard user") << 0x81 << USER_KEYBOARD;
        QTest::newRow("not enabled") << 0x82 << TELENABLE;
        QTest::newRow("logout code") << 0x01 << DATACORRUPT;
        QTest::newRow("corrupt code") << 0x83 << DATACORRUPT;
        QTest::newRow("no reply") << -1 << REPLY;
    }
    void statusCommandResults()
    {
        QFETCH(int, code);
        QFETCH(TError, result);
        LinkBench bench;
        if (code < 0)
            bench.panel.staySilent(1);
        else
            bench.panel.setStatusReplyFor(CMD_STATUS, quint8(code));
        QCOMPARE(bench.codec.LogIn(CMD_STATUS, 0, false), result);
    }
};

QTEST_GUILESS_MAIN(TestCodec)
#include "tst_codec.moc"
