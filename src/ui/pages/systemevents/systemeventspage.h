#pragma once

// The system-events page: the call type of every system event to each of the eight phones
// (CDSet_Eventi_Sistema), titled with the phone book's names.

#include "ui/pages/configpage.h"

namespace kestrova {

class GridView;
struct CellContext;

class SystemEventsPage : public ConfigPage {
    Q_OBJECT
public:
    SystemEventsPage(DataModule& dm, PageHost& host, QWidget* parent = nullptr);

    void modelChanged(int modelIndex) override;

    // Rows 15 and 16 (the telephone line) do not exist on the VM-G.
    static bool rowAvailable(int modelIndex, int recNo);
    // Rows 19 to 23 are reported by text message only: a voice call there is flagged.
    static bool voiceFlagged(int recNo, const QString& callType);

    GridView* DBGrid32 = nullptr;
};

} // namespace kestrova
