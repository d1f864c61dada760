// Commands 57 to 62: the 868 MHz wireless devices (CDSet_DeviceRadio800): names, types, levels,
// zone links, radio identifiers and options.
//
// Device d is the row whose _ID is d. The wireless page filters the dataset to one group of
// devices; every command sees all 112 devices and leaves the filter as it found it.

#include "codec/cmd_radio.h"
#include "codec/codecframe.h"
#include "codec/commandcodec.h"
#include "codec/commands.h"
#include "data/clientdataset.h"
#include "lang/vocabulary.h"

#include <array>

namespace kestrova {

namespace codec {

namespace {

using namespace Qt::StringLiterals;

// Carries its type number because the table has a gap: type 8 has no entry, so a position in the
// list would not equal the type.
struct TypeLabels {
    int type;
    QStringList labels;
};

const QList<TypeLabels>& labels868()
{
    static const QList<TypeLabels> table{
        {1, {u"Reed"_s, u"Contacto"_s, u"Switch Alarm"_s}},
        {2, {u"Reed"_s, u"Contacto"_s}},
        {3, {u"PIR"_s}},
        {4, {u"Tecla 2"_s, u"Tecla 3"_s, u"Desarmado"_s, u"Tecla 1"_s, u"Armado Total"_s}},
        {5, {u"PIR"_s, u"Contacto"_s}},
        {6, {u"PIR"_s, u"Contacto"_s}},
        {7, {u"Inertial/vibration"_s, u"Contacto"_s}},
        {9, {u"Detector de Humo"_s}},
    };
    return table;
}

} // namespace

std::optional<QString> inputLabel868(int type, int input)
{
    // Type 9 with input 0 gives "Detector de Humo" and with input 1 nullopt. Type 8 matches no
    // entry and falls through to the empty text. The range test comes before at(), which must not
    // be given an index outside the list.
    for (const TypeLabels& entry : labels868()) {
        if (entry.type == type)
            return input >= 0 && input < entry.labels.size() ? std::optional(entry.labels.at(input))
                                                             : std::nullopt;
    }
    return QString(); // no labels: every input's label is empty
}

QString GetNameAssociateInput800(int DeviceType800, int InAssociate)
{
    // Dereferencing is valid only after the test below; an empty label passes it and is returned
    // as it is.
    const std::optional<QString> label = inputLabel868(DeviceType800, InAssociate);
    if (!label)
        throw std::out_of_range("input beyond the labels of the 868 MHz device type");
    return *label;
}

QString panelLinkText(int zone, const std::optional<QString>& label)
{
    // A nullopt label is written as an empty one, so zone 12 becomes "ZONA 12 ()". Both families
    // reach this through decodeRadioZones.
    return u"ZONA %1 (%2)"_s.arg(zone).arg(label.value_or(QString()));
}

bool isRadioId(const QString& text, bool complete)
{
    // With `complete` false an empty text passes too, as the loop below then has nothing to
    // reject.
    if (complete ? text.size() != RadioIdLength : text.size() > RadioIdLength)
        return false;
    for (const QChar c : text) {
        // Lower-case digits are refused here, whereas radioIdAt raises them to upper case on a
        // read, so an identifier it returns passes this check when written back.
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F')))
            return false;
    }
    return true;
}

} // namespace codec

namespace {

using namespace codec;
using namespace Qt::StringLiterals;

constexpr int BlockSize = 64;
constexpr int Devices = 112;
// Four identifiers of ten characters take 40 bytes; the other 24 of the block stay zero.
constexpr int IdsPerPart = 4;   // command 61
// Wider than the 112 devices: the last 16 bytes of each array belong to no device.
constexpr int ArrayWidth = 128; // command 62: one array over two parts
constexpr int FirstHalf = 64;   // devices 1..64 in the even part, 65..112 in the odd one

const QString Devices800 = u"CDSet_DeviceRadio800"_s;

const RadioFamily& family868()
{
    // Here an absent device loses the link texts of inputs 1 to 3 only, though a link slot holds
    // five zones.
    static const RadioFamily family{Devices800, Devices, RadioDevice800Names, 3, inputLabel868};
    return family;
}

ClientDataSet& devicesOf(CommandContext& context)
{
    return context.dataSet(Devices800);
}

// The page's filter is off while a command works, so that every device is in reach, and comes
// back as it was whatever happens.
class AllDevices {
public:
    // The old state is taken in the initialiser list, before the body switches the filter off.
    // Read afterwards, it would be false and the filter would not come back.
    explicit AllDevices(ClientDataSet& devices) : m_devices(devices), m_was(devices.Filtered())
    {
        m_devices.SetFiltered(false);
    }
    ~AllDevices()
    {
        // A destructor is noexcept by default, so an exception leaving it would end the program,
        // above all while a RefusedValue is already unwinding the stack.
        try {
            m_devices.SetFiltered(m_was);
        } catch (const std::exception&) {
            // A pending edit that cannot be posted: the frame reports the failure.
        }
    }
    // A copy would restore the filter a second time, possibly while the first guard still needs it
    // off.
    AllDevices(const AllDevices&) = delete;
    AllDevices& operator=(const AllDevices&) = delete;

private:
    // Held by reference: the dataset has to outlive the guard.
    ClientDataSet& m_devices;
    bool m_was;
};

// Every encoder and decoder of this group runs on the unfiltered devices.
std::function<QByteArray(CommandContext&)> unfiltered(QByteArray (*encode)(CommandContext&))
{
    return [encode](CommandContext& context) {
        // The guard needs a name, since an unnamed temporary would die at the end of its own
        // statement and put the filter back before the encoder ran. It also restores the filter
        // when the encoder throws.
        AllDevices all(devicesOf(context));
        return encode(context);
    };
}

std::function<void(CommandContext&, const QByteArray&)>
unfiltered(void (*decode)(CommandContext&, const QByteArray&))
{
    return [decode](CommandContext& context, const QByteArray& block) {
        // Same guard for reading; the filter returns once the decoder has stored its values or
        // thrown.
        AllDevices all(devicesOf(context));
        decode(context, block);
    };
}

// ---- 57 names, 58 types, 59 levels, 60 zone links: the shape of both families ----

QByteArray encodeNames(CommandContext& context)
{
    // The 112 devices make 28 parts; the last, part 27, holds devices 109 to 112.
    return encodeRadioNames(devicesOf(context), context.part);
}

void decodeNames(CommandContext& context, const QByteArray& block)
{
    decodeRadioNames(devicesOf(context), block, family868());
}

// Byte d-1 of two gathered parts.
void decodeTypes(CommandContext& context, const QByteArray& block)
{
    // The gathered block is 128 bytes long, of which the first 112 are read.
    decodeRadioTypes(devicesOf(context), block, family868());
}

QByteArray encodeLevels(CommandContext&)
{
    // Levels come from the panel, so a write carries zero bytes whatever the records hold.
    return filledBlock(BlockSize, 0);
}

void decodeLevels(CommandContext& context, const QByteArray& block)
{
    // Device 65 is byte 64, the first of the second part, which is why this command gathers.
    decodeRadioLevels(devicesOf(context), block, Devices);
}

QByteArray encodeZones(CommandContext& context)
{
    return encodeRadioZones(devicesOf(context), context.part, family868());
}

void decodeZones(CommandContext& context, const QByteArray& block)
{
    // The guard around this call lifts the filter of the devices only; CDSet_ZoneRadio is not
    // touched by it.
    decodeRadioZones(devicesOf(context), context.dataSet(u"CDSet_ZoneRadio"_s), block, family868());
}

// ---- 61 CMD_RADIO800_IDS: ten characters per device, four devices per part ----

QByteArray encodeIds(CommandContext& context)
{
    ClientDataSet& devices = devicesOf(context);
    QByteArray block = filledBlock(BlockSize, 0);
    // Part 3 starts at position 12 and carries devices 13 to 16, in slots 0 to 3 of the block.
    visitSlotsForWrite(devices, context.part * IdsPerPart, IdsPerPart, [&](int slot) {
        const QString id = devices.FieldByName(u"_ID_Radio"_s).AsString();
        // The loose check lets a short identifier from the panel go back unchanged, and an empty
        // one leaves its slot zero. One bad identifier abandons the whole block through the
        // exception.
        if (!isRadioId(id, false)) {
            const ValuePlace place =
                radioDevicePlace(devices, family868(), u"_ID_Radio"_s, u"_ID_Radio"_s);
            // The three texts go into one arg() call, which replaces all markers together. With
            // chained calls, an identifier containing "%1" could itself be taken for a marker.
            throw RefusedValue(
                u"%1: %2 \"%3\" no es un código de cifras hexadecimales.\r\n"
                u"No se envía la configuración al panel."_s.arg(place.record, place.field, id));
        }
        // The check above limits the text to ten characters, so it fits its slot. After a shorter
        // one the zero fill remains and marks its end for radioIdAt.
        putText(block, RadioIdLength * slot, id, RadioIdLength);
    });
    return block;
}

// The identifier of a slot: its bytes up to the first zero. Hex digits only (a lower-case digit
// is taken as its upper-case form); any other byte gives nullopt and the field stays as it is.
std::optional<QString> radioIdAt(const QByteArray& block, int offset)
{
    // Bytes '1', '2', 'a', 0 give "12A". A slot that starts with zero gives an empty identifier,
    // which is a value and overwrites the field, unlike nullopt. Names differ: there a zero is
    // skipped and reading goes on.
    QString id;
    for (int i = 0; i < RadioIdLength; ++i) {
        const quint8 b = byteAt(block, offset + i);
        if (b == 0)
            break;
        const QChar c = QChar(char16_t(b)).toUpper();
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F')))
            return std::nullopt;
        id.append(c);
    }
    return id;
}

void decodeIds(CommandContext& context, const QByteArray& block)
{
    ClientDataSet& devices = devicesOf(context);
    // Works on a single part, placed by `context.part`. Joined parts would not do, as each block
    // ends in 24 bytes that belong to no identifier and would shift the slots after it.
    visitSlotsForRead(devices, context.part * IdsPerPart, IdsPerPart, [&](int slot) {
        if (const std::optional<QString> id = radioIdAt(block, RadioIdLength * slot))
            devices.FieldByName(u"_ID_Radio"_s).SetAsString(*id);
    });
}

// ---- 62 CMD_RADIO800_PARAMETERS: thirty arrays of one byte per device ----

enum class Coding { Byte, Flag, Bits };

// Byte and Flag use the first field alone, so the list must not be empty. Bits takes at most eight
// fields, one per bit of the byte.
struct OptionArray {
    QStringList fields; // Bits: the field of bit 0 first
    Coding coding;
};

QStringList bitFields(const QString& stem, const QString& tail, int count)
{
    // Stem "_RemCrt_T2P" with an empty tail and count 8 gives "_RemCrt_T2P1" to "_RemCrt_T2P8".
    QStringList fields;
    for (int n = 1; n <= count; ++n)
        fields << stem + QString::number(n) + tail;
    return fields;
}

const QList<OptionArray>& optionArrays()
{
    // The position in this list is the position in the protocol: array a travels in parts 2a and
    // 2a + 1. Inserting, removing or reordering an entry moves the bytes of those after it, for
    // writing and reading alike.
    static const QList<OptionArray> arrays = [] {
        QList<OptionArray> a{
            {{u"_RemCrt_Switch"_s}, Coding::Byte},      {{u"_RemCrt_Led"_s}, Coding::Flag},
            {{u"_RemCrt_Sensibility"_s}, Coding::Byte}, {{u"_RemCrt_TestMode"_s}, Coding::Flag},
            {{u"_RemCrt_PanicOn"_s}, Coding::Flag},     {{u"_RemCrt_PanicOff"_s}, Coding::Flag},
            {{u"_RemCrt_User"_s}, Coding::Byte},
        };
        // Arrays 7 to 10, one per key, with eight fields each.
        for (int key = 1; key <= 4; ++key)
            a.append({bitFields(u"_RemCrt_T%1P"_s.arg(key), QString(), 8), Coding::Bits});
        // Arrays 11 to 22. The stem is the outer loop, so the four keys of one stem lie next to
        // each other.
        for (const QString& stem :
             {u"_RemCrt_ONOFF_PRG"_s, u"_RemCrt_OutT"_s, u"_RemCrt_ONOFF_OUT"_s})
            for (int key = 1; key <= 4; ++key)
                a.append({{numbered(stem, key)}, Coding::Byte});
        // Arrays 23 to 26. Just four bits are used; the upper four go out as zero and are ignored
        // on a read.
        for (int key = 1; key <= 4; ++key)
            a.append({bitFields(u"_RemCrt_T%1_Led"_s.arg(key), QString(), 4), Coding::Bits});
        // The last three, arrays 27 to 29, complete the thirty.
        a.append({{u"_RemCrt_WakeUp"_s}, Coding::Flag});
        a.append({{u"_RemCrt_DoubleImp"_s}, Coding::Flag});
        a.append({{u"_RemCrt_Buzzer"_s}, Coding::Flag});
        return a;
    }();
    return arrays;
}

int optionByte(ClientDataSet& devices, const OptionArray& array)
{
    switch (array.coding) {
    // Keeps the low eight bits without refusing anything: 300 goes out as 44.
    case Coding::Byte: return devices.FieldByName(array.fields.first()).AsInteger() & 0xFF;
    case Coding::Flag: return devices.FieldByName(array.fields.first()).AsBoolean() ? 1 : 0;
    case Coding::Bits: break;
    }
    // With the first and fourth fields set, the byte is 1 + 8 = 9.
    int bits = 0;
    for (int bit = 0; bit < array.fields.size(); ++bit) {
        if (devices.FieldByName(array.fields.at(bit)).AsBoolean())
            bits |= 1 << bit;
    }
    return bits;
}

void setOption(ClientDataSet& devices, const OptionArray& array, int b)
{
    switch (array.coding) {
    case Coding::Byte: devices.FieldByName(array.fields.first()).SetAsInteger(b); return;
    // Bit 0 alone decides: 3 reads as true, 2 as false.
    case Coding::Flag: devices.FieldByName(array.fields.first()).SetAsBoolean(b & 1); return;
    case Coding::Bits: break;
    }
    // Each field is assigned, set or not, so a byte of 9 over four fields gives true, false,
    // false, true and no old value survives.
    for (int bit = 0; bit < array.fields.size(); ++bit)
        devices.FieldByName(array.fields.at(bit)).SetAsBoolean(b & (1 << bit));
}

QByteArray encodeOptions(CommandContext& context)
{
    ClientDataSet& devices = devicesOf(context);
    // Part 15 is array 7, second half: devices 65 to 112. Parts 0 to 59 are valid; a higher one
    // would index past the list.
    const OptionArray& array = optionArrays().at(context.part / 2);
    const bool secondHalf = context.part % 2 == 1;
    QByteArray block = filledBlock(BlockSize, 0);
    const int first = secondHalf ? FirstHalf : 0;
    // The second half has 48 devices, so bytes 48 to 63 of its block stay zero.
    const int count = secondHalf ? Devices - FirstHalf : FirstHalf;
    visitSlotsForWrite(devices, first, count,
                       [&](int slot) { putByte(block, slot, optionByte(devices, array)); });
    return block;
}

void decodeOptions(CommandContext& context, const QByteArray& block)
{
    ClientDataSet& devices = devicesOf(context);
    // Expects all 60 parts joined, 3840 bytes. Device 65 in array 1 is byte 128 + 64 = 192, the
    // start of part 3. With the devices in the outer loop, each record is visited once and takes
    // its thirty options together.
    visitSlotsForRead(devices, 0, Devices, [&](int slot) {
        for (int a = 0; a < optionArrays().size(); ++a)
            setOption(devices, optionArrays().at(a), byteAt(block, ArrayWidth * a + slot));
    });
}

} // namespace

void registerRadio868Commands(CommandTable& table)
{
    const QStringList devices{Devices800};
    // Every handler is wrapped in unfiltered(), which picks its overload from the handler's
    // signature. One registered bare would see just the group of devices the page is showing.
    table.add(CMD_RADIO800_NAMES, {.dataSets = devices,
                                   .encode = unfiltered(encodeNames),
                                   .decode = unfiltered(decodeNames),
                                   .gather = true});
    table.add(
        CMD_RADIO800_TYPES,
        {.dataSets = devices, .decode = unfiltered(decodeTypes), .gather = true, .readOnly = true});
    table.add(CMD_RADIO800_LEVELS, {.dataSets = devices,
                                    .encode = unfiltered(encodeLevels),
                                    .decode = unfiltered(decodeLevels),
                                    .gather = true});
    table.add(CMD_RADIO800_ZONES, {.dataSets = {Devices800, u"CDSet_ZoneRadio"_s},
                                   .encode = unfiltered(encodeZones),
                                   .decode = unfiltered(decodeZones),
                                   .gather = true});
    // No gathering here, because decodeIds places each part by its own number.
    table.add(
        CMD_RADIO800_IDS,
        {.dataSets = devices, .encode = unfiltered(encodeIds), .decode = unfiltered(decodeIds)});
    // Gathered, since decodeOptions addresses the arrays by their offset in the joined block,
    // while encodeOptions still builds one part at a time.
    table.add(CMD_RADIO800_PARAMETERS, {.dataSets = devices,
                                        .encode = unfiltered(encodeOptions),
                                        .decode = unfiltered(decodeOptions),
                                        .gather = true});
}

} // namespace kestrova
