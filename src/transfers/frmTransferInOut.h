#pragma once

#include "transfers/TransferDocument.h"
#include "app/forms/UnsavedWork.h"
#include "transfers/transfer_rules.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace transfers {

class TransferLineModel;

// "Stock Transfer In/Out": the editor of one stock transfer, its header and
// its lines, saved as a pending document. The transfer list opens it
// modally by name: a new document (RecordNumber 0, RequestNumber ""), a
// stored pending one (its RecordNumber) or the answer to an inventory
// request (RequestNumber). The window object lives for the run; every
// opening starts it afresh from these two properties.
class frmTransferInOut : public QDialog {
    Q_OBJECT
    Q_PROPERTY(qlonglong RecordNumber READ RecordNumber WRITE setRecordNumber)
    Q_PROPERTY(QString RequestNumber READ RequestNumber WRITE setRequestNumber)
public:
    explicit frmTransferInOut(QWidget* parent = nullptr);

    static constexpr const char* Caption = "Stock Transfer In/Out";

    qlonglong RecordNumber() const { return recordNumber_; }
    void setRecordNumber(qlonglong n) { recordNumber_ = n; }
    QString RequestNumber() const { return requestNumber_; }
    void setRequestNumber(const QString& n) { requestNumber_ = n; }

    // The load step: fresh state, then the document, the request or an
    // empty new document.
    Q_INVOKABLE void loadWindow();
    // Shows "Transfer into Code" for an item that converts into another on
    // its way from the source to the target (where IsCanConvert is on).
    Q_INVOKABLE void CheckTranscode(const QString& itemId, const QString& source, const QString& target);
    // Shows "Convert Kit to Items" for a kit.
    Q_INVOKABLE void CheckTranscodeKit(const QString& itemId);

    const TransferLineModel* lineModel() const { return lines_; }
    bool isCorrection() const { return blnCorrection; }

    int exec() override;
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Building and the header (frmTransferInOut.cpp).
    void buildControls();
    void connectHandlers();
    void resetControls();
    bool sourceCheck();
    bool targetCheck();
    bool numberCheck();
    void startCorrection();
    void setCorrectionLocks(bool stored);
    void LoadTransferDocument();
    void LoadRequest();
    void showLines(std::vector<TransferLine> lines);
    void selectLocation(QComboBox* combo, const QString& code, const QString& name);
    void saveClicked();
    bool SaveTransfer(const QString& approvedBy);
    void exitWindow();
    // What the save would write: the header and the lines.
    QStringList documentState() const;
    QString sourceCode() const;
    QString targetCode() const;

    // Lines (frmTransferInOutLines.cpp).
    bool codeCheck();
    void pickCorrectedLine();
    UnitCostFacts unitCostFacts() const;
    bool quantityCheck();
    bool unitCostCheck();
    void ComputeSimpleTotal();
    void ComputeGrandTotal();
    void ShowLineCounter();
    void ShowLineInFields();
    void LoadItemInfo();
    void showConvertedQuantity();
    void commitLine();
    void addLine();
    void deleteLine();
    void gridDoubleClick();
    bool gridKey(int key);
    int currentRow() const;
    void setCurrentRow(int row);
    // blnNewItem from the grid's current row.
    void followCurrentRow();
    void entryChanged();

    qlonglong recordNumber_ = 0;
    // The number's last check took the date and locations of the document
    // it names, or found it pending.
    bool numberLoaded_ = false;
    qint64 rowVersion_ = 0;      // of the stored document as loaded
    QString requestNumber_;

    bool blnCorrection = false;
    bool blnNewItem = false;
    bool loaded_ = false;
    int showing_ = 0;             // the program is filling the entry fields
    // Facts of the target taken when the user last left the target list.
    bool targetSupplyPrice_ = false;

    TransferLineModel* lines_ = nullptr;
    forms::UnsavedWork unsaved_;
    QLineEdit* txtDocNum = nullptr;
    QPushButton* cmdDoc = nullptr;
    QDateTimeEdit* txtTransDate = nullptr;
    QComboBox* cboLocation = nullptr;
    QComboBox* cboTargetLocation = nullptr;
    QCheckBox* chkPostingDate = nullptr;
    QDateTimeEdit* txtPostingDate = nullptr;
    QLabel* lblPostingDate = nullptr;
    QGroupBox* fraItem = nullptr;
    QLineEdit* txtProdCode = nullptr;
    QPushButton* cmdCode = nullptr;
    QLineEdit* txtProdName = nullptr;
    QLineEdit* txtWithdraw = nullptr;
    QRadioButton* optConsumed[2] = {};
    QLineEdit* txtUnitCost = nullptr;
    QLineEdit* txtTotalCost = nullptr;
    QDateEdit* dtExpDate = nullptr;
    QCheckBox* chkNoExpiry = nullptr;
    QCheckBox* chkAdS = nullptr;
    QLabel* lblADSStock = nullptr;
    QLabel* lblStockQty = nullptr;
    QLabel* lblMarkupCaption = nullptr;
    QLabel* lblMarkup = nullptr;
    QCheckBox* chkTransfer = nullptr;
    QCheckBox* chkConvertKit = nullptr;
    QLabel* lblQty = nullptr;
    QPushButton* cmdOK = nullptr;
    QLineEdit* txtOnhand = nullptr;
    QLineEdit* txtListCost = nullptr;
    QLineEdit* txtPacking = nullptr;
    QLineEdit* txtAverageCost = nullptr;
    QTableView* grdDetails = nullptr;
    QGroupBox* fraButton1 = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdExit = nullptr;
    QLineEdit* txtLineCounter = nullptr;
    QLineEdit* txtTotalCounter = nullptr;
};

} // namespace transfers
