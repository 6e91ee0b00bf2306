// The "Restrictions" tab: the 43 transaction rights with their cascades,
// "Check All" and the purchase-order suffix.
#include "admin/frmUserSettings.h"

#include "admin/admin_procedures.h"
#include "admin/controls.h"
#include "app/Session.h"
#include "app/forms/form_helpers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <map>

namespace admin {

namespace {

// A frame's boxes by their place in it; an indented box sits a step right.
QGridLayout* frameGrid(QGroupBox* frame)
{
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(4, 0, 4, 2);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(0);
    return grid;
}

} // namespace

// Builds every box from the transactionRights table into its frame's grid, keyed by option, then
// lays the frames out in four columns. It shows the current states_, which buildControls has just
// cleared, so each box starts unchecked and each sub-box disabled.
QWidget* frmUserSettings::buildRightsTab()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tabRestrictions"));
    compactFont(page);
    const app::HospitalInfo& hospital = app::session().hospital;

    std::map<RightFrame, QGroupBox*> frames{
        {RightFrame::MainTransactions, newFrame(QStringLiteral("Main Transactions"), QStringLiteral("fraMain"))},
        {RightFrame::BuildFiles, newFrame(QStringLiteral("Build Files"), QStringLiteral("fraBuildFiles"))},
        // Two frames are titled by their parent box instead of a caption.
        {RightFrame::MasterFile, newFrame(QString(), QStringLiteral("fraMaster"))},
        {RightFrame::Others, newFrame(QStringLiteral("Others"), QStringLiteral("fraOthers"))},
        {RightFrame::LocationGroup, newFrame(QString(), QStringLiteral("fraLocation"))},
        {RightFrame::ApproveRequest, newFrame(QStringLiteral("Approve Request"), QStringLiteral("fraApprove"))},
    };
    std::map<RightFrame, QGridLayout*> grids;
    for (const auto& [frame, box] : frames)
        grids[frame] = frameGrid(box);

    rightBoxes_ = {};
    for (const TransactionRight& r : transactionRights()) {
        QCheckBox* box = forms::newCheck(QLatin1String(r.box), QLatin1String(r.caption));
        rightBoxes_[std::size_t(r.option)] = box;
        QGridLayout* grid = grids.at(r.frame);
        // A frame's title box takes row 0, and the other boxes sit one row below their frameRow.
        // "Master File" (row -1, title) goes to grid row 0, and "Mark-up In-Patient" (row 0) to
        // grid row 1.
        const int row = r.title ? 0 : r.frameRow + 1;
        if (r.indented) {
            auto* line = new QHBoxLayout;
            line->setContentsMargins(18, 0, 0, 0);
            line->addWidget(box);
            grid->addLayout(line, row, r.frameColumn);
        } else {
            grid->addWidget(box, row, r.frameColumn);
        }
        // The site's boxes only; the others still load and take "Check All".
        if (!isShown(r, hospital))
            box->hide();
        // The option is captured by value. clicked fires only on the user's clicks, not on the
        // setChecked calls made by showRights.
        const int option = r.option;
        connect(box, &QCheckBox::clicked, this, [this, option](bool checked) { rightClicked(option, checked); });
    }

    txtPrefixPO = forms::newBox(QStringLiteral("txtPrefixPO"), 1);
    txtPrefixPO->setFixedWidth(30);
    // editingFinished comes both on Enter and on leaving the box, so it may fire twice for one
    // edit; storeSuffix ignores the repeat.
    connect(txtPrefixPO, &QLineEdit::editingFinished, this, &frmUserSettings::storeSuffix);
    chkCheckAll = forms::newCheck(QStringLiteral("chkCheckAll"), QStringLiteral("Check All"));
    connect(chkCheckAll, &QCheckBox::clicked, this, &frmUserSettings::checkAllClicked);

