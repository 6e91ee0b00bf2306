/*
 * Checks a purchase requisition, then saves or deletes it, each write run through db::retrying
 * around one db::Transaction. checkRequisition runs before any database work. saveRequisition then
 * either numbers a new header or rewrites an edited one, replaces all of its lines through
 * writeLines, and stamps the approval when one is given. When the guarded rewrite matches no row,
 * a follow-up select tells a changed requisition from a deleted one, and the attempt returns
 * before its commit. deleteRequisition claims the header only while no line is taken, and removes
 * the lines after it.
 */
#include "requisitions/requisition_save.h"

#include "app/ErrorHandling.h"
#include "app/checks/InputChecks.h"
#include "app/shared/order_line_sql.h"
#include "model/SavedValues.h"
#include "requisitions/requisition_procedures.h"

#include <QHash>
#include <cmath>

namespace requisitions {

namespace {

// Table names given to the column checks, so that each text is measured against the column it is
// stored in.
const QString Header = QStringLiteral("tbInvRIVHeader");
const QString Details = QStringLiteral("tbInvRIVDetails");

[[noreturn]] void refuse(const QString& message)
{
    throw app::Refusal(QStringLiteral("Requisition"), message);
}

} // namespace

// The pointers point into `lines`, so they stay valid only while that vector is neither resized
// nor destroyed. Grid order is kept: with codes on grid rows 1 and 3, writeLines stores them as
// sequences 1 and 2.
std::vector<const RequisitionLine*> linesToSave(const std::vector<RequisitionLine>& lines)
{
    std::vector<const RequisitionLine*> out;
    for (const RequisitionLine& l : lines)
        if (l.hasCode())
            out.push_back(&l);
    return out;
}

void checkRequisition(const Requisition& r)
{
    if (r.locationId.trimmed().isEmpty())
        refuse(QStringLiteral("Please select the location of the requisition."));
    model::checkColumns(Header, {{QStringLiteral("LocationID"), r.locationId},
                                 {QStringLiteral("Purpose"), r.purpose},
                                 {QStringLiteral("Requisitioner"), r.requisitioner.trimmed()},
                                 {QStringLiteral("UserID"), r.userId},
                                 {QStringLiteral("SupplierID"), r.supplierId.trimmed()},
                                 {QStringLiteral("Approvedby"), r.approval.trimmed()}});
    if (linesToSave(r.lines).empty())
        refuse(QStringLiteral("Please enter the items of the requisition."));
    QHash<QString, int> lineOf; // item code -> first line holding it
    for (size_t i = 0; i < r.lines.size(); ++i) {
        const RequisitionLine& l = r.lines[i];
        if (!l.hasCode())
            continue;
        const int number = int(i) + 1;
        const QString line = QStringLiteral(" of line %1").arg(number);
        const QString code = l.itemId.trimmed();
        // Codes are trimmed before the lookup, so "A1" and "A1 " count as the same item. The
        // comparison is case-sensitive, so "a1" and "A1" do not.
        if (const auto first = lineOf.constFind(code); first != lineOf.cend())
            refuse(QStringLiteral("Item %1 is in the list twice (lines %2 and %3).").arg(code).arg(*first).arg(number));
        lineOf.insert(code, number);
        app::checkText(QStringLiteral("Item Code") + line, code, Details, QStringLiteral("ItemID"));
        app::checkText(QStringLiteral("Item Description") + line, l.description, Details,
                       QStringLiteral("Description"));
        app::checkText(QStringLiteral("Remarks") + line, l.remarks.trimmed(), Details, QStringLiteral("Remarks"));
        if (!app::isWholePacking(l.packing))
            refuse(QStringLiteral("Packing%1 must be a whole number from 1 to 2,147,483,647...").arg(line));
        for (int p = 0; p < 4; ++p)
            app::checkMoney(QStringLiteral("Price %1").arg(p + 1) + line, l.price[p]);
        // The line's total is checked after its four prices, each under its own caption.
        app::checkMoney(QStringLiteral("Total") + line, l.total());
        // Each figure is named by its window caption, so a refusal names both the field and the
        // grid line.
        for (const auto& [field, value] :
             {std::pair{"Qty.", l.quantity}, {"B.O.H", l.boh}, {"A.M.C.", l.amc}, {"DT", l.dt}, {"SSL", l.ssl},
              {"Last delivery quantity", l.lastDeliveryQuantity}, {"Stock used", l.stockUsed},
              {"Interval", l.interval}, {"Consumption", l.consumption}, {"Re-order level", l.reOrder}})
            app::checkFigure(QLatin1String(field) + line, value);
    }
}

SaveResult saveRequisition(db::Database& db, const Requisition& r)
{
    checkRequisition(r);
    // The check stays outside the retry, so a refusal throws before any transaction opens. The
    // result is built inside the lambda, so every retried attempt starts empty.
    return db::retrying(db, [&]() -> SaveResult {
        db::Transaction tx(db);
        SaveResult result;
        if (r.recordNumber == 0) {
            const NewHeader h = sp_Inv_SaveRIVHeader_New(db, r);
            result.recordNumber = h.recordNumber;
            result.rivNumber = h.rivNumber;
        } else {
            result.recordNumber = r.recordNumber;
            // A false result leaves the header untouched. Outcome Changed means the row still
            // exists but at another version; Gone means it no longer exists.
            if (!sp_Inv_SaveEditRIVHeader_New(db, r)) {
                result.outcome = db.selectOne(QStringLiteral("SELECT 1 FROM tbInvRIVHeader WHERE RecordNumber = ?"),
                                              {r.recordNumber})
                                     ? SaveOutcome::Changed
                                     : SaveOutcome::Gone;
                return result;
            }
            // The window's next save must name this version, which is the loaded one plus one.
            result.version = r.version + 1;
            // An edit keeps its RIV number, so it is read back for the result.
            result.rivNumber = db.scalar(QStringLiteral("SELECT RIVNumber FROM tbInvRIVHeader WHERE RecordNumber = ?"),
                                         {r.recordNumber})
                                   .toString();
            // All stored lines are removed before writeLines, so rows deleted from the grid
            // disappear and the remaining ones are renumbered from 1.
            db.exec(QStringLiteral("DELETE FROM tbInvRIVDetails WHERE RecordNumber = ?"), {r.recordNumber});
        }
        writeLines(db, result.recordNumber, linesToSave(r.lines), r.approvalSite);
        // An empty approval leaves any stored verification as it is.
        if (!r.approval.trimmed().isEmpty())
            stampApproval(db, result.recordNumber, r.approval);
        tx.commit();
        return result;
    });
}

DeleteOutcome deleteRequisition(db::Database& db, qint64 recordNumber)
{
    return db::retrying(db, [&]() -> DeleteOutcome {
        db::Transaction tx(db);
        // The claim: the header goes only while no line of it is taken.
        const int claimed = db.exec(QStringLiteral("DELETE FROM tbInvRIVHeader WHERE RecordNumber = ? AND NOT %1")
                                        .arg(app::requisitionTaken(QStringLiteral("tbInvRIVHeader"))),
                                    {recordNumber});
        // A count other than 1 means the row is either taken or absent. The select tells the two
        // apart, and the lines are removed only after a successful claim.
        if (claimed != 1)
            return db.selectOne(QStringLiteral("SELECT 1 FROM tbInvRIVHeader WHERE RecordNumber = ?"), {recordNumber})
                       ? DeleteOutcome::Taken
                       : DeleteOutcome::Gone;
        db.exec(QStringLiteral("DELETE FROM tbInvRIVDetails WHERE RecordNumber = ?"), {recordNumber});
        tx.commit();
        return DeleteOutcome::Deleted;
    });
}

} // namespace requisitions
