/*
 * Shows one item's for-order profile at one location over a month range, and hands back the packs
 * to order. The constructor only builds the layout. The opener sets ItemID, Location, LocationID,
 * StartDate and EndDate, then calls loadWindow. loadWindow clears the previous item, reads the
 * item's details, sets the month pickers and runs LoadGraph and LoadGrid once. After that, a
 * change to either picker runs periodChanged, which reloads both. cmdUse_Click reads the For Order
 * and AMC figures back from the grid's text, stores the period, sets TheresEntry and accepts.
 * Close and Escape reject.
 */
#include "requisitions/frmForOrderInfo.h"

#include "app/ErrorHandling.h"
#include "app/Session.h"
#include "app/forms/form_helpers.h"
#include "app/reports/ReportProgress.h"
#include "app/shared/for_order_figures.h"
#include "app/shared/number_text.h"
#include "requisitions/for_order_profile.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QValueAxis>
#include <QVBoxLayout>

namespace requisitions {

namespace {

// Row indexes of flexMSH in display order. Rows is the count (8) and sizes both Captions and the
// table, so a new row goes before Rows, with its caption at the same place in Captions.
enum Row { RowPacking, RowOnHand, RowAMC, RowCeiling, RowFloor, RowIntransit, RowPieces, RowForOrder, Rows };

// Column 0 is reset from this table on every loadWindow, because LoadGrid may replace the Ceiling
// and Floor captions with their "(Manual)" forms.
const char* const Captions[Rows] = {"Packing", "Stock On Hand", "Average Monthly Consumption", "Ceiling", "Floor",
                                    "Intransit", "Actual Order by piece", "For Order"};

// Value labels can be selected with the mouse so their text can be copied; each one gets the
// object name it is given.
QLabel* newLabel(const QString& name)
{
    auto* l = new QLabel;
    l->setObjectName(name);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

// Shows only month and year ("MM/yyyy"); the QDate behind it still carries a day.
QDateEdit* monthPicker(const QString& name)
{
    return forms::newDateBox(name, QStringLiteral("MM/yyyy"));
}

} // namespace

frmForOrderInfo::frmForOrderInfo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmForOrderInfo"));
    // No caption and no close box: "&Close" or Escape leave it.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // The window is frameless, so this box frame draws the dialog's only border.
    auto* frame = new QFrame;
    frame->setFrameShape(QFrame::Box);

    auto* title = new QLabel(QStringLiteral("Item Profile"));
    title->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14pt;"));
    lblCode = newLabel(QStringLiteral("lblCode"));
    lblItemName = newLabel(QStringLiteral("lblItemName"));
    lblGeneric = newLabel(QStringLiteral("lblGeneric"));
    lblAcctCode = newLabel(QStringLiteral("lblAcctCode"));
    lblLocation = newLabel(QStringLiteral("lblLocation"));
    lblScheme = newLabel(QStringLiteral("lblScheme"));
    auto* who = new QGridLayout;
    // lblLocation is left out of this grid; it sits beside the title in the heading row.
    const QList<std::pair<const char*, QLabel*>> fields{{"Item Code:", lblCode},
                                                        {"Item Name:", lblItemName},
                                                        {"Generic :", lblGeneric},
                                                        {"Account Code :", lblAcctCode},
                                                        {"ROP Scheme:", lblScheme}};
    int r = 0;
    for (const auto& [caption, label] : fields) {
        who->addWidget(new QLabel(QLatin1String(caption)), r, 0);
        who->addWidget(label, r, 1);
        ++r;
    }
    who->setColumnStretch(1, 1);

    dpStart = monthPicker(QStringLiteral("dpStart"));
    dpEnd = monthPicker(QStringLiteral("dpEnd"));
    auto* period = new QGroupBox(QStringLiteral("Consumption Period"));
    auto* inPeriod = new QHBoxLayout(period);
    auto* from = new QLabel(QStringLiteral("&From"));
    from->setBuddy(dpStart);
    auto* to = new QLabel(QStringLiteral("&to"));
    to->setBuddy(dpEnd);
    inPeriod->addWidget(from);
    inPeriod->addWidget(dpStart);
    inPeriod->addWidget(to);
    inPeriod->addWidget(dpEnd);
    inPeriod->addStretch(1);

    // Column 0 holds captions and column 1 values. The items are created once below, and later
    // code only changes their text, so item(row, 0 or 1) exists for every row from 0 to Rows-1.
    flexMSH = new QTableWidget(Rows, 2);
    flexMSH->setObjectName(QStringLiteral("flexMSH"));
    flexMSH->horizontalHeader()->setVisible(false);
    flexMSH->verticalHeader()->setVisible(false);
    flexMSH->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flexMSH->setSelectionMode(QAbstractItemView::NoSelection);
    flexMSH->setFocusPolicy(Qt::NoFocus);
    flexMSH->setFixedWidth(360);
    flexMSH->setColumnWidth(0, 270);
    flexMSH->setColumnWidth(1, 88);
    for (int row = 0; row < Rows; ++row) {
        flexMSH->setItem(row, 0, new QTableWidgetItem);
        auto* value = new QTableWidgetItem;
        value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        flexMSH->setItem(row, 1, value);
    }
    // Sized so every row shows without a scroll bar: row height times Rows plus 4 pixels for the
    // frame (a 30-pixel row gives 244).
    flexMSH->setFixedHeight(flexMSH->rowHeight(0) * Rows + 4);

