/*
 * Prints a requisition through a report layout: the layout is prepared under a wait cursor, which
 * is gone again before the report is shown modally.
 */
#include "requisitions/requisition_print.h"

#include "app/Session.h"
#include "app/reports/ReportLaunch.h"
#include "app/reports/ReportProgress.h"
#include "app/shared/clsEmployee.h"

namespace requisitions {

void printRequisition(qint64 recordNumber, bool brief)
{
    const app::Session& s = app::session();
    // Without a logged-in employee, the officer parameter is an empty text.
    const QString officer = s.Employee ? s.Employee->ValidatingOfficer : QString();
    {
        app::WaitCursor wait;
        app::PrepareReport(brief ? QStringLiteral("RIV_Short.rpt") : QStringLiteral("RIV.rpt"),
                           {s.hospital.CompanyName, s.hospital.CompanyAddress, recordNumber, officer});
    }
    app::ShowReportModal(false, QStringLiteral("Request Invoice Voucher"));
}

} // namespace requisitions
