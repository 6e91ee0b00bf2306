/*
 * Three dialogs for issuance and purchase-ledger reports. In each, build creates and lays out the
 * widgets, applySelector titles the window from the selector property, and checkedPeriod hands the
 * two date pickers to the base as the period. request turns the selector and the widgets' state
 * into an app::ReportRequest, or nothing for an unknown selector. frmIssuance also keeps its
 * target-location list in step with the accepted source through locationChecked, and checks the
 * target when the combo is left. For option 1 it may refill the issuance work table before the
 * report runs.
 */
#include "reports/frmIssuance.h"

#include "app/ErrorHandling.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "app/forms/form_helpers.h"
#include "app/reports/report_fillers.h"
#include "app/shared/code_lists.h"
#include "app/shared/locations.h"
#include "reports/report_dates.h"
#include "reports/reports_procedures.h"
#include "reports/window_parts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace reports {

namespace {

// The button is created without a parent; whichever layout the caller adds it to gives it one.
QRadioButton* newOption(const QString& name, const QString& caption)
{
    auto* option = new QRadioButton(caption);
    option->setObjectName(name);
    return option;
}

} // namespace

// --- frmIssuance

frmIssuance::frmIssuance() : ReportDialog(QStringLiteral("frmIssuance"), QStringLiteral("Summary of Issuances")) {}

