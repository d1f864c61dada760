#pragma once

// The timers page: the days of the week, the timers of the selected day with their switching
// time and holiday flags, the holiday periods with the warning time, and the links of the
// selected timer to users, partitions and outputs.

#include "ui/pages/configpage.h"

class QComboBox;
class QGroupBox;

namespace kestrova {

class GridView;

class TimersPage : public ConfigPage {
    Q_OBJECT
public:
    TimersPage(DataModule& dm, PageHost& host, QWidget* parent = nullptr);

    void modelChanged(int modelIndex) override;
    void pageShown() override;

    // The record number of the timer last selected on a day (0: none yet); choosing another
    // day selects the timer of the same number where the day has one.
    int rememberedTimer() const { return rememberedTimer_; }

    // The name a link row shows: the user, partition or output whose _ID the link names.
    QString userLinkName(int linkRow) const;
    QString partitionLinkName(int linkRow) const;
    QString outputLinkName(int linkRow) const;

    QGroupBox* GroupBox83 = nullptr;    // days
    QGroupBox* GroupBox82 = nullptr;    // timers of the day: titled with the day
    QGroupBox* GroupBox90 = nullptr;    // holiday periods
    QGroupBox* GroupBox118 = nullptr;   // "ALERTA TIEMPO"
    QGroupBox* GroupBoxLinks = nullptr; // links of the timer: titled with the timer
    GridView* DBGrid33 = nullptr;
    GridView* DBGrid34 = nullptr;
    GridView* DBGrid35 = nullptr;
    GridView* DBGrid36 = nullptr;
    GridView* DBGrid37 = nullptr;
    GridView* DBGrid38 = nullptr;
    QComboBox* DBComboBox28 = nullptr;

    QList<GridView*> grids() const;

private:
    void timerMoved();
    void showCaptions();

    int rememberedTimer_ = 0;
    int dayOfTimers_ = 0; // the day whose timers the timers cursor showed last
    bool restoring_ = false;
};

} // namespace kestrova
