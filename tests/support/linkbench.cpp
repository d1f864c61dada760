/*
 * Wires the link layer to a simulated panel in the same process. LinkBench connects its transport
 * at once and joins codec, sequencer, views and data; SessionBench leaves connecting to the test,
 * which picks the kind of link. Both give the panel a status record with the installation's model.
 */
#include "support/linkbench.h"

namespace kestrova::test {

// Removes the commands after CMD_STATUS up to and including CMD_RADIO800_PARAMETERS; CMD_STATUS
// itself keeps its entry.
void stubPayloads(CommandTable& table)
{
    for (int command = CMD_STATUS + 1; command <= CMD_RADIO800_PARAMETERS; ++command)
        table.remove(command);
}

namespace {

SimulatedTransport& connectSimulated(LinkState& state, SimulatedPanel& panel, LinkKind kind)
{
    auto transport = std::make_unique<SimulatedTransport>(panel, kind);
    // Taken before the pointer is moved into the state: ownership passes on but the object stays
    // put, so the reference holds while the state keeps this transport.
    SimulatedTransport& wire = *transport;
    if (kind == LinkKind::Serial) {
        state.ConnectionText = QStringLiteral("ttyS0");
        transport->open(state.ConnectionText);
        state.Serial = std::move(transport);
    } else {
        state.ConnectionText = remoteConnectionText();
        transport->open(state.ConnectionText);
        state.CloudClient = std::move(transport);
    }
    return wire;
}

// A panel of the installation's model, so that no model question comes up by default.
QByteArray statusOfModel(int model)
{
    QByteArray status(448, '\0');
    status[60] = char(model);
    return status;
}

} // namespace

LinkBench::LinkBench(LinkKind kind)
    : link(state), codec(state, link, &data, &window), sequencer(state, codec, timer)
{
    m_wire = &connectSimulated(state, panel, kind);
    link.setProgressView(&progress);
    link.setFrameMonitor(&monitor);
    sequencer.setWindow(&window);
    sequencer.setProgressView(&progress);
    sequencer.setData(&data);
    panel.setStatusRecord(statusOfModel(data.model));
}

SessionBench::SessionBench()
{
    session.setData(&data);
    panel.setStatusRecord(statusOfModel(data.model));
}

SimulatedTransport& SessionBench::connect(LinkKind kind)
{
    return connectSimulated(state, panel, kind);
}

} // namespace kestrova::test
