#pragma once

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace forms {
class ValidateOnLeave;
}

namespace receiving_docs {

// The printing of one received document: a supplier's invoice
// (WhatReport 1, "PU"), a return by its document number (WhatReport 1,
// "RS") or a receiving report (WhatReport 2), chosen by supplier and number
// through the invoice picker or typed, optionally by lot number or with the
// report's number. The menus set the public values, then open it modally.
class frmPrintInvoice : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString SummaryCode MEMBER SummaryCode)
    Q_PROPERTY(int WhatReport MEMBER WhatReport)
    Q_PROPERTY(QString PU_Type READ puType WRITE setPUType)
    Q_PROPERTY(int strPUType MEMBER strPUType)
    Q_PROPERTY(qint64 strRecordNumber MEMBER strRecordNumber)
public:
    explicit frmPrintInvoice(QWidget* parent = nullptr);

    QString SummaryCode;
    int WhatReport = 0;
    int strPUType = 0;          // the purchase type handed to the picker (site HOV)
    qint64 strRecordNumber = 0; // the chosen document
    QString puType() const { return QString::number(strPUType); }
    void setPUType(const QString& type);

    // The opening: captions and boxes as this opening needs them, and no
    // document chosen yet.
    Q_INVOKABLE void loadWindow();

    QLineEdit* txtSupplierCode;
    QLineEdit* txtSupplierName;
    QPushButton* cmdSearch;
    QLineEdit* txtDocNum;
    QPushButton* cmdInvoice;
    QLabel* lblPeriod;  // "Report Period"
    QLabel* lblTo;      // "to"
    QDateEdit* dtpReportDate;
    QDateEdit* dtEndDate;
    QGroupBox* frmIncludes;
    QCheckBox* chkPrintLotNumber;
    QCheckBox* chkPrintRRNumber;
    QLabel* lblLot;
    QLineEdit* txtLot;
    QLabel* lblRRNo;
    QLineEdit* txtRRNo;
    QPushButton* cmdOptions[2];
    QPushButton* cmdProceed;

private:
    bool checkSupplier();
    bool checkDocument();
    void searchSupplier();
    void pickDocument();
    void lotSearchClicked(bool ticked);
    void withNumberClicked(bool ticked);
    void proceed();
    void print();
    bool atKova() const;

    forms::ValidateOnLeave* supplierCheck_ = nullptr;
};

} // namespace receiving_docs
