/*
 * Posts and deletes pending transfers, with no window involved. postingQuestions only reads:
 * whether the document has lines and, when the target keeps stock, whether conversion tags are
 * still unapplied. postTransfer runs inside db::retrying, with a fresh transaction on each
 * attempt. Each attempt claims the header, builds the movement from it, gathers the items leaving
 * and arriving, locks both locations, checks the source's stock, applies the chosen tags, and
 * writes the WD and RT rows. deleteTransfer removes the header only while it is still pending, and
 * only then its lines and tags.
 */
#include "transfers/TransferPosting.h"

#include "app/CurrentUser.h"
#include "app/Session.h"
#include "movements/Conversions.h"
#include "movements/StockLocks.h"
#include "movements/Transfers.h"
#include "transfers/TransferDocument.h"
#include "transfers/transfer_rules.h"
#include "transfers/transfers_procedures.h"

#include <QSet>

namespace transfers {

namespace {

// A NULL status counts as pending through the COALESCE; the table name is pasted into the SQL
// text.
bool hasPendingTags(db::Database& db, const QString& table, qint64 recordNumber)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE RecordNumber = ? AND COALESCE(Status, '') <> 'P'")
                         .arg(table),
                     {recordNumber})
               .toLongLong()
           > 0;
}

// Applies every pending tag of one kind, naming the one that fails.
template <class Apply>
QSet<QString> applyTags(db::Database& db, const std::vector<db::Row>& tags, const movements::Transfer& t, Apply apply,
                        bool kits, bool stockUnits)
{
    // Collects the source items whose apply call returned true, for the RT write.
    QSet<QString> applied;
    for (const db::Row& tag : tags) {
        const QString item = tag.text(QStringLiteral("SourceItem"));
        try {
            if (apply(db, t, tag, stockUnits))
                applied.insert(item);
        } catch (const db::Collision&) {
            // Rethrown unchanged so that db::retrying can run the whole attempt again.
            throw; // the whole posting runs again
        } catch (const std::exception& e) {
            const QString why = QString::fromLocal8Bit(e.what());
            const QString what =
                kits ? QStringLiteral("The breakdown of kit %1 into its items failed: %2").arg(item, why)
                     : QStringLiteral("The transfer of item %1 into item %2 failed: %3")
                           .arg(item, tag.text(QStringLiteral("ReceivingItem")), why);
            // Any other error becomes ConversionFailed, naming the item; the transaction is left
            // uncommitted.
            throw ConversionFailed((what + QStringLiteral(" Nothing was posted.")).toStdString());
        }
    }
    return applied;
}

} // namespace

PostingContext PostingContext::fromSession()
{
    const app::Session& s = app::session();
    PostingContext c;
    // With no current user, userId stays empty.
    if (s.CurrentUser)
        c.userId = s.CurrentUser->EmployeeCode();
    c.stockUnits = s.hospital.IsCanConvert;
    c.serverDate = s.ServerDate;
    return c;
}

bool keepsStock(db::Database& db, const QString& locationId)
{
    const std::optional<db::Row> r = db.selectOne(
        QStringLiteral("SELECT IsWareHouse, isDispensingArea FROM tbInvLocation WHERE LocationID = ?"), {locationId});
    // An unknown location keeps no stock.
    if (!r)
        return false;
    // A flag of 0 says yes; NULL says no.
    const auto yes = [&](const char* column) {
        // For example, IsWareHouse 0 gives yes, while 1 or NULL gives no.
        return !r->isNull(QLatin1String(column)) && r->integer(QLatin1String(column)) == 0;
    };
    return yes("IsWareHouse") || yes("isDispensingArea");
}

PostingQuestions postingQuestions(db::Database& db, qint64 recordNumber)
{
    PostingQuestions q;
    // Counted before the target check, so hasLines is filled even when no tag question follows.
    q.hasLines = db.scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvWithdrawDetails WHERE RecordNumber = ?"),
                           {recordNumber})
                     .toLongLong()
                 > 0;
    const QString target =
        db.scalar(QStringLiteral("SELECT TargetLocationID FROM tbInvWithdrawHeader WHERE RecordNumber = ?"), {recordNumber})
            .toString();
    if (!keepsStock(db, target))
        return q; // nothing arrives, so nothing is converted
    q.itemTags = hasPendingTags(db, QStringLiteral("tbinvWDItemTransfer"), recordNumber);
    q.kitTags = hasPendingTags(db, QStringLiteral("tbInvWDKitItemTransfer"), recordNumber);
    return q;
}

