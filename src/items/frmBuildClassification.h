#pragma once

#include "app/forms/BuildFileWindow.h"

class QButtonGroup;
class QGroupBox;
class QRadioButton;

namespace items {

// "Build File (Item Classification)": the classes of the item master, each
// with its status, drug or non-drug type and stock or non-stock kind.
class frmBuildClassification : public forms::BuildFileWindow {
    Q_OBJECT
public:
    explicit frmBuildClassification(QWidget* parent = nullptr);

    QGroupBox* fraType;
    QRadioButton* optType[2];
    QGroupBox* fraStockType;
    QRadioButton* optStockType[2];

protected:
    forms::Listing listing(const db::Dialect& dialect, const forms::ListFilter& filter) const override;
    void clearRecord() override;
    void showNewRecord() override;
    bool loadRecord(const QString& key) override;
    void writeRecord() override;
    void onPrint() override;

private:
    QButtonGroup* typeGroup_;
    QButtonGroup* stockGroup_;
};

} // namespace items
