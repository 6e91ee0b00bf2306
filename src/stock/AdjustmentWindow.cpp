/*
 * Records one stock adjustment of an item at a location, either a physical count or a credit memo,
 * chosen by Adjustment::Kind; the kind sets the title, the labels, the rows shown and the user-log
 * lines. loadWindow fills the date limit and the locations, then clears the entry. checkItem runs
 * when the product code box is left and stores in shown_ the location, item and on hand it
 * displayed. save checks the fields, requires that shown_ matches what would be written, and then
 * calls saveAdjustment in a loop: when stock has moved meanwhile, askOverMovedStock shows the new
 * figures and either returns a revised adjustment or stops. The four cmdOption buttons dispatch
 * through onOption.
 */
#include "stock/AdjustmentWindow.h"

#include "app/CurrentUser.h"
#include "app/ErrorHandling.h"
#include "app/InnerWindows.h"
#include "app/Lookup.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "app/Startup.h"
#include "app/forms/ValidateOnLeave.h"
#include "app/forms/WindowClosing.h"
#include "app/forms/form_helpers.h"
#include "app/reports/ReportLaunch.h"
#include "app/reports/ReportProgress.h"
#include "app/shared/code_lists.h"
#include "app/shared/locations.h"
#include "app/shared/number_text.h"
#include "app/shell/WindowOpener.h"
#include "model/clsItem.h"
#include "movements/StockMovements.h"
#include "stock/window_support.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace stock {

namespace {

// Format mask for the quantity box, so it shows whole digits only.
const QString kWholeNumber = QStringLiteral("#########0");

} // namespace

AdjustmentWindow::AdjustmentWindow(Adjustment::Kind kind, QWidget* parent) : QWidget(parent), kind_(kind)
{
    // The kind is fixed at construction, so the labels and hidden rows chosen here never change
    // later.
    const bool count = isCount();
    setWindowTitle(count ? QStringLiteral("Adjust Physical Count") : QStringLiteral("Adjust Credit Memo"));
    cboLocation = new QComboBox;
    cboLocation->setObjectName(QStringLiteral("cboLocation"));
    cboLocation->setMinimumContentsLength(28);
    txtTransDate = forms::newDateTimeBox(QStringLiteral("txtTransDate"), MomentFormat);
    txtDocNum = forms::newBox(QStringLiteral("txtDocNum"), 10);
    txtProdCode = forms::newBox(QStringLiteral("txtProdCode"), 20);
    txtProdName = forms::newBox(QStringLiteral("txtProdName"), 0, true);
    txtProdDesc = forms::newBox(QStringLiteral("txtProdDesc"), 0, true);
    txtOnHand = forms::newBox(QStringLiteral("txtOnHand"), 0, true);
    txtManualCount = forms::newBox(QStringLiteral("txtManualCount"), 12);
    txtLastInventoryCount = forms::newBox(QStringLiteral("txtLastInventoryCount"), 0, true);
    txtExpiration = forms::newBox(QStringLiteral("txtExpiration"));
    // Digits in month/day/year shape with blanks shown as spaces; expiry() parses the same
    // MM/dd/yyyy layout.
    txtExpiration->setInputMask(QStringLiteral("99/99/9999; "));
    txtRemarks = new QPlainTextEdit;
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    txtRemarks->setFixedHeight(60);
    cmdReason = forms::newButton(QStringLiteral("cmdReason"), QStringLiteral("..."));
    const QStringList captions{QStringLiteral("&Save"), QStringLiteral("E&xit"), QStringLiteral("&Ignore"),
                               QStringLiteral("&Print Correction Report")};
    // The indexes carry meaning: 0 saves, 1 exits, 2 ignores, 3 prints. The switch in onOption,
    // the exempt list and the close box all rely on them.
    for (int i = 0; i < 4; ++i) {
        cmdOption[i] = forms::newButton(QStringLiteral("cmdOption(%1)").arg(i), captions[i]);
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { onOption(i); });
    }

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Location"), cboLocation);
    form->addRow(QStringLiteral("Transaction Date"), txtTransDate);
    form->addRow(count ? QStringLiteral("Document No.") : QStringLiteral("Credit Memo No."), txtDocNum);
    form->addRow(QStringLiteral("Product Code"), txtProdCode);
    form->addRow(QStringLiteral("Product Name"), txtProdName);
    form->addRow(QStringLiteral("Description"), txtProdDesc);
    form->addRow(QStringLiteral("Computer Count"), txtOnHand);
    form->addRow(count ? QStringLiteral("Manual Count") : QStringLiteral("Quantity Returned"), txtManualCount);
    form->addRow(QStringLiteral("Last Adjustment Date"), txtLastInventoryCount);
    form->addRow(QStringLiteral("Expiration Date"), txtExpiration);
    auto* reason = new QHBoxLayout;
    reason->addWidget(txtRemarks, 1);
    reason->addWidget(cmdReason, 0, Qt::AlignTop);
    form->addRow(QStringLiteral("Justification\n/Reason"), reason);
    if (!count) {
        // The credit memo keeps its on hand and last count out of sight, and
        // asks for no reason.
        form->setRowVisible(txtOnHand, false);
        form->setRowVisible(txtLastInventoryCount, false);
        form->setRowVisible(reason, false);
    }
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : cmdOption)
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // While loadWindow fills the combo, loading_ suppresses onLocation, which would otherwise
    // validate every item as it is added and could pull the focus.
    connect(cboLocation, &QComboBox::currentIndexChanged, this, [this] {
        if (!loading_)
            onLocation();
    });
    connect(cmdReason, &QPushButton::clicked, this, [this] { lookUpReason(); });
    // Exit and Ignore leave an entry without checking it.
    const QList<QWidget*> exempt{cmdOption[1], cmdOption[2]};
    forms::ValidateOnLeave::installOn(txtProdCode, [this] { return checkItem(); }, exempt)->loadsWhatItNames();
    forms::ValidateOnLeave::installOn(txtManualCount, [this] { return checkQuantity(); }, exempt);
    // Closing through the title bar clicks Exit, so it asks the same question before closing.
    forms::closeBoxRunsExit(this, [this] { cmdOption[1]->click(); });
    entryKeys(this);
}

