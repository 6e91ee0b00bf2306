#pragma once

#include "db/Money.h"
#include "app/forms/UnsavedWork.h"
#include "receiving/ReceivingLines.h"

#include <QDialog>
#include <QPointer>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTableWidget;
class QToolButton;

namespace db {
class Row;
}
namespace model {
class clsItem;
}

namespace receiving {

class clsPurchaseOrder;
class OrderPicker;
struct ReceivingHeader;
struct CommitOutcome;
struct LineBoxes;

// "Receiving Stock Entry": one receiving report of a purchase, its header,
// its lines with their costs, saved as a pending document. The receiving
// list opens it modally by name: New (RecordNumber 0, ForPosting false) or
// Edit (RecordNumber, PONumber, ForPosting true). The window object lives
// for the run, but every opening builds its controls afresh: only the four
// properties carry over from one report to the next.
class frmPurchaseRecording : public QDialog {
    Q_OBJECT
    Q_PROPERTY(qlonglong RecordNumber READ RecordNumber WRITE setRecordNumber)
    Q_PROPERTY(QString PONumber READ PONumber WRITE setPONumber)
    Q_PROPERTY(bool ForPosting READ ForPosting WRITE setForPosting)
    Q_PROPERTY(bool EP READ EP WRITE setEP)
public:
    explicit frmPurchaseRecording(QWidget* parent = nullptr);

    static constexpr const char* Caption = "Receiving Stock Entry";

    qlonglong RecordNumber() const { return mvarRecordNumber; }
    void setRecordNumber(qlonglong n) { mvarRecordNumber = n; }
    QString PONumber() const { return mvarPONumber; }
    void setPONumber(const QString& n) { mvarPONumber = n; }
    bool ForPosting() const { return mvarForPosting; }
    void setForPosting(bool on) { mvarForPosting = on; }
    bool EP() const { return mvarEP; }
    void setEP(bool on) { mvarEP = on; }

    // The load step: fresh controls, then the report (RecordNumber > 0) or
    // an empty new one.
    Q_INVOKABLE void loadWindow();
    // Offers the conversion of the received item into its transfer-into code.
    Q_INVOKABLE void CheckTranscode(const QString& itemId, const QString& locationId);
    // Offers the breakdown of a kit into its items.
    Q_INVOKABLE void CheckKitConvert(const QString& itemId);
    // Whether the grid holds a line (removed ones count).
    Q_INVOKABLE bool TheresEntry() const;
    // Quantities ordered, posted and pending of the item on the order.
    Q_INVOKABLE void GetPOQuantities();

    const ReceivingLineModel* lineModel() const { return lines_; }
    // The record number the last save wrote, in number text (" 12").
    const QString& savedRecordNumber() const { return strSavedRecordNumber; }

    int exec() override;
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Building (frmPurchaseRecording.cpp).
    void buildControls();
    void connectHandlers();
    void installKeyHabits();
    void resetState();
    void layOutGrids();
    void closeWindow(int result);
    void exitWindow();
    // What the save would write: the header, the lines and a line still in
    // the entry boxes.
    QStringList documentState() const;

    // Header (frmPurchaseRecordingHeader.cpp).
    void purchaseTypeStep();
    bool locationCheck();
    bool supplierCheck();
    void supplierLookup();
    bool pendingReportCheck();
    void requisitionerStep();
    bool requisitionerCheck();
    void purchaserStep();
    bool purchaserCheck();
    void startCorrection();
    void confirmType();
    void manualClicked();
    void LoadRRDocument();
    void LoadMultiPOHeader();
    void showHeaderRow(const db::Row& row);
    void setCorrectionCaption();
    void fillDate(QDateTimeEdit* picker, const QDateTime& value, const QDateTime& whenNull);

