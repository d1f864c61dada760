#include "link/relay/wsframes.h"

#include <QRandomGenerator>

#include <array>

namespace kestrova {

// ---------------------------------------------------------------------------------- base64

namespace {
constexpr char kB64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// "=" gives -1 as well, so the decoder must test for padding before it looks up the third and
// fourth characters.
int b64Value(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}
} // namespace

QByteArray B64EncodeBlock(QByteArrayView data)
{
    QByteArray out;
    out.reserve((data.size() + 2) / 3 * 4);
    for (qsizetype i = 0; i < data.size(); i += 3) {
        const qsizetype left = data.size() - i;
        const quint32 b0 = quint8(data[i]);
        const quint32 b1 = left > 1 ? quint8(data[i + 1]) : 0;
        const quint32 b2 = left > 2 ? quint8(data[i + 2]) : 0;
        // Missing bytes count as zero. The single byte 0x4D gives the group 0x4D0000, whose first
        // two indices are 19 and 16: "TQ==".
        const quint32 group = (b0 << 16) | (b1 << 8) | b2;
        out.append(kB64Alphabet[(group >> 18) & 0x3F]);
        out.append(kB64Alphabet[(group >> 12) & 0x3F]);
        out.append(left > 1 ? kB64Alphabet[(group >> 6) & 0x3F] : '=');
        out.append(left > 2 ? kB64Alphabet[group & 0x3F] : '=');
    }
    return out;
}

int B64DecodeBlock(QByteArrayView text, QByteArray& out)
{
    out.clear();
    out.reserve(text.size() / 4 * 3);
    for (qsizetype i = 0; i + 4 <= text.size(); i += 4) {
        const int v0 = b64Value(text[i]);
        const int v1 = b64Value(text[i + 1]);
        if (v0 < 0 || v1 < 0)
            return -1;
        // For "TQ==" this is (19 << 2) | (16 >> 4) = 77, the byte 0x4D again.
        out.append(char((v0 << 2) | (v1 >> 4)));
        // Padding ends this group only; the loop goes on with the next four characters.
        if (text[i + 2] == '=')
            continue;
        const int v2 = b64Value(text[i + 2]);
        if (v2 < 0)
            return -1;
        out.append(char(((v1 & 0x0F) << 4) | (v2 >> 2)));
        if (text[i + 3] == '=')
            continue;
        const int v3 = b64Value(text[i + 3]);
        if (v3 < 0)
            return -1;
        out.append(char(((v2 & 0x03) << 6) | v3));
    }
    return int(out.size());
}

// ---------------------------------------------------------------------------------- frames

int WS_Encode(ClientFrame& ws)
{
    const qsizetype length = ws.datain.size();
    ws.len = int(length);
    ws.dataout.clear();
    if (length > 65535)
        return 0;
    std::array<char, 4> key;
    const quint32 random = QRandomGenerator::system()->generate();
    for (int i = 0; i < 4; ++i)
        key[i] = char((random >> (8 * i)) & 0xFF);

    ws.dataout.reserve(length + 8);
    ws.dataout.append(char(0x80 | (ws.OptionCode & 0x0F)));
    if (length <= 125) {
        ws.dataout.append(char(0x80 | length));
    } else {
        ws.dataout.append(char(0xFE));
        ws.dataout.append(char((length >> 8) & 0xFF));
        ws.dataout.append(char(length & 0xFF));
    }
    ws.dataout.append(key.data(), 4);
    for (qsizetype i = 0; i < length; ++i)
        ws.dataout.append(char(ws.datain[i] ^ key[i % 4]));
    return int(ws.dataout.size());
}

// Appends to frames without clearing it; frames completed before an error in the same call stay in
// the list.
WsFrameParser::Result WsFrameParser::feed(QByteArrayView bytes, QList<Frame>& frames)
{
    if (m_failed != Result::Ok)
        return m_failed;
    m_buffer.append(bytes.data(), bytes.size());
    qsizetype pos = 0;
    // m_failed makes later calls return the same error at once, so nothing is parsed from the
    // middle of a broken stream.
    const auto fail = [&](Result why) {
        m_failed = why;
        m_buffer.clear();
        m_message.clear();
        return why;
    };
    while (m_buffer.size() - pos >= 2) {
        const quint8 b0 = quint8(m_buffer.at(pos));
        const quint8 b1 = quint8(m_buffer.at(pos + 1));
        if (b0 & 0x70) // no extension was negotiated
            return fail(Result::ProtocolError);
        if (b1 & 0x80) // a server never masks
            return fail(Result::ProtocolError);
        const bool fin = b0 & 0x80;
        const quint8 op = b0 & 0x0F;
        qsizetype header = 2;
        qsizetype length = b1 & 0x7F;
        if (length == 127)
            return fail(Result::ProtocolError);
        if (length == 126) {
            // pos still marks the start of this frame, so its header is read again when more bytes
            // have come.
            if (m_buffer.size() - pos < 4)
                break;
            length = (qsizetype(quint8(m_buffer.at(pos + 2))) << 8) | quint8(m_buffer.at(pos + 3));
            header = 4;
        }
        if (m_buffer.size() - pos < header + length)
            break;
        const QByteArray payload = m_buffer.mid(pos + header, length);
        pos += header + length;

        switch (op) {
        case CLOSE_OP:
        case PING_OP:
        case PONG_OP:
            // Control frames may arrive between the fragments of a message, so they leave
            // m_inMessage and m_message alone.
            if (!fin || length > 125)
                return fail(Result::ProtocolError);
            frames.append(Frame{TOtp(op), payload});
            break;
        case TEXT_OP:
        case BINARY_OP:
            if (m_inMessage)
                return fail(Result::ProtocolError);
            if (fin) {
                frames.append(Frame{TOtp(op), payload});
            } else {
                m_inMessage = true;
                // Continuation frames carry opcode 0, so the type has to be remembered from the
                // first fragment.
                m_messageOp = TOtp(op);
                m_message = payload;
            }
            break;
        case CONT_OP:
            if (!m_inMessage)
                return fail(Result::ProtocolError);
            // Tested before appending, so the joined message never grows past the limit. A lone
            // frame needs no test: its 16-bit length is at most 65535, below 65536.
            if (m_message.size() + payload.size() > kMaxWsMessage)
                return fail(Result::TooBig);
            m_message.append(payload);
            if (fin) {
                frames.append(Frame{m_messageOp, m_message});
                m_message.clear();
                m_inMessage = false;
            }
            break;
        default: return fail(Result::ProtocolError);
        }
    }
    // Complete frames are dropped in one go; an unfinished one stays at the front of the buffer.
    m_buffer.remove(0, pos);
    return Result::Ok;
}

void WsFrameParser::reset()
{
    m_buffer.clear();
    m_message.clear();
    m_inMessage = false;
    m_failed = Result::Ok;
}

} // namespace kestrova
