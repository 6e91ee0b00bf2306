#include "reports/reports_procedures.h"

namespace reports {

void insertPriceList(db::Database& db, const QString& sessionKey, const QString& locationId)
{
    db.exec(QStringLiteral(
                "INSERT INTO tbInvRptPriceList (SessionKey, ItemID, ItemName, ItemDesc, OnHand, PriceOut, PriceIn, "
                "  ItemClassification, Listcost, MarkupIn, MarkupOut, Packing, FilledAt) "
                "SELECT CAST(? AS VARCHAR(64)), A.ItemID, COALESCE(B.ItemName, ''), COALESCE(B.ItemDesc, ''), "
                "  COALESCE(A.OnHand, 0), COALESCE(A.SellingPriceOut, 0), COALESCE(A.SellingPriceIn, 0), "
                "  COALESCE(C.ItemClassificationName, ''), B.ListCost, A.Markup_In, A.Markup_Out, B.Packing, %1 "
                "FROM tbInvent A "
                "LEFT OUTER JOIN tbInvMaster B ON A.ItemID = B.ItemID "
                "LEFT OUTER JOIN tbInvClassification C ON B.ItemClassificationID = C.ItemClassificationID "
                "WHERE A.LocationID = ? AND (A.ItemStatus = 0 OR A.ItemStatus IS NULL)")
                .arg(db.dialect().now()),
            {sessionKey, locationId});
}

std::vector<db::Row> targetLocations(db::Database& db, const QString& locationId)
{
    // One probe of the stock card's (LocationID, TargetLocationID) index per
    // location, however long the location's history.
    return db.select(QStringLiteral("SELECT L.LocationID, L.Location FROM tbInvLocation L "
                                    "WHERE L.Location <> '' AND EXISTS (SELECT 1 FROM tbInvStockCard A "
                                    "  WHERE A.LocationID = ? AND A.TargetLocationID = L.LocationID) "
                                    "ORDER BY L.Location"),
                     {locationId});
}

} // namespace reports
