/*
 * Lists a month's RIVs for a location and supplier, shows the chosen one's lines in an editable
 * grid with tick boxes, and hands the ticked lines back through app::ForOrderItems(). loadWindow
 * sets the month and calls loadLines, which fills the RIV list and then, for its current RIV, the
 * details grid and the other-suppliers list; choosing another RIV repeats the last two through
 * chooseRequisition. The grid draws rows_, which ticks and edits change through the shared picker
 * rules before showRow redraws the row. loading_ is raised while code moves the list's current
 * cell or the date, so the signal handlers do not reload. cmdOK_Click replaces the collection's
 * contents with the ticked rows, records the RIV and accepts.
 */
#include "requisitions/frmListRIV.h"

#include "app/ErrorHandling.h"
#include "app/Prompt.h"
#include "app/ScreenFit.h"
#include "app/Session.h"
#include "app/Startup.h"
#include "app/forms/form_helpers.h"
#include "app/reports/ReportProgress.h"
#include "app/shared/ForOrderItems.h"
#include "app/shared/GridEntry.h"
#include "app/shared/number_text.h"

#include <QCheckBox>
#include <QScrollBar>
#include <QTableView>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <climits>
#include <cmath>

namespace requisitions {

namespace {

// Row backgrounds: parent generic rows, lines already on a PO, and lines the order already holds;
// the first two also appear as swatches in the legend.
const QColor ParentColour(0xC0, 0xFF, 0xC0);
const QColor OnOrderColour(0xC0, 0xC0, 0xFF);
const QColor OrderLineColour(0xFF, 0xC0, 0xC0);

// The window as designed, its other items hidden, and its height with them
// shown.
const QSize Collapsed(1000, 420);
// cmdOpen_Click switches between this height and Collapsed's while the window is open; the width
// stays as the user left it.
constexpr int ExpandedHeight = 640;

// What the row of a line the order cannot take says.
QString cannotBeOrdered(const PickerRow& r)
{
    return QStringLiteral("cannot be ordered: %1").arg(r.notOrderable);
}

// A read-only table with one column per heading, no row numbers, selecting one whole row at a
// time; it gets its parent once added to a layout.
QTableWidget* newList(const QString& name, const QStringList& headings)
{
    auto* t = new QTableWidget(0, int(headings.size()));
    t->setObjectName(name);
    t->setHorizontalHeaderLabels(headings);
    t->verticalHeader()->setVisible(false);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    return t;
}

// Any item already in the cell is replaced; the table owns the new item.
void put(QTableWidget* t, int row, int col, const QString& text)
{
    t->setItem(row, col, new QTableWidgetItem(text));
}

} // namespace

frmListRIV::frmListRIV(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmListRIV"));
    setWindowTitle(QStringLiteral("List RIV"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Its top goes to the middle of the screen at every "View Other Items"
    // and "Hide Other Items", wherever the user moved it.
    app::centreAsItResizes(this);
    buildControls();
}

void frmListRIV::buildControls()
{
    dp = forms::newDateBox(QStringLiteral("dp"));
    dp->setDisplayFormat(QStringLiteral("MM/yyyy"));
    // The hidden column 1 holds each RIV's record number, which currentRecord reads back.
    flexMSHRIV = newList(QStringLiteral("flexMSHRIV"), {QStringLiteral("RIV #"), QString()});
    flexMSHRIV->setColumnHidden(1, true);
    flexMSHRIV->horizontalHeader()->setStretchLastSection(true);
    flexMSHRIV->setFixedWidth(130);
    auto* fraList = new QGroupBox(QStringLiteral("RIV List"));
    auto* inList = new QVBoxLayout(fraList);
    inList->addWidget(dp);
    inList->addWidget(flexMSHRIV, 1);

    flexMSHDetails = new app::GridEntry;
    flexMSHDetails->setObjectName(QStringLiteral("flexMSHDetails"));
    auto* fraDetails = new QGroupBox(QStringLiteral("RIV Details"));
    (new QVBoxLayout(fraDetails))->addWidget(flexMSHDetails);

    cmdOpen = forms::newButton(QStringLiteral("cmdOpen"), QStringLiteral("View Other Items"));
    chkCheckAll = forms::newCheck(QStringLiteral("chkCheckAll"), QStringLiteral("Check/Uncheck All"));
    cmdOK = forms::newButton(QStringLiteral("cmdOK"), QStringLiteral("&OK"));
    cmdClose = forms::newButton(QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOpen);
    buttons->addWidget(chkCheckAll);
    buttons->addWidget(forms::newSwatch(OnOrderColour));
    buttons->addWidget(new QLabel(QStringLiteral("Item already have PO")));
    buttons->addWidget(forms::newSwatch(ParentColour));
    buttons->addWidget(new QLabel(QStringLiteral("Parent Generic Name")));
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdClose);

    geList = newList(QStringLiteral("geList"),
                     {QString(), QStringLiteral("Code"), QStringLiteral("GL Code"), QStringLiteral("Description"),
                      QStringLiteral("SupplierID"), QStringLiteral("Supplier Name"), QStringLiteral("For Order"),
                      QStringLiteral("Packing")});
    geList->setColumnWidth(3, 220);
    geList->setColumnWidth(5, 200);
    fraOther = new QGroupBox(QStringLiteral("RIV Other Details (Click Supplier ID to change Supplier)"));
    (new QVBoxLayout(fraOther))->addWidget(geList);
    fraOther->hide();

    auto* top = new QHBoxLayout;
    top->addWidget(fraList);
    top->addWidget(fraDetails, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    layout->addWidget(fraOther, 1);
    resize(Collapsed);

    // A click reloads the lines even on the row already current; moving with the keys reloads only
    // on a real change, and not while loading_ is raised by code moving the cell, so LoadHeader's
    // own setCurrentCell does not load a second time.
    connect(flexMSHRIV, &QTableWidget::cellClicked, this,
            [this](int row, int) { app::guarded([&] { chooseRequisition(row); }, {}, this); });
    connect(flexMSHRIV, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        if (!loading_ && row >= 0 && row != previous)
            app::guarded([&] { chooseRequisition(row); }, {}, this);
    });
    // A new month reloads the list; loadWindow raises loading_ while it sets the date because it
    // calls loadLines itself just after.
    connect(dp, &QDateEdit::dateChanged, this, [this] {
        if (!loading_)
            app::guarded([&] { loadLines(); }, {}, this);
    });
    connect(flexMSHDetails, &app::GridEntry::clicked, this, [this](int row, int col) {
        if (col == ColTick)
            tickRow(row);
    });
    connect(flexMSHDetails, &app::GridEntry::keyDown, this, [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Space && flexMSHDetails->currentCol() == ColTick)
            tickRow(flexMSHDetails->currentRow());
    });
    // cancel is passed by reference so the handler's answer reaches the grid.
    connect(flexMSHDetails, &app::GridEntry::beforeEdit, this,
            [this](int row, int col, bool& cancel) { beforeEdit(row, col, cancel); });
    connect(flexMSHDetails, &app::GridEntry::validateCell, this,
            [this](int row, int col, bool& cancel) { validateCell(row, col, cancel); });
    connect(flexMSHDetails, &app::GridEntry::cellEntered, this, [this](int, int) { refreshOK(); });
    // Column 4 holds the supplier ID (LoadOtherDetails writes from column 1), so only a click on
    // it offers the change.
    connect(geList, &QTableWidget::cellClicked, this, [this](int row, int col) {
        if (col == 4)
            app::guarded([&] { changeSupplier(row); }, {}, this);
    });
    connect(chkCheckAll, &QCheckBox::clicked, this, [this] { chkCheckAll_Click(); });
    connect(cmdOpen, &QPushButton::clicked, this, [this] { cmdOpen_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { app::guarded([&] { cmdOK_Click(); }, {}, this); });
    // Closing leaves TheresEntry false, as loadWindow set it.
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

void frmListRIV::loadWindow()
{
    // The results start empty, so a window closed without OK reports no entry.
    TheresEntry = false;
    RIVNumber.clear();
    RecordNumber = 0;
    setWindowTitle(Title.isEmpty() ? QStringLiteral("List RIV") : Title);
    chkCheckAll->setChecked(true);
    // Every opening is the first: closed with its other items in view, it
    // opens without them, at its own size.
    fraOther->hide();
    cmdOpen->setText(QStringLiteral("View Other Items"));
    resize(Collapsed);
    // A failure here is shown and the window stays usable, with whatever was loaded so far.
    app::guarded([&] {
        // The month is the server's unless the order names its own.
        app::GetServerDate();
        const QDate start = PRDate.isValid() ? PRDate.date() : app::session().ServerDate.date();
        // Raised so dateChanged does not run loadLines before the call below.
        loading_ = true;
        dp->setDate(start);
        loading_ = false;
        loadLines();
    }, {}, this);
}

void frmListRIV::loadLines()
{
    LoadHeader();
    // Read after LoadHeader has made the first RIV current; 0 when the month has none, which
    // leaves the details and the other list empty.
    const qint64 record = currentRecord();
    LoadDetails(record);
    LoadOtherDetails(record);
}

void frmListRIV::LoadHeader()
{
    db::Database& db = app::session().database();
    const std::vector<db::Row> list = EP ? sp_Inv_List_RIV_EP(db, dp->date(), LocationID, SupplierID)
                                         : sp_Inv_List_RIV(db, dp->date(), LocationID, SupplierID);
    loading_ = true;
    // Emptied before sizing so no row keeps items from the previous month.
    flexMSHRIV->setRowCount(0);
    flexMSHRIV->setRowCount(int(list.size()));
    for (int r = 0; r < int(list.size()); ++r) {
        put(flexMSHRIV, r, 0, list[r].text(QStringLiteral("RIV #")));
        put(flexMSHRIV, r, 1, QString::number(list[r].integer(QStringLiteral("RecordNumber"))));
    }
    // Made current under loading_, so currentCellChanged does not run chooseRequisition; loadLines
    // loads that RIV's lines itself.
    if (!list.empty())
        flexMSHRIV->setCurrentCell(0, 0);
    loading_ = false;
}

qint64 frmListRIV::currentRecord() const
{
    // With no current row (-1) there is no item and the result is 0, the value that means no RIV.
    const QTableWidgetItem* item = flexMSHRIV->item(flexMSHRIV->currentRow(), 1);
    return item ? item->text().toLongLong() : 0;
}

void frmListRIV::chooseRequisition(int listRow)
{
    // Guards against -1, which changeSupplier passes when the list has no current row.
    if (listRow < 0 || listRow >= flexMSHRIV->rowCount())
        return;
    // Moved under loading_ so currentCellChanged does not call back into this method.
    if (flexMSHRIV->currentRow() != listRow) {
        loading_ = true;
        flexMSHRIV->setCurrentCell(listRow, 0);
        loading_ = false;
    }
    LoadDetails(currentRecord());
    LoadOtherDetails(currentRecord());
}

void frmListRIV::LoadDetails(qint64 record)
{
    app::WaitCursor wait;
    db::Database& db = app::session().database();
    // Record 0 runs no query and gives an empty grid.
    const std::vector<db::Row> lines =
        record == 0 ? std::vector<db::Row>{}
                    : (EP ? sp_Inv_List_RIV_Details_EP(db, record, SupplierID)
                          : sp_Inv_List_RIV_Details(db, record, SupplierID, LocationID));
    // Passed two lookups it may call: the GL-code items of a generic at a location, and an item's
    // list cost, 0 where the master has none.
    rows_ = buildPickerRows(
        lines,
        [&](const QString& generic, const QString& location) {
            return EP ? sp_Inv_List_RIV_Details_GLCode_Only_EP(db, generic, location)
                      : sp_Inv_List_RIV_Details_GLCode_Only(db, generic, location, SupplierID);
        },
        [&](const QString& item) {
            return db.scalar(QStringLiteral("SELECT COALESCE(ListCost, 0) FROM tbInvMaster WHERE ItemID = ?"), {item})
                .toDouble();
        });
    // The order's own lines show as chosen, with its quantities.
    std::vector<OrderLineMark> marks;
    const app::clsForOrderCollection& held = app::ForOrderItems();
    // The collection counts from 1, so Item(1) to Item(Count()) covers it all.
    for (int i = 1; i <= held.Count(); ++i) {
        const auto e = held.Item(i);
        marks.push_back({e->ItemID, e->ForOrderQuantity, e->Packing, e->RIVRecordNumber, e->OrigItemID});
    }
    markOrderLines(rows_, record, marks);
    showRows();
}

void frmListRIV::showRows()
{
    app::GridEntry* g = flexMSHDetails;
    g->setRedraw(false);
    g->clear();
    g->setCols(Columns);
    g->setFormatString(QStringLiteral("  |<Description |<Code |>For Order |>Requested |>%  |>Packing |>PO Qty |<PO # "
                                      "|<Generic |<GenericID |Check Mark |Qty Total |Parent |UnitCost | Sequence #"));
    g->setCellText(0, ColUnitCost, QStringLiteral("Unit Cost"));
    // Grid row 0 holds the headings, so data rows are 1 to rows_.size().
    g->setRows(int(rows_.size()) + 1);
    const int w = 1000;
    const QList<QPair<int, int>> widths{{ColTick, 300},   {ColDescription, 4 * w - 400}, {ColCode, w},
                                        {ColForOrder, w}, {ColRequested, w},            {ColPacking, w},
                                        {ColPOQty, w},    {ColPONumber, w},             {ColUnitCost, w}};
    // Every column is first set to zero width, so only those listed below show; the rest keep data
    // for the code without taking room.
    for (int c = 0; c < Columns; ++c)
        g->setColWidth(c, 0);
    for (const auto& [c, width] : widths)
        g->setColWidth(c, width);
    // Only For Order, Packing and Unit Cost can be edited; every other column is locked.
    for (int c = 0; c < Columns; ++c)
        g->setColLocked(c, c != ColForOrder && c != ColPacking && c != ColUnitCost);
    g->setColEditType(ColForOrder, app::GridEntry::WholeNumber);
    g->setColMaxLength(ColForOrder, 12);
    g->setColEditType(ColPacking, app::GridEntry::WholeNumber);
    g->setColEditType(ColUnitCost, app::GridEntry::Decimal);
    for (int i = 0; i < int(rows_.size()); ++i)
        showRow(i);
    // Every heading whole ("Requested" among them) at any font.
    g->fitColumns({{ColForOrder, QStringLiteral("99999")}, {ColRequested, QStringLiteral("99999")}});
    // Row 1 is the first data row.
    if (!rows_.empty())
        g->setCurrentCell(1, ColDescription);
    // The lines start at their tick boxes: set before the window has its
    // width, the current cell scrolled them out of sight.
    g->view()->horizontalScrollBar()->setValue(0);
    g->setRedraw(true);
    refreshOK();
}

void frmListRIV::showRow(int i)
{
    if (i < 0 || i >= int(rows_.size()))
        return;
    const PickerRow& r = rows_[i];
    app::GridEntry* g = flexMSHDetails;
    // The grid row is one past the index because of the heading row.
    const int row = i + 1;
    const bool parent = r.kind == PickerRowKind::Parent;
    // A tick box is offered only on orderable lines that are neither parents nor already on a PO;
    // a ticked row shows its mark whatever these say.
    const bool tickBox = !parent && !r.onOrder && r.notOrderable.isEmpty();
    // One text per grid column, in column order; a requested or PO quantity of zero shows blank.
    const QStringList cells{r.ticked ? QStringLiteral("\u2611") : (tickBox ? QStringLiteral("\u2610") : QString()),
                            r.notOrderable.isEmpty() ? r.description : r.description + QStringLiteral(" - ") +
                                                                             cannotBeOrdered(r),
                            r.code,
                            r.forOrder,
                            r.requested > 0 ? app::generalNumber(r.requested) : QString(),
                            r.percent,
                            r.packing,
                            r.poQty > 0 ? app::generalNumber(r.poQty) : QString(),
                            r.poNumber,
                            r.generic,
                            r.genericId,
                            r.ticked ? QStringLiteral("*") : QString(),
                            app::generalNumber(r.qtyTotal),
                            r.ticked ? QStringLiteral("*") : QString(),
                            parent ? QStringLiteral("T") : QString(),
                            QString(),
                            QString(),
                            r.onOrder ? QStringLiteral("*") : QString(),
                            r.unitCost,
                            r.sequence ? QString::number(r.sequence) : QString()};
    for (int c = 0; c < Columns; ++c)
        g->setCellText(row, c, cells.at(c));
    // r.locked() decides whether the whole row takes edits, over the column locks.
    g->setRowLocked(row, r.locked());
    // Precedence: a parent row takes its colour first, then a line on a PO, then a line from the
    // order; any other row gets QColor().
    const QColor colour = parent ? ParentColour : r.onOrder ? OnOrderColour : r.markedFromOrder ? OrderLineColour : QColor();
    // Parent rows are coloured across the tick column too; other rows leave their tick cell
    // uncoloured.
    for (int c = parent ? 0 : 1; c < Columns; ++c)
        g->setCellBackColor(row, c, colour);
}

void frmListRIV::LoadOtherDetails(qint64 record)
{
    const std::vector<db::Row> other =
        record == 0 ? std::vector<db::Row>{} : sp_Inv_List_RIV_OtherSupplier(app::session().database(), record, SupplierID);
    geList->setRowCount(0);
    geList->setRowCount(int(other.size()));
    // Column 0 stays blank, so Code lands in 1, SupplierID in 4 and SupplierName in 5, the columns
    // changeSupplier reads.
    const char* columns[] = {"Code", "GLCode", "Description", "SupplierID", "SupplierName", "ForOrder", "Packing"};
    for (int r = 0; r < int(other.size()); ++r)
        for (int c = 0; c < 7; ++c)
            put(geList, r, c + 1, other[r].text(QLatin1String(columns[c])));
}

void frmListRIV::refreshOK()
{
    // OK needs at least one RIV in the list and rows that EntryOK accepts.
    cmdOK->setEnabled(flexMSHRIV->rowCount() > 0 && EntryOK(rows_));
}

void frmListRIV::tickRow(int gridRow)
{
    // Grid row 1 is rows_[0]; the heading row gives -1 and is ignored.
    const int i = gridRow - 1;
    if (i < 0 || i >= int(rows_.size()))
        return;
    // A line the order cannot take says why and stays unticked.
    if (!rows_[i].notOrderable.isEmpty()) {
        app::Prompt::message(QStringLiteral("%1 %2.").arg(rows_[i].code, cannotBeOrdered(rows_[i])),
                             QStringLiteral("MESSAGE"), app::Prompt::Icon::Information, app::Prompt::Buttons::Ok, this);
        return;
    }
    // setTicked reports whether the row changed; only then is it redrawn.
    if (setTicked(rows_, i, !rows_[i].ticked))
        showRow(i);
    refreshOK();
}

void frmListRIV::chkCheckAll_Click()
{
    // The box's state after the click is applied to every row; setTicked decides which rows take
    // it.
    const bool tick = chkCheckAll->isChecked();
    for (int i = 0; i < int(rows_.size()); ++i)
        if (setTicked(rows_, i, tick))
            showRow(i);
    refreshOK();
}

void frmListRIV::cmdOpen_Click()
{
    // Each click flips the other items between shown and hidden.
    const bool open = !fraOther->isVisible();
    fraOther->setVisible(open);
    cmdOpen->setText(open ? QStringLiteral("Hide Other Items") : QStringLiteral("View Other Items"));
    // Placed again in the middle of what the desktop's panels leave, whole
    // (its top; its left stays where it is).
    resize(width(), open ? ExpandedHeight : Collapsed.height());
}

void frmListRIV::beforeEdit(int row, int col, bool&)
{
    // Typing over a zero starts from an empty cell; any other figure is
    // kept (a unit cost of 0.75 included).
    const QString cell = flexMSHDetails->cellText(row, col);
    // For example "0.00" with the edit text still equal to the cell, nothing typed yet, is
    // cleared; "0.75" is kept because its value is not zero.
    if (!cell.trimmed().isEmpty() && app::textValue(cell) == 0 && flexMSHDetails->editText() == cell)
        flexMSHDetails->setEditText(QString());
}

void frmListRIV::validateCell(int row, int col, bool& cancel)
{
    const int i = row - 1;
    // The heading row and parent rows take no edits here.
    if (i < 0 || i >= int(rows_.size()) || rows_[i].kind == PickerRowKind::Parent)
        return;
    const QString text = flexMSHDetails->editText();
    // Each edit rule rewrites rows_[i] from the text; the unit cost is only trimmed and stored.
    if (col == ColForOrder)
        editForOrder(rows_, i, text);
    else if (col == ColPercent)
        editPercent(rows_, i, text);
    else if (col == ColPacking)
        editPacking(rows_, i, text);
    else if (col == ColUnitCost)
        rows_[i].unitCost = text.trimmed();
    else
        return;
    // The row shows what the rule made of the text, and its group's %.
    showRow(i);
    showRow(GetGenericRow(rows_, i));
    // The editor takes the text the row now shows, so the grid keeps the rule's value rather than
    // what was typed.
    flexMSHDetails->setEditText(flexMSHDetails->cellText(row, col));
    cancel = false;
    refreshOK();
}

void frmListRIV::cmdOK_Click()
{
    // A value still being typed is committed and validated before the check below.
    flexMSHDetails->commitEdit();
    if (!EntryOK(rows_)) {
        app::Prompt::message(QStringLiteral("Transaction cannot continue because a selected item has no quantity.  "
                                            "Please check the FOR ORDER column."),
                             QStringLiteral("MESSAGE"), app::Prompt::Icon::Information, app::Prompt::Buttons::Ok, this);
        return;
    }
    const int current = flexMSHRIV->currentRow();
    RecordNumber = currentRecord();
    // The RIV number comes from column 0 of the current row, empty when there is none.
    RIVNumber = current >= 0 && flexMSHRIV->item(current, 0) ? flexMSHRIV->item(current, 0)->text() : QString();
    app::clsForOrderCollection& items = app::ForOrderItems();
    // Removed from the last position down, one-based, until the collection is empty.
    while (items.Count() > 0)
        items.Remove(items.Count());
    const QDateTime now = QDateTime::currentDateTime();
    for (const PickerRow& r : rows_) {
        if (!r.ticked)
            continue;
        // The % is rounded to the nearest whole number and held within int range before the cast:
        // "12.6" gives 13, and a figure past INT_MAX gives INT_MAX.
        const double percent = std::clamp(std::nearbyint(app::textValue(r.percent)), double(INT_MIN), double(INT_MAX));
        // Each ticked row becomes one entry carrying this RIV's record number, so the caller can
        // tell which RIV it came from.
        items.Add(r.description, {}, r.genericId, r.code, now, now, app::textValue(r.packing), 0, 0, 0, 0, 0,
                  app::textValue(r.forOrder), int(percent), r.poQty, r.poNumber, RecordNumber, r.origItemId, {},
                  app::textValue(r.unitCost), double(r.sequence));
    }
    // The only place TheresEntry becomes true.
    TheresEntry = true;
    accept();
}

void frmListRIV::changeSupplier(int otherRow)
{
    if (otherRow < 0 || otherRow >= geList->rowCount())
        return;
    // Without master file rights the user is told so and nothing changes.
    if (!app::session().rights.isMaster) {
        app::Prompt::message(QStringLiteral("Only a user with master file rights may change an item's supplier."),
                             QStringLiteral("MESSAGE"), app::Prompt::Icon::Information, app::Prompt::Buttons::Ok, this);
        return;
    }
    // An empty cell reads as an empty string.
    const auto text = [&](int c) { return geList->item(otherRow, c) ? geList->item(otherRow, c)->text() : QString(); };
    if (app::Prompt::message(QStringLiteral("Do you want to change supplier from %1 to %2?").arg(text(5), Title), {},
                             app::Prompt::Icon::Question, app::Prompt::Buttons::YesNo, this) != app::Prompt::Answer::Yes)
        return;
    // The item code in column 1 moves to this window's SupplierID; a count of 0 means no item
    // matched.
    if (changeItemSupplier(app::session().database(), text(1), SupplierID) == 0) {
        app::Prompt::message(QStringLiteral("The supplier of %1 was not changed: the item no longer exists.").arg(text(1)),
                             QStringLiteral("MESSAGE"), app::Prompt::Icon::Information, app::Prompt::Buttons::Ok, this);
        return;
    }
    // The current RIV is reloaded so both grids show the new supplier.
    chooseRequisition(flexMSHRIV->currentRow());
}

} // namespace requisitions
