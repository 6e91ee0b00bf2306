#pragma once

// The item windows are driven like the reference windows: by their
// controls' names, with the prompts answered from a script.
#include "../reference/WindowDriver.h"

#include "app/Session.h"
#include "db/Database.h"

#include <QCheckBox>
#include <QComboBox>

namespace itemstest {

using namespace reftest;

// A session at a site on which the item windows work: the user may use
// every location, has location "19" ("PHARMACY") as his own and default
// location, rounds prices to 0.05, and the hospital's VAT is 12 %. Every
// right of the item windows is granted; a test takes away what it tests.
inline void prepare(Session& s)
{
    app::Session& a = app::session();
    a.LocationAccess = QStringLiteral("A");
    a.settings.DefaultLocation = QStringLiteral("19");
    a.settings.InPatientRounding = 0.05;
    a.settings.OutPatientRounding = 0.05;
    a.hospital.VAT = 12;
    app::TransactionRights& r = a.rights;
    r.isMaster = r.isLocation = r.isProdClassTable = r.isUpdateLocationTable = true;
    r.isMasterIPM = r.isMasterOPM = r.isMasterLC = r.isMasterAC = r.isMasterPacking = true;
    r.isLocationIPM = r.isLocationOPM = r.isLocationIPP = r.isLocationOPP = true;
    s.insert("tbInvLocation", {{"LocationID", "19"}, {"Location", "PHARMACY"}, {"Status", "A"}, {"IsWareHouse", 0},
                               {"isDispensingArea", 0}, {"isFentiqPrice", 0}});
    s.insert("tbInvUserLocation", {{"UserID", "CLERK01"}, {"LocationID", "19"}});
}

// A product of the master file; `columns` add to or replace the defaults.
inline void addProduct(Session& s, const QString& code, const QString& name, const QVariantMap& columns = {})
{
    QVariantMap row{{"ItemID", code}, {"ItemName", name}, {"ItemDesc", "TAB"}, {"ItemStatus", 0},
                    {"Packing", 1},   {"ListCost", 0.0},  {"AverageCost", 0}, {"MarkupIn", 0.0},
                    {"MarkupOut", 0.0}};
    for (auto it = columns.begin(); it != columns.end(); ++it)
        row.insert(it.key(), it.value());
    fixtures::insert(s.db(), QStringLiteral("tbInvMaster"), row);
}

// The product kept at a location.
inline void stock(Session& s, const QString& location, const QString& code, const QVariantMap& columns = {})
{
    QVariantMap row{{"LocationID", location}, {"ItemID", code}, {"ItemStatus", 0}, {"OnHand", 0.0},
                    {"Markup_In", 0.0},       {"Markup_Out", 0.0}, {"SellingPriceIn", 0}, {"SellingPriceOut", 0},
                    {"MinStockLevel", 0.0},   {"AveConsumption", 0.0}, {"isConvenience", 0}, {"WithVAT", 0},
                    {"FixedPrice", 0},        {"FixedCharge", 0}, {"FixedEmp", 0}};
    for (auto it = columns.begin(); it != columns.end(); ++it)
        row.insert(it.key(), it.value());
    fixtures::insert(s.db(), QStringLiteral("tbInvent"), row);
}

// Every column of one row but its version, which every save raises, for
// comparing a row before and after a save.
inline QVariantList wholeRow(Session& s, const QString& sql, const db::Params& params)
{
    const std::optional<db::Row> row = s.db().selectOne(sql, params);
    QVariantList out;
    if (row)
        for (int i = 0; i < row->size(); ++i)
            if (row->nameAt(i).compare(QLatin1String("RowVersion"), Qt::CaseInsensitive) != 0)
                out << row->at(i);
    return out;
}

// Shows the listed record with that code on the Edit/Add tab.
inline void edit(QWidget* w, const QString& code)
{
    selectRow(w, code, 0);
    CLICK(w, QStringLiteral("cmdOptions(1)"));
}

inline QCheckBox* check(QWidget* window, const QString& name)
{
    return control<QCheckBox>(window, name);
}

} // namespace itemstest
