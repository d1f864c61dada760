#include "support/linkbench.h"

namespace kestrova::test {

void stubPayloads(CommandTable& table)
{
    for (int command = CMD_STATUS + 1; command <= CMD_RADIO800_PARAMETERS; ++command)
        table.remove(command);
}

LinkBench::LinkBench(LinkKind kind)
    : link(state), codec(state, link, &data, &window), sequencer(state, codec, timer)
{
    auto transport = std::make_unique<SimulatedTransport>(panel, kind);
    m_wire = transport.get();
    if (kind == LinkKind::Serial) {
        state.ConnectionText = QStringLiteral("ttyS0");
        transport->open(state.ConnectionText);
        state.Serial = std::move(transport);
    } else {
        state.ConnectionText = remoteConnectionText();
        transport->open(state.ConnectionText);
        state.CloudClient = std::move(transport);
    }
    link.setProgressView(&progress);
    link.setFrameMonitor(&monitor);
    sequencer.setWindow(&window);
    sequencer.setProgressView(&progress);
    sequencer.setData(&data);
    // A panel of the installation's model, so that no model question comes up by default.
    QByteArray status(448, '\0');
    status[60] = char(data.model);
    panel.setStatusRecord(status);
}

} // namespace kestrova::test
