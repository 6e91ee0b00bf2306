// The windows of stock transfers and returns, by the names the main
// window's commands and the other windows open them with.
#include "app/WindowRegistry.h"
#include "transfers/frmIssuanceList.h"
#include "transfers/frmPrintMRIS.h"
#include "transfers/frmProcessRequest.h"
#include "transfers/frmReturnToSupplier.h"
#include "transfers/frmTransferInOut.h"
#include "transfers/frmTransferItem.h"
#include "transfers/frmWithdrawHeader.h"

// Stock transfers, their pickers and slip, item-to-item withdrawal.
INVENTORY_REGISTER_WINDOW(frmWithdrawHeader, [] { return static_cast<QWidget*>(new transfers::frmWithdrawHeader); });
INVENTORY_REGISTER_WINDOW(frmTransferInOut, [] { return static_cast<QWidget*>(new transfers::frmTransferInOut); });
INVENTORY_REGISTER_WINDOW(frmProcessRequest, [] { return static_cast<QWidget*>(new transfers::frmProcessRequest); });
INVENTORY_REGISTER_WINDOW(frmIssuanceList, [] { return static_cast<QWidget*>(new transfers::frmIssuanceList); });
INVENTORY_REGISTER_WINDOW(frmPrintMRIS, [] { return static_cast<QWidget*>(new transfers::frmPrintMRIS); });
INVENTORY_REGISTER_WINDOW(frmTransferItem, [] { return static_cast<QWidget*>(new transfers::frmTransferItem); });

// Returns to supplier: opened by the returns list for New and Edit.
INVENTORY_REGISTER_WINDOW(frmReturnToSupplier,
                          [] { return static_cast<QWidget*>(new transfers::frmReturnToSupplier); });
