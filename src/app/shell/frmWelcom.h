#pragma once

#include <QWidget>

class QTimer;

namespace app {

// The splash picture shown at start-up; it closes itself after half a second.
class frmWelcom : public QWidget {
    Q_OBJECT
public:
    frmWelcom();

    // The load step: centres the window and starts its timer.
    void loadWindow();

    QTimer* Timer1 = nullptr;

private slots:
    void onTimer1();
};

} // namespace app
