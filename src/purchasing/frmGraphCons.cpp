/*
 * Helps decide one order line: it shows the item's figures, a monthly consumption bar chart
 * between two dates, and a grid of free goods. The opener sets the public fields and calls
 * loadWindow, which rebuilds every control and loads the item, which fixes chartItem_. It then
 * sets the period, draws the chart, fills the grid, and only then connects the signals. The shown
 * label texts are the shared state: computeFigures reads them back to derive the packs, pieces,
 * for-order amount and total cost. Apply checks each figure, writes the results and the free goods
 * back into the public fields, and accepts.
 */
#include "purchasing/frmGraphCons.h"

#include "app/ErrorHandling.h"
#include "app/Prompt.h"
#include "app/ScreenFit.h"
#include "app/Session.h"
#include "app/checks/InputChecks.h"
#include "app/forms/ValidateOnLeave.h"
#include "app/forms/form_helpers.h"
#include "app/shared/GridEntry.h"
#include "app/shared/for_order.h"
#include "app/shared/key_filters.h"
#include "app/shared/number_text.h"
#include "model/clsItem.h"
#include "model/clsItemMaster.h"
#include "purchasing/consumption_graph.h"
#include "purchasing/po_line_math.h"
#include "purchasing/typed_figures.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QValueAxis>
#include <QVBoxLayout>

