// The report parameter windows, by the names the main window's Reports
// menu opens them with.
#include "app/WindowRegistry.h"
#include "reports/frmDohReportXML.h"
#include "reports/frmFormulary.h"
#include "reports/frmIssuance.h"
#include "reports/frmMasterInvConsolidated.h"
#include "reports/frmMasterInvList.h"
#include "reports/frmMasterInvListDate.h"
#include "reports/frmMonitor.h"
#include "reports/frmPriceList.h"
#include "reports/frmPurchaseLedger.h"
#include "reports/frmReportRangeDate.h"

// Each line pairs a window name with a factory that makes a new window on every call; the
// static_cast gives each lambda the return type QWidget* instead of its own class pointer, so all
// factories return alike. frmReportRangeDate is made with an empty ReportType, for which its
// request() returns std::nullopt until the opener sets one of the strings it matches.
INVENTORY_REGISTER_WINDOW(frmReportRangeDate, [] { return static_cast<QWidget*>(new reports::frmReportRangeDate); });
// frmSumofPoandPr has no selector: its request() always builds the one summary layout.
INVENTORY_REGISTER_WINDOW(frmSumofPoandPr, [] { return static_cast<QWidget*>(new reports::frmSumofPoandPr); });
INVENTORY_REGISTER_WINDOW(frmIssuance, [] { return static_cast<QWidget*>(new reports::frmIssuance); });
INVENTORY_REGISTER_WINDOW(frmIssuanceTransType,
                          [] { return static_cast<QWidget*>(new reports::frmIssuanceTransType); });
INVENTORY_REGISTER_WINDOW(frmIssuancesTabular, [] { return static_cast<QWidget*>(new reports::frmIssuancesTabular); });
// Its int ReportType starts at 0, outside the 1 to 4 its class comment lists, until the opener
// sets it through the ReportType property.
INVENTORY_REGISTER_WINDOW(frmPurchaseLedger, [] { return static_cast<QWidget*>(new reports::frmPurchaseLedger); });
// Here too ReportType starts at 0, while the class comment names only 1 and 2.
INVENTORY_REGISTER_WINDOW(frmPurchaseLedger_Supplier,
                          [] { return static_cast<QWidget*>(new reports::frmPurchaseLedger_Supplier); });
// frmPurchaseLedger_Item declares no ReportType property, so its opener has no selector to set.
INVENTORY_REGISTER_WINDOW(frmPurchaseLedger_Item,
                          [] { return static_cast<QWidget*>(new reports::frmPurchaseLedger_Item); });
// frmDateRange declares no ReportType either; its choices live in its own combo box and check
// boxes.
INVENTORY_REGISTER_WINDOW(frmDateRange, [] { return static_cast<QWidget*>(new reports::frmDateRange); });
INVENTORY_REGISTER_WINDOW(frmMonitor, [] { return static_cast<QWidget*>(new reports::frmMonitor); });
INVENTORY_REGISTER_WINDOW(frmFormulary, [] { return static_cast<QWidget*>(new reports::frmFormulary); });
INVENTORY_REGISTER_WINDOW(frmExpiringDrugs, [] { return static_cast<QWidget*>(new reports::frmExpiringDrugs); });
INVENTORY_REGISTER_WINDOW(frmPriceList, [] { return static_cast<QWidget*>(new reports::frmPriceList); });
INVENTORY_REGISTER_WINDOW(frmPriceIncreaseProoflistFromMaster,
                          [] { return static_cast<QWidget*>(new reports::frmPriceIncreaseProoflistFromMaster); });
INVENTORY_REGISTER_WINDOW(frmMasterInvList, [] { return static_cast<QWidget*>(new reports::frmMasterInvList); });
INVENTORY_REGISTER_WINDOW(frmMasterInvListBIR, [] { return static_cast<QWidget*>(new reports::frmMasterInvListBIR); });
INVENTORY_REGISTER_WINDOW(frmSummaryMasterInvList,
                          [] { return static_cast<QWidget*>(new reports::frmSummaryMasterInvList); });
INVENTORY_REGISTER_WINDOW(frmMasterInvConsolidated,
                          [] { return static_cast<QWidget*>(new reports::frmMasterInvConsolidated); });
INVENTORY_REGISTER_WINDOW(frmConsolidated, [] { return static_cast<QWidget*>(new reports::frmConsolidated); });
INVENTORY_REGISTER_WINDOW(frmConsolidatedClassification,
                          [] { return static_cast<QWidget*>(new reports::frmConsolidatedClassification); });
INVENTORY_REGISTER_WINDOW(frmMasterInvListDate, [] { return static_cast<QWidget*>(new reports::frmMasterInvListDate); });
INVENTORY_REGISTER_WINDOW(frmMasterInvListFormulary,
                          [] { return static_cast<QWidget*>(new reports::frmMasterInvListFormulary); });
INVENTORY_REGISTER_WINDOW(frmMasterInvListForDate,
                          [] { return static_cast<QWidget*>(new reports::frmMasterInvListForDate); });
INVENTORY_REGISTER_WINDOW(frmDohReportXML, [] { return static_cast<QWidget*>(new reports::frmDohReportXML); });
