/*
 * Edits one request for payment. Its header holds the payee, tax number, amount due, two dates,
 * special instructions, four signatories and an RFP number, and up to RequestLines::LineRows
 * invoice lines are kept in lines_. load() rebuilds the controls, resets lines_ but keeps its
 * next-row value, and fills everything in when RecordNumber parses to a stored request. The grid
 * is a view of lines_: typed cells are written back into it, the invoice picker works on it
 * through a pointer, and showLines repaints the grid from it. save gathers the header and lines_,
 * calls saveRequestPayment with the row version read at load, then offers to print; a posted
 * request, or one with more lines than the grid shows, opens read-only.
 */
#include "receiving_docs/frmReqPaymentDetails.h"

#include "app/CurrentUser.h"
#include "app/ErrorHandling.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "app/WindowRegistry.h"
#include "app/forms/form_helpers.h"
#include "app/reports/ReportLaunch.h"
#include "app/reports/ReportProgress.h"
#include "app/shared/GridEntry.h"
#include "app/shared/clsEmployee.h"
#include "app/shared/frmDispenser.h"
#include "app/shared/number_text.h"
#include "app/shell/WindowOpener.h"
#include "receiving_docs/frmReqPaymentHeader.h"
#include "receiving_docs/frmReqPaymentInvoice.h"
#include "receiving_docs/req_payment_procedures.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace receiving_docs {

namespace {

using app::Prompt;
using app::shell::twips;

const QString Picker = QStringLiteral("frmReqPaymentInvoice");
const QString PickerTitle = QStringLiteral("Inventory - Request For Payment");
// The Amount column is locked, so its cells only ever come from lines_.
constexpr int AmountColumn = 4;

// The shared employee record of the session; one of the window's own when
// start-up has made none.
app::clsEmployee& employee()
{
    // Static, so when the session has no employee record this one lives on for the rest of the run
    // and every lookup of the window shares it.
    static app::clsEmployee own;
    app::Session& s = app::session();
    return s.Employee ? *s.Employee : own;
}

QDate today()
{
    // The server date is used when it is valid; otherwise the workstation's date.
    const QDateTime d = app::session().ServerDate;
    return d.isValid() ? d.date() : QDate::currentDate();
}

QPlainTextEdit* newText(const QString& name)
{
    auto* t = new QPlainTextEdit;
    t->setObjectName(name);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves focus instead of typing a tab character into the multi-line box.
    t->setTabChangesFocus(true);
    t->setMaximumHeight(56);
    return t;
}

// A stored amount due as the box shows it: a number in money's form, any
// other text as it is.
QString amountDueText(const QString& stored)
{
    // When amountDueFigure reads a number, 1234.5 shows as "1,234.50"; text that is not a number,
    // such as "TBA", is shown unchanged.
    const std::optional<double> figure = amountDueFigure(stored);
    return figure ? app::formatMask(*figure, QStringLiteral("###,###,##0.00")) : stored;
}

} // namespace

frmReqPaymentDetails::frmReqPaymentDetails(QWidget* parent) : EntryDialog(QLatin1String(Caption), parent)
{
    setObjectName(QStringLiteral("frmReqPaymentDetails"));
    // A title bar with only a close button: no minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    buildControls();
    // Wide enough for the five columns of the lines.
    resize(twips(11800), twips(9600));
}

