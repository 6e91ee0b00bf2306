#pragma once

#include "db/Database.h"

#include <QString>

namespace model {

// How a master table numbers its new rows: the next code is the largest
// numeric code stored plus one, read inside the saving transaction while no
// other workstation can add a row to the table, and it must fit the code's
// width. The key column is unique, so even a foreign writer cannot create a
// duplicate: its insert fails instead.
struct CodeRule {
    const char* table;
    const char* column;
    bool integerColumn = false; // INTEGER key; otherwise digits held as text
    bool ignoreLetterP = false; // item codes: "P0021" counts as 21
    qint64 maxCode = 0;         // the largest code that fits the column
    const char* what = "";      // "supplier", for the refusal message
};

// The next free code of the table. Call inside the saving transaction: on
// PostgreSQL it takes the table lock that makes concurrent allocations wait
// (SQLite's write transaction already holds the database). Codes that are not
// numbers are ignored.
qint64 nextFreeCode(db::Database& db, const CodeRule& rule);

// The message of a save refused because the next code does not fit.
QString codesExhaustedMessage(const CodeRule& rule, qint64 next);

} // namespace model
