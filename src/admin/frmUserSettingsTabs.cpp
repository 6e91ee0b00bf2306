// The "&Location" tab (locations granted and offered) and the "Reports" tab
// (the 25 report rights, stored by its own "Save").
#include "admin/frmUserSettings.h"

#include "admin/admin_procedures.h"
#include "admin/controls.h"
#include "app/ErrorHandling.h"
#include "app/Prompt.h"
#include "app/Session.h"
#include "app/forms/form_helpers.h"
#include "app/shared/shared_procedures.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace admin {

namespace {

using app::Prompt;

// Single selection only: granting and revoking go by the items' check boxes, not by the selection.
QListWidget* newLocationList(const QString& name)
{
    auto* list = new QListWidget;
    list->setObjectName(name);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

// One item per location, in the order the procedure gives them, unchecked;
// the item carries the LocationID.
void fillLocations(QListWidget* list, const std::vector<db::Row>& rows)
{
    // Cleared first, so each reload replaces the items instead of adding to them.
    list->clear();
    for (const db::Row& row : rows) {
        auto* item = new QListWidgetItem(row.text(QStringLiteral("Location")), list);
        item->setData(Qt::UserRole, row.text(QStringLiteral("LocationID")));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

// Collects the LocationIDs of the checked items in list order. An empty list, or one with nothing
// checked, gives an empty result.
QStringList checkedLocations(const QListWidget* list)
{
    QStringList ids;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            ids << list->item(i)->data(Qt::UserRole).toString();
    return ids;
}

} // namespace

// The left list is filled with the user's available locations and the right one with the user's
// own locations. "&Add >>" grants what is checked on the left; "<< &Remove" revokes what is
// checked on the right.
QWidget* frmUserSettings::buildLocationTab()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tabLocation"));
    lvLocations = newLocationList(QStringLiteral("lvLocations"));
    lvAdded = newLocationList(QStringLiteral("lvAdded"));
    cmdAdd = forms::newButton(QStringLiteral("cmdAdd"), QStringLiteral("&Add >>"));
    cmdRemove = forms::newButton(QStringLiteral("cmdRemove"), QStringLiteral("<< &Remove"));
    chkAll = forms::newCheck(QStringLiteral("chkAll"), QStringLiteral("Check/Unchecked All"));

    auto* left = new QVBoxLayout;
    left->addWidget(lvLocations, 1);
    left->addWidget(chkAll);
    auto* buttons = new QVBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdAdd);
    buttons->addWidget(cmdRemove);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    layout->addWidget(lvAdded, 1);

    connect(cmdAdd, &QPushButton::clicked, this, [this] { grantOrRevoke(lvLocations, true); });
    connect(cmdRemove, &QPushButton::clicked, this, [this] { grantOrRevoke(lvAdded, false); });
    // The check-all box acts on the left list only and stores nothing.
    connect(chkAll, &QCheckBox::clicked, this, &frmUserSettings::checkAllLocations);
    return page;
}

void frmUserSettings::LoadUserLocationList(const QString& userId)
{
    // Both lists are refilled from the database every time, so their checks are lost after each
    // grant, revoke or change of user.
    db::Database& db = app::session().database();
    fillLocations(lvLocations, sp_Inv_UserAvailableLocation(db, userId));
    fillLocations(lvAdded, app::sp_Inv_UserLocation(db, userId));
}

void frmUserSettings::checkAllLocations(bool checked)
{
    // Only sets checks; nothing is granted until "&Add >>" is pressed.
    for (int i = 0; i < lvLocations->count(); ++i)
        lvLocations->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void frmUserSettings::grantOrRevoke(QListWidget* list, bool grant)
{
    const QStringList ids = checkedLocations(list);
    // With nothing checked, no transaction is opened, and a message names the missing choice.
    if (ids.isEmpty()) {
        Prompt::message(grant ? QStringLiteral("Please select at least one item to add.")
                              : QStringLiteral("Please select at least one item to remove."),
                        QStringLiteral("MESSAGE"), Prompt::Icon::Information, Prompt::Buttons::Ok, this);
        return;
    }
    const QString user = user_;
    // All the checked locations or none; a failure reads the lists again.
    if (storeForUser([&](db::Database& db) {
            for (const QString& id : ids)
                grant ? grantUserLocation(db, user, id) : revokeUserLocation(db, user, id);
        }))
        app::guarded([&] { LoadUserLocationList(user); }, {}, this);
}

QWidget* frmUserSettings::buildReportsTab()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tabReports"));
    compactFont(page);
    auto* boxes = new QGridLayout;
    boxes->setVerticalSpacing(0);
    boxes->setColumnStretch(3, 1); // each column as wide as its captions
    // Twenty-five boxes fill nine rows per column: box i goes to row i % 9 and column i / 9. Box
    // 20 therefore sits in row 2 of column 2, and the third column holds seven boxes.
    constexpr int perColumn = 9;
    for (int i = 0; i < ReportRightCount; ++i) {
        chkReports[std::size_t(i)] = forms::newCheck(QStringLiteral("chkReports(%1)").arg(i),
                                                     QLatin1String(reportRights()[std::size_t(i)].caption));
        boxes->addWidget(chkReports[std::size_t(i)], i % perColumn, i / perColumn);
    }
    cmdSelectAll = forms::newButton(QStringLiteral("cmdSelectAll"), QStringLiteral("Select All"));
    cmdClearAll = forms::newButton(QStringLiteral("cmdClearAll"), QStringLiteral("Clear All"));
    cmdSaveRepSet = forms::newButton(QStringLiteral("cmdSaveRepSet"), QStringLiteral("Save"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {cmdSelectAll, cmdClearAll, cmdSaveRepSet})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(boxes);
    layout->addStretch(1);
    layout->addLayout(buttons);

    // Select All and Clear All only tick the boxes; the rights change only when Save stores them.
    connect(cmdSelectAll, &QPushButton::clicked, this, [this] { setReportBoxes(true); });
    connect(cmdClearAll, &QPushButton::clicked, this, [this] { setReportBoxes(false); });
    connect(cmdSaveRepSet, &QPushButton::clicked, this, &frmUserSettings::saveReportRights);
    return page;
}

void frmUserSettings::LoadUserReports(const QString& userId)
{
    // A user without a report row, or a row lacking a right's column, shows that box clear.
    const std::optional<db::Row> row = userReportRights(app::session().database(), userId);
    for (int i = 0; i < ReportRightCount; ++i) {
        const QString column = QLatin1String(reportRights()[std::size_t(i)].column);
        chkReports[std::size_t(i)]->setChecked(row && row->has(column) && row->flag(column));
    }
}

void frmUserSettings::setReportBoxes(bool checked)
{
    for (QCheckBox* box : chkReports)
        box->setChecked(checked);
}

void frmUserSettings::saveReportRights()
{
    if (user_.isEmpty())
        return;
    // The 25 boxes are read in table order and stored as one set by a single procedure call,
    // whatever changed.
    std::array<bool, ReportRightCount> granted{};
    for (int i = 0; i < ReportRightCount; ++i)
        granted[std::size_t(i)] = chkReports[std::size_t(i)]->isChecked();
    // The tab's own messages: its failure keeps the boxes as ticked.
    try {
        db::Database& db = app::session().database();
        db::retrying(db, [&] {
            db::Transaction tx(db);
            sp_Inv_InsertUserReportSetting(db, user_, granted);
            tx.commit();
        });
    } catch (...) {
        // The exception is kept so it can be logged through quietly and also turned into the
        // message text.
        const std::exception_ptr error = std::current_exception();
        app::quietly([&] { std::rethrow_exception(error); }, "report rights"); // logged for support
        // Unlike storeForUser, a failure here reads nothing back: the boxes keep what was ticked,
        // so Save can be pressed again.
        Prompt::message(app::describeException(error), QStringLiteral("Message"),
                        Prompt::Icon::Information, Prompt::Buttons::Ok, this);
        return;
    }
    // Reached only after the commit.
    Prompt::message(QStringLiteral("Rights successfully saved!"), QStringLiteral("MESSAGE"), Prompt::Icon::Information,
                    Prompt::Buttons::Ok, this);
}

} // namespace admin
