#pragma once

#include "db/Database.h"

#include <QDialog>
#include <vector>

class QPushButton;
class QTableView;

namespace forms {
class ListingModel;
}

namespace receiving_docs {

class RequestLines;

// "Invoice List": the received invoices of a supplier that a request for
// payment may take. "&Select Invoice #" writes the current one into the
// next free line of the request and closes; an invoice whose report the
// request lists already is refused and the picker stays.
class frmReqPaymentInvoice : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString getSupplierID MEMBER getSupplierID)
public:
    explicit frmReqPaymentInvoice(QWidget* parent = nullptr);

    // Inputs, set by the entry before each opening.
    QString getSupplierID;
    qint64 requestNumber = 0;        // the request being edited; 0 for a new one
    RequestLines* lines = nullptr;   // where a chosen invoice goes

    // The load step: the grid laid out, then the supplier's invoices.
    Q_INVOKABLE void loadWindow();
    void InitializeInvoiceGrid();
    void LoadSupplierInvoices(const QString& supplierId);
    void Select();

    QTableView* flexMSHInvoice;
    QPushButton* cmdSelect;
    QPushButton* cmdCancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    forms::ListingModel* invoices_;
    std::vector<db::Row> rows_; // the invoices listed, as the procedure gave them
};

} // namespace receiving_docs
