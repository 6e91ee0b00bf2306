// The windows of stock transfers and returns, by the names the main
// window's commands and the document lists open them with.
#include "app/WindowRegistry.h"
#include "transfers/frmReturnToSupplier.h"

// Returns to supplier: opened by the returns list for New and Edit.
INVENTORY_REGISTER_WINDOW(frmReturnToSupplier,
                          [] { return static_cast<QWidget*>(new transfers::frmReturnToSupplier); });
