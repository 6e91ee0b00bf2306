/*
 * Offers the purchase subsidiary ledger in four dialogs: by month for a warehouse, by supplier
 * over a period, by item over a period, and across purchase types over a date range. Each build
 * lays out its form and calls setButtons; the supplier and item dialogs add a code box whose
 * lookup fills the code and the name. Each request maps its selector, ReportType or the ticked
 * boxes, to a report file and a parameter list. Several requests add an InvoiceSummary entry that
 * repeats the main parameters.
 */
#include "reports/frmPurchaseLedger.h"

#include "app/ErrorHandling.h"
#include "app/Session.h"
#include "app/forms/form_helpers.h"
#include "app/shared/code_lists.h"
#include "model/clsItem.h"
#include "model/clsSupplier.h"
#include "reports/report_dates.h"
#include "reports/window_parts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace reports {

namespace {

// Used as both window title and report caption by three dialogs; frmDateRange sets its own.
const QString kLedgerCaption = QStringLiteral("Purchase Subsidiary Ledger");
// Key paired with a parameter list in a request's third field; every use here passes the same list
// as the main report.
const QString kInvoiceSummary = QStringLiteral("InvoiceSummary");

} // namespace

// --- frmPurchaseLedger

frmPurchaseLedger::frmPurchaseLedger() : ReportDialog(QStringLiteral("frmPurchaseLedger"), kLedgerCaption) {}

void frmPurchaseLedger::build(QWidget* content)
{
    newLocationList(Locations::Warehouses);
    // Shows month and year only; request reduces whatever day is held to its month.
    dtpReportDate = newDatePicker(QStringLiteral("dtpReportDate"), QDate::currentDate(), QStringLiteral("MM/yyyy"));
    newOptionButtons(cmdOptions);
    forms::layOutForm(content,
                      {{newLabel(QStringLiteral("Location")), {cboLocation}},
                       {newLabel(QStringLiteral("Report Month")), {dtpReportDate}}},
                      {cmdOptions[0], cmdOptions[1]});
    setButtons(cmdOptions[0], cmdOptions[1]);
}

std::optional<app::ReportRequest> frmPurchaseLedger::request()
{
    // The month's first and last day; cases 1 to 3 pass them as QDate values, case 4 as text.
    const Month month = monthOf(dtpReportDate->date());
    const QString location = locationId();
    const QVariantList asDates{location, month.first, month.last};
    app::ReportRequest r;
    // A ReportType outside 1 to 4 returns before the caption and group tree are set.
    switch (ReportType) {
    case 1: r = {QStringLiteral("rptSubsidiaryLedger.rpt"), asDates}; break;
    // Reports 2 and 3 add the InvoiceSummary list; reports 1 and 4 have none.
    case 2: r = {QStringLiteral("rptSubsidiaryLedger_2.rpt"), asDates, {{kInvoiceSummary, asDates}}}; break;
    case 3: r = {QStringLiteral("rptSubsidiaryLedger_3.rpt"), asDates, {{kInvoiceSummary, asDates}}}; break;
    case 4:
        r = {QStringLiteral("rptSubsidiaryLedger_4.rpt"), {location, dateText(month.first), dateText(month.last)}};
        break;
    default: return std::nullopt;
    }
    r.caption = kLedgerCaption;
    r.groupTree = true;
    return r;
}

// --- frmPurchaseLedger_Supplier

frmPurchaseLedger_Supplier::frmPurchaseLedger_Supplier()
    : ReportDialog(QStringLiteral("frmPurchaseLedger_Supplier"), kLedgerCaption)
{
}

void frmPurchaseLedger_Supplier::build(QWidget* content)
{
    newLocationList(Locations::Warehouses);
    const CodeBoxes supplier = newCodeBoxes(QStringLiteral("txtSupplierCode"), QStringLiteral("txtSupplierName"));
    txtSupplierCode = supplier.code;
    cmdSearch = supplier.search;
    txtSupplierName = supplier.name;
    const forms::FormRow period = newPeriodRow(dtpPeriod);
    newOptionButtons(cmdOptions);
    forms::layOutForm(content,
                      {{newLabel(QStringLiteral("Location")), {cboLocation}},
                       {newLabel(QStringLiteral("Supplier")), {txtSupplierCode, cmdSearch, txtSupplierName}},
                       period},
                      {cmdOptions[0], cmdOptions[1]});
    setButtons(cmdOptions[0], cmdOptions[1]);
    // A found supplier fills the boxes with its ID and name; the lookup is tied to cmdOptions[1].
    installCodeLookup(this, supplier, cmdOptions[1],
                      [](const QString& text) -> std::optional<Found> {
                          model::clsSupplier supplier;
                          if (!supplier.SearchSupplier(text))
                              return std::nullopt;
                          return Found{supplier.SupplierID, supplier.SupplierName};
                      });
}

