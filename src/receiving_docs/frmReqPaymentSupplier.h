#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace receiving_docs {

// "Request Payment": the first step of a new request for payment. The user
// names the supplier; OK opens the entry for a new request of it and
// closes once the entry has closed.
class frmReqPaymentSupplier : public QDialog {
    Q_OBJECT
public:
    explicit frmReqPaymentSupplier(QWidget* parent = nullptr);

    // Every opening starts empty.
    Q_INVOKABLE void loadWindow();

    QLineEdit* txtSupplierCode;
    QLineEdit* txtSupplierName;
    QPushButton* cmdSearch;
    QPushButton* cmdOptions[2];

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void searchSupplier();
    void ok();
};

// The supplier code box's check as the focus leaves it: a typed code, or
// the lookup when LookupRequested is set, gives the supplier's code and
// name; nothing found keeps the focus in the box; an empty box empties the
// name. A failure is shown.
bool supplierCodeCheck(QLineEdit* code, QLineEdit* name, QWidget* parent);

} // namespace receiving_docs
