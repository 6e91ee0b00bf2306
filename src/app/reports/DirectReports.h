#pragma once

// The reports the main window runs without a parameter window. Each opens
// its layout of the site's report folder in a new viewer; a failure (a
// missing layout, the database) is shown and the program goes on. Each
// answers whether the viewer opened.
namespace app {

// "All Locations" of the price list (mnuPriceAll): "PRICE LIST - ALL LOCATION".
bool RunPriceListAllLocations();
// "Item Classification Report" (mnuClassReport): "Item List - Classification".
bool RunItemClassificationReport();
// The alert buttons "For Order" (cmdForOrder) and "Expiring Drugs"
// (cmdExpiring): "Minimum Stock Level Report".
bool RunForOrderAlert();
bool RunExpiringDrugsAlert();

} // namespace app
