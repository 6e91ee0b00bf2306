#include "RowWriter.h"

namespace dbtool {

namespace {

QString insertStatement(const QString& table, const QStringList& columns)
{
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

} // namespace

RowWriter::RowWriter(db::Database& db, const QString& table, const QStringList& columns)
    : db_(db), query_(db.prepare(insertStatement(table, columns))), columns_(int(columns.size()))
{
}

void RowWriter::insert(const QVariantList& values)
{
    if (values.size() != columns_)
        throw std::logic_error("RowWriter: wrong number of values");
    for (int i = 0; i < columns_; ++i)
        query_.bindValue(i, db_.bindable(values[i]));
    db_.execPrepared(query_);
    ++rows_;
}

} // namespace dbtool
