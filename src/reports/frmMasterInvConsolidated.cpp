/*
 * Builds three report windows that take their choices from tick lists: the consolidated master
 * inventory list of one month, the summary of issuances or of sales over a period, and the
 * for-order report of one location by item classification. The shared helpers make a tick list,
 * fill it from database rows (the name is shown and the id is kept as item data), and read the
 * ticked entries back as quoted ids, bare ids and joined names. Each window's build lays out its
 * controls, fills its list and hands the two option buttons to setButtons. A refill, where a
 * window has one, fills the report's data first, and request turns the selection and dates into a
 * ReportRequest, or nullopt for an unknown selector. Because the Build…Selection methods copy the
 * ticks into SelectedIDs and SelectedNames, those strings hold only what was ticked when one of
 * them last ran.
 */
#include "reports/frmMasterInvConsolidated.h"

#include "app/CurrentUser.h"
#include "app/ErrorHandling.h"
#include "app/Session.h"
#include "app/forms/form_helpers.h"
#include "app/reports/report_fillers.h"
#include "reports/report_dates.h"
#include "reports/reports_procedures.h"
#include "reports/window_parts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace reports {

// --- tick lists

QString reportIdList(const QString& selectedIds)
{
    // The replace runs on a copy, so the caller's string keeps its quotes. An empty selection
    // gives an empty list.
    return QString(selectedIds).replace(QLatin1Char('\''), QLatin1Char('*'));
}

// NoSelection keeps clicks from highlighting rows, so the check state is the only choice an entry
// carries. The list has no parent until a layout takes it.
QListWidget* newTickList(const QString& name)
{
    auto* list = new QListWidget;
    list->setObjectName(name);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setMinimumSize(300, 160);
    return list;
}

// The clear comes first, so a second fill replaces the entries instead of adding to them.
void fillTickList(QListWidget* list, const QString& procedure, const std::function<std::vector<db::Row>()>& rows,
                  const QString& nameColumn, const QString& idColumn)
{
    list->clear();
    app::guarded(
        [&] {
            // rows() runs inside guarded, so a failing query is reported the same way as a failing
            // row.
            for (const db::Row& r : rows()) {
                auto* entry = new QListWidgetItem(r.text(nameColumn).trimmed(), list);
                entry->setData(Qt::UserRole, r.text(idColumn));
                // Leaving out ItemIsSelectable matches the list's NoSelection mode: an entry can
                // be ticked but not selected.
                entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
                entry->setCheckState(Qt::Unchecked);
            }
        },
        QStringLiteral("Called from: Sub %1 -").arg(procedure), list);
}

// For example, ticking ids 19 and 20 named "Main " and "ER" gives ids [19, 20], SelectedIDs
// "'19','20'" and SelectedNames "Main , ER", because names are trimmed.
TickSelection tickedEntries(const QListWidget* list)
{
    TickSelection s;
    QStringList quoted, names;
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem* entry = list->item(i);
        if (entry->checkState() != Qt::Checked)
            continue;
        const QString id = entry->data(Qt::UserRole).toString();
        s.ids << id;
        quoted << QLatin1Char('\'') + id + QLatin1Char('\'');
        names << entry->text().trimmed();
    }
    s.SelectedIDs = quoted.join(QLatin1Char(','));
    s.SelectedNames = names.join(QStringLiteral(" , "));
    return s;
}

namespace {

// The layout is parented to the frame, and adding the widget moves it into the frame, which then
// owns it.
QGroupBox* framed(const QString& caption, QWidget* inside)
{
    auto* frame = new QGroupBox(caption);
    (new QVBoxLayout(frame))->addWidget(inside);
    return frame;
}

} // namespace

// --- frmMasterInvConsolidated

frmMasterInvConsolidated::frmMasterInvConsolidated()
    : ReportDialog(QStringLiteral("frmMasterInvConsolidated"), QStringLiteral("Master Inventory Consolidated"),
                   Keys::Plain)
{
}

void frmMasterInvConsolidated::build(QWidget* content)
{
    // The window starts with no selection, whatever the strings held before.
    SelectedIDs.clear();
    SelectedNames.clear();
    lstLocation = newTickList(QStringLiteral("lstLocation"));
    // The picker shows only month and year. The day stays today's, and monthOf later widens it to
    // the whole month.
    dtpReportDate = newDatePicker(QStringLiteral("dtpReportDate"), QDate::currentDate(), QStringLiteral("MM/yyyy"));
    newOptionButtons(cmdOptions);
    forms::layOutForm(content,
                      {{nullptr, {framed(QStringLiteral("Select Locations"), lstLocation)}},
                       {newLabel(QStringLiteral("Report Month:")), {dtpReportDate}}},
                      {cmdOptions[0], cmdOptions[1]});
    LoadLocation();
    setButtons(cmdOptions[0], cmdOptions[1]);
}

