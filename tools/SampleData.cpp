/*
 * Fills an empty inventory database with the sample hospital: settings and code tables from the
 * catalog, five locations, the item master and an opening physical count at the stocked locations,
 * then open orders, posted documents, history, requisitions and two users. load() runs every step
 * in one transaction, after checking twice that tbInvMaster is empty. loadReferenceData() on its
 * own fills each code table only when that table is empty. Item, generic and unit ids come from
 * positions in the catalog lists, so loadFormulary, loadItems and loadStock must number the same
 * lists the same way. Quantities here come from pack cost and position, so they repeat from run to
 * run; only the opening expiry dates move, since they count from the current date.
 */
#include "SampleData.h"

#include "SampleDoh.h"
#include "SampleDocuments.h"
#include "SampleHistory.h"
#include "SampleOrders.h"
#include "SampleRequisitions.h"
#include "SampleReturns.h"
#include "SampleStock.h"
#include "SampleTransfers.h"

#include "Pricing.h"
#include "RowWriter.h"
#include "SampleCatalog.h"
#include "SampleUsersInternal.h"

#include "app/PasswordHash.h"
#include "movements/StockLocks.h"

#include <QHash>
#include <cmath>

namespace sampledata {

using dbtool::money;
using dbtool::RowWriter;
namespace cat = catalog;

// The message tells the caller why the load was refused; load() throws it before writing anything.
AlreadyLoaded::AlreadyLoaded()
    : std::runtime_error("The database already holds items; the sample data is loaded only into an empty database.")
{
}

namespace {

QString text(const char* s) { return QString::fromUtf8(s); }

// Counts the rows of the table. The name goes into the SQL text rather than a bound parameter,
// because a table name cannot be bound.
bool isEmpty(db::Database& db, const QString& table)
{
    // Table names are fixed text of this file.
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toLongLong() == 0;
}

// The moment the sample's opening physical count was taken.
QDateTime openingCount()
{
    // The same moment stamps every inventory, stock-card and adjustment row of loadStock, and it
    // is handed to loadReceivingDocuments.
    return QDateTime(QDate(2026, 1, 2), QTime(8, 0, 0));
}

// Writes the single settings row only when tbHospitalInfo is empty, so an existing installation
// keeps its settings. The 31 values bind by position to the 31 columns listed, so a new column
// needs its value at the same place. ClientName takes SiteCode, and the department user name and
// password stay empty.
void loadHospital(db::Database& db)
{
    if (!isEmpty(db, QStringLiteral("tbHospitalInfo")))
        return;
    db.exec(QStringLiteral(
                "INSERT INTO tbHospitalInfo (Company, Address1, ClientName, VAT, POMonthsToDeliver, SSL, "
                "MinimumOrAverage, ForOrderRounding, isListCost, IsCanConvert, IsCanCovertKit, IsAllowMultiPO, "
                "isPOEntered, isPORePrint, IsPOAllRights, IsRIVAllRights, IsRRAllRights, IsRIVSupplier, "
                "IsApproveCorrection, isZeroVoucher, IsPrintRRWithCorrection, IsRSAutomatic, isWDNumberEntered, "
                "IsWDEntered, isWDPerLocation, IsUpdateWDPostingDate, IsLoadProgram, isBelvoraMarkUp, isHMOMarkUp, "
                "DOHUserName, DOHPassword) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {QStringLiteral("NORTHGATE VALLEY MEDICAL CENTER"),
             QStringLiteral("1200 Meridian Avenue, Northgate Valley"), QString::fromLatin1(SiteCode), 12.0, 1.0, 1.0,
             0, 0.0, 0, 0, 0, 0,
             0, 0, 0, 0, 0, 0,
             1, 0, 0, 0, 0,
             0, 0, 0, 0, 0, 0,
             QString(), QString()});
}

void loadCodeTables(db::Database& db)
{
    // Each code table below is checked and filled on its own, so loadReferenceData can run on a
    // database that already holds some of them.
    if (isEmpty(db, QStringLiteral("tbInvTerms"))) {
        RowWriter w(db, QStringLiteral("tbInvTerms"), {"TermsID", "Terms", "NoDays", "Status"});
        for (const auto& t : cat::terms())
            w.insert({t.id, text(t.name), double(t.days), QStringLiteral("A")});
    }
    if (isEmpty(db, QStringLiteral("tbInvUnitOfMeasure"))) {
        RowWriter w(db, QStringLiteral("tbInvUnitOfMeasure"), {"UnitOfMeasureID", "UnitOfMeasure", "Status"});
        // Unit ids count from 1 in catalog order, which is what the Unit enum values assume;
        // loadItems stores int(unit) as UnitOfMeasureID.
        int id = 0;
        for (const char* name : cat::unitNames())
            w.insert({++id, text(name), QStringLiteral("A")});
    }
    if (isEmpty(db, QStringLiteral("tbInvSupplier"))) {
        RowWriter w(db, QStringLiteral("tbInvSupplier"),
                    {"SupplierID", "SupplierName", "Status", "SupplierType", "Address1", "Address2", "Address3",
                     "TelNum", "ContactPerson", "TermsID", "FreeGoods", "isVAT", "SSL", "POMonthsToDeliver", "DTDay",
                     "DOHSupplierCode"});
        // Every supplier is written active and regular, with free goods allowed and VAT taken from
        // the catalog; DOHSupplierCode stays empty.
        for (const auto& s : cat::suppliers())
            w.insert({text(s.id), text(s.name), QStringLiteral("A"), QStringLiteral("R"), text(s.address1),
                      text(s.address2), QString(), text(s.phone), text(s.contact), s.termsId, 1, s.vat ? 1 : 0,
                      1.0, 1.0, 7.0, QString()});
    }
    if (isEmpty(db, QStringLiteral("tbInvClassification"))) {
        RowWriter w(db, QStringLiteral("tbInvClassification"),
                    {"ItemClassificationID", "ItemClassificationName", "Status", "ClassificationType", "isFixedAsset",
                     "Starter"});
        // Only the classification whose id is "1" is marked as Starter.
        for (const auto& c : cat::itemClasses())
            w.insert({text(c.id), text(c.name), QStringLiteral("A"), QString(QLatin1Char(c.type)),
                      c.fixedAsset ? 1 : 0, QString::fromLatin1(c.id) == QLatin1String("1") ? 1 : 0});
    }
    if (isEmpty(db, QStringLiteral("tbInvCategory"))) {
        RowWriter w(db, QStringLiteral("tbInvCategory"), {"CategoryID", "Category", "Active"});
        for (const auto& c : cat::categories())
            w.insert({text(c.id), text(c.name), QStringLiteral("A")});
    }
    if (isEmpty(db, QStringLiteral("tbInvGroupType"))) {
        RowWriter w(db, QStringLiteral("tbInvGroupType"), {"GroupCode", "GroupDescription", "Status"});
        // Group codes are positions + 1, which FormRules::groupCode from rulesFor must match.
        int code = 0;
        for (const char* name : cat::groupTypes())
            w.insert({++code, text(name), QStringLiteral("A")});
    }
    if (isEmpty(db, QStringLiteral("tbInvPurchaseType"))) {
        RowWriter w(db, QStringLiteral("tbInvPurchaseType"), {"PU_ID", "TransType", "NeedsPO", "isEP"});
        // Only regular purchases need a purchase order, and emergency purchase is the only type
        // flagged isEP.
        w.insert({1, QStringLiteral("Regular Purchase"), 1, 0});
        w.insert({2, QStringLiteral("Emergency Purchase"), 0, 1});
        w.insert({3, QStringLiteral("Free Goods"), 0, 0});
        w.insert({4, QStringLiteral("Donations"), 0, 0});
    }
}

void loadFormulary(db::Database& db)
{
    // A classification's id and its node key are the same number, so node key "2" is
    // classification 2.
    if (isEmpty(db, QStringLiteral("tbforClassification"))) {
        RowWriter w(db, QStringLiteral("tbforClassification"), {"ClassificationID", "ClassificationName", "Node_Key"});
        int id = 0;
        for (const char* name : cat::formularyClasses()) {
            ++id;
            w.insert({QString::number(id), text(name), QString::number(id)});
        }
    }
    if (isEmpty(db, QStringLiteral("tbforGeneric"))) {
        RowWriter generics(db, QStringLiteral("tbforGeneric"), {"GenericID", "GenericName", "ClassificationID"});
        // Nodes are written only together with the generics; tbForNodes is not checked on its own.
        RowWriter nodes(db, QStringLiteral("tbForNodes"), {"Node_ID", "Node_Type", "Node_Key"});
        // Counts the generics seen so far per classification, so the third generic of class 2 gets
        // node key "2.3".
        QHash<int, int> perClass;
        int id = 0;
        for (const auto& g : cat::generics()) {
            // Generic ids are positions + 1 in generics(); loadItems rebuilds the same numbering
            // by name.
            const QString genericId = QString::number(++id);
            generics.insert({genericId, text(g.name), QString::number(g.formularyClass)});
            // Generic nodes hang under their classification's node: "class.n".
            nodes.insert({genericId, 2,
                          QStringLiteral("%1.%2").arg(g.formularyClass).arg(++perClass[g.formularyClass])});
        }
    }
}

struct Place {
    const char* id;
    const char* name;
    int warehouse;   // 0 = yes
    int dispensing;  // 0 = yes
    int allowOrder;
    // Used alike as the RR, PO and WD numbering prefix of the location.
    const char* prefix;
};

// Only 18 is a warehouse, only 19 and 20 dispense, and only 18 and 19 allow orders. stockedAt and
// loadStock branch on these ids.
constexpr Place kLocations[] = {
    {"18", "CENTRAL SUPPLY WAREHOUSE", 0, 1, 1, "CW"},
    {"19", "MAIN PHARMACY", 1, 0, 1, "PH"},
    {"20", "EMERGENCY ROOM", 1, 0, 0, "ER"},
    {"21", "WARD 3 - MEDICAL", 1, 1, 0, "W3"},
    {"22", "WARD 4 - SURGICAL", 1, 1, 0, "W4"},
};

void loadLocations(db::Database& db)
{
    // Written without an emptiness check; load() reaches this only after finding tbInvMaster
    // empty.
    RowWriter w(db, QStringLiteral("tbInvLocation"),
                {"LocationID", "Location", "Status", "IsWareHouse", "isDispensingArea", "AllowOrder", "isFentiqPrice",
                 "MarkUp", "ExcludePriceUpdate", "RRPrefix", "POPrefix", "WDPrefix", "WDCounter", "InventoryType"});
    for (const Place& p : kLocations)
        w.insert({text(p.id), text(p.name), QStringLiteral("A"), p.warehouse, p.dispensing, p.allowOrder, 0, 0.0, 0,
                  text(p.prefix), text(p.prefix), text(p.prefix), 0, QString()});
}

// Five-digit, zero-padded code from a 0-based position: position 0 gives "00001", and position 41
// gives "00042".
QString itemCode(int position) { return QStringLiteral("%1").arg(position + 1, 5, 10, QLatin1Char('0')); }

// IV fluids come from supplier 5 and any other non-drug from supplier 6. Drugs spread over
// suppliers 1 to 4 by generic id: generic 7 gives 7 % 4 + 1 = "4". A drug with generic id 0 would
// get "1".
QString supplierFor(const cat::Item& item, int genericId)
{
    if (item.form == cat::Form::IvFluid)
        return QStringLiteral("5");
    if (!cat::isDrug(item.form))
        return QStringLiteral("6");
    return QString::number(genericId % 4 + 1);
}

// EAN-13 style bar code: a fixed prefix, the item code and a check digit.
QString barCode(const QString& code)
{
    // Seven prefix digits and the five-digit code make twelve digits; the check digit makes the
    // thirteenth.
    const QString digits = QStringLiteral("4800000") + code;
    int sum = 0;
    // Weights alternate 1, 3, 1, 3 from the left. A weighted sum of 31 gives check digit (10 - 1)
    // % 10 = 9, and a sum ending in 0 gives 0 rather than 10.
    for (int i = 0; i < digits.size(); ++i)
        sum += digits[i].digitValue() * (i % 2 == 0 ? 1 : 3);
    return digits + QString::number((10 - sum % 10) % 10);
}

// Cost of one stock unit: a pack costing 250.00 with 100 units gives 2.50.
Money unitCost(const cat::Item& item) { return Money::fromDouble(item.packCost / item.packing); }

void loadItems(db::Database& db)
{
    // Maps each generic name to the same position + 1 id that loadFormulary gives it.
    QHash<QString, int> genericIds;
    int id = 0;
    for (const auto& g : cat::generics())
        genericIds.insert(text(g.name), ++id);

    RowWriter w(db, QStringLiteral("tbInvMaster"),
                {"ItemID", "ItemName", "ItemDesc", "BrandName", "BarCode", "OldItemID", "ItemStatus", "SupplierID",
                 "GenericID", "ItemClassificationID", "UnitOfMeasureID", "GroupCode", "ItemCategory", "Packing",
                 "ListCost", "AverageCost", "MarkupIn", "MarkupOut", "DownTime", "FixedPrice", "FixedCharge",
                 "FixedEmp", "MacDiscAmount", "MacDiscPercent", "MacQuantity", "OralInject", "IsSeniorDiscounted",
                 "WithLOTNumber", "WithByProduct", "WithContract", "IncludeInStatement", "isHighAlert",
                 "isRefrigerated", "PharmaForm"});
    const auto items = cat::items();
    for (int i = 0; i < int(items.size()); ++i) {
        const cat::Item& it = items[i];
        const QString generic = text(it.generic);
        int genericId = 0;
        // Supplies carry an empty generic and get an empty GenericID. A drug whose generic name is
        // not in generics() stops the load with logic_error.
        if (!generic.isEmpty()) {
            genericId = genericIds.value(generic);
            if (genericId == 0)
                throw std::logic_error(("sample item without a known generic: " + generic).toStdString());
        }
        const cat::FormRules rules = cat::rulesFor(it.form);
        const bool drug = cat::isDrug(it.form);
        const QString code = itemCode(i);
        // The unit's name is looked up by enum value - 1, the inverse of the id numbering in
        // loadCodeTables.
        const QString unit = text(cat::unitNames()[int(it.unit) - 1]);
        const QString desc = cat::packDescription(it.packing, unit);
        // ItemDesc is cut to 50 characters. ListCost is the pack cost while AverageCost starts at
        // the unit cost, and the senior-discount and lot-number flags follow isDrug.
        w.insert({code, text(it.name), desc.left(50), QString(), barCode(code), QString(), 0,
                  supplierFor(it, genericId), genericId ? QVariant(QString::number(genericId)) : QVariant(QString()),
                  text(rules.classId), int(it.unit), rules.groupCode, text(rules.categoryId), it.packing,
                  it.packCost, money(unitCost(it)), rules.markupIn, rules.markupOut, 0.0, money({}), money({}),
                  money({}), money({}), 0.0, 0.0, QStringLiteral("X"), drug ? 1 : 0, drug ? 1 : 0, 0, 0, 1,
                  cat::isHighAlert(it.generic) ? 1 : 0, cat::isRefrigerated(it.generic) ? 1 : 0, QString()});
    }
}

// The warehouse holds every item and the pharmacy every item except lab items. The emergency room
// holds injections, IV fluids, supplies and surgical items, plus every third other non-lab item
// (positions 0, 3, 6, ...). Any other id, including the wards, holds nothing.
bool stockedAt(const cat::Item& item, int position, const char* location)
{
    const QString loc = text(location);
    if (loc == QLatin1String("18"))
        return true;
    if (loc == QLatin1String("19"))
        return item.form != cat::Form::Lab;
    if (loc == QLatin1String("20")) {
        switch (item.form) {
        case cat::Form::Injection:
        case cat::Form::IvFluid:
        case cat::Form::Supply:
        case cat::Form::Surgical:
            return true;
        case cat::Form::Lab:
            return false;
        default:
            return position % 3 == 0;
        }
    }
    return false; // wards are departments: they receive issues but keep no stock
}

// Monthly use at the main pharmacy: cheap items move in larger numbers.
double monthlyUse(const cat::Item& item, int position)
{
    const double perUnit = item.packCost / item.packing;
    // Use falls as unit cost rises: at 2.50 per unit, 3000 / 3.5 rounds to 857. The clamp keeps
    // the base between 5 and 2000.
    const double base = std::clamp(std::round(3000.0 / (perUnit + 1.0)), 5.0, 2000.0);
    // A factor from 0.70 to 1.30 in steps of 0.06 sets apart items of like cost. At position 1, 37
    // % 11 = 4 gives 0.94, and 857 * 0.94 rounds to 806.
    const double spread = 0.7 + 0.06 * ((position * 37) % 11);
    return std::max(2.0, std::round(base * spread));
}

// A few items of the pharmacy and the emergency room run below their
// minimum stock level, so the for-order alert has something to show.
bool belowMinimum(int position, const QString& location)
{
    // Marks pharmacy positions 5, 42, 79, ... and emergency-room positions 11, 48, 85, ...;
    // loadStock sets their minimum above the count.
    if (location == QLatin1String("19"))
        return position % 37 == 5;
    if (location == QLatin1String("20"))
        return position % 37 == 11;
    return false;
}

// The expiry entered with the opening count of a few items of the warehouse
// and the pharmacy, counted from the day the sample is made: some expired,
// some expiring within 90 days, some later. Null for the others.
QVariant openingExpiry(int position, const QString& location)
{
    // Warehouse positions are shifted by 3, so it and the pharmacy date different items. Every
    // other location gets no expiry.
    const int offset = location == QLatin1String("18") ? 3 : location == QLatin1String("19") ? 0 : -1;
    if (offset < 0)
        return QVariant(QMetaType::fromType<QDateTime>());
    const QDate today = QDate::currentDate();
    QDate expiry;
    // Since 7 and 60 share no factor, exactly 3 of every 60 consecutive positions get a date.
    // Pharmacy position 0 expired 5 days ago, and pharmacy position 43 (301 % 60 = 1) expires in
    // 53 days. Warehouse position 51 ((357 + 3) % 60 = 0) expired 6 days ago.
    switch ((position * 7 + offset) % 60) {
    case 0: expiry = today.addDays(-(5 + position % 50)); break;
    case 1: expiry = today.addDays(10 + position % 75); break;
    case 2: expiry = today.addDays(200 + position % 300); break;
    default: return QVariant(QMetaType::fromType<QDateTime>());
    }
    return QDateTime(expiry, QTime(0, 0));
}

void loadStock(db::Database& db)
{
    RowWriter inv(db, QStringLiteral("tbInvent"),
                  {"LocationID", "ItemID", "OnHand", "ADSStock", "isADSStock", "LastInventoryCount", "ManualCount",
                   "ItemStatus", "Markup_In", "Markup_Out", "SellingPriceIn", "SellingPriceOut", "AverageCost",
                   "MinStockLevel", "AveConsumption", "isFloor", "isCeiling", "Floor", "Ceiling", "GLCode",
                   "TransCode", "isConvenience", "WithVAT", "FixedPrice", "FixedCharge", "FixedEmp", "ListCost",
                   "ExpiryDate"});
    RowWriter card(db, QStringLiteral("tbInvStockCard"),
                   {"LocationID", "ItemID", "TransDate", "SummaryCode", "ItemType", "Quantity", "Balance", "RefNum",
                    "UserID", "Consumption_Date"});
    RowWriter adj(db, QStringLiteral("tbInvAdjustment"),
                  {"LocationID", "ItemID", "TransNum", "TransDate", "OldBalance", "NewBalance", "AverageCost",
                   "CorrectionDate", "UserID", "Purpose", "ExpiryDate"});
    const QDateTime when = openingCount();
    const auto items = cat::items();
    // Each stocked item at each location gets three rows together: its inventory line, an AD
    // opening line on the stock card whose quantity equals its balance, and an adjustment from 0
    // to the count.
    for (const Place& place : kLocations) {
        const QString loc = text(place.id);
        for (int i = 0; i < int(items.size()); ++i) {
            const cat::Item& it = items[i];
            if (!stockedAt(it, i, place.id))
                continue;
            const double pharmacyUse = monthlyUse(it, i);
            double use = pharmacyUse;
            double floor = 0, ceiling = 0, onHand = 0;
            const double pack = it.packing;
            // The warehouse plans for 1.4 times pharmacy use and keeps floor, ceiling and count in
            // whole packs. Use 1128 at 100 per pack gives floor 1200 and ceiling 4600, and at
            // position 1 (multiplier 2.7) a count of 3100.
            if (loc == QLatin1String("18")) {
                use = std::round(pharmacyUse * 1.4);
                floor = std::ceil(use / pack) * pack;
                ceiling = std::ceil(4 * use / pack) * pack;
                onHand = std::ceil(use * (2.0 + 0.1 * ((i * 7) % 10)) / pack) * pack;
            } else {
                // The emergency room plans for 30% of pharmacy use, never below 2 units.
                if (loc == QLatin1String("20"))
                    use = std::max(2.0, std::round(pharmacyUse * 0.3));
                // Dispensing locations count single units. For pharmacy position 1 with use 806:
                // floor 403, ceiling 1612, and count round(806 * 1.1) = 887.
                floor = std::ceil(use * 0.5);
                ceiling = std::ceil(use * 2.0);
                onHand = std::round(use * (0.8 + 0.1 * ((i * 13) % 10)));
            }
            const cat::FormRules rules = cat::rulesFor(it.form);
            // Both selling prices apply the form's markups to this unit cost, which is also stored
            // as the average cost.
            const Money cost = unitCost(it);
            // The level is raised, never the stock: on hand is the count's.
            const double minimum = belowMinimum(i, loc) ? onHand + std::max(1.0, std::ceil(use * 0.5)) : floor;
            // The same expiry goes on the inventory line, the stock-card line and the adjustment.
            const QVariant expiry = openingExpiry(i, loc);
            inv.insert({loc, itemCode(i), onHand, 0.0, 0, when, onHand, 0, rules.markupIn, rules.markupOut,
                        money(dbtool::sellingPrice(cost, rules.markupIn)),
                        money(dbtool::sellingPrice(cost, rules.markupOut)), money(cost), minimum, use, 1, 1, floor,
                        ceiling, QString(), QString(), 0, 0, money({}), money({}), money({}), 0.0, expiry});
            card.insert({loc, itemCode(i), when, QStringLiteral("AD"), QStringLiteral("P"), onHand, onHand,
                         QStringLiteral("OPENING"), QStringLiteral("ADMIN"), expiry});
            adj.insert({loc, itemCode(i), QStringLiteral("OPENING"), when, 0.0, onHand, money(cost), when,
                        QStringLiteral("ADMIN"), QStringLiteral("OPENING BALANCE"), expiry});
        }
    }
}

// A few open purchase orders, so receiving against orders can be tried: two
// suppliers, the pharmacy and the warehouse, lines with a deal, a discount,
// a cost that includes VAT and a fixed discount, and one emergency order.
void loadOpenOrders(db::Database& db)
{
    // Splits the positions of the items the pharmacy stocks, which is every non-lab item, into
    // drugs and supplies for loadPurchaseOrders.
    const auto items = cat::items();
    QList<int> drugs, supplies;
    for (int i = 0; i < int(items.size()); ++i) {
        if (!stockedAt(items[i], i, "19"))
            continue;
        (cat::isDrug(items[i].form) ? drugs : supplies) << i;
    }
    loadPurchaseOrders(db, drugs, supplies);
}

void loadSayingsAndSignatories(db::Database& db)
{
    // Signatories and sayings are each written only when their own table is empty.
    if (isEmpty(db, QStringLiteral("tbInvSignatory"))) {
        RowWriter sign(db, QStringLiteral("tbInvSignatory"), {"SignatoryType", "EmployeeID"});
        sign.insert({1, QStringLiteral("CLERK01")}); // receiving officer
        sign.insert({2, QStringLiteral("ADMIN")});   // validating officer
    }
    if (!isEmpty(db, QStringLiteral("tbInvSayingOfTheDay")))
        return;
    RowWriter sayings(db, QStringLiteral("tbInvSayingOfTheDay"), {"Saying", "Saying2", "verse"});
    sayings.insert({QStringLiteral("An ounce of prevention is worth a pound of cure."),
                    QStringLiteral("Count twice, dispense once."),
                    QStringLiteral("A merry heart doeth good like a medicine.")});
    sayings.insert({QStringLiteral("Well begun is half done."),
                    QStringLiteral("The right drug, the right dose, the right patient."),
                    QStringLiteral("Let all things be done decently and in order.")});
    sayings.insert({QStringLiteral("Order is the shape upon which beauty depends."),
                    QStringLiteral("A clean stock card is a calm audit."),
                    QStringLiteral("Whatsoever thy hand findeth to do, do it with thy might.")});
    sayings.insert({QStringLiteral("Small daily improvements add up to big results."),
                    QStringLiteral("Check the expiry date before it checks you."),
                    QStringLiteral("Two are better than one.")});
}

// Department "00" with allRights, so the rights lists stay empty and every right is granted when
// the user is stored.
User administrator()
{
    User u;
    u.code = QStringLiteral("ADMIN");
    u.name = QStringLiteral("System Administrator");
    u.department = QStringLiteral("00");
    u.password = QStringLiteral("admin");
    u.allRights = true;
    return u;
}

// A program user of department "4". Its grants name columns of the two rights tables: transaction
// and master rights, and a set of report rights.
User clerk()
{
    User u;
    u.code = QStringLiteral("CLERK01");
    u.name = QStringLiteral("Maria Santos");
    u.department = QStringLiteral("4");
    u.password = QStringLiteral("clerk");
    u.rights = {QStringLiteral("isPU"), QStringLiteral("isWD"), QStringLiteral("isRT"), QStringLiteral("isAD"),
                QStringLiteral("isMaster"), QStringLiteral("isLocation"), QStringLiteral("isRIV"),
                QStringLiteral("isRIVCreate"), QStringLiteral("isRIVEdit"), QStringLiteral("isRRCreate"),
                QStringLiteral("isRREdit")};
    u.reportRights = {QStringLiteral("isStockCard"), QStringLiteral("isMILByLoc"), QStringLiteral("isForOrder"),
                      QStringLiteral("isSumOfIssuance"), QStringLiteral("isPriceList"),
                      QStringLiteral("isExpiringDrugs"), QStringLiteral("isPrintRR"), QStringLiteral("isPrintMRIS"),
                      QStringLiteral("isPrintReturn"), QStringLiteral("isPrintPC")};
    return u;
}

// The emptiness of tbInvMaster alone decides whether the sample counts as loaded.
bool hasItems(db::Database& db) { return !isEmpty(db, QStringLiteral("tbInvMaster")); }

} // namespace

// Settings, code tables, purchasing codes and the formulary, each table filled only when it is
// empty, in one transaction.
void loadReferenceData(db::Database& db)
{
    db::Transaction tx(db);
    loadHospital(db);
    loadCodeTables(db);
    loadPurchasingCodes(db);
    loadFormulary(db);
    tx.commit();
}

void load(db::Database& db)
{
    // Refuses a loaded database early, before the slow hashing below.
    if (hasItems(db))
        throw AlreadyLoaded();
    // Hashing is slow by design; it is done before the write transaction.
    const std::vector<std::pair<User, QString>> users = [] {
        std::vector<std::pair<User, QString>> list;
        // Each user is checked and its password hashed once here. The pairs are stored only after
        // the sample data is written.
        for (const User& u : {administrator(), clerk()}) {
            detail::checkUser(u);
            list.emplace_back(u, passwords::hash(u.password));
        }
        return list;
    }();

    db::Transaction tx(db);
    // Checked again under the transaction, since rows may have come in after the first check.
    if (hasItems(db))
        throw AlreadyLoaded();
    loadReferenceData(db);
    loadLocations(db);
    loadItems(db);
    loadStock(db);
    loadOpenOrders(db);
    loadSayingsAndSignatories(db);
    QHash<QString, QString> stored; // sample code -> code as stored
    for (const auto& [user, hash] : users) {
        // A user created before the sample keeps its password and rights.
        QString code = detail::storedUserCode(db, user.code);
        if (code.isEmpty())
            code = detail::storeUser(db, user, hash);
        stored.insert(user.code, code);
    }
    // ADMIN may work at all five locations and CLERK01 at the pharmacy and both wards. The rows
    // use each code as stored, which can differ in letter case from the sample's code.
    RowWriter access(db, QStringLiteral("tbInvUserLocation"), {"UserID", "LocationID"});
    for (const Place& p : kLocations)
        access.insert({stored.value(QStringLiteral("ADMIN")), text(p.id)});
    for (const char* loc : {"19", "21", "22"})
        access.insert({stored.value(QStringLiteral("CLERK01")), text(loc)});
    // The sample's documents are posted one after another in this one
    // transaction, which holds all the stock for them.
    movements::StockLocks().allMasters().wholeLocation(QString()).take(db);
    // The opening-count moment is handed to the receiving documents, the first of the posted
    // documents.
    loadReceivingDocuments(db, openingCount());
    loadReturnsAndPaymentRequests(db);
    loadTransfers(db);
    loadStockControl(db);
    loadHistory(db);
    loadRequisitions(db);
    loadDohUpload(db);
    tx.commit();
}

} // namespace sampledata
