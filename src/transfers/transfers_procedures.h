#pragma once

#include "db/Database.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <vector>

namespace movements {
struct Transfer;
}

// The database procedures of the stock transfers, in C++. Each runs on the
// caller's connection and inside the caller's transaction; every value is
// bound.
namespace transfers {

// ---------------------------------------------------------------- documents

// Creates the header of a new pending document under the record number.
// A number of "New" becomes the source's next number: its WDPrefix, a dash
// and six digits, from the source's WDCounter (already stepped by the save)
// where the hospital counts transfers per location, else from a counter per
// prefix above the highest number of that prefix stored. Returns the
// number stored. The two spellings differ only in where the number stands.
QString sp_inv_saveWDHeader(db::Database& db, qint64 recordNumber, const QString& locationId,
                            const QString& targetLocationId, const QDateTime& transDate, const QString& transNum,
                            bool correction, const QDateTime& postingDate);
QString sp_inv_saveWDHeader_New(db::Database& db, qint64 recordNumber, const QString& locationId,
                                const QString& targetLocationId, const QDateTime& transDate, bool correction,
                                const QDateTime& postingDate, const QString& transNum);

// The conversion tag of one line: the item is to arrive as its conversion
// code (sp_Inv_GetTransCode_WPosting), or broken into its kit's items.
// The quantity is the line's as stored (negative on a correction).
void sp_inv_InsertTransfer_WPosting(db::Database& db, const QString& itemId, const QString& locationId,
                                    qint64 recordNumber, double quantity, const QString& employeeCode,
                                    const QString& targetLocationId);
void sp_inv_WDInsertKitConvert(db::Database& db, const QString& itemId, const QString& locationId,
                               const QString& targetLocationId, qint64 recordNumber, double quantity,
                               const QString& employeeCode);

// The document's lines in grid order: ItemID, ItemName (name and
// description), Quantity, UnitCost, Total, ForRetail, isADS, ExpiryDate
// ("MM/dd/yyyy", "" for none), isTrans, isTransKit; the flags "Y" / "N".
std::vector<db::Row> sp_Inv_Load_WithdrawalDetails(db::Database& db, qint64 recordNumber);

// The item the line's item converts into when it moves from the source to
// the target: its TransCode at the target, else at the source. One row,
// ItemID and Item (its name), or none.
std::vector<db::Row> sp_Inv_GetTransCode_WPosting(db::Database& db, const QString& itemId, const QString& source,
                                                  const QString& target);

// The posted transfers carrying the number, latest first: TransDate,
// LocationID, Location, TargetLocationID, TargetLocation.
std::vector<db::Row> sp_Inv_GetWithdrawHeader(db::Database& db, const QString& transNum);

// ---------------------------------------------------------------- posting

// The conversion tags of the document not applied yet, one row each in the
// order saved: RowID, SourceItem, ReceivingItem, SourceLocation,
// DocumentNo, QtyTransferred (in the source item's stock unit), Packing
// (the source item's master packing), AveCostSource, AveCostRec,
// ListCostSource, ListCostRec, UserID, TargetLocation. What arrives is
// movements::conversionQuantities' of these.
std::vector<db::Row> sp_Inv_GetWDTransDetails(db::Database& db, qint64 recordNumber);
std::vector<db::Row> sp_Inv_GetWDKitTransDetails(db::Database& db, qint64 recordNumber);

// Applies one tag where the stock arrives: the source item's quantity comes
// in at the target as the receiving item, or as the kit's items, by the
// conversion rule (`stockUnits`: IsCanConvert), valued at the source's
// average; the tag is marked applied. False, with nothing done, when the
// tag was applied already.
bool sp_Inv_WithdrawalPosting_Auto(db::Database& db, const movements::Transfer& transfer, const db::Row& tag,
                                   bool stockUnits);
bool sp_Inv_WithdrawalPosting_Auto_Kit(db::Database& db, const movements::Transfer& transfer, const db::Row& tag,
                                       bool stockUnits);

// A "WD" row per line of the document at the source.
void sp_Inv_Insert_Withdrawal_WD(db::Database& db, const movements::Transfer& transfer, qint64 recordNumber);
// An "RT" row per line at the target, but for the lines whose item this
// posting already brought in converted.
void sp_Inv_Insert_Withdrawal_RT(db::Database& db, const movements::Transfer& transfer, qint64 recordNumber,
                                 const QSet<QString>& convertedItems, const QSet<QString>& brokenKits);

// ---------------------------------------------------------------- requests

// The open requests (status other than "P") whose source location is
// granted to the user, oldest first: DocumentNumber, Location (source),
// TLocation (target), TransDate, TransNum, Kind ("CORRECTION" or "").
// A request number restricts the list to that request.
std::vector<db::Row> sp_Inv_ListofWithdrawalRequest(db::Database& db, const QString& requestNumber,
                                                    const QString& employeeCode);
// The request's lines for the picker: ItemID, ItemName, Quantity,
// UnitCost, Total, ForRetail.
std::vector<db::Row> sp_Inv_GetInventoryRequestDetails(db::Database& db, const QString& requestNumber);
// The request's header for a new transfer: LocationID, Location,
// TargetLocationID, TLocation, TransNum, TransDate, CorrectionEntry.
std::vector<db::Row> sp_Inv_GetRequestHeader(db::Database& db, const QString& requestNumber);
// The request's lines as transfer lines: ItemID, ItemName, Quantity,
// UnitCost, Total, ForRetail, isADS, ExpiryDate, isTrans (flags "Y" / "N",
// the expiry "MM/dd/yyyy" or "").
std::vector<db::Row> sp_Inv_GetRequestDetails(db::Database& db, const QString& requestNumber);
// Marks the request processed by the user now. Whatever its status was:
// answering a processed request again takes the later date and user.
void markRequestProcessed(db::Database& db, const QString& requestNumber, const QString& employeeCode);

// ---------------------------------------------------------------- issued transfers

// Posted transfers that are not correction entries, from the location (or
// to the target), whose number begins with the search text (letter case
// aside), one row each: TransNum, TransDate ("MM/dd/yyyy"), Amount (the
// lines' quantity x unit cost), Destination (the target's name),
// TargetLocationID (as stored, trimmed), RecordNumber; by number, the
// latest first among equal numbers.
std::vector<db::Row> sp_Inv_IssuanceList(db::Database& db, const QString& locationId, const QString& search);
std::vector<db::Row> sp_Inv_IssuanceListByTargetLocation(db::Database& db, const QString& targetLocationId,
                                                        const QString& search);
// The lines of one such transfer, by its record number: ItemName,
// Quantity, Amount, ItemID.
std::vector<db::Row> sp_Inv_IssuanceListDetails(db::Database& db, const QString& locationId, qint64 recordNumber);
std::vector<db::Row> sp_Inv_IssuanceListDetailsByTargetLocation(db::Database& db, const QString& targetLocationId,
                                                               qint64 recordNumber);

// ---------------------------------------------------------------- item to item

// Converts Q of the source item into R of its receiving item at the
// location, in one transaction: "WD" of the source, "RT" of the receiving
// item, both at the moment given, naming the location and the document.
// The receiving item's average takes Q x the source's average / R as the
// cost of what came, the averages read in the transaction. Refuses
// (app::Refusal) unless Q and R are whole and above 0; throws
// movements::NotStocked when either item has no row at the location.
void sp_Inv_Update_ItemToItemWithdrawal(db::Database& db, const QString& sourceItem, const QString& receivingItem,
                                        const QString& locationId, const QString& documentNumber,
                                        const QDateTime& moment, double quantityTransferred,
                                        double quantityReceived, const QString& userId);

} // namespace transfers
