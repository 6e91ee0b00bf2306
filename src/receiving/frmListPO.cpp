/*
 * Builds the "Purchase Order List" picker on OrderPicker: a search box, the order list and a line
 * grid. loadWindow sets the mode from PONumber. With PONumber empty the order frame is marked red
 * and takes focus. Otherwise the order frame is disabled and the line grid takes focus. Choosing
 * an order calls LoadPOLines, which reads that order's lines by record number. Enter in the search
 * box runs search, which rewrites the box with an order number and reloads the list narrowed to
 * the supplier, location and kind of order. selectOrder copies the order under the list's cursor
 * and the line under the lines' cursor into the hand-back members and closes.
 */
#include "receiving/frmListPO.h"

#include "app/ErrorHandling.h"
#include "app/Session.h"
#include "app/forms/form_helpers.h"
#include "app/shared/SharedWindows.h"
#include "app/shared/checks.h"
#include "app/shared/grid_helpers.h"
#include "app/shared/number_text.h"
#include "receiving/order_lists.h"
#include "receiving/receiving_procedures.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace receiving {

namespace {

// Twips to pixels at 15 twips a pixel, by integer division: 9030 gives 602 and 6045 gives 403.
constexpr int twips(int value) { return value / 15; }

// Red marks the frame the user picks from in the current mode; the other frame takes the palette's
// highlight colour.
const QString PickFrom = QStringLiteral("QGroupBox { color: red; }");
const QString Other = QStringLiteral("QGroupBox { color: palette(highlight); }");

// Six headings, one for each entry of lineColumns and in the same order.
const QString LineFormat = QStringLiteral("<Product Name |>Qty. |>Amount |<Code |<Packing |< SequenceNumber");

// Names the row field copied into each line column and marks which cells are numbers. Indexes 3, 4
// and 5 are the cells selectOrder reads back as code, packing and sequence.
const std::vector<ListColumn>& lineColumns()
{
    static const std::vector<ListColumn> columns{
        {QStringLiteral("ProductName")},          {QStringLiteral("Qty"), CellKind::Number},
        {QStringLiteral("Amount"), CellKind::Number}, {QStringLiteral("Code")},
        {QStringLiteral("Packing"), CellKind::Number}, {QStringLiteral("SequenceNumber"), CellKind::Number}};
    return columns;
}

// A read-only, single-selection table with no row numbers and left-aligned headings.
QTableWidget* newList(const QString& name)
{
    auto* grid = new QTableWidget(0, 0);
    grid->setObjectName(name);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return grid;
}

} // namespace

frmListPO::frmListPO(QWidget* parent)
    : OrderPicker(QStringLiteral("frmListPO"), QLatin1String(Caption), 8, 5, parent)
{
    auto* label = new QLabel(QStringLiteral("Search"));
    label->setObjectName(QStringLiteral("Label1"));
    txtSearch = new QLineEdit;
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    // The search text is held to the length of the order header's Remarks column.
    forms::limitToColumn(txtSearch, QStringLiteral("tbInvPOHeader"), QStringLiteral("Remarks"));
    fraDetails = new QGroupBox(QStringLiteral("&P.O. Details"));
    fraDetails->setObjectName(QStringLiteral("fraDetails"));
    flexMSHDetails = newList(QStringLiteral("flexMSHDetails"));
    app::KeepGridColumnsFitted(flexMSHDetails);
    (new QVBoxLayout(fraDetails))->addWidget(flexMSHDetails);
    chkAll = forms::newCheck(QStringLiteral("chkAll"), QStringLiteral("Include all items?"));

    auto* search = new QHBoxLayout;
    search->addWidget(label);
    search->addWidget(txtSearch, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdRefresh);
    buttons->addWidget(chkAll);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(fraPO, 1);
    layout->addWidget(fraDetails, 1);
    layout->addLayout(buttons);
    // Fixed at 602 by 403 pixels.
    setFixedSize(twips(9030), twips(6045));
    FormatPOListGrid();
    FormatPOLinesGrid();
    app::TrackGridCurrentCell(flexMSHDetails);
    watchKeys();

    // Only AllItems follows the box; loadWindow unticks the box but leaves AllItems as the opener
    // set it.
    connect(chkAll, &QCheckBox::clicked, this, [this](bool on) { AllItems = on; });
    // A double-click selects only in line mode, where PONumber is set, and only while Select is
    // enabled, that is when the order has lines.
    connect(flexMSHDetails, &QTableWidget::cellDoubleClicked, this, [this] {
        if (!PONumber.isEmpty() && cmdOK->isEnabled())
            selectOrder();
    });
}

frmListPO* frmListPO::instance()
{
    return app::sharedWindow<frmListPO>(QStringLiteral("frmListPO"));
}

