// Posting receiving reports and returns: what the stock, the master, the
// report's number, the prices of every location and the order lines become,
// and what a posting refuses.
#include "PostingScene.h"

#include "app/ErrorHandling.h"
#include "model/ReceivingDocuments.h"
#include "model/RowVersions.h"
#include "model/clsItemMaster.h"
#include "movements/StockMovements.h"
#include "support/OrderFixtures.h"

using namespace postingtest;
using receiving_docs::Outcome;

// Each test builds its own Scene: it adds items at locations and adds reports or orders through
// the fixtures. It then posts through s.post, or deletes through receiving_docs::deleteDocument,
// and reads the tables back with SQL. Tests share no state, because every test makes a fresh
// Scene.
class TestPosting : public QObject {
    Q_OBJECT

private slots:
    // Item A1 has 10 on hand; every line is of A1 in packs of 10.
    void quantitiesAndBalances_data()
    {
        // When true, the posting context counts a line's quantity as stock units as it stands;
        // when false, the quantity is in packs and is multiplied by the packing of 10.
        QTest::addColumn<bool>("stockUnits");
        QTest::addColumn<QList<double>>("packs");
        // rows and balances are the space-joined Quantity and Balance of the PU stock card rows,
        // in RowID order.
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("balances");
        QTest::addColumn<double>("onHand");

        // 5 packs × 10 = 50 received, and the balance is the opening 10 + 50 = 60.
        QTest::newRow("5 packs of 10 received in packs") << false << QList<double>{5} << "50" << "60" << 60.0;
        // In stock units the 5 stays 5, so the balance is 10 + 5 = 15.
        QTest::newRow("5 received in stock units") << true << QList<double>{5} << "5" << "15" << 15.0;
        // The first line gives 3 × 10 = 30 and a balance of 40. The second gives 2 × 10 = 20 and
        // starts from that 40, so its balance is 60, not 10 + 20.
        QTest::newRow("two lines of one item: the second runs on from the first")
            << false << QList<double>{3, 2} << "30 20" << "40 60" << 60.0;
    }
    void quantitiesAndBalances()
    {
        QFETCH(bool, stockUnits);
        QFETCH(QList<double>, packs);
        QFETCH(QString, rows);
        QFETCH(QString, balances);
        QFETCH(double, onHand);

        Scene s;
        s.item(QStringLiteral("A1"), Pharmacy, 10);
        std::vector<fixtures::ReportLine> lines;
        // Each line's amount is p × 100, so every line costs 100 a pack whatever its pack count.
        for (double p : packs)
            lines.push_back(line(QStringLiteral("A1"), p, 10, 100, p * 100));
        fixtures::addReport(s.db(), document(1, lines));
        // Scene::context's first argument is the site, left empty here; the second is the
        // stock-units flag from the row.
        QCOMPARE(s.post(1, Scene::context({}, stockUnits)), Outcome::Done);

        const QString card = QStringLiteral("FROM tbInvStockCard WHERE SummaryCode = 'PU' ORDER BY RowID");
        QCOMPARE(s.column(QStringLiteral("SELECT Quantity ") + card), rows);
        QCOMPARE(s.column(QStringLiteral("SELECT Balance ") + card), balances);
        // Only the date part of TransDate is compared, the text before the first space, against
        // the scene's Now. The posted row is stamped with that day, and its time of day is not
        // checked.
        QCOMPARE(s.column(QStringLiteral("SELECT TransDate ") + card).split(QLatin1Char(' ')).first(),
                 Now.toString(QStringLiteral("yyyy-MM-dd")));
        QCOMPARE(s.onHand(QStringLiteral("A1")), onHand);
        // Status 'P' on the header is how a posted report is told from an open one.
        QCOMPARE(s.value(QStringLiteral("SELECT Status FROM tbInvRRHeader")).toString(), QStringLiteral("P"));
        VERIFY_STOCK_INVARIANT(s.db());
    }

    void theStockCardRowTellsTheReceipt()
    {
        Scene s;
        s.item(QStringLiteral("A1"), Pharmacy, 10);
        // 2 packs of 10 for an amount of 190, so the net cost per piece is 190 / 20 = 9.5, which
        // is the NetCost asserted below.
        fixtures::ReportLine l = line(QStringLiteral("A1"), 2, 10, 100, 190);
        l.lotNumber = QStringLiteral("LOT-9");
        l.expiry = QDateTime(QDate(2027, 5, 31), QTime());
        fixtures::Report r = document(1, {l});
        // The supplier is stored with a trailing space, and the card's TargetLocationID is
        // expected as "S1", so the posting trims it.
        r.supplier = QStringLiteral("S1 ");
        fixtures::addReport(s.db(), r);
        s.post(1);
        // selectOne is dereferenced directly, so the test expects exactly one PU row to exist
        // here.
        const db::Row row = *s.db().selectOne(QStringLiteral("SELECT * FROM tbInvStockCard WHERE SummaryCode = 'PU'"));
        QCOMPARE(row.text(QStringLiteral("RefNum")), QStringLiteral("INV-1"));
        QCOMPARE(row.text(QStringLiteral("TargetLocationID")), QStringLiteral("S1"));
        QCOMPARE(row.integer(QStringLiteral("RRecordNumber")), qint64(1));
        QCOMPARE(row.number(QStringLiteral("NetCost")), 9.5);
        QCOMPARE(row.number(QStringLiteral("Amount")), 190.0);
        QCOMPARE(row.text(QStringLiteral("LotNumber")), QStringLiteral("LOT-9"));
        QCOMPARE(row.dateTime(QStringLiteral("Consumption_Date")).date(), QDate(2027, 5, 31));
        // The user and the item type come from the posting context and the item, not from the
        // report line set up above.
        QCOMPARE(row.text(QStringLiteral("UserID")), QStringLiteral("CLERK01"));
        QCOMPARE(row.text(QStringLiteral("ItemType")), QStringLiteral("P"));
    }

