/*
 * Lists the pending receiving reports or returns to supplier of the user's locations and runs New,
 * Edit, Print, Post and Delete on the selected row. The kind follows summaryCode_: "PU" takes the
 * receiving branches and any other code takes the return branches. One SQL query fills the grid,
 * and its columns line up with the Column enum, so the cell readers and rowColour index by those
 * constants. Posting checks the stored status and the voucher, then calls postDocument; after a
 * receiving post it offers item conversions and kit breakdowns, and whatever stays undone is
 * offered again on load and on refresh. Entry windows are prepared through the WindowRegistry by
 * name and waited for modally.
 */
#include "receiving_docs/frmRRHeader.h"

#include "app/CurrentUser.h"
#include "app/ErrorHandling.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "app/Startup.h"
#include "app/WindowRegistry.h"
#include "app/forms/form_helpers.h"
#include "app/reports/ReportLaunch.h"
#include "movements/StockMovements.h"
#include "receiving_docs/ReceivingPosting.h"
#include "receiving_docs/text_values.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace receiving_docs {

namespace {

using app::Prompt;

const QString AlreadyPostedText = QStringLiteral("The selected RR has already been posted.");
const QString ReceivingReportCaption = QStringLiteral("Receiving Report");

// One legend entry: a purchase type value as found in the hidden PU_ID column, its caption, and
// the row colour that type gets.
struct PurchaseColour {
    int type;
    const char* label;
    QColor colour;
};

// Both the footer legend and rowColour walk this table, so an entry added here gets a swatch and
// colours its rows; types that are not listed keep the grid's default row colour.
const PurchaseColour Colours[] = {
    {2, "Emergency Purchase", QColor(255, 192, 192)},
    {3, "Free Goods", QColor(192, 255, 192)},
    {4, "Donations", QColor(192, 192, 255)},
};

// A small filled rounded square of the legend.
QLabel* swatch(const QColor& colour)
{
    auto* l = new QLabel;
    l->setFixedSize(14, 14);
    l->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray; border-radius: 3px;")
                         .arg(colour.name()));
    return l;
}

// Waits until a window shown as modal without a dialog's own loop is closed.
class ClosedWatch : public QObject {
public:
    explicit ClosedWatch(QEventLoop& loop) : loop_(loop) {}

protected:
    // Returning false lets the watched window still handle every event. Hide ends the loop as well
    // as Close because a window can be hidden without getting a close event.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide || event->type() == QEvent::Close)
            loop_.quit();
        return false;
    }

private:
    QEventLoop& loop_;
};

// Holds the busy cursor only for its own lifetime, so the cursor comes back even when the work
// inside the scope throws.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

frmRRHeader::frmRRHeader(QWidget* parent) : DocumentListWindow(Shape{}, parent)
{
    setObjectName(QStringLiteral("frmRRHeader"));
    // Each colour adds a swatch, its caption and a 12-pixel gap; the stretch that follows pushes
    // chkShort to the right end of the footer.
    for (const PurchaseColour& c : Colours) {
        footer()->addWidget(swatch(c.colour));
        footer()->addWidget(new QLabel(QLatin1String(c.label)));
        footer()->addSpacing(12);
    }
    footer()->addStretch(1);
    // Used only by Print on the receiving kind, where ticking it picks the short report file.
    chkShort = forms::newCheck(QStringLiteral("chkShort"), QStringLiteral("Print &Short"));
    chkShort->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    footer()->addWidget(chkShort);
}

