/*
 * A dialog for picking a stored issuance document, or one line of a given document. Before
 * loadWindow the caller fills DocNum, LocationID and TargetLocationID, and byTarget picks which
 * location filters the list. A DocNum that is not empty switches the dialog to line mode.
 * loadWindow resets both grids and loads the documents matching DocNum. Moving the current
 * document row reloads its lines. Select copies the current cells into the public fields and
 * accepts, while closing clears the choice and rejects. Enter in the search box reloads the list,
 * and a double-click on the document list selects.
 */
#include "transfers/frmIssuanceList.h"

#include "app/ErrorHandling.h"
#include "app/Session.h"
#include "app/forms/ListingModel.h"
#include "app/forms/form_helpers.h"
#include "app/shared/grid_helpers.h"
#include "app/shared/number_text.h"
#include "app/shell/WindowOpener.h"
#include "transfers/transfers_procedures.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

namespace transfers {

namespace {

using app::shell::twips;

// Columns 0, 4 and 5 are read back by index through cell(); 4 and 5 are hidden.
const QStringList DocumentHeadings{QStringLiteral("Document #"),  QStringLiteral("Date"),
                                   QStringLiteral("Amount"),      QStringLiteral("Destination"),
                                   QStringLiteral("TargetLocationID"), QStringLiteral("RecordNumber")};
// Select reads quantity from column 1, amount from 2 and the item code from 3.
const QStringList LineHeadings{QStringLiteral("Product Name"), QStringLiteral("Qty."), QStringLiteral("Amount"),
                               QStringLiteral("Code")};

// The amounts right-aligned in four decimals.
class IssuanceRows : public forms::ListingModel {
public:
    // Both grids pass column 2 as the amount column.
    IssuanceRows(int amountColumn, QObject* parent) : ListingModel(parent), amount_(amountColumn) {}
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (index.column() == amount_) {
            if (role == Qt::TextAlignmentRole)
                return int(Qt::AlignRight | Qt::AlignVCenter);
            if (role == Qt::DisplayRole)
                return QString::number(valueAt(index.row(), amount_).toDouble(), 'f', 4);
        }
        return ListingModel::data(index, role);
    }

private:
    int amount_;
};

QString cell(const forms::ListingModel* model, const QTableView* grid, int column)
{
    if (model->rowCount() == 0)
        return {};
    // With no current cell, the first row is read; an empty model gives an empty string.
    const int row = grid->currentIndex().isValid() ? grid->currentIndex().row() : 0;
    return model->textAt(row, column);
}

void setCaptionColour(QGroupBox* frame, const QString& colour)
{
    frame->setStyleSheet(QStringLiteral("QGroupBox::title { color: %1; }").arg(colour));
}

} // namespace

