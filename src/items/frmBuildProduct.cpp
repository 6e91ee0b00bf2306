/*
 * Product master build-file window; this part holds the open and close user-log lines, site- and
 * hospital-dependent visibility, the listing query, key filtering of three boxes, rights-based
 * enabling and the Medicare code lookups. The constructor builds the controls, lays them out and
 * then connects their rules, in that order, since each step uses the widgets of the one before.
 * The hospital flags in the session decide which markup frames show; the site code decides the
 * ZEB-only controls and the ZOKELVAR listing filter.
 */
#include "items/frmBuildProduct.h"

#include "app/ErrorHandling.h"
#include "app/Session.h"
#include "app/Startup.h"
#include "items/item_rules.h"
#include "items/items_procedures.h"
#include "items/window_helpers.h"
#include "model/clsItemMaster.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace items {

using model::atSite;

namespace {

// Caption and position in twips, a visible Print button, and the tbInvMaster ItemName column given
// for the description box.
const forms::BuildFileWindow::Shape ProductShape{.caption = QStringLiteral("Build File (Product File)"),
                                                     .leftTwips = 15,
                                                     .topTwips = 15,
                                                     .print = forms::BuildFileWindow::PrintButton::Visible,
                                                     .descriptionTable = QStringLiteral("tbInvMaster"),
                                                     .descriptionColumn = QStringLiteral("ItemName")};

} // namespace

frmBuildProduct::frmBuildProduct(QWidget* parent) : BuildFileWindow(ProductShape, parent)
{
    setObjectName(QStringLiteral("frmBuildProduct"));
    buildControls();
    layOutControls();
    connectRules();
}

frmBuildProduct::~frmBuildProduct() = default;

QString frmBuildProduct::blankDescriptionMessage() const
{
    return QStringLiteral("Invalid Product Name...");
}

void frmBuildProduct::onLoad()
{
    // Wrapped in app::quietly under the label "user log", as is the closing line.
    app::quietly([] { app::SaveUserLog(QStringLiteral("Open Master File")); }, "user log");
    const app::HospitalInfo& hospital = app::session().hospital;
    // The discount expiry starts at today's date at every load.
    dtpExpiry->setDate(QDate::currentDate());
    // The include-in-master box and the MDRP and pharma form frames show only at site ZEB.
    for (QWidget* w : {static_cast<QWidget*>(chkIncludeInMaster), static_cast<QWidget*>(fraMDRP),
                       static_cast<QWidget*>(fraPharmaForm)})
        w->setVisible(atSite("ZEB"));
    loadCodeLists();
    // Each site markup box and its frame follow the hospital's own flag.
    chkDisplayBelvora->setVisible(hospital.isBelvoraMarkUp);
    frmBelvora->setVisible(hospital.isBelvoraMarkUp);
    chkHMO->setVisible(hospital.isHMOMarkUp);
    frmHMO->setVisible(hospital.isHMOMarkUp);
    // Both Medicare boxes start unticked at every load.
    chkMedicare->setChecked(false);
    chkNonMedicare->setChecked(false);
}

void frmBuildProduct::onClose()
{
    app::quietly([] { app::SaveUserLog(QStringLiteral("Close Master File")); }, "user log");
}

forms::Listing frmBuildProduct::listing(const db::Dialect& dialect, const forms::ListFilter& filter) const
{
    // The site with its own markup always says whether only its items are listed.
    const std::optional<bool> belvora =
        atSite("ZOKELVAR") ? std::optional<bool>(chkDisplayBelvora->isChecked()) : std::nullopt;
    // The fourth argument is true when the list is not sorted by name.
    return itemMasterListing(dialect, filter.inactive, !filter.byName, belvora, filter.prefix);
}

bool frmBuildProduct::eventFilter(QObject* watched, QEvent* event)
{
    // In the search box Enter runs the barcode search on this window's connection; the event still
    // goes on to the template.
    if (watched == txtSearch)
        searchBarcodeOnEnter(txtSearch, event, [this]() -> db::Database& { return connection(); });
    if (watched == txtDOHCode && event->type() == QEvent::KeyPress)
        lockDOHCode(); // the class decides before the key is taken
    // The quantity box takes only digits and letters: a printable key such as '-' or ' ' is
    // swallowed by returning true, while 'a' passes because it is tested after toUpper but
    // inserted as typed.
    if (watched == txtQty && event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        // Keys with no text or with more than one character, such as arrows or Backspace, are not
        // filtered.
        if (typed.size() == 1 && typed[0].isPrint()) {
            const QChar c = typed[0].toUpper();
            const bool allowed = (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                                 || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
            if (!allowed)
                return true;
        }
    }
    return BuildFileWindow::eventFilter(watched, event);
}

void frmBuildProduct::onPrint()
{
    printReport(QStringLiteral("rptInventMaster.rpt"), QStringLiteral("Inventory Master File"));
}

void frmBuildProduct::DisableControl(bool blnDisable)
{
    // Read from the session at each call.
    const app::TransactionRights& rights = app::session().rights;
    const QList<QWidget*> controls{txtGLCode,  txtProductName, txtProductDesc, txtManufacturer, cmdSearch[2],
                                   txtUOMCode, cmdSearch[1],   txtDownTime,    txtBarCode,      cboClass,
                                   cboCategory, optStatus[1],  optStatus[0],   chkLOT,          chkBP,
                                   chkSD,      chkEndorse,     chkBelvora,     chkHMO};
    // blnDisable true enables these; false greys them.
    for (QWidget* w : controls)
        w->setEnabled(blnDisable);
    // The cost boxes only for a user with their rights.
    txtPacking->setEnabled(blnDisable && rights.isMasterPacking);
    txtMarkupIn->setEnabled(blnDisable && rights.isMasterIPM);
    txtMarkupOut->setEnabled(blnDisable && rights.isMasterOPM);
    txtListCost->setEnabled(blnDisable && rights.isMasterLC);
    txtAverageCost->setEnabled(blnDisable && rights.isMasterAC);
}

QString frmBuildProduct::GetMedicareType() const
{
    // The first checked of the four type buttons decides, by its index.
    for (int i = 0; i < 4; ++i)
        if (optMT[i]->isChecked())
            return medicareTypeCode(i);
    return {};
}

QString frmBuildProduct::GetMedicareCategory() const
{
    // Same for the three category buttons.
    for (int i = 0; i < 3; ++i)
        if (optOT[i]->isChecked())
            return medicareCategoryCode(i);
    return {};
}

} // namespace items