forms::Listing frmRRHeader::entries(const db::Dialect&) const
{
    const app::Session& s = app::session();
    // The parameters follow the order of the "?" marks: the code for the totals subquery, the
    // employee for the user-location join, the code for the outer WHERE, and then the access
    // filter when there is one.
    db::Params params{summaryCode_, s.employeeCode(), summaryCode_};
    QString access;
    // Access "A" adds no filter. Any other value, for example "M", keeps only locations whose
    // InventoryType equals it and appends it as a fourth parameter.
    if (s.LocationAccess != QLatin1String("A")) {
        access = QStringLiteral(" AND COALESCE(l.InventoryType, '') = ?");
        params << s.LocationAccess;
    }
    // The totals are summed over the pending documents of the kind only,
    // which an index finds; a document without lines is not listed.
    return {QStringLiteral("SELECT h.RecordNumber, l.Location, s.SupplierName, h.TransNum, h.TransDate, t.TotalCost, "
                           "h.SupplierID, h.PONumber, h.Remarks, h.PORecordNumber, h.PU_ID "
                           "FROM tbInvRRHeader h "
                           "JOIN tbInvLocation l ON l.LocationID = h.LocationID "
                           "JOIN tbInvSupplier s ON s.SupplierID = h.SupplierID "
                           "JOIN (SELECT d.RecordNumber, SUM(d.TotalNetCost) AS TotalCost FROM tbInvRRDetails d "
                           "      JOIN tbInvRRHeader p ON p.RecordNumber = d.RecordNumber "
                           "      WHERE p.SummaryCode = ? AND p.Status IS NULL GROUP BY d.RecordNumber) t "
                           "  ON t.RecordNumber = h.RecordNumber "
                           "JOIN tbInvUserLocation u ON u.LocationID = h.LocationID AND u.UserID = ? "
                           "WHERE h.SummaryCode = ? AND h.Status IS NULL%1 "
                           "ORDER BY l.Location, s.SupplierName, h.TransNum")
                .arg(access),
            params,
            {QStringLiteral("RecordNumber"), QStringLiteral("Location"), QStringLiteral("SupplierName"),
             QStringLiteral("Doc. #"), QStringLiteral("Trans. Date"), QStringLiteral("Total Cost"),
             QStringLiteral("SupplierID"), QStringLiteral("PO/Inv#"), QStringLiteral("Remarks"),
             QStringLiteral("PORecordNumber"), QStringLiteral("PU_ID")}};
}

QHash<int, int> frmRRHeader::columnWidths() const
{
    // A width of 0 hides the column, so the record number, supplier id, PO record number and
    // purchase type are carried for the code but not shown.
    return {{colRecordNumber, 0},  {colLocation, 2500}, {colSupplierName, 2500}, {colDocument, 1100},
            {colTransDate, 1500},  {colTotalCost, 1100}, {colSupplierID, 0},     {colRemarks, 5000},
            {colPORecordNumber, 0}, {colPurchaseType, 0}};
}

QString frmRRHeader::displayText(int column, const QVariant& value) const
{
    // A null cell shows as empty before any formatting is tried.
    if (value.isNull())
        return {};
    if (column == colTotalCost)
        return QString::number(value.toDouble(), 'f', 5);
    if (column == colTransDate)
        return db::fromDb(value).toString(QStringLiteral("MM/dd/yyyy hh:mm AP"));
    return DocumentListWindow::displayText(column, value);
}

QColor frmRRHeader::rowColour(int row) const
{
    // Reads the hidden PU_ID cell in its edit role. The trimmed text is compared with each type
    // number, so " 3" matches Free Goods; a null or unlisted value returns an invalid QColor,
    // which leaves the row uncoloured.
    const QVariant type = grid()->model()->index(row, colPurchaseType).data(Qt::EditRole);
    for (const PurchaseColour& c : Colours)
        if (!type.isNull() && type.toString().trimmed() == QString::number(c.type))
            return c.colour;
    return {};
}

forms::DocumentListWindow::Rights frmRRHeader::rights() const
{
    const app::Session& s = app::session();
    // Passed in the order Rights takes: the hospital-wide all-rights flag, then create, edit and
    // delete from the user's rights.
    return {s.hospital.IsRRAllRights, s.rights.isRRCreate, s.rights.isRREdit, s.rights.isRRDelete};
}

bool frmRRHeader::canOpenEntries() const
{
    // The entry buttons work only when the entry window of this kind is registered under its name.
    return app::WindowRegistry::instance().isRegistered(entryWindow());
}

QString frmRRHeader::openLogText() const
{
    return receiving() ? QStringLiteral("Open Purchase Recording") : QStringLiteral("Open Return to Supplier");
}

QString frmRRHeader::closeLogText() const
{
    return receiving() ? QStringLiteral("Close Purchase Recording") : QStringLiteral("Close Return to Supplier");
}

