#pragma once

#include "app/forms/BuildFileWindow.h" // Listing
#include "db/Database.h"
#include "receiving_docs/frmReqPaymentLines.h"
#include "receiving_docs/ReceivingPosting.h" // Outcome

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

// Requests for payment as their list and entry window read and write them,
// free of widgets: the listings, the invoices a request may take, the save
// of header and lines in one transaction, posting and deleting.
namespace receiving_docs {

// The pending (Status NULL) or posted ('P') requests, newest first:
// RecordNumber, Payee, TinNumber, AmountDue, SpecialInstructiions,
// DatePrepared, Status, SupplierID.
forms::Listing requestPaymentListing(bool posted);
std::vector<db::Row> sp_Inv_LoadRequestPaymentHeader(db::Database& db);
std::vector<db::Row> sp_Inv_LoadRequestPaymentHeaderPosted(db::Database& db);

// The supplier's posted receiving reports ("PU") that are not corrections,
// one row each: InvoiceNumber, InvoiceDate, Amount (the sum of the lines'
// totals less what the posted corrections of the report took back),
// RRNumber, RRDate, RecordNumber, PONumber, PODate, the dates as
// "MM/dd/yyyy". A report that stands on a line of another request than
// `request` (its RR/DR text: number " / " date), and one its corrections
// took back in full, are left out.
std::vector<db::Row> sp_inv_ReqPayment_Invoice(db::Database& db, const QString& supplierId, const QString& kind,
                                               qint64 request = 0);
// One of those rows as a line takes it, its amount in cents.
InvoiceChoice invoiceChoiceOf(const db::Row& invoice);

struct RequestHeader {
    qint64 recordNumber = 0; // 0: a new request
    qint64 rowVersion = 0;   // the stored header's version as loaded
    QString payee;
    QString tinNumber;
    QString amountDue;       // as the box shows it
    QDate datePrepared;
    QDate dueDate;
    QString specialInstructions;
    QString requestedBy;
    QString recommendedBy;
    QString approvedBy;
    QString receivedBy;
    QString rfpNumber;
    QString supplierId;
};

// The amount due when its text is a figure (thousands separators allowed),
// which the window shows in money's form; none for any other text, kept as
// typed.
std::optional<double> amountDueFigure(const QString& text);

// The header procedure: a new request's header inserted pending, or the
// stored one rewritten as loaded (model::claimOpenedDocument): posted ("This
// document has already been posted."), deleted or changed meanwhile, it is
// refused. Returns the header's version.
qint64 sp_Inv_InsertUpdate_RequestPaymentHeader(db::Database& db, const RequestHeader& header,
                                                bool newRequest = false);
// One line of the request.
void sp_Inv_InsertUpdate_RequestPaymentDetails(db::Database& db, qint64 recordNumber, const RequestLine& line,
                                               const QString& userId);

// Saves header and lines in one transaction that fully happens or leaves
// nothing; a new request takes the next number of a counter above the
// highest stored. An edited request is first checked to be still stored,
// pending and as loaded, before any of its fields. Texts too long for their
// columns are refused naming the field, and an amount due that is a figure
// past the money limit. Returns the request's number.
qint64 saveRequestPayment(db::Database& db, const RequestHeader& header, const std::vector<RequestLine>& lines,
                          const QString& userId);

// A stored request: its header (Status included) and its lines in the
// order they were saved.
std::optional<db::Row> requestPaymentHeader(db::Database& db, qint64 recordNumber);
std::vector<RequestLine> requestPaymentLines(db::Database& db, qint64 recordNumber);

// Marks a pending request posted; AlreadyPosted when it is not pending.
Outcome postRequestPayment(db::Database& db, qint64 recordNumber);
// Deletes a pending request with its lines; AlreadyPosted when it is not
// pending.
Outcome deleteRequestPayment(db::Database& db, qint64 recordNumber);

} // namespace receiving_docs
