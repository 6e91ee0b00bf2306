/*
 * Per-location item window: the BuildFileWindow template gives a list tab and an edit tab, and
 * this class adds a location combo above the list, colours each list row by stock and master
 * status, and shows one item's record at the chosen location (markups, selling prices, stock
 * levels, floor and ceiling, GL and transfer codes) beside read-only master data. Choosing a
 * location validates it and reloads the list, and the edit tab sends the user back to the list
 * while no valid location is chosen. loadRecord loads a clsItem for the key and location, and
 * showItem fills the boxes and keeps the row version and loaded prices in loaded_, which
 * writeRecord passes with the box values to saveItemAtLocation. Before that, checkRecord checks
 * the number boxes, floor against ceiling and the new prices.
 */
#include "items/frmBuildProductDept.h"

#include "app/CurrentUser.h"
#include "app/ErrorHandling.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "app/Startup.h"
#include "app/reports/ReportLaunch.h"
#include "app/reports/ReportProgress.h"
#include "app/shared/checks.h"
#include "app/shared/code_lists.h"
#include "app/shared/locations.h"
#include "app/shell/WindowOpener.h"
#include "items/items_procedures.h"
#include "items/window_helpers.h"
#include "model/BusinessObject.h"
#include "model/clsItem.h"
#include "app/forms/entry_rules.h"
#include "app/forms/form_helpers.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace items {

using forms::newBox;
using forms::newCaption;
using forms::newCheck;
using model::atSite;
using forms::plainNumber;

namespace {

// Unlike the item windows, the size is fixed here in twips as well as the position; no description
// table is named.
const forms::BuildFileWindow::Shape DeptShape{.caption = QStringLiteral("Update Product Table ( Location )"),
                                                  .widthTwips = 12750,
                                                  .heightTwips = 6990,
                                                  .leftTwips = 15,
                                                  .topTwips = 15,
                                                  .print = forms::BuildFileWindow::PrintButton::Visible};

// Listing columns the window reads.
enum Column { ColCode = 0, ColActiveMaster = 10, ColStockLevel = 11, ColOnHand = 12, ColLastOrder = 13 };

// Location id whose items may be marked as convenience store items; the check box shows only while
// this location is chosen.
const QString kConvenienceLocation = QStringLiteral("20");

// Read through the session on each call rather than kept.
const app::TransactionRights& rights()
{
    return app::session().rights;
}

// Paints a row in the colour of its stock and master status, and shows the
// last order date as a date.
class LocationListingDelegate : public QStyledItemDelegate {
public:
    // Keeps a plain pointer to the window; the delegate's parent is the grid, a child of the
    // window, so it is destroyed with it.
    LocationListingDelegate(const frmBuildProductDept* window, QObject* parent)
        : QStyledItemDelegate(parent), window_(window)
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // The window reads the row's stock and master cells; Plain leaves the style's own
        // background.
        const ListingRowColour colour = window_->rowColour(index.row());
        if (colour != ListingRowColour::Plain)
            option->backgroundBrush = QColor(QRgb(listingColourRgb(colour)));
        // The last order cell's stored value goes through db::fromDb and shows as MM/dd/yyyy; an
        // invalid or empty date shows blank.
        if (index.column() == ColLastOrder) {
            const QDateTime date = db::fromDb(index.data(Qt::EditRole));
            option->text = date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QString();
        }
    }

private:
    const frmBuildProductDept* window_;
};

// Puts the widgets in one row; an empty name leaves the row unnamed.
QWidget* framed(const QString& name, const QList<QWidget*>& widgets)
{
    QWidget* frame = inRow(widgets);
    frame->setObjectName(name);
    return frame;
}

// The object name is set only when one is given.
QLabel* caption(const QString& text, const QString& name = {})
{
    QLabel* label = newCaption(text);
    if (!name.isEmpty())
        label->setObjectName(name);
    return label;
}

} // namespace

frmBuildProductDept::frmBuildProductDept(QWidget* parent) : BuildFileWindow(DeptShape, parent)
{
    setObjectName(QStringLiteral("frmBuildProductDept"));
    // The first option button is relabelled "&Add"; afterTabChange enables it by the update right.
    cmdOptions[0]->setText(QStringLiteral("&Add"));
    // The rules are connected last because they attach to widgets both tabs create.
    buildListTab();
    buildEditTab();
    connectRules();
    // After the template's own handler: the rights that outlast its modes.
    connect(tabBuildFile, &QTabWidget::currentChanged, this, [this] { afterTabChange(); });
}