void frmReqPaymentDetails::buildControls()
{
    // A new opening gets new controls: nothing of the previous request stays.
    QWidget* content = freshContent();

    using forms::newBox;
    using forms::newButton;
    txtRecordNumber = newBox(QStringLiteral("txtRecordNumber"), 20, true);
    txtRecordNumber->setEnabled(false);
    txtPayee = newText(QStringLiteral("txtPayee"));
    txtTinNum = newBox(QStringLiteral("txtTinNum"), 20);
    txtAmountDue = newBox(QStringLiteral("txtAmountDue"), 20);
    dtPrepared = forms::newDateBox(QStringLiteral("dtPrepared"));
    dtDueDate = forms::newDateBox(QStringLiteral("dtDueDate"));
    txtSpecial = newText(QStringLiteral("txtSpecial"));
    txtRFP = newBox(QStringLiteral("txtRFP"), 20);
    // The fields are references to the member pointers, so the loop below assigns the members
    // themselves.
    struct Signatory {
        QLineEdit*& id;
        QLineEdit*& name;
        QPushButton*& button;
        const char* idName;
        const char* nameName;
        const char* buttonName;
        const char* caption;
    };
    const Signatory signatories[] = {
        {txtReqByID, txtReqBy, cmdReq, "txtReqByID", "txtReqBy", "cmdReq", "REQUESTED BY: (Department Head)"},
        {txtRecomByID, txtRecomBy, cmdRecommend, "txtRecomByID", "txtRecomBy", "cmdRecommend",
         "RECOMMENDED BY: (Business Unit Head)"},
        {txtApprovedByID, txtApproveBy, cmdApproved, "txtApprovedByID", "txtApproveBy", "cmdApproved",
         "APPROVED BY: (VP Finance/Controller)"},
        {txtReceivedByID, txtReceivedBy, cmdReceived, "txtReceivedByID", "txtReceivedBy", "cmdReceived",
         "Received By"},
    };
    auto* signatoryFrame = new QGroupBox;
    signatoryFrame->setObjectName(QStringLiteral("fraSignatories"));
    auto* signs = new QGridLayout(signatoryFrame);
    int row = 0;
    for (const Signatory& s : signatories) {
        s.id = newBox(QLatin1String(s.idName), 20);
        s.name = newBox(QLatin1String(s.nameName), 0, true);
        s.name->setEnabled(false);
        s.button = forms::newLookupButton(QLatin1String(s.buttonName));
        signs->addWidget(new QLabel(QLatin1String(s.caption)), row, 0);
        signs->addWidget(s.id, row, 1);
        signs->addWidget(s.button, row, 2);
        signs->addWidget(s.name, row, 3);
        // Plain pointer copies for the lambdas, which outlive the loop and the local array.
        QLineEdit* id = s.id;
        QLineEdit* name = s.name;
        // The button, and Enter in the id box, look the signatory up.
        connect(s.button, &QPushButton::clicked, this,
                [this, id, name] { app::guarded([&] { app::lookUpEmployee(employee(), id, name, this); }, {}, this); });
        connect(s.id, &QLineEdit::returnPressed, this,
                [this, id, name] { app::guarded([&] { app::lookUpEmployee(employee(), id, name, this); }, {}, this); });
        ++row;
    }
    // The name column takes the spare width.
    signs->setColumnStretch(3, 1);

    grdList = new app::GridEntry;
    grdList->setObjectName(QStringLiteral("grdList"));
    txtTotal = newBox(QStringLiteral("txtTotal"), 20, true);
    cmdInvoice = newButton(QStringLiteral("cmdInvoice"), QStringLiteral("&Invoice List"));
    cmdDelete = newButton(QStringLiteral("cmdDelete"), QStringLiteral("&Delete"));
    cmdProcess = newButton(QStringLiteral("cmdProcess"), QStringLiteral("&Save Entries"));
    cmdClose = newButton(QStringLiteral("cmdClose"), QStringLiteral("&Close"));

    auto* head = new QGridLayout;
    // The caption goes at (r, c) and the field at (r, c + 1). PAYEE and SPECIAL INSTRUCTIONS span
    // three columns, so they run under the second caption pair.
    auto place = [head](int r, int c, const QString& caption, QWidget* field, int span = 1) {
        head->addWidget(new QLabel(caption), r, c);
        head->addWidget(field, r, c + 1, 1, span);
    };
    place(0, 0, QStringLiteral("Rec #:"), txtRecordNumber);
    place(0, 2, QStringLiteral("RFP No. :"), txtRFP);
    place(1, 0, QStringLiteral("PAYEE"), txtPayee, 3);
    place(2, 0, QStringLiteral("TIN: (Indicate if NONE)"), txtTinNum);
    place(2, 2, QStringLiteral("AMOUNT DUE:"), txtAmountDue);
    place(3, 0, QStringLiteral("DATE PREPARED:"), dtPrepared);
    place(3, 2, QStringLiteral("DATE DUE:"), dtDueDate);
    place(4, 0, QStringLiteral("SPECIAL INSTRUCTIONS:"), txtSpecial, 3);
    auto* lineButtons = new QHBoxLayout;
    lineButtons->addWidget(cmdInvoice);
    lineButtons->addWidget(cmdDelete);
    lineButtons->addStretch(1);
    lineButtons->addWidget(new QLabel(QStringLiteral("TOTAL")));
    lineButtons->addWidget(txtTotal);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdProcess);
    buttons->addWidget(cmdClose);
    auto* v = new QVBoxLayout(content);
    v->setContentsMargins(0, 0, 0, 0);
    v->addLayout(head);
    v->addWidget(grdList, 1);
    v->addLayout(lineButtons);
    v->addWidget(signatoryFrame);
    v->addLayout(buttons);

    connect(cmdInvoice, &QPushButton::clicked, this, [this] { app::guarded([this] { pickInvoice(); }, {}, this); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { app::guarded([this] { deleteLine(); }, {}, this); });
    connect(cmdProcess, &QPushButton::clicked, this, [this] { app::guarded([this] { save(); }, {}, this); });
    // Close discards the window's edits without saving.
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    // A signatory typed is one looked up, or Save stores nobody's code.
    for (const Signatory& s : signatories) {
        QLineEdit* id = s.id;
        QLineEdit* name = s.name;
        checkOnLeave(id, [this, id, name] { return app::checkEmployeeBox(employee(), id, name, this); },
                     {s.button, cmdClose});
    }
    // A typed amount due stands until the lines change.
    connect(txtAmountDue, &QLineEdit::textEdited, this, [this](const QString& text) { lines_.setAmountDue(text); });
    // What is typed into a line's cells is the line's.
    connect(grdList, &app::GridEntry::afterEdit, this, [this](int r, int c) {
        // Row 0 holds the headings, and rows 1 to LineRows map onto the rows of lines_.
        if (r < 1 || r > RequestLines::LineRows)
            return;
        RequestLine l = lines_.row(r);
        const QString text = grdList->cellText(r, c);
        // Only columns 1 to 3 are copied, because the invoice and amount columns are locked.
        if (c == 1)
            l.rrNumber = text;
        else if (c == 2)
            l.poNumber = text;
        else if (c == 3)
            l.cbpNumber = text;
        lines_.setRow(r, l);
    });
}