void frmIssuance::build(QWidget* content)
{
    newLocationList(Locations::StockLocations);
    lblTarget = newLabel(QStringLiteral("Target Location"), QStringLiteral("Label1(3)"));
    cboTargetLocation = new QComboBox;
    cboTargetLocation->setObjectName(QStringLiteral("cboTargetLocation"));
    // A minimum of 28 characters keeps the combo wide, whatever its items are.
    cboTargetLocation->setMinimumContentsLength(28);
    // This first list is replaced by LoadTargetLoc once a source location is accepted.
    app::LoadLocation(cboTargetLocation, false, false, false, false, false);
    const forms::FormRow period = newPeriodRow(dtpPeriod);
    Frame1 = new QFrame;
    Frame1->setObjectName(QStringLiteral("Frame1"));
    optAll = newOption(QStringLiteral("optAll"), QStringLiteral("ALL"));
    optRetail = newOption(QStringLiteral("optRetail"), QStringLiteral("Retail"));
    optConsumption = newOption(QStringLiteral("optConsumption"), QStringLiteral("Consumption"));
    // ALL starts checked, so the filter starts as "A".
    optAll->setChecked(true);
    // Adding the buttons to Frame1's layout makes them children of Frame1, so hiding the frame
    // hides all three.
    auto* options = new QHBoxLayout(Frame1);
    options->setContentsMargins(0, 0, 0, 0);
    for (QRadioButton* o : {optAll, optRetail, optConsumption})
        options->addWidget(o);
    chkExpired = forms::newCheck(QStringLiteral("chkExpired"), QStringLiteral("Expired/Defective/Px Stocks"));
    cmdOK = forms::newButton(QStringLiteral("cmdOK"), QStringLiteral("&OK"));
    cmdCancel = forms::newButton(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    forms::layOutForm(content,
                      {{newLabel(QStringLiteral("Source Location")), {cboLocation}},
                       {lblTarget, {cboTargetLocation}},
                       period,
                       {nullptr, {Frame1}},
                       {nullptr, {chkExpired}}},
                      {cmdOK, cmdCancel});
    for (QWidget* hidden : std::initializer_list<QWidget*>{lblTarget, cboTargetLocation, Frame1})
        hidden->hide();
    setButtons(cmdOK, cmdCancel);
    // checkTarget runs when the target combo is left, and a false result refuses the target.
    checkOnLeave(cboTargetLocation, [this] { return checkTarget(); }, {cmdCancel});
}

void frmIssuance::applySelector()
{
    // Options 7, 8 and 9 keep the title the dialog already has.
    if (ReportOption == 1)
        setWindowTitle(QStringLiteral("Summary of Issuances"));
    else if (ReportOption == 5)
        setWindowTitle(QStringLiteral("Summary of Issuances By Item"));
    else if (ReportOption == 6)
        setWindowTitle(QStringLiteral("Report Physical Count"));
}

void frmIssuance::locationChecked(bool accepted)
{
    // No target list stands for a source that is not chosen.
    if (!accepted) {
        // When the source is rejected, the target list is emptied rather than left with targets of
        // another source.
        cboTargetLocation->clear();
        return;
    }
    LoadTargetLoc(cboTargetLocation);
}

void frmIssuance::LoadTargetLoc(QComboBox* combo)
{
    // The source is read once, before the query, so the list matches the location accepted at that
    // moment.
    const QString source = locationId();
    app::guarded(
        [&] {
            // Nothing is selected first, so when fillCombo reports failure the combo keeps its
            // items with none chosen.
            combo->setCurrentIndex(-1);
            // The list shows the Location column and keeps LocationID as each item's code. Only a
            // true result from fillCombo selects the first entry.
            if (app::fillCombo(combo, targetLocations(app::session().database(), source), QStringLiteral("Location"),
                               QStringLiteral("LocationID")))
                combo->setCurrentIndex(0);
        },
        {}, this);
}

bool frmIssuance::checkTarget()
{
    QString target;
    bool stockLocation = false;
    // ValidateLocation resolves the combo's code into target. A false result ends the check at
    // once.
    if (!app::ValidateLocation(app::comboCode(cboTargetLocation), target, stockLocation, false))
        return false;
    // A target equal to the source is refused with a message, and the check fails.
    if (target == locationId()) {
        app::Prompt::message(QStringLiteral("Invalid Target Location..."), {}, app::Prompt::Icon::Critical,
                             app::Prompt::Buttons::Ok, this);
        return false;
    }
    return true;
}

std::optional<ReportDialog::Period> frmIssuance::checkedPeriod() const
{
    // The period is taken just as picked; nothing here checks that its start comes before its end.
    return Period{dtpPeriod[0]->date(), dtpPeriod[1]->date(), true};
}

bool frmIssuance::refillsIssuances() const
{
    // Only option 1 refills, and only in the two branches of request's case 1 that name the
    // IssuanceSummary subreport: Expired checked, or site NOLTA.
    return ReportOption == 1 && (chkExpired->isChecked() || atSite("NOLTA"));
}

bool frmIssuance::refill()
{
    if (!refillsIssuances())
        return true;
    // The end goes to the filler as the day after the chosen end; an end on the 30th, for example,
    // is passed as the 31st.
    return app::FillIssuanceReport(locationId(), dateText(dtpPeriod[0]->date()), dateText(dtpPeriod[1]->date().addDays(1)));
}

std::optional<app::ReportRequest> frmIssuance::request()
{
    const app::Session& s = app::session();
    const QString from = dateText(dtpPeriod[0]->date());
    const QString to = dateText(dtpPeriod[1]->date());
    const QString dayAfter = dateText(dtpPeriod[1]->date().addDays(1));
    const QString periodText = from + QStringLiteral(" to ") + to;
    // Retail gives "Y" and ALL gives "A". Consumption, or no option checked, gives "N".
    const QString filter = optAll->isChecked() ? QStringLiteral("A")
                           : optRetail->isChecked() ? QStringLiteral("Y")
                                                    : QStringLiteral("N");
    const QString location = locationId();
    const QString name = locationName();
    const QString summary = QStringLiteral("SUMMARY");
    // The summaries by item, by classification and by target location.
    const QVariantList summaryValues{location, from, dayAfter, filter};
    // summaryValues feeds the subreports. summaryList adds the location's name and the period text
    // for the main report, and both use the day after the end.
    const QVariantList summaryList{location, from, dayAfter, filter, name, periodText};

    app::ReportRequest r;
    switch (ReportOption) {
    case 1:
        // An Expired check takes precedence over the NOLTA site.
        if (chkExpired->isChecked())
            r = {QStringLiteral("rptIssuance_Expired.rpt"), summaryList,
                 {{QStringLiteral("IssuanceSummary"), summaryValues}}};
        else if (atSite("NOLTA"))
            r = {QStringLiteral("rptIssuance.rpt"), {periodText, name}, {{QStringLiteral("IssuanceSummary"), {}}}};
        else
            r = {QStringLiteral("SummaryOfIssuancesDetailed.rpt"), {location, from, to, filter, name, periodText},
                 {{summary, {location, from, to, filter}}}};
        break;
    case 5: r = {QStringLiteral("SummaryOfIssuancesByItem.rpt"), summaryList, {{summary, summaryValues}}}; break;
    case 7: r = {QStringLiteral("SummaryOfIssuancesClassification.rpt"), summaryList, {{summary, summaryValues}}}; break;
    case 8: {
        // The target code is read at request time and added last to both the main and the
        // subreport lists.
        const QString target = app::comboCode(cboTargetLocation);
        r = {QStringLiteral("SummaryOfIssuancesByItem_targetloc.rpt"), summaryList + QVariantList{target},
             {{summary, summaryValues + QVariantList{target}}}};
        break;
    }
    case 6:
        // The old-format physical count takes the trimmed location and both dates as dates, not as
        // text.
        r = {QStringLiteral("rptPhysicalCountOldFormat.rpt"),
             {location.trimmed(), dtpPeriod[0]->date(), dtpPeriod[1]->date()}};
        break;
    case 9:
        // The end of the period takes part in the check only.
        r = {QStringLiteral("Report_NonMovingInventoryItem.rpt"), {location, from, s.hospital.CompanyAddress, name}};
        break;
    default: return std::nullopt;
    }
    // Every branch shares these settings: the window title as caption, the group tree, and an
    // export request built from the report file.
    r.caption = windowTitle();
    r.groupTree = true;
    r.exportRequest = app::ExportRequest::before(r.file);
    return r;
}

// --- frmIssuanceTransType

frmIssuanceTransType::frmIssuanceTransType()
    : ReportDialog(QStringLiteral("frmIssuanceTransType"), QStringLiteral("Summary of Issuances"))
{
}

void frmIssuanceTransType::build(QWidget* content)
{
    newLocationList(Locations::StockLocations);
    cboTransType = new QComboBox;
    cboTransType->setObjectName(QStringLiteral("cboTransType"));
    cboTransType->setMinimumContentsLength(28);
    // A failure while loading purchase types is shown, and the form is still built with whatever
    // the combo holds.
    app::guarded([this] { app::LoadPUType(cboTransType); }, {}, this);
    const forms::FormRow period = newPeriodRow(dtpPeriod);
    chkAll = forms::newCheck(QStringLiteral("chkAll"), QStringLiteral("All Purchase Type"));
    cmdOK = forms::newButton(QStringLiteral("cmdOK"), QStringLiteral("&OK"));
    cmdCancel = forms::newButton(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    forms::layOutForm(content,
                      {{newLabel(QStringLiteral("Source Location")), {cboLocation}},
                       {newLabel(QStringLiteral("Purchase Type")), {cboTransType}},
                       period,
                       {nullptr, {chkAll}}},
                      {cmdOK, cmdCancel});
    chkAll->hide();
    // While All is checked, the type list is disabled, and option 2 sends 0 in place of a type.
    connect(chkAll, &QCheckBox::toggled, cboTransType, [this](bool all) { cboTransType->setEnabled(!all); });
    setButtons(cmdOK, cmdCancel);
}

void frmIssuanceTransType::applySelector()
{
    if (ReportOption == 2)
        setWindowTitle(QStringLiteral("Purchase Subsidiary Ledger"));
}

std::optional<ReportDialog::Period> frmIssuanceTransType::checkedPeriod() const
{
    return Period{dtpPeriod[0]->date(), dtpPeriod[1]->date(), true};
}

std::optional<app::ReportRequest> frmIssuanceTransType::request()
{
    const double type = app::comboCode(cboTransType).toDouble();
    QVariantList values{dateText(dtpPeriod[0]->date()), dateText(dtpPeriod[1]->date()), locationId()};
    QString file;
    if (ReportOption == 2) {
        file = QStringLiteral("rptSubsidiaryLedger_New.rpt");
        // Option 2 sends the type rounded to a whole number, so a code of "3" goes as 3. Option 5
        // sends the double unchanged.
        values << (chkAll->isChecked() ? 0 : qRound(type));
    } else if (ReportOption == 5) {
        file = QStringLiteral("rptSubsidiaryLedger_Class.rpt");
        values << type;
    } else {
        return std::nullopt;
    }
    // The same value list feeds both the main report and the InvoiceSummary subreport.
    return app::ReportRequest{file, values, {{QStringLiteral("InvoiceSummary"), values}}, windowTitle(), true};
}

// --- frmIssuancesTabular

frmIssuancesTabular::frmIssuancesTabular()
    : ReportDialog(QStringLiteral("frmIssuancesTabular"), QStringLiteral("Report on Corrections"))
{
}

void frmIssuancesTabular::build(QWidget* content)
{
    newLocationList(Locations::StockLocations);
    cboClass = new QComboBox;
    cboClass->setObjectName(QStringLiteral("cboClass"));
    cboClass->setMinimumContentsLength(28);
    app::LoadItemClass(cboClass);
    dpYear = newDatePicker(QStringLiteral("dpYear"), QDate::currentDate(), QStringLiteral("yyyy"));
    // The picker shows only the year, and its maximum is today, so no later year can be chosen.
    dpYear->setMaximumDate(QDate::currentDate());
    optFirst = newOption(QStringLiteral("optFirst"), QStringLiteral("&1st Half"));
    optSecond = newOption(QStringLiteral("optSecond"), QStringLiteral("&2nd Half"));
    optFirst->setChecked(true);
    newOptionButtons(cmdOptions);
    forms::layOutForm(content,
                      {{newLabel(QStringLiteral("Location")), {cboLocation}},
                       {newLabel(QStringLiteral("Item Class")), {cboClass}},
                       {newLabel(QStringLiteral("Year")), {dpYear, optFirst, optSecond}}},
                      {cmdOptions[0], cmdOptions[1]});
    setButtons(cmdOptions[0], cmdOptions[1]);
}

void frmIssuancesTabular::applySelector()
{
    if (ReportType == 1)
        setWindowTitle(QStringLiteral("Yearly Issuances Report"));
}

std::optional<app::ReportRequest> frmIssuancesTabular::request()
{
    if (ReportType != 1)
        return std::nullopt;
    // The values are the class code, the year as a double, the half as 1 or 2, the class text cut
    // to 90 characters and trimmed, then the location id and name, both trimmed. The caption is
    // fixed rather than taken from the window title.
    return app::ReportRequest{QStringLiteral("IssuancesReport.rpt"),
                              {app::comboCode(cboClass), double(dpYear->date().year()), optFirst->isChecked() ? 1 : 2,
                               cboClass->currentText().left(90).trimmed(), locationId().trimmed(),
                               locationName().trimmed()},
                              {},
                              QStringLiteral("Report on Issuances"),
                              false};
}

} // namespace reports
