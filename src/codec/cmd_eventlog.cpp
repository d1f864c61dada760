// Command 50: the panel's event memory, up to 1001 records of 9 bytes, read seven records per
// part into the event log (CDSet_Log). The codec frame collects the parts; once the memory's
// end is in, the log is rebuilt whole with the display texts of every record.

#include "codec/cmd_eventlog.h"

#include "codec/commandcodec.h"
#include "codec/commands.h"
#include "data/clientdataset.h"
#include "lang/vocabulary.h"

#include <algorithm>

namespace kestrova {

namespace {

using namespace Qt::StringLiterals;

// Turns the raw bytes of the panel's event memory into readable log rows. Registration hands the
// frame two callbacks: endsInPart, which judges from one part whether the used memory is over, and
// rebuildLog, which receives the gathered buffer. For each record rebuildLog unpacks the bytes
// with eventRecordAt, takes the event and category texts, and asks objectText for the name of the
// object concerned. That name comes from the rows of other datasets, picked by event id through
// targetOf, so the log shows the names held at the time of decoding.
constexpr int RecordsPerPart = 7;
// The full memory of 1001 records is 9009 bytes, exactly 143 such parts.
constexpr int PartBytes = EventRecordSize * RecordsPerPart; // 63

// How an event's argument byte is turned into the text of the object it concerns.
enum class Lookup {
    None,      // "---"
    Partition, // row Arg + 1, name and first word
    Labelled,  // zones and outputs: name and four words, Arg 0 leaves it empty
    User,      // Arg 0 leaves it empty
    Named,     // _Nome of row Arg
    Wireless,  // 433 MHz name, then " " + 868 MHz name
    Phone,     // _Nome + " " + _Tel
    Remote,    // remote address 1 or 2 of the installation
};

// The lookup for one event id and the dataset it reads; dataSet is nullptr for None and Remote,
// which read no dataset.
struct Target {
    Lookup lookup;
    const char16_t* dataSet;
};

// Sorts event ids by the kind of object their argument numbers. An id not listed here falls to
// None and shows "---", so a new event needs a case here to get an object name.
Target targetOf(int id)
{
    switch (id) {
    case 1:
    case 2:
    case 36:
    case 81:
    case 91: return {Lookup::Partition, u"CDSet_Parziali"};
    case 3:
    case 10:
    case 14:
    case 17:
    case 18:
    case 20:
    case 24:
    case 35:
    case 62:
    case 74:
    case 77:
    case 90:
    case 92:
    case 119: return {Lookup::Labelled, u"CDSet_Ingressi"};
    case 54:
    case 107:
    case 108:
    case 109: return {Lookup::Labelled, u"CDSet_Uscite"};
    case 9:
    case 12:
    case 21:
    case 22:
    case 28:
    case 29:
    case 30:
    case 38:
    case 53:
    case 55:
    case 56:
    case 57:
    case 110:
    case 120:
    case 121:
    case 122: return {Lookup::User, u"CDSet_Utenti"};
    case 15:
    case 25:
    case 75:
    case 79:
    case 95: return {Lookup::Named, u"CDSet_Tastiere"};
    case 16:
    case 27:
    case 105:
    case 106: return {Lookup::Named, u"CDSet_ExpIngressi"};
    case 19:
    case 26:
    case 80: return {Lookup::Named, u"CDSet_Prese"};
    case 31:
    case 33:
    case 103:
    case 104: return {Lookup::Named, u"CDSet_ExpUscite"};
    case 32:
    case 34:
    case 46:
    case 47:
    case 76:
    case 96: return {Lookup::Named, u"CDSet_ExpRadio"};
    case 48:
    case 49:
    case 50:
    case 51:
    case 116:
    case 117:
    case 118: return {Lookup::Wireless, u"CDSet_DeviceRadio"};
    case 59:
    case 60: return {Lookup::Phone, u"CDSet_Phone"};
    case 113: return {Lookup::Remote, nullptr};
    default: return {Lookup::None, nullptr};
    }
}

// Row n (from 1) of a dataset's rows under the current installation, every row counted
// whatever range a page has set; null when there is none.
const Row* rowOf(ClientDataSet& dataSet, int n)
{
    const Table* table = dataSet.currentTable();
    if (!table || n < 1 || n > static_cast<int>(table->rows.size()))
        return nullptr;
    return table->rows.at(static_cast<size_t>(n - 1)).get();
}

// Reads the row's stored values directly, so the text does not depend on the dataset's current
// record. A field the dataset lacks gives an empty text.
QString textOf(ClientDataSet& dataSet, const Row& row, const QString& field)
{
    const int index = dataSet.def().fieldIndex(field);
    if (index < 0 || index >= static_cast<int>(row.values.size()))
        return {};
    return row.values.at(static_cast<size_t>(index)).toString();
}

// Builds "name (word1 word2 ...)". Empty words keep their separators: four empty words give three
// blanks between the brackets.
QString labelledText(ClientDataSet& dataSet, const Row& row, int words)
{
    QStringList parts;
    for (int w = 1; w <= words; ++w)
        parts.append(textOf(dataSet, row, u"_Msg"_s + QString::number(w)));
    return textOf(dataSet, row, u"_Nome"_s) + u" ("_s + parts.join(u' ') + u')';
}

// Finds the display text for an event's argument. A number without a row gives an empty text,
// while "---" stands for events with no object and for a remote address that cannot be looked up.
QString objectText(CommandContext& context, int id, int arg)
{
    const Target target = targetOf(id);
    if (target.lookup == Lookup::None)
        return u"---"_s;
    if (target.lookup == Lookup::Remote) {
        if ((arg == 1 || arg == 2) && context.data)
            return context.data->installationText(u"_Net_GPRS_RemoteAddress"_s +
                                                  QString::number(arg));
        return u"---"_s;
    }
    // None and Remote have returned by now, so target.dataSet is a real name here.
    ClientDataSet& dataSet = context.dataSet(QString::fromUtf16(target.dataSet));
    // Partitions are numbered from 0 in the argument and rows from 1: argument 0 is row 1. For the
    // other lookups 0 names no row, and rowOf returns null.
    const int n = target.lookup == Lookup::Partition ? arg + 1 : arg;
    const Row* row = rowOf(dataSet, n);
    switch (target.lookup) {
    case Lookup::Partition: return row ? labelledText(dataSet, *row, 1) : QString();
    case Lookup::Labelled: return row ? labelledText(dataSet, *row, 4) : QString();
    case Lookup::Wireless: {
        QString text = row ? textOf(dataSet, *row, u"_Nome"_s) : QString();
        // The same number is looked up in both radio lists. With no 433 MHz row the text starts
        // with the blank before the 868 MHz name.
        ClientDataSet& radio868 = context.dataSet(u"CDSet_DeviceRadio800"_s);
        if (const Row* unit = rowOf(radio868, arg))
            text += u' ' + textOf(radio868, *unit, u"_Nome"_s);
        return text;
    }
    case Lookup::Phone:
        return row ? textOf(dataSet, *row, u"_Nome"_s) + u' ' + textOf(dataSet, *row, u"_Tel"_s)
                   : QString();
    // Named and User both end here with the plain name.
    default: return row ? textOf(dataSet, *row, u"_Nome"_s) : QString();
    }
}

// Two records with event byte 0 in the same part mark the end; a single one does not. A record cut
// short by the part's end is not counted.
bool endsInPart(const QByteArray& part)
{
    int empty = 0;
    for (int r = 0; r < RecordsPerPart && (r + 1) * EventRecordSize <= part.size(); ++r)
        empty += static_cast<quint8>(part.at(r * EventRecordSize)) == 0;
    return empty >= 2;
}

void rebuildLog(CommandContext& context, const QByteArray& buffer)
{
    ClientDataSet& log = context.dataSet(u"CDSet_Log"_s);
    log.CancelRange();
    log.EmptyDataSet();
    const auto set = [&log](const QString& field, const QVariant& value) {
        log.FieldByName(field).SetValue(value);
    };
    const int records =
        std::min<int>(EventLogRecords, static_cast<int>(buffer.size()) / EventRecordSize);
    bool band = false;
    int previousDay = -1;
    int posted = 0;
    for (int i = 0; i < records; ++i) {
        const EventRecord record = eventRecordAt(buffer, i);
        // The rows end at the first record without a date: it shows as the log's only row, and
        // after posted rows it is left out. A record of no event but with a date is a row.
        const bool ends = !record.dateTime().isValid();
        if (ends && posted > 0)
            break;
        log.Append();
        set(u"_ID"_s, i);
        set(u"_IDEvento"_s, record.event);
        set(u"_Arg"_s, record.argument);
        set(u"_Ora"_s, record.hour);
        set(u"_Min"_s, record.minute);
        set(u"_Giorno"_s, record.day);
        set(u"_Mese"_s, record.month);
        set(u"_Anno"_s, record.year);
        set(u"_Sec"_s, record.second);
        set(u"_Categoria"_s, record.category);
        set(u"_Reading"_s, record.unread);
        if (record.event == 0 || record.event > EventLogLastId) {
            set(u"_IDEvento1"_s, EventLogEndText());
            set(u"_Arg1"_s, EventLogEndText());
            set(u"_Categoria"_s, 0);
        } else {
            set(u"_IDEvento1"_s, EventLogTexts().value(record.event));
            set(u"_Arg1"_s, objectText(context, record.event, record.argument));
        }
        set(u"_Reading1"_s, record.unread ? u"NO LEIDO"_s : u"---"_s);
        set(u"_Categoria1"_s, eventCategoryText(log.FieldByName(u"_Categoria"_s).AsInteger()));
        const QDateTime when = record.dateTime();
        if (when.isValid())
            set(u"_DataOra1"_s, when);
        if (record.day != previousDay)
            band = !band;
        previousDay = record.day;
        set(u"_Log_ColorRowDate"_s, band);
        log.Post();
        ++posted;
        if (ends)
            break;
    }
    if (log.RecordCount() > 0)
        log.SetRecNo(1);
}

} // namespace

EventRecord eventRecordAt(const QByteArray& buffer, int index)
{
    // Bytes outside the buffer read as 0, so a record wholly past its end comes out with event 0,
    // which rebuildLog takes as the end.
    const auto byte = [&](int offset) {
        const qsizetype at = static_cast<qsizetype>(index) * EventRecordSize + offset;
        return at >= 0 && at < buffer.size() ? static_cast<quint8>(buffer.at(at)) : 0;
    };
    EventRecord record;
    record.event = byte(0);
    record.argument = byte(1);
    record.hour = byte(2);
    record.minute = byte(3);
    record.day = byte(4);
    record.month = byte(5);
    record.year = byte(6);
    record.second = byte(7);
    // Byte 8 packs two values: 0x82 is category 2 with the unread flag set.
    record.category = byte(8) & 0x7F;
    record.unread = byte(8) & 0x80;
    return record;
}

// Only the combined stamp gets the extra second at midnight; the second field, and with it the
// log's _Sec, stays 0.
QDateTime EventRecord::dateTime() const
{
    const QDate date(2000 + year, month, day);
    // A stamp of exactly midnight shows one second past it.
    const int shownSecond = hour == 0 && minute == 0 && second == 0 ? 1 : second;
    const QTime time(hour, minute, shownSecond);
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time);
}