void frmMasterInvConsolidated::LoadLocation()
{
    fillTickList(lstLocation, QStringLiteral("LoadLocation"),
                 [] { return stockLocationsByName(app::session().database()); }, QStringLiteral("Location"),
                 QStringLiteral("LocationID"));
}

void frmMasterInvConsolidated::BuildLocationSelection()
{
    const TickSelection s = tickedEntries(lstLocation);
    SelectedIDs = s.SelectedIDs;
    SelectedNames = s.SelectedNames;
}

bool frmMasterInvConsolidated::refill()
{
    // Nothing ticked: nothing happens, the window stays as it is.
    if (SelectedIDs.isEmpty())
        return false;
    // The end passed is the day after the month's last day. A date in March runs from March 1 up
    // to, but not including, April 1. This method reads SelectedIDs as it was last built and does
    // not rebuild it from the ticks.
    const Month month = monthOf(dtpReportDate->date());
    return app::FillConsolidatedMasterList(SelectedIDs, dateText(month.first), dateText(month.last.addDays(1)));
}

std::optional<app::ReportRequest> frmMasterInvConsolidated::request()
{
    // The selection is rebuilt from the current ticks before anything is read. An empty selection
    // still gives a request here.
    BuildLocationSelection();
    const Month month = monthOf(dtpReportDate->date());
    app::ReportRequest r;
    // Only ReportType 1 and 2 have a layout. Any other value, including the default 0, ends with
    // no request.
    switch (ReportType) {
    case 1: r.file = QStringLiteral("rptMasterInvConsolidated.rpt"); break;
    case 2: r.file = QStringLiteral("rptMasterInvConsolidated_PerClassification.rpt"); break;
    default: return std::nullopt;
    }
    // The caption's period is inclusive and ends on the month's last day, unlike the exclusive end
    // refill passes.
    r.values = {dateText(month.first) + QStringLiteral(" to ") + dateText(month.last), SelectedNames};
    r.caption = QStringLiteral("Master Inventory List (Consolidated)");
    r.groupTree = true;
    r.exportRequest = app::ExportRequest::before(r.file);
    return r;
}

// --- frmConsolidated

frmConsolidated::frmConsolidated()
    : ReportDialog(QStringLiteral("frmConsolidated"), QStringLiteral("Consolidate"), Keys::Plain)
{
}

// The selection is cleared first, and both period pickers start on the server's date rather than
// the local one.
void frmConsolidated::build(QWidget* content)
{
    SelectedIDs.clear();
    SelectedNames.clear();
    chkAllLocations = forms::newCheck(QStringLiteral("chkAllLocations"), QStringLiteral("All Locations"));
    const QDate server = serverDate();
    dpStart = newDatePicker(QStringLiteral("dpStart"), server);
    dpEnd = newDatePicker(QStringLiteral("dpEnd"), server);
    auto* period = new QGroupBox(QStringLiteral("Report Period"));
    auto* dates = new QHBoxLayout(period);
    dates->addWidget(newLabel(QStringLiteral("From")));
    dates->addWidget(dpStart);
    dates->addWidget(newLabel(QStringLiteral("to")));
    dates->addWidget(dpEnd);
    lstLocation = newTickList(QStringLiteral("lstLocation"));
    newOptionButtons(cmdOptions);
    forms::layOutForm(content,
                      {{nullptr, {chkAllLocations}},
                       {nullptr, {period}},
                       {nullptr, {framed(QStringLiteral("Select Locations"), lstLocation)}}},
                      {cmdOptions[0], cmdOptions[1]});
    LoadLocation();
    // The ticks stay while "All Locations" is ticked; they are not used.
    connect(chkAllLocations, &QCheckBox::toggled, lstLocation, [this](bool all) { lstLocation->setEnabled(!all); });
    setButtons(cmdOptions[0], cmdOptions[1]);
}

void frmConsolidated::applySelector()
{
    // Only option 2 retitles the window. Any other option keeps the "Consolidate" title.
    if (ReportOption == 2)
        setWindowTitle(QStringLiteral("Summary of Sales"));
}

void frmConsolidated::LoadLocation()
{
    fillTickList(lstLocation, QStringLiteral("LoadLocation"),
                 [] { return stockLocationsByName(app::session().database()); }, QStringLiteral("Location"),
                 QStringLiteral("LocationID"));
}

void frmConsolidated::BuildLocationSelection()
{
    const TickSelection s = tickedEntries(lstLocation);
    SelectedIDs = s.SelectedIDs;
    SelectedNames = s.SelectedNames;
}

