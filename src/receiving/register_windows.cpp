// The receiving entry window, by the name the receiving list opens it with,
// and its two purchase-order pickers.
#include "app/WindowRegistry.h"
#include "receiving/frmListMultiPO.h"
#include "receiving/frmListPO.h"
#include "receiving/frmPurchaseRecording.h"

INVENTORY_REGISTER_WINDOW(frmPurchaseRecording,
                          [] { return static_cast<QWidget*>(new receiving::frmPurchaseRecording); });
INVENTORY_REGISTER_WINDOW(frmListPO, [] { return static_cast<QWidget*>(new receiving::frmListPO); });
INVENTORY_REGISTER_WINDOW(frmListMultiPO, [] { return static_cast<QWidget*>(new receiving::frmListMultiPO); });
