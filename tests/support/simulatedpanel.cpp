/*
 * Plays the panel's side of the link: it takes one request frame and returns the reply bytes, or
 * nothing when it stays silent. answer() locks the shared state, lets answerLocked() choose the
 * reply from the status record, the event memory or the stored blocks, and then applies the faults
 * a test has ordered. Blocks are keyed by command and part, and two tables give the part count and
 * size that requests for known commands must respect. Setters, getters and answer() share one
 * mutex, so a test can change the panel while another thread is asking it.
 */
#include "support/simulatedpanel.h"

#include "lang/vocabulary.h"
#include "link/frame.h"

#include <algorithm>
#include <iterator>

namespace kestrova::test {

namespace {

constexpr int BlockSize = 64;
constexpr quint8 RefusedStatus = 0x83;

// Valid parts run from 0 to parts - 1; {30, 3, 64} accepts parts 0, 1 and 2 with 64 bytes each.
struct KnownCommand {
    int command;
    int parts;
    int size; // of every part's DATA
};

// The commands whose blocks the panel checks. Each command group adds its own.
constexpr KnownCommand Known[] = {
    {3, 1, 64},
    {4, 1, 64},
    {5, 2, 64},
    {6, 3, 64},
    {7, 8, 64},
    {8, 8, 64},
    {9, 1, 64},
    {10, 2, 64},
    {11, 1, 64},
    {12, 1, 64},
    {13, 1, 34},
    {14, 1, 51},
    {15, 1, 51},
    {16, 1, 17},
    {17, 3, 64},
    {18, 3, 64},
    {19, 1, 64},
    {20, 1, 8},
    {21, 1, 64},
    {22, 1, 4},
    {23, 1, 32},
    {24, 16, 64},
    {25, 1, 64},
    {26, 1, 64},
    {27, 1, 64},
    {28, 11, 36},
    // phones, Contact ID, timers
    {30, 3, 64},
    {31, 1, 13},
    {32, 3, 64},
    {33, 3, 64},
    {34, 9, 64},
    {35, 3, 64},
    {36, 2, 64},
    {42, 2, 56},
    {43, 7, 64},
    {44, 56, 64},
    {45, 56, 17},
    {46, 1, 64},
    {47, 1, 56},
    {48, 1, 64},
    {49, 7, 64},
    // wireless
    {37, 16, 64},
    {38, 1, 64},
    {39, 1, 64},
    {40, 8, 64},
    {41, 1, 64},
    {57, 28, 64},
    {58, 2, 64},
    {59, 2, 64},
    {60, 14, 64},
    {61, 28, 64},
    {62, 60, 64},
};

// Peripherals, miscellaneous parameters, communication parameters and the dictionary.
constexpr KnownCommand KnownParameters[] = {
    {2, 2, 64},  {29, 1, 64}, {51, 6, 64}, {52, 47, 64},
    {53, 4, 64}, {54, 4, 64}, {55, 6, 64}, {56, 1, 64},
};

// What the panel measures itself: wireless device types, levels and supervision. The types
// cannot be written; a write of the others is taken and changes nothing.
constexpr int ReadOnlyCommands[] = {38, 58};
// 38 and 58 are listed here too, but answerLocked() refuses their writes before it looks at this
// list.
constexpr int MeasuredCommands[] = {38, 39, 41, 58, 59};

bool listed(const int* begin, const int* end, int command)
{
    return std::find(begin, end, command) != end;
}

// Searches both tables and gives null for a command in neither. Such a command is not refused: its
// blocks are stored in whatever size they are written.
const KnownCommand* known(int command)
{
    for (const KnownCommand& entry : Known) {
        if (entry.command == command)
            return &entry;
    }
    for (const KnownCommand& entry : KnownParameters) {
        if (entry.command == command)
            return &entry;
    }
    return nullptr;
}

QByteArray bytes(int count, quint8 value)
{
    return QByteArray(count, static_cast<char>(value));
}

// Works on the map directly without locking, so the caller must hold the panel's mutex.
void seedNewUsers(QMap<QPair<int, int>, QByteArray>& blocks)
{
    // The users of a new 64-user installation: "USUARIO N°n", user 1 a master in partitions and
    // groups 1..4 with the default user code, every other user without type and code; six-digit
    // codes, the default installer and reset codes after the users.
    for (int part = 0; part < 16; ++part) {
        QByteArray names = bytes(64, 0x00);
        for (int slot = 0; slot < 4; ++slot) {
            // Four names of 16 bytes share a block: part 2, slot 1 is user 4 * 2 + 1 + 1 = 10, at
            // byte 16. The replaced range is as long as the name, which keeps the block at 64
            // bytes.
            const QByteArray name = "USUARIO N\xB0" + QByteArray::number(4 * part + slot + 1);
            names.replace(16 * slot, name.size(), name);
        }
        blocks.insert({24, part}, names);
    }
    QByteArray first = bytes(64, 0x00);
    first[0] = 0x0F;
    blocks.insert({25, 0}, first);
    blocks.insert({26, 0}, first);
    QByteArray types = bytes(64, ' ');
    types[0] = 'M';
    blocks.insert({27, 0}, types);
    for (int part = 0; part < 11; ++part) {
        // A block holds six codes of six characters. Parts 0 to 9 cover users 1 to 60 and users 61
        // to 64 fill bytes 0 to 23 of part 10, so the two extra codes begin at byte 24.
        QByteArray codes = bytes(36, '-');
        if (part == 0)
            codes.replace(0, 6, "604287");
        if (part == 10)
            codes.replace(24, 12, "273914548126");
        blocks.insert({28, part}, codes);
    }
}

// Pads with zeros to 64 bytes: a text of 5 bytes gets 59. The text must not be longer than 64
// bytes, as nothing is cut here.
QByteArray textBlock(const QByteArray& text)
{
    return text + bytes(64 - int(text.size()), 0x00);
}

// Like seedNewUsers(), relies on the caller's lock and replaces blocks already stored under the
// same keys.
void seedNewParameters(QMap<QPair<int, int>, QByteArray>& blocks)
{
    // Peripherals of a new installation: keypad 1 fitted with its four sounds, nothing else
    // fitted, no key programmed.
    QByteArray devices = bytes(64, 0x00);
    devices[11] = 0x01;
    devices[12] = char(0xF0);
    blocks.insert({2, 0}, devices);
    blocks.insert({2, 1}, bytes(64, 0x00));

    // The general parameters of a new installation; the clock bytes as a panel set on
    // Sunday 5 May 2024 at 14:03:07 holds them.
    QByteArray parameters = bytes(64, 0x00);
    // Pairs of byte offset and value; offsets not listed stay zero. The clock is at 29 to 35, with
    // Sunday as 0 and the year as 24.
    const std::pair<int, int> values[] = {
        {1, 15}, {2, 45},  {4, 1},   {5, 1},  {9, 3},  {10, 5}, {11, 1},
        {13, 5}, {14, 1},  {16, 1},  {19, 1}, {20, 1}, {29, 0}, {30, 5},
        {31, 5}, {32, 24}, {33, 14}, {34, 3}, {35, 7}, {37, 1}, {39, 1},
    };
    for (const auto& [offset, value] : values)
        parameters[offset] = char(value);
    blocks.insert({29, 0}, parameters);

    // The communication parameters of a new installation (the shipped passwords and relay).
    blocks.insert({51, 0}, textBlock("tulvo"));
    blocks.insert({51, 1}, textBlock("administrator"));
    blocks.insert({51, 2}, textBlock("relay.sorvani.com:443"));
    blocks.insert({51, 3}, textBlock("ws/central?centralID="));
    QByteArray addresses = bytes(64, 0x00);
    const quint8 lan[] = {192, 168, 1, 10, 255, 255, 255, 0,   192, 168, 1, 1,
                          192, 168, 1, 1,  208, 67,  222, 222, 1,   0,   0, 1};
    // The 24 address bytes go to the front of the block and the other 40 stay zero.
    for (int i = 0; i < int(std::size(lan)); ++i)
        addresses[i] = char(lan[i]);
    blocks.insert({51, 4}, addresses);
    blocks.insert({51, 5}, bytes(64, 0x00));
    blocks.insert({53, 0}, bytes(64, 0x00));
    blocks.insert({53, 1}, textBlock("user name"));
    blocks.insert({53, 2}, textBlock("qebrimox"));
    blocks.insert({53, 3}, textBlock("apn"));
    for (int part = 0; part < 4; ++part)
        blocks.insert({54, part}, bytes(64, 0x00));
    QByteArray receivers = bytes(64, 0x00);
    receivers[0] = 60;
    blocks.insert({55, 0}, receivers);
    for (int part = 1; part < 6; ++part)
        blocks.insert({55, part}, bytes(64, 0x00));
    QByteArray priorities = bytes(64, 0x00);
    priorities[0] = 1;
    blocks.insert({56, 0}, priorities);

    // The built-in words of models 1 to 3, cut to the 16 bytes of a word.
    for (int part = 0; part < 47; ++part) {
        QByteArray words = bytes(64, 0x00);
        // Part 2, slot 1 is word 9, at byte 16. The second condition stops at the end of the
        // vocabulary, leaving the remaining slots zero.
        for (int slot = 0; slot < 4 && 4 * part + slot < VocabularyWords().size(); ++slot) {
            // Latin-1 needs one byte per character, so cutting to 16 characters before the
            // conversion keeps the word within its slot.
            const QByteArray word = VocabularyWords().at(4 * part + slot).left(16).toLatin1();
            words.replace(16 * slot, word.size(), word);
        }
        blocks.insert({52, part}, words);
    }
}

} // namespace

// The status record is seven blocks of 64 bytes. No other block is stored yet, and reading one
// gives zeros until it is seeded or written.
SimulatedPanel::SimulatedPanel() : m_status(448, '\0') {}

void SimulatedPanel::setLoginStatus(quint8 status)
{
    std::lock_guard lock(m_mutex);
    m_loginStatus = status;
    // Reply data set earlier would take precedence over the status, so it is dropped here.
    m_loginReplyData.reset();
}

void SimulatedPanel::setLoginReplyData(const QByteArray& data)
{
    std::lock_guard lock(m_mutex);
    m_loginReplyData = data;
}

void SimulatedPanel::setStatusRecord(const QByteArray& record)
{
    std::lock_guard lock(m_mutex);
    // The record is held at exactly 448 bytes: a longer one is cut and one of 100 bytes gets 348
    // zeros.
    m_status = record.left(448);
    m_status.append(QByteArray(448 - m_status.size(), '\0'));
}

QByteArray SimulatedPanel::statusRecord() const
{
    std::lock_guard lock(m_mutex);
    return m_status;
}

void SimulatedPanel::setEventMemory(const QByteArray& records)
{
    std::lock_guard lock(m_mutex);
    m_events = records;
}

// The status answers both reads and writes of the command until it is cleared, and nothing is
// stored meanwhile. The login, command 0, is handled earlier and is not affected.
void SimulatedPanel::setStatusReplyFor(int command, quint8 status)
{
    std::lock_guard lock(m_mutex);
    m_statusReplies.insert(command, status);
}

void SimulatedPanel::clearStatusReplyFor(int command)
{
    std::lock_guard lock(m_mutex);
    m_statusReplies.remove(command);
}

// Sets only the answer to an accepted write; the block is stored whatever the status says.
void SimulatedPanel::setWriteStatus(quint8 status)
{
    std::lock_guard lock(m_mutex);
    m_writeStatus = status;
}

// Swallows the next count requests, which still appear in requests().
void SimulatedPanel::staySilent(int count)
{
    std::lock_guard lock(m_mutex);
    m_silent = count;
}

// A negative offset counts from the end of the reply: -1 is its last byte and -2 the checksum of a
// normal frame.
void SimulatedPanel::corruptReplies(int count, int offset, quint8 mask)
{
    std::lock_guard lock(m_mutex);
    m_corruptCount = count;
    m_corruptOffset = offset;
    m_corruptMask = mask;
}

void SimulatedPanel::echoOtherCommand(int count, int command)
{
    std::lock_guard lock(m_mutex);
    m_echoCount = count;
    m_echoCommand = command;
}

// Raw replies go out in the order queued, one per request, ahead of the login and every other
// command. They still pass through the echo and corruption steps of answer().
void SimulatedPanel::queueRawReply(const QByteArray& bytes)
{
    std::lock_guard lock(m_mutex);
    m_rawReplies.append(bytes);
}

// Waits for the next reply that is not empty and is then used up; a second call before that
// replaces the bytes.
void SimulatedPanel::appendAfterNextReply(const QByteArray& bytes)
{
    std::lock_guard lock(m_mutex);
    m_after = bytes;
}

QByteArray SimulatedPanel::storedBlock(int command, int part) const
{
    std::lock_guard lock(m_mutex);
    // An absent block comes back as 64 zeros even if the command's own size is smaller, as with
    // the 34 bytes of command 13.
    return m_blocks.value({command, part}, QByteArray(BlockSize, '\0'));
}

void SimulatedPanel::setStoredBlock(int command, int part, const QByteArray& block)
{
    std::lock_guard lock(m_mutex);
    m_blocks.insert({command, part}, block);
}

bool SimulatedPanel::knowsCommand(int command)
{
    return known(command) != nullptr;
}

// Empty for an unknown command as well as for a part out of range; knowsCommand() tells the two
// apart.
std::optional<int> SimulatedPanel::blockSize(int command, int part)
{
    const KnownCommand* entry = known(command);
    if (!entry || part < 0 || part >= entry->parts)
        return std::nullopt;
    return entry->size;
}

// The lock is held to the end, so a request never meets a half-seeded panel. Blocks under keys not
// written here keep what they held, and the status record, event memory and login settings are
// left alone.
void SimulatedPanel::seedNewInstallation()
{
    std::lock_guard lock(m_mutex);
    // A new installation: every zone "No configurada", function "-" (silent 24 h duress),
    // no partition, linked to user 1, in no output's list, no call to any phone, label word 0,
    // siren "2" (both), entry time 30 s, 3 exclusion cycles, every option off and contacts
    // "N.C.", adaptation 0, one alarm pulse.
    m_blocks.insert({3, 0}, bytes(64, 0x00));
    m_blocks.insert({4, 0}, bytes(64, '-'));
    m_blocks.insert({5, 0}, bytes(64, 0x00));
    m_blocks.insert({5, 1}, bytes(64, 0x01));
    for (int part = 0; part < 3; ++part)
        m_blocks.insert({6, part}, bytes(64, 0x00));
    for (int part = 0; part < 8; ++part) {
        m_blocks.insert({7, part}, bytes(64, '-'));
        m_blocks.insert({8, part}, bytes(64, 0x00));
    }
    m_blocks.insert({9, 0}, bytes(64, '2'));
    m_blocks.insert({10, 0}, bytes(64, 30));
    m_blocks.insert({10, 1}, bytes(64, 3));
    m_blocks.insert({11, 0}, bytes(64, 0x00));
    m_blocks.insert({12, 0}, bytes(64, 0x01));
    // Every output "Salida deshabilitada", no auto-reset, pulse and delay 00:00:00, polarity
    // "NORMAL", condition "D", no phone, label word 0, no user.
    m_blocks.insert({13, 0}, bytes(17, '-') + bytes(17, '0'));
    m_blocks.insert({14, 0}, bytes(34, 0x00) + bytes(17, '0'));
    m_blocks.insert({15, 0}, bytes(34, 0x00) + bytes(17, 'D'));
    m_blocks.insert({16, 0}, bytes(17, 0x00));
    for (int part = 0; part < 3; ++part) {
        m_blocks.insert({17, part}, bytes(64, 0x00));
        m_blocks.insert({18, part}, bytes(64, 0x00));
    }
    // Partitions: zones 1..8 of an eight-zone board in each, exit time 30 s, label word 0;
    // groups: every partition (bits above the model's partitions are not read), word 0.
    QByteArray partitionZones(64, '\0');
    // Each partition has eight bytes and its first one covers zones 1 to 8, so the bytes set are
    // 0, 8, 16 and so on up to 56.
    for (int n = 0; n < 8; ++n)
        partitionZones[8 * n] = char(0xFF);
    m_blocks.insert({19, 0}, partitionZones);
    m_blocks.insert({20, 0}, bytes(8, 30));
    m_blocks.insert({21, 0}, bytes(64, 0x00));
    m_blocks.insert({22, 0}, bytes(4, 0xFF));
    m_blocks.insert({23, 0}, bytes(32, 0x00));
    seedNewUsers(m_blocks);
    seedNewParameters(m_blocks);
}

QList<QByteArray> SimulatedPanel::refusedWrites() const
{
    std::lock_guard lock(m_mutex);
    return m_refusedWrites;
}

int SimulatedPanel::storedBlockCount() const
{
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_blocks.size());
}

