#pragma once

// One cursor per dataset of a database, children under their parents, as the data module holds
// them; for tests and benchmarks that work on the database without a data module.

#include "data/clientdataset.h"
#include "data/database.h"

#include <map>
#include <memory>
#include <vector>

namespace kestrova::test {

struct AllCursors {
    std::map<QString, std::unique_ptr<ClientDataSet>> byName;
    std::map<QString, std::vector<ClientDataSet*>> children;
    ClientDataSet* master = nullptr;

    explicit AllCursors(Database& db)
    {
        for (const DataSetDef& def : db.schema()) {
            std::unique_ptr<ClientDataSet> ds;
            if (def.parent.isEmpty()) {
                ds = std::make_unique<ClientDataSet>(db, def);
                master = ds.get();
            } else {
                ds = std::make_unique<ClientDataSet>(*byName.at(def.parent), def);
                children[def.parent].push_back(ds.get());
            }
            byName[def.name] = std::move(ds);
        }
        master->Open();
    }
};

} // namespace kestrova::test
