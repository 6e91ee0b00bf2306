/*
 * Two dialogs, each choosing one report from an integer selector set as a property. build creates
 * and lays out the widgets. applySelector retitles the window, and for formulary type 6 it also
 * shows the period. refill prepares work tables for the types that need them before the report
 * runs. request maps the selector to a report file and its list of values, and returns nothing for
 * a selector it does not know.
 */
#include "reports/frmFormulary.h"

#include "app/Session.h"
#include "app/forms/form_helpers.h"
#include "app/reports/report_fillers.h"
#include "reports/report_dates.h"
#include "reports/window_parts.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

namespace reports {

namespace {

// The caption of each report type, also its viewer's.
QString formularyCaption(int type)
{
    // An unknown type gives an empty caption, which applySelector takes as a sign to keep the
    // current title.
    switch (type) {
    case 1: return QStringLiteral("Formulary Report");
    case 2: return QStringLiteral("Price List by Formulary");
    case 3: return QStringLiteral("For Order Report by Generic");
    case 4: return QStringLiteral("For Order Report by Brand");
    case 5: return QStringLiteral("Unprocessed PR Report");
    case 6: return QStringLiteral("Undelivered PO Report");
    default: return {};
    }
}

} // namespace

// --- frmFormulary

frmFormulary::frmFormulary() : ReportDialog(QStringLiteral("frmFormulary"), QStringLiteral("Formulary Report")) {}

void frmFormulary::build(QWidget* content)
{
    lblPeriod = newLabel(QStringLiteral("Report Period"), QStringLiteral("Label1(0)"));
    lblTo = newLabel(QStringLiteral("to"), QStringLiteral("Label1(2)"));
    // Both ends of the period start at the server's date rather than the local clock.
    dtpReportDate = newDatePicker(QStringLiteral("dtpReportDate"), serverDate());
    dtEndDate = newDatePicker(QStringLiteral("dtEndDate"), serverDate());
    newLocationList(Locations::StockLocations);
    lblStatus = newLabel(QStringLiteral("Initializing..."), QStringLiteral("lblStatus"));
    newOptionButtons(cmdOptions);
    forms::layOutForm(content,
                      {{newLabel(QStringLiteral("Location")), {cboLocation}},
                       {lblPeriod, {dtpReportDate, lblTo, dtEndDate}},
                       {nullptr, {lblStatus}}},
                      {cmdOptions[0], cmdOptions[1]});
    // The period and status widgets start hidden. Only type 6 shows the period, and
    // FormularyReport shows the status label only while a refill runs.
    for (QWidget* hidden : std::initializer_list<QWidget*>{lblPeriod, dtpReportDate, lblTo, dtEndDate, lblStatus})
        hidden->hide();
    setButtons(cmdOptions[0], cmdOptions[1]);
}

void frmFormulary::applySelector()
{
    if (const QString caption = formularyCaption(ReportType); !caption.isEmpty())
        setWindowTitle(caption);
    if (ReportType == 6)
        for (QWidget* w : std::initializer_list<QWidget*>{lblPeriod, dtpReportDate, lblTo, dtEndDate})
            w->show();
}

bool frmFormulary::FormularyReport(const QString& locationId, int reportType)
{
    // Type 1 refills without the status label. The other types show it and then process pending
    // events, user input excluded, so the label is painted before the blocking fill without
    // letting clicks through.
    if (reportType != 1) {
        lblStatus->show();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    const bool filled = app::FillFormularyReport(locationId, short(reportType));
    // Hidden again whether or not the fill succeeded.
    lblStatus->hide();
    return filled;
}

bool frmFormulary::refill()
{
    // Types 5 and 6, and any unknown type, need no work table and go straight on to request.
    if (ReportType < 1 || ReportType > 4)
        return true;
    if (!FormularyReport(locationId(), ReportType))
        return false;
    // The for-order reports read the chart's own figures besides.
    if (ReportType == 3 || ReportType == 4)
        return app::FillForOrderReport(locationId());
    return true;
}

std::optional<app::ReportRequest> frmFormulary::request()
{
    const app::Session& s = app::session();
    const QString location = locationId();
    const QString name = locationName();
    // ForOrderMode 1 gives "A", and any other value gives "B".
    const QString mode = s.hospital.ForOrderMode == 1 ? QStringLiteral("A") : QStringLiteral("B");
    app::ReportRequest r;
    switch (ReportType) {
    case 1: r = {QStringLiteral("rptFormulary.rpt"), {name}, {}, {}, true}; break;
    case 2: r = {QStringLiteral("rptFormularyPriceList.rpt"), {name}, {}, {}, true}; break;
    case 3: r = {QStringLiteral("ForOrderByGeneric.rpt"), {location, mode, name}}; break;
    case 4: r = {QStringLiteral("ForOrder.rpt"), {location, mode, name}}; break;
    case 5: r = {QStringLiteral("PRReport.rpt"), {location, name}}; break;
    case 6:
        // Type 6 passes its period as date text, followed by the company's name and address.
        r = {QStringLiteral("POreport.rpt"),
             {location, name, dateText(dtpReportDate->date()), dateText(dtEndDate->date()), s.hospital.CompanyName,
              s.hospital.CompanyAddress}};
        break;
    default: return std::nullopt;
    }
    // The caption is the title applySelector set, so it follows the type; for example, type 3
    // gives "For Order Report by Generic".
    r.caption = windowTitle();
    return r;
}

// --- frmExpiringDrugs

frmExpiringDrugs::frmExpiringDrugs()
    : ReportDialog(QStringLiteral("frmExpiringDrugs"), QStringLiteral("Expiring Drugs"))
{
}

void frmExpiringDrugs::build(QWidget* content)
{
    dpStart = newDatePicker(QStringLiteral("dpStart"), QDate::currentDate());
    dpEnd = newDatePicker(QStringLiteral("dpEnd"), QDate::currentDate());
    newLocationList(Locations::StockLocations);
    newOptionButtons(cmdOptions);
    forms::layOutForm(content,
                      {{newLabel(QStringLiteral("Location")), {cboLocation}},
                       {newLabel(QStringLiteral("From")), {dpStart, newLabel(QStringLiteral("To")), dpEnd}}},
                      {cmdOptions[0], cmdOptions[1]});
    setButtons(cmdOptions[0], cmdOptions[1]);
}

void frmExpiringDrugs::applySelector()
{
    // ExpiredType 1 gets the purchases title, and every other value gets the inventory title.
    setWindowTitle(ExpiredType == 1 ? QStringLiteral("Expired from Purchases") : QStringLiteral("Expired from Inventory"));
}

std::optional<app::ReportRequest> frmExpiringDrugs::request()
{
    const QString first = dateText(dpStart->date());
    const QString last = dateText(dpEnd->date());
    // The same date text serves as the first and last values and inside the title, which also
    // becomes the viewer's caption.
    const QString title = QStringLiteral("Expiring Drugs From %1 to %2").arg(first, last);
    const QVariantList values{first, locationId(), title, locationName(), last};
    app::ReportRequest r;
    switch (ExpiredType) {
    case 1: r = {QStringLiteral("rptExpiredDrugs.rpt"), values}; break;
    // The expired stock of transfers has a layout of its own: the summary
    // of issuances' expired layout takes another list.
    case 2: r = {QStringLiteral("rptExpiredDrugs_Transfers.rpt"), values}; break;
    // Type 3 takes a shorter list of its own: the two dates, then the location.
    case 3: r = {QStringLiteral("ExpiredDrugsInvent.rpt"), {first, last, locationId()}}; break;
    default: return std::nullopt;
    }
    r.caption = title;
    return r;
}

} // namespace reports
