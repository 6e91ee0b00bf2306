#pragma once

#include "db/Database.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>
#include <stdexcept>

// Posting and deleting receiving reports ("PU") and returns to supplier
// ("RS"), and applying the conversions a report asked for, without any
// window: the receiving lists, the sample data and the tools run these.
namespace receiving_docs {

// What a posting reads of the session and the hospital settings.
struct PostingContext {
    QString site;                // ClientName
    bool stockUnits = false;     // IsCanConvert: receiving quantities are stock units, not packs
    bool listCostPrices = false; // isListCost
    QString userId;
    QDateTime moment;            // invalid: the database's clock, read once

    // The logged-in session's values.
    static PostingContext fromSession();
};

enum class Outcome {
    Done,
    AlreadyPosted, // the document is no longer pending (posted or removed meanwhile)
};

// Posts one pending document in one transaction: it claims the document by
// its status (so two stations post it once), writes its stock movements
// (refusing, with nothing written, an item not kept at its location), and
// for a receiving report also the master list cost, the report's number
// (not for a correction entry), the price-status marks, the price-change
// log (site ZEB), the selling prices of every location for the lines so
// marked, the order lines it received and, at site KOVA, the company list
// cost. The movements are those of the stock movement service: receipts
// and returns at the posting moment, averages moved by what a receipt that
// is not a correction brings in.
//
// Throws movements::NotStocked, app::Refusal for a receipt line whose cost a
// discount took below nothing (a negative net cost, or an amount against
// its quantity's sign; an amount of 0 posts), or the database's error;
// either way the document stays pending with nothing written.
Outcome postDocument(db::Database& db, qint64 recordNumber, const QString& kind, const PostingContext& context);

// Deletes one pending document in one transaction: claims it by removing
// its header while still pending, gives back the order lines its stored
// lines served, and removes its lines and conversion requests.
Outcome deleteDocument(db::Database& db, qint64 recordNumber);

// Conversion requests of a posted report not applied yet.
bool hasPendingItemConversions(db::Database& db, qint64 recordNumber);
bool hasPendingKitBreakdowns(db::Database& db, qint64 recordNumber);

// What a run of a report's conversion requests did: how many it applied,
// and for each one that failed, the item and why (it stays pending, to be
// offered again).
struct ConversionRun {
    int applied = 0;
    QStringList failures;
};

// Applies every pending item-to-item conversion of the report, each in its
// own transaction that marks it applied with it, so a request is applied
// once or not at all and one that fails leaves the others. The pieces that
// leave the delivered item and arrive in the receiving item follow
// movements::conversionQuantities (receiving: the line's packs and
// packing), valued at the delivered item's average.
ConversionRun applyItemConversions(db::Database& db, qint64 recordNumber, const PostingContext& context);
// The same for the kit breakdowns: the kits the line brought in, broken
// into their items.
ConversionRun applyKitBreakdowns(db::Database& db, qint64 recordNumber, const PostingContext& context);

// A posted receiving report whose conversion requests wait: the receiving
// list offers them again.
struct PendingConversions {
    qint64 recordNumber = 0;
    QString rrNumber;
    QString transNum;
    QString location;
    bool items = false; // item-to-item conversions
    bool kits = false;  // kit breakdowns
};
// Those of the user's locations (and of the location-access code, as the
// receiving list reads its documents), by record number.
std::vector<PendingConversions> postedReportsWithPendingConversions(db::Database& db, const QString& userId,
                                                                    const QString& locationAccess);

} // namespace receiving_docs
