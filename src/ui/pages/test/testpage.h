#pragma once

// The TEST page: the live-status frame, filled by every refresh of the live view.

#include "ui/pages/configpage.h"

namespace kestrova {

class LiveStatusFrame;

class TestPage : public ConfigPage {
    Q_OBJECT
public:
    TestPage(DataModule& dm, PageHost& host, QWidget* parent = nullptr);

    void pageShown() override;
    void liveStatus(const PanelStatusRecord& status) override;

    LiveStatusFrame* Pannello1121 = nullptr;
};

} // namespace kestrova
