/*
 * Fills the report work tables for this session. Each public filler hands RefillWorkTable a table
 * name and a lambda that runs one database procedure with the session key. RefillWorkTable clears
 * and refills the table in one transaction under db::retrying and guarded, so a failure is shown
 * and false is returned. Dates arrive as text and periodDate parses them inside the lambda, so a
 * bad date also fails the transaction.
 */
#include "app/reports/report_fillers.h"

#include "app/ErrorHandling.h"
#include "app/Session.h"
#include "app/reports/ReportLaunch.h"
#include "app/reports/ReportProgress.h"
#include "app/reports/report_fillers_procedures.h"
#include "report_engine/Values.h"

#include <QStringList>

namespace app {

namespace {

QDate periodDate(const QString& text, const char* procedure)
{
    // Text the engine cannot read as a date throws, naming the filler; only the date part is kept.
    const QDateTime dt = report::toDateTime(text);
    if (!dt.isValid())
        throw AppError(0, QString::fromLatin1(procedure), QStringLiteral("Invalid date \"%1\".").arg(text));
    return dt.date();
}

// "'12', '19'" -> 12, 19
QStringList locationIds(const QString& list)
{
    QStringList ids;
    // Empty pieces between commas are skipped; an entry of two quotes trims to empty and is
    // dropped as well.
    for (QString id : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        id = id.trimmed();
        // Quotes are stripped only when both ends have one, so a lone leading quote stays as
        // written.
        if (id.size() >= 2 && id.startsWith(QLatin1Char('\'')) && id.endsWith(QLatin1Char('\'')))
            id = id.mid(1, id.size() - 2);
        if (!id.isEmpty())
            ids << id;
    }
    return ids;
}

} // namespace

bool RefillWorkTable(const QString& table, const std::function<void(db::Database&, const QString&)>& fill)
{
    return guarded([&] {
        WaitCursor wait;
        db::Database& db = session().database();
        const QString key = ReportSessionKey();
        // Each attempt passed to retrying opens its own transaction, so a repeat starts again with
        // a fresh clear of the table.
        db::retrying(db, [&] {
            db::Transaction tx(db);
            // The session's own rows are cleared first and other sessions' stale rows next, before
            // the new rows are written under the same key.
            clearReportWorkTable(db, table, key);
            removeStaleReportRows(db, table);
            fill(db, key);
            tx.commit();
        });
    });
}

void ClearSessionReportRows()
{
    clearSessionReportRows(session().database(), ReportSessionKey());
}

bool FillMasterInvList(const QString& locationId, const QString& fromDate, const QString& toDate)
{
    return RefillWorkTable(QStringLiteral("tbInvRptMasterInvList"), [&](db::Database& db, const QString& key) {
        // Both dates are parsed before the procedure runs, inside the transaction, so a bad date
        // rolls back the clear as well.
        sp_Inv_InsertMasterInventoryList(db, key, locationId, periodDate(fromDate, "FillMasterInvList"),
                                         periodDate(toDate, "FillMasterInvList"));
    });
}

bool FillIssuanceReport(const QString& locationId, const QString& fromDate, const QString& toDate)
{
    return RefillWorkTable(QStringLiteral("tbInvRptIssuance"), [&](db::Database& db, const QString& key) {
        sp_Inv_Insert_tbInvRptIssuance(db, key, periodDate(fromDate, "FillIssuanceReport"),
                                       periodDate(toDate, "FillIssuanceReport"), locationId);
    });
}

bool FillConsolidatedMasterList(const QString& locationList, const QString& fromDate, const QString& toDate)
{
    return RefillWorkTable(QStringLiteral("tbInvRptMasterInvList"), [&](db::Database& db, const QString& key) {
        insertConsolidatedMasterList(db, key, locationIds(locationList), periodDate(fromDate, "FillConsolidatedMasterList"),
                                     periodDate(toDate, "FillConsolidatedMasterList"));
    });
}

bool FillFormularyReport(const QString& locationId, short mode)
{
    return RefillWorkTable(QStringLiteral("tbInvRptFormulary"), [&](db::Database& db, const QString& key) {
        insertFormularyReport(db, key, locationId, mode);
    });
}

bool FillForOrderReport(const QString& locationId, const QStringList& classIds)
{
    // Read outside the lambda: forOrderSite picks the site rule from the client name, and the mode
    // comes from the hospital settings.
    const HospitalInfo& h = session().hospital;
    return RefillWorkTable(QStringLiteral("tbInvRptForOrder"), [&](db::Database& db, const QString& key) {
        insertForOrderReport(db, key, locationId, classIds, forOrderSite(h.ClientName), h.ForOrderMode);
    });
}

} // namespace app
