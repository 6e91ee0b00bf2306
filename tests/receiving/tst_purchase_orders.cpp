// Purchase orders as receiving reads them, on both engines: the order
// object's load with its memory of the number held, its lines and its
// writer, and the lists of open orders and lines that the pickers show.
#include "app/ErrorHandling.h"
#include "app/shared/number_text.h"
#include "receiving/OrderLines.h"
#include "receiving/ReceivingCosts.h"
#include "receiving/clsPurchaseOrder.h"
#include "receiving/receiving_procedures.h"
#include "support/Fixtures.h"
#include "support/OrderFixtures.h"
#include "support/TestDb.h"

#include <QTest>

using namespace receiving;
using testsupport::TestDb;

// Registering the fixture's order line as a metatype lets QTest carry it as a data column, which
// everyRoadSameLine_data uses for its line column.
Q_DECLARE_METATYPE(fixtures::OrderLine)

namespace {

// PO-40000 is expected to read back this value as its PODate even though OrderBook passes no
// order-date column, so it has to match what fixtures::purchaseOrder writes on its own.
const QDateTime Ordered(QDate(2025, 1, 10), QTime(9, 0));
const QDateTime Requested(QDate(2025, 1, 8), QTime(8, 30));
const QDateTime CancelBy(QDate(2025, 3, 31), QTime(0, 0));

// The order book: order 40,000 ("PO-40000") of supplier S1 at L1 with every header column
// filled; "PO-BARE" of S1 at L1 with no cancel date, requisition, terms or
// invoice; "PO-GONE" of S1 at L1, cancelled. Items A and B are kept at L1.
struct OrderBook {
    // Each OrderBook opens a fresh database, so every test and every data row starts from the same
    // book with nothing left over from another.
    TestDb t = TestDb::fresh();
    db::Database& db() { return *t.db; }

    OrderBook()
    {
        // Both items go into the master list and into stock at L1, because an order line only
        // loads when the order's location keeps its item (item Z below is left out for that
        // reason).
        for (const char* item : {"A", "B"}) {
            fixtures::insert(db(), QStringLiteral("tbInvMaster"),
                             {{QStringLiteral("ItemID"), QLatin1String(item)}, {QStringLiteral("ItemName"), QStringLiteral("ITEM")}});
            fixtures::insert(db(), QStringLiteral("tbInvent"),
                             {{QStringLiteral("ItemID"), QLatin1String(item)}, {QStringLiteral("LocationID"), QStringLiteral("L1")}});
        }
        fixtures::insert(db(), QStringLiteral("tbInvUnitOfMeasure"),
                         {{QStringLiteral("UnitOfMeasureID"), 2}, {QStringLiteral("UnitOfMeasure"), QStringLiteral("BOX")}});
        // Each line reads as item, quantity, unit cost, packing: A is 10 × 12.5 = 125 and B is 4 ×
        // 20 = 80, so the order's total is 205. The false is the emergency flag (openOrders passes
        // its ep there), which keeps this an ordinary order.
        fixtures::purchaseOrder(db(), 40000, QStringLiteral("PO-40000"), QStringLiteral("S1"), QStringLiteral("L1"),
                                {{QStringLiteral("A"), 10, 12.5, 10}, {QStringLiteral("B"), 4, 20, 1}}, false,
                                {{QStringLiteral("CancelDate"), db::toDb(CancelBy)},
                                 {QStringLiteral("Requisitioner"), QStringLiteral("EMP7")},
                                 {QStringLiteral("RIVNumber"), QStringLiteral("RIV-9")},
                                 {QStringLiteral("RIVDate"), db::toDb(Requested)},
                                 {QStringLiteral("Remarks"), QStringLiteral("URGENT")},
                                 {QStringLiteral("TermsID"), 3},
                                 {QStringLiteral("InvoiceNumber"), QStringLiteral("SI-1")}});
        // One line of 1 at 1 gives this order a total of 1.0. Its RecordNumber is 2, which is what
        // the search by number in openOrders expects.
        fixtures::purchaseOrder(db(), 2, QStringLiteral("PO-BARE"), QStringLiteral("S1"), QStringLiteral("L1"),
                                {{QStringLiteral("A"), 1, 1, 1}});
        // The status C column marks the whole order cancelled, so a load or a details listing for
        // record 3 finds nothing.
        fixtures::purchaseOrder(db(), 3, QStringLiteral("PO-GONE"), QStringLiteral("S1"), QStringLiteral("L1"),
                                {{QStringLiteral("A"), 1, 1, 1}}, false, {{QStringLiteral("OrderStatus"), QStringLiteral("C")}});
    }
};

// Turns one column of a result into text, row by row and in the order given, so a list can be
// compared in one QCOMPARE. No rows give an empty list.
QStringList column(const std::vector<db::Row>& rows, const char* name)
{
    QStringList out;
    for (const db::Row& r : rows)
        out << r.text(QLatin1String(name));
    return out;
}

} // namespace

