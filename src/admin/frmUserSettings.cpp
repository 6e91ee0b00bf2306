// The rights window as a whole: its controls, the user list and its search,
// choosing a user, and the one way every change of a user is stored.
#include "admin/frmUserSettings.h"

#include "admin/admin_procedures.h"
#include "app/ErrorHandling.h"
#include "app/Session.h"
#include "app/shared/grid_helpers.h"
#include "app/shell/WindowOpener.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace admin {

using app::shell::twips;

frmUserSettings::frmUserSettings(QWidget* parent) : EntryDialog(QLatin1String(Caption), parent)
{
    setObjectName(QStringLiteral("frmUserSettings"));
    // A fixed dialog without minimise and maximise.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(twips(11445), twips(7785));
}

// Each opening builds the controls anew, then lists every user with no search text and selects the
// first. If the list cannot be read, the failure is shown and the grid keeps its one empty row, so
// no user is chosen and the tabs stay shut.
void frmUserSettings::load()
{
    buildControls();
    std::vector<db::Row> users;
    app::guarded([&] { users = sp_Inv_ListUser(app::session().database()); }, {}, this);
    showUsers(users);
    sstab->setCurrentIndex(0);
    txtSearch->setFocus();
}

void frmUserSettings::buildControls()
{
    // The per-user state is reset along with the controls. A reopened window therefore starts with
    // no user, no rights and no stored suffix until chooseRow loads one.
    QWidget* content = freshContent();
    user_.clear();
    states_ = {};
    storedSuffix_.clear();

    auto* frame = new QGroupBox(QStringLiteral("&User List"));
    frame->setObjectName(QStringLiteral("fraUserList"));
    txtSearch = new QLineEdit;
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Type Lastname to Search")));
    searchRow->addWidget(txtSearch, 1);

    flexMSH = new QTableWidget(0, 2);
    flexMSH->setObjectName(QStringLiteral("flexMSH"));
    flexMSH->setHorizontalHeaderLabels({QStringLiteral("Employee # "), QStringLiteral("Name")});
    flexMSH->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    flexMSH->horizontalHeader()->setStretchLastSection(true);
    flexMSH->verticalHeader()->hide();
    flexMSH->verticalHeader()->setDefaultSectionSize(18);
    flexMSH->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flexMSH->setSelectionMode(QAbstractItemView::SingleSelection);
    flexMSH->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    flexMSH->setFixedHeight(twips(1500));
    // The viewport's resizes reach eventFilter, which keeps the first column at a fifth of the
    // width.
    flexMSH->viewport()->installEventFilter(this);
    app::TrackGridCurrentCell(flexMSH);
    // Moving the current cell to another row loads that user. A click also reloads, even on the
    // row that is already current.
    connect(flexMSH, &QTableWidget::currentCellChanged, this, [this](int row, int, int previousRow) {
        if (row != previousRow)
            chooseRow(row);
    });
    connect(flexMSH, &QTableWidget::cellClicked, this, [this](int row) { chooseRow(row); });

    sstab = new QTabWidget;
    sstab->setObjectName(QStringLiteral("sstab"));
    pages_ = {buildLocationTab(), buildRightsTab(), buildReportsTab()};
    sstab->addTab(pages_[0], QStringLiteral("&Location"));
    sstab->addTab(pages_[1], QStringLiteral("Restrictions"));
    sstab->addTab(pages_[2], QStringLiteral("Reports"));

    auto* inside = new QVBoxLayout(frame);
    inside->setContentsMargins(4, 2, 4, 4);
    inside->setSpacing(3);
    inside->addLayout(searchRow);
    inside->addWidget(flexMSH);
    inside->addWidget(sstab, 1);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);

    connect(txtSearch, &QLineEdit::returnPressed, this, &frmUserSettings::search);
    InitializeGrid();
}

