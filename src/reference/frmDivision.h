#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace forms { class ListingModel; }

namespace reference {


// "Division List": the picker through which the location window fills its
// division code and name. It searches the active divisions on the session's
// connection and belongs to the location window, which closes it when it
// closes itself.
class frmDivision : public QDialog {
    Q_OBJECT
public:
    explicit frmDivision(QWidget* parent = nullptr);

    // Mode 1: the active divisions whose name begins with the search text;
    // any other mode: the active division whose code is the search text.
    void RefreshList(int mode);
    // Hands the current row's code and name to the location window; nothing
    // when the row's code is not a number (an empty list).
    void DivisionChoose();
    int rowCount() const;

    QLabel* Label1;
    QLineEdit* txtSearch;
    QTableView* grdListing;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;

signals:
    void divisionChosen(const QString& code, const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    forms::ListingModel* model_;
};

} // namespace reference