QList<QByteArray> SimulatedPanel::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

int SimulatedPanel::requestCount() const
{
    std::lock_guard lock(m_mutex);
    return static_cast<int>(m_requests.size());
}

// Restarts the reply byte count along with the request list; refused writes and the last login
// code stay.
void SimulatedPanel::clearRequests()
{
    std::lock_guard lock(m_mutex);
    m_requests.clear();
    m_replyBytes = 0;
}

qint64 SimulatedPanel::replyBytes() const
{
    std::lock_guard lock(m_mutex);
    return m_replyBytes;
}

QByteArray SimulatedPanel::lastLoginCode() const
{
    std::lock_guard lock(m_mutex);
    return m_loginCode;
}

// Expects the buffer to begin at a start byte, as PtyPanel::run() arranges. The length is the
// third byte, so fewer than three bytes give no answer yet; the unsigned cast keeps lengths above
// 127 from turning negative.
std::optional<int> SimulatedPanel::completeFrameLength(const QByteArray& buffer)
{
    if (buffer.size() < 3)
        return std::nullopt;
    const int length = static_cast<quint8>(buffer.at(2)) + FrameOverhead;
    if (buffer.size() < length)
        return std::nullopt;
    return length;
}

QByteArray SimulatedPanel::replyFrame(int command1, int command2, const QByteArray& data)
{
    QByteArray frame;
    frame.append(FrameStx);
    frame.append('\0');
    frame.append(static_cast<char>(data.size()));
    frame.append(static_cast<char>(command1));
    frame.append(static_cast<char>(command2));
    frame.append(data);
    // Holds the checksum's place. CalchekByte() is given the complete frame with its full size, so
    // the end byte has to be appended before the sum is taken and written in. With one data byte
    // the frame has 8 bytes and the sum sits at index 6. The length field is one byte, so data can
    // be 255 bytes at most.
    frame.append('\0');
    frame.append(FrameEtx);
    frame[frame.size() - 2] = static_cast<char>(CalchekByte(frame, static_cast<int>(frame.size())));
    return frame;
}

