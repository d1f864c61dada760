// Commands 42 to 47: the weekly timers. Switching times of every timer and day, the links of
// each timer to partitions, users and outputs, the holiday periods with the warning time, and
// which periods suspend each timer.
//
// Days (CDSet_Time_Day, Sunday first), their timers (CDSet_Time_Timers) and the timers' link
// rows are nested; day d, timer t, partition k, user k and period i are row positions, outputs
// are placed by _ID. A block holds 7 days, 8 timers, 8 partitions, 64 users, 17 outputs and
// 8 periods; rows past that are neither sent nor read.

#include "codec/codecframe.h"
#include "codec/commandcodec.h"
#include "codec/commands.h"
#include "codec/rowsbyposition.h"
#include "data/clientdataset.h"
#include "lang/captions.h"
#include "lang/localetexts.h"
#include "lang/vocabulary.h"

namespace kestrova {

namespace {

using namespace codec;
using namespace Qt::StringLiterals;

// Translates the weekly timer tables to and from the fixed byte blocks of commands 42 to 47, one
// encode and one decode function per command, all listed in registerTimerCommands. The link tables
// hang under a timer and the timers under a day, so a function first makes the day current, then
// the timer, and only then touches the rows below. What a block covers comes from context.part,
// which picks a group of timers, a day, or a day and timer together. Encoders start from a filled
// block and overwrite the slots that have a row; times and dates that cannot be read throw
// RefusedValue. Decoders skip times and dates out of range, so the stored values survive.
constexpr int Days = 7;
constexpr int TimerSlots = 8;
constexpr int TimersPerBandPart = 4;
// Four timers by seven days by two bytes, hour and minute: 4 * 7 * 2 = 56.
constexpr int BandSize = 56;
constexpr int PartitionSlots = 8;
constexpr int UserSlots = 64;
constexpr int OutputSlots = 17;
// Part numbers step by eight per day although only the first four of each eight carry a timer, so
// this is the divisor in selectLinkedTimer and must not shrink to LinkedTimersPerDay.
constexpr int LinkPartsPerDay = 8;
constexpr int LinkedTimersPerDay = 4; // the parts of timers 5..8 carry nothing
constexpr int HolidayPeriods = 8;
// First byte after the dates: 8 periods of 4 bytes fill bytes 0 to 31.
constexpr int WarningAt = 32;
constexpr int HolidayTimersSize = 56;
constexpr int LastDay = 31;
constexpr int LastMonth = 12;

// The three texts go into one arg call, so a percent sign followed by a digit in a user-given name
// is not taken for a placeholder.
QString refusal(const ValuePlace& place, const QString& problem)
{
    return u"%1: %2 %3.\r\nNo se envía la configuración al panel."_s.arg(place.record, place.field,
                                                                         problem);
}

ClientDataSet& daysOf(CommandContext& context)
{
    return context.dataSet(u"CDSet_Time_Day"_s);
}

ClientDataSet& timersOf(CommandContext& context)
{
    return context.dataSet(u"CDSet_Time_Timers"_s);
}

// Makes day `day` and its timer `timer` current; false when either row is missing.
bool selectTimer(ClientDataSet& days, ClientDataSet& timers, int day, int timer)
{
    if (day > days.RecordCount())
        return false;
    // The day moves before the timers are counted, because RecordCount of the nested set belongs
    // to the current day. On a false return the day may already have moved, so callers must not
    // rely on the old position.
    days.SetRecNo(day);
    if (timer > timers.RecordCount())
        return false;
    timers.SetRecNo(timer);
    return true;
}

QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, u'0');
}

// Characters at .. at+1 of a text as a decimal number; nullopt when they are not one.
std::optional<int> decimalAt(const QString& text, int at)
{
    // A text that ends before `at` yields an empty piece, which toInt rejects, and "-5" parses but
    // is dropped as negative. Two characters give 99 at most, so the result fits in a byte.
    bool ok = false;
    const int value = text.mid(at, 2).toInt(&ok);
    if (!ok || value < 0)
        return std::nullopt;
    return value;
}