void AdjustmentWindow::loadWindow()
{
    if (isCount())
        app::guarded([] { app::SaveUserLog(QStringLiteral("Open Adjust Physical Count")); }, {}, this);
    app::placeFrameWhenShown(this, QPoint(app::shell::twips(120), app::shell::twips(120)));
    // The session's server date is refreshed before it is read.
    app::GetServerDate();
    const QDateTime server = app::session().ServerDate;
    // The latest allowed moment is the end of the server's current day, so a later time today can
    // be picked but not tomorrow. The box starts at the server's current time.
    txtTransDate->setMaximumDateTime(QDateTime(server.date(), QTime(23, 59, 59)));
    txtTransDate->setDateTime(QDateTime(server.date(), server.time()));
    loading_ = true;
    if (isCount())
        app::LoadLocation(cboLocation, true, true, true, true, true);
    else
        app::LoadLocation(cboLocation, true, true, true, false, false);
    // The default location is preselected only where the user may change
    // stock; the credit memo lists every stock location.
    app::ValidateStockLocation(cboLocation, true);
    loading_ = false;
    ClearEntry();
}

// Resetting shown_ means a save must show an item again before it can store anything. The
// location, date, document number and expiry box are kept for the next entry.
void AdjustmentWindow::ClearEntry()
{
    for (QLineEdit* box : {txtProdCode, txtProdName, txtProdDesc})
        box->clear();
    txtRemarks->clear();
    txtOnHand->setText(QStringLiteral("0"));
    shown_.reset();
    txtManualCount->setText(QStringLiteral("0"));
    if (txtProdCode->isEnabled() && txtProdCode->isVisible())
        txtProdCode->setFocus();
}

// A blank box or an impossible date, such as month 13, gives a null QDateTime, which means no
// expiry.
QDateTime AdjustmentWindow::expiry() const
{
    const QDate date = QDate::fromString(txtExpiration->text().trimmed(), QStringLiteral("MM/dd/yyyy"));
    return date.isValid() ? QDateTime(date, QTime(0, 0)) : QDateTime();
}

