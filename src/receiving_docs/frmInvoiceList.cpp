/*
 * Builds the invoice picker: an upper grid of a supplier's documents and a lower grid of the
 * current document's lines, both filled from stored procedures. The opener sets the public inputs
 * and calls loadWindow, which picks one of three document queries, fills the upper grid with its
 * signals blocked and then loads the first document's lines itself. After that, moving the upper
 * grid's current row reloads the lines by the hidden record number in column 5. Select copies the
 * current document and line cells into the public outputs and accepts, reject clears the choice,
 * and done drops the date range on every close.
 */
#include "receiving_docs/frmInvoiceList.h"

#include "app/Session.h"
#include "app/forms/ListingModel.h"
#include "app/forms/form_helpers.h"
#include "app/shared/grid_helpers.h"
#include "app/shell/WindowOpener.h"
#include "receiving_docs/receiving_docs_procedures.h"
#include "receiving_docs/text_values.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

namespace receiving_docs {

namespace {

using app::shell::twips;

// Column 5 holds the record number: loadWindow hides it, and LoadInvoiceDetails and Select read it
// back to tell apart documents that share a number.
const QStringList DocumentHeadings{QStringLiteral("Invoice #"), QStringLiteral("Date"),    QStringLiteral("Amount"),
                                   QStringLiteral("P.O. #"),    QStringLiteral("R.I.V #"), QStringLiteral("RecordNumber")};
// Select depends on this order: quantity in 1, total cost in 2, item code in 3, lot in 4, expiry
// in 5 and packing in 6. Net Cost in column 7 is never read.
const QStringList LineHeadings{QStringLiteral("Item Name"),  QStringLiteral("Quantity"),    QStringLiteral("Total Cost"),
                               QStringLiteral("Item Code"),  QStringLiteral("Lot Number"),  QStringLiteral("Expiry Date"),
                               QStringLiteral("Packing"),    QStringLiteral("Net Cost")};

// The documents with their amounts right-aligned, in money's two decimals.
class DocumentRows : public forms::ListingModel {
public:
    using ListingModel::ListingModel;
    // Only column 2 is reformatted, and its display text is the stored value read as a double with
    // two decimals: 1234.5 shows as 1234.50, and text that is not a number shows as 0.00. Every
    // other role and column falls through to the base model.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (index.column() == 2) {
            if (role == Qt::TextAlignmentRole)
                return int(Qt::AlignRight | Qt::AlignVCenter);
            if (role == Qt::DisplayRole)
                return QString::number(valueAt(index.row(), 2).toDouble(), 'f', 2);
        }
        return ListingModel::data(index, role);
    }
};

// Falls back to row 0 when the grid has no current cell, so Select still reads the first row if
// the user never clicked.
QString cell(const forms::ListingModel* model, const QTableView* grid, int column)
{
    const int row = grid->currentIndex().isValid() ? grid->currentIndex().row() : 0;
    return model->textAt(row, column);
}

void setCaptionColour(QGroupBox* frame, const QString& colour)
{
    // The style sheet replaces any earlier one on the frame, so each call sets the whole caption
    // state.
    frame->setStyleSheet(QStringLiteral("QGroupBox::title { color: %1; }").arg(colour));
}

} // namespace