// Reads the names from the current rows, so it has to be called while the day and timer at fault
// are still selected.
ValuePlace timerPlace(ClientDataSet& days, ClientDataSet& timers)
{
    return {u"%1, %2"_s.arg(days.FieldByName(u"_Nome"_s).AsString(),
                            timers.FieldByName(u"_Nome"_s).AsString()),
            fieldCaption(u"CDSet_Time_Timers", u"_Ora")};
}

// ---- 42 CMD_TIMER_BANDS: hours and minutes per timer and day ----

int bandParts(CommandContext& context)
{
    // One part covers timers 1 to 4, two parts cover 1 to 8. Missing data counts as model 0 and
    // ends in the default; encodeBands refuses that zero, while decodeBands just stores nothing.
    switch (context.data ? context.data->modelIndex() : 0) {
    case 1:
    case 2:
    case 4:
    case 5: return 1;
    case 3:
    case 6:
    case 7: return 2;
    default: return 0;
    }
}

// Takes the timer's place within its part, 1 to 4, not its number in the day. Timer 2 on day 3
// gives 14 + 4 = 18, with the hour in byte 18 and the minute in byte 19.
int bandOffset(int timerOfPart, int day)
{
    return 14 * (timerOfPart - 1) + 2 * (day - 1);
}

QByteArray encodeBands(CommandContext& context)
{
    // Without a model no part would carry a time: the panel would lose every one.
    const int parts = bandParts(context);
    if (parts == 0)
        throw RefusedValue(u"La instalación no tiene un modelo de central: no se envían los "
                           "horarios de los temporizadores.\r\n"
                           "No se envía la configuración al panel."_s);
    QByteArray block = filledBlock(BandSize, 0x00);
    // A part past the model's count still goes out at full size, all zeros.
    if (context.part >= parts)
        return block;
    ClientDataSet& days = daysOf(context);
    ClientDataSet& timers = timersOf(context);
    for (int t = 1; t <= TimersPerBandPart; ++t) {
        for (int day = 1; day <= Days; ++day) {
            // In part 1 the inner numbers 1 to 4 stand for timers 5 to 8. A missing day or timer
            // row leaves its two bytes zero.
            if (!selectTimer(days, timers, day, TimersPerBandPart * context.part + t))
                continue;
            const QString time = timers.FieldByName(u"_Ora"_s).AsString();
            // A text of any other length, an empty one included, counts as no time and leaves
            // zeros. Only a five-character text whose digits cannot be read stops the write.
            if (time.size() != 5)
                continue;
            const std::optional<int> hours = decimalAt(time, 0);
            const std::optional<int> minutes = decimalAt(time, 3);
            if (!hours || !minutes)
                throw RefusedValue(
                    refusal(timerPlace(days, timers), u"\"%1\" no es una hora"_s.arg(time)));
            putByte(block, bandOffset(t, day), *hours);
            putByte(block, bandOffset(t, day) + 1, *minutes);
        }
    }
    return block;
}

// A model with four timers a day, or none, reads nothing of the later parts.
bool bandsIgnored(CommandContext& context)
{
    return context.part >= bandParts(context);
}

void decodeBands(CommandContext& context, const QByteArray& block)
{
    if (bandsIgnored(context))
        return;
    ClientDataSet& days = daysOf(context);
    ClientDataSet& timers = timersOf(context);
    for (int t = 1; t <= TimersPerBandPart; ++t) {
        for (int day = 1; day <= Days; ++day) {
            if (!selectTimer(days, timers, day, TimersPerBandPart * context.part + t))
                continue;
            const int hours = byteAt(block, bandOffset(t, day));
            const int minutes = byteAt(block, bandOffset(t, day) + 1);
            if (hours >= 24 || minutes >= 60)
                continue;
            editCurrent(timers, [&] {
                timers.FieldByName(u"_Ora"_s).SetAsString(twoDigits(hours) + SystemTimeSeparator() +
                                                          twoDigits(minutes));
            });
        }
    }
}

// ---- 43 to 45: a link character per timer and partition, user or output ----

constexpr char LinkLetters[] = {'0', '1', '-'};

