// The windows of the requisitions, by the names the main window's commands
// and the other windows open them with.
#include "app/WindowRegistry.h"
#include "requisitions/frmForOrderInfo.h"
#include "requisitions/frmGLCode.h"
#include "requisitions/frmListRIV.h"
#include "requisitions/frmPRSuppliers.h"
#include "requisitions/frmPRQuery.h"
#include "requisitions/frmRIVDetails.h"
#include "requisitions/frmRIVHeader.h"

// Each call builds a new window; the static_cast makes every lambda return a plain QWidget*, so
// every registration shares one factory type whatever the window's class.
INVENTORY_REGISTER_WINDOW(frmRIVHeader, [] { return static_cast<QWidget*>(new requisitions::frmRIVHeader); });
// frmRIVDetails is the name frmRIVHeader::EntryWindow holds, so the list's New and Edit reach the
// entry window through this registration; renaming one needs the other.
INVENTORY_REGISTER_WINDOW(frmRIVDetails, [] { return static_cast<QWidget*>(new requisitions::frmRIVDetails); });
INVENTORY_REGISTER_WINDOW(frmForOrderInfo, [] { return static_cast<QWidget*>(new requisitions::frmForOrderInfo); });
INVENTORY_REGISTER_WINDOW(frmPRQuery, [] { return static_cast<QWidget*>(new requisitions::frmPRQuery); });
INVENTORY_REGISTER_WINDOW(frmGLCode, [] { return static_cast<QWidget*>(new requisitions::frmGLCode); });
INVENTORY_REGISTER_WINDOW(frmListRIV, [] { return static_cast<QWidget*>(new requisitions::frmListRIV); });
INVENTORY_REGISTER_WINDOW(frmPRSuppliers, [] { return static_cast<QWidget*>(new requisitions::frmPRSuppliers); });
