#pragma once

// The receiving entry is driven like the other windows: by its controls'
// names, with the prompts and dialogs answered from a script.
#include "../reference/WindowDriver.h"

#include "app/PasswordHash.h"
#include "app/Session.h"
#include "app/shared/code_lists.h"
#include "receiving/frmPurchaseRecording.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QTableView>

namespace rectest {

using namespace reftest;
using receiving::frmPurchaseRecording;

// A store at a site: location "19" (PHARMACY), the user's own and default;
// the purchase types; terms "30 DAYS" (3); supplier "101"; two items kept
// there, sold at their markups over the average cost so that committing a
// line brings no price reminder: "10001" PARACETAMOL (packs of 10, list
// cost 50, average 5) and "10002" AMOXICILLIN (packs of 12, list cost 120,
// average 10, tracked by lot). The server's date is 1 June 2025, 10:00.
struct Store : Session {
    explicit Store(const QString& site = {}) : Session(site)
    {
        app::Session& a = app::session();
        a.LocationAccess = QStringLiteral("A");
        a.settings.DefaultLocation = QStringLiteral("19");
        a.ServerDate = QDateTime(QDate(2025, 6, 1), QTime(10, 0));
        a.hospital.IsAllowMultiPO = true;
        insert("tbInvLocation", {{"LocationID", "19"}, {"Location", "PHARMACY"}, {"Status", "A"},
                                 {"IsWareHouse", 0}, {"isDispensingArea", 1}, {"isFentiqPrice", 0}});
        insert("tbInvUserLocation", {{"UserID", "CLERK01"}, {"LocationID", "19"}});
        for (const auto& [id, name, needsPO, ep] :
             {std::tuple{1, "Regular Purchase", 1, 0}, {2, "Emergency Purchase", 0, 1}, {3, "Free Goods", 0, 0},
              {4, "Donations", 0, 0}})
            insert("tbInvPurchaseType", {{"PU_ID", id}, {"TransType", name}, {"NeedsPO", needsPO}, {"isEP", ep}});
        insert("tbInvTerms", {{"TermsID", 3}, {"Terms", "30 DAYS"}, {"Status", "A"}});
        insert("tbInvSupplier", {{"SupplierID", "101"}, {"SupplierName", "MEDSUPPLY"}, {"Status", "A"}});
        item("10001", "PARACETAMOL", 10, 50, 5, false);
        item("10002", "AMOXICILLIN", 12, 120, 10, true);
    }

    void item(const char* code, const char* name, int packing, double listCost, double averageCost, bool lot)
    {
        const Money average = Money::fromDouble(averageCost);
        insert("tbInvMaster", {{"ItemID", code}, {"ItemName", name}, {"ItemDesc", "TAB"}, {"ItemStatus", 0},
                               {"Packing", packing}, {"ListCost", listCost}, {"AverageCost", QVariant::fromValue(average)},
                               {"WithLOTNumber", lot ? 1 : 0}});
        insert("tbInvent", {{"LocationID", "19"}, {"ItemID", code}, {"ItemStatus", 0}, {"OnHand", 100.0},
                            {"Markup_In", 50.0}, {"Markup_Out", 20.0},
                            {"SellingPriceIn", QVariant::fromValue(average.times(1.5))},
                            {"SellingPriceOut", QVariant::fromValue(average.times(1.2))}});
    }

    // A supervisor who may approve corrections, with the password "pw".
    void supervisor()
    {
        insert("tbPasswordMain", {{"EmployeeId", "SUP01"}, {"Password", passwords::hash(QStringLiteral("pw"))},
                                  {"DepartmentID", "4"}, {"Right_Code1", "A"}, {"Right_Code2", "S"}});
        app::session().rights.isApproveRRCorrection = true;
    }
};

// Opens the window as the receiving list does: its properties set, its load
// step run, shown (here modeless, so the test can drive it).
inline frmPurchaseRecording* open(Store& s, qlonglong recordNumber = 0)
{
    Q_UNUSED(s);
    QWidget* w = app::WindowRegistry::instance().window(QStringLiteral("frmPurchaseRecording"));
    if (!w)
        qFatal("frmPurchaseRecording is not registered");
    w->setProperty("RecordNumber", recordNumber);
    w->setProperty("PONumber", QStringLiteral("0"));
    w->setProperty("ForPosting", recordNumber > 0);
    QMetaObject::invokeMethod(w, "loadWindow");
    showActive(w);
    return qobject_cast<frmPurchaseRecording*>(w);
}

inline QCheckBox* check(QWidget* w, const char* name)
{
    return control<QCheckBox>(w, QLatin1String(name));
}

inline QTableView* lines(QWidget* w)
{
    return control<QTableView>(w, QStringLiteral("grdDetails"));
}

// Chooses the purchase type by its id and confirms it.
inline void confirmType(QWidget* w, int type)
{
    app::selectComboCode(control<QComboBox>(w, QStringLiteral("cboTransType")), QString::number(type));
    control<QAbstractButton>(w, QStringLiteral("cmdConfirm"))->click();
}

// Types into a box and leaves it for another, so its check runs.
inline void enterBox(QWidget* w, const char* name, const QString& value, const char* next)
{
    type(w, QLatin1String(name), value);
    leave(box(w, QLatin1String(name)), control(w, QLatin1String(next)));
}

// One line typed into the entry area and committed with "&Update List".
inline void enterLine(QWidget* w, const QString& code, const QString& quantity, const QString& lot = {},
                      const QString& expiry = {})
{
    enterBox(w, "txtProdCode", code, "txtProdName");
    enterBox(w, "txtWithdraw", quantity, "txtLotNumber");
    box(w, QStringLiteral("txtLotNumber"))->setText(lot);
    box(w, QStringLiteral("txtExpiration"))->setText(expiry);
    click(w, QStringLiteral("cmdOK"));
}

} // namespace rectest
