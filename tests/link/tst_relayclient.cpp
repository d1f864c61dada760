#include "base/messagebox.h"
#include "base/settings.h"
#include "link/relayclient.h"
#include "support/testrelay.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTest>

#include <memory>

using namespace kestrova;
using namespace kestrova::test;
using namespace std::chrono_literals;

Q_DECLARE_METATYPE(kestrova::TStatus)
Q_DECLARE_METATYPE(kestrova::test::RelayBehaviour)

namespace {

const QString kPanelId = QStringLiteral("A1B2C3D4E5F60718293A4B5C6D7E8F90");

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// The panel frame carried inside an envelope (DATALENGTH at envelope offset 7).
QByteArray innerFrame(const QByteArray& envelope)
{
    return envelope.mid(5, quint8(envelope.at(7)) + 7);
}

// Answers every request with 64 data bytes that name the command and part it answers.
QByteArray panelAnswer(const QByteArray& request)
{
    if (request.size() != 263)
        return {};
    const quint8 command1 = quint8(request.at(8)) & 0x7F;
    const quint8 command2 = quint8(request.at(9));
    QByteArray data(64, '\0');
    for (int i = 0; i < data.size(); ++i)
        data[i] = char(command2 + command1 + i);
    return testEnvelope(testPanelFrame(command1, command2, data));
}

QByteArray request(quint8 command, quint8 part)
{
    return testEnvelope(testPanelFrame(part, command, QByteArray(1, '\0')));
}

QByteArray unmaskedPayload(const QByteArray& raw)
{
    const qsizetype length = quint8(raw.at(1)) & 0x7F;
    const qsizetype header = length == 126 ? 4 : 2;
    QByteArray payload = raw.mid(header + 4);
    for (qsizetype i = 0; i < payload.size(); ++i)
        payload[i] = char(payload.at(i) ^ raw.at(header + (i % 4)));
    return payload;
}

} // namespace

class TestRelayClient : public QObject {
    Q_OBJECT

    QStringList m_messages;
    int m_offThreadMessages = 0;
    MessageHandler m_previous;

    std::unique_ptr<RelayClient> client(const TestRelay& relay)
    {
        auto ws = std::make_unique<RelayClient>();
        ws->Host = TestRelay::host();
        ws->Port = relay.port();
        ws->ID = kPanelId;
        ws->CaFile = TestRelay::caFile();
        ws->connectTimeout = 5s;
        ws->ConvUserPasswor(QStringLiteral("1234"), QStringLiteral("567890"));
        return ws;
    }

    // Lets queued messages arrive, then hands over what was shown.
    QStringList settledMessages(int ms = 200)
    {
        QTest::qWait(ms);
        return std::exchange(m_messages, {});
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(testCertificates().ok, qPrintable(testCertificates().error));
        m_previous = setMessageHandler([this](const MessageRequest& r) {
            if (QThread::currentThread() != QCoreApplication::instance()->thread())
                ++m_offThreadMessages; // a box on the reading thread would not show
            m_messages.append(r.text);
            return MsgResult::Ok;
        });
    }
    void cleanupTestCase()
    {
        setMessageHandler(m_previous);
        QCOMPARE(m_offThreadMessages, 0);
    }
    void init() { m_messages.clear(); }

    // ------------------------------------------------------------------ pure pieces

