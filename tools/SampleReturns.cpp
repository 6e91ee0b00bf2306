/*
 * Adds supplier returns and payment requests to the sample through the program's receiving and
 * return code. Two further deliveries of the main supplier are posted to the pharmacy. Part of an
 * earlier delivery, invoice SI-10231, is saved as a return, and payment requests are saved for two
 * invoices, with the first one posted. The deliveries must be posted before the requests, because
 * a request only finds invoices the supplier has posted.
 */
#include "SampleReturns.h"

#include "RowWriter.h"
#include "model/ReceivingDocuments.h"
#include "receiving_docs/ReceivingPosting.h"
#include "receiving_docs/req_payment_procedures.h"
#include "transfers/frmReturnToSupplierRules.h"
#include "transfers/return_procedures.h"

#include <stdexcept>

namespace sampledata {

namespace {

using dbtool::RowWriter;

const QString Pharmacy = QStringLiteral("19");
const QString Supplier = QStringLiteral("1");
const QString Clerk = QStringLiteral("CLERK01");

// A delivery of the main supplier to the pharmacy, received and posted:
// `packs` of each item at its list cost.
void postDelivery(db::Database& db, const QString& invoice, const QString& order, const QDateTime& when,
                  const std::vector<std::pair<QString, double>>& packs)
{
    // The receipt's record number, shared by its header and its lines.
    const qint64 n = model::nextReceivingRecordNumber(db);
    // A PU receipt numbered New, invoiced a day before receipt and ordered ten days before.
    RowWriter(db, QStringLiteral("tbInvRRHeader"),
              {"RecordNumber", "SummaryCode", "RRNumber", "LocationID", "SupplierID", "TransDate", "TransNum",
               "PONumber", "PORecordNumber", "PU_ID", "InvoiceDate", "PODate", "EmergencyPurchase", "CorrectionEntry"})
        .insert({n, QStringLiteral("PU"), QStringLiteral("New"), Pharmacy, Supplier, when, invoice, order, 0, 1,
                 when.addDays(-1), when.addDays(-10), 0, 0});
    RowWriter lines(db, QStringLiteral("tbInvRRDetails"),
                    {"RecordNumber", "ItemID", "Quantity", "Packing", "ListCost", "NetCost", "TotalNetCost",
                     "AverageCost", "LotNumber", "ExpirationDate", "Regular", "isADS", "isUpdateAllLoc"});
    // Net cost is per piece: a list cost of 120 with packing 10 gives 12, and 3 packs total 360.
    // The lot number ends in the item code's last two characters.
    for (const auto& [item, quantity] : packs) {
        const db::Row m = *db.selectOne(QStringLiteral("SELECT Packing, ListCost FROM tbInvMaster WHERE ItemID = ?"),
                                        {item});
        const double packing = double(std::max<qint64>(1, m.integer(QStringLiteral("Packing"))));
        const double listCost = m.number(QStringLiteral("ListCost"));
        lines.insert({n, item, quantity, packing, listCost, listCost / packing, listCost * quantity,
                      QVariant::fromValue(Money::fromDouble(listCost / packing)),
                      QStringLiteral("L26B") + item.right(2), QDateTime(QDate(2028, 3, 31), QTime(0, 0)), 1, 0,
                      QStringLiteral("N")});
    }
    // Posted by the clerk one hour after the receipt time.
    receiving_docs::PostingContext posting;
    posting.userId = Clerk;
    posting.moment = when.addSecs(3600);
    receiving_docs::postDocument(db, n, QStringLiteral("PU"), posting);
}

// A request of the supplier for the one invoice given, as its entry saves it.
qint64 requestFor(db::Database& db, const QString& invoice, const QDate& prepared, const QString& rfp,
                  const QString& instructions)
{
    receiving_docs::RequestLines lines;
    // Of the supplier's PU invoices offered for payment, only the one named is taken.
    for (const db::Row& r : receiving_docs::sp_inv_ReqPayment_Invoice(db, Supplier, QStringLiteral("PU")))
        if (r.text(QStringLiteral("InvoiceNumber")) == invoice)
            lines.add(receiving_docs::invoiceChoiceOf(r));
    // Throws when the invoice is absent or not offered, which stops the load.
    if (lines.lines().empty())
        throw std::logic_error("the sample has no posted delivery for its request");
    receiving_docs::RequestHeader h;
    h.payee = db.scalar(QStringLiteral("SELECT SupplierName FROM tbInvSupplier WHERE SupplierID = ?"), {Supplier})
                  .toString();
    h.tinNumber = QStringLiteral("004-512-889-000");
    // Amount due comes from the chosen invoice lines.
    h.amountDue = lines.amountDue();
    h.datePrepared = prepared;
    h.dueDate = prepared.addDays(30);
    h.specialInstructions = instructions;
    h.requestedBy = Clerk;
    h.recommendedBy = Clerk;
    h.approvedBy = QStringLiteral("ADMIN");
    h.rfpNumber = rfp;
    h.supplierId = Supplier;
    // Returns the saved request's number, which postRequestPayment uses.
    return receiving_docs::saveRequestPayment(db, h, lines.lines(), Clerk);
}

} // namespace

void loadReturnsAndPaymentRequests(db::Database& db)
{
    // The supplier's drugs kept at the pharmacy that came in packs: the
    // first four arrived with the January delivery.
    std::vector<QString> drugs;
    // The first six such items by ItemID. Fewer than six ends the load.
    for (const db::Row& r : db.select(QStringLiteral("SELECT m.ItemID FROM tbInvMaster m JOIN tbInvent i ON i.ItemID = "
                                                     "m.ItemID AND i.LocationID = ? WHERE m.SupplierID = ? "
                                                     "AND m.Packing > 1 ORDER BY m.ItemID LIMIT 6"),
                                      {Pharmacy, Supplier}))
        drugs.push_back(r.text(QStringLiteral("ItemID")));
    if (drugs.size() < 6)
        throw std::logic_error("the sample catalog has too few items for the sample returns");
    // Items 4 and 5 arrive on 16 February, and item 4 again on 2 March.
    postDelivery(db, QStringLiteral("SI-10388"), QStringLiteral("PH-2026-0009"),
                 QDateTime(QDate(2026, 2, 16), QTime(10, 0)), {{drugs[4], 3}, {drugs[5], 2}});
    postDelivery(db, QStringLiteral("SI-10415"), QStringLiteral("PH-2026-0011"),
                 QDateTime(QDate(2026, 3, 2), QTime(9, 15)), {{drugs[4], 2}});

    // Pieces of the January delivery going back, waiting to be posted.
    const db::Row received = *db.selectOne(
        QStringLiteral("SELECT d.ItemID, d.NetCost, d.LotNumber, d.ExpirationDate FROM tbInvRRDetails d "
                       "JOIN tbInvRRHeader h ON h.RecordNumber = d.RecordNumber "
                       "WHERE h.TransNum = 'SI-10231' AND h.SummaryCode = 'PU' AND d.ItemID = ?"),
        {drugs[3]});
    transfers::ReturnLine line;
    line.itemId = received.text(QStringLiteral("ItemID"));
    line.unitCost = received.number(QStringLiteral("NetCost"));
    // Six pieces at the received net cost, with the total rounded by the return rules.
    line.quantity = 6;
    line.total = transfers::ComputeRoundedLineTotal(line.unitCost, line.quantity);
    line.expiry = received.dateTime(QStringLiteral("ExpirationDate")).date();
    line.lot = received.text(QStringLiteral("LotNumber"));
    transfers::ReturnDocument returned;
    returned.locationId = Pharmacy;
    returned.supplierId = Supplier;
    returned.transDate = QDateTime(QDate(2026, 2, 18), QTime(15, 30));
    returned.documentNumber = QStringLiteral("CM-00003");
    returned.invoiceNumber = QStringLiteral("SI-10231");
    returned.remarks = QStringLiteral("WRONG STRENGTH, SUPPLIER'S PICKUP ON FRIDAY");
    // Saved only, not posted.
    transfers::SaveReturn(db, returned, {line});

    // The January delivery is paid for; the February one is asked to be.
    receiving_docs::postRequestPayment(db, requestFor(db, QStringLiteral("SI-10231"), QDate(2026, 1, 26),
                                                      QStringLiteral("RFP-2026-0001"), QStringLiteral("PAY BY CHECK")));
    requestFor(db, QStringLiteral("SI-10388"), QDate(2026, 2, 20), QStringLiteral("RFP-2026-0002"),
               QStringLiteral("PAY BY CHECK; RELEASE TO THE SUPPLIER'S COLLECTOR ONLY"));
}

} // namespace sampledata
