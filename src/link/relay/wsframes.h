#pragma once

// WebSocket frames of the relay link: the client's masked frames, the server frames' parser,
// and the base64 text in which envelopes travel.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace kestrova {

// WebSocket opcodes.
enum TOtp : quint8 {
    CONT_OP = 0,
    TEXT_OP = 1,
    BINARY_OP = 2,
    RES1_OP = 3,
    RES2_OP = 4,
    RES3_OP = 5,
    RES4_OP = 6,
    RES5_OP = 7,
    CLOSE_OP = 8,
    PING_OP = 9,
    PONG_OP = 10,
    RES6_OP = 11,
    RES7_OP = 12,
    RES8_OP = 13,
    RES9_OP = 14,
    RES10_OP = 15,
};

// A message (after joining fragments) larger than this closes the connection.
constexpr int kMaxWsMessage = 64 * 1024;

// Base64 of the standard alphabet with "=" padding and no line breaks.
QByteArray B64EncodeBlock(QByteArrayView data);
// Decodes whole groups of four characters (a shorter trailing group is ignored); "=" in the third
// place of a group ends it after one byte, in the fourth after two. Returns the number of bytes
// produced into out, or -1 when a character is outside the alphabet.
int B64DecodeBlock(QByteArrayView text, QByteArray& out);

// Work area of one client frame.
struct ClientFrame {
    TOtp OptionCode = TEXT_OP;
    int len = 0;        // payload length
    QByteArray datain;  // payload to send
    QByteArray dataout; // the encoded frame
};

// Encodes ws.datain as one masked client frame (FIN set, opcode ws.OptionCode) into ws.dataout,
// with a fresh random masking key. Returns the frame length, 0 when the payload is over 65535.
int WS_Encode(ClientFrame& ws);

// Incremental parser of the frames a server sends: any number of frames per read, frames split
// over reads, 7- and 16-bit lengths, fragmented messages. A masked frame, a 64-bit length,
// reserved bits or opcodes, or a broken fragment sequence is a protocol error; a message over
// kMaxWsMessage is too big. After an error the parser refuses everything until reset().
class WsFrameParser {
public:
    struct Frame {
        TOtp opcode = TEXT_OP; // TEXT_OP/BINARY_OP for data (whole message), or a control opcode
        QByteArray payload;
    };
    enum class Result { Ok, ProtocolError, TooBig };

    Result feed(QByteArrayView bytes, QList<Frame>& frames);
    void reset();
    qsizetype buffered() const { return m_buffer.size(); }

private:
    QByteArray m_buffer;
    QByteArray m_message;
    TOtp m_messageOp = TEXT_OP;
    bool m_inMessage = false;
    Result m_failed = Result::Ok;
};

} // namespace kestrova