void frmRRHeader::onLoad()
{
    // Placement and title depend on the kind. Pending conversions are offered only for receiving,
    // inside guarded so that an error is shown and the load still finishes.
    if (receiving()) {
        placeAt(30, 30);
        setWindowTitle(QStringLiteral("Purchase Recording"));
        // Conversions of posted reports that were declined or failed wait
        // here: the list shows pending reports only.
        app::guarded([this] { offerPendingConversions(); }, {}, this);
    } else {
        placeAt(200, 100);
        setWindowTitle(QStringLiteral("Return to Supplier"));
    }
}

qint64 frmRRHeader::recordNumber() const
{
    return qint64(leadingValue(cellText(colRecordNumber)));
}

void frmRRHeader::openEntry(const QList<QPair<const char*, QVariant>>& values)
{
    const QString name = entryWindow();
    app::WindowRegistry& registry = app::WindowRegistry::instance();
    QWidget* w = registry.prepare(name, values);
    // When the registry can't prepare the window, nothing opens.
    if (!w)
        return;
    w->setWindowIcon(windowIcon());
    // The first pair always carries the record number, and 0 there means a new document.
    const bool newReturn = !receiving() && values.value(0).second.toLongLong() == 0;
    if (newReturn && app::session().hospital.IsRSAutomatic)
        if (auto* number = w->findChild<QLineEdit*>(QStringLiteral("txtDocNum"))) {
            // The number is drawn when the return is saved.
            number->setEnabled(false);
            number->setText(QStringLiteral("New"));
        }
    registry.show(name, app::WindowRegistry::OpenMode::Modal);
    // If show returns while a non-dialog window is still visible, a local loop waits until it is
    // hidden or closed. That way onNew and onEdit don't return before the entry is finished. The
    // filter is removed before the stack-local watch goes away.
    if (!qobject_cast<QDialog*>(w) && w->isVisible()) {
        QEventLoop loop;
        ClosedWatch watch(loop);
        w->installEventFilter(&watch);
        loop.exec();
        w->removeEventFilter(&watch);
    }
}

void frmRRHeader::onNew()
{
    if (receiving()) {
        app::SaveUserLog(QStringLiteral("Click New Purchase Recording"));
        // A new report goes in with ForPosting false, while Edit passes true together with the PO
        // number cell; returns pass only the record number.
        openEntry({{"RecordNumber", 0LL}, {"ForPosting", false}});
    } else {
        app::SaveUserLog(QStringLiteral("Click New Return to Supplier"));
        openEntry({{"RecordNumber", 0LL}});
    }
}

void frmRRHeader::onEdit()
{
    const qint64 n = recordNumber();
    if (receiving()) {
        app::SaveUserLog(QStringLiteral("Click Edit Purchase Recording.. RR# ") + documentNumber());
        openEntry({{"RecordNumber", n},
                   {"PONumber", QString::number(qint64(leadingValue(cellText(colPONumber))))},
                   {"ForPosting", true}});
    } else {
        app::SaveUserLog(QStringLiteral("Click Edit Return to Supplier.. Doc# ") + documentNumber());
        openEntry({{"RecordNumber", n}});
    }
}

void frmRRHeader::showReceivingReport(const QString& reportFile, qint64 n)
{
    WaitCursor wait;
    const app::Session& s = app::session();
    // The report takes the company name, the company address and the record number, in that order.
    app::PrepareReport(reportFile, {s.hospital.CompanyName, s.hospital.CompanyAddress, n});
    app::ShowReport(false, ReceivingReportCaption);
}

void frmRRHeader::onPrint()
{
    // With an empty list there is nothing to print.
    if (!hasRows())
        return;
    if (receiving()) {
        app::SaveUserLog(QStringLiteral("Click Print Purchase Recording.. RR# ") + documentNumber());
        showReceivingReport(chkShort->isChecked() ? QStringLiteral("RRFormNew_Short.rpt")
                                                  : QStringLiteral("RRFormNew.rpt"),
                            recordNumber());
        return;
    }
    app::SaveUserLog(QStringLiteral("Click Print Return to Supplier.. Doc# ") + documentNumber());
    WaitCursor wait;
    // A return is printed by its document number and supplier id, both trimmed, not by record
    // number.
    app::PrepareReport(QStringLiteral("rptReturnByDocument.rpt"),
                       {documentNumber().trimmed(), cellText(colSupplierID).trimmed()});
    app::ShowReport(false, ReceivingReportCaption);
}

