#pragma once

#include "db/Database.h"
#include "requisitions/requisition_lines.h"

#include <QDateTime>
#include <QString>
#include <vector>

// A purchase requisition as the entry window holds it at save time, the
// checks it must pass, and its save and deletion: each one transaction that
// fully happens or leaves nothing. No widget here.
namespace requisitions {

struct Requisition {
    qint64 recordNumber = 0; // 0: never saved
    // The header's row version when the window loaded it: an edit is saved
    // only over that version.
    qint64 version = 0;
    QDateTime rivDate;
    QString locationId;
    QString purpose;         // the justification, stored as typed
    QString requisitioner;
    QString userId;          // who saves
    bool emergency = false;
    // The verification of this save: the verifier's id, "D" for a
    // disapproval; empty for none (a stored one stays).
    QString approval;
    // The hospital keeps a supplier per requisition (IsRIVSupplier).
    bool keepsSupplier = false;
    QString supplierId;
    // QUARN and TRVN store the four consumption figures of each line.
    bool approvalSite = false;
    // Every row of the grid; the rows without an item code are not saved.
    std::vector<RequisitionLine> lines;
};

// The rows a save stores, in grid order.
std::vector<const RequisitionLine*> linesToSave(const std::vector<RequisitionLine>& lines);

// Refuses (app::Refusal), naming the field and line, what cannot be saved:
// no location, no line with an item code, an item twice, a packing that is
// not a whole number of 1 or more, a text too long for its column or with
// a character no database keeps, money out of range.
void checkRequisition(const Requisition& r);

enum class SaveOutcome {
    Saved,
    Gone,    // the edited requisition was deleted meanwhile: nothing written
    Changed, // saved at another workstation since it was loaded: nothing written
};

struct SaveResult {
    SaveOutcome outcome = SaveOutcome::Saved;
    qint64 recordNumber = 0;
    QString rivNumber;
    // The header's version once saved, for the window's next save.
    qint64 version = 0;
};

// Checks, then writes in one transaction: the header (a new one numbered
// inside the transaction, an edited one rewritten only while it is still
// stored at the version loaded), the lines renumbered 1..n in grid order, and the approval. A
// failure of the database throws db::Error after the rollback.
SaveResult saveRequisition(db::Database& db, const Requisition& r);

// Deletes a requisition with its lines in one transaction, unless one of
// its lines is taken by an order.
enum class DeleteOutcome { Deleted, Taken, Gone };
DeleteOutcome deleteRequisition(db::Database& db, qint64 recordNumber);

} // namespace requisitions
