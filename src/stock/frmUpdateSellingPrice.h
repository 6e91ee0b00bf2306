#pragma once

#include "stock/stock_procedures.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace stock {

class PriceCandidateModel;

// "Update Selling Price - In Patient" or "- Out Patient": the price-increase
// candidates of one location, marked "Y" update, "N" ignore or "D" delete,
// then queued and applied in one transaction, with the proof list offered
// after. Two objects live side by side, one per price type.
class frmUpdateSellingPrice : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString UpdateInOut READ UpdateInOut WRITE setUpdateInOut)
    Q_PROPERTY(QString LocationID MEMBER LocationID)
public:
    explicit frmUpdateSellingPrice(QWidget* parent = nullptr);

    // "OUT" selects out-patient prices, anything else in-patient; the
    // caption follows at once.
    QString UpdateInOut() const { return updateInOut_; }
    void setUpdateInOut(const QString& value);
    // Set by the opener; the window keeps the chosen location's code in it.
    QString LocationID;

    // The load step: the user's locations, then the candidates.
    Q_INVOKABLE void loadWindow();

    // The candidates of the chosen location, computed afresh: the marks
    // start again from the list's own.
    void LoadPriceCandidates();

    QComboBox* cboLocation;
    QLabel* lblOutPatient;
    QTableView* grdItems;
    QPushButton* cmdInclude;
    QPushButton* cmdExclude;
    QPushButton* cmdUpdate;
    QPushButton* cmdPrint;
    QPushButton* cmdCancel;
    PriceCandidateModel* model() const { return model_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool outPatient() const { return updateInOut_ == QLatin1String("OUT"); }
    PriceRun run() const;
    void onLocation();
    void markLocation(const QString& mark);
    void update();
    void print();

    QString updateInOut_;
    PriceCandidateModel* model_;
    bool loading_ = false;
};

} // namespace stock
