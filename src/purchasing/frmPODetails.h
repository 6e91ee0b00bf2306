#pragma once

#include "db/Money.h"
#include "purchasing/po_line_math.h"
#include "purchasing/po_save.h"

#include <QDialog>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace app {
class GridEntry;
}
namespace model {
class clsItem;
}

namespace purchasing {

// The purchase-order entry: one order's header, its lines in the grid
// geList and its free goods in geFree. The order list opens it modally by
// name with RecordNumber, OrderStatus and RePO set before its load step:
// a new order (0, "U"), an open order ("U"), a re-order of an order's back
// orders as a new order (RePO, "U") or an order to view ("P", "B", "C").
// The window object lives for the run; every opening builds its controls
// afresh, so only the properties carry over.
//
// The lines are kept as numbers (po_line_math); the grids show them. Every
// change of a line's units, packing, cost, discount or added discount
// works out its For Order, Total and Net at once.
class frmPODetails : public QDialog {
    Q_OBJECT
    Q_PROPERTY(qlonglong RecordNumber READ RecordNumber WRITE setRecordNumber)
    Q_PROPERTY(QString OrderStatus READ OrderStatus WRITE setOrderStatus)
    Q_PROPERTY(bool RePO READ RePO WRITE setRePO)
    Q_PROPERTY(bool isEP READ isEP WRITE setIsEP)
public:
    explicit frmPODetails(QWidget* parent = nullptr);

    qlonglong RecordNumber() const { return mvarRecordNumber; }
    void setRecordNumber(qlonglong n) { mvarRecordNumber = n; }
    QString OrderStatus() const { return mvarOrderStatus; }
    void setOrderStatus(const QString& s) { mvarOrderStatus = s; }
    bool RePO() const { return mvarRePO; }
    void setRePO(bool on) { mvarRePO = on; }
    bool isEP() const { return mvarIsEP; }
    void setIsEP(bool on) { mvarIsEP = on; }

    // The load step: fresh controls, then the order (RecordNumber above 0)
    // or an empty new one.
    Q_INVOKABLE void loadWindow();

    // The order's figures over the lines counted ("+" or "*").
    Money TotalForColumn() const { return purchasing::TotalForColumn(lines_); }
    Money TotalForColumnNet() const { return purchasing::TotalForColumnNet(lines_); }
    Money TotalFree() const { return purchasing::TotalFree(free_); }
    bool CanSave() const { return purchasing::CanSave(lines_); }
    bool TheresAdditional() const { return purchasing::TheresAdditional(lines_); }

    // The lines, row r of geList at r - 1; the free goods likewise.
    const std::vector<POLine>& lines() const { return lines_; }
    const std::vector<FreeLine>& freeGoods() const { return free_; }
    // The order number of the lines loaded (the old order's in a re-order).
    const QString& LoadedPONumber() const { return loadedPONumber_; }
    // Lines are entered by hand ("Manual"), not from requisitions.
    bool manualEntry() const { return manualEntry_; }

    // The windows opened by name.
    static constexpr const char* RequisitionPicker = "frmListRIV";
    static constexpr const char* GraphWindow = "frmGraphCons";
    static constexpr const char* CostPicker = "frmCost";
    static constexpr const char* PackingDialog = "frmChangePacking";
    static constexpr const char* SignatoriesWindow = "frmApproved";
    static constexpr const char* SupplierPicker = "frmPRSuppliers";
    static constexpr const char* SupplierOnlyWindow = "frmBuildProductSupplierOnly";

    // What a save of the window as it stands would write.
    POSaveRequest saveRequest() const;

private:
    // Building and loading (frmPODetails.cpp).
    void buildControls();
    void connectHandlers();
    void InitializeGrid();
    void initializeFreeGrid();
    void LoadProcurement();
    void loadHeader();
    void cmdGenerate_Click();
    void loadFreeGoods();
    void cmdReq_Click();
    void optManualPO_Click(int index);
    void refreshTotals(const QString& caption = QStringLiteral("Total: "));
    void refreshNet();
    void refreshFreeTotal();
    bool open() const { return mvarOrderStatus == QLatin1String("U"); }
    bool site(const char* code) const;
    QString locationId() const;
    QString locationName() const;

