// Posting receiving reports and returns: what the stock, the master, the
// report's number, the prices of every location and the order lines become,
// and what a posting refuses.
#include "PostingScene.h"

#include "movements/StockMovements.h"

using namespace postingtest;
using receiving_docs::Outcome;

class TestPosting : public QObject {
    Q_OBJECT

private slots:
    // Item A1 has 10 on hand; every line is of A1 in packs of 10.
    void quantitiesAndBalances_data()
    {
        QTest::addColumn<bool>("stockUnits");
        QTest::addColumn<QList<double>>("packs");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("balances");
        QTest::addColumn<double>("onHand");

        QTest::newRow("5 packs of 10 received in packs") << false << QList<double>{5} << "50" << "60" << 60.0;
        QTest::newRow("5 received in stock units") << true << QList<double>{5} << "5" << "15" << 15.0;
        QTest::newRow("two lines of one item: each row its own snapshot")
            << false << QList<double>{3, 2} << "30 20" << "40 30" << 60.0;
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
        for (double p : packs)
            lines.push_back(line(QStringLiteral("A1"), p, 10, 100, p * 100));
        fixtures::addReport(s.db(), document(1, lines));
        QCOMPARE(s.post(1, Scene::context({}, stockUnits)), Outcome::Done);

        const QString card = QStringLiteral("FROM tbInvStockCard WHERE SummaryCode = 'PU' ORDER BY RowID");
        QCOMPARE(s.column(QStringLiteral("SELECT Quantity ") + card), rows);
        QCOMPARE(s.column(QStringLiteral("SELECT Balance ") + card), balances);
        QCOMPARE(s.column(QStringLiteral("SELECT TransDate ") + card).split(QLatin1Char(' ')).first(),
                 Now.toString(QStringLiteral("yyyy-MM-dd")));
        QCOMPARE(s.onHand(QStringLiteral("A1")), onHand);
        QCOMPARE(s.value(QStringLiteral("SELECT Status FROM tbInvRRHeader")).toString(), QStringLiteral("P"));
        VERIFY_STOCK_INVARIANT(s.db());
    }

    void theStockCardRowTellsTheReceipt()
    {
        Scene s;
        s.item(QStringLiteral("A1"), Pharmacy, 10);
        fixtures::ReportLine l = line(QStringLiteral("A1"), 2, 10, 100, 190);
        l.lotNumber = QStringLiteral("LOT-9");
        l.expiry = QDateTime(QDate(2027, 5, 31), QTime());
        fixtures::Report r = document(1, {l});
        r.supplier = QStringLiteral("S1 ");
        fixtures::addReport(s.db(), r);
        s.post(1);
        const db::Row row = *s.db().selectOne(QStringLiteral("SELECT * FROM tbInvStockCard WHERE SummaryCode = 'PU'"));
        QCOMPARE(row.text(QStringLiteral("RefNum")), QStringLiteral("INV-1"));
        QCOMPARE(row.text(QStringLiteral("TargetLocationID")), QStringLiteral("S1"));
        QCOMPARE(row.integer(QStringLiteral("RRecordNumber")), qint64(1));
        QCOMPARE(row.number(QStringLiteral("NetCost")), 9.5);
        QCOMPARE(row.number(QStringLiteral("Amount")), 190.0);
        QCOMPARE(row.text(QStringLiteral("LotNumber")), QStringLiteral("LOT-9"));
        QCOMPARE(row.dateTime(QStringLiteral("Consumption_Date")).date(), QDate(2027, 5, 31));
        QCOMPARE(row.text(QStringLiteral("UserID")), QStringLiteral("CLERK01"));
        QCOMPARE(row.text(QStringLiteral("ItemType")), QStringLiteral("P"));
    }