void frmBuildProductDept::buildListTab()
{
    // The template's second sort button becomes Description, and two more follow it.
    optSorting[1]->setText(QStringLiteral("Description"));
    const QStringList more{QStringLiteral("Supplier"), QStringLiteral("Class")};
    for (int i = 0; i < 2; ++i) {
        // Named "optSorting(2)" and "optSorting(3)" after the template's two, and added to the
        // same group so all four are exclusive.
        optSortingMore[i] = new QRadioButton(more[i]);
        optSortingMore[i]->setObjectName(QStringLiteral("optSorting(%1)").arg(i + 2));
        optSorting[0]->group()->addButton(optSortingMore[i]);
        fraSorting->layout()->addWidget(optSortingMore[i]);
        // A click reloads the list; listing reads which sort button is checked.
        connect(optSortingMore[i], &QRadioButton::clicked, this, [this] { LoadList(); });
    }

    Label3 = caption(QStringLiteral("Location"), QStringLiteral("Label3"));
    cboLocation = new QComboBox;
    cboLocation->setObjectName(QStringLiteral("cboLocation"));
    cboLocation->setMinimumContentsLength(30);
    // Any change of the chosen location goes through onLocationChosen, which is guarded against
    // re-entry.
    connect(cboLocation, &QComboBox::currentIndexChanged, this, [this] { onLocationChosen(); });

    // The location row is inserted at index 0 of the grid's parent layout, above the grid.
    auto* list = qobject_cast<QVBoxLayout*>(grdListing->parentWidget()->layout());
    auto* locationRow = new QHBoxLayout;
    locationRow->addWidget(Label3);
    locationRow->addWidget(cboLocation, 1);
    list->insertLayout(0, locationRow);

    auto* legend = new QHBoxLayout;
    const QList<QPair<ListingRowColour, QString>> legends{{ListingRowColour::InactiveInMaster,
                                                           QStringLiteral("Inactive in Master File")},
                                                          {ListingRowColour::BelowStockLevel,
                                                           QStringLiteral("Below Stock Level")}};
    for (int i = 0; i < legends.size(); ++i) {
        auto* shape = new QLabel;
        shape->setObjectName(QStringLiteral("Shape1(%1)").arg(i));
        shape->setFixedSize(16, 12);
        // The colour is written as six hex digits padded with zeros, so 0xFF becomes #0000ff.
        shape->setStyleSheet(QStringLiteral("background: #%1; border: 1px solid gray;")
                                 .arg(listingColourRgb(legends[i].first), 6, 16, QLatin1Char('0')));
        legend->addWidget(shape);
        legend->addWidget(caption(legends[i].second, QStringLiteral("Label4(%1)").arg(i)));
    }
    legend->addStretch();
    list->addLayout(legend);

    // Owned by the grid; it paints every cell.
    grdListing->setItemDelegate(new LocationListingDelegate(this, grdListing));
    // On each reset of the listing model the widths are set again and the stock level and on-hand
    // columns hidden; rowColour still reads them from the model.
    connect(grdListing->model(), &QAbstractItemModel::modelReset, this, [this] {
        // Eleven widths in twips, for columns 0 to 10; any later column keeps its default width.
        const int widths[] = {1000, 3000, 2000, 3000, 2000, 2000, 2000, 2000, 2000, 2000, 2000};
        for (int c = 0; c < int(std::size(widths)); ++c)
            grdListing->setColumnWidth(c, app::shell::twips(widths[c]));
        grdListing->setColumnHidden(ColStockLevel, true);
        grdListing->setColumnHidden(ColOnHand, true);
    });
}

