/*
 * Builds the product-search window, a shared lookup dialog with a read-only location line added
 * above its header, and runs it. runItemLookup sets LocationCode and LocationName on the single
 * shared window, then load() shows the name and starts the search, whose query() filters by
 * LocationCode.
 */
#include "app/shared/frmItemLookup.h"

#include "app/Lookup.h"
#include "app/Session.h"
#include "app/shared/SharedWindows.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace app {

frmItemLookup::frmItemLookup(QWidget* parent)
    : LookupDialog(QStringLiteral("&Close"), "cmdClose", false, parent)
{
    setObjectName(QStringLiteral("frmItemLookup"));
    setWindowTitle(QStringLiteral("Product Search"));
    txtLocation = new QLineEdit;
    txtLocation->setObjectName(QStringLiteral("txtLocation"));
    txtLocation->setReadOnly(true);
    // The location is for display only: NoFocus keeps it out of the Tab order.
    txtLocation->setFocusPolicy(Qt::NoFocus);
    auto* label = new QLabel(QStringLiteral("Location"));
    label->setObjectName(QStringLiteral("lblLocation"));
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(txtLocation, 1);
    header()->addLayout(row);
    setColumnWidths({67, 200, 133, 200, 133, 133});
    resize(960, 460);
}

frmItemLookup* frmItemLookup::instance()
{
    return sharedWindow<frmItemLookup>(QStringLiteral("frmItemLookup"));
}

void frmItemLookup::load()
{
    txtLocation->setText(LocationName);
    loadStep();
}

std::optional<LookupQuery> frmItemLookup::query(const db::Dialect& dialect, const QString& text) const
{
    return itemLookupQuery(dialect, LocationCode, text);
}

QString runItemLookup(const QString& searchText, const QString& locationId)
{
    frmItemLookup* w = frmItemLookup::instance();
    w->LocationCode = locationId;
    // The window is reused between runs, so the old name is cleared first: a blank code, or one
    // with no tbInvLocation row, leaves the location line empty instead of showing the previous
    // run's location.
    w->LocationName.clear();
    if (!locationId.trimmed().isEmpty()) {
        const auto row = session().database().selectOne(
            QStringLiteral("SELECT Location FROM tbInvLocation WHERE LocationID = ?"), {locationId});
        if (row)
            w->LocationName = row->text(QStringLiteral("Location"));
    }
    // Both location fields must be set before load(), which shows LocationName and searches with
    // LocationCode.
    w->setSearchString(searchText);
    w->load();
    return w->takeOrPick();
}

} // namespace app
