// The line grid of the requisition entry: the look-ups of its columns, what
// typing in it does, deleting a line and the lines handed over by the
// for-order chart.
#include "requisitions/frmRIVDetails.h"

#include "app/Prompt.h"
#include "app/Session.h"
#include "app/WindowRegistry.h"
#include "app/shared/GenericItems.h"
#include "app/shared/GridEntry.h"
#include "app/shared/code_lists.h"
#include "app/shared/for_order.h"
#include "app/shared/for_order_figures.h"
#include "app/shared/number_text.h"
#include "model/clsItem.h"
#include "model/clsItemMaster.h"
#include "model/clsUnitOfMeasure.h"

#include <QComboBox>
#include <QLabel>
#include <QSet>

namespace requisitions {

namespace {

using app::Prompt;

// Gives the named window its property values before it is shown; every caller treats a null result
// as nothing to open and returns.
QWidget* prepare(const char* name, const QList<QPair<const char*, QVariant>>& values)
{
    return app::WindowRegistry::instance().prepare(QLatin1String(name), values);
}

// Opens the prepared window modally, so the caller reads the window's properties only after it has
// closed.
void showModal(const char* name)
{
    app::WindowRegistry::instance().show(QLatin1String(name), app::WindowRegistry::OpenMode::Modal);
}

} // namespace

// Row 0 holds no line, so rows 1 to lastRow() are the lines. While setLineRows keeps the grid and
// lines_ in step, lastRow() equals lines_.size(); for example, a grid of 4 rows holds 3 lines.
int frmRIVDetails::lastRow() const
{
    return geList->rows() - 1;
}

// Keeps lines_ one shorter than the grid's row count, so line(row) maps row r to index r - 1. A
// count of 0 or 1 leaves no lines rather than a negative size.
void frmRIVDetails::setLineRows(int rows)
{
    geList->setRows(rows);
    lines_.resize(size_t(std::max(rows - 1, 0)));
}

// Rewrites every column of the row from the stored line, with cellText formatting each value under
// rules_. The grid therefore shows the line as kept, not the raw text that was typed.
void frmRIVDetails::showLine(int row)
{
    const RequisitionLine& l = line(row);
    for (int c = 0; c < RIVColumnCount; ++c)
        geList->setCellText(row, c, cellText(l, c, rules_));
}

// Compares trimmed item ids against every line except the given row. Passing 0 checks all lines,
// since no line sits at row 0; for example, " A1" typed at row 2 matches "A1" at row 3.
bool frmRIVDetails::IsItemInGrid(const QString& text, int row) const
{
    const QString wanted = text.trimmed();
    for (int other = 1; other <= lastRow(); ++other)
        if (other != row && lines_[size_t(other - 1)].itemId.trimmed() == wanted)
            return true;
    return false;
}

// Lines without a code, or a blank location, leave kept empty, so every line's mark ends up false.
void frmRIVDetails::markProfiles()
{
    QStringList codes;
    for (const RequisitionLine& l : lines_)
        if (l.hasCode())
            codes << l.itemId.trimmed();
    QSet<QString> kept;
    const QString location = locationId();
    if (!codes.isEmpty() && !location.isEmpty()) {
        // The items kept at the location, the ones whose profile there
        // sp_Inv_AMC finds: one question for all the lines.
        QStringList marks;
        // The location fills the first placeholder and each code adds one "?" and one parameter in
        // order. Three codes give "IN (?, ?, ?)" with four parameters in all.
        db::Params params{location};
        for (const QString& code : codes) {
            marks << QStringLiteral("?");
            params << code;
        }
        for (const db::Row& r : app::session().database().select(
                 QStringLiteral("SELECT ItemID FROM tbInvent WHERE LocationID = ? AND ItemID IN (%1)")
                     .arg(marks.join(QStringLiteral(", "))),
                 params))
            kept.insert(r.text(QStringLiteral("ItemID")));
    }
    // Every line is set again, so a line whose item is not kept at the location now chosen loses
    // its mark.
    for (RequisitionLine& l : lines_)
        l.hasProfile = kept.contains(l.itemId.trimmed());
}

// Works on the key before the grid takes it: setting key to 0 drops it, and changing it puts
// another character in its place.
void frmRIVDetails::gridKeyPress(int& key)
{
    // Capitals, and no apostrophe, in the cells as in the boxes.
    if (key == '\'') {
        key = 0;
        return;
    }
    // The key > 0 test passes over keys already dropped. For example, 'a' (97) becomes 'A' (65).
    if (key > 0 && QChar(key).isLower()) {
        key = QChar(key).toUpper().unicode();
        return;
    }
    // 13 is the Enter character; any other key passes through unchanged.
    if (key != 13)
        return;
    // Enter works along a line: Item Code (its look-up), Qty., Price 1.
    const int row = geList->currentRow();
    // Enter outside the line rows does nothing.
    if (row < 1 || row > lastRow())
        return;
    if (geList->currentCol() == ColCode)
        itemLookup(row);
    else if (geList->currentCol() == ColQty)
        geList->setCurrentCol(ColPrice1);
}

// takeTyped stores the cell's text into the line, then the row is redrawn from the line, so the
// cell shows the value as stored. The total and the consumption boxes follow.
void frmRIVDetails::gridAfterEdit(int row, int col)
{
    if (row < 1 || row > lastRow())
        return;
    takeTyped(line(row), col, geList->cellText(row, col), rules_);
    showLine(row);
    refreshTotal();
    ShowRowConsumptionFields();
}

// Columns without a look-up, and rows outside the lines, are ignored.
void frmRIVDetails::gridLookup(int row, int col)
{
    if (row < 1 || row > lastRow())
        return;
    switch (col) {
    case ColCode: itemLookup(row); break;
    case ColPacking: packingLookup(row); break;
    case ColUOM: uomLookup(row); break;
    case ColAMC: profileLookup(row); break;
    default: break;
    }
}

void frmRIVDetails::itemLookup(int row)
{
    model::clsItem item;
    // A cancelled or failed search leaves the line as it was.
    if (!item.SearchItem(line(row).itemId, cboLocation->currentText(), locationId()))
        return;
    // A duplicate clears the whole row instead of keeping its old code, so no two lines hold the
    // same item.
    if (IsItemInGrid(item.ItemID(), row)) {
        geList->setCurrentCol(ColCode);
        Prompt::info(QStringLiteral("Item is already in the list."), QStringLiteral("MESSAGE"), this);
        line(row) = RequisitionLine();
        showLine(row);
        refreshTotal();
        return;
    }
    RequisitionLine& l = line(row);
    const std::shared_ptr<model::clsItemMaster> master = item.ItemMaster();
    l.itemId = item.ItemID();
    l.description = master->ItemName.trimmed() + QLatin1Char(' ') + master->ItemDesc;
    l.uom = item.UOMDescription();
    l.uomId = item.UOM();
    // The line takes the item's packing and cost, so its total is its own.
    setPacking(l, master->Packing > 0 ? master->Packing : 1);
    setPrice(l, 0, item.ListCost(), rules_);
    setFigure(l, ColBOH, item.OnHand());
    l.lastDelivery = item.LastDeliveryDate();
    l.lastDeliveryQuantity = item.LastDeliveryQty();
    l.shown.set(ColLastDelivery);
    // The four consumption figures are QUARN's and TRVN's.
    if (rules_.approvalSite) {
        setFigure(l, ColStockUsed, item.StockUsed());
        setFigure(l, ColInterval, item.Interval());
        setFigure(l, ColConsumption, item.Consumption());
        setFigure(l, ColReOrder, item.ReOrder());
    }
    // If the call returns any row, the line counts as profiled, and the first row's AMC fills the
    // AMC column.
    const std::vector<db::Row> amc =
        app::sp_Inv_AMC(app::session().database(), l.itemId, locationId(), QStringLiteral("WD"));
    l.hasProfile = !amc.empty();
    if (l.hasProfile)
        setFigure(l, ColAMC, amc.front().number(QStringLiteral("AMC")));
    showLine(row);
    refreshTotal();
    ShowRowConsumptionFields();
    // Moves the cursor on to the quantity, the next cell to fill.
    geList->setCurrentCol(ColQty);
}

void frmRIVDetails::packingLookup(int row)
{
    RequisitionLine& l = line(row);
    // The dialog needs an item's figures, so a line without a code is refused.
    if (!l.hasCode()) {
        Prompt::info(QStringLiteral("Please select an item first."), QStringLiteral("MESSAGE"), this);
        return;
    }
    // The dialog starts from the line's packing, quantity and first price, each as its column
    // shows it.
    QWidget* dialog = prepare(PackingDialog, {{"Packing", cellText(l, ColPacking, rules_)},
                                              {"Quantity", cellText(l, ColQty, rules_)},
                                              {"UnitCost", cellText(l, ColPrice1, rules_)}});
    if (!dialog)
        return;
    showModal(PackingDialog);
    // A cancelled dialog changes nothing.
    if (dialog->property("isCanceled").toBool())
        return;
    setPacking(l, app::textValue(dialog->property("Packing").toString()));
    setQuantity(l, app::textValue(dialog->property("Quantity").toString()), rules_);
    // The unit cost is rounded to two decimal places by the mask before it is stored.
    setPrice(l, 0,
             app::roundedByMask(app::textValue(dialog->property("UnitCost").toString()), QStringLiteral("#######0.00")),
             rules_);
    showLine(row);
    refreshTotal();
}

void frmRIVDetails::uomLookup(int row)
{
    model::clsUnitOfMeasure uom;
    // Searches with an empty starting text. Only the unit's description and code change, so the
    // total needs no refresh.
    if (!uom.SearchUOM(QString()))
        return;
    RequisitionLine& l = line(row);
    l.uom = uom.Description;
    l.uomId = uom.Code;
    showLine(row);
}

void frmRIVDetails::profileLookup(int row)
{
    RequisitionLine& l = line(row);
    // Offered only for an item kept at the requisition's location.
    if (!l.hasCode() || !l.hasProfile)
        return;
    // A line's own stored period is reused only when both of its ends are valid dates.
    QDate start = l.periodStart;
    QDate end = l.periodEnd;
    if (!start.isValid() || !end.isValid()) {
        // A line not profiled yet opens the item's own period.
        const QDateTime today = app::session().ServerDate;
        const app::ConsumptionPeriod p =
            app::consumptionPeriodEnding(today.isValid() ? today.date() : QDate::currentDate());
        start = p.start;
        end = p.end;
    }
    QWidget* profile = prepare(ProfileDialog, {{"ItemID", l.itemId},
                                               {"LocationID", locationId()},
                                               {"Location", cboLocation->currentText()},
                                               {"StartDate", start},
                                               {"EndDate", end}});
    if (!profile)
        return;
    showModal(ProfileDialog);
    // If the profile window reports no entry, the line stays as it was.
    if (!profile->property("TheresEntry").toBool())
        return;
    setFigure(l, ColAMC, profile->property("AMC").toDouble());
    l.periodStart = profile->property("StartDate").toDate();
    l.periodEnd = profile->property("EndDate").toDate();
    // The packs to order, when there is something to order.
    const double packs = profile->property("QuantityForOrder").toDouble();
    // A zero or negative quantity for order leaves the line's quantity as it was. A positive one
    // is rounded by a mask with no decimals.
    if (packs > 0)
        setQuantity(l, app::roundedByMask(packs, QStringLiteral("############")), rules_);
    showLine(row);
    refreshTotal();
}

void frmRIVDetails::cmdDelete_Click()
{
    // Commits any open cell edit first, so the line checked and removed matches what was typed.
    geList->commitEdit();
    const int row = geList->currentRow();
    if (row < 1 || row > lastRow())
        return;
    // An empty line is deleted without asking.
    if (line(row).hasCode()
        && Prompt::message(QStringLiteral("Are you sure to delete the current row?"), QStringLiteral("MESSAGE"),
                           Prompt::Icon::Question, Prompt::Buttons::YesNo, this)
               != Prompt::Answer::Yes)
        return;
    // The grid always keeps one line row: deleting the only line blanks it instead of removing it.
    if (lastRow() == 1) {
        line(1) = RequisitionLine();
        showLine(1);
    } else {
        // The grid row and its lines_ element are removed together, which keeps row r at index r -
        // 1.
        geList->removeRow(row);
        lines_.erase(lines_.begin() + (row - 1));
    }
    geList->setCurrentCol(ColCode);
    geList->setFocus();
    refreshTotal();
    ShowRowConsumptionFields();
}

void frmRIVDetails::cmdAddGeneric_Click()
{
    geList->commitEdit();
    lblMessage->clear();
    // The chart lists a location's items: a valid one first.
    if (locationId().isEmpty() || !validateLocation()) {
        Prompt::info(QStringLiteral("Please select the location of the requisition."), QStringLiteral("MESSAGE"),
                     this);
        cboLocation->setFocus();
        return;
    }
    if (!prepare(ChartWindow, {{"Location", cboLocation->currentText()}, {"LocationID", locationId()}}))
        return;
    showModal(ChartWindow);
    // The chart's picks are read from the shared GenericItems collection, which is 1-based, after
    // the modal chart has closed.
    const app::colGeneric& ordered = app::GenericItems();
    if (ordered.Count() < 1)
        return;
    QStringList skipped;
    // Redrawing is off while rows are added and comes back on after the loop.
    geList->setRedraw(false);
    for (int p = 1; p <= ordered.Count(); ++p) {
        const std::shared_ptr<app::GenericObject> r = ordered.Item(p);
        const QString code = r->GLCode.trimmed();
        // An item the requisition holds already is not added twice.
        if (IsItemInGrid(code, 0)) {
            skipped << code;
            continue;
        }
        // A single empty first line is filled rather than left blank above the new lines.
        // Otherwise a row is added at the end.
        if (lastRow() != 1 || line(1).hasCode())
            setLineRows(geList->rows() + 1);
        const int row = lastRow();
        line(row) = lineFromChart(*r, rules_);
        showLine(row);
    }
    geList->setRedraw(true);
    if (!skipped.isEmpty())
        lblMessage->setText(QStringLiteral("Already in the list, not added again: ") +
                            skipped.join(QStringLiteral(", ")));
    // markProfiles then sets every line's profile mark for the location with one query.
    markProfiles();
    refreshTotal();
    ShowRowConsumptionFields();
    geList->setCurrentCol(ColQty);
    geList->setFocus();
}

} // namespace requisitions
