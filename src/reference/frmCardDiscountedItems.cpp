/*
 * Edits the items each pharmacy card type discounts. ItemEntryWindow supplies the card type combo,
 * the item boxes and the listing, and this class adds the time period, quantity, fixed price and
 * two discount boxes. fillCombo loads the card types. listRows and searchEntry read through the
 * reference procedures, converting the card type code to int. showEntry fills the extra boxes from
 * a searched row, checkEntry validates them, and writeEntry saves them through
 * sp_Inv_SaveDiscountedItems.
 */
#include "reference/frmCardDiscountedItems.h"

#include "app/shared/code_lists.h"
#include "app/forms/entry_rules.h"
#include "app/forms/form_helpers.h"
#include "reference/reference_procedures.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace reference {

namespace {
// There are seven grid headings and seven widths, the same count as the columns
// sp_Inv_LoadDiscountedItems returns.
ItemEntryWindow::Shape cardShape()
{
    return {QStringLiteral("ADD/EDIT Discounted Items"),
            QStringLiteral("cboCardType"),
            QStringLiteral("Card Type"),
            11445,
            5595,
            {QStringLiteral("Code"), QStringLiteral("Product Name"), QStringLiteral("Time Period"),
             QStringLiteral("1st Period Discount"), QStringLiteral("1st Period Discount"), QStringLiteral("Status"),
             QStringLiteral("Quantity")},
            {1000, 3000, 2000, 3000, 2000, 2000, 1000}};
}
} // namespace

frmCardDiscountedItems::frmCardDiscountedItems(QWidget* parent) : ItemEntryWindow(cardShape(), parent)
{
    setObjectName(QStringLiteral("frmCardDiscountedItems"));
    txtMonths = forms::newBox(QStringLiteral("txtMonths"), 6);
    txtQuantity = forms::newBox(QStringLiteral("txtQuantity"), 6);
    txtFixedPrice = forms::newBox(QStringLiteral("txtFixedPrice"));
    txtFDiscount = forms::newBox(QStringLiteral("txtFDiscount"), 6);
    txtSDiscount = forms::newBox(QStringLiteral("txtSDiscount"), 6);
    // A horizontal line separates the item's read-only data above from the discount fields below.
    Line1 = new QFrame;
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    // Each label's number is its index; the layout runs from 0 to 16 with no gaps.
    layOutEntry({{entryLabel(0, QStringLiteral("Code")),
                  {txtCode, entryLabel(1, QStringLiteral("Packing")), txtPacking}},
                 {entryLabel(2, QStringLiteral("Name")), {txtProductName, entryLabel(3, QStringLiteral("UOM")), txtUOMDesc}},
                 {entryLabel(4, QStringLiteral("Description")),
                  {txtProductDesc, entryLabel(5, QStringLiteral("List Cost")), txtListCost}},
                 {entryLabel(6, QStringLiteral("Supplier")),
                  {txtSupplierName, entryLabel(7, QStringLiteral("Average Cost")), txtAverageCost}},
                 {entryLabel(8, QStringLiteral("Manufacturer")),
                  {txtManufacturer, entryLabel(9, QStringLiteral("Product Class")), txtProductClass}},
                 {nullptr, {Line1}},
                 {entryLabel(10, QStringLiteral("Time Period (# of Months)")),
                  {txtMonths, entryLabel(11, QStringLiteral("Quantity")), txtQuantity}},
                 {entryLabel(12, QStringLiteral("Fixed Price")), {txtFixedPrice}},
                 {entryLabel(13, QStringLiteral("Discount:")),
                  {entryLabel(14, QStringLiteral("1st Period")), txtFDiscount, new QLabel(QStringLiteral("%")),
                   entryLabel(15, QStringLiteral("2nd Period")), txtSDiscount, new QLabel(QStringLiteral("%"))}},
                 {entryLabel(16, QStringLiteral("Status")), {optStatus[0], optStatus[1]}}});
}

void frmCardDiscountedItems::fillCombo()
{
    app::LoadCardType(combo());
}

std::vector<db::Row> frmCardDiscountedItems::listRows(db::Database& db, const QString& code, bool inactive)
{
    // QString::toInt gives 0 for text that is not a number, so a non-numeric code lists the
    // entries of card type 0.
    return sp_Inv_LoadDiscountedItems(db, code.toInt(), inactive);
}

std::optional<db::Row> frmCardDiscountedItems::searchEntry(db::Database& db, const QString& itemId,
                                                          const QString& code)
{
    return sp_Inv_SearchDiscountedItem(db, itemId, code.toInt());
}

void frmCardDiscountedItems::showNewEntry()
{
    // Every box starts at "0". Because Fixed Price and Quantity must be positive, a new entry is
    // refused until the user types both.
    ItemEntryWindow::showNewEntry();
    for (QLineEdit* box : {txtMonths, txtFDiscount, txtSDiscount, txtQuantity, txtFixedPrice})
        box->setText(QStringLiteral("0"));
}

void frmCardDiscountedItems::showEntry(const db::Row& row)
{
    ItemEntryWindow::showEntry(row);
    // The four counts are shown as whole numbers. The fixed price is read as money, converted to
    // double and then formatted.
    forms::showWhole(txtMonths, forms::plainNumber(row.number(QStringLiteral("TimePeriod"))));
    forms::showWhole(txtFDiscount, forms::plainNumber(row.number(QStringLiteral("FDiscount"))));
    forms::showWhole(txtSDiscount, forms::plainNumber(row.number(QStringLiteral("SDiscount"))));
    forms::showWhole(txtQuantity, forms::plainNumber(row.number(QStringLiteral("Quantity"))));
    txtFixedPrice->setText(forms::plainNumber(row.money(QStringLiteral("FixedPrice")).toDouble()));
}

bool frmCardDiscountedItems::checkEntry()
{
    // The checks run in order and stop at the first failure. For example, a price of 0 is refused
    // with "Invalid price..." before the quantity is looked at.
    if (!forms::checkedNumber(txtFixedPrice->text(), forms::NumberRule::Positive))
        return refuse(txtFixedPrice, QStringLiteral("Invalid price..."));
    if (!forms::checkedNumber(txtQuantity->text(), forms::NumberRule::Positive))
        return refuse(txtQuantity, QStringLiteral("Invalid quantity..."));
    if (!forms::checkedNumber(txtMonths->text(), forms::NumberRule::NotNegative))
        return refuse(txtMonths, QStringLiteral("Invalid time period..."));
    // Both discounts must pass the Percent rule, and the first one that fails is the box refused.
    for (QLineEdit* discount : {txtFDiscount, txtSDiscount})
        if (!forms::checkedNumber(discount->text(), forms::NumberRule::Percent))
            return refuse(discount, QStringLiteral("Invalid discount..."));
    return true;
}

void frmCardDiscountedItems::writeEntry(db::Database& db, const QString& code, const QString& itemId, int itemStatus)
{
    // typedNumber is dereferenced without a check, so writeEntry depends on checkEntry having
    // accepted all five boxes. The fixed price goes back to Money before it is saved.
    const auto number = [](const QLineEdit* box) { return *forms::typedNumber(box->text()); };
    sp_Inv_SaveDiscountedItems(db, code.toInt(), itemId, number(txtMonths), number(txtFDiscount),
                               number(txtSDiscount), itemStatus, number(txtQuantity),
                               Money::fromDouble(number(txtFixedPrice)));
}

} // namespace reference
