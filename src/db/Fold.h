#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

class QSqlDatabase;

// Case-insensitive searching that gives the same answer on both engines,
// non-ASCII names included. Neither engine folds case the same way out of
// the box (SQLite's and a C-locale PostgreSQL's UPPER touch ASCII only), so
// the program folds: one function here serves the typed text, the folded
// copies of columns that the saves write, and the SQL function `inv_fold`
// (this function itself on SQLite, a table generated from it on
// PostgreSQL).
namespace db {

// Simple case folding, one code point at a time, never longer: "STRAßE",
// "Straße" and "straße" fold alike, "STRASSE" does not.
QString fold(const QString& text);

// The folded copies the schema keeps, so that a name prefix is found along
// an index: the column written next to `column` of `table` whenever it is
// written ("" when it has none). Names ignore letter case.
QString foldedCopyOf(const QString& table, const QString& column);

// Adds the folded copy of every column in `names` that has one (and is not
// itself among them), with its value folded from `values`, so that a row
// written through a shared insert or update keeps its copies in step.
void addFoldedCopies(const QString& table, QStringList& names, QVariantList& values);

// The rows of a folded column that begin with a prefix, as a range along
// its index: `column >= low AND column < high`. The high end is absent when
// no text follows every text with that prefix.
struct PrefixRange {
    QString low;
    QString high; // empty: no upper end
};
// The range of `typed`, folded (blanks kept as typed).
PrefixRange prefixRange(const QString& typed);
// "column >= ? AND column < ?" with the range's values appended to
// `params`; "1 = 1" for an empty prefix, so rows without a name are listed.
QString prefixCondition(const QString& foldedColumn, const QString& typed, QVariantList& params);

// Makes `inv_fold` callable on an open SQLite connection. Every SQLite
// connection of the program gets it when it opens.
void registerSqliteFunctions(const QSqlDatabase& handle);
// The statement that creates `inv_fold` on PostgreSQL: a translation table
// of every code point fold() changes, so the server folds as this program
// does. Run by the migration that introduces the function.
QString postgresFoldFunction();

} // namespace db
