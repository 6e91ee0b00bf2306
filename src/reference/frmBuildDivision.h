#pragma once

#include "app/forms/BuildFileWindow.h"

class QCheckBox;

namespace reference {

// "Build File (Division)": the divisions that group the locations.
class frmBuildDivision : public forms::BuildFileWindow {
    Q_OBJECT
public:
    explicit frmBuildDivision(QWidget* parent = nullptr);

    // Hidden: filled from the record object when a division is shown, never read.
    QCheckBox* chkWarehouse;
    QCheckBox* chkDispensingArea;
    QCheckBox* chkPO;

protected:
    forms::Listing listing(const db::Dialect& dialect, const forms::ListFilter& filter) const override;
    void clearRecord() override;
    bool loadRecord(const QString& key) override;
    void writeRecord() override;
    void onPrint() override;
};

} // namespace reference
