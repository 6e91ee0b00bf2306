/*
 * Lists the items for order at a location as a chart that can be ticked, and turns the ticked rows
 * into lines of app::GenericItems. load builds the controls, connects them, fills the locations
 * and empties GenericItems. The first show then runs cmdGenerate_Click, which has LoadForOrderList
 * fill ForOrderChartModel from an all-items or per-supplier procedure. Rows are ticked by
 * clicking, by Space, by Enter on a code, or by choosing from the search matches. The info button
 * opens the profile dialog, which can replace a row's figures. shownLocation_ records which
 * location the chart holds, and cmdOrder_Click orders only when both it and the combo equal
 * LocationID.
 */
#include "requisitions/frmGLCode.h"

#include "app/ErrorHandling.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "app/WindowRegistry.h"
#include "app/forms/form_helpers.h"
#include "app/reports/ReportProgress.h"
#include "app/shared/GenericItems.h"
#include "app/shared/checks.h"
#include "app/shared/code_lists.h"
#include "app/shared/for_order_list.h"
#include "app/shared/locations.h"
#include "app/shared/number_text.h"
#include "model/clsSupplier.h"
#include "requisitions/for_order_chart_model.h"
#include "requisitions/requisition_procedures.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace requisitions {

using Col = ForOrderChartModel::ChartColumn;

namespace {

// The caption lblSupplierName shows whenever the list is not limited to one supplier.
const QString AllSupplier = QStringLiteral("ALL SUPPLIER");

// Shows the message panel for the life of the object, whatever ends the
// build, and puts the pointer back.
class BuildPanel {
public:
    // Processing events without user input lets the panel paint before the long build, while no
    // click can run another handler in the meantime.
    BuildPanel(QFrame* panel, QLabel* label, QProgressBar* bar) : panel_(panel), bar_(bar)
    {
        label->setText(QStringLiteral("Initializing List..."));
        bar_->setValue(0);
        bar_->hide();
        panel_->show();
        panel_->raise();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // Runs on any exit from the build, including an exception from a procedure, so the panel never
    // stays up.
    ~BuildPanel()
    {
        bar_->hide();
        panel_->hide();
    }
    BuildPanel(const BuildPanel&) = delete;
    BuildPanel& operator=(const BuildPanel&) = delete;

private:
    QFrame* panel_;
    QProgressBar* bar_;
    // The wait cursor lives exactly as long as the panel does.
    app::WaitCursor wait_;
};

} // namespace

// Draws the normal cell, then a "..." push button inset by one pixel, but only on rows that
// hasProfile accepts. chartClicked runs the same test before it opens the profile, so the button
// appears exactly where a click does something.
void InfoButtonDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    // Null when the delegate sits on another model; the cell then stays plain.
    const auto* chart = qobject_cast<const ForOrderChartModel*>(index.model());
    if (!chart || !chart->hasProfile(chart->chartRow(index.row())))
        return;
    QStyleOptionButton button;
    button.rect = option.rect.adjusted(1, 1, -1, -1);
    button.text = QStringLiteral("...");
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    QApplication::style()->drawControl(QStyle::CE_PushButton, &button, painter);
}

