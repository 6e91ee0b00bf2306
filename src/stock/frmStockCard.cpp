/*
 * Shows one item's figures at a location and lists its stock-card rows for a period, with buttons
 * to print them, recompute the item's balances and open the period summary. loadWindow resets
 * every entry and picks which figure boxes each client site shows. checkItem runs when focus
 * leaves the code box: it looks the item up, fills the figures and enables OK only for a found
 * item. refreshFigures rereads those figures by exact code on each activation. list fills
 * StockCardModel through one of two procedures, chosen by sort order, and openSummary hands the
 * current entries to the summary window.
 */
#include "stock/frmStockCard.h"

#include "app/ErrorHandling.h"
#include "app/InnerWindows.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "app/WindowRegistry.h"
#include "app/forms/ValidateOnLeave.h"
#include "app/forms/WindowClosing.h"
#include "app/forms/entry_rules.h"
#include "app/forms/form_helpers.h"
#include "app/reports/ReportLaunch.h"
#include "app/reports/ReportProgress.h"
#include "app/shared/code_lists.h"
#include "app/shared/grid_helpers.h"
#include "app/shared/locations.h"
#include "app/shell/WindowOpener.h"
#include "model/clsItem.h"
#include "stock/StockCardModel.h"
#include "stock/stock_procedures.h"
#include "stock/window_support.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace stock {

using app::shell::twips;

namespace {

// Captions of the grid's columns (their trailing blanks belong to them) and
// widths in twips, 0 for a width the grid chooses; 9 to 13 carry the list's
// own column names.
struct Column {
    const char* caption;
    int width;
};
// Indexed by grid column. list passes the captions in this order as headers with the rows, so they
// are paired with the rows' columns by position. Each nonzero width is applied through twips to
// the column of the same index.
const Column kColumns[17] = {{"Date          ", 0},
                             {"Account       ", 800},
                             {"Emp.#         ", 700},
                             {"ID #          ", 800},
                             {"Patient Name   ", 2800},
                             {"Ref. #        ", 2300},
                             {"Transaction Description     ", 600},
                             {"Quantity    ", 600},
                             {"Clerk       ", 600},
                             {"Balance", 0},
                             {"Net Cost", 0},
                             {"Amount", 0},
                             {"Lot #", 0},
                             {"Code", 0},
                             {"User                       ", 2000},
                             {"RR #        ", 1300},
                             {"Posting Date           ", 0}};

// Exact, case-sensitive comparison of the session's hospital client name with the given text.
// loadWindow and checkItem use it to decide which site-specific boxes show or get filled.
bool atSite(const char* site)
{
    return app::session().hospital.ClientName == QLatin1String(site);
}

// Every figure box has room for a whole date "mm/dd/yyyy" (the widest
// figure the window shows in them but the name).
QLineEdit* figureBox(const QString& name)
{
    QLineEdit* box = forms::newBox(name, 0, true);
    // The width is measured in the box's own font, so it follows font and scaling changes; the 12
    // pixels leave room for the frame and margins.
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
    return box;
}

} // namespace