    void aCorrectionMovesStockAndPricesButNotCostsOrNumber()
    {
        Scene s;
        // 30 on hand, with master list cost 90 and average cost 8; the location row has average
        // cost 8 and a 50 % markup in.
        s.item(QStringLiteral("A1"), Pharmacy, 30, {{"ListCost", 90.0}, {"AverageCost", 8.0}},
               {{"AverageCost", 8.0}, {"Markup_In", 50.0}});
        // The order line received its 5 packs of 10 in full.
        fixtures::addOrderLine(s.db(), 7, QStringLiteral("PO-7"), 1, QStringLiteral("A1"), QStringLiteral("P"));
        // The order line bought 5 packs of 10 and has received all 5, so the correction has
        // something to take back.
        s.db().exec(QStringLiteral("UPDATE tbInvPODetails SET Quantity = 5, Packing = 10, QuantityRecv = 5"));
        // A correction line of −2 packs of 10 (−20 pieces, amount −200), marked "Y" to have its
        // prices set.
        fixtures::ReportLine l = line(QStringLiteral("A1"), -2, 10, 100, -200, QStringLiteral("Y"));
        l.poRecord = 7;
        l.poSequence = 1;
        fixtures::Report r = document(1, {l});
        r.correction = true;
        // A correction keeps the number it already has; the check after posting expects the same
        // PH0000005, not a new one.
        r.rrNumber = QStringLiteral("PH0000005");
        fixtures::addReport(s.db(), r);

        QCOMPARE(s.post(1), Outcome::Done);
        // 30 − 2 × 10 = 10 on hand.
        QCOMPARE(s.onHand(QStringLiteral("A1")), 10.0);
        QCOMPARE(s.value(QStringLiteral("SELECT RRNumber FROM tbInvRRHeader")).toString(), QStringLiteral("PH0000005"));
        // Neither the master's list cost nor either average cost moves, although the line carries
        // 100 a pack.
        QCOMPARE(s.number(QStringLiteral("SELECT ListCost FROM tbInvMaster")), 90.0);
        QCOMPARE(s.number(QStringLiteral("SELECT AverageCost FROM tbInvMaster")), 8.0);
        QCOMPARE(s.number(QStringLiteral("SELECT AverageCost FROM tbInvent")), 8.0);
        // A piece's price: the line's 100 a pack of 10 with 50 %.
        QCOMPARE(s.number(QStringLiteral("SELECT SellingPriceIn FROM tbInvent")), 15.0);
        // What it takes back is owed again.
        QCOMPARE(s.column(QStringLiteral("SELECT OrderStatus || ' ' || CAST(QuantityRecv AS INTEGER) || ' ' || "
                                         "CAST(BackOrder AS INTEGER) FROM tbInvPODetails")),
                 QStringLiteral("B 3 2"));
        // The stock check is run after the stock and order changes above.
        VERIFY_STOCK_INVARIANT(s.db());
    }

    void aReportTakesTheMasterListCostAndMarksItsPrices()
    {
        Scene s;
        // No stock on hand, and master list cost 90, so a change to 120 is visible.
        s.item(QStringLiteral("A1"), Pharmacy, 0, {{"ListCost", 90.0}});
        // Two lines of one item at 100 and 120 a pack. 120 is both the larger and the later cost,
        // so this test alone does not say which rule picks it.
        fixtures::addReport(s.db(), document(1, {line(QStringLiteral("A1"), 1, 10, 100, 100),
                                               line(QStringLiteral("A1"), 1, 10, 120, 120)}));
        // The product master open at another workstation, showing 90.
        model::clsItemMaster shown;
        // The copy reads through the same database, so its load sees the state before posting.
        shown.ActiveConnection = &s.db();
        QVERIFY(shown.LoadItem(QStringLiteral("A1")));
        s.post(1);
        QCOMPARE(s.number(QStringLiteral("SELECT ListCost FROM tbInvMaster")), 120.0);
        // Both price statuses are expected as 'N' after the posting.
        QCOMPARE(s.column(QStringLiteral("SELECT PriceStatusIn || PriceStatusOut FROM tbInvent")), QStringLiteral("NN"));
        // Its save is told of the new list cost instead of working from the old.
        shown.BrandName = QStringLiteral("TYPED MEANWHILE");
        QString told;
        try {
            // Update must throw, because the row it loaded was changed by the posting.
            shown.Update();
        } catch (...) {
            // describeException turns whatever was thrown into the text a user would see; the
            // assertion below compares that text.
            told = app::describeException(std::current_exception());
        }
        // The message must be the changed-elsewhere text for a record, and the next check proves
        // the stale save did not write 90 back over 120.
        QCOMPARE(told, model::changedElsewhereMessage(model::RowKind::Record));
        QCOMPARE(s.number(QStringLiteral("SELECT ListCost FROM tbInvMaster")), 120.0);
    }