void frmReqPaymentDetails::InitializeGrid()
{
    grdList->setRedraw(false);
    grdList->clear();
    grdList->setFixedCols(0);
    grdList->setCols(5);
    // One heading row plus one row for each line that lines_ can hold.
    grdList->setRows(RequestLines::LineRows + 1);
    grdList->setFormatString(QStringLiteral(
        "<Sales Invoice # / Date|<RR/DR #/Date|<Purchase Order #/Date|<CBP #/Date|>Amount"));
    for (int c = 0; c < 5; ++c) {
        grdList->setColWidth(c, 2100);
        grdList->setColMaxLength(c, 40);
        grdList->setColEditType(c, app::GridEntry::Text);
        // The invoice number comes from the picker and the amount from lines_, so both columns
        // stay locked.
        grdList->setColLocked(c, c == 0 || c == AmountColumn);
    }
    grdList->setRedraw(true);
}

void frmReqPaymentDetails::load()
{
    // The controls are replaced first, and every later step writes into the new widgets.
    buildControls();
    readOnly_ = false;
    const int next = lines_.nextRow();
    lines_ = RequestLines();
    // The fresh RequestLines gets the next-row value of the one it replaces.
    lines_.setNextRow(next);
    txtRecordNumber->setText(RecordNumber);
    dtPrepared->setDate(today());
    dtDueDate->setDate(today());
    // The grid is shaped before loading so that showLines has its rows and columns.
    InitializeGrid();
    // A failure while loading is told; the window stays usable.
    app::guarded([this] { Load_HeaderAndDetails(RecordNumber); }, {}, this);
    // Runs even after a failed load, so the grid always matches lines_.
    showLines();
}

