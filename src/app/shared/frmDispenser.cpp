/*
 * Provides the "List of Users" employee picker and helpers that fill an employee-code box through
 * it. pick stores SearchString, and load copies it upper-cased into the search box and fills a
 * code-and-name grid; each later edit of the box reloads the list. OK, Return or a double-click
 * stores the current row's code and name and accepts, while Close or Escape clears them and
 * rejects. chooseEmployee, lookUpEmployee, checkEmployeeBox and fillRequisitioner try the typed
 * code with clsEmployee::Search first and open the picker only when that fails. The dialog filters
 * the events of every child for keys, focus and grid resizes.
 */
#include "app/shared/frmDispenser.h"

#include "app/ErrorHandling.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "app/forms/form_helpers.h"
#include "app/shared/SharedWindows.h"
#include "app/shared/clsEmployee.h"
#include "app/shared/grid_helpers.h"
#include "app/shared/key_filters.h"
#include "app/shared/shared_procedures.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace app {

namespace {
// The receiving entry's "All" box widens the list to every employee, while
// that window is open.
bool allEmployeesTicked()
{
    WindowRegistry& registry = WindowRegistry::instance();
    const QString name = QStringLiteral("frmPurchaseRecording");
    // When the receiving window is not registered, the list keeps the normal employee query.
    if (!registry.exists(name))
        return false;
    QWidget* w = registry.window(name);
    const auto* all = w->findChild<QCheckBox*>(QStringLiteral("chkAll"));
    // A hidden window or a missing box counts as unticked.
    return w->isVisible() && all && all->isChecked();
}

QFont bold(QFont font)
{
    font.setBold(true);
    return font;
}
} // namespace

