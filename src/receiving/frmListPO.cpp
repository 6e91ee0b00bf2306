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

constexpr int twips(int value) { return value / 15; }

const QString PickFrom = QStringLiteral("QGroupBox { color: red; }");
const QString Other = QStringLiteral("QGroupBox { color: palette(highlight); }");

// The order list's grid: its columns hold the open orders' columns in
// their order; the record number (column 5) is hidden.
const QString OrderFormat =
    QStringLiteral("<P.O. # |<P.O. Date |>Total |<R.I.V # |<R.I.V Date |<RecordNumber |<Invoice #|<Remarks");
const QString LineFormat = QStringLiteral("<Product Name |>Qty. |>Amount |<Code |<Packing |< SequenceNumber");

const std::vector<ListColumn>& lineColumns()
{
    static const std::vector<ListColumn> columns{
        {QStringLiteral("ProductName")},          {QStringLiteral("Qty"), CellKind::Number},
        {QStringLiteral("Amount"), CellKind::Number}, {QStringLiteral("Code")},
        {QStringLiteral("Packing"), CellKind::Number}, {QStringLiteral("SequenceNumber"), CellKind::Number}};
    return columns;
}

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

frmListPO::frmListPO(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmListPO"));
    setWindowTitle(QLatin1String(Caption));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Arial"), 9));

    auto* label = new QLabel(QStringLiteral("Search"));
    label->setObjectName(QStringLiteral("Label1"));
    txtSearch = new QLineEdit;
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    forms::limitToColumn(txtSearch, QStringLiteral("tbInvPOHeader"), QStringLiteral("Remarks"));
    fraPO = new QGroupBox(QStringLiteral("&List of P.O.'s"));
    fraPO->setObjectName(QStringLiteral("fraPO"));
    flexMSHList = newList(QStringLiteral("flexMSHList"));
    (new QVBoxLayout(fraPO))->addWidget(flexMSHList);
    fraDetails = new QGroupBox(QStringLiteral("&P.O. Details"));
    fraDetails->setObjectName(QStringLiteral("fraDetails"));
    flexMSHDetails = newList(QStringLiteral("flexMSHDetails"));
    (new QVBoxLayout(fraDetails))->addWidget(flexMSHDetails);
    cmdRefresh = forms::newButton(QStringLiteral("cmdRefresh"), QStringLiteral("&Refresh List"));
    chkAll = forms::newCheck(QStringLiteral("chkAll"), QStringLiteral("Include all items?"));
    cmdOK = forms::newButton(QStringLiteral("cmdOK"), QStringLiteral("&Select P.O."));
    cmdCancel = forms::newButton(QStringLiteral("cmdCancel"), QStringLiteral("&Close"));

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
    setFixedSize(twips(9030), twips(6045));
    FormatPOListGrid();
    FormatPOLinesGrid();

    app::TrackGridCurrentCell(flexMSHList);
    app::TrackGridCurrentCell(flexMSHDetails);
    // The window sees every key before its controls.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    flexMSHList->viewport()->installEventFilter(this);
    flexMSHDetails->viewport()->installEventFilter(this);

    connect(cmdRefresh, &QPushButton::clicked, this, [this] { LoadOpenPOList(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { selectOrder(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(chkAll, &QCheckBox::clicked, this, [this](bool on) { AllItems = on; });
    connect(flexMSHList, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous) {
        if (row != previous)
            LoadPOLines(currentRecordText());
    });
    connect(flexMSHList, &QTableWidget::cellDoubleClicked, this, [this] {
        if (PONumber.isEmpty() && cmdOK->isEnabled())
            selectOrder();
    });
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

QString frmListPO::currentRecordText() const
{
    const int row = flexMSHList->currentRow();
    return row >= 0 ? cellText(flexMSHList, row, 5) : QString();
}

void frmListPO::showOrders(const std::function<std::vector<db::Row>()>& query)
{
    flexMSHList->setUpdatesEnabled(false);
    std::vector<db::Row> rows;
    app::guarded([&] { rows = query(); }, {}, this);
    {
        const QSignalBlocker quiet(flexMSHList);
        FormatPOListGrid();
        fillRows(flexMSHList, rows, orderListColumns());
        if (!rows.empty())
            flexMSHList->setCurrentCell(0, 0);
    }
    flexMSHList->setEnabled(!rows.empty());
    cmdOK->setEnabled(!rows.empty());
    LoadPOLines(currentRecordText());
    app::SetGridCellColor(flexMSHList, true);
    flexMSHList->setUpdatesEnabled(true);
}

void frmListPO::LoadOpenPOList()
{
    showOrders([this] {
        db::Database& db = app::session().database();
        return EP ? sp_Inv_ListPO_EP(db, SupplierID, LocationID, PONumber)
                  : sp_Inv_ListPO(db, SupplierID, LocationID, PONumber);
    });
}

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

void frmListPO::search()
{
    app::guarded([&] { txtSearch->setText(app::GetPONumber(app::session().database(), txtSearch->text())); }, {},
                 this);
    SearchPOList();
    if (flexMSHList->isEnabled() && flexMSHList->isVisible()) {
        flexMSHList->setFocus();
        LoadPOLines(currentRecordText());
    }
}

void frmListPO::LoadPOLines(const QString& recordNumber)
{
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

void frmListPO::FormatPOListGrid()
{
    flexMSHList->clear();
    flexMSHList->setRowCount(0);
    setFormatString(flexMSHList, OrderFormat);
    sizeColumns();
}

void frmListPO::FormatPOLinesGrid()
{
    flexMSHDetails->clear();
    flexMSHDetails->setRowCount(0);
    setFormatString(flexMSHDetails, LineFormat, 7);
    sizeColumns();
}

void frmListPO::sizeColumns()
{
    const int w = qRound(flexMSHList->viewport()->width() / 7.0);
    for (int c = 0; c < flexMSHList->columnCount(); ++c)
        flexMSHList->setColumnWidth(c, c == 7 ? 2 * w : w);
    flexMSHList->setColumnHidden(5, true);
    const int d = qRound(flexMSHDetails->viewport()->width() / 7.0);
    for (int c = 0; c < flexMSHDetails->columnCount(); ++c)
        flexMSHDetails->setColumnWidth(c, c == 0 ? 4 * d : c == 5 || c == 6 ? twips(1000) : d);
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

bool frmListPO::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == flexMSHList->viewport() || watched == flexMSHDetails->viewport())
        && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
        sizeColumns();
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (key == Qt::Key_Escape) {
            reject();
            return true;
        }
        if (enter && watched == txtSearch) {
            search();
            return true;
        }
        if (enter && watched == flexMSHList) {
            if (cmdOK->isEnabled())
                selectOrder();
            return true;
        }
    } else if (event->type() == QEvent::FocusIn && watched == flexMSHList) {
        LoadPOLines(currentRecordText());
    }
    return QDialog::eventFilter(watched, event);
}

void frmListPO::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmListPO::mouseDoubleClickEvent(QMouseEvent* event)
{
    QDialog::mouseDoubleClickEvent(event);
    if (cmdOK->isEnabled())
        selectOrder();
}

} // namespace receiving
