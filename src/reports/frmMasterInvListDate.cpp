/*
 * Builds four physical-count and formulary report windows over a stock-location combo.
 * frmMasterInvListDate chooses a physical-count layout by supplier, by unit of measure, by
 * formulary or with none. Its code boxes are filled by lookups that run from the "..." buttons or
 * from Enter, through a filter installed in loaded(). frmMasterInvListFormulary and
 * frmMasterInvListForDate both refill the formulary work table through one helper that turns their
 * text dates back into QDate, and both build the same formulary layout. The only difference is how
 * their start and end-exclusive dates are worked out.
 */
#include "reports/frmMasterInvListDate.h"

#include "app/ErrorHandling.h"
#include "app/Session.h"
#include "app/forms/form_helpers.h"
#include "app/reports/report_fillers.h"
#include "app/shared/key_filters.h"
#include "model/clsSupplier.h"
#include "model/clsUnitOfMeasure.h"
#include "report_engine/Values.h"
#include "reports/report_dates.h"
#include "reports/reports_procedures.h"
#include "reports/window_parts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace reports {

namespace {

QRadioButton* newOption(const QString& name, const QString& caption)
{
    auto* option = new QRadioButton(caption);
    option->setObjectName(name);
    return option;
}

// Runs a search when Enter is pressed in the box, then lets the key go on.
class SearchOnEnter : public QObject {
public:
    SearchOnEnter(QObject* parent, std::function<void()> search) : QObject(parent), search_(std::move(search)) {}

protected:
    // Only Return or Enter with no modifier other than the keypad one triggers the search. Every
    // other event goes on to the box unchanged.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // A search that showed something takes the key: it does not
            // move on.
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                && (key->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)).toInt() == 0)
                return app::showedSomething(search_);
        }
        return false;
    }

private:
    std::function<void()> search_;
};

// A code box, its "...", its read-only description, in a frame.
QGroupBox* codeFrame(const QString& name, const QString& caption, QLineEdit* code, QPushButton* search, QLineEdit* text)
{
    auto* frame = new QGroupBox(caption);
    frame->setObjectName(name);
    // With no focus, the description box is skipped by Tab and cannot be edited. It also takes the
    // row's spare width.
    text->setFocusPolicy(Qt::NoFocus);
    text->setMinimumWidth(240);
    auto* row = new QHBoxLayout(frame);
    row->addWidget(code);
    row->addWidget(search);
    row->addWidget(text, 1);
    return frame;
}

// The formulary master list refilled for the location and the days from
// `start` up to, not including, `end` ("MM/dd/yyyy").
bool refillFormularyMasterList(const QString& locationId, const QString& start, const QString& end)
{
    // The text dates are parsed inside the refill callback. An invalid one throws AppError there,
    // so the procedure never runs for that refill.
    return app::RefillWorkTable(QStringLiteral("tbInvRptMasterInvList"), [&](db::Database& db, const QString& key) {
        const QDate from = report::toDateTime(start).date();
        const QDate to = report::toDateTime(end).date();
        if (!from.isValid() || !to.isValid())
            throw app::AppError(0, QStringLiteral("MasterInvListFormulary"),
                                QStringLiteral("Invalid report period \"%1\" to \"%2\".").arg(start, end));
        // The procedure gets the parsed bounds as they stand. The end is exclusive, as the callers
        // pass the day after the last one wanted.
        sp_Inv_MasterInventoryListFormulary(db, key, from, to, locationId);
    });
}

app::ReportRequest formularyMasterList(const QString& period, const QString& locationName)
{
    return {QStringLiteral("rptMasterInvList_Formulary.rpt"), {period, locationName}, {},
            QStringLiteral("Master Inventory List"), true};
}

} // namespace

// --- frmMasterInvListDate

frmMasterInvListDate::frmMasterInvListDate()
    : ReportDialog(QStringLiteral("frmMasterInvListDate"), QStringLiteral("Master Inventory List"))
{
}

