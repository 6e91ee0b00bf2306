#pragma once

// The purchase-order windows driven as the user drives them: a logged-in
// purchaser at a site, prompts and dialogs answered from a script, report
// layouts from the source tree, and a small store to order from.
#include "../reference/ReferenceFixture.h"

#include "app/WindowRegistry.h"
#include "app/reports/ReportLaunch.h"
#include "app/shared/GridEntry.h"
#include "support/OrderFixtures.h"
#include "support/ReceivingFixtures.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPointer>

namespace potest {

using reftest::click;
using reftest::control;
using reftest::enabled;

// A store at a site, the server's date 1 June 2025, 10:00: the pharmacy
// "19" (orders allowed) and the warehouse "18"; terms "30 DAYS" (3); two
// currencies and two modes of procurement; suppliers "101" MEDSUPPLY and
// "102" PHARMALINK; the requisitioner "EMP01" JUAN DELA CRUZ (a user of
// the program); and at the
// pharmacy "10001" PARACETAMOL (packs of 10 at 50, barcode 4800001,
// minimum stock 0 though ordered on it), "10002" AMOXICILLIN (packs of 12
// at 2.5, minimum stock 40, delivery in 2 months), "10003" GAUZE (a
// piece at 12.34567, 3 pieces issued in each of the last six months).
struct Scene : reftest::Session {
    explicit Scene(const QString& site = {}) : Session(site)
    {
        app::Session& s = app::session();
        s.LocationAccess = QStringLiteral("A");
        s.settings.DefaultLocation = QStringLiteral("19");
        s.ServerDate = QDateTime(QDate(2025, 6, 1), QTime(10, 0));
        s.hospital.POMonthsToDeliver = 1.5;
        s.hospital.CompanyName = QStringLiteral("Test Hospital");
        s.hospital.CompanyAddress = QStringLiteral("1 Test Street");
        s.rights.isPOTransaction = s.rights.isPODelete = true;
        qputenv("INVENTORY_REPORTS",
                QDir(qEnvironmentVariable("INVENTORY_SOURCE_DIR")).filePath(QStringLiteral("reports")).toUtf8());
        insert("tbInvLocation", {{"LocationID", "19"}, {"Location", "PHARMACY"}, {"Status", "A"}, {"IsWareHouse", 1},
                                 {"isDispensingArea", 0}, {"AllowOrder", 1}});
        insert("tbInvLocation", {{"LocationID", "18"}, {"Location", "WAREHOUSE"}, {"Status", "A"},
                                 {"IsWareHouse", 0}, {"isDispensingArea", 1}, {"AllowOrder", 1}});
        insert("tbInvTerms", {{"TermsID", 3}, {"Terms", "30 DAYS"}, {"Status", "A"}});
        insert("tbInvCurrency", {{"CurrencyID", 1}, {"Currency", "US Dollar"}, {"ValueInPeso", 56.0}});
        insert("tbInvCurrency", {{"CurrencyID", 2}, {"Currency", "Euro"}, {"ValueInPeso", 61.0}});
        insert("tbInvProcurement", {{"ProcurementID", 1}, {"Procurement", "Public Bidding"}});
        insert("tbInvProcurement", {{"ProcurementID", 2}, {"Procurement", "Shopping"}});
        fixtures::addSupplier(db(), QStringLiteral("101"), QStringLiteral("MEDSUPPLY"));
        fixtures::addSupplier(db(), QStringLiteral("102"), QStringLiteral("PHARMALINK"));
        db().exec(QStringLiteral("UPDATE tbInvSupplier SET POMonthsToDeliver = 2 WHERE SupplierID = '102'"));
        insert("tbInvEmployee", {{"EmployeeID", "EMP01"}, {"EmployeeName", "JUAN DELA CRUZ"}});
        insert("tbPasswordMain", {{"EmployeeId", "EMP01"}, {"DepartmentID", "4"}});
        insert("tbInvUnitOfMeasure", {{"UnitOfMeasureID", 1}, {"UnitOfMeasure", "BOX"}, {"Status", "A"}});
        insert("tbInvUnitOfMeasure", {{"UnitOfMeasureID", 2}, {"UnitOfMeasure", "PIECE"}, {"Status", "A"}});
        item("10001", "PARACETAMOL", "101", 10, 50, {{"BarCode", "4800001"}}, {{"MinStockLevel", 0.0}});
        item("10002", "AMOXICILLIN", "102", 12, 2.5, {}, {{"MinStockLevel", 40.0}});
        item("10003", "GAUZE", "101", 1, 12.34567, {}, {});
        // The consumption period of an item is the last six months to today.
        for (int month = 1; month <= 6; ++month)
            insert("tbInvStockCard",
                   {{"LocationID", "19"}, {"ItemID", "10003"},
                    {"TransDate", QDateTime(QDate::currentDate().addMonths(-month).addDays(1), QTime(9, 0))},
                    {"SummaryCode", "WD"}, {"Quantity", 3.0}, {"Balance", 0.0}});
        db().exec(QStringLiteral("UPDATE tbHospitalInfo SET MinimumOrAverage = 1"));
    }
    ~Scene()
    {
        QList<QPointer<QWidget>> viewers;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->inherits("app::frmReportViewer"))
                viewers << top;
        for (const QPointer<QWidget>& viewer : viewers)
            delete viewer.data();
        app::CurrentReport().reset();
    }

