#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace items {

// "Price Increase Verification": the question the product save asks when a
// change of list cost or markup reprices the item. The caller fills the old
// and new figures and runs it modally; the answer is OptionSave: 1 update the
// locations' prices too, 2 save without them, 3 save nothing (also when the
// window is closed without a button).
class frmPriceIncrease : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString DrugCode MEMBER DrugCode)
    Q_PROPERTY(int OptionSave MEMBER OptionSave)
public:
    enum Answer { UpdateLocations = 1, DontUpdateLocations = 2, Cancel = 3 };
    // The boxes by their index.
    enum Box {
        OldListCost = 0, OldMarkupIn = 1, OldMarkupOut = 2, NewListCost = 3, NewMarkupIn = 4, NewMarkupOut = 5,
        OldPriceIn = 6, OldPriceOut = 7, NewPriceIn = 8, NewPriceOut = 9, OldPacking = 10, NewPacking = 11,
    };

    explicit frmPriceIncrease(QWidget* parent = nullptr);

    // The window's load: the answer back to "Cancel" and every box empty.
    void prepare();
    void setFigure(Box box, const QString& text);

    QString DrugCode;
    int OptionSave = Cancel;
    QLineEdit* txtPrice[12] = {};
    QPushButton* cmdSaveWithUpdate;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;

private:
    void answer(int option);
};

} // namespace items
