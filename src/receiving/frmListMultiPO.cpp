/*
 * Builds the "List of PO" picker on OrderPicker: the order list above and a ticked line grid
 * below, with the tick rules that decide which lines go back. Choosing an order calls LoadPOLines,
 * which reads the order's detail rows by record number, writes all LineColumns cells of each row
 * and locks every row. Three marker columns drive the ticks: ColTicked holds "*" for a ticked
 * line, ColFixed holds "T" for a line whose tick cannot change, and ColLoaded holds "*" for a line
 * loaded from the order. The picture in ColTick mirrors ColTicked, and markLine keeps marker,
 * picture and lock together. selectOrder copies only the rows marked "*" in ColTicked into
 * ForPOItems, then closes the dialog.
 */
#include "receiving/frmListMultiPO.h"

#include "app/ErrorHandling.h"
#include "app/Session.h"
#include "app/forms/form_helpers.h"
#include "app/shared/GridEntry.h"
#include "app/shared/SharedWindows.h"
#include "app/shared/grid_helpers.h"
#include "app/shared/number_text.h"
#include "receiving/ForPO.h"
#include "receiving/OrderLines.h"
#include "receiving/order_lists.h"
#include "receiving/receiving_procedures.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace receiving {

namespace {

// Twips to pixels at 15 twips a pixel, by integer division: 11000 gives 733 and 7000 gives 466.
constexpr int twips(int value) { return value / 15; }

// The line grid's columns.
enum LineColumn {
    ColTick = 0,     // the tick picture
    ColSequence = 6,
    ColTicked = 12,  // "*" ticked
    ColFixed = 13,   // "T": neither ticked nor unticked
    ColUnitCost = 14, // kept for the line handed back, not shown
    ColLoaded = 15,  // "*" loaded from the order
    // The number of cells written per row by LoadPOLines and read back, in the same order, by
    // selectOrder.
    LineColumns = 17
};

// Seventeen bar-separated headings, one per LineColumns column, where "<" and ">" mark alignment.
// The leading empty heading is the tick column, and the empty ones from column 12 are the marker
// and unit-cost columns.
const QString LineFormat = QStringLiteral("|<Product Name|>Qty.|>Amount|<Code|<Packing|<SequenceNumber|<Deal1|<Deal2|"
                                          "<Discount|<AddDiscount|<Vat|||||<Total NetCost");

} // namespace

frmListMultiPO::frmListMultiPO(QWidget* parent)
    : OrderPicker(QStringLiteral("frmListMultiPO"), QLatin1String(Caption), 9, 6, parent)
{
    fraDetails = new QGroupBox(QStringLiteral("&P.O. Details"));
    fraDetails->setObjectName(QStringLiteral("fraDetails"));
    flexMSHDetails = new app::GridEntry;
    flexMSHDetails->setObjectName(QStringLiteral("flexMSHDetails"));
    (new QVBoxLayout(fraDetails))->addWidget(flexMSHDetails);
    chkCheckAll = forms::newCheck(QStringLiteral("chkCheckAll"), QStringLiteral("Check/Uncheck All"));
    // Starts ticked to match the all-ticked lines and AllItems set true by loadWindow.
    chkCheckAll->setChecked(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkCheckAll);
    buttons->addStretch(1);
    buttons->addWidget(cmdRefresh);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraPO, 2);
    layout->addWidget(fraDetails, 3);
    layout->addLayout(buttons);
    // Fixed at 733 by 466 pixels after integer division of the twips.
    setFixedSize(twips(11000), twips(7000));
    FormatPOListGrid();
    FormatPOLinesGrid();
    watchKeys();

    // clicked passes the check's new state, so every line that is not fixed follows the box.
    connect(chkCheckAll, &QCheckBox::clicked, this, [this](bool on) { checkAll(on); });
    // Every click reaches tickLine, which ignores those outside the tick column.
    connect(flexMSHDetails, &app::GridEntry::clicked, this, [this](int row, int) { tickLine(row); });
    // Entering a loaded or fixed row locks it again, even when ticking it had unlocked it.
    connect(flexMSHDetails, &app::GridEntry::cellEntered, this, [this](int row, int) { lockOnEntry(row); });
}

