/*
 * Builds the location lists for combo boxes and checks whether a location may be used.
 * locationRows picks one SQL filter from the flags, and LoadLocation feeds its rows to fillCombo.
 * Every validation entry point ends in validated, which reads the location row, derives the
 * stock-location flag and applies the session's LocationAccess and, for stock changes, the user's
 * granted locations. The combo overloads read the chosen code with comboCode and clear the choice
 * when validation fails. LoadLocation and validated run their database work inside guarded.
 */
#include "app/shared/locations.h"

#include "app/CurrentUser.h"
#include "app/ErrorHandling.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "app/shared/code_lists.h"
#include "app/shared/shared_procedures.h"

#include <QComboBox>

namespace app {

namespace {

// Appended to every list filter. A location counts as active unless its Status is 'I', and a NULL
// Status counts as active.
const QString kActive = QStringLiteral("(Status <> 'I' OR Status IS NULL)");

std::vector<db::Row> locationRows(
    db::Database& db, bool dispensingAreas, bool warehouses, bool orderLocations, bool ownLocations)
{
    // The user's own locations win over every other flag. The list then comes from
    // sp_Inv_UserLocation for the current user's employee code, and the kind filter below is not
    // applied.
    if (ownLocations)
        return sp_Inv_UserLocation(db, session().CurrentUser->EmployeeCode());
    QString kind;
    // Each kind ends in " AND " so that it joins kActive directly. With no flag set, kind stays
    // empty and every active location is listed. Both stock flags together select rows whose
    // IsWareHouse or isDispensingArea is stored as 0.
    if (warehouses && dispensingAreas)
        kind = QStringLiteral("(IsWareHouse = 0 OR isDispensingArea = 0) AND ");
    else if (warehouses)
        kind = QStringLiteral("IsWareHouse = 0 AND ");
    else if (dispensingAreas)
        kind = QStringLiteral("isDispensingArea = 0 AND ");
    else if (orderLocations)
        kind = QStringLiteral("AllowOrder = 1 AND ");
    return db.select(QStringLiteral("SELECT Location, LocationID FROM tbInvLocation WHERE %1%2 ORDER BY Location")
                         .arg(kind, kActive));
}

} // namespace

void LoadLocation(
    QComboBox* combo, bool dispensingAreas, bool selectDefault, bool warehouses, bool orderLocations, bool ownLocations)
{
    // The selection is cleared before the query, so it stays empty when loading fails or
    // selectDefault finds no match.
    combo->setCurrentIndex(-1);
    guarded(
        [&] {
            db::Database& db = session().database();
            const bool loaded = fillCombo(combo,
                locationRows(db, dispensingAreas, warehouses, orderLocations, ownLocations), QStringLiteral("Location"),
                QStringLiteral("LocationID"));
            // Only a location of the list just loaded (active, and granted
            // when the list is the user's own) may be preselected.
            if (selectDefault && loaded)
                selectComboCode(combo, session().settings.DefaultLocation);
        },
        QStringLiteral("Called from: Sub LoadLocation -"));
}

bool LocationAccessGranted(const QString& locationAccess, const QString& inventoryType)
{
    // Access "MS" passes type "S" and an empty type but refuses "X". An empty access refuses even
    // an empty type, because this test comes first.
    if (locationAccess.isEmpty())
        return false;
    if (locationAccess == QLatin1String("A"))
        return true;
    return inventoryType.isEmpty() || locationAccess.contains(inventoryType, Qt::CaseSensitive);
}

namespace {

// The location's code when it exists and, by `rights`, the workstation's
// location access and the user's own locations allow it; "" otherwise.
enum class Rights { None, Access, AccessAndGrant };

// code and stockLocation are reset first, and granted is set only as the lambda's last step. So a
// missing row, a refusal or a failure inside guarded all end in false with code "". Rights::None
// skips both rights tests; Access tests InventoryType against LocationAccess; AccessAndGrant also
// needs a granted-location row.
bool validated(const QString& locationId, QString& code, bool& stockLocation, Rights rights, bool quiet)
{
    code.clear();
    stockLocation = false;
    bool granted = false;
    guarded([&] {
        const auto row = session().database().selectOne(
            QStringLiteral("SELECT LocationID, IsWareHouse, isDispensingArea, InventoryType FROM tbInvLocation "
                           "WHERE LocationID = ?"),
            {locationId});
        if (!row)
            return;
        // A NULL flag is "not 0": only a stored 0 makes a stock location.
        auto isZero = [&](const char* column) {
            return !row->isNull(QLatin1String(column)) && row->integer(QLatin1String(column)) == 0;
        };
        // stockLocation is set before the rights test, so it keeps this value even when the
        // location is then refused.
        stockLocation = isZero("IsWareHouse") || isZero("isDispensingArea");
        // The || short-circuits, so the grant query runs only after the access test passed. With
        // no current user, an empty employee code is bound.
        const bool refused =
            (rights != Rights::None
             && !LocationAccessGranted(session().LocationAccess, row->text(QStringLiteral("InventoryType"))))
            || (rights == Rights::AccessAndGrant
                && !session().database().selectOne(
                    userLocationsStatement() + QStringLiteral(" AND l.LocationID = ?"),
                    {session().CurrentUser ? session().CurrentUser->EmployeeCode() : QString(), locationId}));
        if (refused) {
            if (!quiet)
                Prompt::message(QStringLiteral("Unauthorized Access..."));
            return;
        }
        code = row->text(QStringLiteral("LocationID"));
        granted = true;
    });
    return granted;
}

bool validatedCombo(QComboBox* combo, bool& stockLocation, Rights rights, bool quiet)
{
    QString code;
    const bool ok = validated(comboCode(combo), code, stockLocation, rights, quiet);
    if (!ok)
        combo->setCurrentIndex(-1);
    return ok;
}

} // namespace

bool ValidateLocation(const QString& locationId, QString& code, bool& stockLocation, bool checkRights)
{
    return validated(locationId, code, stockLocation, checkRights ? Rights::Access : Rights::None, false);
}

bool ValidateLocation(QComboBox* combo, bool& stockLocation, bool checkRights)
{
    return validatedCombo(combo, stockLocation, checkRights ? Rights::Access : Rights::None, false);
}

bool ValidateStockLocation(const QString& locationId, bool quiet)
{
    QString code;
    bool stockLocation = false;
    // An empty code is refused before any query, so no message appears even when quiet is false.
    return !locationId.isEmpty() && validated(locationId, code, stockLocation, Rights::AccessAndGrant, quiet);
}

bool ValidateStockLocation(QComboBox* combo, bool quiet)
{
    bool stockLocation = false;
    return !comboCode(combo).isEmpty() && validatedCombo(combo, stockLocation, Rights::AccessAndGrant, quiet);
}

bool StockLocationAllowedAtSave(QComboBox* combo)
{
    // Uses the text overload rather than the combo one, so a refused location stays chosen in the
    // combo box. The message shows because quiet defaults to false.
    if (comboCode(combo).isEmpty() || ValidateStockLocation(comboCode(combo)))
        return true;
    combo->setFocus();
    return false;
}

bool IsSupplyPriceLocation(db::Database& db, const QString& locationId)
{
    if (locationId.isEmpty())
        return false;
    const auto row = db.selectOne(
        QStringLiteral("SELECT isFentiqPrice FROM tbInvLocation WHERE LocationID = ?"), {locationId});
    return row && row->flag(QStringLiteral("isFentiqPrice"));
}

} // namespace app