void frmBuildProductDept::buildEditTab()
{
    // The template's description box is reused as the product name and locked, since the name
    // belongs to the master.
    txtProductName = txtDescription;
    txtProductName->setObjectName(QStringLiteral("txtProductName"));
    lockBox(txtProductName, true);
    // Boxes that only show values get no length limit: setText would cut them.
    txtProductDesc = newBox(QStringLiteral("txtProductDesc"), 0, true);
    txtSupplierName = newBox(QStringLiteral("txtSupplierName"), 0, true);
    txtManufacturer = newBox(QStringLiteral("txtManufacturer"), 0, true);
    txtUOMDesc = newBox(QStringLiteral("txtUOMDesc"), 0, true);
    txtPacking = newBox(QStringLiteral("txtPacking"), 0, true);
    txtListCost = newBox(QStringLiteral("txtListCost"), 0, true);
    txtProductClass = newBox(QStringLiteral("txtProductClass"), 0, true);
    for (QLineEdit* box : {txtProductName, txtProductDesc, txtSupplierName, txtManufacturer, txtUOMDesc, txtPacking,
                           txtListCost, txtProductClass})
        lockBox(box, true);
    // Markups take up to 15 characters, prices and stock figures 12.
    txtMarkupIn = newBox(QStringLiteral("txtMarkupIn"), 15);
    txtMarkupOut = newBox(QStringLiteral("txtMarkupOut"), 15);
    txtSellingPriceIn = newBox(QStringLiteral("txtSellingPriceIn"), 12);
    txtSellingPriceOut = newBox(QStringLiteral("txtSellingPriceOut"), 12);
    txtAverageCost = newBox(QStringLiteral("txtAverageCost"), 12);
    // Average cost is shown but never editable here.
    txtAverageCost->setEnabled(false);
    txtMinimumStockLevel = newBox(QStringLiteral("txtMinimumStockLevel"), 12);
    txtAverageConsumption = newBox(QStringLiteral("txtAverageConsumption"), 12);
    txtOnHand = newBox(QStringLiteral("txtOnHand"));
    txtGLCode = newBox(QStringLiteral("txtGLCode"));
    // The length of the GL code and the item code follows the declared width of the matching
    // tbInvent column.
    forms::limitToColumn(txtGLCode, QStringLiteral("tbInvent"), QStringLiteral("GLCode"));
    forms::limitToColumn(txtCode, QStringLiteral("tbInvent"), QStringLiteral("ItemID"));
    // ClickFocus: Tab skips the box; only a click enters it.
    txtGLCode->setFocusPolicy(Qt::ClickFocus);

    chkFloor = newCheck(QStringLiteral("chkFloor"), QStringLiteral("Floor"));
    txtFloor = newBox(QStringLiteral("txtFloor"), 12);
    // Each frame holds just the value box beside its check box.
    fraFloor = framed(QStringLiteral("fraFloor"), {txtFloor});
    chkCeiling = newCheck(QStringLiteral("chkCeiling"), QStringLiteral("Ceiling"));
    txtCeiling = newBox(QStringLiteral("txtCeiling"), 12);
    fraCeiling = framed(QStringLiteral("fraCeiling"), {txtCeiling});
    chkVAT = newCheck(QStringLiteral("chkVAT"), QStringLiteral("ADD 0% VAT"));
    chkADSStock = newCheck(QStringLiteral("chkADSStock"), QStringLiteral("ADS Stock"));
    txtAdsStock = newBox(QStringLiteral("txtAdsStock"));
    fraADS = framed(QStringLiteral("fraADS"), {caption(QStringLiteral("Stock"), QStringLiteral("Label2(21)")), txtAdsStock});
    // Kept and saved, never shown.
    chkADSStock->hide();
    fraADS->hide();

    lblCanTransfer = caption(QStringLiteral("Can transfer to? Code:"), QStringLiteral("Label2(22)"));
    txtItemID = newBox(QStringLiteral("txtItemID"));
    // The transfer code box is limited by tbInvent's TransCode column.
    forms::limitToColumn(txtItemID, QStringLiteral("tbInvent"), QStringLiteral("TransCode"));
    txtItemID->setFocusPolicy(Qt::ClickFocus);
    txtItemName = newBox(QStringLiteral("txtItemName"), 0, true);
    lockBox(txtItemName, true);
    chkConvenience = newCheck(QStringLiteral("chkConvenience"), QStringLiteral("Convenience Store Item"));

    frmHMOMarkup = new QGroupBox(QStringLiteral("HMO MarkUp"));
    frmHMOMarkup->setObjectName(QStringLiteral("frmHMOMarkup"));
    txtHMOMarkUp = newBox(QStringLiteral("txtHMOMarkUp"), 0, true);
    {
        auto* hmo = new QHBoxLayout(frmHMOMarkup);
        hmo->addWidget(caption(QStringLiteral("In/Out Patient MarkUp"), QStringLiteral("Label7")));
        hmo->addWidget(txtHMOMarkUp);
        hmo->addWidget(caption(QStringLiteral("%"), QStringLiteral("Label6")));
    }
    lblCoListCost = caption(QStringLiteral("Co. List Cost"), QStringLiteral("lblCoListCost"));
    txtLC = newBox(QStringLiteral("txtLC"), 12);
    frmCompanyPrice = new QGroupBox(QStringLiteral("Company Price"));
    frmCompanyPrice->setObjectName(QStringLiteral("frmCompanyPrice"));
    txtCoPrice = newBox(QStringLiteral("txtCoPrice"));
    (new QHBoxLayout(frmCompanyPrice))->addWidget(txtCoPrice);
    // Always disabled: the company price only shows, and only at site KOVA.
    frmCompanyPrice->setEnabled(false);
    Label5 = caption(QStringLiteral("Cabinet Location"), QStringLiteral("Label5"));
    cboCabinet = new QComboBox;
    cboCabinet->setObjectName(QStringLiteral("cboCabinet"));

    // Two columns: the master's data on the left, the location's on the right.
    auto* panel = new QWidget;
    auto* columns = new QHBoxLayout(panel);
    columns->setContentsMargins(0, 0, 0, 0);
    auto* left = new QFormLayout;
    left->addRow(caption(QStringLiteral("Code")), txtCode);
    left->addRow(caption(QStringLiteral("Name")), txtProductName);
    left->addRow(caption(QStringLiteral("Description")), txtProductDesc);
    left->addRow(caption(QStringLiteral("Supplier")), txtSupplierName);
    left->addRow(caption(QStringLiteral("Manufacturer")), txtManufacturer);
    left->addRow(caption(QStringLiteral("UOM")), txtUOMDesc);
    left->addRow(caption(QStringLiteral("Packing")), txtPacking);
    left->addRow(caption(QStringLiteral("List Cost")), txtListCost);
    left->addRow(caption(QStringLiteral("Product Class")), txtProductClass);
    left->addRow(caption(QStringLiteral("Average Cost")), txtAverageCost);
    // The status row uses the template's two status buttons.
    left->addRow(caption(QStringLiteral("Status")), framed({}, {optStatus[0], optStatus[1]}));
    left->addRow(lblCanTransfer, framed({}, {txtItemID, txtItemName}));
    left->addRow(Label5, cboCabinet);
    auto* right = new QFormLayout;
    right->addRow(caption(QStringLiteral("In-patient Markup")), framed({}, {txtMarkupIn, caption(QStringLiteral("%"))}));
    right->addRow(caption(QStringLiteral("Out-patient Markup")),
                  framed({}, {txtMarkupOut, caption(QStringLiteral("%"))}));
    right->addRow(caption(QStringLiteral("In-patient Selling Price")), txtSellingPriceIn);
    right->addRow(caption(QStringLiteral("Out-patient Selling Price")), txtSellingPriceOut);
    right->addRow(caption(QStringLiteral("Minimum Stock Level")), txtMinimumStockLevel);
    right->addRow(caption(QStringLiteral("Average Consumption")), txtAverageConsumption);
    right->addRow(caption(QStringLiteral("Stock On Hand")), txtOnHand);
    right->addRow(caption(QStringLiteral("G.L. Code")), txtGLCode);
    right->addRow(chkFloor, fraFloor);
    right->addRow(chkCeiling, fraCeiling);
    right->addRow(chkADSStock, fraADS);
    right->addRow(chkVAT, chkConvenience);
    right->addRow(lblCoListCost, txtLC);
    right->addRow(frmCompanyPrice, frmHMOMarkup);
    columns->addLayout(left);
    columns->addLayout(right);
    // One row without caption holding the whole two-column panel.
    layOutEdit({{nullptr, {panel}}});
}

