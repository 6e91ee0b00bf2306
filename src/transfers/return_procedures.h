#pragma once

#include "db/Database.h"
#include "transfers/frmReturnToSupplierLines.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

// Returns to supplier as the return entry reads and writes them: a document
// of kind "RS" in the receiving tables, its credit-memo number, and its
// save in one transaction. Free of widgets.
namespace transfers {

// The next credit-memo number, "CM-" and seven digits: after the last one
// handed out (tbInvCreditMemoNumber, which it then holds) and after the
// highest such number a return carries. Call inside the saving
// transaction: the counter row keeps two savers apart.
QString sp_Inv_GetLastCreditMemoNum(db::Database& db);

// The header of a stored return: LocationID, Location, SupplierID,
// SupplierName, TransDate, TransNum, InvNum, CorrectionEntry, Remarks.
std::optional<db::Row> returnHeader(db::Database& db, qint64 recordNumber);
// Its lines in the order they were saved, sizes unsigned: Code, ItemName
// (name, a blank and the description), NetCost, Qty, ExpirationDate,
// LotNumber.
std::vector<ReturnLine> returnLines(db::Database& db, qint64 recordNumber);

struct ReturnDocument {
    qint64 recordNumber = 0;   // the stored return being edited; 0 for a new one
    qint64 rowVersion = 0;     // its header's version as loaded
    QString locationId;
    QString supplierId;
    QDateTime transDate;
    QString documentNumber;    // "CM No."
    bool automaticNumber = false; // IsRSAutomatic: a new return draws its number
    QString invoiceNumber;     // "Inv.No.", the returned receipt
    bool correction = false;   // its lines are stored negative
    QString remarks;
};

struct SavedReturn {
    qint64 recordNumber = 0;
    QString documentNumber;
    qint64 rowVersion = 0;     // the header's, for the next save of it
};

// Saves the return in one transaction that fully happens or leaves nothing.
// A new return takes the next record number of the receiving series and,
// with an automatic number, the next credit memo. A stored return is first
// checked to be still stored, pending and as loaded, before any of its
// fields, and is rewritten only while so: posted ("This document has
// already been posted."), deleted or changed at another workstation
// meanwhile, nothing is written and the refusal says which; one deleted
// meanwhile is never saved again as a new one. No other pending return may carry the same trimmed number
// ("Reference # is already selected. Please choose another #"); posted
// ones may, as corrections reuse theirs. Apostrophes of the remarks become
// backquotes. Throws app::Refusal or db::Error after rolling back.
SavedReturn SaveReturn(db::Database& db, const ReturnDocument& document, const std::vector<ReturnLine>& lines);

} // namespace transfers
