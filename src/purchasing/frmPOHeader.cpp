/*
 * Lists purchase orders in a document-list window, colours each row's marker by status, and opens
 * the entry window for new orders, edits and re-orders. The check boxes and the search box pick a
 * list mode. LoadPOList parks that mode in pendingMode_, and entries() uses it once, then falls
 * back to the boxes' mode on plain reloads. Closing an entry flags the session's document list for
 * refresh. Delete goes through deletePurchaseOrder, which can still refuse an order.
 */
#include "purchasing/frmPOHeader.h"
#include "purchasing/po_print.h"

#include "app/CurrentUser.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "app/Startup.h"
#include "app/WindowRegistry.h"
#include "app/forms/form_helpers.h"
#include "app/reports/ReportProgress.h"
#include "app/reports/ReportLaunch.h"
#include "app/shared/number_text.h"
#include "purchasing/modal_windows.h"
#include "purchasing/purchasing_procedures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace purchasing {

namespace {

using app::Prompt;

// Pairs a status code with its legend text and colour. The one Colours table drives both the
// legend and the marker-cell colour, so the two always match.
struct StatusColour {
    const char* status;
    const char* label;
    QColor colour;
};

// &H00FF00 green, &H0000FF red, &HFFFF00 cyan, &H00FFFF yellow.
const StatusColour Colours[] = {
    {"U", "Unprocessed ", QColor(0, 255, 0)},
    {"P", "Complete", QColor(255, 0, 0)},
    {"B", "with Back Order", QColor(0, 255, 255)},
    {"C", "Cancelled Purchase Order", QColor(255, 255, 0)},
};

} // namespace

// The legend is built from Colours. The "C" swatch and label are kept so onLoad can hide them
// except for KOVA. Four boxes reload the list when clicked; Print Short does not. The event
// filters catch Enter in the search box and focus on the grid.
frmPOHeader::frmPOHeader(QWidget* parent)
    : DocumentListWindow(Shape{QStringLiteral("flexMSHHeader"),
                               {{New, QStringLiteral("&New")},
                                {Edit, QStringLiteral("&Edit")},
                                {Print, QStringLiteral("&Print")},
                                {Delete, QStringLiteral("&Delete")},
                                {Refresh, QStringLiteral("&Refresh")},
                                {Exit, QStringLiteral("E&xit")}},
                               QStringLiteral("List of Entries for Posting"), colRecordNumber},
                         parent)
{
    setObjectName(QStringLiteral("frmPOHeader"));
    setWindowTitle(QStringLiteral("Purchase Order"));

    auto* legend = new QHBoxLayout;
    for (const StatusColour& c : Colours) {
        QLabel* box = forms::newSwatch(c.colour);
        auto* label = new QLabel(QLatin1String(c.label));
        legend->addWidget(box);
        legend->addWidget(label);
        legend->addSpacing(12);
        if (QLatin1String(c.status) == QLatin1String("C")) {
            cancelledSwatch_ = box;
            cancelledLegend_ = label;
        }
    }
    legend->addStretch(1);

    txtSearchPO = forms::newBox(QStringLiteral("txtSearchPO"), 20);
    auto* label2 = new QLabel(QStringLiteral("Search PO # :"));
    label2->setObjectName(QStringLiteral("Label2"));
    chkClear = forms::newCheck(QStringLiteral("chkClear"), QStringLiteral("CLEAR Complete/Back Orders"));
    chkClear->setChecked(true);
    chkRePO = forms::newCheck(QStringLiteral("chkRePO"), QStringLiteral("FOR RE-PO"));
    chkSort = forms::newCheck(QStringLiteral("chkSort"), QStringLiteral("By PO #"));
    chkSupplier = forms::newCheck(QStringLiteral("chkSupplier"), QStringLiteral("By Supplier"));
    chkShort = forms::newCheck(QStringLiteral("chkShort"), QStringLiteral("Print &Short"));
    auto* switches = new QHBoxLayout;
    switches->addWidget(label2);
    switches->addWidget(txtSearchPO);
    for (QCheckBox* c : {chkClear, chkRePO, chkSort, chkSupplier, chkShort})
        switches->addWidget(c);
    switches->addStretch(1);

    auto* rows = new QGridLayout;
    rows->addLayout(legend, 0, 0);
    rows->addLayout(switches, 1, 0);
    footer()->addLayout(rows, 1);

    for (QCheckBox* c : {chkClear, chkRePO, chkSort, chkSupplier})
        connect(c, &QCheckBox::clicked, this, [this] { checkBoxClicked(); });
    txtSearchPO->installEventFilter(this);
    grid()->installEventFilter(this);
    connect(grid()->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { rowEntered(); });
}