frmInvoiceList::frmInvoiceList(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmInvoiceList"));
    setWindowTitle(QStringLiteral("Invoice Information"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    documents_ = new DocumentRows(this);
    lines_ = new forms::ListingModel(this);
    flexMSHInvoice = forms::newGrid(QStringLiteral("flexMSHInvoice"), documents_);
    flexInvDetails = forms::newGrid(QStringLiteral("flexInvDetails"), lines_);
    for (QTableView* g : {flexMSHInvoice, flexInvDetails}) {
        g->setWordWrap(false);
        app::TrackGridCurrentCell(g);
        // Double-clicks reach eventFilter through the viewports, where the mode decides which
        // grid's double-click selects.
        g->viewport()->installEventFilter(this);
    }
    fraInvoice_ = new QGroupBox(QStringLiteral("Invoice List"));
    fraInvoice_->setObjectName(QStringLiteral("fraInvoice"));
    (new QVBoxLayout(fraInvoice_))->addWidget(flexMSHInvoice);
    fraDetails_ = new QGroupBox(QStringLiteral("Invoice Details"));
    fraDetails_->setObjectName(QStringLiteral("fraDetails"));
    (new QVBoxLayout(fraDetails_))->addWidget(flexInvDetails);

    cmdSelect = forms::newButton(QStringLiteral("cmdSelect"), QStringLiteral("&Select Invoice #"));
    cmdCancel = forms::newButton(QStringLiteral("cmdCancel"), QStringLiteral("&Close"));
    connect(cmdSelect, &QPushButton::clicked, this, &frmInvoiceList::Select);
    connect(cmdCancel, &QPushButton::clicked, this, &frmInvoiceList::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraInvoice_);
    layout->addWidget(fraDetails_);
    layout->addLayout(buttons);
    resize(twips(10500), twips(7000));

    // A change of row reloads the lines. loadWindow blocks this signal while refilling and calls
    // LoadInvoiceDetails itself.
    connect(flexMSHInvoice->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { LoadInvoiceDetails(); });
}

void frmInvoiceList::loadWindow()
{
    // The mode is fixed at load time from the opener's InvoiceNum: a given number means the user
    // picks a line, not a document.
    lineMode_ = !InvoiceNum.isEmpty();
    documents_->setRows(DocumentHeadings, {});
    lines_->setRows(LineHeadings, {});
    ItemID.clear();
    ExpirationDate.clear();
    LotNumber.clear();
    NetCost = 0;

    db::Database& db = app::session().database();
    std::vector<db::Row> rows;
    // A full date range takes priority over the other queries. Without one, a single site uses the
    // variant that also passes PU_Type.
    if (!StartDate.isEmpty() && !EndDate.isEmpty())
        rows = sp_Inv_InvoiceListBasedOnSupplierWithTransDate(db, SupplierID, LocationID, InvoiceNum, SummaryCode,
                                                              StartDate, EndDate);
    else if (app::session().hospital.ClientName == QLatin1String("HOV"))
        rows = sp_Inv_InvoiceListBasedOnSupplier_New(db, SupplierID, LocationID, InvoiceNum, SummaryCode, PU_Type);
    else
        rows = sp_Inv_InvoiceListBasedOnSupplier(db, SupplierID, LocationID, InvoiceNum, SummaryCode);
    if (lineMode_) {
        // Two reports of the supplier may share the number: the one whose
        // record number the opener gives is the one whose lines are offered.
        std::vector<db::Row> given;
        std::copy_if(rows.begin(), rows.end(), std::back_inserter(given), [this](const db::Row& r) {
            // A RecordNumber of 0 or less matches nothing, so the full list stands.
            return RecordNumber > 0 && r.integer(QStringLiteral("RecordNumber")) == RecordNumber;
        });
        // If the given record number is not in the list, all returned rows are kept rather than
        // showing none.
        if (!given.empty())
            rows = given;
    }

    // Each of the five visible columns gets a fifth of the grid's width. Before layout the width
    // can be 0, so a fixed twip width is used instead.
    const int w = flexMSHInvoice->width() > 0 ? flexMSHInvoice->width() / 5 : twips(2000);
    cmdSelect->setEnabled(!rows.empty());
    {
        // Blocking currentRowChanged during the reset means the lines are loaded once below, not
        // once per model signal.
        const QSignalBlocker quiet(flexMSHInvoice->selectionModel());
        documents_->setRows(DocumentHeadings, rows);
    }
    for (int c = 0; c < 5; ++c)
        flexMSHInvoice->setColumnWidth(c, c == 1 ? w - 20 : w);
    flexMSHInvoice->setColumnHidden(5, true);
    // With rows, the first document becomes current and its lines load. With none, the lower grid
    // keeps the empty headings set at the top.
    if (!rows.empty()) {
        flexMSHInvoice->setCurrentIndex(documents_->index(0, 0));
        LoadInvoiceDetails();
    }

    cmdSelect->setText(lineMode_ ? QStringLiteral("&Select Item") : QStringLiteral("&Select Invoice #"));
    // Red marks the grid the user chooses from in the current mode.
    setCaptionColour(fraInvoice_, lineMode_ ? QStringLiteral("palette(highlight)") : QStringLiteral("red"));
    setCaptionColour(fraDetails_, lineMode_ ? QStringLiteral("red") : QStringLiteral("palette(highlight)"));
    // In line mode the document is given and cannot change.
    fraInvoice_->setEnabled(!lineMode_);
}

void frmInvoiceList::LoadInvoiceDetails()
{
    // With no documents there is no record number to read, so the lines are emptied.
    if (documents_->rowCount() == 0) {
        lines_->setRows(LineHeadings, {});
        return;
    }
    // The lines of the document under the cursor, by its record number: two
    // documents may carry one number.
    const qint64 record = qint64(leadingValue(cell(documents_, flexMSHInvoice, 5)));
    // Replaces the whole line list and makes the first line current, so Select has a line even
    // without a click.
    lines_->setRows(LineHeadings, sp_Inv_InvoiceListDetails(app::session().database(), record));
    if (lines_->rowCount() > 0)
        flexInvDetails->setCurrentIndex(lines_->index(0, 0));
}

void frmInvoiceList::Select()
{
    // For a receiving report, column 0 is the invoice number. For any other kind, column 0 goes to
    // DocNum and InvoiceNum takes column 3. Either way InvoiceNum is filled, and the opener tests
    // it for a choice.
    if (SummaryCode == QLatin1String("PU")) {
        InvoiceNum = cell(documents_, flexMSHInvoice, 0).trimmed();
    } else {
        DocNum = cell(documents_, flexMSHInvoice, 0).trimmed();
        InvoiceNum = cell(documents_, flexMSHInvoice, 3).trimmed();
    }
    // The record number pins the exact document, since invoice numbers can repeat.
    RecordNumber = qint64(leadingValue(cell(documents_, flexMSHInvoice, 5)));
    ItemID = cell(lines_, flexInvDetails, 3).trimmed();
    ExpirationDate = cell(lines_, flexInvDetails, 5);
    LotNumber = cell(lines_, flexInvDetails, 4);
    // Quantity, total and packing are read through leadingValue from the shown text, and packing
    // is truncated to an int.
    Quantity = leadingValue(cell(lines_, flexInvDetails, 1));
    // A line of no quantity yields its total.
    NetCost = leadingValue(cell(lines_, flexInvDetails, 2)) / (Quantity == 0 ? 1 : Quantity);
    Packing = int(leadingValue(cell(lines_, flexInvDetails, 6)));
    accept();
}

void frmInvoiceList::reject()
{
    // Clearing InvoiceNum and ItemID is how the opener sees that nothing was chosen. DocNum,
    // RecordNumber, Quantity and Packing keep their values.
    InvoiceNum.clear();
    ItemID.clear();
    LotNumber.clear();
    ExpirationDate.clear();
    NetCost = 0;
    QDialog::reject();
}

void frmInvoiceList::done(int result)
{
    // Runs on accept and reject alike, so a date range never carries into the next opening.
    StartDate.clear();
    EndDate.clear();
    QDialog::done(result);
}

bool frmInvoiceList::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        // A double-click selects only in the grid the mode lets the user choose from. In the other
        // grid the event passes on and just moves the cursor.
        if (watched == flexMSHInvoice->viewport() && !lineMode_) {
            Select();
            return true;
        }
        if (watched == flexInvDetails->viewport() && lineMode_) {
            Select();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace receiving_docs
