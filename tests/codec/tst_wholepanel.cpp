// Reading and writing a whole panel: every command of the read-all and send-all lists in order,
// for each model, over the pseudo-terminal, through the test relay and in process; a send-all
// from one installation read back into a new one compared field by field; and the faults that
// can end such an exchange half way.

#include "codec/commandinfo.h"
#include "data/database.h"
#include "lang/vocabulary.h"
#include "link/frame.h"
#include "link/relaytransport.h"
#include "link/serialtransport.h"
#include "parametersfixture.h"
#include "support/installationbench.h"
#include "support/linkbench.h"
#include "support/ptypanel.h"
#include "support/testrelay.h"
#include "zonefixture.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <memory>

using namespace kestrova;
using namespace kestrova::test;
using namespace std::chrono_literals;

namespace {

// Only the relay form needs an identifier. It is stored as _Net_IDCode in the installation before
// connecting, and since no command carries it, a second installation never gets it back from a
// read.
const QString kPanelId = u"0123456789ABCDEFabcdef0123456789"_s;
// The text of the one message box a completed list leaves. Tests compare the whole recorded list
// with it, so an extra box, even a harmless one, fails them.
const QString kSuccess = u"Operación exitosa"_s;

enum class Wire { InProcess, Pty, Relay };

// One request as the panel sees it. The defaulted equality is what lets indexOf find a step's
// position in an expected list.
struct Step {
    int command;
    int part;
    bool write;
    bool operator==(const Step&) const = default;
};

// Step{5, 2, true} becomes "5/2 w" and the read of the same part "5/2".
QString stepText(const Step& s)
{
    return u"%1/%2%3"_s.arg(s.command).arg(s.part).arg(s.write ? u" w"_s : QString());
}

// Lists are compared as texts because QCOMPARE then reports the index and both values of the first
// difference, which it could not print for a bare Step.
QStringList stepTexts(const QList<Step>& steps)
{
    QStringList texts;
    for (const Step& s : steps)
        texts.append(stepText(s));
    return texts;
}

// The requests a whole-panel list makes: the login, the seven status parts, then every part of
// commands 2..62 but the event log; a write sends nothing for the two wireless type commands.
QList<Step> expectedSteps(bool write)
{
    // Login and status are reads even when the list writes, so these eight steps have write false
    // in both forms. panelOfAnotherModel counts on exactly these eight standing first.
    QList<Step> steps{{0, 0, false}};
    for (int part = 0; part < 7; ++part)
        steps.append({1, part, false});
    for (int command = 2; command <= 62; ++command) {
        // Command 50 is left out in both directions, 38 and 58 only when writing. A read list is
        // therefore longer than a write list, and the position of a step must be looked up in the
        // list of its own direction.
        if (command == 50 || (write && (command == 38 || command == 58)))
            continue;
        for (int part = 0; part < commandParts(command); ++part)
            steps.append({command, part, write});
    }
    return steps;
}

// Every progress line of a whole-panel list, the wireless types of a write included.
QStringList expectedLines()
{
    // Login and status give no line. Parts count from 1 here, unlike in Step, and only the last
    // one carries the Ok: a command of two parts gives its text with "1", then its text with "2
    // ........Ok". Commands 38 and 58 stay in for a write too, so this list can be longer than the
    // requests made.
    QStringList lines;
    for (int command = 2; command <= 62; ++command) {
        if (command == 50)
            continue;
        const int parts = commandParts(command);
        for (int part = 1; part <= parts; ++part)
            lines.append(commandProgressText(command) + QString::number(part) +
                         (part == parts ? u"  ........Ok"_s : QString()));
    }
    return lines;
}

// Rebuilds the steps from the frames the panel received. Byte 4 is the command; byte 3 holds the
// part in its low seven bits and the write mark in the top one, so 0x85 means part 5, written.
// Frames must have at least five bytes.
QList<Step> requestSteps(const SimulatedPanel& panel)
{
    QList<Step> steps;
    for (const QByteArray& frame : panel.requests())
        steps.append(
            {quint8(frame.at(4)), quint8(frame.at(3)) & 0x7F, (quint8(frame.at(3)) & 0x80) != 0});
    return steps;
}

// "CDSet_Uscite[3]/CDSet_InLink[1]._ID" -> "CDSet_InLink._ID"
QString fieldName(QString key)
{
    // With no slash lastIndexOf gives -1 and the whole key is kept, so a field of the master
    // passes through unchanged. So does a "#rows" key at top level, having no bracket to remove.
    key = key.mid(key.lastIndexOf(u'/') + 1);
    const qsizetype open = key.indexOf(u'[');
    if (open >= 0)
        key.remove(open, key.indexOf(u']') - open + 1);
    return key;
}

// Fields that cannot travel from one installation to another by the codecs' own rules.
const QMap<QString, QString>& notCarried()
{
    static const QString unused = u"kept in the file; nothing reads or writes it"_s;
    static const QString mark = u"a flag of the grids; no command carries it"_s;
    static const QString rule = u"set by a field rule from the function the read stores"_s;
    // Keys have the form fieldName gives, so an entry exempts the field in every row, for every
    // model, in both the round trip and the broken read. Only the keys are looked up; the texts
    // are reasons for the reader. An entry added without need hides real losses.
    static const QMap<QString, QString> fields{
        {u"CDSet_Kestrova._ID"_s, u"each installation has its own"_s},
        {u"CDSet_Kestrova._Net_IDCode"_s, u"the relay identifier travels in no command"_s},
        {u"CDSet_Ingressi._M1Key"_s, unused},
        {u"CDSet_Ingressi._M2Key"_s, unused},
        {u"CDSet_Ingressi._OnOff"_s, unused},
        {u"CDSet_Ingressi._LinkOut"_s, unused},
        {u"CDSet_Ingressi._EnablePzX"_s, rule},
        {u"CDSet_Uscite._M1Key"_s, unused},
        {u"CDSet_Uscite._M2Key"_s, unused},
        {u"CDSet_Uscite._EnableAssociaTelx"_s, rule},
        {u"CDSet_Utenti._Enable"_s, mark},
        {u"CDSet_Utenti._Grp5"_s, u"the user group command carries groups 1..4"_s},
        {u"CDSet_Utenti._Grp6"_s, u"the user group command carries groups 1..4"_s},
        {u"CDSet_Utenti._Grp7"_s, u"the user group command carries groups 1..4"_s},
        {u"CDSet_Utenti._Grp8"_s, u"the user group command carries groups 1..4"_s},
        {u"CDSet_InLink._Enable"_s, u"a read rebuilds the list without setting it"_s},
        {u"CDSet_Partial._Enable"_s, u"a read rebuilds the list without setting it"_s},
        {u"CDSet_Zone._Enabled"_s, u"a read rebuilds the list without setting it"_s},
        {u"CDSet_Zone._Nome"_s, u"a display text made from the zone's name and words when the "
                                u"list is read"_s},
        {u"CDSet_ContactID_Eventi._Nome"_s,
         u"the zone text rule rewrites it from the zone's name and words the read stores"_s},
        {u"CDSet_ContactID._FPT_Cod"_s,
         u"a new installation leaves it empty; an empty format travels as position 0 and reads "
         u"as the first format"_s},
        {u"CDSet_Group._Enable"_s, mark},
        {u"CDSet_Parziali._Enable"_s, mark},
        {u"CDSet_Messaggi._Enable"_s, mark},
        {u"CDSet_ZoneRadio._Enable"_s, mark},
        {u"CDSet_Leds._Enable"_s, u"travels in no command"_s},
        {u"CDSet_Leds._Led5"_s, u"travels in no command"_s},
        {u"CDSet_Eventi_Sistema._SpareBol"_s, unused},
        {u"CDSet_Time_Day._Spare"_s, unused},
        {u"CDSet_Time_Parziali._Enable"_s, mark},
        {u"CDSet_Time_Uscite._Enable"_s, mark},
        {u"CDSet_Time_Utenti._Enable"_s, mark},
    };
    return fields;
}

// Booleans of every section row flipped in a pattern, so that every flag bit of every command
// carries a value a new installation does not have.
void flipFlags(DataModule& dm, const QString& parent)
{
    for (const DataSetDef& def : dm.database().schema()) {
        if (def.parent != parent || def.name == u"CDSet_Log")
            continue;
        ClientDataSet& ds = *dm.dataSet(def.name);
        for (int recNo = 1; recNo <= ds.RecordCount(); ++recNo) {
            ds.SetRecNo(recNo);
            bool edited = false;
            for (size_t f = 0; f < def.fields.size(); ++f) {
                const FieldDef& field = def.fields[f];
                if (field.kind != FieldKind::Boolean || (recNo + int(f)) % 3 != 0)
                    continue;
                if (!edited)
                    ds.Edit();
                edited = true;
                Field value = ds.FieldByName(field.name);
                value.SetValue(!value.Value().toBool());
            }
            if (edited)
                ds.Post();
            flipFlags(dm, def.name);
        }
        if (ds.RecordCount() > 0)
            ds.SetRecNo(1);
    }
}

// What the panel reports of its wireless devices: types, signal and battery, supervision. The
// first installation is given the same values, so the read-back compares with the panel's.
quint8 reportedType(int device)
{
    // Runs 1 to 9 and starts over: device 9 gives 9, device 10 gives 1. It is never 0, the value
    // the blocks are filled with at first, so a type that was not read stands out.
    return quint8((device - 1) % 9 + 1);
}
quint8 reportedLevel(int device)
{
    // Signal in the high four bits, battery in the low four. Device 4 gives 20 % 16 = 4 and 12, so
    // 0x4C. The different factors keep the two halves from being mistaken for each other.
    return quint8(((device * 5) % 16) << 4 | (device * 3) % 16);
}
quint8 reportedSupervision(int device)
{
    // Wraps past one byte: device 36 gives 252, device 37 gives 259 - 256 = 3. Both the panel and
    // the installation take the value from here, so they wrap alike.
    return quint8(device * 7);
}

// Must run before the list, because a send-all makes no request for the type commands 38 and 58:
// without these blocks the panel would have no types to give back. Device d sits at byte d - 1.
void setPanelReports(SimulatedPanel& panel)
{
    QByteArray types(64, '\0'), levels(64, '\0'), supervision(64, '\0');
    for (int d = 1; d <= 64; ++d) {
        types[d - 1] = char(reportedType(d));
        levels[d - 1] = char(reportedLevel(d));
        supervision[d - 1] = char(reportedSupervision(d));
    }
    panel.setStoredBlock(38, 0, types);
    panel.setStoredBlock(39, 0, levels);
    panel.setStoredBlock(41, 0, supervision);
    QByteArray types800(128, '\0'), levels800(128, '\0');
    for (int d = 1; d <= 128; ++d) {
        types800[d - 1] = char(reportedType(d));
        levels800[d - 1] = char(reportedLevel(d));
    }
    // The 128 devices travel as two blocks of 64, so device 65 is byte 0 of part 1.
    for (int part = 0; part < 2; ++part) {
        panel.setStoredBlock(58, part, types800.mid(part * 64, 64));
        panel.setStoredBlock(59, part, levels800.mid(part * 64, 64));
    }
}

// Splits the level byte the way the panel packs it: 0x4C is stored as signal 4 and battery 12.
// Types reach 9, so names needs at least ten entries. Supervision is set only on request, as the
// panel is given none for the 128-device set.
void setReportsIn(ClientDataSet& devices, const QStringList& names, bool supervision)
{
    for (int d = 1; d <= devices.RecordCount(); ++d) {
        const int type = reportedType(d);
        InstallationBench::set(devices, d,
                               {{"_Tipo", type},
                                {"_NomeDevice", names.at(type)},
                                {"_Segnale", reportedLevel(d) >> 4},
                                {"_Batt", reportedLevel(d) & 0x0F}});
        if (supervision)
            InstallationBench::set(devices, d, {{"_Supervisione", reportedSupervision(d)}});
    }
}

// ---- the link in its three forms ----

struct Whole {
    // Builds installation, simulated panel and link for one test row. Failures are gathered in
    // ready for the test to check first, since a QVERIFY in here would leave only the constructor
    // and the test would go on.
    Whole(int model, Wire wire)
        : inst(model), bench(wire == Wire::Relay ? LinkKind::Relay : LinkKind::Serial)
    {
        bench.codec.setData(&inst.data);
        bench.sequencer.setData(&inst.data);
        // The panel starts with the installation's own model, so the question about a differing
        // model does not come up unless a test changes it afterwards.
        setPanelModel(model);
        if (wire == Wire::Pty) {
            pty = std::make_unique<PtyPanel>(bench.panel);
            ready = pty->start();
            // Set before the port is opened and removed by the destructor, so that the path of a
            // closed pseudo-terminal does not reach the next row.
            qputenv("KESTROVA_EXTRA_PORTS", pty->portPath().toLocal8Bit());
            bench.state.ConnectionText = pty->portPath();
            bench.state.TimeOutMs = 90;
            auto serial = std::make_unique<SerialTransport>();
            ready = ready && serial->open(bench.state.ConnectionText);
            bench.state.Serial = std::move(serial);
        } else if (wire == Wire::Relay) {
            // The identifier has to be in the installation before connectRemote, which is handed
            // the installation's data.
            inst.data.setInstallationText(u"_Net_IDCode"_s, kPanelId);
            relay = std::make_unique<TestRelay>();
            ready = testCertificates().ok && relay->start();
            // The relay passes requests to the same simulated panel the other forms use. The frame
            // starts at byte 5 of the envelope and byte 7 holds its data length, so a length of 64
            // takes 64 + FrameOverhead bytes; the quint8 cast keeps lengths over 127 from turning
            // negative. An empty reply stays empty instead of being wrapped, so a silent panel is
            // silent through the relay too.
            relay->setAnswer([this](const QByteArray& envelope) {
                const QByteArray frame = envelope.mid(5, quint8(envelope.at(7)) + FrameOverhead);
                const QByteArray reply = bench.panel.answer(frame);
                return reply.isEmpty() ? QByteArray() : buildCloudEnvelope(reply);
            });
            bench.state.IntervalSec = 1;
            // Takes the boxes shown while connecting, apart from those a test records later.
            MessageRecorder connecting;
            ready = ready && connectRemote(bench.state, inst.data,
                                           RelaySettings{TestRelay::host(), relay->port(),
                                                         QString(), TestRelay::caFile()},
                                           5s);
        } else {
            ready = true;
        }
        ready = ready && inst.ok;
    }
    ~Whole()
    {
        if (pty)
            qunsetenv("KESTROVA_EXTRA_PORTS");
    }
    // The record is 448 bytes, seven parts of 64, with the model at byte 60, inside the first
    // part. Each call replaces the whole record, so a later call overrides the model set by the
    // constructor.
    void setPanelModel(int model)
    {
        QByteArray status(448, '\0');
        status[60] = char(model);
        bench.panel.setStatusRecord(status);
    }
    // Requests and progress lines are cleared first, so what a test compares afterwards belongs to
    // this list alone. The recorder comes from the caller, who may have queued answers in it.
    QStringList run(int list, bool write, MessageRecorder& boxes)
    {
        bench.panel.clearRequests();
        bench.progress.allLines.clear();
        // A refused start comes back as a text that matches no expected box, so the caller's
        // comparison fails with the reason visible.
        if (!bench.sequencer.RecicleCommand(list, write))
            return {u"not started"_s};
        bench.run(5000);
        QTest::qWait(relay ? 50 : 0); // a relay message box would come from its reading thread
        return boxes.texts();
    }
    QStringList run(int list, bool write)
    {
        MessageRecorder boxes;
        return run(list, write, boxes);
    }

