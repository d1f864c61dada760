// The peripherals, parameter, network, text, priorities and receiver lists end to end: written
// from one installation to the simulated panel, read back into a second installation of the same
// model, over the pseudo-terminal and through the test relay.

#include "parametersfixture.h"
#include "support/exchangebench.h"

#include <QTest>

using namespace kestrova;
using namespace kestrova::test;

namespace {

const QString kPanelId = u"0123456789ABCDEFabcdef0123456789"_s;
constexpr int Model = 3;
// Peripherals, other parameters, network, text, priorities, receivers; the arming-block page
// reads what the other-parameters page wrote.
constexpr int WriteLists[] = {3, 5, 16, 17, 18, 19};
constexpr int ReadLists[] = {3, 12, 16, 17, 18, 19};

QStringList carried(InstallationBench& inst)
{
    return peripheralsCarried(inst) + parametersCarried(inst) + networkCarried(inst);
}

struct Exchange : ExchangeBench {
    using ExchangeBench::ExchangeBench;

    void roundTrip()
    {
        const QStringList success{u"Operación exitosa"_s};
        fillPeripheralFixture(inst);
        fillParameterFixture(inst);
        fillNetworkFixture(inst);
        for (int list : WriteLists)
            QCOMPARE(run(list, true), success);
        QVERIFY(bench.panel.refusedWrites().isEmpty());
        QVERIFY(bench.state.MessagesSynced);

        QVERIFY(inst.addInstallation());
        shareAName(inst); // names travel in other commands
        const QStringList fresh = carried(inst);
        inst.select(1);
        const QStringList written = carried(inst);
        QVERIFY(written != fresh);
        inst.select(2);
        for (int list : ReadLists)
            QCOMPARE(run(list, false), success);
        QCOMPARE(carried(inst), written);
    }
};

} // namespace

class TestParametersExchange : public QObject {
    Q_OBJECT
private slots:
    void overThePseudoTerminal() { roundTripOverPseudoTerminal<Exchange>(Model); }
    void throughTheRelay() { roundTripThroughRelay<Exchange>(Model, kPanelId); }
};

QTEST_GUILESS_MAIN(TestParametersExchange)
#include "tst_parametersexchange.moc"
