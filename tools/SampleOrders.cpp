/*
 * Writes the sample purchasing data: the currency and procurement tables when they are empty, then
 * ten fixed purchase orders with their lines and free goods. Each order's line totals, nets and
 * order total come from the purchasing line rules, not from figures typed here. Items are given as
 * positions in the catalogue list and written as five-digit codes. Dates count back from today.
 * Record numbers run from 1 in list order, and each header gets a placeholder requisition number
 * built from that record number, which the requisition loader later looks for.
 */
#include "SampleOrders.h"

#include "RowWriter.h"
#include "SampleCatalog.h"
#include "purchasing/po_line_math.h"

#include <QDateTime>

namespace sampledata {

using dbtool::money;
using dbtool::RowWriter;
namespace cat = catalog;

namespace {

// Builds a QString from the UTF-8 literals the order table holds.
QString text(const char* s) { return QString::fromUtf8(s); }

// True when the table has no rows, so code tables are filled only once.
bool isEmpty(db::Database& db, const QString& table)
{
    // Table names are fixed text of this file.
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toLongLong() == 0;
}

// Catalogue positions are item codes of five digits from 00001.
QString codeAt(int position) { return QStringLiteral("%1").arg(position + 1, 5, 10, QLatin1Char('0')); }

// One order line as entered. Its fields are filled by position in the order table below, in
// declaration order.
struct Line {
    // Catalogue position, used both to index the catalogue items and to build the item code.
    int item;
    double quantity;
    // Free packs written to the Free column of the line.
    double free = 0;
    double discount = 0;      // percent
    double fixedDiscount = 0; // the line's share of the order's
    bool withVAT = false;
    // One-letter status written to the line's OrderStatus. Only 'B' produces a back order, equal
    // to quantity minus received: order 8's first line orders 10 and has received 6, so it backs
    // 4.
    char status = 'U';
    double received = 0;      // packs received so far; the rest is back-ordered on a 'B' line
};

// Free goods of an order, priced at quantity times the item's pack cost.
struct FreeGood {
    int item;
    double quantity;
};

// One order header. Number, supplier and location are written as text, and the order date is
// daysAgo days before today.
struct Order {
    const char* number;
    const char* supplier;
    const char* location;
    int daysAgo;
    bool emergency;
    QList<Line> lines;
    char status = 'U';
    QList<FreeGood> free = {};
    // 0 writes a null ProcurementID. Otherwise it is a row id of tbInvProcurement.
    int procurement = 0;
    // Written as it stands, 0 included.
    int currency = 0;
    const char* remarks = "";
};

} // namespace

void loadPurchasingCodes(db::Database& db)
{
    if (isEmpty(db, QStringLiteral("tbInvCurrency"))) {
        // Fixed ids 1 to 3, with each currency's value in pesos.
        RowWriter w(db, QStringLiteral("tbInvCurrency"), {"CurrencyID", "Currency", "ValueInPeso"});
        w.insert({1, QStringLiteral("US Dollar"), 56.25});
        w.insert({2, QStringLiteral("Euro"), 61.4});
        w.insert({3, QStringLiteral("Japanese Yen"), 0.37});
    }
    if (isEmpty(db, QStringLiteral("tbInvProcurement"))) {
        RowWriter w(db, QStringLiteral("tbInvProcurement"), {"ProcurementID", "Procurement"});
        // Ids follow the list order from 1, so procurement 2 on order 10 is the second name.
        int id = 0;
        for (const char* name : {"Public Bidding", "Shopping", "Negotiated Procurement", "Direct Contracting"})
            w.insert({++id, text(name)});
    }
}

// drugs and supplies are catalogue positions. QList::value gives 0 past the end, so a short list
// falls back to position 0.
void loadPurchaseOrders(db::Database& db, const QList<int>& drugs, const QList<int>& supplies)
{
    const auto items = cat::items();
    // Line values read by position: item, packs, free packs, percent discount, fixed discount,
    // VAT, status, received. {drugs.value(1), 5, 0, 10} is 5 packs at a 10 percent discount.
    const QList<Order> orders{
        {"1", "1", "19", 12, false,
         {{drugs.value(0), 10, 2}, {drugs.value(1), 5, 0, 10}, {drugs.value(2), 4, 0, 0, 0, true}}},
        {"2", "1", "19", 9, false, {{supplies.value(0), 6, 0, 0, 50}, {supplies.value(1), 3}}},
        {"3", "1", "19", 5, false, {{drugs.value(3), 2}, {supplies.value(2), 8}}},
        {"4", "2", "19", 7, false, {{drugs.value(4), 12, 1}, {drugs.value(5), 6, 0, 5}}},
        {"5", "1", "18", 3, false, {{supplies.value(3), 20}, {drugs.value(0), 15, 0, 0, 0, true}}},
        {"6", "1", "19", 1, true, {{drugs.value(6), 3}}},
        {"7", "2", "19", 40, false,
         {{drugs.value(7), 10, 0, 0, 0, false, 'P', 10}, {supplies.value(4), 5, 0, 0, 0, false, 'P', 5}}, 'P',
         {{drugs.value(8), 2}}, 2, 0, "Delivered complete"},
        {"8", "1", "19", 25, false,
         {{drugs.value(9), 10, 0, 5, 18, false, 'B', 6},
          {supplies.value(5), 6, 0, 0, 7.2, false, 'P', 6},
          {drugs.value(10), 5, 0, 0, 4.8, false, 'B', 0}},
         'B', {{supplies.value(6), 1}}, 1, 0, "Part delivered; the rest to re-order"},
        {"9", "2", "18", 15, false,
         {{supplies.value(7), 12, 0, 0, 0, false, 'C'}, {drugs.value(11), 4, 0, 0, 0, false, 'C'}}, 'C',
         {{drugs.value(12), 1}}, 3, 1, "Cancelled: supplier out of stock"},
        {"10", "2", "19", 2, false,
         {{drugs.value(13), 8, 1, 0, 10}, {drugs.value(14), 4, 0, 2.5, 6}, {supplies.value(8), 10, 0, 0, 4}}, 'U',
         {{drugs.value(15), 3}, {supplies.value(9), 2}}, 2, 0, "Free goods agreed with the supplier"},
    };
    // The column lists of the three writers must match the order of the values each insert passes.
    RowWriter header(db, QStringLiteral("tbInvPOHeader"),
                     {"RecordNumber", "PONumber", "OrderDate", "OrderStatus", "SupplierID", "LocationID",
                      "Requisitioner", "RIVNumber", "RIVDate", "TotalCost", "Remarks", "TermsID", "isEP", "UserID",
                      "CancelDate", "FixedDiscount", "ProcurementID", "CurrencyID"});
    RowWriter line(db, QStringLiteral("tbInvPODetails"),
                   {"RecordNumber", "PONumber", "SequenceNumber", "ItemID", "Quantity", "Packing", "UnitOfMeasureID",
                    "UnitCost", "Total", "Discount", "AddDiscount", "NetAmount", "WithVAT", "Free", "LocationID",
                    "OrderStatus", "BackOrder", "QuantityRecv", "DownTime"});
    RowWriter free(db, QStringLiteral("tbInvPOFree"), {"PORecordNumber", "ItemID", "Qty", "PONumber", "TotalCost"});
    qint64 record = 0;
    for (const Order& o : orders) {
        ++record;
        // Ordered at 09:00, daysAgo days before today.
        const QDateTime ordered(QDate::currentDate().addDays(-o.daysAgo), QTime(9, 0));
        // Each line's total and net, and the order's total, as the order
        // entry works them out and saves them.
        std::vector<purchasing::POLine> entered;
        // Sum of the lines' fixed discounts after the line rule has run. Order 8 enters 18, 7.2
        // and 4.8.
        Money fixed;
        qint64 sequence = 0;
        for (const Line& l : o.lines) {
            // The position must lie inside the catalogue list, since it indexes it directly.
            const cat::Item& it = items[size_t(l.item)];
            purchasing::POLine& e = entered.emplace_back();
            e.mark = QStringLiteral("*");
            e.units = l.quantity;
            e.cost = Money::fromDouble(it.packCost);
            e.discount = l.discount;
            e.addDiscount = Money::fromDouble(l.fixedDiscount);
            // Fills the line's total and net from its units, pack cost, percent discount and fixed
            // discount. These are then saved, and the order total is taken from the lines.
            purchasing::applyLineRule(e);
            fixed += e.addDiscount;
            const double backOrder = l.status == 'B' ? l.quantity - l.received : 0;
            // UnitOfMeasureID is the item's unit as an integer, and DownTime is always 1.
            line.insert({record, text(o.number), ++sequence, codeAt(l.item), l.quantity, it.packing, int(it.unit),
                         money(e.cost), money(e.total), l.discount, money(e.addDiscount), money(e.net),
                         l.withVAT ? QStringLiteral("Y") : QStringLiteral("N"), l.free, text(o.location),
                         QString(QLatin1Char(l.status)), backOrder, l.received, 1.0});
        }
        // Free goods are tied to the order by record number and order number.
        for (const FreeGood& g : o.free)
            free.insert({record, codeAt(g.item), g.quantity, text(o.number),
                         money(Money::fromDouble(g.quantity * items[size_t(g.item)].packCost))});
        // The RIV number is record padded to four digits (record 7 gives RIV-0007), dated two days
        // before the order at 08:00. Cancel date is 30 days after the order, emergency orders set
        // isEP to 1, and a zero fixed discount is stored as null.
        header.insert({record, text(o.number), ordered, QString(QLatin1Char(o.status)), text(o.supplier),
                       text(o.location), QString(), QStringLiteral("RIV-%1").arg(record, 4, 10, QLatin1Char('0')),
                       QDateTime(ordered.date().addDays(-2), QTime(8, 0)), money(purchasing::TotalForColumn(entered)),
                       text(o.remarks), 3, o.emergency ? 1 : 0, QStringLiteral("ADMIN"),
                       QDateTime(ordered.date().addDays(30), QTime(0, 0)),
                       fixed > Money() ? QVariant(money(fixed)) : QVariant(),
                       o.procurement > 0 ? QVariant(o.procurement) : QVariant(), o.currency});
    }
}

} // namespace sampledata