namespace purchasing {

namespace {

// Column indexes of the free-goods grid; row 0 is its header.
enum { GCode = 0, GDescription = 1, GQuantity = 2 };
// This one format serves the date boxes and the StartDate/EndDate strings, so a date written by
// Apply parses back in passedDate.
const QString DateText = QStringLiteral("MM/dd/yyyy");

// These sunken panel labels hold the figures the window computes.
QLabel* newLabel(const QString& name)
{
    auto* l = new QLabel;
    l->setObjectName(name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

// Text that does not match the format gives an invalid QDate.
QDate passedDate(const QString& text)
{
    return QDate::fromString(text.trimmed(), DateText);
}

} // namespace

frmGraphCons::frmGraphCons(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGraphCons"));
    setWindowTitle(QLatin1String(Caption));
    // Only the layout is made here; loadWindow builds the controls into it.
    new QVBoxLayout(this);
}

QString frmGraphCons::footnote() const
{
    // The widgets exist only after buildControls, so before loadWindow these return empty and
    // null.
    return footnote_ ? footnote_->text() : QString();
}

QChart* frmGraphCons::chart() const
{
    return MSChart1 ? MSChart1->chart() : nullptr;
}

void frmGraphCons::buildControls()
{
    // Deleting the previous content_ takes all its child widgets with it, so a second loadWindow
    // starts fresh; the first time it is null and the delete does nothing.
    delete content_;
    content_ = new QWidget;
    layout()->addWidget(content_);

    auto* figures = new QGroupBox(QStringLiteral("For Order Item Entry"));
    auto* f = new QGridLayout(figures);
    lblProdCode = newLabel(QStringLiteral("lblProdCode"));
    lblProdName = newLabel(QStringLiteral("lblProdName"));
    // The name shows whole where the screen has room; on a narrow screen
    // it is cut, so that the window fits.
    lblProdName->setMinimumWidth(160);
    lblQuantity = newLabel(QStringLiteral("lblQuantity"));
    lblForOrder = newLabel(QStringLiteral("lblForOrder"));
    lblWithdraw = newLabel(QStringLiteral("lblWithdraw"));
    lblPacking = newLabel(QStringLiteral("lblPacking"));
    txtMonths = forms::newBox(QStringLiteral("txtMonths"));
    txtMinStock = forms::newBox(QStringLiteral("txtMinStock"));
    optMinStock = new QRadioButton;
    optMinStock->setObjectName(QStringLiteral("optMinStock"));
    lblAveCons = newLabel(QStringLiteral("lblAveCons"));
    optAveCons = new QRadioButton;
    optAveCons->setObjectName(QStringLiteral("optAveCons"));
    auto* basis = new QButtonGroup(figures);
    basis->addButton(optMinStock);
    basis->addButton(optAveCons);
    lblOnHand = newLabel(QStringLiteral("lblOnHand"));
    lblAveCost = newLabel(QStringLiteral("lblAveCost"));
    lblTotalCost = newLabel(QStringLiteral("lblTotalCost"));
    // The figures follow what is typed; a long one is cut in its label
    // rather than widening the window past the screen. Room for the
    // largest total the order can store.
    for (QLabel* figure : {lblProdCode, lblQuantity, lblForOrder, lblWithdraw, lblPacking, lblAveCons, lblOnHand,
                           lblAveCost, lblTotalCost}) {
        figure->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        figure->setMinimumWidth(figure->fontMetrics().horizontalAdvance(QStringLiteral("-999,999,999,999.0000")) + 8);
    }
    txtFree = forms::newBox(QStringLiteral("txtFree"));
    // The up/down pair is built by hand; loadWindow finds the two arrows by their object names and
    // wires them to freeStep.
    udFree = new QWidget;
    udFree->setObjectName(QStringLiteral("udFree"));
    auto* up = new QToolButton;
    up->setObjectName(QStringLiteral("udFreeUp"));
    up->setArrowType(Qt::UpArrow);
    auto* down = new QToolButton;
    down->setObjectName(QStringLiteral("udFreeDown"));
    down->setArrowType(Qt::DownArrow);
    auto* steps = new QVBoxLayout(udFree);
    steps->setContentsMargins(0, 0, 0, 0);
    steps->setSpacing(0);
    steps->addWidget(up);
    steps->addWidget(down);
    int row = 0;
    // Places a caption, its widget and an optional widget in column 2, then moves the shared row
    // counter down.
    const auto field = [&](const QString& caption, QWidget* w, QWidget* beside = nullptr) {
        f->addWidget(new QLabel(caption), row, 0);
        f->addWidget(w, row, 1);
        if (beside)
            f->addWidget(beside, row, 2);
        ++row;
    };
    field(QStringLiteral("Code"), lblProdCode, lblProdName);
    field(QStringLiteral("Actual Order"), lblQuantity);
    field(QStringLiteral("For Order"), lblForOrder);
    field(QStringLiteral("Order/Pack"), lblWithdraw);
    field(QStringLiteral("Packing"), lblPacking);
    field(QStringLiteral("Delivery Time"), txtMonths, new QLabel(QStringLiteral("months")));
    field(QStringLiteral("Min. Stock"), txtMinStock, optMinStock);
    field(QStringLiteral("Aver. Cons."), lblAveCons, optAveCons);
    field(QStringLiteral("Stock"), lblOnHand);
    field(QStringLiteral("List Cost"), lblAveCost);
    field(QStringLiteral("Total Cost"), lblTotalCost);
    field(QStringLiteral("Free"), txtFree, udFree);

    auto* graph = new QGroupBox(QStringLiteral("Item Consumption Graph"));
    auto* g = new QVBoxLayout(graph);
    MSChart1 = new QChartView;
    MSChart1->setObjectName(QStringLiteral("MSChart1"));
    MSChart1->setMinimumSize(420, 260);
    footnote_ = new QLabel;
    footnote_->setObjectName(QStringLiteral("MSChart1Footnote"));
    cboGraph = new QComboBox;
    cboGraph->setObjectName(QStringLiteral("cboGraph"));
    cboGraph->addItems({QStringLiteral("Bar"), QStringLiteral("Line")});
    // The graph-type box and the month and total labels are hidden but still filled and reset.
    cboGraph->setVisible(false);
    dpStart = forms::newDateBox(QStringLiteral("dpStart"), DateText);
    dpEnd = forms::newDateBox(QStringLiteral("dpEnd"), DateText);
    lblMonths = new QLabel;
    lblMonths->setObjectName(QStringLiteral("lblMonths"));
    lblTotalCons = new QLabel;
    lblTotalCons->setObjectName(QStringLiteral("lblTotalCons"));
    lblMonths->setVisible(false);
    lblTotalCons->setVisible(false);
    auto* period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("from")));
    period->addWidget(dpStart);
    period->addWidget(new QLabel(QStringLiteral("to")));
    period->addWidget(dpEnd);
    period->addStretch(1);
    period->addWidget(cboGraph);
    period->addWidget(lblMonths);
    period->addWidget(lblTotalCons);
    g->addWidget(MSChart1, 1);
    g->addWidget(footnote_);
    g->addLayout(period);

