#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <mutex>
#include <optional>

namespace kestrova::test {

// A panel that speaks the request/reply protocol. It answers logins with a chosen status byte,
// serves the status command from a 448-byte status record, stores written blocks per command
// and part and returns them on reads, and can misbehave on purpose: stay silent, corrupt a byte,
// echo another command, answer with a status code or with raw bytes. Thread-safe: the
// pseudo-terminal host answers from its own thread.
class SimulatedPanel {
public:
    SimulatedPanel();

    // Status byte of every login reply (an 8-byte status-shaped frame); 0x00 by default.
    void setLoginStatus(quint8 status);
    // Answers logins with an ordinary frame carrying `data` instead (DATALENGTH = its size).
    void setLoginReplyData(const QByteArray& data);
    // The live status; command 1 part p returns bytes p*64 .. p*64+63.
    void setStatusRecord(const QByteArray& record);
    QByteArray statusRecord() const;
    // The event memory, 9-byte records: command 50 serves seven of them per part, the part
    // number taken from DATA; beyond the memory's end the records are zeros.
    void setEventMemory(const QByteArray& records);
    // Answers every request of `command` with an 8-byte status reply carrying `status`.
    void setStatusReplyFor(int command, quint8 status);
    void clearStatusReplyFor(int command);
    // Status code of the replies to writes (0x00 by default).
    void setWriteStatus(quint8 status);

    // The next `count` requests get no reply at all.
    void staySilent(int count);
    // In the next `count` replies, the byte at `offset` (negative: from the end) is XORed.
    void corruptReplies(int count, int offset, quint8 mask = 0x01);
    // The next `count` replies carry `command` in COMMAND2 instead of the request's.
    void echoOtherCommand(int count, int command);
    // The next reply is exactly these bytes (queued; one per request).
    void queueRawReply(const QByteArray& bytes);
    // Bytes sent right after the next reply, as if the panel talked on.
    void appendAfterNextReply(const QByteArray& bytes);

    // What was stored by writes (or set here); reads of a block never written return zeros.
    // For the commands the panel knows (blockSize), a write of another size or of a part the
    // command does not have is refused with status 0x83 and not stored. The wireless device
    // types (38, 58) refuse every write; levels and supervision (39, 41, 59) take a write and
    // keep what was set, as a panel that measures them.
    QByteArray storedBlock(int command, int part) const;
    void setStoredBlock(int command, int part, const QByteArray& block);
    int storedBlockCount() const;
    // The blocks a panel holds once a new installation has been written to it (the zone,
    // output, partition, user, peripheral, parameter and communication commands so far),
    // written out by hand from the command tables.
    void seedNewInstallation();
    // DATA size of a part of a command the panel knows; nullopt for a command it does not know
    // (any size is taken) and for a part the command does not have.
    static std::optional<int> blockSize(int command, int part);
    static bool knowsCommand(int command);
    // Write requests refused for their size, part or command, in order.
    QList<QByteArray> refusedWrites() const;

    // Every request frame received, in order.
    QList<QByteArray> requests() const;
    int requestCount() const;
    void clearRequests();
    // Bytes of every reply sent since the requests were last cleared.
    qint64 replyBytes() const;
    QByteArray lastLoginCode() const;

    // The reply to one request frame; empty when the panel stays silent.
    QByteArray answer(const QByteArray& request);

    // Length of the complete frame at the start of `buffer`, or nullopt while incomplete.
    static std::optional<int> completeFrameLength(const QByteArray& buffer);
    // Builds a reply frame (checksum and end byte included).
    static QByteArray replyFrame(int command1, int command2, const QByteArray& data);
    static QByteArray statusReply(quint8 status);

private:
    QByteArray answerLocked(const QByteArray& request);

    mutable std::mutex m_mutex;
    quint8 m_loginStatus = 0x00;
    std::optional<QByteArray> m_loginReplyData;
    QByteArray m_status;
    QByteArray m_events;
    QMap<int, quint8> m_statusReplies;
    quint8 m_writeStatus = 0x00;
    int m_silent = 0;
    int m_corruptCount = 0;
    int m_corruptOffset = 0;
    quint8 m_corruptMask = 0x01;
    int m_echoCount = 0;
    int m_echoCommand = 0;
    QList<QByteArray> m_rawReplies;
    QByteArray m_after;
    QMap<QPair<int, int>, QByteArray> m_blocks;
    QList<QByteArray> m_requests;
    qint64 m_replyBytes = 0;
    QList<QByteArray> m_refusedWrites;
    QByteArray m_loginCode;
};

} // namespace kestrova::test
