/*
 * Two report windows built on ReportDialog: frmReportRangeDate takes a location and a period and
 * picks one of ten layouts by its ReportType string, and frmSumofPoandPr takes a location and a
 * period for a single summary layout. In each, build() makes the controls, lays them out and hands
 * the two option buttons to setButtons. request() later reads the same controls back, so build()
 * must have run before request() dereferences the pickers. A request bundles the layout file, its
 * parameters in that layout's own order, an empty third part and the caption, with an export offer
 * added according to the site.
 */
#include "reports/frmReportRangeDate.h"

#include "app/Session.h"
#include "app/forms/form_helpers.h"
#include "reports/report_dates.h"
#include "reports/window_parts.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

namespace reports {

frmReportRangeDate::frmReportRangeDate()
    : ReportDialog(QStringLiteral("frmReportRangeDate"), QStringLiteral("Discount Report"))
{
}

void frmReportRangeDate::build(QWidget* content)
{
    lblLocation = newLabel(QStringLiteral("Location"), QStringLiteral("Label1(1)"));
    newLocationList(Locations::StockLocations);
    // Both pickers start on the client's own date, whereas frmSumofPoandPr starts its pickers on
    // serverDate().
    dtpReportDate = newDatePicker(QStringLiteral("dtpReportDate"), QDate::currentDate());
    dtEndDate = newDatePicker(QStringLiteral("dtEndDate"), QDate::currentDate());
    newOptionButtons(cmdOptions);
    forms::layOutForm(content,
                      {{lblLocation, {cboLocation}},
                       {newLabel(QStringLiteral("Report Period")), {dtpReportDate, newLabel(QStringLiteral("to")), dtEndDate}}},
                      {cmdOptions[0], cmdOptions[1]});
    setButtons(cmdOptions[0], cmdOptions[1]);
}

std::optional<app::ReportRequest> frmReportRangeDate::request()
{
    const app::Session& s = app::session();
    const QString start = dateText(dtpReportDate->date());
    const QString end = dateText(dtEndDate->date());
    // The whole last day for the lists that compare times.
    const QString endOfDay = end + QStringLiteral(" 23:59:59.99");
    const QString location = locationId();
    const QString name = s.hospital.CompanyName;
    const QString address = s.hospital.CompanyAddress;
    const QString fastMoving = QStringLiteral("Fast Moving Drugs Reports");
    const QString monitoring = QStringLiteral("Inventory Monitoring and Cost of Sales");

    app::ReportRequest r;
    // ReportType is the string the opener sets through the property; any other value, including
    // the empty default, returns std::nullopt, so an unset window yields no request.
    const QString& t = ReportType;
    // Each layout gets its parameters in its own order: 2 has no location, 3 appends it, 4 puts it
    // before the name and 6 puts it first; only 8 passes the trailing true.
    if (t == QLatin1String("2"))
        r = {QStringLiteral("RRReport.rpt"), {start, endOfDay, name, address}, {}, QStringLiteral("List of Receiving Reports")};
    else if (t == QLatin1String("3"))
        r = {QStringLiteral("RRReport_Location.rpt"), {start, endOfDay, name, address, location}, {},
             QStringLiteral("List of Receiving Reports")};
    else if (t == QLatin1String("4"))
        r = {QStringLiteral("FastMovingDrugs.rpt"), {start, endOfDay, location, name, address}, {}, fastMoving};
    else if (t == QLatin1String("6"))
        r = {QStringLiteral("rptInventoryMonitoringAndCostOfSales.rpt"), {location, start, end, name, address}, {},
             monitoring};
    else if (t == QLatin1String("8"))
        r = {QStringLiteral("rptListofCreatedPO.rpt"), {start, end, location, name, address}, {},
             QStringLiteral("List of Created PO"), true};
    else if (t == QLatin1String("9"))
        r = {QStringLiteral("rptListofCreatedRecievingReports.rpt"), {start, end, location, name, address}, {},
             QStringLiteral("List of Created Receiving Report")};
    else if (t == QLatin1String("11"))
        r = {QStringLiteral("rptInventorMonitoring2.rpt"), {start, end, location, name, address}, {}, monitoring};
    else if (t == QLatin1String("12"))
        r = {QStringLiteral("rptFastMovingDrugs_ByRank.rpt"), {start, endOfDay, location, name, address}, {}, fastMoving};
    else if (t == QLatin1String("13"))
        r = {QStringLiteral("rptFastMovingDrugs_ByUnitCost.rpt"), {start, endOfDay, location, name, address}, {},
             fastMoving};
    else if (t == QLatin1String("14"))
        r = {QStringLiteral("rptFastMovingDrugs_ByTotalCost.rpt"), {start, endOfDay, location, name, address}, {},
             fastMoving};
    else
        return std::nullopt;
    // Every matched type follows the same export rule: at site KOVA an ExportRequest::after built
    // from the caption is attached, elsewhere none is set here; frmSumofPoandPr below inverts the
    // site test.
    if (atSite("KOVA"))
        r.exportRequest = app::ExportRequest::after(r.caption);
    return r;
}

frmSumofPoandPr::frmSumofPoandPr()
    : ReportDialog(QStringLiteral("frmSumofPoandPr"), QStringLiteral("Summary of PO and PR"))
{
}

void frmSumofPoandPr::build(QWidget* content)
{
    newLocationList(Locations::EveryActive);
    dpStart = newDatePicker(QStringLiteral("dpStart"), serverDate());
    dpEnd = newDatePicker(QStringLiteral("dpEnd"), serverDate());
    newOptionButtons(cmdOptions);
    forms::layOutForm(content,
                      {{newLabel(QStringLiteral("Location")), {cboLocation}},
                       {newLabel(QStringLiteral("Report Month")), {dpStart, newLabel(QStringLiteral("to")), dpEnd}}},
                      {cmdOptions[0], cmdOptions[1]});
    setButtons(cmdOptions[0], cmdOptions[1]);
}

std::optional<app::ReportRequest> frmSumofPoandPr::request()
{
    // The one title string is passed both as the caption and to ExportRequest::before, so the two
    // cannot drift apart; that export is attached at every site except KOVA.
    const QString title = QStringLiteral("Summary of PO and PR");
    app::ReportRequest r{QStringLiteral("PoandPRreport.rpt"),
                         {locationId(), dateText(dpStart->date()), dateText(dpEnd->date())},
                         {},
                         title,
                         true};
    if (!atSite("KOVA"))
        r.exportRequest = app::ExportRequest::before(title, QStringLiteral("yyyy.MM.dd"));
    return r;
}

} // namespace reports