    auto* freeFrame = new QGroupBox(QStringLiteral("Free Goods ( Other Items )"));
    auto* fr = new QVBoxLayout(freeFrame);
    geFree = new app::GridEntry;
    geFree->setObjectName(QStringLiteral("geFree"));
    cmdAdd = forms::newButton(QStringLiteral("cmdAdd"), QStringLiteral("&Add Item"));
    cmdDelete = forms::newButton(QStringLiteral("cmdDelete"), QStringLiteral("&Delete"));
    auto* freeButtons = new QHBoxLayout;
    freeButtons->addWidget(cmdAdd);
    freeButtons->addWidget(cmdDelete);
    freeButtons->addStretch(1);
    fr->addWidget(geFree, 1);
    fr->addLayout(freeButtons);

    cmdOK = forms::newButton(QStringLiteral("cmdOK"), QStringLiteral("&Apply for ORDER / Save Free Goods"));
    cmdClose = forms::newButton(QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    // With autoDefault off, Enter in a box presses no button; eventFilter moves the focus instead.
    for (QPushButton* b : {cmdAdd, cmdDelete, cmdOK, cmdClose})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdClose);

    auto* top = new QHBoxLayout;
    top->addWidget(figures);
    top->addWidget(graph, 1);
    auto* all = new QVBoxLayout(content_);
    all->addLayout(top, 2);
    all->addWidget(freeFrame, 1);
    all->addLayout(buttons);
    // Activating now gives real sizes before loadWindow measures geFree for its column widths.
    for (QWidget* w : std::initializer_list<QWidget*>{this, content_, freeFrame})
        w->layout()->activate();