QString frmBuildProductDept::locationId() const
{
    // The code of the combo's current entry; the listing, load, print and save all use it.
    return app::comboCode(cboLocation);
}

ListingRowColour frmBuildProductDept::rowColour(int row) const
{
    const QAbstractItemModel* m = grdListing->model();
    // Cells are read in EditRole, the raw values, not the display text.
    const auto cell = [&](int column) { return m->index(row, column).data(Qt::EditRole); };
    // The master counts as inactive only when its cell reads exactly "Inactive".
    return listingRowColour(cell(ColOnHand).toDouble(), cell(ColStockLevel).toDouble(),
                            cell(ColActiveMaster).toString() == QLatin1String("Inactive"));
}

QString frmBuildProductDept::blankDescriptionMessage() const
{
    return QStringLiteral("Invalid Item Code...");
}

// ---- Load, listing, location ----------------------------------------------------

void frmBuildProductDept::loadWindow()
{
    // After the template's load, the rights and edit state are applied as on a tab change.
    BuildFileWindow::loadWindow();
    afterTabChange();
}

void frmBuildProductDept::onLoad()
{
    app::quietly([] { app::SaveUserLog(QStringLiteral("Open Master Location Entry")); }, "user log");
    const app::HospitalInfo& hospital = app::session().hospital;
    for (QWidget* w : {static_cast<QWidget*>(frmCompanyPrice), static_cast<QWidget*>(txtLC),
                       static_cast<QWidget*>(lblCoListCost)})
        w->setVisible(atSite("KOVA"));
    // The hospital's VAT rate goes into the label: a rate of 12 gives "ADD 12% VAT".
    chkVAT->setText(QStringLiteral("ADD %1% VAT").arg(plainNumber(hospital.VAT)));
    if (atSite("QNR")) {
        // At QNR the VAT box is unticked and hidden.
        chkVAT->setChecked(false);
        chkVAT->hide();
    }
    Label5->setVisible(atSite("TELP"));
    cboCabinet->setVisible(atSite("TELP"));
    if (atSite("TELP")) {
        cboCabinet->clear();
        // Filled with the active cabinets, showing each CabinetName with its CabinetID as code.
        app::guarded([this] { app::fillCombo(cboCabinet, activeCabinets(connection()), QStringLiteral("CabinetName"),
                                             QStringLiteral("CabinetID")); },
                     {}, this);
    }
    // The HMO markup frame follows the hospital's flag, and the transfer code row its IsCanConvert
    // flag.
    frmHMOMarkup->setVisible(hospital.isHMOMarkUp);
    for (QWidget* w : {static_cast<QWidget*>(txtItemID), static_cast<QWidget*>(lblCanTransfer),
                       static_cast<QWidget*>(txtItemName)})
        w->setVisible(hospital.IsCanConvert);
    {
        // The default location is chosen here; the template lists it next.
        const QSignalBlocker quiet(cboLocation);
        app::LoadLocation(cboLocation, true, true, true, false, !atSite("KOVA"));
    }
    // Set while ValidateLocation runs, so an index change it causes does not re-enter
    // onLocationChosen and reload the list.
    choosingLocation_ = true;
    bool stock = false;
    // LocationValid decides later whether the edit tab may be used.
    LocationValid = app::ValidateLocation(cboLocation, stock, true);
    choosingLocation_ = false;
}

