// The free goods of the purchase-order entry and the fixed discount spread
// over the lines.
#include "purchasing/frmPODetails.h"

#include "app/Prompt.h"
#include "app/checks/InputChecks.h"
#include "app/shared/GridEntry.h"
#include "app/shared/number_text.h"
#include "model/clsItem.h"
#include "purchasing/modal_windows.h"
#include "purchasing/typed_figures.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace purchasing {

namespace {
using app::Prompt;
}

// The grid's row 0 is its header, so free_ holds one line per data row (rows 3 gives two free
// lines) and row r of geFree is free_[r - 1]; rows of 0 or 1 leave free_ empty.
void frmPODetails::setFreeRows(int rows)
{
    geFree->setRows(rows);
    free_.resize(size_t(std::max(rows - 1, 0)));
}

void frmPODetails::showFreeLine(int row)
{
    // Expects a row from 1 to free_.size(); each column's text comes from the stored line, so the
    // grid only ever shows what free_ holds.
    const FreeLine& f = free_[size_t(row - 1)];
    for (int c = 0; c < FreeColumnCount; ++c)
        geFree->setCellText(row, c, cellText(f, c));
}

void frmPODetails::freeKeyPress(int& key)
{
    // Enter (13) in the Code column runs the item search for the row, as a look-up does.
    if (key == 13 && geFree->currentCol() == FreeCode)
        freeLookup(geFree->currentRow(), FreeCode);
}

void frmPODetails::freeValidateCell(int row, int col, bool& cancel)
{
    // Only the Quantity and Unit Cost cells are checked; the header row and anything past the last
    // row pass unchecked.
    if (row < 1 || row >= geFree->rows() || (col != FreeQuantity && col != FreeUnitCost))
        return;
    const QString typed = geFree->editText();
    // The typed text goes into a copy of the line, so a refused figure leaves the stored line as
    // it was; cancel takes refusesFigure's answer.
    cancel = refusesFigure(this, typed, [&] {
        FreeLine trial = free_[size_t(row - 1)];
        takeTyped(trial, col, typed);
        checkFreeFigures(trial);
    });
}

void frmPODetails::freeAfterEdit(int row, int col)
{
    if (row < 1 || row >= geFree->rows())
        return;
    // The stored line takes the cell's text; the row is then redrawn from it and the total
    // follows.
    takeTyped(free_[size_t(row - 1)], col, geFree->cellText(row, col));
    showFreeLine(row);
    refreshFreeTotal();
}

void frmPODetails::freeLookup(int row, int col)
{
    if (row < 1 || row >= geFree->rows())
        return;
    FreeLine& f = free_[size_t(row - 1)];
    if (col == FreeCode) {
        freeCodeLookup(row, f.code);
    } else if (col == FreeUnitCost) {
        if (f.code.isEmpty()) {
            Prompt::message(QStringLiteral("You have not entered the item code."), {}, Prompt::Icon::Information,
                            Prompt::Buttons::Ok, this);
            geFree->setCurrentCol(FreeCode);
            return;
        }
        // The cost picker gets the line's description and code; its ListCost is read after it
        // closes, and a cost of zero or below leaves the line unchanged.
        QWidget* picker =
            prepareWindow(QLatin1String(CostPicker), {{"Description", f.description}, {"ItemID", f.code}});
        if (!picker)
            return;
        showModal(QLatin1String(CostPicker));
        const double cost = picker->property("ListCost").toDouble();
        if (cost <= 0)
            return;
        takeTyped(f, FreeUnitCost, app::plainDecimal(cost));
        showFreeLine(row);
        refreshFreeTotal();
    }
}

bool frmPODetails::freeCodeLookup(int row, const QString& typed)
{
    if (row < 1 || row >= geFree->rows())
        return false;
    model::clsItem item;
    // An item not found leaves the row as it was and reports false.
    if (!item.SearchItem(typed, locationName(), locationId()))
        return false;
    // A free item stands once in the free goods.
    for (int other = 1; other < geFree->rows(); ++other)
        if (other != row && free_[size_t(other - 1)].code.trimmed() == item.ItemID().trimmed()) {
            // The row is emptied through refuseDuplicate; codes are compared trimmed, so "A1 "
            // matches "A1".
            refuseDuplicate(geFree, row, FreeCode);
            return false;
        }
    FreeLine& f = free_[size_t(row - 1)];
    const std::shared_ptr<model::clsItemMaster> master = item.ItemMaster();
    f.code = item.ItemID();
    // The description is the item name, trimmed, a space, then the item's description.
    f.description = master->ItemName.trimmed() + QLatin1Char(' ') + master->ItemDesc;
    showFreeLine(row);
    geFree->setCurrentCol(FreeDescription);
    refreshFreeTotal();
    return true;
}