// Re-PO wins: 3. Otherwise Clear gives 2 and no box gives 1.
int frmPOHeader::checkBoxMode() const
{
    if (chkRePO->isChecked())
        return 3;
    return chkClear->isChecked() ? 2 : 1;
}

void frmPOHeader::LoadPOList(int mode)
{
    pendingMode_ = mode;
    LoadEntries();
}

// Modes 1–3 come from the boxes, and 5–7 from the search box. Modes 2 and 7 sort by P.O. number
// only when search text exists. Both always arrive with an empty search, because checkBoxClicked
// clears it and searchEntered picks 7 only when it is empty. They therefore sort by supplier or
// newest. Modes 3, 5 and 6 keep the newest-first sort.
forms::Listing frmPOHeader::entries(const db::Dialect&) const
{
    // A load not asked for in a mode is a reload: the mode of the boxes.
    const int mode = pendingMode_.value_or(checkBoxMode());
    pendingMode_.reset();
    lastMode_ = mode;
    const QString search = txtSearchPO->text();
    POList kind = POList::All;
    POSort sort = POSort::Newest;
    switch (mode) {
    case 1:
        sort = chkSort->isChecked() ? POSort::ByPONumber
                                    : chkSupplier->isChecked() ? POSort::BySupplier : POSort::Newest;
        break;
    case 2:
    case 7:
        kind = POList::Unprocessed;
        sort = !search.isEmpty() && chkSort->isChecked() ? POSort::ByPONumber
               : chkSupplier->isChecked()                ? POSort::BySupplier
                                                         : POSort::Newest;
        break;
    case 3: kind = POList::ForReOrder; break;
    case 5: kind = POList::Search; break;
    case 6: kind = POList::SearchUnprocessed; break;
    default: break;
    }
    const POListStatement s = poListStatement(kind, sort, app::session().employeeCode(), search, true);
    return {s.sql, s.params,
            {QStringLiteral("  "), QStringLiteral("Rec. # "), QStringLiteral("Purchasing Dept. "),
             QStringLiteral("Supplier "), QStringLiteral("P.O. # "), QStringLiteral("Trans. Date "),
             QStringLiteral("Total Cost "), QStringLiteral("SupplierID "), QStringLiteral("R.I.V # "),
             QStringLiteral("Remarks "), QStringLiteral("Status"), QString()}};
}

// Zero widths hide the record number, supplier id, RIV, status and EP columns while cellText can
// still read them.
QHash<int, int> frmPOHeader::columnWidths() const
{
    return {{colMarker, 300},     {colRecordNumber, 0}, {colLocation, 2500}, {colSupplierName, 2500},
            {colPONumber, 1100},  {colTransDate, 2000}, {colTotalCost, 1100}, {colSupplierID, 0},
            {colRIVNumber, 0},    {colRemarks, 2000},   {colStatus, 0},      {colEP, 0}};
}

// Null shows as empty. Dates show as month/day/year, and total cost shows with four decimals.
QString frmPOHeader::displayText(int column, const QVariant& value) const
{
    if (value.isNull())
        return {};
    if (column == colTransDate)
        return db::fromDb(value).toString(QStringLiteral("MM/dd/yyyy"));
    if (column == colTotalCost)
        return app::formatMask(value.toDouble(), QStringLiteral("#,###,###,##0.0000"));
    return DocumentListWindow::displayText(column, value);
}

// Only the marker column is coloured, using the row's hidden status value. An unknown status gets
// no colour.
QColor frmPOHeader::cellColour(int row, int column) const
{
    if (column != colMarker)
        return {};
    const QString status = grid()->model()->index(row, colStatus).data(Qt::EditRole).toString();
    for (const StatusColour& c : Colours)
        if (status == QLatin1String(c.status))
            return c.colour;
    return {};
}

forms::DocumentListWindow::Rights frmPOHeader::rights() const
{
    const app::Session& s = app::session();
    return {s.hospital.IsPOAllRights, s.rights.isPOCreate, s.rights.isPOEdit, s.rights.isPODelete};
}

bool frmPOHeader::mayDelete() const
{
    return app::session().rights.isPODelete;
}

bool frmPOHeader::canOpenEntries() const
{
    return app::WindowRegistry::instance().isRegistered(QLatin1String(EntryWindow));
}

void frmPOHeader::onLoad()
{
    placeAt(10, 10);
    chkClear->setChecked(true);
    const bool kova = app::session().hospital.ClientName == QLatin1String("KOVA");
    cancelledSwatch_->setVisible(kova);
    cancelledLegend_->setVisible(kova);
}

