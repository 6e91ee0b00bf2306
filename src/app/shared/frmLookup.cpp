/*
 * Code picker for the small code lists. runLookup sets LookupType on the single shared window;
 * load() turns it into the caption, and query() turns it into the search.
 */
#include "app/shared/frmLookup.h"

#include "app/Lookup.h"
#include "app/shared/SharedWindows.h"

namespace app {

frmLookup::frmLookup(QWidget* parent)
    : LookupDialog(QStringLiteral("&Cancel"), "cmdCancel", true, parent)
{
    setObjectName(QStringLiteral("frmLookup"));
    setColumnWidths({280});
}

frmLookup* frmLookup::instance()
{
    return sharedWindow<frmLookup>(QStringLiteral("frmLookup"));
}

void frmLookup::load()
{
    setWindowTitle(lookupCaption(LookupType));
    loadStep();
}

std::optional<LookupQuery> frmLookup::query(const db::Dialect& dialect, const QString& text) const
{
    return lookupQuery(dialect, LookupType, text);
}

QString runLookup(int lookupType, const QString& searchText)
{
    frmLookup* w = frmLookup::instance();
    // Set before load(), so the caption and the first search both follow the new type rather than
    // the last run's.
    w->LookupType = lookupType;
    w->setSearchString(searchText);
    w->load();
    return w->takeOrPick();
}

} // namespace app
