// The controls of the product master window and their places.
#include "items/BarcodeView.h"
#include "items/frmBuildProduct.h"
#include "items/window_helpers.h"
#include "app/forms/form_helpers.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace items {

using forms::newBox;
using forms::newButton;
using forms::newCaption;
using forms::newCheck;

namespace {

// The object name lets findChildren and name look-ups find the combo. The minimum contents length
// of 18 keeps the combo wide even before its list is filled.
QComboBox* newCombo(const char* name)
{
    auto* combo = new QComboBox;
    combo->setObjectName(QLatin1String(name));
    combo->setMinimumContentsLength(18);
    return combo;
}

// The object name is set only when one is given; the HMO, Belvora and OT frames pass an empty
// caption instead.
QGroupBox* group(const QString& caption, const QString& name = {})
{
    auto* g = new QGroupBox(caption);
    if (!name.isEmpty())
        g->setObjectName(name);
    return g;
}

// An empty caption adds the field with no label in front of it.
QFormLayout* form(QGroupBox* box, const QList<QPair<QString, QWidget*>>& rows)
{
    auto* f = new QFormLayout(box);
    for (const auto& [caption, field] : rows)
        f->addRow(caption.isEmpty() ? nullptr : newCaption(caption), field);
    return f;
}

} // namespace

