#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace purchasing {

// " Change Packing": one document line moved to another pack size, its
// quantity and unit cost converted so that the pieces and the cost of a
// piece stay. The opener sets Packing, Quantity and UnitCost (its line's
// texts), runs loadWindow and shows it modally; after Apply (isCanceled
// false) it takes the three back. Opened by name by the purchase-order
// entry and the requisition entry.
class frmChangePacking : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString Packing MEMBER Packing)
    Q_PROPERTY(QString Quantity MEMBER Quantity)
    Q_PROPERTY(QString UnitCost MEMBER UnitCost)
    Q_PROPERTY(bool isCanceled MEMBER isCanceled)
public:
    explicit frmChangePacking(QWidget* parent = nullptr);

    QString Packing;
    QString Quantity;
    QString UnitCost;
    bool isCanceled = true;

    // The opening: the old and new boxes take the three values, the new
    // packing is selected for typing.
    Q_INVOKABLE void loadWindow();

    QLineEdit* txtOldPacking;
    QLineEdit* txtOldQuantity;
    QLineEdit* txtOldUnitCost;
    QLineEdit* txtPacking;
    QLineEdit* txtQuantity;
    QLineEdit* txtUnitCost;
    QPushButton* cmdApply;
    QPushButton* cmdCancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Esc presses neither button.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Converts from the old values; false, keeping the focus in the new
    // packing, while that is not a whole number above 0. A fraction is
    // told once until the packing is typed again.
    bool convert();
    void tellFraction();
    bool fractionTold_ = false;
    void apply();
    void cancel();
};

} // namespace purchasing
