// The batch selling-price update: the candidate list, the queue, the change
// list and the new prices.
#include "stock/price_rules.h"
#include "stock/stock_procedures.h"

#include "app/reports/report_fillers_procedures.h"
#include "app/shared/pricing.h"
#include "movements/StockLocks.h"

namespace stock {

namespace {

// The per-session candidate table, named for removeStaleReportRows.
const QString kCandidates = QStringLiteral("tbInvRptPriceCandidate");

// Reads back what sp_Inv_ComputeSellingPrice wrote for this session, price type and location,
// sorted by name and then ID so that equal names keep a fixed order.
std::vector<db::Row> loadCandidates(db::Database& db, const QString& sessionKey, const QString& priceType,
                                    const QString& locationId)
{
    return db.select(QStringLiteral("SELECT UpdateMark, ItemID, ItemName, ListCost, Packing, AverageCost, Markup, "
                                    "OldPrice, NewPrice, CurrentOPP, Location, LocationID, ExcludeCode, VATAmount, "
                                    "SupplyFormula FROM tbInvRptPriceCandidate "
                                    "WHERE SessionKey = ? AND PriceType = ? AND LocationID = ? "
                                    "ORDER BY ItemName, ItemID"),
                     {sessionKey, priceType, locationId});
}

// The price columns of tbInvent by price type ("I" or "O"): fixed names.
struct PriceColumns {
    QString markup, price;
};
// Anything but "O" maps to the in-patient columns, so an unknown type is priced as in-patient.
PriceColumns priceColumns(const QString& priceType)
{
    if (priceType == QLatin1String("O"))
        return {QStringLiteral("Markup_Out"), QStringLiteral("SellingPriceOut")};
    return {QStringLiteral("Markup_In"), QStringLiteral("SellingPriceIn")};
}

void recordQueued(db::Database& db, const QString& priceType, const QString& userId, const QString& sessionKey)
{
    const PriceColumns col = priceColumns(priceType);
    // Copies each Y or D row of the queue into the change list with the candidate's figures and
    // the stock row's current price as OldPrice; this must run before applyRecorded, which
    // overwrites that price. A queued item with no candidate row under this session and price type
    // is dropped by the inner join.
    db.exec(QStringLiteral("INSERT INTO tbInvChangePrice (LocationID, ItemID, UpdateType, PriceType, ListCost, "
                           "Packing, AverageCost, Markup, OldPrice, NewPrice, UserID, ChangeDate) "
                           "SELECT Q.LocationID, Q.ItemID, Q.UpdateType, ?, C.ListCost, C.Packing, C.AverageCost, "
                           "C.Markup, I.%1, C.NewPrice, ?, %2 "
                           "FROM tbInvUpdatePrice Q "
                           "JOIN tbInvRptPriceCandidate C ON C.SessionKey = ? AND C.PriceType = ? "
                           " AND C.LocationID = Q.LocationID AND C.ItemID = Q.ItemID "
                           "JOIN tbInvent I ON I.LocationID = Q.LocationID AND I.ItemID = Q.ItemID "
                           "WHERE Q.UpdateType IN ('Y', 'D')")
                .arg(col.price, db.dialect().now()),
            {priceType, userId, sessionKey, priceType});
}

// Writes only the Y rows of the change list for this price type into tbInvent and the log; D rows
// stay recorded in tbInvChangePrice but change no price. The change list holds only this run's
// rows because applyPriceUpdate empties it in the same transaction.
void applyRecorded(db::Database& db, const QString& priceType)
{
    const PriceColumns col = priceColumns(priceType);
    // Prices an item-at-location window may have open: their versions rise.
    db.exec(QStringLiteral("UPDATE tbInvent SET %1 = P.NewPrice, RowVersion = tbInvent.RowVersion + 1 "
                           "FROM tbInvChangePrice P "
                           "WHERE P.LocationID = tbInvent.LocationID AND P.ItemID = tbInvent.ItemID "
                           "AND P.PriceType = ? AND P.UpdateType = 'Y'")
                .arg(col.price),
            {priceType});
    // The log keeps each batch change after the next run empties tbInvChangePrice.
    db.exec(QStringLiteral("INSERT INTO tbInvPriceChangeLog (ItemID, LocationID, PriceType, ListCost, Packing, "
                           "AverageCost, Markup, OldPrice, NewPrice, Source, UserID, ChangeDate) "
                           "SELECT ItemID, LocationID, PriceType, ListCost, Packing, AverageCost, Markup, OldPrice, "
                           "NewPrice, 'Batch', UserID, ChangeDate FROM tbInvChangePrice "
                           "WHERE PriceType = ? AND UpdateType = 'Y'"),
            {priceType});
}

} // namespace

// Proposes a new price for every active item at the run's location and stores those whose price
// would change, returning how many it stored. The stock rows are read once, before the retried
// transaction; the transaction only replaces this session's candidates.
int sp_Inv_ComputeSellingPrice(db::Database& db, const PriceRun& run)
{
    const PriceColumns col = priceColumns(run.priceType);
    const std::vector<db::Row> items = db.select(
        QStringLiteral("SELECT I.ItemID, M.ItemName, M.ItemDesc, M.ListCost, M.MDRPDrugPrice, M.Packing, "
                       "M.AverageCost, I.%1 AS Markup, I.%2 AS OldPrice, I.SellingPriceOut, I.WithVAT, L.Location, "
                       "L.isFentiqPrice, L.ExcludePriceUpdate "
                       "FROM tbInvent I JOIN tbInvMaster M ON M.ItemID = I.ItemID "
                       "JOIN tbInvLocation L ON L.LocationID = I.LocationID "
                       "WHERE I.LocationID = ? AND COALESCE(I.ItemStatus, 0) = 0 AND COALESCE(M.ItemStatus, 0) = 0")
            .arg(col.markup, col.price),
        {run.locationId});

    // The delete and the inserts share one transaction committed at the end, so the candidate list
    // for this session is written as a whole.
    return db::retrying(db, [&]() -> int {
        db::Transaction tx(db);
        // Clears this session's candidates of this price type at every location, not just this
        // one; only the location being computed is listed afterwards.
        db.exec(QStringLiteral("DELETE FROM tbInvRptPriceCandidate WHERE SessionKey = ? AND PriceType = ?"),
                {run.sessionKey, run.priceType});
        app::removeStaleReportRows(db, kCandidates);
        QSqlQuery insert = db.prepare(QStringLiteral(
            "INSERT INTO tbInvRptPriceCandidate (SessionKey, PriceType, LocationID, ItemID, UpdateMark, ItemName, "
            "ListCost, Packing, AverageCost, Markup, OldPrice, NewPrice, CurrentOPP, Location, ExcludeCode, VATAmount, "
            "SupplyFormula, FilledAt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, %1)")
                                          .arg(db.dialect().now()));
        int count = 0;
        for (const db::Row& r : items) {
            // isFentiqPrice changes the cost basis and the VAT split in proposedPrice and is
            // stored as SupplyFormula "Y" or "N".
            const bool supply = r.flag(QStringLiteral("isFentiqPrice"));
            PricedItem item;
            item.averageCost = r.money(QStringLiteral("AverageCost"));
            // Only a non-null MDRPDrugPrice is copied; a null one leaves drugPrice as PricedItem
            // starts it.
            if (!r.isNull(QStringLiteral("MDRPDrugPrice")))
                item.drugPrice = r.number(QStringLiteral("MDRPDrugPrice"));
            item.listCost = r.number(QStringLiteral("ListCost"));
            item.packing = r.number(QStringLiteral("Packing"));
            item.markup = r.number(QStringLiteral("Markup"));
            item.withVAT = r.flag(QStringLiteral("WithVAT"));
            const PriceProposal p = proposedPrice(item, {.supplyPriceLocation = supply,
                                                         .isListCost = run.isListCost,
                                                         .isCanConvert = run.isCanConvert,
                                                         .vatPercent = run.vatPercent,
                                                         .step = run.step});
            const Money oldPrice = r.money(QStringLiteral("OldPrice"));
            // Unchanged prices are not candidates: an item whose proposed price equals its current
            // one gets no row and is not counted.
            if (p.newPrice == oldPrice)
                continue;
            // Example: an excluded location with markup 0 gives code "1", so firstPriceMark starts
            // the row at "N"; markup 5 there gives "2", also "N"; a location that is not excluded
            // with markup 0 gives "3", which starts at "Y".
            const QString code = priceExclusionCode(r.flag(QStringLiteral("ExcludePriceUpdate")), item.markup <= 0);
            // Name and description are trimmed and joined by a space; the outer trim drops that
            // space when the description is empty.
            const QString name = (r.text(QStringLiteral("ItemName")).trimmed() + QLatin1Char(' ')
                                  + r.text(QStringLiteral("ItemDesc")).trimmed())
                                     .trimmed();
            // The order must match the insert's placeholders one for one; FilledAt takes the
            // dialect's now() in the SQL instead.
            const QVariantList values{run.sessionKey,
                                      run.priceType,
                                      run.locationId,
                                      r.text(QStringLiteral("ItemID")),
                                      firstPriceMark(code),
                                      name,
                                      p.listCost,
                                      qint64(app::effectivePacking(item.packing)),
                                      QVariant::fromValue(item.averageCost),
                                      item.markup,
                                      QVariant::fromValue(oldPrice),
                                      QVariant::fromValue(p.newPrice),
                                      QVariant::fromValue(r.money(QStringLiteral("SellingPriceOut"))),
                                      r.text(QStringLiteral("Location")),
                                      code,
                                      QVariant::fromValue(p.vatAmount),
                                      supply ? QStringLiteral("Y") : QStringLiteral("N")};
            for (int i = 0; i < values.size(); ++i)
                insert.bindValue(i, db.bindable(values[i]));
            db.execPrepared(insert);
            ++count;
        }
        tx.commit();
        return count;
    });
}

std::vector<db::Row> sp_Inv_LoadSellingPriceIn(db::Database& db, const QString& sessionKey, const QString& locationId)
{
    return loadCandidates(db, sessionKey, QStringLiteral("I"), locationId);
}

std::vector<db::Row> sp_Inv_LoadSellingPriceOut(db::Database& db, const QString& sessionKey,
                                                const QString& locationId)
{
    return loadCandidates(db, sessionKey, QStringLiteral("O"), locationId);
}

void sp_inv_InsertTotbIUnvChangePrice_IN(db::Database& db, const QString& userId, const QString& sessionKey)
{
    recordQueued(db, QStringLiteral("I"), userId, sessionKey);
}

void sp_inv_InsertTotbIUnvChangePrice_OUT(db::Database& db, const QString& userId, const QString& sessionKey)
{
    recordQueued(db, QStringLiteral("O"), userId, sessionKey);
}

void sp_Inv_UpdatePriceIntbInvent_IN(db::Database& db)
{
    applyRecorded(db, QStringLiteral("I"));
}

void sp_Inv_UpdatePriceIntbInvent_OUT(db::Database& db)
{
    applyRecorded(db, QStringLiteral("O"));
}

// Queues the Y and D marks, records them in the change list and applies the Y prices, all in one
// transaction, and returns how many marks were queued. Example: marks Y, N, D, Y give 3 queued,
// two stock rows locked and at most two prices changed; marks that are all N give 0 with no
// database work at all.
int applyPriceUpdate(db::Database& db, const PriceRun& run, const QString& userId, const std::vector<PriceMark>& marks)
{
    std::vector<const PriceMark*> queued;
    for (const PriceMark& m : marks)
        if (m.mark == QLatin1String("Y") || m.mark == QLatin1String("D"))
            queued.push_back(&m);
    if (queued.empty())
        return 0;
    const bool outPatient = run.priceType == QLatin1String("O");

    return db::retrying(db, [&]() -> int {
        db::Transaction tx(db);
        // The queue and the change list are shared by every station: the run's
        // counter row stays locked until this transaction ends, so a second
        // run waits here instead of emptying this one's rows.
        db::nextCounter(db, QStringLiteral("BatchPriceUpdate"));
        // The stock rows it prices before the queue's rows, as the
        // item-at-location save takes them, in the one lock order.
        movements::StockLocks locks;
        // Only Y rows are locked, since D rows change no tbInvent price.
        for (const PriceMark* m : queued)
            if (m->mark == QLatin1String("Y"))
                locks.at(m->locationId, {m->itemId});
        locks.take(db);
        // Both tables are emptied whole, not just this location's rows, which is why the counter
        // lock above must come first.
        db.exec(QStringLiteral("DELETE FROM tbInvUpdatePrice"));
        db.exec(QStringLiteral("DELETE FROM tbInvChangePrice"));
        QSqlQuery insert =
            db.prepare(QStringLiteral("INSERT INTO tbInvUpdatePrice (LocationID, ItemID, UpdateType) VALUES (?, ?, ?)"));
        for (const PriceMark* m : queued) {
            insert.bindValue(0, m->locationId);
            insert.bindValue(1, m->itemId);
            insert.bindValue(2, m->mark);
            db.execPrepared(insert);
        }
        // Each price type has its own pair of steps; only the run's type is recorded and applied.
        if (outPatient) {
            sp_inv_InsertTotbIUnvChangePrice_OUT(db, userId, run.sessionKey);
            sp_Inv_UpdatePriceIntbInvent_OUT(db);
        } else {
            sp_inv_InsertTotbIUnvChangePrice_IN(db, userId, run.sessionKey);
            sp_Inv_UpdatePriceIntbInvent_IN(db);
        }
        tx.commit();
        // The count includes D marks, so it can exceed the number of prices actually changed.
        return int(queued.size());
    });
}

} // namespace stock
