#pragma once

#include "stock/Adjustments.h"

#include <QWidget>

class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace stock {

// The physical count and credit-memo windows: one item at one location, its
// count or the quantity a credit memo returns, at a chosen moment, saved in
// one transaction (Adjustments.h). Location, date, document number and
// expiry carry over from one item to the next.
class AdjustmentWindow : public QWidget {
    Q_OBJECT
public:
    // The load step: the server date in the picker, the location list, an
    // empty entry.
    Q_INVOKABLE void loadWindow();

    QComboBox* cboLocation;
    QDateTimeEdit* txtTransDate;
    QLineEdit* txtDocNum;
    QLineEdit* txtProdCode;
    QLineEdit* txtProdName;
    QLineEdit* txtProdDesc;
    QLineEdit* txtOnHand;
    QLineEdit* txtManualCount;
    QLineEdit* txtLastInventoryCount;
    QLineEdit* txtExpiration;
    QPlainTextEdit* txtRemarks;
    QPushButton* cmdReason;
    QPushButton* cmdOption[4] = {};

    // The expiry the box holds; none for an empty or partial date.
    QDateTime expiry() const;

protected:
    AdjustmentWindow(Adjustment::Kind kind, QWidget* parent);
    void closeEvent(QCloseEvent* event) override;
    bool isCount() const { return kind_ == Adjustment::Kind::Count; }

private:
    void ClearEntry();
    bool checkItem();
    bool checkQuantity();
    void onLocation();
    void onOption(int index);
    void lookUpReason();
    void save();
    void printCorrection();
    bool refuse(QWidget* field, const QString& message);
    // Stock moved since the figure was shown (`refused`): shows the new
    // figure and asks; true, with `next` the save the user chose (made from
    // `asTyped`), when the user saves.
    bool askOverMovedStock(const Adjustment& asTyped, Adjustment& next, const AdjustmentOutcome& refused);

    Adjustment::Kind kind_;
    bool loading_ = false;
    // The computer count shown, of that item at that location.
    struct Shown {
        QString locationId, itemId;
        double onHand = 0;
    };
    std::optional<Shown> shown_;
};

// "Adjust Physical Count".
class frmAdjustCount : public AdjustmentWindow {
    Q_OBJECT
public:
    explicit frmAdjustCount(QWidget* parent = nullptr) : AdjustmentWindow(Adjustment::Kind::Count, parent) {}
};

// "Adjust Credit Memo".
class frmAdjustCreditMemo : public AdjustmentWindow {
    Q_OBJECT
public:
    explicit frmAdjustCreditMemo(QWidget* parent = nullptr)
        : AdjustmentWindow(Adjustment::Kind::CreditMemo, parent)
    {
    }
};

} // namespace stock
