/*
 * Edits suppliers in a build-file window. The constructor creates the boxes, an exclusive
 * three-way supplier-type group, the ordering-period boxes and a days row shown at one site, and
 * hooks a terms check to the terms box and its "..." button. The terms check uses termsAccepted_,
 * the last text it accepted, and termsLookup_, a one-call flag set by the button; it looks up
 * clsTerms and writes the code and description back. loadRecord fills the form and sets
 * termsAccepted_. checkRecord reruns the terms check only for changed text and then checks the
 * periods. writeRecord builds a clsSupplier and calls Update.
 */
#include "reference/frmBuildSupplier.h"

#include "app/ErrorHandling.h"
#include "app/Session.h"
#include "model/clsSupplier.h"
#include "app/forms/ValidateOnLeave.h"
#include "app/forms/entry_rules.h"
#include "app/forms/form_helpers.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

namespace reference {

namespace {

// Window shape: caption, size and position in twips, a visible Print button, a search that does
// not move focus to the grid, and the table and column of the supplier name.
const forms::BuildFileWindow::Shape SupplierShape{.caption = QStringLiteral("Build File (Supplier)"),
                                           .widthTwips = 10485,
                                           .heightTwips = 7395,
                                           .leftTwips = 100,
                                           .topTwips = 100,
                                           .print = forms::BuildFileWindow::PrintButton::Visible,
                                           .searchFocusesGrid = false,
                                           .descriptionTable = QStringLiteral("tbInvSupplier"),
                                           .descriptionColumn = QStringLiteral("SupplierName")};

// Reads the session's ClientName on every call.
bool atKova()
{
    return app::session().hospital.ClientName == QLatin1String("KOVA");
}

// The ordering parameters: a number of months or days, 0 when left empty.
std::optional<double> period(const QLineEdit* box)
{
    // Returns no value for negative or non-numeric text. checkRecord refuses such text, and
    // writeRecord dereferences the result only after those checks pass.
    return forms::checkedNumber(box->text(), forms::NumberRule::NotNegative, true);
}

// Puts the widgets side by side in a frame with zero margins.
QWidget* row(const QList<QWidget*>& widgets)
{
    auto* frame = new QWidget;
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : widgets)
        layout->addWidget(w);
    return frame;
}

} // namespace

frmBuildSupplier::frmBuildSupplier(QWidget* parent) : forms::BuildFileWindow(SupplierShape, parent)
{
    setObjectName(QStringLiteral("frmBuildSupplier"));
    chkFree = forms::newCheck(QStringLiteral("chkFree"), QStringLiteral("Free Goods Supplier"));
    txtContact = forms::newBox(QStringLiteral("txtContact"));
    txtAddress1 = forms::newBox(QStringLiteral("txtAddress1"));
    txtAddress2 = forms::newBox(QStringLiteral("txtAddress2"));
    txtAddress3 = forms::newBox(QStringLiteral("txtAddress3"));
    txtTelNum = forms::newBox(QStringLiteral("txtTelNum"));
    txtTermCode = forms::newBox(QStringLiteral("txtTermCode"));
    Command1 = forms::newButton(QStringLiteral("Command1"), QStringLiteral("..."));
    Command1->setStyleSheet(QStringLiteral("font-weight: bold;"));
    txtTermDesc = forms::newBox(QStringLiteral("txtTermDesc"), 0, true);
    // A QButtonGroup is exclusive by default, so only one of the three type options can be checked
    // at a time.
    typeGroup_ = new QButtonGroup(this);
    forms::newOptions(QStringLiteral("optSupplierType"),
               {QStringLiteral("Regular "), QStringLiteral("Outside"), QStringLiteral("Miscellaneous")},
               optSupplierType, typeGroup_);
    txtDelivery = forms::newBox(QStringLiteral("txtDelivery"), 10);
    txtSSL = forms::newBox(QStringLiteral("txtSSL"), 10);
    txtDTdays = forms::newBox(QStringLiteral("txtDTdays"), 10);
    // Holds the delivery-days box. The frame is hidden below and shown by onLoad at one site only.
    frmCeilingDays = row({forms::newCaption(QStringLiteral("Buffer"), QStringLiteral("blue"), true),
                          forms::newCaption(QStringLiteral("Delivery time"), QStringLiteral("red")), txtDTdays,
                          forms::newCaption(QStringLiteral("days"))});
    frmCeilingDays->setObjectName(QStringLiteral("frmCeilingDays"));
    chkVAT = forms::newCheck(QStringLiteral("chkVAT"), QStringLiteral("VAT Supplier"));
    txtDOHSupplierCode = forms::newBox(QStringLiteral("txtDOHSupplierCode"));
    // Ties each box to the tbInvSupplier column it is saved to.
    forms::limitToColumns(QStringLiteral("tbInvSupplier"),
                          {{txtContact, QStringLiteral("ContactPerson")}, {txtAddress1, QStringLiteral("Address1")},
                           {txtAddress2, QStringLiteral("Address2")}, {txtAddress3, QStringLiteral("Address3")},
                           {txtTelNum, QStringLiteral("TelNum")}, {txtDOHSupplierCode, QStringLiteral("DOHSupplierCode")}});

    layOutEdit({codeRow(QStringLiteral("Supplier Code")),
                {nullptr, {chkFree}},
                descriptionRow(QStringLiteral("Supplier Name")),
                {forms::newCaption(QStringLiteral("Contact Person")), {txtContact}},
                {forms::newCaption(QStringLiteral("Address")), {txtAddress1}},
                {nullptr, {txtAddress2}},
                {nullptr, {txtAddress3}},
                {forms::newCaption(QStringLiteral("Telephone #")), {txtTelNum}},
                {forms::newCaption(QStringLiteral("Terms")), {txtTermCode, Command1, txtTermDesc}},
                {forms::newCaption(QStringLiteral("Supplier Type")),
                 {row({optSupplierType[0], optSupplierType[1], optSupplierType[2]})}},
                {forms::newCaption(QStringLiteral("Delivery time"), QStringLiteral("red")),
                 {txtDelivery, forms::newCaption(QStringLiteral("months")),
                  forms::newCaption(QStringLiteral("Ceiling Buffer"), QStringLiteral("red")), txtSSL,
                  forms::newCaption(QStringLiteral("months"))}},
                {nullptr, {frmCeilingDays}},
                statusRow(),
                {nullptr, {chkVAT}},
                {forms::newCaption(QStringLiteral("DOH Supplier Code")), {txtDOHSupplierCode}}});
    // Stays hidden until onLoad decides by site.
    frmCeilingDays->hide();

    // Switching tabs or cancelling abandons a terms code without checking it.
    termsCheck_ = forms::ValidateOnLeave::installOn(txtTermCode, [this] { return validateTerms(); },
                                             {cmdCancel, tabBuildFile->tabBar()});
    // The flag makes the next check search with empty text instead of the typed code. Focus goes
    // to the box first, so a failed check leaves focus there.
    connect(Command1, &QPushButton::clicked, this, [this] {
        termsLookup_ = true;
        txtTermCode->setFocus();
        termsCheck_->validate();
    });
}

