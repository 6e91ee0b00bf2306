/*
 * Loads, saves and looks up one row of tbInvUnitOfMeasure through the BusinessObject helpers,
 * holding it in Code, Description and Status. LoadUOM reads a row by code into those fields.
 * Update writes them back, and inserts under a code drawn by the Codes rule when no row has the
 * held code. SearchUOM runs the unit-of-measure lookup and loads the picked code through LoadUOM.
 */
#include "model/clsUnitOfMeasure.h"

#include "app/Lookup.h"
#include "app/Prompt.h"

#include <limits>

namespace model {

// The code rule Update hands to saveRecord for inserts into tbInvUnitOfMeasure on UnitOfMeasureID;
// its bound is qint32's maximum, matching the int that Code holds.
const CodeRule clsUnitOfMeasure::Codes{"tbInvUnitOfMeasure", "UnitOfMeasureID", true, false,
                                       std::numeric_limits<qint32>::max(), "unit of measure"};

bool clsUnitOfMeasure::LoadUOM(int UnitOfMeasureID)
{
    // Empties all three fields; it goes to loadRecord as the reset step, next to makeFresh.
    const auto reset = [this] {
        Code = 0;
        Description.clear();
        Status.clear();
    };
    try {
        // The second and third arguments tell loadRecord whether the requested code is the one
        // already held and whether it is 0.
        return loadRecord(
            "LoadUOM", UnitOfMeasureID == Code, UnitOfMeasureID == 0,
            {[&](db::Database& db) {
                 return db.selectOne(QStringLiteral("SELECT UnitOfMeasureID, UnitOfMeasure, Status, RowVersion "
                                                    "FROM tbInvUnitOfMeasure WHERE UnitOfMeasureID = ?"),
                                     {UnitOfMeasureID});
             },
             [this](const db::Row& row) {
                 // The stored integer is narrowed to int for Code.
                 Code = int(row.integer(QStringLiteral("UnitOfMeasureID")));
                 Description = row.text(QStringLiteral("UnitOfMeasure"));
                 Status = row.text(QStringLiteral("Status"));
             },
             reset, [this] { makeFresh(*this); }});
    } catch (const app::AppError& e) {
        // This load tells the user itself and answers false; inside a
        // transaction it raises instead, so the message waits until the
        // transaction's owner has rolled it back.
        if (transactionOpen())
            throw ClassErrorWithCause(e.source(), e.source());
        // Outside a transaction the message is shown here and the load answers false.
        app::Prompt::message(e.source());
        return false;
    }
}

bool clsUnitOfMeasure::Update()
{
    // The database's own words reach the user (the window tells them
    // once the transaction has rolled back), not only the class error.
    trappedWithCause("Update", [this] {
        // Both columns go through nullIfEmpty, and the same values serve the rewrite and the
        // insert.
        const Columns values{{QStringLiteral("UnitOfMeasure"), nullIfEmpty(Description)},
                             {QStringLiteral("Status"), nullIfEmpty(Status)}};
        // saveRecord gets an existence check on Code, the rewrite, the code rule and the insert;
        // added holds a code only when one was assigned.
        const auto added = saveRecord(
            [this](db::Database& db) {
                return db.selectOne(QStringLiteral("SELECT UnitOfMeasureID FROM tbInvUnitOfMeasure "
                                                   "WHERE UnitOfMeasureID = ?"),
                                    {Code})
                    .has_value();
            },
            [&](db::Database& db) {
                rewriteRow(db, QStringLiteral("tbInvUnitOfMeasure"), values, {{QStringLiteral("UnitOfMeasureID"), Code}});
            },
            Codes,
            [&](db::Database& db, qint64 code) {
                insertRow(db, QStringLiteral("tbInvUnitOfMeasure"), keyed(QStringLiteral("UnitOfMeasureID"), code, values));
            });
        // The object takes the newly assigned code, so a later Update rewrites that row.
        if (added)
            Code = int(*added);
    });
    return true;
}

bool clsUnitOfMeasure::SearchUOM(const QString& UOMID)
{
    // The picked text is turned into a number by leadingNumber before it is loaded.
    return loadPicked(app::runLookup(app::LookupUnitOfMeasure, UOMID),
                      [this](const QString& code) { return LoadUOM(leadingNumber(code)); });
}

} // namespace model
