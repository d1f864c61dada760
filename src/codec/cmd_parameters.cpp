// Command 29: the miscellaneous parameters of the single CDSet_ParVari record in one 64-byte
// block, and, on a write, the workstation's clock for the panel's.

#include "codec/cmd_parameters.h"

#include "codec/codecframe.h"
#include "codec/commandcodec.h"
#include "codec/commands.h"
#include "data/clientdataset.h"
#include "lang/vocabulary.h"

namespace kestrova {

namespace codec {

namespace {

LocalClock& localClock()
{
    static LocalClock clock;
    return clock;
}

} // namespace

void setLocalClock(LocalClock clock)
{
    localClock() = std::move(clock);
}

QByteArray clockBytes(const QDateTime& now)
{
    const QDate date = now.date();
    const QTime time = now.time();
    const int year = date.year();
    QByteArray bytes(7, '\0');
    putByte(bytes, 0, date.dayOfWeek() % 7); // Qt counts Monday 1 .. Sunday 7
    putByte(bytes, 1, date.day());
    putByte(bytes, 2, date.month());
    putByte(bytes, 3, year >= 2000 ? year - 2000 : year - 1000);
    putByte(bytes, 4, time.hour());
    putByte(bytes, 5, time.minute());
    putByte(bytes, 6, time.second());
    return bytes;
}

} // namespace codec

namespace {

using namespace codec;
using namespace Qt::StringLiterals;

constexpr int BlockSize = 64;
constexpr int ClockAt = 29;

enum class Kind {
    Number, // the low 8 bits on write, the unsigned byte on read
    Flag,
    Listed,     // the text's position in `names`; a text that is no entry is not sent
    Partitions, // bit k for the field `field` + (k+1), k = 0..7
};

struct Slot {
    int offset;
    QString field;
    Kind kind;
    const QStringList& (*names)() = nullptr;
    QString label{}; // the control's caption, for a refused value
};

// In block order, which is also the order a read stores them.
const Slot Slots[] = {
    {1, u"_PausaSirena"_s, Kind::Number},
    {2, u"_TempoSirena"_s, Kind::Number},
    {3, u"_CicliSirena"_s, Kind::Number},
    {4, u"_TampeCentrale"_s, Kind::Flag},
    {5, u"_TamperLinea"_s, Kind::Flag},
    {6, u"_TipoTamperLinea"_s, Kind::Listed, LineTamperTypeNames, u"TAMPER  AP"_s},
    {7, u"_TestInVita"_s, Kind::Number},
    {8, u"_TimeNo220"_s, Kind::Number},
    {9, u"_SquilliRisposta"_s, Kind::Number},
    {10, u"_DelayEventi"_s, Kind::Number},
    {11, u"_AccettaChiamate"_s, Kind::Flag},
    {12, u"_SquilloPassante"_s, Kind::Flag},
    {13, u"_CicliAutoesc"_s, Kind::Number},
    {14, u"_VivaVoce"_s, Kind::Flag},
    {15, u"_InserimentoRapido"_s, Kind::Flag},
    {16, u"_TamperPeriferiche"_s, Kind::Flag},
    {17, u"_EN50131"_s, Kind::Flag},
    {18, u"_SaturazioneRadio"_s, Kind::Flag},
    {19, u"_TipoApprendimento"_s, Kind::Number},
    {20, u"_VisualizzaStatoImp"_s, Kind::Flag},
    {21, u"_BLKNO220"_s, Kind::Flag},
    {22, u"_BLKbatteria"_s, Kind::Flag},
    {23, u"_BLKTamper"_s, Kind::Flag},
    {24, u"_BLKTamperLinea"_s, Kind::Flag},
    {25, u"_BLKTamperPeriferica"_s, Kind::Flag},
    {26, u"_BLKGSM"_s, Kind::Flag},
    {27, u"_Manutenzione"_s, Kind::Flag},
    {28, u"_DisturboRadio"_s, Kind::Flag},
    // 29 .. 35: the clock, written only
    {36, u"_BLKPSTN"_s, Kind::Flag},
    {37, u"_VisualizzaZone"_s, Kind::Flag},
    {38, u"_BLKGuastoInterconnessione"_s, Kind::Flag},
    {39, u"_SirenaInTastiera"_s, Kind::Flag},
    {40, u"_RicaricaBatteria"_s, Kind::Number},
    {41, u"_Sqk_Time"_s, Kind::Listed, SqkTimeNames, u"RETARDO SQUAWK"_s},
    {42, u"_Sqk_Local_Pz"_s, Kind::Partitions},
    {43, u"_Sqk_Remote_Pz"_s, Kind::Partitions},
    {44, u"_LifeTestHourStart"_s, Kind::Number},
    {45, u"_LifeTestMinStart"_s, Kind::Number},
    {46, u"_LifeTestDay"_s, Kind::Number},
    {47, u"_LifeTestHour"_s, Kind::Number},
    {48, u"_LifeTesMin"_s, Kind::Number},
    {49, u"_Ora_legale"_s, Kind::Flag},
    {50, u"_BLKNORadioActiv"_s, Kind::Flag},
    {51, u"_InsVisivo"_s, Kind::Flag},
    {52, u"_InsSonoro"_s, Kind::Flag},
    {53, u"_MemVisiva"_s, Kind::Flag},
    {54, u"_MemSonora"_s, Kind::Flag},
};

constexpr int PartitionBits = 8;

QString partitionField(const Slot& slot, int partition)
{
    return slot.field + QString::number(partition);
}

ClientDataSet& parametersOf(CommandContext& context)
{
    ClientDataSet& ds = context.dataSet(u"CDSet_ParVari"_s);
    ds.SetRecNo(1);
    return ds;
}

// The panel's block has no meaning for an installation without a model: nothing is sent.
void needsModel(CommandContext& context)
{
    if (context.modelIndex() != 0)
        return;
    throw RefusedValue(context.write ? u"La instalación no tiene un modelo de central.\r\n"
                                       "No se envían los parametros varios al panel."_s
                                     : u"La instalación no tiene un modelo de central.\r\n"
                                       "No se leen los parametros varios del panel."_s);
}

QDateTime now()
{
    const LocalClock& clock = localClock();
    return clock ? clock() : QDateTime::currentDateTime();
}

QByteArray encodeParameters(CommandContext& context)
{
    ClientDataSet& ds = parametersOf(context);
    QByteArray block = filledBlock(BlockSize, 0);
    for (const Slot& slot : Slots) {
        switch (slot.kind) {
        case Kind::Number:
            putByte(block, slot.offset, ds.FieldByName(slot.field).AsInteger());
            break;
        case Kind::Flag: putFlag(block, slot.offset, ds.FieldByName(slot.field).AsBoolean()); break;
        case Kind::Listed: {
            const Field field = ds.FieldByName(slot.field);
            // The field keeps an entry cut to its size: matched the same way.
            putByte(block, slot.offset,
                    listedPosition(slot.names(), field.AsString(),
                                   {u"Parametros varios"_s, slot.label}, field.Size()));
            break;
        }
        case Kind::Partitions:
            for (int k = 1; k <= PartitionBits; ++k)
                putItemFlag(block, slot.offset, k,
                            ds.FieldByName(partitionField(slot, k)).AsBoolean());
            break;
        }
    }
    // One reading: a date and a time taken apart could straddle midnight. A check of what a
    // write would send needs no clock.
    if (!context.dryRun)
        block.replace(ClockAt, 7, clockBytes(now()));
    return block;
}

void decodeParameters(CommandContext& context, const QByteArray& block)
{
    ClientDataSet& ds = parametersOf(context);
    ds.Edit();
    try {
        for (const Slot& slot : Slots) {
            switch (slot.kind) {
            case Kind::Number:
                ds.FieldByName(slot.field).SetAsInteger(byteAt(block, slot.offset));
                break;
            case Kind::Flag:
                ds.FieldByName(slot.field).SetAsBoolean(flagAt(block, slot.offset));
                break;
            case Kind::Listed:
                // A position the list does not hold names no entry: the field is left empty
                // rather than showing, and later sending, a value the panel does not have.
                ds.FieldByName(slot.field)
                    .SetAsString(textAtPosition(slot.names(), byteAt(block, slot.offset))
                                     .value_or(QString()));
                break;
            case Kind::Partitions:
                for (int k = 1; k <= PartitionBits; ++k)
                    ds.FieldByName(partitionField(slot, k))
                        .SetAsBoolean(itemFlag(block, slot.offset, k));
                break;
            }
        }
        ds.Post();
    } catch (...) {
        // All or nothing: the frame would post what was assigned so far.
        if (ds.state() != ClientDataSet::State::Browse)
            ds.Cancel();
        throw;
    }
}

} // namespace

void registerParameterCommands(CommandTable& table)
{
    table.add(CMD_MISC_PARAMETERS, {.dataSets = {u"CDSet_ParVari"_s},
                                    .encode = encodeParameters,
                                    .decode = decodeParameters,
                                    .precondition = needsModel});
}

} // namespace kestrova
