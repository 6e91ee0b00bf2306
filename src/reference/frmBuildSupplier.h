#pragma once

#include "app/forms/BuildFileWindow.h"

class QButtonGroup;
class QCheckBox;
class QPushButton;
class QRadioButton;

namespace forms { class ValidateOnLeave; }

namespace reference {


// "Build File (Supplier)": suppliers with their addresses, terms of payment
// (typed, or picked with "..."), flags and ordering parameters.
class frmBuildSupplier : public forms::BuildFileWindow {
    Q_OBJECT
public:
    explicit frmBuildSupplier(QWidget* parent = nullptr);

    QCheckBox* chkFree;
    QLineEdit* txtContact;
    QLineEdit* txtAddress1;
    QLineEdit* txtAddress2;
    QLineEdit* txtAddress3;
    QLineEdit* txtTelNum;
    QLineEdit* txtTermCode;
    QPushButton* Command1;
    QLineEdit* txtTermDesc;
    QRadioButton* optSupplierType[3];
    QLineEdit* txtDelivery;
    QLineEdit* txtSSL;
    QWidget* frmCeilingDays;
    QLineEdit* txtDTdays;
    QCheckBox* chkVAT;
    QLineEdit* txtDOHSupplierCode;

protected:
    forms::Listing listing(const db::Dialect& dialect, const forms::ListFilter& filter) const override;
    void clearRecord() override;
    void showNewRecord() override;
    bool loadRecord(const QString& key) override;
    bool checkRecord() override;
    void writeRecord() override;
    void onLoad() override;
    void onPrint() override;
    QString blankDescriptionMessage() const override;

private:
    // The terms code box's check: a typed code or name prefix (or, after
    // "...", nothing) is looked up among the active terms.
    bool validateTerms();
    QString supplierType() const;

    QButtonGroup* typeGroup_;
    forms::ValidateOnLeave* termsCheck_;
    bool termsLookup_ = false;
    QString termsAccepted_; // the terms code box's text as last accepted
};

} // namespace reference
