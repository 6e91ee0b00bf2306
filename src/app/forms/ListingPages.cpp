/*
 * Pages through a listing with one statement per page. The keyless rows and the keyed rows are
 * read as two parts, in the order the engine sorts NULL. Each keyed page starts at the last key
 * seen and skips, by OFFSET, the rows of that key already returned.
 */
#include "app/forms/ListingPages.h"

namespace forms {

ListingPages::ListingPages(Listing listing, const db::Dialect& dialect)
    : listing_(std::move(listing)), nullsFirst_(dialect.nullsSortFirst())
{
}

std::vector<db::Row> ListingPages::next(db::Database& db, int size)
{
    const ListingPaging& paging = *listing_.paging;
    while (!done()) {
        // With NULLs sorting first, part 0 reads the keyless rows; otherwise part 1 does.
        const bool withoutKey = (part_ == 0) == nullsFirst_;
        db::Params params = listing_.params;
        QString from;
        if (withoutKey)
            from = QStringLiteral("%1 IS NULL").arg(paging.key);
        else if (!lastKey_)
            from = QStringLiteral("%1 IS NOT NULL").arg(paging.key);
        else {
            from = QStringLiteral("%1 >= ?").arg(paging.key);
            params << *lastKey_;
        }
        // The page's size and place are numbers of ours written into the
        // text: bound, they would leave the server to plan without knowing
        // how few rows are wanted.
        const QString sql = QStringLiteral("%1 AND %2 ORDER BY %3 LIMIT %4 OFFSET %5")
                                .arg(paging.head, from, paging.order)
                                .arg(size)
                                .arg(readAtKey_);
        std::vector<db::Row> rows = db.select(sql, params);
        for (const db::Row& row : rows) {
            if (withoutKey) {
                ++readAtKey_;
                continue;
            }
            const QString key = row.at(paging.keyColumn).toString();
            // Keys A, B, B on a page leave lastKey B and readAtKey 2, so the next page asks key >=
            // B with offset 2.
            if (lastKey_ && *lastKey_ == key) {
                ++readAtKey_;
            } else {
                lastKey_ = key;
                readAtKey_ = 1;
            }
        }
        // A short page ends the part, and the loop goes on to the next part rather than returning
        // an empty page early.
        if (int(rows.size()) < size) {
            ++part_;
            lastKey_.reset();
            readAtKey_ = 0;
        }
        if (!rows.empty())
            return rows;
    }
    return {};
}

} // namespace forms
