/*
 * Holds the menu's command table. Each entry names a menu item, the window to open, the registry
 * object that holds it and how it opens, plus properties to set before opening and tweaks to apply
 * to its controls afterwards. Entries are built with chained WindowCommand setters. The table is
 * built once, on the first call to windowCommands(), and is read-only after that. windowCommandFor
 * picks the first entry whose item matches and whose site restriction is empty or equals the
 * client. Order in the table therefore decides between entries for the same item. isDirectReport
 * is a separate list of items that have no entry here.
 */
#include "app/shell/CommandTable.h"

namespace app::shell {

WindowCommand WindowCommand::of(const QString& item, const QString& window, WindowRegistry::OpenMode mode)
{
    // The registry object defaults to the window's own name. Only inObject changes it, which lets
    // two entries keep separate objects of the same window.
    WindowCommand c;
    c.item = item;
    c.window = window;
    c.object = window;
    c.mode = mode;
    return c;
}

// Properties are appended in call order, and a repeated property is added again rather than
// replacing the earlier one.
WindowCommand& WindowCommand::set(const QString& property, const QVariant& value)
{
    before.append({property, value});
    return *this;
}
WindowCommand& WindowCommand::withConnection()
{
    connection = true;
    return *this;
}
// Caption, icon and place tweaks leave the control name empty and carry only a value. Show, hide
// and disable carry only a control name.
WindowCommand& WindowCommand::caption(const QString& text)
{
    after.append({Tweak::Caption, {}, text});
    return *this;
}
WindowCommand& WindowCommand::show(const QString& control)
{
    after.append({Tweak::Show, control, {}});
    return *this;
}
WindowCommand& WindowCommand::hide(const QString& control)
{
    after.append({Tweak::Hide, control, {}});
    return *this;
}
WindowCommand& WindowCommand::disable(const QString& control)
{
    after.append({Tweak::Disable, control, {}});
    return *this;
}
WindowCommand& WindowCommand::icon(int picture)
{
    after.append({Tweak::Icon, {}, picture});
    return *this;
}
// The two numbers are stored as a QPoint, left as x and top as y.
WindowCommand& WindowCommand::place(int leftTwips, int topTwips)
{
    after.append({Tweak::Place, {}, QPoint(leftTwips, topTwips)});
    return *this;
}
WindowCommand& WindowCommand::withFocus()
{
    focus = true;
    return *this;
}
WindowCommand& WindowCommand::at(const QString& site)
{
    // windowCommandFor compares this with the client name exactly, so an entry with a site is
    // skipped everywhere else.
    onlyAt = site;
    return *this;
}
WindowCommand& WindowCommand::inObject(const QString& registryName)
{
    // The name replaces the default set by of(), which was the window name.
    object = registryName;
    return *this;
}

namespace {

using Mode = WindowRegistry::OpenMode;

WindowCommand open(const char* item, const char* window, Mode mode)
{
    // Item and window names are Latin-1 literals here, converted once when the table is built.
    return WindowCommand::of(QLatin1String(item), QLatin1String(window), mode);
}
WindowCommand child(const char* item, const char* window) { return open(item, window, Mode::Child); }
WindowCommand own(const char* item, const char* window) { return open(item, window, Mode::OwnWindow); }
WindowCommand modal(const char* item, const char* window) { return open(item, window, Mode::Modal); }
// A maintenance window: the connection handed over at every opening.
WindowCommand table(const char* item, const char* window, Mode mode = Mode::Child)
{
    // Every maintenance table gets the connection and focus. Only the open mode varies, and it
    // defaults to Child.
    return open(item, window, mode).withConnection().withFocus();
}

// These captions are shared by several report entries below, so each appears once.
const QString kPrintRR = QStringLiteral("Print Receiving Report");
const QString kListRR = QStringLiteral("LIST OF RECEIVING REPORTS");

// Order matters wherever an item appears more than once. mnuProofListPriceIncrease has a GRUX-only
// modal entry first and an own-window entry second. At GRUX windowCommandFor stops at the first,
// and at any other site it skips to frmProofList. Entries such as mnuReturn and
// mnuUpdateSellingPriceOut reuse the window of an earlier entry but name another object, so both
// can be open at once with different settings.
std::vector<WindowCommand> buildTable()
{
    return {
        // Transaction Entry
        child("mnuPr", "frmRIVHeader"),
        child("mnuPO", "frmPOHeader"),
        child("mnuPurchase", "frmRRHeader").set("SummaryCode", "PU").icon(1).withFocus(),
        child("mnuWithdraw", "frmWithdrawHeader").place(30, 30).icon(2).withFocus(),
        child("mnuItemWithdrawal", "frmTransferItem"),
        // The returns list is a second object of the receiving list, kept
        // under the name of the session value that holds it.
        child("mnuReturn", "frmRRHeader").inObject("ReturnHeaderWindow").set("SummaryCode", "RS").icon(3).withFocus(),
        child("mnuReqPayment", "frmReqPaymentHeader"),

        // Maintenance
        child("mnuCount", "frmAdjustCount").withFocus(),
        child("mnuAdjustCM", "frmAdjustCreditMemo").withFocus(),
        child("mnuItemWithdraw", "frmTransferItem"),
        table("mnuProduct", "frmBuildProduct"),
        table("mnuDeptProductTable", "frmBuildProductDept"),
        table("mnuLocation", "frmBuildLocation"),
        table("mnuSupplier", "frmBuildSupplier"),
        child("mnuProductClass", "frmBuildClassification").withConnection(),
        table("mnuTerms", "frmBuildTerms"),
        table("mnuUOM", "frmBuildUnitOfMeasure"),
        table("mnuCategory", "frmBuildCategory"),
        table("mnuSubClass", "frmBuildSubClass"),
        table("mnuGrpType", "frmGroupType", Mode::OwnWindow),
        table("mnuLocationType", "frmBuildLocationType"),
        table("mnuBusinessType", "frmBuildBusinessType"),
        table("mnuAntibioticClass", "frmBuildAntibioticClassification", Mode::OwnWindow),
        table("mnuDivision", "frmBuildDivision", Mode::OwnWindow),
        table("mnuPrescription", "frmBuildPrescription", Mode::OwnWindow),
        table("mnuCardType", "frmCardType", Mode::OwnWindow),
        modal("mnuDiscountedItems", "frmCardDiscountedItems"),
        table("mnuKit", "frmBuildKit", Mode::OwnWindow),
        modal("mnuKitItems", "frmBuildKitItems"),
        child("mnuUpdateSellingPriceIn", "frmUpdateSellingPrice").set("UpdateInOut", "IN").withFocus(),
        child("mnuUpdateSellingPriceOut", "frmUpdateSellingPrice")
            .inObject("OutPatientPriceWindow")
            .set("UpdateInOut", "OUT")
            .withFocus(),
        modal("mnuRecompute", "frmRecompute"),
        modal("mnuSetting", "frmOptions"),

        // Reports
        child("mnuStockCard", "frmStockCard").withFocus(),
        modal("mnuMasterInv", "frmMasterInvList"),
        modal("mnuReportMasterListConsolidated_DrugandNonDrug", "frmMasterInvConsolidated").set("ReportType", 1),
        modal("mnuReportMasterListConsolidated_AllClassification", "frmMasterInvConsolidated").set("ReportType", 2),
        own("mnuMasterBir", "frmMasterInvListBIR").set("ReportType", QStringLiteral("")),
        modal("mnuReportMasterListFormulary", "frmMasterInvListFormulary"),
        modal("mnuMasterForDateRange", "frmMasterInvListForDate"),
        modal("mnuAllItmems", "frmPurchaseLedger_Item"),
        modal("mnuSLAS", "frmIssuanceTransType").set("ReportOption", 2).show("chkAll"),
        modal("mnuSLBS", "frmPurchaseLedger_Supplier").set("ReportType", 1),
        modal("mnuRRConsolidated", "frmDateRange").show("chkAll"),
        modal("mnuSubsidiaryLedger", "frmPurchaseLedger").set("ReportType", 1),
        modal("mnuFreeGoods", "frmPurchaseLedger").set("ReportType", 2),
        modal("mnuInitialStocks", "frmPurchaseLedger").set("ReportType", 3),
        modal("mnuReplacements", "frmPurchaseLedger").set("ReportType", 4),
        modal("mnuByClass", "frmIssuanceTransType").set("ReportOption", 5),
        own("mnuBelowStock", "frmMasterInvListBIR").set("ReportType", "1").disable("dtpReportDate"),
        modal("mnuFOGeneric", "frmFormulary").set("ReportType", 3),
        modal("mnuFOBB", "frmFormulary").set("ReportType", 4),
        modal("mnuRPDetailed", "frmIssuance").set("ReportOption", 1).show("Frame1"),
        modal("mnuRPByItem", "frmIssuance").set("ReportOption", 5).show("Frame1"),
        modal("mnuClass", "frmIssuance").set("ReportOption", 7).show("Frame1"),
        modal("mnuByTargetLoc", "frmIssuance")
            .set("ReportOption", 8)
            .show("cboTargetLocation")
            .show("Label1(3)")
            .show("Frame1"),
        modal("mnuSIYR", "frmIssuancesTabular").set("ReportType", 1),
        own("mnuPerLocation", "frmMasterInvListBIR").set("ReportType", "3").hide("dtpReportDate").hide("Label1(0)"),
        modal("mnuPriceByClassProduct", "frmPriceList"),
        modal("mnuPriceFormulary", "frmFormulary").set("ReportType", 2),
        modal("mnuReportFormulary", "frmFormulary").set("ReportType", 1),
        modal("mnuExpiredPurchase", "frmExpiringDrugs").set("ExpiredType", 1),
        modal("mnuExpiredTransfers", "frmExpiringDrugs").set("ExpiredType", 2),
        modal("mnuExpiredInventory", "frmExpiringDrugs").set("ExpiredType", 3),
        modal("mnuReportUnderStock", "frmMonitor").set("WhatReport", 1),
        own("mnuInventoryReport", "frmMonitor").set("WhatReport", 2),
        modal("mnuSummaryOfSalesbyLocation", "frmConsolidated").set("ReportOption", 2),
        modal("mnuSummaryOfSalesAllLocation", "frmConsolidated").set("ReportOption", 2),
        modal("mnuPrintInvoice", "frmPrintInvoice")
            .set("WhatReport", 1)
            .set("SummaryCode", "PU")
            .hide("frmIncludes")
            .hide("cmdProceed"),
        modal("mnuPRR", "frmPrintInvoice")
            .set("WhatReport", 2)
            .set("SummaryCode", "PU")
            .show("frmIncludes")
            .show("cmdProceed")
            .caption(kPrintRR)
            .show("chkPrintLotNumber"),
        modal("mnuRRRegular", "frmPrintInvoice")
            .set("PU_Type", "1")
            .set("WhatReport", 2)
            .set("SummaryCode", "PU")
            .caption(kPrintRR)
            .show("chkPrintLotNumber"),
        modal("RREmergency", "frmPrintInvoice")
            .set("WhatReport", 2)
            .set("SummaryCode", "PU")
            .set("strPUType", 2)
            .caption(kPrintRR)
            .show("chkPrintLotNumber"),
        modal("mnuRRFree", "frmPrintInvoice")
            .set("WhatReport", 2)
            .set("SummaryCode", "PU")
            .set("PU_Type", "3")
            .caption(kPrintRR)
            .show("chkPrintLotNumber"),
        modal("mnuRRDonations", "frmPrintInvoice")
            .set("WhatReport", 2)
            .set("SummaryCode", "PU")
            .set("PU_Type", "4")
            .caption(kPrintRR)
            .show("chkPrintLotNumber"),
        modal("mnuRRConsignment", "frmPrintInvoice")
            .set("WhatReport", 2)
            .set("SummaryCode", "PU")
            .set("PU_Type", "5")
            .caption(kPrintRR)
            .show("chkPrintLotNumber"),
        modal("mnuPrintMRIS", "frmPrintMRIS"),
        modal("mnuPrintReturnsByDoc", "frmPrintInvoice")
            .set("WhatReport", 1)
            .set("SummaryCode", "RS")
            .hide("dtpReportDate")
            .hide("dtEndDate")
            .hide("Label1(0)")
            .hide("Label5"),
        modal("mnuReportOnCorrections", "frmMonitor").set("WhatReport", 4),
        modal("mnuProofListPriceIncrease", "frmPriceIncreaseProoflistFromMaster").at(QStringLiteral("GRUX")),
        own("mnuProofListPriceIncrease", "frmProofList"),
        modal("mnuPhysical", "frmMasterInvListDate").show("chkNegative").hide("dtpReportDate").hide("Label1(0)"),
        own("mnuPhysicalOld", "frmIssuance").set("ReportOption", 6),
        modal("mnuCCU", "frmMonitor").set("WhatReport", 3),
        modal("mnuUPR", "frmFormulary").set("ReportType", 5),
        modal("mnuUndPR", "frmFormulary").set("ReportType", 6),
        child("mnuPRQuery", "frmPRQuery"),
        modal("mnuPOandPR", "frmSumofPoandPr"),
        modal("mnuRRall", "frmReportRangeDate")
            .set("ReportType", "2")
            .caption(kListRR)
            .hide("cboLocation")
            .hide("Label1(1)"),
        modal("mnuSRR", "frmPurchaseLedger_Supplier").set("ReportType", 2),
        modal("mnuLRR", "frmReportRangeDate")
            .set("ReportType", "3")
            .caption(kListRR)
            .show("cboLocation")
            .show("Label1(1)"),
        // Runs only at GRUX; elsewhere the item does nothing.
        modal("mnuFastMovingReport", "frmReportRangeDate")
            .at(QStringLiteral("GRUX"))
            .set("ReportType", "4")
            .caption(QStringLiteral("Fast Moving Drugs")),
        modal("mnuFastMovingByRank", "frmReportRangeDate")
            .set("ReportType", "12")
            .caption(QStringLiteral("Fast Moving Drugs by Rank")),
        modal("mnuFastMovingByUnitCost", "frmReportRangeDate")
            .set("ReportType", "13")
            .caption(QStringLiteral("Fast Moving Drugs by Cost")),
        modal("mnuFastMovingByTotalCost", "frmReportRangeDate")
            .set("ReportType", "14")
            .caption(QStringLiteral("Fast Moving Drugs by Total NetCost")),
        modal("mnuSlowMovingDrugs", "frmMasterInvListBIR")
            .set("ReportType", "4")
            .caption(QStringLiteral("Slow Moving Drugs Reports")),
        modal("mnuDOHReportUploadXML", "frmDohReportXML"),
        modal("mnuMonitoringReport", "frmReportRangeDate")
            .set("ReportType", "6")
            .caption(QStringLiteral("Inventory Monitoring and Cost of Sales Report")),
        modal("mnuMonitoringReport2", "frmReportRangeDate")
            .set("ReportType", "11")
            .caption(QStringLiteral("Inventory Monitoring Report")),
        modal("mnuSummaryReportofSales", "frmConsolidated")
            .set("ReportOption", 1)
            .caption(QStringLiteral("Summary Report of Sales")),
        modal("mnuPOReport", "frmReportRangeDate")
            .set("ReportType", "8")
            .caption(QStringLiteral("Outstanding Purchase Orders and Back Orders Report")),
        modal("mnuReceivingReport", "frmReportRangeDate")
            .set("ReportType", "9")
            .caption(QStringLiteral("List of Receiving Report")),
        modal("mnuForOrderDailyConsumption", "frmConsolidatedClassification")
            .caption(QStringLiteral("Inventory Reordering Report")),
        own("mnuSummPerLocation", "frmSummaryMasterInvList"),
        own("mnuNonMovingInventoryReport", "frmIssuance").set("ReportOption", 9),
        modal("mnuInventoryCount", "frmMonitor").set("WhatReport", 5),
        modal("mnuWorkBackward", "frmMonitor").set("WhatReport", 6),
        modal("mnuConsRep", "frmMasterInvListBIR")
            .set("ReportType", "5")
            .caption(QStringLiteral("Consumption Report"))
            .disable("dtpReportDate"),
    };
}

} // namespace

const std::vector<WindowCommand>& windowCommands()
{
    // A function-local static is built on the first call. C++ makes that initialization happen
    // once even with concurrent callers. The vector then lives until exit, so references and
    // pointers into it stay valid.
    static const std::vector<WindowCommand> commands = buildTable();
    return commands;
}

const WindowCommand* windowCommandFor(const QString& item, const QString& clientName)
{
    // This is a linear scan that returns the first fit. An entry with no site fits every client,
    // so a site-specific entry has to come before a general one for the same item to take effect.
    // The pointer refers into the static table.
    for (const WindowCommand& c : windowCommands())
        if (c.item == item && (c.onlyAt.isEmpty() || c.onlyAt == clientName))
            return &c;
    // Returned when no entry has the item, or when every entry for it is tied to another site. At
    // a site other than GRUX, mnuFastMovingReport ends here.
    return nullptr;
}

bool isDirectReport(const QString& item)
{
    // None of these four items has an entry in the command table. QStringList::contains compares
    // case-sensitively by default.
    static const QStringList items{QStringLiteral("mnuPriceAll"), QStringLiteral("mnuClassReport"),
                                   QStringLiteral("cmdForOrder"), QStringLiteral("cmdExpiring")};
    return items.contains(item);
}

} // namespace app::shell
