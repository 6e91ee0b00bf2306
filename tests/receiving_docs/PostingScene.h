#pragma once

// A hospital to post receiving documents in: the main pharmacy ("19",
// numbers "PH…") and the emergency room ("20", "ER…"), supplier "S1", and a
// fixed posting moment, so that every test says only what it posts.
#include "receiving_docs/ReceivingPosting.h"
#include "support/Fixtures.h"
#include "support/ReceivingFixtures.h"
#include "support/StockInvariant.h"
#include "support/TestDb.h"

#include <QTest>

namespace postingtest {

inline const QString Pharmacy = QStringLiteral("19");
inline const QString Emergency = QStringLiteral("20");
inline const QString Supplier = QStringLiteral("S1");
inline const QDateTime Now(QDate(2026, 3, 10), QTime(12, 0, 0));
inline const QDateTime Counted = Now.addDays(-1); // the opening count of every item

struct Scene {
    testsupport::TestDb t = testsupport::TestDb::fresh();

    Scene()
    {
        fixtures::addLocation(db(), Pharmacy, QStringLiteral("MAIN PHARMACY"), QStringLiteral("PH"));
        fixtures::addLocation(db(), Emergency, QStringLiteral("EMERGENCY ROOM"), QStringLiteral("ER"));
        fixtures::addSupplier(db(), Supplier, QStringLiteral("MEDSUPPLY INC."));
    }

    db::Database& db() { return *t.db; }

    static receiving_docs::PostingContext context(const QString& site = {}, bool stockUnits = false,
                                                  bool listCostPrices = false)
    {
        receiving_docs::PostingContext c;
        c.site = site;
        c.stockUnits = stockUnits;
        c.listCostPrices = listCostPrices;
        c.userId = QStringLiteral("CLERK01");
        c.moment = Now;
        return c;
    }

    // An item of the master kept at the location with `onHand` counted.
    void item(const QString& code, const QString& location, double onHand, const QVariantMap& master = {},
              const QVariantMap& stock = {})
    {
        if (db().scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvMaster WHERE ItemID = ?"), {code}).toInt() == 0)
            fixtures::addItem(db(), code, master);
        fixtures::countedAt(db(), location, code, onHand, Counted, stock);
    }

    receiving_docs::Outcome post(qint64 recordNumber, const receiving_docs::PostingContext& c = context(),
                                 const QString& kind = QStringLiteral("PU"))
    {
        return receiving_docs::postDocument(db(), recordNumber, kind, c);
    }

    QVariant value(const QString& sql, const db::Params& params = {}) { return db().scalar(sql, params); }
    double number(const QString& sql, const db::Params& params = {}) { return value(sql, params).toDouble(); }
    double onHand(const QString& item, const QString& location = Pharmacy)
    {
        return number(QStringLiteral("SELECT OnHand FROM tbInvent WHERE LocationID = ? AND ItemID = ?"),
                      {location, item});
    }
    // A column of the rows a query gives, as text joined by blanks ("-" for NULL).
    QString column(const QString& sql, const db::Params& params = {})
    {
        QStringList out;
        for (const db::Row& r : db().select(sql, params))
            out << (r.isNull(r.nameAt(0)) ? QStringLiteral("-") : r.text(r.nameAt(0)));
        return out.join(QLatin1Char(' '));
    }
};

// A receiving report of the main pharmacy from S1, pending.
inline fixtures::Report document(qint64 recordNumber, std::vector<fixtures::ReportLine> lines,
                               const QString& poNumber = QStringLiteral("PO-7"))
{
    fixtures::Report r;
    r.recordNumber = recordNumber;
    r.location = Pharmacy;
    r.supplier = Supplier;
    r.transNum = QStringLiteral("INV-%1").arg(recordNumber);
    r.poNumber = poNumber;
    r.lines = std::move(lines);
    return r;
}

inline fixtures::ReportLine line(const QString& item, double quantity, int packing, double listCost,
                                 double total, const QString& allLocations = {})
{
    fixtures::ReportLine l;
    l.item = item;
    l.quantity = quantity;
    l.packing = packing;
    l.listCost = listCost;
    l.totalNetCost = total;
    l.netCost = quantity != 0 ? total / quantity / packing : 0;
    l.updateAllLocations = allLocations;
    return l;
}

} // namespace postingtest
