/*
 * Buffers rows for one table and sends them as multi-row INSERT statements with every value bound.
 * insert appends a row's values, then folded text for each folded copy, to one flat list, and
 * calls flush once perStatement_ rows are held. flush binds that list by position to a statement
 * built for the number of rows held.
 */
#include "RowWriter.h"

#include "db/Fold.h"

#include <algorithm>

namespace dbtool {

RowWriter::RowWriter(db::Database& db, const QString& table, const QStringList& columns, int rowsPerStatement)
    : db_(db), table_(table), columns_(columns)
{
    QVariantList none(columns.size());
    db::addFoldedCopies(table, columns_, none);
    // addFoldedCopies appends copy names after the given columns. Each one is traced back to the
    // given column whose foldedCopyOf equals it, ignoring case.
    for (qsizetype i = columns.size(); i < columns_.size(); ++i) {
        const auto source = std::find_if(columns.begin(), columns.end(), [&](const QString& c) {
            return db::foldedCopyOf(table, c).compare(columns_.at(i), Qt::CaseInsensitive) == 0;
        });
        foldedFrom_.push_back(int(source - columns.begin()));
    }
    // PostgreSQL takes some 30,000 values in one statement. SQLite has no
    // round trips to save, and its driver finds each value's place by a
    // linear search: a few rows per statement are best there.
    const int most = db.engine() == db::Engine::SQLite ? 8 : 30000 / int(columns_.size());
    // For example, 12 columns on PostgreSQL allow 2500 rows per statement. Past 30,000 columns
    // `most` is 0, and the floor of 1 still holds.
    perStatement_ = std::clamp(rowsPerStatement, 1, std::max(1, most));
}

QSqlQuery RowWriter::prepared(int rows) const
{
    const QString row = QLatin1Char('(') + QStringList(columns_.size(), QStringLiteral("?")).join(QStringLiteral(", "))
        + QLatin1Char(')');
    return db_.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                           .arg(table_, columns_.join(QStringLiteral(", ")),
                                QStringList(rows, row).join(QStringLiteral(", "))));
}

void RowWriter::insert(const QVariantList& values)
{
    if (values.size() + qsizetype(foldedFrom_.size()) != columns_.size())
        throw std::logic_error("RowWriter: wrong number of values");
    for (const QVariant& v : values)
        held_ << db_.bindable(v);
    for (const int source : foldedFrom_) {
        const QVariant& v = values.at(source);
        held_ << (v.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(db::fold(v.toString())));
    }
    if (++heldRows_ >= perStatement_)
        flush();
}

void RowWriter::flush()
{
    if (heldRows_ == 0)
        return;
    std::optional<QSqlQuery> tail;
    QSqlQuery* q = nullptr;
    // Only the full-size statement is cached and reused. A shorter remainder, as left for a final
    // flush, gets a statement prepared for its exact row count each time.
    if (heldRows_ == perStatement_) {
        if (!full_)
            full_.emplace(prepared(perStatement_));
        q = &*full_;
    } else {
        q = &tail.emplace(prepared(heldRows_));
    }
    for (int i = 0; i < held_.size(); ++i)
        q->bindValue(i, held_.at(i));
    db_.execPrepared(*q);
    rows_ += heldRows_;
    held_.clear();
    heldRows_ = 0;
}

} // namespace dbtool