class TestPurchaseOrders : public QObject {
    Q_OBJECT

private slots:
    // What a load answers and what it leaves in the object. `first` is
    // loaded before (at L1); with `removed` the orders are then taken out
    // of the database, so only the object's memory can answer.
    void load_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<bool>("removed");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("loads");
        QTest::addColumn<QString>("poNumber");
        QTest::addColumn<qlonglong>("recordNumber"); // kept through a reset
        QTest::addColumn<QString>("rivNumber");      // kept through a reset
        QTest::addColumn<QString>("invoice");
        QTest::addColumn<QString>("status");
        QTest::addColumn<double>("total");

        const QString po = QStringLiteral("PO-40000"), l1 = QStringLiteral("L1");
        // A plain load from the database fills every member, and its total is the 205 worked out
        // in the order book.
        QTest::newRow("found, record number 40,000") << QString() << false << po << l1 << true << po << 40000LL
                                                     << "RIV-9" << "SI-1" << "U" << 205.0;
        // The failed lookup clears the number and invoice and zeroes the total, but RecordNumber
        // and RIVNumber still hold the values of the order loaded first.
        QTest::newRow("not found: reset, four members kept")
            << po << false << "PO-NONE" << l1 << false << QString() << 40000LL << "RIV-9" << QString() << "U" << 0.0;
        // PO-40000 exists, but only at L1, so a lookup at L2 fails with nothing kept, since there
        // was no earlier load.
        QTest::newRow("another location") << QString() << false << po << "L2" << false << QString() << 0LL
                                           << QString() << QString() << "U" << 0.0;
        QTest::newRow("cancelled") << QString() << false << "PO-GONE" << l1 << false << QString() << 0LL << QString()
                                   << QString() << "U" << 0.0;
        // An empty number fails in the same way as an unknown one and leaves the same held
        // members.
        QTest::newRow("empty number after an order") << po << false << QString() << l1 << false << QString() << 40000LL
                                                     << "RIV-9" << QString() << "U" << 0.0;
        // The header table is emptied before this load, so success at an unknown location can only
        // come from the object answering for the number it already holds.
        QTest::newRow("same number again: from memory, any location")
            << po << true << po << "L9" << true << po << 40000LL << "RIV-9" << "SI-1" << "U" << 205.0;
        // The text with blanks is not equal to the held number, so the object goes back to the
        // emptied table and fails, even though the trimmed text matches.
        QTest::newRow("same number with blanks: read again, trimmed")
            << po << true << " PO-40000 " << l1 << false << QString() << 40000LL << "RIV-9" << QString() << "U" << 0.0;
        // The lookup trims the typed text, but PONumber then holds the stored number without the
        // blank.
        QTest::newRow("typed with blanks: found trimmed, held as stored")
            << QString() << false << " PO-40000" << l1 << true << po << 40000LL << "RIV-9" << "SI-1" << "U" << 205.0;
        // PO-BARE's empty columns come back as empty strings and invalid dates rather than failing
        // the load. Its total is the single 1 × 1 line.
        QTest::newRow("empty columns load empty") << QString() << false << "PO-BARE" << l1 << true << "PO-BARE" << 2LL
                                                  << QString() << QString() << "U" << 1.0;
    }
    void load()
    {
        QFETCH(QString, first);
        QFETCH(bool, removed);
        QFETCH(QString, number);
        QFETCH(QString, location);
        // The book is declared before the order, which holds only a pointer to its database
        // through ActiveConnection, so the database is still there for every call below.
        OrderBook o;
        clsPurchaseOrder order;
        order.ActiveConnection = &o.db();
        // The earlier load must succeed, since the memory-based rows depend on what it leaves in
        // the object.
        if (!first.isEmpty())
            QVERIFY(order.LoadPurchaseOrder(first, QStringLiteral("L1")));
        // With the header rows gone, only the object's own memory of the order can make the next
        // load succeed.
        if (removed)
            o.db().exec(QStringLiteral("DELETE FROM tbInvPOHeader"));
        QTEST(order.LoadPurchaseOrder(number, location), "loads");
        QTEST(order.PONumber, "poNumber");
        QTEST(qlonglong(order.RecordNumber), "recordNumber");
        QTEST(order.RIVNumber, "rivNumber");
        QTEST(order.Invoice, "invoice");
        QTEST(order.OrderStatus, "status");
        QTEST(order.TotalAmount.toDouble(), "total");
        // Only the full order has every header column to check. PO-BARE checks that its empty
        // columns stay empty. Every failed row lands in the last branch, where nothing from the
        // header is read.
        if (order.PONumber == QLatin1String("PO-40000")) {
            QCOMPARE(order.PODate, Ordered);
            QCOMPARE(order.CancellationDate, CancelBy);
            QCOMPARE(order.RIVDate, Requested);
            QCOMPARE(order.Requisitioner, QStringLiteral("EMP7"));
            QCOMPARE(order.Notes, QStringLiteral("URGENT"));
            QCOMPARE(order.SupplierCode(), QStringLiteral("S1"));
        } else if (order.PONumber == QLatin1String("PO-BARE")) {
            QVERIFY(!order.CancellationDate.isValid());
            QVERIFY(!order.RIVDate.isValid());
            // With no TermsID on the order, the terms object still exists and carries code 0.
            QCOMPARE(order.Terms()->Code, 0);
        } else {
            QVERIFY(!order.PODate.isValid());
            QVERIFY(order.Notes.isEmpty());
            QVERIFY(order.SupplierCode().isEmpty());
        }
    }

    // Lines, supplier and terms are read lazily the first time they are asked for, then held until
    // another order is loaded.
    void linesSupplierAndTermsOnFirstRead()
    {
        OrderBook o;
        fixtures::insert(o.db(), QStringLiteral("tbInvSupplier"),
                         {{QStringLiteral("SupplierID"), QStringLiteral("S1")}, {QStringLiteral("SupplierName"), QStringLiteral("MEDSUPPLY")}});
        fixtures::insert(o.db(), QStringLiteral("tbInvTerms"),
                         {{QStringLiteral("TermsID"), 3}, {QStringLiteral("Terms"), QStringLiteral("30 DAYS")}});
        // A line whose item the order's location does not keep, and one
        // without an item, are left out.
        fixtures::insert(o.db(), QStringLiteral("tbInvPODetails"),
                         {{QStringLiteral("RecordNumber"), 40000}, {QStringLiteral("PONumber"), QStringLiteral("PO-40000")},
                          {QStringLiteral("SequenceNumber"), 3}, {QStringLiteral("ItemID"), QStringLiteral("Z")}});
        fixtures::insert(o.db(), QStringLiteral("tbInvPODetails"),
                         {{QStringLiteral("RecordNumber"), 40000}, {QStringLiteral("PONumber"), QStringLiteral("PO-40000")},
                          {QStringLiteral("SequenceNumber"), 4}, {QStringLiteral("ItemID"), QStringLiteral(" ")}});
        o.db().exec(QStringLiteral("UPDATE tbInvPODetails SET UnitOfMeasureID = 2, BackOrder = 1, QuantityRecv = 3, "
                                   "OrderStatus = NULL WHERE SequenceNumber = 2"));
        clsPurchaseOrder order;
        order.ActiveConnection = &o.db();
        QVERIFY(order.LoadPurchaseOrder(QStringLiteral("PO-40000"), QStringLiteral("L1")));
        const auto lines = order.Orders();
        // Sequences 3 and 4 are dropped, one for an item L1 does not keep and one for a blank
        // item, so only A and B remain.
        QCOMPARE(lines->Count(), 2);
        // Lines are numbered from 1, in sequence order.
        QCOMPARE(lines->Item(1)->Item()->ItemID(), QStringLiteral("A"));
        QCOMPARE(lines->Item(1)->UnitCost, 12.5);
        QCOMPARE(lines->Item(1)->Quantity, 10.0);
        QCOMPARE(lines->Item(1)->Packing, 10);
        const auto second = lines->Item(2);
        QCOMPARE(second->UnitOfMeasure()->Description, QStringLiteral("BOX"));
        QCOMPARE(second->BackOrder, 1.0);
        QCOMPARE(second->QtyReceived, 3.0);
        QCOMPARE(second->ItemOrderStatus, QStringLiteral("U")); // a NULL status reads open
        // Both calls must return the same collection pointer, which shows the lines are read once
        // and not again on a second call.
        QCOMPARE(order.Orders(), lines);                        // read once
        QCOMPARE(order.Supplier()->SupplierName, QStringLiteral("MEDSUPPLY"));
        QCOMPARE(order.Terms()->Description(), QStringLiteral("30 DAYS"));
        // Another order drops all three.
        QVERIFY(order.LoadPurchaseOrder(QStringLiteral("PO-BARE"), QStringLiteral("L1")));
        QCOMPARE(order.Orders()->Count(), 1);
        // The supplier is read again for the new order, and it is S1 here because PO-BARE belongs
        // to the same supplier.
        QCOMPARE(order.Supplier()->SupplierID, QStringLiteral("S1"));
    }

    // The class errors: the member's source text, the program's number
    // and description.
    void failures_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("source");
        QTest::newRow("load without the order table") << "load" << "clsPurchaseOrder:LoadPurchaseOrder Method";
        QTest::newRow("lines of no order") << "lines" << "clsPurchaseOrder:LoadPOItems Sub";
        QTest::newRow("lines without a collection held") << "direct lines" << "clsPurchaseOrder:LoadPOItems Sub";
        QTest::newRow("writing without supplier and terms") << "update" << "clsPurchaseOrder:Update Method";
    }
    // Each case must throw app::AppError. QFAIL is reached only when the call returns normally.
    void failures()
    {
        QFETCH(QString, what);
        OrderBook o;
        clsPurchaseOrder order;
        order.ActiveConnection = &o.db();
        try {
            if (what == QLatin1String("load")) {
                // With the header table dropped, the query itself fails, and the error comes from
                // LoadPurchaseOrder and not from an empty result.
                o.db().exec(QStringLiteral("DROP TABLE tbInvPOHeader"));
                order.LoadPurchaseOrder(QStringLiteral("PO-40000"), QStringLiteral("L1"));
            } else if (what == QLatin1String("lines")) {
                // With no order loaded, asking for the lines fails inside LoadPOItems.
                order.Orders();
            } else if (what == QLatin1String("direct lines")) {
                QVERIFY(order.LoadPurchaseOrder(QStringLiteral("PO-40000"), QStringLiteral("L1")));
                // Calling LoadPOItems directly, before Orders() has set up a collection, fails
                // even after a good load.
                order.LoadPOItems();
            } else {
                QVERIFY(order.LoadPurchaseOrder(QStringLiteral("PO-40000"), QStringLiteral("L1")));
                order.Orders();
                // Orders() is read first so the lines are held, which leaves the missing supplier
                // and terms as the cause of the failure.
                order.Update();
            }
            QFAIL("no error");
        } catch (const app::AppError& e) {
            QTEST(e.source(), "source");
            // Every class error carries the same number and the same generic description, so only
            // the source text tells the cases apart.
            QCOMPARE(e.number(), app::ClassErrorNumber);
            QCOMPARE(e.description(), QStringLiteral("An unknown error has occurred!"));
        }
    }

    void updateWritesHeaderAndLinesTogether()
    {
        OrderBook o;
        clsPurchaseOrder order;
        order.ActiveConnection = &o.db();
        QVERIFY(order.LoadPurchaseOrder(QStringLiteral("PO-40000"), QStringLiteral("L1")));
        // Update needs a supplier and terms in place (see the update case in failures), so both
        // are set as new objects here.
        auto supplier = std::make_shared<model::clsSupplier>();
        supplier->SupplierID = QStringLiteral("S2");
        order.setSupplier(supplier);
        auto terms = std::make_shared<model::clsTerms>();
        terms->Code = 4;
        order.setTerms(terms);
        order.OrderStatus.clear(); // written as open
        order.TotalAmount = Money::fromDouble(1234.5);
        order.Notes = QStringLiteral("REVISED");
        // Item(1) is line A, changed here so the check below shows that Update writes the lines
        // along with the header.
        order.Orders()->Item(1)->Quantity = 8;
        order.Orders()->Item(1)->ItemOrderStatus = QStringLiteral("P");
        QVERIFY(order.Update());
        // The header is read back from the table, not from the object, so the check covers what
        // was really stored.
        const auto h = o.db().selectOne(QStringLiteral("SELECT SupplierID, TermsID, OrderStatus, TotalCost, Remarks "
                                                       "FROM tbInvPOHeader WHERE RecordNumber = 40000"));
        QCOMPARE(h->text(QStringLiteral("SupplierID")), QStringLiteral("S2"));
        QCOMPARE(h->integer(QStringLiteral("TermsID")), qint64(4));
        QCOMPARE(h->text(QStringLiteral("OrderStatus")), QStringLiteral("U"));
        QCOMPARE(h->money(QStringLiteral("TotalCost")).toDouble(), 1234.5);
        QCOMPARE(h->text(QStringLiteral("Remarks")), QStringLiteral("REVISED"));
        const auto l = o.db().selectOne(QStringLiteral("SELECT Quantity, OrderStatus FROM tbInvPODetails "
                                                       "WHERE RecordNumber = 40000 AND ItemID = 'A'"));
        QCOMPARE(l->number(QStringLiteral("Quantity")), 8.0);
        QCOMPARE(l->text(QStringLiteral("OrderStatus")), QStringLiteral("P"));

        // A remark too wide for its column is refused and nothing is written.
        order.Notes = QString(51, QLatin1Char('R'));
        // The line change sits in the same Update as the refused remark. Finding the quantity
        // still at 8 afterwards shows that a refused header also stops the lines from being
        // written.
        order.Orders()->Item(1)->Quantity = 2;
        QVERIFY_THROWS_EXCEPTION(app::AppError, order.Update());
        QCOMPARE(o.db().scalar(QStringLiteral("SELECT Quantity FROM tbInvPODetails WHERE RecordNumber = 40000 "
                                              "AND ItemID = 'A'")).toDouble(), 8.0);
    }

    void ordersCollection()
    {
        OrderBook o;
        receiving::Orders lines;
        auto item = std::make_shared<model::clsItem>();
        // The item is passed as a shared pointer, and the Item(k1) check below compares pointers,
        // so the line keeps the caller's object rather than a copy.
        lines.Add(item, Money::fromDouble(1.25), 3, nullptr, 0, 0, QStringLiteral("U"), 10, QStringLiteral("k1"));
        // A line may be added without a key, and it can then be reached only by its position.
        lines.Add(nullptr, Money(), 4, nullptr, 0, 0, QStringLiteral("U"), 1);
        lines.Add(nullptr, Money(), 5, nullptr, 0, 0, QStringLiteral("U"), 1, QStringLiteral("k3"));
        QCOMPARE(lines.Count(), 3);
        QCOMPARE(lines.Item(QStringLiteral("k1"))->Item(), item); // the caller's object
        QCOMPARE(lines.Item(1)->UnitCost, 1.25);
        QCOMPARE(lines.Item(QStringLiteral("k3"))->Quantity, 5.0);
        // A key taken adds nothing.
        QVERIFY_THROWS_EXCEPTION(app::AppError, lines.Add(nullptr, Money(), 9, nullptr, 0, 0, QStringLiteral("U"), 1,
                                                           QStringLiteral("k1")));
        // The failed Add leaves the count at 3, so a line is not half added.
        QCOMPARE(lines.Count(), 3);
        // Removing position 1 takes out the k1 line, so the remaining lines shift down: the
        // keyless line becomes 1 and k3 becomes 2.
        lines.Remove(1);
        QCOMPARE(lines.Item(1)->Quantity, 4.0);
        QCOMPARE(lines.Item(QStringLiteral("k3"))->Quantity, 5.0);
        QList<double> walked;
        // Range-for walks the lines in their current positions, so the removed line does not
        // appear.
        for (const auto& line : lines)
            walked << line->Quantity;
        QCOMPARE(walked, (QList<double>{4, 5}));
        // Each of these must fail: positions 0 and 3 fall outside the two lines left (positions
        // start at 1), k1 was removed, and x was never a key.
        const QList<std::function<void()>> misses{[&] { lines.Item(0); }, [&] { lines.Item(3); },
                                                  [&] { lines.Item(QStringLiteral("k1")); },
                                                  [&] { lines.Remove(QStringLiteral("x")); }};
        for (const auto& bad : misses) {
            try {
                bad();
                QFAIL("no error");
            } catch (const app::AppError& e) {
                // Errors from the collection carry the source Orders, unlike the clsPurchaseOrder
                // member sources checked in failures.
                QCOMPARE(e.source(), QStringLiteral("Orders"));
            }
        }
        // A new line: open, nothing ordered, its item and unit made on the
        // first read and the same ever after.
        clsItemOrder fresh;
        QCOMPARE(fresh.ItemOrderStatus, QStringLiteral("U"));
        QCOMPARE(fresh.Packing, 0);
        QCOMPARE(fresh.Quantity + fresh.UnitCost + fresh.BackOrder + fresh.QtyReceived, 0.0);
        QVERIFY(fresh.Item()->ItemID().isEmpty());
        QCOMPARE(fresh.Item(), fresh.Item());
        QCOMPARE(fresh.UnitOfMeasure(), fresh.UnitOfMeasure());
    }

    // One order line taken by each road: line by line (the entry's boxes
    // as the order line fills them), all lines of the order at once, and
    // chosen in "List of PO". Every road pays the same units and comes to
    // the same total.
    void everyRoadSameLine_data()
    {
        QTest::addColumn<fixtures::OrderLine>("line");
        QTest::addColumn<double>("received");
        QTest::addColumn<double>("paid");
        QTest::addColumn<double>("total");
        auto line = [](double quantity, double cost, int packing) {
            return fixtures::OrderLine{QStringLiteral("A"), quantity, cost, packing};
        };
        fixtures::OrderLine deal = line(10, 12.5, 10);
        deal.free = 2;
        fixtures::OrderLine discounted = line(5, 20, 1);
        discounted.discount = 10;
        fixtures::OrderLine vat = line(4, 11.2, 1);
        vat.withVAT = true;
        fixtures::OrderLine fixed = line(6, 30, 12);
        fixed.addDiscount = 50;
        fixtures::OrderLine all = line(10, 20, 10);
        all.free = 2;
        all.discount = 10;
        all.addDiscount = 9;
        all.withVAT = true;
        // 10 × 12.5 = 125, with every unit received and paid.
        QTest::newRow("plain") << line(10, 12.5, 10) << 10.0 << 10.0 << 125.0;
        // 10 bought plus 2 free gives 12 received. Only the 10 are paid, so the total stays 10 ×
        // 12.5 = 125.
        QTest::newRow("deal: 10 bought, 2 free") << deal << 12.0 << 10.0 << 125.0;
        // 5 × 20 = 100, less 10 % is 90.
        QTest::newRow("discount 10 %") << discounted << 5.0 << 5.0 << 90.0;
        // The cost of 11.2 already includes VAT, so the total is 4 × 11.2 = 44.8, without the
        // hospital's 12 % added again.
        QTest::newRow("cost with VAT: not added again") << vat << 4.0 << 4.0 << 44.8;
        // 6 × 30 = 180, less a fixed 50 taken off the whole line, is 130, whatever the packing of
        // 12.
        QTest::newRow("fixed discount off the line") << fixed << 6.0 << 6.0 << 130.0;
        // 10 paid × 20 = 200, less 10 % is 180, less the fixed 9 is 171. The 2 free units add
        // nothing, and the VAT already in the cost is not added again.
        QTest::newRow("deal, discounts and VAT together") << all << 12.0 << 10.0 << 171.0;
        // A packing of 0 does not change the total: 3 × 7 = 21.
        QTest::newRow("packing 0") << line(3, 7, 0) << 3.0 << 3.0 << 21.0;
    }
    void everyRoadSameLine()
    {
        QFETCH(fixtures::OrderLine, line);
        OrderBook o;
        // The hospital's VAT rate is 12, the rate the VAT-inclusive rows must not add again.
        fixtures::hospital(o.db(), {{QStringLiteral("VAT"), 12.0}});
        fixtures::purchaseOrder(o.db(), 50, QStringLiteral("PO-R"), QStringLiteral("S1"), QStringLiteral("L1"), {line});
        db::Database& db = o.db();

        const std::vector<db::Row> one = sp_Inv_ListPOItemOnly(db, QStringLiteral("PO-R"), QStringLiteral("L1"),
                                                               QStringLiteral("A"), 0);
        QCOMPARE(one.size(), size_t(1));
        const db::Row& r = one.front();
        // Each numeric column is turned into plain decimal text, in the form an entry box would
        // hold it, so this road goes through the same parsing as a typed line.
        auto text = [&](const char* c) { return app::plainDecimal(r.number(QLatin1String(c))); };
        // The received quantity is passed as Quantity plus Free, while Quantity and Free are also
        // passed as the two deal figures. The last field is true only when the row's VAT column is
        // not zero.
        const LineFigures typed = figuresOf(
            {text("ListCost"), app::plainDecimal(r.number(QStringLiteral("Quantity")) + r.number(QStringLiteral("Free"))),
             text("Packing"), text("Discount"), text("addDiscount"), text("VAT"), text("Quantity"), text("Free"),
             r.number(QStringLiteral("VAT")) != 0});
        const std::vector<db::Row> all = sp_Inv_ListPOItems(db, 50, QStringLiteral("L1"));
        QCOMPARE(all.size(), size_t(1));
        // The second road takes every line of order 50 at once by record number and builds a
        // receiving line from the row.
        const ReceivingLine taken = lineOfOrder(all.front(), false, false);
        const std::vector<db::Row> listed = sp_Inv_ListPODetails(db, 50);
        QCOMPARE(listed.size(), size_t(1));
        // The third road turns the picker row into cells, then into a chosen line tied to PO-R,
        // and then into a receiving line for record 50.
        const ReceivingLine chosen = lineOfChosen(chosenLineOf(chosenLineCells(listed.front()), QStringLiteral("PO-R")),
                                                  50, false, false);

        QTEST(typed.quantity, "received");
        QTEST(taken.quantity, "received");
        QTEST(chosen.quantity, "received");
        // paidQuantity takes the received count and the deal figures. For the deal row, 12
        // received with 10 bought and 2 free gives 10 paid.
        QTEST(paidQuantity(typed.quantity, typed.deal1, typed.deal2), "paid");
        QTEST(paidQuantity(taken.quantity, taken.deal1, taken.deal2), "paid");
        QTEST(paidQuantity(chosen.quantity, chosen.deal1, chosen.deal2), "paid");
        QTEST(ComputeLineCost(typed, false, false).total, "total");
        QTEST(taken.totalCost, "total");
        QTEST(chosen.totalCost, "total");
        // The pickers show that total as the line's amount: what the line
        // costs, free units not priced, its discounts taken off.
        QTEST(listed.front().number(QStringLiteral("Amount")), "total");
        // Worked out again as a typed line (the entry shows it and commits
        // it), each comes to the same total.
        for (const ReceivingLine& l : {taken, chosen}) {
            // The loop turns the receiving line's fields back into text and computes the cost
            // again, so a line taken from an order and then shown and committed by the entry keeps
            // the same total.
            const LineFigures again = figuresOf({app::plainDecimal(l.listCost), app::plainDecimal(l.quantity),
                                                 app::plainDecimal(l.packing), app::plainDecimal(l.discount),
                                                 app::plainDecimal(l.addDiscount), app::plainDecimal(l.vat),
                                                 app::plainDecimal(l.deal1), app::plainDecimal(l.deal2),
                                                 l.vatInclusive == QLatin1String("Y")});
            QTEST(ComputeLineCost(again, false, false).total, "total");
        }
        // Both order-based roads must also agree on the VAT flag and the order sequence, and must
        // point at record 50.
        QCOMPARE(taken.vatInclusive, chosen.vatInclusive);
        QCOMPARE(taken.poSequence, chosen.poSequence);
        QCOMPARE(taken.poRecordNumber, qint64(50));
        QCOMPARE(chosen.poRecordNumber, qint64(50));
    }

    // Which orders are open for receiving, and which of their lines.
    void openOrders()
    {
        OrderBook o;
        db::Database& db = o.db();
        // Each helper order has one line of item A, 1 at 1, with the given line status. The bool
        // is the emergency flag.
        auto order = [&](qint64 n, const char* number, const char* supplier, const char* location, bool ep,
                         const QString& status = QStringLiteral("U")) {
            fixtures::OrderLine line{QStringLiteral("A"), 1, 1, 1};
            line.status = status;
            fixtures::purchaseOrder(db, n, QLatin1String(number), QLatin1String(supplier), QLatin1String(location),
                                    {line}, ep);
        };
        order(10, "PO-OTHER-SUPPLIER", "S2", "L1", false);
        order(11, "PO-OTHER-PLACE", "S1", "L2", false);
        order(12, "PO-EMERGENCY", "S1", "L1", true);
        order(13, "PO-SERVED", "S1", "L1", false, QStringLiteral("X"));
        order(14, "PO-RECEIVED", "S1", "L1", false, QStringLiteral("P"));
        // Order 2 (PO-BARE) gets a NULL line status, which must still count as open.
        db.exec(QStringLiteral("UPDATE tbInvPODetails SET OrderStatus = NULL WHERE RecordNumber = 2"));
        // One line of PO-40000 served: the order stays open, the line is
        // not offered.
        db.exec(QStringLiteral("UPDATE tbInvPODetails SET OrderStatus = 'X' WHERE RecordNumber = 40000 "
                               "AND SequenceNumber = 1"));
        const QString s1 = QStringLiteral("S1"), l1 = QStringLiteral("L1");
        // S2's order, the L2 order, the emergency order, PO-GONE and the orders whose only line is
        // X or P are all left out. PO-40000 stays because line B is still open.
        QCOMPARE(column(sp_Inv_ListPO(db, s1, l1, {}), "PONumber"), (QStringList{"PO-40000", "PO-BARE"}));
        QCOMPARE(column(sp_Inv_ListPO_EP(db, s1, l1, {}), "PONumber"), QStringList{"PO-EMERGENCY"});
        // Filtering by number gives back the order's record number, read as text by column.
        QCOMPARE(column(sp_Inv_ListPO(db, s1, l1, QStringLiteral("PO-BARE")), "RecordNumber"), QStringList{"2"});
        // An emergency order is never found through the ordinary list, even when its number is
        // given.
        QVERIFY(sp_Inv_ListPO(db, s1, l1, QStringLiteral("PO-EMERGENCY")).empty());
        // Line A of PO-40000 was set to X, so only line B is offered.
        QCOMPARE(column(sp_Inv_ListPODetails(db, 40000), "Code"), QStringList{"B"});
        // The emergency details list ignores an ordinary order, and the ordinary list ignores a
        // cancelled one.
        QVERIFY(sp_Inv_ListPODetails_EP(db, 40000).empty());
        QCOMPARE(column(sp_Inv_ListPODetails_EP(db, 12), "Code"), QStringList{"A"});
        QVERIFY(sp_Inv_ListPODetails(db, 3).empty()); // cancelled
        QCOMPARE(column(sp_Inv_ListPOItems(db, 40000, l1), "ItemID"), QStringList{"B"});
        // Lines are offered only for the order's own location.
        QVERIFY(sp_Inv_ListPOItems(db, 40000, QStringLiteral("L2")).empty());
    }

    // The search stays within the supplier, location and kind of order, and
    // finds what is typed, quotes and wildcards included.
    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("part of a number, any case") << "po-4" << QStringList{"PO-40000"};
        QTest::newRow("requisition") << "riv-9" << QStringList{"PO-40000"};
        QTest::newRow("remarks") << "urg" << QStringList{"PO-40000"};
        QTest::newRow("another supplier's order") << "PO-S2" << QStringList{};
        QTest::newRow("percent sign") << "50%" << QStringList{"PO-50%"};
        QTest::newRow("underscore") << "A_B" << QStringList{"PO-A_B"};
        QTest::newRow("quote") << "O'H" << QStringList{"PO-O'H"};
    }
    void search()
    {
        QFETCH(QString, text);
        OrderBook o;
        // PO-50X and PO-AXB would match if % or _ in the search text were read as wildcards, so
        // they show that the typed text is matched as written.
        for (const auto& [n, number, supplier] : {std::tuple{20, "PO-S2", "S2"}, {21, "PO-50%", "S1"},
                                                 {22, "PO-50X", "S1"}, {23, "PO-A_B", "S1"}, {24, "PO-AXB", "S1"},
                                                 {25, "PO-O'H", "S1"}})
            fixtures::purchaseOrder(o.db(), n, QLatin1String(number), QLatin1String(supplier), QStringLiteral("L1"),
                                    {{QStringLiteral("A"), 1, 1, 1}});
        // Only S1's orders at L1 are searched, with the last argument false.
        QTEST(column(sp_Inv_ListPO_Search(o.db(), text, QStringLiteral("S1"), QStringLiteral("L1"), false), "PONumber"),
              "found");
    }
};

// The test runs without a GUI application object.
QTEST_GUILESS_MAIN(TestPurchaseOrders)
#include "tst_purchase_orders.moc"