// The message shown when the supplier name is left blank.
QString frmBuildSupplier::blankDescriptionMessage() const
{
    return QStringLiteral("Invalid Supplier Name...");
}

void frmBuildSupplier::onLoad()
{
    // Clears any lookup request left from an earlier use of the window.
    termsLookup_ = false;
    frmCeilingDays->setVisible(atKova());
}

forms::Listing frmBuildSupplier::listing(const db::Dialect& dialect, const forms::ListFilter& filter) const
{
    // Type 'O' lists as Outside and 'M' as Miscellaneous; any other value lists as Regular. The
    // left join keeps suppliers that have no terms, with an empty Terms column.
    return forms::listingOf(dialect,
                     QStringLiteral("SELECT A.SupplierID AS Code, A.SupplierName, "
                                    "CASE A.SupplierType WHEN 'O' THEN 'Outside' WHEN 'M' THEN 'Miscellaneous' "
                                    "ELSE 'Regular' END AS SupplierType, "
                                    "CASE WHEN A.Status = 'I' THEN 'Inactive' ELSE 'Active' END AS Status, "
                                    "A.Address1, A.Address2, A.Address3, B.Terms "
                                    "FROM tbInvSupplier A LEFT OUTER JOIN tbInvTerms B ON A.TermsID = B.TermsID"),
                     QStringLiteral("A.SupplierName"), QStringLiteral("A.SupplierID"), QStringLiteral("A.Status"),
                     filter,
                     {QStringLiteral("Code"), QStringLiteral("Supplier Name/Description"),
                      QStringLiteral("Supplier Type"), QStringLiteral("Status"), QStringLiteral("Address1"),
                      QStringLiteral("Address2"), QStringLiteral("Address3"), QStringLiteral("Terms")});
}

// termsAccepted_ becomes empty, so the cleared terms box counts as already checked.
void frmBuildSupplier::clearRecord()
{
    forms::BuildFileWindow::clearRecord();
    for (QLineEdit* box : {txtContact, txtAddress1, txtAddress2, txtAddress3, txtTelNum, txtTermCode, txtTermDesc,
                           txtDelivery, txtSSL, txtDTdays, txtDOHSupplierCode})
        box->clear();
    chkFree->setChecked(false);
    chkVAT->setChecked(false);
    forms::clearOptions(typeGroup_);
    termsLookup_ = false;
    termsAccepted_.clear();
}

void frmBuildSupplier::showNewRecord()
{
    forms::BuildFileWindow::showNewRecord();
    // New suppliers default to Regular.
    optSupplierType[0]->setChecked(true);
}

