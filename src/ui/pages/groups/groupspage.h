#pragma once

// Page 7, the groups (CDSet_Group): label word of each group and its partition list
// (CDSet_Partial).

#include "ui/pages/linklistpage.h"

namespace kestrova {

class GroupsPage : public LinkListPage {
    Q_OBJECT
public:
    GroupsPage(DataModule& dm, PageHost& host, QWidget* parent = nullptr);

    GridView* DBGrid25 = nullptr;   // the groups
    MarkedGrid* DBGrid22 = nullptr; // the partitions
    MarkedGrid* DBGrid21 = nullptr; // the group's partitions
};

} // namespace kestrova
