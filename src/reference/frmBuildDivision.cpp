/*
 * "Build File (Division)" window on BuildFileWindow. The constructor lays out code, description
 * and status rows plus three checkboxes that stay hidden. listing supplies the grid's query.
 * loadRecord and writeRecord move fields between the edit tab and a clsDivision, keeping the row
 * version that was shown and handing it back on save. onPrint finds the shared division report and
 * prints it.
 */
#include "reference/frmBuildDivision.h"

#include "app/ErrorHandling.h"
#include "app/forms/form_helpers.h"
#include "reference/code_records.h"
#include "report_engine/Locator.h"

#include <QCheckBox>
#include <QLineEdit>

namespace reference {

namespace {
const forms::BuildFileWindow::Shape DivisionShape{.caption = QStringLiteral("Build File (Division)"),
                                           .widthTwips = 7635,
                                           .leftTwips = 100,
                                           .topTwips = 100,
                                           .ownWindow = true,
                                           .print = forms::BuildFileWindow::PrintButton::Visible,
                                           .descriptionTable = QStringLiteral("tbInvDivision"),
                                           .descriptionColumn = QStringLiteral("DivisionName")};
} // namespace

frmBuildDivision::frmBuildDivision(QWidget* parent) : forms::BuildFileWindow(DivisionShape, parent)
{
    setObjectName(QStringLiteral("frmBuildDivision"));
    chkWarehouse = forms::newCheck(QStringLiteral("chkWarehouse"), QStringLiteral("Warehouse "));
    chkDispensingArea = forms::newCheck(QStringLiteral("chkDispensingArea"), QStringLiteral("Dispending Area"));
    chkPO = forms::newCheck(QStringLiteral("chkPO"), QStringLiteral("Allowed for P.O."));
    layOutEdit({codeRow(QStringLiteral("Division Code")), descriptionRow(), statusRow(),
                {nullptr, {chkWarehouse}}, {nullptr, {chkDispensingArea}}, {nullptr, {chkPO}}});
    // The boxes are hidden only after layOutEdit has placed them, so their rows stay in the
    // layout.
    for (QCheckBox* box : {chkWarehouse, chkDispensingArea, chkPO})
        box->hide();
}

forms::Listing frmBuildDivision::listing(const db::Dialect& dialect, const forms::ListFilter& filter) const
{
    // Any status other than 'I', including NULL, lists as Active, which matches the load turning a
    // NULL status into "A".
    return forms::listingOf(dialect,
                     QStringLiteral("SELECT DivisionID AS Code, DivisionName AS Division, "
                                    "CASE WHEN Status = 'I' THEN 'Inactive' ELSE 'Active' END AS Status "
                                    "FROM tbInvDivision"),
                     QStringLiteral("DivisionName"), QStringLiteral("DivisionID"), QStringLiteral("Status"), filter,
                     {QStringLiteral("Code"), QStringLiteral("Division"), QStringLiteral("Status")});
}

void frmBuildDivision::clearRecord()
{
    // The base clear runs first, then the three boxes are unchecked.
    forms::BuildFileWindow::clearRecord();
    for (QCheckBox* box : {chkWarehouse, chkDispensingArea, chkPO})
        box->setChecked(false);
}

bool frmBuildDivision::loadRecord(const QString& key)
{
    clsDivision division;
    division.ActiveConnection = &connection();
    if (!division.LoadDivision(key))
        return false;
    // The version is kept so writeRecord can hand it back with the save.
    ShownVersion = division.RowVersion;
    txtCode->setText(division.Code);
    forms::showWhole(txtDescription, division.Description);
    showStatus(division.Status);
    // A box is checked when its value is 0, but LoadDivision never reads these fields. With the
    // record's defaults (1, 1, 0), all three boxes come out unchecked.
    chkWarehouse->setChecked(division.IsWareHouse == 0);
    chkDispensingArea->setChecked(division.isDispensingArea == 0);
    chkPO->setChecked(division.AllowedForPO != 0);
    return true;
}

void frmBuildDivision::writeRecord()
{
    clsDivision division;
    division.ActiveConnection = &connection();
    division.RowVersion = ShownVersion;
    // The code is taken as typed, while the description is trimmed; an empty or unstored code goes
    // down clsDivision's insert path.
    division.Code = txtCode->text();
    division.Description = txtDescription->text().trimmed();
    division.Status = status();
    division.Update();
}

void frmBuildDivision::onPrint()
{
    // The division table's layout is the one every site shares, even where a
    // site keeps a file of that name in its own folder.
    QString file;
    // found is false when guarded reports that the lookup failed, and then nothing is printed.
    const bool found = app::guarded(
        [&] {
            file = report::Locator(report::Locator::defaultRoot(), report::Locator::commonFolder())
                       .find(QStringLiteral("rptDivisionTable.rpt"));
        },
        {}, this);
    if (found)
        printReport(file, QStringLiteral("Division Table"));
}

} // namespace reference
