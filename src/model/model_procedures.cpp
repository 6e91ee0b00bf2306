/*
 * Reads inventory rows for the master-record objects: one item's stock at a location with its
 * master, unit, supplier and last-delivery figures, and one location with or without its
 * division's name. The item query returns a single row. That row is copied column by column into a
 * new row with three computed columns appended: the consumption period's start and end as
 * MM/dd/yyyy text, and the days since the last delivery.
 */
#include "model/model_procedures.h"

#include "app/shared/for_order.h"

#include <QDate>
#include <QStringList>

namespace model {

std::optional<db::Row> sp_Inv_SearchItem_In_Invent(db::Database& db, const QString& itemId, const QString& locationId)
{
    // The last delivery is the newest receipt ('PU') on the stock card: one
    // seek along the (LocationID, ItemID, SummaryCode, TransDate) index
    // finds its row, however long the card and whether or not it has one.
    // The unit's and supplier's one value each come from a subquery, which
    // costs the server less planning than a join at every load.
    const std::optional<db::Row> found = db.selectOne(
        QStringLiteral(
            "SELECT i.ItemID, i.LocationID, i.TransCode, i.Floor, i.Ceiling, i.isFloor AS IsFloor, "
            "i.isCeiling AS IsCeiling, i.isADSStock AS IsADSStock, i.ADSStock, i.OnHand, i.Markup_In, i.Markup_Out, "
            "i.SellingPriceIn, i.SellingPriceOut, i.ItemStatus, i.AverageCost, i.MinStockLevel, i.AveConsumption, "
            "i.LastInventoryCount, i.ExpiryDate, i.GLCode AS NewGLCode, i.WithVAT, i.ListCost AS \"Co. ListCost\", "
            "i.RowVersion, "
            "m.ListCost, m.UnitOfMeasureID, m.AverageCost AS \"Comp. Price\", "
            "(SELECT u.UnitOfMeasure FROM tbInvUnitOfMeasure u WHERE u.UnitOfMeasureID = m.UnitOfMeasureID) "
            "AS UnitOfMeasure, "
            "(SELECT s.POMonthsToDeliver FROM tbInvSupplier s WHERE s.SupplierID = m.SupplierID) AS POMonthsToDeliver, "
            "(SELECT h.MinimumOrAverage FROM tbHospitalInfo h LIMIT 1) AS MinimumOrAverage, "
            "(SELECT x.HMOMarkUp FROM tbInvHMOMarkUp x LIMIT 1) AS \"HMO MarkUp\", "
            "c.Quantity AS \"Last Qty\", c.TransDate AS \"Last DDate\" "
            "FROM tbInvent i "
            "LEFT JOIN tbInvMaster m ON m.ItemID = i.ItemID "
            "LEFT JOIN tbInvStockCard c ON c.RowID = (SELECT d.RowID FROM tbInvStockCard d "
            "WHERE d.LocationID = i.LocationID AND d.ItemID = i.ItemID AND d.SummaryCode = 'PU' "
            "ORDER BY d.TransDate DESC LIMIT 1) "
            "WHERE i.ItemID = ? AND i.LocationID = ?"),
        {itemId, locationId});
    // The item is not kept at the location, so no computed columns are added either.
    if (!found)
        return std::nullopt;

    // Names and values are copied in step, index by index, so that the computed columns can follow
    // the queried ones in a new row.
    QStringList names;
    QVariantList values;
    for (int i = 0; i < found->size(); ++i) {
        names << found->nameAt(i);
        values << found->at(i);
    }
    // Today is read once, so the period and the interval are measured from the same day.
    const QDate today = QDate::currentDate();
    const app::ConsumptionPeriod period = app::consumptionPeriodEnding(today);
    // With no 'PU' row on the card the left join leaves Last DDate NULL, and the date is invalid.
    const QDateTime lastDate = found->dateTime(QStringLiteral("Last DDate"));
    names << QStringLiteral("StartDate") << QStringLiteral("EndDate") << QStringLiteral("Interval");
    // Interval is whole days as a double: a last delivery on the 1st read on the 11th gives 10,
    // and no delivery gives 0.
    values << period.start.toString(QStringLiteral("MM/dd/yyyy")) << period.end.toString(QStringLiteral("MM/dd/yyyy"))
           << double(lastDate.isValid() ? lastDate.date().daysTo(today) : 0);
    return db::Row(names, values);
}

std::optional<db::Row> sp_Inv_LoadLocation(db::Database& db, const QString& locationId)
{
    // Every column of the location row is returned as stored.
    return db.selectOne(QStringLiteral("SELECT * FROM tbInvLocation WHERE LocationID = ?"), {locationId});
}

std::optional<db::Row> sp_Inv_LoadLocationWithDivision(db::Database& db, const QString& locationId)
{
    // The left join keeps a location whose division has no row, with DivisionName NULL.
    return db.selectOne(QStringLiteral("SELECT l.*, d.DivisionName FROM tbInvLocation l "
                                       "LEFT JOIN tbInvDivision d ON d.DivisionID = l.DivisionID "
                                       "WHERE l.LocationID = ?"),
                        {locationId});
}

} // namespace model
