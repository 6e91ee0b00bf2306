/*
 * Builds three master-inventory report windows that share a location combo and month pickers.
 * frmMasterInvList turns its two month pickers into whole months. Its refill fills the work table
 * either from the special-areas consolidation or from the per-location fill, and request then
 * chooses a supplier, filtered or plain layout and marks it "POSTED" when a posted list falls
 * within the months. frmMasterInvListBIR picks one of five reports from its string ReportType and
 * shows its Rentals box only at site NOLTA for the BIR list. frmSummaryMasterInvList covers every
 * location for one month, raises the session's export prompt, and exports into the report folder
 * after the viewer opens.
 */
#include "reports/frmMasterInvList.h"

#include "app/Session.h"
#include "app/forms/form_helpers.h"
#include "app/reports/report_fillers.h"
#include "app/shared/code_lists.h"
#include "app/shared/locations.h"
#include "reports/report_dates.h"
#include "reports/reports_procedures.h"
#include "reports/window_parts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace reports {

namespace {

// The location code that specialAreasClicked reselects when the special-areas box is cleared.
const QString kPharmacy = QStringLiteral("19");

QString databaseDate(const QDate& date)
{
    // The year/month/day text taken by the master-list fill and by the filtered layout, as opposed
    // to dateText, which is used for captions and the other reports.
    return date.toString(QStringLiteral("yyyy/MM/dd"));
}

QRadioButton* newOption(const QString& name, const QString& caption)
{
    auto* option = new QRadioButton(caption);
    option->setObjectName(name);
    return option;
}

QCheckBox* newRedCheck(const QString& name, const QString& caption)
{
    QCheckBox* check = forms::newCheck(name, caption);
    check->setStyleSheet(QStringLiteral("color: red;"));
    return check;
}

// The report months chosen: the first day of the first month, the last day
// of the last, and the day after it.
struct Months {
    QDate first;
    QDate last;
    QDate next;
};

// Picking mid-January and mid-March gives first January 1, last March 31 and next April 1. The
// order of the two pickers is not checked.
Months monthsOf(const QDate& firstPicked, const QDate& lastPicked)
{
    const QDate last = monthOf(lastPicked).last;
    return {monthOf(firstPicked).first, last, last.addDays(1)};
}

} // namespace

// --- frmMasterInvList

frmMasterInvList::frmMasterInvList()
    : ReportDialog(QStringLiteral("frmMasterInvList"), QStringLiteral("Master Inventory List"))
{
}

void frmMasterInvList::build(QWidget* content)
{
    newLocationList(Locations::StockLocations);
    for (int i : {0, 1})
        dtpPeriod[i] = newDatePicker(QStringLiteral("dtpPeriod(%1)").arg(i), QDate::currentDate(), QStringLiteral("MM/yyyy"));
    fraOptions = new QGroupBox(QStringLiteral("Options"));
    fraOptions->setObjectName(QStringLiteral("fraOptions"));
    optExZero = newOption(QStringLiteral("optExZero"), QStringLiteral("Exclude Zero Qty"));
    optNegQty = newOption(QStringLiteral("optNegQty"), QStringLiteral("Negative Qty Only"));
    // The button group makes the two filters exclusive. It is also the handle clearOptions uses to
    // untick both.
    filters_ = new QButtonGroup(fraOptions);
    auto* options = new QHBoxLayout(fraOptions);
    for (QRadioButton* o : {optExZero, optNegQty}) {
        filters_->addButton(o);
        options->addWidget(o);
    }
    chkBySupplier = forms::newCheck(QStringLiteral("chkBySupplier"), QStringLiteral("By Supplier"));
    chkSpecialAreas = newRedCheck(QStringLiteral("chkSpecialAreas"), QStringLiteral("Special Areas"));
    newOptionButtons(cmdOptions);
    forms::layOutForm(content,
                      {{newLabel(QStringLiteral("Location")), {cboLocation}},
                       {newLabel(QStringLiteral("Report Month")), {dtpPeriod[0], newLabel(QStringLiteral("to")), dtpPeriod[1]}},
                       {nullptr, {fraOptions}},
                       {nullptr, {chkBySupplier, chkSpecialAreas}}},
                      {cmdOptions[0], cmdOptions[1]});
    // Ticking "By Supplier" clears the filters and disables their frame, so a filter choice cannot
    // stay set under the supplier layout.
    connect(chkBySupplier, &QCheckBox::toggled, this, [this](bool ticked) {
        if (ticked)
            forms::clearOptions(filters_);
        fraOptions->setEnabled(!ticked);
    });
    connect(chkSpecialAreas, &QCheckBox::toggled, this, &frmMasterInvList::specialAreasClicked);
    setButtons(cmdOptions[0], cmdOptions[1]);
}