qint64 frmReqPaymentDetails::number() const
{
    bool ok = false;
    const qint64 n = RecordNumber.trimmed().toLongLong(&ok);
    // Text that is not a number, such as "New" or an empty box, gives 0, which marks a new
    // request.
    return ok ? n : 0;
}

void frmReqPaymentDetails::Load_HeaderAndDetails(const QString& n)
{
    bool ok = false;
    const qint64 recordNumber = n.trimmed().toLongLong(&ok);
    db::Database& db = app::session().database();
    const std::optional<db::Row> h = ok ? requestPaymentHeader(db, recordNumber) : std::nullopt;
    // With no stored header the row version is 0, and only the payee is filled, from
    // gSupplierName.
    rowVersion_ = h ? h->integer(QStringLiteral("RowVersion")) : 0;
    if (!h) {
        txtPayee->setPlainText(gSupplierName);
        return;
    }
    txtPayee->setPlainText(h->text(QStringLiteral("Payee")));
    forms::showWhole(txtTinNum, h->text(QStringLiteral("TinNumber")));
    const QString amountDue = amountDueText(h->text(QStringLiteral("AmountDue")));
    forms::showWhole(txtAmountDue, amountDue);
    for (const auto& [picker, column] : {std::pair{dtPrepared, "DatePrepared"}, {dtDueDate, "DueDate"}}) {
        const QDateTime d = h->dateTime(QLatin1String(column));
        // A date missing from the record defaults to today.
        picker->setDate(d.isValid() ? d.date() : today());
    }
    txtSpecial->setPlainText(h->text(QStringLiteral("SpecialInstructiions")));
    for (const auto& [id, name, column] :
         {std::tuple{txtReqByID, txtReqBy, "RequestedBy"}, {txtRecomByID, txtRecomBy, "RecommendedBy"},
          {txtApprovedByID, txtApproveBy, "ApprovedBy"}, {txtReceivedByID, txtReceivedBy, "RecievedBy"}}) {
        forms::showWhole(id, h->text(QLatin1String(column)));
        // The name is looked up only when an id is stored, so empty signatories stay blank.
        if (!id->text().isEmpty())
            app::lookUpEmployee(employee(), id, name, this);
    }
    forms::showWhole(txtRFP, h->text(QStringLiteral("RFPNumber")));
    // load returns how many stored lines did not fit. For example, with 12 stored and room for 9,
    // left is 3 and the message below says 12 and 9.
    const int left = lines_.load(requestPaymentLines(db, recordNumber));
    // The total is recomputed from the lines, and the stored amount-due text goes with it.
    lines_.setTotals(lines_.total(), amountDue);
    // Status "P" means posted, and a posted request opens read-only.
    if (h->text(QStringLiteral("Status")) == QLatin1String("P"))
        readOnly_ = true;
    if (left > 0) {
        // Saving would drop the lines the grid cannot show.
        readOnly_ = true;
        Prompt::message(QStringLiteral("This request holds %1 invoices; only the first %2 are shown, and it cannot be "
                                       "saved here.")
                            .arg(left + RequestLines::LineRows)
                            .arg(RequestLines::LineRows),
                        QStringLiteral("MESSAGE"), Prompt::Icon::Information, Prompt::Buttons::Ok, this);
    }
    if (readOnly_)
        setReadOnly();
}

void frmReqPaymentDetails::setReadOnly()
{
    // Only the buttons and the grid are locked; save also refuses while readOnly_ is set.
    for (QPushButton* b : {cmdProcess, cmdInvoice, cmdDelete})
        b->setEnabled(false);
    for (int c = 0; c < grdList->cols(); ++c)
        grdList->setColLocked(c, true);
}

void frmReqPaymentDetails::showLines()
{
    grdList->setRedraw(false);
    // Every row is repainted, empty ones included, so a removed line leaves no stale text behind.
    for (int r = 1; r <= RequestLines::LineRows; ++r) {
        const RequestLine& l = lines_.row(r);
        grdList->setCellText(r, 0, l.invoice);
        grdList->setCellText(r, 1, l.rrNumber);
        grdList->setCellText(r, 2, l.poNumber);
        grdList->setCellText(r, 3, l.cbpNumber);
        // A line without an amount shows an empty cell.
        grdList->setCellText(r, AmountColumn, l.amount ? amountText(*l.amount) : QString());
    }
    grdList->setRedraw(true);
    showTotals();
}

