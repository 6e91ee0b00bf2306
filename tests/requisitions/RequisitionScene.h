#pragma once

// The requisition windows and procedures at work: the purchasing scene's
// store (the pharmacy "19" and the warehouse "18", items 10001 to 10003,
// suppliers 101 and 102, the requisitioner EMP01), its clerk granted both
// locations and the requisition rights, and requisitions written as the
// entry saves them.
#include "../purchasing/PurchasingScene.h"

#include "requisitions/requisition_save.h"

namespace rivtest {

using potest::grid;
using potest::label;
using reftest::click;
using reftest::control;
using reftest::enabled;

struct Scene : potest::Scene {
    explicit Scene(const QString& site = {}) : potest::Scene(site)
    {
        app::Session& s = app::session();
        s.rights.isRIV = s.rights.isRIVCreate = s.rights.isRIVEdit = s.rights.isRIVDelete = true;
        for (const char* location : {"19", "18"})
            insert("tbInvUserLocation", {{"UserID", "CLERK01"}, {"LocationID", location}});
    }

    // A line of an item of the store: its packing 1, its price the list's.
    static requisitions::RequisitionLine line(const QString& item, double quantity, double price = 10,
                                              const QString& description = {})
    {
        const requisitions::LineRules rules;
        requisitions::RequisitionLine l;
        l.itemId = item;
        l.description = description.isEmpty() ? QStringLiteral("ITEM ") + item : description;
        requisitions::setPacking(l, 1);
        requisitions::setQuantity(l, quantity, rules);
        requisitions::setPrice(l, 0, price, rules);
        return l;
    }

    // A requisition of the clerk at the location, saved as the entry saves
    // it; `change` adjusts it first.
    requisitions::SaveResult requisition(const QString& location, const QDate& date,
                                         const std::vector<requisitions::RequisitionLine>& lines,
                                         const std::function<void(requisitions::Requisition&)>& change = {})
    {
        requisitions::Requisition r;
        r.rivDate = date.startOfDay();
        r.locationId = location;
        r.requisitioner = QStringLiteral("EMP01");
        r.userId = QStringLiteral("CLERK01");
        r.lines = lines;
        if (change)
            change(r);
        return requisitions::saveRequisition(db(), r);
    }

    // An order at the location whose lines came from requisition lines:
    // each (item, requisition record, status).
    void orderFrom(qint64 record, const QString& number, const QDate& date,
                   const QList<std::tuple<QString, qint64, QString>>& taken, const QString& location = QStringLiteral("19"))
    {
        QList<fixtures::OrderLine> lines;
        for (const auto& [item, requisition, status] : taken) {
            fixtures::OrderLine l;
            l.itemId = item;
            l.quantity = 2;
            l.unitCost = 5;
            l.status = status;
            l.rivRecordNumber = requisition;
            l.origItemId = item;
            lines << l;
        }
        fixtures::purchaseOrder(db(), record, number, QStringLiteral("101"), location, lines, false,
                                {{"UserID", "CLERK01"}, {"OrderDate", db::toDb(date.startOfDay())}});
    }
};

} // namespace rivtest
