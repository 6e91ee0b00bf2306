#include "model/purchase_order_procedures.h"

namespace model {

std::optional<db::Row> sp_Inv_SearchPOHeader(db::Database& db, qint64 recordNumber, const QString& poNumber,
                                             const QString& locationId)
{
    const QString columns = QStringLiteral(
        "SELECT PONumber, OrderDate AS PODate, CancelDate, OrderStatus, SupplierID, TermsID, TotalCost AS Amount, "
        "Remarks, Requisitioner, RIVNumber, RIVDate, RecordNumber, InvoiceNumber, isEP, LocationID "
        "FROM tbInvPOHeader WHERE COALESCE(OrderStatus, 'U') <> 'C' AND ");
    if (recordNumber > 0)
        return db.selectOne(columns + QStringLiteral("RecordNumber = ?"), {recordNumber});
    return db.selectOne(columns + QStringLiteral("PONumber = ? AND LocationID = ?"), {poNumber, locationId});
}

} // namespace model
