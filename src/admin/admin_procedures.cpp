/*
 * Reads and writes user rights, user locations and site-wide settings through a db::Database,
 * splicing only fixed table and column names into the SQL text while values travel as bound
 * parameters. Per-user settings pass through setUserSetting, which updates the user's
 * tbInvUserSettings row or creates one where every transaction right starts at 0. Single-row
 * tables pass through setSingleRow, which updates and falls back to an insert. Report rights,
 * location grants and signatories use ON CONFLICT upserts keyed on each table's unique columns.
 */
#include "admin/admin_procedures.h"

#include "app/checks/InputChecks.h"
#include "model/BusinessObject.h"
#include "model/SavedValues.h"

#include <QStringList>

namespace admin {

namespace {

const QString kUserSettings = QStringLiteral("tbInvUserSettings");

// Sets one column of the user's row of tbInvUserSettings; a user without a
// row gets one first, with no right granted. The column is a fixed name of
// the rights table, never the caller's text.
void setUserSetting(db::Database& db, const QString& userId, const QString& column, const QVariant& value)
{
    // The affected-row count tells whether the user already has a row; any count above zero means
    // the update is done.
    if (db.exec(QStringLiteral("UPDATE tbInvUserSettings SET %1 = ? WHERE UserID = ?").arg(column), {value, userId}) > 0)
        return;
    model::Columns row{{QStringLiteral("UserID"), userId}};
    // Building the new row sets every transaction-right column to 0 except the one being written,
    // which gets the value; isRight records whether that column was among them.
    bool isRight = false;
    for (const TransactionRight& r : transactionRights()) {
        const bool set = column == QLatin1String(r.column);
        isRight = isRight || set;
        row.emplace_back(QLatin1String(r.column), set ? value : QVariant(0));
    }
    // A column outside the rights list, such as POSuffix, is appended so the new row still carries
    // it.
    if (!isRight)
        row.emplace_back(column, value);
    model::BusinessObject::insertRow(db, kUserSettings, row);
}

// UPDATE first, INSERT when no row matched, for the single-row tables.
void setSingleRow(db::Database& db, const QString& table, const model::Columns& columns)
{
    // Columns are checked before any SQL is built, so a rejected value writes nothing.
    model::checkColumns(table, columns);
    QStringList sets;
    db::Params values;
    for (const auto& [name, value] : columns) {
        sets << name + QStringLiteral(" = ?");
        values << value;
    }
    // The UPDATE has no WHERE clause and touches every row, so the insert happens only when the
    // table is empty.
    if (db.exec(QStringLiteral("UPDATE %1 SET %2").arg(table, sets.join(QStringLiteral(", "))), values) == 0)
        model::BusinessObject::insertRow(db, table, columns);
}

} // namespace

std::vector<db::Row> sp_Inv_ListUser(db::Database& db, const QString& text)
{
    // The LEFT JOIN keeps login rows that lack an employee record; their name becomes an empty
    // string and they sort first.
    QString sql = QStringLiteral("SELECT p.EmployeeId AS EmployeeID, COALESCE(e.EmployeeName, '') AS EmployeeName "
                                 "FROM tbPasswordMain p LEFT JOIN tbInvEmployee e ON e.EmployeeID = p.EmployeeId ");
    db::Params params;
    const QString typed = text.trimmed();
    if (!typed.isEmpty()) {
        const db::Dialect& d = db.dialect();
        // Both conditions bind the same pattern: typed text "ab" is passed through escapeLike and
        // then gets "%" appended, making a prefix match on last name or employee ID.
        sql += QStringLiteral("WHERE %1 OR %2 ")
                   .arg(d.likeInsensitive(QStringLiteral("e.LastName")), d.likeInsensitive(QStringLiteral("p.EmployeeId")));
        const QString prefix = db::Dialect::escapeLike(typed) + QLatin1Char('%');
        params << prefix << prefix;
    }
    sql += QStringLiteral("ORDER BY COALESCE(e.EmployeeName, ''), p.EmployeeId");
    return db.select(sql, params);
}

void sp_Inv_UpdateUserProfile(db::Database& db, const QString& userId, int option, bool granted)
{
    // rightOf turns the option number into its rights column, and the flag is stored as 1 or 0.
    setUserSetting(db, userId, QLatin1String(rightOf(option).column), granted ? 1 : 0);
}

void storeUserSuffix(db::Database& db, const QString& userId, const QString& suffix)
{
    // A blank or all-space suffix is stored as NULL; the check runs here because setUserSetting
    // itself does not validate.
    const QVariant value = model::nullIfEmpty(suffix.trimmed());
    model::checkColumns(kUserSettings, {{QStringLiteral("POSuffix"), value}});
    setUserSetting(db, userId, QStringLiteral("POSuffix"), value);
}

std::optional<db::Row> userProfile(db::Database& db, const QString& userId)
{
    return db.selectOne(QStringLiteral("SELECT * FROM tbInvUserSettings WHERE UserID = ?"), {userId});
}

std::optional<db::Row> userReportRights(db::Database& db, const QString& userId)
{
    return db.selectOne(QStringLiteral("SELECT * FROM tbInvUserSettingsReport WHERE UserID = ?"), {userId});
}

void sp_Inv_InsertUserReportSetting(db::Database& db, const QString& userId,
                                    const std::array<bool, ReportRightCount>& granted)
{
    QStringList columns{QStringLiteral("UserID")};
    QStringList marks{QStringLiteral("?")};
    QStringList updates;
    db::Params values{userId};
    // granted[i] pairs with reportRights()[i]; on conflict every right column is overwritten, so
    // the array replaces the user's whole report-rights set.
    for (int i = 0; i < ReportRightCount; ++i) {
        const QString column = QLatin1String(reportRights()[std::size_t(i)].column);
        columns << column;
        marks << QStringLiteral("?");
        updates << QStringLiteral("%1 = excluded.%1").arg(column);
        values << (granted[std::size_t(i)] ? 1 : 0);
    }
    db.exec(QStringLiteral("INSERT INTO tbInvUserSettingsReport (%1) VALUES (%2) ON CONFLICT (UserID) DO UPDATE SET %3")
                .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")),
                     updates.join(QStringLiteral(", "))),
            values);
}

