/*
 * A dialog over entries listed under a code chosen in a combo: a list tab shows rows from
 * listRows, and an edit tab shows one entry and writes it through writeEntry. fillCombo, listRows,
 * searchEntry, writeEntry and checkEntry supply the data, while the window runs the tab flow. Add
 * or Edit sets CurrentKey and switches tabs; onTabChanged then calls DisplayRecord, and
 * SetEditMode enables either the list controls or the entry frame. A typed item code is checked
 * against the item master on Enter or on leaving the box, and acceptedCode_ remembers the last
 * code that passed, so a save need not repeat the check.
 */
#include "reference/ItemEntryWindow.h"

#include "app/ErrorHandling.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "app/Startup.h"
#include "app/shared/checks.h"
#include "app/shared/code_lists.h"
#include "app/reports/ReportProgress.h"
#include "app/shell/WindowOpener.h"
#include "model/clsItemMaster.h"
#include "app/forms/ListingModel.h"
#include "app/forms/ValidateOnLeave.h"
#include "app/forms/entry_rules.h"
#include "app/forms/form_helpers.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace reference {

using app::shell::twips;

ItemEntryWindow::ItemEntryWindow(const Shape& shape, QWidget* parent) : QDialog(parent), shape_(shape)
{
    setWindowTitle(shape.caption);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);

    // The indexes are the ones onOption switches on; 3 has no button here.
    const QList<QPair<int, QString>> buttons{{0, QStringLiteral("&Add")},
                                             {1, QStringLiteral("&Edit")},
                                             {2, QStringLiteral("&Refresh")},
                                             {4, QStringLiteral("&Close")}};
    QGroupBox* fraOptions = forms::newOptionsFrame(buttons, cmdOptions);
    for (const auto& [index, caption] : buttons)
        connect(cmdOptions[index], &QPushButton::clicked, this, [this, i = index] { onOption(i); });

    // List tab.
    Label3 = forms::newCaption(shape.comboCaption, QStringLiteral("#000080"), false, true);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setFont(QFont(QStringLiteral("Arial"), 9));
    combo_ = new QComboBox;
    combo_->setObjectName(shape.comboName);
    combo_->setMinimumContentsLength(30);
    // While loadWindow fills the combo, loading_ stops a reload on each change; the list is loaded
    // once afterwards.
    connect(combo_, &QComboBox::currentIndexChanged, this, [this] {
        if (!loading_)
            LoadList();
    });
    model_ = new forms::ListingModel(this);
    grdListing = forms::newGrid(QStringLiteral("grdListing"), model_);
    // A click on a row acts as Edit and opens that row's entry.
    connect(grdListing, &QTableView::clicked, this, [this] { onOption(1); });
    chkActive = forms::newCheck(QStringLiteral("chkActive"), QStringLiteral("Display Inactive Records"));
    connect(chkActive, &QCheckBox::clicked, this, [this] { LoadList(); });
    auto* listPage = new QWidget;
    auto* list = new QVBoxLayout(listPage);
    auto* comboRow = new QHBoxLayout;
    comboRow->addWidget(Label3);
    comboRow->addWidget(combo_);
    comboRow->addStretch(1);
    list->addLayout(comboRow);
    list->addWidget(grdListing, 1);
    list->addWidget(chkActive);

    // Edit/Add tab: the subclass lays its fields out with layOutEntry().
    fraEdit = new QWidget;
    fraEdit->setObjectName(QStringLiteral("fraEdit"));
    txtCode = forms::newBox(QStringLiteral("txtCode"));
    forms::limitToColumn(txtCode, QStringLiteral("tbInvMaster"), QStringLiteral("ItemID"));
    txtPacking = forms::newBox(QStringLiteral("txtPacking"), 0, true);
    txtProductName = forms::newBox(QStringLiteral("txtProductName"), 0, true);
    txtUOMDesc = forms::newBox(QStringLiteral("txtUOMDesc"), 0, true);
    txtProductDesc = forms::newBox(QStringLiteral("txtProductDesc"), 0, true);
    txtListCost = forms::newBox(QStringLiteral("txtListCost"), 0, true);
    txtSupplierName = forms::newBox(QStringLiteral("txtSupplierName"), 0, true);
    txtAverageCost = forms::newBox(QStringLiteral("txtAverageCost"));
    // Average cost is for display only: it is filled from the master item and never passed to
    // writeEntry.
    txtAverageCost->setEnabled(false);
    txtManufacturer = forms::newBox(QStringLiteral("txtManufacturer"), 0, true);
    txtProductClass = forms::newBox(QStringLiteral("txtProductClass"), 0, true);
    statusGroup_ = new QButtonGroup(this);
    forms::newOptions(QStringLiteral("optStatus"), {QStringLiteral("Active"), QStringLiteral("Inactive")}, optStatus,
               statusGroup_);
    cmdSave = forms::newButton(QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdCancel = forms::newButton(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    connect(cmdSave, &QPushButton::clicked, this, &ItemEntryWindow::onSave);
    // Cancel only returns to the list tab, and onTabChanged then disables the entry.
    connect(cmdCancel, &QPushButton::clicked, this, [this] { tabBuildFile->setCurrentIndex(0); });

    tabBuildFile = forms::newTabs(listPage, fraEdit);
    connect(tabBuildFile, &QTabWidget::currentChanged, this, &ItemEntryWindow::onTabChanged);
    forms::layOutWindow(this, {fraOptions}, tabBuildFile);

    // Cancel and the tabs abandon a code without checking it.
    codeCheck_ = forms::ValidateOnLeave::installOn(txtCode, [this] { return checkCode(); },
                                                   {cmdCancel, tabBuildFile->tabBar()})
                     ->loadsWhatItNames();
    // The filter lets Enter in the code box run the same check as leaving it.
    txtCode->installEventFilter(this);
    resize(twips(shape.widthTwips), twips(shape.heightTwips));
}

db::Database& ItemEntryWindow::connection() const
{
    return app::session().database();
}

QString ItemEntryWindow::listCode() const
{
    return app::comboCode(combo_);
}

QLabel* ItemEntryWindow::entryLabel(int index, const QString& caption)
{
    auto* label = new QLabel(caption);
    label->setObjectName(QStringLiteral("Label2(%1)").arg(index));
    return label;
}

void ItemEntryWindow::layOutEntry(const QList<forms::FormRow>& rows)
{
    forms::layOutForm(fraEdit, rows, {cmdSave, cmdCancel});
    // Grows the dialog to fit the fields just laid out, never shrinking it.
    resize(size().expandedTo(sizeHint()));
}

// Always returns false so a check can end with "return refuse(box, text);"; focus moves only to a
// visible field.
bool ItemEntryWindow::refuse(QWidget* field, const QString& message)
{
    app::Prompt::message(message, QStringLiteral("MESSAGE"), app::Prompt::Icon::Information,
                         app::Prompt::Buttons::Ok, this);
    if (field->isVisible())
        field->setFocus();
    return false;
}

// Resets the window for a fresh showing: the combo is refilled without a reload per change, with
// no key, inactive records hidden and the list tab shown, then one list load in list mode.
void ItemEntryWindow::loadWindow()
{
    loading_ = true;
    app::guarded([this] { fillCombo(); }, {}, this);
    loading_ = false;
    CurrentKey.clear();
    HasRows = false;
    chkActive->setChecked(false);
    {
        // Blocking signals keeps onTabChanged from loading an entry while the window is reset.
        const QSignalBlocker quiet(tabBuildFile);
        tabBuildFile->setCurrentIndex(0);
    }
    clearEntry();
    LoadList();
    SetEditMode(false);
}

void ItemEntryWindow::LoadList()
{
    std::vector<db::Row> rows;
    bool ran = false;
    {
        const app::WaitCursor wait;
        // With no combo code, no query runs and the list shows empty; when guarded reports a
        // failure, the grid, HasRows and the tab are left as they were.
        ran = app::guarded(
            [&] {
                const QString code = listCode();
                if (!code.isEmpty())
                    rows = listRows(connection(), code, chkActive->isChecked());
            },
            {}, this);
    }
    if (!ran)
        return;
    HasRows = !rows.empty();
    grdListing->setEnabled(HasRows);
    if (HasRows) {
        model_->setRows(shape_.headers, rows);
        // Widths are set for as many columns as shape_.columnTwips lists.
        for (int c = 0; c < shape_.columnTwips.size(); ++c)
            grdListing->setColumnWidth(c, twips(shape_.columnTwips[c]));
        // The first row becomes current without emitting selection signals.
        const QSignalBlocker quiet(grdListing->selectionModel());
        grdListing->setCurrentIndex(model_->index(0, 0));
    } else {
        model_->clear();
    }
    // Every load, Refresh included, returns to the list tab.
    tabBuildFile->setCurrentIndex(0);
}

// Editing disables the list side and enables fraEdit; Edit and Refresh also need rows, and outside
// editing the entry tab is reachable only while rows are listed.
void ItemEntryWindow::SetEditMode(bool editing)
{
    grdListing->setEnabled(!editing && HasRows);
    cmdOptions[0]->setEnabled(!editing);
    for (int i : {1, 2})
        cmdOptions[i]->setEnabled(!editing && HasRows);
    tabBuildFile->setTabEnabled(1, editing || HasRows);
    fraEdit->setEnabled(editing);
    chkActive->setEnabled(!editing);
    combo_->setEnabled(!editing);
}

QString ItemEntryWindow::gridKey() const
{
    const QModelIndex current = grdListing->currentIndex();
    // Falls back to row 0 when no cell is current.
    return model_->textAt(current.isValid() ? current.row() : 0, 0);
}

void ItemEntryWindow::onOption(int index)
{
    switch (index) {
    case 0:
        CurrentKey.clear();
        tabBuildFile->setCurrentIndex(1);
        break;
    case 1:
        // Only an enabled grid supplies the key; otherwise CurrentKey stays as it was.
        if (grdListing->isEnabled())
            CurrentKey = gridKey();
        tabBuildFile->setCurrentIndex(1);
        break;
    case 2:
        LoadList();
        break;
    case 4:
        reject();
        break;
    default:
        break;
    }
}

void ItemEntryWindow::onTabChanged(int index)
{
    SetEditMode(index != 0);
    if (index == 0) {
        if (grdListing->isEnabled() && grdListing->isVisible())
            grdListing->setFocus();
        return;
    }
    // DisplayRecord also returns false for an empty key, so the key test keeps a new entry from
    // being treated as lost.
    if (!DisplayRecord(CurrentKey) && !CurrentKey.trimmed().isEmpty()) {
        // The entry is gone: nothing of another one may be saved in its place.
        app::Prompt::message(QStringLiteral("Error Loading Record..."), {}, app::Prompt::Icon::Critical,
                             app::Prompt::Buttons::Ok, this);
        clearEntry();
        tabBuildFile->setCurrentIndex(0);
        return;
    }
    if (!txtCode->isReadOnly() && txtCode->isEnabled() && txtCode->isVisible())
        txtCode->setFocus();
}

void ItemEntryWindow::lockCode(bool locked)
{
    txtCode->setReadOnly(locked);
    // A locked code box can still be clicked into but is skipped by Tab.
    txtCode->setFocusPolicy(locked ? Qt::ClickFocus : Qt::StrongFocus);
}

void ItemEntryWindow::clearEntry()
{
    // Clears every line edit in the entry frame, read-only ones included, and forgets the accepted
    // code so the next code is checked afresh.
    for (QLineEdit* box : fraEdit->findChildren<QLineEdit*>())
        box->clear();
    forms::clearOptions(statusGroup_);
    acceptedCode_.clear();
}

void ItemEntryWindow::showNewEntry()
{
    // A new entry starts with packing 1, status Active and an editable code.
    txtPacking->setText(QStringLiteral("1"));
    optStatus[0]->setChecked(true);
    lockCode(false);
}

void ItemEntryWindow::showEntry(const db::Row& row)
{
    txtProductName->setText(row.text(QStringLiteral("ItemName")));
    txtProductDesc->setText(row.text(QStringLiteral("ItemDesc")));
    txtSupplierName->setText(row.text(QStringLiteral("Supplier")));
    // A NULL list cost shows as empty, not 0.
    forms::showWhole(txtListCost, row.isNull(QStringLiteral("ListCost"))
                                      ? QString()
                                      : forms::plainNumber(row.number(QStringLiteral("ListCost"))));
    txtUOMDesc->setText(row.text(QStringLiteral("UnitOfMeasure")));
    txtPacking->setText(row.text(QStringLiteral("Packing")));
    txtProductClass->setText(row.text(QStringLiteral("ItemClassificationName")));
    txtManufacturer->setText(row.text(QStringLiteral("Manufacturer")));
    // ItemStatus 0 selects Active; any other value selects Inactive.
    optStatus[row.integer(QStringLiteral("ItemStatus")) == 0 ? 0 : 1]->setChecked(true);
}

void ItemEntryWindow::showMasterItem(model::clsItemMaster& item)
{
    forms::showWhole(txtCode, item.ItemID);
    txtProductName->setText(item.ItemName);
    txtProductDesc->setText(item.ItemDesc);
    txtSupplierName->setText(item.Supplier()->SupplierName);
    txtPacking->setText(QString::number(item.Packing));
    txtUOMDesc->setText(item.UnitOfMeasure()->Description);
    txtListCost->setText(forms::plainNumber(item.ListCost));
    txtAverageCost->setText(forms::plainNumber(item.AverageCost.toDouble()));
    txtProductClass->setText(item.ItemClass()->Description);
}

// Returns true only when an entry for the code under the current combo code was found and shown,
// with the code box then locked; a failed search leaves the fields as they were.
bool ItemEntryWindow::DisplayRecord(const QString& code)
{
    if (code.trimmed().isEmpty()) {
        clearEntry();
        showNewEntry();
        return false;
    }
    std::optional<db::Row> row;
    if (!app::guarded([&] { row = searchEntry(connection(), code, listCode()); }, {}, this) || !row)
        return false;
    clearEntry();
    lockCode(true);
    forms::showWhole(txtCode, code);
    showEntry(*row);
    acceptedCode_ = code;
    return true;
}

bool ItemEntryWindow::checkCode()
{
    // No lookup is made for a locked box, an already accepted code or an empty box; an empty box
    // also clears the product name.
    const QString typed = txtCode->text().trimmed();
    if (txtCode->isReadOnly() || (!typed.isEmpty() && typed == acceptedCode_))
        return true; // the entry shown, or a code already checked
    if (typed.isEmpty()) {
        txtProductName->clear();
        acceptedCode_.clear();
        return true;
    }
    bool accepted = false;
    // A failing check refuses the code; the user types it again.
    app::quietly(
        [&] {
            db::Database& db = connection();
            // The typed text may be a barcode: it is replaced by the item id BarcodeToItemID gives
            // before the search.
            forms::showWhole(txtCode, app::BarcodeToItemID(db, typed));
            model::clsItemMaster item;
            item.ActiveConnection = &db;
            // An item not found leaves accepted false, so the code is refused.
            if (!item.SearchItem(txtCode->text()))
                return;
            // An item that already has an entry under this combo code is shown as that entry, and
            // Yes keeps it for updating.
            if (DisplayRecord(item.ItemID)) {
                const auto answer = app::Prompt::message(
                    QStringLiteral("This item is already available in this Card location. Do you want to update "
                                   "this item ?"),
                    {}, app::Prompt::Icon::Question, app::Prompt::Buttons::YesNo, this);
                if (answer == app::Prompt::Answer::Yes) {
                    accepted = true;
                    return;
                }
                // Back to a new entry for the code typed: nothing of the
                // entry just shown is kept for another item.
                const QString code = txtCode->text();
                clearEntry();
                showNewEntry();
                forms::showWhole(txtCode, code);
                return;
            }
            // For an item with no entry yet, its master details are shown and its id becomes the
            // accepted code.
            showMasterItem(item);
            acceptedCode_ = item.ItemID;
            accepted = true;
        },
        "item code check");
    return accepted;
}

void ItemEntryWindow::onSave()
{
    // Checks in order: a pending refusal or checkEntry stops the save, then an empty code or combo
    // code stops it without a message, then an unchecked code is checked; only after all of these
    // is writeEntry run.
    if (forms::ValidateOnLeave::refusalPending(this) || !checkEntry())
        return;
    const QString itemId = txtCode->text().trimmed();
    if (itemId.isEmpty() || listCode().isEmpty())
        return;
    // An item code typed but never checked is checked now: only items of the
    // master file are saved.
    if (!txtCode->isReadOnly() && itemId != acceptedCode_ && !codeCheck_->validate())
        return;
    // Status is passed as 0 for Active and 1 for Inactive, matching how showEntry reads
    // ItemStatus.
    if (!app::guarded([&] { writeEntry(connection(), listCode(), txtCode->text().trimmed(), optStatus[0]->isChecked() ? 0 : 1); },
                      {}, this))
        return;
    app::Prompt::message(QStringLiteral("Item has been successfully added."), {}, app::Prompt::Icon::Information,
                         app::Prompt::Buttons::Ok, this);
    LoadList();
}

bool ItemEntryWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtCode && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            codeCheck_->validate();
    }
    return QDialog::eventFilter(watched, event);
}

void ItemEntryWindow::done(int result)
{
    // Every close path through done, Close and reject included, writes the closing to the user
    // log; the dialog closes whatever guarded returns.
    app::guarded([] { app::SaveUserLog(QStringLiteral("Close Master Location Entry")); }, {}, this);
    activeConnection_ = nullptr;
    QDialog::done(result);
}

} // namespace reference