void frmMasterInvListDate::build(QWidget* content)
{
    newLocationList(Locations::StockLocations);
    // The picker shows the full date, unlike the month-only pickers of the formulary window.
    dtpReportDate = newDatePicker(QStringLiteral("dtpReportDate"), QDate::currentDate());
    lblReportDate = newLabel(QStringLiteral("Report Date"), QStringLiteral("Label1(0)"));
    chkNegative = forms::newCheck(QStringLiteral("chkNegative"), QStringLiteral("Negative OnHand"));

    auto* types = new QGroupBox(QStringLiteral("Report Type"));
    types->setObjectName(QStringLiteral("fraReportType"));
    OptNone = newOption(QStringLiteral("OptNone"), QStringLiteral("None"));
    chkSupplier = newOption(QStringLiteral("chkSupplier"), QStringLiteral("by Supplier"));
    chkFormulary = newOption(QStringLiteral("chkFormulary"), QStringLiteral("by Formulary"));
    chkUOM = newOption(QStringLiteral("chkUOM"), QStringLiteral("by Unit of Measure"));
    auto* typeRows = new QVBoxLayout(types);
    for (QRadioButton* o : {OptNone, chkSupplier, chkFormulary, chkUOM})
        typeRows->addWidget(o);
    // The supplier type is the starting choice, so the supplier frame, which is shown, matches it.
    chkSupplier->setChecked(true);

    txtSupplierCode = forms::newBox(QStringLiteral("txtSupplierCode"), 10);
    cmdSearchSupplier = forms::newLookupButton(QStringLiteral("cmdSearchSupplier"));
    txtSupplierName = forms::newBox(QStringLiteral("txtSupplierName"), 0, true);
    fraSupplier = codeFrame(QStringLiteral("fraSupplier"), QStringLiteral("Supplier"), txtSupplierCode,
                            cmdSearchSupplier, txtSupplierName);
    txtUOMCode = forms::newBox(QStringLiteral("txtUOMCode"), 10);
    cmdSearch = forms::newLookupButton(QStringLiteral("cmdSearch"));
    txtUOMDesc = forms::newBox(QStringLiteral("txtUOMDesc"), 0, true);
    fraUOM = codeFrame(QStringLiteral("fraUOM"), QStringLiteral("Unit of Measure"), txtUOMCode, cmdSearch, txtUOMDesc);

    newOptionButtons(cmdOptions);
    forms::layOutForm(content,
                      {{newLabel(QStringLiteral("Location")), {cboLocation}},
                       {lblReportDate, {dtpReportDate}},
                       {nullptr, {chkNegative}},
                       {nullptr, {types}},
                       {nullptr, {fraSupplier}},
                       {nullptr, {fraUOM}}},
                      {cmdOptions[0], cmdOptions[1]});
    // These hide calls match the starting "by Supplier" choice, under which only the supplier
    // frame should show.
    fraUOM->hide();
    chkNegative->hide();
    // Each report type shows its own code frame; codes typed stay in the
    // hidden one.
    auto showFrames = [this] {
        fraSupplier->setVisible(chkSupplier->isChecked());
        fraUOM->setVisible(chkUOM->isChecked());
    };
    for (QRadioButton* o : {OptNone, chkSupplier, chkFormulary, chkUOM})
        connect(o, &QRadioButton::toggled, this, showFrames);
    connect(cmdSearchSupplier, &QPushButton::clicked, this, &frmMasterInvListDate::SearchSupplier);
    connect(cmdSearch, &QPushButton::clicked, this, &frmMasterInvListDate::SearchUOM);
    setButtons(cmdOptions[0], cmdOptions[1]);
}

void frmMasterInvListDate::loaded()
{
    // After the key rule, so that Enter searches before it moves on.
    txtSupplierCode->installEventFilter(new SearchOnEnter(txtSupplierCode, [this] { SearchSupplier(); }));
    txtUOMCode->installEventFilter(new SearchOnEnter(txtUOMCode, [this] { SearchUOM(); }));
}

void frmMasterInvListDate::SearchSupplier()
{
    app::guarded(
        [this] {
            model::clsSupplier supplier;
            const bool found = supplier.SearchSupplier(txtSupplierCode->text());
            // A failed search clears both the code and the name. A found one replaces what was
            // typed with the supplier's own id.
            txtSupplierCode->setText(found ? supplier.SupplierID : QString());
            txtSupplierName->setText(found ? supplier.SupplierName : QString());
        },
        {}, this);
}

void frmMasterInvListDate::SearchUOM()
{
    app::guarded(
        [this] {
            model::clsUnitOfMeasure unit;
            const bool found = unit.SearchUOM(txtUOMCode->text());
            // The unit's code is numeric and is shown as text. Not found clears both boxes.
            txtUOMCode->setText(found ? QString::number(unit.Code) : QString());
            txtUOMDesc->setText(found ? unit.Description : QString());
        },
        {}, this);
}

bool frmMasterInvListDate::refill()
{
    // Only the formulary type fills the work table. Every other type returns true without filling
    // anything.
    return !chkFormulary->isChecked() || app::FillFormularyReport(locationId(), 2);
}

