/*
 * Shows a supplier's invoices that a request for payment can take, and adds the chosen one to the
 * entry's RequestLines. The entry sets getSupplierID, requestNumber and lines, then calls
 * loadWindow, which resets the grid and fills it from sp_inv_ReqPayment_Invoice. The returned rows
 * are kept in rows_ in the same order as the model's rows, so a grid row index finds the row that
 * Select converts with invoiceChoiceOf. The dialog closes with accept only when a line was added.
 */
#include "receiving_docs/frmReqPaymentInvoice.h"

#include "app/ErrorHandling.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "app/forms/ListingModel.h"
#include "app/forms/form_helpers.h"
#include "app/shared/grid_helpers.h"
#include "app/shell/WindowOpener.h"
#include "receiving_docs/frmReqPaymentLines.h"
#include "receiving_docs/req_payment_procedures.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace receiving_docs {

namespace {

using app::shell::twips;

// colRecord has an empty heading and is hidden, but it stays in each row.
enum InvoiceColumn { colInvoice, colDate, colAmount, colRR, colRRDate, colRecord, colPO, colPODate };


const QStringList Headings{QStringLiteral("Invoice #"), QStringLiteral("Date"),    QStringLiteral("Amount"),
                           QStringLiteral("R.R. #"),    QStringLiteral("R.R. Date"), QString(),
                           QStringLiteral("P.O. #"),    QStringLiteral("P.O. Date")};

// The invoices with their amounts as money, right-aligned.
class InvoiceRows : public forms::ListingModel {
public:
    using ListingModel::ListingModel;
    // Only the Amount column is changed: its Money value is shown through amountText and
    // right-aligned, and every other cell and role comes from ListingModel.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (index.column() == colAmount) {
            if (role == Qt::TextAlignmentRole)
                return int(Qt::AlignRight | Qt::AlignVCenter);
            if (role == Qt::DisplayRole)
                return amountText(valueAt(index.row(), colAmount).value<Money>());
        }
        return ListingModel::data(index, role);
    }
};

} // namespace

frmReqPaymentInvoice::frmReqPaymentInvoice(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmReqPaymentInvoice"));
    setWindowTitle(QStringLiteral("Invoice List"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    invoices_ = new InvoiceRows(this);
    flexMSHInvoice = forms::newGrid(QStringLiteral("flexMSHInvoice"), invoices_);
    flexMSHInvoice->setWordWrap(false);
    app::TrackGridCurrentCell(flexMSHInvoice);
    // The filter on the viewport catches double-clicks on cells; see eventFilter.
    flexMSHInvoice->viewport()->installEventFilter(this);
    auto* frame = new QGroupBox(QStringLiteral("Invoice List"));
    frame->setObjectName(QStringLiteral("fraInvoice"));
    (new QVBoxLayout(frame))->addWidget(flexMSHInvoice);
    cmdSelect = forms::newButton(QStringLiteral("cmdSelect"), QStringLiteral("&Select Invoice #"));
    cmdCancel = forms::newButton(QStringLiteral("cmdCancel"), QStringLiteral("&Close"));
    // guarded shows an exception from Select instead of letting it escape the click handler.
    connect(cmdSelect, &QPushButton::clicked, this, [this] { app::guarded([this] { Select(); }, {}, this); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    resize(twips(10500), twips(5000));
}

void frmReqPaymentInvoice::loadWindow()
{
    InitializeInvoiceGrid();
    LoadSupplierInvoices(getSupplierID);
}

void frmReqPaymentInvoice::InitializeInvoiceGrid()
{
    flexMSHInvoice->setUpdatesEnabled(false);
    // Clearing rows_ together with the model keeps Select from reading rows of an earlier opening.
    rows_.clear();
    invoices_->setRows(Headings, {});
    // A seventh of the grid each, the dates a little less; before the grid
    // is first laid out, of the width the window opens with.
    const int w = std::max(flexMSHInvoice->width(), width() - 60) / 7;
    for (int c = 0; c < Headings.size(); ++c) {
        const bool dated = c == colDate || c == colRRDate || c == colPODate;
        flexMSHInvoice->setColumnWidth(c, dated ? w - twips(300) : w);
    }
    flexMSHInvoice->setColumnHidden(colRecord, true);
    // Select stays off until rows arrive, and the double-click filter checks this too.
    cmdSelect->setEnabled(false);
    flexMSHInvoice->setUpdatesEnabled(true);
}

void frmReqPaymentInvoice::LoadSupplierInvoices(const QString& supplierId)
{
    std::vector<db::Row> rows = sp_inv_ReqPayment_Invoice(app::session().database(), supplierId,
                                                          QStringLiteral("PU"), requestNumber);
    // With no invoices, the grid is left empty and Select stays disabled.
    if (rows.empty()) {
        InitializeInvoiceGrid();
        return;
    }
    // A copy is kept here because the model takes the vector by move.
    rows_ = rows;
    invoices_->setRows(Headings, std::move(rows));
    flexMSHInvoice->setColumnHidden(colRecord, true);
    // A first row is made current, so Select always has a row to take.
    flexMSHInvoice->setCurrentIndex(invoices_->index(0, 0));
    cmdSelect->setEnabled(true);
}

void frmReqPaymentInvoice::Select()
{
    if (!lines || invoices_->rowCount() == 0)
        return;
    // Without a valid current index, the first row is used.
    const int row = flexMSHInvoice->currentIndex().isValid() ? flexMSHInvoice->currentIndex().row() : 0;
    switch (lines->add(invoiceChoiceOf(rows_.at(size_t(row))))) {
    case RequestLines::Added::AlreadyListed:
        app::Prompt::message(QStringLiteral("Invoice # already in the list..."),
                             QStringLiteral("Inventory - Request For Payment"), app::Prompt::Icon::Information,
                             app::Prompt::Buttons::Ok, this);
        return;
    // With the request full, the picker closes through reject, since no more lines can be added.
    case RequestLines::Added::Full:
        app::Prompt::message(QStringLiteral("A request holds at most nine invoices."),
                             QStringLiteral("Inventory - Request For Payment"), app::Prompt::Icon::Information,
                             app::Prompt::Buttons::Ok, this);
        reject();
        return;
    case RequestLines::Added::Added:
        // accept tells the entry that a line was added.
        accept();
        return;
    }
}

bool frmReqPaymentInvoice::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == flexMSHInvoice->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        if (cmdSelect->isEnabled())
            app::guarded([this] { Select(); }, {}, this);
        // Every double-click on the grid is consumed, and it selects only when invoices are
        // loaded.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace receiving_docs
