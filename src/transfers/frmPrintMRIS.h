#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace transfers {

// "Print MRIS": reprints the slip of one transfer, chosen by its target
// location and document number: the full layout for target "20", the small
// one for every other target.
class frmPrintMRIS : public QDialog {
    Q_OBJECT
public:
    explicit frmPrintMRIS(QWidget* parent = nullptr);

    Q_INVOKABLE void loadWindow();

    QComboBox* cboTargetLocation;
    QLineEdit* txtDocNum;
    QPushButton* cmdInvoice;
    QPushButton* cmdOptions[2] = {};

    // The layout of the slip for a target.
    static QString slipFile(const QString& targetLocationId);

private:
    bool targetCheck();
    bool numberCheck();
    void pickDocument();
    void print();
};

} // namespace transfers
