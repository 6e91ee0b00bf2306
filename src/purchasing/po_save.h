#pragma once

#include "db/Database.h"
#include "model/RowVersions.h"
#include "purchasing/po_line_math.h"

#include <QDateTime>
#include <QString>
#include <vector>

// Saving a purchase order, its numbering and its cancellation: each one
// transaction that fully happens or leaves nothing. No widget here.
namespace purchasing {

// The header of an order as the entry window holds it at save time.
struct POHeaderValues {
    QString poNumber;      // as shown; "New" and a KOVA preview are never stored
    QString supplierId;
    QDateTime orderDate;
    QString locationId;
    QString requisitioner;
    QString rivNumber;
    QDateTime rivDate;
    Money totalCost;       // the gross of the lines saved
    QString remarks;
    qint64 termsId = 0;
    QDateTime cancelDate;
    QString footer;
    bool vat = false;
    bool accredited = false;
    bool delivered = false;
    qint64 procurementId = 0;
    qint64 currencyId = 0;
    double discount = 0;   // header percent
    bool isEP = false;
    QString invoiceNumber;
    Money fixedDiscount;
    QString userId;        // the user saving
};

// The procedures behind the save, in the caller's transaction. A new
// header takes the record number it is given and the number given, status
// 'U'; `employeeId` is stored only when the number was the server's.
void sp_Inv_SavePOHeader(db::Database& db, qint64 recordNumber, const QString& poNumber, const POHeaderValues& h,
                         const QString& employeeId);
// The stored order headers as a save claims them: open ('U'), or "P.O. can
// not be saved because it has been processed."; the refusal of one changed
// meanwhile names the user who saved it.
extern const model::DocumentTable POHeaders;

// Rewrites the header of an order as loaded at `version`, while it is open
// (model::claimOpenedDocument): processed, deleted or changed meanwhile, it
// is refused (app::Refusal). Returns the header's new version.
qint64 sp_Inv_SaveEditedPOHeader(db::Database& db, qint64 recordNumber, qint64 version, const POHeaderValues& h);
// One line of the order, open ('U'), under its sequence number.
void sp_Inv_SavePODetails(db::Database& db, qint64 recordNumber, const QString& poNumber, qint64 sequence,
                          const POLine& line, const QString& locationId);
void sp_Inv_SaveFreeGoods(db::Database& db, const QString& code, qint64 recordNumber, double quantity,
                          const QString& poNumber, Money totalCost);

// The next number of the series the server gives to "New": above both its
// counter and the highest stored number made of digits only, written in
// plain digits ("42").
QString nextServerPONumber(db::Database& db);
// The next number of the KOVA series ("2025-00042"), taken from ponumnew
// and advanced: the row is made at the first save (number 1 of the
// server's year), and a server year later than the row's starts again at 1
// under that year. A number some order already holds is passed over.
QString nextKovaPONumber(db::Database& db);

enum class SaveKind { New, ReOrder, Edit };
// Where a new order's number comes from.
enum class Numbering {
    Server, // "New": the server's series
    Typed,  // typed by the user (isPOEntered): checked against the stored
    Kova,   // KOVA's year series, whatever the window showed
};

struct POSaveRequest {
    SaveKind kind = SaveKind::New;
    Numbering numbering = Numbering::Server;
    // The order edited, or the old order of a re-order.
    qint64 recordNumber = 0;
    qint64 rowVersion = 0;     // the edited order's header as loaded
    POHeaderValues header;
    // Every row of the grids; the save takes the rows counted for the
    // order that hold a code, and the free goods with a description.
    std::vector<POLine> lines;
    std::vector<FreeLine> free;
};

enum class SaveOutcome {
    Saved,
    NumberUsed,    // the typed number is another order's
    NotOpen,       // the edited order, or a line of it, is no longer open
    ReOrderTaken,  // another re-order took a back order of the old order
};

struct SaveResult {
    SaveOutcome outcome = SaveOutcome::Saved;
    qint64 recordNumber = 0;
    QString poNumber;
    qint64 rowVersion = 0;     // the header's, for the next save of it
};

// What a save refuses before it writes anything (app::Refusal, naming the
// field): a typed number of blanks ("Please enter P.O. #"), a text longer
// than its column or holding what cannot be stored, a packing that is not a
// whole number of at least 1, a line's or free good's figures out of range
// (checkLineFigures, checkFreeFigures), the order's total past the money
// limit or a fixed discount above it.
void checkPurchaseOrder(const POSaveRequest& request);
// A line or free good whose code is no item of the master file.
void checkOrderedItems(db::Database& db, const POSaveRequest& request);

// The whole save in one transaction; a refusal writes nothing. An edited
// order is first checked to be still stored, open and as loaded, before any
// field (checkPurchaseOrder), and an order processed, deleted or changed at
// another workstation meanwhile throws app::Refusal saying which. A failure
// of the database throws db::Error after the rollback.
SaveResult savePurchaseOrder(db::Database& db, const POSaveRequest& request);

// The lines and free goods a save writes, in row order.
std::vector<const POLine*> linesToSave(const std::vector<POLine>& lines);
std::vector<const FreeLine*> freeToSave(const std::vector<FreeLine>& free);

// Cancels a saved order in one transaction: the header while it is open
// ('U') or back-ordered ('B') and none of its lines is served by a pending
// receiving report; its open and back-ordered lines become 'C', received
// lines stay.
enum class CancelOutcome { Cancelled, Refused };
CancelOutcome cancelPurchaseOrder(db::Database& db, qint64 recordNumber);

} // namespace purchasing
