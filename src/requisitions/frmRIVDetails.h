#pragma once

#include "app/forms/EntryDialog.h"
#include "requisitions/requisition_lines.h"
#include "requisitions/requisition_save.h"

#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace app {
class GridEntry;
}

namespace requisitions {

// "R.I.V. Details": one purchase requisition, its header (location, number,
// date, requisitioner, justification, emergency flag, at some sites its
// supplier and approval) and its lines in the grid geList. The list opens
// it modally by name with Options (1 new, 2 edit) and RecordNumber set
// before its load step; every opening builds its controls afresh.
//
// The lines are kept as numbers (requisition_lines), each as its column
// shows it; the grid shows them and "Total Cost:" follows every change.
// Save, Print / Save and Verify / Save write the requisition in one
// transaction; the message, the print and the log line follow the commit.
class frmRIVDetails : public forms::EntryDialog {
    Q_OBJECT
    Q_PROPERTY(int Options MEMBER Options)
    Q_PROPERTY(qlonglong RecordNumber MEMBER RecordNumber)
public:
    explicit frmRIVDetails(QWidget* parent = nullptr);

    static constexpr const char* Caption = "R.I.V. Details";
    // The windows opened by name.
    static constexpr const char* ListWindow = "frmRIVHeader";
    static constexpr const char* ChartWindow = "frmGLCode";
    static constexpr const char* PackingDialog = "frmChangePacking";
    static constexpr const char* ProfileDialog = "frmForOrderInfo";

    int Options = 1;
    qlonglong RecordNumber = 0;

    // The lines, row r of geList at r - 1.
    const std::vector<RequisitionLine>& lines() const { return lines_; }
    // What a save of the window as it stands would write.
    Requisition requisition() const;
    // The approval the next save stores: a verifier's id, "D", or none.
    const QString& approval() const { return strApprovedBy; }

protected:
    void load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Building and loading (frmRIVDetails.cpp).
    void buildControls();
    void connectHandlers();
    void InitializeGrid();
    void fitCodeToTotal();
    void loadHeader();
    void loadLines();
    void cmdReq_Click();
    void cmdReason_Click();
    bool validateLocation();
    bool validateSupplier();
    void cmdSearch_Click();
    void ShowRowConsumptionFields();
    void refreshTotal();
    bool site(const char* code) const;
    QString locationId() const;

    // The line grid (frmRIVDetailsLines.cpp).
    RequisitionLine& line(int row) { return lines_[size_t(row - 1)]; }
    int lastRow() const;
    void setLineRows(int rows);
    void showLine(int row);
    bool IsItemInGrid(const QString& text, int row) const;
    // Which lines' items have a profile at the location chosen.
    void markProfiles();
    void gridKeyPress(int& key);
    void gridAfterEdit(int row, int col);
    void gridLookup(int row, int col);
    void itemLookup(int row);
    void packingLookup(int row);
    void uomLookup(int row);
    void profileLookup(int row);
    void cmdDelete_Click();
    void cmdAddGeneric_Click();

    // Saving (frmRIVDetailsSave.cpp).
    enum class SaveKind { Save, PrintSave, Verify };
    void save(SaveKind kind);
    bool supplierGiven();
    void optApprove_Click(int index);

    // State of one opening.
    LineRules rules_;
    std::vector<RequisitionLine> lines_;
    QString strApprovedBy;
    qint64 version_ = 0; // the header's row version as loaded or last saved
    bool blnLoading = false;
    QString supplierChecked_; // the code the supplier check last passed

    // Controls, built afresh at every opening.
    QComboBox* cboLocation = nullptr;
    QLineEdit* txtRIV = nullptr;
    QDateEdit* dpRIV = nullptr;
    QLineEdit* txtReq = nullptr;
    QPushButton* cmdReq = nullptr;
    QLabel* lblReq = nullptr;
    QPlainTextEdit* txtRemarks = nullptr;
    QPushButton* cmdReason = nullptr;
    QGroupBox* fraSub = nullptr;
    QCheckBox* chkEP = nullptr;
    QGroupBox* fraSupplier = nullptr;
    QLineEdit* txtSupplierCode = nullptr;
    QPushButton* cmdSearch = nullptr;
    QLineEdit* txtSupplierName = nullptr;
    QGroupBox* Frame3 = nullptr;
    QGroupBox* frmApprove = nullptr;
    QRadioButton* optApprove[2] = {};
    QButtonGroup* approveGroup = nullptr;
    QLineEdit* txtStocksUsed = nullptr;
    QLineEdit* txtInterval = nullptr;
    QLineEdit* txtConsumption = nullptr;
    QLineEdit* txtReOrder = nullptr;
    app::GridEntry* geList = nullptr;
    QPushButton* cmdAddGeneric = nullptr;
    QPushButton* cmdDelete = nullptr;
    QLabel* lblTotal = nullptr;
    QLabel* lblMessage = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdVerify = nullptr;
    QCheckBox* chkShort = nullptr;
    QPushButton* cmdClose = nullptr;
};

} // namespace requisitions
