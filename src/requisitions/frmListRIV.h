#pragma once

#include "requisitions/requisition_picker.h"

#include <QDate>
#include <QDateTime>
#include <QDialog>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QPushButton;
class QTableWidget;

namespace app {
class GridEntry;
}

namespace requisitions {

// "List RIV": the requisition lines of a month that the purchase order's
// supplier still has to order at its location. The purchase-order entry
// fills app::ForOrderItems() with its own lines, sets EP, Title, PRDate,
// LocationID and SupplierID, runs loadWindow and shows it modally. "&OK"
// replaces ForOrderItems with exactly the ticked lines of the requisition
// current in the list and sets TheresEntry, RIVNumber and RecordNumber;
// "&Close" leaves them as they were.
class frmListRIV : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool EP MEMBER EP)
    Q_PROPERTY(QString Title MEMBER Title)
    Q_PROPERTY(QDateTime PRDate MEMBER PRDate)
    Q_PROPERTY(QString LocationID MEMBER LocationID)
    Q_PROPERTY(QString SupplierID MEMBER SupplierID)
    Q_PROPERTY(bool TheresEntry MEMBER TheresEntry)
    Q_PROPERTY(QString RIVNumber MEMBER RIVNumber)
    Q_PROPERTY(qlonglong RecordNumber MEMBER RecordNumber)
public:
    explicit frmListRIV(QWidget* parent = nullptr);

    // Details grid columns.
    enum Column {
        ColTick = 0, ColDescription = 1, ColCode = 2, ColForOrder = 3, ColRequested = 4, ColPercent = 5,
        ColPacking = 6, ColPOQty = 7, ColPONumber = 8, ColGeneric = 9, ColGenericID = 10, ColCheckMark = 11,
        ColQtyTotal = 12, ColParentMark = 13, ColParent = 14, ColSequenceText = 15, ColUnused = 16, ColOnOrder = 17,
        ColUnitCost = 18, ColSequence = 19, Columns = 20
    };

    bool EP = false;
    QString Title;
    QDateTime PRDate;
    QString LocationID;
    QString SupplierID;
    bool TheresEntry = false;
    QString RIVNumber;
    qlonglong RecordNumber = 0;

    Q_INVOKABLE void loadWindow();

    const std::vector<PickerRow>& rows() const { return rows_; }
    // Chooses the requisition at a row of the list (0 the first): its lines
    // load and the order's lines are marked.
    void chooseRequisition(int listRow);
    void cmdOK_Click();
    void chkCheckAll_Click();
    void cmdOpen_Click();
    // Ticks or unticks a details row (grid row, 1 the first).
    void tickRow(int gridRow);
    // Moves the item of an other-items row (0 the first) to the order's
    // supplier, after asking.
    void changeSupplier(int otherRow);

    QDateEdit* dp = nullptr;
    QTableWidget* flexMSHRIV = nullptr;
    app::GridEntry* flexMSHDetails = nullptr;
    QCheckBox* chkCheckAll = nullptr;
    QPushButton* cmdOpen = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdClose = nullptr;
    QGroupBox* fraOther = nullptr;
    QTableWidget* geList = nullptr;

private:
    void buildControls();
    void LoadHeader();
    void loadLines();
    void LoadDetails(qint64 recordNumber);
    void LoadOtherDetails(qint64 recordNumber);
    void showRow(int index);
    void showRows();
    void refreshOK();
    qint64 currentRecord() const;
    void beforeEdit(int row, int col, bool& cancel);
    void validateCell(int row, int col, bool& cancel);

    std::vector<PickerRow> rows_;
    bool loading_ = false;
};

} // namespace requisitions