void frmRRHeader::alreadyPosted()
{
    Prompt::message(AlreadyPostedText, QStringLiteral("Message"), Prompt::Icon::Information, Prompt::Buttons::Ok,
                    this);
    // Reloading drops the posted document, since the list query keeps only rows whose Status is
    // null.
    LoadEntries();
}

void frmRRHeader::onPost()
{
    // Nothing happens when the list is empty or the grid is disabled.
    if (!hasRows() || !grid()->isEnabled())
        return;
    db::Database& db = app::session().database();
    const qint64 n = recordNumber();
    const QString document = documentNumber();
    // The status is read fresh from the table, because the list may be older than a post made
    // since it loaded.
    if (db.scalar(QStringLiteral("SELECT COALESCE(Status, '') FROM tbInvRRHeader WHERE RecordNumber = ?"), {n})
            .toString()
        == QLatin1String("P")) {
        alreadyPosted();
        return;
    }
    // A number that a posted document with a voucher carries, of any
    // supplier and either kind, is paid for and cannot be posted again.
    const QString voucher =
        db.scalar(QStringLiteral("SELECT COALESCE(Voucher, '') FROM tbInvRRHeader WHERE Status = 'P' AND TransNum = ? "
                                 "ORDER BY RecordNumber"),
                  {document})
            .toString();
    // The block applies only when the hospital sets isZeroVoucher. When no posted row matches, the
    // scalar converts to empty text and posting goes on.
    if (app::session().hospital.isZeroVoucher && !voucher.trimmed().isEmpty()) {
        Prompt::message(QStringLiteral("You can no longer correct the posted RR. RR has already have voucher."),
                        QStringLiteral("Message"), Prompt::Icon::Information, Prompt::Buttons::Ok, this);
        LoadEntries();
        return;
    }
    // PostEntry has already told the user why when it returns false: declined, failed or already
    // posted.
    if (!PostEntry(n))
        return;
    // Only a receiving report goes on to these steps. Item conversions are offered first, then the
    // kit breakdown, then the print. Both kinds still set the refresh flag below.
    if (receiving()) {
        if (hasPendingItemConversions(db, n))
            ConvertDeliveryToPieces(n);
        if (hasPendingKitBreakdowns(db, n)
            && Prompt::message(QStringLiteral("Do you want to breakdown Kit into items?"), {}, Prompt::Icon::Warning,
                               Prompt::Buttons::YesNo, this)
                   == Prompt::Answer::Yes)
            SaveKit(n);
        app::SaveUserLog(QStringLiteral("Click Post Purchase Recording.. RR# ") + document);
        if (Prompt::message(QStringLiteral("Do you want to print Receiving Report?"), {}, Prompt::Icon::Question,
                            Prompt::Buttons::YesNo, this)
            == Prompt::Answer::Yes)
            showReceivingReport(QStringLiteral("RRFormNew.rpt"), n);
    }
    app::session().RefreshDocumentList = true;
}

bool frmRRHeader::PostEntry(qint64 n)
{
    // The user must answer Yes to the warning, or nothing is posted.
    if (Prompt::message(QStringLiteral("Please make sure that all information in this transaction are correct before "
                                       "posting. You can no longer edit this transaction after it has been posted. "
                                       "Proceed ?"),
                        {}, Prompt::Icon::Warning, Prompt::Buttons::YesNo, this)
        != Prompt::Answer::Yes)
        return false;
    Outcome outcome = Outcome::Done;
    try {
        WaitCursor wait;
        outcome = postDocument(app::session().database(), n, summaryCode_, PostingContext::fromSession());
    } catch (const movements::NotStocked& e) {
        Prompt::message(QStringLiteral("These items are not kept at %1: %2. Nothing was posted.")
                            .arg(cellText(colLocation), e.items().join(QStringLiteral(", "))),
                        {}, Prompt::Icon::None, Prompt::Buttons::Ok, this);
        return false;
    } catch (...) {
        Prompt::message(app::describeException(std::current_exception()), {}, Prompt::Icon::None,
                        Prompt::Buttons::Ok, this);
        return false;
    }
    // An already-posted outcome is told and the list is reloaded. Any other outcome that did not
    // throw counts as posted.
    if (outcome == Outcome::AlreadyPosted) {
        alreadyPosted();
        return false;
    }
    return true;
}

