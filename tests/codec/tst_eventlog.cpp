// Command 50 against the in-process simulated panel: records decoded into the log's fields and
// texts, where the memory ends, the part number on the wire, the day bands, a failed part and
// leftovers of an earlier download.

#include "codec/cmd_eventlog.h"
#include "codec/commandinfo.h"
#include "link/sequencer.h"
#include "support/commandbench.h"
#include "support/eventrecords.h"
#include "support/installationbench.h"

#include <QStandardPaths>
#include <QTest>

using namespace kestrova;
using namespace kestrova::test;
using namespace Qt::StringLiterals;

namespace {

constexpr int Model64 = 3; // 64 zones, 17 outputs, 64 users
using B = InstallationBench;

constexpr auto rec = eventRecord;

// A plain valid record of day `d`.
QByteArray plain(int id, int d = 5)
{
    // Gives 10:00:00 on day `d` of March 2024 with argument 0 and the 0x80 bit clear. `d` has to
    // be a real day of March, since an invalid date ends the rows.
    return rec(id, 0, 10, 0, d, 3, 24, 0, 0x01);
}

// Ties one installation to one simulated panel. The log stays in `inst` between calls of
// `download`, which lets a test run a second download over the rows of the first.
struct LogBench {
    LogBench() : inst(Model64), cb(inst) { fill(); }

    void fill()
    {
        // The row numbers are chosen to meet the arguments in the records: zone, user and output
        // arguments name the row itself, while a partition argument of 1 means row 2.
        B::set(*inst.dm.CDSet_Ingressi, 3,
               {{"_Nome", u"COCINA"_s},
                {"_Msg1", u"ALARMA"_s},
                {"_Msg2", u"PUERTA"_s},
                {"_Msg3", u"-"_s},
                {"_Msg4", u"-"_s}});
        B::set(*inst.dm.CDSet_Parziali, 2, {{"_Nome", u"PLANTA"_s}, {"_Msg1", u"NORTE"_s}});
        B::set(*inst.dm.CDSet_Utenti, 5, {{"_Nome", u"ANA"_s}});
        // Row 17 is the last output of this model, so argument 17 finds a name and 18 falls just
        // past the rows.
        B::set(*inst.dm.CDSet_Uscite, 17,
               {{"_Nome", u"SIRENA"_s},
                {"_Msg1", u"A"_s},
                {"_Msg2", u"B"_s},
                {"_Msg3", u"C"_s},
                {"_Msg4", u"D"_s}});
        inst.data.setInstallationText(u"_Net_GPRS_RemoteAddress1"_s, u"10.0.0.1"_s);
        inst.data.setInstallationText(u"_Net_GPRS_RemoteAddress2"_s, u"relay.example"_s);
    }

    // Runs the event-log list against a memory of these records.
    QStringList download(const QByteArray& memory)
    {
        // The memory has to be in place before the list runs, as the parts are requested during
        // the run. The result holds the message box texts, which a successful run makes equal to
        // `Done`.
        cb.bench.panel.setEventMemory(memory);
        return cb.runList(TABCMD_EVENT_LOG, false);
    }

    ClientDataSet& log() { return *inst.dm.CDSet_Log; }
    // The log row of record `id` (its `_ID`), field by name.
    QVariant field(int id, const char* name)
    {
        // Locate moves the log's current row, and the read below depends on that. A missing record
        // gives a visible text instead of the fields of whatever row was current before.
        if (!log().Locate(u"_ID"_s, id))
            return u"<no row>"_s;
        return log().FieldByName(QString::fromLatin1(name)).Value();
    }
    QList<int> ids()
    {
        // Collects the ids in the log's own order, which follows the dates and not the memory, so
        // callers sort before comparing. Rows count from 1, ids from 0.
        QList<int> out;
        for (int r = 1; r <= log().RecordCount(); ++r) {
            log().SetRecNo(r);
            out.append(log().FieldByName(u"_ID"_s).AsInteger());
        }
        return out;
    }
    // Command 50 requests, as (COMMAND1, DATA byte).
    QList<QPair<int, int>> eventRequests()
    {
        // Picks the requests whose byte 4 is the event-log command. The quint8 casts matter for
        // high part numbers: part 142 held in a signed char would compare as -114.
        QList<QPair<int, int>> out;
        for (const QByteArray& r : cb.bench.panel.requests()) {
            if (quint8(r.at(4)) == CMD_EVENT_LOG)
                out.append({quint8(r.at(3)), quint8(r.at(5))});
        }
        return out;
    }

    // Declared before `cb` because members are built in declaration order and `cb` is constructed
    // from this one.
    InstallationBench inst;
    CommandBench cb;
};

// Comparing the whole list also proves that no second box appeared beside the success text.
const QStringList Done{u"Operación exitosa"_s};

} // namespace

