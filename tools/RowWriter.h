#pragma once

#include "db/Database.h"

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

// Bulk inserts into one table through prepared statements. Table and
// column names are fixed text of this program; every value is bound. The
// folded copies the table keeps (db/Fold.h) are written with their columns.
namespace dbtool {

class RowWriter {
public:
    // Rows go to the database `rowsPerStatement` at a time, in one
    // multi-row INSERT (on PostgreSQL every statement is a round trip to
    // the server); 1 sends each row as it comes.
    RowWriter(db::Database& db, const QString& table, const QStringList& columns, int rowsPerStatement = 1);

    // One row, values in column order (Money and dates are converted).
    void insert(const QVariantList& values);
    // Sends the rows still held: call it before they are read or their
    // transaction commits.
    void flush();
    qint64 rowsWritten() const { return rows_; }

private:
    QSqlQuery prepared(int rows) const;

    db::Database& db_;
    QString table_;
    QStringList columns_;           // as given, then the folded copies
    std::vector<int> foldedFrom_;   // per folded copy, the column it folds
    int perStatement_;
    QVariantList held_;             // bound values of the rows not sent yet
    int heldRows_ = 0;
    std::optional<QSqlQuery> full_; // the statement of perStatement_ rows
    qint64 rows_ = 0;
};

inline QVariant money(Money m) { return QVariant::fromValue(m); }

} // namespace dbtool
