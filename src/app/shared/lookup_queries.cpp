/*
 * Builds the SQL, bound values, grid headers and code column for the lookup dialogs. Types 1 to 5
 * share one statement shape driven by a CodeTable row; the reason and lot-number types have their
 * own statements; products go through itemLookupQuery. Each variant uses isNumericSearch to choose
 * between a code comparison and a name prefix search. Each prefix value comes from prefixPattern
 * or db::prefixCondition and is bound, so only table, column and filter text from this file is
 * formatted into the SQL. The Dialect supplies the case-insensitive LIKE.
 */
#include "app/shared/lookup_queries.h"

#include "app/Lookup.h"
#include "db/Fold.h"

namespace app {

namespace {

// Lookup types 1 to 5: one code table each.
struct CodeTable {
    const char* caption;
    const char* table;
    // The column matched by prefix on a text search.
    const char* nameColumn;
    const char* codeColumn;
    const char* nameHeader;
    // Decides how a numeric search is bound. When true it is bound as a qint64; otherwise it is
    // bound as the trimmed text, so a supplier code "0042" is compared as the string "0042".
    bool integerCode;
};

const CodeTable* codeTable(int lookupType)
{
    static const CodeTable tables[] = {
        {"Supplier", "tbInvSupplier", "SupplierName", "SupplierID", "Supplier", false},
        {"Terms of Payment", "tbInvTerms", "Terms", "TermsID", "Terms of Payment", true},
        {"Unit of Measure", "tbInvUnitOfMeasure", "UnitOfMeasure", "UnitOfMeasureID", "Unit of Measure", true},
        {"Group Type", "tbInvGroupType", "GroupDescription", "GroupCode", "Group Description", true},
        {"Card Type", "tbPharmaCardType", "CardTypeName", "CardTypeID", "Card Type", true},
    };
    // Indexes by lookupType - 1, so the array order must follow the lookup type numbers, with
    // LookupSupplier at 1. Any type outside LookupSupplier..LookupCardType yields nullptr and
    // falls through to the switch statements.
    return lookupType >= LookupSupplier && lookupType <= LookupCardType ? &tables[lookupType - 1] : nullptr;
}

// Folded on both sides by the dialect's case-insensitive LIKE.
QString prefixPattern(const QString& text)
{
    // Trims, escapes LIKE wildcards and appends %. " ab " becomes "ab%", and an empty text becomes
    // "%".
    return db::Dialect::escapeLike(text.trimmed()) + QLatin1Char('%');
}

// Reasons typed on requisitions or count adjustments, always by prefix.
LookupQuery reasonQuery(const db::Dialect& d, const char* table, const QString& text)
{
    // Both output columns are Purpose, because a reason has no separate code. NULL and blank
    // reasons are excluded, DISTINCT folds repeats, and the code column is 0.
    return {QStringLiteral("SELECT DISTINCT Purpose AS Code, Purpose AS PurposeID FROM %1 "
                           "WHERE COALESCE(Purpose, '') <> '' AND %2 ORDER BY Code")
                .arg(QLatin1String(table), d.likeInsensitive(QStringLiteral("Purpose"))),
        {prefixPattern(text)}, {QStringLiteral("Code"), QStringLiteral("PurposeID")}, 0};
}

} // namespace

bool isNumericSearch(const QString& text)
{
    const QString t = text.trimmed();
    // A signed 64-bit integer holds up to 19 digits, so capping at 18 keeps toLongLong in range. A
    // longer digit run, a sign or any other character makes it a name search instead.
    if (t.isEmpty() || t.size() > 18) // 18 digits always fit a 64-bit code
        return false;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

QString lookupCaption(int lookupType)
{
    if (const CodeTable* t = codeTable(lookupType))
        return QLatin1String(t->caption);
    switch (lookupType) {
    case LookupRequisitionReason: return QStringLiteral("Justification / Reason");
    case LookupLotNumber: return QStringLiteral("Lot Number");
    case LookupAdjustmentReason: return QStringLiteral("Adjustment Justification / Reason");
    default: return {};
    }
}

std::optional<LookupQuery> lookupQuery(const db::Dialect& d, int lookupType, const QString& text)
{
    if (const CodeTable* t = codeTable(lookupType)) {
        const QString name = QLatin1String(t->nameColumn);
        const QString code = QLatin1String(t->codeColumn);
        QString filter;
        QVariant value;
        // " 12 " compares the code column with 12. "Ace" becomes a case-insensitive prefix match
        // of the name column against "Ace%". Rows with Status 'I' are left out either way, and the
        // code sits in column 1.
        if (isNumericSearch(text)) {
            filter = code + QStringLiteral(" = ?");
            value = t->integerCode ? QVariant(text.trimmed().toLongLong()) : QVariant(text.trimmed());
        } else {
            filter = d.likeInsensitive(name);
            value = prefixPattern(text);
        }
        return LookupQuery{QStringLiteral("SELECT %1 AS Description, %2 AS Code FROM %3 WHERE %4 "
                                          "AND (Status <> 'I' OR Status IS NULL) ORDER BY %1, %2")
                               .arg(name, code, QLatin1String(t->table), filter),
            {value}, {QLatin1String(t->nameHeader), QStringLiteral("Code")}, 1};
    }
    switch (lookupType) {
    case LookupRequisitionReason: return reasonQuery(d, "tbInvRIVHeader", text);
    case LookupAdjustmentReason: return reasonQuery(d, "tbInvAdjustment", text);
    case LookupLotNumber:
        // The LEFT JOIN keeps lot numbers whose item is not in the master file; their ItemName is
        // NULL.
        return LookupQuery{QStringLiteral("SELECT DISTINCT B.ItemName AS ItemName, A.LotNumber AS Code "
                                          "FROM tbInvRRDetails A LEFT JOIN tbInvMaster B ON A.ItemID = B.ItemID "
                                          "WHERE %1 ORDER BY Code, ItemName")
                               .arg(d.likeInsensitive(QStringLiteral("A.LotNumber"))),
            {prefixPattern(text)}, {QStringLiteral("ItemName"), QStringLiteral("Code")}, 1};
    default: return std::nullopt;
    }
}

LookupQuery itemLookupQuery(const db::Dialect&, const QString& locationId, const QString& text)
{
    const bool atLocation = !locationId.trimmed().isEmpty();
    // The status shown is the one at the location when there is one.
    const QString status = atLocation ? QStringLiteral("D.ItemStatus") : QStringLiteral("A.ItemStatus");
    QString sql = QStringLiteral("SELECT A.ItemID AS Code, A.ItemName AS ProductName, A.ItemDesc AS Description, "
                                 "B.SupplierName AS Supplier, "
                                 "CASE WHEN %1 = 1 THEN 'Inactive' ELSE 'Active' END AS Status, A.Packing, "
                                 "C.ItemClassificationName FROM tbInvMaster A ")
                      .arg(status);
    // This is an inner join, so with a location only items that have a tbInvent row there are
    // listed. Their status at that location is filtered as well.
    if (atLocation)
        sql += QStringLiteral("JOIN tbInvent D ON A.ItemID = D.ItemID ");
    sql += QStringLiteral("LEFT JOIN tbInvSupplier B ON A.SupplierID = B.SupplierID "
                          "LEFT JOIN tbInvClassification C ON A.ItemClassificationID = C.ItemClassificationID WHERE ");
    db::Params params;
    // Values are appended in the order their placeholders appear: the location first, then the
    // search value or prefixCondition's values.
    if (atLocation) {
        sql += QStringLiteral("D.LocationID = ? AND (D.ItemStatus = 0 OR D.ItemStatus IS NULL) AND ");
        params << locationId;
    }
    sql += QStringLiteral("(A.ItemStatus = 0 OR A.ItemStatus IS NULL) AND ");
    if (isNumericSearch(text)) {
        sql += QStringLiteral("A.ItemID = ?");
        // Bound as text, unlike the integer binding used by the code tables.
        params << text.trimmed();
    } else if (text.trimmed().isEmpty()) {
        sql += QStringLiteral("A.ItemNameFold IS NOT NULL"); // as a bare "%" pattern would
    } else {
        sql += db::prefixCondition(QStringLiteral("A.ItemNameFold"), text, params);
    }
    sql += QStringLiteral(" ORDER BY A.ItemName, A.ItemDesc, A.ItemID");
    return {sql, params,
        {QStringLiteral("Code"), QStringLiteral("Product Name"), QStringLiteral("Description"),
            QStringLiteral("Supplier"), QStringLiteral("Status"), QStringLiteral("Packing"),
            QStringLiteral("ItemClassificationName")},
        0};
}

} // namespace app
