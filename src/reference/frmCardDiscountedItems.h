#pragma once

#include "reference/ItemEntryWindow.h"

class QFrame;

namespace reference {

// "ADD/EDIT Discounted Items": the items each pharmacy card type discounts,
// with the discount periods, quantity and fixed price.
class frmCardDiscountedItems : public ItemEntryWindow {
    Q_OBJECT
public:
    explicit frmCardDiscountedItems(QWidget* parent = nullptr);

    QLineEdit* txtMonths;
    QLineEdit* txtQuantity;
    QLineEdit* txtFixedPrice;
    QLineEdit* txtFDiscount;
    QLineEdit* txtSDiscount;
    QFrame* Line1;

protected:
    void fillCombo() override;
    std::vector<db::Row> listRows(db::Database& db, const QString& code, bool inactive) override;
    std::optional<db::Row> searchEntry(db::Database& db, const QString& itemId, const QString& code) override;
    void showNewEntry() override;
    void showEntry(const db::Row& row) override;
    bool checkEntry() override;
    void writeEntry(db::Database& db, const QString& code, const QString& itemId, int itemStatus) override;
};

} // namespace reference
