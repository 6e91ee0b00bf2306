#pragma once

#include "report_engine/Export.h"
#include "report_engine/Report.h"

#include <QString>
#include <QVariantList>
#include <memory>

// Opening, filling, printing and showing reports. A caller fills an ordered
// list of parameter values, has PrepareReport open a report file of the
// site's report folder into CurrentReport, optionally fills subreports and
// exports, then shows the report in a new viewer. None of these catches a
// failure: it reaches the caller, which shows it.
namespace app {

// The report most recently opened by PrepareReport or PrintReport; empty at
// start and after any viewer closes. Each viewer keeps its own reference.
std::shared_ptr<report::Report>& CurrentReport();

// The key of this run's rows in the report work tables.
QString ReportSessionKey();

// The full path of a report file ("rptItemClass.rpt", a leading "\" allowed):
// the site's folder (session ReportFolder, "REPORTS_" + site code) under the
// reports root, then the folder every site shares. An absolute path of an
// existing file is taken as it is. Throws when the file is in neither.
QString ReportFile(const QString& fileName);

// Opens the report into CurrentReport on the session's own connection, sets
// the hospital's name and address, and gives its parameter fields the
// values in order. Values beyond the fields are ignored, fields beyond the
// values keep their layout defaults. A field named exactly
// "{?@SupplierCode}" or "{?SupplierID}" gets its value with one blank
// appended; the engine compares such values trimmed.
void PrepareReport(const QString& reportFile, const QVariantList& values);
// Fills one subreport of CurrentReport the same way.
void PrepareSubreport(const QString& subreportName, const QVariantList& values);
// Opens the report into CurrentReport with the values as PrepareReport
// does and prints it, through the print dialog when promptUser. A list
// shorter than the report's parameter fields fails before anything prints.
void PrintReport(const QString& reportFile, bool promptUser, const QVariantList& values);
// Shows CurrentReport in a new viewer inside the main window; returns at once.
void ShowReport(bool showGroupTree, const QString& caption);
// Shows CurrentReport in a new top-level viewer; returns when it closes.
void ShowReportModal(bool showGroupTree, const QString& caption);
// The price increase proof list of a location and period; priceType "I"
// (in-patient) or "O" (out-patient).
void PrintPriceIncreaseProofList(const QString& locationId, const QString& priceType, const QString& startDate,
                                 const QString& endDate, const QString& locationName);

// A report written to a file, whole or not at all: a file that cannot be
// written is said as "The report could not be exported to <file>: <the
// system's reason>", the earlier file of that name left as it was.
void exportReport(const report::Document& doc, report::ExportFormat format, const QString& path);
// The report windows' export: CurrentReport (run first, with progress)
// written to a file as exportReport does.
void ExportCurrentReport(report::ExportFormat format, const QString& path);

} // namespace app