std::optional<app::ReportRequest> frmPurchaseLedger_Supplier::request()
{
    const app::Session& s = app::session();
    const QString from = dateText(dtpPeriod[0]->date());
    const QString to = dateText(dtpPeriod[1]->date());
    // The code as typed: the report gives it its trailing blank.
    const QString supplier = txtSupplierCode->text();
    // ReportType 1 orders the values from, to, location, supplier, and gives InvoiceSummary the
    // same list.
    if (ReportType == 1) {
        const QVariantList values{from, to, locationId(), supplier};
        return app::ReportRequest{QStringLiteral("rptSubsidiaryLedger_Per_Supplier.rpt"), values,
                                  {{kInvoiceSummary, values}}, kLedgerCaption, true};
    }
    // ReportType 2 puts the company name and address between the dates and the location, with no
    // InvoiceSummary.
    if (ReportType == 2)
        return app::ReportRequest{QStringLiteral("RRReport_Supplier.rpt"),
                                  {from, to, s.hospital.CompanyName, s.hospital.CompanyAddress, locationId(), supplier},
                                  {},
                                  kLedgerCaption,
                                  true};
    // Any other ReportType yields no request.
    return std::nullopt;
}

// --- frmPurchaseLedger_Item

frmPurchaseLedger_Item::frmPurchaseLedger_Item()
    : ReportDialog(QStringLiteral("frmPurchaseLedger_Item"), kLedgerCaption)
{
}

void frmPurchaseLedger_Item::build(QWidget* content)
{
    newLocationList(Locations::StockLocations);
    const CodeBoxes item = newCodeBoxes(QStringLiteral("txtItemCode"), QStringLiteral("txtItemName"));
    txtItemCode = item.code;
    cmdSearch = item.search;
    txtItemName = item.name;
    const forms::FormRow period = newPeriodRow(dtpPeriod);
    newOptionButtons(cmdOptions, QStringLiteral("&Print"));
    forms::layOutForm(content,
                      {{newLabel(QStringLiteral("Location")), {cboLocation}},
                       {newLabel(QStringLiteral("Item")), {txtItemCode, cmdSearch, txtItemName}},
                       period},
                      {cmdOptions[0], cmdOptions[1]});
    setButtons(cmdOptions[0], cmdOptions[1]);
    // The products of the location chosen at the moment of the search.
    installCodeLookup(this, item, cmdOptions[1],
                      [this](const QString& text) -> std::optional<Found> {
                          model::clsItem item;
                          // The search is scoped to the location name and ID that the combo holds
                          // when the search runs.
                          if (!item.SearchItem(text, locationName(), locationId()))
                              return std::nullopt;
                          // The ID comes from the item, the name from its master record.
                          return Found{item.ItemID(), item.ItemMaster()->ItemName};
                      });
}

std::optional<app::ReportRequest> frmPurchaseLedger_Item::request()
{
    // The item code is trimmed and the location goes last, after the dates as text.
    return app::ReportRequest{QStringLiteral("rptSubsidiaryLedger_All_items.rpt"),
                              {txtItemCode->text().trimmed(), dateText(dtpPeriod[0]->date()),
                               dateText(dtpPeriod[1]->date()), locationId()},
                              {},
                              kLedgerCaption,
                              true};
}

// --- frmDateRange

frmDateRange::frmDateRange()
    : ReportDialog(QStringLiteral("frmDateRange"), QStringLiteral("Purchase Subsidiary Ledger (All)"), Keys::Plain,
                   Escape::Ignored, Pointer::Normal)
{
}

