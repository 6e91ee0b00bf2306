/*
 * Prints a saved purchase order. It reads the order's VAT and earlier-print state, and marks the
 * order printed when the hospital setting asks. It then picks one of four layouts, prepares the
 * report and, for the full layout only, its free goods subreport, and opens the viewer.
 */
#include "purchasing/po_print.h"

#include "app/Session.h"
#include "app/reports/ReportLaunch.h"
#include "app/reports/ReportProgress.h"
#include "purchasing/purchasing_procedures.h"

namespace purchasing {

void printPurchaseOrder(qint64 n, bool brief, bool modal)
{
    const app::Session& s = app::session();
    {
        app::WaitCursor wait;
        const PrintState state = takePrintState(s.database(), n, s.hospital.isPORePrint);
        // The state is read before this print marks the order, so the first print carries no label
        // and later prints carry one.
        const QString reprint =
            s.hospital.isPORePrint && state.printedBefore ? QStringLiteral("REPRINTED") : QString();
        const QString file = brief ? (state.vat ? QStringLiteral("Po_Short_VAT.rpt") : QStringLiteral("PO_Short.rpt"))
                                   : (state.vat ? QStringLiteral("PO_Vat.rpt") : QStringLiteral("PO.rpt"));
        app::PrepareReport(file, {s.hospital.CompanyName, s.hospital.CompanyAddress, n, reprint});
        // The free goods go in before the viewer draws the pages.
        if (!brief)
            app::PrepareSubreport(QStringLiteral("POSubFree.rpt"), {n});
    }
    // The wait object's block has closed by now, so it lasts only while the report is prepared,
    // not while the viewer is open.
    if (modal)
        app::ShowReportModal(false, QString());
    else
        app::ShowReport(false, QString());
}

} // namespace purchasing