    // A1 is kept at the pharmacy (markups 50 % in, none out) and the
    // emergency room (none in, 25 % out); its line asks for every location's
    // prices from a list cost of 120 a pack of 12. B2's line does not.
    void pricesOfEveryLocation_data()
    {
        QTest::addColumn<bool>("listCostPrices");
        QTest::addColumn<bool>("stockUnits");
        // The four numbers are SellingPriceIn and SellingPriceOut of A1, per location in
        // LocationID order; "-" stands for a NULL price.
        QTest::addColumn<QString>("prices"); // in and out at 19, then at 20
        QTest::addColumn<double>("logged");  // the cost the price-change log gives

        // A1 is received at 120 a pack of 12: where stock counts pieces the
        // prices, on either basis, are made of a piece's 10.
        QTest::newRow("average-cost basis: no markup counts as 100") << false << false << "15 20 20 12.5" << 10.0;
        // In stock units the pack cost of 120 is the base: 180, 240, 240 and 150.
        QTest::newRow("average-cost basis, stock units") << false << true << "180 240 240 150" << 120.0;
        // On the list-cost basis a missing markup leaves the price NULL instead of counting as 100
        // %.
        QTest::newRow("list-cost basis, stock units: no markup, no price") << true << true << "180 - - 150" << 120.0;
        // On the list-cost basis with packs, prices are again per piece, so 15 and 12.5, with the
        // unmarked ones NULL.
        QTest::newRow("list-cost basis in packs: per piece") << true << false << "15 - - 12.5" << 10.0;
    }
    void pricesOfEveryLocation()
    {
        QFETCH(bool, listCostPrices);
        QFETCH(bool, stockUnits);
        QFETCH(QString, prices);
        QFETCH(double, logged);

        Scene s;
        // QVariant() stores NULL, which is what a location "with no markup" means here.
        s.item(QStringLiteral("A1"), Pharmacy, 0, {}, {{"Markup_In", 50.0}, {"Markup_Out", QVariant()}});
        s.item(QStringLiteral("A1"), Emergency, 0, {}, {{"Markup_In", QVariant()}, {"Markup_Out", 25.0}});
        // B2 has prices 7 and 8 set beforehand; its line is marked "N", so they must survive the
        // posting.
        s.item(QStringLiteral("B2"), Pharmacy, 0, {}, {{"SellingPriceIn", 7.0}, {"SellingPriceOut", 8.0}});
        fixtures::addReport(s.db(), document(1, {line(QStringLiteral("A1"), 1, 12, 120, 120, QStringLiteral("Y")),
                                               line(QStringLiteral("B2"), 1, 1, 500, 500, QStringLiteral("N"))}));
        // The site "ZEB" is passed because the price-change log is checked below; the third
        // argument chooses the list-cost basis.
        s.post(1, Scene::context(QStringLiteral("ZEB"), stockUnits, listCostPrices));

        QStringList got;
        // Both locations' rows of A1 are read, not only the report's, because the line asks for
        // every location's prices.
        for (const db::Row& r : s.db().select(QStringLiteral("SELECT SellingPriceIn, SellingPriceOut FROM tbInvent "
                                                             "WHERE ItemID = 'A1' ORDER BY LocationID")))
            for (const char* c : {"SellingPriceIn", "SellingPriceOut"})
                got << (r.isNull(QLatin1String(c)) ? QStringLiteral("-")
                                                   : QString::number(r.money(QLatin1String(c)).toDouble()));
        QCOMPARE(got.join(QLatin1Char(' ')), prices);
        QCOMPARE(s.column(QStringLiteral("SELECT SellingPriceIn FROM tbInvent WHERE ItemID = 'B2'")),
                 QStringLiteral("7"));
        // In and out at the report's location, both at that cost.
        QCOMPARE(s.number(QStringLiteral("SELECT COUNT(*) FROM tbInvPriceChangeLog WHERE ItemID = 'A1' AND ListCost = ?"),
                          {logged}),
                 2.0);
    }