    auto column = [](const QList<QWidget*>& frames) {
        auto* c = new QVBoxLayout;
        c->setSpacing(2);
        for (QWidget* f : frames)
            c->addWidget(f);
        c->addStretch(1);
        return c;
    };
    auto* suffix = new QHBoxLayout;
    suffix->addWidget(new QLabel(QStringLiteral("PO Suffix")));
    suffix->addWidget(txtPrefixPO);
    suffix->addStretch(1);
    // The right column holds the two frames, then the suffix row at index 2 and "Check All" at
    // index 3, both inserted ahead of the stretch the column lambda ends with.
    auto* right = column({frames[RightFrame::LocationGroup], frames[RightFrame::ApproveRequest]});
    right->insertLayout(2, suffix);
    right->insertWidget(3, chkCheckAll);

    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(4);
    layout->addLayout(column({frames[RightFrame::MainTransactions]}));
    layout->addLayout(column({frames[RightFrame::BuildFiles], frames[RightFrame::MasterFile]}));
    layout->addLayout(column({frames[RightFrame::Others]}));
    layout->addLayout(right);
    showRights();
    return page;
}

void frmUserSettings::LoadUserProfile(const QString& userId)
{
    // A missing column reads as not granted rather than failing, so a right absent from the user's
    // row comes up clear.
    const std::optional<db::Row> row = userProfile(app::session().database(), userId);
    // Every box shows what is stored, hidden boxes and those under an
    // unchecked parent too; a user without a row holds no right.
    for (const TransactionRight& r : transactionRights())
        states_[std::size_t(r.option)] = row && row->has(QLatin1String(r.column)) && row->flag(QLatin1String(r.column));
    storedSuffix_ = row ? row->text(QStringLiteral("POSuffix")) : QString();
    {
        // Blocked so that showing the stored suffix fires no signal of the box.
        const QSignalBlocker quiet(txtPrefixPO);
        forms::showWhole(txtPrefixPO, storedSuffix_);
    }
    // "Check All" belongs to no user: a user comes up with it clear.
    chkCheckAll->setChecked(false);
    // Enabling follows the loaded states: a sub-box is open only while its parent is granted.
    showRights();
}

void frmUserSettings::showRights()
{
    for (const TransactionRight& r : transactionRights()) {
        QCheckBox* box = rightBoxes_[std::size_t(r.option)];
        box->setChecked(states_[std::size_t(r.option)]);
        box->setEnabled(boxEnabled(states_, r.option));
    }
}

void frmUserSettings::UpdateUserProfile(const QString& userId, int option, bool granted)
{
    // Writes one right through the procedure inside the caller's transaction. Nothing here
    // commits, and the signal goes out before the caller's commit.
    sp_Inv_UpdateUserProfile(app::session().database(), userId, option, granted);
    emit profileUpdated(userId, option, granted);
}

void frmUserSettings::rightClicked(int option, bool granted)
{
    // The click has already toggled the box on screen. storeRights sets it back from states_
    // whatever the outcome.
    storeRights(changesOfClick(states_, option, granted));
}

void frmUserSettings::checkAllClicked(bool granted)
{
    storeRights(changesOfCheckAll(states_, granted));
}

void frmUserSettings::storeRights(const QList<RightChange>& changes)
{
    const QString user = user_;
    // The screen follows once the transaction is in; a failure reads the
    // user again instead.
    const RightStates after = applied(states_, changes);
    // Unchecking "Master File" with "Mark-up In-Patient" and "ListCost" granted stores option 7,
    // then 8 and 10, all in one transaction. If any write fails, none of them stay.
    const bool stored = storeForUser([&](db::Database&) {
        for (const RightChange& c : changes)
            UpdateUserProfile(user, c.option, c.granted);
    });
    // On a failure, states_ has already been replaced by the reload in storeForUser, so it is not
    // overwritten with after.
    if (stored)
        states_ = after;
    showRights();
}

void frmUserSettings::storeSuffix()
{
    // Surrounding spaces are dropped before comparing, so a suffix that differs only by spaces is
    // not stored again.
    const QString typed = txtPrefixPO->text().trimmed();
    if (user_.isEmpty() || typed == storedSuffix_)
        return;
    // storedSuffix_ moves only on success. On a failure, the reload puts the stored suffix back in
    // the box.
    if (storeForUser([&](db::Database& db) { storeUserSuffix(db, user_, typed); }))
        storedSuffix_ = typed;
}

} // namespace admin