// The name's position in the list selects the letter, so the first two names must keep their
// order. Passing the field size lets a stored text that was cut to fit the field still match its
// entry.
char linkLetter(ClientDataSet& links, const QStringList& names)
{
    const Field onOff = links.FieldByName(u"_OnOff"_s);
    const std::optional<int> position = positionOf(names, onOff.AsString(), onOff.Size());
    // "NO ASIGNADO" and any text outside the list.
    return position && *position < 2 ? LinkLetters[*position] : '-';
}

// The reverse of linkLetter: every byte other than '0' and '1', zero filler included, selects the
// third name. With a list of only two names such a byte leaves the field alone.
void storeLink(ClientDataSet& links, const QStringList& names, quint8 letter)
{
    const int position = letter == '0' ? 0 : letter == '1' ? 1 : 2;
    if (position < names.size())
        links.FieldByName(u"_OnOff"_s).SetAsString(names.at(position));
}

QByteArray encodeTimerPartitions(CommandContext& context)
{
    ClientDataSet& days = daysOf(context);
    ClientDataSet& timers = timersOf(context);
    ClientDataSet& links = context.dataSet(u"CDSet_Time_Parziali"_s);
    QByteArray block = filledBlock(64, 0x00);
    // Each part is one day, part 0 being the first day row.
    const int day = context.part + 1;
    for (int t = 1; t <= TimerSlots; ++t) {
        if (!selectTimer(days, timers, day, t))
            continue;
        writeRowsByPosition(links, 1, PartitionSlots, [&](int k) {
            // Eight bytes per timer, one per partition: timer 3 with partition 2 lands in byte 8 *
            // 2 + 1 = 17. Slots without a row stay zero, which differs from the '-' of an
            // unassigned link.
            putByte(block, 8 * (t - 1) + k - 1, linkLetter(links, TimerLinkNames()));
        });
    }
    return block;
}

void decodeTimerPartitions(CommandContext& context, const QByteArray& block)
{
    ClientDataSet& days = daysOf(context);
    ClientDataSet& timers = timersOf(context);
    ClientDataSet& links = context.dataSet(u"CDSet_Time_Parziali"_s);
    const int day = context.part + 1;
    for (int t = 1; t <= TimerSlots; ++t) {
        // Selecting the timer also switches `links` to that timer's rows; without it the letters
        // would be stored under whichever timer was current before.
        if (!selectTimer(days, timers, day, t))
            continue;
        readRowsByPosition(links, PartitionSlots, [&](int k) {
            storeLink(links, TimerLinkNames(), byteAt(block, 8 * (t - 1) + k - 1));
        });
    }
}

// Commands 44 and 45: part p is day p div 8 + 1, timer p mod 8 + 1; only timers 1..4 travel.
bool linksIgnored(CommandContext& context)
{
    return context.part % LinkPartsPerDay >= LinkedTimersPerDay;
}

bool selectLinkedTimer(CommandContext& context)
{
    if (linksIgnored(context))
        return false;
    return selectTimer(daysOf(context), timersOf(context), context.part / LinkPartsPerDay + 1,
                       context.part % LinkPartsPerDay + 1);
}

QByteArray encodeTimerUsers(CommandContext& context)
{
    QByteArray block = filledBlock(64, 0x00);
    // Parts for timers 5 to 8, or for a missing row, go out as 64 zeros.
    if (!selectLinkedTimer(context))
        return block;
    ClientDataSet& links = context.dataSet(u"CDSet_Time_Utenti"_s);
    writeRowsByPosition(links, 1, UserSlots, [&](int k) {
        putByte(block, k - 1, linkLetter(links, TimerUserLinkNames()));
    });
    return block;
}

void decodeTimerUsers(CommandContext& context, const QByteArray& block)
{
    // Returning here is essential: with no timer selected, the letters would overwrite the links
    // of the timer that happens to be current.
    if (!selectLinkedTimer(context))
        return;
    ClientDataSet& links = context.dataSet(u"CDSet_Time_Utenti"_s);
    readRowsByPosition(links, UserSlots, [&](int k) {
        storeLink(links, TimerUserLinkNames(), byteAt(block, k - 1));
    });
}

