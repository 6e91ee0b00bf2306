#pragma once

#include "app/forms/BuildFileWindow.h"

#include <optional>
#include <vector>

namespace forms {

// Reads a paged listing (Listing::paging) a page at a time, in the order of
// its whole statement. Each page is a statement of its own that starts at
// the key of the last row read and skips the rows of that key already read,
// so nothing stays open on the connection between pages. The rows without
// a key come where the engine sorts NULL.
class ListingPages {
public:
    // `listing` must have paging.
    ListingPages(Listing listing, const db::Dialect& dialect);

    // The next rows, at most `size` (more than 0); none once all are read.
    std::vector<db::Row> next(db::Database& db, int size);
    bool done() const { return part_ > 1; }

private:
    Listing listing_;
    bool nullsFirst_;
    int part_ = 0;                  // 0 and 1: the rows without a key and those with one, in sort order
    std::optional<QString> lastKey_; // of the last row read with a key
    qint64 readAtKey_ = 0;          // rows read with that key (in the part without one: all its rows read)
};

} // namespace forms
