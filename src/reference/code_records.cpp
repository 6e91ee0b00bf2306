/*
 * Record objects for pharmacy card types, location types, business types and divisions. Card types
 * and the two five-digit tables build on CodeRecord, each with a CodeTable naming its table, key,
 * description and status columns. Location and business types save through
 * FiveDigitCodeRecord::Update: inside a retried transaction it looks up the code, calls
 * allocateCode under the table's CodeRule when no row has it, then runs the base save. Divisions
 * have their own SQL. LoadDivision reads one row, and Update either rewrites the row or inserts it
 * under a code that saveRecord supplies.
 */
#include "reference/code_records.h"

#include "app/Lookup.h"

#include <cmath>

namespace reference {

namespace {

const model::CodeTable CardTypeTable{"clsCardType", "tbPharmaCardType", "CardTypeID", "CardTypeName", "Status",
                                     "card type"};
const model::CodeTable LocationTypeTable{"clsLocationType", "tbInvLocationType", "LocationTypeID", "LocationType",
                                         "Status", "location type"};
const model::CodeTable BusinessTypeTable{"clsBusinessType", "tbInvBusinessType", "BusinessTypeID", "BusinessType",
                                         "Status", "business type"};
const model::CodeRule LocationTypeCodes{"tbInvLocationType", "LocationTypeID", false, false, 99999, "location type"};
const model::CodeRule BusinessTypeCodes{"tbInvBusinessType", "BusinessTypeID", false, false, 99999, "business type"};

} // namespace

clsCardType::clsCardType() : CodeRecord(CardTypeTable) {}

bool clsCardType::SearchCardType(const QString& CardTypeID)
{
    // An empty choice loads nothing and returns false, and the record keeps what it held.
    const QString chosen = app::runLookup(app::LookupCardType, CardTypeID);
    if (chosen.isEmpty())
        return false;
    // Only the number at the start of the chosen text is used as the card type ID.
    return LoadCardType(model::leadingNumber(chosen));
}

// Only a pointer to the rule is kept, so the rule must outlive the record; the rules used here are
// namespace-level constants.
FiveDigitCodeRecord::FiveDigitCodeRecord(const model::CodeTable& table, const model::CodeRule& rule)
    : CodeRecord(table), rule_(&rule)
{
}

bool FiveDigitCodeRecord::Update()
{
    // The database's own words reach the user (the window tells them
    // once the transaction has rolled back), not only the class error.
    trappedWithCause("Update", [this] {
        db::Database& db = connection();
        // A run again after a collision starts from the record as it was.
        const QString code = Code;
        const std::optional<qint64> version = RowVersion;
        db::retrying(db, [&] {
            Code = code;
            RowVersion = version;
            db::Transaction tx(db);
            // The record's own row is rewritten; a new one must get a code
            // that still fits the key. The base save joins this transaction
            // and so allocates the very code checked here.
            bool ok = false;
            // The key is normalised the way a number would be stored: " 00042 " becomes "42",
            // "4.6" rounds to "5", and text that is not a number, such as "AB", is used unchanged.
            const double number = Code.trimmed().toDouble(&ok);
            const QString key = ok ? QString::number(std::llround(number)) : Code;
            const bool stored = db.selectOne(QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?")
                                                 .arg(QLatin1String(rule_->column), QLatin1String(rule_->table)),
                                             {key})
                                    .has_value();
            // allocateCode runs only when no row has that key; an existing row is rewritten under
            // its own code.
            if (!stored)
                allocateCode(db, *rule_);
            CodeRecord::Update();
            tx.commit();
        });
    });
    // Always returns true; a failure inside the lambda is handled by trappedWithCause, not
    // reported through the result.
    return true;
}

clsLocationType::clsLocationType() : FiveDigitCodeRecord(LocationTypeTable, LocationTypeCodes) {}
clsBusinessType::clsBusinessType() : FiveDigitCodeRecord(BusinessTypeTable, BusinessTypeCodes) {}

// Divisions stop at 9999, one digit short of the location and business type limit.
const model::CodeRule clsDivision::Codes{"tbInvDivision", "DivisionID", false, false, 9999, "division"};

// Used by both failure callbacks of LoadDivision, so a division that is not loaded shows these
// defaults. AllowedForPO is left as it was.
void clsDivision::reset()
{
    Description.clear();
    Code.clear();
    Status = QStringLiteral("A");
    IsWareHouse = 1;
    isDispensingArea = 1;
}

bool clsDivision::LoadDivision(const QString& DivisionID)
{
    return readRecord(
        "LoadDivision",
        [&](db::Database& db) {
            return db.selectOne(
                QStringLiteral("SELECT DivisionID, DivisionName, Status, RowVersion FROM tbInvDivision WHERE DivisionID = ?"),
                {DivisionID});
        },
        [this](const db::Row& row) {
            Code = row.text(QStringLiteral("DivisionID"));
            Description = row.text(QStringLiteral("DivisionName"));
            // A NULL status becomes "A", so the record shows as active.
            Status = row.isNull(QStringLiteral("Status")) ? QStringLiteral("A") : row.text(QStringLiteral("Status"));
        },
        [this] { reset(); }, [this] { reset(); });
}

bool clsDivision::Update()
{
    trappedWithCause("Update", [this] {
        const QString table = QStringLiteral("tbInvDivision");
        const QString key = QStringLiteral("DivisionID");
        const model::Columns values{{QStringLiteral("DivisionName"), model::nullIfEmpty(Description)},
                                    {QStringLiteral("Status"), model::nullIfEmpty(Status)}};
        // The first callback decides whether the code is stored: if it is, the row is rewritten;
        // if not, a code is taken under Codes and passed to the insert callback. When added holds
        // a value, Code takes it, so the caller sees the code the new row received.
        const auto added = saveRecord(
            [&](db::Database& db) {
                return db.selectOne(QStringLiteral("SELECT DivisionID FROM tbInvDivision WHERE DivisionID = ?"), {Code})
                    .has_value();
            },
            [&](db::Database& db) { rewriteRow(db, table, values, {{key, Code}}); },
            Codes,
            [&](db::Database& db, qint64 code) {
                // keyed puts the new code in DivisionID alongside the same name and status values
                // used for a rewrite.
                insertRow(db, table, model::keyed(key, QString::number(code), values));
            });
        if (added)
            Code = QString::number(*added);
    });
    return true;
}

} // namespace reference
