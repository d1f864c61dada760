#include "data/schema.h"

namespace kestrova {

std::vector<DataSetDef> schemaSections()
{
    return {};
}

} // namespace kestrova
