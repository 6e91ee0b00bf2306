#pragma once

#include <QDate>
#include <QDialog>

class QDateEdit;
class QPushButton;
class QTableWidget;

namespace requisitions {

// "PR Suppliers": the suppliers with requisition lines still to order at a
// location in a month, for the purchase order's supplier search. The opener
// sets LocationID and EP, runs loadWindow and shows it modally; "&OK" or a
// double click hands back SupplierID, SupplierName and PRDate with
// TheresEntry set; "&Close" hands back nothing.
class frmPRSuppliers : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString LocationID MEMBER LocationID)
    Q_PROPERTY(bool EP MEMBER EP)
    Q_PROPERTY(bool TheresEntry MEMBER TheresEntry)
    Q_PROPERTY(QString SupplierID MEMBER SupplierID)
    Q_PROPERTY(QString SupplierName MEMBER SupplierName)
    Q_PROPERTY(QDate PRDate MEMBER PRDate)
public:
    explicit frmPRSuppliers(QWidget* parent = nullptr);

    QString LocationID;
    bool EP = false;
    bool TheresEntry = false;
    QString SupplierID;
    QString SupplierName;
    QDate PRDate;

    Q_INVOKABLE void loadWindow();
    void cmdOK_Click();

    QTableWidget* flexMSHRIV = nullptr;
    QDateEdit* dp = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdClose = nullptr;

private:
    void LoadSuppliers();
};

} // namespace requisitions
