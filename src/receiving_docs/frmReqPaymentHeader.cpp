/*
 * Lists requests for payment and runs the list's actions on the current row. Each action reads the
 * record number from the current row, calls a stored-procedure wrapper or opens a registered
 * window, and sets the session's RefreshDocumentList flag so the list reloads afterwards. The
 * entry and the supplier prompt are found through WindowRegistry by name; properties are set on
 * them, their load step is run, and then they are shown modally. Posting and deleting ask for
 * confirmation first and report an already-posted request with a message.
 */
#include "receiving_docs/frmReqPaymentHeader.h"

#include "app/ErrorHandling.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "app/WindowRegistry.h"
#include "app/forms/form_helpers.h"
#include "app/reports/ReportLaunch.h"
#include "app/shared/GridEntryModel.h"
#include "report_engine/Locator.h"
#include "receiving_docs/req_payment_procedures.h"
#include "receiving_docs/text_values.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QMetaObject>
#include <QTableView>

namespace receiving_docs {

namespace {

using app::Prompt;

// The alignment of the list's columns and, by the blanks after their
// headings, their widths.
const QString Format = QStringLiteral(
    "<Rec. #        |<Payee                                                         |<Tin Number           "
    "|<Amount Due   |<Special Instructions  |>Date Prepared    |<Status  ");

// Sets the busy cursor for as long as it lives and restores it when it goes out of scope,
// including when an exception leaves the scope.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// The report file lies under the report Locator's default root, so every site uses the same
// layout.
QString requestPaymentReportFile()
{
    return QDir(report::Locator::defaultRoot()).filePath(QStringLiteral("Report_RequestForPayment.rpt"));
}

// The base class receives a Shape built in place; only the grid's name is set here.
frmReqPaymentHeader::frmReqPaymentHeader(QWidget* parent) : DocumentListWindow([] {
    Shape shape;
    shape.gridName = QStringLiteral("flexMSHHeader");
    return shape;
}(), parent)
{
    setObjectName(QStringLiteral("frmReqPaymentHeader"));
    setWindowTitle(QLatin1String(Caption));
    chkPosted = forms::newCheck(QStringLiteral("chkPosted"), QStringLiteral("Show Posted"));
    footer()->addWidget(chkPosted);
    footer()->addStretch(1);
    // Ticking or unticking "Show Posted" reloads the list at once, and entries() then reads the
    // box's new state.
    connect(chkPosted, &QCheckBox::clicked, this, [this] { clickOption(Refresh); });
}

forms::Listing frmReqPaymentHeader::entries(const db::Dialect&) const
{
    return requestPaymentListing(chkPosted->isChecked());
}

QList<int> frmReqPaymentHeader::rightAlignedColumns() const
{
    QList<int> right;
    const QList<app::GridFormatField> fields = app::parseGridFormat(Format);
    for (int c = 0; c < fields.size(); ++c)
        if (fields[c].alignment & Qt::AlignRight)
            right << c;
    return right;
}

// Format has seven fields, so columns 0 to 6 get widths from it.
QHash<int, int> frmReqPaymentHeader::columnWidths() const
{
    // Each column as wide as its heading with the blanks after it.
    QHash<int, int> widths;
    const QFontMetrics metrics(grid()->font());
    const QList<app::GridFormatField> fields = app::parseGridFormat(Format);
    for (int c = 0; c < fields.size(); ++c)
        widths.insert(c, metrics.horizontalAdvance(fields[c].title) * 15);
    // colSupplierID has no field in Format; a width of 0 keeps it out of sight while onEdit can
    // still read the supplier from it.
    widths.insert(colSupplierID, 0);
    return widths;
}

QString frmReqPaymentHeader::displayText(int column, const QVariant& value) const
{
    // Null dates fall through to the base class's text.
    if (column == colDatePrepared && !value.isNull())
        return db::fromDb(value).toString(QStringLiteral("MM/dd/yyyy"));
    return DocumentListWindow::displayText(column, value);
}

bool frmReqPaymentHeader::mayDelete() const
{
    // Deleting requests for payment is allowed by the purchase-order delete right.
    return app::session().rights.isPODelete;
}

void frmReqPaymentHeader::onLoad()
{
    setWindowTitle(QLatin1String(Caption));
    // Each time the list loads, it starts on pending requests.
    chkPosted->setChecked(false);
}

void frmReqPaymentHeader::onNew()
{
    app::WindowRegistry& registry = app::WindowRegistry::instance();
    // If no supplier prompt is registered, nothing opens, but the refresh flag below is still set.
    if (QWidget* prompt = registry.window(QLatin1String(SupplierPrompt))) {
        app::WindowRegistry::runLoadStep(prompt);
        registry.show(QLatin1String(SupplierPrompt), app::WindowRegistry::OpenMode::Modal);
    }
    // The list shows what the entry left, saved or not.
    app::session().RefreshDocumentList = true;
}

void frmReqPaymentHeader::onEdit()
{
    app::WindowRegistry& registry = app::WindowRegistry::instance();
    QWidget* entry = registry.window(QLatin1String(Entry));
    if (!entry)
        return;
    // The entry's load step reads these two properties, so they must be set before runLoadStep.
    entry->setProperty("RecordNumber", cellText(colRecordNumber));
    entry->setProperty("gSupplierID", cellText(colSupplierID));
    app::WindowRegistry::runLoadStep(entry);
    // The title is set after the load step.
    entry->setWindowTitle(QLatin1String(Caption) + QStringLiteral(" (EDITING)"));
    registry.show(QLatin1String(Entry), app::WindowRegistry::OpenMode::Modal);
    app::session().RefreshDocumentList = true;
}

void frmReqPaymentHeader::onPrint()
{
    if (!hasRows())
        return;
    WaitCursor wait;
    // The current row's record number is the report's only parameter.
    app::PrepareReport(requestPaymentReportFile(), {cellText(colRecordNumber)});
    app::ShowReport(false, {});
}

void frmReqPaymentHeader::onPost()
{
    if (!hasRows() || !grid()->isEnabled())
        return;
    // The list refreshes only when PostEntry returns true, that is, after a confirmed post or an
    // already-posted request.
    if (PostEntry(qint64(leadingValue(cellText(colRecordNumber)))))
        app::session().RefreshDocumentList = true;
}

bool frmReqPaymentHeader::PostEntry(qint64 recordNumber)
{
    if (Prompt::message(QStringLiteral("Please make sure that all information in this transaction is correct before "
                                       "posting. You can no longer edit this transaction after it has been posted. "
                                       "Proceed ?"),
                        {}, Prompt::Icon::Warning, Prompt::Buttons::YesNo, this)
        != Prompt::Answer::Yes)
        return false;
    // An exception from posting is shown as a message, and false is returned, so the list is not
    // refreshed.
    Outcome outcome = Outcome::Done;
    try {
        WaitCursor wait;
        outcome = postRequestPayment(app::session().database(), recordNumber);
    } catch (...) {
        Prompt::message(app::describeException(std::current_exception()), {}, Prompt::Icon::None,
                        Prompt::Buttons::Ok, this);
        return false;
    }
    // Posted by another station meanwhile: posted once, and the list shows it.
    if (outcome == Outcome::AlreadyPosted)
        Prompt::message(QStringLiteral("This document has already been posted."), QStringLiteral("Message"),
                        Prompt::Icon::Information, Prompt::Buttons::Ok, this);
    return true;
}

void frmReqPaymentHeader::onDelete()
{
    if (!hasRows())
        return;
    if (Prompt::message(QStringLiteral("Are you sure you want to delete this record?"), {}, Prompt::Icon::Question,
                        Prompt::Buttons::YesNo, this)
        != Prompt::Answer::Yes)
        return;
    // The flag is set before the delete is attempted, so the list reloads even when the request
    // turns out to be posted and stays.
    app::session().RefreshDocumentList = true;
    if (deleteRequestPayment(app::session().database(), qint64(leadingValue(cellText(colRecordNumber))))
        == Outcome::AlreadyPosted)
        Prompt::message(QStringLiteral("Record can not be cancelled because it has been posted."),
                        QStringLiteral("MESSAGE"), Prompt::Icon::Information, Prompt::Buttons::Ok, this);
}

} // namespace receiving_docs
