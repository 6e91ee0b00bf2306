#pragma once

#include "db/Database.h"

#include <QDateTime>
#include <QString>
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
// Throws movements::NotStocked or the database's error; either way the
// document stays pending with nothing written.
Outcome postDocument(db::Database& db, qint64 recordNumber, const QString& kind, const PostingContext& context);

// Deletes one pending document in one transaction: claims it by removing
// its header while still pending, gives back the order lines its stored
// lines served, and removes its lines and conversion requests.
Outcome deleteDocument(db::Database& db, qint64 recordNumber);

// Conversion requests of a posted report not applied yet.
bool hasPendingItemConversions(db::Database& db, qint64 recordNumber);
bool hasPendingKitBreakdowns(db::Database& db, qint64 recordNumber);

// A conversion that could not be applied; nothing of its document's
// conversions was applied.
class ConversionFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Applies every pending item-to-item conversion of the report, all or
// nothing, in one transaction, marking each request applied; a request
// applied already is never applied again. A request counts packs of the
// delivery, each its packing's worth of the receiving item; where
// receiving counts packs, the delivery's stock is in pieces and as many
// pieces leave it. Returns how many were applied.
int applyItemConversions(db::Database& db, qint64 recordNumber, const PostingContext& context);
// The same for the kit breakdowns.
int applyKitBreakdowns(db::Database& db, qint64 recordNumber, const PostingContext& context);

} // namespace receiving_docs
