#pragma once

#include <QDialog>

class QPushButton;
class QTableView;

namespace forms {
class ListingModel;
}

namespace transfers {

// "Inventory Request": the open inventory requests of the user's locations,
// with the lines of the one clicked. Process hands back the current
// request's number (the first when none was clicked) in DocumentNumber;
// Cancel hands back "".
class frmProcessRequest : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString DocumentNumber MEMBER DocumentNumber)
public:
    explicit frmProcessRequest(QWidget* parent = nullptr);

    QString DocumentNumber;

    Q_INVOKABLE void loadWindow();

    QTableView* grdListing;
    QTableView* grdDetails;
    QPushButton* cmdProcess;
    QPushButton* cmdCancel;

private:
    void LoadRequestList();
    void LoadDetails();
    void Process();

    forms::ListingModel* requests_;
    forms::ListingModel* lines_;
};

} // namespace transfers
