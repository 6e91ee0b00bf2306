#pragma once

#include "app/forms/DocumentListWindow.h"

class QCheckBox;

namespace receiving_docs {

// "Request For Payment": the requests for payment, pending or, with "Show
// Posted" ticked, posted. New asks for the supplier and opens the entry;
// Edit opens the chosen request; Print shows its form; Post marks it
// posted (nothing else moves); Delete, by the right to delete purchase
// orders, removes a pending request.
class frmReqPaymentHeader : public forms::DocumentListWindow {
    Q_OBJECT
public:
    explicit frmReqPaymentHeader(QWidget* parent = nullptr);

    static constexpr const char* Caption = "Request For Payment";
    // The entry and the supplier prompt, by the names they are registered under.
    static constexpr const char* Entry = "frmReqPaymentDetails";
    static constexpr const char* SupplierPrompt = "frmReqPaymentSupplier";

    enum Column {
        colRecordNumber = 0,
        colPayee,
        colTinNumber,
        colAmountDue,
        colSpecial,
        colDatePrepared,
        colStatus,
        colSupplierID
    };

    QCheckBox* chkPosted;

protected:
    forms::Listing entries(const db::Dialect& dialect) const override;
    QHash<int, int> columnWidths() const override;
    QList<int> rightAlignedColumns() const override;
    QString displayText(int column, const QVariant& value) const override;
    bool mayDelete() const override;
    void onLoad() override;
    void onNew() override;
    void onEdit() override;
    void onPrint() override;
    void onPost() override;
    void onDelete() override;

private:
    bool PostEntry(qint64 recordNumber);
};

// The request form's layout, at the reports root for every site.
QString requestPaymentReportFile();

} // namespace receiving_docs
