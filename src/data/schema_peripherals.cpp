#include "data/schema.h"

namespace kestrova {

std::vector<DataSetDef> schemaPeripherals()
{
    return {};
}

} // namespace kestrova
