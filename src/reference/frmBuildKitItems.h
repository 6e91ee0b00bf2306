#pragma once

#include "reference/ItemEntryWindow.h"

class QButtonGroup;
class QLabel;

namespace reference {

// "Build File (Package Items)": the items that make up each kit, with their
// quantity, list cost (of one stock unit, as the quantity counts) and
// whether they are for retail.
class frmBuildKitItems : public ItemEntryWindow {
    Q_OBJECT
public:
    explicit frmBuildKitItems(QWidget* parent = nullptr);

    QLineEdit* txtQuantity;
    QRadioButton* optConsumed[2];

protected:
    void fillCombo() override;
    std::vector<db::Row> listRows(db::Database& db, const QString& code, bool inactive) override;
    std::optional<db::Row> searchEntry(db::Database& db, const QString& itemId, const QString& code) override;
    void clearEntry() override;
    void showNewEntry() override;
    void showEntry(const db::Row& row) override;
    void showMasterItem(model::clsItemMaster& item) override;
    bool checkEntry() override;
    void writeEntry(db::Database& db, const QString& code, const QString& itemId, int itemStatus) override;

private:
    QButtonGroup* retailGroup_;
    QLabel* listCostCaption_ = nullptr;
};

} // namespace reference
