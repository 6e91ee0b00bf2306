/*
 * Applies one simple case fold everywhere a search compares text: typed prefixes, the folded copy
 * columns written on save, and the SQL function inv_fold, which on SQLite calls fold itself and on
 * PostgreSQL is generated from fold's changed code points. Text is walked as code points, so
 * characters beyond 0xFFFF fold and are written back as surrogate pairs. prefixRange turns a
 * folded prefix into a half-open range that both engines can follow along an index.
 */
#include "db/Fold.h"

#include "db/Database.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <sqlite3.h>

namespace db {

namespace {

// One table column paired with the name of its folded copy column.
struct FoldedCopy {
    const char* table;
    const char* column;
    const char* copy;
};

// Item names are searched by prefix on every item window and lookup, over
// tens of thousands of rows: they keep an indexed folded copy. Small code
// tables compare inv_fold() values without one.
constexpr FoldedCopy FoldedCopies[] = {
    {"tbInvMaster", "ItemName", "ItemNameFold"},
};

bool isSurrogate(char32_t c)
{
    return c >= 0xD800 && c <= 0xDFFF;
}

void appendCodePoint(QString& out, char32_t c)
{
    // Above 0xFFFF a code point needs a surrogate pair; for example, 0x1F600 is written as two
    // UTF-16 units.
    if (c > 0xFFFF) {
        out += QChar(QChar::highSurrogate(c));
        out += QChar(QChar::lowSurrogate(c));
    } else {
        out += QChar(char16_t(c));
    }
}

std::vector<char32_t> codePoints(const QString& text)
{
    std::vector<char32_t> out;
    out.reserve(size_t(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A high surrogate with no low one after it, or a lone low one, is kept as its own 16-bit
        // value, and fold passes it on untouched, so such text round-trips.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out.push_back(QChar::surrogateToUcs4(c, text.at(i + 1)));
            ++i;
        } else {
            out.push_back(c.unicode());
        }
    }
    return out;
}

void sqliteFold(sqlite3_context* context, int, sqlite3_value** args)
{
    if (sqlite3_value_type(args[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    // The text is read before its byte count, as SQLite requires for these calls; the count is in
    // bytes, so it is halved to get UTF-16 units. SQLITE_TRANSIENT makes SQLite copy the result
    // before the local string is destroyed.
    const auto* text = static_cast<const QChar*>(sqlite3_value_text16(args[0]));
    const int bytes = sqlite3_value_bytes16(args[0]);
    const QString folded = fold(QString::fromRawData(text, bytes / 2));
    sqlite3_result_text16(context, folded.utf16(), int(folded.size() * 2), SQLITE_TRANSIENT);
}

} // namespace

QString fold(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const char32_t c : codePoints(text))
        appendCodePoint(out, isSurrogate(c) ? c : QChar::toCaseFolded(c));
    return out;
}

QString foldedCopyOf(const QString& table, const QString& column)
{
    for (const FoldedCopy& f : FoldedCopies)
        if (table.compare(QLatin1String(f.table), Qt::CaseInsensitive) == 0
            && column.compare(QLatin1String(f.column), Qt::CaseInsensitive) == 0)
            return QLatin1String(f.copy);
    return {};
}

void addFoldedCopies(const QString& table, QStringList& names, QVariantList& values)
{
    const qsizetype given = names.size();
    for (qsizetype i = 0; i < given; ++i) {
        const QString copy = foldedCopyOf(table, names.at(i));
        // Only the given columns are examined, so the appended copies are not looked at again; a
        // copy the caller already named keeps the caller's value, and no column appears twice.
        if (copy.isEmpty() || names.contains(copy, Qt::CaseInsensitive))
            continue;
        const QVariant& value = values.at(i);
        names << copy;
        values << (value.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(fold(value.toString())));
    }
}

PrefixRange prefixRange(const QString& typed)
{
    PrefixRange range;
    range.low = fold(typed);
    // Both engines order these columns by code point (SQLite's binary
    // order, PostgreSQL's "C" collation): the first text past every text
    // with the prefix has the prefix's last code point moved up by one.
    std::vector<char32_t> next = codePoints(range.low);
    while (!next.empty()) {
        // Example: 'ab' gives a high end of 'ac'. A last code point of 0x10FFFF cannot move up, so
        // it is dropped and the one before it is moved instead; a step onto 0xD800 jumps to
        // 0xE000. If every code point is dropped, high stays empty.
        char32_t last = next.back() + 1;
        if (isSurrogate(last))
            last = 0xE000;
        if (last <= 0x10FFFF) {
            next.back() = last;
            break;
        }
        next.pop_back();
    }
    for (const char32_t c : next)
        appendCodePoint(range.high, c);
    return range;
}

QString prefixCondition(const QString& foldedColumn, const QString& typed, QVariantList& params)
{
    const QString prefix = typed.trimmed();
    if (prefix.isEmpty())
        return QStringLiteral("1 = 1");
    const PrefixRange range = prefixRange(prefix);
    params << range.low;
    if (range.high.isEmpty())
        return QStringLiteral("%1 >= ?").arg(foldedColumn);
    params << range.high;
    return QStringLiteral("%1 >= ? AND %1 < ?").arg(foldedColumn);
}

void registerSqliteFunctions(const QSqlDatabase& handle)
{
    const QVariant v = handle.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        throw Error(QStringLiteral("The SQLite connection gives no handle to add the program's functions to."));
    sqlite3* connection = *static_cast<sqlite3* const*>(v.constData());
    // DETERMINISTIC lets SQLite use the function in index expressions; UTF16 matches the encoding
    // sqliteFold reads and writes.
    const int rc = sqlite3_create_function_v2(connection, "inv_fold", 1,
                                              SQLITE_UTF16 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                              &sqliteFold, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw Error(QStringLiteral("The function inv_fold could not be added to the SQLite connection: %1")
                        .arg(QString::fromUtf8(sqlite3_errstr(rc))));
}

QString postgresFoldFunction()
{
    // ASCII letters fold through lower() under the "C" collation, which
    // touches ASCII only; translate() maps the rest, one code point to one.
    QString from;
    QString to;
    // Starting at 0x80 keeps every ASCII character, the quote and backslash included, out of the
    // literals. Simple folding maps one code point to one, so the two strings stay aligned
    // position by position for translate.
    for (char32_t c = 0x80; c <= 0x10FFFF; ++c) {
        if (isSurrogate(c))
            continue;
        const char32_t f = QChar::toCaseFolded(c);
        if (f == c)
            continue;
        appendCodePoint(from, c);
        appendCodePoint(to, f);
    }
    return QStringLiteral(
               "CREATE OR REPLACE FUNCTION inv_fold(t TEXT) RETURNS TEXT LANGUAGE sql IMMUTABLE PARALLEL SAFE AS "
               "$fold$ SELECT CASE WHEN octet_length(t) = char_length(t) THEN lower(t COLLATE \"C\") "
               "ELSE translate(lower(t COLLATE \"C\"), '%1', '%2') END $fold$")
        .arg(from, to);
}

} // namespace db
