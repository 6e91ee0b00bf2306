#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;

namespace stock {

// "Recompute Inventory Balance": after a warning, the on hand of every item
// of one location from its stock card, in one transaction.
class frmRecompute : public QDialog {
    Q_OBJECT
public:
    explicit frmRecompute(QWidget* parent = nullptr);

    Q_INVOKABLE void loadWindow();

    QComboBox* cboLocation;
    QPushButton* cmdOptions[2] = {};

private:
    void recompute();
    bool loading_ = false;
};

} // namespace stock
