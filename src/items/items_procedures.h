#pragma once

#include "db/Database.h"
#include "app/forms/BuildFileWindow.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The database procedures of the item master maintenance: the listings of
// its windows, the item-at-location save with its price-update queue and
// price-change record, the follow-ups of a product save, the change of
// supplier and the small lookups of the product window. None opens a
// transaction of its own unless it says so; each runs inside the caller's.
namespace items {

// ---- Listings ---------------------------------------------------------------

// The item-at-location listing of one location, sorted and searched by code,
// product name (a name prefix, or the exact code), supplier name prefix or
// classification name prefix. Columns: Code, Product Name, Description,
// Supplier, In-Patient Markup, Out-Patient Markup, Status, Packing, List
// Cost, Classification, Active Master, StockLevel, OnHand, LastOrderDate
// (the latest order date of the item, a date; NULL when never ordered).
enum class LocationSort { Code, Description, Supplier, Class };
forms::Listing itemsAtLocationListing(const db::Dialect& dialect, const QString& locationId, LocationSort sort,
                                          const QString& search, bool inactiveOnly);

// The product master listing: the items whose name begins with the search
// text or whose code is the text, active ones or only inactive ones, by
// name or by code. Columns: Code, Bar Code, Product Name, Description,
// Supplier, In-Patient Markup, Out-Patient Markup, List Cost, Status.
std::vector<db::Row> sp_Inv_ItemMaster(db::Database& db, bool inactive, bool byCode, const QString& search);
// The same limited to the site's own-markup items when belvoraOnly.
std::vector<db::Row> sp_Inv_ItemMaster_withBelvora(db::Database& db, bool inactive, bool byCode, bool belvoraOnly,
                                                   const QString& search);
// The statement behind both, for the window's grid.
forms::Listing itemMasterListing(const db::Dialect& dialect, bool inactive, bool byCode,
                                     std::optional<bool> belvoraOnly, const QString& search);

// The change-supplier listing: items whose name begins with the text.
// Columns: Code, Acct. Code, Product Name, Description, Supplier,
// In-Patient Markup, Out-Patient Markup, Status, Packing, ListCost,
// ItemClassificationName.
forms::Listing supplierChangeListing(const db::Dialect& dialect, const forms::ListFilter& filter);

// The item classification table: Code, Description, Status; codes sort as
// whole numbers.
forms::Listing classificationListing(const db::Dialect& dialect, const forms::ListFilter& filter);

// ---- Item at a location -------------------------------------------------------

// One item at one location as its window saves it.
struct ItemAtLocation {
    QString locationId;
    QString itemId;
    double markupIn = 0, markupOut = 0;
    bool fiveDecimalMarkups = false; // site KOVA
    Money priceIn, priceOut;
    Money averageCost; // stored only on a new row: afterwards it is posting's
    double minStockLevel = 0, aveConsumption = 0;
    int itemStatus = 0; // 0 active, 1 inactive here
    QString glCode;
    bool isFloor = false, isCeiling = false;
    double floor = 0, ceiling = 0;
    bool isADSStock = false;
    double adsStock = 0;
    QString transCode;
    int isConvenience = 0;
    bool withVAT = false;
    std::optional<double> companyListCost; // site KOVA: written to ListCost
    std::optional<QString> cabinetId;      // site TELP: "" for none
    // For the price-change record only.
    double shownListCost = 0;
    int packing = 1;
    // The row as the window loaded it: its version and selling prices. None
    // for an item new at the location.
    struct Loaded {
        qint64 version = 0;
        Money priceIn, priceOut;
    };
    std::optional<Loaded> loaded;
};

// Saves the item at the location in one transaction: the row inserted or
// updated (the master's fixed prices copied into it), the cabinet at site
// TELP, the one price-update queue row and the price-change record of the
// prices this save changed. A row the window loaded is rewritten only while
// it still has the version loaded; otherwise nothing is written and the
// refusal says it was changed or deleted at another workstation. Throws
// (nothing kept) when the item is not in the master file. Returns true when
// the row was new.
bool saveItemAtLocation(db::Database& db, const ItemAtLocation& item, const QString& userId);

// Leaves exactly one queue row 'Y' for the item at the location.
void queuePriceUpdate(db::Database& db, const QString& locationId, const QString& itemId);

// Records the change of the item's selling prices at the location: one row
// of the price-change log per price type whose new price differs from the
// old one (the price the window loaded; 0 for a row new at the location).
void sp_inv_InsertInvChangePrice(db::Database& db, const QString& itemId, const QString& locationId, double listCost,
                                 int packing, Money averageCost, double markupOut, double markupIn, Money oldPriceIn,
                                 Money oldPriceOut, Money newPriceIn, Money newPriceOut, const QString& userId);

// The cabinet of the item at the location: CabinetID, CabinetName.
std::optional<db::Row> sp_Inv_LoadCabinetName(db::Database& db, const QString& itemId, const QString& locationId);
// The active cabinets: CabinetName, CabinetID.
std::vector<db::Row> activeCabinets(db::Database& db);

// Whether the item is a convenience-store item at the location.
bool isConvenience(db::Database& db, const QString& itemId, const QString& locationId);

// ---- Product master -----------------------------------------------------------

// Takes the product's master row, then its rows at every location that
// keeps it, in the one lock order of stock, before the save writes any of
// them. Returns the locations whose rows it holds (by LocationID).
QStringList lockProduct(db::Database& db, const QString& itemId);
// The manufacturer's-corner discount of a product and its expiry date.
void saveProductDiscount(db::Database& db, const QString& itemId, Money amount, double percent, const QDate& expiry);
// The product's fixed prices at the locations (those lockProduct holds: a
// row added since by another station is not written out of order).
void copyFixedPricesToLocations(db::Database& db, const QString& itemId, const QStringList& locations,
                                Money fixedPrice, Money fixedCharge, Money fixedEmp);

// A product save that changed the list cost or a markup, as the locations
// whose prices follow the product master take it: every location that keeps
// the item and is not excluded from price updates.
struct MasterPriceChange {
    QString itemId;
    double oldMarkupIn = 0, oldMarkupOut = 0; // the master's before the save
    double markupIn = 0, markupOut = 0;       // and after it
    Money averageCost;                        // the master's
    double listCost = 0; // the list cost a location shows: the MDRP price when the item has one
    double packing = 1;
    // The selling-price rule's settings: the user's steps, the hospital's
    // VAT and cost basis switches.
    Money stepIn, stepOut;
    double vatPercent = 0;
    bool isListCost = false, isCanConvert = false;
    bool fiveDecimalMarkups = false; // site KOVA stores markups with five decimals
};

// One following location after the change. A master markup that changed
// replaces the location's markup only where it equalled the master's old
// one; both prices then follow the item-at-location price rule with the
// location's own supply-price formula and VAT switch. The one computation
// of a product's new location prices: the price-increase confirmation
// shows what the save then stores.
struct LocationReprice {
    QString locationId;
    double markupIn = 0, markupOut = 0;
    Money oldPriceIn, oldPriceOut;
    Money priceIn, priceOut;
    qint64 version = 0; // of the location's row as read
};
std::vector<LocationReprice> repricedLocations(db::Database& db, const MasterPriceChange& change);

// The prices the price-increase confirmation shows: those of the reference
// location as "Update Locations" gives them when the item follows the
// master there, else those of the first following location; with none, the
// reference location's stored prices, which no location changes.
struct PriceProposal {
    QString locationId;
    Money oldPriceIn, oldPriceOut;
    Money priceIn, priceOut;
};
PriceProposal proposedPrices(const std::vector<LocationReprice>& repriced, const QString& referenceLocation,
                             Money storedPriceIn, Money storedPriceOut);

// Records, for each following location as repriced, the change of both
// selling prices (one log row per price type whose price changes, with the
// list cost, markup and price it gets), with the moment and the user.
void Inv_PriceChangeFromMaster_SaveChange(db::Database& db, const MasterPriceChange& change,
                                          const std::vector<LocationReprice>& repriced, const QDateTime& changeDate,
                                          const QString& userId);
// Gives each following location its new markups and selling prices, each
// row only while it is as it was read; otherwise nothing is written and the
// refusal says the record was changed at another workstation.
void Inv_PriceChangeFromMaster(db::Database& db, const QString& itemId, const std::vector<LocationReprice>& repriced);

// The kind of a classification by its name ("D" drug, "N" non-drug, "" when
// there is no such classification).
QString classificationType(db::Database& db, const QString& classificationName);
// The site markups shown beside the HMO and site-markup check boxes; none
// when their table is empty.
std::optional<double> hmoMarkup(db::Database& db);
std::optional<double> belvoraMarkup(db::Database& db);

// ---- Change of supplier -------------------------------------------------------

// Gives the items the supplier, all in one transaction. Refuses (throws,
// nothing changed) an empty supplier code or one that names no supplier.
// Returns how many items were changed.
int changeItemsSupplier(db::Database& db, const QStringList& itemIds, const QString& supplierId);

} // namespace items
