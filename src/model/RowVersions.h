#pragma once

#include "db/Database.h"

#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

// Two workstations never silently overwrite each other's work.
//
// Every row that a window loads, edits and saves back carries a version,
// the column RowVersion: the master records (the business objects and the
// reference and item windows) and the document headers. The window keeps the
// version it loaded. Its save rewrites the row only while the row still has
// that version, and raises it in the same statement:
//
//     UPDATE t SET …, RowVersion = RowVersion + 1 WHERE key = ? AND RowVersion = ?
//
// When no row answers, the save writes nothing (its transaction rolls back)
// and the user is told whether the row was changed or deleted at another
// workstation, naming who where the row records it.
//
// Every other statement that changes what such a window writes back raises
// the version too (a posting's selling prices, a batch price update, "Update
// Locations", a change of supplier); one that changes only what no window
// writes back (on hand, the average cost a posting works out) leaves it, so
// a posting never spoils an edit that does not touch its figures. Postings,
// deletes and status changes of a document raise its header's version.
//
// Records adopt it through BusinessObject (RowVersion, rewriteRow). A
// document save adopts it in two calls: checkOpenedDocument before it checks
// any field of its lines, and claimOpenedDocument as the first step of its
// transaction, before it rewrites the header; the window keeps the version
// that the claim returns for its next save.
namespace model {

// Column name and bound value.
using Columns = std::vector<std::pair<QString, QVariant>>;

// Whether the rows of the table carry a version.
bool carriesVersion(const QString& table);

// The assignment that raises a row's version, to be added to an UPDATE of a
// versioned table.
inline constexpr const char* RaiseVersion = "RowVersion = RowVersion + 1";

// ---- Records ------------------------------------------------------------------

// Rewrites the row of `keys` loaded at `version`: the columns and a raised
// version, in one statement, while the row still has that version. Returns
// the row's new version. When it has another version or is gone, writes
// nothing and throws app::Refusal (with `source`) telling which.
qint64 rewriteLoadedRow(db::Database& db, const QString& table, const Columns& columns, const Columns& keys,
                        qint64 version, const QString& source);

// ---- Documents ----------------------------------------------------------------

// A kind of document as its saves find its header, keyed by RecordNumber.
struct DocumentTable {
    QString table;
    // The condition, fixed text, that a header still open to editing meets:
    // "Status IS NULL", "OrderStatus = 'U'".
    QString pending;
    // What a save of a document no longer open to editing is told.
    QString postedMessage;
    // The column naming who saved the header last, where it keeps one.
    QString savedBy = {};
};

// The document an entry window opened: its record number and its header's
// version then. A new document has record number 0.
struct OpenedDocument {
    qint64 recordNumber = 0;
    qint64 version = 0;
    bool isNew() const { return recordNumber <= 0; }
};

// Whether the opened document may still be saved: a new one always; an
// opened one while its header is stored, open to editing and at the version
// opened. Refuses (app::Refusal with `source`) with what is not so. It only
// reads: the entry window runs it before any check of its lines, so that a
// document posted, deleted or changed meanwhile is told so first.
void checkOpenedDocument(db::Database& db, const DocumentTable& table, const OpenedDocument& document,
                         const QString& source);

// The first step of the saving transaction: claims the opened document's
// header, writing `header` (its columns' new values, if any) and raising its
// version in one statement (PostgreSQL then keeps the row locked until the
// transaction ends), or refuses as checkOpenedDocument does. Returns the
// version the header has once the save commits; 0 for a new document, whose
// header the save inserts.
qint64 claimOpenedDocument(db::Database& db, const DocumentTable& table, const OpenedDocument& document,
                           const QString& source, const Columns& header = {});

// The first step of a posting's transaction: marks the header posted
// (Status "P") and raises its version, while it is still open to editing
// (table.pending). False, writing nothing, when another workstation posted
// or deleted it first: two postings of one document post it once.
bool claimForPosting(db::Database& db, const DocumentTable& table, qint64 recordNumber);

// The texts of a refused save, for a row kind: "This record was changed at
// another workstation after you opened it. …", "This document was deleted
// …"; `by` names who saved it last, where known.
enum class RowKind { Record, Document };
QString changedElsewhereMessage(RowKind kind, const QString& by = {});
QString deletedElsewhereMessage(RowKind kind);

} // namespace model