void AdjustmentWindow::onLocation()
{
    if (!app::ValidateStockLocation(cboLocation) && isVisible())
        cboLocation->setFocus();
}

// An empty code passes the check, unless a lookup was requested. LookupRequested is reset after
// every check, so one request serves only one check.
bool AdjustmentWindow::checkItem()
{
    app::Session& s = app::session();
    if (txtProdCode->text().trimmed().isEmpty() && !s.LookupRequested) {
        txtProdName->clear();
        return true;
    }
    // found is set only at the end of the lambda, so a missing item or any early exit leaves the
    // check failing and shown_ as it was.
    bool found = false;
    app::quietly(
        [&] {
            model::clsItem item;
            if (!findItem(item, txtProdCode, cboLocation))
                return;
            const auto master = item.ItemMaster();
            txtProdName->setText(master->ItemName);
            txtProdDesc->setText(master->ItemDesc);
            txtOnHand->setText(app::plainDecimal(item.OnHand()));
            // The location and on hand recorded here are what save compares against before
            // writing, and what it sends as shownOnHand.
            shown_ = Shown{app::comboCode(cboLocation).trimmed(), item.ItemID(), item.OnHand()};
            txtLastInventoryCount->setText(item.LastInventoryCount().isValid()
                                               ? item.LastInventoryCount().toString(MomentFormat)
                                               : QString());
            // The database's no-expiry value is shown as a blank box rather than as a date.
            if (item.ExpiryDate().isValid() && !db::isNoExpiry(item.ExpiryDate()))
                txtExpiration->setText(monthFirst(item.ExpiryDate().date()));
            else
                txtExpiration->clear();
            found = true;
        },
        "adjustment item check");
    s.LookupRequested = false;
    return found;
}

bool AdjustmentWindow::checkQuantity()
{
    // A whole number of zero or more, written back only whole: a figure the
    // box cannot show (2.5E13 as 25000000000000) is refused, never cut.
    const QString text = txtManualCount->text();
    const double value = app::textValue(text);
    // A negative entry is written back as "0", for example "-3" becomes "0". A non-numeric text,
    // or a figure putFigure cannot place in the box, brings up the message and fails the check.
    if (!app::isNumeric(text)
        || !forms::putFigure(txtManualCount, value < 0 ? QStringLiteral("0") : app::formatMask(value, kWholeNumber))) {
        app::Prompt::message(QStringLiteral("Invalid entry..."), {}, app::Prompt::Icon::None,
                             app::Prompt::Buttons::Ok, this);
        return false;
    }
    return true;
}

void AdjustmentWindow::lookUpReason()
{
    // Only leading whitespace is stripped before the lookup; trailing text is searched as typed.
    QString search = txtRemarks->toPlainText();
    while (!search.isEmpty() && search.front().isSpace())
        search.remove(0, 1);
    const QString chosen = app::runLookup(app::LookupAdjustmentReason, search);
    txtRemarks->setPlainText(chosen);
}

// Always returns false after placing the focus on the refused field.
bool AdjustmentWindow::refuse(QWidget* field, const QString& message)
{
    app::Prompt::message(message, {}, app::Prompt::Icon::Critical, app::Prompt::Buttons::Ok, this);
    field->setFocus();
    return false;
}