frmGLCode::frmGLCode(QWidget* parent) : EntryDialog(QLatin1String(Caption), parent)
{
    setObjectName(QStringLiteral("frmGLCode"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Read again in load, so both the columns and the model follow the session's client.
    site_ = app::forOrderSite(app::session().hospital.ClientName);
}

void frmGLCode::load()
{
    site_ = app::forOrderSite(app::session().hospital.ClientName);
    // A recompute asked for earlier does not carry over to this opening.
    recomputeRequested_ = false;
    // Controls are built at every load, and only then are the handlers connected to them.
    buildControls();
    connectHandlers();
    app::LoadLocation(cboLocation, false, true, true, false, true);
    // The longest location's name shows whole.
    cboLocation->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cboLocation->setMinimumWidth(std::max(200, cboLocation->sizeHint().width()));
    // Preselects the requisition's location; if that location is not in the list, the combo keeps
    // its current entry.
    const int at = cboLocation->findData(LocationID);
    if (at >= 0)
        cboLocation->setCurrentIndex(at);
    // Cleared so that ordering is refused until a list has been built.
    shownLocation_.clear();
    // Makes the next showEvent build the list.
    firstActivation_ = true;
    cmdOrder->setEnabled(false);
    // What an earlier opening ordered is gone: only this opening's
    // "&Order Items" fills it again.
    app::colGeneric& ordered = app::GenericItems();
    // Positions are 1-based. Removing from the last one down means a removal never shifts the
    // positions still to be removed.
    for (int p = ordered.Count(); p >= 1; --p)
        ordered.Remove(p);
}

void frmGLCode::buildControls()
{
    QWidget* content = freshContent();
    using forms::newButton;

    // Index 1 is All Items and index 0 is By Supplier. The group ids match these indexes, and
    // optAllSupplier_Click treats 0 as By Supplier.
    optAllSupplier[1] = new QRadioButton(QStringLiteral("All Items"));
    optAllSupplier[1]->setObjectName(QStringLiteral("optAllSupplier(1)"));
    optAllSupplier[0] = new QRadioButton(QStringLiteral("By Supplier"));
    optAllSupplier[0]->setObjectName(QStringLiteral("optAllSupplier(0)"));
    auto* group = new QButtonGroup(content);
    group->addButton(optAllSupplier[0], 0);
    group->addButton(optAllSupplier[1], 1);
    optAllSupplier[1]->setChecked(true);
    // The supplier box, its look-up and the name stay disabled until By Supplier is chosen.
    txtSupplierCode = forms::newBox(QStringLiteral("txtSupplierCode"), 10);
    txtSupplierCode->setEnabled(false);
    cmdSearch2 = forms::newLookupButton(QStringLiteral("cmdSearch2"));
    cmdSearch2->setEnabled(false);
    lblSupplierName = new QLabel(AllSupplier);
    lblSupplierName->setObjectName(QStringLiteral("lblSupplierName"));
    lblSupplierName->setFrameShape(QFrame::StyledPanel);
    lblSupplierName->setMinimumWidth(220);
    lblSupplierName->setEnabled(false);
    txtSearch = forms::newBox(QStringLiteral("txtSearch"), 60);
    txtSearch->setMinimumWidth(260);
    cmdSearch = newButton(QStringLiteral("cmdSearch"), QStringLiteral("&Search"));
    // Enabled only while the box holds text; the textEdited handler keeps this up to date.
    cmdSearch->setEnabled(false);

    auto* searchFrame = new QGroupBox(QStringLiteral("&Search"));
    auto* searchRow = new QHBoxLayout(searchFrame);
    searchRow->addWidget(optAllSupplier[1]);
    searchRow->addWidget(optAllSupplier[0]);
    searchRow->addWidget(new QLabel(QStringLiteral("Supplier")));
    searchRow->addWidget(txtSupplierCode);
    searchRow->addWidget(cmdSearch2);
    searchRow->addWidget(lblSupplierName);
    searchRow->addSpacing(12);
    auto* product = new QLabel(QStringLiteral("Product"));
    product->setBuddy(txtSearch);
    searchRow->addWidget(product);
    searchRow->addWidget(txtSearch, 1);
    searchRow->addWidget(cmdSearch);

    cboLocation = new QComboBox;
    cboLocation->setObjectName(QStringLiteral("cboLocation"));
    auto* locationFrame = new QGroupBox(QStringLiteral("&Location"));
    (new QHBoxLayout(locationFrame))->addWidget(cboLocation);

    auto* top = new QHBoxLayout;
    top->addWidget(searchFrame, 1);
    top->addWidget(locationFrame);

    model_ = new ForOrderChartModel(content);
    // The site is set before any rows arrive, since the columns shown depend on it.
    model_->setSite(site_);
    flexMSH = forms::newGrid(QStringLiteral("flexMSH"), model_);
    flexMSH->setSelectionBehavior(QAbstractItemView::SelectRows);
    flexMSH->setSelectionMode(QAbstractItemView::SingleSelection);
    flexMSH->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flexMSH->verticalHeader()->setVisible(false);
    flexMSH->verticalHeader()->setDefaultSectionSize(flexMSH->fontMetrics().height() + 6);
    flexMSH->setItemDelegateForColumn(Col::ColInfo, new InfoButtonDelegate(flexMSH));
    // eventFilter receives this view's keys: Space ticks the row, and Up on the first row goes
    // back to the search box.
    flexMSH->installEventFilter(this);
    layOutColumns();

    // Kept out of every layout so search can place it by geometry, just under txtSearch and over
    // the chart.
    flexSubList = new QListWidget(content);
    flexSubList->setObjectName(QStringLiteral("flexSubList"));
    flexSubList->hide();
    flexSubList->installEventFilter(this);
    txtSearch->installEventFilter(this);

    // Also kept out of the layouts; LoadForOrderList centres it over the dialog.
    frmLabel = new QFrame(content);
    frmLabel->setObjectName(QStringLiteral("frmLabel"));
    frmLabel->setFrameShape(QFrame::Box);
    frmLabel->setAutoFillBackground(true);
    lblLabel = new QLabel(QStringLiteral("Initializing List..."));
    lblLabel->setObjectName(QStringLiteral("lblLabel"));
    pb = new QProgressBar;
    pb->setObjectName(QStringLiteral("pb"));
    auto* panel = new QVBoxLayout(frmLabel);
    panel->addWidget(lblLabel);
    panel->addWidget(pb);
    frmLabel->resize(360, 80);
    frmLabel->hide();

    cmdGenerate = newButton(QStringLiteral("cmdGenerate"), QStringLiteral("&Refresh List"));
    cmdFolder = newButton(QStringLiteral("cmdFolder"), QStringLiteral("Open All Folders"));
    cmdRecompute = newButton(QStringLiteral("cmdRecompute"), QStringLiteral("Recompute AMC"));
    cmdOrder = newButton(QStringLiteral("cmdOrder"), QStringLiteral("&Order Items"));
    cmdClose = newButton(QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    lblTicked = new QLabel;
    lblTicked->setObjectName(QStringLiteral("lblTicked"));

    auto* legend = new QHBoxLayout;
    legend->addWidget(new QLabel(QStringLiteral("Item for Order:")));
    const QList<QPair<app::ChartColour, const char*>> samples{{app::ChartColour::ItemWithGeneric, "Item with Generic"},
                                                              {app::ChartColour::ItemByBrand, "Item By Brand"},
                                                              {app::ChartColour::Generic, "Generic"}};
    for (const auto& [colour, caption] : samples) {
        legend->addWidget(forms::newSwatch(app::chartColourValue(colour)));
        legend->addWidget(new QLabel(QLatin1String(caption)));
    }
    legend->addSpacing(16);
    legend->addWidget(lblTicked);
    legend->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->addLayout(legend, 1);
    for (QPushButton* b : {cmdGenerate, cmdFolder, cmdRecompute, cmdOrder, cmdClose})
        buttons->addWidget(b);

    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(flexMSH, 1);
    layout->addLayout(buttons);
    resize(1180, 600);
    // With no ticks yet, this disables Order and empties the count.
    refreshOrderButton();
}

// Hides every model column, then shows the common set with its widths and adds the site's own
// columns. KOVA adds SSL and LT. TRVN adds every column from ColStockUsed to ColReOrder in enum
// order, so a column placed between them in the enum shows there too.
void frmGLCode::layOutColumns()
{
    const int w = 90;
    for (int c = 0; c < ForOrderChartModel::Columns; ++c)
        flexMSH->setColumnHidden(c, true);
    QList<QPair<int, int>> shown{{Col::ColFolder, 26}, {Col::ColTick, 24}, {Col::ColDescription, 380},
                                {Col::ColForOrder, w},  {Col::ColInfo, 28}, {Col::ColAMC, w},
                                {Col::ColBOH, w},       {Col::ColIT, w},    {Col::ColPRDate, 100},
                                {Col::ColPRNumber, 100}, {Col::ColPRQty, 90}};
    if (site_ == app::ForOrderSite::KOVA)
        shown << QPair<int, int>{Col::ColSSL, w} << QPair<int, int>{Col::ColLT, w};
    if (site_ == app::ForOrderSite::TRVN)
        for (int c = Col::ColStockUsed; c <= Col::ColReOrder; ++c)
            shown << QPair<int, int>{c, w};
    for (const auto& [column, width] : shown) {
        flexMSH->setColumnHidden(column, false);
        flexMSH->setColumnWidth(column, width);
    }
    // The daily use and the figures formed from it (R.O.P, Ceiling,
    // L.T.Sales) are shown as they are, to fifteen digits: whole.
    if (site_ == app::ForOrderSite::KOVA) {
        // The width of this 18-character sample plus a 12-pixel margin, used only when it is wider
        // than 90.
        const int digits = flexMSH->fontMetrics().horizontalAdvance(QStringLiteral("0.0000000000000000"));
        for (const int column : {int(Col::ColAMC), int(Col::ColIT), int(Col::ColSSL), int(Col::ColLT)})
            flexMSH->setColumnWidth(column, std::max(w, digits + 12));
    }
}

void frmGLCode::connectHandlers()
{
    onClicked(cmdGenerate, [this] { cmdGenerate_Click(); });
    onClicked(cmdRecompute, [this] { cmdRecompute_Click(); });
    onClicked(cmdFolder, [this] { cmdFolder_Click(); });
    onClicked(cmdOrder, [this] { cmdOrder_Click(); });
    onClicked(cmdClose, [this] { reject(); });
    onClicked(cmdSearch, [this] { search(true); });
    onClicked(cmdSearch2, [this] { validateSupplier(true); });
    for (int i = 0; i < 2; ++i)
        connect(optAllSupplier[i], &QRadioButton::clicked, this, [this, i] { optAllSupplier_Click(i); });
    connect(txtSupplierCode, &QLineEdit::returnPressed, this,
            [this] { app::guarded([this] { validateSupplier(false); }, {}, this); });
    // eventFilter handles this box's focus-out.
    txtSupplierCode->installEventFilter(this);
    // activated fires only on a user's choice, so setting the index in load does not rebuild the
    // list.
    connect(cboLocation, &QComboBox::activated, this, [this] { locationChosen(); });
    connect(flexMSH, &QTableView::clicked, this,
            [this](const QModelIndex& i) { chartClicked(i.row(), i.column()); });
    // setText puts the cursor at the end, so the position is restored afterwards. setText does not
    // emit textEdited, so this handler does not run again.
    connect(txtSearch, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString upper = text.toUpper();
        if (upper != text) {
            const int at = txtSearch->cursorPosition();
            txtSearch->setText(upper);
            txtSearch->setCursorPosition(at);
        }
        cmdSearch->setEnabled(!upper.isEmpty());
        // Each edit lists the matches; it never jumps or ticks.
        if (!upper.isEmpty())
            search(false);
        else
            flexSubList->hide(); // an emptied box matches nothing
    });
    connect(txtSearch, &QLineEdit::returnPressed, this, [this] { search(true); });
    connect(flexSubList, &QListWidget::itemClicked, this, [this] { subListChosen(); });
}

// Only the first show after a load builds the list. The zero-time timer lets the window finish
// appearing first.
void frmGLCode::showEvent(QShowEvent* event)
{
    EntryDialog::showEvent(event);
    if (!firstActivation_)
        return;
    firstActivation_ = false;
    // Listed once the window is up, so the panel shows over it.
    QTimer::singleShot(0, this, [this] { cmdGenerate_Click(); });
}

// Builds the chart for the combo's location. A recompute requested earlier runs first with a
// progress bar. The list then comes from either the all-items or the per-supplier procedure, the
// model takes the rows, and the current cell moves to the first row's tick column.
void frmGLCode::LoadForOrderList()
{
    const QString location = app::comboCode(cboLocation);
    db::Database& db = app::session().database();
    BuildPanel panel(frmLabel, lblLabel, pb);
    // Centres the panel over the dialog.
    frmLabel->move((width() - frmLabel->width()) / 2, (height() - frmLabel->height()) / 2);
    if (recomputeRequested_) {
        lblLabel->setText(QStringLiteral("Recomputing AMC..."));
        pb->show();
        // The maximum is at least 1, because a 0-to-0 bar would show as busy; done 3 of total 10
        // shows 30%.
        const auto progress = [this](int done, int total) {
            pb->setMaximum(std::max(total, 1));
            pb->setValue(done);
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        };
        recomputeForOrder(db, location, site_ == app::ForOrderSite::KOVA, progress);
        // Cleared only once the recompute returns, so if it throws, the next build recomputes
        // again.
        recomputeRequested_ = false;
        pb->hide();
        lblLabel->setText(QStringLiteral("Initializing List..."));
    }
    // Only All Items with an empty box lists everything. By Supplier with an empty box goes to the
    // per-supplier procedure with an empty code.
    const bool all = optAllSupplier[1]->isChecked() && txtSupplierCode->text().isEmpty();
    const std::vector<db::Row> list =
        all ? app::sp_Inv_ListForOrder_By_GLCode(db, location)
            : app::sp_Inv_ListForOrder_By_GLCodePerSupplier(db, location, txtSupplierCode->text());
    lblLabel->setText(QStringLiteral("Populating List..."));
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    model_->setRows(app::buildForOrderChart(list, site_, app::session().hospital.ForOrderMode));
    // Recorded only after the model holds the rows, so a failure earlier keeps the previous value.
    shownLocation_ = location;
    if (model_->rowCount() > 0)
        flexMSH->setCurrentIndex(model_->index(0, Col::ColTick));
}

// The folder caption goes back to "Open All Folders", which cmdFolder_Click reads as its state,
// and the Order button is recounted for the new rows.
void frmGLCode::cmdGenerate_Click()
{
    app::guarded([this] { LoadForOrderList(); }, {}, this);
    cmdFolder->setText(QStringLiteral("Open All Folders"));
    refreshOrderButton();
}

// Asks for confirmation first, then sets the flag that LoadForOrderList checks before it builds
// the list.
void frmGLCode::cmdRecompute_Click()
{
    if (app::Prompt::message(QStringLiteral("This procedure may take some time.  Do you still wish to continue?"), {},
                             app::Prompt::Icon::Question, app::Prompt::Buttons::YesNo,
                             this) != app::Prompt::Answer::Yes)
        return;
    recomputeRequested_ = true;
    cmdGenerate_Click();
}

void frmGLCode::cmdFolder_Click()
{
    // The button's caption is the only record of the state: it decides whether this opens or
    // closes every folder.
    const bool open = cmdFolder->text() == QLatin1String("Open All Folders");
    model_->setAllFoldersOpen(open);
    cmdFolder->setText(open ? QStringLiteral("Close All Folders") : QStringLiteral("Open All Folders"));
}

void frmGLCode::refreshOrderButton()
{
    // With no model yet, the count is treated as 0.
    const int ticked = model_ ? model_->tickedCount() : 0;
    cmdOrder->setEnabled(ticked > 0);
    lblTicked->setText(ticked > 0 ? QStringLiteral("Ticked: %1").arg(ticked) : QString());
}

int frmGLCode::currentChartRow() const
{
    // Maps the current view row to an index into model_->rows(); chartClicked treats a negative
    // index as no row.
    return model_->chartRow(flexMSH->currentIndex().row());
}

void frmGLCode::chartClicked(int viewRow, int column)
{
    const int row = model_->chartRow(viewRow);
    if (row < 0)
        return;
    // The folder column opens or closes the folder. The tick column refreshes the Order button
    // only when toggleTick returns true. The info column opens the profile, for rows that have
    // one.
    if (column == Col::ColFolder)
        model_->setFolderOpen(row);
    else if (column == Col::ColTick && model_->toggleTick(row))
        refreshOrderButton();
    else if (column == Col::ColInfo && model_->hasProfile(row))
        cmdCom_Click(row);
}

void frmGLCode::tickCurrent()
{
    if (model_->toggleTick(currentChartRow()))
        refreshOrderButton();
}

// Prepares the dialog by name, setting properties that match its Q_PROPERTYs, shows it modally and
// reads them back. The row takes the new figures only when TheresEntry is set, so Close and Escape
// change nothing.
void frmGLCode::cmdCom_Click(int row)
{
    if (!model_->hasProfile(row))
        return;
    const app::ForOrderChartRow& r = model_->rows()[row];
    auto& registry = app::WindowRegistry::instance();
    QWidget* profile = registry.prepare(QLatin1String(ProfileDialog),
                                        {{"StartDate", r.startDate}, {"EndDate", r.endDate}, {"ItemID", r.itemId},
                                         {"LocationID", app::comboCode(cboLocation)},
                                         {"Location", cboLocation->currentText()}});
    // A dialog the registry cannot prepare is simply not shown.
    if (!profile)
        return;
    registry.show(QLatin1String(ProfileDialog), app::WindowRegistry::OpenMode::Modal);
    if (!profile->property("TheresEntry").toBool())
        return;
    // The profile hands back packs, as the chart shows them.
    model_->applyProfile(row, profile->property("QuantityForOrder").toDouble(),
                         profile->property("StartDate").toDate(), profile->property("EndDate").toDate(),
                         profile->property("AMC").toDouble());
}

void frmGLCode::cmdOrder_Click()
{
    // With nothing ticked there is nothing to order.
    if (!model_->tickedCount())
        return;
    // The figures ordered are those of the requisition's location only.
    if (shownLocation_ != LocationID || app::comboCode(cboLocation) != LocationID) {
        // Both the chart's own location and the combo must equal LocationID, so a chart built for
        // another location is never ordered from.
        app::Prompt::message(QStringLiteral("The chart lists another location. Choose %1, the location of the "
                                            "requisition, to order its items.")
                                 .arg(Location),
                             QStringLiteral("Message"), app::Prompt::Icon::Information, app::Prompt::Buttons::Ok, this);
        return;
    }
    const std::vector<app::ForOrderChartRow>& rows = model_->rows();
    // The ticked codes go into a single info query.
    QStringList codes;
    for (const app::ForOrderChartRow& r : rows)
        if (r.ticked)
            codes << r.itemId;
    QHash<QString, app::ForOrderItemInfo> info;
    // A failed query returns before any line is added.
    if (!app::guarded([&] { info = app::sp_Inv_GLCode_Info(app::session().database(), shownLocation_, codes); }, {},
                      this))
        return;
    // Every line is formed before any is handed over.
    std::vector<app::GenericObject> lines;
    for (const app::ForOrderChartRow& r : rows) {
        if (!r.ticked)
            continue;
        // A code missing from the result gets a default-built info, so its delivery, UOM and cost
        // fields are empty.
        const app::ForOrderItemInfo i = info.value(r.itemId);
        app::GenericObject g;
        g.GenericName = r.description.trimmed();
        // Folder (generic) rows use their glCode and item rows their itemId.
        g.GLCode = r.isFolder() ? r.glCode.trimmed() : r.itemId.trimmed();
        g.LastDeliveryDate = i.DDate;
        g.LastDeliveryQuantity = i.DQty;
        g.BOH = r.boh;
        // The requisition's A.M.C. is monthly: at the reorder-point site the
        // chart shows the daily use in its place.
        g.AMC = site_ == app::ForOrderSite::KOVA ? r.amcMonthly : app::textValue(r.amc);
        g.IT = r.inTransit;
        g.ForOrderQuantity = r.forOrderValue();
        g.UOM = i.UOM;
        g.UOM_ID = i.UOM_ID;
        g.ListCost = i.ListCost;
        g.GenericOrBrand = r.isFolder();
        g.DT = r.lt;
        g.SSL = r.ssl;
        // A line needs a packing: a master without one orders pieces, as
        // the item look-up of the entry has it.
        const double packing = std::nearbyint(r.packing);
        // Rounded to nearest, then kept from 1 to INT_MAX: 0.4 becomes 1, 12.5 becomes 12 under
        // the default rounding, and 3e9 becomes 2147483647.
        g.Packing = packing < 1 ? 1 : int(std::min(packing, 2147483647.0));
        g.StockUsed = r.stockUsed;
        g.Interval = r.interval;
        g.Consumption = r.consumption;
        g.ReOrder = app::textValue(r.reorder);
        lines.push_back(g);
    }
    // load emptied the collection, so it holds only the lines this opening orders.
    app::colGeneric& ordered = app::GenericItems();
    for (const app::GenericObject& g : lines)
        ordered.Add(g.GenericName, g.GLCode, g.LastDeliveryDate, g.LastDeliveryQuantity, g.BOH, g.AMC, g.IT,
                    g.ForOrderQuantity, g.UOM, g.UOM_ID, g.ListCost, g.GenericOrBrand, g.DT, g.SSL, g.Packing,
                    g.StockUsed, g.Interval, g.Consumption, g.ReOrder, QString());
    accept();
}

// A failed validation leaves the chart as it is. A valid location rebuilds the list only when it
// differs from the one shown.
void frmGLCode::locationChosen()
{
    bool stock = false;
    if (!app::guarded([&] { app::ValidateLocation(cboLocation, stock, true); }, {}, this))
        return;
    // The figures shown are always the location's shown in the box.
    if (!app::comboCode(cboLocation).isEmpty() && app::comboCode(cboLocation) != shownLocation_)
        cmdGenerate_Click();
}

// Enables the supplier controls for By Supplier, and clears both the code and the last checked
// code. All Items rebuilds the list at once; By Supplier waits until a code has been checked.
void frmGLCode::optAllSupplier_Click(int index)
{
    const bool bySupplier = index == 0;
    txtSupplierCode->setEnabled(bySupplier);
    cmdSearch2->setEnabled(bySupplier);
    lblSupplierName->setEnabled(bySupplier);
    txtSupplierCode->clear();
    supplierChecked_.clear();
    if (bySupplier) {
        lblSupplierName->clear();
        txtSupplierCode->setFocus();
    } else {
        lblSupplierName->setText(AllSupplier);
        cmdGenerate_Click();
    }
}

// The flag stops a nested check while one is already running, and the scope guard clears it on
// every return or exception. An empty box without a look-up clears the supplier and returns true
// without a rebuild. A look-up searches with an empty code.
bool frmGLCode::validateSupplier(bool lookup)
{
    // The look-up takes the focus from the box: that is no leaving of it.
    if (validatingSupplier_)
        return false;
    validatingSupplier_ = true;
    const auto done = qScopeGuard([this] { validatingSupplier_ = false; });
    if (txtSupplierCode->text().trimmed().isEmpty() && !lookup) {
        lblSupplierName->clear();
        supplierChecked_.clear();
        return true;
    }
    model::clsSupplier supplier;
    if (!supplier.SearchSupplier(lookup ? QString() : txtSupplierCode->text()))
        return false;
    forms::showWhole(txtSupplierCode, supplier.SupplierID);
    // Remembered so that leaving the box unchanged does not check it again.
    supplierChecked_ = supplier.SupplierID;
    lblSupplierName->setText(supplier.SupplierName);
    cmdGenerate_Click();
    txtSearch->setFocus();
    return true;
}

// Runs from a zero-time timer after focus-out, so the focus widget is already the one being moved
// to.
void frmGLCode::supplierLeft()
{
    // Checked as the box is left, as Enter checks it; a refusal keeps the
    // focus in it. Leaving for "...", "All Items" or "&Close" checks
    // nothing: each does its own.
    if (validatingSupplier_ || !txtSupplierCode->isEnabled() || txtSupplierCode->text() == supplierChecked_)
        return;
    const QWidget* to = QApplication::focusWidget();
    if (to == cmdSearch2 || to == optAllSupplier[1] || to == cmdClose || !isVisible())
        return;
    bool accepted = false;
    app::guarded([&] { accepted = validateSupplier(false); }, {}, this);
    // A refusal, or a failure inside guarded, puts the focus back in the box.
    if (!accepted && txtSupplierCode->isEnabled())
        txtSupplierCode->setFocus();
}

// Enter on a numeric text looks up a single row. Otherwise the matches are listed, and a code that
// no other code extends just gets its row shown.
void frmGLCode::search(bool jump)
{
    QString text = txtSearch->text().trimmed();
    if (jump && app::isNumeric(text)) {
        // Enter: a barcode or a code, whole or its first digits, goes to
        // its row and ticks it. The code or barcode of an item without a row
        // here is that item, never another whose code goes on from it.
        QString code;
        bool anItemsOwn = false;
        if (!app::guarded(
                [&] {
                    code = app::BarcodeToItemID(app::session().database(), text);
                    // True when a barcode turned into a different code, or when the text is itself
                    // an item code.
                    anItemsOwn = code != text || app::IsItemCode(app::session().database(), code);
                },
                {}, this))
            return;
        int row = app::rowOfCode(model_->rows(), code, false);
        // For example, if 123 is an item's own code but has no row here, the result is "Item not
        // found" rather than a row for 1234; only text that belongs to no item falls back to the
        // first chart match.
        if (row < 0 && !anItemsOwn) {
            const std::vector<int> found = app::searchChart(model_->rows(), code);
            row = found.empty() ? -1 : found.front();
        }
        if (row < 0) {
            app::Prompt::message(QStringLiteral("Item not found."), QStringLiteral("Message"),
                                 app::Prompt::Icon::Information, app::Prompt::Buttons::Ok, this);
            return;
        }
        chooseMatch(row);
        return;
    }
    // Each list entry keeps its chart row index in UserRole, which subListChosen reads back.
    flexSubList->clear();
    const std::vector<int> found = app::searchChart(model_->rows(), text);
    for (int r : found) {
        auto* item = new QListWidgetItem(model_->rows()[r].description.trimmed(), flexSubList);
        item->setData(Qt::UserRole, r);
    }
    // The list shows only while it has matches: an empty one would stand
    // over the chart's upper rows.
    if (flexSubList->count() > 0) {
        // flexSubList is a child of content, so the box's bottom-left corner is mapped into
        // content's coordinates. The list is at least 360 wide and 200 high.
        const QPoint below = txtSearch->mapTo(content(), QPoint(0, txtSearch->height()));
        flexSubList->setGeometry(below.x(), below.y(), std::max(txtSearch->width(), 360), 200);
        flexSubList->show();
        flexSubList->raise();
        flexSubList->setCurrentRow(0);
    } else {
        flexSubList->hide();
    }
    // A code typed in full that no other code goes on from shows its row;
    // only Enter or a choice ticks, and the box keeps what was typed, so
    // the digits of a longer code or a barcode still to come go on it.
    if (app::isNumeric(text)) {
        const int row = app::rowOfCode(model_->rows(), text, true);
        if (row >= 0)
            goToRow(row);
    }
    txtSearch->setFocus();
}

void frmGLCode::subListChosen()
{
    // The search can leave no current entry; choosing then reports "Item not found".
    QListWidgetItem* item = flexSubList->currentItem();
    if (!item) {
        app::Prompt::message(QStringLiteral("Item not found."), QStringLiteral("Message"),
                             app::Prompt::Icon::Information, app::Prompt::Buttons::Ok, this);
        return;
    }
    chooseMatch(item->data(Qt::UserRole).toInt());
}

// Opens the row's folder first, so viewRow gives a visible row, then scrolls that row to the top
// and makes it current.
void frmGLCode::goToRow(int row)
{
    model_->setFolderOpen(app::folderOf(model_->rows(), row), true);
    const QModelIndex at = model_->index(model_->viewRow(row), Col::ColTick);
    flexMSH->scrollTo(at, QAbstractItemView::PositionAtTop);
    flexMSH->setCurrentIndex(at);
}

// Out-of-range rows are ignored. A match clears the box and disables Search, and the Order button
// is refreshed when toggleTick returns true.
void frmGLCode::chooseMatch(int row)
{
    if (row < 0 || row >= int(model_->rows().size()))
        return;
    goToRow(row);
    flexSubList->hide();
    txtSearch->clear();
    cmdSearch->setEnabled(false);
    txtSearch->setFocus();
    if (model_->toggleTick(row))
        refreshOrderButton();
}

bool frmGLCode::eventFilter(QObject* watched, QEvent* event)
{
    // The check is deferred to supplierLeft, and is skipped when another window takes the focus.
    if (watched == txtSupplierCode && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
        // Another window coming forward (a message, a look-up) leaves the
        // box where it is.
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason)
            QTimer::singleShot(0, this, [this] { supplierLeft(); });
    }
    if ((watched == txtSearch || watched == flexSubList) && event->type() == QEvent::FocusOut) {
        // The matches close once the focus has left both the box and them
        // (a click into them chooses first); a message coming forward
        // leaves them as they are.
        const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason)
            QTimer::singleShot(0, this, [this] {
                const QWidget* to = QApplication::focusWidget();
                if (to != txtSearch && to != flexSubList && !flexSubList->isAncestorOf(to))
                    flexSubList->hide();
            });
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Consumed, so the view does not act on Space as well.
        if (watched == flexMSH && key == Qt::Key_Space) {
            tickCurrent();
            return true;
        }
        // Up on the first row leaves the chart for the search box.
        if (watched == flexMSH && key == Qt::Key_Up && flexMSH->currentIndex().row() == 0) {
            txtSearch->setFocus();
            return true;
        }
        // Down moves into the matches if they show, and otherwise runs the search to list them.
        if (watched == txtSearch && key == Qt::Key_Down) {
            if (flexSubList->isVisible())
                flexSubList->setFocus();
            else
                search(false);
            return true;
        }
        if (watched == flexSubList && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            subListChosen();
            return true;
        }
        if (watched == flexSubList && key == Qt::Key_Escape) {
            flexSubList->hide();
            txtSearch->setFocus();
            return true;
        }
    }
    // Every other event goes to EntryDialog.
    return EntryDialog::eventFilter(watched, event);
}

} // namespace requisitions
