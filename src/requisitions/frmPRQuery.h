#pragma once

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableView;

namespace requisitions {

class PRQueryModel;

// "PR Query": the requisition lines of one location over a date range,
// narrowed by a search text, each line coloured by how far its requisition
// has got: no purchase order yet (white), an order made (light green), or
// complete (light red). It only reads. A child window of the main window;
// every search reads the location that last passed its check.
class frmPRQuery : public QWidget {
    Q_OBJECT
public:
    explicit frmPRQuery(QWidget* parent = nullptr);

    // The opening: the locations with the default one chosen, both dates
    // the server's, and a search.
    Q_INVOKABLE void loadWindow();
    // Runs the query and shows its rows; no rows empty the grid.
    void Search();
    // The location the searches read.
    const QString& locationId() const { return locationId_; }

    // Colours of the legend and the lines.
    static const QColor WithOrder;
    static const QColor Complete;

    QComboBox* cboLocation;
    QLineEdit* txtSearch;
    QPushButton* cmdSearch;
    QDateEdit* dpStart;
    QDateEdit* dpEnd;
    QTableView* grdDetails;
    QPushButton* cmdClose;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void locationChanged();
    void closeWindow();

    PRQueryModel* model_;
    QString locationId_;
    bool loading_ = false;
};

} // namespace requisitions
