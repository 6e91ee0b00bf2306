#pragma once

#include "db/Database.h"

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

// Bulk inserts into one table through one prepared statement. Table and
// column names are fixed text of this program; every value is bound.
namespace dbtool {

class RowWriter {
public:
    RowWriter(db::Database& db, const QString& table, const QStringList& columns);

    // One row, values in column order (Money and dates are converted).
    void insert(const QVariantList& values);
    qint64 rowsWritten() const { return rows_; }

private:
    db::Database& db_;
    QSqlQuery query_;
    int columns_;
    qint64 rows_ = 0;
};

inline QVariant money(Money m) { return QVariant::fromValue(m); }

} // namespace dbtool