    void aCorrectionMovesStockAndPricesButNotCostsOrNumber()
    {
        Scene s;
        s.item(QStringLiteral("A1"), Pharmacy, 30, {{"ListCost", 90.0}, {"AverageCost", 8.0}},
               {{"AverageCost", 8.0}, {"Markup_In", 50.0}});
        fixtures::addOrderLine(s.db(), 7, QStringLiteral("PO-7"), 1, QStringLiteral("A1"), QStringLiteral("X"));
        fixtures::ReportLine l = line(QStringLiteral("A1"), -2, 10, 100, -200, QStringLiteral("Y"));
        l.poRecord = 7;
        l.poSequence = 1;
        fixtures::Report r = document(1, {l});
        r.correction = true;
        r.rrNumber = QStringLiteral("PH0000005");
        fixtures::addReport(s.db(), r);

        QCOMPARE(s.post(1), Outcome::Done);
        QCOMPARE(s.onHand(QStringLiteral("A1")), 10.0);
        QCOMPARE(s.value(QStringLiteral("SELECT RRNumber FROM tbInvRRHeader")).toString(), QStringLiteral("PH0000005"));
        QCOMPARE(s.number(QStringLiteral("SELECT ListCost FROM tbInvMaster")), 90.0);
        QCOMPARE(s.number(QStringLiteral("SELECT AverageCost FROM tbInvMaster")), 8.0);
        QCOMPARE(s.number(QStringLiteral("SELECT AverageCost FROM tbInvent")), 8.0);
        QCOMPARE(s.number(QStringLiteral("SELECT SellingPriceIn FROM tbInvent")), 150.0);
        QCOMPARE(s.value(QStringLiteral("SELECT OrderStatus FROM tbInvPODetails")).toString(), QStringLiteral("P"));
        VERIFY_STOCK_INVARIANT(s.db());
    }

    void aReportTakesTheMasterListCostAndMarksItsPrices()
    {
        Scene s;
        s.item(QStringLiteral("A1"), Pharmacy, 0, {{"ListCost", 90.0}});
        fixtures::addReport(s.db(), document(1, {line(QStringLiteral("A1"), 1, 10, 100, 100),
                                               line(QStringLiteral("A1"), 1, 10, 120, 120)}));
        s.post(1);
        QCOMPARE(s.number(QStringLiteral("SELECT ListCost FROM tbInvMaster")), 120.0);
        QCOMPARE(s.column(QStringLiteral("SELECT PriceStatusIn || PriceStatusOut FROM tbInvent")), QStringLiteral("NN"));
    }

    // A1 is kept at the pharmacy (markups 50 % in, none out) and the
    // emergency room (none in, 25 % out); its line asks for every location's
    // prices from a list cost of 120 a pack of 12. B2's line does not.
    void pricesOfEveryLocation_data()
    {
        QTest::addColumn<bool>("listCostPrices");
        QTest::addColumn<bool>("stockUnits");
        QTest::addColumn<QString>("prices"); // in and out at 19, then at 20

        QTest::newRow("average-cost basis: no markup counts as 100") << false << false << "180 240 240 150";
        QTest::newRow("average-cost basis, stock units") << false << true << "180 240 240 150";
        QTest::newRow("list-cost basis, stock units: no markup, no price") << true << true << "180 - - 150";
        QTest::newRow("list-cost basis in packs: per piece") << true << false << "15 - - 12.5";
    }
    void pricesOfEveryLocation()
    {
        QFETCH(bool, listCostPrices);
        QFETCH(bool, stockUnits);
        QFETCH(QString, prices);

        Scene s;
        s.item(QStringLiteral("A1"), Pharmacy, 0, {}, {{"Markup_In", 50.0}, {"Markup_Out", QVariant()}});
        s.item(QStringLiteral("A1"), Emergency, 0, {}, {{"Markup_In", QVariant()}, {"Markup_Out", 25.0}});
        s.item(QStringLiteral("B2"), Pharmacy, 0, {}, {{"SellingPriceIn", 7.0}, {"SellingPriceOut", 8.0}});
        fixtures::addReport(s.db(), document(1, {line(QStringLiteral("A1"), 1, 12, 120, 120, QStringLiteral("Y")),
                                               line(QStringLiteral("B2"), 1, 1, 500, 500, QStringLiteral("N"))}));
        s.post(1, Scene::context({}, stockUnits, listCostPrices));

        QStringList got;
        for (const db::Row& r : s.db().select(QStringLiteral("SELECT SellingPriceIn, SellingPriceOut FROM tbInvent "
                                                             "WHERE ItemID = 'A1' ORDER BY LocationID")))
            for (const char* c : {"SellingPriceIn", "SellingPriceOut"})
                got << (r.isNull(QLatin1String(c)) ? QStringLiteral("-")
                                                   : QString::number(r.money(QLatin1String(c)).toDouble()));
        QCOMPARE(got.join(QLatin1Char(' ')), prices);
        QCOMPARE(s.column(QStringLiteral("SELECT SellingPriceIn FROM tbInvent WHERE ItemID = 'B2'")),
                 QStringLiteral("7"));
    }

