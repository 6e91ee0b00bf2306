/*
 * Lists requisitions and opens, prints and deletes them, reading the list again whenever its
 * filters change. LoadRequisitionList stores a mode in pendingMode_ and calls LoadEntries;
 * entries() takes that mode and clears it, or falls back to the CLEAR box, so a mode asked for
 * once never carries into a later reload. At QUARN and TRVN, the approval boxes set approval_,
 * which filters the list; at other sites the filter is always Any. Each model reset sets Edit and
 * Delete again from the rows and the rights. Opening an entry and printing set the session's
 * RefreshDocumentList flag afterwards, and deleting sets it before the delete.
 */
#include "requisitions/frmRIVHeader.h"

#include "app/CurrentUser.h"
#include "app/InnerWindows.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "app/Startup.h"
#include "app/WindowRegistry.h"
#include "app/forms/form_helpers.h"
#include "app/shared/number_text.h"
#include "requisitions/requisition_print.h"
#include "requisitions/requisition_save.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <algorithm>

namespace requisitions {

namespace {

using app::Prompt;

// Colours of the marker column: state "A" rows show PendingOrder and state "B" rows show
// WithOrder.
const QColor PendingOrder(0, 255, 0);
const QColor WithOrder(255, 128, 0);

} // namespace

frmRIVHeader::frmRIVHeader(QWidget* parent)
    : DocumentListWindow(Shape{QStringLiteral("flexMSHHeader"),
                               {{New, QStringLiteral("&New")},
                                {Edit, QStringLiteral("&Edit")},
                                {Print, QStringLiteral("&Print")},
                                {Delete, QStringLiteral("&Delete")},
                                {Refresh, QStringLiteral("&Refresh")},
                                {Exit, QStringLiteral("E&xit")}},
                               QStringLiteral("List of RIV's")},
                         parent)
{
    setObjectName(QStringLiteral("frmRIVHeader"));
    setWindowTitle(QStringLiteral("Purchase Requisition"));

    auto* legend = new QHBoxLayout;
    legend->addWidget(forms::newSwatch(PendingOrder));
    legend->addWidget(new QLabel(QStringLiteral("Pending Order")));
    legend->addSpacing(12);
    legend->addWidget(forms::newSwatch(WithOrder));
    legend->addWidget(new QLabel(QStringLiteral("with Purchase Order")));
    legend->addSpacing(24);

    txtSearchRIV = forms::newBox(QStringLiteral("txtSearchRIV"), 20);
    chkClear = forms::newCheck(QStringLiteral("chkClear"), QStringLiteral("CLEAR Complete"));
    chkClear->setChecked(true);
    chkApproved = forms::newCheck(QStringLiteral("chkApproved"), QStringLiteral("APPROVED/DISAPPROVED"));
    chkApprovalPending = forms::newCheck(QStringLiteral("chkApprovalPending"), QStringLiteral("Pending RIV"));
    chkShort = forms::newCheck(QStringLiteral("chkShort"), QStringLiteral("Print &Short"));
    legend->addWidget(new QLabel(QStringLiteral("Search RIV #:")));
    legend->addWidget(txtSearchRIV);
    // All four boxes sit in the footer row; the approval pair stays hidden until onLoad finds an
    // approval site.
    for (QCheckBox* c : {chkClear, chkApproved, chkApprovalPending, chkShort})
        legend->addWidget(c);
    legend->addStretch(1);
    footer()->addLayout(legend, 1);
    chkApproved->setVisible(false);
    chkApprovalPending->setVisible(false);

    // Toggling CLEAR reloads in mode 1 when it is checked and in mode 2 when it is not.
    connect(chkClear, &QCheckBox::clicked, this, [this] { LoadRequisitionList(checkBoxMode()); });
    connect(chkApproved, &QCheckBox::clicked, this, [this] { approvedClicked(); });
    connect(chkApprovalPending, &QCheckBox::clicked, this, [this] { pendingClicked(); });
    // The filter catches Return and Enter in the search box; see eventFilter.
    txtSearchRIV->installEventFilter(this);
    // Edit and Delete follow the list and the rights after every reading.
    connect(grid()->model(), &QAbstractItemModel::modelReset, this, [this] { listLoaded(); });
}

bool frmRIVHeader::approvalSite() const
{
    const QString& site = app::session().hospital.ClientName;
    return site == QLatin1String("QUARN") || site == QLatin1String("TRVN");
}

int frmRIVHeader::checkBoxMode() const
{
    return chkClear->isChecked() ? 1 : 2;
}

void frmRIVHeader::LoadRequisitionList(int mode)
{
    pendingMode_ = mode;
    LoadEntries();
}

forms::Listing frmRIVHeader::entries(const db::Dialect& dialect) const
{
    // A load not asked for in a mode is a reload: the mode of the box.
    const int mode = pendingMode_.value_or(checkBoxMode());
    pendingMode_.reset();
    lastMode_ = mode;
    RIVApproval approval = approvalSite() ? approval_ : RIVApproval::Any;
    QString search;
    // Mode 1 lists all requisitions, mode 2 the unprocessed ones, and mode 3 searches. For
    // example, a search with CLEAR checked lists unprocessed requisitions with approval Any.
    switch (mode) {
    case 2: lastKind_ = RIVList::Unprocessed; break;
    case 3:
        // The box chooses the other kind of list for a search.
        lastKind_ = chkClear->isChecked() ? RIVList::Unprocessed : RIVList::All;
        approval = RIVApproval::Any;
        search = txtSearchRIV->text();
        break;
    default: lastKind_ = RIVList::All; break;
    }
    const RIVListStatement s =
        rivListStatement(dialect, lastKind_, approval, app::session().employeeCode(), search, true);
    return {s.sql, s.params,
            {QStringLiteral("  "), QStringLiteral("Rec. # "), QStringLiteral("Requesting Dept. "),
             QStringLiteral("RIV # "), QStringLiteral("RIV Date "), QStringLiteral("PO # "), QStringLiteral("PO Date "),
             QStringLiteral("Total Cost "), QStringLiteral("Requisitioner "), QStringLiteral("LocationID "),
             QStringLiteral("Status"), QString()}};
}

QHash<int, int> frmRIVHeader::columnWidths() const
{
    // Zero-width columns hold the record number, location id, status and state, which this window
    // reads from the model.
    return {{colMarker, 350},        {colRecordNumber, 0},  {colLocation, 2500}, {colRIVNumber, 1500},
            {colRIVDate, 1500},      {colPONumber, 1000},   {colPODate, 1000},   {colTotalCost, 1500},
            {colRequisitioner, 2500}, {colLocationID, 0},   {colStatus, 0},      {colState, 0}};
}

// Null values show blank. Dates show as MM/dd/yyyy, and the total cost shows with thousands
// separators and two decimals.
QString frmRIVHeader::displayText(int column, const QVariant& value) const
{
    if (value.isNull())
        return {};
    if (column == colRIVDate || column == colPODate)
        return db::fromDb(value).toString(QStringLiteral("MM/dd/yyyy"));
    if (column == colTotalCost)
        return app::formatMask(value.toDouble(), QStringLiteral("#,###,###,##0.00"));
    return DocumentListWindow::displayText(column, value);
}

QColor frmRIVHeader::cellColour(int row, int column) const
{
    // Only the marker column is coloured, from the state column of the same row. Any other state
    // gets an empty QColor.
    if (column != colMarker)
        return {};
    const QString state = grid()->model()->index(row, colState).data(Qt::EditRole).toString();
    if (state == QLatin1String("A"))
        return PendingOrder;
    if (state == QLatin1String("B"))
        return WithOrder;
    return {};
}

forms::DocumentListWindow::Rights frmRIVHeader::rights() const
{
    const app::Session& s = app::session();
    return {s.hospital.IsRIVAllRights, s.rights.isRIVCreate, s.rights.isRIVEdit, s.rights.isRIVDelete};
}

bool frmRIVHeader::canOpenEntries() const
{
    return app::WindowRegistry::instance().isRegistered(QLatin1String(EntryWindow));
}

bool frmRIVHeader::mayDelete() const
{
    return app::session().rights.isRIVDelete;
}

bool frmRIVHeader::mayEdit() const
{
    const app::Session& s = app::session();
    // When IsRIVAllRights is set, Edit also needs isRIVEdit. When it is not set, anyone who can
    // open entries may edit.
    return canOpenEntries() && (!s.hospital.IsRIVAllRights || s.rights.isRIVEdit);
}

void frmRIVHeader::listLoaded()
{
    // Delete by its right and Edit by its own, each only with a row to act on.
    option(Edit)->setEnabled(hasRows() && mayEdit());
    option(Delete)->setEnabled(hasRows() && mayDelete());
}

void frmRIVHeader::showEvent(QShowEvent* event)
{
    DocumentListWindow::showEvent(event);
    // Widening happens once. The zero-delay timer runs it after the current showing has finished
    // laying the window out.
    if (widened_)
        return;
    // Once laid out at its first showing in a frame of its own size (a
    // maximised frame shows it again when it is restored).
    QTimer::singleShot(0, this, [this] { widenToColumns(); });
}

void frmRIVHeader::widenToColumns()
{
    // The list opens wide enough for every column it shows, the
    // requisitioner's name last, as far as the main window (or the
    // screen) allows.
    QWidget* frame = isWindow() ? this : parentWidget();
    // A maximised or minimised frame returns before widened_ is set, so a later showing tries
    // again.
    if (widened_ || !isVisible() || frame->isMaximized() || frame->isMinimized())
        return;
    widened_ = true;
    QTableView* g = grid();
    int columns = 0;
    for (int c = 0; c < g->model()->columnCount(); ++c)
        if (!g->isColumnHidden(c))
            columns += g->columnWidth(c);
    // For example, columns totalling 1200 in a viewport of 1000 leave 200 missing, and the frame
    // grows by 200 if room allows.
    const int missing = columns - g->viewport()->width();
    if (missing <= 0)
        return;
    const QWidget* room = frame->parentWidget();
    // Without a parent, the limit is 1366. std::max keeps a frame already wider than the limit
    // from shrinking.
    const int limit = room ? room->width() - frame->x() : 1366;
    app::placeFrame(this, std::nullopt,
                    QSize(std::min(frame->width() + missing, std::max(limit, frame->width())), frame->height()));
}

void frmRIVHeader::onLoad()
{
    // Each load resets the boxes: CLEAR checked, search empty, approval Approved.
    placeAt(10, 10);
    chkClear->setChecked(true);
    txtSearchRIV->clear();
    const bool approvals = approvalSite();
    chkApproved->setVisible(approvals);
    chkApprovalPending->setVisible(approvals);
    approval_ = RIVApproval::Approved;
    chkApproved->setChecked(true);
    chkApproved->setEnabled(true);
    chkApprovalPending->setChecked(false);
    chkApprovalPending->setEnabled(false);
}

// Approved disables the Pending box, Pending disables the Approved box, and Cancelled leaves both
// unchecked and enabled. The list is then read again.
void frmRIVHeader::setApproval(RIVApproval state)
{
    approval_ = state;
    chkApproved->setChecked(state == RIVApproval::Approved);
    chkApproved->setEnabled(state != RIVApproval::Pending);
    chkApprovalPending->setChecked(state == RIVApproval::Pending);
    chkApprovalPending->setEnabled(state != RIVApproval::Approved);
    LoadRequisitionList(checkBoxMode());
}

void frmRIVHeader::approvedClicked()
{
    // Unchecking Approved switches to Pending.
    setApproval(chkApproved->isChecked() ? RIVApproval::Approved : RIVApproval::Pending);
}

void frmRIVHeader::pendingClicked()
{
    // Unchecking Pending gives Cancelled, which leaves both boxes enabled.
    setApproval(chkApprovalPending->isChecked() ? RIVApproval::Pending : RIVApproval::Cancelled);
}

void frmRIVHeader::searchEntered()
{
    // An empty search returns to mode 1, whatever the CLEAR box shows.
    LoadRequisitionList(txtSearchRIV->text().isEmpty() ? 1 : 3);
}

void frmRIVHeader::onActivated()
{
    // The load step read the list of its first activation.
    if (!backInFront())
        return;
    LoadRequisitionList(checkBoxMode());
}

bool frmRIVHeader::eventFilter(QObject* watched, QEvent* event)
{
    // Return and Enter in the search box run the search and are consumed, so the list window never
    // sees them.
    if (watched == txtSearchRIV && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            searchEntered();
            return true;
        }
    }
    return DocumentListWindow::eventFilter(watched, event);
}

