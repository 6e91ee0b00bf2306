#pragma once

#include <QDialog>

class QComboBox;
class QDateEdit;
class QPushButton;
class QRadioButton;

namespace stock {

// "Print ProofList - Selling Price Increase ": the price changes of one
// location, in-patient or out-patient, over a period.
class frmProofList : public QDialog {
    Q_OBJECT
public:
    explicit frmProofList(QWidget* parent = nullptr);

    Q_INVOKABLE void loadWindow();

    QDateEdit* txtStartDate;
    QDateEdit* txtEndDate;
    QComboBox* cboLocation;
    QRadioButton* optInPatient[2] = {};
    QPushButton* cmdOptions[2] = {};

private:
    void print();
    bool loading_ = false;
};

} // namespace stock
