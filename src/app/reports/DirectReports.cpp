/*
 * Runs four fixed reports straight from the main window. Each builds its parameter list, either
 * the hospital's name and address or the employee code, and hands it with a caption to run. run
 * prepares the report and shows it in a new viewer under the hourglass.
 */
#include "app/reports/DirectReports.h"

#include "app/CurrentUser.h"
#include "app/ErrorHandling.h"
#include "app/Session.h"
#include "app/reports/ReportLaunch.h"
#include "app/reports/ReportProgress.h"

namespace app {

namespace {

// The bool from guarded is what each Run function answers. PrepareReport has to come first,
// because ShowReport reads the CurrentReport that PrepareReport fills.
bool run(const QString& file, const QVariantList& values, bool groupTree, const QString& caption)
{
    return guarded([&] {
        WaitCursor wait;
        PrepareReport(file, values);
        ShowReport(groupTree, caption);
    });
}

} // namespace

bool RunPriceListAllLocations()
{
    const Session& s = session();
    // One client name gets its own layout file; every other site gets PriceListAll.rpt.
    const QString file = s.hospital.ClientName == QLatin1String("FENTIQ") ? QStringLiteral("PriceListAllWithSC.rpt")
                                                                          : QStringLiteral("PriceListAll.rpt");
    return run(file, {s.hospital.CompanyName, s.hospital.CompanyAddress}, true, QStringLiteral("PRICE LIST - ALL LOCATION"));
}

bool RunItemClassificationReport()
{
    const Session& s = session();
    return run(QStringLiteral("rptItemClass.rpt"), {s.hospital.CompanyName, s.hospital.CompanyAddress}, true,
               QStringLiteral("Item List - Classification"));
}

bool RunForOrderAlert()
{
    return run(QStringLiteral("ForOrderAlert.rpt"), {session().employeeCode()}, false, QStringLiteral("Minimum Stock Level Report"));
}

bool RunExpiringDrugsAlert()
{
    return run(QStringLiteral("ExpiringDrugsAlert.rpt"), {session().employeeCode()}, false,
               QStringLiteral("Minimum Stock Level Report"));
}

} // namespace app
