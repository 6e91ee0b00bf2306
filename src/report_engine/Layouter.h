#pragma once

#include "report_engine/Report.h"

namespace report {

// Runs the report's data sets and lays its bands out into pages: group
// headers and footers on every change of a group key, running sums and
// counts, page headers and footers on every page, subreports in the flow,
// and "Page N of M" once the page count is known.
void layOut(Report& report, Document& doc, const Report::Progress& progress);

} // namespace report
