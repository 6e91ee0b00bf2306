// The purchase-order entry's header and line commands and its keys: the
// supplier search, the PO type, cancelling the order, the change of
// supplier for items, deleting a line, the location check, and how Enter,
// the apostrophe and letters behave anywhere in the window.
#include "purchasing/frmPODetails.h"

#include "app/ErrorHandling.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "app/Startup.h"
#include "app/forms/ValidateOnLeave.h"
#include "app/forms/form_helpers.h"
#include "app/shared/GridEntry.h"
#include "app/shared/key_filters.h"
#include "app/shared/locations.h"
#include "model/clsSupplier.h"
#include "purchasing/modal_windows.h"
#include "purchasing/supplier_search.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

namespace purchasing {

namespace {
using app::Prompt;
}

void frmPODetails::connectSaveAndCommands()
{
    supplierPRDate_ = QDate();
    const auto guard = [this](auto fn) {
        return [this, fn] { app::guarded(fn, {}, this); };
    };
    connect(cmdProcess, &QPushButton::clicked, this, guard([this] { cmdProcess_Click(); }));
    connect(txtPONumber, &QLineEdit::editingFinished, this, guard([this] { txtPONumber_LostFocus(); }));
    connect(cmdSearch, &QPushButton::clicked, this, guard([this] { supplierSearch(); }));
    connect(txtSupplierCode, &QLineEdit::returnPressed, this, guard([this] { supplierSearch(); }));
    forms::ValidateOnLeave::installGuarded(this, txtSupplierCode, [this] { return supplierCheck(); }, {cmdSearch});
    connect(txtReq, &QLineEdit::returnPressed, this, guard([this] { cmdReq_Click(); }));
    connect(cboPOType, &QComboBox::activated, this, guard([this] { cboPOType_Click(); }));
    connect(cmdCancel, &QPushButton::clicked, this, guard([this] { cmdCancel_Click(); }));
    connect(cmdChange, &QPushButton::clicked, this, guard([this] { cmdChange_Click(); }));
    connect(cmdDelete, &QPushButton::clicked, this, guard([this] { cmdDelete_Click(); }));

    // Keys: the grids report what is typed into them; the other controls
    // are watched here.
    for (app::GridEntry* grid : {geList, geFree})
        connect(grid, &app::GridEntry::keyPress, this, [](int& key) {
            if (key == '\'')
                key = 0;
            else if (key < 0x10000)
                key = QChar(char16_t(key)).toUpper().unicode();
        });
    for (QWidget* w : content_->findChildren<QWidget*>()) {
        if (w == geList || w == geFree || geList->isAncestorOf(w) || geFree->isAncestorOf(w))
            continue;
        w->installEventFilter(this);
        if (qobject_cast<QLineEdit*>(w) && w != txtFooter && !qobject_cast<QDateEdit*>(w->parentWidget()))
            app::UpperCaseKeys::installOn(w);
    }
}

bool frmPODetails::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !content_ || !content_->isAncestorOf(w))
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut && w == cboLocation) {
        app::guarded([&] { validateLocation(); }, {}, this);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->text() == QLatin1String("'"))
        return true;
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    // The date pickers lead on to their own next field. Where that field
    // takes no keys (the R.I.V. box of an order being edited), Enter moves
    // on as Tab does: it never stays in a picker, which would keep a date
    // the keys half erased there.
    QWidget* date = w;
    while (date && !qobject_cast<QDateEdit*>(date))
        date = date->parentWidget();
    QWidget* next = date == dpRIV ? static_cast<QWidget*>(dpCancel)
                    : date == dpPO ? static_cast<QWidget*>(txtRIV)
                    : date == dpCancel ? static_cast<QWidget*>(txtSupplierCode)
                                       : nullptr;
    if (next) {
        if (next->isEnabled() && next->isVisible()) {
            next->setFocus();
        } else {
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QCoreApplication::sendEvent(date, &tab);
        }
        return true;
    }
    if (w == txtFooter || qobject_cast<QAbstractButton*>(w))
        return false;
    // The control takes its Enter first (the supplier and requisitioner
    // look-ups); then the focus moves on, unless a look-up showed something.
    return app::enterThenMoveOn(w, key);
}