frmIssuanceList::frmIssuanceList(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmIssuanceList"));
    setWindowTitle(QStringLiteral("Invoice Information"));
    // A title and a close button only: no minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    documents_ = new IssuanceRows(2, this);
    lines_ = new IssuanceRows(2, this);
    flexMSHInvoice = forms::newGrid(QStringLiteral("flexMSHInvoice"), documents_);
    flexInvDetails = forms::newGrid(QStringLiteral("flexInvDetails"), lines_);
    for (QTableView* g : {flexMSHInvoice, flexInvDetails}) {
        g->setWordWrap(false);
        app::TrackGridCurrentCell(g);
    }
    // The filter sits on the viewport because that is where the grid's mouse clicks arrive.
    flexMSHInvoice->viewport()->installEventFilter(this);
    txtSearch = forms::newBox(QStringLiteral("txtSearch"));
    txtSearch->installEventFilter(this);

    fraSummary_ = new QGroupBox(QStringLiteral("Issuance Summary"));
    fraSummary_->setObjectName(QStringLiteral("fraSummary"));
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Search By Document #:")));
    search->addWidget(txtSearch, 1);
    auto* summary = new QVBoxLayout(fraSummary_);
    summary->addLayout(search);
    summary->addWidget(flexMSHInvoice);
    fraDetails_ = new QGroupBox(QStringLiteral("Issuance Details"));
    fraDetails_->setObjectName(QStringLiteral("fraDetails"));
    (new QVBoxLayout(fraDetails_))->addWidget(flexInvDetails);

    cmdSelect = forms::newButton(QStringLiteral("cmdSelect"), QStringLiteral("&Select Invoice #"));
    cmdClose = forms::newButton(QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    // Select runs inside app::guarded, like every handler in this dialog.
    connect(cmdSelect, &QPushButton::clicked, this, [this] { app::guarded([this] { Select(); }, {}, this); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { closeWithoutChoice(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraSummary_, 1);
    layout->addWidget(fraDetails_, 1);
    layout->addLayout(buttons);
    resize(twips(10500), twips(7000));

    // Each change of the current document row reloads the lines grid.
    connect(flexMSHInvoice->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { app::guarded([this] { LoadIssuanceLines(); }, {}, this); });
}

void frmIssuanceList::loadWindow()
{
    // Line mode is decided by the caller's DocNum.
    lineMode_ = !DocNum.isEmpty();
    {
        // Blocked so that emptying the documents does not fire a lines reload.
        const QSignalBlocker quiet(flexMSHInvoice->selectionModel());
        documents_->setRows(DocumentHeadings, {});
    }
    lines_->setRows(LineHeadings, {});
    // The search box starts from DocNum, the same text LoadIssuances filters by.
    txtSearch->setText(DocNum);
    cmdSelect->setEnabled(false);
    // Select stays disabled unless LoadIssuances finds rows.
    app::guarded([this] { LoadIssuances(DocNum); }, {}, this);
    // Cleared after loading, so the outputs start empty until Select sets them.
    ItemID.clear();
    NetCost = 0;

    // Widths from the grid's width W as the layouts give them.
    const int w = flexMSHInvoice->width() > 0 ? flexMSHInvoice->width() : twips(10000);
    // For example, with w = 1200 the widths are 200, 200 − twips(300), 200 and 600, and each is
    // raised to at least twips(600).
    const int widths[] = {w / 6, w / 6 - twips(300), w / 6, 3 * (w / 6)};
    for (int c = 0; c < 4; ++c)
        flexMSHInvoice->setColumnWidth(c, std::max(widths[c], twips(600)));
    // These hold the target location and the record number, which Select reads.
    flexMSHInvoice->setColumnHidden(4, true);
    flexMSHInvoice->setColumnHidden(5, true);
    const int lineWidths[] = {5 * (w / 8) - twips(100), w / 8 - twips(300), w / 8, w / 8};
    for (int c = 0; c < 4; ++c)
        flexInvDetails->setColumnWidth(c, std::max(lineWidths[c], twips(600)));

    cmdSelect->setText(lineMode_ ? QStringLiteral("&Select Item") : QStringLiteral("&Select Invoice #"));
    setCaptionColour(fraSummary_, lineMode_ ? QStringLiteral("palette(highlight)") : QStringLiteral("red"));
    setCaptionColour(fraDetails_, lineMode_ ? QStringLiteral("red") : QStringLiteral("palette(highlight)"));
    // In line mode the document is given: only a line can be chosen.
    fraSummary_->setEnabled(!lineMode_);
}

void frmIssuanceList::LoadIssuances(const QString& search)
{
    db::Database& db = app::session().database();
    // byTarget decides whether the target or the source location filters the list.
    std::vector<db::Row> rows = byTarget() ? sp_Inv_IssuanceListByTargetLocation(db, TargetLocationID, search)
                                           : sp_Inv_IssuanceList(db, LocationID, search);
    if (rows.empty()) {
        // Only the documents are emptied: the lines and the select button stay.
        const QSignalBlocker quiet(flexMSHInvoice->selectionModel());
        documents_->setRows(DocumentHeadings, {});
        return;
    }
    {
        const QSignalBlocker quiet(flexMSHInvoice->selectionModel());
        documents_->setRows(DocumentHeadings, std::move(rows));
    }
    // Outside the blocker, so the row change may itself load the lines; the explicit call below
    // loads them even when it does not.
    flexMSHInvoice->setCurrentIndex(documents_->index(0, 0));
    cmdSelect->setEnabled(true);
    LoadIssuanceLines();
}

void frmIssuanceList::LoadIssuanceLines()
{
    if (documents_->rowCount() == 0)
        return;
    // By the record number of the document under the cursor: two documents
    // may carry one number.
    const qint64 record = qint64(app::textValue(cell(documents_, flexMSHInvoice, 5)));
    db::Database& db = app::session().database();
    lines_->setRows(LineHeadings, byTarget() ? sp_Inv_IssuanceListDetailsByTargetLocation(db, TargetLocationID, record)
                                             : sp_Inv_IssuanceListDetails(db, LocationID, record));
    // The first line is made current so that Select can read it without a click.
    if (lines_->rowCount() > 0)
        flexInvDetails->setCurrentIndex(lines_->index(0, 0));
}

void frmIssuanceList::Select()
{
    DocNum = cell(documents_, flexMSHInvoice, 0).trimmed();
    ItemID = cell(lines_, flexInvDetails, 3).trimmed();
    const QString quantity = cell(lines_, flexInvDetails, 1);
    const double issued = app::textValue(quantity);
    const double amount = app::textValue(cell(lines_, flexInvDetails, 2));
    // A line without a quantity yields its amount; one of quantity 0 has no
    // cost of one unit to give.
    NetCost = quantity.trimmed().isEmpty() ? amount : issued != 0 ? amount / issued : 0;
    NetCost = Money::fromDouble(NetCost).toDouble();
    // Quantity is taken as a whole number from the issued figure.
    Quantity = app::wholeNumber(issued);
    RecordNumber = qint64(app::textValue(cell(documents_, flexMSHInvoice, 5)));
    // Overwritten with the chosen document's destination.
    TargetLocationID = cell(documents_, flexMSHInvoice, 4).trimmed();
    accept();
}

void frmIssuanceList::closeWithoutChoice()
{
    // Only DocNum, ItemID and NetCost are cleared; the caller reads an empty DocNum as no choice.
    DocNum.clear();
    ItemID.clear();
    NetCost = 0;
    reject();
}

bool frmIssuanceList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == flexMSHInvoice->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        app::guarded([this] { Select(); }, {}, this);
        // The double-click is consumed after selecting.
        return true;
    }
    if (watched == txtSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Only Return or Enter reloads, with the trimmed text; every other key passes on to
            // the box.
            app::guarded([this] { LoadIssuances(txtSearch->text().trimmed()); }, {}, this);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace transfers