// Creates and names the controls but places none of them in the edit tab, so layOutControls must
// run after this. The one exception is the Belvora check box, which goes under the listing grid.
void frmBuildProduct::buildControls()
{
    chkDisplayBelvora = newCheck(QStringLiteral("chkDisplayBelvora"), QStringLiteral("Display Belvora Records"));
    // The listing grid's parent must already have a QVBoxLayout, because qobject_cast gives null
    // for any other layout.
    qobject_cast<QVBoxLayout*>(grdListing->parentWidget()->layout())->addWidget(chkDisplayBelvora);
    // Each click reloads the listing, whether the box was ticked or cleared.
    connect(chkDisplayBelvora, &QCheckBox::clicked, this, [this] { LoadList(); });

    // No new box is made: txtProductName is the base class's description box, renamed, so both
    // pointers refer to one widget.
    txtProductName = txtDescription;
    txtProductName->setObjectName(QStringLiteral("txtProductName"));
    txtProductDesc = newBox(QStringLiteral("txtProductDesc"));
    txtOldItemID = newBox(QStringLiteral("txtOldItemID"));
    txtBrandName = newBox(QStringLiteral("txtBrandName"));
    txtGLCode = newBox(QStringLiteral("txtGLCode"));
    txtDOHCode = newBox(QStringLiteral("txtDOHCode"));
    txtSupplierCode = newBox(QStringLiteral("txtSupplierCode"));
    txtSupplierName = newBox(QStringLiteral("txtSupplierName"), 0, true);
    txtUOMCode = newBox(QStringLiteral("txtUOMCode"), 10);
    txtUOMDesc = newBox(QStringLiteral("txtUOMDesc"), 0, true);
    txtManufacturer = newBox(QStringLiteral("txtManufacturer"));
    txtManufacturerName = newBox(QStringLiteral("txtManufacturerName"), 0, true);
    txtGroupCode = newBox(QStringLiteral("txtGroupCode"), 10);
    txtGroupDescription = newBox(QStringLiteral("txtGroupDescription"), 0, true);
    // Supplier and group names run to some thirty capitals.
    for (QLineEdit* name : {txtSupplierName, txtUOMDesc, txtManufacturerName, txtGroupDescription}) {
        lockBox(name, true);
        showNameWhole(name, 34);
    }
    // Buttons get the names "cmdSearch(0)" to "cmdSearch(3)". Their order is supplier, unit,
    // manufacturer, group, the same order as the rows in layOutControls.
    for (int i = 0; i < 4; ++i)
        cmdSearch[i] = newButton(QStringLiteral("cmdSearch(%1)").arg(i), QStringLiteral("..."));

    txtMarkupIn = newBox(QStringLiteral("txtMarkupIn"), 15);
    txtMarkupOut = newBox(QStringLiteral("txtMarkupOut"), 15);
    txtListCost = newBox(QStringLiteral("txtListCost"), 15);
    txtPacking = newBox(QStringLiteral("txtPacking"), 9);
    txtAverageCost = newBox(QStringLiteral("txtAverageCost"), 15);
    txtDownTime = newBox(QStringLiteral("txtDownTime"), 8);

    cboClass = newCombo("cboClass");
    cboCategory = newCombo("cboCategory");
    cboSubClass = newCombo("cboSubClass");
    cboAntibioticClass = newCombo("cboAntibioticClass");
    cboKitType = newCombo("cboKitType");
    cboPrescription = newCombo("cboPrescription");
    txtGenericName = newBox(QStringLiteral("txtGenericName"), 0, true);
    txtGenericClass = newBox(QStringLiteral("txtGenericClass"), 0, true);
    lockBox(txtGenericName, true);
    lockBox(txtGenericClass, true);

    // The tagging options are built as Essential, Non-Critical, Critical. This order is what makes
    // tag indexes 0 to 2 in loadRecord pick the right option.
    tagGroup_ = new QButtonGroup(this);
    forms::newOptions(QStringLiteral("optTagging"),
                          {QStringLiteral("Essential"), QStringLiteral(" Non-Critical"), QStringLiteral("Critical")},
                          optTagging, tagGroup_);
    chkEndorse = newCheck(QStringLiteral("chkEndorse"), QStringLiteral("Endorsement Medicine?"));
    chkBP = newCheck(QStringLiteral("chkBP"), QStringLiteral("&By Product"));
    chkLOT = newCheck(QStringLiteral("chkLOT"), QStringLiteral("&With LOT Number"));
    chkSD = newCheck(QStringLiteral("chkSD"), QStringLiteral("&Senior Citizen Discount"));
    chkRefrigerated = newCheck(QStringLiteral("chkRefrigerated"), QStringLiteral("Refrigerated Drug"));
    chkHighAlert = newCheck(QStringLiteral("chkHighAlert"), QStringLiteral("High Alert Drug"));
    chkWithContract = newCheck(QStringLiteral("chkWithContract"), QStringLiteral("&With Contract"));
    txtDueDate = newBox(QStringLiteral("txtDueDate"));
    // Two digits, two digits, four digits, with a space as the blank character, to fit the
    // MM/dd/yyyy text that loadRecord writes.
    txtDueDate->setInputMask(QStringLiteral("99/99/9999; "));
    chkIncludeInMaster =
        newCheck(QStringLiteral("chkIncludeInMaster"), QStringLiteral("Include in Master Inventory Report"));

    // The HMO and Belvora frames have no caption; the check box inside each one names it.
    frmHMO = group({}, QStringLiteral("frmHMO"));
    chkHMO = newCheck(QStringLiteral("chkHMO"), QStringLiteral("HMO Item"));
    lblHMOMarkUp = newCaption({});
    lblHMOMarkUp->setObjectName(QStringLiteral("lblHMOMarkUp"));
    frmBelvora = group({}, QStringLiteral("frmBelvora"));
    chkBelvora = newCheck(QStringLiteral("chkBelvora"), QStringLiteral("Belvora Item"));
    lblBelvoraMarkup = newCaption({});
    lblBelvoraMarkup->setObjectName(QStringLiteral("lblBelvoraMarkup"));

    fraMedicare = group(QStringLiteral("&Medicare Type"), QStringLiteral("fraMedicare"));
    chkMedicare = newCheck(QStringLiteral("chkMedicare"), QStringLiteral("Medicare"));
    chkNonMedicare = newCheck(QStringLiteral("chkNonMedicare"), QStringLiteral("Non Medicare"));
    // The type options are RB, PH, NM, OT. showMedicare indexes this array through
    // medicareTypeOption.
    typeGroup_ = new QButtonGroup(this);
    forms::newOptions(QStringLiteral("optMT"),
                          {QStringLiteral("RB"), QStringLiteral("PH"), QStringLiteral("NM"), QStringLiteral("OT")}, optMT,
                          typeGroup_);
    // The category frame is made here but placed inside the Medicare frame by layOutControls.
    // clearRecord disables it.
    fraOT = group({}, QStringLiteral("fraOT"));
    categoryGroup_ = new QButtonGroup(this);
    forms::newOptions(QStringLiteral("optOT"),
                          {QStringLiteral("XR/LB"), QStringLiteral("Supplies"), QStringLiteral("Others")}, optOT,
                          categoryGroup_);

    // The group makes Amount and Percentage exclusive. clearRecord uses it to clear both options
    // together.
    discountGroup_ = new QButtonGroup(this);
    optAmount = new QRadioButton(QStringLiteral("Amount"));
    optAmount->setObjectName(QStringLiteral("optAmount"));
    optPercent = new QRadioButton(QStringLiteral("Percentage"));
    optPercent->setObjectName(QStringLiteral("optPercent"));
    discountGroup_->addButton(optAmount);
    discountGroup_->addButton(optPercent);
    txtValue = newBox(QStringLiteral("txtValue"), 12);
    dtpExpiry = forms::newDateBox(QStringLiteral("dtpExpiry"));
    txtFixedPrice = newBox(QStringLiteral("txtFixedPrice"), 15);
    txtFixedCharge = newBox(QStringLiteral("txtFixedCharge"), 15);
    txtFixedEmp = newBox(QStringLiteral("txtFixedEmp"), 15);
    txtQty = newBox(QStringLiteral("txtQty"), 10);

    // Each pair holds the address of a member pointer, so one loop can create ten boxes and store
    // each in its own field.
    const QList<QPair<QLineEdit**, const char*>> drugInformation{
        {&txtIndication, "txtIndication"}, {&txtDosage, "txtDosage"},         {&txtAdvReac, "txtAdvReac"},
        {&txtSpecPrec, "txtSpecPrec"},     {&txtPreg, "txtPreg"},             {&txtInteraction, "txtInteraction"},
        {&txtReconstitution, "txtReconstitution"}, {&txtPrePostAdv, "txtPrePostAdv"},
        {&txtStability, "txtStability"},   {&txtStorage, "txtStorage"}};
    for (const auto& [box, name] : drugInformation)
        *box = newBox(QLatin1String(name));

    fraPharmaForm = group(QStringLiteral("Pharmaceutical Form"), QStringLiteral("fraPharmaForm"));
    txtPharmaForm = newBox(QStringLiteral("txtPharmaForm"));
    fraMDRP = group(QStringLiteral("MDRP Drug"), QStringLiteral("fraMDRP"));
    txtMDRP = newBox(QStringLiteral("txtMDRP"), 15);

    txtBarCode = newBox(QStringLiteral("txtBarCode"));
    // Ties each listed box to its tbInvMaster column by name. Boxes not listed here, such as the
    // money and code boxes, get no limit from this call.
    forms::limitToColumns(
        QStringLiteral("tbInvMaster"),
        {{txtProductDesc, QStringLiteral("ItemDesc")}, {txtOldItemID, QStringLiteral("OldItemID")},
         {txtBrandName, QStringLiteral("BrandName")}, {txtGLCode, QStringLiteral("GLCode")},
         {txtDOHCode, QStringLiteral("DOHCode")}, {txtSupplierCode, QStringLiteral("SupplierID")},
         {txtManufacturer, QStringLiteral("ManufacturerID")}, {txtIndication, QStringLiteral("Indication")},
         {txtDosage, QStringLiteral("Dosage")}, {txtSpecPrec, QStringLiteral("SpecPrec")},
         {txtAdvReac, QStringLiteral("AdvReac")}, {txtInteraction, QStringLiteral("Interaction")},
         {txtPreg, QStringLiteral("Preg")}, {txtPrePostAdv, QStringLiteral("PrePostAdv")},
         {txtReconstitution, QStringLiteral("Reconstitution")}, {txtStability, QStringLiteral("Stability")},
         {txtStorage, QStringLiteral("Storage")}, {txtPharmaForm, QStringLiteral("PharmaForm")},
         {txtBarCode, QStringLiteral("BarCode")}});
    fraBarcode = group(QStringLiteral("BarCode"), QStringLiteral("fraBarcode"));
    // The barcode view shows the code set by loadRecord; clearRecord empties it.
    barcode = new BarcodeView;
    cmdPrintBar = newButton(QStringLiteral("cmdPrintBar"), QStringLiteral("Print"));
}