frmDispenser::frmDispenser(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDispenser"));
    setWindowTitle(QStringLiteral("List of Users"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Arial"), 9));

    auto* fraSearch = new QGroupBox(QStringLiteral("&Search"));
    fraSearch->setObjectName(QStringLiteral("fraSearch"));
    fraSearch->setFont(bold(font()));
    txtSearch = new QLineEdit;
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setFont(bold(font()));
    (new QHBoxLayout(fraSearch))->addWidget(txtSearch);

    auto* fraList = new QGroupBox(QStringLiteral("&List"));
    fraList->setObjectName(QStringLiteral("fraList"));
    fraList->setFont(bold(font()));
    // The grid starts with no rows; loadList sets the row count from each query.
    grdList = new QTableWidget(0, 2);
    grdList->setObjectName(QStringLiteral("grdList"));
    // The frame's caption is bold; the rows are not.
    QFont plain = font();
    plain.setBold(false);
    grdList->setFont(plain);
    grdList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grdList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdList->setSelectionMode(QAbstractItemView::SingleSelection);
    grdList->verticalHeader()->hide();
    grdList->setHorizontalHeaderLabels({QStringLiteral("Code"), QStringLiteral("Name")});
    grdList->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    (new QHBoxLayout(fraList))->addWidget(grdList);

    cmdOK = new QPushButton(QStringLiteral("&OK"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdClose = new QPushButton(QStringLiteral("&Close"));
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    for (QPushButton* b : {cmdOK, cmdClose})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdClose);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraSearch);
    layout->addWidget(fraList, 1);
    layout->addLayout(buttons);
    setFixedSize(460, 380);

    UpperCaseKeys::installOn(txtSearch);
    TrackGridCurrentCell(grdList);
    // The window sees every key before its controls.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    // Each edit of the search box requeries; load blocks this signal while it sets the text.
    connect(txtSearch, &QLineEdit::textChanged, this, &frmDispenser::loadList);
    connect(cmdOK, &QPushButton::clicked, this, &frmDispenser::ok);
    connect(cmdClose, &QPushButton::clicked, this, &frmDispenser::closePicker);
    connect(grdList, &QTableWidget::cellDoubleClicked, this, &frmDispenser::ok);
    // Moving to another cell disarms the Up key, and a click then re-arms it only on the first
    // row, because the click signal comes after the cell change.
    connect(grdList, &QTableWidget::currentCellChanged, this, [this] { upArmed_ = false; });
    connect(grdList, &QTableWidget::cellClicked, this, [this](int row) { upArmed_ = row == 0; });
}

frmDispenser* frmDispenser::instance()
{
    return sharedWindow<frmDispenser>(QStringLiteral("frmDispenser"));
}

QString frmDispenser::pick(const QString& searchText)
{
    frmDispenser* w = instance();
    // SearchString must be set before load, which copies it into the box.
    w->SearchString = searchText;
    w->load();
    Prompt::execDialog(w);
    w->hide();
    // Code is empty after Close or Escape, which is how callers detect a cancel.
    return w->Code();
}

void frmDispenser::load()
{
    code_.clear();
    employeeName_.clear();
    {
        // The blocker keeps textChanged from loading the list a second time; loadList runs once,
        // below.
        const QSignalBlocker quiet(txtSearch);
        txtSearch->setText(SearchString.toUpper());
    }
    loadList();
    txtSearch->setFocus();
}

void frmDispenser::loadList()
{
    grdList->setUpdatesEnabled(false);
    std::vector<db::Row> rows;
    // When guarded catches a failure, rows stays empty, so the grid is emptied and disabled.
    guarded(
        [&] {
            db::Database& db = session().database();
            rows = allEmployeesTicked() ? sp_Inv_ListALLEmployees(db, txtSearch->text())
                                        : sp_Inv_ListEmployees(db, txtSearch->text());
        },
        {}, this);
    grdList->clearContents();
    grdList->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < 2; ++c)
            grdList->setItem(r, c, new QTableWidgetItem(rows[r].at(c).toString()));
    sizeColumns();
    const bool found = !rows.empty();
    // With no rows, both the grid and OK are disabled, so ok() returns at once and Down stays in
    // the search box.
    grdList->setEnabled(found);
    cmdOK->setEnabled(found);
    if (found) {
        grdList->setCurrentCell(0, 0);
        SetGridCellColor(grdList, true);
    }
    // A fresh list disarms Up, so the first Up on row 0 only arms it.
    upArmed_ = false;
    grdList->setUpdatesEnabled(true);
}

void frmDispenser::sizeColumns()
{
    // Code a fifth of the grid, the name the rest; worked out again whenever
    // the grid has its real width (shown, resized), never from the width it
    // had before it was laid out.
    const int width = grdList->viewport()->width();
    // For example, a 400-pixel viewport gives the code column 80 pixels and the name column 320.
    const int first = qRound(width / 5.0);
    grdList->setColumnWidth(0, first);
    grdList->setColumnWidth(1, width - first);
}

void frmDispenser::ok()
{
    // This guard covers the double-click and Return paths, which do not pass through the disabled
    // button.
    if (!cmdOK->isEnabled())
        return;
    const int row = grdList->currentRow();
    if (row < 0)
        return;
    // A row without an item yields an empty code or name rather than a null dereference.
    code_ = grdList->item(row, 0) ? grdList->item(row, 0)->text() : QString();
    employeeName_ = grdList->item(row, 1) ? grdList->item(row, 1)->text() : QString();
    accept();
}

void frmDispenser::closePicker()
{
    code_.clear();
    employeeName_.clear();
    reject();
}

bool frmDispenser::gridKey(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: ok(); return true;
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        // Above the first row, Up and PageUp move through the grid as usual.
        if (grdList->currentRow() != 0)
            return false;
        // On the first row: back to the search box, at the second press
        // unless the grid was just entered or clicked there.
        if (upArmed_)
            txtSearch->setFocus();
        // Moving up from row 1 to row 0 disarms; the next Up arms, and the Up after that returns
        // to the search box.
        upArmed_ = true;
        return true;
    default: return false;
    }
}

