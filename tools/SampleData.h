#pragma once

#include "db/Database.h"

#include <QString>
#include <QStringList>
#include <stdexcept>

// The sample hospital of a new installation and the users of inventory-db.
namespace sampledata {

// The sample data goes only into a database without items.
class AlreadyLoaded : public std::runtime_error {
public:
    AlreadyLoaded();
};

struct User {
    QString code;
    QString name;        // display name; the last word is taken as the last name
    QString department;  // "4" user of the program, "00" administrator; no other may log in
    QString password;
    bool allRights = false;
    QStringList rights;        // tbInvUserSettings columns granted (ignored with allRights)
    QStringList reportRights;  // tbInvUserSettingsReport columns granted (ignored with allRights)
};

// The 43 transaction-right and the 25 report-right columns, in option order.
const QStringList& transactionRightColumns();
const QStringList& reportRightColumns();

// Adds the user or, when the code exists (in any letter case), updates its
// password, name and department and keeps every right it holds, adding the
// rights asked for (all of them with allRights): login row, employee row
// and both rights rows, in one transaction (joining the caller's when there
// is one). Returns the user's code as stored.
QString addUser(db::Database& db, const User& user);
QString addUser(db::Database& db, const QString& code, const QString& name, const QString& department,
                const QString& password, bool allRights);

// Loads the sample hospital in one transaction: settings, code tables,
// locations, suppliers, the formulary, the items with their stock at the
// stock locations (opened by a physical count), receiving reports and
// returns (some posted, some waiting), sayings, signatories, requisitions
// with months of consumption behind them, and the users ADMIN (password
// "admin") and CLERK01 (password "clerk"). Throws
// AlreadyLoaded, leaving everything as it was, when tbInvMaster has rows.
void load(db::Database& db);

// The code tables and the hospital settings alone, each table filled only
// when it is empty; used by the data generator on a bare database.
void loadReferenceData(db::Database& db);

// The default location of the sample (the main pharmacy).
inline constexpr const char* DefaultLocation = "19";

// The sample hospital's site code (ClientName): a code of its own, so that
// the health department's file names the site, that none of the sites'
// special behaviour answers to.
inline constexpr const char* SiteCode = "NVMC";

} // namespace sampledata
