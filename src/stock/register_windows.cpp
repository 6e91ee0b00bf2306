// The stock control windows, by the names the main window opens them with.
// The out-patient price window is a second object of the price window, kept
// under the name of the main window's value that holds it.
#include "app/WindowRegistry.h"
#include "stock/AdjustmentWindow.h"
#include "stock/frmAdjustBalanceLocation.h"
#include "stock/frmProofList.h"
#include "stock/frmRecompute.h"
#include "stock/frmStockCard.h"
#include "stock/frmStockCardSummary.h"
#include "stock/frmUpdateSellingPrice.h"

INVENTORY_REGISTER_WINDOW(frmStockCard, [] { return static_cast<QWidget*>(new stock::frmStockCard); });
INVENTORY_REGISTER_WINDOW(frmStockCardSummary, [] { return static_cast<QWidget*>(new stock::frmStockCardSummary); });
INVENTORY_REGISTER_WINDOW(frmRecompute, [] { return static_cast<QWidget*>(new stock::frmRecompute); });
INVENTORY_REGISTER_WINDOW(frmAdjustBalanceLocation,
                          [] { return static_cast<QWidget*>(new stock::frmAdjustBalanceLocation); });
INVENTORY_REGISTER_WINDOW(frmAdjustCount, [] { return static_cast<QWidget*>(new stock::frmAdjustCount); });
INVENTORY_REGISTER_WINDOW(frmAdjustCreditMemo, [] { return static_cast<QWidget*>(new stock::frmAdjustCreditMemo); });
INVENTORY_REGISTER_WINDOW(frmUpdateSellingPrice, [] { return static_cast<QWidget*>(new stock::frmUpdateSellingPrice); });
INVENTORY_REGISTER_WINDOW(OutPatientPriceWindow, [] { return static_cast<QWidget*>(new stock::frmUpdateSellingPrice); });
INVENTORY_REGISTER_WINDOW(frmProofList, [] { return static_cast<QWidget*>(new stock::frmProofList); });
