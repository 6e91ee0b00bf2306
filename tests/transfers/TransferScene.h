#pragma once

// A hospital to move stock in: the warehouse ("18", numbers "CW-…"), the
// main pharmacy ("19", "PH-…") and the emergency room ("20", "ER-…") keep
// stock; ward 3 ("21", "W3-…") does not. Every item is counted a day before
// the fixed posting moment, so each test says only what it moves.
#include "support/Fixtures.h"
#include "support/ReceivingFixtures.h"
#include "support/StockInvariant.h"
#include "support/TestDb.h"
#include "support/TransferFixtures.h"
#include "transfers/TransferDocument.h"
#include "transfers/TransferPosting.h"

#include <QTest>

namespace transfertest {

inline const QString Warehouse = QStringLiteral("18");
inline const QString Pharmacy = QStringLiteral("19");
inline const QString Emergency = QStringLiteral("20");
inline const QString Ward = QStringLiteral("21");
inline const QString Clerk = QStringLiteral("CLERK01");
inline const QDateTime Now(QDate(2026, 3, 10), QTime(12, 0, 0));
inline const QDateTime Counted = Now.addDays(-1);
inline const QDateTime Dated = Now.addSecs(-3600); // the date of every document

struct Scene {
    testsupport::TestDb t = testsupport::TestDb::fresh();

    explicit Scene(const QVariantMap& hospital = {})
    {
        fixtures::hospital(db(), hospital);
        location(Warehouse, QStringLiteral("CENTRAL WAREHOUSE"), QStringLiteral("CW"), 0, 1);
        location(Pharmacy, QStringLiteral("MAIN PHARMACY"), QStringLiteral("PH"), 1, 0);
        location(Emergency, QStringLiteral("EMERGENCY ROOM"), QStringLiteral("ER"), 1, 0);
        location(Ward, QStringLiteral("WARD 3"), QStringLiteral("W3"), 1, 1);
    }

    db::Database& db() { return *t.db; }

    void location(const QString& id, const QString& name, const QString& prefix, int warehouse, int dispensing)
    {
        fixtures::insert(db(), QStringLiteral("tbInvLocation"),
                         {{QStringLiteral("LocationID"), id},
                          {QStringLiteral("Location"), name},
                          {QStringLiteral("Status"), QStringLiteral("A")},
                          {QStringLiteral("IsWareHouse"), warehouse},
                          {QStringLiteral("isDispensingArea"), dispensing},
                          {QStringLiteral("WDPrefix"), prefix},
                          {QStringLiteral("MarkUp"), 0.0}});
    }

    // An item of the master kept at the location with `onHand` counted.
    void item(const QString& code, const QString& location, double onHand, const QVariantMap& master = {},
              const QVariantMap& stock = {})
    {
        if (db().scalar(QStringLiteral("SELECT COUNT(*) FROM tbInvMaster WHERE ItemID = ?"), {code}).toInt() == 0)
            fixtures::addItem(db(), code, master);
        fixtures::countedAt(db(), location, code, onHand, Counted, stock);
    }

    // `stockUnits`: IsCanConvert, every item counting its own unit.
    static transfers::PostingContext context(bool stockUnits = false)
    {
        transfers::PostingContext c;
        c.userId = Clerk;
        c.now = Now;
        c.stockUnits = stockUnits;
        return c;
    }

    static transfers::SaveContext saving(bool perLocation = false)
    {
        transfers::SaveContext c;
        c.employeeCode = Clerk;
        c.perLocation = perLocation;
        return c;
    }

    transfers::SavedTransfer save(const transfers::TransferHeader& h, const std::vector<transfers::TransferLine>& lines,
                                  const transfers::SaveContext& c = saving())
    {
        return transfers::saveTransfer(db(), h, lines, c);
    }

    transfers::Outcome post(qint64 recordNumber, bool items = false, bool kits = false, bool stockUnits = false)
    {
        return transfers::postTransfer(db(), recordNumber, {items, kits}, context(stockUnits));
    }

    // A transfer saved and posted; returns its record number.
    qint64 posted(const transfers::TransferHeader& h, const std::vector<transfers::TransferLine>& lines)
    {
        const qint64 n = save(h, lines).recordNumber;
        post(n);
        return n;
    }

    QVariant value(const QString& sql, const db::Params& params = {}) { return db().scalar(sql, params); }
    double number(const QString& sql, const db::Params& params = {}) { return value(sql, params).toDouble(); }
    double onHand(const QString& item, const QString& location)
    {
        return number(QStringLiteral("SELECT OnHand FROM tbInvent WHERE LocationID = ? AND ItemID = ?"),
                      {location, item});
    }
    double average(const QString& item, const QString& location)
    {
        return Money::fromDouble(number(QStringLiteral("SELECT AverageCost FROM tbInvent WHERE LocationID = ? "
                                                       "AND ItemID = ?"),
                                        {location, item}))
            .toDouble();
    }
    // The rows a query gives, each its cells joined by blanks, the rows by
    // ", "; numbers in their shortest form ("3", "2.5"), "-" for NULL. The
    // same text on both engines.
    QString rows(const QString& sql, const db::Params& params = {})
    {
        QStringList out;
        for (const db::Row& r : db().select(sql, params)) {
            QStringList cells;
            for (int i = 0; i < r.size(); ++i) {
                const QVariant& v = r.at(i);
                if (v.isNull())
                    cells << QStringLiteral("-");
                else if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray)
                    cells << v.toString();
                else
                    cells << QString::number(v.toDouble());
            }
            out << cells.join(QLatin1Char(' '));
        }
        return out.join(QStringLiteral(", "));
    }
    // The stock-card rows of the transfers, each "WD 19 A1 5 95": code,
    // location, item, quantity and balance.
    QString card()
    {
        return rows(QStringLiteral("SELECT SummaryCode, LocationID, ItemID, Quantity, Balance FROM tbInvStockCard "
                                   "WHERE SummaryCode IN ('WD', 'RT') ORDER BY RowID"));
    }
};

// A transfer from the source to the target dated an hour before posting.
inline transfers::TransferHeader header(const QString& source, const QString& target, const QString& number,
                                        bool correction = false)
{
    transfers::TransferHeader h;
    h.transNum = number;
    h.transDate = Dated;
    h.locationId = source;
    h.targetLocationId = target;
    h.correction = correction;
    return h;
}

inline transfers::TransferLine line(const QString& item, double quantity, double unitCost = 0)
{
    transfers::TransferLine l;
    l.itemId = item;
    l.quantity = quantity;
    l.unitCost = unitCost;
    return l;
}

} // namespace transfertest
