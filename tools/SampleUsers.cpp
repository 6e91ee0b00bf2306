/*
 * Checks and stores application users. checkUser rejects a blank or non-ASCII code, a blank name
 * or department, an empty password and any right not in the two column lists. storeUser then
 * writes inside one transaction. It finds a user already stored under the same code in any letter
 * case, replaces the login and employee rows, and either writes every right flag for a new user or
 * only turns flags on for a stored one. addUser hashes the password between the check and the
 * store. The two right lists are both the allowed right names and the column names the SQL is
 * built from.
 */
#include "SampleData.h"
#include "SampleUsersInternal.h"

#include "app/CurrentUser.h"
#include "app/PasswordHash.h"

namespace sampledata {

// Names of the transaction right flags of tbInvUserSettings, built once on first use. Each name
// goes into SQL text as a column name, and checkUser accepts only names found here.
const QStringList& transactionRightColumns()
{
    static const QStringList columns = {
        QStringLiteral("isPOTransaction"), QStringLiteral("isPODelete"), QStringLiteral("isPU"),
        QStringLiteral("isWD"), QStringLiteral("isRT"), QStringLiteral("isAD"), QStringLiteral("isMaster"),
        QStringLiteral("isMasterIPM"), QStringLiteral("isMasterOPM"), QStringLiteral("isMasterLC"),
        QStringLiteral("isMasterAC"), QStringLiteral("isMasterPacking"), QStringLiteral("isLocation"),
        QStringLiteral("isLocationIPM"), QStringLiteral("isLocationOPM"), QStringLiteral("isLocationIPP"),
        QStringLiteral("isLocationOPP"), QStringLiteral("isLocationTable"), QStringLiteral("isSupplierTable"),
        QStringLiteral("isProdClassTable"), QStringLiteral("isTermsTable"), QStringLiteral("isUOMTable"),
        QStringLiteral("isUpdateIPP"), QStringLiteral("isUpdateOPP"), QStringLiteral("isRecomputeInvBalance"),
        QStringLiteral("isUpdateStockCardBalance"), QStringLiteral("isSystemSettings"), QStringLiteral("isRIV"),
        QStringLiteral("isRIVDelete"), QStringLiteral("isUpdateLocationTable"), QStringLiteral("isViewCompanyPrice"),
        QStringLiteral("isVerifyInventoryRequest"), QStringLiteral("isViewMarkup"), QStringLiteral("isApproveRIV"),
        QStringLiteral("isPOCreate"), QStringLiteral("isPOEdit"), QStringLiteral("isRIVCreate"),
        QStringLiteral("isRIVEdit"), QStringLiteral("isRRCreate"), QStringLiteral("isRREdit"),
        QStringLiteral("isRRDelete"), QStringLiteral("isApproveRRCorrection"), QStringLiteral("isApproveWDCorrection"),
    };
    return columns;
}

// The report right flags of tbInvUserSettingsReport, used the same way as the transaction list.
const QStringList& reportRightColumns()
{
    static const QStringList columns = {
        QStringLiteral("isStockCard"), QStringLiteral("isMILByLoc"), QStringLiteral("isMILCon"),
        QStringLiteral("isMILBir"), QStringLiteral("isPSL"), QStringLiteral("isForOrder"),
        QStringLiteral("isSumOfIssuance"), QStringLiteral("isPriceList"), QStringLiteral("isFormRep"),
        QStringLiteral("isExpiringDrugs"), QStringLiteral("isInvMon"), QStringLiteral("isSumOfSales"),
        QStringLiteral("isPrintInv"), QStringLiteral("isPrintRR"), QStringLiteral("isPrintMRIS"),
        QStringLiteral("isPrintReturn"), QStringLiteral("isRepOnCor"), QStringLiteral("isPrintPIP"),
        QStringLiteral("isPrintPC"), QStringLiteral("isPrintPRRep"), QStringLiteral("isUnPORep"),
        QStringLiteral("isPRQuery"), QStringLiteral("isRepDiscSup"), QStringLiteral("isRepListRR"),
        QStringLiteral("isDOHRep"),
    };
    return columns;
}

namespace detail {

// Length and characters are checked on the trimmed code: " AB " passes with 2 characters, and 21
// characters throw. Allowed characters run from blank (0x20) to tilde (0x7e). The password is not
// trimmed, so a password of blanks passes.
void checkUser(const User& u)
{
    if (u.code.trimmed().isEmpty() || u.code.trimmed().size() > 20)
        throw std::invalid_argument("The user code must have 1 to 20 characters.");
    // Codes are matched without regard to letter case, which both database
    // engines fold alike only for ASCII letters.
    for (const QChar c : u.code.trimmed())
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            throw std::invalid_argument("The user code may hold only ASCII letters, digits, blanks and punctuation.");
    if (u.name.trimmed().isEmpty())
        throw std::invalid_argument("The user name is empty.");
    if (u.department.trimmed().isEmpty())
        throw std::invalid_argument("The department is empty.");
    if (u.password.isEmpty())
        throw std::invalid_argument("The password is empty.");
    // A right must match a listed column exactly, letter case included, before upsert puts it into
    // a statement.
    for (const QString& r : u.rights)
        if (!transactionRightColumns().contains(r))
            throw std::invalid_argument(("Unknown right: " + r).toStdString());
    for (const QString& r : u.reportRights)
        if (!reportRightColumns().contains(r))
            throw std::invalid_argument(("Unknown report right: " + r).toStdString());
}

} // namespace detail

namespace {

// UPDATE first, INSERT when no row matched: the same text on both engines.
void upsert(db::Database& db, const QString& table, const QString& keyColumn, const QString& key,
            const QStringList& columns, const QVariantList& values)
{
    // Builds "c = ?" for each column, and the key is bound last for the WHERE. For columns
    // {Password, DepartmentID} on tbPasswordMain this gives "UPDATE tbPasswordMain SET Password =
    // ?, DepartmentID = ? WHERE EmployeeId = ?", with the two values followed by the code.
    QStringList sets;
    for (const QString& c : columns)
        sets << c + QStringLiteral(" = ?");
    QVariantList params = values;
    params << key;
    const int changed = db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                    .arg(table, sets.join(QStringLiteral(", ")), keyColumn),
                                params);
    // The affected row count from exec decides: any matched row means the key exists, so no insert
    // follows.
    if (changed > 0)
        return;
    // One mark more than the columns, for the key column, which comes first in both the column
    // list and insertParams.
    QStringList marks;
    for (qsizetype i = 0; i <= columns.size(); ++i)
        marks << QStringLiteral("?");
    QVariantList insertParams{key};
    insertParams << values;
    db.exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (%4)")
                .arg(table, keyColumn, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
            insertParams);
}

// One 1 or 0 per column of `all`, in the same order, so it lines up with the column list upsert
// receives. With `everything` set, every flag is 1.
QVariantList grants(const QStringList& all, const QStringList& granted, bool everything)
{
    QVariantList flags;
    for (const QString& c : all)
        flags << ((everything || granted.contains(c)) ? 1 : 0);
    return flags;
}

// The rights a user already stored is given besides those it holds: none
// is ever taken away here (User Settings does that).
void grantMore(db::Database& db, const QString& table, const QString& code, const QStringList& all,
               const QStringList& granted, bool everything)
{
    // Only the columns being turned on are written, each set to 1. When the stored user has no
    // rights row yet, the insert carries just these columns. With nothing asked and no allRights,
    // no statement runs.
    QStringList columns;
    for (const QString& c : all)
        if (everything || granted.contains(c))
            columns << c;
    if (!columns.isEmpty())
        upsert(db, table, QStringLiteral("UserID"), code, columns, QVariantList(columns.size(), 1));
}

} // namespace

