#pragma once

#include <QDateTime>
#include <QWidget>

class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace transfers {

// "Item to Item Withdrawal": converts stock at one location from an item
// into the item it converts into (its TransCode there), in either
// direction, the quantity received being the same pieces in the receiving
// item's stock unit (a change of measure typed in its packing aside). Save
// posts the conversion at once.
class frmTransferItem : public QWidget {
    Q_OBJECT
public:
    explicit frmTransferItem(QWidget* parent = nullptr);

    Q_INVOKABLE void loadWindow();

    // Converts at the location in one transaction; false, with the reason in
    // lastError(), when it was refused or failed. The averages given are
    // the window's; the conversion reads its own.
    bool SaveStock(const QString& strItemID, const QString& strItemIDTR, const QString& strLocationID,
                   const QString& strDocNum, const QDateTime& transDate, qint64 dblQtyTrans, qint64 dblQtyReceive,
                   double dblAveCostTR, double dblAveCostRec, const QString& strUserID);
    const QString& lastError() const { return lastError_; }

    QComboBox* cboLocation;
    QDateTimeEdit* txtTransDate;
    QLineEdit* txtDocNum;
    QLineEdit* txtProdCode;
    QLineEdit* txtProdName;
    QLineEdit* txtProdDesc;
    QLineEdit* txtOnHand;
    QLineEdit* txtPacking;
    QLineEdit* txtQuantity;
    QLineEdit* txtItemID;
    QLineEdit* txtItemName;
    QLineEdit* txtOnhand2;
    QLineEdit* txtPacking2;
    QLineEdit* txtReceive;
    QRadioButton* optPcs2Bulk;
    QRadioButton* optBulk2Pcs;
    QPushButton* cmdOption[3] = {};

private:
    bool locationCheck();
    bool sourceCheck();
    bool receivingCheck();
    bool figureCheck(QLineEdit* box);
    void quantityChanged();
    void directionChosen();
    void save();
    void ClearEntry();
    void ignore();

    double sourceAverage_ = 0;
    double receivingAverage_ = 0;
    double receivingPacking_ = 0; // the receiving item's own, against which a typed packing is a change of measure
    QString lastError_;
};

} // namespace transfers
