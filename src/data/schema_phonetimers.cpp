#include "data/schema.h"

namespace kestrova {

std::vector<DataSetDef> schemaPhoneTimers()
{
    return {};
}

} // namespace kestrova
