#pragma once

#include <QDateTime>
#include <QDialog>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace stock {

// "Update Stock Card Transaction Balances" of one location: the balances of
// its items' stock-card rows, a few hundred items at a time (one statement
// and one transaction each), with the progress shown between them and
// "&Cancel" stopping after the current lot. The main window asks before it
// opens it and reads StartTime and EndTime when it has closed.
class frmAdjustBalanceLocation : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QDateTime StartTime MEMBER StartTime)
    Q_PROPERTY(QDateTime EndTime MEMBER EndTime)
public:
    explicit frmAdjustBalanceLocation(QWidget* parent = nullptr);

    // Items per statement: few enough for the window to answer between
    // them, enough for each statement to do real work.
    static constexpr int ChunkItems = 200;

    Q_INVOKABLE void loadWindow();

    // When the last run began, and when a run last ran to its end; both
    // stay readable after the window has closed.
    QDateTime StartTime;
    QDateTime EndTime;

    QLabel* lblLocation;
    QLabel* lblItem;
    QProgressBar* pb;
    QLabel* lblPercent;
    QLabel* lblTime;
    QTimer* Timer1;
    QComboBox* cboLocation;
    QPushButton* cmdProceed;
    QPushButton* cmdCancel;

public slots:
    void reject() override;

private:
    void proceed();
    void showElapsed();
    void finish(const QString& message);

    bool running_ = false;
    bool cancelled_ = false;
    bool loading_ = false;
};

} // namespace stock
