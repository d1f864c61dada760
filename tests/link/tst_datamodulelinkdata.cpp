#include "codec/codecframe.h"
#include "data/datamodule.h"
#include "link/datamodulelinkdata.h"
#include "support/linkbench.h"

#include <QTemporaryDir>
#include <QTest>

using namespace kestrova;
using namespace kestrova::test;

namespace {

// A data module on a fresh file with one installation and three zones.
struct Module {
    Module()
    {
        ok = dir.isValid() && dm.database().create(dir.filePath(QStringLiteral("t.cds")));
        ClientDataSet& master = *dm.CDSet_Kestrova;
        master.Open();
        master.Append();
        master.FieldByName(QStringLiteral("_PswTeleGestione")).SetAsString(QStringLiteral("4321"));
        master.FieldByName(QStringLiteral("_NomeCliente")).SetAsString(QStringLiteral("Rossi"));
        master.Post();
        ClientDataSet& zones = *dm.CDSet_Ingressi;
        for (int id = 1; id <= 3; ++id) {
            zones.Append();
            zones.FieldByName(QStringLiteral("_ID")).SetAsInteger(id);
            zones.FieldByName(QStringLiteral("_Nome"))
                .SetAsString(QStringLiteral("Zona %1").arg(id));
            zones.Post();
        }
    }
    QTemporaryDir dir;
    DataModule dm;
    bool ok = false;
};

} // namespace

class TestDataModuleLinkData : public QObject {
    Q_OBJECT
private slots:
    void installationFields()
    {
        Module module;
        QVERIFY(module.ok);
        DataModuleLinkData data(
            module.dm, [] { return 3; }, [](int i) { return QString::number(i); });
        QCOMPARE(data.installationText(QStringLiteral("_PswTeleGestione")), QStringLiteral("4321"));
        data.setInstallationText(QStringLiteral("_Net_IDCode"), QStringLiteral("ABC"));
        QCOMPARE(module.dm.CDSet_Kestrova->FieldByName(QStringLiteral("_Net_IDCode")).AsString(),
                 QStringLiteral("ABC"));
        QCOMPARE(module.dm.CDSet_Kestrova->state(), ClientDataSet::State::Browse);
        QCOMPARE(data.modelIndex(), 3);
    }

    void sectionKeepsRecordAndControls()
    {
        Module module;
        QVERIFY(module.ok);
        DataModuleLinkData data(module.dm, {}, {});
        ClientDataSet& zones = *module.dm.CDSet_Ingressi;
        zones.SetRecNo(2);
        zones.Edit();
        zones.FieldByName(QStringLiteral("_Nome")).SetAsString(QStringLiteral("pending"));
        data.beginSection({QStringLiteral("CDSet_Ingressi"), QStringLiteral("CDSet_Nothing")});
        QCOMPARE(zones.state(), ClientDataSet::State::Browse);
        QVERIFY(zones.ControlsDisabled());
        zones.SetRecNo(3);
        data.endSection();
        QCOMPARE(zones.RecNo(), 2);
        QVERIFY(!zones.ControlsDisabled());
        QCOMPARE(zones.FieldByName(QStringLiteral("_Nome")).AsString(), QStringLiteral("pending"));
    }

    void failedReadLeavesTheRecordWhereItWas()
    {
        Module module;
        QVERIFY(module.ok);
        DataModuleLinkData data(module.dm, [] { return 2; }, {});
        LinkBench bench;
        bench.codec.setData(&data);
        CommandCodec codec;
        codec.dataSets = {QStringLiteral("CDSet_Ingressi")};
        codec.decode = [&](CommandContext&, const QByteArray& block) {
            ClientDataSet& zones = *module.dm.CDSet_Ingressi;
            codec::visitRecordsForRead(zones, [&](int recNo) {
                zones.FieldByName(QStringLiteral("_Nome"))
                    .SetAsString(codec::textAt(block, (recNo - 1) * 16, 16, quint8(0)));
                if (recNo == 3)
                    throw std::out_of_range("third record fails");
            });
        };
        bench.codec.table().add(CMD_ZONE_TYPES, codec);
        QByteArray block(64, '\0');
        block.replace(0, 3, "Uno");
        block.replace(16, 3, "Dos");
        bench.panel.setStoredBlock(CMD_ZONE_TYPES, 0, block);
        ClientDataSet& zones = *module.dm.CDSet_Ingressi;
        zones.SetRecNo(1);
        QCOMPARE(bench.codec.LogIn(CMD_ZONE_TYPES, 0, false), DATACORRUPT);
        QCOMPARE(zones.RecNo(), 1);
        QCOMPARE(zones.state(), ClientDataSet::State::Browse);
        QVERIFY(!zones.ControlsDisabled());
        QCOMPARE(zones.FieldByName(QStringLiteral("_Nome")).AsString(), QStringLiteral("Uno"));
        zones.SetRecNo(2);
        QVERIFY2(zones.FieldByName(QStringLiteral("_Nome")).AsString() == QStringLiteral("Dos"),
                 "records decoded before the failure keep their new values");
    }

    void loginSendsTheInstallationsCode()
    {
        Module module;
        QVERIFY(module.ok);
        DataModuleLinkData data(module.dm, [] { return 2; }, {});
        LinkBench bench;
        bench.codec.setData(&data);
        QCOMPARE(bench.codec.LogIn(CMD_LOGIN, 0, false), LOGINADMIN);
        QCOMPARE(bench.panel.lastLoginCode(), QByteArray("4321\0\0", 6));
    }
};

QTEST_GUILESS_MAIN(TestDataModuleLinkData)
#include "tst_datamodulelinkdata.moc"