void frmBuildProductDept::onLocationChosen()
{
    // Ignored while a validation is already under way.
    if (choosingLocation_)
        return;
    choosingLocation_ = true;
    bool stock = false;
    LocationValid = app::ValidateLocation(cboLocation, stock, true);
    choosingLocation_ = false;
    // Only a valid location reloads the list; otherwise the earlier listing stays.
    if (LocationValid)
        LoadList();
}

forms::Listing frmBuildProductDept::listing(const db::Dialect& dialect, const forms::ListFilter& filter) const
{
    // Code is the default; otherwise the first of Description, Supplier and Class that is checked.
    LocationSort sort = LocationSort::Code;
    if (optSorting[1]->isChecked())
        sort = LocationSort::Description;
    else if (optSortingMore[0]->isChecked())
        sort = LocationSort::Supplier;
    else if (optSortingMore[1]->isChecked())
        sort = LocationSort::Class;
    // Items of the chosen location only, with the typed prefix and the template's inactive filter.
    return itemsAtLocationListing(dialect, locationId(), sort, filter.prefix, filter.inactive);
}

bool frmBuildProductDept::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the search box runs the barcode search on this window's connection before the
    // template sees the event.
    if (watched == txtSearch)
        searchBarcodeOnEnter(txtSearch, event, [this]() -> db::Database& { return connection(); });
    return BuildFileWindow::eventFilter(watched, event);
}

void frmBuildProductDept::onPrint()
{
    // The wait cursor lasts through both preparing and showing the report.
    const app::WaitCursor wait;
    app::guarded(
        [this] {
            // The report takes the location's id and its shown name, which also titles the report.
            app::PrepareReport(QStringLiteral("rptInventMasterByLocation.rpt"), {locationId(), cboLocation->currentText()});
            app::ShowReport(false, QStringLiteral("Inventory Masterfile -") + cboLocation->currentText());
        },
        {}, this);
}

void frmBuildProductDept::onClose()
{
    app::quietly([] { app::SaveUserLog(QStringLiteral("Close Master Location Entry")); }, "user log");
}