    MSChart = new QChartView;
    MSChart->setObjectName(QStringLiteral("MSChart"));
    MSChart->setMinimumSize(420, 280);
    footnote_ = new QLabel;
    footnote_->setObjectName(QStringLiteral("MSChartFootnote"));

    cmdUse = forms::newButton(QStringLiteral("cmdUse"), QStringLiteral("&Use For Order"));
    cmdClose = forms::newButton(QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    for (QPushButton* b : {cmdUse, cmdClose})
        b->setFlat(true);

    auto* left = new QVBoxLayout;
    left->addLayout(who);
    left->addWidget(period);
    left->addWidget(flexMSH);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(MSChart, 1);
    right->addWidget(footnote_);
    auto* body = new QHBoxLayout;
    body->addLayout(left);
    body->addLayout(right, 1);
    auto* heading = new QHBoxLayout;
    heading->addWidget(title);
    heading->addWidget(lblLocation);
    heading->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdUse);
    buttons->addWidget(cmdClose);
    auto* inFrame = new QVBoxLayout(frame);
    inFrame->addLayout(heading);
    inFrame->addLayout(body, 1);
    inFrame->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
    resize(900, 460);

    // Both pickers go through periodChanged, which does nothing while loadWindow is setting them.
    connect(dpStart, &QDateEdit::dateChanged, this, [this] { periodChanged(); });
    connect(dpEnd, &QDateEdit::dateChanged, this, [this] { periodChanged(); });
    connect(cmdUse, &QPushButton::clicked, this, [this] { cmdUse_Click(); });
    // Rejecting leaves TheresEntry false, as loadWindow set it.
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

void frmForOrderInfo::loadWindow()
{
    // Kept true while the pickers are set, so their dateChanged signals do not load the graph and
    // grid from a half-set period.
    loading_ = true;
    // Results are reset so that closing after an earlier "Use" hands nothing back.
    QuantityForOrder = 0;
    AMC = 0;
    TheresEntry = false;
    const app::Session& s = app::session();
    // Nothing of the previous item stays.
    for (QLabel* l : {lblCode, lblItemName, lblGeneric, lblAcctCode})
        l->clear();
    for (int row = 0; row < Rows; ++row) {
        flexMSH->item(row, 0)->setText(QLatin1String(Captions[row]));
        flexMSH->item(row, 1)->setText(QString());
    }
    footnote_->clear();
    // The new empty chart goes in before the old one is deleted, so the view never points at a
    // deleted chart, and the previous item's chart is gone even if LoadGraph fails.
    QChart* old = MSChart->chart();
    MSChart->setChart(new QChart);
    delete old;
    // Shown again because LoadGraph hides the view when the period has no months.
    MSChart->setVisible(true);
    // The return value of guarded is not checked, so the location, dates and scheme below are set
    // whatever happens here.
    app::guarded(
        [&] {
            const std::vector<db::Row> info = app::sp_Inv_ForOrder_Item_Info(s.database(), ItemID);
            // No row for the item leaves the four labels empty.
            if (info.empty())
                return;
            const db::Row& i = info.front();
            lblCode->setText(i.text(QStringLiteral("ItemID")));
            lblItemName->setText(i.text(QStringLiteral("Item Name")));
            lblGeneric->setText(i.text(QStringLiteral("Generic")));
            lblAcctCode->setText(i.text(QStringLiteral("GLCode")));
        },
        {}, this);
    lblLocation->setText(QStringLiteral("( ") + Location + QStringLiteral(" )"));
    // The limits are widened before either date is set, so that limits left by a previous item do
    // not clamp the new dates. For example, an old end of 03/2023 capped the start at 03/2023, and
    // a new start of 06/2023 would otherwise be pulled back to it.
    dpEnd->setMinimumDate(QDate(1900, 1, 1));
    dpStart->setMaximumDate(QDate(9999, 12, 31));
    // The end is set first so the start can then be capped at it.
    dpEnd->setDate(EndDate);
    dpStart->setDate(StartDate);
    dpStart->setMaximumDate(dpEnd->date());
    // The scheme caption depends on the session's site and its MinimumOrAverage setting.
    lblScheme->setText(schemeCaption(app::forOrderSite(s.hospital.ClientName), s.hospital.MinimumOrAverage));
    // Cleared before the first load, so later picker changes reload.
    loading_ = false;
    // One load for the whole opening, instead of one per setDate.
    app::guarded([this] { LoadGraph(); LoadGrid(); }, {}, this);
}

// Keeps the start no later than the end, then reloads the chart and the figures for the new
// period.
void frmForOrderInfo::periodChanged()
{
    if (loading_)
        return;
    // The start never passes the end.
    dpStart->setMaximumDate(dpEnd->date());
    // Held until the reload returns.
    app::WaitCursor wait;
    app::guarded([this] { LoadGraph(); LoadGrid(); }, {}, this);
}

// Loads one bar per returned month for the item, location, "WD" and the picked period: Quantity is
// the bar height and Period is the label. The total consumption goes into the footnote below the
// chart.
void frmForOrderInfo::LoadGraph()
{
    db::Database& db = app::session().database();
    const std::vector<db::Row> months = app::sp_Inv_ConsumptionPerMonth_Two(db, ItemID, LocationID, QStringLiteral("WD"),
                                                                            dpStart->date(), dpEnd->date());
    // With no months the view is hidden and keeps its old chart, but the footnote is still looked
    // up.
    if (months.empty()) {
        MSChart->setVisible(false);
    } else {
        auto* chart = new QChart;
        chart->setTitle(QStringLiteral("CONSUMPTION GRAPH"));
        chart->legend()->setVisible(false);
        auto* set = new QBarSet(QStringLiteral("Consumption"));
        QStringList labels;
        for (const db::Row& m : months) {
            *set << m.number(QStringLiteral("Quantity"));
            labels << m.text(QStringLiteral("Period"));
        }
        auto* series = new QBarSeries;
        series->append(set);
        chart->addSeries(series);
        auto* x = new QBarCategoryAxis;
        x->append(labels);
        x->setTitleText(QStringLiteral("Month"));
        // Every month's label whole, however many months the period holds.
        x->setLabelsAngle(-60);
        x->setTruncateLabels(false);
        chart->addAxis(x, Qt::AlignBottom);
        series->attachAxis(x);
        auto* y = new QValueAxis;
        y->setTitleText(QStringLiteral("Consumption"));
        chart->addAxis(y, Qt::AlignLeft);
        series->attachAxis(y);
        // Same order as in loadWindow: the view takes the new chart before the old one is deleted.
        QChart* old = MSChart->chart();
        MSChart->setChart(chart);
        delete old;
    }
    const std::vector<db::Row> total =
        app::Fn_Inventory_Item_Consumption(db, ItemID, LocationID, dpStart->date(), dpEnd->date());
    // An empty total leaves the footnote text as it was.
    if (!total.empty())
        footnote_->setText(QStringLiteral("Total Consumption: ") +
                           app::plainDecimal(total.front().number(QStringLiteral("Qty"))));
}

// Writes profileText's formatting of the value into column 1 of the row; the caption is untouched.
void frmForOrderInfo::setFigure(int row, double value)
{
    flexMSH->item(row, 1)->setText(profileText(value));
}

// Only the first returned row is used, turned into figures by profileFigures according to the site
// and ForOrderMode. No row leaves every value as it was.
void frmForOrderInfo::LoadGrid()
{
    const std::vector<db::Row> rows =
        app::sp_Inv_Item_ForOrder(app::session().database(), ItemID, LocationID, dpStart->date(), dpEnd->date());
    if (rows.empty())
        return;
    const app::Session& s = app::session();
    const ProfileFigures f = profileFigures(rows.front(), app::forOrderSite(s.hospital.ClientName), s.hospital.ForOrderMode);
    setFigure(RowPacking, f.packing);
    setFigure(RowOnHand, f.boh);
    setFigure(RowAMC, f.amc);
    // Captions go back to plain only in loadWindow.
    if (f.manualCeiling)
        flexMSH->item(RowCeiling, 0)->setText(QStringLiteral("Ceiling (Manual)"));
    if (f.manualFloor)
        flexMSH->item(RowFloor, 0)->setText(QStringLiteral("Floor (Manual)"));
    setFigure(RowCeiling, f.ceiling);
    setFigure(RowFloor, f.floor);
    setFigure(RowIntransit, f.it);
    setFigure(RowPieces, f.pieces);
    // RowPieces holds the order in pieces and RowForOrder holds it in packs.
    setFigure(RowForOrder, f.packs);
}

// Parses the text shown in the grid, so the figures handed back are exactly what profileText
// displayed.
void frmForOrderInfo::cmdUse_Click()
{
    // The packs to order, as the grid shows them.
    QuantityForOrder = app::textValue(figure(RowForOrder));
    AMC = app::textValue(figure(RowAMC));
    // Hands back the period as it stands in the pickers, which may differ from the one the opener
    // set.
    StartDate = dpStart->date();
    EndDate = dpEnd->date();
    TheresEntry = true;
    accept();
}

QString frmForOrderInfo::footnote() const
{
    return footnote_->text();
}

// row must be from 0 to Rows-1; no other index has an item.
QString frmForOrderInfo::figure(int row) const
{
    return flexMSH->item(row, 1)->text();
}

QString frmForOrderInfo::caption(int row) const
{
    return flexMSH->item(row, 0)->text();
}

// Escape rejects, the same as Close; every other key goes to QDialog.
void frmForOrderInfo::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace requisitions
