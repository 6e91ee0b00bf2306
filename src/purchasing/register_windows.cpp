// The windows of the purchase orders, by the names the main window's
// commands and the other windows open them with.
#include "app/WindowRegistry.h"
#include "purchasing/frmApproved.h"
#include "purchasing/frmChangePacking.h"
#include "purchasing/frmCost.h"
#include "purchasing/frmGraphCons.h"
#include "purchasing/frmPODetails.h"
#include "purchasing/frmPOHeader.h"

INVENTORY_REGISTER_WINDOW(frmPOHeader, [] { return static_cast<QWidget*>(new purchasing::frmPOHeader); });
INVENTORY_REGISTER_WINDOW(frmPODetails, [] { return static_cast<QWidget*>(new purchasing::frmPODetails); });
INVENTORY_REGISTER_WINDOW(frmCost, [] { return static_cast<QWidget*>(new purchasing::frmCost); });
INVENTORY_REGISTER_WINDOW(frmChangePacking, [] { return static_cast<QWidget*>(new purchasing::frmChangePacking); });
INVENTORY_REGISTER_WINDOW(frmApproved, [] { return static_cast<QWidget*>(new purchasing::frmApproved); });
INVENTORY_REGISTER_WINDOW(frmGraphCons, [] { return static_cast<QWidget*>(new purchasing::frmGraphCons); });