class TestEventLog : public QObject {
    Q_OBJECT

private slots:
    // Points Qt's standard locations at test directories, so a run stays away from the user's own
    // settings and files.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Record 0 is the record under test, record 1 a plain one after it.
    void recordTexts_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("reading");
        QTest::addColumn<QDateTime>("when");

        const QDateTime t(QDate(2024, 3, 5), QTime(10, 20, 30));
        QTest::newRow("zone alarm: name and four words, unread")
            << rec(3, 3, 10, 20, 5, 3, 24, 30, 0x82) << u"Alarma"_s
            << u"COCINA (ALARMA PUERTA - -)"_s << u"ALARMAS"_s << u"NO LEIDO"_s << t;
        QTest::newRow("partition: row Arg + 1")
            << rec(1, 1, 10, 20, 5, 3, 24, 30, 0x01) << u"Armado"_s << u"PLANTA (NORTE)"_s
            << u"ARMDO / DESARMADO"_s << u"---"_s << t;
        QTest::newRow("output 17 of 17")
            << rec(54, 17, 10, 20, 5, 3, 24, 30, 0x01) << u"Desarmado remoto"_s
            << u"SIRENA (A B C D)"_s << u"ARMDO / DESARMADO"_s << u"---"_s << t;
        QTest::newRow("user by Arg") << rec(9, 5, 10, 20, 5, 3, 24, 30, 0x04) << u"Acceso"_s
                                     << u"ANA"_s << u"IDENTIFICACION"_s << u"---"_s << t;
        QTest::newRow("zone argument 0 leaves the object empty")
            << rec(3, 0, 10, 20, 5, 3, 24, 30, 0x02) << u"Alarma"_s << QString() << u"ALARMAS"_s
            << u"---"_s << t;
        QTest::newRow("user argument beyond the rows leaves it empty")
            << rec(9, 200, 10, 20, 5, 3, 24, 30, 0x04) << u"Acceso"_s << QString()
            << u"IDENTIFICACION"_s << u"---"_s << t;
        QTest::newRow("output beyond the rows leaves it empty")
            << rec(54, 18, 10, 20, 5, 3, 24, 30, 0x01) << u"Desarmado remoto"_s << QString()
            << u"ARMDO / DESARMADO"_s << u"---"_s << t;
        QTest::newRow("remote address 1")
            << rec(113, 1, 10, 20, 5, 3, 24, 30, 0x03) << u"Falla al agregr CONTACTID IP"_s
            << u"10.0.0.1"_s << u"FALLAS"_s << u"---"_s << t;
        QTest::newRow("remote address 2")
            << rec(113, 2, 10, 20, 5, 3, 24, 30, 0x03) << u"Falla al agregr CONTACTID IP"_s
            << u"relay.example"_s << u"FALLAS"_s << u"---"_s << t;
        QTest::newRow("remote address of another argument")
            << rec(113, 3, 10, 20, 5, 3, 24, 30, 0x03) << u"Falla al agregr CONTACTID IP"_s
            << u"---"_s << u"FALLAS"_s << u"---"_s << t;
        QTest::newRow("event without an object")
            << rec(5, 9, 10, 20, 5, 3, 24, 30, 0x03) << u"Falla de VAC"_s << u"---"_s << u"FALLAS"_s
            << u"---"_s << t;
        QTest::newRow("id above 123 reads as the end, category 0")
            << rec(124, 1, 10, 20, 5, 3, 24, 30, 0x82) << EventLogEndText() << EventLogEndText()
            << EventLogEndText() << u"NO LEIDO"_s << t;
        QTest::newRow("id 0 with a date: the end texts, category 0, a row like any other")
            << rec(0, 4, 10, 20, 5, 3, 24, 30, 0x82) << EventLogEndText() << EventLogEndText()
            << EventLogEndText() << u"NO LEIDO"_s << t;
        QTest::newRow("unknown category")
            << rec(5, 0, 10, 20, 5, 3, 24, 30, 0x7F) << u"Falla de VAC"_s << u"---"_s
            << u"CATEGORIA NO CONOCIDA"_s << u"---"_s << t;
        QTest::newRow("midnight shows one second past it")
            << rec(5, 0, 0, 0, 5, 3, 24, 0, 0x03) << u"Falla de VAC"_s << u"---"_s << u"FALLAS"_s
            << u"---"_s << QDateTime(QDate(2024, 3, 5), QTime(0, 0, 1));
        QTest::newRow("last second of a leap day")
            << rec(5, 0, 23, 59, 29, 2, 24, 59, 0x03) << u"Falla de VAC"_s << u"---"_s
            << u"FALLAS"_s << u"---"_s << QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59));
    }
    void recordTexts()
    {
        QFETCH(QByteArray, record);
        LogBench lb;
        QCOMPARE(lb.download(record + plain(2)), Done);
        QCOMPARE(lb.log().RecordCount(), 2);
        QCOMPARE(lb.field(0, "_IDEvento").toInt(), quint8(record.at(0)));
        QCOMPARE(lb.field(0, "_Arg").toInt(), quint8(record.at(1)));
        QCOMPARE(lb.field(0, "_Ora").toInt(), quint8(record.at(2)));
        QCOMPARE(lb.field(0, "_Sec").toInt(), quint8(record.at(7)));
        QCOMPARE(lb.field(0, "_Anno").toInt(), quint8(record.at(6)));
        QTEST(lb.field(0, "_IDEvento1").toString(), "event");
        QTEST(lb.field(0, "_Arg1").toString(), "object");
        QTEST(lb.field(0, "_Categoria1").toString(), "category");
        QTEST(lb.field(0, "_Reading1").toString(), "reading");
        QTEST(lb.field(0, "_DataOra1").toDateTime(), "when");
        QCOMPARE(lb.field(0, "_Reading").toBool(), bool(quint8(record.at(8)) & 0x80));
    }

    void wirelessNames()
    {
        LogBench lb;
        B::set(*lb.inst.dm.CDSet_DeviceRadio, 2, {{"_Nome", u"PIR 433"_s}});
        B::set(*lb.inst.dm.CDSet_DeviceRadio800, 2, {{"_Nome", u"PIR 868"_s}});
        // One row past the end of the first radio table. The second table has to be longer, or no
        // argument could name a device that exists in one table alone; the check below guards
        // this.
        const int beyond433 = lb.inst.dm.CDSet_DeviceRadio->RecordCount() + 1;
        QVERIFY(beyond433 <= lb.inst.dm.CDSet_DeviceRadio800->RecordCount());
        B::set(*lb.inst.dm.CDSet_DeviceRadio800, beyond433, {{"_Nome", u"SOLO 868"_s}});
        QCOMPARE(lb.download(rec(48, 2, 1, 1, 5, 3, 24, 1, 3) +
                             rec(49, beyond433, 1, 1, 5, 3, 24, 2, 3) + plain(2)),
                 Done);
        // The argument is looked up in both radio tables and the two names are joined by a blank.
        // When the first table has no such row, the blank remains in front, as in " SOLO 868".
        QCOMPARE(lb.field(0, "_Arg1").toString(), u"PIR 433 PIR 868"_s);
        QCOMPARE(lb.field(1, "_Arg1").toString(), u" SOLO 868"_s);
    }

    // Where the rows end and how many parts travel.
    void memoryEnd_data()
    {
        QTest::addColumn<QByteArray>("memory");
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<int>("parts");

        QByteArray sevenValid;
        for (int i = 0; i < 7; ++i)
            sevenValid += plain(2);
        QByteArray oneGap = sevenValid;
        oneGap.replace(9 * 3, 9, QByteArray(9, '\0'));
        QTest::newRow("one empty record in a part does not end the download")
            << oneGap + sevenValid.left(9 * 5) + QByteArray(18, '\0') << QList<int>{0, 1, 2} << 2;
        QTest::newRow("two empty records end it after their part")
            << sevenValid + plain(2) + plain(2) << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8} << 2;
        QTest::newRow("an invalid month ends the rows")
            << plain(2) + rec(2, 0, 10, 0, 5, 13, 24, 0, 1) + plain(2) << QList<int>{0} << 1;
        QTest::newRow("an hour of 25 ends the rows")
            << plain(2) + rec(2, 0, 25, 0, 5, 3, 24, 0, 1) + plain(2) << QList<int>{0} << 1;
        QTest::newRow("an id of 0 with a valid date does not end the rows")
            << plain(2) + rec(0, 0, 10, 0, 5, 3, 24, 0, 1) + plain(2) << QList<int>{0, 1, 2} << 1;
        QByteArray dated = sevenValid;
        dated.replace(9 * 3, 9, rec(0, 0, 10, 0, 5, 3, 24, 0, 1));
        QTest::newRow("an id of 0 with a date alone in its part: the next part's rows follow")
            << dated + plain(2) + QByteArray(9, '\0') << QList<int>{0, 1, 2, 3, 4, 5, 6, 7} << 2;
    }
    void memoryEnd()
    {
        QFETCH(QByteArray, memory);
        LogBench lb;
        QCOMPARE(lb.download(memory), Done);
        QList<int> ids = lb.ids();
        std::sort(ids.begin(), ids.end());
        QTEST(ids, "ids");
        QTEST(int(lb.eventRequests().size()), "parts");
    }

    void emptyMemoryGivesOneEndRow()
    {
        LogBench lb;
        QCOMPARE(lb.download(QByteArray()), Done);
        QCOMPARE(lb.eventRequests(), (QList<QPair<int, int>>{{0, 0}}));
        QCOMPARE(lb.log().RecordCount(), 1);
        QCOMPARE(lb.field(0, "_IDEvento1").toString(), EventLogEndText());
        QCOMPARE(lb.field(0, "_Arg1").toString(), EventLogEndText());
        QCOMPARE(lb.field(0, "_Categoria1").toString(), EventLogEndText());
        QCOMPARE(lb.field(0, "_Reading1").toString(), u"---"_s);
        QVERIFY(lb.field(0, "_DataOra1").isNull());
    }

    void fullMemoryTravelsInEveryPart()
    {
        LogBench lb;
        QByteArray memory;
        // Days stay between 1 and 28, valid in each month, so no record ends the rows early. The
        // months repeat every twelve records, which puts the memory out of date order and gives
        // the sorting check below something to prove.
        for (int i = 0; i < EventLogRecords; ++i)
            memory += rec(5, 0, i % 24, i % 60, 1 + i % 28, 1 + i % 12, 24, 7, 3);
        QCOMPARE(lb.download(memory), Done);
        QCOMPARE(lb.log().RecordCount(), EventLogRecords);
        const QList<QPair<int, int>> requests = lb.eventRequests();
        // 1001 records at seven to a part make 143 parts, numbered 0 to 142, and ids up to 1000.
        QCOMPARE(requests.size(), 143);
        for (int p = 0; p < 143; ++p)
            QCOMPARE(requests.at(p), (QPair<int, int>{0, p})); // COMMAND1 part 0, part in DATA
        QList<int> ids = lb.ids();
        std::sort(ids.begin(), ids.end());
        QCOMPARE(ids.first(), 0);
        QCOMPARE(ids.last(), 1000);
        // Kept in date order.
        QDateTime previous;
        for (int r = 1; r <= lb.log().RecordCount(); ++r) {
            lb.log().SetRecNo(r);
            const QDateTime when = lb.log().FieldByName(u"_DataOra1"_s).AsDateTime();
            // `previous` is invalid before the first row, which therefore passes; equal dates are
            // allowed.
            QVERIFY(!previous.isValid() || previous <= when);
            previous = when;
        }
    }

    void dayBandsFlipOnEveryNewDay()
    {
        LogBench lb;
        QCOMPARE(lb.download(plain(1, 5) + plain(2, 5) + plain(3, 6) + plain(4, 7) + plain(5, 7) +
                             plain(1, 5)),
                 Done);
        QList<bool> bands;
        for (int id = 0; id < 6; ++id)
            bands.append(lb.field(id, "_Log_ColorRowDate").toBool());
        // The band starts at true and flips when a record's day differs from the one before it in
        // memory. Days 5, 5, 6, 7, 7, 5 give two true, one false, two true, and false for the
        // last: going back to day 5 counts as a change too. Reading by id matters, because the log
        // itself is in date order.
        QCOMPARE(bands, (QList<bool>{true, true, false, true, true, false}));
    }

    void leftoversOfAnEarlierDownloadNeverShow()
    {
        LogBench lb;
        QByteArray many;
        for (int i = 0; i < 20; ++i)
            many += plain(2);
        QCOMPARE(lb.download(many), Done);
        QCOMPARE(lb.log().RecordCount(), 20);
        // The memory was reset on the panel: its second part has never been read this time.
        QCOMPARE(lb.download(plain(2) + plain(2)), Done);
        QCOMPARE(lb.log().RecordCount(), 2);
    }

    void failedPartKeepsTheOldRows()
    {
        LogBench lb;
        QCOMPARE(lb.download(plain(2) + plain(3)), Done);
        QCOMPARE(lb.log().RecordCount(), 2);
        // From here on the panel answers the event-log command with a status instead of data. The
        // new memory holds one record, so a count of 2 afterwards can only come from the old rows.
        lb.cb.bench.panel.setStatusReplyFor(CMD_EVENT_LOG, 0x83);
        const QStringList boxes = lb.download(plain(2));
        QVERIFY(boxes != Done);
        QCOMPARE(lb.log().RecordCount(), 2);
    }

    void writeDirectionSendsNothing()
    {
        LogBench lb;
        lb.cb.bench.panel.clearRequests();
        // The last argument asks for a write. The log cannot be written, yet the call reports
        // success, so a list running in that direction would pass over it.
        QCOMPARE(lb.cb.bench.codec.LogIn(CMD_EVENT_LOG, 0, true), LOGINADMIN);
        QCOMPARE(lb.cb.bench.panel.requestCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestEventLog)
#include "tst_eventlog.moc"