namespace detail {

// app::sameUserCode() supplies a condition with one placeholder, bound to the trimmed code; the
// result is the code as stored, or empty when no row matches.
QString storedUserCode(db::Database& db, const QString& code)
{
    const auto row = db.selectOne(QStringLiteral("SELECT EmployeeId FROM tbPasswordMain WHERE ") + app::sameUserCode(),
                                  {code.trimmed()});
    return row ? row->text(QStringLiteral("EmployeeId")) : QString();
}

// The simplified name is split at its last blank: "A B C" gives first name "A B" and last name
// "C". A one-word name becomes the last name alone, with an empty first name.
QString storeUser(db::Database& db, const User& u, const QString& passwordHash)
{
    const QString name = u.name.simplified();
    QString firstName;
    QString lastName = name;
    const qsizetype lastBlank = name.lastIndexOf(QLatin1Char(' '));
    if (lastBlank > 0) {
        firstName = name.left(lastBlank);
        lastName = name.mid(lastBlank + 1);
    }

    // The lookup and every write below share this transaction, which is committed only after all
    // of them have run.
    db::Transaction tx(db);
    // A code in another letter case names the user already stored, under
    // the code as stored.
    QString code = storedUserCode(db, u.code);
    const bool stored = !code.isEmpty();
    if (!stored)
        code = u.code.trimmed();
    // Password and department are replaced whether or not the user was stored before.
    QStringList loginColumns{QStringLiteral("Password"), QStringLiteral("DepartmentID")};
    QVariantList loginValues{passwordHash, u.department.trimmed()};
    // An administrator with every right also verifies corrections
    // (supervisor); a user stored already keeps the codes it has otherwise.
    if (u.allRights || !stored) {
        // A new user without allRights gets both right codes as nulls. A stored user without
        // allRights is not given these columns, so its codes stay as they were.
        loginColumns << QStringLiteral("Right_Code1") << QStringLiteral("Right_Code2");
        loginValues << (u.allRights ? QVariant(QStringLiteral("A")) : QVariant())
                    << (u.allRights ? QVariant(QStringLiteral("S")) : QVariant());
    }
    // Keyed by the code as stored, so a code given in another letter case updates the same row.
    upsert(db, QStringLiteral("tbPasswordMain"), QStringLiteral("EmployeeId"), code, loginColumns, loginValues);
    upsert(db, QStringLiteral("tbInvEmployee"), QStringLiteral("EmployeeID"), code,
           {QStringLiteral("LastName"), QStringLiteral("FirstName"), QStringLiteral("MiddleName"),
            QStringLiteral("EmployeeName")},
           {lastName, firstName, QString(), name});
    // A stored user: flags are only added, never cleared.
    if (stored) {
        grantMore(db, QStringLiteral("tbInvUserSettings"), code, transactionRightColumns(), u.rights, u.allRights);
        grantMore(db, QStringLiteral("tbInvUserSettingsReport"), code, reportRightColumns(), u.reportRights,
                  u.allRights);
    } else {
        // A new user: every flag is written, 1 or 0, so the rights rows hold exactly what was
        // asked for.
        upsert(db, QStringLiteral("tbInvUserSettings"), QStringLiteral("UserID"), code, transactionRightColumns(),
               grants(transactionRightColumns(), u.rights, u.allRights));
        upsert(db, QStringLiteral("tbInvUserSettingsReport"), QStringLiteral("UserID"), code, reportRightColumns(),
               grants(reportRightColumns(), u.reportRights, u.allRights));
    }
    tx.commit();
    return code;
}

} // namespace detail

// The check runs first, so bad input throws before anything is hashed or written.
QString addUser(db::Database& db, const User& user)
{
    detail::checkUser(user);
    // Hashing takes a noticeable moment: done before the transaction begins.
    return detail::storeUser(db, user, passwords::hash(user.password));
}

// Builds a User from the plain fields, leaving both rights lists as User's defaults, so only
// allRights can grant rights here.
QString addUser(db::Database& db, const QString& code, const QString& name, const QString& department,
                const QString& password, bool allRights)
{
    User u;
    u.code = code;
    u.name = name;
    u.department = department;
    u.password = password;
    u.allRights = allRights;
    return addUser(db, u);
}

} // namespace sampledata
