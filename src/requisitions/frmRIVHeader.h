#pragma once

#include "app/forms/DocumentListWindow.h"
#include "requisitions/requisition_procedures.h"

#include <optional>

class QCheckBox;
class QLineEdit;

namespace requisitions {

// "Purchase Requisition": the requisitions of the user's locations, in one
// of its modes (all, those with no line taken yet, a search by RIV #), each
// marked by whether an order took a line, and at QUARN and TRVN by approval
// state. New and Edit open the entry window by name, Print shows the form,
// Delete removes a requisition no order took a line from. The list reloads
// after every option and whenever it becomes active.
class frmRIVHeader : public forms::DocumentListWindow {
    Q_OBJECT
public:
    explicit frmRIVHeader(QWidget* parent = nullptr);

    // The entry window, by the name it is registered under.
    static constexpr const char* EntryWindow = "frmRIVDetails";

    enum Column {
        colMarker = 0,
        colRecordNumber,
        colLocation,
        colRIVNumber,
        colRIVDate,
        colPONumber,
        colPODate,
        colTotalCost,
        colRequisitioner,
        colLocationID,
        colStatus,
        colState
    };

    // The list modes: 1 all, 2 with no line taken yet, 3 a search.
    void LoadRequisitionList(int mode);
    int listMode() const { return lastMode_; }
    // The approval state of the list at QUARN and TRVN.
    RIVApproval approvalState() const { return approval_; }
    // What the list was last read with.
    RIVList listKind() const { return lastKind_; }

    QLineEdit* txtSearchRIV;
    QCheckBox* chkClear;
    QCheckBox* chkApproved;
    QCheckBox* chkApprovalPending;
    QCheckBox* chkShort;

protected:
    forms::Listing entries(const db::Dialect& dialect) const override;
    QHash<int, int> columnWidths() const override;
    QList<int> rightAlignedColumns() const override { return {colTotalCost}; }
    QString displayText(int column, const QVariant& value) const override;
    QColor cellColour(int row, int column) const override;
    Rights rights() const override;
    bool canOpenEntries() const override;
    bool mayDelete() const override;
    void onLoad() override;
    void onNew() override;
    void onEdit() override;
    void onPrint() override;
    void onDelete() override;
    QString openLogText() const override { return QStringLiteral("Open Purchase Requisition"); }
    QString closeLogText() const override { return QStringLiteral("Close Purchase Requisition"); }

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Every activation reloads the list as its boxes ask.
    void onActivated() override;

private:
    bool approvalSite() const;
    int checkBoxMode() const;
    void listLoaded();
    void widenToColumns();
    void approvedClicked();
    void pendingClicked();
    void setApproval(RIVApproval state);
    void searchEntered();
    qint64 recordNumber() const;
    QString rivNumber() const { return cellText(colRIVNumber); }
    bool mayEdit() const;

    bool widened_ = false;
    void openEntry(int options, qint64 recordNumber);

    mutable std::optional<int> pendingMode_;
    mutable int lastMode_ = 1;
    mutable RIVList lastKind_ = RIVList::All;
    RIVApproval approval_ = RIVApproval::Approved;
};

} // namespace requisitions