bool frmDispenser::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grdList->viewport() && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
        sizeColumns();
        // Returning false lets the viewport still handle its own resize or show.
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Escape from any child closes the picker with an empty code.
        if (key == Qt::Key_Escape) {
            closePicker();
            return true;
        }
        if (watched == txtSearch && key == Qt::Key_Down) {
            if (grdList->isEnabled())
                grdList->setFocus();
            // Down is consumed even when the grid is disabled, so the search box never handles it.
            return true;
        }
        if (watched == grdList && gridKey(key))
            return true;
    } else if (event->type() == QEvent::FocusIn) {
        if (watched == txtSearch)
            txtSearch->selectAll();
        else if (watched == grdList)
            upArmed_ = grdList->currentRow() == 0;
    }
    return QDialog::eventFilter(watched, event);
}

void frmDispenser::mouseDoubleClickEvent(QMouseEvent* event)
{
    QDialog::mouseDoubleClickEvent(event);
    // A double-click anywhere on the dialog chooses the current row, subject to the checks in
    // ok().
    ok();
}

EmployeeChoice chooseEmployee(clsEmployee& employee, const QString& typed)
{
    const QString code = typed.trimmed();
    // An exact match skips the picker; otherwise the trimmed text becomes the picker's search.
    if (employee.Search(code))
        return EmployeeChoice::Found;
    const QString chosen = frmDispenser::pick(code);
    if (chosen.isEmpty())
        return EmployeeChoice::None;
    // NotFound means a code picked from the list did not resolve through Search.
    return employee.Search(chosen) ? EmployeeChoice::Found : EmployeeChoice::NotFound;
}

clsEmployee& sessionEmployee()
{
    Session& s = session();
    // The session's employee is created on first use and then shared by every caller.
    if (!s.Employee)
        s.Employee = std::make_shared<clsEmployee>();
    return *s.Employee;
}

bool lookUpEmployee(clsEmployee& employee, QLineEdit* box, const ShowName& showName, QWidget* parent)
{
    switch (chooseEmployee(employee, box->text())) {
    case EmployeeChoice::Found:
        forms::showWhole(box, employee.EmployeeID);
        showName(employee.CompleteName);
        return true;
    case EmployeeChoice::None:
        box->clear();
        // A cancelled picker clears both the box and the name, while NotFound leaves the typed
        // text in place.
        showName({});
        return false;
    case EmployeeChoice::NotFound:
        Prompt::info(QStringLiteral("Employee not found!"), QStringLiteral("MESSAGE"), parent);
        return false;
    }
    return false;
}

bool checkEmployeeBox(clsEmployee& employee, QLineEdit* box, const ShowName& showName, QWidget* parent)
{
    // An empty box is accepted and clears the shown name.
    if (box->text().trimmed().isEmpty()) {
        box->clear();
        showName({});
        return true;
    }
    // What the program wrote into the box (setText) is no typing of the user.
    if (!box->isModified())
        return true;
    return lookUpEmployee(employee, box, showName, parent);
}

// Returns true only when an employee was chosen through the picker; a direct match or an empty
// pick returns false. While opening, an empty code changes nothing, and an unknown code clears the
// box but opens no picker.
bool fillRequisitioner(QLineEdit* box, QLabel* name, bool opening, QWidget* parent)
{
    const QString code = box->text().trimmed();
    if (opening && code.isEmpty())
        return false;
    clsEmployee& e = sessionEmployee();
    const auto fill = [&] {
        box->setText(e.EmployeeID);
        name->setText(e.CompleteName);
    };
    // A match rewrites the box with the code as clsEmployee holds it.
    if (e.Search(code)) {
        fill();
        return false;
    }
    if (opening) {
        box->clear();
        return false;
    }
    const QString picked = frmDispenser::pick(box->text());
    if (picked.isEmpty()) {
        box->clear();
        name->clear();
        return false;
    }
    // On failure, the box and the name keep what they held before the picker.
    if (!e.Search(picked)) {
        Prompt::info(QStringLiteral("Employee not found!"), QStringLiteral("MESSAGE"), parent);
        return false;
    }
    fill();
    return true;
}

} // namespace app
