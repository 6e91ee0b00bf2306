#pragma once

#include <QString>

namespace db {
class Database;
}

// Small questions the entry windows ask the database while the user types a
// document.
namespace app {

// True unless a pending receiving report of that supplier, document number
// and purchase type exists; true at once for an empty number.
bool IsRRPosted(db::Database& db, const QString& documentNumber, const QString& supplierId, int purchaseType);
// True unless a pending stock transfer with that number exists; true at once
// for an empty number.
bool IsWithdrawalPosted(db::Database& db, const QString& documentNumber);

// The quantity the database reports for an item under a document at a
// location, at two decimals; 0 when it reports nothing. Mode 1: the document
// is a receiving report or return (its stock-card quantity); any other mode:
// the document is a purchase order (the quantity already received, per order
// line at site WESK).
double GetQtyFromStock(db::Database& db, const QString& itemId, const QString& document, const QString& locationId,
    const QString& movementCode, int mode, qint64 sequenceNumber);

// Whether the item is tracked by lot number; false for an unknown item.
bool IsItemWithLot(db::Database& db, const QString& itemId);

// The code of the item bearing this barcode, or the text itself when no
// item bears it (it is then taken as an item code).
QString BarcodeToItemID(db::Database& db, const QString& code);

// Whether an item of the master has this code.
bool IsItemCode(db::Database& db, const QString& code);

// Whether another item than itemId already bears the barcode; says so with
// "Barcode already assigned to (<code>) <name>.".
bool IsBarcodeTaken(db::Database& db, const QString& barcode, const QString& itemId);

// The purchase-order number as stored, whatever the letter case typed; the
// text itself when no order has it.
QString GetPONumber(db::Database& db, const QString& number);

} // namespace app
