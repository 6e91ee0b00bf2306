/*
 * Lists the pending transfers (no status yet) whose source is one of the user's locations, and
 * drives New, Edit, Print, Post and Delete on the selected row. Edit, Post and the slip read the
 * row's hidden columns: record number, location IDs and document number. Posting asks its
 * questions first, then calls postTransfer; a refusal or failure ends it with a message and
 * nothing posted. Two timers work together. Timer2 checks for waiting inventory requests every
 * PollMs from onLoad until close. While any wait, Timer1 steps the request button's colour every
 * BlinkMs; when none wait, the button returns to the idle colour.
 */
#include "transfers/frmWithdrawHeader.h"

#include "app/CurrentUser.h"
#include "app/ErrorHandling.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "app/reports/ReportProgress.h"
#include "app/Startup.h"
#include "app/WindowRegistry.h"
#include "app/forms/form_helpers.h"
#include "app/reports/ReportLaunch.h"
#include "app/shared/number_text.h"
#include "movements/StockMovements.h"
#include "transfers/TransferPosting.h"
#include "transfers/transfer_rules.h"
#include "transfers/transfers_procedures.h"
#include "transfers/window_helpers.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace transfers {

namespace {

using app::Prompt;

const QString AlreadyPostedText = QStringLiteral("This document has already been posted.");

// The buttons appear in the order of this list, and each is tied to the base window's slot of the
// same role.
forms::DocumentListWindow::Shape shape()
{
    using L = forms::DocumentListWindow;
    L::Shape s;
    // New, Edit, Print, Post, Refresh, Delete, Exit from the top.
    s.buttons = {{L::New, QStringLiteral("&New")},         {L::Edit, QStringLiteral("&Edit")},
                 {L::Print, QStringLiteral("&Print")},     {L::Post, QStringLiteral("&Post")},
                 {L::Refresh, QStringLiteral("&Refresh")}, {L::Delete, QStringLiteral("&Delete")},
                 {L::Exit, QStringLiteral("E&xit")}};
    s.listCaption = QStringLiteral("List of Issuances for Posting");
    return s;
}

} // namespace

// The request button goes into the base window's footer after its own widgets, with a stretch
// after it. Both timers are created stopped; polling starts only in onLoad.
frmWithdrawHeader::frmWithdrawHeader(QWidget* parent) : DocumentListWindow(shape(), parent)
{
    setObjectName(QStringLiteral("frmWithdrawHeader"));
    setWindowTitle(QStringLiteral("Stock Transfer"));
    cmdRequest = forms::newButton(QStringLiteral("cmdRequest"), QStringLiteral("&Inventory Request"));
    footer()->addWidget(cmdRequest);
    footer()->addStretch(1);
    connect(cmdRequest, &QPushButton::clicked, this, [this] { app::quietly([this] { requestClicked(); }, "request button"); });
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(BlinkMs);
    connect(Timer1, &QTimer::timeout, this, [this] { blink(); });
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(PollMs);
    connect(Timer2, &QTimer::timeout, this, [this] { pollRequests(); });
    setRequestColour(RequestIdleColour);
}

