#pragma once

#include "app/forms/BuildFileWindow.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace reference {

class frmDivision;

// "Build File (Location/Department)": stock locations and departments with
// their flags, mark-up, document prefixes, types, division and (at site
// KOVA) inventory days.
class frmBuildLocation : public forms::BuildFileWindow {
    Q_OBJECT
public:
    explicit frmBuildLocation(QWidget* parent = nullptr);

    // The division picker of this window, created on first use.
    frmDivision* divisionPicker();

    QLineEdit* txtMarkup;
    QComboBox* cboLocationType;
    QComboBox* cboBusinessType;
    QLineEdit* txtDivision;
    QPushButton* cmdDiv;
    QLineEdit* txtName;
    QWidget* frmBuffer;
    QLineEdit* txtCeilingDays;
    QLineEdit* txtFloorDays;
    QLineEdit* txtLTDays;
    QCheckBox* chkWarehouse;
    QCheckBox* chkDispensingArea;
    QCheckBox* chkPO;
    QCheckBox* chkisFentiqPrice;
    QCheckBox* chkExclude;
    QLabel* lblPrefix;
    QLineEdit* txtPrefixPO;
    QLineEdit* txtPrefixRR;
    QLineEdit* txtPrefixWD;

protected:
    forms::Listing listing(const db::Dialect& dialect, const forms::ListFilter& filter) const override;
    void clearRecord() override;
    void showNewRecord() override;
    bool loadRecord(const QString& key) override;
    bool checkRecord() override;
    void writeRecord() override;
    void onLoad() override;
    void onPrint() override;
    void onClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openDivisionPicker();
    // A division code typed: the active division with exactly that code
    // fills code and name.
    void takeDivisionCode();
    // The division box on leaving it: empty, or the code of a division
    // found. A name opens the picker on it; a code no active division has
    // is refused.
    bool checkDivision();
    void LoadLocationTypeCombo();
    void LoadBusinessTypeCombo();
    // A KOVA inventory-days box on leaving it: a number, a negative one
    // becoming 0.
    bool checkDays(QLineEdit* box, const QString& message);

    frmDivision* picker_ = nullptr;
};

} // namespace reference