void frmBuildProductDept::afterTabChange()
{
    // The update right is checked again on every tab change.
    const bool mayChange = rights().isUpdateLocationTable;
    cmdOptions[0]->setEnabled(mayChange);
    // The edit frame is enabled only on the edit tab and only with that right.
    fraEdit->setEnabled(editing() && mayChange);
    if (!editing())
        return;
    // The code box takes focus while it is editable, as for a new item; otherwise the in-patient
    // markup.
    QLineEdit* first = txtCode->isReadOnly() ? txtMarkupIn : txtCode;
    if (first->isEnabled() && first->isVisible())
        first->setFocus();
}

void frmBuildProductDept::applyRights()
{
    // Each of the four price boxes follows its own right, separately from the frame's enabling.
    txtMarkupIn->setEnabled(rights().isLocationIPM);
    txtMarkupOut->setEnabled(rights().isLocationOPM);
    txtSellingPriceIn->setEnabled(rights().isLocationIPP);
    txtSellingPriceOut->setEnabled(rights().isLocationOPP);
}

bool frmBuildProductDept::leaveEditTabWithoutLocation()
{
    // With a valid location nothing happens and the caller goes on.
    if (LocationValid)
        return false;
    // Back to the list tab (index 0); true tells the caller to stop.
    tabBuildFile->setCurrentIndex(0);
    return true;
}

// ---- Display ------------------------------------------------------------------

void frmBuildProductDept::clearRecord()
{
    BuildFileWindow::clearRecord();
    // Cleared so that a new item saves without the previous item's version and prices.
    loaded_.reset();
    // Every box in the edit frame is emptied, the locked ones too.
    for (QLineEdit* box : fraEdit->findChildren<QLineEdit*>())
        box->clear();
    markShown(fraEdit);
    for (QCheckBox* box : {chkFloor, chkCeiling, chkVAT, chkADSStock, chkConvenience}) {
        // Signals are blocked so the boxes' click rules do not run while unticking.
        const QSignalBlocker quiet(box);
        box->setChecked(false);
    }
    cboCabinet->setCurrentIndex(-1);
    // Hidden until a new record or a shown item is at the convenience location.
    chkConvenience->hide();
    showFloorCeiling();
    fraADS->setEnabled(false);
    lockBox(txtCode, false);
    // Rights are applied again after the template's clear.
    applyRights();
}

void frmBuildProductDept::showNewRecord()
{
    // Without a valid location no new record is started.
    if (leaveEditTabWithoutLocation())
        return;
    BuildFileWindow::showNewRecord();
    txtCode->clear();
    lockBox(txtCode, false);
    // A new item starts with packing 1, the number boxes at "0" and the prices at "0.00".
    txtPacking->setText(QStringLiteral("1"));
    for (QLineEdit* box : {txtMarkupIn, txtMarkupOut, txtListCost, txtAverageCost, txtAverageConsumption,
                           txtMinimumStockLevel, txtLC})
        box->setText(QStringLiteral("0"));
    for (QLineEdit* box : {txtSellingPriceIn, txtSellingPriceOut, txtCoPrice})
        box->setText(QStringLiteral("0.00"));
    // Shown only at location "20".
    chkConvenience->setVisible(locationId() == kConvenienceLocation);
}

bool frmBuildProductDept::loadRecord(const QString& key)
{
    if (leaveEditTabWithoutLocation())
        return true; // nothing to report: the window is back on its list
    model::clsItem item;
    item.ActiveConnection = &connection();
    // False when the item has no record at this location.
    if (!item.LoadItem(key, locationId()))
        return false;
    showItem(item);
    return true;
}