    // Order 7 ("PO-7") buys A 10 packs of 12, B 4 and D 2 (a cancelled
    // line); order 8 ("PO-8") C 5. Each report is saved as the entry saves
    // it (its lines serving their order lines) and posted in turn, written
    // "KIND ORDER: ITEM QTY[@PACKING][ ORDER/SEQUENCE | ORDER#], ...": a line
    // without a reference points by the header's order and its item, "#"
    // by its own order number and item; KIND is PU, CORR (a correction of
    // the report before it) or RS (a return of it). The orders after the
    // last posting: "ORDER:status(line line ...)", each line its status,
    // QuantityRecv and, back-ordered, "/BackOrder".
    void theOrdersShowWhatWasReceived_data()
    {
        // site is the first context argument; "WESK" repeats a case to show that site gives the
        // same order results.
        QTest::addColumn<QString>("site");
        QTest::addColumn<bool>("stockUnits");
        QTest::addColumn<QString>("order8");    // PO-8's status before
        QTest::addColumn<QStringList>("reports");
        QTest::addColumn<QString>("orders");
        // PO-8 is untouched in most rows: its one line of C stays U with nothing received.
        const QString untouched = QStringLiteral(" PO-8:U(U0)");
        QTest::newRow("full") << QString() << false << "U" << QStringList{"PU PO-7: A 10@12 7/1, B 4 7/2"}
                              << "PO-7:P(P10 P4 C0)" + untouched;
        // A is ordered as 10 packs of 12; receiving 6 leaves 4 back-ordered, so line and order are
        // B. B is received in full and D stays cancelled.
        QTest::newRow("partial: a back order") << QString() << false << "U" << QStringList{"PU PO-7: A 6@12 7/1, B 4 7/2"}
                                               << "PO-7:B(B6/4 P4 C0)" + untouched;
        // Receiving more than ordered (12 of 10, 5 of 4) records the full amount and sets P, with
        // no negative back order.
        QTest::newRow("over-receipt") << QString() << false << "U" << QStringList{"PU PO-7: A 12@12 7/1, B 5 7/2"}
                                      << "PO-7:P(P12 P5 C0)" + untouched;
        QTest::newRow("two report lines on one order line") << QString() << false << "U"
                                                            << QStringList{"PU PO-7: A 4@12 7/1, A 3@12 7/1"}
                                                            << "PO-7:B(B7/3 U0 C0)" + untouched;
        // With no reference the line is matched through the header's PO-7 and item A. The order
        // stays U because B is still open.
        QTest::newRow("found by the header's order and item") << QString() << false << "U" << QStringList{"PU PO-7: A 10@12"}
                                                              << "PO-7:U(P10 U0 C0)" + untouched;
        // 4 packs of 24 are 96 pieces, which is 8 of the order's packs of 12, leaving 2
        // back-ordered.
        QTest::newRow("other packs, counted in the order's") << QString() << false << "U"
                                                             << QStringList{"PU PO-7: A 4@24 7/1, B 4 7/2"}
                                                             << "PO-7:B(B8/2 P4 C0)" + untouched;
        // In stock units the 4 is taken as 4 of the order's units, leaving 10 − 4 = 6.
        QTest::newRow("stock units count as they stand") << QString() << true << "U"
                                                         << QStringList{"PU PO-7: A 4@24 7/1, B 4 7/2"}
                                                         << "PO-7:B(B4/6 P4 C0)" + untouched;
        // The full receipt gives P10; the correction of −4 takes QuantityRecv back to 6 and
        // back-orders 4 again.
        QTest::newRow("correction: the line back-ordered again")
            << QString() << false << "U" << QStringList{"PU PO-7: A 10@12 7/1, B 4 7/2", "CORR PO-7: A -4@12 7/1"}
            << "PO-7:B(B6/4 P4 C0)" + untouched;
        // The return of 40 A leaves PO-7 as the receipt left it: a return does not touch order
        // lines.
        QTest::newRow("return: order lines stay") << QString() << false << "U"
                                                  << QStringList{"PU PO-7: A 10@12 7/1, B 4 7/2", "RS INV-1: A 40"}
                                                  << "PO-7:P(P10 P4 C0)" + untouched;
        // One report serves two orders: A is found through its own order number PO-7 with item A,
        // B through 7/2 (2 of 4), and C through 8/1.
        QTest::newRow("several orders") << QString() << false << "U"
                                        << QStringList{"PU MULTIPLE 3: A 10@12 PO-7#, B 2 7/2, C 5 8/1"}
                                        << "PO-7:B(P10 B2/2 C0) PO-8:P(P5)";
        QTest::newRow("several orders at WESK") << QStringLiteral("WESK") << false << "U"
                                                << QStringList{"PU MULTIPLE 3: A 10@12 PO-7#, B 2 7/2, C 5 8/1"}
                                                << "PO-7:B(P10 B2/2 C0) PO-8:P(P5)";
        QTest::newRow("a cancelled line keeps its status") << QString() << false << "U"
                                                           << QStringList{"PU PO-7: A 10@12 7/1, B 4 7/2, D 2 7/3"}
                                                           << "PO-7:P(P10 P4 C2)" + untouched;
        // C receives 2 of 5, so its line becomes B2/3, but the order's own C status is kept.
        QTest::newRow("a cancelled order keeps its status") << QString() << false << "C" << QStringList{"PU PO-8: C 2 8/1"}
                                                            << "PO-7:U(U0 U0 C0) PO-8:C(B2/3)";
        // Two receipts of A, 6 then 4, add up to the full 10, and the order rolls up to P.
        QTest::newRow("roll-up: received in two deliveries")
            << QString() << false << "U" << QStringList{"PU PO-7: A 6@12 7/1", "PU PO-7: A 4@12 7/1, B 4 7/2"}
            << "PO-7:P(P10 P4 C0)" + untouched;
    }
    void theOrdersShowWhatWasReceived()
    {
        QFETCH(QString, site);
        QFETCH(bool, stockUnits);
        QFETCH(QString, order8);
        QFETCH(QStringList, reports);
        QFETCH(QString, orders);

        Scene s;
        for (const char* item : {"A", "B", "C", "D"})
            s.item(QLatin1String(item), Pharmacy, 0);
        // The order-line tuples are item, quantity, a third value and an optional packing; only A
        // is given packs of 12.
        fixtures::purchaseOrder(s.db(), 7, QStringLiteral("PO-7"), Supplier, Pharmacy,
                                {{QStringLiteral("A"), 10, 30, 12}, {QStringLiteral("B"), 4, 5}, {QStringLiteral("D"), 2, 5}});
        // D's line is cancelled before any report is posted.
        s.db().exec(QStringLiteral("UPDATE tbInvPODetails SET OrderStatus = 'C' WHERE ItemID = 'D'"));
        fixtures::purchaseOrder(s.db(), 8, QStringLiteral("PO-8"), Supplier, Pharmacy, {{QStringLiteral("C"), 5, 5}}, false,
                                {{QStringLiteral("OrderStatus"), order8}});
        qint64 n = 0;
        for (const QString& text : reports) {
            const QString kind = text.section(QLatin1Char(' '), 0, 0);
            // The document's order text is everything between the first space and the colon:
            // "PO-7" or, for a multi-order report, "MULTIPLE 3".
            fixtures::Report r = document(++n, {}, text.section(QLatin1Char(':'), 0, 0).section(QLatin1Char(' '), 1));
            // CORR sets only the correction flag and keeps r.kind as document() made it. The kind
            // check below therefore also marks the correction's order lines served.
            r.correction = kind == QLatin1String("CORR");
            if (kind == QLatin1String("RS")) {
                r.kind = kind;
                // A return gets no report number of its own before posting.
                r.rrNumber = QString();
            }
            // The text after the first colon is split at commas; each part holds ITEM
            // QTY[@PACKING] and an optional reference.
            for (const QString& part : text.section(QLatin1Char(':'), 1).split(QLatin1Char(','))) {
                const QStringList w = part.simplified().split(QLatin1Char(' '));
                const QStringList amount = w[1].split(QLatin1Char('@'));
                // Without "@" the packing is 1. The two price arguments are 5 each and 5 ×
                // quantity.
                const int packing = amount.size() > 1 ? amount[1].toInt() : 1;
                fixtures::ReportLine l = line(w[0], amount[0].toDouble(), packing, 5, 5 * amount[0].toDouble());
                // "PO-7#" sets only the order number "PO-7", leaving record and sequence unset.
                // "7/2" sets record 7, sequence 2 and order number "PO-7".
                if (w.size() > 2 && w[2].endsWith(QLatin1Char('#'))) {
                    l.poNumber = w[2].chopped(1);
                } else if (w.size() > 2) {
                    l.poRecord = w[2].section(QLatin1Char('/'), 0, 0).toLongLong();
                    l.poSequence = w[2].section(QLatin1Char('/'), 1).toLongLong();
                    l.poNumber = QStringLiteral("PO-%1").arg(l.poRecord);
                }
                r.lines.push_back(l);
            }
            fixtures::addReport(s.db(), r);
            // Only PU reports mark their order lines Served before posting, as the entry's save
            // does. Returns skip this step, so no order line is touched for them.
            if (r.kind == QLatin1String("PU"))
                model::setOrderLinesOfReport(s.db(), n, model::OrderLineStatus::Served);
            // Each report must post to Done, in order, before the next one is built.
            QCOMPARE(s.post(n, Scene::context(site, stockUnits), r.kind), Outcome::Done);
        }

        QStringList shown;
        // Each order shows as "PONumber:status(lines)", with headers in RecordNumber order and
        // lines in SequenceNumber order, matching the data's notation.
        for (const db::Row& h : s.db().select(QStringLiteral("SELECT RecordNumber, PONumber, OrderStatus FROM tbInvPOHeader "
                                                             "ORDER BY RecordNumber"))) {
            QStringList lines;
            for (const db::Row& l : s.db().select(QStringLiteral("SELECT OrderStatus, QuantityRecv, BackOrder FROM "
                                                                 "tbInvPODetails WHERE RecordNumber = ? "
                                                                 "ORDER BY SequenceNumber"),
                                                  {h.integer(QStringLiteral("RecordNumber"))})) {
                QString shownLine = l.text(QStringLiteral("OrderStatus")) + QString::number(l.number(QStringLiteral("QuantityRecv")));
                // Only back-ordered lines append "/BackOrder", so the P, U and C lines show just
                // their QuantityRecv.
                if (l.text(QStringLiteral("OrderStatus")) == QLatin1String("B"))
                    shownLine += QLatin1Char('/') + QString::number(l.number(QStringLiteral("BackOrder")));
                lines << shownLine;
            }
            shown << QStringLiteral("%1:%2(%3)").arg(h.text(QStringLiteral("PONumber")), h.text(QStringLiteral("OrderStatus")),
                                                    lines.join(QLatin1Char(' ')));
        }
        QCOMPARE(shown.join(QLatin1Char(' ')), orders);
        VERIFY_STOCK_INVARIANT(s.db());
    }

