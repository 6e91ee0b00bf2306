#pragma once

#include <QWidget>

class QLabel;
class QTimer;

namespace app {

// The background window: fills the main window's client area behind every
// other window and shows the saying of the day, the logo and two small
// animations. It never takes the focus or input.
class frmTemp : public QWidget {
    Q_OBJECT
public:
    // The parent is the area it covers (the main window's MDI viewport).
    explicit frmTemp(QWidget* area);

    // The load step: places the parts, reads the saying of the day and opens
    // the animations whose files are present. A failure ends it quietly,
    // leaving what was done until then.
    void loadWindow();

    QLabel* Image1 = nullptr;
    QLabel* Image3 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblSaying = nullptr;
    QLabel* lblVerse = nullptr;
    QLabel* Animation1 = nullptr;
    QLabel* Animation2 = nullptr;
    QLabel* Animation3 = nullptr;
    QTimer* Timer1 = nullptr;

public slots:
    // Ten seconds after the load: the second saying replaces the first.
    void showSecondSaying();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeParts();
    void readSaying();
    void openAnimations();

    QString secondSaying_;
};

} // namespace app