    void credentials_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("psw");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("one character each: UTF-16LE, colon, two zero bytes")
            << QStringLiteral("a") << QStringLiteral("b") << hex("61003a0062000000");
        QTest::newRow("installer and remote codes")
            << QStringLiteral("1234") << QStringLiteral("56")
            << hex("31003200330034003a0035003600"
                   "0000");
        QTest::newRow("empty codes still carry the colon")
            << QString() << QString() << hex("3a000000");
    }
    void credentials()
    {
        QFETCH(QString, user);
        QFETCH(QString, psw);
        QFETCH(QByteArray, bytes);
        RelayClient ws;
        ws.ConvUserPasswor(user, psw);
        QCOMPARE(QByteArray::fromBase64(ws.UserPsw), bytes);
        QCOMPARE(ws.UserPsw.size(), (bytes.size() + 2) / 3 * 4);
    }
    void credentialsWorkedExample()
    {
        RelayClient ws;
        ws.ConvUserPasswor(QStringLiteral("a"), QStringLiteral("b"));
        QCOMPARE(ws.UserPsw, QByteArray("YQA6AGIAAAA="));
    }
    void credentialsCutAt62Characters()
    {
        RelayClient ws;
        ws.ConvUserPasswor(QString(40, u'u'), QString(40, u'p'));
        const QByteArray bytes = QByteArray::fromBase64(ws.UserPsw);
        QCOMPARE(bytes.size(), 62 * 2 + 2);
        QCOMPARE(bytes.right(4), hex("70000000")); // last kept character, then 00 00
        QCOMPARE(bytes.mid(80, 2), hex("3a00"));
    }

    void upgradeRequest()
    {
        RelayClient ws;
        ws.ID = kPanelId;
        ws.Host = QStringLiteral("relay.example.test");
        ws.ConvUserPasswor(QStringLiteral("a"), QStringLiteral("b"));
        const QByteArray first = ws.MakeHandshake();
        QCOMPARE(ws.HTTP, first);
        QVERIFY(first.endsWith("\r\n\r\n"));
        QList<QByteArray> lines = first.chopped(2).split('\n');
        QCOMPARE(lines.takeLast(), QByteArray());
        QCOMPARE(lines.size(), 10);
        for (const QByteArray& line : lines)
            QVERIFY(line.endsWith('\r'));
        QCOMPARE(lines.at(0), "GET /ws/admin?centralID=" + kPanelId.toLatin1() + " HTTP/1.1\r");
        QCOMPARE(lines.at(1), QByteArray("Pragma: no-cache\r"));
        QCOMPARE(lines.at(2), QByteArray("Cache-Control: no-cache\r"));
        QCOMPARE(lines.at(3), QByteArray("Host: relay.example.test\r"));
        QCOMPARE(lines.at(4), QByteArray("Upgrade: websocket\r"));
        QCOMPARE(lines.at(5), QByteArray("Connection: Upgrade\r"));
        QVERIFY(lines.at(6).startsWith("Sec-WebSocket-Key: "));
        QCOMPARE(lines.at(7), QByteArray("Origin: wss://relay.example.test\r"));
        QCOMPARE(lines.at(8), QByteArray("Sec-WebSocket-Version: 13\r"));
        QCOMPARE(lines.at(9), QByteArray("Authorization: Basic YQA6AGIAAAA=\r"));

        // The key is the base64 of 16 random bytes, new for every request.
        const QByteArray key = lines.at(6).mid(19).chopped(1);
        QCOMPARE(key.size(), 24);
        QCOMPARE(QByteArray::fromBase64(key, QByteArray::AbortOnBase64DecodingErrors).size(), 16);
        const QByteArray second = ws.MakeHandshake();
        QVERIFY(second.split('\n').at(6) != lines.at(6) + '\n');
        QVERIFY(second.split('\n').at(6) != first.split('\n').at(6));

        ws.OriginHost = QStringLiteral("origin.example.test");
        QVERIFY(ws.MakeHandshake().contains("\r\nOrigin: wss://origin.example.test\r\n"));
    }

    void base64Decode_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("count");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("whole group") << QByteArray("QUJD") << 3 << QByteArray("ABC");
        QTest::newRow("= in the fourth place ends after two bytes")
            << QByteArray("QUI=") << 2 << QByteArray("AB");
        QTest::newRow("= in the third place ends after one byte")
            << QByteArray("QQ==") << 1 << QByteArray("A");
        QTest::newRow("= in the third place ignores the fourth")
            << QByteArray("QQ=x") << 1 << QByteArray("A");
        QTest::newRow("short trailing group ignored")
            << QByteArray("QUJDQQ") << 3 << QByteArray("ABC");
        QTest::newRow("groups after a padded group go on")
            << QByteArray("QQ==QUJD") << 4 << QByteArray("AABC");
        QTest::newRow("character outside the alphabet refused")
            << QByteArray("QU*D") << -1 << QByteArray();
        QTest::newRow("= in the second place refused") << QByteArray("Q===") << -1 << QByteArray();
        QTest::newRow("empty text") << QByteArray() << 0 << QByteArray();
    }
    void base64Decode()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, count);
        QFETCH(QByteArray, bytes);
        QByteArray out;
        QCOMPARE(B64DecodeBlock(text, out), count);
        if (count >= 0)
            QCOMPARE(out, bytes);
    }
    void base64EnvelopeRoundTrip()
    {
        QByteArray envelope(263, '\0');
        for (int i = 0; i < envelope.size(); ++i)
            envelope[i] = char(i * 7 + 3);
        const QByteArray text = B64EncodeBlock(envelope);
        QCOMPARE(text.size(), 352);
        QCOMPARE(text, envelope.toBase64());
        QByteArray back;
        QCOMPARE(B64DecodeBlock(text, back), 263);
        QCOMPARE(back, envelope);
        for (int n : {1, 2, 131, 132}) {
            QCOMPARE(B64EncodeBlock(envelope.left(n)), envelope.left(n).toBase64());
            QCOMPARE(B64DecodeBlock(envelope.left(n).toBase64(), back), n);
        }
    }

    void encodeFrame_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QByteArray>("header");
        QTest::newRow("empty") << 0 << hex("8180");
        QTest::newRow("125 fits the length byte") << 125 << hex("81fd");
        QTest::newRow("126 needs the 16-bit length") << 126 << hex("81fe007e");
        QTest::newRow("an envelope's 352 characters") << 352 << hex("81fe0160");
        QTest::newRow("65535 is the largest") << 65535 << hex("81feffff");
    }
    void encodeFrame()
    {
        QFETCH(int, length);
        QFETCH(QByteArray, header);
        ClientFrame ws;
        ws.datain.resize(length);
        for (int i = 0; i < length; ++i)
            ws.datain[i] = char('A' + i % 26);
        const int size = WS_Encode(ws);
        QCOMPARE(size, int(header.size()) + 4 + length);
        QCOMPARE(ws.dataout.size(), size);
        QCOMPARE(ws.dataout.left(header.size()), header);
        QCOMPARE(unmaskedPayload(ws.dataout), ws.datain);
    }
    void encodeFrameTooLong()
    {
        ClientFrame ws;
        ws.datain = QByteArray(65536, 'x');
        QCOMPARE(WS_Encode(ws), 0);
        QVERIFY(ws.dataout.isEmpty());
    }
    void encodeFrameFreshMask()
    {
        QSet<QByteArray> keys;
        for (int i = 0; i < 20; ++i) {
            ClientFrame ws;
            ws.datain = QByteArray(352, 'A');
            WS_Encode(ws);
            keys.insert(ws.dataout.mid(4, 4));
        }
        QVERIFY(keys.size() > 1);
    }

    void parser_data()
    {
        QTest::addColumn<QList<QByteArray>>("reads");
        QTest::addColumn<int>("result"); // WsFrameParser::Result of the last read
        QTest::addColumn<QList<QByteArray>>("payloads");
        QTest::addColumn<QList<int>>("opcodes");
        using L = QList<QByteArray>;
        const QByteArray big(300, 'b');
        const QByteArray bigFrame = hex("817e012c") + big;
        QTest::newRow("one frame in one read")
            << L{hex("8103") + "abc"} << 0 << L{"abc"} << QList<int>{1};
        QTest::newRow("two frames in one read, the second kept")
            << L{hex("8103") + "abc" + hex("8102") + "de"} << 0 << L{"abc", "de"}
            << QList<int>{1, 1};
        QTest::newRow("16-bit length") << L{bigFrame} << 0 << L{big} << QList<int>{1};
        QTest::newRow("frame split inside the 16-bit length")
            << L{hex("817e01"), hex("2c") + big} << 0 << L{big} << QList<int>{1};
        QTest::newRow("frame split inside the payload")
            << L{bigFrame.left(100), bigFrame.mid(100)} << 0 << L{big} << QList<int>{1};
        QTest::newRow("incomplete frame waits")
            << L{bigFrame.left(200)} << 0 << L{} << QList<int>{};
        QTest::newRow("64-bit length refused")
            << L{hex("817f0000000000000003") + "abc"} << 1 << L{} << QList<int>{};
        QTest::newRow("masked server frame refused")
            << L{hex("818300000000") + "abc"} << 1 << L{} << QList<int>{};
        QTest::newRow("reserved bit refused") << L{hex("c103") + "abc"} << 1 << L{} << QList<int>{};
        QTest::newRow("reserved opcode refused")
            << L{hex("8303") + "abc"} << 1 << L{} << QList<int>{};
        QTest::newRow("control frame over 125 bytes refused")
            << L{hex("897e007e") + QByteArray(126, 'p')} << 1 << L{} << QList<int>{};
        QTest::newRow("fragmented control frame refused")
            << L{hex("0900")} << 1 << L{} << QList<int>{};
        QTest::newRow("fragments joined into one message")
            << L{hex("0103") + "abc" + hex("8002") + "de"} << 0 << L{"abcde"} << QList<int>{1};
        QTest::newRow("ping between fragments comes first")
            << L{hex("0103") + "abc" + hex("8901") + "p" + hex("8002") + "de"} << 0
            << L{"p", "abcde"} << QList<int>{9, 1};
        QTest::newRow("continuation without a start refused")
            << L{hex("8002") + "de"} << 1 << L{} << QList<int>{};
        QTest::newRow("new message inside a fragmented one refused")
            << L{hex("0103") + "abc" + hex("8102") + "de"} << 1 << L{} << QList<int>{};
        QTest::newRow("frames before a broken one are delivered")
            << L{hex("8102") + "ok" + hex("817f")} << 1 << L{"ok"} << QList<int>{1};
        QTest::newRow("nothing accepted after an error")
            << L{hex("817f"), hex("8102") + "ok"} << 1 << L{} << QList<int>{};
        QTest::newRow("close, ping and pong frames")
            << L{hex("880203e8") + hex("8900") + hex("8a01") + "x"} << 0 << L{hex("03e8"), "", "x"}
            << QList<int>{8, 9, 10};

        // Over 64 KiB in fragments of 65535 bytes.
        const QByteArray chunk(65535, 'z');
        QTest::newRow("message over 64 KiB refused as too big")
            << L{hex("017effff") + chunk, hex("007effff") + chunk} << 2 << L{} << QList<int>{};
    }
    void parser()
    {
        QFETCH(QList<QByteArray>, reads);
        QFETCH(int, result);
        QFETCH(QList<QByteArray>, payloads);
        QFETCH(QList<int>, opcodes);
        WsFrameParser parser;
        QList<WsFrameParser::Frame> frames;
        WsFrameParser::Result last = WsFrameParser::Result::Ok;
        for (const QByteArray& read : reads)
            last = parser.feed(read, frames);
        QCOMPARE(int(last), result);
        QCOMPARE(frames.size(), payloads.size());
        for (qsizetype i = 0; i < frames.size(); ++i) {
            QCOMPARE(frames.at(i).payload, payloads.at(i));
            QCOMPARE(int(frames.at(i).opcode), opcodes.at(i));
        }
        if (last != WsFrameParser::Result::Ok)
            QCOMPARE(parser.buffered(), 0); // nothing kept that could be read past
    }
    void parserAnyCut()
    {
        // An envelope frame and a short one, cut into two reads at every position.
        const QByteArray text = QByteArray(352, 'Q');
        const QByteArray stream = hex("817e0160") + text + hex("8104") + "tail";
        for (qsizetype cut = 0; cut <= stream.size(); ++cut) {
            WsFrameParser parser;
            QList<WsFrameParser::Frame> frames;
            QCOMPARE(parser.feed(stream.left(cut), frames), WsFrameParser::Result::Ok);
            QCOMPARE(parser.feed(stream.mid(cut), frames), WsFrameParser::Result::Ok);
            QCOMPARE(frames.size(), 2);
            QCOMPARE(frames.at(0).payload, text);
            QCOMPARE(frames.at(1).payload, QByteArray("tail"));
            QCOMPARE(parser.buffered(), 0);
        }
    }

    void envelopeAssembly_data()
    {
        QTest::addColumn<QList<QByteArray>>("payloads");
        QTest::addColumn<QList<int>>("completedAfter"); // index of the payload completing each
        QTest::addColumn<QList<QByteArray>>("envelopes");
        using L = QList<QByteArray>;
        QByteArray a(263, '\0');
        QByteArray b(263, '\0');
        for (int i = 0; i < 263; ++i) {
            a[i] = char(i);
            b[i] = char(255 - i);
        }
        QTest::newRow("one frame of 263 bytes completes at once")
            << L{a.toBase64()} << QList<int>{0} << L{a};
        QTest::newRow("131 and 132 bytes are joined")
            << L{a.left(131).toBase64(), a.mid(131).toBase64()} << QList<int>{1} << L{a};
        QTest::newRow("132 and 131 bytes are joined")
            << L{a.left(132).toBase64(), a.mid(132).toBase64()} << QList<int>{1} << L{a};
        QTest::newRow("a first half alone completes nothing")
            << L{a.left(131).toBase64()} << QList<int>{} << L{};
        QTest::newRow("a stale half does not spoil the next reply")
            << L{b.left(100).toBase64(), a.left(131).toBase64(), a.mid(131).toBase64()}
            << QList<int>{2} << L{a};
        QTest::newRow("a whole envelope drops a waiting half")
            << L{b.left(131).toBase64(), a.toBase64(), b.mid(131).toBase64()} << QList<int>{1}
            << L{a};
        QTest::newRow("over 263 bytes dropped, the next whole one taken")
            << L{QByteArray(300, 'x').toBase64(), a.toBase64()} << QList<int>{1} << L{a};
        QTest::newRow("text that is not base64 dropped")
            << L{QByteArray("not base64!"), b.toBase64()} << QList<int>{1} << L{b};
        QTest::newRow("a second envelope is signalled once, by its own bytes")
            << L{a.toBase64(), b.left(131).toBase64(), b.mid(131).toBase64()} << QList<int>{0, 2}
            << L{a, b};
    }
    void envelopeAssembly()
    {
        QFETCH(QList<QByteArray>, payloads);
        QFETCH(QList<int>, completedAfter);
        QFETCH(QList<QByteArray>, envelopes);
        EnvelopeBuffer wsd;
        QList<int> when;
        QList<QByteArray> got;
        for (int i = 0; i < payloads.size(); ++i) {
            if (std::optional<QByteArray> envelope = wsd.addPayload(payloads.at(i))) {
                when.append(i);
                got.append(*envelope);
            }
        }
        QCOMPARE(when, completedAfter);
        QCOMPARE(got, envelopes);
    }

    void validation_data()
    {
        QTest::addColumn<int>("kind"); // 0 identifier, 1 host, 2 code
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("valid");
        QTest::newRow("identifier of 32 letters and digits") << 0 << kPanelId << true;
        QTest::newRow("identifier in lower case") << 0 << kPanelId.toLower() << true;
        QTest::newRow("identifier of 31 characters") << 0 << kPanelId.left(31) << false;
        QTest::newRow("identifier of 33 characters") << 0 << kPanelId + u'0' << false;
        QTest::newRow("identifier carrying a header line")
            << 0 << kPanelId.left(16) + QStringLiteral("\r\nX-Evil: 1234") + kPanelId.left(3)
            << false;
        QTest::newRow("identifier with a blank") << 0 << kPanelId.left(31) + u' ' << false;
        QTest::newRow("identifier with a query separator")
            << 0 << kPanelId.left(31) + u'&' << false;
        QTest::newRow("identifier with a non-ASCII letter")
            << 0 << kPanelId.left(31) + QChar(0x00D1) << false;
        QTest::newRow("host name") << 1 << QStringLiteral("relay.example.test") << true;
        QTest::newRow("host localhost") << 1 << QStringLiteral("localhost") << true;
        QTest::newRow("host IPv4 address") << 1 << QStringLiteral("127.0.0.1") << true;
        QTest::newRow("host empty") << 1 << QString() << false;
        QTest::newRow("host with a header line")
            << 1 << QStringLiteral("relay.test\r\nX-Evil: 1") << false;
        QTest::newRow("host with a path") << 1 << QStringLiteral("relay.test/ws") << false;
        QTest::newRow("host with a port") << 1 << QStringLiteral("relay.test:443") << false;
        QTest::newRow("host with an empty label") << 1 << QStringLiteral("relay..test") << false;
        QTest::newRow("host label starting with a hyphen")
            << 1 << QStringLiteral("-relay.test") << false;
        QTest::newRow("host label over 63 characters")
            << 1 << QString(64, u'a') + QStringLiteral(".test") << false;
        QTest::newRow("host that is a broken address") << 1 << QStringLiteral("300.1.1.1") << false;
        QTest::newRow("code of digits") << 2 << QStringLiteral("123456") << true;
        QTest::newRow("code with a blank and a colon") << 2 << QStringLiteral("12 :56") << true;
        QTest::newRow("code with a line feed") << 2 << QStringLiteral("12\n456") << false;
        QTest::newRow("code with a non-ASCII letter")
            << 2 << QStringLiteral("12") + QChar(0x00F1) << false;
    }
    void validation()
    {
        QFETCH(int, kind);
        QFETCH(QString, value);
        QFETCH(bool, valid);
        switch (kind) {
        case 0: QCOMPARE(isValidPanelId(value), valid); break;
        case 1: QCOMPARE(isValidRelayHost(value), valid); break;
        default: QCOMPARE(isValidRelayCode(value), valid); break;
        }
    }

    void relaySettings_data()
    {
        QTest::addColumn<QVariant>("host");
        QTest::addColumn<QVariant>("port");
        QTest::addColumn<QVariant>("origin");
        QTest::addColumn<int>("expectedPort");
        QTest::addColumn<QString>("expectedOrigin");
        const QVariant none;
        const QString host = QStringLiteral("relay.example.test");
        QTest::newRow("nothing stored: port 443") << none << none << none << 443 << QString();
        QTest::newRow("port and origin stored")
            << QVariant(host) << QVariant(8443) << QVariant(QStringLiteral("o.example.test"))
            << 8443 << QStringLiteral("o.example.test");
        QTest::newRow("origin defaults to the relay host")
            << QVariant(host) << QVariant(QStringLiteral(" 443 ")) << none << 443 << host;
        QTest::newRow("port that is not a number is no port")
            << QVariant(host) << QVariant(QStringLiteral("44x")) << none << 0 << host;
        QTest::newRow("port out of range is no port")
            << QVariant(host) << QVariant(70000) << none << 0 << host;
    }
    void relaySettings()
    {
        QFETCH(QVariant, host);
        QFETCH(QVariant, port);
        QFETCH(QVariant, origin);
        QFETCH(int, expectedPort);
        QFETCH(QString, expectedOrigin);
        {
            auto settings = programSettings();
            settings->clear();
            const auto put = [&](const char* key, const QVariant& value) {
                if (value.isValid())
                    settings->setValue(QString::fromLatin1(key), value);
            };
            put("RelayHost", host);
            put("RelayPort", port);
            put("RelayOrigin", origin);
            settings->setValue(QStringLiteral("RelayCaFile"), QStringLiteral("/tmp/ca.pem"));
        }
        const RelaySettings relay = readRelaySettings();
        QCOMPARE(relay.host, host.toString());
        QCOMPARE(relay.port, expectedPort);
        QCOMPARE(relay.origin, expectedOrigin);
        QCOMPARE(relay.caFile, QStringLiteral("/tmp/ca.pem"));
        programSettings()->clear();
    }

    // ------------------------------------------------------------------ through the test relay

    void connectStatusLine_data()
    {
        QTest::addColumn<RelayBehaviour>("behaviour");
        QTest::addColumn<bool>("up");
        RelayBehaviour b;
        QTest::newRow("status line as written by the relay") << b << true;
        b.statusLine = "http/1.1 101 switching protocols";
        QTest::newRow("status line in lower case accepted") << b << true;
        b.statusLine = "HTTP/1.1 101 SWITCHING PROTOCOLS";
        QTest::newRow("status line in upper case accepted") << b << true;
        b = {};
        b.refuseUpgrade = true;
        QTest::newRow("upgrade refused with 403") << b << false;
        b = {};
        b.statusLine = "HTTP/1.1 200 OK";
        QTest::newRow("answer that is not an upgrade") << b << false;
    }
    void connectStatusLine()
    {
        QFETCH(RelayBehaviour, behaviour);
        QFETCH(bool, up);
        TestRelay relay;
        QVERIFY(relay.start());
        relay.setBehaviour(behaviour);
        auto ws = client(relay);
        QCOMPARE(ws->Connect(), up ? hsConnected : hsDisconnected);
        QCOMPARE(ws->status(), up ? hsConnected : hsDisconnected);
        // What went on the wire is the request as built, with the codes as credentials.
        QTRY_COMPARE(relay.upgradeRequest(), ws->HTTP);
        QCOMPARE(relay.credentials(), QStringLiteral("1234:567890"));
        if (up) {
            QCOMPARE(settledMessages(), QStringList());
            QCOMPARE(ws->SendCmd(request(3, 0), true), 1);
        } else {
            QCOMPARE(settledMessages(), QStringList{relayTextNoMatchHandshake()});
            QTRY_COMPARE(relay.connectionsOpen(), 0); // the socket is closed
            QCOMPARE(ws->SendCmd(request(3, 0), true), 0);
        }
    }

    void connectFailures_data()
    {
        QTest::addColumn<int>("setup"); // 0 other host cert, 1 CA not trusted, 2 closed port,
                                        // 3 upgrade never answered, 4 host name not found
        QTest::addColumn<bool>("handshakeText");
        QTest::addColumn<QString>("text"); // the platform's reason; empty: any but the generic one
        QTest::newRow("certificate for another host name refused") << 0 << false << QString();
        QTest::newRow("certificate from an untrusted CA refused") << 1 << false << QString();
        QTest::newRow("nothing listening on the port: the refusal, not a generic failure")
            << 2 << false << QStringLiteral("Connection refused");
        QTest::newRow("upgrade never answered times out") << 3 << true << QString();
        QTest::newRow("host name that does not resolve: not found, not a generic failure")
            << 4 << false << QStringLiteral("Host not found");
    }
    void connectFailures()
    {
        QFETCH(int, setup);
        QFETCH(bool, handshakeText);
        QFETCH(QString, text);
        TestRelay relay;
        QVERIFY(relay.start(setup == 0));
        RelayBehaviour b;
        b.silentUpgrade = setup == 3;
        relay.setBehaviour(b);
        auto ws = client(relay);
        // The refusal and the failed lookup come long before this; the margin is for a loaded
        // machine, where a late answer would otherwise read as a time-out.
        ws->connectTimeout = setup == 2 || setup == 4 ? 3500ms : 1500ms;
        if (setup == 1)
            ws->CaFile.clear();
        if (setup == 2) {
            QTcpServer closed; // a loopback port that was free a moment ago
            QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
            ws->Port = closed.serverPort();
            closed.close();
        }
        if (setup == 4)
            ws->Host = QStringLiteral("kestrova-relay.invalid"); // a name that never resolves
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(ws->Connect(), hsDisconnected);
        QVERIFY(timer.elapsed() < 6000);
        QCOMPARE(ws->status(), hsDisconnected);
        const QStringList messages = settledMessages();
        QCOMPARE(messages.size(), 1);
        if (handshakeText)
            QCOMPARE(messages.first(), relayTextNoMatchHandshake());
        else if (!text.isEmpty())
            QCOMPARE(messages.first(), text);
        else
            QVERIFY(!messages.first().isEmpty() && messages.first() != u"Connection failed");
        if (setup <= 1)
            QCOMPARE(relay.upgradeRequest(), QByteArray()); // no codes to an unverified peer
        QCOMPARE(ws->SendCmd(request(3, 0), true), 0);
        QTRY_COMPARE(relay.connectionsOpen(), 0);
    }

    void invalidInstallationData_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("psw");
        QTest::addColumn<QString>("text");
        const QString ok = QStringLiteral("1234");
        QTest::newRow("identifier of 31 characters")
            << kPanelId.left(31) << ok << ok << relayTextPanelData();
        QTest::newRow("identifier carrying a header line")
            << kPanelId.left(30) + QStringLiteral("\r\n") << ok << ok << relayTextPanelData();
        QTest::newRow("installer code with a control character")
            << kPanelId << QStringLiteral("12\r4") << ok << relayTextPanelData();
        QTest::newRow("remote code outside ASCII")
            << kPanelId << ok << QStringLiteral("12") + QChar(0x00E9) << relayTextPanelData();
    }
    void invalidInstallationData()
    {
        QFETCH(QString, id);
        QFETCH(QString, user);
        QFETCH(QString, psw);
        QFETCH(QString, text);
        TestRelay relay;
        QVERIFY(relay.start());
        auto ws = client(relay);
        ws->ID = id;
        ws->ConvUserPasswor(user, psw);
        QCOMPARE(ws->Connect(), hsDisconnected);
        QCOMPARE(settledMessages(), QStringList{text});
        QCOMPARE(relay.connectionsAccepted(), 0);
    }
    void invalidHostNotContacted()
    {
        TestRelay relay;
        QVERIFY(relay.start());
        auto ws = client(relay);
        ws->Host = QStringLiteral("localhost\r\nX-Evil: 1");
        QCOMPARE(ws->Connect(), hsDisconnected);
        QCOMPARE(settledMessages().size(), 1);
        QCOMPARE(relay.connectionsAccepted(), 0);
    }

    void roundTrip_data()
    {
        QTest::addColumn<RelayBehaviour>("behaviour");
        RelayBehaviour b;
        QTest::newRow("whole envelope in one frame") << b;
        b.splitReplies = true;
        QTest::newRow("envelope split over two frames") << b;
        b.coalesce = true;
        QTest::newRow("both halves coalesced in one read") << b;
        b = {};
        b.splitWrites = true;
        QTest::newRow("frame split over two reads") << b;
        b.splitReplies = true;
        QTest::newRow("two frames, each split over reads") << b;
        b = {};
        b.pingBeforeReply = true;
        b.coalesce = true;
        QTest::newRow("ping and reply in one read") << b;
    }
    void roundTrip()
    {
        QFETCH(RelayBehaviour, behaviour);
        TestRelay relay;
        QVERIFY(relay.start());
        relay.setBehaviour(behaviour);
        relay.setAnswer(panelAnswer);
        auto ws = client(relay);
        QCOMPARE(ws->Connect(), hsConnected);
        for (quint8 command : {quint8(1), quint8(3), quint8(24)}) {
            const QByteArray sent = request(command, 2);
            QCOMPARE(ws->SendCmd(sent, true), 1);
            QByteArray frame;
            QCOMPARE(ws->receiveFrame(frame, 3s), 71);
            QCOMPARE(frame, innerFrame(panelAnswer(sent)));
            QCOMPARE(relay.requests().last(), sent);
        }
        QCOMPARE(relay.unmaskedFrames(), 0);
        for (const QByteArray& raw : relay.rawFrames()) {
            if (quint8(raw.at(0)) == 0x81)
                QCOMPARE(raw.left(4), hex("81fe0160")); // 352 characters, masked
        }
        if (behaviour.pingBeforeReply)
            QTRY_COMPARE(relay.pongPayloads(), (QList<QByteArray>{"hb", "hb", "hb"}));
        QCOMPARE(settledMessages(0), QStringList());
    }

    void replyBeforeWaitIsKept()
    {
        TestRelay relay;
        QVERIFY(relay.start());
        relay.setAnswer(panelAnswer);
        auto ws = client(relay);
        QCOMPARE(ws->Connect(), hsConnected);
        const QByteArray sent = request(5, 1);
        QCOMPARE(ws->SendCmd(sent, true), 1);
        QTest::qWait(300); // the reply is in before anybody waits
        QByteArray frame;
        QCOMPARE(ws->receiveFrame(frame, 0ms), 71);
        QCOMPARE(frame, innerFrame(panelAnswer(sent)));
        // Taken once: a later wait sees nothing, even after control frames.
        relay.sendPing("x");
        QCOMPARE(ws->receiveFrame(frame, 300ms), 0);
    }

    void lateReply_data()
    {
        QTest::addColumn<bool>("pauseBeforeNext");
        QTest::newRow("late reply during the next wait is taken by it") << false;
        QTest::newRow("stale reply that came before the next request is dropped") << true;
    }
    void lateReply()
    {
        QFETCH(bool, pauseBeforeNext);
        TestRelay relay;
        QVERIFY(relay.start());
        RelayBehaviour b;
        b.replyDelayMs = 500;
        relay.setBehaviour(b);
        relay.setAnswer(panelAnswer);
        auto ws = client(relay);
        QCOMPARE(ws->Connect(), hsConnected);
        const QByteArray first = request(3, 0);
        const QByteArray second = request(4, 0);
        QByteArray frame;
        QCOMPARE(ws->SendCmd(first, true), 1);
        QCOMPARE(ws->receiveFrame(frame, 100ms), 0); // gave up before the reply came
        if (pauseBeforeNext)
            QTest::qWait(700);
        QCOMPARE(ws->SendCmd(second, true), 1);
        QCOMPARE(ws->receiveFrame(frame, 2s), 71);
        if (!pauseBeforeNext) {
            QCOMPARE(frame, innerFrame(panelAnswer(first))); // the caller sees the wrong echo
            QCOMPARE(ws->receiveFrame(frame, 2s), 71);
        }
        QCOMPARE(frame, innerFrame(panelAnswer(second)));
        QCOMPARE(ws->receiveFrame(frame, 200ms), 0); // each reply handed over once
    }

    void wrongEcho()
    {
        TestRelay relay;
        QVERIFY(relay.start());
        RelayBehaviour b;
        b.wrongEcho = true;
        relay.setBehaviour(b);
        relay.setAnswer(panelAnswer);
        auto ws = client(relay);
        QCOMPARE(ws->Connect(), hsConnected);
        QCOMPARE(ws->SendCmd(request(3, 0), true), 1);
        QByteArray frame;
        QCOMPARE(ws->receiveFrame(frame, 2s), 71);
        QCOMPARE(quint8(frame.at(4)), quint8(4));
    }

    void oversizedInnerFrame_data()
    {
        QTest::addColumn<int>("dataLength");
        QTest::addColumn<int>("result");
        QTest::newRow("121 data bytes fill the reply buffer") << 121 << 128;
        QTest::newRow("122 data bytes refused") << 122 << int(RelayClient::kReplyRefused);
        QTest::newRow("255 data bytes, frame past the envelope refused")
            << 255 << int(RelayClient::kReplyRefused);
    }
    void oversizedInnerFrame()
    {
        QFETCH(int, dataLength);
        QFETCH(int, result);
        TestRelay relay;
        QVERIFY(relay.start());
        relay.setAnswer([dataLength](const QByteArray&) {
            QByteArray envelope = testEnvelope(testPanelFrame(0, 3, QByteArray(121, 'd')));
            envelope[7] = char(dataLength);
            return envelope;
        });
        auto ws = client(relay);
        QCOMPARE(ws->Connect(), hsConnected);
        QCOMPARE(ws->SendCmd(request(3, 0), true), 1);
        QByteArray frame("untouched");
        QCOMPARE(ws->receiveFrame(frame, 2s), result);
        if (result < 0)
            QCOMPARE(frame, QByteArray("untouched"));
        else
            QCOMPARE(frame.size(), result);
    }

    void centralIsNull()
    {
        TestRelay relay;
        QVERIFY(relay.start());
        RelayBehaviour b;
        b.centralIsNull = true;
        relay.setBehaviour(b);
        auto ws = client(relay);
        QCOMPARE(ws->Connect(), hsConnected);
        QCOMPARE(ws->SendCmd(request(0, 0), true), 1);
        QElapsedTimer timer;
        timer.start();
        QByteArray frame;
        QCOMPARE(ws->receiveFrame(frame, 5s), 0);
        QVERIFY2(timer.elapsed() < 2000, "the wait must end when the link ends");
        QTRY_COMPARE(ws->status(), hsDisconnected);
        QCOMPARE(settledMessages(400), QStringList{relayTextSystemOffline()});
        QTRY_COMPARE(relay.closeFrames(), 1);
        QTRY_COMPARE(relay.connectionsOpen(), 0);
        QCOMPARE(ws->SendCmd(request(0, 0), true), 0);
        QCOMPARE(settledMessages(), QStringList());
    }
    void centralIsNullBehindUpgrade()
    {
        TestRelay relay;
        QVERIFY(relay.start());
        RelayBehaviour b;
        b.centralIsNullOnUpgrade = true;
        relay.setBehaviour(b);
        auto ws = client(relay);
        QCOMPARE(ws->Connect(), hsDisconnected);
        QCOMPARE(settledMessages(400), QStringList{relayTextSystemOffline()});
        QTRY_COMPARE(relay.connectionsOpen(), 0);
    }

    void relayEndsLink_data()
    {
        QTest::addColumn<int>("how"); // 0 close frame, 1 dropped, 2 close instead of a reply,
                                      // 3 dropped instead of a reply
        QTest::newRow("relay sends a close frame") << 0;
        QTest::newRow("relay drops the connection") << 1;
        QTest::newRow("relay closes while a reply is awaited") << 2;
        QTest::newRow("relay drops while a reply is awaited") << 3;
    }
    void relayEndsLink()
    {
        QFETCH(int, how);
        TestRelay relay;
        QVERIFY(relay.start());
        RelayBehaviour b;
        b.closeOnRequest = how == 2;
        b.dropOnRequest = how == 3;
        relay.setBehaviour(b);
        relay.setAnswer(panelAnswer);
        auto ws = client(relay);
        QCOMPARE(ws->Connect(), hsConnected);
        QByteArray frame;
        if (how <= 1) {
            how == 0 ? relay.sendClose() : relay.dropConnections();
        } else {
            QCOMPARE(ws->SendCmd(request(3, 0), true), 1);
            QElapsedTimer timer;
            timer.start();
            QCOMPARE(ws->receiveFrame(frame, 5s), 0);
            QVERIFY(timer.elapsed() < 2000);
        }
        QTRY_COMPARE(ws->status(), hsDisconnected);
        QCOMPARE(settledMessages(400), QStringList{relayTextCloudExpired()});
        if (how == 0 || how == 2)
            QTRY_COMPARE(relay.closeFrames(), 1); // the close was answered
        QCOMPARE(ws->SendCmd(request(3, 0), true), 0);
        QCOMPARE(ws->receiveFrame(frame, 1s), 0);
        ws->Disconnect();
        QCOMPARE(settledMessages(), QStringList());
    }

    void ownDisconnectShowsNothing()
    {
        TestRelay relay;
        QVERIFY(relay.start());
        auto ws = client(relay);
        QCOMPARE(ws->Connect(), hsConnected);
        QTRY_COMPARE(relay.connectionsOpen(), 1);
        ws->Disconnect();
        QCOMPARE(ws->status(), hsDisconnected);
        QTRY_COMPARE(relay.connectionsOpen(), 0);
        QCOMPARE(settledMessages(400), QStringList());
        QByteArray frame;
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(ws->receiveFrame(frame, 5s), 0);
        QVERIFY(timer.elapsed() < 1000);
        QCOMPARE(ws->SendCmd(request(3, 0), true), 0);
        // The same client can be opened again.
        QCOMPARE(ws->Connect(), hsConnected);
        QTRY_COMPARE(relay.connectionsOpen(), 1);
    }

    void sendWhileDisconnectedWritesNothing()
    {
        TestRelay relay;
        QVERIFY(relay.start());
        auto ws = client(relay);
        QCOMPARE(ws->SendCmd(request(3, 0), true), 0);
        QByteArray frame;
        QCOMPARE(ws->receiveFrame(frame, 1s), 0);
        QCOMPARE(relay.connectionsAccepted(), 0);
    }

    void pingAnswered()
    {
        TestRelay relay;
        QVERIFY(relay.start());
        auto ws = client(relay);
        QCOMPARE(ws->Connect(), hsConnected);
        relay.sendPing("abc");
        QTRY_COMPARE(relay.pongPayloads(), QList<QByteArray>{"abc"});
        QCOMPARE(ws->status(), hsConnected);
    }

    void protocolErrorClosesLink_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("code");
        QTest::newRow("masked server frame") << hex("818300000000") + "abc" << hex("03ea");
        QTest::newRow("64-bit length") << hex("817f0000000000000003") + "abc" << hex("03ea");
        const QByteArray chunk(65535, 'z');
        QTest::newRow("message over 64 KiB")
            << hex("017effff") + chunk + hex("007effff") + chunk << hex("03f1");
    }
    void protocolErrorClosesLink()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, code);
        TestRelay relay;
        QVERIFY(relay.start());
        auto ws = client(relay);
        QCOMPARE(ws->Connect(), hsConnected);
        relay.sendRaw(bytes);
        QTRY_COMPARE(ws->status(), hsDisconnected);
        QTRY_COMPARE(relay.closeFrames(), 1);
        const QByteArray close = relay.rawFrames().last();
        QCOMPARE(quint8(close.at(0)), quint8(0x88));
        QCOMPARE(unmaskedPayload(close), code);
        QCOMPARE(settledMessages(), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestRelayClient)
#include "tst_relayclient.moc"
