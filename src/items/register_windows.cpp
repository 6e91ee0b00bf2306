// The windows of the item master maintenance, by the names the main
// window's commands and the purchase-order entry open them with.
#include "app/WindowRegistry.h"
#include "items/frmBuildClassification.h"
#include "items/frmBuildProduct.h"
#include "items/frmBuildProductDept.h"
#include "items/frmBuildProductSupplierOnly.h"
#include "items/frmPriceIncrease.h"

INVENTORY_REGISTER_WINDOW(frmBuildProduct, [] { return static_cast<QWidget*>(new items::frmBuildProduct); });
INVENTORY_REGISTER_WINDOW(frmBuildProductDept, [] { return static_cast<QWidget*>(new items::frmBuildProductDept); });
INVENTORY_REGISTER_WINDOW(frmBuildProductSupplierOnly,
                          [] { return static_cast<QWidget*>(new items::frmBuildProductSupplierOnly); });
INVENTORY_REGISTER_WINDOW(frmBuildClassification,
                          [] { return static_cast<QWidget*>(new items::frmBuildClassification); });
INVENTORY_REGISTER_WINDOW(frmPriceIncrease, [] { return static_cast<QWidget*>(new items::frmPriceIncrease); });
