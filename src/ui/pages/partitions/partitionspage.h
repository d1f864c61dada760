#pragma once

// Page 6, the partitions (CDSet_Parziali): exit time and label word of each partition, and its
// zone list (CDSet_Zone).

#include "ui/pages/linklistpage.h"

namespace kestrova {

class PartitionsPage : public LinkListPage {
    Q_OBJECT
public:
    PartitionsPage(DataModule& dm, PageHost& host, QWidget* parent = nullptr);

    GridView* DBGrid4 = nullptr;   // the partitions
    MarkedGrid* DBGrid5 = nullptr; // the zones
    MarkedGrid* DBGrid7 = nullptr; // the partition's zones
};

} // namespace kestrova
