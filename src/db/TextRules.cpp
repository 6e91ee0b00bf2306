#include "db/TextRules.h"

#include "db/Migrations.h"

#include <QHash>
#include <QRegularExpression>

namespace db {

namespace {

using WidthTable = QHash<QString, int>; // "table.column" in lower case

QString keyOf(const QString& table, const QString& column)
{
    return table.toLower() + QLatin1Char('.') + column.toLower();
}

// Every VARCHAR(n) column of every CREATE TABLE and ALTER TABLE … ADD
// COLUMN, in migration order, so a later migration's change wins.
WidthTable readWidths()
{
    static const QRegularExpression createTable(QStringLiteral(R"(CREATE\s+TABLE\s+(?:IF\s+NOT\s+EXISTS\s+)?(\w+)\s*\()"),
                                                QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression columnLine(QStringLiteral(R"(^\s*(\w+)\s+VARCHAR\s*\(\s*(\d+)\s*\))"),
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression addColumn(
        QStringLiteral(R"(ALTER\s+TABLE\s+(\w+)\s+(?:ADD|ALTER)\s+COLUMN\s+(\w+)\s+(?:TYPE\s+)?VARCHAR\s*\(\s*(\d+)\s*\))"),
        QRegularExpression::CaseInsensitiveOption);
    WidthTable widths;
    for (const Migration& m : migrations()) {
        QString table;
        for (const QString& line : m.sql.split(QLatin1Char('\n'))) {
            if (const auto c = createTable.match(line); c.hasMatch()) {
                table = c.captured(1);
                continue;
            }
            if (const auto a = addColumn.match(line); a.hasMatch()) {
                widths.insert(keyOf(a.captured(1), a.captured(2)), a.captured(3).toInt());
                continue;
            }
            if (table.isEmpty())
                continue;
            if (line.trimmed().startsWith(QLatin1Char(')'))) {
                table.clear();
                continue;
            }
            if (const auto col = columnLine.match(line); col.hasMatch())
                widths.insert(keyOf(table, col.captured(1)), col.captured(2).toInt());
        }
    }
    return widths;
}

const WidthTable& widthTable()
{
    static const WidthTable table = readWidths();
    return table;
}

} // namespace

const QHash<QString, int>& allTextWidths()
{
    return widthTable();
}

int textWidth(const QString& table, const QString& column)
{
    return widthTable().value(keyOf(table, column), 0);
}

std::optional<QString> unstorableCharacter(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() == 0)
            return QStringLiteral("a NUL character");
        if (c.unicode() == 0xFEFF)
            return QStringLiteral("a byte-order mark (U+FEFF)");
        if (c.isHighSurrogate()) {
            if (i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
                ++i;
                continue;
            }
            return QStringLiteral("an incomplete character (lone surrogate)");
        }
        if (c.isLowSurrogate())
            return QStringLiteral("an incomplete character (lone surrogate)");
    }
    return std::nullopt;
}

} // namespace db
