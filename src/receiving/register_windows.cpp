// The receiving entry window, by the name the receiving list opens it with.
#include "app/WindowRegistry.h"
#include "receiving/frmPurchaseRecording.h"

INVENTORY_REGISTER_WINDOW(frmPurchaseRecording,
                          [] { return static_cast<QWidget*>(new receiving::frmPurchaseRecording); });