bool frmBuildSupplier::loadRecord(const QString& key)
{
    model::clsSupplier supplier;
    supplier.ActiveConnection = &connection();
    if (!supplier.LoadSupplier(key))
        return false;
    ShownVersion = supplier.RowVersion;
    txtCode->setText(supplier.SupplierID);
    forms::showWhole(txtDescription, supplier.SupplierName);
    forms::showWhole(txtAddress1, supplier.Address1);
    forms::showWhole(txtAddress2, supplier.Address2);
    forms::showWhole(txtAddress3, supplier.Address3);
    const std::shared_ptr<model::clsTerms> terms = supplier.Terms();
    // Terms code 0 is shown as an empty box; writeRecord turns an empty box back into 0.
    txtTermCode->setText(terms->Code == 0 ? QString() : QString::number(terms->Code));
    txtTermDesc->setText(terms->Description());
    // Records the shown code as accepted, so leaving it unchanged runs no lookup.
    termsAccepted_ = txtTermCode->text();
    showStatus(supplier.Status);
    // 'O' selects option 1, 'M' option 2, and any other value selects Regular.
    optSupplierType[supplier.SupplierType == QLatin1String("O")   ? 1
                    : supplier.SupplierType == QLatin1String("M") ? 2
                                                                  : 0]
        ->setChecked(true);
    forms::showWhole(txtTelNum, supplier.TelNum);
    chkFree->setChecked(supplier.FreeGoods);
    chkVAT->setChecked(supplier.VATSupplier);
    forms::showWhole(txtContact, supplier.ContactPerson);
    forms::showWhole(txtSSL, forms::plainNumber(supplier.SSL));
    forms::showWhole(txtDelivery, forms::plainNumber(supplier.DT));
    forms::showWhole(txtDOHSupplierCode, supplier.DOHSupplierCode);
    // The delivery days are shown only at the site where their row is visible.
    if (atKova())
        forms::showWhole(txtDTdays, forms::plainNumber(supplier.DTDay));
    return true;
}

bool frmBuildSupplier::validateTerms()
{
    const QString text = txtTermCode->text();
    // The flag is read and cleared before anything else, so it applies to this one call only.
    const bool lookup = termsLookup_;
    termsLookup_ = false;
    // Unchanged text passes without a query.
    if (!lookup && text == termsAccepted_)
        return true;
    // An empty code clears the description and is accepted.
    if (!lookup && text.trimmed().isEmpty()) {
        txtTermDesc->clear();
        termsAccepted_ = text;
        return true;
    }
    model::clsTerms terms;
    terms.ActiveConnection = &connection();
    bool found = false;
    // The button's lookup searches with an empty string; a typed code is searched as typed. Errors
    // are handled by app::guarded, which leaves found false.
    app::guarded([&] { found = terms.SearchTerms(lookup ? QString() : text); }, {}, this);
    // Returning false keeps the check failing, so the box does not accept the text.
    if (!found)
        return false;
    // Writes the found code back in its plain form, so a typed " 3" becomes "3", and accepts that
    // text.
    txtTermCode->setText(QString::number(terms.Code));
    txtTermDesc->setText(terms.Description());
    termsAccepted_ = txtTermCode->text();
    return true;
}

QString frmBuildSupplier::supplierType() const
{
    // Miscellaneous is tested first, then Outside. Anything else, including no option checked, is
    // saved as "R".
    if (optSupplierType[2]->isChecked())
        return QStringLiteral("M");
    return optSupplierType[1]->isChecked() ? QStringLiteral("O") : QStringLiteral("R");
}

bool frmBuildSupplier::checkRecord()
{
    // The terms are checked again only when the text differs from the last accepted text.
    if (txtTermCode->text() != termsAccepted_ && !termsCheck_->validate())
        return false;
    // Both periods must be numbers that are not negative.
    if (!period(txtDelivery))
        return refuse(txtDelivery, QStringLiteral("Invalid Delivery time..."));
    if (!period(txtSSL))
        return refuse(txtSSL, QStringLiteral("Invalid Ceiling Buffer..."));
    if (atKova() && !period(txtDTdays))
        return refuse(txtDTdays, QStringLiteral("Invalid Delivery time..."));
    return true;
}

void frmBuildSupplier::writeRecord()
{
    model::clsSupplier supplier;
    supplier.ActiveConnection = &connection();
    supplier.RowVersion = ShownVersion;
    supplier.SupplierID = txtCode->text();
    supplier.SupplierName = txtDescription->text();
    supplier.Address1 = txtAddress1->text();
    supplier.Address2 = txtAddress2->text();
    supplier.Address3 = txtAddress3->text();
    supplier.Status = status();
    supplier.SupplierType = supplierType();
    // toInt of an empty string gives 0, which loadRecord shows as an empty box.
    supplier.Terms()->Code = txtTermCode->text().trimmed().toInt(); // a checked code, or none
    supplier.TelNum = txtTelNum->text();
    supplier.FreeGoods = chkFree->isChecked();
    supplier.VATSupplier = chkVAT->isChecked();
    supplier.ContactPerson = txtContact->text();
    supplier.SSL = *period(txtSSL);
    supplier.DT = *period(txtDelivery);
    supplier.DOHSupplierCode = txtDOHSupplierCode->text();
    // The delivery days are written only at that site.
    if (atKova())
        supplier.DTDay = *period(txtDTdays);
    supplier.Update();
}

void frmBuildSupplier::onPrint()
{
    printReport(QStringLiteral("rptSupplierTable.rpt"), QStringLiteral("Supplier Table"));
}

} // namespace reference
