#pragma once

#include "app/forms/EntryDialog.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace admin {

// "System Settings": the hospital settings of the site (delivery time,
// ceiling buffer, for-order method, price basis, conversion, DOH log-in, the
// for-order rounding at ZEB), the default signatories, the site markup at
// ZOKELVAR or BRAQ, and this computer's per-user settings.
//
// "&Save" checks every number first, then stores the hospital row, the
// signatories and the markup in one transaction; only once that is in does
// it set the session values and write the settings store, then it closes.
// A refusal or a failure is shown and the window stays open with what was
// typed. "&Cancel", Esc and the close box drop every change.
class frmOptions : public forms::EntryDialog {
    Q_OBJECT
public:
    explicit frmOptions(QWidget* parent = nullptr);

    static constexpr const char* Caption = "System Settings";

protected:
    void load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void installKeyRules();
    void showSettings();
    void showHospitalRow();
    void showDefaultLocation();
    void showSiteMarkups();
    // The officer's look-up ("..." or Enter): true when the box then holds
    // an employee, with the name shown.
    bool chooseOfficer(QLineEdit* id, QLabel* name, QWidget* next);
    bool markupLeft(QLineEdit* box, const QString& mask);
    bool deliveryLeft(QLineEdit* box);
    bool belvoraLeft();
    bool locationLeft();
    bool checkNumbers();
    void save();

    bool belvoraShown_ = false;
    bool hmoShown_ = false;
    bool forOrderShown_ = false;
    // Sent back unchanged where the site does not show it.
    double storedForOrderRounding_ = 0;
    // The default location the box showed on opening ("" when it could not
    // show the stored one): Save changes the setting only when the box
    // holds another location.
    QString shownLocation_;

    QLineEdit* txtLocalServer = nullptr;
    QComboBox* cboLocation = nullptr;
    QLabel* lblServer = nullptr;
    QLineEdit* txtMarkupIn = nullptr;
    QLineEdit* txtMarkupOut = nullptr;
    QLineEdit* txtRoundInPatient = nullptr;
    QLineEdit* txtRoundOutPatient = nullptr;
    QCheckBox* chkInPatient = nullptr;
    QCheckBox* chkOutPatient = nullptr;
    std::array<QCheckBox*, 7> chkSched{};
    QLineEdit* txtRO = nullptr;
    QLabel* lblRO = nullptr;
    QPushButton* cmdRO = nullptr;
    QLineEdit* txtVO = nullptr;
    QLabel* lblVO = nullptr;
    QPushButton* cmdVO = nullptr;
    QLineEdit* txtDelivery = nullptr;
    QRadioButton* optAC = nullptr;
    QRadioButton* optMSL = nullptr;
    QLineEdit* txtSSL = nullptr;
    QRadioButton* optListCost = nullptr;
    QRadioButton* optAverage = nullptr;
    QCheckBox* chkCanConvert = nullptr;
    QLineEdit* txtDOHUserName = nullptr;
    QLineEdit* txtDOHPassword = nullptr;
    QGroupBox* fraForOrder = nullptr;
    QLineEdit* txtForOrderRounding = nullptr;
    QGroupBox* fraOthers = nullptr;
    QLabel* lblBELVORA = nullptr;
    QLineEdit* txtBELVORA = nullptr;
    QLabel* lblHMO = nullptr;
    QLineEdit* txtHMO = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
};

} // namespace admin