qint64 frmRIVHeader::recordNumber() const
{
    return cellValue(colRecordNumber).toLongLong();
}

void frmRIVHeader::openEntry(int options, qint64 number)
{
    // If the entry window cannot be prepared, nothing opens. The refresh flag is set only after
    // the modal window has closed.
    if (!app::WindowRegistry::instance().prepare(QLatin1String(EntryWindow),
                                                 {{"Options", options}, {"RecordNumber", number}}))
        return;
    app::WindowRegistry::instance().show(QLatin1String(EntryWindow), app::WindowRegistry::OpenMode::Modal);
    app::session().RefreshDocumentList = true;
}

void frmRIVHeader::onNew()
{
    app::SaveUserLog(QStringLiteral("Click New RIV"));
    openEntry(1, 0);
}

void frmRIVHeader::onEdit()
{
    // A double click or Enter is Edit, and needs Edit's right as the button does.
    if (!hasRows() || !mayEdit())
        return;
    app::SaveUserLog(QStringLiteral("Click Edit RIV : RIVnumber = ") + rivNumber());
    openEntry(2, recordNumber());
}

void frmRIVHeader::onPrint()
{
    if (!hasRows())
        return;
    // Prints the selected row's record, short when the Print Short box is checked.
    app::SaveUserLog(QStringLiteral("Click Print RIV : RIVnumber = ") + rivNumber());
    printRequisition(recordNumber(), chkShort->isChecked());
    app::session().RefreshDocumentList = true;
}

