#pragma once

#include "db/Database.h"
#include "report_engine/Report.h"

#include <QString>
#include <memory>

// Stock of a small hospital for the report engine's tests: locations 18
// (WAREHOUSE) and 19 (PHARMACY), classes 01 (odd items) and 02 (even items),
// item i (ITM001..) with on hand i at 18 and 2i at 19, average cost 1.10 i,
// expiring on day (i % 28) + 1 of January 2025.
namespace stockfixture {

void load(db::Database& db, int items);
// A layout of tests/report_engine/layouts, opened on the connection.
std::shared_ptr<report::Report> open(const QString& file, db::Database& db);
QString layoutPath(const QString& file);

} // namespace stockfixture
