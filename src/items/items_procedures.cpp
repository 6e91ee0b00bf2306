/*
 * Implements the item procedures the item windows use: the SQL of their listings, the save of an
 * item's row at a location, the repricing of locations from the product master, and the change of
 * supplier for several items. The saves run their body through db::retrying inside a
 * db::Transaction, take stock locks through movements::StockLocks before reading, and record
 * changed selling prices in tbInvPriceChangeLog through logPriceChange. Master repricing is split:
 * repricedLocations computes new markups and prices per following location, proposedPrices picks
 * one location's figures to show, Inv_PriceChangeFromMaster_SaveChange logs them, and
 * Inv_PriceChangeFromMaster writes them against each row's version.
 */
#include "items/items_procedures.h"

#include "items/item_rules.h"
#include "db/Fold.h"
#include "model/BusinessObject.h"
#include "movements/StockLocks.h"

#include <algorithm>
#include <cmath>

namespace items {

namespace {

// A name-prefix condition on one bound parameter; none for an empty text, so
// that rows without a name are listed too. Item names are searched on their
// folded copy (db::prefixCondition).
QString prefixCondition(const db::Dialect& dialect, const QString& column, const QString& text, db::Params& params)
{
    // The trimmed text decides; an empty search returns an always-true condition and binds
    // nothing, so the parameter list stays in step with the ? marks.
    const QString prefix = text.trimmed();
    if (prefix.isEmpty())
        return QStringLiteral("1 = 1");
    // The text goes through escapeLike before the % is appended, which makes it a prefix match on
    // the column.
    params << db::Dialect::escapeLike(prefix) + QLatin1Char('%');
    return dialect.likeInsensitive(column);
}

QVariant textOrNull(const QString& text)
{
    return model::nullIfEmpty(text);
}

[[noreturn]] void refuse(const char* source, const QString& message)
{
    throw model::Refusal(QLatin1String(source), message);
}

// The rows of the item at the locations that follow the product master.
const QString kFollowingLocations = QStringLiteral(
    "LocationID NOT IN (SELECT LocationID FROM tbInvLocation WHERE ExcludePriceUpdate IS NOT NULL "
    "AND ExcludePriceUpdate <> 0)");

void logPriceChange(db::Database& db, const QString& itemId, const QString& locationId, const char* priceType,
                    const QVariant& listCost, qint64 packing, Money averageCost, double markup, Money oldPrice,
                    Money newPrice, const char* source, const QString& userId, const QVariant& changeDate)
{
    // An invalid changeDate means the server's clock: the dialect's now() expression takes the
    // last place and no twelfth parameter is bound; otherwise a ? is written there and the date is
    // appended after the user id.
    const bool serverNow = !changeDate.isValid();
    db.exec(QStringLiteral("INSERT INTO tbInvPriceChangeLog (ItemID, LocationID, PriceType, ListCost, Packing, "
                           "AverageCost, Markup, OldPrice, NewPrice, Source, UserID, ChangeDate) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, %1)")
                .arg(serverNow ? db.dialect().now() : QStringLiteral("?")),
            [&] {
                db::Params p{itemId,
                             locationId,
                             QLatin1String(priceType),
                             listCost,
                             packing,
                             QVariant::fromValue(averageCost),
                             markup,
                             QVariant::fromValue(oldPrice),
                             QVariant::fromValue(newPrice),
                             QLatin1String(source),
                             userId};
                if (!serverNow)
                    p << changeDate;
                return p;
            }());
}

} // namespace

// ---- Listings ---------------------------------------------------------------

forms::Listing itemsAtLocationListing(const db::Dialect& dialect, const QString& locationId, LocationSort sort,
                                          const QString& search, bool inactiveOnly)
{
    // The location is bound first because A.LocationID = ? leads the WHERE clause; the search
    // parameters follow in the order of their marks.
    db::Params params{locationId};
    QString condition;
    switch (sort) {
    case LocationSort::Description:
        condition = db::prefixCondition(QStringLiteral("D.ItemNameFold"), search, params);
        // A non-empty search also matches an exact item code; its parameter is appended after the
        // name-prefix one, matching the order of the marks in the condition.
        if (!search.trimmed().isEmpty()) {
            condition = QStringLiteral("(%1 OR D.ItemID = ?)").arg(condition);
            params << search;
        }
        break;
    case LocationSort::Supplier:
        condition = prefixCondition(dialect, QStringLiteral("B.SupplierName"), search, params);
        break;
    case LocationSort::Class:
        condition = prefixCondition(dialect, QStringLiteral("C.ItemClassificationName"), search, params);
        break;
    case LocationSort::Code:
        condition = prefixCondition(dialect, QStringLiteral("D.ItemID"), search, params);
        break;
    }
    QString order;
    switch (sort) {
    case LocationSort::Description: order = QStringLiteral("D.ItemName, D.ItemDesc, A.ItemID"); break;
    case LocationSort::Supplier: order = QStringLiteral("B.SupplierName, D.ItemName, D.ItemDesc, A.ItemID"); break;
    case LocationSort::Class:
        order = QStringLiteral("C.ItemClassificationName, D.ItemName, D.ItemDesc, A.ItemID");
        break;
    case LocationSort::Code: order = QStringLiteral("A.ItemID"); break;
    }
    // ItemStatus 1 is inactive; NULL or any other value counts as active.
    const QString status = inactiveOnly ? QStringLiteral("A.ItemStatus = 1")
                                        : QStringLiteral("(A.ItemStatus IS NULL OR A.ItemStatus <> 1)");
    const QString columns = QStringLiteral(
        "SELECT A.ItemID AS Code, D.ItemName AS ProductName, D.ItemDesc AS Description, "
        "B.SupplierName AS Supplier, A.Markup_In AS MarkupIn, A.Markup_Out AS MarkupOut, "
        "CASE WHEN A.ItemStatus = 1 THEN 'Inactive' ELSE 'Active' END AS Status, D.Packing, "
        "D.ListCost, C.ItemClassificationName, "
        "CASE WHEN D.ItemStatus = 1 THEN 'Inactive' ELSE 'Active' END AS ActiveMaster, "
        "COALESCE(A.MinStockLevel, 0) AS StockLevel, COALESCE(A.OnHand, 0) AS OnHand, ");
    const QString names = QStringLiteral(
        "LEFT JOIN tbInvSupplier B ON D.SupplierID = B.SupplierID "
        "LEFT JOIN tbInvClassification C ON D.ItemClassificationID = C.ItemClassificationID ");
    const QString where = QStringLiteral("A.LocationID = ? AND %1 AND %2").arg(condition, status);
    forms::Listing listing{
        columns
            + QStringLiteral(
                  "O.LastOrderDate FROM tbInvent A JOIN tbInvMaster D ON A.ItemID = D.ItemID %1"
                  // One grouped pass over the order lines, not a subquery per row.
                  "LEFT JOIN (SELECT X.ItemID, MAX(Y.OrderDate) AS LastOrderDate FROM tbInvPODetails X "
                  "JOIN tbInvPOHeader Y ON X.RecordNumber = Y.RecordNumber GROUP BY X.ItemID) O "
                  "ON O.ItemID = A.ItemID WHERE %2 ORDER BY %3")
                  .arg(names, where, order),
        params,
        {QStringLiteral("Code"), QStringLiteral("Product Name"), QStringLiteral("Description"),
         QStringLiteral("Supplier"), QStringLiteral("In-Patient Markup"), QStringLiteral("Out-Patient Markup"),
         QStringLiteral("Status"), QStringLiteral("Packing"), QStringLiteral("List Cost"),
         QStringLiteral("Classification"), QStringLiteral("Active Master"), QStringLiteral("StockLevel"),
         QStringLiteral("OnHand"), QStringLiteral("LastOrderDate")}};

    // The whole list of the location by name or by code comes a page at a
    // time along the index of its order (the joins in that order: SQLite
    // keeps the order of a CROSS JOIN), so its first rows show at once;
    // the last order date then is looked up for the rows of each page.
    const bool byName = sort == LocationSort::Description;
    // Paging is set up only for an unfiltered, active listing sorted by description or by code; a
    // search, the inactive filter, or a supplier or class sort uses the single grouped query
    // above.
    if (search.trimmed().isEmpty() && !inactiveOnly && (byName || sort == LocationSort::Code)) {
        listing.paging = forms::ListingPaging{
            columns
                + QStringLiteral("(SELECT MAX(Y.OrderDate) FROM tbInvPODetails X JOIN tbInvPOHeader Y "
                                 "ON X.RecordNumber = Y.RecordNumber WHERE X.ItemID = A.ItemID) AS LastOrderDate "
                                 "FROM %1 %2WHERE A.ItemID = D.ItemID AND %3")
                      .arg(byName ? QStringLiteral("tbInvMaster D CROSS JOIN tbInvent A")
                                  : QStringLiteral("tbInvent A CROSS JOIN tbInvMaster D"),
                           names, where),
            byName ? QStringLiteral("D.ItemName, D.ItemDesc, D.ItemID") : QStringLiteral("A.ItemID"),
            byName ? QStringLiteral("D.ItemName") : QStringLiteral("A.ItemID"), byName ? 1 : 0};
    }
    return listing;
}

forms::Listing itemMasterListing(const db::Dialect&, bool inactive, bool byCode,
                                     std::optional<bool> belvoraOnly, const QString& search)
{
    db::Params params;
    QString condition = db::prefixCondition(QStringLiteral("M.ItemNameFold"), search, params);
    if (!search.trimmed().isEmpty()) {
        condition = QStringLiteral("(%1 OR M.ItemID = ?)").arg(condition);
        params << search.trimmed();
    }
    // nullopt and false both leave the flag filter off; only true restricts the list to rows with
    // IsBelvora = 1.
    if (belvoraOnly.value_or(false))
        condition += QStringLiteral(" AND M.IsBelvora = 1");
    const QString status = inactive ? QStringLiteral("M.ItemStatus = 1")
                                    : QStringLiteral("(M.ItemStatus IS NULL OR M.ItemStatus <> 1)");
    return {QStringLiteral("SELECT M.ItemID AS Code, M.BarCode, M.ItemName, M.ItemDesc, S.SupplierName, "
                           "M.MarkupIn, M.MarkupOut, M.ListCost, "
                           "CASE WHEN M.ItemStatus = 1 THEN 'Inactive' ELSE 'Active' END AS Status "
                           "FROM tbInvMaster M LEFT JOIN tbInvSupplier S ON S.SupplierID = M.SupplierID "
                           "WHERE %1 AND %2 ORDER BY %3")
                .arg(condition, status,
                     byCode ? QStringLiteral("M.ItemID") : QStringLiteral("M.ItemName, M.ItemDesc, M.ItemID")),
            params,
            {QStringLiteral("Code"), QStringLiteral("Bar Code"), QStringLiteral("Product Name"),
             QStringLiteral("Description"), QStringLiteral("Supplier"), QStringLiteral("In-Patient Markup"),
             QStringLiteral("Out-Patient Markup"), QStringLiteral("List Cost"), QStringLiteral("Status")}};
}

std::vector<db::Row> sp_Inv_ItemMaster(db::Database& db, bool inactive, bool byCode, const QString& search)
{
    // nullopt adds no flag filter, so this is the plain master listing.
    const forms::Listing l = itemMasterListing(db.dialect(), inactive, byCode, std::nullopt, search);
    return db.select(l.sql, l.params);
}

std::vector<db::Row> sp_Inv_ItemMaster_withBelvora(db::Database& db, bool inactive, bool byCode, bool belvoraOnly,
                                                   const QString& search)
{
    const forms::Listing l = itemMasterListing(db.dialect(), inactive, byCode, belvoraOnly, search);
    return db.select(l.sql, l.params);
}

forms::Listing supplierChangeListing(const db::Dialect&, const forms::ListFilter& filter)
{
    db::Params params;
    // The prefix search here is on the folded name only, with no exact-code alternative as in the
    // master listing.
    const QString condition = db::prefixCondition(QStringLiteral("A.ItemNameFold"), filter.prefix, params);
    // Active here means ItemStatus 0 or NULL.
    const QString status = filter.inactive ? QStringLiteral("A.ItemStatus = 1")
                                           : QStringLiteral("(A.ItemStatus = 0 OR A.ItemStatus IS NULL)");
    return {QStringLiteral("SELECT A.ItemID AS Code, A.GLCode AS AcctCode, A.ItemName, A.ItemDesc, "
                           "B.SupplierName, A.MarkupIn, A.MarkupOut, "
                           "CASE WHEN A.ItemStatus = 1 THEN 'Inactive' ELSE 'Active' END AS Status, A.Packing, "
                           "A.ListCost, C.ItemClassificationName "
                           "FROM tbInvMaster A "
                           "LEFT JOIN tbInvSupplier B ON A.SupplierID = B.SupplierID "
                           "LEFT JOIN tbInvClassification C ON A.ItemClassificationID = C.ItemClassificationID "
                           "WHERE %1 AND %2 ORDER BY %3")
                .arg(condition, status,
                     filter.byName ? QStringLiteral("A.ItemName, A.ItemDesc, A.ItemID") : QStringLiteral("A.ItemID")),
            params,
            {QStringLiteral("Code"), QStringLiteral("Acct. Code"), QStringLiteral("Product Name"),
             QStringLiteral("Description"), QStringLiteral("Supplier"), QStringLiteral("In-Patient Markup"),
             QStringLiteral("Out-Patient Markup"), QStringLiteral("Status"), QStringLiteral("Packing"),
             QStringLiteral("ListCost"), QStringLiteral("ItemClassificationName")}};
}

forms::Listing classificationListing(const db::Dialect& dialect, const forms::ListFilter& filter)
{
    // Codes are whole numbers kept as text: the shorter code is the smaller.
    return forms::listingOf(dialect,
                                QStringLiteral("SELECT ItemClassificationID AS Code, ItemClassificationName AS "
                                               "Description, CASE WHEN Status = 'I' THEN 'Inactive' ELSE 'Active' "
                                               "END AS Status FROM tbInvClassification"),
                                QStringLiteral("ItemClassificationName"),
                                QStringLiteral("LENGTH(ItemClassificationID), ItemClassificationID"),
                                QStringLiteral("Status"), filter,
                                {QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Status")});
}

// ---- Item at a location -------------------------------------------------------

bool saveItemAtLocation(db::Database& db, const ItemAtLocation& item, const QString& userId)
{
    // The trimmed code is used for every read and write; the location id is used as given.
    const QString itemId = item.itemId.trimmed();
    // The transaction is opened inside the retried body, so each try starts its own transaction
    // and takes its locks again.
    return db::retrying(db, [&]() -> bool {
        db::Transaction tx(db);
        // The stock row before the price queue's, as the batch price update.
        movements::StockLocks().at(item.locationId, {itemId}).take(db);
        const std::optional<db::Row> master = db.selectOne(
            QStringLiteral("SELECT FixedPrice, FixedCharge, FixedEmp FROM tbInvMaster WHERE ItemID = ?"), {itemId});
        // refuse throws model::Refusal, so nothing is written and commit is never reached.
        if (!master)
            refuse("saveItemAtLocation", QStringLiteral("The item %1 is not in the master file. Nothing was saved...")
                                             .arg(itemId));
        // The row is read with the dialect's lock suffix; its stored prices serve as the old
        // prices when the window loaded no copy.
        const std::optional<db::Row> stored = db.selectOne(
            QStringLiteral("SELECT SellingPriceIn, SellingPriceOut FROM tbInvent WHERE LocationID = ? AND ItemID = ?")
                + db.dialect().forUpdate(),
            {item.locationId, itemId});
        const bool exists = stored.has_value();

        // Markups are rounded to 5 or 2 decimals; e.g. 12.345678 with two decimals is written as
        // 12.35.
        const int markupDecimals = item.fiveDecimalMarkups ? 5 : 2;
        model::Columns columns{
            {QStringLiteral("Markup_In"), model::roundTo(item.markupIn, markupDecimals)},
            {QStringLiteral("Markup_Out"), model::roundTo(item.markupOut, markupDecimals)},
            {QStringLiteral("SellingPriceIn"), QVariant::fromValue(item.priceIn)},
            {QStringLiteral("SellingPriceOut"), QVariant::fromValue(item.priceOut)},
            {QStringLiteral("MinStockLevel"), item.minStockLevel},
            {QStringLiteral("AveConsumption"), item.aveConsumption},
            {QStringLiteral("ItemStatus"), item.itemStatus},
            {QStringLiteral("GLCode"), textOrNull(item.glCode.trimmed())},
            {QStringLiteral("isFloor"), item.isFloor ? 1 : 0},
            {QStringLiteral("isCeiling"), item.isCeiling ? 1 : 0},
            {QStringLiteral("Floor"), item.floor},
            {QStringLiteral("Ceiling"), item.ceiling},
            {QStringLiteral("isADSStock"), item.isADSStock ? 1 : 0},
            {QStringLiteral("ADSStock"), item.adsStock},
            {QStringLiteral("TransCode"), textOrNull(item.transCode.trimmed())},
            {QStringLiteral("isConvenience"), item.isConvenience},
            {QStringLiteral("WithVAT"), item.withVAT ? 1 : 0},
            {QStringLiteral("FixedPrice"), QVariant::fromValue(master->money(QStringLiteral("FixedPrice")))},
            {QStringLiteral("FixedCharge"), QVariant::fromValue(master->money(QStringLiteral("FixedCharge")))},
            {QStringLiteral("FixedEmp"), QVariant::fromValue(master->money(QStringLiteral("FixedEmp")))},
        };
        // ListCost is written only when the caller supplies a company list cost, rounded to 5
        // decimals.
        if (item.companyListCost)
            columns.emplace_back(QStringLiteral("ListCost"), model::roundTo(*item.companyListCost, 5));

        const QString table = QStringLiteral("tbInvent");
        const model::Columns keys{{QStringLiteral("LocationID"), item.locationId}, {QStringLiteral("ItemID"), itemId}};
        // A row the window loaded is rewritten, or refused, whether or not it
        // is still there: it is never inserted again.
        if (item.loaded)
            model::BusinessObject::updateLoadedRow(db, table, columns, keys, item.loaded->version,
                                                   QStringLiteral("frmBuildProductDept:Save"));
        else if (exists)
            model::BusinessObject::updateRow(db, table, columns, keys);
        else {
            // A new row starts from the keys, adds AverageCost from the item, then the same
            // columns an update would write.
            model::Columns row = keys;
            row.emplace_back(QStringLiteral("AverageCost"), QVariant::fromValue(item.averageCost));
            row.insert(row.end(), columns.begin(), columns.end());
            model::BusinessObject::insertRow(db, table, row);
        }
        // CabinetID is written only when the optional holds a value; a blank id stores NULL.
        if (item.cabinetId)
            db.exec(QStringLiteral("UPDATE tbInvent SET CabinetID = ? WHERE ItemID = ? AND LocationID = ?"),
                    {textOrNull(item.cabinetId->trimmed()), itemId, item.locationId});
        // The prices this save changed: from those the window loaded (the row's
        // own where no window loaded it; 0 for a new row) to those it stored.
        const auto old = [&](Money ItemAtLocation::Loaded::*price, const char* column) {
            // E.g. for a new row with no loaded copy both old prices are 0, so any non-zero new
            // price is logged.
            if (item.loaded)
                return (*item.loaded).*price;
            return stored ? stored->money(QLatin1String(column)) : Money();
        };
        // Markups are passed out-patient before in-patient, the order of
        // sp_inv_InsertInvChangePrice's parameters.
        sp_inv_InsertInvChangePrice(db, itemId, item.locationId, item.shownListCost, item.packing, item.averageCost,
                                    item.markupOut, item.markupIn, old(&ItemAtLocation::Loaded::priceIn, "SellingPriceIn"),
                                    old(&ItemAtLocation::Loaded::priceOut, "SellingPriceOut"), item.priceIn, item.priceOut,
                                    userId);
        // The queue row is replaced while the stock lock taken at the start is still held.
        queuePriceUpdate(db, item.locationId, itemId);
        tx.commit();
        // True when no stored row was found at read time, false when one existed.
        return !exists;
    });
}

void queuePriceUpdate(db::Database& db, const QString& locationId, const QString& itemId)
{
    // Delete then insert leaves one queue row for the pair after this call, marked UpdateType 'Y',
    // whatever was queued before.
    db.exec(QStringLiteral("DELETE FROM tbInvUpdatePrice WHERE ItemID = ? AND LocationID = ?"), {itemId, locationId});
    db.exec(QStringLiteral("INSERT INTO tbInvUpdatePrice (LocationID, ItemID, UpdateType) VALUES (?, ?, 'Y')"),
            {locationId, itemId});
}

void sp_inv_InsertInvChangePrice(db::Database& db, const QString& itemId, const QString& locationId, double listCost,
                                 int packing, Money averageCost, double markupOut, double markupIn, Money oldIn,
                                 Money oldOut, Money newPriceIn, Money newPriceOut, const QString& userId)
{
    // Only a price that changed is logged: e.g. in 10.00 to 10.00 and out 12.00 to 13.00 writes
    // one 'O' row, with source "Location" and the server's time.
    if (newPriceIn != oldIn)
        logPriceChange(db, itemId, locationId, "I", listCost, packing, averageCost, markupIn, oldIn, newPriceIn,
                       "Location", userId, {});
    if (newPriceOut != oldOut)
        logPriceChange(db, itemId, locationId, "O", listCost, packing, averageCost, markupOut, oldOut, newPriceOut,
                       "Location", userId, {});
}

std::optional<db::Row> sp_Inv_LoadCabinetName(db::Database& db, const QString& itemId, const QString& locationId)
{
    // With the LEFT JOIN, an item whose cabinet id has no tbInvCabinet row still returns a row
    // with a null name; a missing item row gives nullopt.
    return db.selectOne(QStringLiteral("SELECT I.CabinetID, C.CabinetName FROM tbInvent I "
                                       "LEFT JOIN tbInvCabinet C ON C.CabinetID = I.CabinetID "
                                       "WHERE I.ItemID = ? AND I.LocationID = ?"),
                        {itemId, locationId});
}

std::vector<db::Row> activeCabinets(db::Database& db)
{
    // Only cabinets with Status 'A' are listed, by name and then id.
    return db.select(QStringLiteral(
        "SELECT CabinetName, CabinetID FROM tbInvCabinet WHERE Status = 'A' ORDER BY CabinetName, CabinetID"));
}

bool isConvenience(db::Database& db, const QString& itemId, const QString& locationId)
{
    const std::optional<db::Row> row = db.selectOne(
        QStringLiteral("SELECT isConvenience FROM tbInvent WHERE ItemID = ? AND LocationID = ?"), {itemId, locationId});
    // A missing row reads as false.
    return row && row->flag(QStringLiteral("isConvenience"));
}

// ---- Product master -----------------------------------------------------------

void saveProductDiscount(db::Database& db, const QString& itemId, Money amount, double percent, const QDate& expiry)
{
    // A single UPDATE; an item id with no master row changes nothing.
    db.exec(QStringLiteral("UPDATE tbInvMaster SET MacDiscAmount = ?, MacDiscPercent = ?, ExpiryDate = ? "
                           "WHERE ItemID = ?"),
            {QVariant::fromValue(amount), percent, db::toDb(expiry), itemId});
}

QStringList lockProduct(db::Database& db, const QString& itemId)
{
    // Locks the item's master row and its stock rows at every location, then returns the locations
    // where a stock lock for this item was taken.
    const movements::StockLocks::Taken taken =
        movements::StockLocks().masters({itemId}).everywhere({itemId}).take(db);
    QStringList locations;
    for (auto it = taken.stock.constBegin(); it != taken.stock.constEnd(); ++it)
        if (it->contains(itemId))
            locations << it.key();
    // Sorted so callers get the locations in a fixed order.
    std::sort(locations.begin(), locations.end());
    return locations;
}

void copyFixedPricesToLocations(db::Database& db, const QString& itemId, const QStringList& locations,
                                Money fixedPrice, Money fixedCharge, Money fixedEmp)
{
    // An empty list returns early, since an empty IN () list is not valid SQL.
    if (locations.isEmpty())
        return;
    db::Params params{QVariant::fromValue(fixedPrice), QVariant::fromValue(fixedCharge), QVariant::fromValue(fixedEmp),
                      itemId};
    // The location ids follow the three prices and the item id, one bound value per mark from
    // db::marks.
    params.append(db::Params(locations.begin(), locations.end()));
    db.exec(QStringLiteral("UPDATE tbInvent SET FixedPrice = ?, FixedCharge = ?, FixedEmp = ? "
                           "WHERE ItemID = ? AND LocationID IN (%1)")
                .arg(db::marks(locations.size())),
            params);
}

std::vector<LocationReprice> repricedLocations(db::Database& db, const MasterPriceChange& change)
{
    // Only locations not excluded from price updates are read, in location-id order, which
    // proposedPrices relies on for its fallback.
    const std::vector<db::Row> rows = db.select(
        QStringLiteral("SELECT I.LocationID, I.Markup_In, I.Markup_Out, I.SellingPriceIn, I.SellingPriceOut, "
                       "I.WithVAT, I.RowVersion, L.isFentiqPrice FROM tbInvent I "
                       "LEFT JOIN tbInvLocation L ON L.LocationID = I.LocationID "
                       "WHERE I.ItemID = ? AND I.%1 ORDER BY I.LocationID")
            .arg(kFollowingLocations),
        {change.itemId});
    const int decimals = change.fiveDecimalMarkups ? 5 : 2;
    // The location's markup, or the master's new one where the location
    // kept the master's old one (compared as the location stores markups).
    const auto markupAt = [decimals](double stored, double oldMaster, double newMaster) {
        // E.g. two decimals, master markup 10 raised to 12: a location storing 10.00 gets 12.00,
        // one storing 15 keeps 15; when the master markup did not change, every location keeps its
        // own.
        if (newMaster == oldMaster || model::roundTo(stored, decimals) != model::roundTo(oldMaster, decimals))
            return stored;
        return model::roundTo(newMaster, decimals);
    };
    std::vector<LocationReprice> out;
    out.reserve(rows.size());
    for (const db::Row& row : rows) {
        LocationReprice r;
        r.locationId = row.text(QStringLiteral("LocationID"));
        r.markupIn = markupAt(row.number(QStringLiteral("Markup_In")), change.oldMarkupIn, change.markupIn);
        r.markupOut = markupAt(row.number(QStringLiteral("Markup_Out")), change.oldMarkupOut, change.markupOut);
        r.oldPriceIn = row.money(QStringLiteral("SellingPriceIn"));
        r.oldPriceOut = row.money(QStringLiteral("SellingPriceOut"));
        // The row version is kept so Inv_PriceChangeFromMaster updates only rows that have not
        // changed since this read.
        r.version = row.integer(QStringLiteral("RowVersion"));
        const bool supply = row.flag(QStringLiteral("isFentiqPrice"));
        // The cost basis is built per row because the supply-price flag of the location can change
        // it.
        const app::CostBasis basis = app::costBasis({.averageCost = change.averageCost,
                                                .listCost = Money::fromDouble(change.listCost),
                                                .packing = change.packing,
                                                .supplyPriceLocation = supply,
                                                .isListCost = change.isListCost,
                                                .isCanConvert = change.isCanConvert});
        // Each price uses the location's own WithVAT flag and the step the change carries for that
        // price type.
        const auto price = [&](double markup, Money step) {
            return app::locationPrice({.basis = basis,
                                  .markupPercent = markup,
                                  .step = step,
                                  .withVAT = row.flag(QStringLiteral("WithVAT")),
                                  .supplyPriceLocation = supply,
                                  .vatPercent = change.vatPercent});
        };
        r.priceIn = price(r.markupIn, change.stepIn);
        r.priceOut = price(r.markupOut, change.stepOut);
        out.push_back(r);
    }
    return out;
}

PriceProposal proposedPrices(const std::vector<LocationReprice>& repriced, const QString& referenceLocation,
                             Money storedPriceIn, Money storedPriceOut)
{
    // With no following location, the old and new prices are the stored ones, so the proposal
    // shows no change.
    if (repriced.empty())
        return {referenceLocation, storedPriceIn, storedPriceOut, storedPriceIn, storedPriceOut};
    const auto at = std::find_if(repriced.begin(), repriced.end(),
                                 [&](const LocationReprice& r) { return r.locationId == referenceLocation; });
    // When the reference location is not among them, the first row, the lowest location id, is
    // shown.
    const LocationReprice& r = at != repriced.end() ? *at : repriced.front();
    return {r.locationId, r.oldPriceIn, r.oldPriceOut, r.priceIn, r.priceOut};
}

void Inv_PriceChangeFromMaster_SaveChange(db::Database& db, const MasterPriceChange& change,
                                          const std::vector<LocationReprice>& repriced, const QDateTime& changeDate,
                                          const QString& userId)
{
    // Packing is logged as a whole number: llround rounds half away from zero, so 2.5 is logged as
    // 3.
    const qint64 wholePacking = std::llround(change.packing);
    for (const LocationReprice& r : repriced) {
        // Unlike the location save, these entries carry the bound changeDate and the source
        // "Master"; an unchanged price writes no row.
        if (r.oldPriceIn != r.priceIn)
            logPriceChange(db, change.itemId, r.locationId, "I", change.listCost, wholePacking, change.averageCost,
                           r.markupIn, r.oldPriceIn, r.priceIn, "Master", userId, db::toDb(changeDate));
        if (r.oldPriceOut != r.priceOut)
            logPriceChange(db, change.itemId, r.locationId, "O", change.listCost, wholePacking, change.averageCost,
                           r.markupOut, r.oldPriceOut, r.priceOut, "Master", userId, db::toDb(changeDate));
    }
}

void Inv_PriceChangeFromMaster(db::Database& db, const QString& itemId, const std::vector<LocationReprice>& repriced)
{
    // Each update checks the version read by repricedLocations and is tagged with the window
    // action that caused it.
    for (const LocationReprice& r : repriced)
        model::BusinessObject::updateLoadedRow(
            db, QStringLiteral("tbInvent"),
            {{QStringLiteral("Markup_In"), r.markupIn},
             {QStringLiteral("Markup_Out"), r.markupOut},
             {QStringLiteral("SellingPriceIn"), QVariant::fromValue(r.priceIn)},
             {QStringLiteral("SellingPriceOut"), QVariant::fromValue(r.priceOut)}},
            {{QStringLiteral("ItemID"), itemId}, {QStringLiteral("LocationID"), r.locationId}}, r.version,
            QStringLiteral("frmBuildProduct:Update Locations"));
}

QString classificationType(db::Database& db, const QString& classificationName)
{
    // Where names repeat, the type of the lowest ItemClassificationID is used.
    return db
        .scalar(QStringLiteral("SELECT ClassificationType FROM tbInvClassification WHERE ItemClassificationName = ? "
                               "ORDER BY ItemClassificationID LIMIT 1"),
                {classificationName})
        .toString();
}

std::optional<double> hmoMarkup(db::Database& db)
{
    // nullopt when the table is empty; LIMIT 1 without ORDER BY takes whichever row the database
    // returns first.
    const std::optional<db::Row> row = db.selectOne(QStringLiteral("SELECT HMOMarkUp FROM tbInvHMOMarkUp LIMIT 1"));
    return row ? std::optional<double>(row->number(QStringLiteral("HMOMarkUp"))) : std::nullopt;
}

std::optional<double> belvoraMarkup(db::Database& db)
{
    // nullopt when the table holds no row.
    const std::optional<db::Row> row = db.selectOne(QStringLiteral("SELECT Markup FROM tbPharmaBelvoraMarkup LIMIT 1"));
    return row ? std::optional<double>(row->number(QStringLiteral("Markup"))) : std::nullopt;
}

// ---- Change of supplier -------------------------------------------------------

int changeItemsSupplier(db::Database& db, const QStringList& itemIds, const QString& supplierId)
{
    // A blank supplier is refused before any transaction is opened.
    const QString supplier = supplierId.trimmed();
    if (supplier.isEmpty())
        refuse("changeItemsSupplier", QStringLiteral("Invalid Supplier: enter the code of the new supplier..."));
    return db::retrying(db, [&]() -> int {
        db::Transaction tx(db);
        // The supplier is checked inside the transaction, so the check and the updates are in the
        // same try.
        if (!db.selectOne(QStringLiteral("SELECT SupplierID FROM tbInvSupplier WHERE SupplierID = ?"), {supplier}))
            refuse("changeItemsSupplier",
                   QStringLiteral("Invalid Supplier: no supplier has the code %1. Nothing was changed...").arg(supplier));
        QStringList items;
        for (const QString& item : itemIds)
            items << item.trimmed();
        // All master rows are locked before the first update.
        movements::StockLocks().masters(items).take(db);
        int changed = 0;
        // Each UPDATE adds model::RaiseVersion's fragment to the SET; the result is the total of
        // the rows changed, so an unknown id adds 0 and a repeated id is counted twice.
        for (const QString& item : items)
            changed += db.exec(QStringLiteral("UPDATE tbInvMaster SET SupplierID = ?, %1 WHERE ItemID = ?")
                                   .arg(QLatin1String(model::RaiseVersion)),
                               {supplier, item});
        tx.commit();
        return changed;
    });
}

} // namespace items