// The window has no refill, so the chosen layout gets all its input from the values built here.
std::optional<app::ReportRequest> frmConsolidated::request()
{
    const app::Session& s = app::session();
    BuildLocationSelection();
    const QString start = dateText(dpStart->date());
    const QString end = dateText(dpEnd->date());
    // The reports take the star form of the id list, for example "*19*,*20*", not the quoted one.
    const QString reportIds = reportIdList(SelectedIDs);
    // With no signed-in user, an empty name is passed.
    const QString user = s.CurrentUser ? s.CurrentUser->Employeename() : QString();
    // Option 1, the issuance summary, always uses the ticked locations. The "All Locations" box
    // does not affect it.
    if (ReportOption == 1)
        return app::ReportRequest{QStringLiteral("rptSummaryReportofSales.rpt"),
                                  {reportIds, SelectedNames, start, end, s.hospital.CompanyName,
                                   s.hospital.CompanyAddress},
                                  {},
                                  QStringLiteral("Summary of Issuances"),
                                  true};
    // Any option other than 1 and 2 gives no request.
    if (ReportOption != 2)
        return std::nullopt;
    const QString sales = QStringLiteral("Summary of Sales");
    // With "All Locations" ticked, the ticks are ignored and no id list or names are passed.
    if (chkAllLocations->isChecked())
        return app::ReportRequest{QStringLiteral("SummaryOfSales_ConsolidatedAllLocations.rpt"),
                                  {start, end, user, s.hospital.CompanyName}, {}, sales, false};
    return app::ReportRequest{QStringLiteral("SummaryOfSales_Consolidated.rpt"),
                              {start, end, reportIds, SelectedNames, user, s.hospital.CompanyName},
                              {},
                              sales,
                              false};
}

// --- frmConsolidatedClassification

frmConsolidatedClassification::frmConsolidatedClassification()
    : ReportDialog(QStringLiteral("frmConsolidatedClassification"), QStringLiteral("For Order Report"), Keys::Plain)
{
}

void frmConsolidatedClassification::build(QWidget* content)
{
    SelectedIDs.clear();
    SelectedNames.clear();
    // The location choice comes from the user's own locations. The classification list comes from
    // the tick list built next.
    newLocationList(Locations::OwnLocations);
    lstClassification = newTickList(QStringLiteral("lstClassification"));
    newOptionButtons(cmdOptions);
    forms::layOutForm(content,
                      {{newLabel(QStringLiteral("Location")), {cboLocation}},
                       {nullptr, {framed(QStringLiteral("Select Classification"), lstClassification)}}},
                      {cmdOptions[0], cmdOptions[1]});
    LoadClassification();
    setButtons(cmdOptions[0], cmdOptions[1]);
}

void frmConsolidatedClassification::LoadClassification()
{
    fillTickList(lstClassification, QStringLiteral("LoadClassification"),
                 [] { return activeClassificationsByName(app::session().database()); },
                 QStringLiteral("ItemClassificationName"), QStringLiteral("ItemClassificationID"));
}

// The bare ids are kept apart from SelectedIDs because the for-order fill takes a list of ids, not
// one quoted string.
void frmConsolidatedClassification::BuildClassificationSelection()
{
    const TickSelection s = tickedEntries(lstClassification);
    SelectedIDs = s.SelectedIDs;
    SelectedNames = s.SelectedNames;
    classIds_ = s.ids;
}

bool frmConsolidatedClassification::refill()
{
    // Unlike the master inventory window, this refill rebuilds the selection from the current
    // ticks itself.
    BuildClassificationSelection();
    // Nothing ticked: nothing happens, the window stays as it is.
    if (SelectedIDs.isEmpty())
        return false;
    // The reordering report reads the for-order chart's figures of the
    // location for the ticked classes.
    return app::FillForOrderReport(locationId(), classIds_);
}

std::optional<app::ReportRequest> frmConsolidatedClassification::request()
{
    const app::Session& s = app::session();
    // The selection is rebuilt again, so the request matches the ticks even if refill ran earlier.
    BuildClassificationSelection();
    const QString file = QStringLiteral("rptForOrder_KOVA.rpt");
    app::ReportRequest r{file,
                         {locationId(), reportIdList(SelectedIDs),
                          SelectedNames, s.hospital.CompanyName, s.hospital.CompanyAddress, locationName()},
                         {},
                         QStringLiteral("For Order Report"),
                         true};
    // Only at site KOVA is the export set up ahead of the viewer.
    if (atSite("KOVA"))
        r.exportRequest = app::ExportRequest::before(file);
    return r;
}

} // namespace reports
