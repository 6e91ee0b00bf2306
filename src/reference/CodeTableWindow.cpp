/*
 * Adapts the generic Build File window to one code table described by a CodeTableSetup. The
 * setup's table and columns build the listing query, and its load and save callbacks read and
 * write one record. loadRecord keeps the loaded row version in ShownVersion, and writeRecord hands
 * it back with the fields.
 */
#include "reference/CodeTableWindow.h"

#include "app/forms/form_helpers.h"

#include <QLineEdit>

namespace reference {

CodeTableWindow::CodeTableWindow(const CodeTableSetup& setup, QWidget* parent)
    : forms::BuildFileWindow({.caption = setup.caption,
                              .ownWindow = setup.ownWindow,
                              .print = setup.print,
                              .descriptionTable = setup.table,
                              .descriptionColumn = setup.nameColumn},
                             parent),
      setup_(setup)
{
    setObjectName(setup.window);
    layOutEdit({codeRow(), descriptionRow(), statusRow()});
}

forms::Listing CodeTableWindow::listing(const db::Dialect& dialect, const forms::ListFilter& filter) const
{
    // Status lists as "Inactive" only for the value 'I'; any other value, NULL included, lists as
    // "Active".
    const QString head = QStringLiteral("SELECT %1 AS Code, %2 AS Description, "
                                        "CASE WHEN %3 = 'I' THEN 'Inactive' ELSE 'Active' END AS Status FROM %4")
                             .arg(setup_.codeColumn, setup_.nameColumn, setup_.statusColumn, setup_.table);
    return forms::listingOf(dialect, head, setup_.nameColumn, setup_.codeColumn, setup_.statusColumn, filter,
                     {QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Status")});
}

bool CodeTableWindow::loadRecord(const QString& key)
{
    CodeFields record;
    if (!setup_.load(connection(), key, record))
        return false;
    ShownVersion = record.version;
    txtCode->setText(record.code);
    forms::showWhole(txtDescription, record.description);
    showStatus(record.status);
    return true;
}

void CodeTableWindow::writeRecord()
{
    // The code box shows "New" for a new record, which is saved with an empty code so the save
    // assigns the next one.
    const QString code = txtCode->text() == QLatin1String("New") ? QString() : txtCode->text();
    setup_.save(connection(), {code, txtDescription->text(), status(), ShownVersion});
}

void CodeTableWindow::onPrint()
{
    // Without a report file, Print does nothing.
    if (!setup_.reportFile.isEmpty())
        printReport(setup_.reportFile, setup_.reportTitle);
}

} // namespace reference