// Placeholders bind in query order. The employee code fills the user-location join, which comes
// before the WHERE clause. The inventory type is added only when LocationAccess is not "A", so the
// list is not filtered by type for such users. The Total subquery is NULL for a transfer with no
// counted lines, and displayText shows that as an empty cell.
forms::Listing frmWithdrawHeader::entries(const db::Dialect&) const
{
    const app::Session& s = app::session();
    db::Params params{s.employeeCode()};
    QString access;
    if (s.LocationAccess != QLatin1String("A")) {
        access = QStringLiteral(" AND COALESCE(l.InventoryType, '') = ?");
        params << s.LocationAccess;
    }
    // The totals count lines of items in the master file only.
    return {QStringLiteral("SELECT h.RecordNumber, l.Location, t.Location AS TargetLocation, h.TransNum, h.TransDate, "
                           "h.LocationID, h.TargetLocationID, "
                           "(SELECT SUM(d.Quantity * d.UnitCost) FROM tbInvWithdrawDetails d "
                           " JOIN tbInvMaster m ON m.ItemID = d.ItemID WHERE d.RecordNumber = h.RecordNumber) AS Total "
                           "FROM tbInvWithdrawHeader h "
                           "JOIN tbInvLocation l ON l.LocationID = h.LocationID "
                           "JOIN tbInvLocation t ON t.LocationID = h.TargetLocationID "
                           "JOIN tbInvUserLocation u ON u.LocationID = h.LocationID AND u.UserID = ? "
                           "WHERE h.Status IS NULL%1 "
                           "ORDER BY l.Location, t.Location, h.TransNum")
                .arg(access),
            params,
            {QStringLiteral("RecordNumber"), QStringLiteral("Source Location"), QStringLiteral("Target Location"),
             QStringLiteral("Document #"), QStringLiteral("Trans. Date"), QStringLiteral("LocationId"),
             QStringLiteral("TargetLocationID"), QStringLiteral("Total")}};
}

// A width of 0 hides the record number and both location ID columns. They stay in the model
// because recordNumber(), printSlip and the location names in PostEntry read them.
QHash<int, int> frmWithdrawHeader::columnWidths() const
{
    return {{colRecordNumber, 0}, {colSource, 2500},     {colTarget, 2500},        {colDocument, 1500},
            {colTransDate, 1500}, {colLocationID, 0},   {colTargetLocationID, 0}, {colTotal, 1100}};
}

// Total is shown with four decimals, so 12.5 is shown as "12.5000". The other columns, apart from
// the date, fall back to the base window's formatting.
QString frmWithdrawHeader::displayText(int column, const QVariant& value) const
{
    if (value.isNull())
        return {};
    if (column == colTotal)
        return QString::number(value.toDouble(), 'f', 4);
    if (column == colTransDate)
        return db::fromDb(value).toString(QStringLiteral("MM/dd/yyyy hh:mm AP"));
    return DocumentListWindow::displayText(column, value);
}

// The rows can be opened only while the entry window is registered under EntryWindow.
bool frmWithdrawHeader::canOpenEntries() const
{
    return app::WindowRegistry::instance().isRegistered(QLatin1String(EntryWindow));
}

QString frmWithdrawHeader::openLogText() const
{
    return QStringLiteral("Open Withdrawal Posting");
}

QString frmWithdrawHeader::closeLogText() const
{
    return QStringLiteral("Close Withdrawal Posting");
}

// This runs each time the window loads, so a reopened window starts with the idle colour and no
// blinking. QTimer::start fires its first poll only after PollMs.
void frmWithdrawHeader::onLoad()
{
    setWindowTitle(QStringLiteral("Stock Transfer"));
    setRequestColour(RequestIdleColour);
    Timer1->stop();
    Timer2->start();
}

// Both timers stop before the base close handling, so no poll or blink touches a closed window.
void frmWithdrawHeader::closeEvent(QCloseEvent* event)
{
    Timer1->stop();
    Timer2->stop();
    DocumentListWindow::closeEvent(event);
}

// The hidden column's text goes through textValue and is truncated to a whole record number.
qint64 frmWithdrawHeader::recordNumber() const
{
    return qint64(app::textValue(cellText(colRecordNumber)));
}

// A record number of 0 opens a new transfer. An empty request number means the transfer does not
// answer a request.
void frmWithdrawHeader::openEntry(const QString& requestNumber, qint64 n)
{
    openModal(QLatin1String(EntryWindow), {{"RequestNumber", requestNumber}, {"RecordNumber", qlonglong(n)}});
}

void frmWithdrawHeader::onNew()
{
    app::SaveUserLog(QStringLiteral("Click New Withdrawal Posting"));
    openEntry(QString(), 0);
}

