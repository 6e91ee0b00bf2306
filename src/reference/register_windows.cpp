// The windows of the reference tables, by the names the main window's
// commands open them with.
#include "app/WindowRegistry.h"
#include "reference/CodeTableWindow.h"
#include "reference/frmBuildDivision.h"
#include "reference/frmBuildKitItems.h"
#include "reference/frmBuildLocation.h"
#include "reference/frmBuildSupplier.h"
#include "reference/frmBuildTerms.h"
#include "reference/frmCardDiscountedItems.h"

namespace {

// The name looked up is the same string the window is registered under, so the command name and
// the code table setup share one key.
QWidget* codeTableWindow(const char* name)
{
    return new reference::CodeTableWindow(*reference::codeTableSetup(QLatin1String(name)));
}

} // namespace

// The cast gives each lambda the return type QWidget*, the same as the code table lambdas. Each
// call makes a new window.
INVENTORY_REGISTER_WINDOW(frmBuildTerms, [] { return static_cast<QWidget*>(new reference::frmBuildTerms); });
INVENTORY_REGISTER_WINDOW(frmBuildSupplier, [] { return static_cast<QWidget*>(new reference::frmBuildSupplier); });
INVENTORY_REGISTER_WINDOW(frmBuildLocation, [] { return static_cast<QWidget*>(new reference::frmBuildLocation); });
INVENTORY_REGISTER_WINDOW(frmBuildDivision, [] { return static_cast<QWidget*>(new reference::frmBuildDivision); });
// These windows all use CodeTableWindow and differ only in the setup found under their name.
INVENTORY_REGISTER_WINDOW(frmBuildUnitOfMeasure, [] { return codeTableWindow("frmBuildUnitOfMeasure"); });
INVENTORY_REGISTER_WINDOW(frmBuildCategory, [] { return codeTableWindow("frmBuildCategory"); });
INVENTORY_REGISTER_WINDOW(frmBuildSubClass, [] { return codeTableWindow("frmBuildSubClass"); });
INVENTORY_REGISTER_WINDOW(frmGroupType, [] { return codeTableWindow("frmGroupType"); });
INVENTORY_REGISTER_WINDOW(frmBuildLocationType, [] { return codeTableWindow("frmBuildLocationType"); });
INVENTORY_REGISTER_WINDOW(frmBuildBusinessType, [] { return codeTableWindow("frmBuildBusinessType"); });
INVENTORY_REGISTER_WINDOW(frmBuildAntibioticClassification,
                          [] { return codeTableWindow("frmBuildAntibioticClassification"); });
INVENTORY_REGISTER_WINDOW(frmBuildPrescription, [] { return codeTableWindow("frmBuildPrescription"); });
INVENTORY_REGISTER_WINDOW(frmCardType, [] { return codeTableWindow("frmCardType"); });
INVENTORY_REGISTER_WINDOW(frmBuildKit, [] { return codeTableWindow("frmBuildKit"); });
// Discounted items and kit items have their own window classes, built on ItemEntryWindow rather
// than a code table setup.
INVENTORY_REGISTER_WINDOW(frmCardDiscountedItems,
                          [] { return static_cast<QWidget*>(new reference::frmCardDiscountedItems); });
INVENTORY_REGISTER_WINDOW(frmBuildKitItems, [] { return static_cast<QWidget*>(new reference::frmBuildKitItems); });