void frmBuildProductDept::showItem(model::clsItem& item)
{
    db::Database& db = connection();
    const QString location = locationId();
    forms::showWhole(txtCode, item.ItemID());
    lockBox(txtCode, true);
    // loaded_ is set only when the row has a version; otherwise it keeps what it held.
    if (item.RowVersion)
        loaded_ = ItemAtLocation::Loaded{*item.RowVersion, item.SellingPriceIn(), item.SellingPriceOut()};

    const std::shared_ptr<model::clsItemMaster> master = item.ItemMaster();
    txtProductName->setText(master->ItemName);
    txtProductDesc->setText(master->ItemDesc);
    txtSupplierName->setText(master->Supplier()->SupplierName);
    // shownListCost chooses between the MDRP drug price and the list cost for display.
    txtListCost->setText(plainNumber(app::shownListCost(master->MDRPDrugPrice, master->ListCost)));
    txtUOMDesc->setText(master->UnitOfMeasure()->Description);
    txtPacking->setText(QString::number(master->Packing));
    txtProductClass->setText(master->ItemClass()->Description);
    txtManufacturer->setText(master->Manufacturer()->SupplierName);

    forms::showWhole(txtMarkupIn, plainNumber(item.MarkupIn()));
    forms::showWhole(txtMarkupOut, plainNumber(item.MarkupOut()));
    forms::showWhole(txtSellingPriceIn, plainMoney(item.SellingPriceIn()));
    forms::showWhole(txtSellingPriceOut, plainMoney(item.SellingPriceOut()));
    forms::showWhole(txtAverageCost, plainMoney(master->AverageCost));
    forms::showWhole(txtAverageConsumption, plainNumber(item.AveConsumption()));
    forms::showWhole(txtMinimumStockLevel, plainNumber(item.MinimumStockLevel()));
    forms::showWhole(txtGLCode, item.GLCode());
    txtOnHand->setText(plainNumber(item.OnHand()));
    forms::showWhole(txtLC, plainNumber(item.LocationListCost()));
    txtCoPrice->setText(plainMoney(item.CompanyPrice()));
    txtHMOMarkUp->setText(plainNumber(item.HMOMarkUp()));
    // Any nonzero ItemStatus shows Inactive; writeRecord saves 0 for the Active button and 1
    // otherwise.
    showStatus(item.ItemStatus() != 0 ? QStringLiteral("I") : QStringLiteral("A"));

    // Showing sets the boxes without running their click rules: nothing the
    // row holds is recomputed or changed.
    for (const auto& [box, ticked] : {std::pair{chkFloor, item.IsFloor()}, std::pair{chkCeiling, item.IsCeiling()},
                                      std::pair{chkADSStock, item.IsADSStock()}, std::pair{chkVAT, item.WithVAT()},
                                      std::pair{chkConvenience, isConvenience(db, item.ItemID(), location)}}) {
        // Blocked so that showing a tick runs no click rule.
        const QSignalBlocker quiet(box);
        box->setChecked(ticked);
    }
    // Run after the ticks are set, so the floor and ceiling frames follow them.
    showFloorCeiling();
    forms::showWhole(txtFloor, plainNumber(item.Floor()));
    forms::showWhole(txtCeiling, plainNumber(item.Ceiling()));
    // The ADS frame follows the flag though it stays hidden.
    fraADS->setEnabled(item.IsADSStock());
    txtAdsStock->setText(plainNumber(item.ADSStock()));
    forms::showWhole(txtItemID, item.TransCode());
    // Shows the master name of the item the stock may transfer to.
    showConversionName(item.TransCode());
    chkConvenience->setVisible(location == kConvenienceLocation);
    if (atSite("TELP")) {
        // The cabinet is looked up only at TELP; no row gives an empty code and name.
        const std::optional<db::Row> cabinet = sp_Inv_LoadCabinetName(db, item.ItemID(), location);
        showComboCode(cboCabinet, cabinet ? cabinet->text(QStringLiteral("CabinetID")) : QString(),
                      cabinet ? cabinet->text(QStringLiteral("CabinetName")) : QString());
    }
}

void frmBuildProductDept::showConversionName(const QString& code)
{
    // Cleared first, so a blank or unknown code shows nothing.
    txtItemName->clear();
    if (code.trimmed().isEmpty())
        return;
    // The stored code is shown as it is, without a search.
    model::clsItemMaster target;
    target.ActiveConnection = &connection();
    // Name then description in parentheses: "Paracetamol" and "500mg" show as
    // "Paracetamol(500mg)".
    if (target.LoadItem(code.trimmed()))
        txtItemName->setText(QStringLiteral("%1(%2)").arg(target.ItemName, target.ItemDesc));
}

// ---- Save ---------------------------------------------------------------------

