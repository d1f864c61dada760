#include "data/rules.h"

#include "base/messagebox.h"
#include "data/datamodule.h"
#include "data/rowaccess.h"
#include "data/storedtext.h"
#include "lang/localetexts.h"
#include "lang/vocabulary.h"

#include <QDate>
#include <QDebug>
#include <algorithm>
#include <optional>

namespace kestrova {

using namespace Qt::StringLiterals;

// ---- time and date texts ----

namespace {

// A two-character part: its number, or -1 when it is blank (any non-digit counts as blank).
int partValue(const QString& text, int pos)
{
    if (pos + 2 > text.size())
        return -1;
    const QChar a = text.at(pos);
    const QChar b = text.at(pos + 1);
    if (a < u'0' || a > u'9' || b < u'0' || b > u'9')
        return -1;
    return (a.unicode() - u'0') * 10 + (b.unicode() - u'0');
}

QString twoDigits(int value)
{
    return QString::number(value).rightJustified(2, u'0');
}

struct PartRule {
    int maxAllowed; // a larger value is cut to this one
};

QString correctParts(const QString& text, const QString& sep, std::initializer_list<PartRule> parts)
{
    const int length = int(parts.size()) * 3 - 1;
    if (text.size() < length) {
        QStringList zeros;
        for (size_t i = 0; i < parts.size(); ++i)
            zeros << u"00"_s;
        return zeros.join(sep);
    }
    QStringList out;
    int pos = 0;
    for (const PartRule& part : parts) {
        const int value = partValue(text, pos);
        if (value < 0)
            out << u"00"_s;
        else if (value > part.maxAllowed)
            out << twoDigits(part.maxAllowed);
        else
            out << text.mid(pos, 2);
        pos += 3;
    }
    return out.join(sep) + text.mid(length);
}

// The parts of "nn" sep "nn" ..., each two digits; none when any other character stands anywhere.
std::optional<QList<int>> wholeParts(const QString& text, const QString& sep, int count)
{
    if (text.size() != count * 3 - 1 || sep.size() != 1)
        return std::nullopt;
    QList<int> values;
    for (int i = 0; i < count; ++i) {
        const int value = partValue(text, 3 * i);
        if (value < 0 || (i > 0 && text.at(3 * i - 1) != sep.at(0)))
            return std::nullopt;
        values.append(value);
    }
    return values;
}

bool wholeTime(const QString& text, const QString& sep, int count, int maxHour)
{
    const auto parts = wholeParts(text, sep, count);
    if (!parts || parts->first() > maxHour)
        return false;
    return std::all_of(parts->begin() + 1, parts->end(), [](int v) { return v <= 59; });
}

} // namespace

bool isWholePulseTime(const QString& text, const QString& sep)
{
    return wholeTime(text, sep, 3, 17);
}

bool isWholeTimerTime(const QString& text, const QString& sep)
{
    return wholeTime(text, sep, 2, 23);
}

bool isWholePeriodDate(const QString& text, const QString& sep)
{
    const auto parts = wholeParts(text, sep, 2);
    if (!parts)
        return false;
    const int day = parts->at(0);
    const int month = parts->at(1);
    if (day == 0 && month == 0)
        return true;
    // A period repeats every year: 29/02 is a day of February.
    return month >= 1 && month <= 12 && day >= 1 && day <= QDate(2000, month, 1).daysInMonth();
}

QString correctPulseTime(const QString& text, const QString& sep)
{
    return correctParts(text, sep, {{17}, {59}, {59}});
}

QString correctTimerTime(const QString& text, const QString& sep)
{
    return correctParts(text, sep, {{23}, {59}});
}

QString correctPeriodDate(const QString& text, const QString& sep)
{
    return correctParts(text, sep, {{31}, {12}});
}

QString sameUserCodeWarning()
{
    return u"Peligro múltiples usuarios tienen el mismo pasword"_s;
}

QString installerCodeWarning()
{
    return u"Peligo uno o mas usuarios tienen el mismo código\r\n"
           u"Pide el restablecimiento  de contraseña o contraseña tecnica"_s;
}

QuietRules::QuietRules(DataModule& tdm) : tdm_(tdm)
{
    ++tdm_.quietRules;
}

QuietRules::~QuietRules()
{
    --tdm_.quietRules;
}

// ---- helpers for rules that walk a dataset ----

namespace {

bool hasRows(const ClientDataSet* ds)
{
    return ds != nullptr && ds->Active() && ds->RecordCount() > 0;
}

// Positions of the rows (1-based) whose integer field equals value, read without moving.
QList<int> rowsWhere(const ClientDataSet* ds, int fieldIndex, int value)
{
    QList<int> found;
    for (int i = 0; i < ds->RecordCount(); ++i) {
        if (ds->valueAt(i, fieldIndex).toInt() == value)
            found << i + 1;
    }
    return found;
}

// Edits the row at recNo, posts it; on failure cancels and rethrows.
template <typename Fn> void editRow(ClientDataSet* ds, int recNo, Fn fn)
{
    ds->SetRecNo(recNo);
    ds->Edit();
    try {
        fn();
        ds->Post();
    } catch (...) {
        ds->Cancel();
        throw;
    }
}

void setStringIfDifferent(Field f, const QString& value)
{
    if (f.IsNull() || f.AsString() != value.left(f.Size() > 0 ? f.Size() : value.size()))
        f.SetAsString(value);
}

void setBoolIfDifferent(Field f, bool value)
{
    if (f.IsNull() || f.AsBoolean() != value)
        f.SetAsBoolean(value);
}

int fieldIndexOf(const ClientDataSet* ds, const QString& name)
{
    const int i = ds->def().fieldIndex(name);
    if (i < 0)
        throw DataSetError((u"no field "_s + name + u" in "_s + ds->name()).toStdString());
    return i;
}

bool inList(const Field& field, const QStringList& list)
{
    return storedIndexOf(list, field) >= 0;
}

// Runs one rule; an error ends the rule, never the caller's step.
template <typename Fn> void guarded(const char* rule, Fn fn)
{
    try {
        fn();
    } catch (const std::exception&) {
        // The message of a dataset error may quote a value (a code): name only the rule.
        qWarning("field rule %s stopped", rule);
    }
}

} // namespace

// ---- the rules ----

namespace {

QString zoneIdFieldName()
{
    return u"_ID"_s;
}

// After _Nome or a _Msg of a zone changed: refresh the copies of the zone's name.
void CDSet_Ingressi_NomeChange(DataModule& dm, Field field)
{
    ClientDataSet& zones = field.DataSet();
    const int zoneId = zones.FieldByName(zoneIdFieldName()).AsInteger();
    // A zone without its number yet (a new grid row) is no zone of any copy: 0 marks the
    // unlinked device inputs and the wireless placeholder.
    if (zoneId < 1)
        return;
    const QString name = zones.FieldByName(u"_Nome"_s).AsString();

    ClientDataSet* radioZones = dm.CDSet_ZoneRadio;
    if (hasRows(radioZones)) {
        const QList<int> hits = rowsWhere(radioZones, fieldIndexOf(radioZones, u"_ID"_s), zoneId);
        if (!hits.isEmpty()) {
            CursorKept keep(*radioZones);
            editRow(radioZones, hits.first(),
                    [&] { setStringIfDifferent(radioZones->FieldByName(u"_Nome"_s), name); });
        }
    }

    // Only the 433 MHz devices show the zone name of their inputs.
    ClientDataSet* devices = dm.CDSet_DeviceRadio;
    if (hasRows(devices)) {
        std::unique_ptr<CursorKept> keep;
        for (int k = 1; k <= 5; ++k) {
            const QString in = u"_In"_s + QString::number(k);
            const QString input = u"_Input"_s + QString::number(k);
            for (int recNo : rowsWhere(devices, fieldIndexOf(devices, in), zoneId)) {
                if (!keep)
                    keep = std::make_unique<CursorKept>(*devices);
                editRow(devices, recNo,
                        [&] { setStringIfDifferent(devices->FieldByName(input), name); });
            }
        }
    }

    ClientDataSet* cid = dm.CDSet_ContactID_Eventi;
    if (cid != nullptr && cid->Active() && cid->state() == ClientDataSet::State::Browse &&
        cid->RecordCount() >= zoneId + 28) {
        QStringList parts{name};
        for (int k = 1; k <= 4; ++k)
            parts << zones.FieldByName(u"_Msg"_s + QString::number(k)).AsString();
        CursorKept keep(*cid);
        editRow(cid, zoneId + 28,
                [&] { setStringIfDifferent(cid->FieldByName(u"_Nome"_s), parts.join(u' ')); });
    }
}

// Clears every input of a device dataset that names the zone.
void unlinkZone(ClientDataSet* devices, int zoneId)
{
    if (!hasRows(devices))
        return;
    std::unique_ptr<CursorKept> keep;
    for (int k = 1; k <= 5; ++k) {
        const QString in = u"_In"_s + QString::number(k);
        const QString input = u"_Input"_s + QString::number(k);
        for (int recNo : rowsWhere(devices, fieldIndexOf(devices, in), zoneId)) {
            if (!keep)
                keep = std::make_unique<CursorKept>(*devices);
            editRow(devices, recNo, [&] {
                devices->FieldByName(input).SetAsString(QString());
                devices->FieldByName(in).SetAsInteger(0);
            });
        }
    }
}

// After _TipoIngresso really changed: keep the wireless zone list and unlink the devices.
void CDSet_Ingressi_TipoIngressoChange(DataModule& dm, Field field)
{
    ClientDataSet& zones = field.DataSet();
    const int zoneId = zones.FieldByName(zoneIdFieldName()).AsInteger();
    if (zoneId < 1)
        return; // see the zone text rule
    const bool wireless = storedTextEquals(field, ZoneTypeNames().at(3));

    ClientDataSet* radioZones = dm.CDSet_ZoneRadio;
    if (hasRows(radioZones)) {
        const QList<int> hits = rowsWhere(radioZones, fieldIndexOf(radioZones, u"_ID"_s), zoneId);
        if (!wireless && !hits.isEmpty()) {
            CursorKept keep(*radioZones);
            radioZones->SetRecNo(hits.first());
            radioZones->Delete();
        } else if (wireless && hits.isEmpty()) {
            // The list takes rows only once it holds its placeholder row.
            CursorKept keep(*radioZones);
            radioZones->Append();
            try {
                radioZones->FieldByName(u"_ID"_s).SetAsInteger(zoneId);
                radioZones->FieldByName(u"_Nome"_s)
                    .SetAsString(zones.FieldByName(u"_Nome"_s).AsString());
                radioZones->Post();
            } catch (...) {
                radioZones->Cancel();
                throw;
            }
        }
    }

    unlinkZone(dm.CDSet_DeviceRadio, zoneId);
    unlinkZone(dm.CDSet_DeviceRadio800, zoneId);
}

void CDSet_Ingressi_FuncIngressoChange(DataModule&, Field field)
{
    const QStringList& names = ZoneFunctionNames();
    const bool partitionsEditable = storedTextEquals(field, names.at(7)) ||
                                    storedTextEquals(field, names.at(8)) ||
                                    storedTextEquals(field, names.at(9));
    setBoolIfDifferent(field.DataSet().FieldByName(u"_EnablePzX"_s), partitionsEditable);
}

// Whoever writes _LinkUser first makes the chosen user current in CDSet_Utenti.
void CDSet_Ingressi_LinkUserChange(DataModule& dm, Field field)
{
    ClientDataSet* users = dm.CDSet_Utenti;
    int userId = 0;
    if (hasRows(users) && users->RecNo() > 0)
        userId = users->FieldByName(u"_ID"_s).AsInteger();
    Field link = field.DataSet().FieldByName(u"_LinkUserID"_s);
    if (link.IsNull() || link.AsInteger() != userId)
        link.SetAsInteger(userId);
}

// After _Enable of an input expansion changed: zone types the model's zones cannot have.
void CDSet_ExpIngressi_EnableChange(DataModule& dm, Field)
{
    int boardRows = 0;
    int expansionRows = 0;
    switch (dm.GetSystemType()) {
    case 1:
    case 4:
        boardRows = 4;
        expansionRows = 8;
        break;
    case 2:
    case 5:
        boardRows = 8;
        expansionRows = 16;
        break;
    default: return;
    }
    ClientDataSet* zones = dm.CDSet_Ingressi;
    if (!hasRows(zones))
        return;
    const QString reset = ZoneTypeNames6().at(0);
    CursorKept keep(*zones);
    const int last = std::min(zones->RecordCount(), boardRows + expansionRows);
    for (int recNo = 1; recNo <= last; ++recNo) {
        zones->SetRecNo(recNo);
        const Field type = zones->FieldByName(u"_TipoIngresso"_s);
        const QStringList& allowed = recNo <= boardRows ? ZoneTypeNames16() : ZoneTypeNames2();
        if (!inList(type, allowed))
            editRow(zones, recNo,
                    [&] { zones->FieldByName(u"_TipoIngresso"_s).SetAsString(reset); });
    }
}

// After a dictionary word really changed: every label that names the word shows the new text.
void CDSet_Messaggi_MessaggioChange(DataModule& dm, Field field)
{
    const int wordId = field.DataSet().FieldByName(u"_ID"_s).AsInteger();
    const QString text = field.AsString();
    for (ClientDataSet* ds :
         {dm.CDSet_Ingressi, dm.CDSet_Uscite, dm.CDSet_Parziali, dm.CDSet_Group}) {
        if (!hasRows(ds))
            continue;
        std::unique_ptr<CursorKept> keep;
        for (int k = 1; k <= 4; ++k) {
            const QString msg = u"_Msg"_s + QString::number(k);
            const int msgIndex = fieldIndexOf(ds, msg);
            const int size = ds->def().fields.at(size_t(msgIndex)).size;
            for (int recNo :
                 rowsWhere(ds, fieldIndexOf(ds, u"_IMsg"_s + QString::number(k)), wordId)) {
                if (ds->valueAt(recNo - 1, msgIndex).toString() == text.left(size))
                    continue;
                if (!keep)
                    keep = std::make_unique<CursorKept>(*ds);
                editRow(ds, recNo, [&] { ds->FieldByName(msg).SetAsString(text); });
            }
        }
    }
    // The next write of a page sends the dictionary again.
    if (dm.dictionaryChanged)
        dm.dictionaryChanged();
}

void CDSet_Uscite_FunzioneUscitaChange(DataModule&, Field field)
{
    const bool phones = storedTextEquals(field, OutputFunctionNames2().at(2)) ||
                        storedTextEquals(field, OutputFunctionNames7().at(22));
    setBoolIfDifferent(field.DataSet().FieldByName(u"_EnableAssociaTelx"_s), phones);
}

void writeCorrected(Field field, const QString& corrected)
{
    if (field.AsString() != corrected)
        field.SetAsString(corrected);
}

void CDSet_Uscite_PulseChange(DataModule&, Field field)
{
    writeCorrected(field, correctPulseTime(field.AsString(), SystemTimeSeparator()));
}

void CDSet_Time_Timers_OraChange(DataModule&, Field field)
{
    writeCorrected(field, correctTimerTime(field.AsString(), SystemTimeSeparator()));
}

void CDSet_Time_Esclusione_Data_DataChange(DataModule&, Field field)
{
    writeCorrected(field, correctPeriodDate(field.AsString(), SystemDateSeparator()));
}

// The zones linked to a user show its name.
void renameLinkedUser(DataModule& dm, int userId, const QString& name)
{
    ClientDataSet* zones = dm.CDSet_Ingressi;
    if (!hasRows(zones))
        return;
    const QList<int> hits = rowsWhere(zones, fieldIndexOf(zones, u"_LinkUserID"_s), userId);
    const int nameIndex = fieldIndexOf(zones, u"_LinkUser"_s);
    std::unique_ptr<CursorKept> keep;
    for (const int recNo : hits) {
        if (zones->valueAt(recNo - 1, nameIndex).toString() ==
            name.left(zones->FieldByName(u"_LinkUser"_s).Size()))
            continue;
        if (!keep)
            keep = std::make_unique<CursorKept>(*zones);
        editRow(zones, recNo, [&] {
            zones->FieldByName(u"_LinkUser"_s).SetAsString(name);
            // The linked user rule takes the current user of CDSet_Utenti, which need not be
            // this one (a cloned cursor renamed it): the link stays with its user.
            zones->FieldByName(u"_LinkUserID"_s).SetAsInteger(userId);
        });
    }
}

// After a user's _Nome changed: the user lists of every output and the zones linked to the
// user show the new name.
void CDSet_Utenti_NomeChange(DataModule& dm, Field field)
{
    ClientDataSet& users = field.DataSet();
    const int userId = users.FieldByName(u"_ID"_s).AsInteger();
    const QString name = field.AsString();
    if (userId >= 1)
        renameLinkedUser(dm, userId, name);
    ClientDataSet* outputs = dm.CDSet_Uscite;
    ClientDataSet* links = dm.CDSet_UserLink;
    if (!hasRows(outputs) || links == nullptr)
        return;
    const int nestedIndex = fieldIndexOf(outputs, u"_Uscita_Utente"_s);
    const int idIndex = fieldIndexOf(links, u"_ID"_s);
    const int nameIndex = fieldIndexOf(links, u"_Nome"_s);
    std::unique_ptr<CursorKept> keep;
    for (int i = 0; i < outputs->RecordCount(); ++i) {
        // Look into the output's list without moving the outputs cursor.
        const Row* row = outputs->rowAt(i);
        if (row == nullptr || size_t(nestedIndex) >= row->nested.size() ||
            !row->nested.at(size_t(nestedIndex)))
            continue;
        const Table& list = *row->nested.at(size_t(nestedIndex));
        bool needed = false;
        for (const auto& link : list.rows) {
            if (link->values.at(size_t(idIndex)).toInt() == userId) {
                needed = link->values.at(size_t(nameIndex)).toString() != name;
                break;
            }
        }
        if (!needed)
            continue;
        if (!keep)
            keep = std::make_unique<CursorKept>(*outputs);
        outputs->SetRecNo(i + 1);
        CursorKept keepLinks(*links);
        if (links->Locate(u"_ID"_s, userId)) {
            links->Edit();
            try {
                links->FieldByName(u"_Nome"_s).SetAsString(name);
                links->Post();
            } catch (...) {
                links->Cancel();
                throw;
            }
        }
    }
}

// After a user's _Codice changed: warn about a code that another user or the panel has.
void CDSet_Utenti_CodiceChange(DataModule& dm, Field field)
{
    // Codes read from a panel warn about nothing.
    if (dm.quietRules > 0 || (dm.exchangeBusy && dm.exchangeBusy()))
        return;
    ClientDataSet& users = field.DataSet();
    const QString code = field.AsString();
    const bool realCode = !code.isEmpty() && code != u"------"_s && code != u"----"_s;
    if (realCode) {
        const int codeIndex = fieldIndexOf(&users, u"_Codice"_s);
        // This user is the row being written, whatever its number and position.
        const Row* self = users.currentRow();
        for (int i = 0; i < users.RecordCount(); ++i) {
            if (users.rowAt(i) == self)
                continue;
            if (users.valueAt(i, codeIndex).toString() == code) {
                messageBox(sameUserCodeWarning(), MsgButtons::Ok, MsgIcon::Warning);
                break;
            }
        }
    }
    ClientDataSet* master = dm.CDSet_Kestrova;
    if (master != nullptr && master->Active()) {
        if (code == master->FieldByName(u"_PswInstallatore"_s).AsString() ||
            code == master->FieldByName(u"_PswReset"_s).AsString())
            messageBox(installerCodeWarning(), MsgButtons::Ok, MsgIcon::Warning);
    }
}

} // namespace

// ---- attaching ----

void DataModule::attachFieldRules()
{
    using Rule = void (*)(DataModule&, Field);
    struct Binding {
        ClientDataSet* dataSet;
        const char* field;
        Rule rule;
        const char* name;
        bool onRealChangeOnly;
    };
    const Binding bindings[] = {
        {CDSet_Ingressi, "_Nome", CDSet_Ingressi_NomeChange, "zone text", false},
        {CDSet_Ingressi, "_Msg1", CDSet_Ingressi_NomeChange, "zone text", false},
        {CDSet_Ingressi, "_Msg2", CDSet_Ingressi_NomeChange, "zone text", false},
        {CDSet_Ingressi, "_Msg3", CDSet_Ingressi_NomeChange, "zone text", false},
        {CDSet_Ingressi, "_Msg4", CDSet_Ingressi_NomeChange, "zone text", false},
        {CDSet_Ingressi, "_Msg5", CDSet_Ingressi_NomeChange, "zone text", false},
        {CDSet_Ingressi, "_TipoIngresso", CDSet_Ingressi_TipoIngressoChange, "zone type", true},
        {CDSet_Ingressi, "_FuncIngresso", CDSet_Ingressi_FuncIngressoChange, "zone function",
         false},
        {CDSet_Ingressi, "_LinkUser", CDSet_Ingressi_LinkUserChange, "linked user", false},
        {CDSet_ExpIngressi, "_Enable", CDSet_ExpIngressi_EnableChange, "expansion", false},
        {CDSet_Messaggi, "_Messaggio", CDSet_Messaggi_MessaggioChange, "dictionary word", true},
        {CDSet_Uscite, "_FunzioneUscita", CDSet_Uscite_FunzioneUscitaChange, "output function",
         false},
        {CDSet_Uscite, "_PulseDuration", CDSet_Uscite_PulseChange, "pulse time", false},
        {CDSet_Uscite, "_PulseDelay", CDSet_Uscite_PulseChange, "pulse time", false},
        {CDSet_Time_Timers, "_Ora", CDSet_Time_Timers_OraChange, "timer time", false},
        {CDSet_Time_Esclusione_Data, "_Data1", CDSet_Time_Esclusione_Data_DataChange, "period date",
         false},
        {CDSet_Time_Esclusione_Data, "_Data2", CDSet_Time_Esclusione_Data_DataChange, "period date",
         false},
        {CDSet_Utenti, "_Nome", CDSet_Utenti_NomeChange, "user name", false},
        {CDSet_Utenti, "_Codice", CDSet_Utenti_CodiceChange, "user code", false},
    };
    for (const Binding& b : bindings) {
        if (b.dataSet == nullptr || !b.dataSet->FindField(QLatin1String(b.field)).isValid())
            continue; // a test schema without the field
        const Rule rule = b.rule;
        const char* name = b.name;
        const bool realChangeOnly = b.onRealChangeOnly;
        b.dataSet->setOnChange(QLatin1String(b.field), [this, rule, name, realChangeOnly](Field f) {
            // The same value stored again (a read from the panel does that) changes nothing.
            if (realChangeOnly && f.PriorValue().toString() == f.AsString())
                return;
            guarded(name, [&] { rule(*this, f); });
        });
    }
    deleteMasterRecord = [](DataModule& dm) { dm.DeleteMasterRecord(); };
}

// ---- deleting an installation ----

bool DataModule::DeleteMasterRecord(QString* error)
{
    ClientDataSet* master = this->master();
    if (master == nullptr || !master->Active())
        return false;
    const std::vector<ClientDataSet*>& all = dataSets_;
    const ControlsSuspended suspended(all);
    bool deleted = false;
    try {
        // Pending edits of the sections belong to the installation that goes: drop them, so
        // that nothing can fail half-way. The master's delete takes every nested row with it.
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            ClientDataSet* ds = *it;
            if (ds != master && (ds->state() == ClientDataSet::State::Edit ||
                                 ds->state() == ClientDataSet::State::Insert))
                ds->Cancel();
        }
        if (master->state() == ClientDataSet::State::Insert) {
            master->Cancel(); // the installation was never added
            deleted = true;
        } else if (!master->IsEmpty()) {
            if (master->state() == ClientDataSet::State::Edit)
                master->Cancel();
            master->Delete();
            deleted = true;
        }
    } catch (const std::exception& e) {
        if (error != nullptr)
            *error = QString::fromUtf8(e.what());
    }
    return deleted;
}

} // namespace kestrova
