/*
 * Holds the SQL behind receiving postings and the invoice picker; each function runs its
 * statements on the caller's db::Database. The posting side updates list costs, numbers the report
 * and logs price changes. The conversion and kit-breakdown queries take their Packing column from
 * requestPacking. Every picker listing goes through invoiceListing, which appends optional
 * conditions and their bound values, and then withShown rewrites the date column as display text.
 */
#include "receiving_docs/receiving_docs_procedures.h"

#include "movements/Conversions.h"

#include <functional>
#include <stdexcept>

namespace receiving_docs {

namespace {

// An RR number is the prefix followed by exactly this many zero-padded digits, so 9999999 is the
// last number a prefix can take.
constexpr int RRDigits = 7;

// The rows with one column's value shown as the lists show it.
std::vector<db::Row> withShown(const std::vector<db::Row>& rows, int column,
                               const std::function<QVariant(const QVariant&)>& shown)
{
    // Each row is rebuilt from its names and values so that only the copy's one column changes.
    // column must be a valid index in every row.
    std::vector<db::Row> out;
    out.reserve(rows.size());
    for (const db::Row& r : rows) {
        QStringList names;
        QVariantList values;
        for (int i = 0; i < r.size(); ++i) {
            names << r.nameAt(i);
            values << r.at(i);
        }
        // Only this column is passed through the function; every other value is copied unchanged.
        values[column] = shown(values[column]);
        out.emplace_back(names, values);
    }
    return out;
}

// The listing of the invoice picker with the conditions given as fixed
// text; every value is bound.
std::vector<db::Row> invoiceListing(db::Database& db, const QString& supplierId, const QString& locationId,
                                    const QString& documentNumber, const QString& kind, QString conditions,
                                    db::Params params)
{
    // The supplier code (trimmed) and the summary code bind the two fixed placeholders at the head
    // of the WHERE clause.
    db::Params all{supplierId.trimmed(), kind};
    if (!locationId.trimmed().isEmpty()) {
        // A document picked to correct or return against: posted, and not
        // itself a correction.
        conditions += QStringLiteral(" AND h.LocationID = ? AND h.Status = 'P' AND COALESCE(h.CorrectionEntry, 0) = 0");
        all << locationId.trimmed();
    }
    // A document number narrows the listing to one TransNum; a blank one adds no condition.
    if (!documentNumber.trimmed().isEmpty()) {
        conditions += QStringLiteral(" AND h.TransNum = ?");
        all << documentNumber.trimmed();
    }
    all << params;
    // The LEFT JOIN with COALESCE keeps documents that have no detail lines, listing them with an
    // amount of 0. Grouping by record number gives one row per document, ordered oldest first,
    // with the record number breaking ties.
    const std::vector<db::Row> rows = db.select(QStringLiteral("SELECT h.TransNum, h.TransDate, COALESCE(SUM(d.TotalNetCost), 0) AS Amount, "
                                    "h.PONumber, h.RIVNumber, h.RecordNumber "
                                    "FROM tbInvRRHeader h LEFT JOIN tbInvRRDetails d ON d.RecordNumber = h.RecordNumber "
                                    "WHERE h.SupplierID = ? AND h.SummaryCode = ?%1 "
                                    "GROUP BY h.RecordNumber, h.TransNum, h.TransDate, h.PONumber, h.RIVNumber "
                                    "ORDER BY h.TransDate, h.RecordNumber")
                         .arg(conditions),
                     all);
    // Column 1 is TransDate, turned into MM/dd/yyyy text for the picker.
    return withShown(rows, 1, [](const QVariant& date) {
        return QVariant(db::fromDb(date).toString(QStringLiteral("MM/dd/yyyy")));
    });
}

// The packing of the line a conversion request (under `alias`, of the
// master row "ms" of its item) was made from: kept with the request; for a
// request saved before it was kept, the packing of the report's line of
// the item when the report has one only, else the master's.
QString requestPacking(const QString& alias, const QString& item)
{
    // Example: a request with no packing of its own, on a report with two lines of its item, gets
    // no row from the subquery because HAVING fails, so the master's packing is used. With no
    // master row either, the result is 1. The calling query must join the master as ms.
    return QStringLiteral("COALESCE(%1.Packing, (SELECT MAX(d.Packing) FROM tbInvRRDetails d "
                          "WHERE d.RecordNumber = %1.RecordNumber AND d.ItemID = %2 HAVING COUNT(*) = 1), ms.Packing, 1)")
        .arg(alias, item);
}

} // namespace

void sp_Update_tbinvMaster_RR(db::Database& db, qint64 recordNumber)
{
    // Only items with at least one non-null list cost on the report change. MAX skips nulls, so an
    // item with lines at 10 and null gets 10, and items not on the report keep their cost.
    db.exec(QStringLiteral("UPDATE tbInvMaster SET ListCost = (SELECT MAX(d.ListCost) FROM tbInvRRDetails d "
                           "WHERE d.RecordNumber = ? AND d.ItemID = tbInvMaster.ItemID) "
                           "WHERE ItemID IN (SELECT ItemID FROM tbInvRRDetails WHERE RecordNumber = ? "
                           "AND ListCost IS NOT NULL)"),
            {recordNumber, recordNumber});
}

QString sp_Inv_UpdateRRNumber(db::Database& db, qint64 recordNumber, const QString& locationId)
{
    // A location without a prefix gives an empty one, so its numbers are bare seven-digit texts.
    const QString prefix =
        db.scalar(QStringLiteral("SELECT COALESCE(RRPrefix, '') FROM tbInvLocation WHERE LocationID = ?"), {locationId})
            .toString()
            .trimmed();
    // The highest number of this prefix: the prefix and seven digits exactly,
    // read backwards along the index from the highest such text.
    const QVariant highest = db.scalar(
        QStringLiteral("SELECT RRNumber FROM tbInvRRHeader WHERE RRNumber >= ? AND RRNumber <= ? "
                       "AND LENGTH(RRNumber) = ? AND LTRIM(SUBSTR(RRNumber, ?), '0123456789') = '' "
                       "ORDER BY RRNumber DESC LIMIT 1"),
        {prefix + QString(RRDigits, QLatin1Char('0')), prefix + QString(RRDigits, QLatin1Char('9')),
         int(prefix.size()) + RRDigits, int(prefix.size()) + 1});
    // All candidates share one length, so text order is numeric order. mid drops the prefix.
    // Example: prefix "RR" with highest "RR0000123" gives 123, and no stored number gives 0.
    const qint64 stored = highest.isNull() ? 0 : highest.toString().mid(prefix.size()).toLongLong();
    // The counter is keyed by the prefix and yields a value above the stored highest; how it is
    // kept is up to db::nextCounterAbove.
    const qint64 next = db::nextCounterAbove(db, QStringLiteral("RRNumber:") + prefix, stored);
    // A value needing an eighth digit no longer fits the format, so the call throws before
    // anything is written.
    if (next > 9999999)
        throw std::runtime_error(
            QStringLiteral("No receiving-report number is left for the prefix \"%1\".").arg(prefix).toStdString());
    // Example: 124 with prefix "RR" becomes "RR0000124".
    const QString number = prefix + QStringLiteral("%1").arg(next, RRDigits, 10, QLatin1Char('0'));
    // The number is written onto the report's header row and also returned to the caller.
    db.exec(QStringLiteral("UPDATE tbInvRRHeader SET RRNumber = ? WHERE RecordNumber = ?"), {number, recordNumber});
    return number;
}

void sp_Inv_InsertPriceChange_New_SavingUserLogs(db::Database& db, const QString& itemId, const QVariant& cost,
                                                 const QVariant& packing, const QVariant& averageCost,
                                                 const QVariant& markup, const QVariant& oldPrice,
                                                 const QVariant& newPrice, const QString& priceType,
                                                 const QString& userId, const QString& locationId,
                                                 const QDateTime& when)
{
    // Source is always 'Receiving', and the change moment comes from the caller rather than from
    // the database clock.
    db.exec(QStringLiteral("INSERT INTO tbInvPriceChangeLog (ItemID, LocationID, PriceType, ListCost, Packing, "
                           "AverageCost, Markup, OldPrice, NewPrice, Source, UserID, ChangeDate) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'Receiving', ?, ?)"),
            {itemId, locationId, priceType, cost, packing, averageCost, markup, oldPrice, newPrice, userId, when});
}

void sp_Inv_UpdateCompanyPriceRR(db::Database& db, qint64 recordNumber)
{
    // This applies the same rule as the master update, but only to the tbInvent rows at the
    // report's own location.
    db.exec(QStringLiteral("UPDATE tbInvent SET ListCost = (SELECT MAX(d.ListCost) FROM tbInvRRDetails d "
                           "WHERE d.RecordNumber = ? AND d.ItemID = tbInvent.ItemID) "
                           "WHERE LocationID = (SELECT LocationID FROM tbInvRRHeader WHERE RecordNumber = ?) "
                           "AND ItemID IN (SELECT ItemID FROM tbInvRRDetails WHERE RecordNumber = ? "
                           "AND ListCost IS NOT NULL)"),
            {recordNumber, recordNumber, recordNumber});
}

std::vector<db::Row> sp_Inv_GetTransDetails(db::Database& db, qint64 recordNumber)
{
    // Pending means a Status other than 'P', a null Status included. Both average costs are read
    // at the source location, one for the source item and one for the receiving item. The source
    // list cost prefers the value kept with the request over the master's. Costs with no joined
    // row come back as 0.
    return db.select(
        QStringLiteral("SELECT t.RowID, t.SourceItem, COALESCE(t.ReceivingItem, '') AS ReceivingItem, "
                       "t.SourceLocation, h.TransNum AS DocumentNo, COALESCE(t.QtyTransferred, 0) AS QtyTransferred, "
                       "%1 AS Packing, "
                       "COALESCE(s.AverageCost, 0) AS AveCostSource, COALESCE(r.AverageCost, 0) AS AveCostRec, "
                       "COALESCE(t.ListCostSource, ms.ListCost, 0) AS ListCostSource, "
                       "COALESCE(mr.ListCost, 0) AS ListCostRec, t.UserID "
                       "FROM tbinvItemTransfer t "
                       "LEFT JOIN tbInvRRHeader h ON h.RecordNumber = t.RecordNumber "
                       "LEFT JOIN tbInvMaster ms ON ms.ItemID = t.SourceItem "
                       "LEFT JOIN tbInvMaster mr ON mr.ItemID = t.ReceivingItem "
                       "LEFT JOIN tbInvent s ON s.LocationID = t.SourceLocation AND s.ItemID = t.SourceItem "
                       "LEFT JOIN tbInvent r ON r.LocationID = t.SourceLocation AND r.ItemID = t.ReceivingItem "
                       "WHERE t.RecordNumber = ? AND COALESCE(t.Status, '') <> 'P' ORDER BY t.RowID")
            .arg(requestPacking(QStringLiteral("t"), QStringLiteral("t.SourceItem"))),
        {recordNumber});
}

void sp_Inv_Update_ItemToItemWithdrawal_Auto(db::Database& db, const QString& sourceItem,
                                             const QString& receivingItem, const QString& locationId,
                                             const QString& documentNo, const QDateTime& moment,
                                             double quantityTransferred, double quantityReceived,
                                             qint64 recordNumber, const QString& userId)
{
    // The arguments are copied into one ItemConversion, with documentNo as its reference number,
    // and the whole movement is left to movements::convertItem.
    movements::ItemConversion c;
    c.sourceItem = sourceItem;
    c.receivingItem = receivingItem;
    c.locationId = locationId;
    c.moment = moment;
    c.quantityTransferred = quantityTransferred;
    c.quantityReceived = quantityReceived;
    c.refNum = documentNo;
    c.recordNumber = recordNumber;
    c.userId = userId;
    movements::convertItem(db, c);
}

std::vector<db::Row> pendingKitBreakdowns(db::Database& db, qint64 recordNumber)
{
    // Pending has the same meaning as for conversions. A document number kept with the request
    // takes precedence over the report's invoice number.
    return db.select(QStringLiteral("SELECT k.RowID, k.ItemID, k.LocationID, COALESCE(k.Quantity, 0) AS Quantity, "
                                    "%1 AS Packing, COALESCE(k.DocNum, h.TransNum) AS DocNum "
                                    "FROM tbInvKitConvert k LEFT JOIN tbInvRRHeader h ON h.RecordNumber = k.RecordNumber "
                                    "LEFT JOIN tbInvMaster ms ON ms.ItemID = k.ItemID "
                                    "WHERE k.RecordNumber = ? AND COALESCE(k.Status, '') <> 'P' ORDER BY k.RowID")
                         .arg(requestPacking(QStringLiteral("k"), QStringLiteral("k.ItemID"))),
                     {recordNumber});
}

std::vector<db::Row> sp_Inv_InvoiceListBasedOnSupplier(db::Database& db, const QString& supplierId,
                                                       const QString& locationId, const QString& documentNumber,
                                                       const QString& kind)
{
    // No extra conditions are added; only the supplier, the kind and the optional location and
    // document restrictions apply.
    return invoiceListing(db, supplierId, locationId, documentNumber, kind, {}, {});
}

std::vector<db::Row> sp_Inv_InvoiceListBasedOnSupplier_New(db::Database& db, const QString& supplierId,
                                                           const QString& locationId,
                                                           const QString& documentNumber, const QString& kind,
                                                           const QString& purchaseType)
{
    // A blank or non-numeric type reads as 0 and lists without restriction. Example: "3" adds the
    // condition PU_ID = 3.
    const int type = purchaseType.trimmed().toInt();
    if (type == 0)
        return invoiceListing(db, supplierId, locationId, documentNumber, kind, {}, {});
    return invoiceListing(db, supplierId, locationId, documentNumber, kind, QStringLiteral(" AND h.PU_ID = ?"),
                          {type});
}

std::vector<db::Row> sp_Inv_InvoiceListBasedOnSupplierWithTransDate(db::Database& db, const QString& supplierId,
                                                                    const QString& locationId,
                                                                    const QString& documentNumber,
                                                                    const QString& kind, const QString& startDate,
                                                                    const QString& endDate)
{
    // A blank or malformed day gives an invalid date, and that side of the range is left open.
    const QDate start = QDate::fromString(startDate.trimmed(), QStringLiteral("yyyy/MM/dd"));
    const QDate end = QDate::fromString(endDate.trimmed(), QStringLiteral("yyyy/MM/dd"));
    QString conditions;
    db::Params params;
    if (start.isValid()) {
        conditions += QStringLiteral(" AND h.TransDate >= ?");
        params << start.startOfDay();
    }
    if (end.isValid()) {
        conditions += QStringLiteral(" AND h.TransDate < ?");
        // The end bound is the start of the following day and is exclusive, so documents timed
        // anywhere within the end day are kept.
        params << end.addDays(1).startOfDay();
    }
    return invoiceListing(db, supplierId, locationId, documentNumber, kind, conditions, params);
}

std::vector<db::Row> sp_Inv_InvoiceListDetails(db::Database& db, qint64 recordNumber)
{
    // Lines come back in RowID order. A missing item name or lot shows as '', and a missing
    // packing shows as 1.
    const std::vector<db::Row> stored =
        db.select(QStringLiteral("SELECT COALESCE(m.ItemName, '') AS ItemName, d.Quantity, d.TotalNetCost, d.ItemID, "
                                 "COALESCE(d.LotNumber, '') AS LotNumber, d.ExpirationDate, "
                                 "COALESCE(d.Packing, 1) AS Packing, d.NetCost "
                                 "FROM tbInvRRDetails d LEFT JOIN tbInvMaster m ON m.ItemID = d.ItemID "
                                 "WHERE d.RecordNumber = ? ORDER BY d.RowID"),
                  {recordNumber});
    // Column 5 is ExpirationDate. The no-expiry value recognised by db::isNoExpiry becomes an
    // empty text.
    return withShown(stored, 5, [](const QVariant& value) {
        const QDateTime expiry = db::fromDb(value);
        return QVariant(db::isNoExpiry(expiry) ? QString() : expiry.toString(QStringLiteral("MM/dd/yyyy")));
    });
}

} // namespace receiving_docs
