#pragma once

#include "model/RowVersions.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace db {
class Database;
}

// A stock transfer document as the entry window keeps it, and its save and
// load: the header, the lines and the conversions they ask for, written in
// one transaction that fully happens or leaves nothing. Free of widgets.
namespace transfers {

// The number shown for a document the save numbers.
inline const QString NewNumber = QStringLiteral("New");

// The stored transfer headers, as a save claims them.
extern const model::DocumentTable TransferHeaders;

struct TransferHeader {
    qint64 recordNumber = 0;    // the document being edited; 0 for a new one
    qint64 rowVersion = 0;      // its header's version as loaded
    QString transNum;           // the number typed, or "New" where the save numbers documents
    QDateTime transDate;
    QString locationId;         // source
    QString targetLocationId;
    bool correction = false;    // takes back quantities of a posted transfer of that number
    QDateTime postingDate;      // invalid: none
    // Filled from the window's names when loaded; not saved.
    QString location;
    QString targetLocation;
};

struct TransferLine {
    QString itemId;
    QString itemName;
    double quantity = 0;        // as typed; a correction stores it negative
    double unitCost = 0;
    bool forRetail = true;
    bool ads = false;
    QDate expiry;               // invalid: no expiry
    bool transfer = false;      // convert into the item's conversion code at posting
    bool transferKit = false;   // break the kit into its items at posting

    double total() const { return quantity * unitCost; }
    bool isLine() const { return !itemId.trimmed().isEmpty(); }
};

// What the save needs of the session.
struct SaveContext {
    QString employeeCode;       // who saves: conversion tags and the request carry it
    bool perLocation = false;   // isWDPerLocation: new documents step their source's counter
    bool numberLast = false;    // IsWDEntered: new headers go through the procedure with the number last
    QString approvedBy;         // the supervisor who verified a correction; "" when none was asked
    QString requestNumber;      // the inventory request the document answers; "" for none
};

struct SavedTransfer {
    qint64 recordNumber = 0;
    QString transNum;           // as stored (a number drawn for "New")
    qint64 rowVersion = 0;      // the header's, for the next save of it
};

// Refuses (app::Refusal) what could not be stored, naming the field: texts
// longer than their columns or with unstorable characters, figures out of
// range, a line asking to be both converted and broken down as a kit.
void checkTransfer(const TransferHeader& header, const std::vector<TransferLine>& lines);

// Saves the document in one transaction and says where it went:
//  - an edited document is first checked to be still stored, pending and
//    as loaded (model::checkOpenedDocument), before any of its fields, and
//    is rewritten only while so: posted, deleted or changed at another
//    workstation meanwhile, nothing is written and the refusal says which
//    ("This document has already been posted."). A document deleted
//    meanwhile is never saved again as a new one;
//  - a new document takes the next record number; its "New" becomes the
//    source's next number; a typed number that a pending transfer carries
//    is refused; with perLocation its source's counter steps;
//  - lines and conversion tags are replaced as a whole; a correction stores
//    its quantities negative and may take back no more than the corrected
//    transfer issued less what other corrections of it took back;
//  - the answered request is marked processed and the correction's approval
//    stamped, inside the same transaction.
// Throws app::Refusal or db::Error after rolling everything back.
SavedTransfer saveTransfer(db::Database& db, const TransferHeader& header, const std::vector<TransferLine>& lines,
                           const SaveContext& context);

struct LoadedTransfer {
    // The header with its record number and version.
    TransferHeader header;
    std::vector<TransferLine> lines;
};
// The stored document with its location names and lines; none when no
// header has that record number.
std::optional<LoadedTransfer> loadTransfer(db::Database& db, qint64 recordNumber);

// The lines of the inventory request as a new transfer takes them.
std::vector<TransferLine> requestLines(db::Database& db, const QString& requestNumber);

// What a correction may take back of item `itemId` is what the posted
// transfer `transNum` from `source` issued less what the corrections of it
// already saved took back (pending or posted). The quantity issued: of the
// latest such transfer that is itself no correction.
double issuedQuantity(db::Database& db, const QString& source, const QString& transNum, const QString& itemId);
// What the corrections saved took back, leaving out the document `excluding`.
double correctedAlready(db::Database& db, const QString& source, const QString& transNum, const QString& itemId,
                        qint64 excluding);

} // namespace transfers