void frmUserSettings::InitializeGrid()
{
    // Blocked so that clearing the grid does not fire currentCellChanged and choose a row
    // half-way.
    const QSignalBlocker quiet(flexMSH);
    flexMSH->clearContents();
    flexMSH->setRowCount(1);
    // With a viewport 600 pixels wide, the code column gets 120 and the name column stretches over
    // the rest.
    flexMSH->setColumnWidth(0, qRound(flexMSH->viewport()->width() / 5.0));
}

bool frmUserSettings::eventFilter(QObject* watched, QEvent* event)
{
    // The code a fifth of the list, the name the rest, at the list's real width.
    if (flexMSH && watched == flexMSH->viewport() && event->type() == QEvent::Resize)
        flexMSH->setColumnWidth(0, qRound(flexMSH->viewport()->width() / 5.0));
    return EntryDialog::eventFilter(watched, event);
}

void frmUserSettings::showUsers(const std::vector<db::Row>& rows)
{
    // An empty result leaves the single blank row that InitializeGrid made. chooseRow(0) then
    // finds no item there and shuts the tabs.
    InitializeGrid();
    {
        const QSignalBlocker quiet(flexMSH);
        if (!rows.empty())
            flexMSH->setRowCount(int(rows.size()));
        for (int r = 0; r < int(rows.size()); ++r) {
            flexMSH->setItem(r, 0, new QTableWidgetItem(rows[std::size_t(r)].text(QStringLiteral("EmployeeID"))));
            flexMSH->setItem(r, 1, new QTableWidgetItem(rows[std::size_t(r)].text(QStringLiteral("EmployeeName"))));
        }
        // Set while signals are blocked, so the explicit chooseRow below is the only load of the
        // first user.
        flexMSH->setCurrentCell(0, 0);
    }
    app::SetGridCellColor(flexMSH, true);
    chooseRow(0);
}

void frmUserSettings::search()
{
    std::vector<db::Row> users;
    // The list is replaced only when the search succeeded. On a failure the previous list and the
    // chosen user stay.
    if (app::guarded([&] { users = sp_Inv_ListUser(app::session().database(), txtSearch->text()); }, {}, this))
        showUsers(users);
}

void frmUserSettings::chooseRow(int row)
{
    // A negative row, as currentCellChanged gives when the current cell is cleared, or a row
    // without an item means no user.
    const QTableWidgetItem* code = row >= 0 ? flexMSH->item(row, 0) : nullptr;
    user_ = code ? code->text() : QString();
    // Nothing to act on without a user: the tabs go on showing the user
    // loaded before, shut.
    for (QWidget* page : pages_)
        page->setEnabled(!user_.isEmpty());
    if (!user_.isEmpty())
        reloadUser();
}

void frmUserSettings::reloadUser()
{
    // One guarded block: a failure in an earlier loader skips the later ones, and the error is
    // shown.
    app::guarded(
        [&] {
            LoadUserLocationList(user_);
            LoadUserProfile(user_);
            LoadUserReports(user_);
        },
        {}, this);
}

// The transaction lives inside the body passed to db::retrying, so the change and its commit
// always run within one transaction. An exception thrown by change leaves it uncommitted and is
// caught by guarded, which shows it. With no chosen user, the method returns false before touching
// the database.
bool frmUserSettings::storeForUser(const std::function<void(db::Database&)>& change)
{
    if (user_.isEmpty())
        return false;
    const bool stored = app::guarded(
        [&] {
            db::Database& db = app::session().database();
            db::retrying(db, [&] {
                db::Transaction tx(db);
                change(db);
                tx.commit();
            });
        },
        {}, this);
    // After a failure, the stored rights, suffix and locations are read back, so the screen drops
    // what was clicked or typed.
    if (!stored)
        reloadUser();
    return stored;
}

void frmUserSettings::done(int result)
{
    // A suffix typed last is stored as the window closes.
    if (txtPrefixPO && !user_.isEmpty())
        storeSuffix();
    EntryDialog::done(result);
}

} // namespace admin
