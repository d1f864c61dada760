#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>

namespace kestrova {
class ClientDataSet;
}

namespace kestrova::codec {

// Helpers that every command's payload uses. Positions come from panel bytes and from the
// records, so every access is checked: a position outside the block throws std::out_of_range,
// which the codec frame turns into a failed step.

// A block of `size` bytes pre-filled with the command's filler byte.
inline QByteArray filledBlock(int size, quint8 filler)
{
    return QByteArray(size, static_cast<char>(filler));
}

quint8 byteAt(const QByteArray& block, int offset);
void putByte(QByteArray& block, int offset, int value); // the low 8 bits
// Flags travel as 1 or 0; any non-zero byte reads as true.
void putFlag(QByteArray& block, int offset, bool value);
bool flagAt(const QByteArray& block, int offset);
// A byte as a signed 8-bit number (two's complement); putByte writes one.
int signedByteAt(const QByteArray& block, int offset);

// A flag per numbered item: item n (from 1) is bit (n-1) mod 8 of byte offset + (n-1) div 8,
// least significant bit first.
void putItemFlag(QByteArray& block, int offset, int item, bool value);
bool itemFlag(const QByteArray& block, int offset, int item);

// 16-bit values in either byte order.
void putWordHighFirst(QByteArray& block, int offset, int value);
void putWordLowFirst(QByteArray& block, int offset, int value);
int wordHighFirst(const QByteArray& block, int offset);
int wordLowFirst(const QByteArray& block, int offset);

// Texts travel as 8-bit characters, the low byte of each character. `width` bytes are written:
// a shorter text leaves the rest as it was (the block's filler), a longer one is cut.
void putText(QByteArray& block, int offset, const QString& text, int width);
// `width` bytes as characters of the same codes; trailing bytes equal to `trim` are dropped when
// given.
QString textAt(const QByteArray& block, int offset, int width,
               std::optional<quint8> trim = std::nullopt);
// A text slot as a panel fills it: the bytes up to the first zero byte, at most `width`. What
// follows the zero (a longer old text the panel left there) is no part of the text.
QString textUpToZero(const QByteArray& block, int offset, int width);

// Enumerations stored as display texts. By position: the text's index in its list, found
// without regard to letter case; nullopt when the text is not in the list. A string field keeps
// an entry cut to its size: pass the field's size so that such a value still matches.
std::optional<int> positionOf(const QStringList& names, const QString& text,
                              qsizetype fieldSize = 0);
// The text at a received position; nullopt beyond the list (positions count from 0).
std::optional<QString> textAtPosition(const QStringList& names, int position);
// By code: the code character at the text's position of the paired code list.
std::optional<quint8> codeOf(const QStringList& names, const QStringList& codes,
                             const QString& text, qsizetype fieldSize = 0);
// The text whose code character is `code`.
std::optional<QString> textOfCode(const QStringList& names, const QStringList& codes, quint8 code);

// Visits the records of a dataset in record-number order (1 .. RecordCount): moves to each,
// puts it in edit state, lets `assign` set its fields from the block part of record i, and posts
// it (only when still editing). Reads map block positions to record numbers this way.
template <class DataSet, class Assign> void visitRecordsForRead(DataSet& dataSet, Assign assign)
{
    const int count = dataSet.RecordCount();
    for (int recNo = 1; recNo <= count; ++recNo) {
        dataSet.SetRecNo(recNo);
        dataSet.Edit();
        assign(recNo);
        if (dataSet.state() == DataSet::State::Edit || dataSet.state() == DataSet::State::Insert)
            dataSet.Post();
    }
}

// Visits the records in record-number order for a write, without editing them.
template <class DataSet, class Encode> void visitRecordsForWrite(DataSet& dataSet, Encode encode)
{
    const int count = dataSet.RecordCount();
    for (int recNo = 1; recNo <= count; ++recNo) {
        dataSet.SetRecNo(recNo);
        encode(recNo);
    }
}

// The block position of a record placed by its `_ID` (position `_ID` - 1); throws when the
// position is outside 0 .. positions - 1.
int positionById(int id, int positions);

// Records placed by `_ID`: the record whose `_ID` is n owns slot n - 1 of its command (a byte,
// a group of bytes or a bit, as the command says). A part of a multi-part command carries the
// slots first .. first + count - 1; the callbacks get the slot relative to `first`. Records
// whose `_ID` names no slot of the range are left out: their values are never shifted into
// another record's bytes or past the block, and a read leaves them as they are.
//
// Write: visits the records in record-number order without editing them.
void visitSlotsForWrite(ClientDataSet& dataSet, int first, int count,
                        const std::function<void(int slot)>& encode);
// Read: moves to each record with a slot, puts it in edit state, lets `assign` set its fields
// and posts it (only when still editing).
void visitSlotsForRead(ClientDataSet& dataSet, int first, int count,
                       const std::function<void(int slot)>& assign);
// The record number (from 1) of the first record whose `_ID` is `id`, without moving the
// cursor; nullopt when there is none.
std::optional<int> recordOfId(const ClientDataSet& dataSet, int id);

// The text of `field` of every record by its `_ID` (the first record of an `_ID`), read without
// moving the cursor: zone names, dictionary words.
QHash<int, QString> textsById(const ClientDataSet& dataSet, const QString& field);

// ---- association lists ----

// One row of an association list (an output's zones, a partition's zones...): the linked
// row's `_ID` and a copy of its name.
struct ListEntry {
    int id;
    QString name;
};

// The new list of one parent row, by its record number.
struct ListReplacement {
    int parentRecNo;
    QList<ListEntry> entries;
};

// Gives parent rows their new lists in `lists`, the nested dataset of `parents`. A read builds
// every list completely first; then every new row is added before any old row goes, so when
// adding fails the rows added so far are taken out again and every list is as it was.
void replaceLists(ClientDataSet& parents, ClientDataSet& lists,
                  const QList<ListReplacement>& replacements);

// ---- linked ids as bits per parent row ----

// An output's zones, a partition's zones, a group's partitions: `slotBytes` bytes per parent
// slot, bit id-1 (as putItemFlag counts) for each linked row's `_ID` 1..`ids`.
struct LinkBits {
    int slotBytes;
    int ids;
};

// Write: a zero-filled block of `blockSize` bytes for the parent slots first..first+count-1,
// with the bits of the current parent's rows in `links`; ids outside 1..ids have no bit.
QByteArray encodeLinkBits(ClientDataSet& parents, ClientDataSet& links, LinkBits bits,
                          int blockSize, int first, int count);
// Read (the gathered block, slots from 0): every parent row with a slot below `count` gets the
// list of its set bits whose id has a text in `texts` (the copied name); a parent without a
// slot keeps its list. All lists are built before any changes (replaceLists).
void decodeLinkBits(ClientDataSet& parents, ClientDataSet& links, const QByteArray& block,
                    LinkBits bits, int count, const QHash<int, QString>& texts);

// ---- values an encoder refuses ----

// A value that the panel must not get: the encoder throws this before anything is sent, and
// the exchange is stopped with text() (it names the record and the field).
class RefusedValue : public std::runtime_error {
public:
    explicit RefusedValue(const QString& text);
    QString text() const { return m_text; }

private:
    QString m_text;
};

// Where a value sits, for the installer: the record ("Zona 5 (ZONA 5)") and the field as its
// grid column is titled ("FUNCIONES").
struct ValuePlace {
    QString record;
    QString field;
};

// "record: field problem." and that nothing is sent.
QString refusalText(const ValuePlace& place, const QString& problem);

// The code byte of a stored text of a paired list; a text outside the list is refused.
quint8 listedCode(const QStringList& names, const QStringList& codes, const QString& text,
                  const ValuePlace& place, qsizetype fieldSize = 0);
// The position of a stored text in its list. A text outside the list, the empty text a read
// leaves for a byte past the list included, is refused: the panel gets no value it did not
// have until the installer picks one.
int listedPosition(const QStringList& names, const QString& text, const ValuePlace& place,
                   qsizetype fieldSize = 0);
// A number that the field's editor offers (low .. high); any other is refused instead of
// travelling as its low 8 bits.
int numberInRange(int value, int low, int high, const ValuePlace& place);
// Refuses the value at `place` for the reason `problem` ("tiene 80 caracteres").
[[noreturn]] void refuse(const ValuePlace& place, const QString& problem);
// Refuses `text` at `place` as no entry of the field's list.
[[noreturn]] void refuseUnlisted(const ValuePlace& place, const QString& text);

} // namespace kestrova::codec