void frmDateRange::build(QWidget* content)
{
    auto* types = new QGroupBox(QStringLiteral("Purchase Type"));
    cboTransType = new QComboBox;
    cboTransType->setObjectName(QStringLiteral("cboTransType"));
    cboTransType->setMinimumContentsLength(28);
    // The purchase types are loaded through app::guarded; request later reads the chosen one
    // through comboCode.
    app::guarded([this] { app::LoadPUType(cboTransType); }, {}, this);
    (new QVBoxLayout(types))->addWidget(cboTransType);

    // The server's date is the latest either date may take.
    const QDate server = serverDate();
    auto* period = new QGroupBox(QStringLiteral("Report Period"));
    dpStart = newDatePicker(QStringLiteral("dpStart"), server);
    dpEnd = newDatePicker(QStringLiteral("dpEnd"), server);
    // Both pickers start on the server's date and cannot be moved past it.
    for (QDateEdit* d : {dpStart, dpEnd})
        d->setMaximumDate(server);
    auto* dates = new QHBoxLayout(period);
    dates->addWidget(newLabel(QStringLiteral("From")));
    dates->addWidget(dpStart);
    dates->addWidget(newLabel(QStringLiteral("to")));
    dates->addWidget(dpEnd);

    chkAll = forms::newCheck(QStringLiteral("chkAll"), QStringLiteral("All Purchase Type"));
    chkSum = forms::newCheck(QStringLiteral("chkSum"), QStringLiteral("Summary"));
    chkLocInclude = forms::newCheck(QStringLiteral("chkLocInclude"), QStringLiteral("Include Location"));
    frmlocation = new QGroupBox(QStringLiteral("Location"));
    frmlocation->setObjectName(QStringLiteral("frmlocation"));
    (new QVBoxLayout(frmlocation))->addWidget(newLocationList(Locations::OwnLocations));
    cmdOK = forms::newButton(QStringLiteral("cmdOK"), QStringLiteral("&OK"));
    cmdClose = forms::newButton(QStringLiteral("cmdClose"), QStringLiteral("&Close"));

    auto* checks = new QHBoxLayout;
    for (QCheckBox* c : {chkAll, chkSum, chkLocInclude})
        checks->addWidget(c);
    checks->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(content);
    layout->addWidget(types);
    layout->addWidget(period);
    layout->addLayout(checks);
    layout->addWidget(frmlocation);
    layout->addLayout(buttons);

    // Starting state: the all-types and include-location boxes are hidden and the location group
    // is disabled; outside KOVA the summary box and the location group are hidden as well.
    chkAll->hide();
    frmlocation->setEnabled(false);
    chkLocInclude->hide();
    if (!atSite("KOVA")) {
        chkSum->hide();
        frmlocation->hide();
    }
    connect(chkAll, &QCheckBox::toggled, this, &frmDateRange::allTypesClicked);
    connect(chkSum, &QCheckBox::toggled, this, &frmDateRange::summaryClicked);
    // Ticking enables both the group and the location combo inside it; unticking disables both.
    connect(chkLocInclude, &QCheckBox::toggled, this, [this](bool ticked) {
        frmlocation->setEnabled(ticked);
        cboLocation->setEnabled(ticked);
    });
    setButtons(cmdOK, cmdClose);
}

// Ticking all types disables the type combo; at KOVA it also disables the summary box and shows
// the include-location box. Unticking hides that box again without unticking it, which request
// tolerates because the location only counts together with all types.
void frmDateRange::allTypesClicked(bool ticked)
{
    cboTransType->setEnabled(!ticked);
    if (atSite("KOVA")) {
        chkSum->setEnabled(!ticked);
        chkLocInclude->setVisible(ticked);
    }
}

// Summary disables both the type combo and the all-types box; at KOVA allTypesClicked keeps the
// summary box disabled while all types is ticked, so the two cannot be ticked together there.
void frmDateRange::summaryClicked(bool ticked)
{
    cboTransType->setEnabled(!ticked);
    chkAll->setEnabled(!ticked);
}

std::optional<app::ReportRequest> frmDateRange::request()
{
    const QString from = dateText(dpStart->date());
    const QString to = dateText(dpEnd->date());
    const bool kova = atSite("KOVA");
    // The summary and the location count only where they are shown.
    const bool allTypes = chkAll->isChecked();
    const bool perLocation = kova && chkLocInclude->isChecked();
    const bool summary = kova && chkSum->isChecked();
    app::ReportRequest r;
    // All types with a location gives the per-location file with type 0; all types alone, or no
    // summary, gives the sorted file with InvoiceSummary; only a summary without all types gives
    // the summary file with type 0.
    if (allTypes && perLocation) {
        r = {QStringLiteral("rptSubsidiaryLedger_New_RRSort_Per_Location.rpt"), {from, to, 0, locationId()}};
    } else if (allTypes || !summary) {
        // The combo's code is read as a number and rounded, so a code "3" gives 3; with all types
        // ticked the type is 0.
        const int type = allTypes ? 0 : qRound(app::comboCode(cboTransType).toDouble());
        const QVariantList values{from, to, type};
        r = {QStringLiteral("rptSubsidiaryLedger_New_RRSort.rpt"), values, {{kInvoiceSummary, values}}};
    } else {
        r = {QStringLiteral("rptSubsidiaryLedger_New_RRSort_Sum.rpt"), {from, to, 0}};
    }
    r.caption = QStringLiteral("Purchase Subsidiary Ledger (ALL)");
    r.groupTree = true;
    // Only KOVA attaches an export request, built from whichever file was chosen.
    if (kova)
        r.exportRequest = app::ExportRequest::before(r.file);
    return r;
}

} // namespace reports
