#pragma once

#include "db/Database.h"

#include <QString>
#include <QStringList>
#include <optional>

// The statements behind the lookup dialogs. The typed text is always bound:
// a code search compares the code, any other search is a case-insensitive
// prefix search with the text's % and _ taken literally.
namespace app {

struct LookupQuery {
    QString sql;
    db::Params params;
    QStringList headers; // grid column titles, in the statement's column order
    int codeColumn = 0; // the column that holds the row's code
};

// A code search: the text, outer blanks removed, is digits only.
bool isNumericSearch(const QString& text);

// The caption of a lookup type of frmLookup; "" for an unknown type.
QString lookupCaption(int lookupType);
// The statement of a lookup type for the typed text; nullopt for an unknown type.
std::optional<LookupQuery> lookupQuery(const db::Dialect& dialect, int lookupType, const QString& text);
// Active products of the whole master file (locationId empty after
// trimming) or of one location, by name and description.
LookupQuery itemLookupQuery(const db::Dialect& dialect, const QString& locationId, const QString& text);

} // namespace app
