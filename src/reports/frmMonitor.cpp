/*
 * Offers one location's stock reports over a period, with WhatReport choosing which report. build
 * lays out the stock-location list, two period pickers and an exclude checkbox that starts hidden.
 * applySelector retitles the window by WhatReport and, for report 1 at site TELP, shows and ticks
 * that checkbox, so it needs build to have run first. request turns WhatReport, the pickers and
 * the chosen location into a report file and its parameter list, or into nothing for an unknown
 * selector.
 */
#include "reports/frmMonitor.h"

#include "app/Session.h"
#include "app/forms/form_helpers.h"
#include "reports/report_dates.h"
#include "reports/window_parts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>

namespace reports {

frmMonitor::frmMonitor() : ReportDialog(QStringLiteral("frmMonitor"), QStringLiteral("Inventory Monitoring")) {}

void frmMonitor::build(QWidget* content)
{
    newLocationList(Locations::StockLocations);
    const forms::FormRow period = newPeriodRow(dtpPeriod);
    chkExclude = forms::newCheck(QStringLiteral("chkExclude"), QStringLiteral("Exclude items w/ no transactions"));
    chkExclude->setStyleSheet(QStringLiteral("color: red;"));
    cmdOK = forms::newButton(QStringLiteral("cmdOK"), QStringLiteral("&OK"));
    cmdCancel = forms::newButton(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    forms::layOutForm(content,
                      {{newLabel(QStringLiteral("Source Location")), {cboLocation}},
                       period,
                       {nullptr, {chkExclude}}},
                      {cmdOK, cmdCancel});
    // Hidden for every report until applySelector shows it; request still reads it for report 1
    // and passes whatever state it holds as "Y" or "N".
    chkExclude->hide();
    setButtons(cmdOK, cmdCancel);
}

void frmMonitor::applySelector()
{
    // Selectors other than 1 and 2 leave the title as it stands.
    if (WhatReport == 1) {
        setWindowTitle(QStringLiteral("Inventory Monitoring Report"));
        if (atSite("TELP")) {
            chkExclude->show();
            chkExclude->setChecked(true);
        }
    } else if (WhatReport == 2) {
        setWindowTitle(QStringLiteral("Inventory Master Report"));
    }
}

std::optional<ReportDialog::Period> frmMonitor::checkedPeriod() const
{
    // Never nullopt: the two pickers' dates are returned as they stand, so this override refuses
    // no period.
    return Period{dtpPeriod[0]->date(), dtpPeriod[1]->date(), true};
}

std::optional<app::ReportRequest> frmMonitor::request()
{
    const app::Session& s = app::session();
    // Text forms of the two dates, used by every case but 4, which passes the QDate values
    // themselves.
    const QString first = dateText(dtpPeriod[0]->date());
    const QString last = dateText(dtpPeriod[1]->date());
    const QString location = locationId();
    switch (WhatReport) {
    case 1: {
        const bool kova = atSite("KOVA");
        // TELP is tested before KOVA, so a site matching both gets the TELP layout.
        const QString file = atSite("TELP") ? QStringLiteral("InventoryMonitoringTELP.rpt")
                             : kova         ? QStringLiteral("InventoryReport.rpt")
                                            : QStringLiteral("InventoryMonitoring.rpt");
        // KOVA's layout ends its period before the day after the last.
        app::ReportRequest r{file,
                             {location, first, kova ? dateText(dtpPeriod[1]->date().addDays(1)) : last,
                              s.hospital.CompanyName, s.hospital.CompanyAddress, locationName(),
                              chkExclude->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"), last},
                             {},
                             QStringLiteral("Inventory Monitoring Report"),
                             true};
        // Only report 1 carries an export request, built from the file just chosen.
        r.exportRequest = app::ExportRequest::before(file);
        return r;
    }
    case 2:
        return app::ReportRequest{QStringLiteral("InventoryReport.rpt"), {location, first, last}, {},
                                  QStringLiteral("Inventory Master Report"), true};
    case 3:
        return app::ReportRequest{QStringLiteral("DispensedItems.rpt"),
                                  {location, first, last, locationName(), s.hospital.CompanyName},
                                  {},
                                  QStringLiteral("Cost Center Utilization of Drugs/Supplies"),
                                  false};
    // Only this case trims the location code.
    case 4:
        return app::ReportRequest{QStringLiteral("rptCorrectionByDate.rpt"),
                                  {location.trimmed(), dtpPeriod[0]->date(), dtpPeriod[1]->date()},
                                  {},
                                  QStringLiteral("Report On Corrections"),
                                  true};
    case 5:
        // Reports 5 and 6 put the dates before the location and pass an empty caption.
        return app::ReportRequest{QStringLiteral("InventoryCountAnalysis_New.rpt"), {first, last, location}, {}, {},
                                  false};
    case 6:
        return app::ReportRequest{QStringLiteral("InventoryCountAnalysis_New_Backward.rpt"), {first, last, location},
                                  {}, {}, false};
    // Any other WhatReport, the default 0 included, yields no request.
    default: return std::nullopt;
    }
}

} // namespace reports