Outcome postTransfer(db::Database& db, qint64 recordNumber, const PostingChoices& choices,
                     const PostingContext& context)
{
    // A posting the server aborts for a collision runs again from its claim.
    return db::retrying(db, [&]() -> Outcome {
        db::Transaction tx(db);
        // A failed claim returns before any write, and the transaction is dropped uncommitted.
        if (!model::claimForPosting(db, TransferHeaders, recordNumber))
            return Outcome::AlreadyPosted;
        const db::Row h = *db.selectOne(
            QStringLiteral("SELECT LocationID, TargetLocationID, TransNum, TransDate FROM tbInvWithdrawHeader "
                           "WHERE RecordNumber = ?"),
            {recordNumber});
        movements::Transfer t;
        t.source = h.text(QStringLiteral("LocationID"));
        t.target = h.text(QStringLiteral("TargetLocationID"));
        t.refNum = h.text(QStringLiteral("TransNum"));
        t.userId = context.userId;
        // An invalid context.now falls back to the database's clock.
        const QDateTime now = context.now.isValid() ? context.now : movements::databaseNow(db);
        t.moment = postingMoment(h.dateTime(QStringLiteral("TransDate")), context.serverDate, now);

        QStringList leaving;
        // DISTINCT, so an item on several lines is locked and checked once.
        for (const db::Row& r : db.select(QStringLiteral("SELECT DISTINCT ItemID FROM tbInvWithdrawDetails WHERE RecordNumber = ?"),
                                          {recordNumber}))
            leaving << r.text(QStringLiteral("ItemID"));
        // What arrives at the target: the lines as themselves, the items they
        // convert into, the kits' items.
        const bool arrives = keepsStock(db, t.target);
        std::vector<db::Row> itemTags, kitTags;
        QStringList arriving;
        // Tags are read only for the conversions chosen; kit tags add every item of the kit as
        // arriving.
        if (arrives) {
            arriving = leaving;
            if (choices.items)
                itemTags = sp_Inv_GetWDTransDetails(db, recordNumber);
            if (choices.kits)
                kitTags = sp_Inv_GetWDKitTransDetails(db, recordNumber);
            for (const db::Row& tag : itemTags)
                arriving << tag.text(QStringLiteral("ReceivingItem")).trimmed();
            for (const db::Row& tag : kitTags)
                arriving << movements::kitItemsOf(db, tag.text(QStringLiteral("SourceItem")));
        }
        // Both ends are locked together before either is written.
        const movements::StockLocks::Taken locked = movements::StockLocks().at(t.source, leaving).at(t.target, arriving).take(db);
        // Every item leaving must be kept at the source before anything moves.
        QStringList missing;
        for (const QString& item : leaving)
            if (!locked.find(t.source, item))
                missing << item;
        // Every missing item is listed at once, not just the first one found.
        if (!missing.isEmpty())
            throw movements::NotStocked(t.source, missing);

        QSet<QString> converted, broken;
        // Item conversions run before kit breakdowns; both result sets go to the RT write.
        if (!itemTags.empty())
            converted = applyTags(db, itemTags, t, sp_Inv_WithdrawalPosting_Auto, false, context.stockUnits);
        if (!kitTags.empty())
            broken = applyTags(db, kitTags, t, sp_Inv_WithdrawalPosting_Auto_Kit, true, context.stockUnits);
        // The source's WD rows are always written; RT rows only when the target keeps stock.
        sp_Inv_Insert_Withdrawal_WD(db, t, recordNumber);
        if (arrives)
            sp_Inv_Insert_Withdrawal_RT(db, t, recordNumber, converted, broken);
        tx.commit();
        return Outcome::Done;
    });
}

Outcome deleteTransfer(db::Database& db, qint64 recordNumber)
{
    return db::retrying(db, [&]() -> Outcome {
        db::Transaction tx(db);
        // exec's count must be exactly 1; a posted or already deleted header matches nothing.
        if (db.exec(QStringLiteral("DELETE FROM tbInvWithdrawHeader WHERE RecordNumber = ? AND Status IS NULL"), {recordNumber})
            != 1)
            return Outcome::AlreadyPosted;
        // Reached only after the header went, so the lines and tags of a posted document are never
        // touched.
        for (const char* table : {"tbInvWithdrawDetails", "tbinvWDItemTransfer", "tbInvWDKitItemTransfer"})
            db.exec(QStringLiteral("DELETE FROM %1 WHERE RecordNumber = ?").arg(QLatin1String(table)), {recordNumber});
        tx.commit();
        return Outcome::Done;
    });
}

} // namespace transfers