// Delete is enabled only on unprocessed ("U") rows and only with the delete right. The check runs
// when the current row changes and when the grid gains focus.
void frmPOHeader::rowEntered()
{
    if (!hasRows())
        return;
    option(Delete)->setEnabled(cellText(colStatus) == QLatin1String("U") && app::session().rights.isPODelete);
}

void frmPOHeader::checkBoxClicked()
{
    txtSearchPO->clear();
    LoadPOList(checkBoxMode());
}

// With Clear checked, an empty search gives 7 and text gives 6. Otherwise an empty search gives 1
// and text gives 5.
void frmPOHeader::searchEntered()
{
    const bool empty = txtSearchPO->text().isEmpty();
    if (chkClear->isChecked())
        LoadPOList(empty ? 7 : 6);
    else
        LoadPOList(empty ? 1 : 5);
}

void frmPOHeader::onActivated()
{
    // The load step read the list of its first activation.
    if (!backInFront())
        return;
    txtSearchPO->clear();
    LoadPOList(checkBoxMode());
}

// Enter in the search box is consumed after searching. Grid focus refreshes the Delete button and
// still passes on to the base filter.
bool frmPOHeader::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtSearchPO && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            searchEntered();
            return true;
        }
    }
    if (watched == grid() && event->type() == QEvent::FocusIn)
        rowEntered();
    return DocumentListWindow::eventFilter(watched, event);
}

qint64 frmPOHeader::recordNumber() const
{
    return cellValue(colRecordNumber).toLongLong();
}

// Editing hides Prorate, disables the fixed discount and shows Cancel only for KOVA. After the
// modal window closes, the list is flagged for refresh whatever the outcome.
void frmPOHeader::openEntry(qint64 number, const QString& orderStatus, bool rePO, bool editing)
{
    QWidget* entry = prepareWindow(QLatin1String(EntryWindow), {{"OrderStatus", orderStatus},
                                                                {"RecordNumber", number},
                                                                {"RePO", rePO}});
    if (!entry)
        return;
    if (editing) {
        if (auto* cancel = entry->findChild<QWidget*>(QStringLiteral("cmdCancel")))
            cancel->setVisible(app::session().hospital.ClientName == QLatin1String("KOVA"));
        if (auto* prorate = entry->findChild<QWidget*>(QStringLiteral("cmdProrate")))
            prorate->setVisible(false);
        if (auto* fixed = entry->findChild<QWidget*>(QStringLiteral("txtAddDiscount")))
            fixed->setEnabled(false);
        entry->setWindowTitle(entry->windowTitle() + QStringLiteral(" (EDITING)"));
    }
    showModal(QLatin1String(EntryWindow));
    app::session().RefreshDocumentList = true;
}

void frmPOHeader::onNew()
{
    app::SaveUserLog(QStringLiteral("Click New PO"));
    openEntry(0, QStringLiteral("U"), false, false);
}

// A re-PO opens the order as unprocessed whatever status its row shows.
void frmPOHeader::onEdit()
{
    app::SaveUserLog(QStringLiteral("Click Edit PO : PO# = ") + poNumber());
    const bool rePO = chkRePO->isChecked();
    openEntry(recordNumber(), rePO ? QStringLiteral("U") : cellText(colStatus), rePO, true);
}

void frmPOHeader::onPrint()
{
    if (!hasRows())
        return;
    app::SaveUserLog(QStringLiteral("Click Print PO : PO# = ") + poNumber());
    printPurchaseOrder(recordNumber(), chkShort->isChecked(), false);
}

// The refresh flag is set before the attempt, so the list reloads even when the delete is refused.
// A shown status other than "U" and a refused delete both get the same message, and only a real
// deletion is logged.
void frmPOHeader::onDelete()
{
    if (!hasRows())
        return;
    if (Prompt::message(QStringLiteral("Are you sure you want to delete this record?"), {}, Prompt::Icon::Question,
                        Prompt::Buttons::YesNo, this)
        != Prompt::Answer::Yes)
        return;
    app::session().RefreshDocumentList = true;
    const QString number = poNumber();
    // The list may be older than the order: the delete claims it itself.
    if (cellText(colStatus) != QLatin1String("U")
        || deletePurchaseOrder(app::session().database(), recordNumber()) != DeleteOutcome::Deleted) {
        Prompt::message(QStringLiteral("P.O. can not be cancelled because it has been processed."),
                        QStringLiteral("MESSAGE"), Prompt::Icon::Information, Prompt::Buttons::Ok, this);
        return;
    }
    app::SaveUserLog(QStringLiteral("Deleted PO : PO# = ") + number);
}

} // namespace purchasing
