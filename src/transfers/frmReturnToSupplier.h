#pragma once

#include "app/forms/EntryDialog.h"
#include "app/forms/UnsavedWork.h"

class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace transfers {

class ReturnLineModel;

// "Return To Supplier": one return of goods to their supplier, typed or
// changed and saved pending for the returns list to post; or a correction
// entry that takes back quantities of an earlier return. The returns list
// opens it modally by name with RecordNumber (0 for a new return). The
// window object lives for the run, but every opening builds its controls
// afresh: only RecordNumber and the kind of document lines were last picked
// from carry over.
class frmReturnToSupplier : public forms::EntryDialog {
    Q_OBJECT
    Q_PROPERTY(qlonglong RecordNumber READ RecordNumber WRITE setRecordNumber)
public:
    explicit frmReturnToSupplier(QWidget* parent = nullptr);

    static constexpr const char* Caption = "Return To Supplier";

    qlonglong RecordNumber() const { return mvarRecordNumber; }
    void setRecordNumber(qlonglong n) { mvarRecordNumber = n; }

    const ReturnLineModel* lineModel() const { return lines_; }

protected:
    // The load step: fresh controls, the user's locations, the server's
    // date, then the stored return (none for a new one).
    void load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Building and the header (frmReturnToSupplier.cpp).
    void buildControls();
    void connectHandlers();
    void installKeyHabits();
    void LoadReturnDocument();
    bool supplierCheck();
    void supplierLookup();
    bool locationCheck();
    void exitWindow();
    // What the save would write: the header and the lines.
    QStringList documentState() const;
    void saveClicked();

    // Picks, lines and the grid (frmReturnToSupplierEntry.cpp).
    QWidget* invoicePicker(const QString& kind, const QString& invoiceNumber);
    bool supplierChosen();
    void pickInvoice();
    void pickCorrection();
    void pickItem();
    bool itemCodeCheck();
    bool quantityCheck();
    bool unitCostCheck();
    void ComputeRoundedLineTotal();
    void acceptLine();
    void ShowLineInFields();
    void LoadItemInfo();
    void clearItemFacts();
    void showTotals();
    void ShowLineCounter();
    void addLine();
    void deleteLine();
    void gridDoubleClick();
    void gridEntered();
    bool gridKey(int key);
    int currentRow() const;
    void setCurrentRow(int row);
    double returnedNow() const;

    qlonglong mvarRecordNumber = 0;
    qint64 rowVersion_ = 0; // of the stored return as loaded
    // Carries over between openings, as the load sets it only for a stored return.
    QString strSummaryCode;
    bool blnNewItem = false;
    bool blnCorrection = false;

    ReturnLineModel* lines_ = nullptr;
    forms::UnsavedWork unsaved_;
    QComboBox* cboLocation = nullptr;
    QLineEdit* txtSupplierCode = nullptr;
    QPushButton* cmdSearch = nullptr;
    QLineEdit* txtSupplierName = nullptr;
    QDateTimeEdit* txtTransDate = nullptr;
    QLineEdit* txtDocNum = nullptr;
    QPushButton* cmdCM = nullptr;
    QLineEdit* txtInvNum = nullptr;
    QPushButton* cmdInvoice = nullptr;
    QLineEdit* txtProdCode = nullptr;
    QPushButton* cmdItem = nullptr;
    QLineEdit* txtProdName = nullptr;
    QLineEdit* txtWithdraw = nullptr;
    QLineEdit* txtUnitCost = nullptr;
    QLineEdit* txtTotalCost = nullptr;
    QDateEdit* txtExpiration = nullptr;
    QLabel* lblExpiration = nullptr;
    QLineEdit* txtLotNumber = nullptr;
    QLabel* lblReceived = nullptr;
    QLabel* lblStockQty = nullptr;
    QPushButton* cmdOK = nullptr;
    QLineEdit* txtOnhand = nullptr;
    QLineEdit* txtPacking = nullptr;
    QLineEdit* txtListCost = nullptr;
    QLineEdit* txtAverageCost = nullptr;
    QTableView* grdDetails = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdDelete = nullptr;
    QLineEdit* txtLineCounter = nullptr;
    QLineEdit* txtTotalCounter = nullptr;
    QPlainTextEdit* txtRemarks = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdExit = nullptr;
};

} // namespace transfers