frmListMultiPO* frmListMultiPO::instance()
{
    // The same shared window is returned on every call, looked up under the window's object name.
    return app::sharedWindow<frmListMultiPO>(QStringLiteral("frmListMultiPO"));
}

// Runs for each opening: the open orders reload and the previous order's number and record are
// cleared, so a picker closed without a choice hands back no order.
void frmListMultiPO::loadWindow()
{
    LoadOpenPOList();
    RecordNumber = 0;
    InvoiceNumber.clear();
    chkCheckAll->setChecked(true);
    AllItems = true;
}

// Rebuilds the line grid for a record number given as text. A failed read is reported by
// app::guarded and leaves rows empty; an empty result disables the grid and returns before cmdOK
// is touched.
void frmListMultiPO::LoadPOLines(const QString& recordNumber)
{
    FormatPOLinesGrid();
    std::vector<db::Row> rows;
    // Text that is not numeric reads as record 0; for example "1045" gives 1045 and "abc" gives 0.
    const qint64 record = app::isNumeric(recordNumber) ? app::wholeNumber(app::textValue(recordNumber)) : 0;
    app::guarded(
        [&] {
            db::Database& db = app::session().database();
            // EP chooses the procedure that reads an EP order's lines.
            rows = EP ? sp_Inv_ListPODetails_EP(db, record) : sp_Inv_ListPODetails(db, record);
        },
        {}, this);
    if (rows.empty()) {
        flexMSHDetails->setEnabled(false);
        return;
    }
    // Hidden and not redrawn while the cells are written, so the grid paints once after the fill.
    flexMSHDetails->setVisible(false);
    flexMSHDetails->setRedraw(false);
    // Row 0 stays the heading row; data lines run from 1 to the number of rows read.
    flexMSHDetails->setRows(int(rows.size()) + 1);
    for (int line = 1; line <= int(rows.size()); ++line) {
        const QStringList cells = chosenLineCells(rows[size_t(line - 1)]);
        for (int c = 0; c < LineColumns; ++c)
            flexMSHDetails->setCellText(line, c, cells.value(c));
        // Every line starts locked whatever its tick. Only markLine unlocks a line, and only when
        // it ticks it.
        flexMSHDetails->setRowLocked(line, true);
    }
    // Only lines loaded from the order and not fixed get a tick picture, drawn from the "*" in
    // ColTicked; the other lines show none.
    for (int line = 1; line < flexMSHDetails->rows(); ++line)
        if (!flexMSHDetails->cellText(line, ColLoaded).isEmpty()
            && flexMSHDetails->cellText(line, ColFixed) != QLatin1String("T"))
            flexMSHDetails->setCellPicture(line, ColTick, app::GridEntry::tickPicture(
                                                              flexMSHDetails->cellText(line, ColTicked) == QLatin1String("*")));
    flexMSHDetails->fitColumns();
    flexMSHDetails->setRedraw(true);
    flexMSHDetails->setVisible(true);
    flexMSHDetails->setEnabled(true);
    // The cursor goes to the first data line.
    flexMSHDetails->setCurrentCell(1, 1);
    // The ticks stay in sight, whatever width the grid had as it was shown.
    flexMSHDetails->view()->horizontalScrollBar()->setValue(0);
    // Reached only when the order has lines, so Select is offered only for an order with something
    // to hand back.
    cmdOK->setEnabled(true);
}

// Cleared to 17 columns and two rows before any read, so a failed or empty read leaves none of the
// previous order's lines.
void frmListMultiPO::FormatPOLinesGrid()
{
    flexMSHDetails->clear();
    flexMSHDetails->setCols(LineColumns);
    flexMSHDetails->setRows(2);
    flexMSHDetails->setFixedCols(0);
    flexMSHDetails->setFormatString(LineFormat);
    sizeColumns();
}

