#pragma once

// The relay's envelopes: the block in which one panel frame travels, and their reassembly from
// the data frames that carry them.

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

namespace kestrova {

constexpr int kCloudEnvelopeSize = 263;
// The caller's reply buffer; an inner frame must fit it whole.
constexpr int kRelayRxBufferSize = 128;
constexpr int kMaxRelayReplyDataLength = kRelayRxBufferSize - 7; // 121

// Received data and envelope reassembly: a reply envelope comes as the base64 text of one data
// frame, or of two frames whose decoded halves add up to the envelope.
struct EnvelopeBuffer {
    QByteArray data;     // last payload as received
    QByteArray datahex;  // last complete envelope
    QByteArray tempdata; // a first part waiting for the rest
    int templen = 0;
    bool Complete = false;

    // Takes the payload of one data frame; returns the envelope it completes, if any.
    std::optional<QByteArray> addPayload(QByteArrayView payload);
    void clear();
};

} // namespace kestrova
