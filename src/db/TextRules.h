#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <optional>

namespace db {

// The declared width of a sized text column (VARCHAR(n)), read from the
// schema migrations the program carries, so boxes and saves follow the
// schema without a second table to keep in step. 0 when the column is not
// a sized text column. Table and column names ignore letter case.
int textWidth(const QString& table, const QString& column);
// Every sized text column, keyed "table.column" in lower case.
const QHash<QString, int>& allTextWidths();

// Whether the column holds money (NUMERIC(19,4)), read from the same
// migrations. Names ignore letter case.
bool isMoneyColumn(const QString& table, const QString& column);
// Every money column, "table.column" in lower case.
const QSet<QString>& allMoneyColumns();

// What keeps a text from being stored the same on both engines: a NUL, a
// lone surrogate or a byte-order mark (U+FEFF) anywhere in it. nullopt when
// the text can be stored as it is; otherwise a short description of the
// first such character ("a NUL character").
std::optional<QString> unstorableCharacter(const QString& text);

} // namespace db