bool frmBuildProductDept::checkRecord()
{
    // Save runs the check of the box it was pressed from first.
    if (!checkFocusedBox(this))
        return false;
    struct NumberBox {
        QLineEdit* box;
        QString message;
        // True for floor, ceiling and ADS stock, where an empty box counts as zero; the others
        // must hold a number.
        bool emptyIsZero;
    };
    QList<NumberBox> boxes{{txtMarkupIn, QStringLiteral("Invalid In-patient Markup..."), false},
                           {txtMarkupOut, QStringLiteral("Invalid Out-patient Markup..."), false},
                           {txtSellingPriceIn, QStringLiteral("Invalid In-patient selling price..."), false},
                           {txtSellingPriceOut, QStringLiteral("Invalid out-patient selling price..."), false},
                           {txtMinimumStockLevel, QStringLiteral("Invalid Minimum Stock Level..."), false},
                           {txtAverageConsumption, QStringLiteral("Invalid Average Consumption..."), false},
                           {txtFloor, QStringLiteral("Floor entry is not a valid number."), true},
                           {txtCeiling, QStringLiteral("Ceiling entry is not a valid number."), true},
                           {txtAdsStock, QStringLiteral("ADS Stock entry is not a valid number."), true}};
    // The company list cost box is checked only at KOVA, where it is shown.
    if (atSite("KOVA"))
        boxes.append({txtLC, QStringLiteral("Invalid list cost value..."), false});
    for (const NumberBox& b : boxes) {
        // A box no check saw as it was left (ADS stock has none) may hold a
        // figure past what is stored.
        if (!forms::storableNumber(b.box->text(), forms::NumberRule::Any, b.emptyIsZero)) {
            // A hidden box cannot take the focus; the message says which it is.
            app::Prompt::message(b.message, {}, app::Prompt::Icon::Critical, app::Prompt::Buttons::Ok, this);
            if (b.box->isVisible() && b.box->isEnabled())
                b.box->setFocus();
            return false;
        }
    }
    // Compared only when both are ticked; equal values fail too: floor 5 with ceiling 5 is
    // refused.
    if (chkFloor->isChecked() && chkCeiling->isChecked() && boxNumber(txtFloor->text()) >= boxNumber(txtCeiling->text())) {
        app::Prompt::message(QStringLiteral("Ceiling value must not be less than or equal to Floor."),
                             QStringLiteral("MESSAGE"), app::Prompt::Icon::Information, app::Prompt::Buttons::Ok, this);
        return false;
    }
    // Stays false if the price check throws, and guarded then returns false as well.
    bool pricesOk = false;
    if (!app::guarded([&] { pricesOk = checkNewItemPrices(); }, {}, this))
        return false;
    return pricesOk;
}

void frmBuildProductDept::writeRecord()
{
    ItemAtLocation item;
    item.locationId = locationId();
    item.itemId = txtCode->text();
    item.markupIn = boxNumber(txtMarkupIn->text());
    item.markupOut = boxNumber(txtMarkupOut->text());
    // At KOVA the markups are marked as five-decimal.
    item.fiveDecimalMarkups = atSite("KOVA");
    item.priceIn = boxMoney(txtSellingPriceIn->text());
    item.priceOut = boxMoney(txtSellingPriceOut->text());
    item.averageCost = boxMoney(txtAverageCost->text());
    item.minStockLevel = boxNumber(txtMinimumStockLevel->text());
    item.aveConsumption = boxNumber(txtAverageConsumption->text());
    // Active (first status button) saves 0; otherwise 1.
    item.itemStatus = optStatus[0]->isChecked() ? 0 : 1;
    item.glCode = txtGLCode->text();
    item.isFloor = chkFloor->isChecked();
    item.isCeiling = chkCeiling->isChecked();
    item.floor = boxNumber(txtFloor->text());
    item.ceiling = boxNumber(txtCeiling->text());
    item.isADSStock = chkADSStock->isChecked();
    item.adsStock = boxNumber(txtAdsStock->text());
    item.transCode = txtItemID->text();
    // Stored as 1 or 0.
    item.isConvenience = chkConvenience->isChecked() ? 1 : 0;
    item.withVAT = chkVAT->isChecked();
    // The company list cost and cabinet are filled only at the sites that show them.
    if (atSite("KOVA"))
        item.companyListCost = boxNumber(txtLC->text());
    if (atSite("TELP"))
        item.cabinetId = app::comboCode(cboCabinet);
    // The master's list cost and packing are passed as shown; effectivePacking's result is cut to
    // an int, so 12.0 gives 12.
    item.shownListCost = boxNumber(txtListCost->text());
    item.packing = int(app::effectivePacking(boxNumber(txtPacking->text())));
    // The version and prices as loaded, or none for a new item.
    item.loaded = loaded_;

    // Empty when no user is signed in; the code is trimmed.
    const QString user = app::session().CurrentUser ? app::session().CurrentUser->EmployeeCode().trimmed() : QString();
    saveItemAtLocation(connection(), item, user);
    // Committed: a user log that cannot be written does not undo the save.
    const QString line = QStringLiteral("Save Add/Edit Inventory Location, Item:%1-%2")
                             .arg(txtProductName->text(), txtProductDesc->text());
    app::quietly([&] { app::SaveUserLog(line); }, "user log");
}

} // namespace items