// Splits the grid's width into sevenths. A width of 7000 twips gives 1000 for each column; the
// unit-cost column gets 0 so it takes no room, and columns 5 and 6 get a fixed 1000.
void frmListMultiPO::sizeColumns()
{
    OrderPicker::sizeColumns();
    // This can run before the constructor has created the line grid; the order list is sized in
    // any case.
    if (!flexMSHDetails)
        return;
    const int d = qRound(flexMSHDetails->widthTwips() / 7.0);
    for (int c = 0; c < flexMSHDetails->cols(); ++c)
        flexMSHDetails->setColWidth(c, c == ColUnitCost ? 0 : c == 5 || c == 6 ? 1000 : d);
}

// A ticked line is marked "*" and unlocked; an unticked one has its marker emptied and is locked.
void frmListMultiPO::markLine(int row, bool ticked)
{
    flexMSHDetails->setCellText(row, ColTicked, ticked ? QStringLiteral("*") : QString());
    flexMSHDetails->setCellPicture(row, ColTick, app::GridEntry::tickPicture(ticked));
    flexMSHDetails->setRowLocked(row, !ticked);
}

void frmListMultiPO::tickLine(int row)
{
    // A click counts only in the tick column, on a data row, on a line not marked fixed. An empty
    // ColTicked reads as unticked, so the click flips the line's state.
    if (flexMSHDetails->currentCol() != ColTick || row < 1 || row >= flexMSHDetails->rows()
        || flexMSHDetails->cellText(row, ColFixed) == QLatin1String("T"))
        return;
    markLine(row, flexMSHDetails->cellText(row, ColTicked).isEmpty());
}

// Stores the choice in AllItems and applies it to every line not marked fixed; fixed lines keep
// their marker, picture and lock.
void frmListMultiPO::checkAll(bool ticked)
{
    AllItems = ticked;
    flexMSHDetails->setCurrentCol(ColTick);
    for (int row = 1; row < flexMSHDetails->rows(); ++row)
        if (flexMSHDetails->cellText(row, ColFixed) != QLatin1String("T"))
            markLine(row, ticked);
}

// Loaded or fixed lines are locked again as the cursor enters them.
void frmListMultiPO::lockOnEntry(int row)
{
    if (flexMSHDetails->cellText(row, ColLoaded) == QLatin1String("*")
        || flexMSHDetails->cellText(row, ColFixed) == QLatin1String("T"))
        flexMSHDetails->setRowLocked(row, true);
}

// The order comes from the order list's current row: its number from column 0 and its record
// number from column 5. With no current row both come back empty and 0.
void frmListMultiPO::selectOrder()
{
    const int order = flexMSHList->currentRow();
    const QString poNumber = order >= 0 ? cellText(flexMSHList, order, 0) : QString();
    clsForPOCollection& chosen = ForPOItems();
    // Cleared first, so the collection holds only this selection's ticked lines.
    chosen.clear();
    for (int row = 1; row < flexMSHDetails->rows(); ++row) {
        if (flexMSHDetails->cellText(row, ColTicked) != QLatin1String("*"))
            continue;
        QStringList cells;
        for (int c = 0; c < LineColumns; ++c)
            cells << flexMSHDetails->cellText(row, c);
        // chosenLineOf turns the row's cells, in column order, and the order number into one
        // ForPO.
        const ForPO p = chosenLineOf(cells, poNumber);
        chosen.Add(p.ItemName, p.ItemID, p.Packing, p.POQty, p.PONumber, p.UnitCost, p.Deal1, p.Deal2, p.Discount,
                   p.addDiscount, p.VatInclusive, p.SequenceNumber, {}, p.TotalNetCost, p.TotalCost);
    }
    InvoiceNumber = poNumber;
    // Read as a whole number from the text; for example "1045" gives 1045.
    RecordNumber = order >= 0 ? app::wholeNumber(app::textValue(cellText(flexMSHList, order, 5))) : 0;
    TheresEntry = true;
    accept();
}

} // namespace receiving