void frmWithdrawHeader::onEdit()
{
    app::SaveUserLog(QStringLiteral("Click Edit Withdrawal Posting.. Doc#") + documentNumber());
    openEntry(QString(), recordNumber());
}

void frmWithdrawHeader::onPrint()
{
    app::SaveUserLog(QStringLiteral("Click Print Withdrawal Posting.. Doc#") + documentNumber());
    printSlip();
}

// The report receives the target location ID and the document number, both trimmed. For one client
// name it also receives the current user's employee name, or an empty string when there is no
// current user.
void frmWithdrawHeader::printSlip()
{
    if (!hasRows())
        return;
    app::WaitCursor wait;
    const app::Session& s = app::session();
    QVariantList values{cellText(colTargetLocationID).trimmed(), documentNumber().trimmed()};
    if (s.hospital.ClientName == QLatin1String("NOLTA"))
        values << (s.CurrentUser ? s.CurrentUser->Employeename() : QString());
    app::PrepareReport(QStringLiteral("rptMRISReport.rpt"), values);
    app::ShowReport(false, QStringLiteral("MRIS Report"));
}

// Nothing happens while the grid is disabled. RefreshDocumentList is set only after a post that
// went through.
void frmWithdrawHeader::onPost()
{
    app::SaveUserLog(QStringLiteral("Click Post Withdrawal Posting.. Doc#") + documentNumber());
    if (!hasRows() || !grid()->isEnabled())
        return;
    if (PostEntry(recordNumber()))
        app::session().RefreshDocumentList = true;
}

// The lines and tags are read before any prompt, so an empty document is refused without asking
// for confirmation.
bool frmWithdrawHeader::PostEntry(qint64 n)
{
    db::Database& db = app::session().database();
    const PostingQuestions q = postingQuestions(db, n);
    if (!q.hasLines) {
        Prompt::message(QStringLiteral("Please check the document to be posted. No Items have been found to be "
                                       "transferred."),
                        QStringLiteral("WARNING"), Prompt::Icon::Critical, Prompt::Buttons::Ok, this);
        return false;
    }
    if (Prompt::message(QStringLiteral("Please make sure that all information in this transaction are correct before "
                                       "posting. You can no longer edit this transaction after it has been posted. "
                                       "Proceed ?"),
                        {}, Prompt::Icon::Warning, Prompt::Buttons::YesNo, this)
        != Prompt::Answer::Yes)
        return false;
    // The questions come before the posting's transaction begins.
    PostingChoices choices;
    // Each tag question is asked only when the document has lines of that kind. A choice left
    // unasked keeps its default.
    if (q.itemTags)
        choices.items = Prompt::message(QStringLiteral("Do you want to directly transfer the tagged item into pieces?"),
                                        {}, Prompt::Icon::Warning, Prompt::Buttons::YesNo, this)
                        == Prompt::Answer::Yes;
    if (q.kitTags)
        choices.kits = Prompt::message(QStringLiteral("Do you want to directly transfer the tagged kit into pieces?"),
                                       {}, Prompt::Icon::Warning, Prompt::Buttons::YesNo, this)
                       == Prompt::Answer::Yes;
    // The wait cursor lives only inside the try block, so it is gone before any message below
    // appears.
    Outcome outcome = Outcome::Done;
    try {
        app::WaitCursor wait;
        outcome = postTransfer(db, n, choices, PostingContext::fromSession());
    } catch (const movements::NotStocked& e) {
        // The location named by the exception is shown by the name in the row when it matches
        // either hidden location ID. Otherwise the raw ID is shown.
        const QString place =
            e.locationId() == cellText(colLocationID) ? cellText(colSource)
            : e.locationId() == cellText(colTargetLocationID) ? cellText(colTarget) : e.locationId();
        Prompt::message(QStringLiteral("These items are not kept at %1: %2. Nothing was posted.")
                            .arg(place, e.items().join(QStringLiteral(", "))),
                        {}, Prompt::Icon::None, Prompt::Buttons::Ok, this);
        return false;
    } catch (...) {
        Prompt::message(app::describeException(std::current_exception()), {}, Prompt::Icon::None, Prompt::Buttons::Ok,
                        this);
        return false;
    }
    // The row is stale, so the list reloads at once and the posting counts as not done.
    if (outcome == Outcome::AlreadyPosted) {
        Prompt::message(AlreadyPostedText, QStringLiteral("Message"), Prompt::Icon::Information, Prompt::Buttons::Ok,
                        this);
        LoadEntries();
        return false;
    }
    // The success message is shown only when the user chose to transfer tagged items into pieces.
    if (choices.items)
        Prompt::info(QStringLiteral("Items transferred successfully!"), QStringLiteral("MESSAGE"), this);
    if (Prompt::message(QStringLiteral("Do you want to print MRIS ? "), {}, Prompt::Icon::Question,
                        Prompt::Buttons::YesNo, this)
        == Prompt::Answer::Yes)
        onPrint(); // the row just posted: the list reloads after
    return true;
}

