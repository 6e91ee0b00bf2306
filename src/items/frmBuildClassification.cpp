/*
 * Item classification build-file window: the BuildFileWindow template supplies the code,
 * description and status rows with the list and save flow, and this class adds two radio groups
 * for drug type and stock kind. loadRecord fills the boxes from a clsItemClass and keeps its
 * RowVersion in ShownVersion; writeRecord builds a clsItemClass from the boxes with that version
 * and calls Update. clearRecord and showNewRecord adjust only the stock group after the template's
 * own step.
 */
#include "items/frmBuildClassification.h"

#include "items/items_procedures.h"
#include "model/clsItemClass.h"
#include "app/forms/form_helpers.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace items {

namespace {
// Caption and position in twips for the template, a visible Print button, and the table and column
// given for the description box.
const forms::BuildFileWindow::Shape ClassificationShape{.caption = QStringLiteral("Build File (Item Classification)"),
                                                            .leftTwips = 30,
                                                            .topTwips = 30,
                                                            .print = forms::BuildFileWindow::PrintButton::Visible,
                                                            .descriptionTable = QStringLiteral("tbInvClassification"),
                                                            .descriptionColumn = QStringLiteral("ItemClassificationName")};

// newOptions fills buttons with one radio per caption, so the array must hold captions.size()
// entries; both arrays here hold 2.
QGroupBox* optionFrame(const QString& caption, const QString& name, const QStringList& captions,
                       QRadioButton** buttons, QButtonGroup* group)
{
    auto* frame = new QGroupBox(caption);
    auto* layout = new QVBoxLayout(frame);
    forms::newOptions(name, captions, buttons, group);
    for (int i = 0; i < captions.size(); ++i)
        layout->addWidget(buttons[i]);
    return frame;
}
} // namespace

frmBuildClassification::frmBuildClassification(QWidget* parent) : BuildFileWindow(ClassificationShape, parent)
{
    setObjectName(QStringLiteral("frmBuildClassification"));
    // Owned by the window; each group makes its two radios exclusive.
    typeGroup_ = new QButtonGroup(this);
    stockGroup_ = new QButtonGroup(this);
    fraType = optionFrame(QStringLiteral("Classification Type"), QStringLiteral("optType"),
                          {QStringLiteral("Drug"), QStringLiteral("Non-Drug")}, optType, typeGroup_);
    fraStockType = optionFrame(QStringLiteral("Stock Type"), QStringLiteral("optStockType"),
                               {QStringLiteral("Stock (Drugs, Supplies)"), QStringLiteral("Non Stock (Property, Equipment)")},
                               optStockType, stockGroup_);
    // The last row has no caption and puts the type and stock frames side by side.
    layOutEdit({codeRow(), descriptionRow(), statusRow(), {nullptr, {fraType, fraStockType}}});
}

forms::Listing frmBuildClassification::listing(const db::Dialect& dialect, const forms::ListFilter& filter) const
{
    return classificationListing(dialect, filter);
}

void frmBuildClassification::clearRecord()
{
    // The type choice stays from the class shown before; the stock kind
    // is set by every display.
    BuildFileWindow::clearRecord();
    // Clears only the stock choice; the type buttons keep their state.
    forms::clearOptions(stockGroup_);
}

void frmBuildClassification::showNewRecord()
{
    BuildFileWindow::showNewRecord();
    // A new class starts as Stock.
    optStockType[0]->setChecked(true);
}

bool frmBuildClassification::loadRecord(const QString& key)
{
    model::clsItemClass itemClass;
    itemClass.ActiveConnection = &connection();
    // False when no class loads under the key; the boxes are then left as they were.
    if (!itemClass.LoadItemClass(key))
        return false;
    // Kept so the save writes against the version that was shown.
    ShownVersion = itemClass.RowVersion;
    txtCode->setText(itemClass.Code);
    forms::showWhole(txtDescription, itemClass.Description);
    // "D" shows Drug (index 0); any other stored value shows Non-Drug.
    optType[itemClass.ClassType == QLatin1String("D") ? 0 : 1]->setChecked(true);
    showStatus(itemClass.Status);
    // StockType true shows Non Stock (index 1).
    optStockType[itemClass.StockType ? 1 : 0]->setChecked(true);
    return true;
}

void frmBuildClassification::writeRecord()
{
    model::clsItemClass itemClass;
    itemClass.ActiveConnection = &connection();
    itemClass.RowVersion = ShownVersion;
    itemClass.Code = txtCode->text().trimmed();
    itemClass.Description = txtDescription->text();
    itemClass.Status = status();
    // With neither type button checked this saves "N".
    itemClass.ClassType = optType[0]->isChecked() ? QStringLiteral("D") : QStringLiteral("N");
    // StockType is true unless the Stock button is checked, so a cleared stock group saves as
    // non-stock.
    itemClass.StockType = !optStockType[0]->isChecked();
    // Update receives the shown RowVersion set above.
    itemClass.Update();
}

void frmBuildClassification::onPrint()
{
    printReport(QStringLiteral("rptClassification.rpt"), QStringLiteral("Classification Table"));
}

} // namespace items
