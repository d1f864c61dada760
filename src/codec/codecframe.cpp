#include "codec/codecframe.h"

#include "data/clientdataset.h"
#include "lang/vocabulary.h"

#include <QSet>

namespace kestrova::codec {

namespace {

// The whole span must fit: in a 10-byte block, offset 8 with width 2 passes and offset 9 with
// width 2 throws. A zero width is accepted even at the very end.
void check(const QByteArray& block, int offset, int width = 1)
{
    if (offset < 0 || width < 0 || offset + width > block.size())
        throw std::out_of_range("position outside the panel block");
}

} // namespace

quint8 byteAt(const QByteArray& block, int offset)
{
    check(block, offset);
    // Callers get 0..255 even where char is signed, so the shifts and ORs that build words never
    // see sign-extended bits.
    return static_cast<quint8>(block.at(offset));
}

void putByte(QByteArray& block, int offset, int value)
{
    check(block, offset);
    // Negative values keep their two's complement low byte: -2 is stored as 0xFE, which
    // signedByteAt reads back as -2.
    block[offset] = static_cast<char>(value & 0xFF);
}

void putFlag(QByteArray& block, int offset, bool value)
{
    putByte(block, offset, value ? 1 : 0);
}

bool flagAt(const QByteArray& block, int offset)
{
    return byteAt(block, offset) != 0;
}

int signedByteAt(const QByteArray& block, int offset)
{
    return static_cast<qint8>(byteAt(block, offset));
}

void putItemFlag(QByteArray& block, int offset, int item, bool value)
{
    // The bounds check can't catch item 0: (0 - 1) / 8 rounds to 0, a valid byte, while the
    // remainder -1 would be a negative shift count.
    if (item < 1)
        throw std::out_of_range("item numbers start at 1");
    // With offset 4, item 10 is at byte 4 + 9 / 8 = 5, bit 9 % 8 = 1, mask 2.
    const int at = offset + (item - 1) / 8;
    const int bit = 1 << ((item - 1) % 8);
    // The byte is read first so that the other seven items sharing it keep their flags.
    const int current = byteAt(block, at);
    putByte(block, at, value ? (current | bit) : (current & ~bit));
}

bool itemFlag(const QByteArray& block, int offset, int item)
{
    if (item < 1)
        throw std::out_of_range("item numbers start at 1");
    return (byteAt(block, offset + (item - 1) / 8) >> ((item - 1) % 8)) & 1;
}

void putWordHighFirst(QByteArray& block, int offset, int value)
{
    // Both bytes are checked before the first is written, so a word straddling the end throws and
    // leaves the block unchanged.
    check(block, offset, 2);
    putByte(block, offset, value >> 8);
    putByte(block, offset + 1, value);
}

void putWordLowFirst(QByteArray& block, int offset, int value)
{
    check(block, offset, 2);
    putByte(block, offset, value);
    putByte(block, offset + 1, value >> 8);
}

int wordHighFirst(const QByteArray& block, int offset)
{
    check(block, offset, 2);
    // The result is always 0..65535; a written -1 comes back as 65535.
    return (byteAt(block, offset) << 8) | byteAt(block, offset + 1);
}

int wordLowFirst(const QByteArray& block, int offset)
{
    check(block, offset, 2);
    return byteAt(block, offset) | (byteAt(block, offset + 1) << 8);
}

void putText(QByteArray& block, int offset, const QString& text, int width)
{
    // The full width has to fit even when the text is shorter, so a misplaced field fails whatever
    // it holds.
    check(block, offset, width);
    const int count = std::min(width, static_cast<int>(text.size()));
    for (int i = 0; i < count; ++i)
        block[offset + i] = static_cast<char>(text.at(i).unicode() & 0xFF);
}

QString textAt(const QByteArray& block, int offset, int width, std::optional<quint8> trim)
{
    check(block, offset, width);
    int end = width;
    if (trim) {
        // Only the tail is trimmed: with a space as `trim`, "AB C  " gives "AB C", and a field of
        // nothing but spaces gives an empty text.
        while (end > 0 && static_cast<quint8>(block.at(offset + end - 1)) == *trim)
            --end;
    }
    QString text;
    text.reserve(end);
    for (int i = 0; i < end; ++i)
        text.append(QChar(static_cast<char16_t>(static_cast<quint8>(block.at(offset + i)))));
    return text;
}

QString textUpToZero(const QByteArray& block, int offset, int width)
{
    check(block, offset, width);
    int length = 0;
    while (length < width && block.at(offset + length) != 0)
        ++length;
    return textAt(block, offset, length);
}

std::optional<int> positionOf(const QStringList& names, const QString& text, qsizetype fieldSize)
{
    const qsizetype i = indexOfCut(names, text, fieldSize, Qt::CaseInsensitive);
    if (i < 0)
        return std::nullopt;
    return int(i);
}

std::optional<QString> textAtPosition(const QStringList& names, int position)
{
    if (position < 0 || position >= names.size())
        return std::nullopt;
    return names.at(position);
}

std::optional<quint8> codeOf(const QStringList& names, const QStringList& codes,
                             const QString& text, qsizetype fieldSize)
{
    const std::optional<int> position = positionOf(names, text, fieldSize);
    // The code list may be shorter than the names or have empty entries; a name without a code is
    // treated like an unknown one.
    if (!position || *position >= codes.size() || codes.at(*position).isEmpty())
        return std::nullopt;
    return static_cast<quint8>(codes.at(*position).at(0).unicode() & 0xFF);
}

std::optional<QString> textOfCode(const QStringList& names, const QStringList& codes, quint8 code)
{
    // Stops at the shorter list, so a code without a name is not found. When a code is repeated,
    // the first name wins.
    for (int i = 0; i < codes.size() && i < names.size(); ++i) {
        if (!codes.at(i).isEmpty() && (codes.at(i).at(0).unicode() & 0xFF) == code)
            return names.at(i);
    }
    return std::nullopt;
}

int positionById(int id, int positions)
{
    if (id < 1 || id > positions)
        throw std::out_of_range("record _ID outside the block");
    return id - 1;
}

namespace {

int idFieldIndex(const ClientDataSet& dataSet)
{
    const int index = dataSet.def().fieldIndex(QStringLiteral("_ID"));
    if (index < 0)
        throw std::out_of_range("dataset without _ID");
    return index;
}

// The slot of the record at `index` (from 0) relative to `first`, or -1.
int slotAt(const ClientDataSet& dataSet, int idIndex, int index, int first, int count)
{
    const QVariant id = dataSet.valueAt(index, idIndex);
    if (!id.isValid())
        return -1;
    // With first 16 and count 16, `_ID` 17 gives slot 0, `_ID` 32 gives 15, and `_ID` 33 gives 16,
    // which is out of range and becomes -1.
    const int slot = id.toInt() - 1 - first;
    return slot >= 0 && slot < count ? slot : -1;
}

} // namespace

void visitSlotsForWrite(ClientDataSet& dataSet, int first, int count,
                        const std::function<void(int slot)>& encode)
{
    const int idIndex = idFieldIndex(dataSet);
    // The count is taken once, so `encode` must not add or remove records.
    const int records = dataSet.RecordCount();
    for (int recNo = 1; recNo <= records; ++recNo) {
        const int slot = slotAt(dataSet, idIndex, recNo - 1, first, count);
        if (slot < 0)
            continue;
        // valueAt counts rows from 0 and SetRecNo from 1. The cursor moves only for records with a
        // slot, and stays on the last one visited.
        dataSet.SetRecNo(recNo);
        encode(slot);
    }
}

void visitSlotsForRead(ClientDataSet& dataSet, int first, int count,
                       const std::function<void(int slot)>& assign)
{
    const int idIndex = idFieldIndex(dataSet);
    const int records = dataSet.RecordCount();
    for (int recNo = 1; recNo <= records; ++recNo) {
        const int slot = slotAt(dataSet, idIndex, recNo - 1, first, count);
        if (slot < 0)
            continue;
        dataSet.SetRecNo(recNo);
        dataSet.Edit();
        assign(slot);
        // `assign` may have ended the edit itself, so the state is looked at again before posting.
        if (dataSet.state() == ClientDataSet::State::Edit ||
            dataSet.state() == ClientDataSet::State::Insert)
            dataSet.Post();
    }
}

std::optional<int> recordOfId(const ClientDataSet& dataSet, int id)
{
    const int idIndex = idFieldIndex(dataSet);
    const int records = dataSet.RecordCount();
    for (int index = 0; index < records; ++index) {
        const QVariant value = dataSet.valueAt(index, idIndex);
        // An unset `_ID` would convert to 0 and match a search for id 0, hence the validity test.
        if (value.isValid() && value.toInt() == id)
            return index + 1;
    }
    return std::nullopt;
}

QHash<int, QString> textsById(const ClientDataSet& dataSet, const QString& field)
{
    const int idIndex = idFieldIndex(dataSet);
    const int textIndex = dataSet.def().fieldIndex(field);
    if (textIndex < 0)
        throw std::out_of_range("no such field");
    QHash<int, QString> texts;
    // Runs backwards because insert overwrites: if records 1 and 4 share an `_ID`, record 4 goes
    // in first and record 1 then replaces it.
    for (int index = dataSet.RecordCount() - 1; index >= 0; --index)
        texts.insert(dataSet.valueAt(index, idIndex).toInt(),
                     dataSet.valueAt(index, textIndex).toString());
    return texts;
}

namespace {

// Rows are identified by address, since an old and a new row can carry the same `_ID` and name.
// This needs a row to keep its address while others are added or deleted.
QSet<const Row*> rowsOf(const ClientDataSet& dataSet)
{
    QSet<const Row*> rows;
    for (int index = 0; index < dataSet.RecordCount(); ++index)
        rows.insert(dataSet.rowAt(index));
    return rows;
}

// Deletes the rows of the shown list for which `pick` holds.
template <class Pick> void deleteRows(ClientDataSet& dataSet, Pick pick)
{
    // Backwards, because a deletion shifts only the rows after it, which have already been
    // examined.
    for (int index = dataSet.RecordCount() - 1; index >= 0; --index) {
        if (!pick(dataSet.rowAt(index)))
            continue;
        dataSet.SetRecNo(index + 1);
        dataSet.Delete();
    }
}

} // namespace

// A list with zones 1, 2 that is to become 2, 3 briefly holds 1, 2, 2, 3; the first two rows are
// then deleted. `old` runs parallel to `replacements`, index for index.
void replaceLists(ClientDataSet& parents, ClientDataSet& lists,
                  const QList<ListReplacement>& replacements)
{
    QList<QSet<const Row*>> old;
    try {
        for (const ListReplacement& list : replacements) {
            parents.SetRecNo(list.parentRecNo);
            // Taken before the first append, otherwise new rows would count as old and be deleted
            // below. It also records that this list was touched, so the rollback covers the list
            // in which adding failed.
            old.append(rowsOf(lists));
            for (const ListEntry& entry : list.entries) {
                lists.Append();
                lists.FieldByName(QStringLiteral("_ID")).SetAsInteger(entry.id);
                lists.FieldByName(QStringLiteral("_Nome")).SetAsString(entry.name);
                lists.Post();
            }
        }
    } catch (...) {
        for (qsizetype i = 0; i < old.size(); ++i) {
            parents.SetRecNo(replacements.at(i).parentRecNo);
            // The failing entry may have left an unposted row open, which is dropped before the
            // posted ones are removed.
            if (lists.state() != ClientDataSet::State::Browse)
                lists.Cancel();
            deleteRows(lists, [&](const Row* row) { return !old.at(i).contains(row); });
        }
        throw;
    }
    for (qsizetype i = 0; i < replacements.size(); ++i) {
        parents.SetRecNo(replacements.at(i).parentRecNo);
        deleteRows(lists, [&](const Row* row) { return old.at(i).contains(row); });
    }
}

QByteArray encodeLinkBits(ClientDataSet& parents, ClientDataSet& links, LinkBits bits,
                          int blockSize, int first, int count)
{
    const int idIndex = links.def().fieldIndex(QStringLiteral("_ID"));
    QByteArray block = filledBlock(blockSize, 0);
    visitSlotsForWrite(parents, first, count, [&](int slot) {
        // `links` shows the rows of the parent that the visitor has just moved to. `ids` must not
        // exceed slotBytes * 8, or high ids would set bits in the next slot's bytes.
        for (int i = 0; i < links.RecordCount(); ++i) {
            const int id = links.valueAt(i, idIndex).toInt();
            // An unset `_ID` reads as 0, for which putItemFlag would throw.
            if (id >= 1 && id <= bits.ids)
                putItemFlag(block, bits.slotBytes * slot, id, true);
        }
    });
    return block;
}

void decodeLinkBits(ClientDataSet& parents, ClientDataSet& links, const QByteArray& block,
                    LinkBits bits, int count, const QHash<int, QString>& texts)
{
    QList<ListReplacement> lists;
    const int idIndex = parents.def().fieldIndex(QStringLiteral("_ID"));
    for (int recNo = 1; recNo <= parents.RecordCount(); ++recNo) {
        const int slot = parents.valueAt(recNo - 1, idIndex).toInt() - 1;
        if (slot < 0 || slot >= count)
            continue; // no bytes of its own: its list stays as it is
        ListReplacement list{recNo, {}};
        for (int id = 1; id <= bits.ids; ++id) {
            // A block that is too short throws here, before any list has been changed.
            if (itemFlag(block, bits.slotBytes * slot, id) && texts.contains(id))
                list.entries.append({id, texts.value(id)});
        }
        // Appended even when no bit is set: the empty list then clears the parent's old rows.
        lists.append(list);
    }
    replaceLists(parents, links, lists);
}

RefusedValue::RefusedValue(const QString& text)
    : std::runtime_error(text.toStdString()), m_text(text)
{
}

QString refusalText(const ValuePlace& place, const QString& problem)
{
    // The three texts go in with a single arg call, so a "%2" inside a record name or a quoted
    // value is not taken for a placeholder.
    return QStringLiteral("%1: %2 %3.\r\nNo se envía la configuración al panel.")
        .arg(place.record, place.field, problem);
}

quint8 listedCode(const QStringList& names, const QStringList& codes, const QString& text,
                  const ValuePlace& place, qsizetype fieldSize)
{
    if (const std::optional<quint8> code = codeOf(names, codes, text, fieldSize))
        return *code;
    refuseUnlisted(place, text);
}

int listedPosition(const QStringList& names, const QString& text, const ValuePlace& place,
                   qsizetype fieldSize)
{
    if (const std::optional<int> position = positionOf(names, text, fieldSize))
        return *position;
    refuseUnlisted(place, text);
}

int numberInRange(int value, int low, int high, const ValuePlace& place)
{
    // Both limits are allowed. The value is returned unchanged so that the call can be wrapped
    // around an argument of putByte, where 300 would otherwise be stored as 44.
    if (value >= low && value <= high)
        return value;
    throw RefusedValue(refusalText(
        place, QStringLiteral("%1 fuera del rango %2 .. %3").arg(value).arg(low).arg(high)));
}

void refuse(const ValuePlace& place, const QString& problem)
{
    throw RefusedValue(refusalText(place, problem));
}

void refuseUnlisted(const ValuePlace& place, const QString& text)
{
    refuse(place, QStringLiteral("\"%1\" no está en la lista").arg(text));
}

} // namespace kestrova::codec