// The refresh flag is set even when the delete found the document already posted, so the stale row
// leaves the list.
void frmWithdrawHeader::onDelete()
{
    app::SaveUserLog(QStringLiteral("Click Delete Withdrawal Posting.. Doc#") + documentNumber());
    if (!hasRows())
        return;
    if (Prompt::message(QStringLiteral("Are you sure you want to delete this record?"), {}, Prompt::Icon::Question,
                        Prompt::Buttons::YesNo, this)
        != Prompt::Answer::Yes)
        return;
    if (deleteTransfer(app::session().database(), recordNumber()) == Outcome::AlreadyPosted)
        Prompt::message(AlreadyPostedText, QStringLiteral("Message"), Prompt::Icon::Information, Prompt::Buttons::Ok,
                        this);
    app::session().RefreshDocumentList = true;
}

// A request waits when the request listing for the user's employee code returns at least one row.
bool frmWithdrawHeader::ThereIsRequest()
{
    return !sp_Inv_ListofWithdrawalRequest(app::session().database(), QString(), app::session().employeeCode()).empty();
}

// Setting waiting only happens inside the background call. An unsuccessful call returns before
// either branch, so the timers and colour stay untouched.
void frmWithdrawHeader::pollRequests()
{
    bool waiting = false;
    // A poll that fails, or does not run, leaves the signal as it was until
    // the next one.
    if (!app::inBackground([&] { waiting = ThereIsRequest(); }, "inventory request poll"))
        return;
    if (waiting) {
        // Timer1 restarts only when it is stopped, so polls that come in while requests still wait
        // do not reset the blink rhythm.
        if (!Timer1->isActive())
            Timer1->start();
        return;
    }
    Timer1->stop();
    setRequestColour(RequestIdleColour);
}

// Each tick steps the colour from the one last stored, not from what the button shows.
void frmWithdrawHeader::blink()
{
    setRequestColour(nextRequestColour(requestColour_));
}

// The stored value is what blink() and requestColour() see. The style sheet turns the stored form
// into a colour name for painting.
void frmWithdrawHeader::setRequestColour(int colour)
{
    requestColour_ = colour;
    cmdRequest->setStyleSheet(QStringLiteral("background-color: %1;").arg(fromStoredColour(colour).name()));
}

// The picker leaves its choice in the DocumentNumber property. An empty value, when nothing was
// chosen or no picker opened, ends here without opening an entry.
void frmWithdrawHeader::requestClicked()
{
    QWidget* picker = openModal(QStringLiteral("frmProcessRequest"));
    const QString number = picker ? picker->property("DocumentNumber").toString() : QString();
    if (number.isEmpty())
        return;
    app::SaveUserLog(QStringLiteral("Click New Withdrawal Posting"));
    openEntry(number, 0);
}

} // namespace transfers
