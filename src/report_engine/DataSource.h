#pragma once

#include "report_engine/Definition.h"

#include <QHash>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

namespace db { class Database; }

namespace report {

// The rows of one data set, read whole.
struct DataTable {
    QStringList columns;
    QHash<QString, int> index; // lower-case column name -> position
    std::vector<QVariantList> rows;
    int column(const QString& lowerName) const { return index.value(lowerName, -1); }
};

// The value bound for a {?Parameter} or {@Special} of the SQL.
using SqlValueOf = std::function<QVariant(const Ref&)>;

// Runs the data set on the connection: every reference becomes a bound
// parameter, never text of the statement. Throws ReportError with the
// database's message when the statement fails.
DataTable runDataSet(db::Database& db, const DataSetDef& dataSet, const SqlValueOf& valueOf, const QString& reportName);

} // namespace report
