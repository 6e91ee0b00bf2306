/*
 * Keeps the 43 transaction rights in one compile-time table, each with its profile column, box,
 * caption, place in its frame, parent and the rule for showing it, and builds the 25 report rights
 * from a column list and a caption list kept in the same order. The dialog lays out and loads its
 * boxes from the table, and asks these functions which boxes are shown and enabled and which
 * changes a click or "Check All" makes. States are indexed by option, while the table is indexed
 * from 0. The functions only compute change lists, and applied() gives the states after them.
 */
#include "admin/user_rights.h"

#include "app/Session.h"

#include <algorithm>
#include <stdexcept>

namespace admin {

namespace {

using F = RightFrame;
using S = Shown;

// option, column, box, caption, frame, column and row in the frame,
// indented, frame title, parent option, shown.
constexpr std::array<TransactionRight, TransactionRightCount> kRights{{
    {1, "isPOTransaction", "chkPOTransaction", "Purchase Order", F::MainTransactions, 0, 4, false, false, 0, S::Always},
    {2, "isPODelete", "chkPODelete", "Allow Delete", F::MainTransactions, 0, 5, true, false, 1, S::Always},
    {3, "isPU", "chkPU", "Purchase Recording", F::MainTransactions, 0, 8, false, false, 0, S::Always},
    {4, "isWD", "chkWD", "Stock Transfer", F::MainTransactions, 0, 12, false, false, 0, S::Always},
    {5, "isRT", "chkRT", "Return to Supplier", F::MainTransactions, 0, 13, false, false, 0, S::Always},
    {6, "isAD", "chkAD", "Adjust Physical Count", F::MainTransactions, 0, 14, false, false, 0, S::Always},
    {7, "isMaster", "chkMaster", "Master File", F::MasterFile, 0, -1, false, true, 0, S::Always},
    {8, "isMasterIPM", "chkMasterIPM", "Mark-up In-Patient", F::MasterFile, 0, 0, false, false, 7, S::Always},
    {9, "isMasterOPM", "chkMasterOPM", "Mark-up Out-Patient", F::MasterFile, 0, 1, false, false, 7, S::Always},
    {10, "isMasterLC", "chkMasterLC", "ListCost", F::MasterFile, 0, 2, false, false, 7, S::Always},
    // Below "Packing": beside the others it would not fit the dialog's width.
    {11, "isMasterAC", "chkAC", "Average Cost", F::MasterFile, 0, 4, false, false, 7, S::Always},
    {12, "isMasterPacking", "chkMasterPacking", "Packing", F::MasterFile, 0, 3, false, false, 7, S::Always},
    {13, "isLocation", "chkLocation", "Location Build File", F::LocationGroup, 0, -1, false, true, 0, S::Always},
    {14, "isLocationIPM", "chkLocationIPM", "Mark-up In-Patient", F::LocationGroup, 0, 0, false, false, 13, S::Always},
    {15, "isLocationOPM", "chkLocationOPM", "Mark-up Out-Patient", F::LocationGroup, 0, 1, false, false, 13,
     S::Always},
    {16, "isLocationIPP", "chkLocationIPP", "In-Patient Price", F::LocationGroup, 0, 2, false, false, 13, S::Always},
    {17, "isLocationOPP", "chkLocationOPP", "Out-Patient Price", F::LocationGroup, 0, 3, false, false, 13, S::Always},
    {18, "isLocationTable", "chkLocationTable", "Location Table", F::BuildFiles, 0, 0, false, false, 0, S::Always},
    {19, "isSupplierTable", "chkSupplierTable", "Supplier Table", F::BuildFiles, 0, 1, false, false, 0, S::Always},
    {20, "isProdClassTable", "chkProdClassTable", "Product Class Table", F::BuildFiles, 0, 2, false, false, 0,
     S::Always},
    {21, "isTermsTable", "chkTermsTable", "Terms of Payment ", F::BuildFiles, 0, 3, false, false, 0, S::Always},
    {22, "isUOMTable", "chkUOMTable", "Unit of Measure", F::BuildFiles, 0, 4, false, false, 0, S::Always},
    {23, "isUpdateIPP", "chkUpdateIPP", "Update In-Patient Price", F::Others, 0, 0, false, false, 0, S::Always},
    {24, "isUpdateOPP", "chkUpdateOPP", "Update Out-Patient Price", F::Others, 0, 1, false, false, 0, S::Always},
    {25, "isRecomputeInvBalance", "chkRecomputeInvBalance", "Recompute Inventory Balance", F::Others, 0, 2, false,
     false, 0, S::Always},
    {26, "isUpdateStockCardBalance", "chkUpdateStockCardBalance", "Update StockCard Balance", F::Others, 0, 3, false,
     false, 0, S::Always},
    {27, "isSystemSettings", "chkSystemSettings", "System Settings", F::Others, 0, 4, false, false, 0, S::Always},
    {28, "isRIV", "chkRIV", "Purchase Requisition", F::MainTransactions, 0, 0, false, false, 0, S::Always},
    {29, "isRIVDelete", "chkRIVDelete", "Allow Delete", F::MainTransactions, 0, 1, true, false, 28, S::Always},
    {30, "isUpdateLocationTable", "chkUpdateProductTable", "Update Product Table", F::Others, 0, 5, false, false, 0,
     S::Always},
    {31, "isViewCompanyPrice", "chkCompanyPrice", "Company Price", F::Others, 0, 6, true, false, 30, S::AtKOVA},
    {32, "isVerifyInventoryRequest", "chkVerifyRequest", "Verify Inventory Request", F::ApproveRequest, 0, 0, false,
     false, 0, S::Always},
    {33, "isViewMarkup", "chkViewMarkup", "View Markup", F::Others, 0, 7, false, false, 0, S::Always},
    {34, "isApproveRIV", "chkApproveRIV", "Approve RIV", F::ApproveRequest, 0, 1, false, false, 0, S::AtTRVN},
    {35, "isPOCreate", "chkPOCreate", "Allow Create", F::MainTransactions, 0, 6, true, false, 0, S::POAllRights},
    {36, "isPOEdit", "chkPOEdit", "Allow Edit", F::MainTransactions, 0, 7, true, false, 0, S::POAllRights},
    {37, "isRIVCreate", "chkRIVCreate", "Allow Create", F::MainTransactions, 0, 2, true, false, 0, S::RIVAllRights},
    {38, "isRIVEdit", "chkRIVEdit", "Allow Edit", F::MainTransactions, 0, 3, true, false, 0, S::RIVAllRights},
    {39, "isRRCreate", "chkRRCreate", "Allow Create", F::MainTransactions, 0, 10, true, false, 0, S::RRAllRights},
    {40, "isRREdit", "chkRREdit", "Allow Edit", F::MainTransactions, 0, 11, true, false, 0, S::RRAllRights},
    {41, "isRRDelete", "chkRRDelete", "Allow Delete", F::MainTransactions, 0, 9, true, false, 0, S::RRAllRights},
    {42, "isApproveRRCorrection", "chkApproveRRCorrection", "Approve RR Correction", F::ApproveRequest, 0, 2, false,
     false, 0, S::ApproveCorrection},
    {43, "isApproveWDCorrection", "chkApproveWDCorrection", "Approve WD Correction", F::ApproveRequest, 0, 3, false,
     false, 0, S::ApproveCorrection},
}};

// Checked at compile time: the entry at index i must have option i + 1, which rightOf's index
// option - 1 depends on. Any parent must also have a lower option, as "Allow Delete" (29) does
// under "Purchase Requisition" (28).
constexpr bool optionsInOrder()
{
    for (int i = 0; i < TransactionRightCount; ++i)
        if (kRights[i].option != i + 1 || (kRights[i].parent != 0 && kRights[i].parent >= kRights[i].option))
            return false;
    return true;
}
// Looked up by option; "Check All" relies on parents coming first.
static_assert(optionsInOrder());

// Stringizes each name of the report-rights list, giving the column names in the list's order.
#define INVENTORY_REPORT_COLUMN(name) #name,
constexpr const char* kReportColumns[] = {INVENTORY_REPORT_RIGHTS(INVENTORY_REPORT_COLUMN)};
#undef INVENTORY_REPORT_COLUMN
// Ties the column list to ReportRightCount, which also sizes the caption array and the dialog's
// boxes.
static_assert(std::size(kReportColumns) == std::size_t(ReportRightCount));

// Caption i belongs to column i, so the two lists must keep the same order.
constexpr const char* kReportCaptions[ReportRightCount] = {
    "Stock Card",
    "Master Inventory List (by Location)",
    "Master Inventory List (Consolidated)",
    "Master Inventory List (BIR)",
    "Purchase Subsidiary Ledger",
    "For Order",
    "Summary of Issuances",
    "Price List",
    "Formulary Report",
    "Expiring Drugs",
    "Inventory Monitoring",
    "Summary of Sales",
    "Print Invoice",
    "Print Receiving Report",
    "Print  MRIS",
    "Print Return to Supplier (by Document #)",
    "Report on Corrections",
    "Print Price Increase Proof List",
    "Print Physical Count",
    "Unprocessed PR Report",
    "Undelivered PO Report",
    "PR Query",
    "Report Discount from Supplier",
    "List of Receiving Report",
    "DOH Report",
};

} // namespace

const std::array<TransactionRight, TransactionRightCount>& transactionRights()
{
    return kRights;
}

// Options run from 1 to 43 and map to index option - 1. Anything outside that range, such as the
// parent value 0 of a top-level box, throws out_of_range.
const TransactionRight& rightOf(int option)
{
    if (option < 1 || option > TransactionRightCount)
        throw std::out_of_range("no such right option");
    return kRights[std::size_t(option - 1)];
}

bool isShown(const TransactionRight& right, const app::HospitalInfo& h)
{
    // Always-shown rights pass without looking at the hospital. The two client-bound rights
    // compare the client name exactly, case included, and the others follow one hospital flag
    // each. The return after the switch covers a value outside the listed enumerators.
    switch (right.shown) {
    case Shown::Always: return true;
    case Shown::AtKOVA: return h.ClientName == QLatin1String("KOVA");
    case Shown::AtTRVN: return h.ClientName == QLatin1String("TRVN");
    case Shown::POAllRights: return h.IsPOAllRights;
    case Shown::RIVAllRights: return h.IsRIVAllRights;
    case Shown::RRAllRights: return h.IsRRAllRights;
    case Shown::ApproveCorrection: return h.IsApproveCorrection;
    }
    return true;
}

// Gathers the boxes that name option as their parent, ordered by frame column then row rather than
// by option. For "Master File" (7) this gives 8, 9, 10, 12, 11, since "Packing" (12) is in row 3
// and "Average Cost" (11) in row 4. Only direct sub-boxes are gathered; no parent in the table has
// a parent of its own.
QList<int> subBoxesOf(int option)
{
    QList<const TransactionRight*> subs;
    for (const TransactionRight& r : kRights)
        if (r.parent == option)
            subs << &r;
    std::sort(subs.begin(), subs.end(), [](const TransactionRight* a, const TransactionRight* b) {
        return std::pair(a->frameColumn, a->frameRow) < std::pair(b->frameColumn, b->frameRow);
    });
    QList<int> options;
    for (const TransactionRight* r : subs)
        options << r->option;
    return options;
}

// A top-level box (parent 0) is always enabled; a sub-box only while its parent is granted in
// states.
bool boxEnabled(const RightStates& states, int option)
{
    const int parent = rightOf(option).parent;
    return parent == 0 || states[std::size_t(parent)];
}

// Granting touches only the clicked box, even where its sub-boxes are clear. Unchecking also
// unchecks each sub-box granted in before, and only those. Clearing "Purchase Order" (1) with
// "Allow Delete" (2) granted gives [1 off, 2 off]; with 2 clear it gives just [1 off].
QList<RightChange> changesOfClick(const RightStates& before, int option, bool granted)
{
    QList<RightChange> own{{option, granted}};
    if (granted)
        return own;
    QList<RightChange> subs;
    for (int sub : subBoxesOf(option))
        if (before[std::size_t(sub)])
            subs << RightChange{sub, false};
    // "Update Product Table" takes "Company Price" away before itself.
    if (option == 30)
        return subs + own;
    return own + subs;
}

// Walks the table in option order, adding the changes a click would make for each box not yet at
// the wanted state. It works on a running copy, so a sub-box already cleared by its parent is
// skipped. Clearing all with 7 and 8 granted yields 7 off and 8 off at option 7, then nothing at
// option 8. Granting all gives one change per unchecked box, hidden boxes included.
QList<RightChange> changesOfCheckAll(const RightStates& before, bool granted)
{
    RightStates states = before;
    QList<RightChange> changes;
    for (const TransactionRight& r : kRights) {
        if (states[std::size_t(r.option)] == granted)
            continue;
        const QList<RightChange> click = changesOfClick(states, r.option, granted);
        // Updated after each click so later boxes see what earlier cascades did.
        states = applied(states, click);
        changes += click;
    }
    return changes;
}

// Takes the states by value and returns the changed copy. A later change to the same option
// overrides an earlier one.
RightStates applied(RightStates states, const QList<RightChange>& changes)
{
    for (const RightChange& c : changes)
        states[std::size_t(c.option)] = c.granted;
    return states;
}

const std::array<ReportRight, ReportRightCount>& reportRights()
{
    // Built once on the first call, pairing caption i with column i; later calls return the same
    // array.
    static const std::array<ReportRight, ReportRightCount> table = [] {
        std::array<ReportRight, ReportRightCount> t{};
        for (int i = 0; i < ReportRightCount; ++i)
            t[std::size_t(i)] = {kReportCaptions[i], kReportColumns[i]};
        return t;
    }();
    return table;
}

} // namespace admin
