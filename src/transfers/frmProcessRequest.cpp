/*
 * Lists the open requests through sp_Inv_ListofWithdrawalRequest for the user's employee code.
 * When a request row is clicked, it loads that request's lines through
 * sp_Inv_GetInventoryRequestDetails, keyed by the row's first column. loadWindow must run before
 * each opening: it clears DocumentNumber and the lines, then reloads the list. Process copies the
 * current row's first column into DocumentNumber and accepts; Cancel rejects with DocumentNumber
 * left empty.
 */
#include "transfers/frmProcessRequest.h"

#include "app/CurrentUser.h"
#include "app/ErrorHandling.h"
#include "app/Session.h"
#include "app/reports/ReportProgress.h"
#include "app/forms/ListingModel.h"
#include "app/forms/form_helpers.h"
#include "app/shell/WindowOpener.h"
#include "transfers/transfers_procedures.h"
#include "transfers/window_helpers.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace transfers {

namespace {

using app::shell::twips;

// Six headings, matching the six widths set in LoadRequestList; column 0 holds the request number
// that LoadDetails and Process read.
const QStringList RequestHeadings{QStringLiteral("Request #"), QStringLiteral("Source Location"),
                                  QStringLiteral("Target Location"), QStringLiteral("Date"),
                                  QStringLiteral("Document #"),  QStringLiteral("Kind")};
const QStringList LineHeadings{QStringLiteral("Product Code"), QStringLiteral("Product Name"),
                               QStringLiteral("Quantity"),     QStringLiteral("Unit Cost"),
                               QStringLiteral("Total"),        QStringLiteral("For Retail")};
// The lines' columns as wide as these texts of the layout.
const char* const LineWidths[] = {"Product Code  ",
                                  "Product Name                                                ",
                                  "Quantity          ", "Unit Cost           ", "Total                     ",
                                  "For Retail"};

} // namespace

frmProcessRequest::frmProcessRequest(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmProcessRequest"));
    setWindowTitle(QStringLiteral("Inventory Request"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    requests_ = new forms::ListingModel(this);
    lines_ = new forms::ListingModel(this);
    grdListing = forms::newGrid(QStringLiteral("grdListing"), requests_);
    grdDetails = forms::newGrid(QStringLiteral("grdDetails"), lines_);
    cmdProcess = forms::newButton(QStringLiteral("cmdProcess"), QStringLiteral("&Process"));
    cmdCancel = forms::newButton(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    connect(grdListing, &QTableView::clicked, this, [this] { app::guarded([this] { LoadDetails(); }, {}, this); });
    connect(cmdProcess, &QPushButton::clicked, this, [this] { Process(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdProcess);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grdListing, 1);
    layout->addWidget(grdDetails, 1);
    layout->addLayout(buttons);
    resize(twips(10500), twips(6500));
}

void frmProcessRequest::loadWindow()
{
    DocumentNumber.clear();
    // The lines grid starts with headings only; each column is sized to its LineWidths text plus
    // 12 pixels, for example "Quantity" together with its trailing spaces.
    lines_->setRows(LineHeadings, {});
    for (int c = 0; c < LineHeadings.size(); ++c)
        grdDetails->setColumnWidth(c, grdDetails->fontMetrics().horizontalAdvance(QLatin1String(LineWidths[c])) + 12);
    LoadRequestList();
}

void frmProcessRequest::LoadRequestList()
{
    app::WaitCursor wait;
    std::vector<db::Row> rows;
    // If the listing fails, guarded handles the error and rows stays empty, so the grid below is
    // shown empty and disabled.
    app::guarded(
        [&] {
            const app::Session& s = app::session();
            rows = sp_Inv_ListofWithdrawalRequest(s.database(), QString(),
                                                  s.employeeCode());
        },
        {}, this);
    grdListing->setEnabled(!rows.empty());
    requests_->setRows(RequestHeadings, std::move(rows));
    // Widths in twips for the six request columns, in the order of RequestHeadings.
    const int widths[] = {1200, 2000, 2000, 1200, 1200, 2500};
    for (int c = 0; c < 6; ++c)
        grdListing->setColumnWidth(c, twips(widths[c]));
    // Making the first row current lets Process hand it back without a click; this does not emit
    // clicked, so the lines stay empty until a row is clicked.
    if (requests_->rowCount() > 0)
        grdListing->setCurrentIndex(requests_->index(0, 0));
}

void frmProcessRequest::LoadDetails()
{
    // With no valid current index, row 0 is used; with no requests, nothing is loaded.
    const int row = grdListing->currentIndex().isValid() ? grdListing->currentIndex().row() : 0;
    if (requests_->rowCount() == 0)
        return;
    lines_->setRows(LineHeadings, sp_Inv_GetInventoryRequestDetails(app::session().database(),
                                                                    requests_->textAt(row, 0).trimmed()));
}

void frmProcessRequest::Process()
{
    // With an empty list, DocumentNumber keeps the empty value loadWindow gave it, yet the dialog
    // is still accepted.
    if (requests_->rowCount() > 0) {
        const int row = grdListing->currentIndex().isValid() ? grdListing->currentIndex().row() : 0;
        DocumentNumber = requests_->textAt(row, 0).trimmed();
    }
    accept();
}

} // namespace transfers
