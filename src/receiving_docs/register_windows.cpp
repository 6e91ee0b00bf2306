// The windows of the receiving documents, by the names the main window's
// commands and the entry windows open them with. The returns list is a
// second object of the receiving list, kept under its own name.
#include "app/WindowRegistry.h"
#include "receiving_docs/frmInvoiceList.h"
#include "receiving_docs/frmPrintInvoice.h"
#include "receiving_docs/frmRRHeader.h"
#include "receiving_docs/frmReqPaymentDetails.h"
#include "receiving_docs/frmReqPaymentHeader.h"
#include "receiving_docs/frmReqPaymentInvoice.h"
#include "receiving_docs/frmReqPaymentSupplier.h"

INVENTORY_REGISTER_WINDOW(frmRRHeader, [] { return static_cast<QWidget*>(new receiving_docs::frmRRHeader); });
INVENTORY_REGISTER_WINDOW(ReturnHeaderWindow, [] {
    auto* w = new receiving_docs::frmRRHeader;
    w->setSummaryCode(QStringLiteral("RS"));
    return static_cast<QWidget*>(w);
});
INVENTORY_REGISTER_WINDOW(frmInvoiceList, [] { return static_cast<QWidget*>(new receiving_docs::frmInvoiceList); });
INVENTORY_REGISTER_WINDOW(frmPrintInvoice, [] { return static_cast<QWidget*>(new receiving_docs::frmPrintInvoice); });

// Requests for payment: the list of the "Request for Payment" command, the
// supplier prompt of its New, the entry and its invoice picker.
INVENTORY_REGISTER_WINDOW(frmReqPaymentHeader,
                          [] { return static_cast<QWidget*>(new receiving_docs::frmReqPaymentHeader); });
INVENTORY_REGISTER_WINDOW(frmReqPaymentSupplier,
                          [] { return static_cast<QWidget*>(new receiving_docs::frmReqPaymentSupplier); });
INVENTORY_REGISTER_WINDOW(frmReqPaymentDetails,
                          [] { return static_cast<QWidget*>(new receiving_docs::frmReqPaymentDetails); });
INVENTORY_REGISTER_WINDOW(frmReqPaymentInvoice,
                          [] { return static_cast<QWidget*>(new receiving_docs::frmReqPaymentInvoice); });
