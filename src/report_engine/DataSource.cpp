/*
 * Turns a data set's query template into one SQL statement and reads its whole result. Macros
 * become the dialect's year or month expression, other references become positional placeholders
 * whose values come from valueOf, and literals are copied. The statement is then prepared, bound,
 * executed and read into a DataTable.
 */
#include "report_engine/DataSource.h"

#include "db/Database.h"
#include "report_engine/ReportError.h"

#include <QSqlRecord>

namespace report {

DataTable runDataSet(db::Database& db, const DataSetDef& dataSet, const SqlValueOf& valueOf, const QString& reportName)
{
    QString sql;
    QVariantList values;
    for (const Template::Chunk& p : dataSet.query.chunks) {
        if (p.isRef && p.ref.kind == Ref::Kind::Macro) {
            // A macro whose index is not Year is treated as Month.
            sql += SqlMacro(p.ref.index) == SqlMacro::Year ? db.dialect().year(p.ref.column)
                                                           : db.dialect().month(p.ref.column);
        } else if (p.isRef) {
            sql += QLatin1Char('?');
            // Values are collected in placeholder order, so binding by position below matches each
            // ? to its value.
            values << valueOf(p.ref);
        } else {
            sql += p.literal;
        }
    }
    DataTable table;
    try {
        QSqlQuery q = db.prepare(sql);
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, db.bindable(values[i]));
        db.execPrepared(q);
        const QSqlRecord record = q.record();
        for (int c = 0; c < record.count(); ++c) {
            table.columns << record.fieldName(c);
            // The keys are lower-case, so DataTable::column needs lower-case names. With duplicate
            // names, the later column replaces the earlier in the index.
            table.index.insert(record.fieldName(c).toLower(), c);
        }
        const int n = record.count();
        while (q.next()) {
            QVariantList row;
            row.reserve(n);
            for (int c = 0; c < n; ++c)
                row << q.value(c);
            table.rows.push_back(std::move(row));
        }
    } catch (const db::Error& e) {
        throw ReportError(QStringLiteral("The report %1 could not read its data (%2): %3")
                              .arg(reportName, dataSet.name, e.text()));
    }
    return table;
}

} // namespace report
