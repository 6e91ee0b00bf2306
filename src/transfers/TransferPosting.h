#pragma once

#include "db/Database.h"

#include <QDateTime>
#include <QString>
#include <stdexcept>

// Posting and deleting pending stock transfers, without any window: the
// transfer list, the sample data and the benchmarks run these.
namespace transfers {

struct PostingContext {
    QString userId;
    bool stockUnits = false; // IsCanConvert: every item counts its own unit, not pieces
    QDateTime serverDate;   // the session's ServerDate: a document dated at it is posted at the present moment
    QDateTime now;          // invalid: the database's clock

    static PostingContext fromSession();
};

// The conversions the user chose to apply with the posting.
struct PostingChoices {
    bool items = false;     // tagged items arrive as their conversion code
    bool kits = false;      // tagged kits arrive as their items
};

enum class Outcome {
    Done,
    AlreadyPosted,          // no longer pending: posted or deleted meanwhile
};

// What the posting of a document would ask before it begins.
struct PostingQuestions {
    bool hasLines = false;
    bool itemTags = false;  // conversion tags not applied yet, where the target keeps stock
    bool kitTags = false;
};
PostingQuestions postingQuestions(db::Database& db, qint64 recordNumber);

// A conversion that could not be applied; nothing of the posting was.
class ConversionFailed : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Posts a pending transfer in one transaction: claims it by its status (two
// stations post it once), checks that every item leaving is kept at the
// source and, where the target keeps stock (a warehouse or a dispensing
// area), that every item arriving is kept there, applies the chosen
// conversions where the stock arrives, writes the "WD" rows at the source
// and the "RT" rows at the target for the lines that did not arrive
// converted. The rows are dated at the document's date, or at the present
// moment when that is the session's server date. Throws
// movements::NotStocked, ConversionFailed or the database's error; either
// way the document stays pending with nothing written.
Outcome postTransfer(db::Database& db, qint64 recordNumber, const PostingChoices& choices,
                     const PostingContext& context);

// Deletes a pending transfer with its lines and conversion tags in one
// transaction; a document no longer pending is left alone.
Outcome deleteTransfer(db::Database& db, qint64 recordNumber);

// Whether the location is a warehouse or a dispensing area (either flag 0).
bool keepsStock(db::Database& db, const QString& locationId);

} // namespace transfers
