#include "data/datamodule.h"
#include "data/models.h"
#include "datamodulefixture.h"

#include <QTest>

using namespace kestrova;
using namespace Qt::StringLiterals;

class TestModels : public QObject {
    Q_OBJECT
private slots:
    // Index 0 means no model. The near misses differ from a valid text by case or by a single
    // blank, so trimming or case folding in the lookup would make them fail.
    void modelIndexIsAnExactMatch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index");
        QTest::newRow("TA1") << u"MODEL TA1"_s << 1;
        QTest::newRow("TA2") << u"MODEL TA2"_s << 2;
        QTest::newRow("TA2E is not taken for TA2") << u"MODEL TA2E"_s << 3;
        QTest::newRow("VM-1") << u"MODEL VM-1"_s << 4;
        QTest::newRow("VM-2") << u"MODEL VM-2"_s << 5;
        QTest::newRow("VM-3") << u"MODEL VM-3"_s << 6;
        QTest::newRow("VM-G") << u"MODEL VM-G"_s << 7;
        QTest::newRow("empty is none") << QString() << 0;
        QTest::newRow("lower case does not match") << u"model ta2"_s << 0;
        QTest::newRow("trailing blank does not match") << u"MODEL TA2 "_s << 0;
        QTest::newRow("leading blank does not match") << u" MODEL TA2"_s << 0;
        QTest::newRow("foreign text") << u"MODEL XY"_s << 0;
    }
    void modelIndexIsAnExactMatch()
    {
        QFETCH(QString, text);
        QFETCH(int, index);
        QCOMPARE(modelIndexOf(text), index);
    }

    void getSystemTypeReadsTheCurrentInstallation()
    {
        DataModuleFixture f;
        QVERIFY(f.dm.AddDataSet(2));
        QVERIFY(f.dm.AddDataSet(7));
        QCOMPARE(f.dm.GetSystemType(), 7);
        f.dm.CDSet_Kestrova->First();
        QCOMPARE(f.dm.GetSystemType(), 2);
        f.dm.CDSet_Kestrova->Edit();
        f.dm.CDSet_Kestrova->FieldByName(u"_TipoCentrale"_s).SetAsString(u"MODEL TA2 "_s);
        f.dm.CDSet_Kestrova->Post();
        QCOMPARE(f.dm.GetSystemType(), 0);
    }

    void selectSystemLoadsTheModelColumn_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QList<int>>("values"); // MaxUsers BoardZones BoardOutputs MaxZones
                                                // OutputRows ExpOutRows ExpGsmRows
                                                // TimersPerDay CidSysEvents SysEventRows
        QTest::newRow("TA1") << 1 << QList<int>{32, 4, 1, 16, 8, 1, 1, 4, 28, 23};
        QTest::newRow("TA2") << 2 << QList<int>{32, 8, 2, 32, 8, 2, 1, 4, 28, 23};
        QTest::newRow("TA2E") << 3 << QList<int>{64, 8, 2, 64, 17, 4, 1, 8, 28, 23};
        QTest::newRow("VM-1") << 4 << QList<int>{32, 4, 5, 16, 8, 1, 1, 4, 28, 23};
        QTest::newRow("VM-2: one output expansion")
            << 5 << QList<int>{32, 8, 5, 32, 8, 1, 1, 4, 28, 23};
        QTest::newRow("VM-3") << 6 << QList<int>{64, 8, 5, 64, 17, 4, 1, 8, 28, 23};
        QTest::newRow("VM-G: no GSM module") << 7 << QList<int>{64, 8, 2, 64, 14, 4, 0, 8, 28, 23};
    }
    void selectSystemLoadsTheModelColumn()
    {
        QFETCH(int, model);
        QFETCH(QList<int>, values);
        DataModuleFixture f;
        f.dm.SelectSystem(model);
        const ModelLimits& l = f.dm.Limits;
        const QList<int> actual{l.MaxUsers,     l.BoardZones,  l.BoardOutputs, l.MaxZones,
                                l.OutputRows,   l.ExpOutRows,  l.ExpGsmRows,   l.TimersPerDay,
                                l.CidSysEvents, l.SysEventRows};
        QCOMPARE(actual, values);
    }

    void startValuesAndUnknownIndexes()
    {
        DataModuleFixture f;
        // Before any model: the start column.
        QCOMPARE(f.dm.Limits.MaxUsers, 64);
        QCOMPARE(f.dm.Limits.CidSysEvents, 23);
        QCOMPARE(f.dm.Limits.SysEventRows, 16);
        QCOMPARE(f.dm.Limits.BoardOutputs, 5);
        f.dm.SelectSystem(1);
        for (int bad : {0, 8, -1}) {
            f.dm.SelectSystem(bad);
            QCOMPARE(f.dm.Limits.MaxUsers, 32); // the model loaded before stays
            QCOMPARE(f.dm.Limits.BoardOutputs, 1);
        }
    }

    // A limit of -1 means unlimited and 0 means that no row may be added.
    void userInsertLimits_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("dataSet");
        QTest::addColumn<int>("limit");
        // VM-3 handles 64 zones in all, but a user may add rows only up to the 8 on the board.
        QTest::newRow("zones: board zones only") << 6 << u"CDSet_Ingressi"_s << 8;
        // Three outputs per expansion row plus those on the board: TA1 gives 3 * 1 + 1 = 4, TA2E
        // and VM-G give 3 * 4 + 2 = 14.
        QTest::newRow("outputs TA1: 3 per expansion + board") << 1 << u"CDSet_Uscite"_s << 4;
        QTest::newRow("outputs TA2E") << 3 << u"CDSet_Uscite"_s << 14;
        QTest::newRow("timer outputs follow outputs") << 7 << u"CDSet_Time_Uscite"_s << 14;
        QTest::newRow("users TA1") << 1 << u"CDSet_Utenti"_s << 32;
        QTest::newRow("timer users") << 6 << u"CDSet_Time_Utenti"_s << 64;
        QTest::newRow("partitions") << 2 << u"CDSet_Parziali"_s << 4;
        QTest::newRow("timers per day") << 3 << u"CDSet_Time_Timers"_s << 8;
        QTest::newRow("868 MHz slots use the 433 MHz limit")
            << 6 << u"CDSet_DeviceRadio800"_s << 64;
        QTest::newRow("Contact ID events: system rows only")
            << 6 << u"CDSet_ContactID_Eventi"_s << 28;
        QTest::newRow("GSM modules VM-G") << 7 << u"CDSet_ExpGSM"_s << 0;
        QTest::newRow("words fixed") << 4 << u"CDSet_Messaggi"_s << 187;
        QTest::newRow("master unlimited") << 6 << u"CDSet_Kestrova"_s << -1;
        QTest::newRow("IP modules unlimited") << 7 << u"CDSet_ExpIP"_s << -1;
        QTest::newRow("adaptation unlimited") << 1 << u"CDSet_Adattamento"_s << -1;
    }
    void userInsertLimits()
    {
        QFETCH(int, model);
        QFETCH(QString, dataSet);
        QFETCH(int, limit);
        QCOMPARE(userInsertLimit(ModelLimits::forModel(model), dataSet), limit);
    }

    void oneUnderTheLimitAcceptsOneRow()
    {
        DataModuleFixture f;
        QVERIFY(f.dm.AddDataSet(6)); // 8 phone rows, limit 8
        ClientDataSet* phones = f.dm.CDSet_Phone;
        phones->Last();
        phones->Delete();
        QCOMPARE(phones->RecordCount(), 7);
        QVERIFY(f.dm.canUserInsert(*phones));
        QVERIFY(canUserInsert(*phones)); // the same through DM
        phones->Append();
        phones->FieldByName(u"_ID"_s).SetAsInteger(8);
        phones->Post();
        QVERIFY(!f.dm.canUserInsert(*phones));
        QVERIFY(!canUserInsert(*phones));
    }

    void programRowsAreNotLimited()
    {
        DataModuleFixture f;
        QVERIFY(f.dm.AddDataSet(1));
        // The new installation made more rows than a user may add.
        QCOMPARE(f.dm.CDSet_Ingressi->RecordCount(), 64);
        QCOMPARE(f.dm.CDSet_ContactID_Eventi->RecordCount(), 92);
        QCOMPARE(f.dm.CDSet_DeviceRadio800->RecordCount(), 112);
        QCOMPARE(f.dm.CDSet_Uscite->RecordCount(), 8);
        QVERIFY(!f.dm.canUserInsert(*f.dm.CDSet_Ingressi));
        QVERIFY(!f.dm.canUserInsert(*f.dm.CDSet_Uscite));
        // A program insert past the limit still goes through.
        f.dm.CDSet_Uscite->Append();
        f.dm.CDSet_Uscite->FieldByName(u"_ID"_s).SetAsInteger(9);
        f.dm.CDSet_Uscite->Post();
        QCOMPARE(f.dm.CDSet_Uscite->RecordCount(), 9);
        QVERIFY(f.dm.canUserInsert(*f.dm.CDSet_Kestrova));
    }

    void limitsFollowTheOpenedModel()
    {
        DataModuleFixture f;
        QVERIFY(f.dm.AddDataSet(7));
        QCOMPARE(f.dm.Limits.ExpGsmRows, 0);
        QCOMPARE(f.dm.Limits.ExpIpRows, 0);
        QVERIFY(!f.dm.canUserInsert(*f.dm.CDSet_ExpGSM)); // refused at once, none there
        QVERIFY(f.dm.AddDataSet(1));
        QCOMPARE(f.dm.Limits.MaxUsers, 32);
        QCOMPARE(f.dm.CDSet_Utenti->RecordCount(), 32);
        QVERIFY(!f.dm.canUserInsert(*f.dm.CDSet_Utenti));
        // Back on the VM-G installation the limit is 64 again: one deleted user leaves a slot.
        f.dm.CDSet_Kestrova->First();
        f.dm.SelectSystem(f.dm.GetSystemType());
        QCOMPARE(f.dm.Limits.MaxUsers, 64);
        f.dm.CDSet_Utenti->Last();
        f.dm.CDSet_Utenti->Delete();
        QVERIFY(f.dm.canUserInsert(*f.dm.CDSet_Utenti));
    }
};

QTEST_GUILESS_MAIN(TestModels)
#include "tst_models.moc"
