#pragma once

#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace kestrova {

class SplashScreen;
// The splash window; the program's main form for the whole run, hidden after the fade.
extern SplashScreen* AboutBox;

// The splash: held for 1500 ms, then faded out in steps of 5 from 254; when the opacity would
// fall below 0 it creates the password dialog and hides itself.
class SplashScreen : public QWidget {
    Q_OBJECT
public:
    explicit SplashScreen(QWidget* parent = nullptr);
    ~SplashScreen() override;

    // Applies an opacity of alpha/255 where the window system supports it; elsewhere the
    // window stays opaque.
    static void setWindowAlpha(QWidget* window, int alpha);
    static bool opacityAvailable();

    void holdOver(); // hold over: start the fade
    void fadeStep(); // one fade step

    int alpha() const { return alpha_; }
    bool fadeFinished() const { return fadeFinished_; }

    // Creates and shows the password dialog; replaced by tests.
    std::function<void()> createPasswordDialog;

    QTimer* fadeTimer = nullptr; // fade, 1 ms
    QTimer* holdTimer = nullptr; // hold, 1500 ms
    QLabel* productNameLabel = nullptr;
    QLabel* commentsLabel = nullptr;
    QLabel* versionLabel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    int alpha_ = 254;
    bool fadeFinished_ = false;
};

} // namespace kestrova