    // The order of these members matters. They are destroyed from the last to the first, so the
    // pseudo-terminal and the relay, which work on bench.panel, go before bench, and bench, which
    // holds pointers to inst.data, goes before inst.
    InstallationBench inst;
    LinkBench bench;
    std::unique_ptr<PtyPanel> pty;
    std::unique_ptr<TestRelay> relay;
    bool ready = false;
};

// Indexed directly by model with no range check, so only 0 to 7 may be passed; 0 is an empty name.
const char* modelName(int model)
{
    static const char* names[] = {"", "TA1", "TA2", "TA2E", "VM-1", "VM-2", "VM-3", "VM-G"};
    return names[model];
}

enum class Fault { Silent, BadChecksum, Echo, StatusReply, Unplug, RelayCloses, ShortReply };

// Index of a read-all step among the requests.
int stepIndex(int command, int part)
{
    // The index is also the number of requests made before that step, which is how the fault test
    // uses it. A step that is not in the list gives -1.
    return int(expectedSteps(false).indexOf(Step{command, part, false}));
}

} // namespace

class TestWholePanel : public QObject {
    Q_OBJECT
private slots:
    // Send all from one installation, read all into a new one: every command in order with its
    // progress lines, and every stored field of the second equal to the first.
    void sendAllThenReadAll_data()
    {
        // Enumerations travel through the data tables as int and are cast back in the test, which
        // spares them a meta-type declaration.
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("wire");
        for (int model = 1; model <= 7; ++model)
            QTest::newRow(QByteArray(modelName(model)).append(" pty").constData())
                << model << int(Wire::Pty);
        QTest::newRow("VM-3 relay") << 6 << int(Wire::Relay);
        QTest::newRow("TA2E in process") << 3 << int(Wire::InProcess);
    }
    void sendAllThenReadAll()
    {
        QFETCH(int, model);
        QFETCH(int, wire);
        Whole whole(model, Wire(wire));
        QVERIFY(whole.ready);
        InstallationBench& inst = whole.inst;
        // The fixtures are filled in for FixtureModel alone; the other models send a new
        // installation's contents with flags flipped and reports set.
        if (model == FixtureModel) {
            fillZoneFixture(inst);
            fillPeripheralFixture(inst);
            fillParameterFixture(inst);
            fillNetworkFixture(inst);
        }
        // Comes after the fixtures, so that the flags they set are flipped too and not written
        // over.
        flipFlags(inst.dm, inst.dm.master()->def().name);
        setPanelReports(whole.bench.panel);
        setReportsIn(*inst.dm.CDSet_DeviceRadio, RadioDeviceNames(), true);
        setReportsIn(*inst.dm.CDSet_DeviceRadio800, RadioDevice800Names(), false);

        QCOMPARE(whole.run(TABCMD_SEND_ALL, true), QStringList{kSuccess});
        QCOMPARE(stepTexts(requestSteps(whole.bench.panel)), stepTexts(expectedSteps(true)));
        QCOMPARE(whole.bench.progress.allLines, expectedLines());
        QVERIFY(whole.bench.panel.refusedWrites().isEmpty());
        // Must be taken before addInstallation, after which everyField reads the new record.
        const QMap<QString, QString> sent = everyField(inst.dm);

        QVERIFY(inst.addInstallation());
        if (model == FixtureModel)
            shareAName(inst); // keypad keys name output 2 by its name, which stays local
        // Guards the comparison below: if the new installation already equalled the sent one, a
        // read that stored nothing would pass.
        QVERIFY(everyField(inst.dm) != sent);
        QCOMPARE(whole.run(TABCMD_GET_ALL, false), QStringList{kSuccess});
        QCOMPARE(stepTexts(requestSteps(whole.bench.panel)), stepTexts(expectedSteps(false)));
        QCOMPARE(whole.bench.progress.allLines, expectedLines());
        const QMap<QString, QString> read = everyField(inst.dm);

        QStringList differing;
        QSet<QString> seen;
        // A key missing from the read side gives an empty text and so equals an empty sent field;
        // the row counts catch that case. Only the first difference of each field is listed, so
        // one broken column does not flood the output with every row.
        for (auto it = sent.cbegin(); it != sent.cend(); ++it) {
            const QString field = fieldName(it.key());
            if (read.value(it.key()) == it.value() || notCarried().contains(field))
                continue;
            if (!seen.contains(field))
                differing.append(it.key() + u": sent "_s + it.value() + u", read "_s +
                                 read.value(it.key()));
            seen.insert(field);
        }
        // The opposite direction: rows or fields that appeared only through the read. The
        // exemptions do not apply here.
        for (auto it = read.cbegin(); it != read.cend(); ++it) {
            if (!sent.contains(it.key()))
                differing.append(it.key() + u": only read"_s);
        }
        for (const QString& line : differing)
            qWarning("%s", qPrintable(line));
        QVERIFY(differing.isEmpty());
    }

