/*
 * Reads the declared column types out of the schema migrations' SQL once, then answers width and
 * money questions from that cached result, and checks a text for characters that cannot be stored.
 * readTypes walks every migration line by line: a CREATE TABLE line opens a table, a line starting
 * with ')' closes it, and each column line in between or ALTER TABLE line is passed to note under
 * a lower-case "table.column" key. columnTypes keeps the result in a function-local static, so
 * migrations() is read only at the first call of any of the four lookups. unstorableCharacter
 * stands apart and needs no schema.
 */
#include "db/TextRules.h"

#include "db/Migrations.h"

#include <QHash>
#include <QRegularExpression>

namespace db {

namespace {

// A key sits in at most one of the two, because note removes it from both before inserting it
// again.
struct ColumnTypes {
    QHash<QString, int> widths; // "table.column" in lower case
    QSet<QString> money;
};

// Both names are lowered, so ("tbInvent", "GLCode") and ("TBINVENT", "glcode") give the same key,
// "tbinvent.glcode".
QString keyOf(const QString& table, const QString& column)
{
    return table.toLower() + QLatin1Char('.') + column.toLower();
}

void note(ColumnTypes& types, const QString& key, const QString& width)
{
    // A later migration that changes a column's type replaces what was noted.
    types.widths.remove(key);
    types.money.remove(key);
    // An empty width means the NUMERIC(19,4) branch of the type pattern matched, which captures
    // nothing; a VARCHAR always captures its digits, so "VARCHAR(50)" gives "50" and a width of
    // 50.
    if (width.isEmpty())
        types.money.insert(key);
    else
        types.widths.insert(key, width.toInt());
}

// Every VARCHAR(n) and NUMERIC(19,4) column of every CREATE TABLE and ALTER
// TABLE … ADD COLUMN, in migration order, so a later migration's change wins.
ColumnTypes readTypes()
{
    // Captures the width of a VARCHAR; none for money.
    const QString type = QStringLiteral(R"((?:VARCHAR\s*\(\s*(\d+)\s*\)|NUMERIC\s*\(\s*19\s*,\s*4\s*\)))");
    // Group 1 is the table name, with an optional IF NOT EXISTS skipped; the statics are built on
    // the first call only.
    static const QRegularExpression createTable(QStringLiteral(R"(CREATE\s+TABLE\s+(?:IF\s+NOT\s+EXISTS\s+)?(\w+)\s*\()"),
                                                QRegularExpression::CaseInsensitiveOption);
    // Anchored at the line start: group 1 is the column name and group 2 the VARCHAR width, empty
    // for money.
    static const QRegularExpression columnLine(QStringLiteral(R"(^\s*(\w+)\s+)") + type,
                                               QRegularExpression::CaseInsensitiveOption);
    // Matches both ADD COLUMN and ALTER COLUMN … TYPE, so a type change in a later migration
    // replaces what an earlier one noted; groups 1 and 2 are table and column, group 3 the width.
    static const QRegularExpression addColumn(
        QStringLiteral(R"(ALTER\s+TABLE\s+(\w+)\s+(?:ADD|ALTER)\s+COLUMN\s+(\w+)\s+(?:TYPE\s+)?)") + type,
        QRegularExpression::CaseInsensitiveOption);
    ColumnTypes types;
    for (const Migration& m : migrations()) {
        // Reset for each migration, so a table opened in one migration's text never takes columns
        // from the next.
        QString table;
        for (const QString& line : m.sql.split(QLatin1Char('\n'))) {
            if (const auto c = createTable.match(line); c.hasMatch()) {
                table = c.captured(1);
                continue;
            }
            // Tried before the table test, so an ALTER line counts whether or not a CREATE TABLE
            // is open.
            if (const auto a = addColumn.match(line); a.hasMatch()) {
                note(types, keyOf(a.captured(1), a.captured(2)), a.captured(3));
                continue;
            }
            // Column-like lines outside a CREATE TABLE body are ignored.
            if (table.isEmpty())
                continue;
            // Only a line that begins with ')' ends the body; a column line ending in ')' does
            // not.
            if (line.trimmed().startsWith(QLatin1Char(')'))) {
                table.clear();
                continue;
            }
            // Constraint lines and columns of other types fail the pattern and are skipped.
            if (const auto col = columnLine.match(line); col.hasMatch())
                note(types, keyOf(table, col.captured(1)), col.captured(2));
        }
    }
    return types;
}

const ColumnTypes& columnTypes()
{
    // Initialized once on first use; every later call returns the same object.
    static const ColumnTypes types = readTypes();
    return types;
}

} // namespace

const QHash<QString, int>& allTextWidths()
{
    return columnTypes().widths;
}

int textWidth(const QString& table, const QString& column)
{
    // 0 for an unknown column and for a money column, since only VARCHARs are in the widths.
    return columnTypes().widths.value(keyOf(table, column), 0);
}

const QSet<QString>& allMoneyColumns()
{
    return columnTypes().money;
}

bool isMoneyColumn(const QString& table, const QString& column)
{
    return columnTypes().money.contains(keyOf(table, column));
}

std::optional<QString> unstorableCharacter(const QString& text)
{
    // Walks UTF-16 code units and returns at the first problem found, so only that one is
    // described.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() == 0)
            return QStringLiteral("a NUL character");
        if (c.unicode() == 0xFEFF)
            return QStringLiteral("a byte-order mark (U+FEFF)");
        // A high surrogate followed by a low one is one whole character: i is advanced past both
        // units.
        if (c.isHighSurrogate()) {
            if (i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
                ++i;
                continue;
            }
            return QStringLiteral("an incomplete character (lone surrogate)");
        }
        // A low surrogate reached here had no high surrogate before it.
        if (c.isLowSurrogate())
            return QStringLiteral("an incomplete character (lone surrogate)");
    }
    return std::nullopt;
}

} // namespace db