void frmPODetails::freeStepDown(int row, int col)
{
    if (col != FreeQuantity || row < 1 || row >= geFree->rows())
        return;
    // Stepping down from 3 gives "2"; from 1 or less the cell is emptied rather than reaching 0.
    const double value = app::textValue(geFree->editText());
    // The total follows the quantity, as after an edit.
    setCurrentText(geFree, value > 1 ? app::plainDecimal(value - 1) : QString());
}

void frmPODetails::cmdAddFree_Click()
{
    const int last = geFree->rows() - 1;
    // The last data row must have a description before another row is added; a unit cost never
    // shown is stored as 0 first.
    FreeLine& f = free_[size_t(last - 1)];
    if (f.description.isEmpty())
        return;
    if (!f.shown.test(FreeUnitCost))
        takeTyped(f, FreeUnitCost, QStringLiteral("0"));
    showFreeLine(last);
    // The grid and free_ grow together; the new empty row is drawn and takes the cursor in its
    // Code cell.
    setFreeRows(geFree->rows() + 1);
    showFreeLine(geFree->rows() - 1);
    geFree->setCurrentCell(geFree->rows() - 1, FreeCode);
    geFree->setFocus();
}

void frmPODetails::cmdDeleteFree_Click()
{
    // With one data row left it is emptied, not removed, so the grid keeps a row to type into.
    if (geFree->rows() == 2) {
        ClearGridRow(1, geFree);
    } else if (const int row = geFree->currentRow(); row >= 1) {
        geFree->removeRow(row);
        free_.erase(free_.begin() + (row - 1));
    }
    geFree->refresh();
    refreshFreeTotal();
}

void frmPODetails::cmdProrate_Click()
{
    Prompt::message(QStringLiteral("Are you sure you want to continue?"), {}, Prompt::Icon::None,
                    Prompt::Buttons::Ok, this);
    const QString fixed = txtAddDiscount->text();
    // units holds one entry per line in lines_ order, so share i belongs to line i.
    std::vector<double> units;
    for (const POLine& l : lines_)
        units.push_back(l.units);
    // No units to spread over, or a discount that is no number, is refused
    // as an empty discount is.
    const std::optional<std::vector<Money>> shares =
        fixed == QLatin1String("0") || fixed.isEmpty() || !readsAsFigure(fixed)
            ? std::nullopt
            : prorateShares(Money::fromDouble(app::textValue(fixed)), units);
    if (!shares) {
        Prompt::message(QStringLiteral("Invalid Entry.."), {}, Prompt::Icon::None, Prompt::Buttons::Ok, this);
        return;
    }
    // Each line's share replaces the one it had; its net follows. A share
    // above what a line is worth would turn its net negative: nothing is
    // spread then.
    std::vector<POLine> spread = lines_;
    const bool refused = refusesFigure(this, fixed, [&] {
        app::checkMoney(QStringLiteral("Fixed Discount"), Money::fromDouble(app::textValue(fixed)));
        // Lines with no item and no units keep their added discount; the others take their share,
        // get For Order, Total and Net worked out again, and are checked, with the line number
        // named in any message.
        for (size_t i = 0; i < spread.size(); ++i) {
            POLine& l = spread[i];
            if (l.itemId.isEmpty() && l.units == 0)
                continue;
            l.setMoney(ColAddDiscount, (*shares)[i]);
            applyLineRule(l);
            checkLineFigures(l, QStringLiteral(" of line %1").arg(i + 1));
        }
    });
    if (refused)
        return;
    // Lines change only after every line has passed its checks; the rows are then redrawn and Net
    // follows.
    lines_ = std::move(spread);
    for (int row = 1; row <= lastRow(); ++row)
        showLine(row);
    refreshNet();
}

} // namespace purchasing
