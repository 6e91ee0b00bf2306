// The administration windows, by the names the main window opens them with.
#include "admin/frmOptions.h"
#include "admin/frmUserSettings.h"
#include "app/WindowRegistry.h"

INVENTORY_REGISTER_WINDOW(frmUserSettings, [] { return static_cast<QWidget*>(new admin::frmUserSettings); });
INVENTORY_REGISTER_WINDOW(frmOptions, [] { return static_cast<QWidget*>(new admin::frmOptions); });