    // Lines (frmPurchaseRecordingLines.cpp).
    bool itemCodeEntry();
    bool orderLineRoad(const QString& code, bool& tail);
    bool itemMasterRoad(const QString& code);
    void entryTail();
    void showItemFacts(model::clsItem& item);
    void LoadItemInfo();
    void clearItemFacts();
    void ComputeLineCost();
    void ShowLineInFields();
    void ShowLineCounter();
    void ComputeGrandTotal();
    void commitLine();
    void writeRow(int row, const CommitOutcome& outcome);
    void addLine();
    void deleteLine();
    void pickItem();
    void pickInvoiceLine();
    void gridDoubleClick();
    void gridEnterCell();
    void gridGotFocus();
    bool gridKey(int key);
    bool quantityRule();
    bool listCostRule();
    bool packingRule();
    bool figureRule(QLineEdit* box, const QString& mask);
    bool discountRule(QLineEdit* box);
    LineBoxes lineBoxes() const;
    void backOrder();
    void lineChanged();
    int currentRow() const;
    void setCurrentRow(int row);
    void scrollToRow(int row);
    QString orderNumberOfLine() const;
    std::vector<db::Row> correctionLine(const QString& itemId);
    double correctionToTakeBack(const QString& itemId);

    // Purchase orders (frmPurchaseRecordingOrders.cpp).
    void showOrderPicker(OrderPicker* picker, const QString& poNumber);
    void purchaseOrderStep();
    bool purchaseOrderBoxCheck();
    // An order is taken for the report: its lines come through "..." or
    // by their codes typed.
    void orderTaken();
    void takeOrderRecordNumber();
    bool loadOrderOfReport(clsPurchaseOrder& order, const QString& number);
    void showOrderHeader(const clsPurchaseOrder& order, bool oneOrder);
    void takeAllItems(qint64 orderRecordNumber);
    void multipleClicked();
    void addPurchaseOrder();
    void removePurchaseOrder();
    bool IsDuplicatePO(const QString& number) const;
    std::vector<ReceivingLine> chosenLines(qint64 orderRecordNumber) const;
    void appendChosenLines(std::vector<ReceivingLine> chosen);
    void pickOrderLine(const QString& poNumber);
    bool pendingEntry() const;
    void hideRemovedLines();

    // Save (frmPurchaseRecordingSave.cpp).
    void saveClicked();
    int CheckLotAndExpiry();
    bool SaveReceivingReport(const QString& approvedBy);
    ReceivingHeader reportHeader() const;
    QDateTime pickerValue(const QDateTimeEdit* picker) const;

    // Properties.
    qlonglong mvarRecordNumber = 0;
    QString mvarPONumber;
    bool mvarForPosting = false;
    bool mvarEP = false;

    // Module state: reset at every load.
    bool blnNewItem = false;
    bool blnPO = false;
    qint64 intPORecordNumber = 0;
    bool blnOutsideSupplier = false;
    bool blnCorrection = false;
    bool blnFirstLoad = false;
    bool blnAdd = false;
    bool blnNeedsPO = false;
    double intMarkupIn = 0; // markups are percents with decimals (12.5 stays 12.5)
    double intMarkupOut = 0;
    Money dblSellingPriceIn;
    Money dblSellingPriceOut;
    double dblOldListCost = 0;
    bool blnManual = false;
    QString strSavedRecordNumber;
    qint64 oldRecordNumber_ = 0;  // the report a correction takes back
    qint64 rowVersion_ = 0;       // of the stored report as loaded
    double qtyOrdered_ = 0;       // "Qty. Ordered" as a number
    double posted_ = 0;           // "Posted" as a number, in stock units
    bool entryDirty_ = false;     // the entry area changed since it showed a line
    int showing_ = 0;             // the program is filling the entry area
    bool loaded_ = false;         // the load step ran for this opening
    QString baseCaption_;

