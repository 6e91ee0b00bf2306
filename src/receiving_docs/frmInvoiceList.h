#pragma once

#include <QDialog>

class QGroupBox;
class QPushButton;
class QTableView;

namespace forms {
class ListingModel;
}

namespace receiving_docs {

// "Invoice Information": the picker of a supplier's received documents
// (receiving reports "PU" or returns "RS") and of their lines. With no
// InvoiceNum the user chooses a document; with one, a line of it, of the
// document whose RecordNumber is given when that one carries the number
// (two reports of a supplier may share an invoice number). The
// opener sets every input before each opening (the date range is the
// printing window's, for that one call only: the picker forgets it when it
// closes) and reads the outputs after it closed; an empty InvoiceNum (a
// document choice) or ItemID (a line choice) means nothing was chosen.
class frmInvoiceList : public QDialog {
    Q_OBJECT
    // Inputs.
    Q_PROPERTY(QString SupplierID MEMBER SupplierID)
    Q_PROPERTY(QString LocationID MEMBER LocationID)
    Q_PROPERTY(QString InvoiceNum MEMBER InvoiceNum)
    Q_PROPERTY(QString SummaryCode MEMBER SummaryCode)
    Q_PROPERTY(QString PU_Type MEMBER PU_Type)
    Q_PROPERTY(QString StartDate MEMBER StartDate)
    Q_PROPERTY(QString EndDate MEMBER EndDate)
    // Outputs (RecordNumber an input of line mode too).
    Q_PROPERTY(QString DocNum MEMBER DocNum)
    Q_PROPERTY(qint64 RecordNumber MEMBER RecordNumber)
    Q_PROPERTY(QString ItemID MEMBER ItemID)
    Q_PROPERTY(double NetCost MEMBER NetCost)
    Q_PROPERTY(double Quantity MEMBER Quantity)
    Q_PROPERTY(QString LotNumber MEMBER LotNumber)
    Q_PROPERTY(QString ExpirationDate MEMBER ExpirationDate)
    Q_PROPERTY(int Packing MEMBER Packing)
public:
    explicit frmInvoiceList(QWidget* parent = nullptr);

    QString SupplierID, LocationID, InvoiceNum, SummaryCode, PU_Type, StartDate, EndDate;
    QString DocNum;
    qint64 RecordNumber = 0;
    QString ItemID;
    double NetCost = 0;
    double Quantity = 0;
    QString LotNumber;
    QString ExpirationDate;
    int Packing = 0;

    // The load step of every opening: both lists from the inputs.
    Q_INVOKABLE void loadWindow();

    QTableView* flexMSHInvoice;
    QTableView* flexInvDetails;
    QPushButton* cmdSelect;
    QPushButton* cmdCancel;

public slots:
    void reject() override; // Close, Esc and the close box: the cancel values
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadInvoiceDetails();
    void Select();
    bool documentMode() const { return InvoiceNum.isEmpty(); }

    QGroupBox* fraInvoice_;
    QGroupBox* fraDetails_;
    forms::ListingModel* documents_;
    forms::ListingModel* lines_;
    bool lineMode_ = false;
};

} // namespace receiving_docs