    // A panel of another model: the question before the first section command; Yes runs the
    // whole list, No ends it before anything is read or written.
    void panelOfAnotherModel_data()
    {
        QTest::addColumn<int>("panelModel");
        QTest::addColumn<bool>("write");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("runs");
        const int yes = int(MsgResult::Yes);
        const int no = int(MsgResult::No);
        // The installation is model 6. Panel models 2, 7 and 0 raise the question; 9 does not and
        // the list runs, so the No queued in that row goes unused.
        QTest::newRow("read, other model, yes") << 2 << false << yes << true << true;
        QTest::newRow("read, other model, no") << 2 << false << no << true << false;
        QTest::newRow("write, other model, yes") << 7 << true << yes << true << true;
        QTest::newRow("write, other model, no") << 7 << true << no << true << false;
        QTest::newRow("write, panel without model, no") << 0 << true << no << true << false;
        QTest::newRow("read, panel beyond the models") << 9 << false << no << false << true;
    }
    void panelOfAnotherModel()
    {
        QFETCH(int, panelModel);
        QFETCH(bool, write);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, runs);
        Whole whole(6, Wire::InProcess);
        QVERIFY(whole.ready);
        whole.setPanelModel(panelModel);
        const int blocks = whole.bench.panel.storedBlockCount();
        MessageRecorder boxes;
        // Queued before the run because the box is answered while the list is going on.
        boxes.queueAnswer(MsgResult(answer));
        QStringList expected;
        if (asked)
            expected.append(ExchangeSequencer::modelQuestion());
        expected.append(runs ? kSuccess
                             : ExchangeSequencer::abortMessage(ABORT_SESSION_LOST, false));
        QCOMPARE(whole.run(write ? TABCMD_SEND_ALL : TABCMD_GET_ALL, write, boxes), expected);
        const QList<Step> all = expectedSteps(write);
        // A refusal leaves just the login and the seven status parts, 1 + 7 = 8 steps: the model
        // is known only once the status is in.
        QCOMPARE(stepTexts(requestSteps(whole.bench.panel)), stepTexts(runs ? all : all.mid(0, 8)));
        if (!runs)
            QCOMPARE(whole.bench.panel.storedBlockCount(), blocks);
        QCOMPARE(whole.bench.window.statusPanels.value(4), u"ID:"_s + QString::number(panelModel));
        // The mismatch image stays even after Yes, since agreeing to go on does not make the
        // models match.
        QCOMPARE(whole.bench.window.modelImage, asked ? ModelMismatchImage : -1);
        // Holds in every row, whatever was answered, so a Yes does not outlast its list.
        QVERIFY(!whole.bench.state.ConnectedPanel.SystemConfirm);
    }

    // A send-all that fails half way changes nothing of the installation, names the fault and
    // leaves a file that opens; the panel keeps the blocks written before the fault.
    void sendAllFaultHalfWay_data()
    {
        QTest::addColumn<int>("wire");
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("silent panel") << int(Wire::InProcess) << int(Fault::Silent)
                                      << ExchangeSequencer::abortMessage(ABORT_NO_REPLY, false);
        QTest::newRow("status reply 83")
            << int(Wire::InProcess) << int(Fault::StatusReply)
            << ExchangeSequencer::abortMessage(ABORT_SESSION_LOST, false);
        QTest::newRow("cable pulled") << int(Wire::Pty) << int(Fault::Unplug)
                                      << ExchangeSequencer::abortMessage(ABORT_SESSION_LOST, false);
        QTest::newRow("relay closes") << int(Wire::Relay) << int(Fault::RelayCloses)
                                      << ExchangeSequencer::abortMessage(ABORT_SESSION_LOST, false);
    }
    void sendAllFaultHalfWay()
    {
        QFETCH(int, wire);
        QFETCH(int, fault);
        QFETCH(QString, message);
        Whole whole(FixtureModel, Wire(wire));
        QVERIFY(whole.ready);
        InstallationBench& inst = whole.inst;
        fillZoneFixture(inst);
        flipFlags(inst.dm, inst.dm.master()->def().name);
        const QMap<QString, QString> before = everyField(inst.dm);
        SimulatedPanel& panel = whole.bench.panel;
        MessageRecorder boxes;
        QVERIFY(whole.bench.sequencer.RecicleCommand(TABCMD_SEND_ALL, true));
        // Looked up in the write list, where the commands left out can shift positions. Part 5
        // lies inside the command, so the fault breaks it off after some of its parts have gone
        // out.
        const int at = int(expectedSteps(true).indexOf(Step{CMD_USER_NAMES, 5, true}));
        // The timer is advanced by hand, one tick at a time, up to the request before the chosen
        // step. A tick that reports nothing left also ends the loop, and the comparison after it
        // tells the two apart.
        while (panel.requestCount() < at && whole.bench.timer.tick()) {
        }
        QCOMPARE(panel.requestCount(), at);
        switch (Fault(fault)) {
        case Fault::Silent: panel.staySilent(1000); break;
        case Fault::StatusReply: panel.setWriteStatus(0x83); break;
        case Fault::Unplug: whole.pty->unplug(); break;
        case Fault::RelayCloses: whole.relay->setBehaviour({.closeOnRequest = true}); break;
        default: break;
        }
        whole.bench.run(5000);
        // The relay's closing is noticed outside the hand-driven timer, so the event loop gets
        // some time before the boxes are checked.
        QTest::qWait(whole.relay ? 100 : 0);
        QVERIFY(!whole.bench.sequencer.isRunning());
        QVERIFY2(boxes.texts().contains(message), qPrintable(boxes.texts().join(u'|')));
        QVERIFY(!boxes.texts().contains(kSuccess));
        QCOMPARE(everyField(inst.dm), before);
        // Part 4 is the last one sent before the fault, so the panel must hold it with something
        // other than zeros.
        QVERIFY(panel.storedBlock(CMD_USER_NAMES, 4) != QByteArray(64, '\0'));
        QString error;
        QVERIFY2(inst.dm.saveDatabase(&error), qPrintable(error));
        // A second Database reads the file from disk, which proves more than the objects still in
        // memory could.
        Database reopened;
        QVERIFY2(reopened.open(inst.dm.DatabaseFileName, &error), qPrintable(error));
    }

    // A read-all that fails half way: the proper message, every field either as it was or as
    // the panel holds it (nothing from a broken part), what came before the fault read, what
    // comes after it untouched, and the database file still opens.
    void faultHalfWay_data()
    {
        QTest::addColumn<int>("wire");
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("message");
        // A field the broken-off command carries, and one of a command after it.
        QTest::addColumn<QString>("broken");
        QTest::addColumn<QString>("after");
        const QString serialNoReply = ExchangeSequencer::abortMessage(ABORT_NO_REPLY, false);
        const QString relayNoReply = ExchangeSequencer::abortMessage(ABORT_NO_REPLY, true);
        const QString lost = ExchangeSequencer::abortMessage(ABORT_SESSION_LOST, false);
        const QString invalid = ExchangeSequencer::abortMessage(ABORT_INVALID_PACKET, false);
        const int names = CMD_USER_NAMES;
        const int words = CMD_MESSAGE_LIST;
        QTest::newRow("silent panel")
            << int(Wire::InProcess) << int(Fault::Silent) << names << serialNoReply
            << u"CDSet_Utenti[1]._Nome"_s << u"CDSet_ParVari[1]._PausaSirena"_s;
        QTest::newRow("silent panel on the pty")
            << int(Wire::Pty) << int(Fault::Silent) << names << serialNoReply
            << u"CDSet_Utenti[1]._Nome"_s << u"CDSet_ParVari[1]._PausaSirena"_s;
        QTest::newRow("silent relay")
            << int(Wire::Relay) << int(Fault::Silent) << names << relayNoReply
            << u"CDSet_Utenti[1]._Nome"_s << u"CDSet_ParVari[1]._PausaSirena"_s;
        QTest::newRow("bad checksum")
            << int(Wire::InProcess) << int(Fault::BadChecksum) << names << lost
            << u"CDSet_Utenti[1]._Nome"_s << u"CDSet_ParVari[1]._PausaSirena"_s;
        QTest::newRow("bad checksum in the message list")
            << int(Wire::InProcess) << int(Fault::BadChecksum) << words << invalid
            << u"CDSet_Messaggi[2]._Messaggio"_s << u"CDSet_Kestrova._Net_GPRS_APN"_s;
        QTest::newRow("bad checksum through the relay")
            << int(Wire::Relay) << int(Fault::BadChecksum) << names << lost
            << u"CDSet_Utenti[1]._Nome"_s << u"CDSet_ParVari[1]._PausaSirena"_s;
        QTest::newRow("echo of another command through the relay")
            << int(Wire::Relay) << int(Fault::Echo) << names << lost << u"CDSet_Utenti[1]._Nome"_s
            << u"CDSet_ParVari[1]._PausaSirena"_s;
        QTest::newRow("status reply 83")
            << int(Wire::InProcess) << int(Fault::StatusReply) << names << lost
            << u"CDSet_Utenti[1]._Nome"_s << u"CDSet_ParVari[1]._PausaSirena"_s;
        QTest::newRow("status reply 83 through the relay")
            << int(Wire::Relay) << int(Fault::StatusReply) << names << lost
            << u"CDSet_Utenti[1]._Nome"_s << u"CDSet_ParVari[1]._PausaSirena"_s;
        QTest::newRow("cable pulled")
            << int(Wire::Pty) << int(Fault::Unplug) << names << lost << u"CDSet_Utenti[1]._Nome"_s
            << u"CDSet_ParVari[1]._PausaSirena"_s;
        // Nine bytes of DATA, length byte and checksum right: users 6 to 8 would read empty.
        QTest::newRow("short reply on the pty")
            << int(Wire::Pty) << int(Fault::ShortReply) << names << lost
            << u"CDSet_Utenti[1]._Nome"_s << u"CDSet_ParVari[1]._PausaSirena"_s;
        QTest::newRow("short reply through the relay")
            << int(Wire::Relay) << int(Fault::ShortReply) << names << lost
            << u"CDSet_Utenti[1]._Nome"_s << u"CDSet_ParVari[1]._PausaSirena"_s;
        QTest::newRow("short reply in the message list")
            << int(Wire::InProcess) << int(Fault::ShortReply) << words << invalid
            << u"CDSet_Messaggi[2]._Messaggio"_s << u"CDSet_Kestrova._Net_GPRS_APN"_s;
        QTest::newRow("relay closes")
            << int(Wire::Relay) << int(Fault::RelayCloses) << names << lost
            << u"CDSet_Utenti[1]._Nome"_s << u"CDSet_ParVari[1]._PausaSirena"_s;
    }
    void faultHalfWay()
    {
        QFETCH(int, wire);
        QFETCH(int, fault);
        QFETCH(int, command);
        QFETCH(QString, message);
        QFETCH(QString, broken);
        QFETCH(QString, after);
        Whole whole(FixtureModel, Wire(wire));
        QVERIFY(whole.ready);
        InstallationBench& inst = whole.inst;
        fillZoneFixture(inst);
        fillParameterFixture(inst);
        fillNetworkFixture(inst);
        InstallationBench::set(*inst.dm.CDSet_Utenti, 1, {{"_Nome", u"ANA"_s}});
        flipFlags(inst.dm, inst.dm.master()->def().name);
        setPanelReports(whole.bench.panel);
        setReportsIn(*inst.dm.CDSet_DeviceRadio, RadioDeviceNames(), true);
        setReportsIn(*inst.dm.CDSet_DeviceRadio800, RadioDevice800Names(), false);
        QCOMPARE(whole.run(TABCMD_SEND_ALL, true), QStringList{kSuccess});
        const QMap<QString, QString> sent = everyField(inst.dm);
        QVERIFY(inst.addInstallation());
        const QMap<QString, QString> fresh = everyField(inst.dm);
        QVERIFY(sent.value(broken) != fresh.value(broken));
        QVERIFY(sent.value(after) != fresh.value(after));

        SimulatedPanel& panel = whole.bench.panel;
        panel.clearRequests();
        MessageRecorder boxes;
        QVERIFY(whole.bench.sequencer.RecicleCommand(TABCMD_GET_ALL, false));
        const int at = stepIndex(command, 5);
        while (panel.requestCount() < at && whole.bench.timer.tick()) {
        }
        QCOMPARE(panel.requestCount(), at);
        switch (Fault(fault)) {
        case Fault::Silent: panel.staySilent(1000); break;
        case Fault::BadChecksum: panel.corruptReplies(1, -2); break;
        case Fault::Echo: panel.echoOtherCommand(1, command - 1); break;
        case Fault::StatusReply: panel.setStatusReplyFor(command, 0x83); break;
        case Fault::Unplug: whole.pty->unplug(); break;
        case Fault::RelayCloses: whole.relay->setBehaviour({.closeOnRequest = true}); break;
        case Fault::ShortReply:
            panel.queueRawReply(
                SimulatedPanel::replyFrame(5, command, panel.storedBlock(command, 5).left(9)));
            break;
        }
        whole.bench.run(5000);
        QTest::qWait(whole.relay ? 100 : 0);
        QVERIFY(!whole.bench.sequencer.isRunning());
        QVERIFY2(boxes.texts().contains(message), qPrintable(boxes.texts().join(u'|')));
        QVERIFY(!boxes.texts().contains(kSuccess));
        QVERIFY(!whole.bench.state.ExchangeBusy);

        const QMap<QString, QString> read = everyField(inst.dm);
        // Association lists are rebuilt by the commands that carry them: a row may be new.
        // Word copies follow the dictionary the installation holds when the words are read,
        // and display texts are made from them.
        const QRegularExpression copy(u"^_Msg[1-4]$"_s);
        QStringList mixed;
        for (auto it = read.cbegin(); it != read.cend(); ++it) {
            const QString field = fieldName(it.key());
            if (notCarried().contains(field) || copy.match(field.section(u'.', 1)).hasMatch())
                continue;
            const auto before = fresh.constFind(it.key());
            const auto panel = sent.constFind(it.key());
            if ((before == fresh.cend() || *before != it.value()) &&
                (panel == sent.cend() || *panel != it.value()))
                mixed.append(it.key() + u": "_s + it.value());
        }
        for (const QString& line : mixed)
            qWarning("%s", qPrintable(line));
        QVERIFY(mixed.isEmpty());
        // The zones came before the fault; the broken command and those after it changed
        // nothing.
        QCOMPARE(read.value(u"CDSet_Ingressi[1]._TipoIngresso"_s), u"Switch Alarm"_s);
        QCOMPARE(read.value(broken), fresh.value(broken));
        QCOMPARE(read.value(after), fresh.value(after));

        QString error;
        QVERIFY2(inst.dm.saveDatabase(&error), qPrintable(error));
        Database reopened;
        QVERIFY2(reopened.open(inst.dm.DatabaseFileName, &error), qPrintable(error));
    }
};

// Runs with a QCoreApplication, so no display is needed while events still work. The moc file is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestWholePanel)
#include "tst_wholepanel.moc"
