#pragma once

#include "admin/user_rights.h"
#include "app/forms/EntryDialog.h"
#include "db/Database.h"

#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace admin {

// "User Settings": an administrator finds a user in the list and decides
// what the user may do. "&Location" grants and revokes the user's
// locations, "Restrictions" holds the 43 transaction rights and the
// purchase-order suffix, "Reports" the 25 report rights.
//
// Every change is stored the moment it is made, each in one transaction:
// a box with the sub-boxes its cascade unchecks, "Check All", the suffix
// once its editing is finished, "&Add >>", "<< &Remove" and the report
// rights' "Save". A change that fails is rolled back whole and shown, and
// the user's boxes and lists are read again, so the screen always shows
// what is stored. Until a user is chosen the three tabs' controls are shut.
//
// Opened modally from the main window's "User Settings"; every opening
// builds its controls afresh. The opener applies the logged-in user's own
// rights again once it has closed.
class frmUserSettings : public forms::EntryDialog {
    Q_OBJECT
public:
    explicit frmUserSettings(QWidget* parent = nullptr);

    static constexpr const char* Caption = "User Settings";

    // Empties the user list: its two columns and one empty row.
    void InitializeGrid();
    // Shows the user's transaction rights and suffix; stores nothing.
    void LoadUserProfile(const QString& userId);
    // Stores one right of one user, inside the caller's transaction.
    void UpdateUserProfile(const QString& userId, int option, bool granted);
    // Fills both location lists of the user.
    void LoadUserLocationList(const QString& userId);
    // Shows the user's 25 report rights.
    void LoadUserReports(const QString& userId);

    // The user the tabs act on; "" while no user is chosen.
    const QString& selectedUser() const { return user_; }

signals:
    // A right stored by UpdateUserProfile (its transaction may still fail).
    void profileUpdated(const QString& userId, int option, bool granted);

protected:
    void load() override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window and the user list (frmUserSettings.cpp).
    void buildControls();
    void showUsers(const std::vector<db::Row>& rows);
    void search();
    void chooseRow(int row);
    // Runs one change of the chosen user in one transaction; a failure is
    // shown and the user's boxes and lists are read again. True when stored.
    bool storeForUser(const std::function<void(db::Database&)>& change);
    void reloadUser();

    // The "Restrictions" tab (frmUserSettingsRights.cpp).
    QWidget* buildRightsTab();
    void showRights();
    void rightClicked(int option, bool granted);
    void checkAllClicked(bool granted);
    void storeRights(const QList<RightChange>& changes);
    void storeSuffix();

    // The "&Location" and "Reports" tabs (frmUserSettingsTabs.cpp).
    QWidget* buildLocationTab();
    QWidget* buildReportsTab();
    void grantOrRevoke(QListWidget* list, bool grant);
    void checkAllLocations(bool checked);
    void setReportBoxes(bool checked);
    void saveReportRights();

    QString user_;
    RightStates states_{};
    QString storedSuffix_;

    QLineEdit* txtSearch = nullptr;
    QTableWidget* flexMSH = nullptr;
    QTabWidget* sstab = nullptr;
    QList<QWidget*> pages_;
    std::array<QCheckBox*, TransactionRightCount + 1> rightBoxes_{};
    QLineEdit* txtPrefixPO = nullptr;
    QCheckBox* chkCheckAll = nullptr;
    std::array<QCheckBox*, ReportRightCount> chkReports{};
    QPushButton* cmdSelectAll = nullptr;
    QPushButton* cmdClearAll = nullptr;
    QPushButton* cmdSaveRepSet = nullptr;
    QListWidget* lvLocations = nullptr;
    QListWidget* lvAdded = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdRemove = nullptr;
    QCheckBox* chkAll = nullptr;
};

} // namespace admin