    // Controls, built afresh at every opening.
    QWidget* content_ = nullptr;
    ReceivingLineModel* lines_ = nullptr;
    forms::UnsavedWork unsaved_;
    QComboBox* cboTransType = nullptr;
    QToolButton* cmdConfirm = nullptr;
    QGroupBox* fraCaption = nullptr;
    QCheckBox* chkManual = nullptr;
    QGroupBox* fraTrans = nullptr;
    QComboBox* cboLocation = nullptr;
    QLineEdit* txtSupplierCode = nullptr;
    QLineEdit* txtSupplierName = nullptr;
    QPushButton* cmdSearch = nullptr;
    QLineEdit* txtDocNum = nullptr;
    QPushButton* cmdInvoice = nullptr;
    QDateTimeEdit* dpInvoice = nullptr;
    QLineEdit* txtPONumber = nullptr;
    QPushButton* cmdPO = nullptr;
    QDateTimeEdit* dpPO = nullptr;
    QLineEdit* txtRIV = nullptr;
    QDateTimeEdit* dpRIV = nullptr;
    QLineEdit* txtReq = nullptr;
    QPushButton* cmdReq = nullptr;
    QLabel* lblReq = nullptr;
    QLineEdit* txtRemarks = nullptr;
    QDateTimeEdit* txtTransDate = nullptr;
    QLineEdit* txtDeliveryNum = nullptr;
    QDateEdit* dtpDeliveryDate = nullptr;
    QComboBox* cboTerms = nullptr;
    QLabel* lblRRNumber = nullptr;
    QLineEdit* txtRRNumber = nullptr;
    QLabel* lblPurchaser = nullptr;
    QLineEdit* txtPurchaserCode = nullptr;
    QLineEdit* txtPurchaserName = nullptr;
    QPushButton* cmdPur = nullptr;
    QCheckBox* chkAll = nullptr;
    QCheckBox* chkMultiple = nullptr;
    QPushButton* cmdSearchPO = nullptr;
    QPushButton* cmdDeletePO = nullptr;
    QTableWidget* grdPO = nullptr;
    QGroupBox* fraItem = nullptr;
    QLineEdit* txtProdCode = nullptr;
    QPushButton* cmdCode = nullptr;
    QLineEdit* txtProdName = nullptr;
    QLineEdit* txtWithdraw = nullptr;
    QLineEdit* txtUnitCost = nullptr;
    QLineEdit* txtNewPacking = nullptr;
    QLineEdit* txtDeal1 = nullptr;
    QLineEdit* txtDeal2 = nullptr;
    QLineEdit* txtDiscount = nullptr;
    QLineEdit* txtAddDiscount = nullptr;
    QLabel* lblFixedDiscount = nullptr;
    QLineEdit* txtVAT = nullptr;
    QCheckBox* chkVatInclusive = nullptr;
    QLineEdit* txtTotalCost = nullptr;
    QLineEdit* txtNetCost = nullptr;
    QLineEdit* txtBackOrder = nullptr;
    QLineEdit* txtLotNumber = nullptr;
    QLineEdit* txtExpiration = nullptr;
    QLabel* lblExpiry = nullptr; // Label1(19)
    QCheckBox* chkFree = nullptr;
    QCheckBox* chkDonation = nullptr;
    QCheckBox* chkRegular = nullptr;
    QCheckBox* chkAdS = nullptr;
    QCheckBox* chkTransfer = nullptr;
    QCheckBox* chkKit = nullptr;
    QLineEdit* txtPO = nullptr;
    QLineEdit* txtPONumberMulti = nullptr;
    QLabel* lblSequenceNumber = nullptr;
    QLabel* lblUpdateAllLocations = nullptr;
    QLabel* lblQtyOrdered = nullptr;
    QLabel* lblQtyPending = nullptr;
    QLabel* lblStockQty = nullptr;
    QLabel* lblADSStock = nullptr;
    QPushButton* cmdOK = nullptr;
    QLineEdit* txtAverageCost = nullptr;
    QLineEdit* txtPacking = nullptr;
    QLineEdit* txtListCost = nullptr;
    QLineEdit* txtOnhand = nullptr;
    QTableView* grdDetails = nullptr;
    QLineEdit* txtLineCounter = nullptr;
    QLineEdit* txtTotalCounter = nullptr;
    QGroupBox* fraButton1 = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdAdd = nullptr;
    QGroupBox* fraButton2 = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdExit = nullptr;
};

} // namespace receiving