QByteArray encodeTimerOutputs(CommandContext& context)
{
    if (!selectLinkedTimer(context))
        return filledBlock(OutputSlots, 0x00);
    // Two fillers are in use: zeros for a part without a timer, and '-' for a timer whose output
    // has no row, so that output reads as unassigned.
    QByteArray block = filledBlock(OutputSlots, '-');
    ClientDataSet& links = context.dataSet(u"CDSet_Time_Uscite"_s);
    visitSlotsForWrite(links, 0, OutputSlots, [&](int slot) {
        putByte(block, slot, linkLetter(links, TimerLinkNames()));
    });
    return block;
}

void decodeTimerOutputs(CommandContext& context, const QByteArray& block)
{
    if (!selectLinkedTimer(context))
        return;
    ClientDataSet& links = context.dataSet(u"CDSet_Time_Uscite"_s);
    // Slots follow _ID rather than row position, as in encodeTimerOutputs; both sides must use the
    // same placing or links would move to other outputs.
    visitSlotsForRead(links, 0, OutputSlots,
                      [&](int slot) { storeLink(links, TimerLinkNames(), byteAt(block, slot)); });
}

// ---- 46 CMD_HOLIDAY_DATES: day and month of both ends of every period, the warning time ----

ClientDataSet& periodsOf(CommandContext& context)
{
    return context.dataSet(u"CDSet_Time_Esclusione_Data"_s);
}

void putDate(QByteArray& block, int at, ClientDataSet& periods, const QString& field)
{
    const QString date = periods.FieldByName(field).AsString();
    // Day at characters 0 and 1, month at 3 and 4; the separator is not examined and anything
    // after the fifth character is ignored. "24/12" gives bytes 24 and 12. Unlike a timer's time,
    // an empty or short date is refused, not skipped.
    const std::optional<int> day = date.size() >= 5 ? decimalAt(date, 0) : std::nullopt;
    const std::optional<int> month = date.size() >= 5 ? decimalAt(date, 3) : std::nullopt;
    if (!day || !month || *day > 255 || *month > 255)
        throw RefusedValue(refusal({periods.FieldByName(u"_Nome"_s).AsString(),
                                    fieldCaption(u"CDSet_Time_Esclusione_Data", field)},
                                   u"\"%1\" no es una fecha"_s.arg(date)));
    putByte(block, at, *day);
    putByte(block, at + 1, *month);
}

QByteArray encodeHolidayDates(CommandContext& context)
{
    ClientDataSet& periods = periodsOf(context);
    QByteArray block = filledBlock(64, 0x00);
    writeRowsByPosition(periods, 1, HolidayPeriods, [&](int i) {
        // Period 3 starts at byte 8: first date in bytes 8 and 9, second in 10 and 11.
        putDate(block, 4 * (i - 1), periods, u"_Data1"_s);
        putDate(block, 4 * (i - 1) + 2, periods, u"_Data2"_s);
    });
    ClientDataSet& master = context.dataSet(u"CDSet_Kestrova"_s);
    putByte(block, WarningAt,
            numberInRange(master.FieldByName(u"_Timer_TempoPreavviso"_s).AsInteger(), 0, 255,
                          {u"Temporizador"_s, u"ALERTA TIEMPO"_s}));
    return block;
}

std::optional<QString> dateAt(const QByteArray& block, int at)
{
    const int day = byteAt(block, at);
    const int month = byteAt(block, at + 1);
    // Only upper limits are tested. Two zero bytes therefore pass and become "00" and "00", which
    // putDate turns back into zeros.
    if (day > LastDay || month > LastMonth)
        return std::nullopt;
    return twoDigits(day) + SystemDateSeparator() + twoDigits(month);
}

void decodeHolidayDates(CommandContext& context, const QByteArray& block)
{
    ClientDataSet& periods = periodsOf(context);
    readRowsByPosition(periods, HolidayPeriods, [&](int i) {
        // A date that is none leaves the whole period as it was.
        const std::optional<QString> first = dateAt(block, 4 * (i - 1));
        const std::optional<QString> last = dateAt(block, 4 * (i - 1) + 2);
        if (!first || !last)
            return;
        periods.FieldByName(u"_Data1"_s).SetAsString(*first);
        periods.FieldByName(u"_Data2"_s).SetAsString(*last);
    });
    ClientDataSet& master = context.dataSet(u"CDSet_Kestrova"_s);
    // The warning time is stored even when some periods were left alone, and it needs its own edit
    // because it belongs to another data set.
    editCurrent(master, [&] {
        master.FieldByName(u"_Timer_TempoPreavviso"_s).SetAsInteger(byteAt(block, WarningAt));
    });
}

