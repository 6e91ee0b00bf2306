#pragma once

#include "app/forms/DocumentListWindow.h"

class QPushButton;
class QTimer;

namespace transfers {

// "Stock Transfer": the pending transfers of the user's locations. New and
// Edit open the entry window by name, Print shows the slip, Post posts the
// transfer (with the conversions its lines ask for, when the user wants
// them) and offers the slip, Delete removes it. The "&Inventory Request"
// button blinks while requests wait for the user and answers one with a new
// transfer.
class frmWithdrawHeader : public forms::DocumentListWindow {
    Q_OBJECT
public:
    explicit frmWithdrawHeader(QWidget* parent = nullptr);

    // The grid's columns.
    enum Column {
        colRecordNumber = 0,
        colSource,
        colTarget,
        colDocument,
        colTransDate,
        colLocationID,
        colTargetLocationID,
        colTotal
    };

    static constexpr const char* EntryWindow = "frmTransferInOut";
    static constexpr int PollMs = 20000;
    static constexpr int BlinkMs = 500;

    // Whether requests wait for the user.
    bool ThereIsRequest();

    QPushButton* cmdRequest;
    QTimer* Timer1; // blinks the request button
    QTimer* Timer2; // asks for requests
    // The request button's colour as stored (blue, green, red from the high byte).
    int requestColour() const { return requestColour_; }

protected:
    forms::Listing entries(const db::Dialect& dialect) const override;
    QHash<int, int> columnWidths() const override;
    QList<int> rightAlignedColumns() const override { return {colTotal}; }
    QString displayText(int column, const QVariant& value) const override;
    bool canOpenEntries() const override;
    void onLoad() override;
    void onNew() override;
    void onEdit() override;
    void onPrint() override;
    void onPost() override;
    void onDelete() override;
    QString openLogText() const override;
    QString closeLogText() const override;
    void closeEvent(QCloseEvent* event) override;

private:
    qint64 recordNumber() const;
    QString documentNumber() const { return cellText(colDocument); }
    void openEntry(const QString& requestNumber, qint64 recordNumber);
    bool PostEntry(qint64 recordNumber);
    void printSlip();
    void pollRequests();
    void blink();
    void setRequestColour(int colour);
    void requestClicked();

    int requestColour_ = 0;
};

} // namespace transfers