void frmMasterInvList::specialAreasClicked(bool ticked)
{
    // The combo stays disabled as long as special areas are ticked. Clearing the index removes any
    // one location while the special-areas list is chosen.
    cboLocation->setEnabled(!ticked);
    if (ticked) {
        cboLocation->setCurrentIndex(-1);
        return;
    }
    // Back to the pharmacy under its stored name, as any location chosen:
    // with the user's rights to it.
    app::selectComboCode(cboLocation, kPharmacy);
    bool stockLocation = false;
    // The stock-location result is not used here.
    app::ValidateLocation(cboLocation, stockLocation, true);
}

std::optional<ReportDialog::Period> frmMasterInvList::checkedPeriod() const
{
    // The period reported is the full span of the chosen months, from the first day of the first
    // to the last day of the last.
    const Months m = monthsOf(dtpPeriod[0]->date(), dtpPeriod[1]->date());
    return Period{m.first, m.last, false};
}

bool frmMasterInvList::refill()
{
    const Months m = monthsOf(dtpPeriod[0]->date(), dtpPeriod[1]->date());
    // Special areas fill the same work table through the consolidation procedure, keyed per
    // refill, with QDate bounds rather than text.
    if (chkSpecialAreas->isChecked())
        return app::RefillWorkTable(QStringLiteral("tbInvRptMasterInvList"), [&](db::Database& db, const QString& key) {
            sp_Inv_ConsolidateSpecialAreas(db, key, m.first, m.last);
        });
    // The one-location fill gets the first and last days themselves. The last day is inclusive,
    // and no next day is passed.
    return app::FillMasterInvList(locationId(), databaseDate(m.first), databaseDate(m.last));
}

std::optional<app::ReportRequest> frmMasterInvList::request()
{
    const app::Session& s = app::session();
    const Months m = monthsOf(dtpPeriod[0]->date(), dtpPeriod[1]->date());
    const bool specialAreas = chkSpecialAreas->isChecked();
    // The special areas' list holds rows of no one location.
    const QString location = specialAreas ? QString() : locationId();
    // The posted check runs over first up to next, the day after the last month ends.
    const QString posted = !specialAreas && postedMasterList(s.database(), location, m.first, m.next)
                               ? QStringLiteral("POSTED")
                               : QString();
    const QString name = specialAreas ? QStringLiteral("Pharmacy Special Areas") : locationName();
    const QString period = dateText(m.first) + QStringLiteral(" to ") + dateText(m.last);
    app::ReportRequest r;
    // The supplier layout is chosen ahead of the filters. When no filter is ticked, the plain
    // layout is used.
    if (chkBySupplier->isChecked()) {
        r = {QStringLiteral("rptMasterInvList_Supplier.rpt"), {period, name, posted}};
    } else if (optExZero->isChecked() || optNegQty->isChecked()) {
        // Each filter sends a pair of flags. "Exclude Zero" sends 1 then 0, and "Negative Only"
        // sends 0 then 1.
        const bool negativeOnly = optNegQty->isChecked();
        r = {QStringLiteral("rptMasterInvList_Filtered.rpt"),
             {location, databaseDate(m.first), databaseDate(m.next), negativeOnly ? 0 : 1, negativeOnly ? 1 : 0,
              s.hospital.CompanyName, period, name, posted}};
    } else {
        r = {QStringLiteral("rptMasterInvList.rpt"), {period, name, posted}};
    }
    r.caption = QStringLiteral("Master Inventory List");
    r.groupTree = true;
    // Every layout of this window has its export set up before the viewer opens.
    r.exportRequest = app::ExportRequest::before(r.file);
    return r;
}

// --- frmMasterInvListBIR

frmMasterInvListBIR::frmMasterInvListBIR()
    : ReportDialog(QStringLiteral("frmMasterInvListBIR"), QStringLiteral("Master Inventory List"))
{
}

void frmMasterInvListBIR::build(QWidget* content)
{
    newLocationList(Locations::StockLocations);
    dtpReportDate = newDatePicker(QStringLiteral("dtpReportDate"), QDate::currentDate(), QStringLiteral("MM/yyyy"));
    lblReportDate = newLabel(QStringLiteral("Report Date"), QStringLiteral("Label1(0)"));
    chkRentals = newRedCheck(QStringLiteral("chkRentals"), QStringLiteral("Rentals"));
    newOptionButtons(cmdOptions);
    forms::layOutForm(content,
                      {{newLabel(QStringLiteral("Location")), {cboLocation}},
                       {lblReportDate, {dtpReportDate}},
                       {nullptr, {chkRentals}}},
                      {cmdOptions[0], cmdOptions[1]});
    // The Rentals box stays hidden until applySelector finds site NOLTA and the BIR list.
    chkRentals->hide();
    setButtons(cmdOptions[0], cmdOptions[1]);
}