void frmRRHeader::ConvertDeliveryToPieces(qint64 n)
{
    // The question is asked here. The success message appears only when convert reports no
    // failures.
    if (Prompt::message(QStringLiteral("Do you want to directly convert the delivery into pieces?"), {},
                        Prompt::Icon::Warning, Prompt::Buttons::YesNo, this)
        != Prompt::Answer::Yes)
        return;
    if (convert(applyItemConversions, {n}))
        Prompt::info(QStringLiteral("Items transferred successfully!"), QStringLiteral("MESSAGE"), this);
}

void frmRRHeader::SaveKit(qint64 n)
{
    // No question is asked here, because onPost has already asked about the kits.
    convert(applyKitBreakdowns, {n});
}

bool frmRRHeader::convert(ConversionRun (*apply)(db::Database&, qint64, const PostingContext&),
                          const QList<qint64>& reports)
{
    // Each request is applied by itself: one that fails is named with its
    // cause and waits, the others are done.
    QStringList failures;
    // The failure texts that apply returns are collected for every report. An exception ends the
    // run at that report, and its description joins the list. For example, if the first of two
    // reports returns one failure, the message lists that one text and the method returns false.
    try {
        WaitCursor wait;
        for (qint64 n : reports)
            failures << apply(app::session().database(), n, PostingContext::fromSession()).failures;
    } catch (...) {
        failures << app::describeException(std::current_exception());
    }
    if (failures.isEmpty())
        return true;
    Prompt::message(failures.join(QLatin1Char('\n'))
                        + QStringLiteral("\n\nWhat failed was not converted. It is offered again when Purchase "
                                         "Recording is opened or refreshed."),
                    QStringLiteral("MESSAGE"), Prompt::Icon::Information, Prompt::Buttons::Ok, this);
    return false;
}

void frmRRHeader::offerPendingConversions()
{
    const app::Session& s = app::session();
    // Pending work is fetched once and feeds both offers below.
    const std::vector<PendingConversions> pending = postedReportsWithPendingConversions(
        s.database(), s.employeeCode(), s.LocationAccess);
    const auto offer = [&](bool kits, const QString& question) {
        QStringList names;
        QList<qint64> reports;
        for (const PendingConversions& p : pending)
            if (kits ? p.kits : p.items) {
                names << QStringLiteral("RR# %1, Doc. # %2 (%3)").arg(p.rrNumber, p.transNum, p.location);
                reports << p.recordNumber;
            }
        if (reports.isEmpty())
            return;
        const QString text = (kits ? QStringLiteral("These posted receiving reports have kits not broken down yet:\n")
                                   : QStringLiteral("These posted receiving reports have deliveries not converted "
                                                    "yet:\n"))
                             + names.join(QLatin1Char('\n')) + QStringLiteral("\n\n") + question;
        if (Prompt::message(text, {}, Prompt::Icon::Warning, Prompt::Buttons::YesNo, this) != Prompt::Answer::Yes)
            return;
        // Only the item conversion shows a success message; kits finish silently.
        if (convert(kits ? applyKitBreakdowns : applyItemConversions, reports) && !kits)
            Prompt::info(QStringLiteral("Items transferred successfully!"), QStringLiteral("MESSAGE"), this);
    };
    offer(false, QStringLiteral("Do you want to directly convert the delivery into pieces?"));
    offer(true, QStringLiteral("Do you want to breakdown Kit into items?"));
}

void frmRRHeader::onRefresh()
{
    // Returns have no conversions to offer.
    if (receiving())
        offerPendingConversions();
}

void frmRRHeader::onDelete()
{
    if (!hasRows())
        return;
    // Nothing is deleted unless the user answers Yes.
    if (Prompt::message(QStringLiteral("Are you sure you want to delete this record?"), {}, Prompt::Icon::Question,
                        Prompt::Buttons::YesNo, this)
        != Prompt::Answer::Yes)
        return;
    app::SaveUserLog(QStringLiteral("Click Delete Purchase Recording.. RR# ") + documentNumber());
    // An already-posted document is not deleted, and the user is told so. The refresh flag is set
    // in either case.
    if (deleteDocument(app::session().database(), recordNumber()) == Outcome::AlreadyPosted)
        Prompt::message(AlreadyPostedText, QStringLiteral("Message"), Prompt::Icon::Information, Prompt::Buttons::Ok,
                        this);
    app::session().RefreshDocumentList = true;
}

} // namespace receiving_docs
