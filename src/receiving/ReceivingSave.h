#pragma once

#include "receiving/ReceivingLines.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <vector>

namespace db {
class Database;
}

// Writing a receiving report: the header, its lines, the conversion requests
// and the status of the purchase-order lines it serves, in one transaction
// that fully happens or leaves nothing. Free of widgets: the entry window
// fills these records from its boxes and grid.
namespace receiving {

struct ReceivingHeader {
    qint64 recordNumber = 0;    // the report being edited; 0 for a new one
    qint64 rowVersion = 0;      // its header's version as loaded
    bool correction = false;
    QString rrNumber;           // a correction: the RR number of the corrected report
    qint64 oldRecordNumber = 0; // a correction: the corrected report
    QString approvedBy;         // the supervisor who verified a correction, when asked
    QString locationId;
    QString supplierId;
    QDateTime transDate;        // received; a new correction takes the server's time
    QString transNum;           // the invoice number
    QString poNumber;           // a report over several orders gets its "MULTIPLE" text here
    QDateTime invoiceDate;
    QDateTime poDate;
    QDateTime rivDate;
    QString rivNumber;
    QString requisitioner;
    QString remarks;
    qint64 poRecordNumber = 0;
    int purchaseType = 0;
    QString deliveryNum;
    QDate deliveryDate;
    int termsId = 0;            // 0: none
    QString purchaser;
    bool multiplePO = false;    // a new report over several orders: numbered by the save
    QString employeeCode;       // who saves: the conversion requests carry it
    QString site;               // ClientName
};

struct SavedReport {
    qint64 recordNumber = 0;
    QString poNumber;           // as stored ("MULTIPLE 7" for a report over several orders)
    qint64 rowVersion = 0;      // the header's, for the next save of it
};

// The text of a report over several orders numbered n: "MULTIPLE1" for the
// first, "MULTIPLE" and a blank before any later number.
QString multiplePOText(qint64 n);

// The number the next report over several orders would take, read without
// taking it: the save allocates its own when it writes the report.
qint64 nextMultiplePONumber(db::Database& db);

// Checks what the user typed before anything is written: every text fits
// its column and can be stored, every figure is a storable number, every
// line's discounts are within their limits. Refuses (app::Refusal) naming
// the field.
void checkReceivingReport(const ReceivingHeader& header, const std::vector<ReceivingLine>& lines);

// Saves the report in one transaction and returns where it went. A new
// report takes the next record number (one series with the returns) and,
// over several orders, the next multiple-order number; its invoice may not
// be that of another pending report of the supplier and type. An edited
// report is first checked to be still stored, pending and as loaded
// (model::checkOpenedDocument), before any of its fields, and is rewritten
// only while so: posted, deleted or changed at another workstation
// meanwhile, nothing is written and the refusal says which. The order lines the
// stored lines pointed to are given back before they are removed, and those
// of the kept lines marked served after they are written. A correction
// stores its quantities and totals negative and its approval. Throws
// app::Refusal or db::Error after rolling everything back.
SavedReport saveReceivingReport(db::Database& db, const ReceivingHeader& header,
                                const std::vector<ReceivingLine>& lines);

} // namespace receiving
