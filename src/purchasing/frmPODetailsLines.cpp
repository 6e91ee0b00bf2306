// The line grid of the purchase-order entry: marking, entering and editing
// lines, and the look-ups of its columns.
#include "purchasing/frmPODetails.h"

#include "app/Prompt.h"
#include "app/Session.h"
#include "app/Startup.h"
#include "app/WindowRegistry.h"
#include "app/forms/form_helpers.h"
#include "app/shared/ForOrderItems.h"
#include "app/shared/GridEntry.h"
#include "app/shared/checks.h"
#include "app/shared/code_lists.h"
#include "app/shared/for_order.h"
#include "app/shared/number_text.h"
#include "model/clsItem.h"
#include "model/clsUnitOfMeasure.h"
#include "purchasing/modal_windows.h"
#include "purchasing/purchasing_procedures.h"
#include "purchasing/typed_figures.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

namespace purchasing {

namespace {

using app::Prompt;

// Reads trimmed month/day/year text. Anything else, an empty string included, gives an invalid
// QDate, and fillItem then stores zero average consumption instead of querying a period.
QDate periodDate(const QString& text)
{
    return QDate::fromString(text.trimmed(), QStringLiteral("MM/dd/yyyy"));
}

} // namespace

// Row 0 of the grid is its header, so data rows run from 1 to rows() - 1. For example, a grid of 3
// rows has data rows 1 and 2, and lastRow is 2.
int frmPODetails::lastRow() const
{
    return geList->rows() - 1;
}

// Keeps lines_ one shorter than the grid, because row r is held in lines_[r - 1]. A count of 0 or
// 1 leaves lines_ empty rather than asking for a negative size. Growing or shrinking the grid
// through this method keeps the two matched; calling geList->setRows directly would let them
// drift.
void frmPODetails::setLineRows(int rows)
{
    geList->setRows(rows);
    lines_.resize(size_t(std::max(rows - 1, 0)));
}

// Every column of the row is rewritten from its POLine through cellText. After any change to the
// line model, this is what brings the grid back in step.
void frmPODetails::showLine(int row)
{
    const POLine& l = line(row);
    for (int c = 0; c < POColumnCount; ++c)
        geList->setCellText(row, c, cellText(l, c));
}

// Works on either grid: order lines live in lines_ and free lines in free_, both indexed by row -
// 1. Only the order grid also drops the marker picture. The cursor ends on column 0 of the cleared
// row.
void frmPODetails::ClearGridRow(int row, app::GridEntry* grid)
{
    if (grid == geList) {
        line(row) = POLine();
        showLine(row);
        geList->setCellPicture(row, ColMarker, {});
    } else {
        free_[size_t(row - 1)] = FreeLine();
        showFreeLine(row);
    }
    grid->setCurrentCell(row, 0);
}

// Moves to the code column before the message, so the message shows against the column the
// duplicate came from. The row and the current cell's text are then emptied.
void frmPODetails::refuseDuplicate(app::GridEntry* grid, int row, int codeColumn)
{
    grid->setCurrentCol(codeColumn);
    Prompt::info(QStringLiteral("Item is already in the list."), QStringLiteral("MESSAGE"), this);
    ClearGridRow(row, grid);
    setCurrentText(grid, QString());
}

// Compares the trimmed text of the given column in every data row except the current one, so the
// row being filled never matches itself. The text comes from the line model through cellText, not
// from what the grid shows.
bool frmPODetails::IsItemInGrid(const QString& text, int column) const
{
    const int current = geList->currentRow();
    const QString wanted = text.trimmed();
    for (int row = 1; row <= lastRow(); ++row)
        if (row != current && cellText(lines_[size_t(row - 1)], column).trimmed() == wanted)
            return true;
    return false;
}

// While an editor is open, only the editor's text changes, and the model takes it later through
// the after-edit step. Otherwise the text goes straight into the current row's line and is
// redrawn. The header row (row < 1) is ignored. Free-goods edits also recompute the free total.
void frmPODetails::setCurrentText(app::GridEntry* grid, const QString& text)
{
    if (grid->isEditing()) {
        grid->setEditText(text);
        return;
    }
    const int row = grid->currentRow();
    if (row < 1)
        return;
    if (grid == geList) {
        takeTyped(line(row), grid->currentCol(), text);
        showLine(row);
    } else {
        takeTyped(free_[size_t(row - 1)], grid->currentCol(), text);
        showFreeLine(row);
        refreshFreeTotal();
    }
}

// Toggles "*" in the mark column together with its tick picture. Lines marked "+" are never
// toggled here. The footer totals are recomputed whichever cell was clicked.
void frmPODetails::markClick()
{
    // Lines are chosen only while the order is new; a line added in the
    // window counts whatever is clicked.
    if (mvarRecordNumber != 0)
        return;
    const int row = geList->currentRow();
    if (geList->currentCol() == ColMarker && row >= 1 && line(row).marker != QLatin1String("+")) {
        POLine& l = line(row);
        const bool choose = l.mark.isEmpty();
        l.mark = choose ? QStringLiteral("*") : QString();
        geList->setCellText(row, ColMark, l.mark);
        geList->setCellPicture(row, ColMarker, app::GridEntry::tickPicture(choose));
    }
    refreshTotals();
}

void frmPODetails::gridKeyDown(int key)
{
    // Space and the new-line gesture only: typing runs no command.
    if (key == Qt::Key_Space)
        markClick();
    cmdAdd_Click();
}

// Carriage return (13) in the code column of a data row runs the item look-up with the code the
// line already holds.
void frmPODetails::gridKeyPress(int& key)
{
    if (key == 13 && geList->currentCol() == ColCode && geList->currentRow() >= 1)
        codeLookup(geList->currentRow(), line(geList->currentRow()).itemId);
}

// On a chosen ("*") or added ("+") line, the units column gets step buttons and is unlocked while
// the order is open or being re-ordered. Nothing here locks it again. A line with a RIV number
// also fills the RIV and requisitioner boxes from the first row the stored procedure returns; no
// rows leaves those boxes as they were.
void frmPODetails::gridEnterCell(int row, int col)
{
    if (row < 1 || row > lastRow())
        return;
    const POLine& l = line(row);
    if ((l.mark == QLatin1String("*") || l.marker == QLatin1String("+")) && (open() || mvarRePO)) {
        geList->setColButtonStyle(ColUnits, app::GridEntry::StepButtons);
        geList->setColLocked(ColUnits, false);
    }
    cmdDelete->setEnabled(open());
    // With zero units, entering the free or cost column moves the cursor on to the for-order
    // column instead.
    if ((col == ColFree || col == ColCost) && l.units == 0)
        geList->setCurrentCol(ColForOrder);
    const QString riv = line(row).rivNumber;
    if (!riv.isEmpty()) {
        forms::showWhole(txtRIV, riv);
        const std::vector<db::Row> found = sp_Inv_GetRIVUser(app::session().database(), riv);
        if (!found.empty()) {
            forms::showWhole(txtReq, found.front().text(QStringLiteral("UserID")));
            lblReq->setText(found.front().text(QStringLiteral("RIv User")));
        }
    }
    refreshTotals();
}

// Takes the edited cell text into the line. Only the four figure columns re-run applyLineRule
// before the row is redrawn. Units and cost change the footer totals, and cost or either discount
// re-enables Process.
void frmPODetails::gridAfterEdit(int row, int col)
{
    if (row < 1 || row > lastRow())
        return;
    POLine& l = line(row);
    takeTyped(l, col, geList->cellText(row, col));
    const bool figures = col == ColUnits || col == ColCost || col == ColDiscount || col == ColAddDiscount;
    if (figures)
        applyLineRule(l);
    showLine(row);
    if (col == ColUnits || col == ColCost)
        refreshTotals();
    if (col == ColCost || col == ColDiscount || col == ColAddDiscount)
        cmdProcess->setEnabled(true);
    refreshNet();
}

// Only the four figure columns are checked. The typed text is applied to a copy of the line, so a
// refused figure leaves the stored line untouched, and cancel carries refusesFigure's verdict on
// that copy.
void frmPODetails::gridValidateCell(int row, int col, bool& cancel)
{
    if (row < 1 || row > lastRow()
        || (col != ColUnits && col != ColCost && col != ColDiscount && col != ColAddDiscount))
        return;
    const QString typed = geList->editText();
    // The line as the typed figure would leave it, checked before it is taken.
    cancel = refusesFigure(this, typed, [&] {
        POLine trial = line(row);
        takeTyped(trial, col, typed);
        applyLineRule(trial);
        checkLineFigures(trial);
    });
}

// Only a units step on a line with no item is handled here. It is refused: the cell is emptied and
// the cursor moves to the RIV column for up or the code column for down.
void frmPODetails::gridStep(int row, int col, bool up)
{
    if (col != ColUnits || row < 1 || row > lastRow() || !line(row).itemId.isEmpty())
        return;
    Prompt::info(QStringLiteral("Please select an item first."), QStringLiteral("MESSAGE"), this);
    setCurrentText(geList, QString());
    geList->setCurrentCol(up ? ColRIV : ColCode);
}

// The cell button runs the look-up that belongs to the column. The name column opens the
// consumption graph, and other columns do nothing.
void frmPODetails::gridLookup(int row, int col)
{
    if (row < 1 || row > lastRow())
        return;
    switch (col) {
    case ColRIV: requisitionLookup(); break;
    case ColCode: codeLookup(row, line(row).itemId); break;
    case ColName: graphLookup(row); break;
    case ColUOM: uomLookup(row); break;
    case ColCost: costLookup(row); break;
    default: break;
    }
}

// A double click only opens the packing dialog, and only in the packing column of a data row.
void frmPODetails::gridDoubleClick(int row, int col)
{
    if (col == ColPacking && row >= 1 && row <= lastRow())
        packingChange(row);
}

// Copies the found item into the line. Delivery months come from the item, or from the hospital
// default when the item's is zero. Minimum stock is written only when positive; otherwise minOrAvg
// turns false and the min-stock cell keeps its value. With keepPackingAndCost set (as
// addRequisitionLines passes), the requisition's packing and cost survive. The closing
// applyLineRule recomputes the derived figures.
void frmPODetails::fillItem(int row, model::clsItem& item, bool keepPackingAndCost)
{
    const app::Session& s = app::session();
    POLine& l = line(row);
    const std::shared_ptr<model::clsItemMaster> master = item.ItemMaster();
    l.itemId = item.ItemID();
    l.description = master->ItemName.trimmed() + QLatin1Char(' ') + master->ItemDesc;
    if (!keepPackingAndCost)
        l.setNumber(ColPacking, master->Packing);
    l.uom = item.UOMDescription();
    l.setNumber(ColUOMID, item.UOM());
    l.setNumber(ColOnHand, item.OnHand());
    l.setNumber(ColDeliveryTime,
                item.POMonthsToDeliver() != 0 ? item.POMonthsToDeliver() : s.hospital.POMonthsToDeliver);
    if (item.MinimumStockLevel() > 0) {
        l.setNumber(ColMinStock, item.MinimumStockLevel());
        l.minOrAvg = item.MinimumOrAverageConsumption();
    } else {
        l.minOrAvg = false;
    }
    const QDate start = periodDate(item.StartDate());
    const QDate end = periodDate(item.EndDate());
    l.setNumber(ColAvgCons, start.isValid() && end.isValid()
                                ? app::GetAverageConsumption(s.database(), item.ItemID(), locationId(), start, end,
                                                             QStringLiteral("WD"))
                                : 0);
    if (!keepPackingAndCost)
        l.setMoney(ColCost, Money::fromDouble(item.ListCost()));
    l.startDate = item.StartDate();
    l.endDate = item.EndDate();
    applyLineRule(l);
    showLine(row);
}

// A scanned barcode is first turned into an item id. Returns false, with the line untouched, when
// no item is found or when the item is a duplicate; the WESK site allows duplicates. Returns true
// only when the item was taken.
bool frmPODetails::codeLookup(int row, const QString& typed)
{
    if (row < 1 || row > lastRow())
        return false;
    db::Database& db = app::session().database();
    model::clsItem item;
    if (!item.SearchItem(app::BarcodeToItemID(db, typed), locationName(), locationId()))
        return false;
    if (!site("WESK") && IsItemInGrid(item.ItemID(), ColCode)) {
        refuseDuplicate(geList, row, ColCode);
        return false;
    }
    fillItem(row, item);
    // An item typed into a line nobody chose (the blank line a new order
    // opens with) is a line entered here: it counts and is saved like one
    // added by Add Item, never left out of the order unseen.
    POLine& l = line(row);
    if (l.marker != QLatin1String("+") && l.mark != QLatin1String("*")) {
        l.marker = QStringLiteral("+");
        geList->setCellText(row, ColMarker, l.marker);
    }
    // The footer follows the item taken, its own cost and total with it.
    refreshTotals();
    return true;
}

// Falls back to the server date held by the session when no supplier date is valid.
QDateTime frmPODetails::requisitionDate() const
{
    // The picker opens on the month the supplier was taken from.
    if (supplierPRDate_.isValid())
        return supplierPRDate_.startOfDay();
    return app::session().ServerDate;
}

// Empties the shared ForOrderItems collection and refills it with every line that has an item, so
// the picker can show them as already chosen. Callers then read the picker's choices back from the
// same collection. The result is the picker's TheresEntry flag, or false when the window could not
// be prepared.
bool frmPODetails::openRequisitionPicker()
{
    // The picker shows the order's lines as already chosen.
    app::clsForOrderCollection& items = app::ForOrderItems();
    // The collection is indexed from 1, so Count() is always the last item. Removing it repeatedly
    // empties the collection.
    while (items.Count() > 0)
        items.Remove(items.Count());
    const QDateTime now = QDateTime::currentDateTime();
    for (const POLine& l : lines_)
        if (!l.itemId.isEmpty())
            items.Add({}, {}, l.glCode, l.itemId, now, now, l.packing, 0, 0, 0, 0, 0, l.units, 0, 0, {},
                      l.rivRecordNumber, l.origItemId, {}, 0, 0);
    // Every input is set at every opening, so nothing stays from the last.
    app::GetServerDate();
    QWidget* picker = prepareWindow(QLatin1String(RequisitionPicker),
                                    {{"EP", mvarIsEP},
                                     {"Title", lblSupplierName->text()},
                                     {"PRDate", requisitionDate()},
                                     {"LocationID", locationId()},
                                     {"SupplierID", txtSupplierCode->text()}});
    if (!picker)
        return false;
    showModal(QLatin1String(RequisitionPicker));
    return picker->property("TheresEntry").toBool();
}

// Each chosen requisition line goes into the last row, which is grown first when it already holds
// an item. One spare row is added after each, and the final spare is dropped. For example, with 2
// rows and two choices: the first fills row 1 and the grid grows to 3, the second fills row 2 and
// it grows to 4, and the end shrinks it back to 3.
void frmPODetails::requisitionLookup()
{
    if (!openRequisitionPicker())
        return;
    QWidget* picker = app::WindowRegistry::instance().window(QLatin1String(RequisitionPicker));
    const QString rivNumber = picker->property("RIVNumber").toString();
    const qint64 rivRecord = picker->property("RecordNumber").toLongLong();
    const app::clsForOrderCollection& chosen = app::ForOrderItems();
    model::clsItem item;
    const int count = chosen.Count();
    for (int i = 1; i <= count; ++i) {
        const std::shared_ptr<app::ForOrder> e = chosen.Item(i);
        if (!line(lastRow()).itemId.isEmpty())
            setLineRows(geList->rows() + 1);
        const int row = lastRow();
        geList->setCurrentRow(row);
        POLine& l = line(row);
        l.marker = QStringLiteral("+");
        l.rivNumber = rivNumber;
        l.itemId = e->ItemID;
        l.setNumber(ColUnits, e->ForOrderQuantity);
        // The requisition link the line is saved with.
        l.setNumber(ColRIVRecord, double(rivRecord));
        l.origItemId = e->OrigItemID;
        l.setNumber(ColSequence, e->SequenceNumber);
        applyLineRule(l);
        showLine(row);
        if (item.SearchItem(e->ItemID, locationName(), locationId())) {
            // Passes row - 1, the new line's own index in lines_, along with the requisition keys.
            // A hit means another line already holds this requisition line.
            if (lineHoldingRequisitionLine(lines_, item.ItemID(), rivRecord, e->OrigItemID, e->SequenceNumber,
                                           row - 1) >= 0) {
                refuseDuplicate(geList, row, ColCode);
            } else {
                fillItem(row, item);
                geList->setCurrentCol(ColUnits);
            }
        }
        setLineRows(geList->rows() + 1);
        geList->setCurrentRow(lastRow());
    }
    if (count > 0) {
        setLineRows(geList->rows() - 1);
        geList->setCurrentRow(1);
    }
    refreshTotals();
}

// Process and Close are disabled while the graph is modal. Process comes back only while the order
// is open. Free goods are taken back only when the dialog is accepted on an open order. The Free
// figure is read whatever the result, and a zero hides the free cell.
void frmPODetails::graphLookup(int row)
{
    POLine& l = line(row);
    if (l.itemId.isEmpty()) {
        Prompt::info(QStringLiteral("Please select a item first."), QStringLiteral("MESSAGE"), this);
        geList->setCurrentCol(ColCode);
        return;
    }
    const bool process = cmdProcess->isEnabled();
    const bool close = cmdClose->isEnabled();
    cmdProcess->setEnabled(false);
    cmdClose->setEnabled(false);
    // Both buttons come back whatever happens in the dialog.
    const auto restore = qScopeGuard([&] {
        if (process)
            cmdProcess->setEnabled(open());
        if (close)
            cmdClose->setEnabled(true);
    });
    QWidget* graph = prepareWindow(QLatin1String(GraphWindow),
                                   {{"PORecordNumber", mvarRecordNumber},
                                    {"PONumber", txtPONumber->text()},
                                    {"NoUpdate", !open()},
                                    {"ItemCode", l.itemId},
                                    {"MinStock", l.minStock},
                                    {"LocationID", locationId()},
                                    {"Location", locationName()},
                                    {"StartDate", l.startDate},
                                    {"EndDate", l.endDate},
                                    {"Free", app::wholeNumber(l.free)},
                                    {"MinStockOrAvg", l.minOrAvg},
                                    {"FreeGoods", freeGoodsForGraph()}});
    if (!graph)
        return;
    const bool applied = showModal(QLatin1String(GraphWindow)) == QDialog::Accepted;
    if (applied && open())
        takeFreeGoodsFromGraph(graph->property("FreeGoods").toList());
    const qint64 free = graph->property("Free").toLongLong();
    l.setNumber(ColFree, double(free));
    if (free == 0)
        l.shown.reset(ColFree);
    if (graph->property("HaveEntry").toBool()) {
        // The same digit mask rounds the for-order, minimum-stock and average-consumption figures
        // alike.
        const QString whole = QStringLiteral("############");
        l.setNumber(ColUnits, app::roundedByMask(graph->property("ForOrder").toDouble(), whole));
        l.setNumber(ColMinStock, app::roundedByMask(graph->property("MinStock").toDouble(), whole));
        l.setNumber(ColAvgCons, app::roundedByMask(graph->property("AvgCons").toDouble(), whole));
        l.setNumber(ColDeliveryTime, graph->property("DownTime").toDouble());
        l.startDate = graph->property("StartDate").toString();
        l.endDate = graph->property("EndDate").toString();
        l.minOrAvg = graph->property("MinStockOrAvg").toBool();
        applyLineRule(l);
    }
    showLine(row);
    refreshTotals();
}

// Searches with empty text. A search that finds nothing leaves the line unchanged.
void frmPODetails::uomLookup(int row)
{
    model::clsUnitOfMeasure uom;
    if (!uom.SearchUOM(QString()))
        return;
    POLine& l = line(row);
    l.uom = uom.Description;
    l.setNumber(ColUOMID, uom.Code);
    showLine(row);
    geList->setCurrentCol(ColUOM);
}

// A cost of zero or less leaves the line's cost unchanged. This includes a picker closed without
// setting ListCost, which reads as 0.
void frmPODetails::costLookup(int row)
{
    POLine& l = line(row);
    if (l.itemId.isEmpty()) {
        Prompt::message(QStringLiteral("You have not entered the item code."), {}, Prompt::Icon::Information,
                        Prompt::Buttons::Ok, this);
        return;
    }
    QWidget* picker = prepareWindow(QLatin1String(CostPicker), {{"Description", l.description}, {"ItemID", l.itemId}});
    if (!picker)
        return;
    showModal(QLatin1String(CostPicker));
    const double cost = picker->property("ListCost").toDouble();
    if (cost <= 0)
        return;
    l.setMoney(ColCost, Money::fromDouble(cost));
    applyLineRule(l);
    showLine(row);
}

// The dialog gets the current packing, units and cost as shown text. Unless it reports isCanceled,
// all three are read back and the line rule is re-run.
void frmPODetails::packingChange(int row)
{
    POLine& l = line(row);
    QWidget* dialog = prepareWindow(QLatin1String(PackingDialog), {{"Packing", cellText(l, ColPacking)},
                                                                   {"Quantity", cellText(l, ColUnits)},
                                                                   {"UnitCost", cellText(l, ColCost)}});
    if (!dialog)
        return;
    showModal(QLatin1String(PackingDialog));
    if (dialog->property("isCanceled").toBool())
        return;
    l.setNumber(ColPacking, app::textValue(dialog->property("Packing").toString()));
    l.setNumber(ColUnits, app::textValue(dialog->property("Quantity").toString()));
    l.setMoney(ColCost, Money::fromDouble(app::textValue(dialog->property("UnitCost").toString())));
    applyLineRule(l);
    showLine(row);
    refreshTotals();
}

// Without manual entry, Add reads requisitions instead. Manual entry reuses the last row while it
// has no item and otherwise grows the grid. It then marks the row "+" and puts the cursor on its
// code column.
void frmPODetails::cmdAdd_Click()
{
    app::GetServerDate();
    if (!manualEntry_) {
        addRequisitionLines();
        return;
    }
    if (!line(lastRow()).itemId.isEmpty())
        setLineRows(geList->rows() + 1);
    const int row = lastRow();
    line(row).marker = QStringLiteral("+");
    geList->setCellText(row, ColMarker, line(row).marker);
    geList->setCurrentCell(row, ColCode);
    geList->setFocus();
}

// A supplier is needed unless the order is EP. If the picker closes without an entry, Process
// follows TheresAdditional on an open order. Sequence numbers count toward a match only at the
// WESK site.
void frmPODetails::addRequisitionLines()
{
    if (!mvarIsEP && (txtSupplierCode->text().isEmpty() || lblSupplierName->text().isEmpty())) {
        Prompt::info(QStringLiteral("You need to select a supplier first."), QStringLiteral("MESSAGE"), this);
        txtSupplierCode->setFocus();
        return;
    }
    if (!openRequisitionPicker()) {
        if (open())
            cmdProcess->setEnabled(TheresAdditional());
        return;
    }
    QWidget* picker = app::WindowRegistry::instance().window(QLatin1String(RequisitionPicker));
    const QString rivNumber = picker->property("RIVNumber").toString();
    const qint64 rivRecord = picker->property("RecordNumber").toLongLong();
    cmdSearch->setEnabled(mvarIsEP);
    const bool wesk = site("WESK");
    const app::clsForOrderCollection& chosen = app::ForOrderItems();
    model::clsItem item;
    for (int i = 1; i <= chosen.Count(); ++i) {
        const std::shared_ptr<app::ForOrder> e = chosen.Item(i);
        // A line of the order that already holds the requisition line takes
        // its packing and quantity; the same item from another requisition
        // line is a line of its own.
        const int found = 1 + lineHoldingRequisitionLine(lines_, e->ItemID, rivRecord, e->OrigItemID,
                                                         wesk ? std::optional<double>(e->SequenceNumber) : std::nullopt);
        // lineHoldingRequisitionLine gives a lines_ index or -1, and the + 1 makes it a row number
        // or 0. For example, 2 becomes row 3, and -1 becomes 0, which leads to a new line.
        if (found) {
            POLine& l = line(found);
            l.setNumber(ColPacking, e->Packing);
            l.setNumber(ColUnits, e->ForOrderQuantity);
            l.masks.insert(ColUnits, QStringLiteral("#####.00"));
            applyLineRule(l);
            showLine(found);
            continue;
        }
        // A new line, in the last row while it has no description.
        if (!line(lastRow()).description.isEmpty())
            setLineRows(geList->rows() + 1);
        const int row = lastRow();
        geList->setCurrentRow(row);
        POLine& l = line(row);
        l = POLine();
        l.marker = QStringLiteral("+");
        l.rivNumber = rivNumber;
        l.setNumber(ColRIVRecord, double(rivRecord));
        l.origItemId = e->OrigItemID;
        l.itemId = e->ItemID;
        l.setNumber(ColUnits, e->ForOrderQuantity);
        l.setNumber(ColPacking, e->Packing);
        l.setMoney(ColCost, Money::fromDouble(app::textValue(e->UnitCost)));
        l.setNumber(ColSequence, e->SequenceNumber);
        l.poNumber = e->PONumber;
        applyLineRule(l);
        showLine(row);
        geList->setCellPicture(row, ColMarker, {});
        if (!item.SearchItem(l.itemId, locationName(), locationId()))
            continue;
        if (lineHoldingRequisitionLine(lines_, item.ItemID(), rivRecord, e->OrigItemID,
                                       wesk ? std::optional<double>(e->SequenceNumber) : std::nullopt, row - 1) >= 0) {
            refuseDuplicate(geList, row, ColCode);
            continue;
        }
        // Passing true keeps the packing and cost the requisition set just above.
        fillItem(row, item, true);
        geList->setCurrentCol(ColUnits);
    }
    // A refused duplicate leaves an empty last row behind.
    if (geList->rows() > 2 && line(lastRow()).itemId.isEmpty())
        setLineRows(geList->rows() - 1);
    // The footer counts every line handed over, not only the one the
    // cursor last entered.
    refreshTotals();
    cmdProcess->setEnabled(true);
    cboPOType->setEnabled(false);
}

} // namespace purchasing