QByteArray SimulatedPanel::statusReply(quint8 status)
{
    return replyFrame(0x00, 0x00, QByteArray(1, static_cast<char>(status)));
}

// The order of the steps matters: the echo fault renews the checksum, so corruption has to follow
// it or a damaged byte could be covered by a fresh sum. Extra bytes come last, outside the frame,
// and count in replyBytes(). A silent answer returns early and uses up none of these faults.
QByteArray SimulatedPanel::answer(const QByteArray& request)
{
    std::lock_guard lock(m_mutex);
    QByteArray reply = answerLocked(request);
    if (reply.isEmpty())
        return reply;
    if (m_echoCount > 0) {
        --m_echoCount;
        // A raw reply may be too short to have a command byte and a checksum; it goes out
        // unchanged but still uses up one count.
        if (reply.size() >= FrameOverhead) {
            reply[4] = static_cast<char>(m_echoCommand);
            reply[reply.size() - 2] =
                static_cast<char>(CalchekByte(reply, static_cast<int>(reply.size())));
        }
    }
    if (m_corruptCount > 0) {
        --m_corruptCount;
        // For a reply of 8 bytes, offset -2 gives index 6. An index outside the reply changes
        // nothing, though the count has already gone down.
        const qsizetype at =
            m_corruptOffset >= 0 ? m_corruptOffset : reply.size() + m_corruptOffset;
        if (at >= 0 && at < reply.size())
            reply[at] = static_cast<char>(reply.at(at) ^ m_corruptMask);
    }
    reply.append(std::exchange(m_after, {}));
    m_replyBytes += reply.size();
    return reply;
}

