#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace db {
class Database;
}

// The report work-table fillers the report windows call just before they
// open a report. Each refills the table with this session's rows only (the
// report reads the rows of its {@SessionKey}), in one transaction on the
// session's connection, after removing rows of any session filled more than
// a day ago. A failure is shown (its description, OK only) and the result
// is false: the caller then opens no report.
namespace app {

// The refill every filler runs: in one transaction, removes the session's
// rows of the work table and those of sessions filled more than a day ago,
// then has `fill` write the session's rows (its second argument is the
// session's key). A failure is shown and the result is false, the table as
// it was.
bool RefillWorkTable(const QString& table, const std::function<void(db::Database&, const QString& sessionKey)>& fill);

// tbInvRptMasterInvList for a location and the period from fromDate to
// toDate, both "yyyy/mm/dd" (or "mm/dd/yyyy") text.
bool FillMasterInvList(const QString& locationId, const QString& fromDate, const QString& toDate);
// tbInvRptIssuance for a location, from fromDate up to, not including,
// toDate ("mm/dd/yyyy").
bool FillIssuanceReport(const QString& locationId, const QString& fromDate, const QString& toDate);
// tbInvRptMasterInvList for the listed locations ('12','19': each id in
// single quotes, separated by commas), from fromDate up to, not including,
// toDate ("mm/dd/yyyy").
bool FillConsolidatedMasterList(const QString& locationList, const QString& fromDate, const QString& toDate);
// tbInvRptFormulary for a location: mode 1 its stock and average costs,
// any other mode its selling prices, list costs and packings (the physical
// count passes 2; the formulary window its report type).
bool FillFormularyReport(const QString& locationId, short mode);
// tbInvRptForOrder for a location: one row per item of the for-order chart
// (all its items, or those of the listed classifications) with the chart's
// For Order in packs, by the site's rule and the hospital's mode.
bool FillForOrderReport(const QString& locationId, const QStringList& classIds = {});

// Removes this session's rows from every work table; the log-out calls it.
// Throws on failure.
void ClearSessionReportRows();

} // namespace app
