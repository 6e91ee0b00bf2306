/*
 * Saves a physical count or a credit-memo adjustment, and builds the question a window asks when
 * stock moved under it. saveAdjustment checks the fields first. Then, inside a transaction it
 * opens itself, it locks the item's stock row and compares on hand with the figure the window
 * showed and, for a count, with the on hand the user was told. On a mismatch it returns saved
 * false with on hand now and writes nothing. countChoices only reads what a count leaves at its
 * own moment and at the database's time, and countQuestion turns that into the text and the form
 * of the answer.
 */
#include "stock/Adjustments.h"

#include "app/checks/InputChecks.h"
#include "app/shared/number_text.h"
#include "movements/StockLocks.h"
#include "movements/StockMovements.h"

#include <cmath>

namespace stock {

AdjustmentOutcome saveAdjustment(db::Database& db, const Adjustment& a)
{
    const bool count = a.kind == Adjustment::Kind::Count;
    // The field checks run before any transaction is opened, so a refusal here leaves nothing to
    // roll back.
    app::checkText(count ? QStringLiteral("Document No.") : QStringLiteral("Credit Memo No."), a.document,
                   QStringLiteral("tbInvAdjustment"), QStringLiteral("TransNum"));
    app::checkFigure(count ? QStringLiteral("Manual Count") : QStringLiteral("Quantity Returned"), a.quantity);
    // Only a count must carry a reason; a credit memo writes a null Purpose in the insert below.
    if (count)
        app::checkText(QStringLiteral("Justification/Reason"), a.reason, QStringLiteral("tbInvAdjustment"),
                       QStringLiteral("Purpose"));

    return db::retrying(db, [&]() -> AdjustmentOutcome {
        db::Transaction tx(db);
        // The item's row is locked before on hand is read, so the comparison below and the posting
        // that follows work from the same figure.
        const movements::StockLocks::Taken locked = movements::StockLocks().at(a.locationId, {a.itemId}).take(db);
        const movements::LockedStock* stock = locked.find(a.locationId, a.itemId);
        // An item with no stock row at the location throws here, and the transaction ends with
        // nothing written.
        if (!stock)
            throw movements::NotStocked(a.locationId, {a.itemId});
        AdjustmentOutcome out;
        out.oldBalance = stock->onHand;
        const movements::Count c{a.locationId, a.itemId, a.quantity, a.moment, a.expiry, a.document, a.userId};
        // Figures within 1e-9 of each other count as equal, so 549.9999999999 against 550 is not
        // taken for moved stock.
        const auto differs = [](double x, double y) { return std::fabs(x - y) > 1e-9; };
        // Two cases refuse. First, on hand is not the shown figure: shown 568, now 550. Second,
        // for a count, the on hand it would leave now differs from the one named; when a later
        // count holds the stock, that figure is today's on hand.
        if ((a.shownOnHand && differs(*a.shownOnHand, out.oldBalance))
            || (count && a.namedOnHand
                && differs(*a.namedOnHand, movements::countEffect(db, c).onHandAfter.value_or(out.oldBalance)))) {
            // oldBalance already holds on hand now, which the window shows when it asks again.
            out.saved = false;
            return out; // rolled back: the user decides on the new figures
        }
        // The master's average is only read: a count writes no master.
        const std::optional<db::Row> master =
            db.selectOne(QStringLiteral("SELECT AverageCost FROM tbInvMaster WHERE ItemID = ?"), {a.itemId});
        // An item with no master row logs a default Money as its average cost.
        const Money averageCost = master ? master->money(QStringLiteral("AverageCost")) : Money();

        if (count) {
            movements::postCount(db, c);
            // A count's new balance is the counted quantity itself; a credit memo's comes back
            // from postCreditMemo, which is given the master's average as its cost.
            out.newBalance = a.quantity;
        } else {
            out.newBalance = movements::postCreditMemo(db, c, averageCost.toDouble());
            // On hand plus the quantity returned: refused (and rolled back)
            // when it is more than the stock columns hold.
            app::checkFigure(QStringLiteral("The new balance"), out.newBalance);
        }
        // CorrectionDate is the server's time through the dialect's expression, while TransDate is
        // the moment the user chose.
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

CountChoices countChoices(db::Database& db, const Adjustment& a)
{
    // The first countEffect is run at the count's own moment; it supplies on hand now, the last
    // count and what moved after.
    movements::Count c{a.locationId, a.itemId, a.quantity, a.moment, a.expiry, a.document, a.userId};
    const movements::CountEffect atItsTime = movements::countEffect(db, c);
    CountChoices out;
    out.countMoment = a.moment;
    out.onHandNow = atItsTime.onHandBefore;
    out.lastCount = atItsTime.lastCount;
    out.movedAfter = atItsTime.movedAfter;
    out.atItsTime = atItsTime.onHandAfter;
    // Only the moment changes for the second run, to the database's time, so the same quantity is
    // read as counted now.
    c.moment = out.now = movements::databaseNow(db);
    out.countedNow = movements::countEffect(db, c).onHandAfter;
    return out;
}

namespace {

using app::plainDecimal;

// The on hand an answer leaves, with the change it books: "becomes 550
// (-18)", or why it stays.
QString leaves(const std::optional<double>& onHand, const CountChoices& c)
{
    if (!onHand)
        return QStringLiteral("the later count of %1 holds the stock, so on hand stays %2")
            .arg(c.lastCount.toString(MomentFormat), plainDecimal(c.onHandNow));
    // A rise gets a leading plus: 568 becoming 580 reads "on hand becomes 580 (+12)".
    const double change = *onHand - c.onHandNow;
    return QStringLiteral("on hand becomes %1 (%2%3)")
        .arg(plainDecimal(*onHand), change > 0 ? QStringLiteral("+") : QString(), plainDecimal(change));
}

QString moved(const movements::MovedAfter& m)
{
    // countQuestion calls this only when something came in or went out, so the last return covers
    // the out-only case.
    if (m.in > 0 && m.out > 0)
        return QStringLiteral("%1 came in and %2 went out").arg(plainDecimal(m.in), plainDecimal(m.out));
    if (m.in > 0)
        return QStringLiteral("%1 came in").arg(plainDecimal(m.in));
    return QStringLiteral("%1 went out").arg(plainDecimal(m.out));
}

} // namespace

CountQuestion countQuestion(const CountChoices& c, double shown, double counted, const QString& itemId)
{
    QString text = QStringLiteral("The computer count of %1 changed at another workstation since it was shown: it "
                                  "was %2 and is now %3.")
                       .arg(itemId, plainDecimal(shown), plainDecimal(c.onHandNow));
    // The movements sentence is added only when something moved after the count's moment.
    if (c.movedAfter.in > 0 || c.movedAfter.out > 0)
        text += QStringLiteral(" After the count's time, %1, %2.")
                    .arg(c.countMoment.toString(MomentFormat), moved(c.movedAfter));
    const QString count = plainDecimal(counted);
    // Equal optionals (both none, or the same figure) mean both ways leave the same on hand, so a
    // plain Yes/No question is enough and twoWays stays false.
    if (c.atItsTime == c.countedNow)
        return {text + QStringLiteral("\n\nWith the count of %1, %2. Save the count?").arg(count, leaves(c.atItsTime, c)),
                false};
    return {text
                + QStringLiteral("\n\nYes: the count of %1 stands at its time and what moved after it is added: %2.\n"
                                 "No: the count of %1 is taken as counted now, after those movements: %3.\n"
                                 "Cancel: nothing is saved.")
                      .arg(count, leaves(c.atItsTime, c), leaves(c.countedNow, c)),
            true};
}

} // namespace stock
