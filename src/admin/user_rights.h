#pragma once

#include <QList>
#include <QString>
#include <array>

namespace app { struct HospitalInfo; }

// The rights an administrator grants a user, as data: the 43 transaction
// rights of tbInvUserSettings and the 25 report rights of
// tbInvUserSettingsReport. One table drives the rights window's layout, its
// loading and storing, the parent boxes' cascades and "Check All".
//
// A transaction right is stored under its option number (1 to 43), which
// names its column. A sub-box stands under a parent box: unchecking the
// parent unchecks the sub-boxes (each one that was checked is stored as not
// granted) and a sub-box can be changed only while its parent is checked.
// "Check All" sets every box in option order, which puts each parent before
// its sub-boxes, and stores only the boxes whose state changes.
namespace admin {

// Where a box stands on the "Restrictions" tab.
enum class RightFrame { MainTransactions, BuildFiles, MasterFile, Others, LocationGroup, ApproveRequest };

// When a box is shown: always, at one site, or under a hospital switch.
enum class Shown { Always, AtKOVA, AtTRVN, POAllRights, RIVAllRights, RRAllRights, ApproveCorrection };

struct TransactionRight {
    int option;
    const char* column;  // column of tbInvUserSettings
    const char* box;     // the check box's name
    const char* caption;
    RightFrame frame;
    int frameColumn;     // place in the frame
    int frameRow;
    bool indented;       // drawn under the box above it
    bool title;          // the check box that is its frame's title
    int parent;          // option of the parent box; 0 for none
    Shown shown;
};

inline constexpr int TransactionRightCount = 43;
inline constexpr int ReportRightCount = 25;

// The 43 rights in option order.
const std::array<TransactionRight, TransactionRightCount>& transactionRights();
// The right of an option; throws std::out_of_range outside 1 to 43.
const TransactionRight& rightOf(int option);

// Whether the box is shown at the site with its hospital switches.
bool isShown(const TransactionRight& right, const app::HospitalInfo& hospital);

// The state of every box, by option (index 0 unused).
using RightStates = std::array<bool, TransactionRightCount + 1>;

struct RightChange {
    int option;
    bool granted;
    friend bool operator==(const RightChange&, const RightChange&) = default;
};

// The sub-boxes of a parent in the order its cascade unchecks them (down
// each column of the frame, left to right); none for a box that is no
// parent.
QList<int> subBoxesOf(int option);
// Whether a box can be changed: it has no parent, or its parent is checked.
bool boxEnabled(const RightStates& states, int option);

// What changing one box stores, in order: the box itself, and when a
// parent is unchecked each of its checked sub-boxes as not granted ("Update
// Product Table" deals with "Company Price" before itself).
QList<RightChange> changesOfClick(const RightStates& before, int option, bool granted);
// What "Check All" stores to bring every box to the target state.
QList<RightChange> changesOfCheckAll(const RightStates& before, bool granted);
// The states after the changes.
RightStates applied(RightStates states, const QList<RightChange>& changes);

struct ReportRight {
    const char* caption;
    const char* column; // column of tbInvUserSettingsReport
};
// The 25 report rights, by the index of their box (chkReports(0..24)).
const std::array<ReportRight, ReportRightCount>& reportRights();

} // namespace admin