void frmPODetails::supplierSearch()
{
    app::Session& s = app::session();
    s.LookupRequested = true;
    const auto done = qScopeGuard([&] { s.LookupRequested = false; });
    if (!manualEntry_ && !site("WESK")) {
        const auto search = s.hospital.IsRIVSupplier ? sp_Inv_SearchSupplierWithRequisition_WithRIVSupplier
                                                     : sp_Inv_SearchSupplierWithRequisition;
        // The month of the requisitions is the server's, as the pickers have it.
        app::GetServerDate();
        const std::vector<db::Row> rows = search(s.database(), s.ServerDate.date(), locationId(),
                                                 txtSupplierCode->text().trimmed(), mvarIsEP);
        if (rows.size() == 1) {
            forms::showWhole(txtSupplierCode, rows.front().text(QStringLiteral("Code")));
            lblSupplierName->setText(rows.front().text(QStringLiteral("Supplier")));
            supplierPRDate_ = QDate();
            return;
        }
        QWidget* picker =
            prepareWindow(QLatin1String(SupplierPicker), {{"LocationID", locationId()}, {"EP", mvarIsEP}});
        if (picker)
            showModal(QLatin1String(SupplierPicker));
        else // The picker comes with the requisitions; until then the user is told.
            Prompt::info(rows.empty() ? QStringLiteral("No supplier with requisitions was found...")
                                      : QStringLiteral("%1 suppliers have requisitions, and the list to choose one "
                                                       "from is not available yet: type the supplier's code...")
                                            .arg(rows.size()),
                         QStringLiteral("MESSAGE"), this);
        if (picker && picker->property("TheresEntry").toBool()) {
            forms::showWhole(txtSupplierCode, picker->property("SupplierID").toString());
            lblSupplierName->setText(picker->property("SupplierName").toString());
            supplierPRDate_ = picker->property("PRDate").toDate();
        } else {
            txtSupplierCode->clear();
            lblSupplierName->clear();
            supplierPRDate_ = QDate();
        }
        return;
    }
    if (lastRow() >= 1 && !line(1).rivNumber.isEmpty()) {
        Prompt::message(QStringLiteral("Please select requested items for emergency purchase."), {},
                        Prompt::Icon::Information, Prompt::Buttons::Ok, this);
        txtSupplierCode->clear();
        cmdAdd->setFocus();
        return;
    }
    model::clsSupplier supplier;
    if (supplier.SearchSupplier(txtSupplierCode->text())) {
        forms::showWhole(txtSupplierCode, supplier.SupplierID);
        lblSupplierName->setText(supplier.SupplierName);
        supplierPRDate_ = QDate();
        cmdAdd->setFocus();
    }
}

bool frmPODetails::supplierCheck()
{
    if (txtSupplierCode->text().trimmed().isEmpty()) {
        lblSupplierName->clear();
        return true;
    }
    // The order's own supplier, or one looked up, was written by the window.
    if (!txtSupplierCode->isModified())
        return true;
    supplierSearch();
    // A search closed without a choice leaves the code typed, or none.
    return !txtSupplierCode->text().isEmpty() && !txtSupplierCode->isModified();
}

void frmPODetails::cboPOType_Click()
{
    const bool emergency = cboPOType->currentIndex() == 1;
    mvarIsEP = emergency;
    const bool master = app::session().rights.isMaster;
    if (emergency) {
        cmdChange->setEnabled(false);
    } else {
        cmdChange->setVisible(master);
        cmdChange->setEnabled(master);
    }
    txtSupplierCode->setReadOnly(false);
}

void frmPODetails::cmdCancel_Click()
{
    // Only a saved order opened for edit has anything to cancel; a new
    // order's number ("New", typed or previewed) may be another order's.
    if (mvarRecordNumber < 1 || mvarRePO) {
        Prompt::info(QStringLiteral("This P.O. is not saved yet: there is nothing to cancel."),
                     QStringLiteral("MESSAGE"), this);
        return;
    }
    app::SaveUserLog(QStringLiteral("Save Cancelled PO# = ") + txtPONumber->text());
    if (Prompt::message(QStringLiteral("Are you sure you want to cancel PO?"), {}, Prompt::Icon::Question,
                        Prompt::Buttons::YesNo, this)
        == Prompt::Answer::Yes
        && cancelPurchaseOrder(app::session().database(), mvarRecordNumber) == CancelOutcome::Refused)
        Prompt::info(QStringLiteral("P.O. can not be cancelled because it has been processed."),
                     QStringLiteral("MESSAGE"), this);
    reject();
}

void frmPODetails::cmdChange_Click()
{
    if (prepareWindow(QLatin1String(SupplierOnlyWindow), {{"SupplierOnly", true}}))
        showModal(QLatin1String(SupplierOnlyWindow));
}

void frmPODetails::cmdDelete_Click()
{
    const auto after = qScopeGuard([this] {
        geList->setFocus();
        // The figures follow the lines that are left.
        refreshTotals();
    });
    if (geList->rows() == 2) {
        InitializeGrid();
        return;
    }
    const int row = geList->currentRow();
    if (row < 1 || row > lastRow())
        return;
    const auto remove = [&] {
        geList->refresh();
        geList->removeRow(row);
        lines_.erase(lines_.begin() + (row - 1));
    };
    if (line(row).itemId.isEmpty()) {
        remove();
        return;
    }
    const int col = geList->currentCol();
    if (Prompt::message(QStringLiteral("Are you sure to remove this row?"), {}, Prompt::Icon::Question,
                        Prompt::Buttons::YesNo, this)
        == Prompt::Answer::Yes) {
        remove();
        cmdProcess->setEnabled(open());
    } else {
        geList->setCurrentCell(row, col);
    }
}

void frmPODetails::validateLocation()
{
    bool stock = false;
    if (!app::ValidateLocation(cboLocation, stock, true))
        cboLocation->setFocus();
}

} // namespace purchasing