    void item(const char* code, const char* name, const char* supplier, int packing, double listCost,
              const QVariantMap& master, const QVariantMap& here)
    {
        QVariantMap m{{"ItemName", name}, {"ItemDesc", "TAB"}, {"Packing", packing}, {"ListCost", listCost},
                      {"SupplierID", supplier}, {"UnitOfMeasureID", 1}};
        for (auto it = master.begin(); it != master.end(); ++it)
            m.insert(it.key(), it.value());
        fixtures::addItem(db(), QLatin1String(code), m);
        QVariantMap h{{"OnHand", 25.0}};
        for (auto it = here.begin(); it != here.end(); ++it)
            h.insert(it.key(), it.value());
        fixtures::keepAt(db(), QStringLiteral("19"), QLatin1String(code), h);
    }

    // An order of the user, as saved by the entry: `header` adds or
    // replaces columns (OrderStatus, RIVNumber, ...).
    void order(qint64 record, const QString& number, const QList<fixtures::OrderLine>& lines,
               const QVariantMap& header = {}, const QString& supplier = QStringLiteral("101"))
    {
        QVariantMap h{{"UserID", "CLERK01"}, {"TermsID", 3}};
        for (auto it = header.begin(); it != header.end(); ++it)
            h.insert(it.key(), it.value());
        fixtures::purchaseOrder(db(), record, number, supplier, QStringLiteral("19"), lines, false, h);
    }

    int logLines(const QString& text)
    {
        return value(QStringLiteral("SELECT COUNT(*) FROM tbInvUserLog WHERE LogText = ?"), {text}).toInt();
    }

    // A window object of that name, its values set and its load step run,
    // shown modeless so that the test can drive it.
    template <class T = QWidget>
    T* open(const QString& name, const QList<QPair<const char*, QVariant>>& values = {})
    {
        QWidget* w = app::WindowRegistry::instance().window(name);
        if (!w)
            qFatal("%s is not registered", qPrintable(name));
        for (const auto& [property, v] : values)
            w->setProperty(property, v);
        QMetaObject::invokeMethod(w, "loadWindow");
        reftest::showActive(w);
        return qobject_cast<T*>(w);
    }
};

inline app::GridEntry* grid(QWidget* w, const char* name = "geList")
{
    return control<app::GridEntry>(w, QLatin1String(name));
}

inline QString label(QWidget* w, const char* name)
{
    return control<QLabel>(w, QLatin1String(name))->text();
}

} // namespace potest