frmStockCard::frmStockCard(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Stock Card"));

    cboLocation = new QComboBox;
    cboLocation->setObjectName(QStringLiteral("cboLocation"));
    cboLocation->setMinimumContentsLength(28);
    txtProdCode = forms::newBox(QStringLiteral("txtProdCode"), 20);
    txtStartDate = forms::newDateBox(QStringLiteral("txtStartDate"));
    txtEndDate = forms::newDateBox(QStringLiteral("txtEndDate"));
    auto* fraOrder = new QGroupBox(QStringLiteral("Order by Transaction Date"));
    optDESC = new QRadioButton(QStringLiteral("Descending"));
    optDESC->setObjectName(QStringLiteral("optDESC"));
    optASC = new QRadioButton(QStringLiteral("Ascending"));
    optASC->setObjectName(QStringLiteral("optASC"));
    auto* order = new QButtonGroup(this);
    order->addButton(optDESC);
    order->addButton(optASC);
    optDESC->setChecked(true);
    auto* orderLayout = new QHBoxLayout(fraOrder);
    orderLayout->addWidget(optDESC);
    orderLayout->addWidget(optASC);
    chkTabular = forms::newCheck(QStringLiteral("chkTabular"), QStringLiteral("&Tabular Form"));
    chkTabular->setChecked(true);

    txtProdName = figureBox(QStringLiteral("txtProdName"));
    txtOnHand = figureBox(QStringLiteral("txtOnHand"));
    txtAveCons = figureBox(QStringLiteral("txtAveCons"));
    txtAveCost = figureBox(QStringLiteral("txtAveCost"));
    txtListCost = figureBox(QStringLiteral("txtListCost"));
    txtLastInvCount = figureBox(QStringLiteral("txtLastInvCount"));
    txtADS = figureBox(QStringLiteral("txtADS"));
    txtSapWarehouse = figureBox(QStringLiteral("txtSapWarehouse"));
    txtMinStockLevel = figureBox(QStringLiteral("txtMinStockLevel"));
    const auto label = [](const QString& name, const QString& text) {
        auto* l = new QLabel(text);
        l->setObjectName(name);
        return l;
    };
    lblListCost = label(QStringLiteral("lblListCost"), QStringLiteral("List Cost"));
    lblADS = label(QStringLiteral("lblADS"), QStringLiteral("ADS"));
    lblSapWarehouse = label(QStringLiteral("lblSapWarehouse"), QStringLiteral("SAP Warehouse"));
    lblMinStockLevel = label(QStringLiteral("lblMinStockLevel"), QStringLiteral("Reordering Point"));

    // Parented to the window, so it lives as long as the window does; list replaces its rows and
    // headers, and loadWindow empties it.
    model_ = new StockCardModel(this);
    grdStock = forms::newGrid(QStringLiteral("grdStock"), model_);
    // The captions end in blanks: drawn from the left, the words show whole.
    grdStock->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grdStock->setMouseTracking(true);

    cmdOK = forms::newButton(QStringLiteral("cmdOK"), QStringLiteral("&OK"));
    cmdPrint = forms::newButton(QStringLiteral("cmdPrint"), QStringLiteral("&Print Stock Card"));
    cmdRecompute = forms::newButton(QStringLiteral("cmdRecompute"), QStringLiteral("&Recompute Balance"));
    cmdSummary = forms::newButton(QStringLiteral("cmdSummary"), QStringLiteral("&View Summary"));
    cmdClose = forms::newButton(QStringLiteral("cmdClose"), QStringLiteral("&Close"));

    auto* entry = new QGridLayout;
    entry->addWidget(new QLabel(QStringLiteral("Location")), 0, 0);
    entry->addWidget(cboLocation, 0, 1, 1, 3);
    entry->addWidget(new QLabel(QStringLiteral("Product Code")), 1, 0);
    entry->addWidget(txtProdCode, 1, 1);
    entry->addWidget(new QLabel(QStringLiteral("Report Period:   From")), 2, 0);
    entry->addWidget(txtStartDate, 2, 1);
    entry->addWidget(new QLabel(QStringLiteral("To")), 2, 2);
    entry->addWidget(txtEndDate, 2, 3);
    entry->addWidget(fraOrder, 3, 0, 1, 3);
    entry->addWidget(chkTabular, 3, 3);

    auto* figures = new QGridLayout;
    figures->addWidget(new QLabel(QStringLiteral("Name & Desc.")), 0, 0);
    figures->addWidget(txtProdName, 0, 1, 1, 5);
    // The order of this list is the order on screen. The loop below places each pair by its
    // position in the list, so inserting a pair shifts every later one.
    const QList<QPair<QWidget*, QLineEdit*>> pairs{{new QLabel(QStringLiteral("On Hand")), txtOnHand},
                                                   {new QLabel(QStringLiteral("Packing")), txtAveCons},
                                                   {new QLabel(QStringLiteral("Average Cost")), txtAveCost},
                                                   {lblListCost, txtListCost},
                                                   {new QLabel(QStringLiteral("Last  Inventory Count")), txtLastInvCount},
                                                   {lblADS, txtADS},
                                                   {lblSapWarehouse, txtSapWarehouse},
                                                   {lblMinStockLevel, txtMinStockLevel}};
    // Three label-and-box pairs per row, each pair taking two columns: pair i goes to row 1 + i/3,
    // columns 2*(i%3) and 2*(i%3)+1. For example, the fifth pair (i = 4, Last Inventory Count)
    // lands in row 2, columns 2 and 3, and the eighth (i = 7) lands in row 3, columns 2 and 3. Row
    // 0 holds the name box across five columns.
    for (int i = 0; i < pairs.size(); ++i) {
        figures->addWidget(pairs[i].first, 1 + i / 3, (i % 3) * 2);
        figures->addWidget(pairs[i].second, 1 + i / 3, (i % 3) * 2 + 1);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addStretch(1);
    for (QPushButton* b : {cmdRecompute, cmdPrint, cmdSummary, cmdClose})
        buttons->addWidget(b);

    auto* top = new QHBoxLayout;
    top->addLayout(entry);
    top->addLayout(figures, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grdStock, 1);
    layout->addLayout(buttons);
    resize(twips(14400), twips(7800));

    // onLocation runs only for changes made after loading; loadWindow raises loading_ while it
    // fills the list.
    connect(cboLocation, &QComboBox::currentIndexChanged, this, [this] {
        if (!loading_)
            onLocation();
    });
    // OK follows whether the code box holds any text. A date change enables it even with an empty
    // code, but list then returns at once.
    connect(txtProdCode, &QLineEdit::textChanged, this,
            [this] { cmdOK->setEnabled(!txtProdCode->text().isEmpty()); });
    for (QDateEdit* d : {txtStartDate, txtEndDate})
        connect(d, &QDateEdit::dateChanged, this, [this] { cmdOK->setEnabled(true); });
    // Recompute and Close do not check the code box on the way. Print and
    // View Summary settle it as OK does: a code typed over the listed item
    // is looked up and its figures shown before the print or the summary is
    // made of it, so the summary never puts one item's name over another's
    // figures.
    forms::ValidateOnLeave::installOn(txtProdCode, [this] { return checkItem(); }, {cmdRecompute, cmdClose});
    connect(cmdOK, &QPushButton::clicked, this, [this] { list(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { print(); });
    connect(cmdRecompute, &QPushButton::clicked, this, [this] { recompute(); });
    connect(cmdSummary, &QPushButton::clicked, this, [this] { openSummary(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { forms::closeWindow(this); });
    entryKeys(this);
}

QString frmStockCard::locationId() const
{
    // Trimmed, so blanks around a code do not break the lookups, reports and procedures that read
    // these helpers.
    return app::comboCode(cboLocation).trimmed();
}

QString frmStockCard::itemCode() const
{
    return txtProdCode->text().trimmed();
}

void frmStockCard::loadWindow()
{
    app::placeFrameWhenShown(this, QPoint(twips(30), twips(200)));
    loading_ = true;
    app::LoadLocation(cboLocation, true, true, true, false, false);
    loading_ = false;
    // The server date is preferred, so the default period and the latest allowed end date follow
    // the database's clock. The machine's own date is used only when the session holds no valid
    // server date.
    const QDate today = app::session().ServerDate.isValid() ? app::session().ServerDate.date() : QDate::currentDate();
    // The end picker cannot go past that day; the start picker has no such limit, and list
    // compares the two before querying.
    txtEndDate->setMaximumDate(today);
    txtStartDate->setDate(today);
    txtEndDate->setDate(today);
    txtProdCode->clear();
    for (QLineEdit* box : {txtProdName, txtOnHand, txtAveCons, txtAveCost, txtListCost, txtLastInvCount, txtADS,
                           txtSapWarehouse, txtMinStockLevel})
        box->clear();
    model_->clear();
    // All three start disabled: OK until a location or item check enables it, Print and View
    // Summary until list gets rows back.
    for (QPushButton* b : {cmdOK, cmdPrint, cmdSummary})
        b->setEnabled(false);
    optDESC->setChecked(true);
    chkTabular->setChecked(true);
    // Site boxes are shown by client name. The ADS pair stays hidden until checkItem finds an item
    // with ADS stock.
    lblSapWarehouse->setVisible(atSite("QNR"));
    txtSapWarehouse->setVisible(atSite("QNR"));
    lblListCost->setVisible(!atSite("KOVA"));
    txtListCost->setVisible(!atSite("KOVA"));
    lblMinStockLevel->setVisible(atSite("NOLTA"));
    txtMinStockLevel->setVisible(atSite("NOLTA"));
    lblADS->setVisible(false);
    txtADS->setVisible(false);
}

void frmStockCard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Inside the main window the frame tells of each activation.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        connect(sub, &QMdiSubWindow::aboutToActivate, this, &frmStockCard::refreshFigures, Qt::UniqueConnection);
}

void frmStockCard::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Only a top-level window reacts here. Inside a subwindow, isWindow is false and
    // aboutToActivate (connected in showEvent) does the refresh instead.
    if (event->type() == QEvent::ActivationChange && isWindow() && isActiveWindow())
        refreshFigures();
}

void frmStockCard::onLocation()
{
    // OK is enabled only for a location that checkedLocation accepts. Focus is moved only while
    // the window is visible, so a load-time change never grabs it.
    const bool ok = !checkedLocation(cboLocation).isEmpty();
    cmdOK->setEnabled(ok);
    if (!ok && isVisible())
        cboLocation->setFocus();
}

bool frmStockCard::checkItem()
{
    app::Session& s = app::session();
    // With an empty code and no lookup requested there is nothing to check: the name is cleared,
    // OK is disabled, and true lets focus leave. When the session's LookupRequested flag is set,
    // findItem runs even for an empty code.
    if (itemCode().isEmpty() && !s.LookupRequested) {
        txtProdName->clear();
        cmdOK->setEnabled(false);
        return true;
    }
    bool found = false;
    app::guarded(
        [&] {
            model::clsItem item;
            // When nothing is found, the figure boxes keep their old text; only OK is disabled
            // below.
            found = findItem(item, txtProdCode, cboLocation);
            if (!found)
                return;
            auto master = item.ItemMaster();
            txtProdName->setText(master->ItemName.trimmed() + QLatin1Char(' ') + master->ItemDesc.trimmed());
            txtOnHand->setText(forms::plainNumber(item.OnHand()));
            txtAveCons->setText(QString::number(master->Packing));
            txtAveCost->setText(forms::plainNumber(master->AverageCost.toDouble()));
            // At this site the list-cost box is hidden by loadWindow and is not filled here.
            if (!atSite("KOVA"))
                txtListCost->setText(forms::plainNumber(master->ListCost));
            txtLastInvCount->setText(monthFirst(item.LastInventoryCount().date()));
            lblADS->setVisible(item.IsADSStock());
            txtADS->setVisible(item.IsADSStock());
            // The ADS pair is shown and filled only for items with ADS stock; otherwise it is
            // hidden again, so it never shows a previous item's value.
            if (item.IsADSStock())
                txtADS->setText(forms::plainNumber(item.ADSStock()));
            txtSapWarehouse->setText(QStringLiteral("0"));
            if (atSite("NOLTA"))
                txtMinStockLevel->setText(forms::plainNumber(item.MinimumStockLevel()));
        },
        {}, this);
    // The flag is cleared after every check, found or not, so one request serves exactly one
    // check.
    s.LookupRequested = false;
    cmdOK->setEnabled(found);
    // This is what the leave check installed in the constructor receives.
    return found;
}

void frmStockCard::refreshFigures()
{
    // Needs both a code and a location; otherwise the boxes are left as they are.
    if (itemCode().isEmpty() || locationId().isEmpty())
        return;
    app::quietly(
        [&] {
            model::clsItem item;
            // The item is loaded by its exact code at the location. A failed load or an empty
            // ItemID leaves the figures and OK unchanged, so a wrong code never blanks them.
            if (!item.LoadItem(itemCode(), locationId()) || item.ItemID().isEmpty())
                return;
            auto master = item.ItemMaster();
            txtProdName->setText(master->ItemName.trimmed() + QLatin1Char(' ') + master->ItemDesc.trimmed());
            txtOnHand->setText(forms::plainNumber(item.OnHand()));
            txtAveCost->setText(forms::plainNumber(master->AverageCost.toDouble()));
            txtAveCons->setText(QString::number(master->Packing));
            txtLastInvCount->setText(monthFirst(item.LastInventoryCount().date()));
            txtListCost->setText(forms::plainNumber(master->ListCost));
            // Unlike checkItem, this leaves the ADS, SAP and reordering boxes as they are, and it
            // enables OK once the item loads.
            cmdOK->setEnabled(true);
        },
        "stock card figures");
}

void frmStockCard::list()
{
    if (itemCode().isEmpty())
        return;
    // A period that ends before it starts is refused with a message and nothing is queried.
    if (txtEndDate->date() < txtStartDate->date()) {
        app::Prompt::message(QStringLiteral("Invalid report period..."), {}, app::Prompt::Icon::None,
                             app::Prompt::Buttons::Ok, this);
        return;
    }
    app::guarded(
        [&] {
            const app::WaitCursor wait;
            // The figures are read first, so the boxes above the grid match the rows listed below
            // them.
            refreshFigures();
            txtSapWarehouse->setText(QStringLiteral("0"));
            db::Database& db = app::session().database();
            std::vector<db::Row> rows =
                optASC->isChecked()
                    ? sp_Inv_StockCardList_ASC(db, locationId(), txtProdCode->text(), txtStartDate->date(),
                                               txtEndDate->date())
                    : sp_Inv_StockCardList(db, locationId(), txtProdCode->text(), txtStartDate->date(),
                                           txtEndDate->date());
            // Print and View Summary follow whether any rows came back. An empty result clears the
            // grid and leaves the headers unset.
            const bool any = !rows.empty();
            cmdPrint->setEnabled(any);
            cmdSummary->setEnabled(any);
            if (!any) {
                model_->clear();
                return;
            }
            QStringList headers;
            for (const Column& c : kColumns)
                headers << QLatin1String(c.caption);
            model_->setRows(headers, std::move(rows));
            // For example, Patient Name (index 4) gets twips(2800), while Date (index 0, width 0)
            // is left to the grid; FitGridColumns then runs over the whole grid.
            for (int c = 0; c < 17; ++c)
                if (kColumns[c].width > 0)
                    grdStock->setColumnWidth(c, twips(kColumns[c].width));
            app::FitGridColumns(grdStock);
        },
        {}, this);
}

void frmStockCard::print()
{
    app::guarded(
        [&] {
            const app::WaitCursor wait;
            // The two reports take different parameters. StockCardReport.rpt gets location, item,
            // start and end, with the dates as monthFirst text. rptStockCard.rpt gets location,
            // then start and end as QDate values, then the item.
            if (chkTabular->isChecked())
                app::PrepareReport(QStringLiteral("StockCardReport.rpt"),
                                   {locationId(), itemCode(), monthFirst(txtStartDate->date()),
                                    monthFirst(txtEndDate->date())});
            else
                app::PrepareReport(QStringLiteral("rptStockCard.rpt"),
                                   {locationId(), txtStartDate->date(), txtEndDate->date(), itemCode()});
            app::ShowReport(false, QStringLiteral("Stock Card"));
        },
        {}, this);
}

void frmStockCard::recompute()
{
    // Nothing runs without an item code. The code box is not checked on the way here, so its text
    // is used as typed.
    if (itemCode().isEmpty())
        return;
    if (app::Prompt::message(QStringLiteral("This procedure may take some time. Do you still wish to continue?"), {},
                             app::Prompt::Icon::Question, app::Prompt::Buttons::YesNo, this)
        != app::Prompt::Answer::Yes)
        return;
    const bool done = app::guarded(
        [&] {
            const app::WaitCursor wait;
            // The procedure takes the item code first, then the location, unlike the list
            // procedures.
            sp_Inv_UpdateBalance(app::session().database(), itemCode(), locationId());
        },
        {}, this);
    if (!done)
        return;
    app::Prompt::message(QStringLiteral("Stock card balance update has been completed."), QStringLiteral("MESSAGE"),
                         app::Prompt::Icon::Information, app::Prompt::Buttons::Ok, this);
    // The list is reloaded so the recomputed balances show; it also refreshes the figures, and it
    // refuses an inverted period with its own message.
    list();
}

void frmStockCard::openSummary()
{
    app::WindowRegistry& registry = app::WindowRegistry::instance();
    QWidget* summary = registry.window(QStringLiteral("frmStockCardSummary"));
    // If the registry has no summary window, the click does nothing.
    if (!summary)
        return;
    const QString start = monthFirst(txtStartDate->date());
    const QString end = monthFirst(txtEndDate->date());
    summary->setWindowTitle(txtProdName->text());
    // Each name must match a member the summary's loadWindow or reportValues reads. DateRange
    // becomes its title, and StartDate and EndDate are parsed back with MM/dd/yyyy, so they must
    // stay in monthFirst's form. ReportPeriod ends on the day after the chosen end date.
    const QList<QPair<const char*, QString>> values{
        {"DateRange", start + QStringLiteral(" to ") + end},
        {"LocationID", locationId()},
        {"ItemID", itemCode()},
        {"StartDate", start},
        {"EndDate", end},
        {"Location", cboLocation->currentText()},
        {"ProductCode", txtProdCode->text()},
        {"ProductName", txtProdName->text()},
        {"ReportPeriod", start + QLatin1Char('-') + monthFirst(txtEndDate->date().addDays(1))},
        {"StockOnHand", txtOnHand->text()},
        {"Packing", txtAveCons->text()},
        {"AverageCost", txtAveCost->text()},
        {"ListCost", txtListCost->text()}};
    for (const auto& [name, value] : values)
        summary->setProperty(name, value);
    // The properties are set before the load step because that step reads them to query the
    // summary; only then is the window shown modal.
    app::WindowRegistry::runLoadStep(summary);
    registry.show(QStringLiteral("frmStockCardSummary"), app::WindowRegistry::OpenMode::Modal);
}

} // namespace stock
