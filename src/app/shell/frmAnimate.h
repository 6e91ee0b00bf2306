#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QMovie;

namespace app {

// The busy window: plays "FileCopy.AVI" of the program folder (when it is
// there) under "Generating report..." while a long statement runs.
class frmAnimate : public QDialog {
    Q_OBJECT
public:
    explicit frmAnimate(QWidget* parent = nullptr);

    void startAnimation();
    void stopAnimation();

    QLabel* Animation1 = nullptr;

private:
    QMovie* movie_ = nullptr;
};

// Shows the busy window, runs the work and closes the window again, also
// when the work fails (the failure then goes on to the caller).
void runWithBusyWindow(const std::function<void()>& work, QWidget* parent = nullptr);

} // namespace app