void AdjustmentWindow::onOption(int index)
{
    // The click that took the focus from a box just refused does not count.
    if (forms::ValidateOnLeave::refusalPending(this))
        return;
    // At the client GRUX, a count needs a reason before any button works, Exit, Ignore and Print
    // included.
    if (isCount() && app::session().hospital.ClientName == QLatin1String("GRUX")
        && txtRemarks->toPlainText().isEmpty()) {
        app::Prompt::message(QStringLiteral("Please indicate the reason/justification of your request(s)."),
                             QStringLiteral("MESSAGE"), app::Prompt::Icon::Information, app::Prompt::Buttons::Ok,
                             this);
        txtRemarks->setFocus();
        return;
    }
    switch (index) {
    case 0: save(); break;
    case 1:
        if (app::Prompt::message(QStringLiteral("Are you sure you want to exit w/o saving?"), {},
                                 app::Prompt::Icon::None, app::Prompt::Buttons::YesNo, this)
            == app::Prompt::Answer::Yes)
            forms::closeWindow(this);
        break;
    case 2:
        if (app::Prompt::message(QStringLiteral("Are you sure you want to ignore changes?"), {},
                                 app::Prompt::Icon::None, app::Prompt::Buttons::YesNo, this)
            == app::Prompt::Answer::Yes)
            ClearEntry();
        break;
    case 3: printCorrection(); break;
    default: break;
    }
}

// The checks run in order; the first one that fails shows its message and stops the save with
// nothing written.
void AdjustmentWindow::save()
{
    // Compared with the workstation's date, while the box's maximum comes from the server's date.
    if (txtTransDate->date() > QDate::currentDate()) {
        refuse(txtTransDate, QStringLiteral("Invalid Transaction Date..."));
        return;
    }
    const QString code = txtProdCode->text().trimmed();
    if (code.isEmpty()) {
        refuse(txtProdCode, QStringLiteral("Invalid Product code..."));
        return;
    }
    // A credit memo quantity gets its own message when it is not a number; a count relies on
    // checkQuantity just below.
    if (!isCount() && !app::isNumeric(txtManualCount->text())) {
        refuse(txtManualCount, QStringLiteral("Invalid Quantity..."));
        return;
    }
    // The box's own rule, also for a figure its check never saw: the save
    // stores what the box shows, and never a text that is no number as 0.
    if (!checkQuantity()) {
        txtManualCount->setFocus();
        return;
    }
    if (!isCount() && txtDocNum->text().trimmed().isEmpty()) {
        refuse(txtDocNum, QStringLiteral("Pls supply Credit Memo #..."));
        return;
    }
    // Checked again: the location the save writes to is always one the user
    // may change stock at.
    if (!app::StockLocationAllowedAtSave(cboLocation))
        return;
    // The figure is for the item the window shows, at the location it was
    // shown for: a code retyped or a location chosen since shows its item
    // first, and nothing is stored until the user saves over it.
    const QString location = app::comboCode(cboLocation).trimmed();
    // When the code or the location differs from what was shown, the item is shown again and the
    // save stops. The user sees the current on hand and has to save again.
    if (!shown_ || shown_->itemId != code || shown_->locationId != location) {
        if (checkItem())
            txtProdCode->setFocus();
        else
            refuse(txtProdCode, QStringLiteral("Invalid Product code..."));
        return;
    }
    Adjustment a;
    a.kind = kind_;
    a.locationId = location;
    a.itemId = code;
    a.document = txtDocNum->text().trimmed();
    const QDateTime chosen = txtTransDate->dateTime();
    // Milliseconds are dropped, so only the displayed hour, minute and second are stored.
    a.moment = QDateTime(chosen.date(), QTime(chosen.time().hour(), chosen.time().minute(), chosen.time().second()));
    // The count is the whole number the box shows, its check passed above.
    a.quantity = double(app::wholeNumber(std::max(0.0, app::textValue(txtManualCount->text()))));
    a.expiry = expiry();
    a.userId = app::session().CurrentUser->EmployeeCode();
    // Only a count carries a reason; the credit memo's reason row is hidden.
    if (isCount())
        a.reason = txtRemarks->toPlainText();
    // The on hand that was displayed is sent along, so that a refused outcome can report stock
    // that moved since it was shown.
    a.shownOnHand = shown_->onHand;
    bool saved = false;
    try {
        // Stock moved at another workstation since the computer count was
        // shown: the new figures are shown and the user decides, told what
        // each answer leaves on hand.
        const Adjustment asTyped = a;
        // The loop repeats until the save succeeds or the user declines, so every refusal is asked
        // about with fresh figures.
        for (;;) {
            const AdjustmentOutcome outcome = saveAdjustment(app::session().database(), a);
            if (outcome.saved)
                break;
            if (!askOverMovedStock(asTyped, a, outcome))
                return; // nothing written; the window shows the new figures
        }
        saved = true;
    } catch (const movements::NotStocked&) {
        refuse(txtProdCode, QStringLiteral("Invalid Product code..."));
        return;
    } catch (...) {
        app::guarded([e = std::current_exception()] { std::rethrow_exception(e); }, {}, this);
    }
    if (!saved)
        return;
    // The log uses the box texts, so its "from" figure is the on hand last displayed, including
    // one refreshed by askOverMovedStock.
    if (isCount())
        app::guarded(
            [&] {
                app::SaveUserLog(QStringLiteral("Update Physical Count From %1 to %2 Product Code:%3")
                                     .arg(txtOnHand->text(), txtManualCount->text(), txtProdCode->text()));
            },
            {}, this);
    ClearEntry();
}

