#include "link/relay/envelope.h"

#include "link/relay/wsframes.h"

namespace kestrova {

std::optional<QByteArray> EnvelopeBuffer::addPayload(QByteArrayView payload)
{
    data = payload.toByteArray();
    QByteArray bytes;
    const int b = B64DecodeBlock(payload, bytes);
    if (b <= 0 || b > kCloudEnvelopeSize)
        return std::nullopt; // not an envelope or a part of one: dropped
    if (b == kCloudEnvelopeSize) {
        tempdata.clear();
        templen = 0;
        datahex = bytes;
        Complete = true;
        return datahex;
    }
    if (templen > 0 && templen + b == kCloudEnvelopeSize) {
        datahex = tempdata + bytes;
        tempdata.clear();
        templen = 0;
        Complete = true;
        return datahex;
    }
    // A first part, or a part that does not fit the one waiting (left over from an earlier
    // reply): it starts a new envelope.
    tempdata = bytes;
    templen = b;
    Complete = false;
    return std::nullopt;
}

void EnvelopeBuffer::clear()
{
    data.clear();
    datahex.clear();
    tempdata.clear();
    templen = 0;
    Complete = false;
}

} // namespace kestrova