    // Order 7 ("PO-7") has lines 1 and 2 served by the report and line 3
    // open; the report's lines point to 1 and 2 by record and sequence.
    void theOrderLinesReceived_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("headerPO");
        QTest::newRow("one order") << QString() << "PO-7";
        QTest::newRow("several orders") << QString() << "MULTIPLE 3";
        QTest::newRow("several orders at WESK") << "WESK" << "MULTIPLE 3";
    }
    void theOrderLinesReceived()
    {
        QFETCH(QString, site);
        QFETCH(QString, headerPO);

        Scene s;
        std::vector<fixtures::ReportLine> lines;
        for (int i = 1; i <= 3; ++i) {
            const QString item = QStringLiteral("A%1").arg(i);
            s.item(item, Pharmacy, 0);
            fixtures::addOrderLine(s.db(), 7, QStringLiteral("PO-7"), i, item,
                                   i < 3 ? QStringLiteral("X") : QStringLiteral("U"));
            if (i < 3) {
                fixtures::ReportLine l = line(item, 1, 1, 5, 5);
                l.poRecord = 7;
                l.poSequence = i;
                l.poNumber = QStringLiteral("PO-7");
                lines.push_back(l);
            }
        }
        fixtures::addReport(s.db(), document(1, lines, headerPO));
        s.post(1, Scene::context(site));
        QCOMPARE(s.column(QStringLiteral("SELECT OrderStatus FROM tbInvPODetails ORDER BY SequenceNumber")),
                 QStringLiteral("P P U"));
    }

    void companyListCostAtKova_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("listCosts"); // at 19 and 20
        QTest::newRow("KOVA: the largest line list cost at the report's location") << "KOVA" << "120 50";
        QTest::newRow("elsewhere: unchanged") << QString() << "50 50";
    }
    void companyListCostAtKova()
    {
        QFETCH(QString, site);
        QFETCH(QString, listCosts);
        Scene s;
        s.item(QStringLiteral("A1"), Pharmacy, 0, {}, {{"ListCost", 50.0}});
        s.item(QStringLiteral("A1"), Emergency, 0, {}, {{"ListCost", 50.0}});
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
        fixtures::ReportLine a = line(QStringLiteral("A1"), 1, 1, 100, 100, QStringLiteral("Y"));
        a.averageCost = 90;
        fixtures::addReport(s.db(), document(1, {a, line(QStringLiteral("A1"), 1, 1, 80, 80, QStringLiteral("Y")),
                                               line(QStringLiteral("B2"), 1, 1, 10, 10, QStringLiteral("Y")),
                                               line(QStringLiteral("C3"), 1, 1, 10, 10, QStringLiteral("N"))}));
        s.post(1, Scene::context(QStringLiteral("ZEB")));

        QCOMPARE(s.column(QStringLiteral("SELECT ItemID || ' ' || PriceType FROM tbInvPriceChangeLog ORDER BY LogID")),
                 QStringLiteral("A1 I A1 O B2 I B2 O"));
        // What the log says is what the prices became: one list cost, not
        // the sum of the lines.
        const db::Row in = *s.db().selectOne(QStringLiteral(
            "SELECT ListCost, AverageCost, Markup, OldPrice, NewPrice, LocationID, UserID FROM tbInvPriceChangeLog "
            "WHERE ItemID = 'A1' AND PriceType = 'I'"));
        QCOMPARE(in.number(QStringLiteral("ListCost")), 100.0);
        QCOMPARE(in.number(QStringLiteral("AverageCost")), 90.0);
        QCOMPARE(in.number(QStringLiteral("Markup")), 50.0);
        QCOMPARE(in.money(QStringLiteral("OldPrice")).toDouble(), 1.0);
        QCOMPARE(in.money(QStringLiteral("NewPrice")).toDouble(), 150.0);
        QCOMPARE(s.number(QStringLiteral("SELECT SellingPriceIn FROM tbInvent WHERE ItemID = 'A1'")), 150.0);
        QCOMPARE(in.text(QStringLiteral("LocationID")), Pharmacy);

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
        s.db().exec(QStringLiteral("UPDATE tbInvLocation SET RRPrefix = '' WHERE LocationID = ?"), {Emergency});
        // Numbers of other prefixes, of other widths or with letters do not count.
        qint64 n = 100;
        for (const QString& stored : {QStringLiteral("PH0000041"), QStringLiteral("PH0000009"),
                                      QStringLiteral("PHX000050"), QStringLiteral("PH00000900"),
                                      QStringLiteral("P0000099")}) {
            fixtures::Report old = document(++n, {});
            old.rrNumber = stored;
            old.status = QStringLiteral("P");
            fixtures::addReport(s.db(), old);
        }
        fixtures::addReport(s.db(), document(1, {line(QStringLiteral("A1"), 1, 1, 1, 1)}));
        fixtures::addReport(s.db(), document(2, {line(QStringLiteral("A1"), 1, 1, 1, 1)}));
        fixtures::Report er = document(3, {line(QStringLiteral("A1"), 1, 1, 1, 1)});
        er.location = Emergency;
        fixtures::addReport(s.db(), er);
        for (qint64 rn : {1, 2, 3})
            s.post(rn);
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
        fixtures::addItem(s.db(), QStringLiteral("Z9"));
        fixtures::Report r = document(1, {line(QStringLiteral("A1"), 1, 1, 1, 1), line(QStringLiteral("Z9"), 1, 1, 1, 1)});
        r.kind = kind;
        fixtures::addReport(s.db(), r);
        try {
            s.post(1, Scene::context(), kind);
            QFAIL("posted an item that is not kept at the location");
        } catch (const movements::NotStocked& e) {
            QCOMPARE(e.items(), QStringList{QStringLiteral("Z9")});
        }
        QVERIFY(s.value(QStringLiteral("SELECT Status FROM tbInvRRHeader")).isNull());
        QCOMPARE(s.number(QStringLiteral("SELECT COUNT(*) FROM tbInvStockCard")), 1.0); // the opening count
        QCOMPARE(s.onHand(QStringLiteral("A1")), 10.0);
        QCOMPARE(s.value(QStringLiteral("SELECT RRNumber FROM tbInvRRHeader")).toString(), QStringLiteral("New"));
    }

    void aDocumentPostsOnce()
    {
        Scene s;
        s.item(QStringLiteral("A1"), Pharmacy, 10);
        fixtures::addReport(s.db(), document(1, {line(QStringLiteral("A1"), 1, 10, 1, 1)}));
        QCOMPARE(s.post(1), Outcome::Done);
        QCOMPARE(s.post(1), Outcome::AlreadyPosted);
        QCOMPARE(s.post(99), Outcome::AlreadyPosted); // removed meanwhile
        QCOMPARE(s.onHand(QStringLiteral("A1")), 20.0);
        QCOMPARE(s.number(QStringLiteral("SELECT COUNT(*) FROM tbInvStockCard WHERE SummaryCode = 'PU'")), 1.0);
    }

    void aReturnTakesItsQuantityOutAsStored()
    {
        Scene s;
        s.item(QStringLiteral("A1"), Pharmacy, 50, {{"ListCost", 90.0}}, {{"SellingPriceIn", 3.0}});
        fixtures::addOrderLine(s.db(), 7, QStringLiteral("PO-7"), 1, QStringLiteral("A1"), QStringLiteral("P"));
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
        QVERIFY(s.value(QStringLiteral("SELECT Amount FROM tbInvStockCard WHERE SummaryCode = 'RS'")).isNull());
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
        fixtures::addItemConversionTag(s.db(), 1, QStringLiteral("A1"), QStringLiteral("B2"), Pharmacy, 1);
        fixtures::addKitTag(s.db(), 1, QStringLiteral("A1"), Pharmacy, 1);
        fixtures::addReport(s.db(), document(2, {line(QStringLiteral("A1"), 1, 1, 1, 1)}));

        QCOMPARE(receiving_docs::deleteDocument(s.db(), 1), Outcome::Done);
        QCOMPARE(s.column(QStringLiteral("SELECT OrderStatus FROM tbInvPODetails ORDER BY SequenceNumber")),
                 QStringLiteral("U C"));
        for (const char* table : {"tbInvRRHeader", "tbInvRRDetails", "tbinvItemTransfer", "tbInvKitConvert"})
            QCOMPARE(s.number(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE RecordNumber = 1").arg(QLatin1String(table))),
                     0.0);
        QCOMPARE(s.number(QStringLiteral("SELECT COUNT(*) FROM tbInvRRDetails WHERE RecordNumber = 2")), 1.0);

        s.post(2);
        QCOMPARE(receiving_docs::deleteDocument(s.db(), 2), Outcome::AlreadyPosted);
        QCOMPARE(s.number(QStringLiteral("SELECT COUNT(*) FROM tbInvRRDetails WHERE RecordNumber = 2")), 1.0);
    }
};

QTEST_GUILESS_MAIN(TestPosting)
#include "tst_posting.moc"