    // The rule's arithmetic at its edges, without a database.
    void theOrderLineRule_data()
    {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("received");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("after"); // status, QuantityRecv, BackOrder
        // Received equals quantity: P with no back order. 'X' (served) is the status before.
        QTest::newRow("received in full") << 10.0 << 10.0 << "X" << "P 10 0";
        // One pack ordered and 2/3 received leaves 1/3 back-ordered. The 'g' format with 6 digits
        // gives 0.666667 and 0.333333.
        QTest::newRow("a third of a pack short") << 1.0 << 2.0 / 3 << "X" << "B 0.666667 0.333333";
        // With nothing ordered, any receipt counts as full, so the line is P with no back order.
        QTest::newRow("nothing bought, free goods only") << 0.0 << 2.0 << "U" << "P 2 0";
        // A negative receipt gives a back order of 4 − (−1) = 5, more than was ordered.
        QTest::newRow("taken back below nothing") << 4.0 << -1.0 << "U" << "B -1 5";
        // A cancelled line keeps C and records the 1 received, with no back order.
        QTest::newRow("cancelled stays") << 4.0 << 1.0 << "C" << "C 1 0";
    }
    void theOrderLineRule()
    {
        QFETCH(double, quantity);
        QFETCH(double, received);
        QFETCH(QString, status);
        QFETCH(QString, after);
        // The two zeros are the line's earlier values before this receipt; the status is passed as
        // its first character.
        const model::OrderLineAfterReceipt a = model::orderLineAfterReceipt(quantity, 0, 0, status.at(0), received);
        QCOMPARE(QStringLiteral("%1 %2 %3")
                     .arg(a.status)
                     .arg(QString::number(a.quantityRecv, 'g', 6), QString::number(a.backOrder, 'g', 6)),
                 after);
    }