void frmReqPaymentDetails::showTotals()
{
    txtTotal->setText(lines_.total());
    forms::showWhole(txtAmountDue, lines_.amountDue());
}

void frmReqPaymentDetails::pickInvoice()
{
    // A cell still being edited is committed before lines_ is checked or handed to the picker.
    grdList->commitEdit();
    if (lines_.isFull()) {
        Prompt::message(QStringLiteral("A request holds at most nine invoices."), PickerTitle,
                        Prompt::Icon::Information, Prompt::Buttons::Ok, this);
        return;
    }
    app::WindowRegistry& registry = app::WindowRegistry::instance();
    auto* picker = registry.get<frmReqPaymentInvoice>(Picker);
    if (!picker)
        return;
    picker->getSupplierID = gSupplierID;
    // For a new request the number is 0.
    picker->requestNumber = number();
    // The picker works on lines_ directly through this pointer, which is cleared again once it
    // closes.
    picker->lines = &lines_;
    // A picker that cannot list the invoices says so and opens no further.
    if (!app::guarded([picker] { app::WindowRegistry::runLoadStep(picker); }, {}, this))
        return;
    registry.show(Picker, app::WindowRegistry::OpenMode::Modal);
    picker->lines = nullptr;
    showLines();
}

void frmReqPaymentDetails::deleteLine()
{
    grdList->commitEdit();
    const int r = grdList->currentRow();
    const int c = grdList->currentCol();
    // Only a row that holds a line can be removed. If the user declines, the cursor returns to the
    // cell.
    if (r >= 1 && r <= RequestLines::LineRows && lines_.row(r).isLine()) {
        if (Prompt::message(QStringLiteral("Are you sure to remove this row?"), {}, Prompt::Icon::Question,
                            Prompt::Buttons::YesNo, this)
            == Prompt::Answer::Yes)
            lines_.remove(r);
        else
            grdList->setCurrentCell(r, c);
    }
    grdList->setFocus();
    // Totals are recomputed and the grid repainted in every case, even when nothing was removed.
    lines_.recomputeTotals();
    showLines();
}

void frmReqPaymentDetails::save()
{
    // Saving a read-only request does nothing.
    if (readOnly_)
        return;
    grdList->commitEdit();
    RequestHeader h;
    h.recordNumber = number();
    // The row version read at load goes along with the header to saveRequestPayment.
    h.rowVersion = rowVersion_;
    h.payee = txtPayee->toPlainText();
    h.tinNumber = txtTinNum->text();
    h.amountDue = txtAmountDue->text();
    h.datePrepared = dtPrepared->date();
    h.dueDate = dtDueDate->date();
    h.specialInstructions = txtSpecial->toPlainText();
    h.requestedBy = txtReqByID->text();
    h.recommendedBy = txtRecomByID->text();
    h.approvedBy = txtApprovedByID->text();
    h.receivedBy = txtReceivedByID->text();
    h.rfpNumber = txtRFP->text();
    h.supplierId = gSupplierID;
    const app::Session& s = app::session();
    qint64 saved = 0;
    try {
        const app::WaitCursor wait; // it may wait on another workstation
        saved = saveRequestPayment(s.database(), h, lines_.lines(),
                                   s.employeeCode());
    } catch (...) {
        // Nothing was written; a new request stays "New".
        Prompt::message(QStringLiteral("error : ") + app::describeException(std::current_exception()), {},
                        Prompt::Icon::Critical, Prompt::Buttons::Ok, this);
        return;
    }
    if (Prompt::message(QStringLiteral("Successfully saved. Do you want to print payment form?"),
                        QStringLiteral("Message"), Prompt::Icon::Information, Prompt::Buttons::YesNo, this)
        == Prompt::Answer::Yes)
        app::guarded(
            [saved] {
                app::PrepareReport(requestPaymentReportFile(), {QString::number(saved)});
                app::ShowReportModal(false, QLatin1String(Caption));
            },
            {}, this);
    // The window closes after a save whether or not the form was printed.
    accept();
}

} // namespace receiving_docs
