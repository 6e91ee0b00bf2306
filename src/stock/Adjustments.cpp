#include "stock/Adjustments.h"

#include "app/checks/InputChecks.h"
#include "movements/StockLocks.h"
#include "movements/StockMovements.h"

#include <cmath>

namespace stock {

AdjustmentOutcome saveAdjustment(db::Database& db, const Adjustment& a)
{
    const bool count = a.kind == Adjustment::Kind::Count;
    app::checkText(count ? QStringLiteral("Document No.") : QStringLiteral("Credit Memo No."), a.document,
                   QStringLiteral("tbInvAdjustment"), QStringLiteral("TransNum"));
    app::checkFigure(count ? QStringLiteral("Manual Count") : QStringLiteral("Quantity Returned"), a.quantity);
    if (count)
        app::checkText(QStringLiteral("Justification/Reason"), a.reason, QStringLiteral("tbInvAdjustment"),
                       QStringLiteral("Purpose"));

    return db::retrying(db, [&]() -> AdjustmentOutcome {
        db::Transaction tx(db);
        const movements::StockLocks::Taken locked = movements::StockLocks().at(a.locationId, {a.itemId}).take(db);
        const movements::LockedStock* stock = locked.find(a.locationId, a.itemId);
        if (!stock)
            throw movements::NotStocked(a.locationId, {a.itemId});
        AdjustmentOutcome out;
        out.oldBalance = stock->onHand;
        if (a.shownOnHand && std::fabs(*a.shownOnHand - out.oldBalance) > 1e-9) {
            out.saved = false;
            return out; // rolled back: the user decides on the new figures
        }
        // The master's average is only read: a count writes no master.
        const std::optional<db::Row> master =
            db.selectOne(QStringLiteral("SELECT AverageCost FROM tbInvMaster WHERE ItemID = ?"), {a.itemId});
        const Money averageCost = master ? master->money(QStringLiteral("AverageCost")) : Money();

        const movements::Count c{a.locationId, a.itemId, a.quantity, a.moment, a.expiry, a.document, a.userId};
        if (count) {
            movements::postCount(db, c);
            out.newBalance = a.quantity;
        } else {
            out.newBalance = movements::postCreditMemo(db, c, averageCost.toDouble());
            // On hand plus the quantity returned: refused (and rolled back)
            // when it is more than the stock columns hold.
            app::checkFigure(QStringLiteral("The new balance"), out.newBalance);
        }
        db.exec(QStringLiteral("INSERT INTO tbInvAdjustment (LocationID, ItemID, TransNum, TransDate, OldBalance, "
                               "NewBalance, AverageCost, CorrectionDate, UserID, ExpiryDate, Purpose) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, %1, ?, ?, ?)")
                    .arg(db.dialect().now()),
                {a.locationId, a.itemId, a.document, a.moment, out.oldBalance, out.newBalance,
                 QVariant::fromValue(averageCost), a.userId, db::toDb(a.expiry),
                 count ? QVariant(a.reason) : QVariant(QMetaType::fromType<QString>())});
        tx.commit();
        return out;
    });
}

} // namespace stock
