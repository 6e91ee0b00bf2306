#pragma once

#include <QDialog>

class QPushButton;
class QTableView;

namespace forms {
class ListingModel;
}

namespace purchasing {

// "List of Previous Costs": the earlier costs of one item per purchase
// unit, newest first; Select hands the current row's cost back in
// ListCost (0 when closed without a choice). The opener sets ItemID and
// Description, runs loadWindow and shows it modally.
class frmCost : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString ItemID MEMBER ItemID)
    Q_PROPERTY(QString Description MEMBER Description)
    Q_PROPERTY(double ListCost MEMBER ListCost)
public:
    explicit frmCost(QWidget* parent = nullptr);

    static constexpr const char* Caption = "List of Previous Costs";
    // The grid's column of the cost.
    static constexpr int CostColumn = 3;

    QString ItemID;
    QString Description;
    double ListCost = 0;

    Q_INVOKABLE void loadWindow();

    QTableView* flexMSH;
    QPushButton* cmdSelect;
    QPushButton* cmdClose;

private:
    void select();
    forms::ListingModel* model_;
};

} // namespace purchasing