    for (QLineEdit* box : {txtFree, txtMinStock, txtMonths})
        app::NumericKeys::installOn(box);
    // Every widget except the grid and its children gets the filter; the grid's keys go through
    // its keyPress signal.
    for (QWidget* w : content_->findChildren<QWidget*>())
        if (!geFree->isAncestorOf(w) && w != geFree)
            w->installEventFilter(this);
}

void frmGraphCons::loadWindow()
{
    // The item must load first, because it sets chartItem_, which the graph and the
    // average-consumption queries use.
    buildControls();
    // 1.
    LoadItemByCode();
    // 2.
    const GraphPeriod period = graphPeriod(passedDate(StartDate), QDate::currentDate());
    dpEnd->setDateRange(period.end, period.end);
    dpEnd->setDate(period.end);
    dpStart->setMaximumDate(period.end);
    dpStart->setDate(period.start);
    // 3.
    (MinStockOrAvg ? optMinStock : optAveCons)->setChecked(true);
    if (MinStock > 0) {
        txtMinStock->setText(app::formatMask(MinStock, QStringLiteral("##########")));
        optMinStock->setEnabled(true);
    }
    // 4.
    HaveEntry = false;
    cboGraph->setCurrentIndex(0);
    // 5.
    app::guarded([&] { LoadConsumptionGraph(); }, {}, this);
    // 6. The order's free goods as the entry holds them.
    geFree->setFormatString(QStringLiteral("<Code |<Description |<Quantity"));
    geFree->setFixedCols(0);
    geFree->setCols(3);
    // Row 0 is the header and there is always at least one entry row; for example, 3 free goods
    // give 4 rows.
    geFree->setRows(std::max<int>(2, int(FreeGoods.size()) + 1));
    for (int i = 0; i < FreeGoods.size(); ++i) {
        const QVariantMap f = FreeGoods[i].toMap();
        geFree->setCellText(i + 1, GCode, f.value(QStringLiteral("code")).toString());
        geFree->setCellText(i + 1, GDescription, f.value(QStringLiteral("description")).toString());
        // The map keys match those that cmdOK_Click writes back.
        geFree->setCellText(i + 1, GQuantity, app::plainDecimal(f.value(QStringLiteral("quantity")).toDouble()));
    }
    // The width is split into eighths: code 1, description 6, quantity 1.
    const int F = qRound(geFree->widthTwips() / 8.0);
    geFree->setColWidth(GCode, F);
    geFree->setColWidth(GDescription, 6 * F);
    geFree->setColWidth(GQuantity, F);
    geFree->setColEditType(GCode, app::GridEntry::Text);
    geFree->setColMaxLength(GCode, 10);
    geFree->setColEditType(GQuantity, app::GridEntry::WholeNumber);
    // The description is always locked and is filled only by a code lookup.
    geFree->setColLocked(GDescription, true);
    geFree->setColButtonStyle(GCode, app::GridEntry::LookupButton);
    geFree->setColButtonStyle(GQuantity, app::GridEntry::StepButtons);
    // An order that is not open keeps its free goods as they are.
    geFree->setColLocked(GCode, NoUpdate);
    geFree->setColLocked(GQuantity, NoUpdate);
    cmdAdd->setEnabled(!NoUpdate);
    cmdDelete->setEnabled(!NoUpdate);
    // 7.
    txtFree->setText(QString::number(Free));
    // As wide as its figures and the item's name ask; the window is fitted
    // to the screen as it shows.
    app::settleLayouts(this);
    // The window takes the larger of its size hint and its minimum size hint.
    resize(sizeHint().expandedTo(minimumSizeHint()));

    // Wraps a handler so that anything it throws is reported through app::guarded.
    const auto guard = [this](auto fn) {
        return [this, fn] { app::guarded(fn, {}, this); };
    };
    // These connections come after the dates and texts are filled, so loading fires no
    // recomputation; the graph was drawn once explicitly above.
    connect(dpStart, &QDateEdit::dateChanged, this, guard([this] { LoadConsumptionGraph(); }));
    connect(dpEnd, &QDateEdit::dateChanged, this, guard([this] { LoadConsumptionGraph(); }));
    connect(txtMonths, &QLineEdit::textChanged, this, [this] { computeFigures(); });
    connect(optMinStock, &QRadioButton::clicked, this, [this] { computeFigures(); });
    connect(optAveCons, &QRadioButton::clicked, this, [this] { computeFigures(); });
    connect(txtMinStock, &QLineEdit::textChanged, this, [this] { minStockChanged(); });
    connect(content_->findChild<QToolButton*>(QStringLiteral("udFreeUp")), &QToolButton::clicked, this,
            [this] { freeStep(1); });
    connect(content_->findChild<QToolButton*>(QStringLiteral("udFreeDown")), &QToolButton::clicked, this,
            [this] { freeStep(-1); });
    connect(geFree, &app::GridEntry::lookupRequested, this,
            [this](int r, int c) { app::guarded([&] { freeLookup(r, c); }, {}, this); });
    // Enter in the code column looks the code up; an apostrophe is zeroed in the key the grid
    // passes by reference, the same character eventFilter swallows elsewhere.
    connect(geFree, &app::GridEntry::keyPress, this, [this](int& key) {
        if (key == 13 && geFree->currentCol() == GCode)
            app::guarded([&] { freeLookup(geFree->currentRow(), GCode); }, {}, this);
        else if (key == '\'')
            key = 0;
    });
    connect(geFree, &app::GridEntry::stepDown, this, [this](int r, int c) { freeStepDown(r, c); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, guard([this] { cmdOK_Click(); }));
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    // A code typed into a free-goods cell is looked up however it is left;
    // Close gives nothing back, so nothing is looked up on the way to it.
    geFree->setColCodeLookup(GCode, [this](int row, const QString& typed) {
        // Tells the grid whether the typed code was taken; a lookup that throws counts as not
        // taken.
        bool taken = false;
        app::guarded([&] { taken = freeCodeLookup(row, typed); }, {}, this);
        return taken;
    });
    forms::ValidateOnLeave::abandonsEntry(cmdClose);
    for (QLineEdit* box : {txtMonths, txtMinStock, txtFree})
        forms::ValidateOnLeave::installOn(box, [this, box] { return !refusesFigureIn(box); });
    // A free quantity is kept as typed, or refused where it is typed.
    connect(geFree, &app::GridEntry::validateCell, this, [this](int, int col, bool& cancel) {
        if (col != GQuantity)
            return;
        const QString typed = geFree->editText();
        // refusesFigure runs checkFigure on the typed quantity and sets cancel when it refuses.
        cancel = refusesFigure(this, typed, [&] { app::checkFigure(QStringLiteral("Quantity"), app::textValue(typed)); });
    });
}

void frmGraphCons::LoadItemByCode()
{
    app::Session& s = app::session();
    chartItem_ = ItemCode.trimmed();
    // The session's lookup request is cleared either way, so it affects only this opening.
    const bool wanted = !chartItem_.isEmpty() || s.LookupRequested;
    s.LookupRequested = false;
    if (!wanted) {
        lblProdName->clear();
        return;
    }
    model::clsItem item;
    // The line's own item by its code; the look-up only when the code names
    // none at the location.
    const bool found = (!chartItem_.isEmpty() && item.LoadItem(chartItem_, LocationID))
                       || item.SearchItem(ItemCode, Location, LocationID);
    if (!found)
        return;
    // From here on, the graph and the figures use the found item's ID, not the typed code.
    chartItem_ = item.ItemID();
    const std::shared_ptr<model::clsItemMaster> master = item.ItemMaster();
    lblProdCode->setText(item.ItemID());
    lblProdName->setText(master->ItemName.trimmed() + QLatin1Char(' ') + master->ItemDesc);
    lblPacking->setText(app::plainDecimal(master->Packing));
    lblOnHand->setText(app::plainDecimal(item.OnHand()));
    lblAveCost->setText(app::formatMask(master->ListCost, QStringLiteral("########0.0000")));
    // An item with 0 months takes the hospital's default delivery time.
    const double months =
        item.POMonthsToDeliver() != 0 ? item.POMonthsToDeliver() : s.hospital.POMonthsToDeliver;
    txtMonths->setText(app::formatMask(months, QStringLiteral("#########0.00")));
    if (item.MinimumStockLevel() > 0) {
        txtMinStock->setText(app::plainDecimal(item.MinimumStockLevel()));
        (item.MinimumOrAverageConsumption() ? optMinStock : optAveCons)->setChecked(true);
    } else {
        // Without a minimum stock only average consumption can be chosen.
        optAveCons->setChecked(true);
        optMinStock->setEnabled(false);
    }
}

void frmGraphCons::LoadConsumptionGraph()
{
    db::Database& db = app::session().database();
    // The same item, location, code and dates go to this query and to GetAverageConsumption below.
    const std::vector<db::Row> rows =
        app::sp_Inv_ConsumptionPerMonth(db, chartItem_, LocationID, QStringLiteral("WD"), dpStart->date(), dpEnd->date());
    auto* chart = new QChart;
    chart->legend()->setVisible(false);
    if (rows.empty()) {
        chart->setTitle(QStringLiteral("No data."));
        // With no consumption rows, the minimum stock and months boxes are disabled.
        txtMinStock->setEnabled(false);
        txtMonths->setEnabled(false);
    } else {
        double total = 0;
        auto* set = new QBarSet(QStringLiteral("Months"));
        QStringList labels;
        for (const db::Row& r : rows) {
            const double quantity = r.number(QStringLiteral("Quantity"));
            *set << quantity;
            labels << r.text(QStringLiteral("Period"));
            total += quantity;
        }
        auto* series = new QBarSeries;
        series->setName(QStringLiteral("Months"));
        series->append(set);
        chart->addSeries(series);
        auto* x = new QBarCategoryAxis;
        x->append(labels);
        chart->addAxis(x, Qt::AlignBottom);
        series->attachAxis(x);
        auto* y = new QValueAxis;
        chart->addAxis(y, Qt::AlignLeft);
        series->attachAxis(y);
        const int n = int(rows.size());
        lblMonths->setText(app::formatMask(n, QStringLiteral("####")));
        lblTotalCons->setText(app::formatMask(total, QStringLiteral("############")));
        footnote_->setText(consumptionFootnote(total, n));
        txtMinStock->setEnabled(true);
        txtMonths->setEnabled(true);
    }
    // setChart releases the old chart without deleting it, so it is deleted here after the view no
    // longer shows it.
    QChart* old = MSChart1->chart();
    MSChart1->setChart(chart);
    delete old;
    lblAveCons->setText(app::formatMask(app::GetAverageConsumption(db, chartItem_, LocationID, dpStart->date(),
                                                                   dpEnd->date(), QStringLiteral("WD")),
                                        QStringLiteral("#########0.0000")));
    // The average consumption may have changed, so the order figures follow.
    computeFigures();
}

void frmGraphCons::computeFigures()
{
    // Every input is read back from the shown texts, so a figure changes only through what the
    // window displays.
    const OrderFigures f =
        orderFigures(app::textValue(lblAveCons->text()), app::textValue(txtMinStock->text()),
                     app::textValue(txtMonths->text()), app::textValue(lblOnHand->text()),
                     app::textValue(lblPacking->text()), app::textValue(lblAveCost->text()), optMinStock->isChecked());
    lblWithdraw->setText(app::plainDecimal(f.packs));
    lblQuantity->setText(app::plainDecimal(f.pieces));
    lblTotalCost->setText(app::formatMask(f.totalCost, QStringLiteral("#,###,###,##0.0000")));
    // For Order follows the figures shown, so what Apply hands back agrees
    // with whether it hands anything back.
    lblForOrder->setText(app::formatMask(f.forOrder, QStringLiteral("##########")));
}

void frmGraphCons::minStockChanged()
{
    // A zero minimum stock disables its option without recomputing; any other value enables it and
    // recomputes.
    if (app::textValue(txtMinStock->text()) == 0) {
        optMinStock->setEnabled(false);
        return;
    }
    optMinStock->setEnabled(true);
    computeFigures();
}

void frmGraphCons::freeStep(int by)
{
    // Examples: 3 down gives 2, 0 down empties the box, and up from an empty box gives 1.
    const qint64 value = app::wholeNumber(app::textValue(txtFree->text()));
    if (by > 0)
        txtFree->setText(QString::number(value + 1));
    else if (value != 0)
        txtFree->setText(QString::number(value - 1));
    else
        txtFree->clear();
}

bool frmGraphCons::refusesFigureIn(QLineEdit* box)
{
    // The field name is the caption checkGraphFigure reports with.
    const QString field = box == txtFree     ? QStringLiteral("Free")
                          : box == txtMonths ? QStringLiteral("Delivery Time")
                                             : QStringLiteral("Min. Stock");
    const QString typed = box->text();
    return refusesFigure(this, typed, [&] { checkGraphFigure(field, app::textValue(typed)); });
}

void frmGraphCons::freeLookup(int row, int col)
{
    if (col != GCode || row < 1 || row >= geFree->rows())
        return;
    // While the cell is being edited, an empty text is passed instead of the cell's stored text.
    freeCodeLookup(row, geFree->isEditing() ? QString() : geFree->cellText(row, GCode));
}

bool frmGraphCons::freeCodeLookup(int row, const QString& typed)
{
    // Row 0 is the header; an order that is not open takes no lookup.
    if (row < 1 || row >= geFree->rows() || NoUpdate)
        return false;
    model::clsItem item;
    if (!item.SearchItem(typed, Location, LocationID))
        return false;
    // Each other row's trimmed code is compared with the found ID; on a match the row is emptied
    // and the focus returns to its code.
    for (int other = 1; other < geFree->rows(); ++other)
        if (other != row && geFree->cellText(other, GCode).trimmed() == item.ItemID().trimmed()) {
            app::Prompt::info(QStringLiteral("Item is already in the list."), QStringLiteral("MESSAGE"), this);
            for (int c : {GCode, GDescription, GQuantity})
                geFree->setCellText(row, c, {});
            geFree->setCurrentCol(GCode);
            return false;
        }
    const std::shared_ptr<model::clsItemMaster> master = item.ItemMaster();
    // The typed text is replaced by the item's own ID, and the cursor moves on to the quantity.
    geFree->setCellText(row, GCode, item.ItemID());
    geFree->setCellText(row, GDescription, master->ItemName.trimmed() + QLatin1Char(' ') + master->ItemDesc);
    geFree->setCurrentCol(GQuantity);
    return true;
}

void frmGraphCons::freeStepDown(int row, int col)
{
    if (col != GQuantity || row < 1 || row >= geFree->rows() || NoUpdate)
        return;
    const double value = app::textValue(geFree->cellText(row, GQuantity));
    // For example, 3 becomes 2, and 1 or less becomes empty.
    geFree->setCellText(row, GQuantity, value > 1 ? app::plainDecimal(value - 1) : QString());
}

void frmGraphCons::cmdAdd_Click()
{
    const int last = geFree->rows() - 1;
    // A row is added only when the last row's description is filled, that is, once a lookup
    // resolved it, so at most one unresolved row is at the end.
    if (geFree->cellText(last, GDescription).isEmpty())
        return;
    geFree->setRows(geFree->rows() + 1);
    geFree->setCurrentCell(geFree->rows() - 1, GCode);
    geFree->setFocus();
}

void frmGraphCons::cmdDelete_Click()
{
    // With a single entry row, it is blanked rather than removed, keeping the header plus one row.
    if (geFree->rows() <= 2) {
        geFree->setCellText(1, GDescription, {});
        geFree->setCellText(1, GQuantity, {});
    } else if (geFree->currentRow() >= 1) {
        geFree->removeRow(geFree->currentRow());
    }
    geFree->refresh();
}

void frmGraphCons::cmdOK_Click()
{
    // A code typed and not left is looked up first, and shows before OK acts.
    if (!forms::ValidateOnLeave::settle(this, cmdOK) || !geFree->commitEdit())
        return;
    // A figure the window itself wrote (a step of Free, the line's own
    // minimum stock) is held to the same rule as one typed.
    for (QLineEdit* box : {txtMonths, txtMinStock, txtFree})
        if (refusesFigureIn(box)) {
            box->setFocus();
            return;
        }
    // ForOrder takes the packs figure from lblWithdraw; lblForOrder only decides HaveEntry below.
    ForOrder = app::textValue(lblWithdraw->text());
    MinStock = app::textValue(txtMinStock->text());
    AvgCons = app::textValue(lblAveCons->text());
    DownTime = app::textValue(txtMonths->text());
    StartDate = dpStart->date().toString(DateText);
    EndDate = dpEnd->date().toString(DateText);
    // An empty free quantity is none.
    Free = app::wholeNumber(app::textValue(txtFree->text()));
    MinStockOrAvg = optMinStock->isChecked();
    HaveEntry = app::textValue(lblForOrder->text()) > 0;
    // An order that is not open hands back FreeGoods as it was passed in.
    if (!NoUpdate) {
        QVariantList rows;
        for (int r = 1; r < geFree->rows(); ++r) {
            // Rows without a description never had a code resolved, so they are left out.
            if (geFree->cellText(r, GDescription).isEmpty())
                continue;
            rows << QVariantMap{{QStringLiteral("code"), geFree->cellText(r, GCode)},
                                {QStringLiteral("description"), geFree->cellText(r, GDescription)},
                                {QStringLiteral("quantity"), app::textValue(geFree->cellText(r, GQuantity))}};
        }
        FreeGoods = rows;
    }
    accept();
}

bool frmGraphCons::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // An apostrophe is swallowed in every filtered widget.
    if (key->text() == QLatin1String("'"))
        return true;
    // Enter moves to the next control, except on a button, where it passes on; other keys proceed
    // normally.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !qobject_cast<QPushButton*>(watched)) {
        focusNextChild();
        return true;
    }
    return false;
}

} // namespace purchasing