// ---- 47 CMD_HOLIDAY_TIMERS: per timer and day, bit i-1 for period i ----

int holidayOffset(int timer, int day)
{
    // Seven bytes per timer, one per day: timer 2 on day 3 is byte 7 + 2 = 9, and timer 8 on day 7
    // is byte 55, the last of the block.
    return 7 * (timer - 1) + day - 1;
}

QByteArray encodeHolidayTimers(CommandContext& context)
{
    ClientDataSet& days = daysOf(context);
    ClientDataSet& timers = timersOf(context);
    QByteArray block = filledBlock(HolidayTimersSize, 0x00);
    for (int day = 1; day <= std::min(Days, days.RecordCount()); ++day) {
        // Must come before the walk over the timers, which are the rows of the current day.
        days.SetRecNo(day);
        writeRowsByPosition(timers, 1, TimerSlots, [&](int t) {
            for (int i = 1; i <= HolidayPeriods; ++i)
                putItemFlag(block, holidayOffset(t, day), i,
                            timers.FieldByName(numbered(u"_DataEscusione"_s, i)).AsBoolean());
        });
    }
    return block;
}

void decodeHolidayTimers(CommandContext& context, const QByteArray& block)
{
    ClientDataSet& days = daysOf(context);
    ClientDataSet& timers = timersOf(context);
    for (int day = 1; day <= std::min(Days, days.RecordCount()); ++day) {
        days.SetRecNo(day);
        readRowsByPosition(timers, TimerSlots, [&](int t) {
            // All eight flags are written, so a clear bit also removes a suspension that was
            // stored.
            for (int i = 1; i <= HolidayPeriods; ++i)
                timers.FieldByName(numbered(u"_DataEscusione"_s, i))
                    .SetAsBoolean(itemFlag(block, holidayOffset(t, day), i));
        });
    }
}

} // namespace

void registerTimerCommands(CommandTable& table)
{
    // Moving the day moves every list under it. Listed children first: the frame puts them
    // back in reverse, the day before its timers before their lists.
    const QStringList timers{u"CDSet_Time_Uscite"_s, u"CDSet_Time_Parziali"_s,
                             u"CDSet_Time_Utenti"_s, u"CDSet_Time_Timers"_s, u"CDSet_Time_Day"_s};
    table.add(CMD_TIMER_BANDS, {.dataSets = timers,
                                .encode = encodeBands,
                                .decode = decodeBands,
                                .replySize = BandSize,
                                .replyIgnored = bandsIgnored});
    table.add(
        CMD_TIMER_PARTITIONS,
        {.dataSets = timers, .encode = encodeTimerPartitions, .decode = decodeTimerPartitions});
    table.add(CMD_TIMER_USERS, {.dataSets = timers,
                                .encode = encodeTimerUsers,
                                .decode = decodeTimerUsers,
                                .replyIgnored = linksIgnored});
    table.add(CMD_TIMER_OUTPUTS, {.dataSets = timers,
                                  .encode = encodeTimerOutputs,
                                  .decode = decodeTimerOutputs,
                                  .replySize = OutputSlots,
                                  .replyIgnored = linksIgnored});
    table.add(CMD_HOLIDAY_DATES,
              {.dataSets = {u"CDSet_Time_Esclusione_Data"_s, u"CDSet_Kestrova"_s},
               .encode = encodeHolidayDates,
               .decode = decodeHolidayDates});
    table.add(CMD_HOLIDAY_TIMERS, {.dataSets = timers,
                                   .encode = encodeHolidayTimers,
                                   .decode = decodeHolidayTimers,
                                   .replySize = HolidayTimersSize});
}

} // namespace kestrova