bool frmMasterInvListBIR::listsTheBirMasterList() const
{
    static const QStringList others{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")};
    // Any ReportType other than "1", "3", "4" and "5" counts as the BIR list, including an empty
    // one and "2".
    return !others.contains(ReportType);
}

void frmMasterInvListBIR::applySelector()
{
    if (atSite("NOLTA") && listsTheBirMasterList())
        chkRentals->show();
}

bool frmMasterInvListBIR::closesAfterViewer() const
{
    // Only the slow-moving drugs and consumption reports ("4", "5") leave the window open after
    // the viewer.
    return ReportType != QLatin1String("4") && ReportType != QLatin1String("5");
}

std::optional<app::ReportRequest> frmMasterInvListBIR::request()
{
    const app::Session& s = app::session();
    const QString location = locationId();
    const QString name = locationName();
    // The month's last day, whatever day the picker holds.
    const QString month = dateText(monthOf(dtpReportDate->date()).last);
    if (ReportType == QLatin1String("1")) {
        QString file = QStringLiteral("MinimumStockLevelReportForOrder.rpt");
        // Locations "20" and "21" use a layout of their own, with a separate variant at site QNR.
        if (location == QLatin1String("21") || location == QLatin1String("20"))
            file = atSite("QNR") ? QStringLiteral("MinimumStockLevelReportForOrder_QNR.rpt")
                                 : QStringLiteral("MinimumStockLevelReportForOrder_WithWhouse.rpt");
        return app::ReportRequest{file, {location}, {}, QStringLiteral("Minimum Stock Level Report"), false};
    }
    if (ReportType == QLatin1String("3"))
        return app::ReportRequest{QStringLiteral("PriceListAll_PerLocation.rpt"),
                                  {s.hospital.CompanyName, s.hospital.CompanyAddress, location},
                                  {},
                                  QStringLiteral("Price List - Per Location"),
                                  true};
    if (ReportType == QLatin1String("4"))
        return app::ReportRequest{QStringLiteral("SlowMovingDrugs.rpt"),
                                  {s.hospital.CompanyName, s.hospital.CompanyAddress, location, name, month},
                                  {},
                                  QStringLiteral("Slow Moving Drugs Reports"),
                                  false};
    // The consumption report takes no month.
    if (ReportType == QLatin1String("5"))
        return app::ReportRequest{QStringLiteral("ConsumptionOnMonth_New.rpt"), {location}, {},
                                  QStringLiteral("Consumption Report"), true};
    const QString file = QStringLiteral("ReportInventoryMasterListBIR.rpt");
    const QString physical = QStringLiteral("Physical Inventory");
    // Outside NOLTA, the BIR list takes location, name and month in that order.
    if (!atSite("NOLTA"))
        return app::ReportRequest{file, {location, name, month}, {}, physical, true};
    const bool rentals = chkRentals->isChecked();
    // At NOLTA the values come in a different order. Rentals adds " - RENTALS" to the name and
    // passes a "1" flag.
    return app::ReportRequest{file,
                              {rentals ? name + QStringLiteral(" - RENTALS") : name, month, location,
                               rentals ? QStringLiteral("1") : QStringLiteral("0")},
                              {},
                              physical,
                              true};
}

// --- frmSummaryMasterInvList

frmSummaryMasterInvList::frmSummaryMasterInvList()
    : ReportDialog(QStringLiteral("frmSummaryMasterInvList"), QStringLiteral("Summary"))
{
}

void frmSummaryMasterInvList::build(QWidget* content)
{
    // The list is there as in every report window, hidden: the summary
    // covers every location.
    newLocationList(Locations::StockLocations);
    // The combo is added to the layout but stays hidden, so no location is ever chosen here.
    cboLocation->hide();
    dtpReportDate = newDatePicker(QStringLiteral("dtpReportDate"), QDate::currentDate(), QStringLiteral("MM/yyyy"));
    newOptionButtons(cmdOptions);
    QLabel* heading = newLabel(QStringLiteral("Inventory Per Location"));
    // Only the heading's font is made bold. The other labels keep the default font.
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    forms::layOutForm(content,
                      {{nullptr, {heading}}, {newLabel(QStringLiteral("Report Month")), {dtpReportDate}},
                       {nullptr, {cboLocation}}},
                      {cmdOptions[0], cmdOptions[1]});
    // This handler is connected before setButtons is called, so, in Qt's connection order, it sets
    // AskExport ahead of any clicked handler that setButtons adds.
    connect(cmdOptions[1], &QPushButton::clicked, this, [] { app::session().AskExport = true; });
    setButtons(cmdOptions[0], cmdOptions[1]);
}

std::optional<app::ReportRequest> frmSummaryMasterInvList::request()
{
    // The export prompt is raised on every request, not only through the second button.
    app::session().AskExport = true;
    const QDate first = monthOf(dtpReportDate->date()).first;
    const QString file = QStringLiteral("ReportSummaryPerLocation.rpt");
    // The range runs from the month's first day up to the first day of the next month.
    app::ReportRequest r{file, {dateText(first), dateText(first.addMonths(1))}, {}, QStringLiteral("Summary Per Location"),
                         true};
    // The export goes into the report folder after the viewer opens, not before it as in the other
    // master-list windows.
    r.exportRequest = app::ExportRequest::afterIntoReportFolder(file);
    return r;
}

} // namespace reports
