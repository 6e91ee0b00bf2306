/*
 * Reads and writes payment requests: the pending or posted listing, the posted receiving reports a
 * request may still take as lines, the save of header and lines, and posting and deleting.
 * saveRequestPayment first checks that the loaded header is still stored, pending and at its
 * loaded version, then checks field lengths and the amount due. Only then does it open a retried
 * transaction that numbers a new request, writes the header through
 * sp_Inv_InsertUpdate_RequestPaymentHeader and replaces the detail lines. Posting and deleting
 * share claimRequest, which runs a claim and any remaining work in one transaction and answers
 * AlreadyPosted when the claim finds no pending row. RequestHeaders ties the header table to its
 * Status IS NULL condition and its refusal text for both the check and the claim.
 */
#include "receiving_docs/req_payment_procedures.h"

#include "app/ErrorHandling.h"
#include "app/checks/InputChecks.h"
#include "app/shared/number_text.h"
#include "model/BusinessObject.h"

#include <QSet>
#include <functional>

namespace receiving_docs {

namespace {

const QString Header = QStringLiteral("tbInvReqPaymentHeader");
const QString Details = QStringLiteral("tbInvReqPaymentDetails");
// SaveSource is passed both to the check before the save and to the claim inside it, so both name
// the same source.
const QString SaveSource = QStringLiteral("frmReqPaymentDetails:SaveRequestPayment");

// The stored request headers, as a save claims them.
const model::DocumentTable RequestHeaders{Header, QStringLiteral("Status IS NULL"),
                                          QStringLiteral("This document has already been posted.")};
// Every date the invoice picker shows uses this pattern, and stored RR/DR line texts are matched
// against text built with it, so changing it stops lines already saved from matching their
// reports.
const QString ShownDate = QStringLiteral("MM/dd/yyyy");

// A value that does not convert to a valid date gives empty text rather than a formatted one.
QString shownDate(const QVariant& value)
{
    const QDateTime d = db::fromDb(value);
    return d.isValid() ? d.toString(ShownDate) : QString();
}

// Runs before anything is written: each header text is checked against its tbInvReqPaymentHeader
// column and each line text against its tbInvReqPaymentDetails column, the first text being the
// label the user sees and the last the column name as the table has it.
void checkRequest(const RequestHeader& h, const std::vector<RequestLine>& lines)
{
    // Each entry pairs the shown label with the header field and its column, the column names
    // written exactly as the table stores them.
    const std::pair<const char*, std::pair<const QString*, const char*>> texts[] = {
        {"PAYEE", {&h.payee, "Payee"}},
        {"TIN", {&h.tinNumber, "TinNumber"}},
        {"AMOUNT DUE", {&h.amountDue, "AmountDue"}},
        {"SPECIAL INSTRUCTIONS", {&h.specialInstructions, "SpecialInstructiions"}},
        {"REQUESTED BY", {&h.requestedBy, "RequestedBy"}},
        {"RECOMMENDED BY", {&h.recommendedBy, "RecommendedBy"}},
        {"APPROVED BY", {&h.approvedBy, "ApprovedBy"}},
        {"Received By", {&h.receivedBy, "RecievedBy"}},
        {"RFP No.", {&h.rfpNumber, "RFPNumber"}},
        {"Supplier", {&h.supplierId, "SupplierID"}},
    };
    for (const auto& [field, value] : texts)
        app::checkText(QLatin1String(field), *value.first, Header, QLatin1String(value.second));
    // An amount due that is a figure comes back in money's form: it holds an
    // amount as every other amount does, so what is saved saves again.
    if (const std::optional<double> figure = amountDueFigure(h.amountDue))
        app::checkMoney(QStringLiteral("AMOUNT DUE"), *figure);
    for (size_t i = 0; i < lines.size(); ++i) {
        const RequestLine& l = lines[i];
        const QString line = QStringLiteral(" of line %1").arg(i + 1);
        app::checkText(QStringLiteral("Sales Invoice # / Date") + line, l.invoice, Details, QStringLiteral("Invoice"));
        app::checkText(QStringLiteral("RR/DR #/Date") + line, l.rrNumber, Details, QStringLiteral("RRNumber"));
        app::checkText(QStringLiteral("Purchase Order #/Date") + line, l.poNumber, Details, QStringLiteral("PONumber"));
        app::checkText(QStringLiteral("CBP #/Date") + line, l.cbpNumber, Details, QStringLiteral("CBPNumber"));
        // A line with no amount is checked as a default Money.
        app::checkMoney(QStringLiteral("Amount") + line, l.amount.value_or(Money()));
    }
}

} // namespace

// All commas are dropped and blanks trimmed before the numeric test, so " 1,250.50 " gives 1250.5;
// text still failing app::isNumeric, such as "see attached", gives none and is kept as text.
std::optional<double> amountDueFigure(const QString& text)
{
    const QString digits = QString(text).remove(QLatin1Char(',')).trimmed();
    if (!app::isNumeric(digits))
        return std::nullopt;
    return app::textValue(digits);
}

// Both listings share one query with no parameters and differ only in the status condition; the
// last column, SupplierID, gets an empty heading.
forms::Listing requestPaymentListing(bool posted)
{
    return {QStringLiteral("SELECT RecordNumber, Payee, TinNumber, AmountDue, SpecialInstructiions, DatePrepared, Status, "
                           "SupplierID FROM tbInvReqPaymentHeader WHERE %1 ORDER BY RecordNumber DESC")
                .arg(posted ? QStringLiteral("Status = 'P'") : QStringLiteral("Status IS NULL")),
            {},
            {QStringLiteral("Rec. #"), QStringLiteral("Payee"), QStringLiteral("Tin Number"), QStringLiteral("Amount Due"),
             QStringLiteral("Special Instructions"), QStringLiteral("Date Prepared"), QStringLiteral("Status"), QString()}};
}

std::vector<db::Row> sp_Inv_LoadRequestPaymentHeader(db::Database& db)
{
    const forms::Listing l = requestPaymentListing(false);
    return db.select(l.sql, l.params);
}

std::vector<db::Row> sp_Inv_LoadRequestPaymentHeaderPosted(db::Database& db)
{
    const forms::Listing l = requestPaymentListing(true);
    return db.select(l.sql, l.params);
}

// Works in three steps: collect the RR/DR texts already on the supplier's other requests, read the
// supplier's posted non-correction reports of the given summary code with their net amount, then
// drop reports already requested or corrected down to nothing. Passing the request being edited
// keeps its own lines from hiding their reports; with 0, lines of every request numbered other
// than 0 count.
std::vector<db::Row> sp_inv_ReqPayment_Invoice(db::Database& db, const QString& supplierId, const QString& kind,
                                               qint64 request)
{
    // The reports already asked to be paid, by the RR/DR text their lines
    // hold; only the supplier's requests can hold its reports.
    QSet<QString> requested;
    // The supplier id is trimmed the same way for this query and for every parameter of the report
    // query.
    for (const db::Row& r : db.select(QStringLiteral("SELECT d.RRNumber FROM tbInvReqPaymentDetails d "
                                                     "JOIN tbInvReqPaymentHeader h ON h.RecordNumber = d.RecordNumber "
                                                     "WHERE h.SupplierID = ? AND d.RecordNumber <> ?"),
                                      {supplierId.trimmed(), request}))
        requested.insert(r.text(QStringLiteral("RRNumber")));
    // A report is worth what it received less what its posted corrections
    // took back (their lines are stored negative; taken as such whatever
    // their sign); one taken back in full is no longer to be paid.
    const std::vector<db::Row> reports = db.select(
        QStringLiteral("SELECT h.TransNum, h.InvoiceDate, COALESCE(r.Amount, 0) - COALESCE(c.Amount, 0) AS Amount, "
                       "h.RRNumber, h.TransDate, h.RecordNumber, h.PONumber, h.PODate, "
                       "CASE WHEN c.OldRecordNumber IS NULL THEN 0 ELSE 1 END AS Corrected "
                       "FROM tbInvRRHeader h "
                       "LEFT JOIN (SELECT d.RecordNumber, SUM(d.TotalNetCost) AS Amount FROM tbInvRRDetails d "
                       "           JOIN tbInvRRHeader o ON o.RecordNumber = d.RecordNumber "
                       "           WHERE o.SupplierID = ? AND o.SummaryCode = ? GROUP BY d.RecordNumber) r "
                       "  ON r.RecordNumber = h.RecordNumber "
                       "LEFT JOIN (SELECT k.OldRecordNumber, SUM(ABS(d.TotalNetCost)) AS Amount FROM tbInvRRHeader k "
                       "           LEFT JOIN tbInvRRDetails d ON d.RecordNumber = k.RecordNumber "
                       "           WHERE k.Status = 'P' AND COALESCE(k.CorrectionEntry, 0) <> 0 "
                       "           AND k.OldRecordNumber IN (SELECT RecordNumber FROM tbInvRRHeader "
                       "                                     WHERE SupplierID = ? AND SummaryCode = ?) "
                       "           GROUP BY k.OldRecordNumber) c "
                       "  ON c.OldRecordNumber = h.RecordNumber "
                       "WHERE h.SupplierID = ? AND h.SummaryCode = ? AND h.Status = 'P' "
                       "AND COALESCE(h.CorrectionEntry, 0) = 0 "
                       "ORDER BY h.TransDate, h.RecordNumber"),
        {supplierId.trimmed(), kind, supplierId.trimmed(), kind, supplierId.trimmed(), kind});
    // Output column names in the order of the values placed in each row below; InvoiceNumber comes
    // from TransNum and RRDate from TransDate.
    const QStringList names{QStringLiteral("InvoiceNumber"), QStringLiteral("InvoiceDate"), QStringLiteral("Amount"),
                            QStringLiteral("RRNumber"),      QStringLiteral("RRDate"),      QStringLiteral("RecordNumber"),
                            QStringLiteral("PONumber"),      QStringLiteral("PODate")};
    std::vector<db::Row> out;
    for (const db::Row& r : reports) {
        const QString rrNumber = r.text(QStringLiteral("RRNumber"));
        const QString rrDate = shownDate(r.value(QStringLiteral("TransDate")));
        // A report counts as requested only when a stored line holds exactly its number, " / ",
        // then its date in the shown pattern; any other spacing or date form does not match and
        // the report is offered again.
        if (requested.contains(rrNumber + QStringLiteral(" / ") + rrDate))
            continue;
        // A report received at 1,000.00 whose posted corrections took back 1,000.00 nets 0 and,
        // being corrected, is dropped; a report with no correction stays even at 0 or below.
        const Money amount = Money::fromDouble(r.number(QStringLiteral("Amount")));
        if (r.flag(QStringLiteral("Corrected")) && amount <= Money())
            continue;
        // Amount is stored as a Money variant, which invoiceChoiceOf reads back with
        // value<Money>().
        out.emplace_back(names, QVariantList{r.text(QStringLiteral("TransNum")),
                                             shownDate(r.value(QStringLiteral("InvoiceDate"))),
                                             QVariant::fromValue(amount),
                                             rrNumber, rrDate, r.integer(QStringLiteral("RecordNumber")),
                                             r.text(QStringLiteral("PONumber")),
                                             shownDate(r.value(QStringLiteral("PODate")))});
    }
    return out;
}

// Expects a row built by sp_inv_ReqPayment_Invoice: Amount must hold a Money and is rounded to 2
// places, and the dates are already shown text, copied as they are.
InvoiceChoice invoiceChoiceOf(const db::Row& r)
{
    InvoiceChoice c;
    c.invoiceNumber = r.text(QStringLiteral("InvoiceNumber"));
    c.invoiceDate = r.text(QStringLiteral("InvoiceDate"));
    c.amount = r.value(QStringLiteral("Amount")).value<Money>().rounded(2);
    c.rrNumber = r.text(QStringLiteral("RRNumber"));
    c.rrDate = r.text(QStringLiteral("RRDate"));
    c.poNumber = r.text(QStringLiteral("PONumber"));
    c.poDate = r.text(QStringLiteral("PODate"));
    return c;
}

// For an edit the update goes only through model::claimOpenedDocument with the key and loaded
// version, and its result is returned; a new request is inserted under the number the caller
// already chose, and 0 is returned.
qint64 sp_Inv_InsertUpdate_RequestPaymentHeader(db::Database& db, const RequestHeader& h, bool newRequest)
{
    using model::nullIfEmpty;
    // Empty texts are stored as NULL, the supplier id after trimming; the two dates go through
    // db::toDb.
    const model::Columns values{{QStringLiteral("SupplierID"), nullIfEmpty(h.supplierId.trimmed())},
                                {QStringLiteral("Payee"), nullIfEmpty(h.payee)},
                                {QStringLiteral("TinNumber"), nullIfEmpty(h.tinNumber)},
                                {QStringLiteral("AmountDue"), nullIfEmpty(h.amountDue)},
                                {QStringLiteral("DatePrepared"), db::toDb(h.datePrepared)},
                                {QStringLiteral("DueDate"), db::toDb(h.dueDate)},
                                {QStringLiteral("SpecialInstructiions"), nullIfEmpty(h.specialInstructions)},
                                {QStringLiteral("RequestedBy"), nullIfEmpty(h.requestedBy)},
                                {QStringLiteral("RecommendedBy"), nullIfEmpty(h.recommendedBy)},
                                {QStringLiteral("ApprovedBy"), nullIfEmpty(h.approvedBy)},
                                {QStringLiteral("RecievedBy"), nullIfEmpty(h.receivedBy)},
                                {QStringLiteral("RFPNumber"), nullIfEmpty(h.rfpNumber)}};
    // A posted request is never rewritten, nor one deleted meanwhile saved again.
    if (!newRequest)
        return model::claimOpenedDocument(db, RequestHeaders, {h.recordNumber, h.rowVersion}, SaveSource, values);
    // model::keyed adds RecordNumber to the columns, so the number must already be assigned before
    // this insert.
    model::BusinessObject::insertRow(db, Header, model::keyed(QStringLiteral("RecordNumber"), h.recordNumber, values));
    return 0;
}

// Only inserts, never updates, so saveRequestPayment deletes the old lines first; the amount is
// rounded to 2 places, a missing one stored as a default Money, and an empty user id as NULL.
void sp_Inv_InsertUpdate_RequestPaymentDetails(db::Database& db, qint64 recordNumber, const RequestLine& line,
                                               const QString& userId)
{
    db.exec(QStringLiteral("INSERT INTO tbInvReqPaymentDetails (RecordNumber, Invoice, RRNumber, PONumber, CBPNumber, "
                           "Amount, UserID) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {recordNumber, line.invoice, line.rrNumber, line.poNumber, line.cbpNumber,
             QVariant::fromValue(line.amount.value_or(Money()).rounded(2)), model::nullIfEmpty(userId)});
}

qint64 saveRequestPayment(db::Database& db, const RequestHeader& header, const std::vector<RequestLine>& lines,
                          const QString& userId)
{
    // The version check and the field checks run once, before the transaction, and are not
    // repeated when an attempt is retried; the header write inside still passes the loaded
    // version.
    model::checkOpenedDocument(db, RequestHeaders, {header.recordNumber, header.rowVersion}, SaveSource);
    checkRequest(header, lines);
    // Each attempt starts again from the caller's header, so a retried save draws a fresh number
    // instead of reusing one from an attempt that did not commit.
    return db::retrying(db, [&]() -> qint64 {
        db::Transaction tx(db);
        RequestHeader stored = header;
        // Any number of 0 or below means a new request.
        const bool newRequest = stored.recordNumber <= 0;
        if (newRequest)
            stored.recordNumber = db::nextRecordNumber(db, Header);
        sp_Inv_InsertUpdate_RequestPaymentHeader(db, stored, newRequest);
        // The lines are replaced wholesale: every stored line is deleted, then only those for
        // which isLine() holds are inserted in the given order, so blank rows are not kept.
        db.exec(QStringLiteral("DELETE FROM tbInvReqPaymentDetails WHERE RecordNumber = ?"), {stored.recordNumber});
        for (const RequestLine& l : lines)
            if (l.isLine())
                sp_Inv_InsertUpdate_RequestPaymentDetails(db, stored.recordNumber, l, userId);
        tx.commit();
        return stored.recordNumber;
    });
}

// RowVersion is returned with the rest so it can be sent back as RequestHeader::rowVersion on the
// next save.
std::optional<db::Row> requestPaymentHeader(db::Database& db, qint64 recordNumber)
{
    return db.selectOne(QStringLiteral("SELECT RecordNumber, Payee, TinNumber, AmountDue, DatePrepared, DueDate, "
                                       "SpecialInstructiions, RequestedBy, RecommendedBy, ApprovedBy, RecievedBy, "
                                       "RFPNumber, Status, SupplierID, RowVersion FROM tbInvReqPaymentHeader "
                                       "WHERE RecordNumber = ?"),
                        {recordNumber});
}

std::vector<RequestLine> requestPaymentLines(db::Database& db, qint64 recordNumber)
{
    std::vector<RequestLine> out;
    for (const db::Row& r : db.select(QStringLiteral("SELECT Invoice, RRNumber, PONumber, CBPNumber, Amount "
                                                     "FROM tbInvReqPaymentDetails WHERE RecordNumber = ? ORDER BY RowID"),
                                      {recordNumber})) {
        RequestLine l;
        l.invoice = r.text(QStringLiteral("Invoice"));
        l.rrNumber = r.text(QStringLiteral("RRNumber"));
        l.poNumber = r.text(QStringLiteral("PONumber"));
        l.cbpNumber = r.text(QStringLiteral("CBPNumber"));
        // An Amount stored as NULL leaves the line's amount empty rather than 0.
        if (!r.isNull(QStringLiteral("Amount")))
            l.amount = r.money(QStringLiteral("Amount"));
        out.push_back(l);
    }
    return out;
}

namespace {

// Claims the pending request (false when it is posted or gone), then does
// the rest, in one transaction.
Outcome claimRequest(db::Database& db, const std::function<bool()>& claim, const std::function<void()>& rest = {})
{
    return db::retrying(db, [&]() -> Outcome {
        db::Transaction tx(db);
        // A failed claim returns before commit, and the rest never runs.
        if (!claim())
            return Outcome::AlreadyPosted;
        if (rest)
            rest();
        tx.commit();
        return Outcome::Done;
    });
}

} // namespace

Outcome postRequestPayment(db::Database& db, qint64 recordNumber)
{
    // Posting is the claim alone, made against RequestHeaders, whose condition is Status IS NULL.
    return claimRequest(db, [&] { return model::claimForPosting(db, RequestHeaders, recordNumber); });
}

Outcome deleteRequestPayment(db::Database& db, qint64 recordNumber)
{
    return claimRequest(
        db,
        [&] {
            // Deleting the header is itself the claim: exactly one row must go, which happens only
            // while the request is pending; its lines are deleted afterwards in the same
            // transaction.
            return db.exec(QStringLiteral("DELETE FROM tbInvReqPaymentHeader WHERE RecordNumber = ? AND Status IS NULL"),
                           {recordNumber})
                   == 1;
        },
        [&] { db.exec(QStringLiteral("DELETE FROM tbInvReqPaymentDetails WHERE RecordNumber = ?"), {recordNumber}); });
}

} // namespace receiving_docs