std::vector<db::Row> sp_Inv_UserAvailableLocation(db::Database& db, const QString& userId)
{
    // Lists locations whose status is not 'I' (NULL counts as active) that the user has not been
    // granted, ordered by name and then ID so equal names keep a fixed order.
    return db.select(QStringLiteral("SELECT l.LocationID, l.Location FROM tbInvLocation l "
                                    "WHERE (l.Status <> 'I' OR l.Status IS NULL) AND NOT EXISTS "
                                    "(SELECT 1 FROM tbInvUserLocation u WHERE u.UserID = ? AND u.LocationID = l.LocationID) "
                                    "ORDER BY l.Location, l.LocationID"),
                     {userId});
}

void grantUserLocation(db::Database& db, const QString& userId, const QString& locationId)
{
    // The pair is the table's key: a location granted meanwhile stays granted.
    db.exec(QStringLiteral("INSERT INTO tbInvUserLocation (UserID, LocationID) VALUES (?, ?) "
                           "ON CONFLICT (UserID, LocationID) DO NOTHING"),
            {userId, locationId});
}

void revokeUserLocation(db::Database& db, const QString& userId, const QString& locationId)
{
    // Revoking a pair that is not stored deletes nothing and raises no error.
    db.exec(QStringLiteral("DELETE FROM tbInvUserLocation WHERE UserID = ? AND LocationID = ?"), {userId, locationId});
}

void sp_Inv_UpdateHospitalInfo(db::Database& db, double monthsToDeliver, bool floorCeiling, double ceilingBuffer,
                               bool listCost, bool canConvert, const QString& dohUserName,
                               const QString& dohPassword, double forOrderRounding)
{
    // A plain figure, which the column rules leave alone.
    app::checkFigure(model::fieldName(QStringLiteral("tbHospitalInfo"), QStringLiteral("ForOrderRounding")),
                     forOrderRounding);
    // Flags are stored as 1 or 0 and empty credentials as NULL, all in the table's single row.
    setSingleRow(db, QStringLiteral("tbHospitalInfo"),
                 {{QStringLiteral("POMonthsToDeliver"), monthsToDeliver},
                  {QStringLiteral("MinimumOrAverage"), floorCeiling ? 1 : 0},
                  {QStringLiteral("SSL"), ceilingBuffer},
                  {QStringLiteral("isListCost"), listCost ? 1 : 0},
                  {QStringLiteral("IsCanConvert"), canConvert ? 1 : 0},
                  {QStringLiteral("DOHUserName"), model::nullIfEmpty(dohUserName)},
                  {QStringLiteral("DOHPassword"), model::nullIfEmpty(dohPassword)},
                  {QStringLiteral("ForOrderRounding"), forOrderRounding}});
}

void sp_Inv_TagSignatories(db::Database& db, const QString& receivingOfficerId, const QString& validatingOfficerId)
{
    // SignatoryType 1 holds the receiving officer and 2 the validating officer; each type keeps
    // one row, and a blank ID stores NULL instead of removing the row.
    const std::pair<int, QString> officers[] = {{1, receivingOfficerId.trimmed()}, {2, validatingOfficerId.trimmed()}};
    for (const auto& [kind, id] : officers) {
        const QVariant employee = model::nullIfEmpty(id);
        model::checkColumns(QStringLiteral("tbInvSignatory"), {{QStringLiteral("EmployeeID"), employee}});
        db.exec(QStringLiteral("INSERT INTO tbInvSignatory (SignatoryType, EmployeeID) VALUES (?, ?) "
                               "ON CONFLICT (SignatoryType) DO UPDATE SET EmployeeID = excluded.EmployeeID"),
                {kind, employee});
    }
}

std::optional<double> siteMarkup(db::Database& db, const SiteMarkup& markup)
{
    // Only the first row is read; a NULL markup reads as 0, while an empty table yields no row and
    // so std::nullopt.
    const auto row = db.selectOne(QStringLiteral("SELECT COALESCE(%1, 0) AS Markup FROM %2 LIMIT 1")
                                      .arg(QLatin1String(markup.column), QLatin1String(markup.table)));
    if (!row)
        return std::nullopt;
    return row->number(QStringLiteral("Markup"));
}

void storeSiteMarkup(db::Database& db, const SiteMarkup& markup, double value)
{
    // Uses setSingleRow, so the value lands in every row of the table, or in a new row when the
    // table is empty.
    setSingleRow(db, QLatin1String(markup.table), {{QLatin1String(markup.column), value}});
}

} // namespace admin
