/*
 * Holds the shell's menu tree, toolbar buttons and site buttons as constexpr tables, and gives the
 * rest of the shell read-only views and lookups over them. Each menu row names its parent by name
 * rather than by pointer, so the tree lives only in the parent fields: a row is a submenu exactly
 * when another row names it as parent, and a top-level menu has no parent. Rows must come after
 * their parent, because MainMenus builds them in table order and walks them backwards to settle
 * inner submenus first. Lookups are linear scans that compare names as Latin-1 strings.
 */
#include "app/shell/MenuTree.h"

#include <QLatin1String>
#include <array>

namespace app::shell {

namespace {

// Short aliases for the four top-level menu names, used as the parent of their direct rows. Each
// must match its top-level row's name exactly, since findMenuItem and isSubmenu compare the
// strings.
constexpr const char* TE = "mnuTransaction";
constexpr const char* MA = "mnuMaintenance";
constexpr const char* RE = "mnuReports";
constexpr const char* WI = "mnuWindow";
// Hidden rows wait for a site rule to show them. HiddenDisabled rows also start disabled and are
// skipped by applyAvailability. mnuAdjustCM, mnuSIYR and mnuInventoryReport carry no right, so
// only their showAndEnableAt rule opens them.
constexpr Start Hidden = Start::Hidden;
constexpr Start HiddenDisabled = Start::HiddenDisabled;
// tx and rp build a row's or button's Right from a column name. MainMenus reads that name back
// through byName on TransactionRights or ReportRights respectively.
constexpr auto tx = transactionRight;
constexpr auto rp = reportRight;

// Captions are exact, trailing blanks and spelling included: users know the
// menus by them.
constexpr MenuItemDef kItems[] = {
    {.name = TE, .caption = "&Transaction Entry", .parent = nullptr},
    {.name = "mnuPr", .caption = "Purchase Requisition", .parent = TE, .right = tx("isRIV")},
    {.name = "mnuPO", .caption = "Purchase Order", .parent = TE, .shortcut = "Ctrl+O", .right = tx("isPOTransaction")},
    {.name = "mnuPurchase", .caption = "Purchase Recording", .parent = TE, .right = tx("isPU")},
    {.name = "mnuWithdraw", .caption = "Withdrawal Posting", .parent = TE, .shortcut = "Ctrl+W", .right = tx("isWD")},
    {.name = "mnuItemWithdrawal", .caption = "Item to Item Withdrawal", .parent = TE},
    {.name = "mnuReturn", .caption = "Return to Supplier", .parent = TE, .shortcut = "Ctrl+R", .right = tx("isRT")},
    {.name = "mnuSeparator1", .caption = "-", .parent = TE},
    {.name = "mnuReqPayment", .caption = "Request for Payment", .parent = TE},
    {.name = "mnuFileSeparator2", .caption = "-", .parent = TE},
    {.name = "mnuExit", .caption = "Exit", .parent = TE, .shortcut = "Ctrl+X"},

    {.name = MA, .caption = "&Maintenance", .parent = nullptr},
    {.name = "mnuCount", .caption = "Adjust Physical Count", .parent = MA, .shortcut = "Ctrl+A", .right = tx("isAD")},
    {.name = "mnuAdjustCM", .caption = "Adjust Credit Memo Balance", .parent = MA, .start = HiddenDisabled,
     .site = showAndEnableAt("NOLTA")},
    {.name = "mnuItemWithdraw", .caption = "Item to Item Withdrawal", .parent = MA, .start = Hidden,
     .site = showWhenCanConvert()},
    {.name = "mnuSeparator2", .caption = "-", .parent = MA},
    {.name = "mnuProduct", .caption = "Product Table (Master File)", .parent = MA, .shortcut = "Ctrl+I",
     .right = tx("isMaster")},
    {.name = "mnuDeptProductTable", .caption = "Update Product Table ( Location )", .parent = MA,
     .right = tx("isLocation")},
    {.name = "mnuLocation", .caption = "Location Table", .parent = MA, .shortcut = "Ctrl+L",
     .right = tx("isLocationTable")},
    {.name = "mnuSupplier", .caption = "Supplier Table", .parent = MA, .shortcut = "Ctrl+D",
     .right = tx("isSupplierTable")},
    {.name = "mnuProductClass", .caption = "Product Classification Table", .parent = MA, .shortcut = "Ctrl+G",
     .right = tx("isProdClassTable")},
    {.name = "mnuTerms", .caption = "Terms of Payment Table", .parent = MA, .shortcut = "Ctrl+T",
     .right = tx("isTermsTable")},
    {.name = "mnuUOM", .caption = "Unit of Measure Table", .parent = MA, .right = tx("isUOMTable")},
    {.name = "mnuCategory", .caption = "Category", .parent = MA},
    {.name = "mnuSubClass", .caption = "Sub Classification", .parent = MA},
    {.name = "mnuGrpType", .caption = "Group Type", .parent = MA},
    {.name = "mnuLocationType", .caption = "Location Type", .parent = MA, .start = Hidden, .site = showAt("HOV")},
    {.name = "mnuBusinessType", .caption = "Business Type", .parent = MA, .start = Hidden, .site = showAt("HOV")},
    {.name = "mnuAntibioticClass", .caption = "Antibiotic Classification", .parent = MA},
    {.name = "mnuDivision", .caption = "Division ", .parent = MA, .site = showOnlyAt("NOLTA")},
    {.name = "mnuPrescription", .caption = "Prescription", .parent = MA},
    {.name = "mnuSepPhar", .caption = "-", .parent = MA},
    {.name = "mnuCardType", .caption = "Pharmacy Card Type", .parent = MA},
    {.name = "mnuDiscountedItems", .caption = "Card Discounted Items", .parent = MA},
    {.name = "mnuSeparator4", .caption = "-", .parent = MA},
    {.name = "mnuKit", .caption = "Kit Type", .parent = MA},
    {.name = "mnuKitItems", .caption = "Kit Items", .parent = MA},
    {.name = "mnuSepPack", .caption = "-", .parent = MA},
    {.name = "mnuUpdateSellingPriceIn", .caption = "Update In-Patient Selling Price", .parent = MA,
     .right = tx("isUpdateIPP"), .site = hideUnlessCanConvert()},
    {.name = "mnuUpdateSellingPriceOut", .caption = "Update Out-Patient Selling Price", .parent = MA,
     .right = tx("isUpdateOPP"), .site = hideUnlessCanConvert()},
    {.name = "mnuSeparator3", .caption = "-", .parent = MA},
    {.name = "mnuRecompute", .caption = "Recompute Inventory Balance ", .parent = MA,
     .right = tx("isRecomputeInvBalance")},
    {.name = "mnuUpdateStockLocation", .caption = "Update Stock Card Balance (Per Location)", .parent = MA},
    {.name = "mnuSeparator9", .caption = "-", .parent = MA},
    {.name = "mnuSetting", .caption = "System Setting", .parent = MA, .right = tx("isSystemSettings")},
    {.name = "mnuPageSetup", .caption = "Printer Setup", .parent = MA},
    {.name = "mnuSep1001", .caption = "-", .parent = MA, .site = administratorOnly()},
    {.name = "mnuUserSettings", .caption = "User Settings", .parent = MA, .site = administratorOnly()},

    {.name = RE, .caption = "&Reports", .parent = nullptr},
    {.name = "mnuStockCard", .caption = "Stock Card", .parent = RE, .shortcut = "Ctrl+K", .right = rp("isStockCard")},
    {.name = "mnuMasterInv", .caption = "Master Inventory List (by Location)", .parent = RE, .right = rp("isMILByLoc")},
    {.name = "mnuReportMasterListConsolidated", .caption = "Master Inventory List (Consolidated)", .parent = RE,
     .right = rp("isMILCon")},
    {.name = "mnuReportMasterListConsolidated_DrugandNonDrug", .caption = "Drug and Non Drug Classification",
     .parent = "mnuReportMasterListConsolidated"},
    {.name = "mnuReportMasterListConsolidated_AllClassification", .caption = "All Classification",
     .parent = "mnuReportMasterListConsolidated"},
    {.name = "mnuMasterBir", .caption = "Master Inventory List (BIR) ", .parent = RE, .right = rp("isMILBir")},
    {.name = "mnuReportMasterListFormulary", .caption = "Master Inventory List (Formulary)", .parent = RE},
    {.name = "mnuMasterForDateRange", .caption = "Master Inventory List Formulary (Date Range)", .parent = RE},
    {.name = "mnuPurchaseLedger", .caption = "Purchase Subsidiary Ledger", .parent = RE, .right = rp("isPSL")},
    {.name = "mnuAllItmems", .caption = "Per Item", .parent = "mnuPurchaseLedger"},
    {.name = "mnuSLAS", .caption = "&All Suppliers", .parent = "mnuPurchaseLedger"},
    {.name = "mnuSLBS", .caption = "&By Supplier", .parent = "mnuPurchaseLedger"},
    {.name = "mnuRRConsolidated", .caption = "&Consolidated", .parent = "mnuPurchaseLedger"},
    {.name = "mnuOldFormat", .caption = "SL Old Format", .parent = "mnuPurchaseLedger"},
    {.name = "mnuSubsidiaryLedger", .caption = "&Subsidiary Ledger", .parent = "mnuOldFormat"},
    {.name = "mnuFreeGoods", .caption = "&FreeGoods", .parent = "mnuOldFormat"},
    {.name = "mnuInitialStocks", .caption = "&Intital Stocks", .parent = "mnuOldFormat"},
    {.name = "mnuReplacements", .caption = "&Replacements", .parent = "mnuOldFormat"},
    {.name = "mnuByClass", .caption = "By &Classification", .parent = "mnuPurchaseLedger", .start = Hidden,
     .site = showAt("NOLTA")},
    {.name = "mnuForOrder", .caption = "For Order ", .parent = RE, .right = rp("isForOrder")},
    {.name = "mnuBelowStock", .caption = "Below Minimum Stock Level", .parent = "mnuForOrder"},
    {.name = "mnuFOGeneric", .caption = "By Generic", .parent = "mnuForOrder", .site = hideAt("QNR")},
    {.name = "mnuFOBB", .caption = "By Brand", .parent = "mnuForOrder", .site = hideAt("QNR")},
    {.name = "mnuPurchaseOrder", .caption = "Summary of Issuances", .parent = RE, .right = rp("isSumOfIssuance")},
    {.name = "mnuRPDetailed", .caption = "Detailed", .parent = "mnuPurchaseOrder"},
    {.name = "mnuRPByItem", .caption = "By Item", .parent = "mnuPurchaseOrder"},
    {.name = "mnuClass", .caption = "By Classification", .parent = "mnuPurchaseOrder"},
    {.name = "mnuByTargetLoc", .caption = "Search by Target Location", .parent = "mnuPurchaseOrder"},
    {.name = "mnuSIYR", .caption = "Yearly Report", .parent = "mnuPurchaseOrder", .start = HiddenDisabled,
     .site = showAndEnableAt("ZEB")},
    {.name = "mnuPriceList", .caption = "Price List", .parent = RE, .right = rp("isPriceList")},
    {.name = "mnuPriceAll", .caption = "All Locations", .parent = "mnuPriceList"},
    {.name = "mnuPerLocation", .caption = "Per Location", .parent = "mnuPriceList"},
    {.name = "mnuPriceByClassProduct", .caption = "by Classification/Product Name", .parent = "mnuPriceList"},
    {.name = "mnuPriceFormulary", .caption = "by Formulary", .parent = "mnuPriceList"},
    {.name = "mnuReportFormulary", .caption = "Formulary Report", .parent = RE, .right = rp("isFormRep")},
    {.name = "mnuReportExpiringDrugs", .caption = "Expiring Drugs", .parent = RE, .right = rp("isExpiringDrugs")},
    {.name = "mnuExpiredPurchase", .caption = "From Purchases", .parent = "mnuReportExpiringDrugs"},
    {.name = "mnuExpiredTransfers", .caption = "From Stock Transfers", .parent = "mnuReportExpiringDrugs"},
    {.name = "mnuExpiredInventory", .caption = "From Inventory Count", .parent = "mnuReportExpiringDrugs"},
    {.name = "mnuReportUnderStock", .caption = "Inventory Monitoring", .parent = RE, .right = rp("isInvMon")},
    {.name = "mnuInventoryReport", .caption = "Inventory Report", .parent = RE, .start = HiddenDisabled,
     .site = showAndEnableAt("ZEB")},
    {.name = "mnuSummaryOfSales", .caption = "Summary of Sales", .parent = RE, .right = rp("isSumOfSales")},
    {.name = "mnuSummaryOfSalesbyLocation", .caption = "Summary of Sales by Location", .parent = "mnuSummaryOfSales"},
    {.name = "mnuSummaryOfSalesAllLocation", .caption = "Summary of Sales All Location",
     .parent = "mnuSummaryOfSales"},
    {.name = "mnuPrintInvoice", .caption = "Print Invoice", .parent = RE, .right = rp("isPrintInv")},
    {.name = "mnuPRR", .caption = "Print Receiving Report", .parent = RE, .right = rp("isPrintRR"),
     .site = hideAt("HOV")},
    {.name = "mnuPRRbyType", .caption = "Print Receiving Report by Type", .parent = RE, .start = Hidden,
     .site = showAt("HOV")},
    {.name = "mnuRRRegular", .caption = "Regular Purchase", .parent = "mnuPRRbyType"},
    {.name = "RREmergency", .caption = "Emergecy Purchase", .parent = "mnuPRRbyType"},
    {.name = "mnuRRFree", .caption = "Free Goods", .parent = "mnuPRRbyType"},
    {.name = "mnuRRDonations", .caption = "Donations", .parent = "mnuPRRbyType"},
    {.name = "mnuRRConsignment", .caption = "Consignment", .parent = "mnuPRRbyType"},
    {.name = "mnuPrintMRIS", .caption = "Print MRIS", .parent = RE, .right = rp("isPrintMRIS")},
    {.name = "mnuPrintReturnsByDoc", .caption = "Print Return to Supplier (by Document #)", .parent = RE,
     .right = rp("isPrintReturn")},
    {.name = "mnuReportOnCorrections", .caption = "Report on Corrections", .parent = RE, .right = rp("isRepOnCor")},
    {.name = "mnuProofListPriceIncrease", .caption = "Print Price Increase Proof List", .parent = RE,
     .right = rp("isPrintPIP")},
    {.name = "mnuPhysicalOption", .caption = "Print Physical Count", .parent = RE, .right = rp("isPrintPC")},
    {.name = "mnuPhysical", .caption = "New Format", .parent = "mnuPhysicalOption"},
    {.name = "mnuPhysicalOld", .caption = "Old Format", .parent = "mnuPhysicalOption"},
    {.name = "mnuCCU", .caption = "Cost Center Utilization", .parent = RE},
    {.name = "mnuUPR", .caption = "Unprocessed PR Report", .parent = RE, .right = rp("isPrintPRRep")},
    {.name = "mnuUndPR", .caption = "Undelivered PO Report", .parent = RE, .right = rp("isUnPORep")},
    {.name = "mnuPRQuery", .caption = "PR Query", .parent = RE, .right = rp("isPRQuery")},
    {.name = "mnuPOandPR", .caption = "Summary of PO and PR", .parent = RE, .start = Hidden, .site = showAt("HOV")},
    {.name = "mnuRR", .caption = "List of Receiving Report", .parent = RE, .right = rp("isRepListRR")},
    {.name = "mnuRRall", .caption = "All Receiving Report", .parent = "mnuRR"},
    {.name = "mnuSRR", .caption = "Per Supplier Receiving Report", .parent = "mnuRR"},
    {.name = "mnuLRR", .caption = "Per Location Receiving Report", .parent = "mnuRR"},
    {.name = "mnuClassReport", .caption = "Item Classification Report", .parent = RE},
    {.name = "mnuFastMovingReport", .caption = "Fast Moving Drugs", .parent = RE, .start = Hidden,
     .site = showAt("GRUX")},
    {.name = "mnuFastMovingReport_HOV", .caption = "Fast Moving Drugs", .parent = RE, .start = Hidden,
     .site = showAt("HOV")},
    {.name = "mnuFastMovingByRank", .caption = "by Rank", .parent = "mnuFastMovingReport_HOV"},
    {.name = "mnuFastMovingByUnitCost", .caption = "by Unit Cost", .parent = "mnuFastMovingReport_HOV"},
    {.name = "mnuFastMovingByTotalCost", .caption = "by Total Cost", .parent = "mnuFastMovingReport_HOV"},
    {.name = "mnuSlowMovingDrugs", .caption = "Slow Moving Drugs", .parent = RE, .start = Hidden,
     .site = showAt("HOV")},
    {.name = "mnuDOH", .caption = "DOH Report", .parent = RE},
    // The file carries the site's DOH credentials: only a holder of the right.
    {.name = "mnuDOHReportUploadXML", .caption = "DOH Report for Upload XML", .parent = "mnuDOH",
     .right = rp("isDOHRep")},
    {.name = "mnuMonitoringReport", .caption = "Inventory Monitoring and Cost of Sales", .parent = RE,
     .start = Hidden, .site = showAt("KOVA")},
    {.name = "mnuMonitoringReport2", .caption = "Inventory Monitoring and Cost of Sales 2", .parent = RE,
     .start = Hidden, .site = showAt("KOVA")},
    {.name = "mnuSummaryReportofSales", .caption = "Summary Report of Sales", .parent = RE, .start = Hidden,
     .site = showAt("KOVA")},
    {.name = "mnuPOReport", .caption = "Outstanding Purchase Orders and Back Order", .parent = RE, .start = Hidden,
     .site = showAt("KOVA")},
    {.name = "mnuReceivingReport", .caption = "List of Created Receiving Reports", .parent = RE, .start = Hidden,
     .site = showAt("KOVA")},
    {.name = "mnuForOrderDailyConsumption", .caption = "For Order Daily Consumption", .parent = RE,
     .start = Hidden, .site = showAt("KOVA")},
    {.name = "mnuSummPerLocation", .caption = "Summary Master Per Location", .parent = RE, .start = Hidden,
     .site = showAt("SKEVRA")},
    {.name = "mnuNonMovingInventoryReport", .caption = "Non Moving Inventory Report", .parent = RE,
     .start = Hidden, .site = showAt("SKEVRA")},
    {.name = "mnuInventoryCount", .caption = "Inventory Count Analysis - Work Forward", .parent = RE,
     .start = Hidden, .site = showAt("SKEVRA")},
    {.name = "mnuWorkBackward", .caption = "Inventory Count Analysis - Work Backward", .parent = RE,
     .start = Hidden, .site = showAt("SKEVRA")},
    {.name = "mnuConsRep", .caption = "Consumption Report", .parent = RE},

    {.name = WI, .caption = "&Window", .parent = nullptr},
    {.name = "mnuWindowCascade", .caption = "&Cascade", .parent = WI},
    {.name = "mnuWindowTileHorizontal", .caption = "Tile &Horizontal", .parent = WI},
    {.name = "mnuWindowTileVertical", .caption = "Tile &Vertical", .parent = WI},
};

// Toolbar buttons in display order. Each names the ImageList2 picture drawn for it (1 to 7), a
// right, and the menu item whose command it runs; rightsAllow for a button checks both its own
// right and that item's whole parent chain. The row with a null key becomes a separator in
// buildToolbar and is skipped by applyRights. The rights here repeat those of the items they run,
// for instance isPOTransaction on both PurchaseOrder and mnuPO.
constexpr ToolButtonDef kButtons[] = {
    {.key = "RIV", .tooltip = "Purchase Requisition", .picture = 7, .right = tx("isRIV"), .command = "mnuPr"},
    {.key = "PurchaseOrder", .tooltip = "Purchase Ordering", .picture = 6, .right = tx("isPOTransaction"),
     .command = "mnuPO"},
    {.key = "Purchase", .tooltip = "Purchase Recording", .picture = 1, .right = tx("isPU"), .command = "mnuPurchase"},
    {.key = "Withdraw", .tooltip = "Withdrawal Posting", .picture = 2, .right = tx("isWD"), .command = "mnuWithdraw"},
    {.key = "Return", .tooltip = "Return to Supplier", .picture = 3, .right = tx("isRT"), .command = "mnuReturn"},
    {.key = nullptr, .tooltip = nullptr},
    {.key = "StockCard", .tooltip = "Stock Card", .picture = 4, .right = rp("isStockCard"), .command = "mnuStockCard"},
    {.key = "Count", .tooltip = "Adjust Physical Count", .picture = 5, .right = tx("isAD"), .command = "mnuCount"},
};

// Site buttons are added to the toolbar after the regular ones, start hidden, and emit itemChosen
// with their name just as a menu item does; their site rule decides where they are shown. The
// fields are positional: name, caption, rule.
constexpr SiteButtonDef kSiteButtons[] = {
    {"cmdForOrder", "For Order", showAt("GRUX")},
    {"cmdExpiring", "Expiring Drugs", showAt("GRUX|TELP")},
};

} // namespace

// The whole menu table in definition order, which the parents-first build and the backwards
// submenu walk rely on.
std::span<const MenuItemDef> menuItems()
{
    return kItems;
}

// Returns the first row with that name, or nullptr for an unknown name. rightsAllow's loop never
// runs for nullptr, so an unknown item passes rightsAllow.
const MenuItemDef* findMenuItem(const QString& name)
{
    for (const MenuItemDef& item : kItems)
        if (name == QLatin1String(item.name))
            return &item;
    return nullptr;
}

// True when any row lists the name as its parent. For example, mnuOldFormat is a submenu because
// mnuSubsidiaryLedger and three more rows name it, while mnuReqPayment is not. Top-level names
// count too.
bool isSubmenu(const QString& name)
{
    for (const MenuItemDef& item : kItems)
        if (item.parent && name == QLatin1String(item.parent))
            return true;
    return false;
}

// Toolbar buttons, including the separator row, in order.
std::span<const ToolButtonDef> toolButtons()
{
    return kButtons;
}

// Site buttons, in the order buildToolbar appends them.
std::span<const SiteButtonDef> siteButtons()
{
    return kSiteButtons;
}

} // namespace app::shell