void frmListPO::loadWindow()
{
    // Runs for each opening; the order list is reloaded before any hand-back value is cleared.
    LoadOpenPOList();
    RecordNumber = 0;
    InvoiceNumber.clear();
    ItemID.clear();
    // Nothing of an earlier choice is handed back by a picker closed
    // without one.
    Packing = 0;
    SequenceNumber = 0;
    chkAll->setChecked(false); // as shown; AllItems stays as the opener set it
    txtSearch->clear();
    // With PONumber empty, the order frame is red and enabled, the button reads "&Select Invoice
    // #" and the order list takes focus. With PONumber set, the line frame is red, the order frame
    // is disabled, the button reads "&Select Item" and the lines take focus.
    const bool orderMode = PONumber.isEmpty();
    fraPO->setStyleSheet(orderMode ? PickFrom : Other);
    fraDetails->setStyleSheet(orderMode ? Other : PickFrom);
    cmdOK->setText(orderMode ? QStringLiteral("&Select Invoice #") : QStringLiteral("&Select Item"));
    fraPO->setEnabled(orderMode);
    if (orderMode)
        flexMSHList->setFocus();
    else
        flexMSHDetails->setFocus();
}

// An empty box brings back the full open list instead of searching for nothing.
void frmListPO::SearchPOList()
{
    const QString text = txtSearch->text();
    if (text.isEmpty()) {
        LoadOpenPOList();
        return;
    }
    // Only the supplier's orders at the location: a report is never tied to
    // another supplier's order.
    showOrders([&] { return sp_Inv_ListPO_Search(app::session().database(), text, SupplierID, LocationID, EP); });
}

// The box is first rewritten with the order number app::GetPONumber finds for the typed text. If
// that lookup fails, the failure is reported, the text stays as typed and the search still runs.
// When the list is left usable, focus moves to it and its current order's lines load, so the lines
// match the order found.
void frmListPO::search()
{
    app::guarded(
        [&] { forms::showWhole(txtSearch, app::GetPONumber(app::session().database(), txtSearch->text())); }, {},
        this);
    SearchPOList();
    if (flexMSHList->isEnabled() && flexMSHList->isVisible()) {
        flexMSHList->setFocus();
        LoadPOLines(currentRecordText());
    }
}

// Reads the lines the same way as the multi-order picker: EP orders use their own procedure, and
// text that is not numeric means record 0. A failed read is reported and yields an empty grid.
void frmListPO::LoadPOLines(const QString& recordNumber)
{
    // Painting is off for the rebuild and turned back on at the end.
    flexMSHDetails->setUpdatesEnabled(false);
    std::vector<db::Row> rows;
    const qint64 record = app::isNumeric(recordNumber) ? app::wholeNumber(app::textValue(recordNumber)) : 0;
    app::guarded(
        [&] {
            db::Database& db = app::session().database();
            rows = EP ? sp_Inv_ListPODetails_EP(db, record) : sp_Inv_ListPODetails(db, record);
        },
        {}, this);
    {
        // The grid's signals are blocked while it is cleared and refilled, so nothing connected to
        // them runs on a half-built grid.
        const QSignalBlocker quiet(flexMSHDetails);
        FormatPOLinesGrid();
        fillRows(flexMSHDetails, rows, lineColumns());
        if (!rows.empty())
            flexMSHDetails->setCurrentCell(0, 0);
    }
    // Only an order with lines can be chosen.
    flexMSHDetails->setEnabled(!rows.empty());
    cmdOK->setEnabled(!rows.empty());
    app::SetGridCellColor(flexMSHDetails, true);
    flexMSHDetails->setUpdatesEnabled(true);
}

void frmListPO::FormatPOLinesGrid()
{
    // Empties the cells and rows, then sets the headings from LineFormat before sizing.
    flexMSHDetails->clear();
    flexMSHDetails->setRowCount(0);
    setFormatString(flexMSHDetails, LineFormat, 7);
    sizeColumns();
}

// Widths come from sevenths of the viewport's width. The name column takes four sevenths, columns
// 5 and 6 a fixed 66 pixels and the rest one seventh; a 700-pixel viewport gives 400 for the name
// and 100 each for columns 1 to 4.
void frmListPO::sizeColumns()
{
    OrderPicker::sizeColumns();
    if (!flexMSHDetails)
        return;
    const int d = qRound(flexMSHDetails->viewport()->width() / 7.0);
    for (int c = 0; c < flexMSHDetails->columnCount(); ++c)
        flexMSHDetails->setColumnWidth(c, c == 0 ? 4 * d : c == 5 || c == 6 ? twips(1000) : d);
    app::FitGridColumns(flexMSHDetails);
}

void frmListPO::selectOrder()
{
    const int order = flexMSHList->currentRow();
    InvoiceNumber = order >= 0 ? cellText(flexMSHList, order, 0) : QString();
    RecordNumber = order >= 0 ? cellValue(flexMSHList, order, 5).toLongLong() : 0;
    const int line = flexMSHDetails->currentRow();
    ItemID = line >= 0 ? cellText(flexMSHDetails, line, 3) : QString();
    Packing = line >= 0 ? cellValue(flexMSHDetails, line, 4).toDouble() : 0;
    SequenceNumber = line >= 0 ? cellValue(flexMSHDetails, line, 5).toDouble() : 0;
    accept();
}

// Return and Enter in the search box run search and are consumed there. Every other event goes on
// to the picker's own filter.
bool frmListPO::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            search();
            return true;
        }
    }
    return OrderPicker::eventFilter(watched, event);
}

} // namespace receiving