QString EventLogEndText()
{
    return u"----------- END MEMORY -----------"_s;
}

// Category 0 shares the end text, which is how rebuildLog labels an end row. Values from 5 to 127
// give the unknown text.
QString eventCategoryText(int category)
{
    switch (category) {
    case 0: return EventLogEndText();
    case 1: return u"ARMDO / DESARMADO"_s;
    case 2: return u"ALARMAS"_s;
    case 3: return u"FALLAS"_s;
    case 4: return u"IDENTIFICACION"_s;
    default: return u"CATEGORIA NO CONOCIDA"_s;
    }
}

void registerEventLogCommand(CommandTable& table)
{
    CommandCodec codec;
    // rebuildLog writes only CDSet_Log; the others supply the object names.
    codec.dataSets = {u"CDSet_Log"_s,       u"CDSet_Parziali"_s,    u"CDSet_Utenti"_s,
                      u"CDSet_Ingressi"_s,  u"CDSet_Uscite"_s,      u"CDSet_Tastiere"_s,
                      u"CDSet_Prese"_s,     u"CDSet_DeviceRadio"_s, u"CDSet_ExpIngressi"_s,
                      u"CDSet_ExpUscite"_s, u"CDSet_ExpRadio"_s,    u"CDSet_Phone"_s};
    // Must stay a whole number of records, since endsInPart expects each part to begin at a
    // record's event byte.
    codec.collectBlockSize = PartBytes;
    codec.endsWith = endsInPart;
    codec.decode = rebuildLog;
    table.add(CMD_EVENT_LOG, std::move(codec));
}

} // namespace kestrova