// The caller must hold m_mutex. The checks run from the strongest override to the ordinary store:
// silence, raw replies, login, fixed status replies, then the commands themselves.
QByteArray SimulatedPanel::answerLocked(const QByteArray& request)
{
    m_requests.append(request);
    if (m_silent > 0) {
        --m_silent;
        return {};
    }
    if (!m_rawReplies.isEmpty())
        return m_rawReplies.takeFirst();
    if (request.size() < FrameOverhead)
        return {};
    const int length = static_cast<quint8>(request.at(2));
    const QByteArray data = request.mid(5, length);
    const int command1 = static_cast<quint8>(request.at(3));
    const int command = static_cast<quint8>(request.at(4));
    // The top bit marks a write and the low seven bits are the part: 0x83 writes part 3 and 0x03
    // reads it.
    const bool write = command1 & 0x80;
    const int part = command1 & 0x7F;

    if (command == 0) {
        m_loginCode = data;
        if (m_loginReplyData)
            return replyFrame(0x00, 0x00, *m_loginReplyData);
        return statusReply(m_loginStatus);
    }
    if (m_statusReplies.contains(command))
        return statusReply(m_statusReplies.value(command));
    // Event reads name their part in the first data byte, not in command1, and each part has 63
    // bytes: part 2 starts at byte 126. Beyond the end of the memory the block is filled with
    // zeros.
    if (command == 50 && !write) {
        constexpr int PartBytes = 63;
        const int eventPart = data.isEmpty() ? 0 : static_cast<quint8>(data.at(0));
        QByteArray block = m_events.mid(qsizetype{eventPart} * PartBytes, PartBytes);
        block.append(QByteArray(PartBytes - block.size(), '\0'));
        return replyFrame(part, command, block);
    }
    const std::optional<int> size = blockSize(command, part);
    const bool readOnly = listed(std::begin(ReadOnlyCommands), std::end(ReadOnlyCommands), command);
    // A known command is refused for a part out of range, and a write also for a wrong length or a
    // read-only command. Writing 64 bytes to command 13 fails because its block has 34. Only
    // refused writes are kept for refusedWrites().
    if (knowsCommand(command) && (!size || (write && (data.size() != *size || readOnly)))) {
        if (write)
            m_refusedWrites.append(request);
        return statusReply(RefusedStatus);
    }
    if (write) {
        if (!listed(std::begin(MeasuredCommands), std::end(MeasuredCommands), command))
            m_blocks.insert({command, part}, data);
        return statusReply(m_writeStatus);
    }
    if (command == 1) {
        // Part 6 starts at byte 384 and is the last with content; higher parts come back as zeros.
        const QByteArray block = m_status.mid(part * BlockSize, BlockSize);
        return replyFrame(part, command, block + QByteArray(BlockSize - block.size(), '\0'));
    }
    // A command outside the tables has no size, so its stored block goes out as it is, or as 64
    // zeros if there is none.
    QByteArray block = m_blocks.value({command, part}, QByteArray(size.value_or(BlockSize), '\0'));
    if (size) {
        // A block set by hand goes out in the command's size.
        block = block.left(*size);
        block.append(QByteArray(*size - block.size(), '\0'));
    }
    return replyFrame(part, command, block);
}

} // namespace kestrova::test
