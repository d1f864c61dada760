#pragma once

#include <QIcon>
#include <QList>
#include <QPixmap>

namespace kestrova {

// The main window's pictures, drawn in code so they look the same everywhere.

// Positions in the action image list.
enum ActionImage {
    ImageData = 0,      // Action1, installation list
    ImageSave = 1,      // Action20
    ImageGetTab = 2,    // Action18
    ImageSendTab = 3,   // Action8
    ImageGetAll = 4,    // Action5
    ImageSendAll = 5,   // Action6
    ImageExit = 6,      // Action7
    ImageLiveBusy = 7,  // Action4 while a list runs
    ImageLiveIdle = 8,  // Action4 at rest
    ImageAdd = 9,       // Action2
    ImageRemove = 10,   // Action3
    ImageTempRecv = 11, // Action24_temp_recv
    ImageTempSend = 12, // Action24_temp_send
    ImageEventLog = 13, // Action13
    ActionImageCount = 14
};

// Model indicator of the status bar: 14 before any installation is opened, 15 a panel of the
// installation's model answered, 16 not known to match.
constexpr int ModelImageNone = 14;

QIcon actionIcon(int imageIndex);
QPixmap modelIndicatorImage(int imageIndex);
QIcon pageIcon(int pageIndex);
// The login animation, frame 0 first (frame 0 is also the picture at rest).
const QList<QPixmap>& loginAnimationFrames();
QIcon programIcon();

} // namespace kestrova