    void theOrderRollsUpFromItsLines_data()
    {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("rolled");
        // Any B line makes the order B, even with a U line beside it.
        QTest::newRow("a back order makes it one") << "PBU" << "U" << "B";
        // C lines are ignored, so P and P make the order P.
        QTest::newRow("every line received") << "PPC" << "U" << "P";
        // A line still U or X keeps the order U.
        QTest::newRow("a line still open or served") << "PXC" << "U" << "U";
        // An order that was B becomes P once its lines are P.
        QTest::newRow("a back order re-ordered and received") << "PP" << "B" << "P";
        // With only cancelled lines, the current status is kept as it was.
        QTest::newRow("only cancelled lines") << "CC" << "U" << "U";
        // A cancelled order keeps C whatever its lines say.
        QTest::newRow("a cancelled order stays") << "PB" << "C" << "C";
    }
    void theOrderRollsUpFromItsLines()
    {
        QFETCH(QString, lines);
        QFETCH(QString, current);
        QFETCH(QString, rolled);
        QList<QChar> statuses;
        for (QChar c : lines)
            statuses << c;
        QCOMPARE(QString(model::orderStatusOf(statuses, current.at(0))), rolled);
    }

    void companyListCostAtKova_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("listCosts"); // at 19 and 20
        // At KOVA the location of the report, the first by LocationID, takes the larger line list
        // cost, 120, while the other location keeps 50.
        QTest::newRow("KOVA: the largest line list cost at the report's location") << "KOVA" << "120 50";
        QTest::newRow("elsewhere: unchanged") << QString() << "50 50";
    }
    void companyListCostAtKova()
    {
        QFETCH(QString, site);
        QFETCH(QString, listCosts);
        Scene s;
        // Both locations start at list cost 50, so a change is visible wherever it happens.
        s.item(QStringLiteral("A1"), Pharmacy, 0, {}, {{"ListCost", 50.0}});
        s.item(QStringLiteral("A1"), Emergency, 0, {}, {{"ListCost", 50.0}});
        // Packing 1 makes each line's list cost equal its amount, 100 and 120.
        fixtures::addReport(s.db(), document(1, {line(QStringLiteral("A1"), 1, 1, 100, 100),
                                               line(QStringLiteral("A1"), 1, 1, 120, 120)}));
        s.post(1, Scene::context(site));
        QCOMPARE(s.column(QStringLiteral("SELECT ListCost FROM tbInvent ORDER BY LocationID")), listCosts);
    }

    void zebLogsEveryMarkedItemWithThePricesWritten()
    {
        Scene s;
        for (const QString& item : {QStringLiteral("A1"), QStringLiteral("B2"), QStringLiteral("C3")})
            s.item(item, Pharmacy, 0, {},
                   {{"Markup_In", 50.0}, {"Markup_Out", 20.0}, {"SellingPriceIn", 1.0}, {"SellingPriceOut", 2.0}});
        // The first A1 line carries an average cost of 90, which the log is expected to report.
        fixtures::ReportLine a = line(QStringLiteral("A1"), 1, 1, 100, 100, QStringLiteral("Y"));
        a.averageCost = 90;
        fixtures::addReport(s.db(), document(1, {a, line(QStringLiteral("A1"), 1, 1, 80, 80, QStringLiteral("Y")),
                                               line(QStringLiteral("B2"), 1, 1, 10, 10, QStringLiteral("Y")),
                                               line(QStringLiteral("C3"), 1, 1, 10, 10, QStringLiteral("N"))}));
        s.post(1, Scene::context(QStringLiteral("ZEB")));

        // One in ('I') and one out ('O') row for each marked item, in LogID order. A1 has two
        // lines but is logged once, and C3, marked "N", is not logged.
        QCOMPARE(s.column(QStringLiteral("SELECT ItemID || ' ' || PriceType FROM tbInvPriceChangeLog ORDER BY LogID")),
                 QStringLiteral("A1 I A1 O B2 I B2 O"));
        // What the log says is what the prices became: one list cost, not
        // the sum of the lines.
        const db::Row in = *s.db().selectOne(QStringLiteral(
            "SELECT ListCost, AverageCost, Markup, OldPrice, NewPrice, LocationID, UserID FROM tbInvPriceChangeLog "
            "WHERE ItemID = 'A1' AND PriceType = 'I'"));
        // 100 is logged, not 100 + 80 = 180, the sum of A1's two lines.
        QCOMPARE(in.number(QStringLiteral("ListCost")), 100.0);
        QCOMPARE(in.number(QStringLiteral("AverageCost")), 90.0);
        QCOMPARE(in.number(QStringLiteral("Markup")), 50.0);
        QCOMPARE(in.money(QStringLiteral("OldPrice")).toDouble(), 1.0);
        // The new price is 100 × 1.5 = 150, the same value written to the location's
        // SellingPriceIn on the next check.
        QCOMPARE(in.money(QStringLiteral("NewPrice")).toDouble(), 150.0);
        QCOMPARE(s.number(QStringLiteral("SELECT SellingPriceIn FROM tbInvent WHERE ItemID = 'A1'")), 150.0);
        QCOMPARE(in.text(QStringLiteral("LocationID")), Pharmacy);

        // A second, independent scene posts with the default context, which is not ZEB: the log
        // stays empty even for a marked line.
        Scene other;
        other.item(QStringLiteral("A1"), Pharmacy, 0);
        fixtures::addReport(other.db(), document(1, {line(QStringLiteral("A1"), 1, 1, 10, 10, QStringLiteral("Y"))}));
        other.post(1);
        QCOMPARE(other.number(QStringLiteral("SELECT COUNT(*) FROM tbInvPriceChangeLog")), 0.0);
    }

    void reportNumbersFollowTheHighestStoredOfTheirPrefix()
    {
        Scene s;
        s.item(QStringLiteral("A1"), Pharmacy, 0);
        s.item(QStringLiteral("A1"), Emergency, 0);
        // An empty prefix at the emergency room gives it numbers made of digits only.
        s.db().exec(QStringLiteral("UPDATE tbInvLocation SET RRPrefix = '' WHERE LocationID = ?"), {Emergency});
        // Numbers of other prefixes, of other widths or with letters do not count.
        qint64 n = 100;
        // These five are stored as posted reports 101 to 105. Only PH0000041 and PH0000009 share
        // the prefix PH and the 7-digit width, so the highest is 41.
        for (const QString& stored : {QStringLiteral("PH0000041"), QStringLiteral("PH0000009"),
                                      QStringLiteral("PHX000050"), QStringLiteral("PH00000900"),
                                      QStringLiteral("P0000099")}) {
            fixtures::Report old = document(++n, {});
            old.rrNumber = stored;
            old.status = QStringLiteral("P");
            fixtures::addReport(s.db(), old);
        }
        // Reports 1 and 2 are at the pharmacy, and report 3, after the location is changed, is at
        // the emergency room.
        fixtures::addReport(s.db(), document(1, {line(QStringLiteral("A1"), 1, 1, 1, 1)}));
        fixtures::addReport(s.db(), document(2, {line(QStringLiteral("A1"), 1, 1, 1, 1)}));
        fixtures::Report er = document(3, {line(QStringLiteral("A1"), 1, 1, 1, 1)});
        er.location = Emergency;
        fixtures::addReport(s.db(), er);
        // Posting in order 1, 2, 3 makes the pharmacy numbers consecutive: 42, then 43.
        for (qint64 rn : {1, 2, 3})
            s.post(rn);
        // With an empty prefix and no stored numbers, the emergency room starts at 0000001.
        QCOMPARE(s.column(QStringLiteral("SELECT RRNumber FROM tbInvRRHeader WHERE RecordNumber <= 3 "
                                         "ORDER BY RecordNumber")),
                 QStringLiteral("PH0000042 PH0000043 0000001"));
    }

    void anItemNotKeptAtTheLocationRefusesTheWholeDocument_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("receiving report") << "PU";
        QTest::newRow("return") << "RS";
    }
    void anItemNotKeptAtTheLocationRefusesTheWholeDocument()
    {
        QFETCH(QString, kind);
        Scene s;
        s.item(QStringLiteral("A1"), Pharmacy, 10);
        // Z9 exists in the master but has no row at the pharmacy, so it is not kept there.
        fixtures::addItem(s.db(), QStringLiteral("Z9"));
        // A1 is valid and listed first; the test shows that its good line is not posted alone.
        fixtures::Report r = document(1, {line(QStringLiteral("A1"), 1, 1, 1, 1), line(QStringLiteral("Z9"), 1, 1, 1, 1)});
        r.kind = kind;
        fixtures::addReport(s.db(), r);
        try {
            s.post(1, Scene::context(), kind);
            QFAIL("posted an item that is not kept at the location");
        } catch (const movements::NotStocked& e) {
            // The exception lists only the items not kept at the location, here Z9, not A1.
            QCOMPARE(e.items(), QStringList{QStringLiteral("Z9")});
        }
        // No part of the document was posted: the status stays NULL, the card holds only the
        // opening row, and A1 keeps its 10.
        QVERIFY(s.value(QStringLiteral("SELECT Status FROM tbInvRRHeader")).isNull());
        QCOMPARE(s.number(QStringLiteral("SELECT COUNT(*) FROM tbInvStockCard")), 1.0); // the opening count
        QCOMPARE(s.onHand(QStringLiteral("A1")), 10.0);
        // No report number was drawn either; the header keeps "New".
        QCOMPARE(s.value(QStringLiteral("SELECT RRNumber FROM tbInvRRHeader")).toString(), QStringLiteral("New"));
    }

    void aDocumentPostsOnce()
    {
        Scene s;
        s.item(QStringLiteral("A1"), Pharmacy, 10);
        fixtures::addReport(s.db(), document(1, {line(QStringLiteral("A1"), 1, 10, 1, 1)}));
        QCOMPARE(s.post(1), Outcome::Done);
        // A second post of the same record returns AlreadyPosted and changes nothing.
        QCOMPARE(s.post(1), Outcome::AlreadyPosted);
        // A record that does not exist is reported as AlreadyPosted, not as an error.
        QCOMPARE(s.post(99), Outcome::AlreadyPosted); // removed meanwhile
        // 10 + 1 pack of 10 = 20, counted once, with a single PU card row.
        QCOMPARE(s.onHand(QStringLiteral("A1")), 20.0);
        QCOMPARE(s.number(QStringLiteral("SELECT COUNT(*) FROM tbInvStockCard WHERE SummaryCode = 'PU'")), 1.0);
    }

    void aReturnTakesItsQuantityOutAsStored()
    {
        Scene s;
        // 50 on hand, with list cost 90 on the master and an in price of 3 at the location.
        s.item(QStringLiteral("A1"), Pharmacy, 50, {{"ListCost", 90.0}}, {{"SellingPriceIn", 3.0}});
        fixtures::addOrderLine(s.db(), 7, QStringLiteral("PO-7"), 1, QStringLiteral("A1"), QStringLiteral("P"));
        // 4 packs of 10, but the return takes out 4, not 40: its quantity is used as stored,
        // leaving 46.
        fixtures::Report r = document(1, {line(QStringLiteral("A1"), 4, 10, 500, 40, QStringLiteral("Y"))});
        r.kind = QStringLiteral("RS");
        r.rrNumber = QString();
        fixtures::addReport(s.db(), r);
        QCOMPARE(s.post(1, Scene::context(), QStringLiteral("RS")), Outcome::Done);
        QCOMPARE(s.onHand(QStringLiteral("A1")), 46.0);
        QCOMPARE(s.column(QStringLiteral("SELECT Quantity FROM tbInvStockCard WHERE SummaryCode = 'RS'")),
                 QStringLiteral("4"));
        QCOMPARE(s.column(QStringLiteral("SELECT Balance FROM tbInvStockCard WHERE SummaryCode = 'RS'")),
                 QStringLiteral("46"));
        // Nothing of a receipt's other work.
        QCOMPARE(s.number(QStringLiteral("SELECT ListCost FROM tbInvMaster")), 90.0);
        QCOMPARE(s.number(QStringLiteral("SELECT SellingPriceIn FROM tbInvent")), 3.0);
        // A return's card row has no Amount, unlike a receipt's.
        QVERIFY(s.value(QStringLiteral("SELECT Amount FROM tbInvStockCard WHERE SummaryCode = 'RS'")).isNull());
        // The order line's P status is left as it was.
        QCOMPARE(s.value(QStringLiteral("SELECT OrderStatus FROM tbInvPODetails")).toString(), QStringLiteral("P"));
        VERIFY_STOCK_INVARIANT(s.db());
    }

    void deleteGivesBackOnlyServedOrderLines()
    {
        Scene s;
        s.item(QStringLiteral("A1"), Pharmacy, 0);
        s.item(QStringLiteral("B2"), Pharmacy, 0);
        fixtures::addOrderLine(s.db(), 7, QStringLiteral("PO-7"), 1, QStringLiteral("A1"), QStringLiteral("X"));
        fixtures::addOrderLine(s.db(), 7, QStringLiteral("PO-7"), 2, QStringLiteral("B2"), QStringLiteral("C"));
        fixtures::addReport(s.db(), document(1, {line(QStringLiteral("A1"), 1, 1, 1, 1), line(QStringLiteral("B2"), 1, 1, 1, 1)}));
        // A conversion tag and a kit tag on record 1 check that deleting also removes those rows.
        fixtures::addItemConversionTag(s.db(), 1, QStringLiteral("A1"), QStringLiteral("B2"), Pharmacy, 1);
        fixtures::addKitTag(s.db(), 1, QStringLiteral("A1"), Pharmacy, 1);
        fixtures::addReport(s.db(), document(2, {line(QStringLiteral("A1"), 1, 1, 1, 1)}));

        // Deleting the open report 1 returns its served line to U and leaves the cancelled one C.
        QCOMPARE(receiving_docs::deleteDocument(s.db(), 1), Outcome::Done);
        QCOMPARE(s.column(QStringLiteral("SELECT OrderStatus FROM tbInvPODetails ORDER BY SequenceNumber")),
                 QStringLiteral("U C"));
        // Every table is checked for record 1 only; report 2's lines must remain.
        for (const char* table : {"tbInvRRHeader", "tbInvRRDetails", "tbinvItemTransfer", "tbInvKitConvert"})
            QCOMPARE(s.number(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE RecordNumber = 1").arg(QLatin1String(table))),
                     0.0);
        QCOMPARE(s.number(QStringLiteral("SELECT COUNT(*) FROM tbInvRRDetails WHERE RecordNumber = 2")), 1.0);

        s.post(2);
        // Once report 2 is posted it cannot be deleted: the call returns AlreadyPosted and its
        // lines stay.
        QCOMPARE(receiving_docs::deleteDocument(s.db(), 2), Outcome::AlreadyPosted);
        QCOMPARE(s.number(QStringLiteral("SELECT COUNT(*) FROM tbInvRRDetails WHERE RecordNumber = 2")), 1.0);
    }

    // A return's order text is the invoice it returns against: deleting it
    // gives back nothing, though an order of that number has served lines.
    void deletingAReturnGivesBackNoOrderLine()
    {
        Scene s;
        s.item(QStringLiteral("A1"), Pharmacy, 5);
        // The order's number equals the invoice text "INV-1" that both reports carry, and its line
        // is served.
        fixtures::addOrderLine(s.db(), 7, QStringLiteral("INV-1"), 1, QStringLiteral("A1"), QStringLiteral("X"));
        fixtures::addReport(s.db(), document(1, {line(QStringLiteral("A1"), 1, 1, 1, 1)}, QStringLiteral("INV-1")));
        fixtures::Report r = document(2, {line(QStringLiteral("A1"), 1, 1, 1, 1)}, QStringLiteral("INV-1"));
        r.kind = QStringLiteral("RS");
        r.rrNumber = QString();
        fixtures::addReport(s.db(), r);
        // The return is deleted while the receipt of record 1 stays.
        QCOMPARE(receiving_docs::deleteDocument(s.db(), 2), Outcome::Done);
        // The served line stays X, so deleting a return gives nothing back to the order.
        QCOMPARE(s.column(QStringLiteral("SELECT OrderStatus FROM tbInvPODetails")), QStringLiteral("X"));
        QCOMPARE(s.number(QStringLiteral("SELECT COUNT(*) FROM tbInvRRHeader WHERE RecordNumber = 2")), 0.0);
    }
};

// Runs the test class with a core application and no GUI.
QTEST_GUILESS_MAIN(TestPosting)
#include "tst_posting.moc"
