/*
 * Contributes an empty list of datasets to the joined schema.
 */
#include "data/schema.h"

namespace kestrova {

std::vector<DataSetDef> schemaInstallation()
{
    return {};
}

} // namespace kestrova
