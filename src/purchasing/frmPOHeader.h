#pragma once

#include "app/forms/DocumentListWindow.h"

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace purchasing {

// "Purchase Order": the purchase orders of the logged-in user, in one of
// its modes (all, unprocessed, for re-order, a search by PO number), each
// coloured by its status. New and Edit open the entry window by name,
// Print shows the order, Delete removes an open one. The list reloads
// after every option and whenever it becomes active.
class frmPOHeader : public forms::DocumentListWindow {
    Q_OBJECT
public:
    explicit frmPOHeader(QWidget* parent = nullptr);

    // The entry window, by the name it is registered under.
    static constexpr const char* EntryWindow = "frmPODetails";

    enum Column {
        colMarker = 0,
        colRecordNumber,
        colLocation,
        colSupplierName,
        colPONumber,
        colTransDate,
        colTotalCost,
        colSupplierID,
        colRIVNumber,
        colRemarks,
        colStatus,
        colEP
    };

    // The list modes: 1 all, 2 unprocessed, 3 for re-order, 5 search in
    // all, 6 search in the unprocessed, 7 unprocessed (as 2).
    void LoadPOList(int mode);
    // The mode the list was last loaded in.
    int listMode() const { return lastMode_; }

    QLineEdit* txtSearchPO;
    QCheckBox* chkClear;
    QCheckBox* chkRePO;
    QCheckBox* chkSort;
    QCheckBox* chkSupplier;
    QCheckBox* chkShort;

protected:
    forms::Listing entries(const db::Dialect& dialect) const override;
    QHash<int, int> columnWidths() const override;
    QList<int> rightAlignedColumns() const override { return {colTotalCost}; }
    QString displayText(int column, const QVariant& value) const override;
    QColor cellColour(int row, int column) const override;
    QString currentRowMark() const override { return QStringLiteral("-->"); }
    Rights rights() const override;
    bool canOpenEntries() const override;
    // Delete follows its right with the rights switch off too.
    bool mayDelete() const override;
    void onLoad() override;
    void onNew() override;
    void onEdit() override;
    void onPrint() override;
    void onDelete() override;
    QString openLogText() const override { return QStringLiteral("Open Purchase Order "); }
    QString closeLogText() const override { return QStringLiteral("Close Purchase Order "); }

    bool eventFilter(QObject* watched, QEvent* event) override;
    // Every activation reloads the list as its boxes ask.
    void onActivated() override;

private:
    // The mode of a reload: re-order, unprocessed or all, by the boxes.
    int checkBoxMode() const;
    void checkBoxClicked();
    void searchEntered();
    // Delete is for an open order of a user with the right.
    void rowEntered();
    qint64 recordNumber() const;
    QString poNumber() const { return cellText(colPONumber); }
    void openEntry(qint64 recordNumber, const QString& orderStatus, bool rePO, bool editing);

    mutable std::optional<int> pendingMode_;
    mutable int lastMode_ = 2;
    QLabel* cancelledSwatch_ = nullptr;
    QLabel* cancelledLegend_ = nullptr;
};

} // namespace purchasing