std::optional<app::ReportRequest> frmMasterInvListDate::request()
{
    const app::Session& s = app::session();
    // The negative flag is sent to every layout as 1 or 0, though its box was hidden in build.
    const int negative = chkNegative->isChecked() ? 1 : 0;
    const QString location = locationId();
    app::ReportRequest r;
    if (chkSupplier->isChecked())
        r = {QStringLiteral("rptPhysicalCountSupplier.rpt"),
             {location, txtSupplierCode->text().trimmed(), s.hospital.CompanyName, s.hospital.CompanyAddress, negative}};
    else if (chkUOM->isChecked())
        r = {QStringLiteral("rptPhysicalCountByUOM.rpt"),
             {location, s.hospital.CompanyName, s.hospital.CompanyAddress, txtUOMCode->text().trimmed(), negative}};
    else if (chkFormulary->isChecked())
        // The picker is hidden: the date is the day the window was opened.
        r = {QStringLiteral("rptPhysicalCount_Formulary.rpt"), {dtpReportDate->date(), location, negative}};
    else
        r = {QStringLiteral("rptPhysicalCountNone.rpt"),
             {location, QString(), s.hospital.CompanyName, s.hospital.CompanyAddress, negative}};
    r.caption = QStringLiteral("Physical Inventory");
    r.groupTree = true;
    // At site KOVA no export is set up for any type.
    if (!atSite("KOVA"))
        r.exportRequest = app::ExportRequest::before(r.file);
    return r;
}

// --- frmMasterInvListFormulary

frmMasterInvListFormulary::frmMasterInvListFormulary()
    : ReportDialog(QStringLiteral("frmMasterInvListFormulary"), QStringLiteral("Master Inventory List Formulary"))
{
}

void frmMasterInvListFormulary::build(QWidget* content)
{
    newLocationList(Locations::StockLocations);
    dtpReportDate = newDatePicker(QStringLiteral("dtpReportDate"), QDate::currentDate(), QStringLiteral("MM/yyyy"));
    newOptionButtons(cmdOptions);
    forms::layOutForm(content,
                      {{newLabel(QStringLiteral("Location")), {cboLocation}},
                       {newLabel(QStringLiteral("Report Month")), {dtpReportDate}}},
                      {cmdOptions[0], cmdOptions[1]});
    setButtons(cmdOptions[0], cmdOptions[1]);
}

bool frmMasterInvListFormulary::MasterInvListFormulary(const QString& LocationID, const QString& StartDate,
                                                       const QString& EndDate)
{
    // The formulary window and the date-range window both call the same refill helper.
    return refillFormularyMasterList(LocationID, StartDate, EndDate);
}

bool frmMasterInvListFormulary::refill()
{
    const QDate first = monthOf(dtpReportDate->date()).first;
    // The range is the whole month, given as its first day and the first day of the next month.
    return MasterInvListFormulary(locationId(), dateText(first), dateText(first.addMonths(1)));
}

std::optional<app::ReportRequest> frmMasterInvListFormulary::request()
{
    const Month month = monthOf(dtpReportDate->date());
    // The caption's range is inclusive and ends on the month's last day.
    return formularyMasterList(dateText(month.first) + QStringLiteral(" to ") + dateText(month.last), locationName());
}

// --- frmMasterInvListForDate

frmMasterInvListForDate::frmMasterInvListForDate()
    : ReportDialog(QStringLiteral("frmMasterInvListForDate"), QStringLiteral("Master Inventory List Formulary"))
{
}

void frmMasterInvListForDate::build(QWidget* content)
{
    newLocationList(Locations::StockLocations);
    dtpReportDate = newDatePicker(QStringLiteral("dtpReportDate"), QDate::currentDate());
    // Both pickers start on today, which gives a one-day report.
    dtpEndDate = newDatePicker(QStringLiteral("dtpEndDate"), QDate::currentDate());
    newOptionButtons(cmdOptions);
    forms::layOutForm(content,
                      {{newLabel(QStringLiteral("Location")), {cboLocation}},
                       {newLabel(QStringLiteral("Report Date")), {dtpReportDate, newLabel(QStringLiteral("to")), dtpEndDate}}},
                      {cmdOptions[0], cmdOptions[1]});
    setButtons(cmdOptions[0], cmdOptions[1]);
}

bool frmMasterInvListForDate::MasterInvListFormulary(const QString& LocationID, const QString& StartDate,
                                                     const QString& EndDate)
{
    // The same refill helper as the month window, with the bounds given by the caller.
    return refillFormularyMasterList(LocationID, StartDate, EndDate);
}

bool frmMasterInvListForDate::refill()
{
    // The order of the two dates is not checked: they go as entered.
    return MasterInvListFormulary(locationId(), dateText(dtpReportDate->date()), dateText(dtpEndDate->date().addDays(1)));
}

std::optional<app::ReportRequest> frmMasterInvListForDate::request()
{
    // The caption shows the end date as picked, without the extra day refill adds.
    return formularyMasterList(dateText(dtpReportDate->date()) + QStringLiteral(" to ") + dateText(dtpEndDate->date()),
                               locationName());
}

} // namespace reports
