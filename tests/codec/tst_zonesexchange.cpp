// The zones page end to end: written from one installation to the simulated panel, read back
// into a second installation of the same model, over the pseudo-terminal and through the test
// relay.

#include "support/exchangebench.h"
#include "zonefixture.h"

#include <QTest>

using namespace kestrova;
using namespace kestrova::test;

namespace {

const QString kPanelId = u"0123456789ABCDEFabcdef0123456789"_s;
constexpr int ZonesPage = 1;
constexpr int OutputsPage = 2; // carries command 6, the outputs' zone lists

// Everything the zone commands carry, of the current installation.
QStringList carried(InstallationBench& inst)
{
    return InstallationBench::snapshot(inst.zones()) +
           InstallationBench::snapshot(*inst.dm.CDSet_Adattamento) +
           InstallationBench::listSnapshot(*inst.dm.CDSet_Uscite, *inst.dm.CDSet_InLink) +
           InstallationBench::snapshot(*inst.dm.CDSet_ZoneRadio);
}

// The link layer on the installations' data, the panel of the same model.
struct Exchange : ExchangeBench {
    using ExchangeBench::ExchangeBench;

    // Writes the fixture from installation 1, reads it into a new installation 2.
    void roundTrip()
    {
        const QStringList success{u"Operación exitosa"_s};
        fillZoneFixture(inst);
        QCOMPARE(run(ZonesPage, true), success);
        QCOMPARE(run(OutputsPage, true), success);
        QVERIFY(bench.panel.refusedWrites().isEmpty());
        for (int command = 3; command <= 12; ++command)
            QVERIFY2(bench.panel.storedBlock(command, 0) != QByteArray(64, '\0') || command == 6 ||
                         command == 11,
                     qPrintable(QString::number(command)));
        QCOMPARE(bench.panel.storedBlock(11, 0), fixtureBlocks().value({11, 0}));

        QVERIFY(inst.addInstallation());
        const QStringList fresh = carried(inst);
        inst.select(1);
        QVERIFY(carried(inst) != fresh);
        inst.select(2);
        QCOMPARE(run(ZonesPage, false), success);
        QCOMPARE(run(OutputsPage, false), success);
        const QStringList read = carried(inst);
        inst.select(1);
        QCOMPARE(read, carried(inst));
    }
};

} // namespace

class TestZonesExchange : public QObject {
    Q_OBJECT
private slots:
    void overThePseudoTerminal() { roundTripOverPseudoTerminal<Exchange>(FixtureModel); }
    void throughTheRelay() { roundTripThroughRelay<Exchange>(FixtureModel, kPanelId); }
};

QTEST_GUILESS_MAIN(TestZonesExchange)
#include "tst_zonesexchange.moc"
