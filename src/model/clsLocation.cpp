/*
 * Loads and saves one stock location of tbInvLocation. LoadLocation reads through a stored
 * procedure on every call, using the division variant at site NOLTA, and fill copies the row with
 * defaults for a NULL status and NULL flags. Update builds the columns, then rewrites the row of
 * Code or inserts under a new code from Codes. Site KOVA adds the day columns in both directions,
 * while the division is read and rewritten only at NOLTA.
 */
#include "model/clsLocation.h"

#include "model/model_procedures.h"

namespace model {

const CodeRule clsLocation::Codes{"tbInvLocation", "LocationID", false, false, 9999, "location"};

namespace {
const QString Table = QStringLiteral("tbInvLocation");
const QString Key = QStringLiteral("LocationID");

// Gives fallback for a NULL column; a NULL IsWareHouse thus reads as 1, as on a fresh object.
int valueOr(const db::Row& row, const QString& column, int fallback)
{
    return row.isNull(column) ? fallback : int(row.integer(column));
}
} // namespace

bool clsLocation::LoadLocation(const QString& LocationID)
{
    // No cache: every call reads.
    const bool nolta = atSite("NOLTA");
    return readRecord(
        "LoadLocation",
        {[&](db::Database& db) {
             return nolta ? sp_Inv_LoadLocationWithDivision(db, LocationID) : sp_Inv_LoadLocation(db, LocationID);
         },
         [&](const db::Row& row) { fill(row, nolta); },
         [this] {
             // Clears the code and description and restores the defaults of a new location; the
             // prefixes, markup and other fields keep their values.
             Code.clear();
             Description.clear();
             Status = QStringLiteral("A");
             IsWareHouse = 1;
             isDispensingArea = 1;
         },
         [this] { makeFresh(*this); }});
}

void clsLocation::fill(const db::Row& row, bool withDivision)
{
    Code = row.text(Key);
    Description = row.text(QStringLiteral("Location"));
    // A NULL Status reads as "A", the default of a fresh location.
    Status = row.isNull(QStringLiteral("Status")) ? QStringLiteral("A") : row.text(QStringLiteral("Status"));
    IsWareHouse = valueOr(row, QStringLiteral("IsWareHouse"), 1);
    isDispensingArea = valueOr(row, QStringLiteral("isDispensingArea"), 1);
    RRPrefix = row.text(QStringLiteral("RRPrefix"));
    POPrefix = row.text(QStringLiteral("POPrefix"));
    AllowedForPO = row.flag(QStringLiteral("AllowOrder"));
    IsFentiqPrice = row.flag(QStringLiteral("isFentiqPrice"));
    MarkUp = row.number(QStringLiteral("MarkUp"));
    ExcludePriceUpdate = row.flag(QStringLiteral("ExcludePriceUpdate"));
    // The day columns are read only at KOVA; elsewhere these fields keep what they held.
    if (atSite("KOVA")) {
        CeilingDays = row.number(QStringLiteral("CeilingDays"));
        FloorDays = row.number(QStringLiteral("FloorDays"));
        LTDays = row.number(QStringLiteral("LTDay"));
    }
    // Only the division procedure returns DivisionID and DivisionName.
    if (withDivision) {
        DivID = row.text(QStringLiteral("DivisionID"));
        divName_ = row.text(QStringLiteral("DivisionName"));
    }
    WDPrefix = row.text(QStringLiteral("WDPrefix"));
}

bool clsLocation::Update()
{
    trappedWithCause("Update", [this] {
        Columns values{{QStringLiteral("Location"), nullIfEmpty(Description)},
                       {QStringLiteral("Status"), nullIfEmpty(Status)},
                       {QStringLiteral("IsWareHouse"), IsWareHouse},
                       {QStringLiteral("isDispensingArea"), isDispensingArea},
                       {QStringLiteral("AllowOrder"), AllowedForPO ? 1 : 0},
                       {QStringLiteral("RRPrefix"), nullIfEmpty(RRPrefix)},
                       {QStringLiteral("POPrefix"), nullIfEmpty(POPrefix)},
                       {QStringLiteral("isFentiqPrice"), IsFentiqPrice ? 1 : 0},
                       {QStringLiteral("MarkUp"), MarkUp},
                       {QStringLiteral("ExcludePriceUpdate"), ExcludePriceUpdate ? 1 : 0},
                       {QStringLiteral("WDPrefix"), nullIfEmpty(WDPrefix)}};
        if (atSite("KOVA")) {
            values.emplace_back(QStringLiteral("CeilingDays"), CeilingDays);
            values.emplace_back(QStringLiteral("FloorDays"), FloorDays);
            values.emplace_back(QStringLiteral("LTDay"), LTDays);
        }
        // Only NOLTA loads the division, so only NOLTA may rewrite it.
        Columns updated = values;
        if (atSite("NOLTA"))
            updated.emplace_back(QStringLiteral("DivisionID"), nullIfEmpty(DivID));
        // An insert always writes DivisionID from DivID, at any site. The rewrite list was copied
        // before this line, so outside NOLTA a rewrite leaves the stored division untouched.
        values.emplace_back(QStringLiteral("DivisionID"), nullIfEmpty(DivID));

        const auto added = saveRecord(
            [this](db::Database& db) {
                // The existence check goes by Code; a code with no row, such as "New", takes the
                // insert path and receives a code from Codes.
                return db.selectOne(QStringLiteral("SELECT LocationID FROM tbInvLocation WHERE LocationID = ?"), {Code})
                    .has_value();
            },
            [&](db::Database& db) { rewriteRow(db, Table, updated, {{Key, Code}}); },
            Codes,
            [&](db::Database& db, qint64 code) { insertRow(db, Table, keyed(Key, QString::number(code), values)); });
        // Only an insert replaces Code, with the number drawn.
        if (added)
            Code = QString::number(*added);
    });
    return true;
}

} // namespace model
