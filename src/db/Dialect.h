#pragma once

#include <QString>

namespace db {

enum class Engine { SQLite, PostgreSQL };

// The pieces of SQL text that differ between the two engines. Everything
// else is written once in the subset both share.
class Dialect {
public:
    explicit Dialect(Engine engine) : engine_(engine) {}
    Engine engine() const { return engine_; }
    bool isSQLite() const { return engine_ == Engine::SQLite; }
    bool isPostgreSQL() const { return engine_ == Engine::PostgreSQL; }

    // Current local date and time of the database, to the second.
    QString now() const;
    // Today at midnight.
    QString today() const;
    // `expr` moved by a whole number of days given by `daysExpr` (a bound
    // parameter or a column).
    QString addDays(const QString& expr, const QString& daysExpr) const;
    // The date part of `expr`, at midnight.
    QString dateOnly(const QString& expr) const;
    // The calendar year and month (1 to 12) of the date `expr`, as whole
    // numbers; NULL for a NULL date.
    QString year(const QString& expr) const;
    QString month(const QString& expr) const;
    // " FOR UPDATE" where the engine locks rows; SQLite's write transactions
    // lock the whole database from BEGIN IMMEDIATE on.
    QString forUpdate() const;
    // A case-insensitive "column contains/starts with" test on one bound
    // parameter; bind the user's text through escapeLike() plus the wildcards.
    // Both sides are folded by inv_fold (db/Fold.h), non-ASCII letters too;
    // it reads every row, so a long list searches a folded, indexed copy
    // with db::prefixCondition instead.
    QString likeInsensitive(const QString& column) const;
    // Joins `table` as `alias`, one row by its key for each row read before
    // it, whatever the planner estimates: for lists driven by a few keys
    // (the orders with open lines), so a long history of the table is never
    // scanned. SQLite keeps the order of a CROSS JOIN; PostgreSQL that of a
    // LATERAL subquery it may not flatten.
    QString joinByKey(const QString& table, const QString& alias, const QString& keyColumn,
                      const QString& outerKey) const;
    // Escapes \, % and _ in user text for likeInsensitive().
    static QString escapeLike(const QString& text);

    // Column types used by the schema migrations.
    QString dateTimeType() const;
    QString autoIdColumn() const;
    QString blobType() const;
    // ` COLLATE "C"` on PostgreSQL, where a folded copy must order by code
    // point as SQLite's binary order does; empty on SQLite.
    QString codePointCollation() const;
    // Where an ascending order puts NULL: first on SQLite, last on
    // PostgreSQL.
    bool nullsSortFirst() const { return isSQLite(); }

private:
    Engine engine_;
};

} // namespace db
