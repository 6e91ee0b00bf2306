#pragma once

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace forms {
class ListingModel;
}

namespace transfers {

// "Invoice Information": the picker of posted transfers that are not
// correction entries, issued by one source location (LocationID) or to one
// target (TargetLocationID, when set), and of their lines. With no DocNum
// the user chooses a document; with one, a line of it. The opener sets the
// inputs before each opening and reads the outputs after it closed; Close
// gives DocNum "", ItemID "" and NetCost 0.
class frmIssuanceList : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString LocationID MEMBER LocationID)
    Q_PROPERTY(QString DocNum MEMBER DocNum)
    Q_PROPERTY(QString ItemID MEMBER ItemID)
    Q_PROPERTY(double NetCost MEMBER NetCost)
    Q_PROPERTY(qint64 Quantity MEMBER Quantity)
    Q_PROPERTY(qint64 RecordNumber MEMBER RecordNumber)
    Q_PROPERTY(QString TargetLocationID MEMBER TargetLocationID)
public:
    explicit frmIssuanceList(QWidget* parent = nullptr);

    QString LocationID;
    QString DocNum;
    QString ItemID;
    double NetCost = 0;      // the chosen line's unit cost, four decimals
    qint64 Quantity = 0;     // the chosen line's quantity, whole
    qint64 RecordNumber = 0;
    QString TargetLocationID;

    // The load step of every opening: both lists from the inputs.
    Q_INVOKABLE void loadWindow();

    QLineEdit* txtSearch;
    QTableView* flexMSHInvoice;
    QTableView* flexInvDetails;
    QPushButton* cmdSelect;
    QPushButton* cmdClose;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadIssuances(const QString& search);
    void LoadIssuanceLines();
    void Select();
    void closeWithoutChoice();
    bool byTarget() const { return !TargetLocationID.isEmpty(); }

    QGroupBox* fraSummary_;
    QGroupBox* fraDetails_;
    forms::ListingModel* documents_;
    forms::ListingModel* lines_;
    bool lineMode_ = false;
};

} // namespace transfers