// Builds the groups as locals and places them on one panel. Only that panel is handed to
// layOutEdit. The panel grid has three columns and four rows.
void frmBuildProduct::layOutControls()
{
    auto* identity = group(QStringLiteral("Product"));
    form(identity, {{QStringLiteral("Product Code"), txtCode},
                    {QStringLiteral("Product Name"), txtProductName},
                    {QStringLiteral("Description"), txtProductDesc},
                    {QStringLiteral("Brand Name"), txtBrandName},
                    {QStringLiteral("Old Code"), txtOldItemID},
                    {QStringLiteral("Account Code"), txtGLCode},
                    {QStringLiteral("DOH Item Code"), txtDOHCode},
                    {QStringLiteral("Generic Name"), txtGenericName},
                    {QStringLiteral("Therapeutic Class"), txtGenericClass}});

    auto* codes = group(QStringLiteral("Supplier and Unit"));
    form(codes, {{QStringLiteral("Supplier"), inRow({txtSupplierCode, cmdSearch[0], txtSupplierName})},
                 {QStringLiteral("Unit of Measure"), inRow({txtUOMCode, cmdSearch[1], txtUOMDesc})},
                 {QStringLiteral("Manufacturer"), inRow({txtManufacturer, cmdSearch[2], txtManufacturerName})},
                 {QStringLiteral("Group Type"), inRow({txtGroupCode, cmdSearch[3], txtGroupDescription})},
                 {QStringLiteral("Product Class"), cboClass},
                 {QStringLiteral("Category"), cboCategory},
                 {QStringLiteral("Sub Class"), cboSubClass},
                 {QStringLiteral("Antibiotic Class"), cboAntibioticClass},
                 {QStringLiteral("Kit Type"), cboKitType},
                 {QStringLiteral("Prescription"), cboPrescription}});

    auto* costs = group(QStringLiteral("Costs"));
    form(costs, {{QStringLiteral("Markup: In-patient"), inRow({txtMarkupIn, newCaption(QStringLiteral("%"))})},
                 {QStringLiteral("Out-patient"), inRow({txtMarkupOut, newCaption(QStringLiteral("%"))})},
                 {QStringLiteral("List Cost"), txtListCost},
                 {QStringLiteral("Packing"), txtPacking},
                 {QStringLiteral("Average Cost"), txtAverageCost},
                 {QStringLiteral("Down Time"), txtDownTime}});

    auto* status = group(QStringLiteral("Status"));
    (new QHBoxLayout(status))->addWidget(inRow({optStatus[0], optStatus[1]}));
    auto* tagging = group(QStringLiteral("Tagging"));
    (new QHBoxLayout(tagging))->addWidget(inRow({optTagging[0], optTagging[1], optTagging[2]}));
    auto* flags = group(QStringLiteral("Flags"));
    auto* flagGrid = new QGridLayout(flags);
    // Two flags go in each row, at row i/2 and column i%2. For example, chkIncludeInMaster at i=6
    // lands in row 3, column 0. The contract row then takes row 4 across both columns.
    const QList<QWidget*> flagBoxes{chkEndorse, chkBP, chkLOT, chkSD, chkRefrigerated, chkHighAlert, chkIncludeInMaster};
    for (int i = 0; i < flagBoxes.size(); ++i)
        flagGrid->addWidget(flagBoxes[i], i / 2, i % 2);
    flagGrid->addWidget(inRow({chkWithContract, txtDueDate}), 4, 0, 1, 2);

    (new QHBoxLayout(frmHMO))->addWidget(inRow({chkHMO, newCaption(QStringLiteral("Markup:")), lblHMOMarkUp}));
    (new QHBoxLayout(frmBelvora))->addWidget(inRow({chkBelvora, newCaption(QStringLiteral("Markup:")), lblBelvoraMarkup}));
    (new QHBoxLayout(fraOT))->addWidget(inRow({optOT[0], optOT[1], optOT[2]}));
    // Top to bottom: the Medicare and Non Medicare boxes, the four type options, then the category
    // frame.
    auto* medicare = new QVBoxLayout(fraMedicare);
    medicare->addWidget(inRow({chkMedicare, chkNonMedicare}));
    medicare->addWidget(inRow({optMT[0], optMT[1], optMT[2], optMT[3]}));
    medicare->addWidget(fraOT);

    auto* corner = group(QStringLiteral("Manufacturer's Corner"));
    auto* discount = group(QStringLiteral("DISCOUNT"));
    auto* expiry = group(QStringLiteral("Expiry Date"));
    (new QHBoxLayout(expiry))->addWidget(dtpExpiry);
    // The expiry group is nested inside the DISCOUNT group, below the discount options and value.
    auto* discountLayout = new QVBoxLayout(discount);
    discountLayout->addWidget(inRow({optAmount, optPercent, txtValue}));
    discountLayout->addWidget(expiry);
    auto* fixed = group(QStringLiteral("FIXED PRICE"));
    form(fixed, {{QStringLiteral("Cash"), txtFixedPrice},
                 {QStringLiteral("Charge"), txtFixedCharge},
                 {QStringLiteral("Employee"), txtFixedEmp}});
    auto* quantity = group(QStringLiteral("QTY ALLOWED"));
    (new QHBoxLayout(quantity))->addWidget(txtQty);
    // The discount, fixed price and quantity groups sit side by side in Manufacturer's Corner.
    auto* cornerLayout = new QHBoxLayout(corner);
    cornerLayout->addWidget(discount);
    cornerLayout->addWidget(fixed);
    cornerLayout->addWidget(quantity);

    (new QHBoxLayout(fraPharmaForm))->addWidget(txtPharmaForm);
    (new QHBoxLayout(fraMDRP))->addWidget(inRow({newCaption(QStringLiteral("Price:")), txtMDRP}));
    auto* barcodeLayout = new QVBoxLayout(fraBarcode);
    barcodeLayout->addWidget(inRow({newCaption(QStringLiteral("Bar Code")), txtBarCode, cmdPrintBar}));
    // The barcode picture is centred under the row holding the code box and the Print button.
    barcodeLayout->addWidget(barcode, 0, Qt::AlignHCenter);

    auto* information = group(QStringLiteral("Drug Information"));
    auto* infoGrid = new QGridLayout(information);
    const QList<QPair<QString, QLineEdit*>> infoBoxes{
        {QStringLiteral("Indication"), txtIndication},         {QStringLiteral("Dosage"), txtDosage},
        {QStringLiteral("Adverse Reaction"), txtAdvReac},      {QStringLiteral("Special Prec."), txtSpecPrec},
        {QStringLiteral("Preg. Safety Ind."), txtPreg},        {QStringLiteral("Interaction"), txtInteraction},
        {QStringLiteral("Reconstitution"), txtReconstitution}, {QStringLiteral("Pre and Post Pran Adv."), txtPrePostAdv},
        {QStringLiteral("Stability"), txtStability},           {QStringLiteral("Storage"), txtStorage}};
    // Captions go in even columns and their boxes in the next column, two pairs to a row. For
    // example, i=3 (Special Prec.) lands in row 1, with its caption in column 2 and its box in
    // column 3.
    for (int i = 0; i < infoBoxes.size(); ++i) {
        infoGrid->addWidget(newCaption(infoBoxes[i].first), i / 2, (i % 2) * 2);
        infoGrid->addWidget(infoBoxes[i].second, i / 2, (i % 2) * 2 + 1);
    }

    auto* panel = new QWidget;
    auto* grid = new QGridLayout(panel);
    // Zero margins let the panel's groups line up with the edges of the edit tab.
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(identity, 0, 0);
    grid->addWidget(codes, 0, 1);
    auto* third = new QVBoxLayout;
    third->addWidget(costs);
    third->addWidget(status);
    third->addWidget(tagging);
    // The third column of row 0 stacks Costs, Status and Tagging in one vertical layout.
    grid->addLayout(third, 0, 2);
    grid->addWidget(flags, 1, 0);
    grid->addWidget(fraMedicare, 1, 1);
    auto* sites = new QVBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(frmHMO), static_cast<QWidget*>(frmBelvora),
                       static_cast<QWidget*>(fraPharmaForm), static_cast<QWidget*>(fraMDRP)})
        sites->addWidget(w);
    // The HMO, Belvora, pharmaceutical form and MDRP frames are stacked in column 2 of row 1.
    grid->addLayout(sites, 1, 2);
    // Manufacturer's Corner spans columns 0 and 1 of row 2, and Drug Information spans all three
    // columns of row 3.
    grid->addWidget(corner, 2, 0, 1, 2);
    grid->addWidget(fraBarcode, 2, 2);
    grid->addWidget(information, 3, 0, 1, 3);
    layOutEdit({{nullptr, {panel}}});
}

} // namespace items
