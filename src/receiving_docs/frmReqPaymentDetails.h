#pragma once

#include "app/forms/EntryDialog.h"
#include "receiving_docs/frmReqPaymentLines.h"

class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace app {
class GridEntry;
}

namespace receiving_docs {

// "Request For Payment": one request for payment to a supplier, its payee,
// amounts, dates, instructions and four signatories, and up to nine
// received invoices as lines. The list opens it modally by name: a new
// request (RecordNumber "New", gSupplierID, gSupplierName, gFlexRow "1")
// or a stored one (RecordNumber, gSupplierID). Every opening builds its
// controls afresh; only these properties carry over. A posted request
// opens for reading only. Typed keys reach the boxes unchanged.
class frmReqPaymentDetails : public forms::EntryDialog {
    Q_OBJECT
    Q_PROPERTY(QString RecordNumber MEMBER RecordNumber)
    Q_PROPERTY(QString gSupplierID MEMBER gSupplierID)
    Q_PROPERTY(QString gSupplierName MEMBER gSupplierName)
    Q_PROPERTY(QString gFlexRow READ flexRow WRITE setFlexRow)
public:
    explicit frmReqPaymentDetails(QWidget* parent = nullptr);

    static constexpr const char* Caption = "Request For Payment";

    QString RecordNumber = QStringLiteral("New");
    QString gSupplierID;
    QString gSupplierName;
    QString flexRow() const { return QString::number(lines_.nextRow()); }
    void setFlexRow(const QString& row) { lines_.setNextRow(row.trimmed().toInt()); }

    void InitializeGrid();
    void Load_HeaderAndDetails(const QString& number);
    bool CheckFlexGrid(const QString& key) const { return lines_.CheckFlexGrid(key); }

    const RequestLines& lines() const { return lines_; }
    // A posted request, or one with more lines than the grid holds: shown,
    // never saved.
    bool readOnly() const { return readOnly_; }

protected:
    // The load step: fresh controls, the grid laid out, the request loaded.
    void load() override;

private:
    void buildControls();
    void showLines();
    void showTotals();
    void pickInvoice();
    void deleteLine();
    void save();
    void setReadOnly();
    qint64 number() const;

    RequestLines lines_;
    bool readOnly_ = false;
    qint64 rowVersion_ = 0; // of the stored request as loaded

    app::GridEntry* grdList = nullptr;
    QLineEdit* txtRecordNumber = nullptr;
    QPlainTextEdit* txtPayee = nullptr;
    QLineEdit* txtTinNum = nullptr;
    QLineEdit* txtAmountDue = nullptr;
    QDateEdit* dtPrepared = nullptr;
    QDateEdit* dtDueDate = nullptr;
    QPlainTextEdit* txtSpecial = nullptr;
    QLineEdit* txtRFP = nullptr;
    QLineEdit* txtReqByID = nullptr;
    QLineEdit* txtReqBy = nullptr;
    QPushButton* cmdReq = nullptr;
    QLineEdit* txtRecomByID = nullptr;
    QLineEdit* txtRecomBy = nullptr;
    QPushButton* cmdRecommend = nullptr;
    QLineEdit* txtApprovedByID = nullptr;
    QLineEdit* txtApproveBy = nullptr;
    QPushButton* cmdApproved = nullptr;
    QLineEdit* txtReceivedByID = nullptr;
    QLineEdit* txtReceivedBy = nullptr;
    QPushButton* cmdReceived = nullptr;
    QLineEdit* txtTotal = nullptr;
    QPushButton* cmdInvoice = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdProcess = nullptr;
    QPushButton* cmdClose = nullptr;
};

} // namespace receiving_docs
