/*
 * Allocates zero-filled buffers at full size, so offsets are valid before any reply.
 */
#include "link/linkstate.h"

namespace kestrova {

LinkState::LinkState()
    : RxBuffer(RxBufferSize, '\0'), ReplyData(ReplyDataSize, '\0'),
      PartBuffer(PartBlockSize * PartBlocks, '\0'), EventLogBuffer(EventLogBufferSize, '\0')
{
}

} // namespace kestrova