    // The line grid (frmPODetailsLines.cpp).
    POLine& line(int row) { return lines_[size_t(row - 1)]; }
    int lastRow() const;
    void setLineRows(int rows);
    void showLine(int row);
    // Empties the row of either grid and puts the cursor in its column 0.
    void ClearGridRow(int row, app::GridEntry* grid);
    bool IsItemInGrid(const QString& text, int column) const;
    // "Item is already in the list.": the row is emptied.
    void refuseDuplicate(app::GridEntry* grid, int row, int codeColumn);
    // The current cell of either grid takes the text as if typed there.
    void setCurrentText(app::GridEntry* grid, const QString& text);
    void markClick();
    void gridKeyDown(int key);
    void gridKeyPress(int& key);
    void gridEnterCell(int row, int col);
    void gridAfterEdit(int row, int col);
    // A figure cell refuses what it cannot store, or what would leave the
    // line's Total other than Units x Cost or its Net below zero.
    void gridValidateCell(int row, int col, bool& cancel);
    void freeValidateCell(int row, int col, bool& cancel);
    void gridStep(int row, int col, bool up);
    void gridLookup(int row, int col);
    void gridDoubleClick(int row, int col);
    // The item search for what the Code cell names: the line takes the
    // item found with its own figures; false when none was taken.
    bool codeLookup(int row, const QString& typed);
    void requisitionLookup();
    void graphLookup(int row);
    void uomLookup(int row);
    void costLookup(int row);
    void packingChange(int row);
    // The free goods as the consumption graph shows and gives them back
    // (frmPODetailsGraph.cpp).
    QVariantList freeGoodsForGraph() const;
    void takeFreeGoodsFromGraph(const QVariantList& rows);
    // The line completed from the item found; a requisition line keeps the
    // packing and cost it came with.
    void fillItem(int row, model::clsItem& item, bool keepPackingAndCost = false);
    void cmdAdd_Click();
    void addRequisitionLines();
    // Hands the lines over in ForOrderItems, sets the picker's five inputs
    // and shows it; whether the user confirmed a choice.
    bool openRequisitionPicker();
    QDateTime requisitionDate() const;

    // Free goods and the fixed discount (frmPODetailsFree.cpp).
    void setFreeRows(int rows);
    void showFreeLine(int row);
    void freeKeyPress(int& key);
    void freeAfterEdit(int row, int col);
    void freeLookup(int row, int col);
    bool freeCodeLookup(int row, const QString& typed);
    void freeStepDown(int row, int col);
    void cmdAddFree_Click();
    void cmdDeleteFree_Click();
    void cmdProrate_Click();

    // Saving (frmPODetailsSave.cpp).
    void connectSaveAndCommands();
    void cmdProcess_Click();
    // The signatories and the print offer of a saved order.
    void afterSave(qint64 recordNumber);
    void txtPONumber_LostFocus();

    // Header and line commands, keys (frmPODetailsCommands.cpp).
    void supplierSearch();
    // The supplier box as it is left: a code typed is looked up as Enter
    // looks it up; true when the box is empty or holds a supplier found.
    bool supplierCheck();
    void cboPOType_Click();
    void cmdCancel_Click();
    void cmdChange_Click();
    void cmdDelete_Click();
    void validateLocation();
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Properties.
    qlonglong mvarRecordNumber = 0;
    qint64 rowVersion_ = 0; // of the stored order as loaded
    QString mvarOrderStatus = QStringLiteral("U");
    bool mvarRePO = false;
    bool mvarIsEP = false;

    // State of one opening.
    bool blnFirstLoad = false;
    bool manualEntry_ = false;
    // The requisition month the supplier was taken from (PR Suppliers).
    QDate supplierPRDate_;
    QString loadedPONumber_;
    std::vector<POLine> lines_;
    std::vector<FreeLine> free_;

    // Controls, built afresh at every opening.
    QWidget* content_ = nullptr;
    QGroupBox* fraHeader = nullptr;
    QLineEdit* txtPONumber = nullptr;
    QGroupBox* fraManual = nullptr;
    QRadioButton* optManualPO[2] = {};
    QLineEdit* txtRIV = nullptr;
    QDateEdit* dpRIV = nullptr;
    QLineEdit* txtReq = nullptr;
    QLabel* lblReq = nullptr;
    QPushButton* cmdReq = nullptr;
    QLineEdit* txtSupplierCode = nullptr;
    QPushButton* cmdSearch = nullptr;
    QLabel* lblSupplierName = nullptr;
    QComboBox* cboLocation = nullptr;
    QDateEdit* dpPO = nullptr;
    QDateEdit* dpCancel = nullptr;
    QComboBox* cboTerms = nullptr;
    QComboBox* cboCurrency = nullptr;
    QComboBox* cboPOType = nullptr;
    QLineEdit* txtRemarks = nullptr;
    QLineEdit* txtInvoice = nullptr;
    QGroupBox* fraProcurement = nullptr;
    QComboBox* cmbProcurement = nullptr;
    QPushButton* cmdGenerate = nullptr;
    QGroupBox* fraFooter = nullptr;
    QLineEdit* txtFooter = nullptr;
    QGroupBox* fraList = nullptr;
    app::GridEntry* geList = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdChange = nullptr;
    QLineEdit* txtAddDiscount = nullptr;
    QPushButton* cmdProrate = nullptr;
    QLineEdit* meDiscount = nullptr;
    QLabel* lblOrderTotal = nullptr;
    QLabel* lblNet = nullptr;
    QLabel* lblTotal = nullptr;
    QCheckBox* chkHide = nullptr;
    QGroupBox* lblLoading = nullptr;
    QProgressBar* pbLoading = nullptr;
    app::GridEntry* geFree = nullptr;
    QPushButton* cmdAddFree = nullptr;
    QPushButton* cmdDeleteFree = nullptr;
    QLabel* lblFreeTotal = nullptr;
    QCheckBox* chkDelivered = nullptr;
    QCheckBox* chkAccredited = nullptr;
    QCheckBox* chkShort = nullptr;
    QCheckBox* chkVAT = nullptr;
    QPushButton* cmdProcess = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdClose = nullptr;
};

} // namespace purchasing
