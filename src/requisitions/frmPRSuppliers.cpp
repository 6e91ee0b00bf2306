/*
 * Lists the suppliers that have requisition lines for a location in a month, together with each
 * one's item count, and returns the chosen supplier through public fields. LoadSuppliers calls the
 * emergency or the normal stored procedure depending on EP and fills the three table columns by
 * column name. loadWindow clears the previous results, sets the month to the server's date with
 * signals blocked, and loads the list once. After that, each month change reloads the list through
 * guarded. cmdOK_Click reads the current row and accepts the dialog.
 */
#include "requisitions/frmPRSuppliers.h"

#include "app/ErrorHandling.h"
#include "app/Session.h"
#include "app/Startup.h"
#include "app/forms/form_helpers.h"
#include "model/requisition_suppliers.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace requisitions {

frmPRSuppliers::frmPRSuppliers(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPRSuppliers"));
    setWindowTitle(QStringLiteral("PR Suppliers"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The three columns hold the fields that LoadSuppliers reads by name: Code, Supplier and # of
    // Items.
    flexMSHRIV = new QTableWidget(0, 3);
    flexMSHRIV->setObjectName(QStringLiteral("flexMSHRIV"));
    flexMSHRIV->setHorizontalHeaderLabels({QStringLiteral("Code"), QStringLiteral("Supplier"), QStringLiteral("# of Items")});
    flexMSHRIV->verticalHeader()->setVisible(false);
    flexMSHRIV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flexMSHRIV->setSelectionBehavior(QAbstractItemView::SelectRows);
    flexMSHRIV->setSelectionMode(QAbstractItemView::SingleSelection);
    flexMSHRIV->setColumnWidth(0, 80);
    flexMSHRIV->setColumnWidth(1, 300);
    auto* list = new QGroupBox(QStringLiteral("Supplier List"));
    (new QVBoxLayout(list))->addWidget(flexMSHRIV);
    dp = forms::newDateBox(QStringLiteral("dp"));
    // Only the month and year are shown, but dp->date() still carries a day. That full date goes
    // to the stored procedure and back as PRDate.
    dp->setDisplayFormat(QStringLiteral("MM/yyyy"));
    auto* month = new QGroupBox(QStringLiteral("RIV Month"));
    (new QVBoxLayout(month))->addWidget(dp);
    cmdOK = forms::newButton(QStringLiteral("cmdOK"), QStringLiteral("&OK"));
    cmdClose = forms::newButton(QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    auto* side = new QVBoxLayout;
    side->addWidget(month);
    side->addStretch(1);
    side->addWidget(cmdOK);
    side->addWidget(cmdClose);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list, 1);
    layout->addLayout(side);
    resize(640, 320);

    // A failure while reloading for a new month is caught by guarded and does not escape the
    // signal.
    connect(dp, &QDateEdit::dateChanged, this, [this] { app::guarded([this] { LoadSuppliers(); }, {}, this); });
    connect(flexMSHRIV, &QTableWidget::cellDoubleClicked, this, [this] { cmdOK_Click(); });
    // OK is enabled only while a row is current; currentRow is -1 once the table has no rows.
    connect(flexMSHRIV, &QTableWidget::currentCellChanged, this,
            [this](int row) { cmdOK->setEnabled(row >= 0); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

void frmPRSuppliers::loadWindow()
{
    // The results are cleared first, so a dialog shown again never hands back an earlier choice.
    TheresEntry = false;
    SupplierID.clear();
    SupplierName.clear();
    PRDate = QDate();
    app::guarded([this] {
        // No later month than the server's today can be chosen.
        app::GetServerDate();
        const QDate today = app::session().ServerDate.date();
        // The blocker keeps dateChanged from firing while the date is set, so LoadSuppliers runs
        // exactly once here instead of also from the handler.
        const QSignalBlocker quiet(dp);
        dp->setMaximumDate(today);
        dp->setDate(today);
        LoadSuppliers();
    }, {}, this);
}

void frmPRSuppliers::LoadSuppliers()
{
    db::Database& db = app::session().database();
    // EP chooses the emergency-purchase procedure. Both procedures take the same date and
    // location.
    const std::vector<db::Row> rows = EP ? model::sp_Inv_List_RIV_Suppliers_EP(db, dp->date(), LocationID)
                                         : model::sp_Inv_List_RIV_Suppliers(db, dp->date(), LocationID);
    // Setting the count to zero first drops every item from the previous month before the new rows
    // are made.
    flexMSHRIV->setRowCount(0);
    flexMSHRIV->setRowCount(int(rows.size()));
    const char* columns[] = {"Code", "Supplier", "# of Items"};
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < 3; ++c)
            flexMSHRIV->setItem(r, c, new QTableWidgetItem(rows[r].text(QLatin1String(columns[c]))));
    // Making the first row current also enables OK through currentCellChanged. The explicit
    // setEnabled covers an empty result as well.
    if (!rows.empty())
        flexMSHRIV->setCurrentCell(0, 0);
    cmdOK->setEnabled(!rows.empty());
}

void frmPRSuppliers::cmdOK_Click()
{
    const int row = flexMSHRIV->currentRow();
    // Nothing happens when no row is current or its code cell has no item.
    if (row < 0 || !flexMSHRIV->item(row, 0))
        return;
    TheresEntry = true;
    SupplierID = flexMSHRIV->item(row, 0)->text();
    SupplierName = flexMSHRIV->item(row, 1)->text();
    // PRDate is the dialog's date, not a value read from the chosen row.
    PRDate = dp->date();
    accept();
}

} // namespace requisitions