void frmRIVHeader::onDelete()
{
    if (!hasRows() || !mayDelete())
        return;
    if (Prompt::message(QStringLiteral("Are you sure you want to delete this record?"), {}, Prompt::Icon::Question,
                        Prompt::Buttons::YesNo, this)
        != Prompt::Answer::Yes)
        return;
    // The flag is set before the delete, so the list is read again even after a Taken or Gone
    // outcome.
    app::session().RefreshDocumentList = true;
    // The RIV number is read before the delete, for the messages and the log line; that line is
    // written only when the requisition was deleted.
    const QString number = rivNumber();
    switch (deleteRequisition(app::session().database(), recordNumber())) {
    case DeleteOutcome::Deleted: break;
    case DeleteOutcome::Taken:
        Prompt::message(QStringLiteral("R.I.V. # %1 can not be deleted: a purchase order took its items.").arg(number),
                        QStringLiteral("Message"), Prompt::Icon::Information, Prompt::Buttons::Ok, this);
        return;
    case DeleteOutcome::Gone:
        Prompt::message(QStringLiteral("R.I.V. # %1 was already deleted.").arg(number), QStringLiteral("Message"),
                        Prompt::Icon::Information, Prompt::Buttons::Ok, this);
        return;
    }
    app::SaveUserLog(QStringLiteral("Delete RIV : RIVnumber = ") + number);
}

} // namespace requisitions
