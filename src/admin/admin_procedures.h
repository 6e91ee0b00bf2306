#pragma once

#include "admin/user_rights.h"
#include "db/Database.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

// The administration's procedures: the users and their rights, the hospital
// settings and the default signatories. Each runs on the caller's
// connection, inside the caller's transaction when there is one.
namespace admin {

// The log-in users (EmployeeID, EmployeeName), by name. With a text, those
// whose last name or code begins with it, letter case aside.
std::vector<db::Row> sp_Inv_ListUser(db::Database& db, const QString& text = {});

// Sets the right of the option (1 to 43) for the user, creating the user's
// row, with no other right granted, when there is none.
void sp_Inv_UpdateUserProfile(db::Database& db, const QString& userId, int option, bool granted);
// The user's purchase-order suffix, the row created as above when missing;
// an empty suffix is stored as NULL.
void storeUserSuffix(db::Database& db, const QString& userId, const QString& suffix);
// The user's row of tbInvUserSettings, when there is one.
std::optional<db::Row> userProfile(db::Database& db, const QString& userId);

// The user's row of tbInvUserSettingsReport, when there is one.
std::optional<db::Row> userReportRights(db::Database& db, const QString& userId);
// Stores the 25 report rights of the user, whether or not the row exists.
void sp_Inv_InsertUserReportSetting(db::Database& db, const QString& userId,
                                    const std::array<bool, ReportRightCount>& granted);

// The active locations not yet granted to the user (LocationID, Location),
// by name.
std::vector<db::Row> sp_Inv_UserAvailableLocation(db::Database& db, const QString& userId);
// Grants a location to the user unless it is granted already.
void grantUserLocation(db::Database& db, const QString& userId, const QString& locationId);
void revokeUserLocation(db::Database& db, const QString& userId, const QString& locationId);

// Stores the system settings window's eight hospital settings in the one
// row of tbHospitalInfo, made when there is none: delivery time in months,
// floor-ceiling computation (MinimumOrAverage), ceiling buffer (SSL), prices
// by list cost, conversion allowed, the DOH user name and password (empty
// stored as NULL) and the for-order rounding. Refuses, naming the field, a
// value its column cannot hold.
void sp_Inv_UpdateHospitalInfo(db::Database& db, double monthsToDeliver, bool floorCeiling, double ceilingBuffer,
                               bool listCost, bool canConvert, const QString& dohUserName,
                               const QString& dohPassword, double forOrderRounding);
// Makes the employees the default receiving (1) and validating (2)
// officers, as sp_Inv_GetDefaultEmployee reads them back; an empty id
// leaves that officer unnamed.
void sp_Inv_TagSignatories(db::Database& db, const QString& receivingOfficerId, const QString& validatingOfficerId);

// A site's one-row markup table: tbPharmaBelvoraMarkup (Markup) or
// tbInvHMOMarkUp (HMOMarkUp).
struct SiteMarkup {
    const char* table;
    const char* column;
};
inline constexpr SiteMarkup BelvoraMarkup{"tbPharmaBelvoraMarkup", "Markup"};
inline constexpr SiteMarkup HmoMarkup{"tbInvHMOMarkUp", "HMOMarkUp"};
// The markup of the table's row (a NULL reads 0); none when it has no row.
std::optional<double> siteMarkup(db::Database& db, const SiteMarkup& markup);
// Every row of the table takes the markup; the row is made when missing.
void storeSiteMarkup(db::Database& db, const SiteMarkup& markup, double value);

} // namespace admin