bool AdjustmentWindow::askOverMovedStock(const Adjustment& asTyped, Adjustment& next, const AdjustmentOutcome& refused)
{
    using app::Prompt;
    // next is reset from the typed values, so a moment or named on hand set in an earlier round
    // never carries over.
    next = asTyped;
    if (!isCount()) {
        // A credit memo takes the refused outcome's balance as the new on hand and asks only yes
        // or no.
        const double onHand = refused.oldBalance;
        txtOnHand->setText(app::plainDecimal(onHand));
        shown_ = Shown{asTyped.locationId, asTyped.itemId, onHand};
        next.shownOnHand = onHand;
        return Prompt::message(QStringLiteral("The on hand changed at another workstation since it was shown: it is "
                                              "now %1. Save the credit memo?")
                                   .arg(app::plainDecimal(onHand)),
                               {}, Prompt::Icon::Question, Prompt::Buttons::YesNo, this)
               == Prompt::Answer::Yes;
    }
    const CountChoices choices = countChoices(app::session().database(), asTyped);
    // The question is built from the old shown figure before shown_ is replaced by the current on
    // hand, so it can compare the two.
    const CountQuestion question = countQuestion(choices, shown_->onHand, asTyped.quantity, asTyped.itemId);
    txtOnHand->setText(app::plainDecimal(choices.onHandNow));
    shown_ = Shown{asTyped.locationId, asTyped.itemId, choices.onHandNow};
    next.shownOnHand = choices.onHandNow;
    const Prompt::Answer answer = Prompt::message(question.text, {}, Prompt::Icon::Question,
                                                  question.twoWays ? Prompt::Buttons::YesNoCancel
                                                                   : Prompt::Buttons::YesNo,
                                                  this);
    // Yes keeps the typed moment and names the on hand at that moment, or the current on hand when
    // there is none.
    if (answer == Prompt::Answer::Yes) {
        next.namedOnHand = choices.atItsTime.value_or(choices.onHandNow);
        return true;
    }
    // With two ways offered, No moves the count to the current moment and names the on hand
    // counted at that time. Cancel, or No with one way, stores nothing.
    if (answer == Prompt::Answer::No && question.twoWays) {
        next.moment = choices.now;
        next.namedOnHand = choices.countedNow.value_or(choices.onHandNow);
        return true;
    }
    return false;
}

// The report is given the selected location code and the document number as its parameters.
void AdjustmentWindow::printCorrection()
{
    app::guarded(
        [&] {
            const app::WaitCursor wait;
            app::PrepareReport(QStringLiteral("rptCorrection.rpt"),
                               {app::comboCode(cboLocation).trimmed(), txtDocNum->text().trimmed()});
            app::ShowReport(false, QStringLiteral("Correction Report"));
        },
        {}, this);
}


void AdjustmentWindow::closeEvent(QCloseEvent* event)
{
    // Only a count writes the closing log line, and it does so before the base close handles the
    // event.
    if (isCount())
        app::quietly([] { app::SaveUserLog(QStringLiteral("Close Adjust Physical Count")); }, "closing log line");
    QWidget::closeEvent(event);
}

} // namespace stock
